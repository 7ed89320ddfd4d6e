/*
 * Decides whether the own character meets the conditions of a book or manual by comparing its
 * state and the online time with constant tables. Tiered books pass through Meets for attributes
 * and then CheckArtPrerequisites for sect and arts, the higher level first. The single-art manuals
 * and the second manual family each have a table and a check of their own. Questions about held
 * arts end in HasArtAtLevel, which reads the global OwnRole even when the asking helper was handed
 * a role, so those helpers must be given that same role.
 */
#include "skills/rules/book_rules.h"

#include <cstdlib>
#include <vector>

#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"

namespace {

// What a book row asks: each value at least (0: no requirement), except
// InsAtMost (-1: none); Skill is an index of the basic skills.
struct TBookNeeds {
  // The tables fill these fields with designated initializers, which C++ accepts only in
  // declaration order. Moving a field here means reordering the rows that name it.
  int32_t Str = 0, Cou = 0, Ins = 0, For = 0, Com = 0, Agi = 0, Con = 0;
  uint32_t BE = 0, WE = 0;
  // These defaults are a real requirement: a row that names no skill still asks for skill 11 at
  // 130. Naming just Skill changes the skill and keeps 130. A row without a skill condition has to
  // write SkillLevel = 0, as the Manuals rows do.
  int32_t Skill = 11, SkillLevel = 130;
  // A cap of 0 would be a genuine condition, so "none" has to be negative.
  int32_t InsAtMost = -1;
  bool Castrated = false;
};

// Top is paired with prerequisite mode 1 and Second with mode 3. Both must be filled, because a
// default TBookNeeds would still ask for skill 11 at 130.
struct TTieredBook {
  int32_t Code, Art;
  TBookNeeds Top, Second;  // the 200 and the 150 level
};

// Unsigned, so that products with it stay in the range of the BE fields. The largest one used,
// 2000 * M, is 2,000,000,000, and a factor above 4294 would wrap.
constexpr uint32_t M = 1000000;

// A code may appear once, since the lookup stops at its first row. Example for 33613: strength 55,
// fortune 55, constitution 55, world experience 60000 and skill 11 at 130 miss Top (55 < 60) but
// meet Second (50, 50, 45), which gives 150 if the mode 3 prerequisites of 5524 hold too. For an
// InsAtMost row the easier level has the higher cap: 58669 allows insight 25 for 200 and 28 for
// 150.
const TTieredBook TieredBooks[] = {
    {33613, 5524, {.Str = 60, .For = 55, .Con = 55, .WE = 60000},
     {.Str = 50, .For = 50, .Con = 45, .WE = 60000}},
    {33615, 5525, {.Str = 60, .Ins = 50, .For = 35, .Con = 40, .WE = 60000},
     {.Str = 50, .Ins = 40, .For = 30, .Con = 40, .WE = 60000}},
    {33705, 5526, {.Str = 60, .For = 50, .Agi = 45, .WE = 45000, .Skill = 2},
     {.Str = 55, .For = 40, .Agi = 40, .WE = 45000, .Skill = 2}},
    {33707, 5527, {.Str = 60, .Ins = 50, .Com = 40, .Con = 50, .WE = 60000},
     {.Str = 55, .Ins = 45, .Com = 30, .Con = 45, .WE = 60000}},
    {33709, 5528, {.Str = 55, .Cou = 30, .For = 35, .Agi = 60, .WE = 60000, .Skill = 3},
     {.Str = 45, .Cou = 20, .For = 30, .Agi = 45, .WE = 60000, .Skill = 3}},
    {33819, 5529, {.Str = 55, .Ins = 30, .For = 35, .Agi = 60, .WE = 60000},
     {.Str = 45, .Ins = 20, .For = 30, .Agi = 50, .WE = 60000}},
    {33856, 5530, {.Str = 60, .For = 50, .Con = 55, .BE = 50 * M, .WE = 50000},
     {.Str = 50, .For = 40, .Con = 45, .BE = 50 * M, .WE = 50000}},
    {33858, 5531, {.Ins = 60, .For = 50, .Com = 35, .Agi = 55, .BE = 50 * M, .WE = 50000},
     {.Ins = 55, .For = 45, .Com = 30, .Agi = 50, .BE = 50 * M, .WE = 50000}},
    {33860, 5532, {.Str = 60, .For = 50, .Con = 40, .BE = 50 * M, .WE = 50000},
     {.Str = 50, .For = 40, .Con = 35, .BE = 50 * M, .WE = 50000}},
    {57978, 5522, {.Str = 60, .Ins = 55, .Com = 35, .Con = 50, .WE = 50000, .Skill = 1},
     {.Str = 55, .Ins = 45, .Com = 30, .Con = 50, .WE = 50000, .Skill = 1}},
    {57980, 5523, {.Str = 60, .For = 50, .Con = 40, .WE = 60000},
     {.Str = 50, .For = 40, .Con = 35, .WE = 60000}},
    {58668, 5508,
     {.Str = 40, .Cou = 30, .For = 60, .Agi = 45, .Con = 30, .BE = 80 * M, .WE = 100000},
     {.Str = 40, .Cou = 30, .For = 50, .Agi = 45, .Con = 30, .BE = 80 * M, .WE = 100000}},
    {58669, 5500, {.Str = 60, .For = 50, .Con = 55, .BE = 50 * M, .WE = 50000, .InsAtMost = 25},
     {.Str = 50, .For = 40, .Con = 45, .BE = 50 * M, .WE = 50000, .InsAtMost = 28}},
    {58670, 5501, {.Cou = 35, .Ins = 65, .For = 45, .Com = 35, .WE = 50000, .Skill = 2},
     {.Cou = 30, .Ins = 60, .For = 40, .Com = 30, .WE = 50000, .Skill = 2}},
    {58671, 5502, {.Ins = 60, .For = 55, .Com = 35, .Agi = 50, .WE = 50000, .Skill = 6},
     {.Ins = 55, .For = 45, .Com = 30, .Agi = 50, .WE = 50000, .Skill = 6}},
    {58672, 5510,
     {.Cou = 28, .Ins = 60, .For = 40, .Agi = 50, .BE = 45 * M, .WE = 50000, .Skill = 4},
     {.Cou = 28, .Ins = 50, .For = 30, .Agi = 45, .BE = 45 * M, .WE = 50000, .Skill = 4}},
    {58673, 5507,
     {.Str = 60, .Ins = 50, .For = 35, .Agi = 40, .BE = 45 * M, .WE = 50000, .Skill = 0},
     {.Str = 50, .Ins = 40, .For = 30, .Agi = 40, .BE = 45 * M, .WE = 50000, .Skill = 0}},
    {58674, 5509,
     {.Str = 55, .Cou = 25, .Com = 35, .Agi = 55, .BE = 45 * M, .WE = 50000, .Skill = 3},
     {.Str = 45, .Cou = 20, .Com = 30, .Agi = 40, .BE = 45 * M, .WE = 50000, .Skill = 3}},
    {58675, 5504, {.Str = 60, .For = 40, .Con = 50, .WE = 48000, .SkillLevel = 125},
     {.Str = 50, .For = 40, .Con = 45, .WE = 48000}},
    {58676, 5503, {.Cou = 30, .Ins = 40, .Agi = 50, .WE = 48000, .Skill = 2, .Castrated = true},
     {.Cou = 25, .Ins = 30, .Agi = 45, .WE = 48000, .Skill = 2, .Castrated = true}},
    {58677, 5521,
     {.Str = 55, .Cou = 25, .Ins = 50, .For = 35, .Agi = 45, .BE = 45 * M, .WE = 50000,
      .Skill = 4},
     {.Str = 45, .Cou = 25, .Ins = 50, .For = 35, .Agi = 45, .BE = 45 * M, .WE = 50000,
      .Skill = 4}},
    {58678, 5505, {.Str = 60, .For = 50, .Agi = 45, .WE = 45000, .Skill = 2},
     {.Str = 55, .For = 40, .Agi = 40, .WE = 45000, .Skill = 2}},
};

// Book 58668's level between the two, without a prerequisite check.
const TBookNeeds Book58668Middle = {.Str = 40, .Cou = 33, .For = 60, .Agi = 45, .Con = 33,
                                    .BE = 80 * M, .WE = 100000};

// Without a stage the time counts as 0, so the online-time conditions, whose thresholds are
// positive, fail instead of passing.
int32_t OnlineKe() { return StageCtrl ? StageCtrl->FOnlineTime : 0; }

// An index outside the basic skills reads as level 0: it fails any positive requirement and still
// meets a requirement of 0.
int32_t SkillLevelOf(const Twb_Role& Role, int32_t Index) {
  return Index >= 0 && Index < Twb_Role::BasicSkillCount ? Role.FBasicSkills[Index].Level : 0;
}

// All conditions are joined, and a field left at 0 passes by itself for a value that is not
// negative. Both insight bounds can apply together, and both include their limit. Castrated = true
// demands the flag, while false accepts either state; barring castrated characters is done by the
// manual checks, not here.
bool Meets(const Twb_Role& R, const TBookNeeds& N) {
  return R.FStrength >= N.Str && R.FCourage >= N.Cou && R.FInsight >= N.Ins &&
         R.FFortune >= N.For && R.FComposure >= N.Com && R.FAgility >= N.Agi &&
         R.FConstitution >= N.Con && R.FBattleExpLow >= N.BE && R.FWorldExp >= N.WE &&
         SkillLevelOf(R, N.Skill) >= N.SkillLevel &&
         (N.InsAtMost < 0 || R.FInsight <= N.InsAtMost) && (!N.Castrated || R.FCastrated == 1);
}

// Codes whose sole condition is online time. 57974 and 33852 are left out on purpose of the
// caller's order: GetBookLearnLevel gives them conditions of their own after this test, so adding
// them here would bypass those.
bool IsUntieredBook(int32_t Code) {
  static const int32_t codes[] = {33612, 33614, 33704, 33706, 33708, 33818, 33853,
                                  33857, 33859, 57975, 57976, 57977, 57979};
  if (Code >= 57967 && Code <= 57973) return true;
  for (int32_t c : codes)
    if (c == Code) return true;
  return false;
}

// At 216000 for 4500 hours the counter advances 48 per hour, the same ratio as in ManualOnline.
constexpr int32_t UntieredOnline = 216000;  // 4500 hours

struct TArtLevel {
  int16_t Art, Level;
};

// One row of the prerequisite table: the sect condition, arts that must all
// be held and a list of which one is enough (empty: none asked).
struct TPrereqRow {
  // Several rows may share an Art. They are alternatives, and one row that holds is enough,
  // whereas the conditions inside a row must hold together.
  int16_t Art;
  // Mode 3 is stored as the bit value 2, so a mode number must be translated before it is tested
  // against this field.
  uint8_t Modes;  // bit 0 mode 1, bit 1 mode 3
  enum TSect : uint8_t { AnySect, Listed, Not33Or33With100 } Sect;
  // The Listed condition accepts either sect; a 0 in the second place means there is no second
  // one.
  int16_t Sects[2];
  bool Sect100;
  std::vector<TArtLevel> All;
  std::vector<TArtLevel> AnyOf;
};

constexpr uint8_t Mode1 = 1, Mode3 = 2, Both = 3;

// Alternatives are written as separate rows. Art 5507 in mode 1 is met by one of 3205, 3207 and
// 3210 at its level, or by 3883 and 3887 both at 200. In mode 3 its one row wants both of the
// latter at 100 and also one of the first three. The vectors make this table initialize at run
// time, so it must not be consulted from another file's static initializer.
const TPrereqRow PrereqRows[] = {
    {5500, Both, TPrereqRow::Listed, {26, 0}, true, {}, {{2618, 180}, {2626, 200}}},
    {5501, Mode1, TPrereqRow::Listed, {15, 19}, true, {}, {{1526, 200}, {3869, 180}}},
    {5501, Mode3, TPrereqRow::Listed, {15, 19}, true, {},
     {{1521, 180}, {1523, 170}, {1526, 200}, {1527, 200}, {1909, 180}, {1914, 200},
      {3869, 180}}},
    {5502, Both, TPrereqRow::AnySect, {0, 0}, false, {},
     {{2708, 180}, {2724, 180}, {2725, 200}, {2726, 200}}},
    {5503, Mode1, TPrereqRow::AnySect, {0, 0}, false, {}, {{3810, 200}}},
    {5503, Mode3, TPrereqRow::AnySect, {0, 0}, false, {{3810, 150}},
     {{1521, 180}, {1523, 170}, {1526, 200}, {1527, 200}, {1914, 200}, {2309, 180},
      {2311, 170}, {2314, 200}, {2518, 200}, {3869, 180}, {3874, 180}}},
    {5504, Mode1, TPrereqRow::Listed, {25, 0}, false, {}, {{2517, 200}, {3898, 180}}},
    {5504, Mode3, TPrereqRow::Listed, {25, 0}, false, {},
     {{2514, 170}, {2517, 200}, {3898, 180}}},
    {5505, Both, TPrereqRow::AnySect, {0, 0}, false, {},
     {{1420, 180}, {1421, 180}, {1422, 200}, {1423, 200}, {1424, 170}, {1521, 180},
      {1523, 170}, {1526, 200}, {1527, 200}, {1914, 200}, {2126, 180}, {2128, 200},
      {2309, 180}, {2311, 170}, {2314, 200}, {2518, 200}, {2724, 180}, {2726, 200},
      {3869, 180}, {3874, 180}, {4018, 200}}},
    {5507, Mode1, TPrereqRow::AnySect, {0, 0}, false, {},
     {{3205, 180}, {3207, 170}, {3210, 200}}},
    {5507, Mode1, TPrereqRow::AnySect, {0, 0}, false, {{3883, 200}, {3887, 200}}, {}},
    {5507, Mode3, TPrereqRow::AnySect, {0, 0}, false, {{3883, 100}, {3887, 100}},
     {{3205, 180}, {3207, 170}, {3210, 200}}},
    {5508, Both, TPrereqRow::AnySect, {0, 0}, false, {},
     {{1040, 180}, {1050, 170}, {1054, 200}, {1107, 180}, {1125, 170}, {1129, 200},
      {1209, 180}, {1210, 180}, {1214, 170}, {1217, 200}, {1218, 200}, {2315, 200},
      {2514, 170}, {2517, 200}, {2605, 180}, {2618, 180}, {2626, 200}, {2628, 200},
      {3313, 200}, {3607, 180}, {3613, 170}, {3616, 200}, {3800, 180}, {3898, 180}}},
    {5509, Both, TPrereqRow::Listed, {10, 0}, true, {}, {{1019, 200}}},
    {5510, Mode1, TPrereqRow::Listed, {26, 0}, true, {}, {{2621, 80}}},
    {5510, Both, TPrereqRow::Listed, {21, 36}, true, {},
     {{2125, 180}, {2126, 180}, {2128, 200}, {2129, 200}, {3607, 180}, {3616, 200},
      {4020, 200}}},
    {5521, Both, TPrereqRow::Not33Or33With100, {33, 0}, true, {}, {{3305, 200}}},
    {5522, Both, TPrereqRow::Listed, {23, 0}, true, {},
     {{2309, 180}, {2314, 200}, {2315, 200}, {3800, 180}, {4247, 200}}},
    {5523, Both, TPrereqRow::Listed, {22, 0}, true, {},
     {{2224, 180}, {2234, 180}, {2235, 200}, {2236, 200}}},
    {5524, Both, TPrereqRow::Listed, {10, 0}, true, {}, {{1040, 180}, {1050, 170}, {1054, 200}}},
    {5525, Both, TPrereqRow::Listed, {32, 0}, true, {},
     {{3205, 180}, {3207, 170}, {3210, 200}, {3314, 170}, {4019, 200}}},
    {5525, Both, TPrereqRow::Listed, {33, 0}, true, {},
     {{3308, 180}, {3313, 200}, {3314, 170}, {4019, 200}}},
    {5526, Both, TPrereqRow::Listed, {14, 0}, true, {},
     {{1420, 180}, {1421, 180}, {1422, 200}, {1423, 200}}},
    {5527, Both, TPrereqRow::Listed, {11, 0}, true, {}, {{1107, 180}, {1125, 170}, {1129, 200}}},
    {5528, Both, TPrereqRow::Listed, {12, 0}, true, {},
     {{1209, 180}, {1210, 180}, {1217, 200}, {1218, 200}, {3827, 200}}},
    {5529, Both, TPrereqRow::Listed, {13, 0}, true, {},
     {{1331, 180}, {1332, 180}, {1333, 180}, {1334, 170}, {1337, 200}, {1338, 200},
      {1339, 200}}},
    {5530, Both, TPrereqRow::Listed, {36, 0}, true, {}, {{3607, 180}, {3613, 180}, {3616, 200}}},
    {5531, Both, TPrereqRow::Listed, {21, 0}, true, {},
     {{2125, 180}, {2126, 180}, {2128, 200}, {2129, 200}, {2130, 180}}},
    {5532, Both, TPrereqRow::AnySect, {0, 0}, false, {},
     {{1040, 180}, {1050, 180}, {1054, 200}, {1107, 180}, {1125, 180}, {1129, 200},
      {1209, 180}, {1214, 180}, {1217, 200}, {1331, 180}, {1332, 180}, {1333, 180},
      {1334, 180}, {1337, 200}, {1338, 200}, {1339, 200}, {1421, 180}, {1423, 200},
      {2125, 180}, {2129, 200}, {2130, 180}, {2224, 180}, {2225, 180}, {2234, 180},
      {2235, 200}, {2236, 200}, {2315, 200}, {2514, 180}, {2517, 200}, {2618, 180},
      {2626, 200}, {2708, 180}, {2725, 200}, {2727, 180}, {3308, 180}, {3313, 200},
      {3314, 180}, {3607, 180}, {3613, 180}, {3616, 200}, {3800, 180}, {3898, 180}}},
};

// Compares the character's sect and sect skill with the row, leaving the arts to RowHolds.
bool SectHolds(const Twb_Role& Role, const TPrereqRow& Row) {
  const uint16_t sect = Role.GetSectId();
  const bool skill100 = Role.FSectSkillLevel >= 100;
  switch (Row.Sect) {
    case TPrereqRow::AnySect: return true;
    // This kind takes the sect number and the level 100 from the code, not from Sects or Sect100,
    // so editing those in a row has no effect on it. Sect 5 passes at skill 0, sect 33 fails at 99
    // and passes at 100.
    case TPrereqRow::Not33Or33With100: return sect != 33 || skill100;
    case TPrereqRow::Listed:
      // The second entry is tested for 0 first, or a character with sect id 0 would match a row
      // that lists one sect.
      return (sect == uint16_t(Row.Sects[0]) || (Row.Sects[1] != 0 && sect == uint16_t(Row.Sects[1]))) &&
             (!Row.Sect100 || skill100);
  }
  return false;
}

// Role decides the sect part, but the arts are looked up in OwnRole through HasArtAtLevel, so
// passing another character would mix the two.
bool RowHolds(const Twb_Role& Role, const TPrereqRow& Row) {
  if (!SectHolds(Role, Row)) return false;
  for (const TArtLevel& need : Row.All)
    if (!HasArtAtLevel(need.Art, need.Level)) return false;
  // An empty list asks for nothing and must pass here; falling through to the loop would end in
  // false.
  if (Row.AnyOf.empty()) return true;
  for (const TArtLevel& one : Row.AnyOf)
    if (HasArtAtLevel(one.Art, one.Level)) return true;
  return false;
}

// Id 0 marks an empty slot. The slots are counted one by one, so gaps between learned arts do not
// matter.
int32_t UsedArtSlots(const Twb_Role& Role) {
  int32_t used = 0;
  for (const TWugonSlot& a : Role.FArts) used += a.Id != 0;
  return used;
}

// Without the test for 0, art 0 would match an empty slot, whose id is also 0, and count as
// learned.
bool IsLearned(int32_t Art) { return Art != 0 && HasArtAtLevel(Art, 0); }

// The single-art manuals beyond 3809 and 3879: a basic skill at 130 and
// whether castrated characters are barred.
struct TManualRow {
  int32_t Art, Skill;
  bool NotCastrated;
};
// Arts without a row here pass ManualRowHolds on the common requirements alone, so a new manual
// with a skill condition needs its row.
const TManualRow ManualRows[] = {{3827, 3, true},  {4010, 11, false}, {4018, 2, true},
                                 {4019, 0, true},  {4020, 4, true},   {4021, 11, true},
                                 {4247, 1, false}};

constexpr int32_t ManualOnline = 192000;  // 4000 hours

// Checks the requirements for the arts of CheckArtManualUse. The pair 3809 and 3879 has its own
// common set, and the remaining arts share a second one plus their table row. As with RowHolds, R
// has to be the own role, because the 3809 lookup goes to OwnRole.
bool ManualRowHolds(const Twb_Role& R, int32_t Art) {
  if (Art == 3809 || Art == 3879) {
    const bool common = R.FBattleExpLow >= 40 * M && OnlineKe() >= ManualOnline &&
                        R.FFortune >= 30 && SkillLevelOf(R, 2) >= 100;
    // Both arts of the pair are barred to castrated characters. 3879 additionally builds on 3809:
    // level 99 in it refuses, 100 allows.
    if (!common || R.FCastrated == 1) return false;
    return Art == 3809 || HasArtAtLevel(3809, 100);
  }
  const bool common = R.FBattleExpLow >= 40 * M && R.FWorldExp >= 30000 &&
                      OnlineKe() >= ManualOnline && SkillLevelOf(R, 5) >= 130 &&
                      SkillLevelOf(R, 13) >= 130;
  if (!common) return false;
  for (const TManualRow& row : ManualRows)
    if (row.Art == Art)
      return SkillLevelOf(R, row.Skill) >= 130 && !(row.NotCastrated && R.FCastrated == 1);
  return true;
}

// The manuals 58652..58661 and 58998.
struct TManual {
  // BE and WE stand outside Attributes because the alternative item replaces the attributes but
  // not the experience, art or castration conditions. Every row sets SkillLevel = 0 in Attributes
  // to switch off the default demand for skill 11.
  int32_t Code, Art;
  uint32_t BE, WE;
  bool NotCastrated;
  std::vector<TArtLevel> AllArts;
  std::vector<TArtLevel> AnyArt;  // one of them (empty: none asked)
  TBookNeeds Attributes;
  int32_t AltItem;  // carrying it replaces the attributes; 0 none
};

const TManual Manuals[] = {
    {58652, 4023, 50 * M, 48000, true, {{3805, 100}, {3931, 60}, {3504, 60}}, {},
     {.For = 45, .Con = 50, .SkillLevel = 0, .InsAtMost = 20}, 28206},
    {58653, 4024, 48 * M, 45000, true, {}, {}, {.Ins = 70, .For = 50, .Con = 48, .SkillLevel = 0},
     28207},
    {58654, 4025, 44 * M, 35000, true, {}, {}, {.Ins = 65, .Con = 50, .SkillLevel = 0}, 28208},
    {58655, 4026, 44 * M, 43000, true, {{3809, 100}}, {}, {.Cou = 35, .Con = 50, .SkillLevel = 0},
     28209},
    {58656, 4027, 45 * M, 40000, true, {}, {}, {.Ins = 60, .For = 50, .SkillLevel = 0}, 28210},
    {58657, 4028, 45 * M, 36000, true, {{2708, 150}}, {},
     {.Str = 45, .For = 40, .Com = 40, .SkillLevel = 0}, 28211},
    {58658, 4029, 38 * M, 33000, false, {}, {}, {.Cou = 30, .For = 40, .Agi = 40, .SkillLevel = 0},
     28212},
    {58659, 4030, 45 * M, 38000, false, {}, {}, {.Cou = 28, .Com = 40, .SkillLevel = 0}, 28213},
    {58660, 4031, 40 * M, 34000, true, {}, {}, {.Str = 45, .Ins = 60, .Con = 45, .SkillLevel = 0},
     28214},
    {58661, 4032, 43 * M, 36000, false, {}, {{3803, 60}, {3843, 70}},
     {.Cou = 28, .Ins = 50, .Con = 45, .SkillLevel = 0}, 28215},
    {58998, 3801, 100 * M, 0, false, {}, {}, {.SkillLevel = 0}, 0},
};

}  // namespace

// Id and level must match in the same slot. Level 0 asks just for the id, which also makes art 0
// match an empty slot; IsLearned guards against that. Without an own role nothing is held.
bool HasArtAtLevel(int32_t Art, int32_t Level) {
  if (!OwnRole) return false;
  for (const TWugonSlot& a : OwnRole->FArts)
    if (a.Id == Art && a.Level >= Level) return true;
  return false;
}

void CheckArtListRoom(std::string& Text) {
  Text.clear();
  if (OwnRole && UsedArtSlots(*OwnRole) >= Twb_Role::ArtCount) Text = GB("身上武功已满,不能习得");
}

// Tries the levels from highest to lowest and returns the first that holds. Failing the
// prerequisites of one level does not end the search: book 58675 with its Top attributes, skill 11
// at 130, sect 25 and art 2514 at 170 fails mode 1, which does not list 2514, but passes mode 3
// and yields 150.
int32_t GetBookLearnLevel(int32_t Code) {
  if (!OwnRole) return 0;
  const Twb_Role& role = *OwnRole;
  for (const TTieredBook& book : TieredBooks) {
    if (book.Code != Code) continue;
    if (Meets(role, book.Top) && CheckArtPrerequisites(book.Art, 1)) return 200;
    // Placed after 200 and before 150 so that the better result wins. Courage 33, fortune 60 and
    // constitution 33, with the other values met, give 180 with no art held, and 200 once a listed
    // art is held.
    if (Code == 58668 && Meets(role, Book58668Middle)) return 180;
    if (Meets(role, book.Second) && CheckArtPrerequisites(book.Art, 3)) return 150;
    return 0;
  }
  if (IsUntieredBook(Code)) return OnlineKe() >= UntieredOnline ? 200 : 0;
  if (Code == 57974) return role.FCastrated == 1 && OnlineKe() >= UntieredOnline ? 200 : 0;
  if (Code == 33852) return role.FBattleExpLow >= 2000 * M && role.FTransmigrated ? 1 : 0;
  return 0;
}

// Any other mode, or a missing own role, is refused. So is an art without a row, which means that
// a new tiered book needs rows here before it can reach 200 or 150.
bool CheckArtPrerequisites(int32_t Art, uint8_t Mode) {
  if (!OwnRole || (Mode != 1 && Mode != 3)) return false;
  const uint8_t bit = Mode == 1 ? Mode1 : Mode3;
  for (const TPrereqRow& row : PrereqRows)
    if (row.Art == Art && (row.Modes & bit) && RowHolds(*OwnRole, row)) return true;
  return false;
}

void CheckArtManualUse(std::string& Text) {
  // Text is both input and output, so the number has to be read before the clear.
  const int32_t art = std::atoi(Text.c_str());
  Text.clear();
  if (!OwnRole) return;
  const Twb_Role& role = *OwnRole;
  if (IsLearned(art)) Text = GB("身上已有此套武学");
  // The limit comes from the control form, or is 16 without one. It is a different limit from the
  // ArtCount slots that CheckArtListRoom tests.
  const int32_t limit = ControlForm ? ControlForm->FEventCount : 16;
  // This overwrites the "already learned" text, so a full character is told about the room even
  // for an art it holds. The requirements are looked at after both tests have left Text empty.
  if (UsedArtSlots(role) >= limit) Text = GB("身上武功已满,不能习得");
  if (!Text.empty()) return;
  if (!ManualRowHolds(role, art)) Text = GB("条件不足");
}

void CheckManualUse(int32_t Code, std::string& Text) {
  const Twb_Role* role = OwnRole.get();
  if (role && role->FInBattle) {
    Text = GB("战斗中不能使用此物品");
    return;
  }
  const std::string refusal = GB("『条件不合，无法使用』！");
  // The refusal is set before the lookups, so a missing role or an unknown code returns with it in
  // place.
  Text = refusal;
  const TManual* manual = nullptr;
  for (const TManual& m : Manuals)
    if (m.Code == Code) manual = &m;
  if (!role || !manual) return;
  // Starts true so that an empty AllArts list asks for nothing; AnyArt needs the emptiness test
  // because its own flag starts false.
  bool arts = true;
  for (const TArtLevel& need : manual->AllArts) arts = arts && HasArtAtLevel(need.Art, need.Level);
  if (manual->AnyArt.empty() == false) {
    bool one = false;
    for (const TArtLevel& need : manual->AnyArt) one = one || HasArtAtLevel(need.Art, need.Level);
    arts = arts && one;
  }
  if (role->FBattleExpLow >= manual->BE && role->FWorldExp >= manual->WE &&
      !(manual->NotCastrated && role->FCastrated == 1) && arts && !IsLearned(manual->Art)) {
    Text.clear();
    // 58998 is finished here and skips the skill 5 test and the attributes. If its conditions
    // failed, Text still holds the refusal and the return further down ends the check.
    if (Code == 58998) return;
  }
  // The written order: a failed condition above or a low internal force
  // refuses; otherwise the attributes decide, and carrying the alternative
  // item stands in for them.
  if (SkillLevelOf(*role, 5) < 130) Text = refusal;
  if (!Text.empty()) return;
  Text = refusal;
  if (Meets(*role, manual->Attributes)) Text.clear();
  // Reached with the refusal set when an attribute is missing. For 58652, insight 21 breaks the
  // cap of 20, and item 28206 then clears the text; a missing art has already returned above and
  // cannot be made up for by the item.
  if (!Text.empty() && manual->AltItem != 0 && role->CompareItemCount(uint16_t(manual->AltItem), 0, 1))
    Text.clear();
}
