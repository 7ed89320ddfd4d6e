#pragma once
// Bodies of the battle messages (the bytes after the code), field by field,
// little-endian. A camp-2 id is 100,000,000 + 100,000 x index + kind.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

int32_t CampTwoId(int32_t Index, int32_t Kind);

// 209: the battle start, its 24 bytes field by field.
struct TBattleStart {
  uint16_t BattleId = 0;
  int32_t Value = 0;
  uint8_t Reporter = 0, OwnSide = 0, MapFlag = 0, Kind = 0, Option = 0, Mode = 0;
  int32_t Map = 0, RandomIndex = 0;
  uint16_t EventIndex = 0, GroundValue = 0;
};
std::string BattleStartBody(const TBattleStart& Start);

// 198: the own fighter is ready (no fields).
std::string ReadyBody();
// 210: cell marks by sub-code.
std::string MarkOneBody(uint8_t X, uint8_t Y);                                // sub-code 1
std::string MarkBlocksBody(const std::vector<std::pair<uint8_t, uint8_t>>& XY); // sub-code 2
std::string MarkToggleBody(
    const std::vector<std::pair<std::pair<uint8_t, uint8_t>, bool>>& XYAdd);   // sub-code 3
std::string MarkValuesBody(const std::vector<int32_t>& Values);                // sub-code 4
std::string MaxLifeBody(int32_t PlayerId, int32_t MaxLife);                    // sub-code 5
// 211 and 212: a fighter's move to (X, Y); a jump style makes the body 7
// bytes.
std::string MoveBody(int32_t Id, uint8_t X, uint8_t Y, int Style = -1);
// 213: the count, then (fighter id, state, range) per entry.
struct TStateEntry {
  int32_t Id;
  uint8_t State, Range;
};
std::string StatesBody(const std::vector<TStateEntry>& Entries);
// 214: camp changes, (fighter id, new camp) per entry.
std::string CampChangesBody(const std::vector<std::pair<int32_t, uint8_t>>& Entries);
// 216 and 217: a leading byte, then (fighter id, value) per entry.
std::string FighterValuesBody(const std::vector<std::pair<int32_t, int32_t>>& Entries);
// 237: the peak-level query (no fields).
std::string PeakQueryBody();

// One fighter of the fighter list (220).
struct TListFighter {
  int32_t Id = 0;
  uint8_t Camp = 1, X = 0, Y = 0, Facing = 0;
  int32_t Life = 100;
  uint16_t EventObjNo = 0;
  uint16_t Status = 0;
  uint8_t OffGrid = 0;
  int32_t LinkId = 0;
  uint8_t MaxLifeFlag = 0;
  int32_t MaxLife = 0;
};
// 220: the count, then the entries of 26 bytes (a 2-byte status word and the
// maximum life) or, with Short, of 20 bytes (a status byte, no maximum life).
std::string FighterListBody(const std::vector<TListFighter>& Entries, bool Short = false);
// 219: the count, then 13-byte entries (2-byte status word) or, with Short,
// 12-byte ones (a status byte).
std::string PlayersJoinBody(const std::vector<TListFighter>& Entries, bool Short = false);
// 221: the count, the camp, then (id, life, event object, status) per entry
// in entries of Size bytes (11: a status byte; more: a status word and
// zero bytes).
std::string FightersJoinBody(uint8_t Camp, const std::vector<TListFighter>& Entries, size_t Size = 12);
// One 8-byte record of a button position file per pair (left, top).
std::string ButtonRecordBytes(const std::vector<std::pair<int32_t, int32_t>>& Records);
