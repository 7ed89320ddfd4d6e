#pragma once
// The list window of jailed players, at its least until the social
// subsystem is built: per entry the player id, name (16 bytes) and release
// time; its mode (0-2 list pages, 3 escape), page and the last name chosen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Ttul_PureListForm : public Twb_Form {
public:
  struct Entry {
    int32_t PlayerId = 0;
    std::string Name;
    int32_t ReleaseTime = 0;
  };
  std::string FTitle;  // GB
  std::vector<Entry> FEntries;
  uint8_t FMode = 0;
  int32_t FPage = 0;
  std::string FLastName;  // GB
  // The list index of the jail a jail number names; at its least the jail
  // number itself.
  static uint16_t JailListIndex(uint8_t JailNumber) { return JailNumber; }
  uint16_t FListIndex = 0;
};
extern std::unique_ptr<Ttul_PureListForm> PureListForm;
