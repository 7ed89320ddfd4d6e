#pragma once
// One queued map-script effect: a copy of a row of the map's effect table,
// with the number of the event that queued it. Which fields a row fills
// depends on its type; the effect runner reads them by type.
#include <cstdint>
#include <string>
#include <vector>

// An answer of a choice dialogue: its line and the event it fires.
struct TEffectAnswer {
  int32_t TextId = 0;
  int32_t EventNo = 0;
};

// A line of a numbered dialogue: the answer id returned to the server and
// the line's text id (-1: an empty line with answer id 0).
struct TEffectChoice {
  int16_t AnswerId = 0;
  int32_t TextId = 0;
};

// The scripted battle of a type 2 effect: its battle number (0: a battle on
// the map's own ground), the ground flag and the two ground bytes, the
// 26-byte fighter records (int16 fighter number, name of 20 bytes, level,
// count) and the two sides' lists of 15-byte conditions (type byte, int16
// at 1, int32 at 3, 7 and 11), which the battle set-up reads.
class TMirt_War {
public:
  int32_t FBattleId = 0;
  uint8_t FGroundFlag = 0, FGround1 = 0, FGround2 = 0;
  std::vector<std::string> FFighters;
  std::vector<std::string> FNamesA, FNamesB;
};

// The object that started an effect's event, kept beside the queued effect
// by id (characters can leave the map): a non-player character (its id),
// an event object of the map (its number), or none.
struct TEffectSource {
  enum TKind : uint8_t { None, Npc, EventObject };
  TKind Kind = None;
  int32_t Id = 0;
  bool operator==(const TEffectSource& Other) const {
    return Kind == Other.Kind && Id == Other.Id;
  }
};

class TMirt_Effect {
public:
  // Rows, answers and objects of a map's tables are numbered below this.
  static constexpr int32_t MaxRows = 3200;

  virtual ~TMirt_Effect() = default;
  // Copies the effect table's row; Parameter is the number of the event the
  // row runs for.
  void FillFromRow(const TMirt_Effect& Row, int32_t Parameter);

  uint8_t FType = 0;  // 0-35, the runner's dispatch key
  std::vector<TEffectChoice> FChoices;  // type 28
  TMirt_War FBattle;                    // type 2
  int32_t FParam2 = 0;
  int32_t FParam = 0;
  int32_t FTargetMap = 0, FTargetX = 0, FTargetY = 0;  // type 3
  uint8_t FTargetDir = 0;
  std::vector<int32_t> FTextIds;   // types 1, 21; -1 an empty line
  std::vector<int32_t> FEventList; // types 16, 32
  int32_t FEffectNo = 0;           // the row in the map's effect table
  std::vector<TEffectAnswer> FAnswers;  // type 9
  int32_t FEventNo = 0;            // the event that queued it
};
