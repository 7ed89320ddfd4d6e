#pragma once
// The pet windows, at their least until the pets subsystem is built: the
// shark menus that NPC services open and the guardian god.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/wb_stage_type.h"
#include "ui/wb_menu.h"

class TGorp_SharkMenu : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
  // The shark messages' calls: the texts read the shark record again
  // (satiety, training and points, the attributes), the item results of
  // 172/38-40, the close of 172/17 and 21. At its least noted.
  void RefreshTexts() { ++FRefreshes; }
  void HandleItemResult(uint8_t SubCode, const std::string&) { FLastResult = SubCode; }
  void Close() { SetVisible(false); }
  int32_t FRefreshes = 0;
  uint8_t FLastResult = 0;
};
extern std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;

class TGorp_SharkRaceMenu : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
  // A room message of 172 (23-27, 29, 30, 34, 35); at its least the last
  // sub-code is kept.
  void HandleMessage(uint8_t SubCode, const std::string&) { FLastMessage = SubCode; }
  // The race begins: the room window and the list close without a leave
  // request.
  void CloseQuietly() { SetVisible(false); }
  uint8_t FLastMessage = 0;
  // The room's sub-menu while it exists (none at its least).
  Twb_GrBasic* FSubMenu = nullptr;
  bool SubMenuVisible() const { return FSubMenu && FSubMenu->FVisible; }
  // The exclusive mode of the room menu and of its sub-menu (1: item uses
  // from the shortcut bar do nothing).
  uint8_t FMode = 0, FSubMenuMode = 0;
  bool InExclusiveMode() const { return FMode == 1 || FSubMenuMode == 1; }
};
extern std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;

// The guardian god window, at its least: made once and opened.
class TZov_God_Angel : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TZov_God_Angel> Zov_God_Angel;
