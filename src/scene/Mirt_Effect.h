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
// at 1, int32 at 3, 7 and 11), which the battle set-up reads; the events
// started after a success and after a failure (-1 none), which types 2, 25
// and 26 carry. The archive's W2 is the battle number, W1 the ground flag,
// W3 and the status kind the two ground bytes, the status lists the sides'.
class TMirt_War {
public:
  int32_t FBattleId = 0;
  uint8_t FGroundFlag = 0, FGround1 = 0, FGround2 = 0;
  int32_t FStatusValue = 0;
  std::vector<std::string> FFighters;
  std::vector<std::string> FNamesA, FNamesB;
  int32_t WinEvent = -1, LoseEvent = -1;
  // Numbers 0, lists emptied, no follow-up events.
  void Clear() { *this = TMirt_War(); }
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

// A list entry of types 4 and 5: an item or attribute code and a value,
// and the longer entry with a second value.
struct TEffectPair16 {
  uint16_t Code = 0;
  int32_t Value = 0;
};
struct TEffectTriple16 {
  uint16_t Code = 0;
  int32_t Value = 0, Value2 = 0;
};

class TMirt_Effect {
public:
  // Rows, answers and objects of a map's tables are numbered below this.
  static constexpr int32_t MaxRows = 3200;

  virtual ~TMirt_Effect() = default;
  // Copies every field of effect Row, battle block included, and keeps
  // Event, the event it is queued for.
  void Assign(const TMirt_Effect& Row, int32_t Event);
  // The values after creation; B2 keeps its value.
  void Clear();
  void AddPair(int32_t First, int32_t Second) { Pairs.push_back({First, Second}); }

  std::vector<TEffectPair16> List0;     // types 4, 5
  uint8_t FType = 0;  // 0-37, the runner's dispatch key
  std::vector<TEffectChoice> List2;     // types 4, 5, 28 (a conversation's lines)
  uint8_t B1 = 0, B2 = 0;               // types 4, 5
  TMirt_War FBattle;                    // types 2, 25, 26
  int32_t NumA = 0;
  int32_t NumB = 0;                     // a text number for some types
  std::vector<TEffectTriple16> List1;   // types 4, 5
  int32_t S1 = -1, S2 = 0, S3 = 0;      // type 3: the target map and point
  uint8_t S4 = 0;
  int32_t T1 = -1, T2 = -1;             // type 13
  uint8_t TFlag = 1;
  std::vector<int32_t> Numbers1;   // types 1, 21; -1 an empty line
  std::vector<int32_t> Numbers2;   // types 16, 32
  int32_t Index = 0;               // the effect's number in the map's table
  std::vector<TEffectAnswer> Pairs;  // type 9: answer text, its event
  int32_t EventIndex = 0;          // the event that queued it
};
