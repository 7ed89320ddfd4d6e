// The equipment choice of the shared list window: the pieces of the bags
// offered for one purpose (repair, crafting, inlay, knocking out a stone,
// refining) and what the chosen piece sends.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

// Lists the bag pieces that suit one purpose and turns the chosen row into that purpose's request.
// ShowEquipChoice maps the purpose number to a kind, which picks the filter in Offered and the
// choice handler, and then fills the rows and ChoiceItems in step. The handlers find their piece
// in ChoiceItems by row number, so the two must keep the same order. ListTag2 carries the purpose
// number from opening to choice, while crafting also needs ListTag3 set before opening and
// ListTag4 before the choice.
enum class TPurpose : uint8_t { None, Repair, Craft, Inlay, RemoveStone, Refine };

TPurpose PurposeOf(int32_t Purpose) {
  if (Purpose == 1 || Purpose == 37419) return TPurpose::Repair;
  if (Purpose == 2) return TPurpose::Craft;
  if (Purpose >= 37407 && Purpose <= 37414) return TPurpose::Inlay;
  if (Purpose >= 37415 && Purpose <= 37417) return TPurpose::RemoveStone;
  if (Purpose >= 37512 && Purpose <= 37515) return TPurpose::Refine;
  return TPurpose::None;
}

const TItemRecord& RowOf(uint16_t Code) { return ItemTable[ItemCodeMap[Code]]; }

// The item attribute lookup with a non-zero value (the lookup takes no
// attribute kind, so the inlay purposes ask it the same way).
bool HasAttributeValue(uint16_t Code) {
  int32_t value = 0;
  return FindItemAttribute(Code, value) && value != 0;
}

// Tests one piece against the purpose. Crafting wants exactly the material code in ListTag3 with
// full charges, so a partly used piece is not listed.
bool Offered(int32_t Purpose, int32_t Material, const TBagSlot& Piece) {
  const uint16_t code = uint16_t(Piece.ItemId);
  switch (PurposeOf(Purpose)) {
    case TPurpose::Repair:
    case TPurpose::Inlay:
    case TPurpose::RemoveStone: return HasAttributeValue(code);
    case TPurpose::Craft:
      return code == uint16_t(Material) && Piece.Charges == RowOf(code).FullCharges;
    // The four refining items each serve one grade: 37512 gives 1 and 37515 gives 4.
    case TPurpose::Refine: return GetEquipChoiceGrade(code) == Purpose - 37511;
    case TPurpose::None: break;
  }
  return false;
}

// The suit record the server keeps for a piece (its durability is the
// key); nullptr when none came.
const TSuitRecord* SuitOf(uint16_t Durability) {
  // The search result is a 1-based number, hence the shift by one; a number outside 1 to
  // SuitRecordCount counts as no record.
  const int found = FindSuitRecord(Durability);
  return found >= 1 && found <= SuitRecordCount ? &SuitRecords[found - 1] : nullptr;
}

// The holes made in a piece for its stones: its suit record's count, 0
// without one.
int32_t StonesSet(uint16_t Durability) {
  const TSuitRecord* suit = SuitOf(Durability);
  return suit ? suit->StoneCount() : 0;
}

}  // namespace

// Builds the list in a fixed order: purpose and handlers, then rows, then ShowList, and the line
// height last, because ShowList lays the rows out afresh.
void TDorv_Form::ShowEquipChoice(int32_t Purpose) {
  // An open list keeps its rows and its purpose.
  if (Shown) return;
  ListTag2 = Purpose;
  SetBounds(280, 140, 275, 326);
  BackPicture = "cwugon2";
  CloseButton->SetBounds(260, 18, 16, 16);
  const TPurpose purpose = PurposeOf(Purpose);
  if (purpose == TPurpose::None) return;
  Title = GB("请选择武器装备");
  ChoiceItems.clear();
  switch (purpose) {
    case TPurpose::Repair: OnChoose = [this](int32_t R) { EquipChoiceRepair(R); }; break;
    case TPurpose::Craft: OnChoose = [this](int32_t R) { EquipChoiceCraft(R); }; break;
    case TPurpose::Inlay: OnChoose = [this](int32_t R) { EquipChoiceInlay(R); }; break;
    case TPurpose::RemoveStone:
      OnChoose = [this](int32_t R) { EquipChoiceRemoveStone(R); };
      break;
    case TPurpose::Refine: OnChoose = [this](int32_t R) { EquipChoiceRefine(R); }; break;
    case TPurpose::None: break;
  }
  // Hover handlers receive a 0-based row, the choice handlers above a 1-based one.
  if (purpose == TPurpose::Inlay)
    OnHover = [this](int32_t R) { EquipChoiceSocketHover(R); };
  else
    OnHover = [this](int32_t R) { ItemInfoHover(R); };
  for (int32_t bag = 1; OwnRole && bag <= 4; ++bag) {
    const TBagSlot* slots = OwnRole->GetBag(bag);
    // Bags are numbered from 1 but FBagTop is indexed from 0; the cap keeps the scan within the
    // bag's places.
    const int32_t top = std::min<int32_t>(OwnRole->FBagTop[bag - 1], Twb_Role::BagPlaces);
    for (int32_t i = 0; slots && i < top && ChoiceItems.size() < size_t(MaxRowItems); ++i) {
      const TBagSlot& piece = slots[i];
      if (piece.ItemId == 0 || !Offered(Purpose, ListTag3, piece)) continue;
      const uint16_t code = uint16_t(piece.ItemId);
      const std::string name = RowOf(code).Name.Text();
      // Tested before anything is pushed, so a refused line leaves no piece without a row.
      if (!AddLine(name)) break;
      // The code is stored signed: 37415 becomes -28121, and readers cast it back to uint16_t
      // before using it. Key holds the durability and Byte the charges.
      ChoiceItems.push_back(
          TListItemRef{int16_t(code), uint16_t(piece.Durability), piece.Charges});
      RowTexts.push_back(name);
      RowValues.push_back(code);
      RowValues2.push_back(uint16_t(piece.Durability));
      RowValues3.push_back(piece.Charges);
    }
  }
  TitleColor = 2113;
  TitleTop = 42;
  RowColor = 31;
  // A picture number set before opening is kept; only 0 takes the default.
  if (ListTag == 0) ListTag = MenuPictureNumber("add004");
  ShowList(2);
  SetLineHeight(20);
  SetTextTop(58);
}

// Refuses a piece whose charges reach the full value: with 50 as full, 50 is refused and 49 is
// sent. The last byte tells the two repair purposes apart, 1 for purpose 1 and 2 for 37419.
void TDorv_Form::EquipChoiceRepair(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  if (piece.Byte >= RowOf(uint16_t(piece.Code)).FullCharges)
    return Notice("此物品良率完整,无须修复");
  if (MsgSender)
    MsgSender->SendFamily9F(char(0x39) + PieceFields(piece) + char(ListTag2 == 1 ? 1 : 2));
}

void TDorv_Form::EquipChoiceCraft(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  if (MsgSender)
    MsgSender->SendCraftItem(uint16_t(ListTag4), uint16_t(piece.Code), piece.Key, piece.Byte);
}

// Reaching the limit already refuses: with a limit of 3, a piece counting 2 is sent and one
// counting 3 is not. The leading 1 marks setting a stone; EquipChoiceRemoveStone uses the same
// request with a leading 2.
void TDorv_Form::EquipChoiceInlay(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  int32_t limit = 0;
  FindItemAttribute(uint16_t(piece.Code), limit);
  if (StonesSet(piece.Key) >= limit) return Notice("已经到该物品最大上限无法使用");
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::InlayStone,
                                  char(1) + PieceFields(piece) +
                                      Twb_MsgSender::WordToLEBytes2(uint16_t(ListTag2)));
}

void TDorv_Form::EquipChoiceRemoveStone(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  // Each knock-out item has its own slot: 37415 the first, 37417 the third.
  const TSuitRecord* suit = SuitOf(piece.Key);
  // The record is tested first, so a piece without one is refused before its slot is read.
  if (!suit || suit->SlotStone(ListTag2 - 37414) == 0) return Notice("无法敲除，没有相对应的镶嵌石");
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::InlayStone,
                                  char(2) + PieceFields(piece) +
                                      Twb_MsgSender::WordToLEBytes2(uint16_t(ListTag2)));
}

// A durability of 17 still goes out, 18 is refused. Here the purpose number precedes the piece,
// whereas the inlay requests put it last.
void TDorv_Form::EquipChoiceRefine(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  if (piece.Key >= 18) return Notice("已达上限");
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::RefineEquipment,
                                  Twb_MsgSender::WordToLEBytes2(uint16_t(ListTag2)) + PieceFields(piece));
}

// Shows the same count and limit that EquipChoiceInlay compares, so the hint tells beforehand
// whether a click will be refused. Row 0 is valid here, and a row outside the list draws nothing.
void TDorv_Form::EquipChoiceSocketHover(int32_t Row) {
  if (Row < 0 || size_t(Row) >= ChoiceItems.size()) return;
  const TListItemRef& piece = ChoiceItems[size_t(Row)];
  int32_t limit = 0;
  FindItemAttribute(uint16_t(piece.Code), limit);
  const int32_t stones = StonesSet(piece.Key);
  DrawSocketHint(stones, limit);
}
