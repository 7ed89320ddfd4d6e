#pragma once
// Writers of the children's route files (dat\ChildLine.dat and
// dat\CityChild.dat) and of the two child record forms of message 191, for
// tests, fuzz seeds and sample data. They lay the bytes out from the field
// lists on their own, so a reader's mistake shows against them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TRouteLineFields {
  uint8_t Line = 0;
  uint16_t Map = 0;
  uint16_t NextCode = 0;
  std::vector<std::pair<uint16_t, uint16_t>> Points;  // up to 20; the rest (0, 0)
  uint8_t Last = 0;
};

struct TCityPointFields {
  int32_t Map = 0;
  uint16_t X = 0, Y = 0;
};

// [count:2][86-byte lines]; DeclaredCount overrides the count written.
std::string ChildLineFileBytes(const std::vector<TRouteLineFields>& Lines,
                               std::optional<uint16_t> DeclaredCount = {});
// [count:2][100 points of 8 bytes per city]; each city's points are padded
// with empty ones to 100.
std::string CityChildFileBytes(const std::vector<std::vector<TCityPointFields>>& Cities,
                               std::optional<uint16_t> DeclaredCount = {});
// A line of 20 points starting at (X, Y), each StepX / StepY further on.
TRouteLineFields StraightRouteLine(uint8_t Line, uint16_t Map, uint16_t NextCode, uint16_t X, uint16_t Y,
                                 int32_t StepX, int32_t StepY);

struct TChildRecordFields {
  int32_t Id = 0;
  uint8_t Body = 1, Look = 1;
  uint16_t Equipment[3] = {0, 0, 0};
  std::string Name;
  uint8_t Mode = 0;
  uint16_t WorkItem = 0;
  uint8_t WorkPlace = 0;
  uint16_t X = 0, Y = 0;
  uint16_t Disguise = 0;
  // Walker form only.
  uint16_t LocationCode = 0;
  uint8_t WalkedSeconds = 0;
  uint16_t Figure = 0;
};
// The 39-byte child record of message 191/82.
std::string ChildRecordBytes(const TChildRecordFields& Child);
// The 35-byte walker record of message 191/101.
std::string WalkerRecordBytes(const TChildRecordFields& Child);
