/*
 * Works out what arts and special battle items cost, whether the own fighter can pay, and how long
 * an art's animation lasts. The cost checks read the energy from the first camp-1 fighter and the
 * aura from the role, and hand back a refusal text that is empty when the use is allowed. The
 * durations combine a row of the compiled-in timing table, or the lights of a self-created art,
 * with the frame length and the slowness. The remaining functions are plain look-ups by level, art
 * code or battle number. Nothing here changes game state.
 */
#include "skills/rules/battle_skill_rules.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

// Code is the art id times 100 plus a two-digit rest. The other values are bytes, and a constant
// above 255 in the included rows would not compile.
struct TTimingRow {
  int32_t Code;
  uint8_t Frames, Pace, Held;
};

// Both macros expand to the same initialiser, so filler rows are found by the look-up like the
// others.
constexpr TTimingRow TimingTable[] = {
#define ART_TIMING(Code, Frames, Pace, Held) {Code, Frames, Pace, Held},
#define ART_TIMING_FILLER(Code, Frames, Pace, Held) {Code, Frames, Pace, Held},
#include "skills/rules/art_timing.def"
#undef ART_TIMING
#undef ART_TIMING_FILLER
};
// The look-up is a binary search: the file's rows must stay sorted by code.
static_assert(std::is_sorted(std::begin(TimingTable), std::end(TimingTable),
                             [](const TTimingRow& A, const TTimingRow& B) {
                               // Two rows with an equal code would pass this check; the look-up
                               // then returns the first of them.
                               return A.Code < B.Code;
                             }));

// The cost family of a special art: 0 none, 1 the common one, 2 the cheap
// energy one, 3 art 5505, 4 art 5508.
int CostFamily(int32_t ArtId) {
  // The family also indexes the flat cost arrays in CheckSpecialArtCost, so a new family needs an
  // entry there as well as a case in GetSpecialArtCosts. Art 5506 and arts 5511-5520 fall to 0.
  switch (ArtId) {
    case 5500: case 5501: case 5502: case 5507: case 5509: case 5510: case 5522: case 5523:
    case 5524: case 5525: case 5526: case 5528: case 5529: case 5530: case 5531: case 5532:
      return 1;
    case 5503: case 5504: case 5521: case 5527: return 2;
    case 5505: return 3;
    case 5508: return 4;
    default: return 0;
  }
}

// The own fighter's energy (its inner force, 0-1000).
int32_t OwnEnergy() { return DZ_Fight->FFighters1[0].FNeili; }

bool InArray(const int32_t* First, const int32_t* Last, int32_t Id) {
  return std::find(First, Last, Id) != Last;
}

}  // namespace

void GetSpecialArtClass(uint8_t& ClassByte, int16_t ArtId) {
  // By art id - 5500; -1 keeps the byte (5506).
  static constexpr int8_t Classes[33] = {11, 2,  11, 2, 11, 2, -1, 0,  11, 3, 4,
                                         11, 2,  11, 2, 11, 2, 0,  11, 3,  4, 4,
                                         1,  11, 11, 11, 2, 11, 3, 11, 11, 11, 11};
  if (ArtId < 5500 || ArtId > 5532) return;
  // Class 0 is a real class (5507), which is why -1 marks the kept byte. Art 5509 reads index 9
  // and gets class 3.
  const int8_t c = Classes[ArtId - 5500];
  if (c >= 0) ClassByte = uint8_t(c);
}

// The order is minimum level, energy base and step, aura base and step. An art without a family
// gets the defaults: refused below level 600, free from there on.
TSpecialArtCosts GetSpecialArtCosts(int32_t ArtId) {
  switch (CostFamily(ArtId)) {
    case 1: return {150, 200, 1, 2000, 80};
    case 2: return {150, 225, 1, 1000, 40};
    case 3: return {150, 250, 1, 500, 20};
    case 4: return {150, 175, 1, 3000, 80};
    default: return {};
  }
}

void CheckSpecialArtCost(int32_t ArtId, int32_t Level, std::string& Result) {
  Result.clear();
  // OwnEnergy reads DZ_Fight without a test of its own, so this must come first.
  if (!DZ_Fight || !OwnRole) return;
  const TSpecialArtCosts c = GetSpecialArtCosts(ArtId);
  // Levels 1 to 150 are charged as 150, the lowest level of the families. Level 0 is not raised
  // and fails the level test below.
  if (Level >= 1 && Level <= 150) Level = 150;
  const bool injured = OwnRole->FStates[23] > 0;
  int32_t energy = 0, aura = 0;
  if (Level >= 251 && OwnRole->FVeinsFreed) {
    // The flat costs of the meridian state.
    static constexpr int32_t Energy[] = {0, 100, 125, 150, 75};
    static constexpr int32_t Aura[] = {0, 10000, 5000, 2500, 11000};
    const int family = CostFamily(ArtId);
    // Without a family nothing is asked in this state, not even the level. Entry 0 of the two
    // arrays only keeps the indexes aligned.
    if (family == 0) return;
    energy = Energy[family];
    aura = Aura[family];
  } else {
    if (Level < c.MinLevel) {
      Result = GB("等级不符");
      return;
    }
    // Art 5500 at level 300: 150 x 1 + 200 = 350 energy and 150 x 80 + 2000 = 14000 aura.
    energy = (Level - c.MinLevel) * c.EnergyStep + c.EnergyBase;
    aura = (Level - c.MinLevel) * c.AuraStep + c.AuraBase;
  }
  // Whole numbers, rounded down: 350 gains 17 and becomes 367. The aura is not raised.
  if (injured) energy += energy * 5 / 100;
  if (energy > OwnEnergy()) Result = GB("内力不足");
  if (OwnRole->FEvilAura < aura) Result = GB("煞气不足");
}

void CheckBattleArtItemUse(int32_t Code, std::string& Result) {
  Result.clear();
  if (!DZ_Fight) return;
  if (DZ_Fight->FBattleKind == 10) {
    Result = GB("门派比武,无法使用");
    return;
  }
  static constexpr int32_t Energy[] = {250, 300, 350};
  static constexpr int32_t Aura[] = {10000, 15000, 20000};
  // The prices repeat every three codes: 58605 gives 2, 58606 gives 0 again. The added 3 keeps the
  // index within 0-2 for a code below 58603 too.
  const int32_t k = ((Code - 58603) % 3 + 3) % 3;
  // The contest switches make the weapons cost a tenth of their strength.
  const bool contest = StageCtrl && (StageCtrl->FContestSwitchA || StageCtrl->FContestSwitchB);
  if (OwnEnergy() < (contest ? Energy[k] / 10 : Energy[k])) {
    Result = GB("内力不足");
    return;
  }
  if (!OwnRole || OwnRole->FEvilAura < Aura[k]) {
    Result = GB("煞气不足");
    return;
  }
  if (!TDZ_Fight::FormFitsWeapon(Code)) Result = GB("手上武器不符");
}

TArtTiming GetArtTiming(int32_t Code) {
  const TTimingRow* row = std::lower_bound(
      std::begin(TimingTable), std::end(TimingTable), Code,
      [](const TTimingRow& r, int32_t c) { return r.Code < c; });
  // lower_bound stops at the first row not below the code, which may be the next code or the end
  // of the table.
  if (row == std::end(TimingTable) || row->Code != Code) return {};
  return {row->Frames, row->Pace, row->Held};
}

int32_t GetArtAnimationTime(int32_t Code, int32_t Slowness) {
  return GetArtAnimationTimeAt(Code, Slowness, Form1 ? Form1->FFrameRate : 0);
}

int32_t GetArtAnimationTimeAt(int32_t Code, int32_t Slowness, int32_t FrameRate) {
  static constexpr int32_t FixedArts[] = {1124, 2209, 2403, 2509, 2613, 3009, 3306, 3833,
                                          3926, 3930, 3941, 3957, 3969, 3974, 3975, 3976,
                                          3977, 3978, 3979, 3980, 3981, 4013, 4014, 4015,
                                          8014};
  const int32_t id = Code / 100;
  const int32_t s = Slowness;
  // The 1 added keeps a rate of 0 from dividing by zero. Rate 49 gives 20 ms a frame, rate 0 or
  // less 1000 ms.
  const int64_t frame = FrameRate + 1 > 0 ? 1000 / (int64_t(FrameRate) + 1) : 1000;
  int64_t time = 0;
  if (id > 10000) {
    const int32_t n = GetCreatedArtFrameCount(uint16_t(id));
    // Four dim lights make 24 frames and are slowed; one bright light makes 30 and lifts the art
    // over this limit.
    const int64_t held = n < 25 ? s * 30 / 10 : 0;
    time = (frame + held) * n;
  } else {
    const TArtTiming t = GetArtTiming(Code);
    // Both must be 0: a row with 0 frames but a pace is a real row and lasts 0 ms.
    if (t.Frames == 0 && t.Pace == 0) {
      time = 300;
    } else {
      // Moving frames are slowed by their distance from pace 20, held frames by 3 ms per point.
      // For 18 frames, pace 25, 14 held, slowness 10 and 20 ms a frame: 4 x 25 + 14 x 50 = 800.
      time = int64_t(t.Frames - t.Held) * (frame + std::abs(t.Pace - 20) * s / 10) +
             int64_t(t.Held) * (frame + s * 30 / 10);
      if (InArray(std::begin(FixedArts), std::end(FixedArts), id)) time = 300;
    }
  }
  return int32_t(std::clamp<int64_t>(time, INT32_MIN, 65500));
}

int32_t GetCreatedArtFrameCount(uint16_t ArtId) {
  if (!KFManager || !StageCtrl) return 0;
  const auto& arts = KFManager->CreatedArts();
  // Only the first FCreatedArtCount records are valid. A negative count becomes 0 before the cast,
  // which would otherwise turn it into a huge size.
  const size_t n = std::min<size_t>(arts.size(), size_t(std::max(StageCtrl->FCreatedArtCount, 0)));
  for (size_t i = 0; i < n; ++i) {
    if (arts[i].Id != ArtId) continue;
    int32_t frames = 0;
    for (uint8_t light : arts[i].Lights) frames += light > 80 ? 12 : 6;
    return frames;
  }
  return 0;
}

int32_t GetSlownessByLevel(int32_t Level) {
  // The tests rely on their rising order. Level 600 still gives 0, while 601 goes back to 10.
  if (Level < 20) return 10;
  if (Level < 40) return 9;
  if (Level < 60) return 8;
  if (Level < 80) return 6;
  if (Level < 100) return 4;
  if (Level < 300) return 2;
  if (Level <= 600) return 0;
  return 10;
}

bool HasPaceArt() {
  if (!OwnRole) return false;
  for (const TWugonSlot& art : OwnRole->FArts)
    if (art.Id == 3004) return true;
  return false;
}

bool IsUnslowedArt(int32_t Code) {
  static constexpr int32_t Arts[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422,
                                     1423, 1424, 1523, 1526, 1527, 1914, 1915, 2130, 2225,
                                     2311, 2314, 2315, 2514, 2517, 2518, 2623, 2626, 2627,
                                     2628, 2727, 3207, 3210, 3313, 3314, 3613, 3616};
  // The division drops the last two digits of the code, so all codes of one art answer alike.
  const int32_t id = Code / 100;
  return (id >= 5500 && id <= 5532) || InArray(std::begin(Arts), std::end(Arts), id);
}

int32_t GetBattleStartWeather() {
  // Reads the controller DZ and not DZ_Fight, so it answers before a fight exists; without a
  // controller it is 0.
  return DZ && DZ->FBattleKind == 3 && DZ->FBattleNumber >= 5625 && DZ->FBattleNumber <= 5640
             ? 3
             : 0;
}
