#pragma once
// The teaching block of the martial-art data manager: what a master teaches
// and up to which level, the conditions his apprentices must meet, his
// self-introduction, the list another master teaches and the strength of the
// self-created arts. The manager only stores it, in memory; the master and
// apprentice windows and messages of src/social/family read and write it.
#include <cstdint>
#include <string>

#include "platform/record_bytes.h"

// One half of a teaching row.
struct TTeachHalf {
  uint16_t Code = 0;   // 0 empty; 8001-8015 a basic art, <10000 an art, >10000 self-created
  uint16_t Level = 0;  // the level taught
  TShortString<18> Name;
  uint8_t Modified = 0;  // the working half differs from what the server accepted
  uint8_t Selected = 0;  // the row chosen last in the teaching list
};

// A teaching row: the working half the window edits and the half as last
// sent or received, which Cancel and Close copy back.
struct TTeachEntry {
  TTeachHalf Work;
  TTeachHalf Saved;
  // A row is in use when it has a name or a level.
  bool InUse() const { return !Work.Name.Empty() || Work.Level != 0; }
};

// The conditions, by index: 0-14 the basic arts, 15 reading, 16-22 the seven
// attributes, 23 fame, 24 world experience, 25 battle experience.
constexpr int32_t LearnConditionCount = 26;
struct TLearnCondition {
  uint16_t Code = 0;  // 0 free
  int32_t Values[LearnConditionCount] = {};
};

struct TSelfArtPower {
  uint16_t Code = 0;
  uint8_t Strength = 0;
};

struct TTeachBlock {
  static constexpr int32_t Rows = 65;
  static constexpr int32_t ConditionRecords = 16;
  static constexpr int32_t SelfArtPowers = 16;
  uint8_t FTeachLoaded = 0;  // 1 once the own list was received or built
  TShortString<100> FTeacherIntro;
  TTeachEntry FTeachList[Rows];
  uint8_t FTeachCount = 0;
  TLearnCondition FLearnConditions[ConditionRecords];
  TTeachEntry FMasterTeachList[Rows];  // a code of 0 ends it
  TSelfArtPower FSelfArtPowers[SelfArtPowers];

  // The strength listed for a self-created art; -1 when it is not listed.
  int32_t SelfArtStrength(uint16_t Code) const {
    for (const TSelfArtPower& p : FSelfArtPowers)
      if (p.Code == Code && Code != 0) return p.Strength;
    return -1;
  }
};

// The basic arts go on the wire as 8001-8015: indexes 0-12 are 8001-8013,
// 13 is 8015 and 14 is 8014.
constexpr int32_t BasicArtCount = 15;
constexpr uint16_t BasicArtCode(int32_t Index) {
  return Index == 13 ? 8015 : Index == 14 ? 8014 : uint16_t(8001 + Index);
}
// The index of a basic-art code; -1 for any other code.
constexpr int32_t BasicArtIndex(int32_t Code) {
  if (Code == 8015) return 13;
  if (Code == 8014) return 14;
  return Code >= 8001 && Code <= 8013 ? Code - 8001 : -1;
}
constexpr bool IsBasicArtCode(int32_t Code) { return Code >= 8001 && Code <= 8015; }
// The name of basic art 0-14 (GB); empty outside.
std::string BasicArtName(int32_t Index);
