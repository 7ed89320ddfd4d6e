// The war mode's combat events and ground objects: what the server decided
// written into the fighters, the hero slots, the display and the scene's
// weather; the objects on the cells, the ground effects, the buildings and
// the own camp's marks.
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "contests/warkind19_body.h"
#include "engine/SarnSound.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "world/wb_npc.h"

namespace warkind19 {

namespace {

// The tick of the last "headquarters under attack" notice.
uint32_t HeadquartersNoticeTick = 0;
// Tells "no notice yet" apart from a notice at tick 0, so the first attack is announced whatever
// the clock shows.
bool HeadquartersNoticed = false;

// The camp-1 fighter with the id among First .. count - 1, -1 when none.
int32_t CampOneIndex(int32_t Id, int32_t First) {
  // First lets a caller leave out record 0, the own fighter: MoveWarFighter passes 1, the others
  // 0. The second bound of the loop keeps a large FSlotCount1 inside the array.
  if (!DZ_Fight) return -1;
  const TDZ_Fight& f = *DZ_Fight;
  for (int32_t i = First; i < f.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i)
    if (f.FFighters1[i].FPresent && f.FFighters1[i].FId == Id) return i;
  return -1;
}

// Turns the fighter's cell into window pixels under the present view. With a cell at pixel X 500
// and FViewX 100 the result is 500 - 81 - 100 = 319. FCellX and FCellY must be set before the
// call, and FHomeX is what the camera is centred on afterwards.
void PlaceOnCell(TDZ_Fight& Fight, Human& F) {
  const TCellRd& cell = Fight.Cell(F.FCellX, F.FCellY);
  F.FHomeX = F.FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  F.FHomeY = F.FScreenY = cell.FPixelY - 91 - Fight.FViewY;
}

// 8: lives.
void OnLives(TWarBody& B) {
  // The body is a run of id and life pairs up to its end. Both values are read before any test, so
  // a pair that is skipped still moves the reader on to the next.
  while (B.More()) {
    const int32_t id = B.Value();
    const int32_t life = B.Value();
    if (!DZ_Fight) continue;
    TDZ_Fight& fight = *DZ_Fight;
    if (id >= CampTwoIds) {
      const int32_t index = CampTwoIndex(id);
      if (index < 0) continue;
      Human& f = fight.FFighters2[index];
      // A fighter whose life is already below 1 stays as it is; a late pair cannot raise it again.
      if (f.FLife < 1) continue;
      // The comparisons need the old life, so they stand before FLife is overwritten.
      if (life < f.FLife) f.FHurt = 1;
      if (life > f.FLife) f.FHealed = 1;
      const int32_t kind = f.FCharId;
      const int32_t map = OwnMapNo();
      if (In(map, 17001, 17003) && In(kind, 60328, 60332)) {
        // Losses of kind 60328 are announced at most once in 10001 ticks, however many hits
        // arrive; healing is not announced.
        if (kind == 60328 && life < f.FLife &&
            (!HeadquartersNoticed || TickClock - HeadquartersNoticeTick >= 10001)) {
          Notice("「总督府」遭受攻击！", 1);
          HeadquartersNoticeTick = TickClock;
          HeadquartersNoticed = true;
        }
        // A fallen building loses its record index: kind 60330 clears entry 60330 - 60327 = 3.
        // OnCampTwoEnters puts the index there when the building enters.
        if (life < 1 && DZ) DZ->FZoneValues[kind - 60327] = -1;
        if (Warkind19Form) Warkind19Form->UpdateStructureLook(index, life, 0);
      }
      // On this map the two kinds are buildings 6 and 7: 60880 - 60874 = 6.
      if (map == 17340 && (kind == 60880 || kind == 60881)) {
        if (life < 1 && DZ) DZ->FZoneValues[kind - 60874] = -1;
        if (Warkind19Form) Warkind19Form->UpdateStructureLook(index, life, kind - 60874);
      }
      // Taken before the new life is stored, and positive for a loss: from 100 to 70 gives 30,
      // from 70 to 100 gives -30.
      f.FLifeDelta = f.FLife - life;
      f.FLife = life;
      f.FLifeChanged = 1;
      fight.CheckFighterDeath(index, 2);
      if (life < 1) {
        // Clears commands 1-74 and leaves entry 0 alone. OnCampTwoCommands sets the same entries.
        std::memset(f.FWarFlags + 1, 0, 74);
        fight.ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
      }
      continue;
    }
    const int32_t i = CampOneIndex(id, 0);
    if (i < 0) continue;
    Human& f = fight.FFighters1[i];
    if (f.FLife >= 1) {
      if (life < f.FLife) f.FHurt = 1;
      if (life > f.FLife) f.FHealed = 1;
      f.FLifeDelta = f.FLife - life;
      f.FLife = life;
      // The hero slot keeps its own copy of the life, which has to follow; a slot number of 0
      // means the fighter has none.
      if (const int32_t s = FindDotaHeroSlot(id)) DotaHeroSlots[s].Vitals.Qi = life;
      // A life above the known maximum raises the maximum, so the life does not exceed it.
      if (f.FMaxLife < life) f.FMaxLife = life;
      f.FLifeChanged = 1;
      fight.CheckFighterDeath(i, 1);
    }
    fight.FLifeUpdated = 1;
  }
}

}  // namespace

// Takes the fighter off its old cell, moves it on the grid, turns it, and settles it on the new
// cell. The start is the recorded cell for camp 2, but the message's own start cell for camp 1. An
// unknown id changes nothing.
void MoveWarFighter(int32_t Id, int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  const uint8_t tx = TDZ_Fight::GridCoordinate(ToX), ty = TDZ_Fight::GridCoordinate(ToY);
  const uint8_t fx = TDZ_Fight::GridCoordinate(FromX), fy = TDZ_Fight::GridCoordinate(FromY);
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  int32_t index = -1, camp = 0;
  if (Id >= CampTwoIds) {
    index = CampTwoIndex(Id);
    camp = 2;
  } else {
    index = CampOneIndex(Id, 1);  // never the own fighter
    camp = 1;
  }
  if (index < 0) return;
  Human& f = camp == 2 ? fight.FFighters2[index] : fight.FFighters1[index];
  const uint8_t ox = camp == 2 ? f.FCellX : fx, oy = camp == 2 ? f.FCellY : fy;
  // Works from the old cell, so it has to run before FCellX and FCellY change further down.
  fight.CalcMoveRange(ox, oy, f.FCamp, false, f.FMoveRange);
  fight.ReleaseCells(1, ox, camp == 2 ? f.FFootprint : 0, f.FCamp, oy);
  // A real change of cell uses up the move and draws a new key below 0.1; a message naming the
  // same cell leaves both values alone.
  if (ox != tx || oy != ty) {
    f.FMoveLeft = 0;
    f.FMoveKey = RandomFraction();
  }
  MoveFighterOnGrid(0, tx, ty, index, camp, oy, ox);
  const TCellRd& from = fight.Cell(ox, oy);
  const TCellRd& to = fight.Cell(tx, ty);
  // The facing is worked out from the pixel positions of the two cells, with the present facing as
  // a further input.
  f.FFacing = BattleDirection8(from.FPixelX, from.FPixelY, f.FFacing, to.FPixelY, to.FPixelX);
  // From here the record holds the new cell, which PlaceOnCell and OccupyCells both read.
  f.FCellX = tx, f.FCellY = ty;
  PlaceOnCell(fight, f);
  f.FActionFrame = 0;
  f.FActionArg = 1;
  f.FArrived = 0;
  if (camp == 1) MoveAttachedCompanion(index);
  // A dead fighter takes no cells. A camp-2 fighter also takes none when its camp's value on the
  // target cell is 61 or more, although it is still drawn there.
  if (!f.FDead && (camp == 1 || to.FOccupancy[f.FCamp] < 61))
    fight.OccupyCells(1, f.FCellX, camp == 2 ? f.FFootprint : 0, f.FCamp, f.FCellY);
  if (camp == 2) fight.FCamp2Moved = 1;
  else fight.FCamp1Moved = 1;
}

namespace {

// 24: a skill used.
void OnSkillUse(TWarBody& B) {
  // Reads the id, the skill code and two cells, the target and the aim. For the own fighter the
  // frame and art are left alone; the others get them from here.
  const int32_t id = B.Value();
  const uint16_t code = B.Word();
  // Each value has its own initializer because these run from left to right. As arguments of one
  // call the reads could happen in another order and swap X with Y.
  const uint8_t x1 = TDZ_Fight::GridCoordinate(B.Word()), y1 = TDZ_Fight::GridCoordinate(B.Word());
  const uint8_t x2 = TDZ_Fight::GridCoordinate(B.Word()), y2 = TDZ_Fight::GridCoordinate(B.Word());
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  auto act = [&](Human& F) {
    F.FActionKind = 4;
    F.FTargetX = x1, F.FTargetY = y1;
    F.FAimX = x2, F.FAimY = y2;
  };
  if (id >= CampTwoIds) {
    const int32_t index = CampTwoIndex(id);
    if (index < 0) return;
    Human& f = fight.FFighters2[index];
    f.FActionFrame = 0;
    f.FActionArg = 3;
    f.FEffectPending = 1;
    // The art number is the code followed by 01: code 4089 gives 408901, the form the battle mode
    // compares with.
    f.FArtCode = code * 100 + 1;
    act(f);
    // A camp-2 skill uses up the move as well, with a new key below 0.1.
    f.FMoveLeft = 0;
    f.FMoveKey = RandomFraction();
    return;
  }
  const int32_t i = CampOneIndex(id, 0);
  if (i < 0) return;
  Human& f = fight.FFighters1[i];
  if (f.FReactionFlag) f.FReactionCounter = 1;
  if (i != 0) {
    f.FActionFrame = 0;
    f.FActionArg = 3;
    f.FEffectPending = 1;
    f.FArtCode = code * 100 + 1;
  }
  if (id == OwnCharacterId() && Warkind19Form) Warkind19Form->OnSkillUsed(code);
  // The manager is made the first time a skill needs it. The ticks kept in DZ are set apart from
  // this, as DZ may be null while the weather still changes.
  auto weather = [](uint8_t Kind) {
    if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
    WeatherManager->SetWeather(Kind, 2);
    if (SceneCtrl) SceneCtrl->FBattleWeatherOn = 1;
  };
  switch (code) {
    case 4083: case 4100: case 4117:
      weather(8);
      if (DZ) DZ->FWeatherTime = TickClock;
      PlaySoundEffect("sound004", true);
      break;
    case 4093: case 4109:
      weather(7);
      if (DZ) DZ->FWeatherTime = TickClock;
      PlaySoundEffect("lighten", true);
      break;
    case 4118:
      weather(9);
      // The scene's lightning flashes from now on.
      if (SceneCtrl) {
        SceneCtrl->FThunder = 1;
        SceneCtrl->FThunderTime = TickClock;
      }
      if (DZ) DZ->FRainTime = TickClock;
      PlaySoundEffect("sound002", true);
      break;
    case 4089: case 4091: case 4157: case 4253:
      // For the own fighter the press on the map is ended and the window returns to state 0, in
      // which MoveAllowed lets the hero walk again.
      if (i == 0) {
        fight.ClickMap(0, 0, 1);
        if (Warkind19Form) Warkind19Form->FMode = 0;
      }
      break;
    case 4090:
      if (DZ) ++DZ->FAmmoUses;
      PlaySoundEffect("Ammu08", true);
      break;
    case 4098:
      if (DZ) {
        DZ->FStormOn = 1;
        DZ->FStormTime = TickClock;
        ++DZ->FBladeStorms;
      }
      break;
    default: break;
  }
  // Runs last for camp 1, so the target and aim of the message stand after whatever ClickMap did.
  act(f);
}

// 33: a plain attack.
void OnPlainAttack(TWarBody& B) {
  const int32_t id = B.Value();
  const uint8_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
  const uint8_t facing = B.Byte();
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human* f = nullptr;
  bool camp2 = false;
  if (id >= CampTwoIds) {
    const int32_t index = CampTwoIndex(id);
    if (index < 0) return;
    f = &fight.FFighters2[index];
    camp2 = true;
  } else {
    const int32_t i = CampOneIndex(id, 0);
    if (i < 0) return;
    f = &fight.FFighters1[i];
    if (f->FReactionFlag) f->FReactionCounter = 1;
    // The own fighter takes nothing more from this message than the reaction counter above.
    if (i == 0) return;
  }
  f->FActionFrame = 0;
  // The camps use different pairs of values: 2 with action kind 5 for camp 2, 3 with action kind 8
  // for camp 1.
  f->FActionArg = camp2 ? 2 : 3;
  f->FEffectPending = 1;
  f->FArtCode = 801201;
  f->FActionKind = camp2 ? 5 : 8;
  // A plain attack names one cell, which serves as both target and aim.
  f->FTargetX = f->FAimX = x;
  f->FTargetY = f->FAimY = y;
  f->FFacing = facing;
  if (camp2) {
    f->FMoveLeft = 0;
    f->FMoveKey = RandomFraction();
  }
}

// 34: a fighter set on a cell.
void OnSetOnCell(TWarBody& B) {
  const int32_t id = B.Value();
  const uint8_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (id >= CampTwoIds) {
    // The record of the id's index, present or not: the server puts it back.
    const int32_t index = CampTwoSlot(id);
    if (index < 0) return;
    Human& f = fight.FFighters2[index];
    // The release goes by the recorded cell and must come before the new one is written, or the
    // old cells would stay taken.
    fight.ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
    f.FCellX = x, f.FCellY = y;
    PlaceOnCell(fight, f);
    f.FPresent = 1;
    if (!f.FDead) fight.OccupyCells(1, x, f.FFootprint, f.FCamp, y);
  } else {
    const int32_t i = CampOneIndex(id, 0);
    if (i < 0) return;
    Human& f = fight.FFighters1[i];
    f.FOffGrid = 0;  // a fallen own hero watched until now
    fight.ReleaseCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
    f.FCellX = x, f.FCellY = y;
    PlaceOnCell(fight, f);
    if (!f.FDead) fight.OccupyCells(1, x, 0, f.FCamp, y);
    if (i == 0) {
      // The size byte may say more than the grid holds: cells 0-250 at most.
      const int32_t last = std::min<int32_t>(fight.FGridMax, TDZ_Fight::kGridMax);
      // The on-screen marks are wiped before the camera moves, because they belong to the old
      // view.
      for (int32_t cx = 0; cx <= last; ++cx)
        for (int32_t cy = 0; cy <= last; ++cy) fight.Cell(cx, cy).FOnScreen = 0;
      fight.CenterCamera(f.FHomeX, f.FHomeY);
    }
  }
  // Reached only when a record was found and moved; an unknown id raises no flags.
  RaiseRefreshFlags(fight);
}

// 35: a camp-2 fighter enters.
void OnCampTwoEnters(TWarBody& B) {
  // The message has two forms. The id alone fills the record from the NPC table; the long form
  // adds camp, cell, facing, speed, owner and lives, which then replace the table's values.
  // Reading and checking come first, so a body that is too short or holds a negative life leaves
  // the fight untouched.
  const int32_t id = B.Value();
  const bool more = B.More();
  uint8_t camp = 0, cx = 0, cy = 0, facing = 0, speed = 0;
  int32_t owner = 0, life = 0, maxLife = 0;
  if (more) {
    camp = B.Byte();
    cx = TDZ_Fight::GridCoordinate(B.Byte()), cy = TDZ_Fight::GridCoordinate(B.Byte());
    facing = B.Byte();
    B.Byte();
    speed = B.Byte();
    owner = B.Value();
    // Of the 20 bytes the first four are the life and bytes 8-11 the maximum; the rest is passed
    // over.
    RecordReader block = B.Block(20);
    life = block.I32();
    block.Skip(4);
    maxLife = block.I32();
    if (life < 0 || maxLife < 0) throw ERangeError("war message: a value of 2^31 or more");
  }
  const int32_t index = CampTwoSlot(id);
  // With id 100338179 the index is 338179 div 100000 = 3 and the kind 38179.
  const int32_t kind = id % 100000;
  const uint16_t npcRow = NpcRowOfKind(kind);
  if (!DZ_Fight || index < 0) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& f = fight.FFighters2[index];
  f.FPresent = 1;
  f.FId = id;
  f.FCharId = kind;
  f.FManIndex = npcRow;
  // Keeps the record index under the building's number, where OnLives later writes -1 when it
  // falls.
  if (const int32_t building = BuildingOf(kind); building != 0 && DZ) DZ->FZoneValues[building] = index;
  const int32_t map = OwnMapNo();
  // Outside the maps with buildings all seven entries are emptied. This follows the assignment
  // above, so it also undoes that one.
  if (DZ && !In(map, 17001, 17003) && map != 17340)
    for (int32_t b = 1; b <= 7; ++b) DZ->FZoneValues[b] = -1;
  // A row beyond the table leaves look, life, footprint and name as the record had them.
  if (f.FManIndex < NpcTableRows) {
    const TNpcRecord& row = NpcTableA[f.FManIndex];
    f.FLook = row.Figure;
    f.FFigure = row.Portrait;
    f.FLife = f.FMaxLife = row.Int37;
    // One byte holds two numbers: 23 gives a footprint of 2 and a rest of 3.
    f.FNpcSize = row.Bytes47[7];
    f.FFootprint = f.FNpcSize / 10;
    f.FNpcSizeRest = f.FNpcSize % 10;
    // The fighter the battle summoned last carries the name it was given.
    if (kind == fight.FAddNpc.FKind) f.FName = fight.FAddNpc.FName;
    else f.FName.Set(row.Name.Text());
  }
  // Comes after the row has been read, when the footprint is known.
  fight.SetFootprintExtents(index);
  f.FDead = 0;
  if (more) {
    f.FCamp = camp;
    fight.RaiseMaxCamp(camp);
    f.FCellX = cx, f.FCellY = cy;
    f.FFacing = facing;
    std::memset(f.FPath, 0, sizeof f.FPath);
    f.FTurnCounter = 1;
    f.FTurnKey = 1 + RandomFraction();
    SetSpeed(f, speed);
    f.FLinkId = owner;
    f.FOwnerIndex = -1;
    f.FTargetIndex = -1;
    f.FTargetable = 0;
    f.FOffGrid = 0;
    // An owner of 200000000 or more, or 0, is kept in FLinkId but not looked up in camp 1, so
    // FOwnerIndex stays -1.
    if (owner != 0 && owner < 200000000) {
      f.FOwnerIndex = CampOneIndex(owner, 0);
      LinkCompanionToOwner(index);
    }
    PlaceOnCell(fight, f);
    // Has to follow the table row, which set both lives to the kind's full value.
    f.FLife = life;
    f.FMaxLife = maxLife;
    // The camera goes to the newcomer when it is of kind 38179 and belongs to the own fighter in
    // record 0.
    if (kind == 38179 && owner == fight.FFighters1[0].FId) fight.CenterCamera(f.FHomeX, f.FHomeY);
  }
  fight.ResetCampTimer(f.FCamp);
  InitNpcAI(index);
  // Copied after InitNpcAI, so the fight's block for this index is what FBehaviour holds in the
  // end.
  std::memcpy(f.FBehaviour, fight.FBehaviourBlocks[index], sizeof f.FBehaviour);
  fight.RecountActorSlots();
  RaiseRefreshFlags(fight);
}

// 43: the commands of camp-2 fighters.
void OnCampTwoCommands(TWarBody& B) {
  // Each entry is an id and twelve numbers, 0 for an empty place and 1-74 for a command. The new
  // list replaces the old: 5 and 9 with ten zeros leaves just flags 5 and 9 set among 1-74.
  while (B.More()) {
    const int32_t id = B.Value();
    uint8_t flags[12];
    B.Block(12).Bytes(flags, 12);
    // All twelve are checked before a flag changes, as each number is used as an index below.
    // Entries earlier in the same body have already been applied when this throws.
    for (int32_t k = 0; k < 12; ++k)
      if (flags[k] > 74) throw ERangeError("war message: command out of range");
    const int32_t index = CampTwoSlot(id);
    if (!DZ_Fight || index < 0) continue;
    Human& f = DZ_Fight->FFighters2[index];
    std::memset(f.FWarFlags + 1, 0, 74);
    for (int32_t k = 0; k < 12; ++k)
      if (flags[k] != 0) f.FWarFlags[flags[k]] = 1;
  }
}

// 45: the miss mark over a fighter.
void OnMiss(TWarBody& B) {
  const int32_t id = B.Value();
  if (!DZ_Fight) return;
  Human* f = nullptr;
  if (id >= CampTwoIds) {
    if (const int32_t index = CampTwoIndex(id); index >= 0) f = &DZ_Fight->FFighters2[index];
  } else if (const int32_t i = CampOneIndex(id, 0); i >= 0) {
    f = &DZ_Fight->FFighters1[i];
  }
  if (!f) return;
  f->FMissText.Set(GB("未命中"));
  // The place is taken once from the fighter's present screen position: at 300, 200 the mark
  // stands at 410, 188.
  f->FMissX = f->FScreenX + 110;
  f->FMissY = f->FScreenY - 12;
  f->FMissShown = 1;
}

// 29: the camp-2 actions reset.
void OnCampTwoReset(TWarBody& B) {
  const uint8_t flag = B.Byte();
  if (!DZ_Fight) return;
  DZ_Fight->FStartMark = flag != 0;
  // Goes over the records up to the count and the array's size; those not present keep their
  // values.
  for (int32_t i = 0; i < DZ_Fight->FSlotCount2 && i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = DZ_Fight->FFighters2[i];
    if (!f.FPresent) continue;
    f.FTargetIndex = -1;
    f.FTargetable = 0;
    f.FActionArg = 0;
    f.FEffectPending = 0;
  }
}

// 49: a passive skill used.
void OnPassiveSkill(TWarBody& B) {
  const uint8_t skill = B.Byte();
  if (!Warkind19Form || !DZ_Fight || !In(skill, 1, 4)) return;
  // The message names a place 1-4 and the code comes from the window's own table. From there it
  // takes the same path as a skill reported by sub-code 24.
  if (Warkind19Form->FSkills[skill].SkillMode == 1) Warkind19Form->OnSkillUsed(Warkind19Form->FSkills[skill].SkillCode);
}

// 27: objects on cells.
void OnGridObjects(TWarBody& B) {
  while (B.More()) {
    const uint16_t value = B.Word();
    const uint8_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
    const uint8_t arg = B.Byte();
    if (!DZ_Fight) continue;
    // The cell takes the new object whatever it held before; a later entry for the same cell wins.
    TCellRd& c = DZ_Fight->Cell(x, y);
    c.ObjectKind = value;
    c.ObjectCharges = arg;
    DZ_Fight->FCellItemsChanged = 1;
  }
}

// 28: a pick-up.
void OnPickUp(TWarBody& B) {
  const int32_t id = B.Value();
  const uint16_t code = B.Word();
  const uint8_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
  if (!DZ_Fight || id >= CampTwoIds) return;
  const int32_t i = CampOneIndex(id, 0);
  if (i < 0) return;
  if (i == 0) {
    // The item is checked for the own fighter alone, before the cell is emptied, so an unknown
    // code ends the message with the object still lying there.
    if (GetItemRow(code) == 0) throw ERangeError("war message: unknown item");
    const std::string text = GB("捡到") + ItemName(code);
    Notice(text.substr(0, 68), 0);
  }
  TCellRd& c = DZ_Fight->Cell(x, y);
  c.ObjectKind = c.ObjectSide = 0;
  c.ObjectCharges = 0;
}

// The ground-effect slot (0-4) of a skill code, -1 for none; its picture.
int32_t ItemEffectSlot(uint16_t Code, int32_t& Picture) {
  // Codes 4158 and 4254 share slot 4, so one replaces the other. For other codes Picture is left
  // untouched.
  switch (Code) {
    case 4086: Picture = 60267; return 0;
    case 4102: Picture = 60269; return 1;
    case 4106: Picture = 60270; return 2;
    case 4116: Picture = 60271; return 3;
    case 4158: case 4254: Picture = 60269; return 4;
    default: return -1;
  }
}

// An effect turned on (31, 39) draws its random start anew; one turned off
// (32) keeps it.
void SetGroundEffect(uint16_t X, uint16_t Y, uint16_t Code, int32_t Arg, bool NewStart) {
  int32_t picture = 0;
  const int32_t slot = ItemEffectSlot(Code, picture);
  if (slot < 0 || !DZ) return;
  int32_t* mark = DZ->FWarMarks[slot];
  // A slot holds one effect, and a new one overwrites its picture, cell and argument. Y stands
  // before X here. Sub-code 32 passes argument 0: the picture and cell are still written and
  // mark[5] becomes 0.
  mark[0] = picture, mark[3] = Y, mark[4] = X, mark[5] = Arg;
  if (NewStart && slot == 0) DZ->FKind19FrameB = Random(30);
  if (NewStart && slot == 2) DZ->FKind19FrameD = Random(30);
}

void ClearGroundEffects() {
  if (DZ)
    for (auto& mark : DZ->FWarMarks) std::fill(std::begin(mark), std::end(mark), 0);
}

// 38: building lives.
void OnBuildingLives(TWarBody& B) {
  // Indexed by building number 1-7, with entry 0 unused. -1 means that the message named no such
  // building with life left.
  int32_t remembered[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  while (B.More()) {
    const int32_t id = B.Value();
    RecordReader block = B.Block(20);
    const int32_t life = block.I32();
    block.Skip(4);
    const int32_t maxLife = block.I32();
    if (life < 0 || maxLife < 0) throw ERangeError("war message: a value of 2^31 or more");
    const int32_t index = CampTwoSlot(id);
    if (!DZ_Fight || index < 0) continue;
    Human& f = DZ_Fight->FFighters2[index];
    f.FLife = life;
    f.FMaxLife = maxLife;
    // The building is known by the kind stored in the record, not by the id, so the record must
    // have been filled before this message.
    if (const int32_t building = BuildingOf(f.FCharId); building != 0 && life >= 1) remembered[building] = index;
  }
  if (Warkind19Form) {
    int32_t shown[2] = {0, 0};
    switch (OwnMapNo()) {
      case 17001: shown[0] = 1; break;
      case 17002: shown[0] = 2, shown[1] = 3; break;
      case 17003: shown[0] = 4, shown[1] = 5; break;
      case 17340: shown[0] = 6, shown[1] = 7; break;
      default: break;
    }
    // Shows the one or two buildings of the own map. One not remembered is drawn with life 0, so a
    // building the message leaves out looks fallen.
    for (const int32_t b : shown) {
      if (b == 0) continue;
      if (remembered[b] >= 0 && DZ_Fight)
        Warkind19Form->UpdateStructureLook(remembered[b], DZ_Fight->FFighters2[remembered[b]].FLife, b);
      else
        Warkind19Form->UpdateStructureLook(0, 0, b);
    }
  }
  // Also empties the ground effects, so those sent before this message are gone and must be sent
  // again.
  ClearGroundEffects();
}

// 44: the own camp's marks.
void OnCampMarks(TWarBody& B) {
  while (B.More()) {
    const int32_t id = B.Value();
    const uint16_t x = B.Word(), y = B.Word();
    const uint8_t map = B.Byte();
    if (!Warkind19Form) continue;
    TWarkind19CampMark* marks = Warkind19Form->FCampMarks;
    int32_t m = 0;
    while (m < 7 && marks[m].PlayerId != id) ++m;
    // The first pass looks for the player's own mark, the second for a free one with id 0. With
    // all seven taken by others the entry is dropped.
    if (m == 7) {
      m = 0;
      while (m < 7 && marks[m].PlayerId != 0) ++m;
    }
    if (m == 7) continue;
    marks[m].PlayerId = id, marks[m].CellX = x, marks[m].CellY = y, marks[m].MapCode = 17000 + map;
    // The array counts from 0 and PlaceCampMark is given 1-7.
    Warkind19Form->PlaceCampMark(m + 1);
  }
}

}  // namespace

// Each handler reads its own fields from the body, and those with lists run to its end. An error
// from the reader passes through to the caller, and changes made before it stay in place.
void HandleWarkind19Event(uint8_t Sub, TWarBody& B) {
  switch (Sub) {
    case 8: OnLives(B); break;
    case 24: OnSkillUse(B); break;
    case 27: OnGridObjects(B); break;
    case 28: OnPickUp(B); break;
    case 29: OnCampTwoReset(B); break;
    case 31: {
      const uint16_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
      const uint16_t code = B.Word();
      const uint8_t arg = B.Byte();
      SetGroundEffect(x, y, code, arg, true);
      break;
    }
    case 32: {
      // The reads must keep this order: cell, then code. The body carries no argument byte here,
      // unlike 31.
      const uint16_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
      const uint16_t code = B.Word();
      SetGroundEffect(x, y, code, 0, false);
      break;
    }
    case 33: OnPlainAttack(B); break;
    case 34: OnSetOnCell(B); break;
    case 35: OnCampTwoEnters(B); break;
    case 38: OnBuildingLives(B); break;
    case 39:
      // The message is the full list of effects, so the old ones go first; an empty list simply
      // clears them.
      ClearGroundEffects();
      while (B.More()) {
        const uint16_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
      const uint16_t code = B.Word();
        const uint8_t arg = B.Byte();
        SetGroundEffect(x, y, code, arg, true);
      }
      break;
    case 43: OnCampTwoCommands(B); break;
    case 44: OnCampMarks(B); break;
    case 45: OnMiss(B); break;
    case 49: OnPassiveSkill(B); break;
    default: break;
  }
}

}  // namespace warkind19
