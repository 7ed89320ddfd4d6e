#pragma once
// The luck windows' requests, whole ('1' and a code byte, and the fields
// some carry), for the caller to queue with Twb_MsgSender::SendRaw: the
// prize-ring and online slot machines, the box pictures, the treasure
// boxes, the poke board and the slot machine's levers.
#include <cstdint>
#include <string>

// The prize-ring slot machine: '1' '@' start, '1' 'A' 3 collect (the prize
// with its multiplier), '1' 'B' leave.
std::string LabaStartRequest();
std::string LabaCollectRequest();
std::string LabaLeaveRequest();
// The online slot machine: '1' 0x80 start, 0x81 the further spin, 0x82
// leave (taking the prizes).
std::string OnlineLabaStartRequest();
std::string OnlineLabaAgainRequest();
std::string OnlineLabaLeaveRequest();
// The box picture of kind 0-3 at its end: '1' 0x7F, 0x99, 0x83, 0xB1; other
// kinds send nothing (empty).
std::string BoxPictureRequest(uint8_t Kind);
// The treasure boxes' buttons: '1' 0xA3 start, 0x9A start raised, 0x9B play
// again, 0x9D raise, 0x9C take, 0x99 open the next box.
std::string BoxStartRequest();
std::string BoxStartRaisedRequest();
std::string BoxPlayAgainRequest();
std::string BoxRaiseRequest();
std::string BoxTakeRequest();
std::string BoxOpenNextRequest();
// '1' 'F', the board's tag:2, its id:4, the column and the row: one poke.
std::string PokeCellRequest(uint16_t Tag, int32_t BoardId, uint8_t Column, uint8_t Row);
// The slot machine's levers: '1' 0x88 (kind 4), '1' 0xB7 (kind 9), 0xA2
// 0x32 and the item:2 (an item that is its own slot machine).
std::string SlotBonusPullRequest();
std::string SlotLuckyPullRequest();
std::string SlotItemSpinRequest(uint16_t Item);
