// The sect battle's, the spoils shop's and the cross-server games' requests:
// '1' and a sub-code, then small fields, little-endian.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// Counted in bytes, with 16 itself allowed.
constexpr size_t LongestGameName = 16;
// Cancel and start share one sub-code, and this last byte decides: cancelling match 3 gives 31 1B
// 03 01, starting match 7 gives 31 1B 07 02.
constexpr uint8_t SectBattleCancelled = 1, SectBattleStarted = 2;
// Roles and items are bought with the same request; this byte goes before the code and says which
// kind it is.
constexpr uint8_t SpoilsRole = 2, SpoilsItem = 3;

}  // namespace

void Twb_MsgSender::SendSectBattleOpen() { Queue(Request::SectBattleOpen.Head()); }

void Twb_MsgSender::SendSectBattleJoin(uint8_t Match) { Queue(Request::SectBattleJoin.Head() + RequestByte(Match)); }

// Joining with a camp has its own sub-code, 0x18 beside the plain join's 0x17. Camp 0 is sent like
// the others.
void Twb_MsgSender::SendSectBattleCamp(uint8_t Match, uint8_t Camp) {
  Queue(Request::SectBattleCamp.Head() + RequestByte(Match) + RequestByte(Camp));
}

void Twb_MsgSender::SendSectBattleLeave(uint8_t Match) { Queue(Request::SectBattleLeave.Head() + RequestByte(Match)); }

// The field code is a word: 1751 is 0x06D7 and goes out as D7 06.
void Twb_MsgSender::SendSectBattleField(uint8_t Match, uint16_t FieldCode) {
  Queue(Request::SectBattleField.Head() + RequestByte(Match) + WordToLEBytes2(FieldCode));
}

void Twb_MsgSender::SendSectBattleCancel(uint8_t Match) {
  Queue(Request::SectBattleClose.Head() + RequestByte(Match) + RequestByte(SectBattleCancelled));
}

void Twb_MsgSender::SendSectBattleStart(uint8_t Match) {
  Queue(Request::SectBattleClose.Head() + RequestByte(Match) + RequestByte(SectBattleStarted));
}

// Role 58019 is 0xE2A3, so the request reads 31 1C 02 A3 E2.
void Twb_MsgSender::SendBuySpoilsRole(uint16_t RoleCode) {
  Queue(Request::SpoilsPurchase.Head() + RequestByte(SpoilsRole) + WordToLEBytes2(RoleCode));
}

void Twb_MsgSender::SendBuySpoilsItem(uint16_t ItemCode) {
  Queue(Request::SpoilsPurchase.Head() + RequestByte(SpoilsItem) + WordToLEBytes2(ItemCode));
}

void Twb_MsgSender::SendCrossGameJoin(int32_t HostId) { Queue(Request::CrossGameJoin.Head() + IntToLEBytes4(HostId)); }

void Twb_MsgSender::SendCrossGameLeave(uint8_t Seat) { Queue(Request::CrossGameLeave.Head() + RequestByte(Seat)); }

// The camp goes before the seat, the reverse of the parameter order one might expect from the
// requests that end in a seat alone.
void Twb_MsgSender::SendCrossGameCamp(uint8_t Camp, uint8_t Seat) {
  Queue(Request::CrossGameCamp.Head() + RequestByte(Camp) + RequestByte(Seat));
}

// The seat request shares its sub-code with the game table's kick.
void Twb_MsgSender::SendCrossGameSeat(uint8_t Action, uint8_t Seat) {
  Queue(Request::TableKick.Head() + RequestByte(Action) + RequestByte(Seat));
}

// The id takes four bytes even when small: player 77 in seat 5 gives 31 25 4D 00 00 00 05.
void Twb_MsgSender::SendCrossGameRemove(int32_t PlayerId, uint8_t Seat) {
  Queue(Request::CrossGameRemove.Head() + IntToLEBytes4(PlayerId) + RequestByte(Seat));
}

void Twb_MsgSender::SendCrossGameMode(uint8_t Mode) { Queue(Request::CrossGameMode.Head() + RequestByte(Mode)); }

void Twb_MsgSender::SendCrossGameCreate(const std::string& Name) {
  // The name is the last field and goes out bare, without a length or terminator. An empty or
  // overlong one is dropped whole, not cut, and the caller gets no sign of it.
  if (Name.empty() || Name.size() > LongestGameName) return;
  Queue(Request::CrossGameCreate.Head() + Name);
}

void Twb_MsgSender::SendCrossGameDissolve() { Queue(Request::CrossGameDissolve.Head()); }

void Twb_MsgSender::SendCrossGameStart() { Queue(Request::CrossGameStart.Head()); }

void Twb_MsgSender::SendCrossGameConfirm(uint8_t Seat, bool Confirmed) {
  // The flag itself is not sent; it picks the sub-code, so seat 9 gives 31 2C 09 when confirmed
  // and 31 2D 09 when withdrawn.
  const auto& head = Confirmed ? Request::CrossGameConfirm : Request::CrossGameWithdraw;
  Queue(head.Head() + RequestByte(Seat));
}
