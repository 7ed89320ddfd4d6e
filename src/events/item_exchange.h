#pragma once
// The item exchange window (command 8029): the recipes of "dat\Exchange.dat"
// in seven category tabs, three at a time with their ingredients, money and
// result; one exchange request per unit exchanged. The server carries the
// exchange out: the window only checks beforehand that it can succeed.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class Twb_OrderImage;
class TDorv_ScrollBar;

struct TExchangeCondition {
  uint8_t Kind = 0;  // 0 unused, 1 online hours, 2 battle experience, 3 fame, 4 world experience, 5 a task item
  uint32_t Value = 0;
};
struct TExchangeIngredient {
  uint16_t Code = 0;  // 0: the slot is empty
  uint8_t Count = 0;
};
struct TExchangeRecipe {
  uint16_t Id = 0;
  uint8_t Category = 0;  // the tab 1-7
  TExchangeCondition Conditions[5];
  uint16_t ResultCode = 0;
  uint8_t ResultCount = 0;
  TExchangeIngredient Ingredients[4];
  uint32_t Money = 0;  // asked per unit
};
constexpr size_t ExchangeRecipeSize = 47;

// The recipe file: a word, the count, the records. False when the bytes
// cannot hold the header or the records the count declares (checked before
// anything is kept).
bool ReadExchangeRecipes(const std::string& Bytes, std::vector<TExchangeRecipe>& Recipes);

class TItem_Exchange : public Twb_Form {
public:
  static constexpr int32_t Rows = 3, Categories = 7, MaxUsedSlots = 300;
  enum TResult : uint8_t { Exchanged = 0, NotMet = 1, NoRoom = 2 };

  // At (86, 60), 500 x 399, with the recipes read; the list of tab 1.
  explicit TItem_Exchange(std::vector<TExchangeRecipe> Recipes);

  std::vector<TExchangeRecipe> FRecipes;
  std::vector<const TExchangeRecipe*> FShown;
  uint8_t FCategory = 1;
  bool FFilter = false;
  int32_t FTopIndex = -1;
  Twb_OrderImage* FIngredientCells[Rows][4] = {};
  Twb_OrderImage* FResultCells[Rows] = {};
  Twb_Button* FExchangeButtons[Rows] = {};
  TDorv_ScrollBar* FScrollBar = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  // "dat\Exchange.dat" of the data folder into Recipes: a missing file
  // leaves it empty; false for a file that cannot hold its records.
  static bool LoadRecipes(std::vector<TExchangeRecipe>& Recipes);
  void Open();
  void Close();
  // Appends the recipes of the current tab that pass the filter; the
  // pieces held are counted once per item code for the whole rebuild.
  void RebuildList();
  void LayoutRows();
  void HideCells();
  // The filter and the exchange button: conditions, ingredients held and
  // money.
  bool CanExchange(const TExchangeRecipe& Recipe);
  static bool ConditionMet(const TExchangeCondition& Condition);
  // The check before the requests: full-charge ingredients and money (1),
  // then the load and the 300 used slots (2).
  static uint8_t CheckExchange(const TExchangeRecipe& Recipe, int32_t Count);
  void AskCount(int32_t Tag);
  void CountEntered(bool OK, int32_t Count, int32_t Tag);
  // The condition texts of kinds 1-5 joined by "_".
  static std::string ConditionText(const TExchangeRecipe& Recipe);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  int32_t PiecesHeld(uint16_t Code);
  std::unordered_map<uint16_t, int32_t> FPieces;
  bool FCountOnce = false;
};
extern std::unique_ptr<TItem_Exchange> ItemExchange;

// Command 8029: a new window over the open one; none when the recipe file
// cannot hold its records.
void OpenItemExchange();
