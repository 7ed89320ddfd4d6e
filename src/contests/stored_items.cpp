// The storage boxes and the reward lists of code 169: the box's records
// listed (177), taken out (178) and removed from the bags (179); the item
// list pop-ups the server opens (97, 114, 153, 154) and the list kinds of
// 151, whose flag sets and values ride along with the list.
#include "contests/stored_items.h"

#include <algorithm>
#include <bit>
#include <string>

#include "chat/note_text.h"
#include "chat/notice.h"
#include "engine/wb_util_bytes.h"
#include "frame/dorv_form.h"
#include "shell/game_seams.h"
#include "items/item_list_popup.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"

namespace {

using TStoredItemRecord = Twb_StageCtrl::TStoredItemRecord;

constexpr size_t StoredRecordBytes = 7;
// The notice of a piece taken out: the name cut to 33 bytes, with "x " to 35.
constexpr int32_t TakenNameBytes = 33, TakenLineBytes = 35;
constexpr const char* BoxListTitle = "按右键可输入数量";

// Three words at offsets 0, 2 and 5 and a byte at 4 make up the seven bytes of StoredRecordBytes,
// so a change of layout must change both. Name is not part of the message; ShowStoredItemList
// fills it from the item table.
TStoredItemRecord StoredRecord(const std::string& Body, size_t At) {
  TStoredItemRecord r;
  r.Code = BodyWord(Body, At);
  r.Durability = BodyWord(Body, At + 2);
  r.Charges = BodyByte(Body, At + 4);
  r.Count = BodyWord(Body, At + 5);
  return r;
}

std::string StoredKindsLine(int32_t Kinds) {
  return GB("目前已存放") + std::to_string(Kinds) + GB("种物品");
}

// The storage box's list is the one the window shows.
bool ShowsBoxList() {
  // The list window is shared, so its title tells whose list it holds. The title must stay the
  // very text ShowStoredItemList sets, or taken pieces no longer update the rows.
  return Dorv_Form && Dorv_Form->FVisible && Dorv_Form->Title == GB(BoxListTitle);
}

// Reads the word before cutting its two bytes off the front, so the next field then starts at
// offset 0.
void TakeWord(std::string& Data, uint16_t& Value) {
  Value = BodyWord(Data, 0);
  Data.erase(0, 2);
}

// 97, 114, 153, 154: the list pop-up of the sub-code, from the payload.
void OnFixedListPopup(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  uint8_t kind = 0;
  // Body[0] is the sub-code itself, still in front of the payload. The four numbers here must
  // match those RegisterStoredItems gives this handler; any other opens nothing.
  switch (uint8_t(Body[0])) {
    case 97: kind = 1; break;
    case 114: kind = 15; break;
    case 153: kind = 19; break;
    case 154: kind = 46; break;
    default: return;
  }
  OpenItemListPopup(0, kind, BodyRest(Body, 1));
}

void OnListKind(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  HandleListKind(Stage, BodyRest(Body, 1));
}

void OnStoredItemList(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  ShowStoredItemList(Stage, BodyRest(Body, 1));
}

void OnStoredItemsTaken(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  TakeOutStoredItems(Stage, BodyRest(Body, 1));
}

void OnStoredItemsRemoved(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  RemoveStoredItems(Stage, BodyRest(Body, 1));
}

// Items the bags hold at most, outside bag 5 and in all.
constexpr int32_t CarriedItemLimit = 300;
// The colour of the notice that the bags are full.
constexpr int BagsFullColour = 2;

// Record Row (1-based) of the storage box; nullptr outside it.
const TStoredItemRecord* BoxEntry(int32_t Row) {
  if (!StageCtrl || Row < 1 || size_t(Row) > StageCtrl->FStoredItems.size()) return nullptr;
  return &StageCtrl->FStoredItems[size_t(Row - 1)];
}

// The load after Count more pieces of Entry's item would exceed what the own
// character carries.
bool TooHeavy(const TStoredItemRecord& Entry, int32_t Count) {
  const int64_t load = int64_t(OwnRole->GetLoad()) + int64_t(Count) * ItemRow(Entry.Code).Weight;
  return load > int64_t(OwnRole->GetMaxLoad());
}

// The storage box's rows: a left click takes one piece, a right click asks
// how many; a take the bags or the load cannot hold is refused.
void BoxAmountAnswer(TDorv_Form& W, bool OK, int32_t Amount);

// 0x31 0x78, the box kind, the chosen record's piece, then Amount.
void SendBoxTake(const TDorv_Form& W, const std::string& Amount) {
  const TStoredItemRecord* e = StageCtrl ? BoxEntry(StageCtrl->BoxRow) : nullptr;
  if (!e || !MsgSender) return;
  MsgSender->SendItemListChoice(Request::StoredItemTake, std::string(1, char(uint8_t(W.ListTag))) +
                                                             WordToLEBytes2(e->Code) +
                                                             WordToLEBytes2(e->Durability) +
                                                             char(e->Charges) + Amount);
}

void BoxTakeOne(TDorv_Form& W, int32_t Row) {
  if (!StageCtrl || !OwnRole) return;
  const TStoredItemRecord* e = BoxEntry(Row);
  if (!e || e->Count == 0) return;
  if (OwnRole->CountItemsButBag5() > CarriedItemLimit) {
    Notice("空间或负重不足");
  } else if (OwnRole->CountAllItems() + 1 > CarriedItemLimit) {
    return Notice("空间不足", BagsFullColour);
  } else if (TooHeavy(*e, 1)) {
    Notice("空间或负重不足");
  } else {
    StageCtrl->BoxRow = Row;
    SendBoxTake(W, std::string(1, char(1)));
  }
  W.HoverHighlight = 1;
}

void BoxTakeAmount(TDorv_Form& W, int32_t Row) {
  if (!StageCtrl || !TextInputForm) return;
  const TStoredItemRecord* e = BoxEntry(Row);
  if (!e) return;
  StageCtrl->BoxRow = Row;
  TextInputForm->ShowNumberInput(
      StoredTakePrompt(e->Name, e->Count), 0, [&W](bool OK, int32_t Value) { BoxAmountAnswer(W, OK, Value); },
      TDialogOwner(W));
  W.HoverHighlight = 0;
}

// Cancel and a quantity below 1 are looked at before the bags, so that
// neither shows a notice about space; every refusal hands the list the
// modal state back so that another row can be chosen.
void BoxAmountAnswer(TDorv_Form& W, bool OK, int32_t Amount) {
  W.HoverHighlight = 1;
  if (!StageCtrl || !OwnRole) return;
  const TStoredItemRecord* e = BoxEntry(StageCtrl->BoxRow);
  if (!OK || Amount <= 0 || !e) return W.RetakeModal();
  if (OwnRole->CountItemsButBag5() > CarriedItemLimit) {
    Notice("空间或负重不足");
    return W.RetakeModal();
  }
  if (int64_t(OwnRole->CountAllItems()) + Amount > CarriedItemLimit) {
    Notice("空间不足", BagsFullColour);
    return W.RetakeModal();
  }
  if (TooHeavy(*e, Amount)) {
    Notice("空间或负重不足");
    return W.RetakeModal();
  }
  if (Amount > e->Count) {
    Notice(StoredTakeTooMany(e->Name));
    return W.RetakeModal();
  }
  SendBoxTake(W, WordToLEBytes2(uint16_t(Amount)));
  // The box stays open for the next row.
  W.RetakeModal();
}

}  // namespace

void HandleListKind(Twb_StageCtrl& Stage, const std::string& Payload) {
  // An empty payload counts as kind 0 and goes to the pop-up as it is.
  const uint8_t k = Payload.empty() ? 0 : uint8_t(Payload[0]);
  // These kinds keep the leading byte k in what the pop-up reads; from here on rest starts after
  // it.
  if (k < 45 || k > 60) return OpenItemListPopup(0, k, Payload);
  std::string rest = Payload.substr(1);
  switch (k) {
    case 45: {
      // Both fields are read but not cut off, so list 45 still finds them. The bytes 3, 2, 1 give
      // n = 3 and v = 0x0102, stored at index 2.
      const uint8_t n = BodyByte(rest, 0);
      const uint16_t v = BodyWord(rest, 1);
      if (n >= 1 && n <= 7 && OwnRole) OwnRole->FBoostUseCounts[n - 1] = v;
      // Numbers 0 to 6 end here without a list; 7 is stored and opens list 45, and a higher number
      // opens it with nothing stored.
      if (n <= 6) return;
      break;
    }
    // A block shorter than its array raises an exception out of the handler, so no list opens; the
    // same holds for the other whole blocks below.
    case 46: TakeBytes(rest, Stage.FFlagsA, int32_t(sizeof Stage.FFlagsA)); break;
    case 47: {
      uint16_t n = 0;
      TakeWord(rest, n);
      Stage.SetFlagA(n, BodyByte(rest, 0) != 0);
      break;
    }
    case 48: TakeBytes(rest, &Stage.FTableEntries[0][0], int32_t(sizeof Stage.FTableEntries)); break;
    case 49: {
      const uint8_t n = BodyByte(rest, 0), b = BodyByte(rest, 1);
      const uint16_t v = BodyWord(rest, 2);
      rest.erase(0, 2);
      if (n < 1 || n > 5) return;
      // The word is split low byte first: the fields 2, 7, 4, 3 make row index 1 read 7, 4, 3.
      Stage.FTableEntries[n - 1][0] = b;
      Stage.FTableEntries[n - 1][1] = uint8_t(v);
      Stage.FTableEntries[n - 1][2] = uint8_t(v >> 8);
      break;
    }
    case 50:
      if (BodyByte(rest, 0) == 1) Notice("你已经拿过了!!");
      break;
    // The loop clears bits 1-7 of byte 0, all of bytes 1-3 and bit 0 of byte 4. Five bytes of 0xFF
    // end as 01, 00, 00, 00, FE.
    case 51:
      // Bit i of 1..32 counted from byte i div 8 (not the flag numbering).
      for (int32_t i = 1; i <= 32; ++i) Stage.FFlagsA[i / 8] &= uint8_t(~(1u << (i % 8)));
      // Puts the byte k back in front, so list 51 gets the whole payload, unlike its neighbours.
      rest = Payload;
      break;
    case 52: TakeBytes(rest, Stage.FFlagsB, int32_t(sizeof Stage.FFlagsB)); break;
    case 53: {
      uint16_t n = 0;
      TakeWord(rest, n);
      Stage.SetFlagB(n, true);
      break;
    }
    case 54: TakeBytes(rest, Stage.FFlagsC, int32_t(sizeof Stage.FFlagsC)); break;
    case 55: {
      uint16_t n = 0;
      TakeWord(rest, n);
      Stage.SetFlagC(n, true);
      break;
    }
    case 56:
      if (BodyByte(rest, 0) == 0) Notice("领取成功");
      break;
    case 57: TakeBytes(rest, Stage.FSevenBytes, int32_t(sizeof Stage.FSevenBytes)); break;
    case 58: {
      const uint16_t v = BodyWord(rest, 0);
      // The value is dropped while no receiver is set; either way it stays in rest for list 58.
      if (SlotMachineSpinResult) SlotMachineSpinResult(v);
      break;
    }
    case 59:
      if (BodyByte(rest, 0) == 0) Notice("使用成功");
      break;
    case 60: {
      // A value that is no calendar date leaves the server date as it was.
      const double date = std::bit_cast<double>(RecordReader(rest, 0).U64());
      if (IsCalendarDateTime(date)) {
        ServerDate = date;
        // The tick is kept with the date, as the date was true at that moment; set the two
        // together.
        ServerDateStamp = TickClock;
      }
      break;
    }
    default: break;
  }
  // Reached by each kind that leaves the switch with break; the returns for kinds 45 and 49 skip
  // it.
  OpenItemListPopup(0, k, rest);
}

void ShowStoredItemList(Twb_StageCtrl& Stage, const std::string& Payload) {
  if (Payload.empty()) return;
  const uint8_t kind = uint8_t(Payload[0]);
  Stage.FStoredItems.clear();
  // A trailing partial record is left out.
  const size_t n = BodyRecords(Payload, 1, StoredRecordBytes);
  for (size_t i = 0; i < n; ++i) {
    if (Stage.FStoredItems.size() >= Twb_StageCtrl::StoredItemCapacity) return;
    TStoredItemRecord r = StoredRecord(Payload, 1 + StoredRecordBytes * i);
    r.Name = ItemName(r.Code).substr(0, 20);
    auto at = std::upper_bound(Stage.FStoredItems.begin(), Stage.FStoredItems.end(), r.Code,
                               [](uint16_t Code, const TStoredItemRecord& e) { return Code < e.Code; });
    Stage.FStoredItems.insert(at, r);
  }
  static const char* const boxNames[3] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
  if (kind > 2 || !Dorv_Form) return;
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(280, 85, 324, 382);
  w.BackPicture = "get003";
  w.Title = GB(BoxListTitle);
  w.TitleColor = 1397;
  w.ListTag = kind;
  w.TitleTop = 23;
  w.RowColor = 0xFFFF;
  w.Header = GB(boxNames[kind]);
  w.HeaderColor = 0xFC00;
  w.HeaderTop = 23;
  w.HeaderLeft = 23;
  const int32_t kinds = int32_t(Stage.FStoredItems.size());
  if (kinds > 0) {
    w.ListTag3 = kinds;
    w.Header2 = StoredKindsLine(kinds);
    w.Header2Color = 2016;
    w.Header2Top = 333;
    w.Header2Left = 240;
  }
  w.CloseOnChoose = 0;
  w.CloseOnRightChoose = 0;
  w.OnChoose = [](int32_t Row) {
    if (Dorv_Form) BoxTakeOne(*Dorv_Form, Row);
  };
  w.OnRightChoose = [](int32_t Row) {
    if (Dorv_Form) BoxTakeAmount(*Dorv_Form, Row);
  };
  w.OnHover = [](int32_t Row) {
    if (Dorv_Form) Dorv_Form->StoredItemHover(Row);
  };
  for (const TStoredItemRecord& r : Stage.FStoredItems) {
    if (!w.AddLine(StoredItemLine(r.Name, r.Count))) break;
    w.RowValues.push_back(r.Code);
  }
  w.RowLeft = 45;
  w.ShowList(2);
}

void TakeOutStoredItems(Twb_StageCtrl& Stage, const std::string& Payload) {
  const size_t n = BodyRecords(Payload, 1, StoredRecordBytes);
  if (n == 0) return;
  // BoxRow counts from 1; 0 or a row past the end chooses nothing. The pointer reaches into the
  // vector, so nothing may insert into or clear FStoredItems before its last use below.
  TStoredItemRecord* chosen = Stage.BoxRow >= 1 && size_t(Stage.BoxRow) <= Stage.FStoredItems.size()
                                  ? &Stage.FStoredItems[size_t(Stage.BoxRow - 1)]
                                  : nullptr;
  uint16_t last = 0;
  for (size_t i = 0; i < n; ++i) {
    const TStoredItemRecord r = StoredRecord(Payload, 1 + StoredRecordBytes * i);
    if (OwnRole) OwnRole->AddItems(r.Code, r.Durability, r.Charges, 0, r.Count);
    const std::string name = chosen ? chosen->Name : ItemName(r.Code).substr(0, 20);
    // The opening words take 13 bytes in GB and a name at most 20, which gives the 33; "x " makes
    // 35. The count is added after both cuts, so it is never cut off.
    Notice(CutToWidth(CutToWidth(GB("已成功提领出:") + name, TakenNameBytes) + GB("x "), TakenLineBytes) +
           std::to_string(r.Count));
    last = r.Count;
  }
  // No stored record chosen: no row to lower.
  if (!chosen) return;
  const bool hadAny = chosen->Count > 0;
  // Worked out in int32_t, because a 16-bit result would wrap: 0 left and 2 taken gives 0, not
  // 65534.
  chosen->Count = uint16_t(std::max(0, int32_t(chosen->Count) - int32_t(last)));
  // The stored count has been lowered even if the window is hidden or shows another list; what
  // follows touches the window alone.
  if (!ShowsBoxList()) return;
  TDorv_Form& w = *Dorv_Form;
  const size_t row = size_t(Stage.BoxRow - 1);
  if (row < w.Rows.size()) w.Rows[row] = StoredItemLine(chosen->Name, chosen->Count);
  // hadAny makes a record count as emptied once, however many messages follow. The emptied record
  // stays in the vector, so the row numbers still match.
  if (hadAny && chosen->Count == 0 && w.ListTag3 >= 1 && w.ListTag3 <= 100) {
    --w.ListTag3;
    w.Header2 = StoredKindsLine(w.ListTag3);
  }
}

void RemoveStoredItems(Twb_StageCtrl&, const std::string& Payload) {
  if (!OwnRole) return;
  const size_t n = BodyRecords(Payload, 1, StoredRecordBytes);
  for (size_t i = 0; i < n; ++i) {
    const TStoredItemRecord r = StoredRecord(Payload, 1 + StoredRecordBytes * i);
    OwnRole->RemoveItems(r.Code, r.Durability, r.Charges, 0, r.Count);
  }
}

void RegisterStoredItems(SubcodeTable& Table) {
  // One entry for each sub-code, because others lie between 97 and 154, among them 151 with its
  // own handler.
  for (uint8_t sub : {uint8_t(97), uint8_t(114), uint8_t(153), uint8_t(154)})
    Table.Register(sub, sub, "OnFixedListPopup", OnFixedListPopup);
  Table.Register(151, 151, "HandleListKind", OnListKind);
  Table.Register(177, 177, "ShowStoredItemList", OnStoredItemList);
  Table.Register(178, 178, "TakeOutStoredItems", OnStoredItemsTaken);
  Table.Register(179, 179, "RemoveStoredItems", OnStoredItemsRemoved);
}
