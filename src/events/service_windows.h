#pragma once
// The event windows that NPC services and feature commands open, at their
// least until the events subsystem is built: the item socket window (an
// open one is closed before a new one opens), the offline self-study window,
// the zodiac ball window and the treasure prompt.
#include <cstdint>
#include <memory>
#include <string>

#include "role/wb_role_records.h"
#include "ui/wb_menu.h"

class TGorp_Inlay : public TSolidForm {
public:
  explicit TGorp_Inlay(uint8_t Kind) : FKind(Kind) {}
  uint8_t FKind;
  // Closes the open socket window, if any.
  static void CloseCurrent();
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_Inlay> Gorp_Inlay;

class TGorp_LogoutStudy : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
  // The arts the server lists for study (message 50/23).
  TWugonSlot FArtBlock[50];
};
extern std::unique_ptr<TGorp_LogoutStudy> Gorp_LogoutStudy;

class TGorp_SelBallForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_SelBallForm> Gorp_SelBallForm;

// The treasure prompt: the place (map, X and Y, 2 bytes each) and its mode.
class TDorv_Treasure : public TSolidForm {
public:
  void Open(const std::string& Place, int32_t Mode) {
    FPlace = Place;
    FMode = Mode;
  }
  std::string FPlace;
  int32_t FMode = 0;
};
extern std::unique_ptr<TDorv_Treasure> Dorv_Treasure;
