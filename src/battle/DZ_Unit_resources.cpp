// The battle's read-only data: the random table, the battle pictures from
// the ten battle archives and the sea-monster pictures, and the scripted
// maps of the four rol\ archives with their limit records.
#include <algorithm>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_log.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/record_bytes.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/TVW_Scene.h"
#include "skills/kungfu/TVW_KF_Unit.h"

namespace {

// The position in this list is the archive's slot in FArchives. PictureSearch and kMonsterSlot
// address archives by that number, so reordering the names changes both the search order and the
// archive used for the sea monsters.
const char* const kArchiveNames[10] = {
    "FightPic\\FightPic.mrg", "FightPic\\FightP2.mrg", "FightPic\\Chip2g.mrg",
    "FightPic\\Fight3t.mrg",  "FightPic\\FightP3.mrg", "FightPic\\FightM.mrg",
    "Pic\\Tenth.mrg",         "Pic\\FightN.mrg",       "Pic\\Twelve.mrg",
    "Pic\\FightO.mrg"};
// Slot 5 is FightPic\FightM.mrg in the list above.
constexpr int kMonsterSlot = 5;

using PictureField = std::unique_ptr<TMyImage> TDZ::*;
// Pairs a picture name with a pointer to the TDZ member that owns the picture, so one table drives
// both the loading loop and the freeing loop.
struct NamedPicture {
  const char* Name;
  PictureField Field;
};

// The battle pictures before FPicSet, in the order they are made.
const NamedPicture kPictures[] = {
    {"Chip2", &TDZ::FPicChip2},       {"Table2", &TDZ::FPicTable2},     {"bone", &TDZ::FPicBone},
    {"Obj0", &TDZ::FPicObj0},         {"092", &TDZ::FPic092},           {"048", &TDZ::FPic048},
    {"110", &TDZ::FPic110},           {"TalkWin2", &TDZ::FPicTalkWin2}, {"T010", &TDZ::FPicT010},
    {"arrow1", &TDZ::FPicArrow1},     {"aBone", &TDZ::FPicABone},       {"B10200", &TDZ::FPicB10200},
    {"B11200", &TDZ::FPicB11200},     {"Table4", &TDZ::FPicTable4},     {"217", &TDZ::FPic217},
    {"Chip2g", &TDZ::FPicChip2g},     {"Table5a", &TDZ::FPicTable5a},   {"Table6a", &TDZ::FPicTable6a},
    {"Tiger", &TDZ::FPicTiger},       {"Bk916", &TDZ::FPicBk916},       {"Beast1", &TDZ::FPicBeast1},
    {"Bar1", &TDZ::FPicBar1},         {"Break3", &TDZ::FPicBreak3},     {"Table7", &TDZ::FPicTable7},
    {"003", &TDZ::FPic003},           {"Table8", &TDZ::FPicTable8},     {"Table9", &TDZ::FPicTable9},
    {"LifeBtn1", &TDZ::FPicLifeBtn1}, {"Life05", &TDZ::FPicLife05},     {"Life06", &TDZ::FPicLife06},
    {"Life07", &TDZ::FPicLife07},     {"Table10", &TDZ::FPicTable10},   {"KBut28", &TDZ::FPicKBut28},
    {"cwugon29", &TDZ::FPicCwugon29}, {"Status9", &TDZ::FPicStatus9},   {"t00920", &TDZ::FPicT00920},
    {"t00921", &TDZ::FPicT00921},     {"t00922", &TDZ::FPicT00922}};

// Kept apart from kPictures because LoadMonsterPictures makes these on its own and skips the
// fields already filled.
const NamedPicture kMonsters[] = {
    {"Dinosaur", &TDZ::FPicDinosaur}, {"Taco", &TDZ::FPicTaco},   {"Taco1", &TDZ::FPicTaco1},
    {"Taco2", &TDZ::FPicTaco2},       {"Taco3", &TDZ::FPicTaco3}, {"Lizard", &TDZ::FPicLizard},
    {"Wood", &TDZ::FPicWood},         {"Smoke", &TDZ::FPicSmoke}, {"Fire", &TDZ::FPicFire}};

// An archive of the data folder; one that cannot be read counts as empty.
std::unique_ptr<Twb_MrgFile> OpenArchive(const std::string& DataPath, const std::string& Name) {
  // The two parts are joined as they are, so DataPath must already end in its separator.
  return Twb_MrgFile::OpenOptional(DataPath + Name);
}

// The bytes of entry Name of an archive under the data folder; false when
// the archive or the entry is missing.
bool ReadRolEntry(const std::string& DataPath, const std::string& Archive, const std::string& Name,
                  std::string& Bytes) {
  std::unique_ptr<Twb_MrgFile> file = OpenArchive(DataPath, Archive);
  // A missing archive and a missing entry both end up as size -1, so a single test covers them. On
  // false, Bytes is left as the caller passed it.
  const int32_t index = file ? file->IndexOf(Name) : -1;
  const int32_t size = index < 0 ? -1 : file->GetSize(index);
  if (size < 0) return false;
  Bytes.assign(size_t(size), '\0');
  // An empty entry is still a success: Bytes becomes empty and there is nothing to read.
  if (size > 0) file->ReadAt(index, Bytes.data(), size, 0);
  return true;
}

}  // namespace

// The indices are swapped on the way: field cell [j][i] goes to terrain cell [i][j], four bytes
// each. FGridMax is the last index, not a count, and has to be set before this is called.
void CopySceneCells(const TSceneBattleField& Field, TDZ_Fight& Fight) {
  for (int32_t i = 0; i <= Fight.FGridMax; ++i)
    for (int32_t j = 0; j <= Fight.FGridMax; ++j) std::memcpy(Fight.FTerrain[i][j], Field.Cells[j][i], 4);
}

// The arithmetic counts positions from 1, with 0 for no match. For "rol\12.rol" the slash is at 4
// and the dot at 7, so two characters from offset 4 give "12". With no dot, or nothing between
// slash and dot, the result is empty.
std::string EntryNameOfPath(const std::string& Path) {
  const int32_t slash = LastCharPos('\\', Path), dot = LastCharPos('.', Path);
  if (dot <= slash + 1) return std::string();
  return Path.substr(size_t(slash), size_t(dot - slash - 1));
}

void ReadRandomTable(const std::string& Bytes, uint8_t (&Table)[256 * 256]) {
  // Whole 256-byte records only, and no more than 256 of them.
  const size_t records = std::min<size_t>(Bytes.size() / 256, 256);
  // An input of 1000 bytes gives 3 records, so 768 bytes are copied and the rest of the table
  // keeps its former contents.
  std::memcpy(Table, Bytes.data(), records * 256);
}

// Each record takes 8 bytes, of which the first five are used: row, column, a 16-bit template and
// the side. A trailing part of a record is dropped, so 20 bytes give 2 records.
void ReadMapRoles(const std::string& Entry, TDZ_Fight& Fight) {
  const size_t n = Entry.size() / 8;
  RecordReader in(Entry);
  for (size_t i = 0; i < n; ++i) {
    TMapRole& role = Fight.FMapRoles[i];
    in.Seek(i * 8);
    role.FRow = in.U8();
    role.FCol = in.U8();
    role.FTemplate = in.U16();
    role.FSide = in.U8();
    // A role outside rows and columns 0 to 150 stays in the role list but marks no cell.
    if (role.FRow < 151 && role.FCol < 151) {
      TCellRd& cell = Fight.Cell(role.FRow, role.FCol);
      cell.FNpcCode = role.FTemplate;
      cell.FNpcCamp = role.FSide;
    }
    // The test comes after the storing, so the record with template 0 that ends the list is itself
    // written. Index 249 is the last one filled, which limits the list to 250 roles.
    if (role.FTemplate == 0 || i >= 249) break;
  }
}

// At most 64 lines of 8 bytes are copied; lines beyond the entry's end keep what they held.
void ReadMapTalk(const std::string& Entry, TDZ_Fight& Fight) {
  const size_t n = std::min<size_t>(Entry.size() / 8, 64);
  for (size_t i = 0; i < n; ++i) std::memcpy(Fight.FTalk[i], Entry.data() + i * 8, 8);
}

void ReadMapBehaviours(const std::string& Entry, TDZ_Fight& Fight) {
  const size_t n = std::min<size_t>(Entry.size() / 32, TDZ_Fight::kCampSlots);
  for (size_t i = 0; i < n; ++i) std::memcpy(Fight.FBehaviourBlocks[i], Entry.data() + i * 32, 32);
}

// The record is a length byte, ten name bytes and a slot byte, 12 in all. Name and Slot are filled
// in even when a slot above 9 is refused, so the caller can log them; a short entry leaves both
// unchanged.
bool ReadSceneRecord(const std::string& Entry, std::string& Name, uint8_t& Slot) {
  if (Entry.size() < 12) return false;
  RecordReader in(Entry);
  TShortString<10> name;
  in.Bytes(name.FBytes, sizeof name.FBytes);
  Slot = in.U8();
  Name = name.Text();
  return Slot <= 9;
}

// One leading "g" is dropped before the conversion, so "g12" and "12" both give 12.
int32_t SceneNumberOfName(const std::string& Name) {
  return StrToInt(!Name.empty() && Name[0] == 'g' ? Name.substr(1) : Name);
}

// The pointers are borrowed and copied at the time of the call. Archives must therefore be opened
// before this runs, and a slot that is closed then goes in as null. The order is not the slot
// order: slot 1 leads and slot 0 comes last.
TPictureSearch TDZ::PictureSearch() const {
  TPictureSearch search;
  Twb_MrgFile* kongFu = KFPictureArchives[0].get();
  Twb_MrgFile* kongFu3 = KFPictureArchives[2].get();
  Twb_MrgFile* scene = ScenePicArchive.get();
  search.Order = {FArchives[1].get(), kongFu,           scene,
                  FArchives[9].get(), FArchives[8].get(), FArchives[7].get(),
                  FArchives[6].get(), FArchives[5].get(), FArchives[4].get(),
                  FArchives[3].get(), FArchives[2].get(), kongFu3,
                  FArchives[0].get()};
  search.Fallback = scene;
  return search;
}

// A missing file is passed over silently. The table is written only after the read has finished,
// so an exception while reading shows the message and leaves the table as it was.
void TDZ::LoadRandomTable() {
  const std::string path = FDataPath + "FightDat\\RandomTab.Dat";
  if (!Files::FileExists(path)) return;
  try {
    ReadOnlyFile file(path);
    const size_t size = size_t(std::min<int64_t>(file.Size(), int64_t(sizeof FRandomTable)));
    std::string bytes(size, '\0');
    if (size) file.ReadAt(0, bytes.data(), size);
    ReadRandomTable(bytes, FRandomTable);
  } catch (const Exception&) {
    ShowMessage("RandomTab.Dat Error");
  }
}

// The archives are opened first because the search copies their pointers, and they are released
// only once the last picture is made.
void TDZ::LoadBattlePictures() {
  for (int i = 0; i < 10; ++i) FArchives[i] = OpenArchive(FDataPath, kArchiveNames[i]);
  const TPictureSearch search = PictureSearch();
  auto make = [&](const char* Name) { return std::make_unique<TMyImage>(Name, 1, search); };
  for (const NamedPicture& p : kPictures) this->*p.Field = make(p.Name);
  FPicSet[0] = make("t00923");
  for (int i = 1; i <= 6; ++i) FPicSet[i] = make(("nBArt" + std::to_string(i)).c_str());
  FPicSet[7] = make("Twelve1");
  FPicSet[8] = make("Twelve2");
  // Together the loops fill FPicSet 0 to 22 without a gap: Twelve21 to Twelve25 go to 18 to 22,
  // Twelve13 to Twelve20 to 9 to 16, and Twelve12 to 17.
  for (int i = 21; i <= 25; ++i) FPicSet[i - 3] = make(("Twelve" + std::to_string(i)).c_str());
  FPicTable30s = make("Table30s");
  for (int i = 13; i <= 20; ++i) FPicSet[i - 4] = make(("Twelve" + std::to_string(i)).c_str());
  FPicSet[17] = make("Twelve12");
  FPicM9_004 = make("m9_004");
  for (auto& archive : FArchives) archive.reset();
}

// LoadBattlePictures leaves the archive slots empty, so the monster archive is opened again here.
// Only empty fields are filled, which makes a repeated call keep the pictures already loaded.
void TDZ::LoadMonsterPictures() {
  if (!FArchives[kMonsterSlot]) FArchives[kMonsterSlot] = OpenArchive(FDataPath, kArchiveNames[kMonsterSlot]);
  const TPictureSearch search = PictureSearch();
  for (const NamedPicture& p : kMonsters)
    if (!(this->*p.Field)) this->*p.Field = std::make_unique<TMyImage>(p.Name, 1, search);
  FArchives[kMonsterSlot].reset();
}

void TDZ::FreeBattlePictures() {
  // Every field is emptied, not only the sea monsters': nothing may draw a
  // freed picture between a deactivation and the next activation.
  for (const NamedPicture& p : kPictures) (this->*p.Field).reset();
  for (const NamedPicture& p : kMonsters) (this->*p.Field).reset();
  // These pictures are in neither table, so each needs its own reset here.
  for (auto& picture : FPicSet) picture.reset();
  FPicTable30s.reset();
  FPicM9_004.reset();
}

void TDZ::LoadScriptedMap(const std::string& Path) {
  LoadMapRoles(Path);
  LoadMapTalk(Path);
  LoadMapScene(Path);
  LoadMapBehaviours(Path);
  LoadBattleLimits(Path);
  // Must follow LoadBattleLimits, which fills FEndRules; the flag is byte 17 of the first limit
  // record. If the map has no limit entry, the flag comes from whatever the rules held before.
  if (DZ_Fight) DZ_Fight->FScriptFlag = DZ_Fight->FEndRules[0][17];
}

// The fight is tested first, so without one the archive is not even opened. The talk and behaviour
// loaders work the same way.
void TDZ::LoadMapRoles(const std::string& Path) {
  std::string entry;
  if (DZ_Fight && ReadRolEntry(FDataPath, "rol\\Rol.mrg", EntryNameOfPath(Path), entry))
    ReadMapRoles(entry, *DZ_Fight);
}

void TDZ::LoadMapTalk(const std::string& Path) {
  std::string entry;
  if (DZ_Fight && ReadRolEntry(FDataPath, "rol\\Tlk.mrg", EntryNameOfPath(Path), entry))
    ReadMapTalk(entry, *DZ_Fight);
}

void TDZ::LoadMapBehaviours(const std::string& Path) {
  std::string entry;
  if (DZ_Fight && ReadRolEntry(FDataPath, "rol\\Beh.mrg", EntryNameOfPath(Path), entry))
    ReadMapBehaviours(entry, *DZ_Fight);
}

void TDZ::LoadMapScene(const std::string& Path) {
  std::string entry, name;
  uint8_t slot = 0;
  if (!DZ_Fight || !ReadRolEntry(FDataPath, "rol\\Sce.mrg", EntryNameOfPath(Path), entry)) return;
  if (!ReadSceneRecord(entry, name, slot)) {
    LogError("battle scene " + name + ": slot " + std::to_string(slot) + " refused");
    return;
  }
  // The slot and the scene number are set even when there is no SceneHandle to load the scene's
  // field from.
  FSceneSlot = slot;
  TDZ_Fight& fight = *DZ_Fight;
  fight.FSceneNo = SceneNumberOfName(name);
  if (!SceneHandle) return;
  SceneHandle->LoadScene(name);
  // Checked after LoadScene, since the fields belong to the scene just loaded. An absent field
  // leaves the fight's size, offsets and terrain unchanged.
  if (FSceneSlot >= SceneHandle->FBattleFieldCount || size_t(FSceneSlot) >= SceneHandle->FBattleFields.size())
    return;
  const TSceneBattleField& field = SceneHandle->FBattleFields[FSceneSlot];
  // With X1 = 200 and X2 = 1000 the width is 900 and the offset -200.
  fight.FMapWidth = field.X2 - field.X1 + 100;
  fight.FMapHeight = field.Y2 - field.Y1 + 100;
  fight.FSceneOffsetX = -field.X1;
  fight.FSceneOffsetY = -field.Y1;
  // The grids end at 250.
  fight.FGridMax = uint8_t(std::min<int32_t>(field.CellCount, TDZ_Fight::kGridMax));
  // Needs the FGridMax set just above, which bounds the copy.
  CopySceneCells(field, fight);
}

// Up to two records of 26 bytes are taken. An entry of 40 bytes fills the first and leaves the
// second as it was.
void TDZ::LoadBattleLimits(const std::string& FileName) {
  std::string entry;
  if (!DZ_Fight || !ReadRolEntry(FDataPath, "rol\\Lim.mrg", EntryNameOfPath(FileName), entry)) return;
  // Whole records only.
  for (size_t k = 0; k < 2 && entry.size() >= (k + 1) * 26; ++k)
    std::memcpy(DZ_Fight->FEndRules[k], entry.data() + k * 26, 26);
}
