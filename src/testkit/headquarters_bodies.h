#pragma once
// Bodies of message 180 (the headquarters and their zones) and the 703-byte
// war news record of message 173 sub-code 10, built field by field for the
// handlers' tests, the loopback scenario and the fuzzer's seeds.
#include <cstdint>
#include <string>
#include <vector>

namespace HeadquartersBodies {

struct Bid {
  std::string Name;  // GB
  int64_t Price = 0;
};
// The bid records alone: [name length][name][bid:8] each.
std::string BidRecords(const std::vector<Bid>& Bids);
// 1: [1][index][bid records].
std::string BidList(uint8_t Index, const std::vector<Bid>& Bids);
// 2: [2][index][result][price:8].
std::string BidResult(uint8_t Index, uint8_t Result, int64_t Price);
// 3: [3][index][price:8].
std::string BidOvertaken(uint8_t Index, int64_t Price);
// 5 mode 1: [5][1] then [kind letter][amount:2] each.
struct Resource {
  char Kind = 0;
  uint16_t Amount = 0;
};
std::string LayoutStarted(const std::vector<Resource>& Resources);
// 5 mode 2: [5][2][player id:4].
std::string LayoutByOther(int32_t Player);
// 6: [6][result].
std::string LayoutResult(uint8_t Result);
struct Building {
  uint8_t Kind = 0, X = 0, Y = 0;
};
// 8: [8] then [kind][x][y] each.
std::string ZoneBuildings(const std::vector<Building>& Buildings);

// 7: [7][map:2][4 unread bytes] then [kind][first:2][second:2] each.
struct Material {
  uint8_t Kind = 0;
  uint16_t First = 0, Second = 0;
};
std::string ZoneStorage(uint16_t Map, const std::vector<Material>& Materials);
// 9: [9][unread][flag].
std::string BoxMenu(uint8_t Flag);
// 10: [10][unread][flag] then [code:2][key:2][bag][count] each.
struct BoxItem {
  uint16_t Code = 0, Key = 0;
  uint8_t Bag = 0, Count = 0;
};
std::string BoxContents(uint8_t Flag, const std::vector<BoxItem>& Items);

// The news record: up to 30 allies (20-byte slots), the declaring,
// attacked and helping organisations (22-byte slots), the war end in ke.
std::string NewsRecord(const std::vector<std::string>& Allies, const std::string& A, const std::string& B,
                       const std::string& C, int32_t WarEnd);
// 173/10: [10] then the record.
std::string WarNews(const std::string& Record);

}  // namespace HeadquartersBodies
