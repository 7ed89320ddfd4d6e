/*
 * Runs one client's side of a repair deal: drops and button clicks are checked here and turned
 * into requests through MsgSender, while the Show methods apply what arrives from the other side.
 * FRecipe is the state they share. Placing an item fills it, and the crystal check, the need text
 * and the skill check read it, so an item has to be placed before a crystal is accepted. The
 * invitation flags in HighLevelSkill decide the role and must be set before the window is built.
 * The global HighLevelSkillRepair owns the window until CloseWindow gives it up.
 */
#include "skills/advanced/HighLevelSkillRepair.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/bounds.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

std::unique_ptr<Tpelk_HighLevelSkillRepair> HighLevelSkillRepair;

namespace {

// PlaceItem compares this with UseType in the item table; a row of another type is refused
// whatever its recipe says.
constexpr uint8_t AdvancedItemClass = 11;
constexpr int32_t FirstAdvancedClassCode = 210000;
// A class code divided by 10000 gives the series, so 210001 becomes 21. A series not listed here,
// such as 24, reaches the default cases: CrystalFits then accepts any code and NeedText returns no
// text.
constexpr int32_t SunSeries = 21, MoonSeries = 22, StarSeries = 23, IceSeries = 25;

// The ice-series crystal rows: the crystal, the mastery index of its trade
// (1 craftsman, 3 tailoring, 7 sword casting) and its name.
struct TIceCrystal {
  uint16_t Crystal;
  int Trade;
  const char* Name;
};
// The position in this table is the row number IceRow returns: IceRanges leads to rows 0 to 2, the
// ice weapons to 3 to 5 and GroupRows to 6 to 11. Inserting or reordering entries means
// renumbering all three.
const TIceCrystal IceCrystals[12] = {
    {16307, 7, "冰系武器修复晶"}, {16308, 3, "冰系防具修复晶"}, {16309, 1, "冰系饰品修复晶"},
    {16310, 7, "日冰武器修复晶"}, {16311, 7, "月冰武器修复晶"}, {16312, 7, "星冰武器修复晶"},
    {16313, 3, "日冰防具修复晶"}, {16314, 3, "月冰防具修复晶"}, {16315, 3, "星系防具修复晶"},
    {16316, 1, "日系饰品修复晶"}, {16317, 1, "月系饰品修复晶"}, {16318, 1, "星系饰品修复晶"}};

// The product codes of each row, as ranges.
struct TIceRange {
  // Both ends are inclusive.
  uint16_t First, Last;
  uint8_t Row;
};
const TIceRange IceRanges[] = {
    {34101, 34110, 0}, {34121, 34130, 0}, {34141, 34150, 0}, {34161, 34170, 0}, {34181, 34190, 0},
    {34201, 34210, 0}, {34221, 34230, 1}, {34241, 34250, 1}, {34301, 34310, 1}, {34321, 34330, 1},
    {34341, 34350, 1}, {34261, 34270, 2}, {34281, 34290, 2}};
// The grouped armour and ornament codes: the group 34481 + 20k (eight
// codes) for k = 0..20, in the row order of the groups.
const uint8_t GroupRows[21] = {6, 7, 8, 6, 7, 8, 9, 10, 11, 9, 10, 11, 6, 7, 8, 6, 7, 8, 6, 7, 8};
constexpr uint16_t FirstGroup = 34481, GroupStep = 20, GroupSize = 8, GroupCount = 21;
// The ice weapons 34361 + 20j + {0, 1, 2} (j = 0..5): rows 3, 4 and 5.
constexpr uint16_t FirstIceWeapon = 34361;

// Finds the crystal row of a product, or -1. The explicit ranges end at 34350, the ice weapons
// start at 34361 and their span stops where the groups begin (34361 + 6 * 20 = 34481), so no code
// matches two blocks and the order of the tests does not affect the result.
int IceRow(uint16_t Product) {
  for (const TIceRange& r : IceRanges)
    if (Product >= r.First && Product <= r.Last) return r.Row;
  if (Product >= FirstIceWeapon && Product < FirstIceWeapon + 6 * GroupStep &&
      (Product - FirstIceWeapon) % GroupStep < 3)
    return 3 + (Product - FirstIceWeapon) % GroupStep;
  if (Product >= FirstGroup && Product < FirstGroup + GroupCount * GroupStep &&
      (Product - FirstGroup) % GroupStep < GroupSize)
    return GroupRows[(Product - FirstGroup) / GroupStep];
  return -1;
}

Twb_Button* EnabledHiddenPictureButton(Twb_Form* Window, const char* Picture, int32_t Left, int32_t Top,
                          int32_t Width, int32_t Height) {
  auto* button = new Twb_Button(Window);
  button->SetBounds(Left, Top, Width, Height);
  button->FPicture = MenuPictureNumber(Picture);
  button->FEnabled = 1;
  return button;
}

TDorv_Grid* CellGrid(Twb_Form* Window, const char* Picture, const char* Caption, int32_t Left,
                     int32_t Top, int32_t Width, int32_t Height, int32_t Rows, int32_t Columns,
                     uint8_t Mode) {
  auto* grid = new TDorv_Grid(Window);
  grid->SetBounds(Left, Top, Width, Height);
  grid->SetPicture(Picture);
  grid->SetCaption(Caption);
  grid->SetupCells(Rows, Columns, 0, Mode);
  return grid;
}

// Emptied cells stay in the page with code 0, so a page that has entries may still hold no item;
// each code has to be looked at.
bool HasItem(TDorv_Grid* Grid) {
  if (!Grid || Grid->FPages.empty()) return false;
  for (const TGridItemEntry& e : Grid->FPages[0])
    if (e.Code != 0) return true;
  return false;
}

}  // namespace

// The recipe table is searched under the first code of a group. 34888 lies 407 past 34481, 407 %
// 20 = 7, so it becomes 34881; 34489 has remainder 8, outside the eight codes, and is returned
// unchanged.
uint16_t RepairRecipeNumber(uint16_t Code) {
  if (Code >= FirstGroup && Code < FirstGroup + GroupCount * GroupStep &&
      (Code - FirstGroup) % GroupStep < GroupSize)
    return uint16_t(Code - (Code - FirstGroup) % GroupStep);
  return Code;
}

// The three outputs are written only when the result is true, so callers must test it before using
// them. Name points at a literal in the table and needs no freeing.
bool IceRepairCrystal(uint16_t Product, uint16_t& Crystal, int& Trade, const char*& Name) {
  const int row = IceRow(Product);
  if (row < 0) return false;
  Crystal = IceCrystals[row].Crystal;
  Trade = IceCrystals[row].Trade;
  Name = IceCrystals[row].Name;
  return true;
}

bool Tpelk_HighLevelSkillRepair::IsRepairer() { return HighLevelSkill && HighLevelSkill->FInviteSent; }
// A self-repairer is also a repairer, so whatever is denied on IsRepairer alone, such as giving
// items, is denied to him too.
bool Tpelk_HighLevelSkillRepair::IsSelfRepair() {
  return HighLevelSkill && HighLevelSkill->FInviteSent && HighLevelSkill->FInviteSelf;
}

Tpelk_HighLevelSkillRepair::Tpelk_HighLevelSkillRepair() {
  SetBounds(160, 30, 570, 449);
  FPicture = MenuPictureNumber("lote06");
  FEnabled = 1;
  FScrollFrame = MenuPictureNumber("itmscrl");
  FSideFrame = MenuPictureNumber("advskl04");
  // Read once: the money button, the money editor and the lock of the given grid keep the role
  // found here for the life of the window. The drop callbacks ask IsRepairer again at each drop.
  const bool repairer = IsRepairer();
  FConfirmButton = EnabledHiddenPictureButton(this, "pad015", 290, 280, 76, 30);
  FConfirmButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = EnabledHiddenPictureButton(this, "pad016", 290, 355, 76, 30);
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(543, 10, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { Cancel(); };
  FMoneyButton = EnabledHiddenPictureButton(this, "seaf46", 513, 407, 35, 17);
  FMoneyButton->OnClick = [this](int32_t) { OfferMoney(); };
  FMoneyButton->SetEnabled(!repairer);

  FBagGrid = new TDorv_Grid(this);
  FBagGrid->SetBounds(24, 248, 232, 168);
  FBagGrid->SetPicture("market03");
  FBagGrid->SetupCells(0, 0, 0, 0);
  // Taking a piece back into the bag sends the same request as replacing it in its own grid. The
  // two strings are the captions set on the crystal and given grids below, so a change there has
  // to be made here as well.
  FBagGrid->OnDropCheck = [](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t, uint16_t,
                             const std::string& From) {
    if (!MsgSender) return true;
    if (From == "RepairNeedItems")
      MsgSender->SendRepairNeedItems(Code, Key, Charges);
    else if (From == "GivenItems")
      MsgSender->SendRepair0F(2, Code, Key, Charges);
    return true;
  };

  FItemCell = CellGrid(this, "itmcell", "", 58, 85, 44, 44, 1, 1, 2);
  FItemCell->FDragLocked = 1;
  FItemCell->OnDropCheck = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t, uint16_t,
                                  const std::string&) { return PlaceItem(Code, Key, Charges); };

  FCrystalGrid = CellGrid(this, "advskl03", "RepairNeedItems", 360, 30, 126, 168, 4, 3, 3);
  FCrystalGrid->CreateScrollBar(MakeBounds(127, 0, 27, 168), "scr001", MakeBounds(131, 5, 18, 20),
                                "scr002", MakeBounds(131, 144, 18, 20), "scr003",
                                MakeBounds(128, 28, 24, 20), 120, 4);
  FCrystalGrid->OnDropCheck = [this](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                     uint16_t, const std::string&) {
    return AddCrystal(Code, Key, Charges);
  };
  FCrystalGrid->OnReplaceCheck = [](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t,
                                    uint16_t, const std::string&) {
    if (MsgSender) MsgSender->SendRepairNeedItems(Code, Key, Charges);
    return true;
  };

  FGivenGrid = CellGrid(this, "advskl02", "GivenItems", 410, 236, 84, 162, 4, 2, 4);
  FGivenGrid->FDragLocked = repairer ? 1 : 0;
  // The first argument of SendRepair0F tells the direction: 1 when a piece is put in, 2 when it is
  // taken back here or dropped on the bag.
  FGivenGrid->OnDropCheck = [](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t, uint16_t,
                               const std::string&) {
    if (IsRepairer()) return false;
    if (MsgSender) MsgSender->SendRepair0F(1, Code, Key, Charges);
    return true;
  };
  FGivenGrid->OnReplaceCheck = [](uint16_t Code, uint16_t Key, uint8_t Charges, uint8_t, uint16_t,
                                  const std::string&) {
    if (IsRepairer()) return false;
    if (MsgSender) MsgSender->SendRepair0F(2, Code, Key, Charges);
    return true;
  };

  FMoneyEditor = new Twb_Editor(this);
  FMoneyEditor->SetBounds(412, 405, 102, 23);
  FMoneyEditor->FPicture = MenuPictureNumber("seaf18");
  // Eight digits allow at most 99999999, well inside the int32 amount that SendRepair10 is given.
  FMoneyEditor->SetMaxLength(8);
  FMoneyEditor->SetFontColor(0xFFE0);
  FMoneyEditor->SetBackColor(0);
  FMoneyEditor->FEnabled = 1;
  FMoneyEditor->FInputEnabled = repairer ? 0 : 1;
  SetVisible(true);
}

void Tpelk_HighLevelSkillRepair::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  // Only the owner may type money, so he starts in the editor, while a repairer's focus goes to
  // the window itself. The cast gives both branches of the conditional one pointer type.
  MenuHandler->FocusControl(IsRepairer() ? static_cast<Twb_GrBasic*>(this) : FMoneyEditor);
  MenuHandler->SetModal(true, this);
}

// Accepting a drop only sends the request and returns true; the cell entry is not made here. A
// repairer is turned away unless the item is his own.
bool Tpelk_HighLevelSkillRepair::PlaceItem(uint16_t Code, uint16_t Key, uint8_t Charges) {
  if (IsRepairer() && !IsSelfRepair()) return false;
  const TMirt_ComPos& table = EnsureComPos();
  const uint16_t recipe = table.IndexOf(RepairRecipeNumber(Code));
  // The recipe has to be loaded before the checks, because ClassCode() below reads it. As a result
  // a refusal for an ordinary class leaves that item's recipe in FRecipe, while the undamaged case
  // clears it and with it the need text. Index 0 means no recipe was found and leaves FRecipe as
  // it was.
  if (recipe != 0) FRecipe = table.Recipe(recipe);
  const TItemRecord& row = ItemTable[ItemCodeMap[Code]];
  if (row.UseType != AdvancedItemClass) {
    Notice("此物品非进阶武器防具饰品工具 无法修复");
    return false;
  }
  // Equal charges mean nothing is worn: with 10 full charges, a piece at 10 is refused and one at
  // 5 goes on.
  if (row.FullCharges == Charges) {
    Notice("此物品尚未损害 无法修复");
    FRecipe = TComPosRecipe{};
    return false;
  }
  if (ClassCode() < FirstAdvancedClassCode) {
    Notice("此物品非进阶物品 无法修复");
    return false;
  }
  if (MsgSender) MsgSender->SendRepair0C(Code, Key, Charges, recipe);
  return true;
}

bool Tpelk_HighLevelSkillRepair::AddCrystal(uint16_t Code, uint16_t Key, uint8_t Charges) {
  // Class code 0 is what an empty FRecipe gives, so this stands for "no item placed yet".
  if (ClassCode() == 0) {
    Notice("尚未放入所要修的物品");
    return false;
  }
  if (!CrystalFits(Code)) {
    Notice("修复所需物品不符");
    return false;
  }
  // Emptied cells keep their entries until they are used again.
  if (FCrystalGrid->FPages[0].size() > size_t(MaxCrystalCells)) {
    Notice("修复晶已经足够");
    return false;
  }
  if (MsgSender) MsgSender->SendRepair0D(Code, Key, Charges);
  return true;
}

// For the sun, moon and star series the last digit of the crystal code is the grade: a grade 3 sun
// item takes 61003, a moon item 61013. A grade outside 1 to 5 puts no limit on the crystal, nor
// does an ice product without a row.
bool Tpelk_HighLevelSkillRepair::CrystalFits(uint16_t Code) const {
  const int32_t series = ClassCode() / 10000;
  const uint8_t grade = Grade();
  switch (series) {
    case SunSeries:
      return grade < 1 || grade > 5 || Code == 61000 + grade;
    case MoonSeries:
      return grade < 1 || grade > 5 || Code == 61010 + grade;
    case StarSeries:
      return grade < 1 || grade > 5 || Code == 61020 + grade;
    case IceSeries: {
      uint16_t crystal = 0;
      int trade = 0;
      const char* name = nullptr;
      return !IceRepairCrystal(FRecipe.ProductCode, crystal, trade, name) || Code == crystal;
    }
    default: return true;
  }
}

// Compares the player's level in the trade of the item's crystal row with the level the recipe
// asks for; an equal level is enough. Without a role or a crystal row the answer is false.
bool Tpelk_HighLevelSkillRepair::HasSkillForItem() const {
  uint16_t crystal = 0;
  int trade = 0;
  const char* name = nullptr;
  if (!OwnRole || !IceRepairCrystal(FRecipe.ProductCode, crystal, trade, name)) return false;
  return OwnRole->FTierThreeSkills[trade].Level >= TradeLevel();
}

std::string Tpelk_HighLevelSkillRepair::NeedText(uint8_t Grade, int32_t ClassCode,
                                                 uint16_t Product) {
  const char* series = nullptr;
  switch (ClassCode / 10000) {
    case SunSeries: series = " 修复此物品需日系"; break;
    case MoonSeries: series = " 修复此物品需月系"; break;
    case StarSeries: series = " 修复此物品需星系"; break;
    case IceSeries: {
      uint16_t crystal = 0;
      int trade = 0;
      const char* name = nullptr;
      // A piece in no crystal row needs no particular crystal: no text.
      if (!IceRepairCrystal(Product, crystal, trade, name)) return std::string();
      // The table names are UTF-8 and pass through GB() like the literals around them, so the
      // whole text ends up in one encoding.
      return GB("每一颗修复晶能修复2%") + GB(" 修复此物品需") + GB(name);
    }
    default: return std::string();
  }
  return GB("每一颗修复晶能修复1成") + GB(series) + std::to_string(Grade) + GB("级修复晶");
}

void Tpelk_HighLevelSkillRepair::OfferMoney() {
  const std::string& text = FMoneyEditor->FText;
  // Ten digits at most keep the value below 10000000000, so strtoll cannot overflow and the int32
  // limit can be tested afterwards. Empty, overlong or non-digit text is dropped without a notice.
  if (text.empty() || text.size() > 10) return;
  for (char c : text)
    if (c < '0' || c > '9') return;
  const int64_t amount = std::strtoll(text.c_str(), nullptr, 10);
  if (amount > INT32_MAX) return;
  // FMoney may be above the int32 range, so both sides are compared in 64 bits.
  if (OwnRole && int64_t(OwnRole->FMoney) >= amount) {
    if (MsgSender) MsgSender->SendRepair10(int32_t(amount));
    return;
  }
  Notice("你身上钱不够");
  FMoneyEditor->SetText("0");
}

void Tpelk_HighLevelSkillRepair::Confirm() {
  if (!HasItem(FItemCell)) {
    Notice("你尚未放入要修复的物品");
    return;
  }
  // The trade level matters only for a self-repair with FArtInvitePending set; other deals are
  // confirmed without it. A failed check leaves the window open.
  if (CommandForm && CommandForm->FArtInvitePending && IsSelfRepair() && !HasSkillForItem()) {
    Notice("技能等级不足..");
    return;
  }
  if (MsgSender) MsgSender->SendRepair11(1);
  CloseWindow();
}

// CloseWindow may free this object, so the lines after it touch globals only. Keep member access
// out of them.
void Tpelk_HighLevelSkillRepair::Cancel() {
  if (CommandForm) CommandForm->FArtInvitePending = 0;
  CloseWindow();
  if (MsgSender) MsgSender->SendRepair11(2);
  if (HighLevelSkill) HighLevelSkill->FInviteSent = HighLevelSkill->FInviteSelf = 0;
}

void Tpelk_HighLevelSkillRepair::CloseWindow() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Only the window held by the global is disposed of; for another instance just modality ends.
  if (HighLevelSkillRepair.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(HighLevelSkillRepair.release());
  else
    HighLevelSkillRepair.reset();
}

namespace {

// A piece of the other side into page 1 of Grid: a free entry takes it,
// else a new entry while the page holds fewer than MaxRelayedPieces.
void AddRelayedPiece(TDorv_Grid& Grid, uint16_t Code, uint16_t Key, uint8_t Charges) {
  if (!Grid.FPages.empty()) {
    const std::vector<TGridItemEntry>& page = Grid.FPages[0];
    const bool hasFree =
        std::any_of(page.begin(), page.end(), [](const TGridItemEntry& E) { return E.Code == 0; });
    // A full page with one emptied entry still takes a piece; only 64 entries all in use make it
    // drop the new one.
    if (!hasFree && page.size() >= Tpelk_HighLevelSkillRepair::MaxRelayedPieces) return;
  }
  // Pages are numbered from 1 in this call but from 0 in FPages, so page 1 is FPages[0].
  Grid.AddItemToPage(1, Code, Key, Charges, 1);
}

}  // namespace

void Tpelk_HighLevelSkillRepair::ShowPlacedItem(uint16_t Code, uint16_t Key, uint8_t Charges) {
  AddRelayedPiece(*FItemCell, Code, Key, Charges);
  // Only an item with a recipe of its own code (no grouping) brings it.
  const TMirt_ComPos& table = EnsureComPos();
  const uint16_t recipe = table.IndexOf(Code);
  if (recipe != 0) FRecipe = table.Recipe(recipe);
}

void Tpelk_HighLevelSkillRepair::ShowCrystal(uint16_t Code, uint16_t Key, uint8_t Charges,
                                             bool Added) {
  if (Added)
    AddRelayedPiece(*FCrystalGrid, Code, Key, Charges);
  else
    FCrystalGrid->RemoveItem(Code, Key, Charges, 1, -1);
}

void Tpelk_HighLevelSkillRepair::ShowGivenItem(uint16_t Code, uint16_t Key, uint8_t Charges,
                                               bool Added) {
  if (Added)
    AddRelayedPiece(*FGivenGrid, Code, Key, Charges);
  else
    FGivenGrid->RemoveItem(Code, Key, Charges, 1, -1);
}

void Tpelk_HighLevelSkillRepair::ShowMoney(int32_t Amount) {
  FMoneyEditor->SetText(std::to_string(Amount));
}

// The background pictures come first and the need text last, since later drawing covers earlier.
// The text is built anew from FRecipe at each paint, so a change of item needs no separate
// refresh.
void Tpelk_HighLevelSkillRepair::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(FScrollFrame, FLeft + 484, FTop + 30, true);
  DrawMenuPicture(FSideFrame, FLeft + 154, FTop + 30, true);
  FBagGrid->Paint();
  FItemCell->Paint();
  FCrystalGrid->Paint();
  FGivenGrid->Paint();
  const std::string need = NeedText(Grade(), ClassCode(), FRecipe.ProductCode);
  if (!need.empty())
    DrawControlText(0, FLeft + 170, FTop + 46, 0, 0x001F, 0, 128, 20, need, true);
}

void Tpelk_HighLevelSkillRepair::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The form claims the hover before its children are handled, which leaves a child under the
  // mouse free to claim it afterwards.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void OpenRepairDeal(int32_t RepairerId) {
  if (!OwnRole || RepairerId != OwnRole->FId) {
    if (PlayerManager)
      if (const Twb_Player* p = PlayerManager->GetPlayer(PlayerManager->IndexOf(RepairerId)))
        Notice(p->GetName() + GB("要修复你的物品"));
  }
  // A repeated message while the window is open shows the same window again instead of building a
  // second one.
  if (!HighLevelSkillRepair) {
    HighLevelSkillRepair = std::make_unique<Tpelk_HighLevelSkillRepair>();
    if (MenuHandler) MenuHandler->AddForm(HighLevelSkillRepair.get());
  }
  HighLevelSkillRepair->Show();
}

void CloseRepairDeal(const char* Text) {
  if (Text) Notice(Text);
  // Unlike Cancel, this sends nothing to the server; unlike Confirm, it clears the role flags.
  if (HighLevelSkill) HighLevelSkill->FInviteSent = HighLevelSkill->FInviteSelf = 0;
  if (HighLevelSkillRepair) HighLevelSkillRepair->CloseWindow();
}
