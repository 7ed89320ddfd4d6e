#pragma once
// The attribute upgrade of an ancient weapon (from the territory menu): the
// ancient weapons of the current map and the attribute crystals of the
// bags, one of each taken into two slots and sent by the confirm button.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_Grid;

class Tzov_WeapPowerAdd : public Twb_Form {
public:
  // 277, 24, 483 x 363 with the bag grid, the two slots and the buttons.
  Tzov_WeapPowerAdd();

  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  uint16_t FWeaponCode = 0, FWeaponKey = 0;
  uint16_t FCrystalCode = 0;
  TDorv_Grid* FBagGrid = nullptr;
  TDorv_Grid* FWeaponSlot = nullptr;
  TDorv_Grid* FCrystalSlot = nullptr;

  // The map (9606-9610) an ancient weapon belongs to, 0 for other codes.
  static uint16_t AncientWeaponMap(uint16_t Code);
  static bool IsAttributeCrystal(uint16_t Code) { return Code >= 44076 && Code <= 44086; }

  void Show();
  void FillBagGrid();
  void Confirm();
  void CloseForm();
  bool AcceptWeapon(uint16_t Code, uint16_t Key, uint8_t Charges);
  bool AcceptCrystal(uint16_t Code, uint16_t Key, uint8_t Charges);
  bool ReturnToBag(uint16_t Code);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tzov_WeapPowerAdd> WeapPowerAdd;

// The territory menu's fifth entry: the window made, registered and shown
// when there is none; nothing while it is open.
void OpenWeapPowerAdd();
