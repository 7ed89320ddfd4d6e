// The luck windows' requests: the prize-ring and online slot machines, the
// box pictures, the treasure boxes, the poke board and the slot machine's
// levers.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// The prize is collected with its multiplier.
constexpr uint8_t CollectWithMultiplier = 3;

}  // namespace

// Like the other plain commands here, this queues its two-byte head with nothing after it, 31 40
// for this one.
void Twb_MsgSender::SendLabaStart() { Queue(Request::LabaStart.Head()); }

// The multiplier byte is fixed rather than a parameter, so the request is the same three bytes on
// each call: 31 41 03.
void Twb_MsgSender::SendLabaCollect() { Queue(Request::LabaCollect.Head() + RequestByte(CollectWithMultiplier)); }

void Twb_MsgSender::SendLabaLeave() { Queue(Request::LabaLeave.Head()); }

void Twb_MsgSender::SendOnlineLabaStart() { Queue(Request::OnlineLabaStart.Head()); }

void Twb_MsgSender::SendOnlineLabaAgain() { Queue(Request::OnlineLabaAgain.Head()); }

void Twb_MsgSender::SendOnlineLabaLeave() { Queue(Request::OnlineLabaLeave.Head()); }

// Kind picks a whole request and is not itself sent. A kind above 3 queues nothing, so the caller
// gets no sign that it was dropped.
void Twb_MsgSender::SendBoxPicture(uint8_t Kind) {
  switch (Kind) {
    case 0: return Queue(Request::BoxPicture0.Head());
    // Queues the same bytes as SendBoxOpenNext, 31 99, so a change to that request changes both
    // paths.
    case 1: return Queue(Request::BoxOpenNext.Head());  // the next box of the treasure boxes
    case 2: return Queue(Request::BoxPicture2.Head());
    case 3: return Queue(Request::BoxPicture3.Head());
    default: return;
  }
}

void Twb_MsgSender::SendBoxStart() { Queue(Request::BoxStart.Head()); }

void Twb_MsgSender::SendBoxStartRaised() { Queue(Request::BoxStartRaised.Head()); }

void Twb_MsgSender::SendBoxPlayAgain() { Queue(Request::BoxPlayAgain.Head()); }

void Twb_MsgSender::SendBoxRaise() { Queue(Request::BoxRaise.Head()); }

void Twb_MsgSender::SendBoxTake() { Queue(Request::BoxTake.Head()); }

void Twb_MsgSender::SendBoxOpenNext() { Queue(Request::BoxOpenNext.Head()); }

// Field order and widths are the wire layout: tag in two bytes and board in four, low byte first,
// then column before row. Tag 0x0102, board 77, column 3, row 7 gives 31 46 02 01 4D 00 00 00 03
// 07.
void Twb_MsgSender::SendPokeCell(uint16_t Tag, int32_t BoardId, uint8_t Column, uint8_t Row) {
  Queue(Request::PokeCell.Head() + WordToLEBytes2(Tag) + IntToLEBytes4(BoardId) + RequestByte(Column) +
        RequestByte(Row));
}

void Twb_MsgSender::SendPokeBoardLeave() { Queue(Request::PokeBoardLeave.Head()); }

void Twb_MsgSender::SendSlotBonusPull() { Queue(Request::SlotBonusPull.Head()); }

void Twb_MsgSender::SendSlotLuckyPull() { Queue(Request::SlotLuckyPull.Head()); }

// Its head is A2 32, not a 31 code like its neighbours; item 0x1234 follows as 34 12.
void Twb_MsgSender::SendSlotItemSpin(uint16_t Item) { Queue(Request::SlotItemSpin.Head() + WordToLEBytes2(Item)); }
