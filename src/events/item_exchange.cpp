/*
 * Trades ingredients and money for items by the recipes of a data file. OpenItemExchange loads
 * them and puts a new window in place of the old one; the window then owns them in FRecipes.
 * RebuildList selects those of the current tab into FShown, LayoutRows sets the cells and buttons
 * of three rows from it, and Paint adds the texts around them and picks up scrolling. A press on
 * an exchange button asks for a number, and CountEntered checks the order against OwnRole before
 * it sends requests.
 */
#include "events/item_exchange.h"

#include <algorithm>
#include <cstdio>

#include "chat/notice.h"
#include "items/order_image.h"
#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

std::unique_ptr<TItem_Exchange> ItemExchange;

namespace {

constexpr uint16_t ExchangeMoneyIcon = 33090;
constexpr int32_t ExchangeKePerHour = 48;
const char* const ExchangeCategoryNames[TItem_Exchange::Categories] = {"丹药", "道具", "原料", "秘笈",
                                                               "活动", "其他", "装备"};
// Indexed by TResult, so the order has to stay Exchanged, NotMet, NoRoom.
const char* const ExchangeResultTexts[3] = {"兑换成功", "条件不符，无法兑换", "空间或负重不足，无法兑换"};

void ExchangeText(int32_t Font, int32_t X, int32_t Y, TColor565 Colour, TColor565 Back, bool Outlined,
          const std::string& Gb, int32_t Wrap = 600) {
  DrawControlText(Font, X, Y, Outlined ? 1 : 0, Colour, Back, Wrap, Font == 2 ? 24 : 16, Gb, Back == 0);
}

bool InExchangeRect(int32_t X, int32_t Y, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return X >= Left && X <= Right && Y >= Top && Y <= Bottom;
}

}  // namespace

// Recipes is emptied first and filled only after the size check, so a false return leaves it
// empty. Fields are read in file order, and the reads per record add up to ExchangeRecipeSize: 2 +
// 1 + 5 * 5 + 2 + 1 + 4 * 3 + 4 = 47. A change to the fields must change the constant too.
bool ReadExchangeRecipes(const std::string& Bytes, std::vector<TExchangeRecipe>& Recipes) {
  Recipes.clear();
  if (Bytes.size() < 4) return false;
  RecordReader r(Bytes);
  r.U16();
  const size_t count = r.U16();
  // The whole records that fit are compared with the count: 98 bytes leave 94, room for 2, so a
  // count of 3 fails. Spare bytes at the end are accepted.
  if ((Bytes.size() - 4) / ExchangeRecipeSize < count) return false;
  Recipes.resize(count);
  for (TExchangeRecipe& rec : Recipes) {
    rec.Id = r.U16();
    rec.Category = r.U8();
    for (TExchangeCondition& c : rec.Conditions) {
      c.Kind = r.U8();
      c.Value = r.U32();
    }
    rec.ResultCode = r.U16();
    rec.ResultCount = r.U8();
    for (TExchangeIngredient& in : rec.Ingredients) {
      in.Code = r.U16();
      in.Count = r.U8();
    }
    rec.Money = r.U32();
  }
  return true;
}

bool TItem_Exchange::LoadRecipes(std::vector<TExchangeRecipe>& Recipes) {
  Recipes.clear();
  const std::string path = DataFolder + "dat\\Exchange.dat";
  if (!Files::FileExists(path)) return true;
  return ReadExchangeRecipes(Files::ReadAll(path), Recipes);
}

void OpenItemExchange() {
  std::vector<TExchangeRecipe> recipes;
  // Loading precedes closing, so a file that fails the check leaves a window already open
  // untouched.
  if (!TItem_Exchange::LoadRecipes(recipes)) return;
  if (ItemExchange) ItemExchange->Close();
  ItemExchange = std::make_unique<TItem_Exchange>(std::move(recipes));
  if (MenuHandler) MenuHandler->AddForm(ItemExchange.get());
  ItemExchange->Open();
}

TItem_Exchange::TItem_Exchange(std::vector<TExchangeRecipe> Recipes) : FRecipes(std::move(Recipes)) {
  SetBounds(86, 60, 500, 399);
  SetBorderWidth(8);
  FPicture = MenuPictureNumber("cser_3");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(534, 0, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  for (int32_t row = 0; row < Rows; ++row) {
    for (Twb_OrderImage*& cell : FIngredientCells[row]) cell = new Twb_OrderImage(this);
    FResultCells[row] = new Twb_OrderImage(this);
    Twb_Button* button = FExchangeButtons[row] = new Twb_Button(this);
    button->FPicture = MenuPictureNumber("yes001");
    button->SetBounds(400, 120 + 100 * row, 48, 20);
    button->SetFontColor(UiColour::Yellow);
    // The tag is the screen row 0 to 2, not a recipe; CountEntered adds the scroll position.
    button->FTag = row;
    button->OnClick = [this](int32_t Tag) { AskCount(Tag); };
  }
  FScrollBar = new TDorv_ScrollBar(this);
  FScrollBar->SetBounds(534, 60, 25, 325);
  FScrollBar->SetRowHeight(100);
  RebuildList();
}

void TItem_Exchange::Open() {
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  HideCells();
}

void TItem_Exchange::Close() { DisposeFormSlot(ItemExchange, this); }

// Besides hiding the controls this resets the flags that Paint and PaintAndHitTest read to tell
// which ingredient slots are filled, so LayoutRows calls it before it shows the used ones.
void TItem_Exchange::HideCells() {
  for (int32_t row = 0; row < Rows; ++row) {
    for (Twb_OrderImage* cell : FIngredientCells[row]) cell->SetVisible(false);
    FResultCells[row]->SetVisible(false);
    FExchangeButtons[row]->SetVisible(false);
  }
}

// During a rebuild the first count of a code is kept in FPieces and reused by later recipes that
// ask for it. Outside a rebuild the count is taken afresh, so the exchange buttons do not go by
// old holdings.
int32_t TItem_Exchange::PiecesHeld(uint16_t Code) {
  if (!OwnRole) return 0;
  if (!FCountOnce) return OwnRole->CountComparedItems(Code, false);
  const auto found = FPieces.find(Code);
  if (found != FPieces.end()) return found->second;
  const int32_t held = OwnRole->CountComparedItems(Code, false);
  FPieces.emplace(Code, held);
  return held;
}

bool TItem_Exchange::ConditionMet(const TExchangeCondition& C) {
  if (!OwnRole) return C.Kind == 0 || C.Kind > 5;
  switch (C.Kind) {
    case 0: return true;
    // FOnlineTime is compared at 48 units to the hour, so a Value of 2 asks for 96. The product is
    // taken in 64 bits because a large Value would overflow 32.
    case 1: return int64_t(StageCtrl ? StageCtrl->FOnlineTime : 0) >= int64_t(C.Value) * ExchangeKePerHour;
    case 2: return OwnRole->FBattleExpLow >= C.Value;
    case 3: return OwnRole->FFame >= C.Value;
    case 4: return OwnRole->FWorldExp >= C.Value;
    // The range test comes before the cast, which would otherwise turn 65537 into item code 1.
    case 5: return C.Value == 0 || (C.Value <= 0xFFFF && OwnRole->GetItemCharges(uint16_t(C.Value)) != 0);
    default: return true;
  }
}

// Judges a single unit and leaves out load and slots, which depend on the count and are tested by
// CheckExchange.
bool TItem_Exchange::CanExchange(const TExchangeRecipe& R) {
  for (const TExchangeCondition& c : R.Conditions)
    if (!ConditionMet(c)) return false;
  for (const TExchangeIngredient& in : R.Ingredients)
    if (in.Code != 0 && PiecesHeld(in.Code) < in.Count) return false;
  return OwnRole && OwnRole->FMoney >= R.Money;
}

// Works on the order as a whole. Ingredients and money are settled before room, so an order
// failing on both returns NotMet. Totals are 64-bit, and the INT32_MAX test guards the narrowing
// of the count passed to CompareItemCount.
uint8_t TItem_Exchange::CheckExchange(const TExchangeRecipe& R, int32_t Count) {
  if (!OwnRole) return NotMet;
  int64_t piecesGiven = 0, weightGiven = 0;
  for (const TExchangeIngredient& in : R.Ingredients) {
    if (in.Code == 0) continue;
    const int64_t needed = int64_t(in.Count) * Count;
    if (needed > INT32_MAX || !OwnRole->CompareItemCount(in.Code, 0, int32_t(needed), true)) return NotMet;
    piecesGiven += needed;
    weightGiven += int64_t(ItemRow(in.Code).Weight) * needed;
  }
  if (int64_t(OwnRole->FMoney) < int64_t(R.Money) * Count) return NotMet;
  const int64_t received = int64_t(R.ResultCount) * Count;
  const int64_t receivedWeight = received * ItemRow(R.ResultCode).Weight;
  // Ingredients handed over free their weight first: a load of 100 that gives 30 and receives 50
  // ends at 120, which fits a maximum of 120.
  if (int64_t(OwnRole->GetLoad()) - weightGiven + receivedWeight > int64_t(OwnRole->GetMaxLoad())) return NoRoom;
  // Each piece, given or received, is reckoned as one slot. With 298 used, giving 2 and receiving
  // 4 makes 300 and passes; receiving 5 does not.
  if (int64_t(OwnRole->CountUsedSlots(0)) - piecesGiven + received > MaxUsedSlots) return NoRoom;
  return Exchanged;
}

// Old counts go first, so the filter sees current holdings. FShown is not emptied here: a caller
// with a filled list must clear it beforehand, as MouseDown does, or recipes would appear twice.
// FShown points into FRecipes, which must therefore not be resized afterwards.
void TItem_Exchange::RebuildList() {
  FPieces.clear();
  FCountOnce = true;
  for (const TExchangeRecipe& r : FRecipes) {
    if (r.Category != FCategory) continue;
    if (FFilter && !CanExchange(r)) continue;
    FShown.push_back(&r);
  }
  FCountOnce = false;
  FScrollBar->SetItemCount(int32_t(FShown.size()) - 1);
  LayoutRows();
}

void TItem_Exchange::LayoutRows() {
  if (!FVisible) return;
  HideCells();
  const int32_t top = std::max(FTopIndex, 0);
  for (int32_t i = 0; i < Rows && size_t(top + i) < FShown.size(); ++i) {
    const TExchangeRecipe& R = *FShown[size_t(top + i)];
    int32_t n = 0;
    for (int32_t k = 0; k < 4; ++k) {
      if (R.Ingredients[k].Code == 0) continue;
      Twb_OrderImage* cell = FIngredientCells[i][k];
      cell->SetCode(R.Ingredients[k].Code);
      cell->SetBounds(22 + 60 * k, 107 + 100 * i, 36, 36);
      cell->SetVisible(true);
      ++n;
    }
    FResultCells[i]->SetCode(R.ResultCode);
    FResultCells[i]->SetBounds(55 * (n + 2), 107 + 100 * i, 36, 36);
    FResultCells[i]->SetVisible(true);
    FExchangeButtons[i]->SetVisible(CanExchange(R));
  }
}

// A press rebuilds the list even when it hits neither a tab nor the filter label, so rows and
// buttons also catch up with changed holdings.
void TItem_Exchange::MouseDown(uint8_t, int32_t X, int32_t Y) {
  FShown.clear();
  for (int32_t i = 1; i <= Categories; ++i) {
    if (!InExchangeRect(X, Y, FLeft + 65 * i, FTop + 45, FLeft + 65 * i + 52, FTop + 75)) continue;
    FCategory = uint8_t(i);
    FScrollBar->ScrollToTop();
    break;
  }
  if (InExchangeRect(X, Y, FLeft + 20, FTop + 12, FLeft + 95, FTop + 27)) FFilter = !FFilter;
  RebuildList();
}

// Only the row travels with the dialog. Which recipe it means is decided when the number comes
// back, from the list and scroll position of that moment.
void TItem_Exchange::AskCount(int32_t Tag) {
  if (!TextInputForm) return;
  TextInputForm->ShowRangedNumberInput(
      Tag, GB("  请输入欲兑换数量         1..99"), 1, 99,
      [this](bool OK, int32_t Count, int32_t Tag) { CountEntered(OK, Count, Tag); }, TDialogOwner(*this));
}

void TItem_Exchange::CountEntered(bool OK, int32_t Count, int32_t Tag) {
  if (!OK) return;
  // The press that opened the dialog rebuilt the list: the row may be gone.
  const int64_t index = int64_t(Tag) + std::max(FTopIndex, 0);
  // With a top index of 4, row 2 means entry 6, so at least 7 recipes must be shown.
  if (Tag < 0 || index >= int64_t(FShown.size())) return;
  const TExchangeRecipe& R = *FShown[size_t(index)];
  const uint8_t result = CheckExchange(R, Count);
  if (result == Exchanged && MsgSender)
    for (int32_t i = 0; i < Count; ++i) MsgSender->SendItemExchange(R.Id);
  Notice(GB(ExchangeResultTexts[result]), 0);
}

std::string TItem_Exchange::ConditionText(const TExchangeRecipe& R) {
  static const char* const formats[5] = {"上线时数%u", "实战经验%u", "名声%u", "江湖历练%u", "完成某特定任务"};
  std::string text;
  for (const TExchangeCondition& c : R.Conditions) {
    if (c.Kind < 1 || c.Kind > 5) continue;
    if (!text.empty()) text += "_";
    // The text of kind 5 has no number to fill in, and its Value is an item code, so it skips the
    // formatting.
    if (c.Kind == 5) {
      text += GB(formats[4]);
      continue;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, GB(formats[c.Kind - 1]).c_str(), unsigned(c.Value));
    text += buffer;
  }
  return text;
}

void TItem_Exchange::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  ExchangeText(0, FLeft + 20, FTop + 12, FFilter ? TColor565(0x0540) : UiColour::White, FFilter ? UiColour::Yellow : TColor565(0), true,
       GB("自动筛选"));
  ExchangeText(2, FLeft + 232, FTop + 12, UiColour::Orange, 0, true, GB("兑换介面"));
  for (int32_t i = 1; i <= Categories; ++i) {
    const bool current = i == FCategory;
    ExchangeText(2, FLeft + 65 * i, FTop + 45, UiColour::Yellow, current ? UiColour::Red : TColor565(0), !current, GB(ExchangeCategoryNames[i - 1]), 52);
  }
  // Scrolling reaches the rows here, as the bar is polled at each paint. The initial FTopIndex of
  // -1 differs from any position of 0 or more, so the first paint also lays out the rows that Open
  // hid.
  if (FScrollBar->FTopIndex != FTopIndex) {
    FTopIndex = FScrollBar->FTopIndex;
    LayoutRows();
  }
  const int32_t top = std::max(FTopIndex, 0);
  for (int32_t i = 0; i < Rows && size_t(top + i) < FShown.size(); ++i) {
    const TExchangeRecipe& R = *FShown[size_t(top + i)];
    const int32_t y = FTop + 100 * i;
    ExchangeText(0, FLeft + 30, y + 85, UiColour::White, 0, false, GB("需求条件"));
    int32_t n = 0;
    for (int32_t k = 0; k < 4; ++k) {
      if (!FIngredientCells[i][k]->FVisible) continue;
      const TExchangeIngredient& in = R.Ingredients[k];
      ExchangeText(2, FLeft + 70 + 60 * k, y + 120, UiColour::Orange, 0, false, "+");
      const int32_t held = OwnRole ? OwnRole->CountFreeItem(in.Code) : 0;
      ExchangeText(0, FLeft + 30 + 60 * k, y + 150, held < in.Count ? UiColour::Red : UiColour::Blue, UiColour::Yellow, false,
           std::to_string(held) + "/" + std::to_string(in.Count));
      ++n;
    }
    DrawItemIcon(ExchangeMoneyIcon, FLeft + 30 + 60 * n, y + 115);
    ExchangeText(2, FLeft + 70 + 60 * n, y + 120, UiColour::Orange, 0, false, "=");
    const bool poor = !OwnRole || OwnRole->FMoney < R.Money;
    ExchangeText(0, FLeft + 30 + 60 * n, y + 150, poor ? UiColour::Red : UiColour::Blue, UiColour::Yellow, false, std::to_string(R.Money));
    ExchangeText(0, FLeft + 50 + 60 * (n + 1), y + 150, UiColour::Blue, UiColour::Yellow, false, "X" + std::to_string(R.ResultCount));
  }
  if (FShown.empty()) ExchangeText(2, FLeft + 232, FTop + 100, UiColour::Blue, UiColour::Yellow, false, GB("无兑换品项"));
}

// Hints are drawn over the panel but before the child controls, so cells and buttons painted last
// can cover them.
void TItem_Exchange::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  if (InExchangeRect(mx, my, FLeft + 20, FTop + 12, FLeft + 95, FTop + 27))
    ExchangeText(0, FLeft + 95, FTop + 12, UiColour::White, UiColour::Blue, true, GB("自动筛选可兑换物品"));
  const int32_t top = std::max(FTopIndex, 0);
  for (int32_t i = 0; i < Rows && size_t(top + i) < FShown.size(); ++i) {
    const int32_t y = FTop + 100 * i;
    for (int32_t k = 0; k < 4; ++k) {
      if (!FIngredientCells[i][k]->FVisible) continue;
      if (!InExchangeRect(mx, my, FLeft + 30 + 60 * k, y + 150, FLeft + 66 + 60 * k, y + 165)) continue;
      ExchangeText(0, FLeft + 30 + 60 * k, y + 170, UiColour::White, UiColour::Blue, false, GB("拥有数量/需求数量"));
      break;
    }
    if (InExchangeRect(mx, my, FLeft + 30, y + 85, FLeft + 95, y + 105)) {
      const std::string conditions = ConditionText(*FShown[size_t(top + i)]);
      if (!conditions.empty()) ExchangeText(0, FLeft + 105, y + 85, UiColour::White, UiColour::Blue, false, conditions, 250);
      break;
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
