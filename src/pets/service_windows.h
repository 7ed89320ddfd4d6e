#pragma once
// The pet windows that NPC services open, at their least until the pets
// subsystem is built: the pet shop, the pet skill choice and the shark menus.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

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
};
extern std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;
