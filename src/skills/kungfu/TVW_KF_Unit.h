#pragma once
// The martial-art data manager: one instance, made at the first display
// initialisation and kept for the run, through which the client learns the
// names, kinds, categories, power and effect stages of the martial arts, the
// self-created arts, and whether the own character may learn an art. It
// loads the three martial-art tables of the data folder and opens the effect
// and picture archives of the effects.
//
// Art ids are classified by their number of decimal digits: 4 an art of the
// tables, 5 a self-created art, 6 and 7 such an id times 100 plus an effect
// stage (looked up as the id div 100); any other count is unknown.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/record_bytes.h"
#include "skills/kungfu/teach_block.h"

class Twb_MrgFile;
class TVW_KFHandle;

// One row of dat\KFAtr.dat (77 bytes); the bytes not listed are not read.
struct TKFAttrRecord {
  int32_t Id = 0;              // 0
  uint8_t BattleByte = 0;      // 4
  uint8_t Category1 = 0;       // 7, 1..15, 0 none
  uint8_t Category2 = 0;       // 8
  uint8_t Category3 = 0;       // 9
  float PowerA = 0;            // 28
  float PowerB = 0;            // 32
  float PowerC = 0;            // 36
  int16_t BattleUseMask = 0;   // 64
  uint8_t Class = 0;           // 72
  uint8_t Kind = 0;            // 73
  uint8_t ListFlag = 0;        // 76
};
constexpr size_t KFAttrRecordSize = 77;

// One row of dat\KFName.dat (35 bytes): the art id and its GB name.
struct TKFNameRecord {
  int32_t Id = 0;
  TShortString<30> Name;
};
constexpr size_t KFNameRecordSize = 35;

// One row of dat\KFLearn.dat (86 bytes): the learning requirements of an art.
struct TKFLearnRecord {
  uint16_t Id = 0;               // 1
  int16_t Sect = 0;              // 4, 0 any
  uint8_t GenderRule = 0;        // 6
  int16_t MinGoodEvil = 0;       // 7
  int16_t MaxGoodEvil = 0;       // 9
  uint8_t ForbiddenSkill = 0;    // 11
  uint8_t SkillCode[3] = {};     // 12
  uint8_t SkillLevel[3] = {};    // 15
  uint8_t BasicSkill[2] = {};    // 18
  uint16_t BasicLevel[2] = {};   // 20
  uint16_t PrereqArt[3] = {};    // 24
  uint16_t PrereqLevel[3] = {};  // 30
  uint8_t AttrCode[8] = {};      // 36
  int32_t AttrValue[8] = {};     // 46
  int32_t ItemLow = 0;           // 78, 0 no item required
  int32_t ItemHigh = 0;          // 82
};
constexpr size_t KFLearnRecordSize = 86;

// One self-created art (24 bytes), the same on the wire and in memory.
struct TCreatedArtRecord {
  uint16_t Id = 0;            // 5 digits
  uint8_t CategoryByte = 0;   // the category minus one
  uint8_t Kept = 0;
  uint8_t Lights[4] = {};     // light numbers of the four effect components
  uint8_t Sound = 0;
  TShortString<14> Name;
};
constexpr size_t CreatedArtRecordSize = 24;
// The self-created art table comes in chunks of this many records: message
// 182 sub-code 3 the first, sub-codes 21-27 the seven after it.
constexpr int32_t CreatedArtChunkRecords = 2700;
// The most records the table keeps: its eight chunks, far more arts than
// the players of a server create. Sub-code 16 appends a record for every new
// id, so a server sending new ids would otherwise grow the table by a record
// a message, up to one record for every id there is; past the bound a new
// record is not kept and the records held stay as they are.
constexpr size_t CreatedArtTableMost = 8 * size_t(CreatedArtChunkRecords);

// One entry of the battle art list: a player's art and its level.
struct TKFArtValue {
  int32_t PlayerId = 0;
  uint16_t ArtId = 0;
  uint16_t Level = 0;
};

// One effect slot: the art asked for, the owner (0 on the map, a fighter's
// index or index + 1000 in battle, 1-200 selects that owner's self-created
// arts), the path kind copied from the loaded handle (-1 after a reset) and
// the variant (every caller passes 0).
struct TKFEffectSlot {
  int32_t ArtId = -1;
  int32_t Owner = 0;
  int32_t PathKind = -1;
  int32_t Variant = 0;
};

// One entry of the ability banners: the fighter id (0 free) and its frame.
struct TKFShowEntry {
  int32_t FighterId = 0;
  int32_t Frame = 0;
};

// The table files: a uint16 count, then the records. Each reader keeps the
// whole records the bytes hold and answers false when they are fewer than
// the count (or the count itself is cut short).
bool ReadKFAttrTable(const std::string& Bytes, std::vector<TKFAttrRecord>& Table);
bool ReadKFNameTable(const std::string& Bytes, std::vector<TKFNameRecord>& Table);
bool ReadKFLearnTable(const std::string& Bytes, std::vector<TKFLearnRecord>& Table);
// A self-created art record at the reader's position; EReadError when cut short.
TCreatedArtRecord ReadCreatedArtRecord(RecordReader& Reader);

// The number of characters of Id's decimal text (the sign counts). Every
// art look-up asks it first, over ids of mixed lengths: a count of the
// powers of ten reached, with no branch to mispredict and no division.
inline int32_t ArtIdDigits(int32_t Id) {
  constexpr int64_t Tens[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  const int64_t v = Id < 0 ? -int64_t(Id) : Id;
  int32_t digits = Id < 0 ? 2 : 1;
  for (const int64_t ten : Tens) digits += v >= ten ? 1 : 0;
  return digits;
}
// The 1-based position of the last Ch in the first 255 characters of Text;
// 0 when it does not occur.
int32_t LastCharPos(char Ch, const std::string& Text);

// The teaching block rides along: the manager only stores it.
class TVW_KFManager : public TTeachBlock {
public:
  // Create: reads dat\KFName.dat (skipped silently when missing),
  // dat\KFLearn.dat (the box "no KFLearn.dat" when missing) and dat\KFAtr.dat
  // (required: EInOutError naming it when missing, which ends the start),
  // then opens the nineteen effect and picture archives. A table shorter
  // than its count keeps its whole records and logs an error line.
  TVW_KFManager();
  ~TVW_KFManager();
  TVW_KFManager(const TVW_KFManager&) = delete;
  TVW_KFManager& operator=(const TVW_KFManager&) = delete;

  // --- Look-ups -------------------------------------------------------------
  // The display name of an art; empty when unknown. Owner 1..200 selects that
  // owner's self-created arts of the stage controller; 0 otherwise.
  std::string GetKFName(int32_t Id, int32_t Owner = 0) const;
  // The move name of a Special art at a stage (550001..553217); Name is left
  // as it is for any other id or stage.
  void GetSpecialMoveName(int32_t Id, std::string& Name) const;
  // Whether Name (bytes) is the name of a table art or a self-created art.
  bool IsKFNameUsed(const std::string& Name) const;
  // 4 or 6 digits: the attribute table index, -1 unknown. 5 or 7 digits: the
  // category-minus-one byte of the self-created art, -1 unknown. Else -1.
  int32_t IndexOfKF(int32_t Id) const;
  // The same by the plain first-match scan of the tables; the reference the
  // id maps are measured against.
  int32_t IndexOfKFByScan(int32_t Id) const;
  uint8_t GetKFKind(int32_t Id) const;      // 4/6: Kind, 0 unknown; else 3
  uint8_t GetKFListFlag(int32_t Id) const;  // 4/6: ListFlag, 0 unknown; else 7
  uint8_t GetKFClass(int32_t Id) const;     // 4/6: Class; 0 otherwise
  // PowerA x Level^PowerB + PowerC of a 4- or 6-digit art; -1.0 unknown.
  double GetKFPower(int32_t Id, int32_t Level) const;
  // The effect stage (1..18) of an art at the own character's level.
  uint8_t GetOwnEffectStage(int32_t Id) const;
  // The effect stage at Level for other fighters; ShownLevel gets Level, 1
  // when Level is 0.
  uint8_t GetEffectStage(int32_t Id, int32_t Level, int32_t* ShownLevel = nullptr) const;
  // The own level of an art (first learned entry with the id); 0 none.
  int32_t GetLearnedLevel(int32_t Id) const;
  // The category of a self-created art (5 or 7 digits); 0 unknown.
  uint8_t GetCreatedArtCategory(int32_t Id) const;

  // EffectSpeed from the battle art list for the player the battle scene
  // set in SpeedTargetId.
  void UpdateEffectSpeed(int32_t PlayerId);
  // Refusal: empty when the own character may learn the art (4-digit id),
  // else the text of the first unmet requirement.
  void CheckLearnRequirement(int32_t Id, std::string& Refusal) const;
  // Empties the effect slots, frees the handles and clears the picture cache.
  void ClearKFEffects();
  // No slot is in use any more (the battle's end): the next new effect takes
  // slot 0 and replaces its handle; the slots' keys leave the search with
  // the count, so no effect is found in a slot that another takes over.
  void ClearEffectCount();

  // --- Effects (TVW_KF_Unit_effects.cpp) --------------------------------------
  // The slot (0..1999) of the effect of (ArtId, Variant, Owner), loaded into
  // a new slot when none matches; EffectKind gets the effect kind of the
  // slot's path kind and the art's overrides, derived anew on every call
  // (unchanged for a path kind without one). Makes the shared banner object
  // when there is none. When 2000 slots have been taken the count starts
  // again at slot 0, whose handle is replaced.
  int32_t LoadKFEffect(int32_t ArtId, int32_t& EffectKind, int32_t Variant, int32_t Owner);
  // One additive playback step of slot Index from (X1, Y1) toward (X2, Y2);
  // true when the effect completed a run, and the slot is then rewound.
  // An index without a handle does nothing.
  bool StartKFEffect(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Index);
  // The same with colour-keyed drawing; Flag is not used.
  bool StartKFEffectPlain(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Index,
                          int32_t Flag);
  // Back to the start of the opening (the battle scene cuts effects short so).
  void RewindKFEffect(int32_t Index);
  // The slot the search of LoadKFEffect finds, -1 none: through the slot
  // index, and by the plain scan of the slots that the index replaces.
  int32_t FindKFEffect(int32_t ArtId, int32_t Variant, int32_t Owner) const;
  int32_t FindKFEffectByScan(int32_t ArtId, int32_t Variant, int32_t Owner) const;
  // The effect name an art is stored under.
  static int32_t EffectNameOf(int32_t ArtId);
  TVW_KFHandle* Handle(int32_t Index) const;

  static constexpr int32_t EffectSlotCount = 2000;
  static constexpr int32_t ShowTableSize = 500;
  TKFEffectSlot EffectSlots[EffectSlotCount];
  std::vector<std::unique_ptr<TVW_KFHandle>> EffectHandles;
  TKFShowEntry ShowTable[ShowTableSize];

  // --- Tables -----------------------------------------------------------------
  // Every change of a table goes through these, so the id maps stay true.
  void SetAttrTable(std::vector<TKFAttrRecord> Table);
  void SetNameTable(std::vector<TKFNameRecord> Table);
  void SetLearnTable(std::vector<TKFLearnRecord> Table);
  void SetCreatedArt(size_t Index, const TCreatedArtRecord& Record);
  // A chunk of the table read in place: records Base.. of the table become
  // Count records read from Reader and the table ends after them (records
  // past the table's bound left out). The id map is mended from Base on
  // rather than rebuilt, so eight chunks cost one pass over their records.
  void ReadCreatedArts(size_t Base, size_t Count, RecordReader& Reader);
  const std::vector<TKFNameRecord>& NameTable() const { return FNameTable; }
  const std::vector<TKFLearnRecord>& LearnTable() const { return FLearnTable; }
  const std::vector<TCreatedArtRecord>& CreatedArts() const { return FCreatedArts; }

  int32_t EffectCount = 0;
  uint8_t ArtValueCount = 0;
  int32_t EffectSpeed = 0;  // 10 = normal
  int32_t SpeedTargetId = 0;
  std::vector<TKFArtValue> ArtValues;

private:
  struct TSlotIndex;
  // Derives the effect kind of slot Index (steps after the search).
  void DeriveEffectKind(int32_t Index, int32_t& EffectKind) const;
  void LoadSlot(int32_t Index, int32_t ArtId, int32_t Owner);
  std::unique_ptr<TSlotIndex> FSlotIndex;
  void RebuildAttrMap();
  void RebuildNameMap();
  void RebuildLearnMap();
  // The id map's part for the records from Base on: UnmapCreatedFrom before
  // those records change, MapCreatedFrom after.
  void UnmapCreatedFrom(size_t Base);
  void MapCreatedFrom(size_t Base);
  // The attribute record of a 4- or 6-digit id; nullptr for unknown ids and
  // every other digit count.
  const TKFAttrRecord* AttrOf(int32_t Id) const;
  // The self-created art record of a 5- or 7-digit id among the valid
  // records; nullptr when none.
  const TCreatedArtRecord* CreatedOf(int32_t Id) const;

  std::vector<TKFNameRecord> FNameTable;
  std::vector<TKFLearnRecord> FLearnTable;
  std::vector<TCreatedArtRecord> FCreatedArts;  // at most CreatedArtTableMost
  // First-match maps: by the key 0..9999 (attribute and name tables), by
  // the uint16 art id (requirements, self-created arts); -1 none.
  std::vector<int32_t> FAttrIndex, FNameIndex, FLearnIndex, FCreatedIndex;
};

// The attribute table, in file order; callers read rows by IndexOfKF.
extern std::vector<TKFAttrRecord> KFAttrTable;
// The effect archives dat\KKF.dat .. dat\KKF10.dat and the picture archives
// pic\KongFu.mrg .. pic\KongFu9.mrg, open for the run.
constexpr int KFEffectArchiveCount = 10;
constexpr int KFPictureArchiveCount = 9;
extern std::unique_ptr<Twb_MrgFile> KFEffectArchives[KFEffectArchiveCount];
extern std::unique_ptr<Twb_MrgFile> KFPictureArchives[KFPictureArchiveCount];
// The picture archives (1-based) in the order a martial-art picture is
// looked up: KongFu2.mrg first, then 9 down to 3, KongFu.mrg last.
constexpr int KFPictureSearchOrder[KFPictureArchiveCount] = {2, 9, 8, 7, 6, 5, 4, 3, 1};

extern std::unique_ptr<TVW_KFManager> KFManager;
