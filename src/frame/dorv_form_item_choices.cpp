// The item-use choices the inventory dispatcher installs on the shared list
// window: the profession tool box, the equipment choice of the socket
// items, the socket and exchange lists, the guardian-god lists and the rows
// of the exchange boxes.
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "items/ComChoose.h"
#include "items/item_fields.h"
#include "items/item_list_popup.h"
#include "items/wb_iteminfo.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "frame/wb_commandform.h"
#include "skills/advanced/HighLevelSkill.h"
#include "ui/wb_dialogs.h"

// Turns a row chosen in the shared list window into a request, a further window or a notice. Most
// handlers take the row counted from 1, look the piece up in a list filled before the call and
// return silently when the row is outside it; the hover handlers count from 0. The tool box needs
// two steps, since the profession chosen first is kept in FToolProfession for the tool list that
// follows. The socket and exchange requests share the five bytes built here: code and key, each
// low byte first, then the charges.
std::string PieceFields(const TListItemRef& Piece) {
  return Twb_MsgSender::WordToLEBytes2(uint16_t(Piece.Code)) +
         Twb_MsgSender::WordToLEBytes2(Piece.Key) + char(Piece.Byte);
}

namespace {

// What a tool row does: nothing, a tool in hand, a station tool placed, or
// composition window 2 or 1 on a category.
enum class TToolAction : uint8_t { Nothing, InHand, Placed, Compose2, Compose1 };
// A row can have a name and still do nothing: it is listed, but choosing it has no effect. An
// empty name keeps the row out of the list.
struct TToolRow {
  const char* Name;  // UTF-8, empty: no row
  TToolAction Action;
  uint16_t Code;
};
// Indexed by profession - 1, then tool row - 1: profession 2, row 1 is ToolRows[1][0], which opens
// composition window 2 on 45011.
const TToolRow ToolRows[11][2] = {
    {{"斧头", TToolAction::InHand, 45010}, {"烧炭炉", TToolAction::Nothing, 0}},
    {{"锯子", TToolAction::Compose2, 45011}, {"刨刀", TToolAction::Placed, 45012}},
    {{"纺纱", TToolAction::Nothing, 0}, {"织布", TToolAction::Placed, 45009}},
    {{"针线包", TToolAction::Compose1, 45006}, {"", TToolAction::Nothing, 0}},
    {{"烤炉", TToolAction::Nothing, 0}, {"", TToolAction::Nothing, 0}},
    // Written as the game writes it.
    {{"十字搞", TToolAction::InHand, 45007}, {"采砂器", TToolAction::Nothing, 0}},
    {{"打铁锤", TToolAction::Placed, 45013}, {"", TToolAction::Nothing, 0}},
    {{"打铁锤", TToolAction::Placed, 45013}, {"", TToolAction::Nothing, 0}},
    {{"锄头", TToolAction::InHand, 45014}, {"", TToolAction::Nothing, 0}},
    {{"钓竿", TToolAction::InHand, 45001}, {"渔网", TToolAction::InHand, 45002}},
    {{"锅子", TToolAction::Placed, 45003}, {"蒸笼", TToolAction::Placed, 45004}}};

// The request, the role's second tool and the compounding all take this value, so they agree on
// the tool's charges.
constexpr uint8_t ToolCharges = 60;
constexpr uint16_t DevotionItem = 37284, LevelItem = 37338;
// The level list also prints this limit as the text "/10", which has to change along with it.
constexpr uint8_t GuardianMaxLevel = 10;

// The station tool request (the code, key 0 and the tool's charges), the
// character's tool kind set for the tool first.
void SendStationToolItem(uint16_t Code) {
  if (OwnRole) OwnRole->SetWorkSkill(Code);
  if (MsgSender) MsgSender->SendUseItem5F(int16_t(Code), 0, ToolCharges);
}

void SendPlacedTool(uint16_t Code) {
  SendStationToolItem(Code);
  if (OwnRole) OwnRole->BeginCompound(Code, 0, ToolCharges);
}

// The station tool taken up as the second tool (durability 0), its
// composition window opened on the tool's code (the class choice first for
// weapon and armour making), and the tool request.
void OpenStationWindow(uint16_t Code, bool ClassChoice) {
  if (OwnRole) {
    OwnRole->FWorkTool2 = Code;
    OwnRole->FWorkTool2Durability = 0;
    OwnRole->FWorkTool2Charges = ToolCharges;
  }
  if (ClassChoice) {
    // Built once and kept; FillClasses runs on every opening, so the classes shown follow the
    // tool's code.
    if (!ComChooseForm1) {
      ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
      if (MenuHandler) MenuHandler->AddForm(ComChooseForm1.get());
    }
    ComChooseForm1->FillClasses(Code);
    if (MenuHandler) MenuHandler->ShowForm(ComChooseForm1.get());
  } else {
    OpenComposition(int16_t(Code));
  }
  SendStationToolItem(Code);
}

}  // namespace

void TDorv_Form::OnProfessionChosen(int32_t Row) {
  if (Row < 1 || Row > 11) return;
  // The tool list reports only its own row, 1 or 2, so the profession has to be remembered for
  // OnToolChosen.
  FToolProfession = Row;
  // Called as soon as the profession is chosen; closing the tool list without a choice does not
  // take it back.
  if (OwnRole) OwnRole->UseSlotItem(3, FSourceSlot, 0);
  SetBounds(300, 200, 194, 133);
  BackPicture = "add009";
  Title = GB("工具种类");
  TitleColor = 31;
  RowColor = 2113;
  RowLeft = 25;
  // The same window now serves the second list, so the next chosen row must reach OnToolChosen.
  OnChoose = [this](int32_t Tool) { OnToolChosen(Tool); };
  ShowList(1);
  SetTextTop(56);
  SetLineHeight(30);
  for (int32_t i = 0; i < 2; ++i) {
    const TToolRow& tool = ToolRows[Row - 1][i];
    if (*tool.Name) AddLine(std::to_string(i + 1) + "." + GB(tool.Name));
  }
}

void TDorv_Form::OnToolChosen(int32_t Row) {
  if (FToolProfession < 1 || FToolProfession > 11 || Row < 1 || Row > 2) return;
  const TToolRow& tool = ToolRows[FToolProfession - 1][Row - 1];
  // Refuses row 2 of a profession with one tool, which the range check above lets through.
  if (!*tool.Name) return;
  switch (tool.Action) {
    case TToolAction::InHand:
      if (OwnRole) OwnRole->HoldWorkItem(tool.Code, 0, ToolCharges);
      break;
    case TToolAction::Placed: SendPlacedTool(tool.Code); break;
    case TToolAction::Compose2: OpenStationWindow(tool.Code, false); break;
    case TToolAction::Compose1: OpenStationWindow(tool.Code, true); break;
    case TToolAction::Nothing: break;
  }
}

void TDorv_Form::OnEquipHover(int32_t Row) {
  if (Row < 0 || size_t(Row) >= RowItems.size() || !ItemInfoForm) return;
  const TListItemRef& item = RowItems[size_t(Row)];
  // Leaves the info window alone while it is up for this row; once hidden, it is shown again even
  // for the same row.
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  ItemInfoForm->ShowItemInfo(uint16_t(item.Code), item.Key, item.Byte, 80, 210, -1);
}

void TDorv_Form::OnEquipChosen(int32_t Row) {
  if (Row < 1 || size_t(Row) > RowItems.size() || !OKCancelForm) return;
  // The piece and the tag are copied because the answer comes through a callback, when RowItems
  // and ListTag may already belong to another list.
  const TListItemRef item = RowItems[size_t(Row - 1)];
  const uint16_t tag = uint16_t(ListTag);
  OKCancelForm->ShowConfirm(
      0, GB("确定选择「") + ItemName(uint16_t(item.Code)) + GB("」？"),
      [item, tag](bool OK, int32_t) {
        // MsgSender is tested here and not before the question, since it is needed only at the
        // time of the answer.
        if (!OK || !MsgSender) return;
        MsgSender->SendItemListChoice(Request::EquipSocketChoice,
                                      Twb_MsgSender::WordToLEBytes2(tag) + PieceFields(item));
      });
}

// Builds both guardian lists; Devotion selects the header, the figure shown, the item code sent
// and whether the level limit applies.
void TDorv_Form::ShowGodList(bool Devotion) {
  SetBounds(290, 115, 274, 184);
  BackPicture = "cwugon1";
  Title = GB("请选择守护神");
  TitleColor = 31;
  TitleTop = 35;
  Header = GB(Devotion ? " 守护神    虔诚度" : " 守护神    等级");
  HeaderLeft = 64;
  HeaderTop = 64;
  HeaderColor = 0xF800;
  RowColor = 2113;
  RowLeft = 72;
  if (StageCtrl)
    for (int32_t shrine = 1; shrine <= 2; ++shrine) {
      const Twb_StageCtrl::TShrineRecord& g = StageCtrl->FShrines[shrine - 1];
      // A shrine with a kind outside 1-6 gets no line, so row and shrine number can differ: with
      // shrine 1 skipped, shrine 2 stands in row 1 and RowValues[0] is 2.
      if (g.Kind < 1 || g.Kind > 6) continue;
      // The shrine number is stored only if the line was added, which keeps RowValues in step with
      // the rows.
      if (AddLine(GuardianGodName(g.Kind) + "    " +
                  (Devotion ? std::to_string(g.Devotion) + "/100" : std::to_string(g.Level) + "/10")))
        RowValues.push_back(shrine);
    }
  OnChoose = [this, Devotion](int32_t Row) {
    if (Row < 1 || size_t(Row) > RowValues.size() || !StageCtrl || !MsgSender) return;
    const uint8_t shrine = uint8_t(RowValues[size_t(Row - 1)]);
    // The level is read when the row is chosen, not when the list was built. Level 9 passes, level
    // 10 is refused; the devotion list has no such check.
    if (!Devotion && StageCtrl->FShrines[shrine - 1].Level >= GuardianMaxLevel) {
      Notice(GB("守护神等级已达上限"), 0);
      return;
    }
    MsgSender->SendItemListChoice(Request::GuardianItem,
                                  Twb_MsgSender::WordToLEBytes2(Devotion ? DevotionItem : LevelItem) +
                                      char(shrine));
  };
  ShowList(1);
  SetTextTop(93);
  SetLineHeight(25);
}

void TDorv_Form::ShowGodDevotion() { ShowGodList(true); }
void TDorv_Form::ShowGodLevel() { ShowGodList(false); }

void TDorv_Form::FillBoxItems(uint8_t ShowMode, uint16_t BoxItem) {
  // ItemTable is not indexed by item code; ItemCodeMap gives the index.
  const TItemRecord& box = ItemTable[ItemCodeMap[BoxItem]];
  for (int32_t i = 0; i < BoxContentCount; ++i) {
    uint16_t code = 0, count = 0;
    BoxContent(box, i, code, count);
    // The first empty entry ends the contents; entries behind it are not looked at.
    if (code == 0) break;
    char text[64];
    // A name too long for the buffer is cut, and the text still ends in a zero.
    std::snprintf(text, sizeof text, "%sx%d", ItemName(code).c_str(), int(count));
    AddLine(text);
  }
  ShowList(ShowMode);
}

// Finds the base of the tool in use and sends the tool's code, durability and charges, then base +
// Row as the resource. Tool 45256 with row 2 gives 59000 + 2 = 59002.
void TDorv_Form::ExploreResourceChoice(int32_t Row) {
  if (!MsgSender) return;
  // Without a CommandForm the tool is 0, which no table row holds, so the loop below reads
  // CommandForm only when it exists.
  const uint16_t tool = CommandForm ? uint16_t(CommandForm->FUseItemCode) : 0;
  // The resource codes of a tool's table start after its base.
  struct TBase {
    // Three tool codes share one base and so the same resources.
    uint16_t Tools[3];
    uint16_t Base;
  };
  static constexpr TBase kBases[] = {
      {{45201, 45256, 45308}, 59000}, {{45202, 45257, 45309}, 59033},
      {{45203, 45258, 45310}, 59066}, {{45206, 45261, 45313}, 59300},
      {{45207, 45262, 45314}, 59333}, {{45208, 45263, 45315}, 59366},
      {{45210, 45265, 45317}, 59500}, {{45221, 45276, 45328}, 59600},
      {{45222, 45277, 45329}, 59633}, {{45223, 45278, 45330}, 59666},
  };
  for (const TBase& b : kBases)
    for (uint16_t t : b.Tools)
      if (t == tool) {
        MsgSender->SendWork01(Twb_MsgSender::WordToLEBytes2(tool) +
                              Twb_MsgSender::WordToLEBytes2(CommandForm->FUseItemDurability) +
                              char(CommandForm->FUseItemCharges) +
                              Twb_MsgSender::WordToLEBytes2(Row + b.Base));
        return;
      }
  // A tool that is not in the table still sends the request, with an empty body.
  MsgSender->SendWork01(std::string());
}

void TDorv_Form::RestoreItemChoice(int32_t Row) {
  if (!HighLevelSkill || Row < 1 || Row > int32_t(HighLevelSkill->FRestoreList.size())) return;
  // Kept counting from 0, so row 3 stores 2. It is set even when there is no MsgSender to send the
  // request.
  HighLevelSkill->FRestoreRow = uint16_t(Row - 1);
  const Rpelk_RestoreItem& r = HighLevelSkill->FRestoreList[size_t(Row - 1)];
  if (MsgSender)
    MsgSender->SendWork08(Twb_MsgSender::WordToLEBytes2(r.ItemCode) +
                          Twb_MsgSender::WordToLEBytes2(r.Durability) + char(r.Charges) +
                          Twb_MsgSender::WordToLEBytes2(r.Recipe));
}

namespace {

// The sockets a piece has: bits 2 and 3 of its durability word.
int32_t SocketsOf(uint16_t Durability) { return (Durability >> 2) & 3; }

// For these lists GetEquipSocketInfo's result (1-8, 0 for no equipment of
// its table) is the piece's exchange grade and its out value (1-3) the most
// sockets the piece takes.

// The item-table limit of sockets of a piece.
int32_t TableSocketLimit(uint16_t Code) { return SocketCount(ItemTable[ItemCodeMap[Code]]); }

// Returns nothing, so that a handler can refuse and leave in one return statement.
void ChoiceNotice(const char* Utf8) {
  Notice(GB(Utf8), 0);
}

}  // namespace

void TDorv_Form::SocketChoiceAddByTable(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  // With a limit of 2, durability 4 (one socket) passes and durability 8 (two) is refused. A limit
  // of 0 refuses even a piece without sockets.
  if (SocketsOf(piece.Key) >= TableSocketLimit(uint16_t(piece.Code)))
    return ChoiceNotice("已经到该物品最大上限无法使用");
  if (MsgSender) MsgSender->SendFamily9E51(PieceFields(piece));
}

void TDorv_Form::SocketChoiceAddByGrade(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  int limit = 0;
  // Without a grade there is no limit to compare with, so the choice ends without a notice.
  if (GetEquipSocketInfo(uint16_t(piece.Code), limit) == 0) return;
  // With a limit of 3, durability 12 has 3 sockets and is refused; 24 has 2, as bit 4 is masked
  // off, and is sent.
  if (SocketsOf(piece.Key) >= limit) return ChoiceNotice("已经到该物品最大上限无法使用");
  if (MsgSender) MsgSender->SendItemListChoice(Request::AddSocketByGrade, PieceFields(piece));
}

void TDorv_Form::EquipChoiceExchange(int32_t Row) {
  if (Row < 1 || size_t(Row) > ChoiceItems.size()) return;
  const TListItemRef piece = ChoiceItems[size_t(Row - 1)];
  int limit = 0;
  const int grade = GetEquipSocketInfo(uint16_t(piece.Code), limit);
  if (grade == 0) return;
  // A single missing charge is enough to refuse. The grade is tested before this, so a piece
  // without one gets no notice.
  if (piece.Byte < ItemTable[ItemCodeMap[uint16_t(piece.Code)]].FullCharges)
    return ChoiceNotice("完整物品方可置换");
  if (MsgSender)
    MsgSender->SendItemListChoice(Request::EquipExchange, char(grade) + PieceFields(piece));
}

void TDorv_Form::ItemInfoHover(int32_t Row) {
  if (Row < 0 || !ItemInfoForm) return;
  const size_t i = size_t(Row);
  // The three lists hold code, durability and charges of the same row; a row missing from one of
  // them shows nothing.
  if (i >= RowValues.size() || i >= RowValues2.size() || i >= RowValues3.size()) return;
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  ItemInfoForm->ShowItemInfo(uint16_t(RowValues[i]), uint16_t(RowValues2[i]),
                             uint8_t(RowValues3[i]), 210, 80, -1);
}

void TDorv_Form::SocketListHover(int32_t Row) {
  if (Row < 0 || size_t(Row) >= ChoiceItems.size()) return;
  const TListItemRef& piece = ChoiceItems[size_t(Row)];
  const uint16_t code = uint16_t(piece.Code);
  int limit = 0;
  // The item-table limit stands in only where the piece has no grade, so the hint has a limit to
  // show in either case.
  if (GetEquipSocketInfo(code, limit) == 0) limit = TableSocketLimit(code);
  const int32_t sockets = SocketsOf(piece.Key);
  DrawSocketHint(sockets, limit);
}

// The hint beside the window: line height 16, wrap width 168, font 31.
void TDorv_Form::DrawSocketHint(int32_t Sockets, int32_t Limit) {
  auto text = [this](int32_t Y, const std::string& Text) {
    DrawControlText(0, FLeft + 315, FTop + Y, 0, 31, 0, 168, 16, Text, true);
  };
  // ListTag selects the picture, which is drawn first so that the text lies on top.
  DrawMenuPicture(ListTag, FLeft + 298, FTop, true);
  // The same comparison and wording as the refusal on choosing; at the limit the two counts are
  // left out.
  if (Sockets >= Limit) return text(30, GB("已经到该物品最大上限无法使用"));
  text(30, GB("目前该装备打洞数: ") + std::to_string(Sockets));
  text(60, GB("该装备洞数上限: ") + std::to_string(Limit));
}
