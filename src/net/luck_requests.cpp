/*
 * Builds the requests of the luck games as byte strings and returns them; nothing is queued here,
 * so sending is up to the caller. Many are a bare head from the request table, and the others
 * append fixed-width fields with no separators, which makes field order and width part of the
 * format.
 */
#include "net/luck_requests.h"

#include "net/request_codes.h"
#include "net/wb_netcommon.h"

std::string LabaStartRequest() { return Request::LabaStart.Head(); }
// The 3 asks for the prize with its multiplier.
std::string LabaCollectRequest() { return Request::LabaCollect.Head() + RequestByte(3); }
std::string LabaLeaveRequest() { return Request::LabaLeave.Head(); }

std::string OnlineLabaStartRequest() { return Request::OnlineLabaStart.Head(); }
std::string OnlineLabaAgainRequest() { return Request::OnlineLabaAgain.Head(); }
std::string OnlineLabaLeaveRequest() { return Request::OnlineLabaLeave.Head(); }

// Kinds 0 to 3 each have their own head, and kind 1 gives the same string as BoxOpenNextRequest.
// Any other kind gives an empty string, which holds no request code.
std::string BoxPictureRequest(uint8_t Kind) {
  switch (Kind) {
    case 0: return Request::BoxPicture0.Head();
    case 1: return Request::BoxOpenNext.Head();  // the next box of the treasure boxes
    case 2: return Request::BoxPicture2.Head();
    case 3: return Request::BoxPicture3.Head();
    default: return std::string();
  }
}

std::string BoxStartRequest() { return Request::BoxStart.Head(); }
std::string BoxStartRaisedRequest() { return Request::BoxStartRaised.Head(); }
std::string BoxPlayAgainRequest() { return Request::BoxPlayAgain.Head(); }
std::string BoxRaiseRequest() { return Request::BoxRaise.Head(); }
std::string BoxTakeRequest() { return Request::BoxTake.Head(); }
std::string BoxOpenNextRequest() { return Request::BoxOpenNext.Head(); }

// The tag takes two bytes and the board id four, both low byte first, then column before row: tag
// 0x0102, board 5, column 3, row 4 append 02 01 05 00 00 00 03 04.
std::string PokeCellRequest(uint16_t Tag, int32_t BoardId, uint8_t Column, uint8_t Row) {
  return Request::PokeCell.Head() + WordToLEBytes2(Tag) + IntToLEBytes4(BoardId) + RequestByte(Column) +
         RequestByte(Row);
}

std::string SlotBonusPullRequest() { return Request::SlotBonusPull.Head(); }
std::string SlotLuckyPullRequest() { return Request::SlotLuckyPull.Head(); }
std::string SlotItemSpinRequest(uint16_t Item) { return Request::SlotItemSpin.Head() + WordToLEBytes2(Item); }
