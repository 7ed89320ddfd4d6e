#pragma once
// The gang territory (the headquarters maps 9601-9613): the menu a
// headquarters building opens (Tzov_ZoneCompound_Pop), the necklace
// attribute upgrade (Tzov_ZoneCompound) and the holy beast records the menu
// reads.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Grid;

// The territory 1-8 of a headquarters map (map mod 9600, less 5 above 5);
// 0 off the maps 9601-9613.
int32_t TerritoryOfMap(int32_t Map);

// One territory's holy beast as message 169 gives it: [branch (0 not yet
// upgraded)][level][experience:4][figure:4].
struct THolyBeastRecord {
  uint8_t Branch = 0;
  uint8_t Level = 0;
  int32_t Experience = 0;
  int32_t Figure = 0;
};
// Territories 1-8 at 0-7.
extern THolyBeastRecord HolyBeastZones[8];
// The feeding value of the latest feeding the server told of.
extern int32_t HolyBeastContribution;

class Tzov_ZoneCompound_Pop : public Twb_Form {
public:
  Tzov_ZoneCompound_Pop();
  uint8_t FMode = 0;          // 0 the main menu; 1 the beast branches
  uint16_t FBuildingKind = 0;
  // The entry 0-4 under the window point, the last match winning; -1 none.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  void DoAction(int32_t Entry);
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // The same with the entries' rectangles from Top + 25 i: a press is taken
  // 3 pixels above the text, the highlight starts at it.
  int32_t EntryFrom(int32_t X, int32_t Y, int32_t Top) const;
};
extern std::unique_ptr<Tzov_ZoneCompound_Pop> ZoneCompoundPop;
// The building click of the territory: a menu for the building kind, made
// and registered when none exists.
void OpenTerritoryMenu(uint16_t BuildingKind);

class Tzov_ZoneCompound : public Twb_Form {
public:
  struct TPiece {
    uint16_t Code = 0, Durability = 0;
    uint8_t Charges = 0;
  };
  Tzov_ZoneCompound();
  void Open();
  // The zone's necklaces of bag 2 on page 2 and its stones of bag 4 on page
  // 4; nothing off the headquarters maps.
  void FillSource();
  bool SourceDrop(uint16_t Code, uint16_t Durability, uint8_t Charges);
  bool NecklaceDrop(uint16_t Code, uint16_t Durability, uint8_t Charges);
  bool StoneDrop(uint16_t Code, uint16_t Durability, uint8_t Charges);
  // Queues 0x96 0xC8 with both pieces when both slots are set; closes.
  void Compose();
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  TPiece FNecklace, FStone;
  TDorv_Grid* FSource = nullptr;
  TDorv_Grid* FNecklaceSlot = nullptr;
  TDorv_Grid* FStoneSlot = nullptr;
  Twb_Button* FComposeButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
};
extern std::unique_ptr<Tzov_ZoneCompound> ZoneCompound;
