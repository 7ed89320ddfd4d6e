#pragma once
// The list window of jailed players, at its least until the social
// subsystem is built: per entry the player id, name (16 bytes) and release
// time; its mode (0-2 list pages, 3 escape), the jail's list index and the
// last name chosen.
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
  // The jail keepers set the list modes (0 bail-out, 2 view) before they ask
  // for a list. A list that finds no window answered no keeper: the window
  // it makes is in escape mode, where a list is the check of the own
  // release time before the escape battle, never shown.
  static constexpr uint8_t EscapeMode = 3;
  uint8_t FMode = 0;
  std::string FLastName;  // GB
  // The list index of the jail a jail number names; at its least the jail
  // number itself.
  static uint16_t JailListIndex(uint8_t JailNumber) { return JailNumber; }
  uint16_t FListIndex = 0;
};
extern std::unique_ptr<Ttul_PureListForm> PureListForm;
