// The martial-art data manager's look-ups: names, attributes, power, effect
// stages and the effect speed.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/tables/move_names.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/art_name.h"

namespace {

// The kind of an art id follows from its length: 4 or 6 digits for a table art, 5 or 7 for a
// self-created one. The longer form carries two further digits, which the key functions below cut
// off.
bool IsTableDigits(int32_t Digits) { return Digits == 4 || Digits == 6; }
bool IsCreatedDigits(int32_t Digits) { return Digits == 5 || Digits == 7; }

// The key of a 4- or 6-digit id: the id below 10000, else the id div 100.
int32_t TableKey(int32_t Id) { return Id < 10000 ? Id : Id / 100; }
// The key of a 5- or 7-digit id: the id div 100 above 99,999, else the id.
int32_t CreatedKey(int32_t Id) { return Id > 99999 ? Id / 100 : Id; }

// Without a stage the count is 0, which makes every self-created art look absent in the manager's
// own list.
int32_t CreatedArtCount() { return StageCtrl ? StageCtrl->FCreatedArtCount : 0; }

// The entry of SpecialMoveNames for Special art Art (5500..5532) at stage T;
// -1 for a stage without a name.
int32_t SpecialMoveEntry(int32_t Art, int32_t T) {
  // For T = 0 both remainders are -1 in C++, so they may be used only behind upTo15 or upTo9.
  const int32_t mod5 = (T - 1) % 5, mod3 = (T - 1) % 3;
  const bool upTo15 = T >= 1 && T <= 15, upTo9 = T >= 1 && T <= 9;
  // Five names per art, repeating every five stages: art 5502 at stage 7 gives 2 * 5 + 1 = 11.
  if (Art >= 5500 && Art <= 5505) return upTo15 ? (Art - 5500) * 5 + mod5 : -1;
  // This art has a single name, shown only at the first stage of each group of five.
  if (Art == 5506) return T == 1 || T == 6 || T == 11 ? 30 : -1;
  if (Art == 5507) return upTo15 ? 31 + mod5 : -1;
  // Three names repeating over nine stages: stage 5 gives 36 + 1 = 37.
  if (Art == 5508) return upTo9 ? 36 + mod3 : -1;
  if (Art >= 5509 && Art <= 5517) return upTo15 ? 39 + (Art - 5509) * 5 + mod5 : -1;
  if (Art == 5518) return upTo9 ? 84 + mod3 : -1;
  if (Art == 5519 || Art == 5520) return upTo15 ? (Art == 5519 ? 87 : 92) + mod5 : -1;
  if (Art == 5521) {
    if (upTo15) return 97 + mod5;
    // Stages 16 and 17 have names of their own, entries 102 and 103, so this art takes seven
    // entries and the next one starts at 104.
    return T == 16 ? 97 + 5 : T == 17 ? 97 + 6 : -1;
  }
  if (Art == 5522) return upTo15 ? 104 + mod5 : -1;
  // Four names for five stages: the fourth and fifth stage share one. Art 5524 gives 109 + 4 + 3 =
  // 116 at both stage 4 and stage 5.
  if (Art >= 5523 && Art <= 5528) return upTo15 ? 109 + (Art - 5523) * 4 + (mod5 < 3 ? mod5 : 3) : -1;
  if (Art >= 5529 && Art <= 5532) return upTo15 ? 133 + (Art - 5529) * 5 + mod5 : -1;
  return -1;
}

// The effect-stage groups of the arts: A, B, C (1335 counts in C only for
// other fighters) and the arts with a rule of their own.
enum TStageGroup : uint8_t { NoGroup, GroupA, GroupB, GroupC, Art2618, Art1022, Art1511, Art2308,
                             Art2709, Art4071, Art1335 };

// Both ends belong to the range; a single art is written with Low equal to High.
struct TArtGroupRange {
  int16_t Low, High;
};

// The ranges step around 2618, which has a rule of its own. If a range covered it, its later mark
// would be ignored and the art would follow group A.
const TArtGroupRange GroupARanges[] = {
    {1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204},
    {1209, 1211}, {1521, 1521}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509},
    {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612}, {2614, 2614}, {2616, 2617},
    {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
    {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873},
    {3875, 3879}, {3881, 3882}, {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906},
    {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942}, {3960, 3962}, {3964, 3965},
    {3984, 3989}, {5400, 5400}};
// 2308 is left out between two ranges for the same reason: it is marked later with its own rule.
const TArtGroupRange GroupBRanges[] = {
    {1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
    {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
    {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898}};
const int16_t GroupCArts[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130,
                              2225, 2311, 2514, 2623, 3207, 3314, 3613};

// The group of every id below 10000, built once; the table's first row wins.
const std::array<uint8_t, 10000>& StageGroups() {
  // The static is filled by the first call and only read afterwards. mark does no bounds check, so
  // the ids in the tables must stay within 0 to 9999.
  static const std::array<uint8_t, 10000> groups = [] {
    std::array<uint8_t, 10000> g{};
    auto mark = [&g](int32_t Id, TStageGroup Group) {
      if (g[size_t(Id)] == NoGroup) g[size_t(Id)] = Group;
    };
    for (const TArtGroupRange& r : GroupARanges)
      for (int32_t id = r.Low; id <= r.High; ++id) mark(id, GroupA);
    for (const TArtGroupRange& r : GroupBRanges)
      for (int32_t id = r.Low; id <= r.High; ++id) mark(id, GroupB);
    for (int16_t id : GroupCArts) mark(id, GroupC);
    mark(2618, Art2618);
    mark(1022, Art1022);
    mark(1511, Art1511);
    // 3703 has no rule of its own and shares that of 1511.
    mark(3703, Art1511);
    mark(2308, Art2308);
    mark(2709, Art2709);
    mark(4071, Art4071);
    mark(1335, Art1335);
    return g;
  }();
  return groups;
}

// Two bands make one stage up to band 8; from band 9 on the stage stays at 5.
uint8_t GroupBStage(int32_t N) {
  if (N <= 2) return 1;
  if (N <= 4) return 2;
  if (N <= 6) return 3;
  if (N <= 8) return 4;
  return 5;
}

// The stage of art Id at level L with band N; Other: the rule for other
// fighters (1335 joins group C there).
uint8_t StageOf(int32_t Id, int32_t L, int32_t N, bool Other) {
  // The range test has to precede the array access. It also gives stage 1 to ids of five or more
  // digits that were not shortened beforehand.
  if (Id < 0 || Id >= 10000) return 1;
  switch (StageGroups()[size_t(Id)]) {
    case GroupA: return N <= 4 ? 1 : N <= 7 ? 2 : 3;
    case GroupB: return GroupBStage(N);
    case Art1335:
      // For the own character 1335 stays at stage 1 whatever its level; for other fighters it
      // falls through and reaches stage 2 at level 50.
      if (!Other) return 1;
      [[fallthrough]];
    case GroupC: return L < 50 ? 1 : 2;
    case Art2618: return N <= 5 ? 1 : 2;
    case Art1022: return uint8_t(N < 18 ? N : 18);
    case Art1511: return uint8_t(N < 8 ? N : 8);
    case Art2308: return uint8_t(N < 7 ? N : 7);
    // Band 10 adds a sixth stage; below it the steps are those of group B.
    case Art2709: return N >= 10 ? 6 : GroupBStage(N);
    case Art4071: return L <= 100 ? 1 : 2;
    default: return 1;
  }
}

}  // namespace

const TKFAttrRecord* TVW_KFManager::AttrOf(int32_t Id) const {
  if (!IsTableDigits(ArtIdDigits(Id))) return nullptr;
  const int32_t key = TableKey(Id);
  if (key < 0) {
    // A negative id of four or six characters keys itself; no art has one,
    // so the maps leave them to the plain scan.
    for (const TKFAttrRecord& r : KFAttrTable)
      if (r.Id == key) return &r;
    return nullptr;
  }
  // The map reaches only as far as its highest key, so a larger key simply has no row.
  if (key >= int32_t(FAttrIndex.size())) return nullptr;
  const int32_t i = FAttrIndex[size_t(key)];
  // The result points into KFAttrTable itself, so it must not be kept across a reload of the
  // table.
  return i >= 0 ? &KFAttrTable[size_t(i)] : nullptr;
}

const TCreatedArtRecord* TVW_KFManager::CreatedOf(int32_t Id) const {
  if (!IsCreatedDigits(ArtIdDigits(Id))) return nullptr;
  const int32_t key = CreatedKey(Id);
  if (key < 0 || key >= int32_t(FCreatedIndex.size())) return nullptr;
  // The first record with the id overall lies among the valid ones exactly
  // when any of them holds it.
  const int32_t i = FCreatedIndex[size_t(key)];
  // Only the first CreatedArtCount() records count as present, although the map may refer to later
  // ones. Taking the smaller of count and size also keeps the index inside the vector if the count
  // runs ahead.
  const int32_t valid = std::min<int32_t>(CreatedArtCount(), int32_t(FCreatedArts.size()));
  return i >= 0 && i < valid ? &FCreatedArts[size_t(i)] : nullptr;
}

// Usable before the manager exists; the name is then empty.
std::string ArtName(int32_t Id) { return KFManager ? KFManager->GetKFName(Id, 0) : std::string(); }

// The id's length picks the source: the name table for table arts, a player's or the manager's own
// list for self-created ones. An id that is not found gives an empty string, not an error.
std::string TVW_KFManager::GetKFName(int32_t Id, int32_t Owner) const {
  std::string name;
  const int32_t digits = ArtIdDigits(Id);
  if (IsTableDigits(digits)) {
    // Only six-digit ids can meet this test: 552116 / 100 is 5521, while the four-digit 5521 gives
    // 55 and goes on to the name table.
    if (Id / 100 >= 5500 && Id / 100 <= 5532) {
      GetSpecialMoveName(Id, name);
      return name;
    }
    const int32_t key = TableKey(Id);
    if (key < 0) {
      for (const TKFNameRecord& r : FNameTable)
        if (r.Id == key) return r.Name.Text();
      return name;
    }
    const int32_t i = key < int32_t(FNameIndex.size()) ? FNameIndex[size_t(key)] : -1;
    if (i >= 0) name = FNameTable[size_t(i)].Name.Text();
  } else if (IsCreatedDigits(digits)) {
    const int32_t key = CreatedKey(Id);
    // An Owner from 1 to 200 selects that owner's list, and a miss there gives an empty name
    // without trying the manager's list. Any other Owner, such as 0, reads the manager's list.
    if (Owner >= 1 && Owner <= 200) {
      if (!StageCtrl) return name;
      const auto owner = StageCtrl->FOwnerArts.find(Owner);
      if (owner == StageCtrl->FOwnerArts.end()) return name;
      for (const TCreatedArtRecord& r : owner->second)
        if (r.Id == key) return r.Name.Text();
    } else if (const TCreatedArtRecord* r = CreatedOf(Id)) {
      name = r->Name.Text();
    }
  }
  return name;
}

// The last two digits are the stage: 552116 is art 5521 at stage 16, entry 102. Name is written
// only when an entry exists, so the caller must start with the text it wants for a stage without a
// name.
void TVW_KFManager::GetSpecialMoveName(int32_t Id, std::string& Name) const {
  if (Id < 550001 || Id > 553217) return;
  const int32_t entry = SpecialMoveEntry(Id / 100, Id % 100);
  if (entry >= 0) Name = GB(SpecialMoveNames[entry]);
}

// Compares whole names with the name table and the valid part of the manager's self-created arts.
// The special move names and the lists of other owners are not searched.
bool TVW_KFManager::IsKFNameUsed(const std::string& Name) const {
  for (const TKFNameRecord& r : FNameTable)
    if (r.Name.Text() == Name) return true;
  const int32_t valid = std::min<int32_t>(CreatedArtCount(), int32_t(FCreatedArts.size()));
  for (int32_t i = 0; i < valid; ++i)
    if (FCreatedArts[size_t(i)].Name.Text() == Name) return true;
  return false;
}

// The meaning of the result depends on the kind of id: a row of KFAttrTable for a table art, but
// the category byte for a self-created one. It must therefore not be used as a row without knowing
// the kind. -1 means not found.
int32_t TVW_KFManager::IndexOfKF(int32_t Id) const {
  // The id's length is counted once and its map read directly: the row of
  // an attribute id is the map's entry itself.
  const int32_t digits = ArtIdDigits(Id);
  if (IsTableDigits(digits)) {
    const int32_t key = TableKey(Id);
    if (key >= 0 && key < int32_t(FAttrIndex.size())) return FAttrIndex[size_t(key)];
    // A key past the end of the map also arrives here; AttrOf then gives null and the result is
    // -1.
    const TKFAttrRecord* a = AttrOf(Id);  // negative keys: the plain scan
    // The distance from the start of the table is the row number.
    return a ? int32_t(a - KFAttrTable.data()) : -1;
  }
  if (!IsCreatedDigits(digits)) return -1;
  const int32_t key = CreatedKey(Id);
  if (key < 0 || key >= int32_t(FCreatedIndex.size())) return -1;
  const int32_t i = FCreatedIndex[size_t(key)];
  const int32_t valid = std::min<int32_t>(CreatedArtCount(), int32_t(FCreatedArts.size()));
  return i >= 0 && i < valid ? FCreatedArts[size_t(i)].CategoryByte : -1;
}

// Answers the same question as IndexOfKF, with the same two meanings of the result, but walks the
// tables and does not depend on the index maps being up to date.
int32_t TVW_KFManager::IndexOfKFByScan(int32_t Id) const {
  const int32_t digits = ArtIdDigits(Id);
  if (IsTableDigits(digits)) {
    const int32_t key = TableKey(Id);
    for (size_t i = 0; i < KFAttrTable.size(); ++i)
      if (KFAttrTable[i].Id == key) return int32_t(i);
  } else if (IsCreatedDigits(digits)) {
    const int32_t key = CreatedKey(Id);
    const int32_t valid = std::min<int32_t>(CreatedArtCount(), int32_t(FCreatedArts.size()));
    for (int32_t i = 0; i < valid; ++i)
      if (FCreatedArts[size_t(i)].Id == key) return FCreatedArts[size_t(i)].CategoryByte;
  }
  return -1;
}

uint8_t TVW_KFManager::GetKFKind(int32_t Id) const {
  // 3 follows from the id's length alone, without checking that such a self-created art exists. 0
  // is left for a table id that has no record.
  if (!IsTableDigits(ArtIdDigits(Id))) return 3;
  const TKFAttrRecord* a = AttrOf(Id);
  return a ? a->Kind : 0;
}

uint8_t TVW_KFManager::GetKFListFlag(int32_t Id) const {
  // As with the kind, 7 stands for any id that is not a table id, known or not.
  if (!IsTableDigits(ArtIdDigits(Id))) return 7;
  const TKFAttrRecord* a = AttrOf(Id);
  return a ? a->ListFlag : 0;
}

// Needs no length test: AttrOf gives null for a self-created id, so its class is 0.
uint8_t TVW_KFManager::GetKFClass(int32_t Id) const {
  const TKFAttrRecord* a = AttrOf(Id);
  return a ? a->Class : 0;
}

// The power is PowerA * Level^PowerB + PowerC: with 2, 2 and 5, level 10 gives 2 * 100 + 5 = 205.
// An art without a record gives -1.
double TVW_KFManager::GetKFPower(int32_t Id, int32_t Level) const {
  // Only table arts have a power; a self-created art's category byte is no
  // row of the attribute table.
  const TKFAttrRecord* a = AttrOf(Id);
  if (!a) return -1.0;
  const double b = a->PowerB;
  double lb;
  // An exponent of 0 makes the power independent of the level, and level 0 with a positive
  // exponent leaves just PowerC. Both are settled without calling pow.
  if (b == 0)
    lb = 1;
  else if (Level == 0 && b > 0)
    lb = 0;
  else
    lb = std::pow(double(Level), b);
  return double(a->PowerA) * lb + double(a->PowerC);
}

// Returns 0 both for an art that is not learned and when there is no own role. The id is compared
// as it is, without being cut to its key.
int32_t TVW_KFManager::GetLearnedLevel(int32_t Id) const {
  if (!OwnRole) return 0;
  for (const TWugonSlot& art : OwnRoleArts())
    if (art.Id == Id) return art.Level;
  return 0;
}

// An art the character has not learned is treated as level 1, so a stage is returned in that case
// too.
uint8_t TVW_KFManager::GetOwnEffectStage(int32_t Id) const {
  int32_t level = 1;
  if (OwnRole) {
    for (const TWugonSlot& art : OwnRoleArts())
      if (art.Id == Id) {
        level = art.Level;
        break;
      }
  }
  if (level == 0) level = 1;
  // The own band is level / 10 + 1, one above the band GetEffectStage uses from level 10 on. A
  // group A art at level 40 has band 5 and stage 2 here, but band 4 and stage 1 there.
  return StageOf(Id, level, level / 10 + 1, false);
}

uint8_t TVW_KFManager::GetEffectStage(int32_t Id, int32_t Level, int32_t* ShownLevel) const {
  // Drops the two extra digits of a six-digit id, so 110603 is looked up as art 1106.
  if (Id > 9999) Id /= 100;
  const int32_t level = Level == 0 ? 1 : Level;
  int32_t n = Level / 10;
  // A band below 1 (level 0 to 9, or a negative level) is band 1.
  if (n <= 0) n = 1;
  // The caller may pass null. The level handed back is the one used for the stage, so level 0 is
  // reported as 1.
  if (ShownLevel) *ShownLevel = level;
  return StageOf(Id, level, n, true);
}

uint8_t TVW_KFManager::GetCreatedArtCategory(int32_t Id) const {
  const int32_t key = Id < 1000000 ? Id : Id / 100;
  if (key < 0 || key >= int32_t(FCreatedIndex.size())) return 0;
  const int32_t i = FCreatedIndex[size_t(key)];
  const int32_t valid = std::min<int32_t>(CreatedArtCount(), int32_t(FCreatedArts.size()));
  // The category is shifted up by one so that 0 can mean that there is no such art; a stored byte
  // of 0 is returned as 1.
  return i >= 0 && i < valid ? uint8_t(FCreatedArts[size_t(i)].CategoryByte + 1) : 0;
}

// Sets EffectSpeed from the level of art 3004 of the player being tracked. A player other than
// SpeedTargetId, or an id of 0 or less, puts it back to 10.
void TVW_KFManager::UpdateEffectSpeed(int32_t PlayerId) {
  if (PlayerId != SpeedTargetId || PlayerId <= 0) {
    EffectSpeed = 10;
    return;
  }
  // Limits the loop to entries that are both counted and really present in ArtValues.
  const size_t n = std::min<size_t>(ArtValueCount, ArtValues.size());
  for (size_t i = 0; i < n; ++i) {
    const TKFArtValue& v = ArtValues[i];
    // The first entry that matches player and art decides; later ones are not looked at.
    if (v.PlayerId != PlayerId || v.ArtId != 3004) continue;
    const int32_t level = v.Level;
    // The upper bounds are exclusive except the last: level 79 gives 6, 80 gives 4, 299 gives 2,
    // and 300 to 600 give 0.
    if (level < 20) EffectSpeed = 10;
    else if (level < 40) EffectSpeed = 9;
    else if (level < 60) EffectSpeed = 8;
    else if (level < 80) EffectSpeed = 6;
    else if (level < 100) EffectSpeed = 4;
    else if (level < 300) EffectSpeed = 2;
    else if (level <= 600) EffectSpeed = 0;
    return;  // above 600 the speed stays
  }
  // Reached when the player has no entry for art 3004, so that a value set earlier does not
  // linger.
  EffectSpeed = 10;
}
