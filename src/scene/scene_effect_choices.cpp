// The choices of the lists that map-script effects open: what a chosen row
// checks, tells, sends or opens.
#include "scene/scene_effect_choices.h"

#include <string>
#include <vector>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "shell/service_windows_api.h"
#include "items/ComChoose.h"
#include "items/wb_iteminfo.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/wb_gameset.h"
#include "shell/tables/item_table.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// The death notices' title and header.
constexpr TColor565 DeathNoticeRed = 0xF800;

// Indexed by group number - 1. Shorter rows are filled with zeros, so a 0 ends the items; the
// first row uses all four places and has no closing 0, so readers must also stop at four.
constexpr uint16_t ToolGroupRows[ToolGroupCount][4] = {
    {45317, 45318, 45319, 45320}, {45322, 45323, 45324}, {45349, 45350}, {45321, 45328}, {45321, 45329},
    {45321, 45330}, {45351, 45340}, {45352, 45341}, {45353, 45342}, {45337, 45340}, {45338, 45341},
    {45339, 45342}, {45343, 45340}, {45344, 45341}, {45345, 45342}, {45331, 45334}, {45332, 45335},
    {45333, 45336}, {45325, 45334, 45346}, {45326, 45335, 45347}, {45327, 45336, 45348},
    {45308, 45311, 45312}, {45309, 45311, 45355}, {45310, 45311, 45356}, {45313, 45316, 45354},
    {45314, 45357, 45354}, {45315, 45358, 45354}};

// The entries must stand in the order of ToolGroupRows, since both are indexed by the same group
// number.
const char* const ToolGroupTexts[ToolGroupCount] = {
#define TOOL_GROUP(Text) Text,
#include "scene/tool_group_names.def"
#undef TOOL_GROUP
};

// The exchange token every tool group is exchanged for.
constexpr uint16_t ToolToken = 58239;
constexpr uint8_t ToolExchangeSubCode = 18;
// The first inner pill; pill n is its code + n - 1.
constexpr uint16_t FirstInnerPill = 37309;



// The names of a group's items joined by Separator, up to the first 0.
std::string ToolGroupItemNames(int32_t Group, const std::string& Separator) {
  std::string names;
  const uint16_t* items = ToolGroupItems(Group);
  // The separator goes before each item but the first. An unknown group has null items and gives
  // an empty string.
  for (int k = 0; items && k < 4 && items[k] != 0; ++k) names += (k ? Separator : "") + ItemName(items[k]);
  return names;
}

}  // namespace

// Groups count from 1. The null for a number outside 1-27 also serves the callers as their range
// check.
const uint16_t* ToolGroupItems(int32_t Group) {
  return Group >= 1 && Group <= ToolGroupCount ? ToolGroupRows[Group - 1] : nullptr;
}

const std::string& ToolGroupName(int32_t Group) {
  // Static, so the reference returned for an unknown group stays valid after the call.
  static const std::string none;
  return Group >= 1 && Group <= ToolGroupCount ? GB(ToolGroupTexts[Group - 1]) : none;
}

void ToolGroupHover(int32_t Row) {
  // Hover rows count from 0 and groups from 1; a Row of -1 becomes group 0 and draws nothing.
  // ToolGroupChoice gets its Row already counted from 1.
  const uint16_t* items = ToolGroupItems(Row + 1);
  if (!items || !Dorv_Form) return;
  for (int k = 0; k < 4 && items[k] != 0; ++k)
    DrawControlText(0, Dorv_Form->FLeft + 220, Dorv_Form->FTop + 120 + 20 * k, 0, 2047, 0, 150, 20,
                    ItemName(items[k]), true);
}

void ToolGroupChoice(int32_t Row) {
  if (!ToolGroupItems(Row) || !OKCancelForm) return;
  // The tag comes back to ToolGroupConfirm and is sent as the last byte: group 2 travels as 4, and
  // group 27 as 29, which still fits a byte.
  OKCancelForm->ShowConfirm(Row + 2, GB("确定要兑换") + ToolGroupItemNames(Row, ",") + "?", ToolGroupConfirm);
}

void ToolGroupConfirm(bool OK, int32_t Tag) {
  if (!OK || !MsgSender) return;
  // The words go low byte first: 58239 is 0xE37F, so group 2 sends A3 12 7F E3 00 00 C8 04.
  MsgSender->SendFamilyA3(ToolExchangeSubCode,
                          WordToLEBytes2(ToolToken) + WordToLEBytes2(0) + char(0xC8) + char(uint8_t(Tag)));
}

void ForgeChoice(int32_t Row) {
  if (Row == 1) {
    if (MouseCursor) MouseCursor->SetShape(0);
    OpenComposition(201);
  } else if (Row == 2) {
    // The call is a pointer its owner may have left unset, so it is tested before use.
    if (ServiceWindows().OpenInlay) ServiceWindows().OpenInlay(2);
  }
}

void InnerPillChoice(int32_t Row) {
  // The braces build a string of exactly two bytes; parentheses would select the constructor that
  // takes a count and a character.
  if (Row >= 0 && MsgSender)
    MsgSender->SendItemListChoice(Request::InnerPillRequest, std::string{char(1), char(uint8_t(Row))});
}

// A list built while no pill is carried shows all five: no row is skipped.
void InnerPillConvertChoice(int32_t Row) {
  if (!Dorv_Form || Row < 1) return;
  const int32_t carried = Dorv_Form->ListTag;
  // With pill 3 carried, rows 1 and 2 keep their number, row 3 becomes pill 4 and row 4 becomes
  // pill 5. Row 5 would become 6 and is dropped by the next check, which therefore has to follow
  // the shift.
  if (carried >= 1 && Row >= carried) ++Row;
  if (Row > 5) return;
  // Looks at the bag again at the moment of choice, because ListTag only tells what the list was
  // built with. Pill 3 is item 37309 + 3 - 1 = 37311.
  if (OwnRole && OwnRole->CountItem(uint16_t(FirstInnerPill + Row - 1)) != 0) return;
  if (MsgSender) MsgSender->SendItemListChoice(Request::InnerPillRequest, std::string{char(7), char(uint8_t(Row))});
}

void ItemEffectQueryChoice(int32_t Row) {
  if (Row > 0 && MsgSender) MsgSender->SendItemListChoice(Request::ItemEffectQuery, std::string(1, char(uint8_t(Row))));
}

// Reuses the shared list window for the chosen notices: its look and title are set and the kept
// lines added before ShowList puts it up in mode 2. Other rows leave the window untouched.
void DeathNoticeChoice(int32_t Row) {
  if ((Row != 1 && Row != 2) || !Dorv_Form || !GameSet) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(150, 120, 500, 400);
  list.BackPicture = "ash005";
  list.Header = GB("注:此公告只纪录最近期死亡资讯");
  list.TitleColor = list.HeaderColor = DeathNoticeRed;
  list.HeaderLeft = 15;
  list.LargeTitle = 1;
  list.RowColor = 31;
  list.RowLeft = 15;
  list.HoverHighlight = 0;
  list.OffsetScrollBar(0, 10);
  list.Title = GB("死亡公告查询-") + GB(Row == 1 ? "被杀公告" : "杀人公告");
  for (const std::string& line : Row == 1 ? GameSet->FDeathList : GameSet->FKillerList) list.AddLine(line);
  list.ShowList(2);
}

void PlayTimeQueryChoice(int32_t Row) {
  if (!MsgSender) return;
  // Both queries go out with an empty body, as the request code alone tells the server which time
  // is wanted.
  if (Row == 1) MsgSender->SendItemListChoice(Request::PlayTimeQuery, std::string());
  if (Row == 2) MsgSender->SendItemListChoice(Request::OfflinePracticeTimeQuery, std::string());
}

void DeletionNoticeChoice(int32_t Row) {
  if (Row == 4 && MsgSender) MsgSender->SendCancelDeletion();
}

void ComposeEquipHover(int32_t Row) {
  if (Row < 0 || !ComChooseForm2 || !ItemInfoForm || !Dorv_Form) return;
  // Leaves the panel alone while the pointer stays on one row. This relies on HoverRow still
  // holding the previous row when the handler runs; otherwise a move to another row would keep the
  // old piece's panel.
  if (ItemInfoForm->FVisible && Row == Dorv_Form->HoverRow) return;
  const std::vector<SpecialArmorType>& pieces = ComChooseForm2->FBasePieces;
  // Rows here count from 0 and index FBasePieces directly, so a row beyond its end has no piece to
  // show.
  if (size_t(Row) >= pieces.size()) return;
  const SpecialArmorType& piece = pieces[size_t(Row)];
  ItemInfoForm->ShowItemInfo(uint16_t(piece.ItemCode), uint16_t(piece.Durability), piece.Charges, 25, 25, -1);
}
