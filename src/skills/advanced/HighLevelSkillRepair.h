#pragma once
// The crystal repair deal between two clients: the repairer (who used a
// repair tool and picked the owner, or himself) and the owner of a damaged
// advanced item. Both show this window; the owner places the item and may
// give money and items, the repairer places the crystals the item needs,
// and the server relays every placement to the other side. The roles come
// from the controller's invitation flags.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "items/ComPos.h"
#include "ui/wb_menu.h"

class TDorv_Grid;

class Tpelk_HighLevelSkillRepair : public Twb_Form {
public:
  // 160, 30, 570 x 449 with the four grids, the money editor and buttons.
  // The recipe table is made when an item is first placed.
  Tpelk_HighLevelSkillRepair();

  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  Twb_Button* FMoneyButton = nullptr;
  int32_t FScrollFrame = -1, FSideFrame = -1;  // "itmscrl", "advskl04"
  TDorv_Grid* FBagGrid = nullptr;
  TDorv_Grid* FItemCell = nullptr;
  TDorv_Grid* FCrystalGrid = nullptr;
  TDorv_Grid* FGivenGrid = nullptr;
  Twb_Editor* FMoneyEditor = nullptr;
  // The recipe of the placed item, empty while none is placed.
  TComPosRecipe FRecipe;

  static constexpr int32_t MaxCrystalCells = 12;
  // The entries each grid keeps of the other side's placements (the item
  // cell, the crystals, the given pieces): a deal holds one item, at most
  // MaxCrystalCells + 1 crystals and a few given pieces, so the game never
  // reaches 64; past it a relayed placement is not shown, so that a server
  // repeating placements cannot grow the window without end.
  static constexpr size_t MaxRelayedPieces = 64;

  // The recipe fields the window reads: grade (1-5 for the sun, moon and
  // star series), class code (class = code div 10000) and the trade level
  // a self-repair needs.
  uint8_t Grade() const { return FRecipe.Level; }
  int32_t ClassCode() const { return FRecipe.Skills[0].SkillId; }
  uint16_t TradeLevel() const { return FRecipe.Skills[0].SkillLevel; }

  static bool IsRepairer();
  static bool IsSelfRepair();

  void Show();
  void Confirm();
  void Cancel();
  void OfferMoney();
  // The drops on the item cell and the crystal grid (code, key, charges);
  // true accepts.
  bool PlaceItem(uint16_t Code, uint16_t Key, uint8_t Charges);
  bool AddCrystal(uint16_t Code, uint16_t Key, uint8_t Charges);
  bool HasSkillForItem() const;
  bool CrystalFits(uint16_t Code) const;
  static std::string NeedText(uint8_t Grade, int32_t ClassCode, uint16_t Product);

  // What the other side's placements do here (messages 189/12-16); an
  // added piece finds no room past MaxRelayedPieces entries.
  void ShowPlacedItem(uint16_t Code, uint16_t Key, uint8_t Charges);
  void ShowCrystal(uint16_t Code, uint16_t Key, uint8_t Charges, bool Added);
  void ShowGivenItem(uint16_t Code, uint16_t Key, uint8_t Charges, bool Added);
  void ShowMoney(int32_t Amount);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  // Leaves modality, unregisters and frees the window, clears the global.
  void CloseWindow();
};
extern std::unique_ptr<Tpelk_HighLevelSkillRepair> HighLevelSkillRepair;

// The first code of a grouped product (34481 + 20k .. + 7 looked up as
// 34481 + 20k), the code itself otherwise.
uint16_t RepairRecipeNumber(uint16_t Code);
// The ice-series repair crystal row of a product: crystal, the mastery
// index of its trade (1, 3 or 7) and the crystal's name (UTF-8); false for
// a product in no row.
bool IceRepairCrystal(uint16_t Product, uint16_t& Crystal, int& Trade, const char*& Name);
// The repair invitation reached this client (189/11): the notice of the
// repairer's name when he is another player, the window made and shown.
void OpenRepairDeal(int32_t RepairerId);
// The deal ends: Notice (UTF-8, none when null), both controller flags
// cleared, the window closed when it is open.
void CloseRepairDeal(const char* Notice);
