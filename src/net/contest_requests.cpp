// The sect battle's and the cross-server games' requests.
#include "net/contest_requests.h"

#include "net/request_codes.h"
#include "net/wb_commute.h"

namespace {

// Counted in bytes, as std::string::size does, so a name in a multi-byte encoding holds fewer than
// 16 characters.
constexpr size_t LongestGameName = 16;

// Without a connection the request is dropped, not kept for a later one.
void QueueContestRequest(const std::string& Request) {
  if (Commute) Commute->QueueMessage(Request);
}

// The casts keep one byte each, low byte first: 1751 is 0x06D7 and gives D7 06.
std::string Word16(uint16_t Value) { return RequestByte(uint8_t(Value)) + RequestByte(uint8_t(Value >> 8)); }

std::string Long32(int32_t Value) {
  // Shifting the unsigned copy keeps the bit pattern of a negative value: -2 gives FE FF FF FF.
  const uint32_t v = uint32_t(Value);
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += RequestByte(uint8_t(v >> (8 * i)));
  return bytes;
}

}  // namespace

void SendSectBattleOpen() { QueueContestRequest(Request::SectBattleOpen.Head()); }

void SendSectBattleJoin(uint8_t Match) { QueueContestRequest(Request::SectBattleJoin.Head() + RequestByte(Match)); }

void SendSectBattleCamp(uint8_t Match, uint8_t Camp) {
  QueueContestRequest(Request::SectBattleCamp.Head() + RequestByte(Match) + RequestByte(Camp));
}

void SendSectBattleField(uint8_t Match, uint16_t FieldCode) {
  QueueContestRequest(Request::SectBattleField.Head() + RequestByte(Match) + Word16(FieldCode));
}

void SendSectBattleStart(uint8_t Match) {
  // The head is named for closing, but it is the one with sub-code 0x1B; the 2 is fixed.
  QueueContestRequest(Request::SectBattleClose.Head() + RequestByte(Match) + RequestByte(2));
}

void SendSpoilsRole(uint16_t RoleCode) {
  // The 2 here and the 3 in SendSpoilsItem are all that tells the two purchases apart, as both
  // share the head and end in a two-byte code.
  QueueContestRequest(Request::SpoilsPurchase.Head() + RequestByte(2) + Word16(RoleCode));
}

void SendSpoilsItem(uint16_t ItemCode) {
  QueueContestRequest(Request::SpoilsPurchase.Head() + RequestByte(3) + Word16(ItemCode));
}

void SendCrossGameJoin(int32_t HostId) { QueueContestRequest(Request::CrossGameJoin.Head() + Long32(HostId)); }

void SendCrossGameLeave(uint8_t Seat) { QueueContestRequest(Request::CrossGameLeave.Head() + RequestByte(Seat)); }

void SendCrossGameCamp(uint8_t Camp, uint8_t Seat) {
  // Camp goes before seat. Both are uint8_t, so arguments given in the wrong order still compile.
  QueueContestRequest(Request::CrossGameCamp.Head() + RequestByte(Camp) + RequestByte(Seat));
}

void SendCrossGameSeat(uint8_t Action, uint8_t Seat) {
  QueueContestRequest(Request::TableKick.Head() + RequestByte(Action) + RequestByte(Seat));
}

void SendCrossGameRemove(int32_t PlayerId, uint8_t Seat) {
  QueueContestRequest(Request::CrossGameRemove.Head() + Long32(PlayerId) + RequestByte(Seat));
}

void SendCrossGameMode(uint8_t Mode) { QueueContestRequest(Request::CrossGameMode.Head() + RequestByte(Mode)); }

void SendCrossGameCreate(const std::string& Name) {
  // A name that is too long is dropped whole, not cut, and the caller gets no sign of it.
  if (Name.empty() || Name.size() > LongestGameName) return;
  QueueContestRequest(Request::CrossGameCreate.Head() + Name);
}

void SendCrossGameDissolve() { QueueContestRequest(Request::CrossGameDissolve.Head()); }

void SendCrossGameStart() { QueueContestRequest(Request::CrossGameStart.Head()); }

void SendCrossGameConfirm(uint8_t Seat, bool Confirmed) {
  // Both requests carry the same field, so only the sub-code differs: seat 9 gives 31 2C 09 or 31
  // 2D 09.
  const auto& head = Confirmed ? Request::CrossGameConfirm : Request::CrossGameWithdraw;
  QueueContestRequest(head.Head() + RequestByte(Seat));
}
