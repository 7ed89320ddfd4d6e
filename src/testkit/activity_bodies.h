#pragma once
// Bodies of message 184 (the sub-code first) for the tests of the activity
// messages and the tables they feed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// 100 or 110: a table game starts (first mover, the two seats' scores).
std::string TableStartBody(uint8_t SubCode, uint8_t FirstMover, int32_t Score0, int32_t Score1);
// 101 or 111: a stone of wire seat Seat at (X, Y), the seat's used seconds.
std::string TableMoveBody(uint8_t SubCode, uint8_t Seat, uint8_t Stone, uint8_t X, uint8_t Y, uint16_t Seconds);
// 150 or 181: [id][shape] records, then the optional guess flag.
std::string ShapeBody(uint8_t SubCode, const std::vector<std::pair<int32_t, uint16_t>>& Records,
                      const std::string& Tail = {});
// 198: a player of table kind Selector left (reason 1 short of chips, 2 left).
std::string TableLeftBody(uint8_t Selector, int32_t Id, uint8_t Reason);
