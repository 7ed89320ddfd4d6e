// The scene's share of a battle: the battle controller's request values
// before the client asks for a battle, and the battle state filled from the
// server's start message (the opponent, the end rules, the buildings of a
// headquarters battlefield read from the grid files).
#include <algorithm>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "engine/wb_util_bytes.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/building_grid.h"
#include "scene/housing_maps.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/random.h"
#include "role/wb_role_type.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "world/vehicle_state.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

constexpr int32_t NonPlayerIdBase = 100000000;
constexpr int32_t SeedLimit = 113465536;
constexpr size_t GridFileSize = 12000;
// One type byte, one 2-byte number and three 4-byte numbers: 1 + 2 + 12 = 15.
constexpr size_t SideEntrySize = 15;
// A 2-byte NPC code, a name length byte, 20 name bytes, then the two bytes at 23 and 24; byte 25
// is not read here.
constexpr size_t FighterEntrySize = 26;

// Offsets in a 26-byte end rule (side record). The first nine bytes, the
// 16-bit value and the 32-bit value after them are the rule's conditions;
// byte 16 of side A holds the start message's side-A value (the end mode).
constexpr size_t RuleKindDead = 2;     // 16-bit: a fighter kind that lies dead
constexpr size_t RuleByte = 4;         // a byte value
constexpr size_t RuleSeconds = 5;      // 16-bit number: the time limit
constexpr size_t RuleGoal = 7;         // two bytes: a goal cell
constexpr size_t RuleKindHurt = 10;    // 16-bit value
constexpr size_t RuleHurtLife = 12;    // 32-bit value
// Lies outside the bytes ClearRuleConditions resets, and no condition entry writes it.
constexpr size_t RuleSideValue = 16;


// Stores the low byte first and drops everything above 16 bits: 300 becomes 44, 1. A negative
// number passed through uint32_t keeps its 16-bit two's complement pattern.
void Put16(uint8_t* Rule, size_t Offset, uint32_t Value) {
  Rule[Offset] = uint8_t(Value);
  Rule[Offset + 1] = uint8_t(Value >> 8);
}

void Put32(uint8_t* Rule, size_t Offset, uint32_t Value) {
  for (size_t i = 0; i < 4; ++i) Rule[Offset + i] = uint8_t(Value >> (8 * i));
}

// Clears the conditions of a rule (its first nine bytes, the 16-bit and
// the 32-bit value), keeping the rest.
void ClearRuleConditions(uint8_t* Rule) {
  // Covers offsets 0 to 8, so the two flag bytes at 0 and 1 go as well and have to be set again
  // afterwards. Bytes 9 and 16 keep their values.
  std::memset(Rule, 0, 9);
  Put16(Rule, RuleKindHurt, 0);
  Put32(Rule, RuleHurtLife, 0);
}

// One 15-byte condition entry of an event battle (type byte, int16 at 1,
// int32 at 3, 7 and 11) into a rule; SideB selects the second side's
// types. Values beyond what their field holds are skipped.
void ApplySideEntry(uint8_t* Rule, const std::string& Entry, bool SideB) {
  // The read helpers below take positions counted from 1, while Entry[0] counts from 0; position 2
  // is therefore the int16 at offset 1.
  if (Entry.size() < SideEntrySize) return;
  const uint8_t type = uint8_t(Entry[0]);
  const int32_t word = int16_t(ReadWord16At(Entry, 2));
  const int32_t value = ReadInt32At(Entry, 4);
  // The time limit is type 2 for side A but type 3 for side B, hence the shared helper. A value
  // outside 0 to 65535 leaves the field as it was.
  auto wordNumber = [&] {
    if (value >= 0 && value < 65536) Put16(Rule, RuleSeconds, uint32_t(value));
  };
  // Type 1 means the same for both sides, so it is handled before they part. Side A knows only
  // types 1 and 2 and returns early.
  if (type == 1) Put16(Rule, RuleKindDead, uint32_t(word));
  if (!SideB) {
    if (type == 2) wordNumber();
    return;
  }
  switch (type) {
    case 2:
      if (value >= 0 && value < 256) Rule[RuleByte] = uint8_t(value);
      break;
    case 3: wordNumber(); break;
    case 4: {
      // Each half of the goal cell is checked by itself: with a = 40 and b = 300 the first byte
      // becomes 40 and the second keeps its old value.
      const int32_t a = ReadInt32At(Entry, 8), b = ReadInt32At(Entry, 12);
      if (a >= 0 && a <= 255) Rule[RuleGoal] = uint8_t(a);
      if (b >= 0 && b <= 255) Rule[RuleGoal + 1] = uint8_t(b);
      break;
    }
    case 5:
      // No range check is needed here: the 16-bit and 32-bit fields hold whatever the entry's own
      // numbers can be.
      Put16(Rule, RuleKindHurt, uint32_t(word));
      Put32(Rule, RuleHurtLife, uint32_t(value));
      break;
    default: break;
  }
}

// The name of fighter number No: the event object's name when Object is
// not 0, else the NPC table row No; empty for an object or a row beyond
// the tables.
std::string FighterName(int32_t No, uint16_t Object) {
  // An event object takes precedence over the table row, even when its name cannot be looked up
  // because the object array does not exist.
  if (Object != 0) return MirtObjArray ? MirtObjArray->GetName(Object) : std::string();
  if (No <= 0 || No >= NpcTableRows) return std::string();
  return NpcTableA[No].Name.Text();
}

// The scripted battle record of effect row Row, nullptr when the map's
// table has no such row.
const TMirt_War* ScriptedBattle(int32_t Row) {
  // The result points into the event pack's own row, so it must not be freed or kept beyond that
  // row. Callers put an empty record in its place when it is nullptr.
  if (!EventPack || !EventPack->Effects.At(Row))
    return nullptr;
  return &EventPack->Effects.At(Row)->FBattle;
}

bool InTeamNotLeader(const Twb_Man& Own) {
  return Own.FGroup && !Own.FIsGroupLeader;
}

}  // namespace

void LoadBattleNames(const std::string& FileName) {
  if (!DZ) return;
  // Set before the archive is opened, so the battle controller gets the data folder even when no
  // names are found.
  DZ->FDataPath = DataFolder;
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(DataFolder + "rol\\Lim.mrg");
  // Only the bare name counts: "\rol\55012.xxx" looks up entry "55012", whatever the folder or
  // extension. A missing archive and a missing entry both end as size -1.
  const int32_t index = archive ? archive->IndexOf(EntryNameOfPath(FileName)) : -1;
  const int32_t size = index < 0 ? -1 : archive->GetSize(index);
  if (size <= 0) return;
  // A short entry gives what it has; the rest of the records stays.
  const int32_t count = std::min<int32_t>(size, int32_t(sizeof(DZ->FBattleNames)));
  // Reads straight through the name records from the first byte of the first one; the capped count
  // keeps a longer entry from running past them.
  archive->ReadAt(index, &DZ->FBattleNames[0][0], count, 0);
}

bool ReadBattleGrid(const std::string& FileName, std::string& Bytes) {
  // Checking the size first avoids reading a wrong file and leaves Bytes untouched. The second
  // check catches a read that came back short; Bytes has been replaced by then.
  if (Files::FileSize(FileName) != int64_t(GridFileSize)) return false;
  Bytes = Files::ReadAll(FileName);
  return Bytes.size() == GridFileSize;
}

// --- Before the request ---------------------------------------------------------

namespace {

// Step 2 of both preparations: the ground by the scene mode.
void ChooseBattleGround(const Twb_SceneCtrl& Scene) {
  // Callers have already checked DZ. Without an own man the position counts as (0, 0).
  const Twb_Man* own = OwnMan();
  const int32_t x = own ? own->GetX() : 0, y = own ? own->GetY() : 0;
  switch (Scene.FSceneMode) {
    case TSceneMode::OpenMap:
      DZ->FBattleKind = 4;
      if (MirtDraw) {
        // Has to run before FBattleGround is read, as that field carries its result.
        MirtDraw->ComputeBattleGround(uint16_t(x), uint16_t(y), own ? own->FDirection : 0);
        DZ->FBattleNumber = MirtDraw->FBattleGround;
      }
      break;
    case TSceneMode::Town:
      DZ->FBattleKind = 1;
      // Map number times 100 plus the field: field 3 of map 12 gives 1203. Without a scene the
      // field counts as 0.
      DZ->FBattleNumber = (SceneHandle ? SceneHandle->NearestBattleField(x, y) : 0) + Scene.FMapNo * 100;
      break;
    case TSceneMode::HqMap:
      DZ->FBattleKind = 5;
      DZ->FBattleNumber = Scene.FMapNo;
      break;
    default: break;
  }
}

// Runs at the end of both preparations and draws a new seed for each, which StartScriptBattle then
// sends with its request.
void SetSidesAndSeed(uint8_t SideA, uint8_t SideB) {
  DZ->FReqSubKind = SideA;
  DZ->FReqMode = SideB;
  DZ->FBattleSeed = Random(SeedLimit);
}

void SetStartValues(uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind) {
  DZ->FReqFlag = StartKind;
  DZ->FReqOption = StartFlag;
  DZ->FReqTargetIsPlayer = TargetKind;
}

void SetSeaGround() {
  DZ->FBattleKind = 8;
  DZ->FBattleNumber = 990200;
}

}  // namespace

void Twb_SceneCtrl::PrepareBattle(int32_t& Target, uint8_t StartKind, uint8_t StartFlag,
                                  uint8_t TargetKind, uint8_t SideA, uint8_t SideB) {
  if (!DZ) return;
  SetStartValues(StartKind, StartFlag, TargetKind);
  // Target is the caller's variable, so 123 comes back as 100000123, and a second call with the
  // same variable would raise it again. The sum is made unsigned so that a large id wraps instead
  // of overflowing a signed number.
  if (TargetKind == 0) Target = int32_t(uint32_t(Target) + NonPlayerIdBase);
  ChooseBattleGround(*this);
  // Must follow ChooseBattleGround, whose kind and number it replaces.
  if (FMapNo == 1801) SetSeaGround();
  SetSidesAndSeed(SideA, SideB);
}

void Twb_SceneCtrl::PrepareScriptBattle(uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind,
                                        uint8_t SideA, uint8_t SideB) {
  if (!DZ) return;
  SetStartValues(StartKind, StartFlag, TargetKind);
  ChooseBattleGround(*this);
  // These two maps belong to the 98xx group below but keep the ground chosen by the scene mode,
  // 9852 only while no ships are present. The early return is what keeps the sea ground away from
  // them.
  if (FMapNo == 9851 || (FMapNo == 9852 && !VehicleState().ShipsPresent())) {
    SetSidesAndSeed(SideA, SideB);
    return;
  }
  if (FMapNo == 1801 || FMapNo / 100 == 98) {
    SetSeaGround();
    // Maps 9800 to 9899 also look at the own ship: kinds 1 and 2 change the number from 990200 to
    // 990300, while the battle kind stays 8.
    if (FMapNo / 100 == 98) {
      const TVehicleState& vehicles = VehicleState();
      const uint8_t kind = vehicles.ShipKind(vehicles.OwnShipId());
      if (kind == 1 || kind == 2) DZ->FBattleNumber = 990300;
    }
  }
  SetSidesAndSeed(SideA, SideB);
}

void Twb_SceneCtrl::StartScriptBattle(int32_t Row, int32_t, int32_t, uint8_t, int32_t ObjectNo) {
  if (!DZ || Row < 0 || Row >= TMirt_Effect::MaxRows || ObjectNo < 0 ||
      ObjectNo >= TMirt_objArray::kCapacity)
    return;
  const uint8_t objectType = MirtObjArray ? MirtObjArray->GetType(ObjectNo) : 0;
  // An object of type 3 gives target kind 2, any other or none gives 0. The two sides passed as 0
  // are provisional and are set again below.
  PrepareScriptBattle(1, 1, objectType == 3 ? 2 : 0, 0, 0);
  // Stands in for a row that does not exist, so the code below needs no null checks.
  const TMirt_War empty;
  const TMirt_War* war = ScriptedBattle(Row);
  const TMirt_War& w = war ? *war : empty;
  // Without a battle id the ground picked by PrepareScriptBattle stays and only the sides change.
  // With one, the script's own battle replaces that ground as kind 3.
  if (w.FBattleId == 0) {
    DZ->FReqSubKind = w.FGroundFlag ? 1 : 0;
    DZ->FReqMode = w.FGroundFlag ? 3 : 0;
  } else {
    DZ->FBattleKind = 3;
    DZ->FBattleNumber = w.FBattleId;
  }
  if (DZ->FBattleKind == 3) {
    DZ->FReqSubKind = 0;
    DZ->FReqMode = 1;
    // Must come before the next line, which takes the sub kind from the first byte of the loaded
    // names. Battle 55012 is fixed at sub kind 1 whatever that byte says, and sub kind 1 turns
    // mode 1 into mode 3.
    LoadBattleNames(DataFolder + "\\rol\\" + std::to_string(DZ->FBattleNumber) + ".xxx");
    DZ->FReqSubKind = DZ->FBattleNumber == 55012 ? 1 : DZ->FBattleNames[0][0];
    if (DZ->FReqSubKind == 1) DZ->FReqMode = 3;
  }
  const int32_t creature = objectType == 3 && HunterManager ? HunterManager->FCaughtId : 0;
  // The battle controller's values are set by now even when there is no sender; only the request
  // is left out.
  if (!MsgSender) return;
  const uint8_t options[6] = {DZ->FReqFlag,   DZ->FReqOption,  DZ->FReqTargetIsPlayer,
                              DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
  MsgSender->SendStartBattle(0, options, DZ->FBattleNumber, DZ->FBattleSeed, uint16_t(Row),
                             uint16_t(creature));
}

// --- The battle state from the start message -------------------------------------

namespace {

// Battle kinds 11, 15 and 12 on maps 999901-999903: the grid file's
// buildings, then the battle pieces the stage controller holds.
void SetupGridBattle(Twb_SceneCtrl& Scene, TDZ_Fight& Fight, uint8_t Kind) {
  static constexpr struct {
    int32_t From, To;
  } Maps[] = {{999901, 9601}, {999911, 9601}, {999902, 9602}, {999912, 9602}, {999903, 9603},
              {999913, 9603}, {999914, 9604}, {999915, 9605}};
  // No target number is itself in the From column, so a map is changed at most once; one not
  // listed stays as it is.
  for (const auto& m : Maps)
    if (Fight.FMapId == m.From) Fight.FMapId = m.To;
  if (const Twb_Man* own = OwnMan()) Fight.FBattleId = own->FId;
  // The file number is the map's place after 9600: map 9603 gives 3, so "dat\Bomb3.dat" for kind
  // 15 and "dat\NpcRace3.dat" for the others.
  const int32_t n = Fight.FMapId % 9600;
  if (n >= 1 && n <= 5) {
    const std::string file =
        DataFolder + (Kind == 15 ? "dat\\Bomb" : "dat\\NpcRace") + std::to_string(n) + ".dat";
    std::string grid;
    if (ReadBattleGrid(file, grid)) {
      // Comes before the buildings are placed, because loading the battlefield clears the zone
      // buildings. Without a valid grid file neither step is done.
      Scene.LoadHqBattlefield(Fight.FMapId);
      // The 12,000 bytes make 3,000 records. A record whose first byte is 0 is an empty slot, and
      // the fourth byte of a record is not used.
      for (size_t r = 0; r + 4 <= grid.size(); r += 4)
        if (grid[r] != 0)
          HousingMaps().PlaceBuilding(uint8_t(grid[r]), uint8_t(grid[r + 1]), uint8_t(grid[r + 2]));
      HousingMaps().PlaceFixedBuildings();
    }
  }
  if (!StageCtrl) return;
  int32_t placed = 0;
  // The pieces are numbered from 1. Those with id 0 or a cell outside the grid are passed over and
  // not counted; the second one placed sets FManyPieces.
  for (int32_t i = 1; i <= 12; ++i) {
    const Twb_StageCtrl::TBattlePiece& piece = StageCtrl->FBattlePieces[i];
    if (piece.Id == 0 || piece.Col > TDZ_Fight::kGridMax || piece.Row > TDZ_Fight::kGridMax) continue;
    Fight.Cell(piece.Row, piece.Col).FPiece = piece.Id;
    if (++placed >= 2) Fight.FManyPieces = 1;
  }
}

}  // namespace

void Twb_SceneCtrl::LoadHqBattlefield(int32_t Map) {
  TLayoutEditor* hq = HousingMaps().LoadBattlefield(Map);
  if (!hq) return;
  if (Twb_Man* own = OwnMan()) {
    const int32_t x = own->GetX(), y = own->GetY();
    int32_t nx = x, ny = y;
    // Without a map control a blocked position cannot be moved, so the old one is reported as the
    // new one.
    if (hq->IsPixelBlocked(x, y) && MapCtrl) MapCtrl->SnapToFreeGridCell(nx, ny);
    ReportCorrectedPosition(x, y, nx, ny);
    if (MapCtrl) {
      MapCtrl->SetMapSize(hq->MapWidth(), hq->MapHeight());
      MapCtrl->CenterOn(nx, ny);
    }
  }
  // Leaves the zone without buildings, so callers place theirs only after this method returns.
  HousingMaps().ClearZoneBuildings();
}

bool Twb_SceneCtrl::SetupBattleState(int32_t BattleNo, bool Flag7, uint8_t Value8, uint8_t SideMode,
                                     uint8_t BattleKind, uint8_t Value11, uint8_t BattleType,
                                     int32_t BattleMap, int32_t Value17, uint16_t ObjectIndex) {
  if (!DZ_Fight || ObjectIndex >= TMirt_Effect::MaxRows) return false;
  TDZ_Fight& fight = *DZ_Fight;
  fight.FHostFlag = Flag7;
  fight.FOwnSide = Value8;
  fight.FSpreadMode = SideMode;
  fight.FBattleKind = BattleKind;
  fight.FMapId = BattleMap;
  fight.FSubKind = BattleType;
  fight.FBattleId = BattleNo;
  fight.FEventBattleNo = 0;
  // Map 999902 becomes 9602, and the battle id becomes the own man's id. The fighter below is
  // still worked out from BattleNo, not from the replaced id.
  if (BattleKind == 13 && BattleMap >= 999901 && BattleMap <= 999903) {
    fight.FMapId = 9601 + (BattleMap - 999901);
    if (const Twb_Man* own = OwnMan()) fight.FBattleId = own->FId;
    LoadHqBattlefield(fight.FMapId);
    HousingMaps().PlaceFixedBuildings();
  } else if (BattleKind == 13 && BattleMap == 13600) {
    fight.FMapId = 136;
  }
  if (BattleKind == 11 || BattleKind == 15 ||
      (BattleKind == 12 && BattleMap >= 999901 && BattleMap <= 999903))
    SetupGridBattle(*this, fight, BattleKind);
  for (uint8_t* rule : fight.FEndRules) ClearRuleConditions(rule);
  // Both flags lie in the nine bytes just cleared, so they can only be set after the loop.
  fight.FEndRules[1][0] = 1;
  fight.FEndRules[0][1] = 1;
  fight.FEndRules[0][RuleSideValue] = Value11;
  if (BattleType != 5 && BattleType != 6 && BattleType != 8 && (SideMode == 0 || SideMode == 2)) {
    fight.FGroupCount = 1;
    fight.FSpawnCount = 1;
    TNpcGroupRd& group = fight.FGroups[0];
    group = TNpcGroupRd{};
    // The non-player base of 100,000,000 is a multiple of 100,000, so it drops out of the
    // remainder: 100000123 and 123 both give 123.
    const int32_t number = BattleNo % 100000;
    group.FNpcCode = uint16_t(number);
    group.FEventObjNo = ObjectIndex;
    group.FCustomNames.Set(FighterName(number, ObjectIndex));
    group.FMemberCount = 1;
  }
  fight.FSeed = Value17;
  return true;
}

bool Twb_SceneCtrl::SetupEventBattle(int32_t BattleNo, uint16_t EventBattleNo, int32_t Value17,
                                     uint8_t Value8, uint8_t Flag7, int32_t BattleMap,
                                     uint8_t BattleKind, uint8_t Value11, uint8_t BattleType,
                                     uint8_t SideMode) {
  if (!DZ_Fight || EventBattleNo >= TMirt_Effect::MaxRows) return false;
  TDZ_Fight& fight = *DZ_Fight;
  const TMirt_War empty;
  const TMirt_War* war = ScriptedBattle(EventBattleNo);
  const TMirt_War& w = war ? *war : empty;
  fight.FHostFlag = Flag7 == 1;
  fight.FOwnSide = Value8;
  fight.FSpreadMode = SideMode;
  fight.FEventBattleNo = EventBattleNo;
  fight.FSubKind = BattleType;
  fight.FBattleId = BattleNo;
  fight.FBattleKind = BattleKind;
  fight.FMapId = BattleMap;
  // Clears the rules whole, bytes 9 and 16 included, unlike SetupBattleState, so the side-A value
  // has to be written after this.
  std::memset(fight.FEndRules, 0, sizeof(fight.FEndRules));
  fight.FEndRules[0][1] = 1;
  // The entries write from offset 2 upwards and so leave the flags at 0 and 1 alone. When two
  // entries set the same field, the later one wins.
  for (const std::string& entry : w.FNamesA) ApplySideEntry(fight.FEndRules[0], entry, false);
  fight.FEndRules[1][0] = 1;
  for (const std::string& entry : w.FNamesB) ApplySideEntry(fight.FEndRules[1], entry, true);
  fight.FEndRules[0][RuleSideValue] = Value11;
  if (BattleKind == 1 || BattleKind == 4 || BattleKind == 8 || BattleKind == 12) {
    fight.FGround1 = w.FGround1;
    fight.FGround2 = w.FGroundFlag == 1 ? w.FGround2 : 0;
    // In spread modes other than 0 and 2 the fighter groups are not filled here.
    if (SideMode == 0 || SideMode == 2) FillEventFighters(fight, w);
  }
  fight.FSeed = Value17;
  SetBattleFollowUps(BattleType, BattleMap, EventBattleNo);
  return true;
}

void Twb_SceneCtrl::FillEventFighters(TDZ_Fight& Fight, const TMirt_War& War) {
  int32_t count = 0, total = 0;
  for (const std::string& entry : War.FFighters) {
    // The group count is stored in one byte, hence the limit of 255. A short entry ends the list;
    // the entries after it are not read.
    if (count >= 255 || entry.size() < FighterEntrySize) break;
    TNpcGroupRd& group = Fight.FGroups[count++];
    group = TNpcGroupRd{};
    group.FNpcCode = ReadWord16At(entry, 1);
    // The name is a short string: its length byte, then up to 20 characters.
    group.FCustomNames.Set(entry.substr(3, std::min<size_t>(uint8_t(entry[2]), 20)));
    group.FByte = uint8_t(entry[23]);
    group.FMemberCount = uint8_t(entry[24]);
    total += group.FMemberCount;
  }
  const Twb_Man* own = OwnMan();
  const Twb_Group* team = own && GroupManager ? GroupManager->FOwnGroup : nullptr;
  const bool beginner = OwnRole && OwnRoleBattleExpLow() <= 500;
  // A player with at most 500 in this experience value and no team, or an empty one, meets only
  // the first group. Three groups of two members, counted as 3 and 6, become 1 and 1.
  if (count > 0 && beginner && (!team || team->FCount == 0)) {
    count = 1;
    total = 1;
  }
  Fight.FGroupCount = uint8_t(count);
  Fight.FSpawnCount = total;
}

void Twb_SceneCtrl::SetBattleFollowUps(uint8_t BattleType, int32_t BattleMap, uint16_t Row) {
  if (!EventPack) return;
  TMirt_EventPack& pack = *EventPack;
  // Battle types 5, 6 and 8 have no follow-up events outside maps 5601 to 5708, and this path
  // sends the server nothing.
  if ((BattleType == 5 || BattleType == 6 || BattleType == 8) &&
      !(BattleMap >= 5601 && BattleMap <= 5708)) {
    pack.FWinEvent = pack.FLoseEvent = -1;
    pack.FWaitResult = 0;
    return;
  }
  const TMirt_Effect* row = pack.Effects.At(Row);
  pack.FWinEvent = row ? row->FBattle.WinEvent : -1;
  pack.FLoseEvent = row ? row->FBattle.LoseEvent : -1;
  const bool anyEvent = pack.FWinEvent != -1 || pack.FLoseEvent != -1;
  pack.FWaitResult = 0;
  // Type 6 gets this far only on maps 5601 to 5708. It does not wait for a result even when the
  // row names events, though their numbers stay in the pack.
  if (BattleType == 6 || !anyEvent) {
    if (MsgSender) MsgSender->SendAvailable(5);
    return;
  }
  const Twb_Man* own = OwnMan();
  // A team member who is not the leader keeps the event numbers but neither waits for the result
  // nor reports as unavailable.
  if (own && InTeamNotLeader(*own)) return;
  pack.FWaitResult = 1;
  if (MsgSender) MsgSender->SendUnavailable(5);
}
