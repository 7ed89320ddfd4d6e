// The cross-server game tables among message 50's rows: the table store of
// the stage controller, the own table's seats, and the list and camp
// windows they drive.
#include <string>

#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/msg50_rows.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Applies the server's table messages to Stage.FTables and then to whichever of the two windows
// exist. Some handlers find a table by its creator; the seat handlers act on the own man's table
// through his FTableIndex, which TableDetail sets and LeaveOwnTable clears. A seat message
// therefore needs an earlier detail message, and throws ERangeError without one. The list and camp
// windows take turns: entering a table hides the list, leaving it closes the camp window and shows
// the list again.
constexpr size_t TableListEntrySize = 39;

// The seat byte of a table message, 1-16.
int32_t SeatNumber(TMsg50Body& Body) {
  // Seat numbers stay 1-based after this check: 0 and 17 throw. The table's Seat array is indexed
  // with seat - 1, but the camp window's Seats with the seat number itself.
  const uint8_t seat = Body.Byte();
  if (seat < 1 || seat > TMatchTable::Seats) throw ERangeError("table seat out of range");
  return seat;
}

// The own man's table; stops the message when he sits at none.
TMatchTable& OwnTable(Twb_StageCtrl& Stage) {
  const Twb_Man* own = OwnMan();
  // Index 0 means sitting at no table, and a missing own man is treated the same way, so both end
  // in the throw below.
  const int32_t index = own ? own->FTableIndex : 0;
  if (index < 1 || index > TMatchTableStore::Count) throw ERangeError("no own game table");
  return Stage.FTables.At(index);
}

// Gives null for id 0 and when there is no man list, so callers need only one check.
Twb_Man* TableManOnMap(int32_t Id) { return wb_Mans && Id != 0 ? wb_Mans->FindMan(Id) : nullptr; }

// Brings a hidden list back, unlike RefreshShownList, but does not create one that was never
// opened.
void ShowRebuiltList() {
  if (!WCGForm) return;
  WCGForm->SetVisible(true);
  WCGForm->Refresh();
}

void RefreshShownList() {
  if (WCGForm && WCGForm->FVisible) WCGForm->Refresh();
}

void CloseCampWindow() {
  if (WCGSelParty) WCGSelParty->Close();
}

void LeaveOwnTable() {
  CloseCampWindow();
  // Cleared before the list is rebuilt, so the refresh already sees the own man at no table.
  if (Twb_Man* own = OwnMan()) own->FTableIndex = 0;
  ShowRebuiltList();
}

// 49 and 52: the player's seat is emptied; Removed: the creator's camp-one
// seat is asked to be removed.
void SeatEmptied(Twb_StageCtrl& Stage, TMsg50Body& Body, bool Removed) {
  const int32_t id = Body.Int32();
  const int32_t seat = SeatNumber(Body);
  TMatchTable& table = OwnTable(Stage);
  // Camp is deliberately not reset with the other fields, because the removal check further down
  // still reads it.
  TMatchSeat& s = table.Seat[seat - 1];
  s.Id = 0;
  s.Open = 1;
  s.Confirmed = 0;
  if (WCGSelParty) {
    TZov_WCGSelParty::TCrossSlotView& w = WCGSelParty->Seats[seat];
    // The notice needs the seat's name and must come before the name is cleared.
    Notice(w.Name + (Removed ? GB("已被逐出此桌") : GB("已离开此桌")));
    w.Name.clear();
    w.ServerTag.clear();
    w.Wins = w.Losses = w.Rank = 0;
    // Only the creator's own client sends the request, and only for camp value 0. With the camp
    // window closed nothing is sent.
    if (Removed && table.Creator == Stage.FOwnId && s.Camp == 0 && MsgSender) MsgSender->SendTableKick(uint8_t(seat));
  }
  // Has to be last: it closes the camp window whose seat view was used above and clears the own
  // table index.
  if (id == Stage.FOwnId) LeaveOwnTable();
}

}  // namespace

void TableDetail(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const TMatchTable record = TMatchTable::Read(Body.UpTo(TMatchTable::WireSize));
  // Creator 0 marks a free record, never a table.
  const int32_t index = record.Creator != 0 ? Stage.FTables.Find(record.Creator) : 0;
  if (index == 0) return;
  // The index and the record are stored before the camp window is opened and reloaded, so it has
  // the new table to show. Details of a table not in the store were dropped above.
  if (Twb_Man* own = OwnMan()) own->FTableIndex = uint16_t(index);
  Stage.FTables.At(index) = record;
  // The list is only hidden, so LeaveOwnTable can show it again.
  if (WCGForm) WCGForm->SetVisible(false);
  if (!WCGSelParty) {
    if (MouseCursor) MouseCursor->CancelMode();
    MadeAndRegistered(WCGSelParty);
  }
  WCGSelParty->Open();
  WCGSelParty->Reload();
}

void TablePlayerJoined(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const int32_t id = Body.Int32();
  const int32_t seat = SeatNumber(Body);
  TMatchSeat& s = OwnTable(Stage).Seat[seat - 1];
  // The seat is taken in the store even when the player is not on the map. In that case only the
  // notice and the window's view are skipped, as both need his name.
  s.Id = id;
  s.Open = 1;
  const Twb_Man* man = TableManOnMap(id);
  if (!man || !WCGSelParty) return;
  Notice(man->GetName() + GB("加入了此桌"));
  TZov_WCGSelParty::TCrossSlotView& w = WCGSelParty->Seats[seat];
  w.Name = man->GetName();
  w.Wins = man->FMatchScore1;
  w.Losses = man->FMatchScore2;
  w.Rank = man->FMatchRank;
  w.ServerTag = Twb_StageCtrl::ShortenName(man->FServerTag);
  w.Closed = 0;
}

void TablePlayerLeft(Twb_StageCtrl& Stage, TMsg50Body& Body) { SeatEmptied(Stage, Body, false); }

void TablePlayerRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body) { SeatEmptied(Stage, Body, true); }

void TableSeatOpen(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  Body.Int32();  // not used
  const int32_t seat = SeatNumber(Body);
  const uint8_t open = Body.Byte();
  OwnTable(Stage).Seat[seat - 1].Open = open;
  // The window keeps the opposite flag: any open value other than 0 gives Closed 0.
  if (WCGSelParty) WCGSelParty->Seats[seat].Closed = open == 0 ? 1 : 0;
}

void TableSeatSide(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const int32_t seat = SeatNumber(Body);
  const uint8_t side = Body.Byte();
  TMatchTable& table = OwnTable(Stage);
  // Side 1 is stored as Camp 0 and side 2 as Camp 1; other values change nothing. The own table is
  // looked up first, so without one even a bad side throws.
  if (side != 1 && side != 2) return;
  table.Seat[seat - 1].Camp = side - 1;
}

void TableStateOption(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint8_t state = Body.Byte();
  const Twb_Man* own = OwnMan();
  // Sitting at no table is not an error here, unlike in the seat handlers: the store is left alone
  // and an open camp window still gets the state.
  if (own && own->FTableIndex >= 1 && own->FTableIndex <= TMatchTableStore::Count)
    Stage.FTables.At(own->FTableIndex).State = state;
  if (WCGSelParty) WCGSelParty->Mode = state;
}

void TableCreated(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const int32_t creator = Body.Int32();
  const uint8_t result = Body.Byte();
  // Takes whatever follows the two fixed fields, so it has to be read last.
  const std::string name = Body.Rest();
  if (result == 2) {
    Notice(GB("创立游戏失败..."));
    return;
  }
  const Twb_Man* man = TableManOnMap(creator);
  // The creator must be on the map because the table's Display is cut from his FServerTag.
  if (result != 1 || !man) return;
  const int32_t index = Stage.FTables.FirstFree();
  if (index == 0) return;
  TMatchTable& table = Stage.FTables.At(index);
  // A record taken from the store is blanked first, so nothing of a former table shows through.
  table = TMatchTable{};
  table.Creator = creator;
  table.Name = name.substr(0, 16);
  table.Limit = TMatchTable::Seats;
  table.Players = 1;
  table.Display = man->FServerTag.substr(0, 15);
  table.Seat[0] = {creator, 1, 0, 0};
  RefreshShownList();
}

void TableClosed(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const int32_t creator = Body.Int32();
  const int32_t index = creator != 0 ? Stage.FTables.Find(creator) : 0;
  if (index == 0) return;
  const Twb_Man* own = OwnMan();
  if (!own || own->FTableIndex != index) {
    Stage.FTables.Free(index);
    return;
  }
  // Display is read before the record is freed. At most 15 characters plus the dash fit the cut at
  // 16.
  if (const Twb_Man* man = TableManOnMap(creator))
    Notice((Stage.FTables.At(index).Display + "-").substr(0, 16) + man->GetName() + GB("关闭了此桌或战役已开始"));
  else
    Notice(GB("此战役已关闭"));
  CloseCampWindow();
  // Freed before LeaveOwnTable rebuilds the list, so the closed table no longer appears in it.
  Stage.FTables.Free(index);
  LeaveOwnTable();
}

void TableList(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint16_t count = Body.Word();
  for (uint16_t i = 0; i < count; ++i) {
    const std::string entry = Body.Bytes(TableListEntrySize);
    const int32_t index = Stage.FTables.FirstFree();
    // Continues instead of stopping, so the remaining entries are still read from the body.
    if (index == 0) continue;  // a full store drops the entry
    TMatchTable& table = Stage.FTables.At(index);
    table = TMatchTable{};
    // A list entry lacks the first two bytes of a full record. Two zero bytes in front make 2 + 39
    // = 41 and put its fields where Read expects them; only the five fields copied below are used.
    const TMatchTable read = TMatchTable::Read(std::string(2, '\0') + entry);
    table.Creator = read.Creator;
    table.Display = read.Display;
    table.Name = read.Name;
    table.Players = read.Players;
    table.Limit = read.Limit;
  }
}

void TableSeatReady(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  // Skips the player id. The seat number alone decides which seat is confirmed.
  Body.Int32();
  const int32_t seat = SeatNumber(Body);
  OwnTable(Stage).Seat[seat - 1].Confirmed = 1;
}

void TableSeatNotReady(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  Body.Int32();
  const int32_t seat = SeatNumber(Body);
  OwnTable(Stage).Seat[seat - 1].Confirmed = 0;
}

void TableCounts(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const int32_t creator = Body.Int32();
  const uint8_t players = Body.Byte();
  const uint8_t limit = Body.Byte();
  const int32_t index = creator != 0 ? Stage.FTables.Find(creator) : 0;
  if (index == 0) return;
  Stage.FTables.At(index).Players = players;
  Stage.FTables.At(index).Limit = limit;
  // A hidden list is not refreshed here; ShowRebuiltList does that when it comes back.
  RefreshShownList();
}
