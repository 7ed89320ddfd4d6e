#pragma once
// The pet windows, at their least until the pets subsystem is built: the pet
// window of the pet status command and the ones NPC services open (the pet
// shop, the pet skill choice and the shark menus).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

// The pet window, at its least: made once by the pet status command,
// opened after the pet's information is asked for.
class Ttul_PetForm : public TSolidForm {
public:
  void Open() { SetVisible(true); }
  // The pet's item cells read the bags again; at its least counted.
  void RefreshItems() { ++FItemRefreshes; }
  int32_t FItemRefreshes = 0;
};
extern std::unique_ptr<Ttul_PetForm> PetForm;

class Ttul_PetStoreForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;

class Tpelk_SelSkillForm : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<Tpelk_SelSkillForm> Pelk_SelSkillForm;

class TGorp_SharkMenu : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;

class TGorp_SharkRaceMenu : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
  // The room's sub-menu while it exists (none at its least).
  Twb_GrBasic* FSubMenu = nullptr;
  bool SubMenuVisible() const { return FSubMenu && FSubMenu->FVisible; }
  // The exclusive mode of the room menu and of its sub-menu (1: item uses
  // from the shortcut bar do nothing).
  uint8_t FMode = 0, FSubMenuMode = 0;
  bool InExclusiveMode() const { return FMode == 1 || FSubMenuMode == 1; }
};
extern std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;

// The little-ghost pet window, at its least: its flag (set: the ghost is to
// be raised anew) and the name typed for a new ghost.
class TB_DevilForm : public TSolidForm {
public:
  uint8_t FFlag = 0;
  // 1 from its creation until the ghost's naming succeeds; a trade's first
  // button sends the named ghost away from a player without its keeper item.
  uint8_t FUnnamed = 1;
  std::string FName;  // GB
  void NameEntered(bool OK, const std::string& Name) {
    if (OK) FName = Name;
  }
};
extern std::unique_ptr<TB_DevilForm> B_DevilForm;

// The guardian god window, at its least: made once and opened.
class TZov_God_Angel : public TSolidForm {
public:
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TZov_God_Angel> Zov_God_Angel;
