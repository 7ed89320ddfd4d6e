// Inventory item use for equipment and weapons: the equipment path of bags 1
// and 2, the weapon items, the equipment choice lists and the repair box.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "items/code_ranges.h"
#include "items/equipment_bags.h"
#include "items/item_fields.h"
#include "items/item_list_popup.h"
#include "items/item_use.h"
#include "items/weapon_items.h"
#include "items/zov_repairbox.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/rules/battle_item_rules.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Pieces that do nothing while the connection is in contest mode.
constexpr TCodeRange kContestBlocked[] = {
    {11176, 11176}, {11180, 11184}, {12177, 12177}, {12181, 12185}, {13101, 13101},
    {13105, 13109}, {14091, 14091}, {14095, 14099}, {15115, 15115}, {15119, 15123},
    {15901, 15906}, {18116, 18116}, {18120, 18124}, {20085, 20085}, {22093, 22093},
    {25082, 25082}, {27173, 27173}, {58591, 58592}};

// The uniform pieces of the special scenes on maps 1744 and 1755.
constexpr TCodeRange kSceneUniform[] = {
    {11128, 11128}, {12122, 12122}, {13062, 13062}, {14050, 14050}, {15073, 15073},
    {18057, 18057}, {20047, 20047}, {22055, 22055}, {23032, 23032}, {24026, 24026},
    {25045, 25045}, {26062, 26062}, {27123, 27123}};

// Code 0 lies outside the range, so an empty weapon place fails the 44069 check as well.
bool IsNurturedWeapon(uint16_t Code) { return InRange(Code, 15901, 15906); }

// --- Equipment choice lists -------------------------------------------------

struct TListLayout {
  // Points at a string literal in the layouts below, so nothing has to be freed.
  const char* Picture;
  int32_t Left, Top, Width, Height;
};
constexpr TListLayout kChild02{"child02", 280, 120, 340, 290};
constexpr TListLayout kWugon2{"cwugon2", 280, 140, 326, 295};
constexpr TListLayout kAdd007{"add007", 302, 228, 300, 254};

// The shared list window set up empty on Layout; nullptr while a list is
// open (its rows stay).
TDorv_Form* BeginList(const TListLayout& Layout, const std::string& Title, TColor565 TitleColour,
                      TColor565 RowColour) {
  // Tested before anything is changed, so an open list also keeps its title and callbacks. Callers
  // have to stop on nullptr.
  if (!Dorv_Form || Dorv_Form->Shown) return nullptr;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(Layout.Left, Layout.Top, Layout.Width, Layout.Height);
  w.BackPicture = Layout.Picture;
  w.Title = Title;
  w.TitleColor = TitleColour;
  w.RowColor = RowColour;
  return &w;
}

// The cwugon2 lists: title colour 2113 at top 42, rows 31.
TDorv_Form* BeginWugonList(const char* TitleUtf8) {
  // A nullptr from BeginList is handed on, and the callers test for it.
  TDorv_Form* w = BeginList(kWugon2, GB(TitleUtf8), 2113, 31);
  if (w) w->TitleTop = 42;
  return w;
}

void AddItemRow(TDorv_Form& W, const TBagSlot& Piece) {
  const uint16_t code = uint16_t(Piece.ItemId);
  // The record is stored only if the form took the line; otherwise row numbers and RowItems would
  // drift apart and a choice would name the wrong piece.
  if (!W.AddLine(ItemName(code))) return;
  W.RowItems.push_back(TListItemRef{int16_t(code), uint16_t(Piece.Durability), Piece.Charges});
}

// Scrolled, rows 20 high from 58; the inventory hides.
void ShowScrolled(TDorv_Form& W, const TInventoryUse& P) {
  // The show comes first because its layout sets a line height of its own, which would undo the
  // values below.
  W.ShowList(2);
  W.SetLineHeight(20);
  W.SetTextTop(58);
  P.Hide();
}

bool TakesGems(const TItemRecord& Item) { return SocketClass(Item) == 11 && SocketCount(Item) != 0; }

// The pieces of the gem groups: three codes in each run of 20 from 34361 to
// 34463, eight from 34481 to 34888.
bool IsGemGroupPiece(uint16_t Code) {
  // Counted from the start of each run of 20: 34382 gives 21 % 20 = 1 and belongs, 34364 gives 3
  // and does not. The last member is 34463, with 102 % 20 = 2.
  if (InRange(Code, 34361, 34463)) return (Code - 34361) % 20 < 3;
  // The same with eight codes to a run: 34488 gives 7 and belongs, 34489 gives 8 and does not. The
  // range ends on a member, since 34888 gives 407 % 20 = 7.
  if (InRange(Code, 34481, 34888)) return (Code - 34481) % 20 < 8;
  return false;
}

// 37159-37161: the pieces whose socket nibble of this item (bits 4-7, 8-11,
// 12-15 of the durability) is set.
void ListGemPieces(const TInventoryUse& P) {
  TDorv_Form* w = BeginList(kChild02, GB("请选择武器装备"), 31, 2113);
  if (!w) return;
  w->RowLeft = 50;
  w->ListTag = P.Code;
  // Gives 4, 8 and 12 for the three codes. With durability 0x0300, item 37160 shifts by 8, finds 3
  // and lists the piece; 37159 shifts by 4, finds 0 and leaves it out.
  const int shift = 4 * (P.Code - 37158);
  ForEachEquipmentPiece([&](int, const TBagSlot& piece, const TItemRecord& item) {
    const uint16_t code = uint16_t(piece.ItemId);
    // Either test is enough: group pieces are known by their code, others by the socket data in
    // their record.
    if (!IsGemGroupPiece(code) && !TakesGems(item)) return;
    if (((uint16_t(piece.Durability) >> shift) & 0xF) == 0) return;
    AddItemRow(*w, piece);
  });
  w->OnHover = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->OnEquipHover(Row);
  };
  w->OnChoose = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->OnEquipChosen(Row);
  };
  ShowScrolled(*w, P);
}

// 37395-37401 (socket limit code - 37394), 37402 (any socket limit), 58513
// (pieces that take gems); the pieces are the list's choice items.
void ListSocketPieces(const TInventoryUse& P) {
  // Separates the two items that add sockets from the seven that work on one exact socket limit.
  // It decides the title, the callbacks and which columns are filled.
  const bool drill = P.Code == 37402 || P.Code == 58513;
  TDorv_Form* w = BeginWugonList(drill ? "请选择要加洞装备" : "请选择武器装备");
  if (!w) return;
  w->ListTag = MenuPictureNumber("add004");
  w->ChoiceItems.clear();
  if (drill) {
    w->OnHover = [](int32_t Row) { Dorv_Form->SocketListHover(Row); };
    if (P.Code == 58513)
      w->OnChoose = [](int32_t Row) { Dorv_Form->SocketChoiceAddByTable(Row); };
    else
      w->OnChoose = [](int32_t Row) { Dorv_Form->SocketChoiceAddByGrade(Row); };
  } else {
    w->OnHover = [](int32_t Row) { Dorv_Form->ItemInfoHover(Row); };
    w->OnChoose = [](int32_t Row) { Dorv_Form->EquipChoiceExchange(Row); };
  }
  ForEachEquipmentPiece([&](int, const TBagSlot& piece, const TItemRecord& item) {
    const uint16_t code = uint16_t(piece.ItemId);
    // Needed only as the second result of GetEquipSocketInfo; the listing goes by the limit alone.
    int grade = 0;
    const int limit = GetEquipSocketInfo(code, grade);
    // For the exact codes, 37395 lists pieces with limit 1 and 37401 those with limit 7.
    const bool listed = P.Code == 58513   ? TakesGems(item)
                        : P.Code == 37402 ? limit != 0
                                          : limit == P.Code - 37394;
    // Returning leaves only this callback, so once the list is full the walk runs on without
    // adding anything.
    if (!listed || w->ChoiceItems.size() >= size_t(TDorv_Form::MaxRowItems)) return;
    if (!w->AddLine(ItemName(code))) return;
    w->ChoiceItems.push_back(
        TListItemRef{int16_t(code), uint16_t(piece.Durability), piece.Charges});
    // The exchange lists also fill parallel columns, one entry per row and in row order, so all
    // four pushes have to stay together.
    if (drill) return;
    w->RowTexts.push_back(w->Rows.back());
    w->RowValues.push_back(code);
    w->RowValues2.push_back(uint16_t(piece.Durability));
    w->RowValues3.push_back(piece.Charges);
  });
  ShowScrolled(*w, P);
}

// 37300: the bag-1 pieces of special kind 2, at most 300, each with its
// delayed information panel; the inventory stays.
void ListSpecialPieces() {
  TDorv_Form* w = BeginList(kAdd007, ItemName(37300), 1397, 31);
  if (!w) return;
  w->LargeTitle = 1;
  w->OnChoose = ItemBoxChoice;
  w->OnHover = ItemBoxHover;
  // Entries left from an earlier list would shift the numbering, and a hovered row would show
  // another piece.
  w->HoverItems.clear();
  w->HoverItem = -1;
  w->HoverInfoPending = 0;
  w->ItemHoverMode = 1;
  const TBagSlot* slots = OwnRole->GetBag(1);
  // Bags are numbered from 1 but their tops from 0, so bag 1 uses index 0 and bag 4 below uses
  // index 3. The minimum keeps the walk inside the bag's places.
  const int32_t top = std::min<int32_t>(OwnRole->FBagTop[0], Twb_Role::BagPlaces);
  for (int32_t i = 0; slots && i < top && w->Rows.size() < TDorv_Form::MaxHoverItems; ++i) {
    const uint16_t code = uint16_t(slots[i].ItemId);
    // An empty place is skipped and does not end the walk, since pieces may follow a gap.
    if (code == 0 || GetSpecialItemKind(code) != 2) continue;
    if (!w->AddLine(ItemName(code))) break;
    w->HoverItems.push_back(
        TListItemRef{int16_t(code), uint16_t(slots[i].Durability), slots[i].Charges});
  }
  // ShowScrolled is not used here because this list starts its text at 18 and leaves the inventory
  // open.
  w->ShowList(2);
  w->SetLineHeight(20);
  w->SetTextTop(18);
}

// 58535: the distinct codes of bag 4 of kind 34, at most 200, each row's
// code kept for the choice.
void ListDoublingMaterials(const TInventoryUse& P) {
  TDorv_Form* w = BeginWugonList("请选择加倍原料");
  if (!w) return;
  w->OnChoose = DoublingMaterialChoice;
  const TBagSlot* slots = OwnRole->GetBag(4);
  const int32_t top = std::min<int32_t>(OwnRole->FBagTop[3], Twb_Role::BagPlaces);
  for (int32_t i = 0; slots && i < top && w->Rows.size() < 200; ++i) {
    const uint16_t code = uint16_t(slots[i].ItemId);
    int row = 0;
    if (code == 0 || GetItemRecord(code, row).Kind != 34) continue;
    // Several stacks of one material give a single row; the first one found sets its position.
    if (std::find(w->RowCodes.begin(), w->RowCodes.end(), code) != w->RowCodes.end()) continue;
    if (!w->AddLine(ItemName(code))) break;
    w->RowCodes.push_back(code);
  }
  ShowScrolled(*w, P);
}

// 37111-37116: the worn ancient weapon first.
bool UseAncientWeaponItem(const TInventoryUse& P) {
  // In battle the press ends silently, even before the weapon is checked.
  if (DZ_Fight) return true;
  if (!WearsAncientWeapon()) {
    Notice("请先装备上古武器");
    return true;
  }
  switch (P.Code) {
    case 37114: {
      if (!OKCancelForm) return true;
      // Nothing is used yet: the slot goes along with the question, and the rest is left to
      // RestoreDollConfirm.
      OKCancelForm->ShowConfirm(P.Slot, GB("确定使用") + ItemName(37114) + "?",
                                RestoreDollConfirm);
      return true;
    }
    case 37116: OpenItemListPopup(0, 24, std::string()); return true;
    default: P.Use(); return true;
  }
}

}  // namespace

// The dispatcher calls this for bags 1 and 2 before its own state, requirement and merchant
// checks, so a piece is held back only by the tests made here.
void UseEquipmentPiece(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if (Commute && Commute->FContestMode && InCodeRanges(kContestBlocked, c)) return;
  const int32_t map = SceneMap();
  // On these two maps every piece outside the uniform list is refused.
  if ((map == 1744 || map == 1755) && !InCodeRanges(kSceneUniform, c)) {
    Notice("特殊场景,请装备统一装备");
    return;
  }
  if (InRange(map, 1706, 1721) && Twb_Man::IsSpecialSceneBannedItem(int16_t(c))) {
    Notice("特殊场景,不得装备此装备");
    return;
  }
  // In an entered match outside contest mode, uniform and other pieces are kept from mixing.
  // Putting on a uniform piece first takes off whatever else is worn; any other piece is refused
  // while the query with code 0 holds.
  if (Commute && Commute->FMatchEntered && !Commute->FContestMode) {
    if (IsUniformEquipment(c)) {
      // Equipment places count from 1, and EquipSlots itself is included.
      for (uint8_t slot = 1; slot <= Twb_Role::EquipSlots; ++slot) {
        const uint16_t worn = uint16_t(OwnRole->FEquipment[slot].ItemId);
        if (worn != 0 && !IsUniformEquipment(worn)) OwnRole->Unequip(slot);
      }
    } else if (IsUniformEquipment(0)) {
      Notice("请先卸下统一装备");
      return;
    }
  }
  // A code without a record gets place 0 and ends silently, as does a record that names no place.
  const uint8_t place = P.HasRow ? EquipPlace(*P.Row) : 0;
  if (place == 0) return;
  OwnRole->Equip(place, P.Bag, P.Slot);
}

bool UseEquipmentItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if ((c >= 48030 && c <= 48032) || c == 48041 || (c >= 58536 && c <= 58538)) {
    OpenRepairBox(c, P.Charges);
    P.Hide();
    return true;
  }
  // 37113 is left out; its UseStay row in UsePlainItem has already handled it before this stage
  // runs.
  if (c == 37111 || c == 37112 || InRange(c, 37114, 37116)) return UseAncientWeaponItem(P);
  if (InRange(c, 44048, 44050)) {
    if (DZ_Fight) return true;
    if (!WearsAttributeWeapon()) {
      Notice("请先装备属性武器");
      return true;
    }
    // Passes 4 as the first argument, so TInventoryUse::Use, which passes 3, cannot stand in for
    // it.
    OwnRole->UseSlotItem(4, P.Slot, 0);
    return true;
  }
  switch (c) {
    case 44069:
      if (!IsNurturedWeapon(uint16_t(WornWeapon()->ItemId))) {
        Notice("需装备养成武器");
        return true;
      }
      OwnRole->UseSlotItem(4, P.Slot, 0);
      P.Hide();
      return true;
    case 44087: OwnRole->UseSlotItem(4, P.Slot, 0); return true;
    case 44097: ShowAncientWeaponAttributes(); return true;
    case 37300:
      // In battle the press is swallowed without a notice, unlike 58535 below.
      if (!DZ_Fight) ListSpecialPieces();
      return true;
    case 58535:
      if (DZ_Fight) {
        Notice("战斗中不能使用此物品");
        return true;
      }
      ListDoublingMaterials(P);
      return true;
    default: break;
  }
  if (InRange(c, 37159, 37161)) {
    ListGemPieces(P);
    return true;
  }
  if (InRange(c, 37395, 37402) || c == 58513) {
    ListSocketPieces(P);
    return true;
  }
  if (InRange(c, 37407, 37417) || c == 37419 || InRange(c, 37512, 37515)) {
    // The form builds this list from the code alone; the inventory hides even when there is no
    // form.
    if (Dorv_Form) Dorv_Form->ShowEquipChoice(c);
    P.Hide();
    return true;
  }
  // Not an equipment item, so the dispatcher goes on to the manuals.
  return false;
}
