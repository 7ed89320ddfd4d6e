// The war mode of battle kind 19: its tables, the hero slots its messages
// keep up to date, the hero fighters of the battle and the battles it
// starts without a server battle start.
#include "contests/warkind19.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "battle/war_tables.h"
#include "contests/warkind19_body.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/dorv_grid.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

using namespace warkind19;

namespace {

// Written into byte 9 of the battle body that Warkind19BattleBody builds.
constexpr int32_t Kind19 = 19;
constexpr int32_t ProxyKind = 38179;

// The battle figure (an NPC-table row) and the statue NPC of hero kinds
// 1-51.
constexpr uint16_t DotaHeroFigures[DotaHeroKindCount] = {
    10684, 10680, 10690, 10692, 10694, 10695, 10687, 10505, 10693, 10691, 10682, 10688, 10692,
    10694, 10695, 10724, 10732, 10690, 10738, 10726, 10725, 10744, 10741, 10746, 10745, 10739,
    10751, 10731, 10742, 10753, 10752, 10736, 10743, 10740, 10735, 10754, 10734, 10747, 10723,
    10749, 10724, 10690, 10725, 10744, 10741, 10745, 10754, 10734, 10747, 10723, 10749};
// Indexed by kind - 1 like the figures above. Some kinds share a statue: kinds 4 and 13 both give
// 60252, so choosing either one hides the same NPC.
constexpr uint16_t DotaHeroStatueNpcs[DotaHeroKindCount] = {
    60257, 60255, 60254, 60252, 60251, 60253, 60256, 60261, 60258, 60259, 60260, 20262, 60252,
    60251, 60253, 60797, 60798, 60799, 60800, 60801, 60802, 60803, 60804, 60805, 60806, 60807,
    60808, 60809, 60810, 60811, 60812, 60813, 60814, 60815, 60816, 60817, 60818, 60819, 60820,
    60821, 60797, 60799, 60802, 60803, 60804, 60806, 60817, 60818, 60819, 60820, 60821};

// The fields fill the 48-byte block exactly, so their order here is the wire layout: a field
// added, dropped or moved shifts the ones after it. The two bytes at offset 6 are kept but not
// interpreted.
TDotaHeroStatus ReadStatus(TWarBody& B) {
  RecordReader r = B.Block(48);
  TDotaHeroStatus s;
  s.Level = r.U8(), s.HeroKind = r.U8(), s.Camp = r.U8(), s.Speed = r.U8();
  s.ActionStamp = r.U16();
  r.Bytes(s.Unread6, 2);
  s.AttackMin = r.U16(), s.AttackMax = r.U16();
  s.Stat1 = r.U16(), s.Stat2 = r.U16(), s.Stat3 = r.U16(), s.Stat4 = r.U16();
  s.AttackBonus = r.U16();
  s.Stat1Bonus = r.U16(), s.Stat2Bonus = r.U16(), s.Stat3Bonus = r.U16(), s.Stat4Bonus = r.U16();
  s.Exp = r.U32(), s.ExpNext = r.U32(), s.Gold = r.U32();
  r.Bytes(s.SkillLevels, 4);
  s.AllAbilityPoints = r.U8(), s.FreePoints = r.U8();
  return s;
}

// Four signed 32-bit values in 16 bytes. A sent value of 2^31 or more turns negative here;
// FillHeroFighter and message 7 test for that before a fighter takes the life values.
TDotaHeroVitals ReadVitals(TWarBody& B) {
  RecordReader r = B.Block(16);
  TDotaHeroVitals v;
  v.Qi = r.I32(), v.MaxQi = r.I32(), v.Neili = r.I32(), v.MaxNeili = r.I32();
  return v;
}

// Half of the 8 bytes is the cell, kept as sent; FillHeroFighter turns it into grid coordinates
// when the hero is placed.
TDotaHeroPlace ReadPlace(TWarBody& B) {
  RecordReader r = B.Block(8);
  TDotaHeroPlace place;
  place.CellX = r.U16(), place.CellY = r.U16();
  r.Bytes(place.Unread, 4);
  return place;
}

// Twelve entries of 6 bytes (1 + 2 + 1 and 2 unread) make the 72 of the block.
void ReadEntries(TWarBody& B, TDotaSlotEntry (&Entries)[12]) {
  RecordReader r = B.Block(72);
  for (TDotaSlotEntry& e : Entries) {
    e.EntryKind = r.U8();
    e.EntryCode = r.U16();
    e.EntryArg = r.U8();
    r.Bytes(e.Unread, 2);
  }
}

// Six places of 3 bytes, a 16-bit code and its argument, make the 18 of the block.
void ReadItems(TWarBody& B, TDotaSlotItem (&Items)[6]) {
  RecordReader r = B.Block(18);
  for (TDotaSlotItem& item : Items) {
    item.ItemCode = r.U16();
    item.ItemArg = r.U8();
  }
}

// Slot numbers start at 1, and FindDotaHeroSlot answers 0 for no match, so 0 becomes null here and
// callers can test the pointer.
TDotaHeroSlot* SlotOf(int32_t Id) {
  const int32_t s = FindDotaHeroSlot(Id);
  return s ? &DotaHeroSlots[s] : nullptr;
}

// A hero kind whose record is needed: 1-51, else the message ends.
int32_t NeededKind(int32_t Kind) {
  if (!In(Kind, 1, DotaHeroKindCount)) throw ERangeError("war message: hero kind out of range");
  return Kind;
}

// The camp-1 fighter with the id among the used slots, null when none.
Human* CampOneFighter(int32_t Id) {
  if (!DZ_Fight) return nullptr;
  const int32_t i = DZ_Fight->FindCamp1Fighter(Id);
  return i >= 0 ? &DZ_Fight->FFighters1[i] : nullptr;
}

// The same among all 250 records.
Human* AnyCampOneFighter(int32_t Id) {
  if (!DZ_Fight) return nullptr;
  for (Human& f : DZ_Fight->FFighters1)
    if (f.FId == Id) return &f;
  return nullptr;
}

// Run after fighters have been placed, have fallen or been removed, so that the actor slots and
// camp counts match the records again before the refresh flags go up.
void MarkCampsChanged(TDZ_Fight& Fight) {
  Fight.RecountActorSlots();
  Fight.CountCampMembers();
  RaiseRefreshFlags(Fight);
}

// Fills fighter Index of camp 1 from hero slot S.
void FillHeroFighter(TDZ_Fight& Fight, int32_t Index, int32_t S) {
  const TDotaHeroSlot& slot = DotaHeroSlots[S];
  Human& f = Fight.FFighters1[Index];
  const int32_t p = slot.PlayerId;
  // The kind, the cell and the vitals are worked out before the first write to f, so a kind
  // outside 1-51 or a negative value raises with the fighter record untouched.
  const int32_t kind = NeededKind(slot.Status.HeroKind);
  const uint8_t cellX = TDZ_Fight::GridCoordinate(slot.Place.CellX);
  const uint8_t cellY = TDZ_Fight::GridCoordinate(slot.Place.CellY);
  if (slot.Vitals.Qi < 0 || slot.Vitals.MaxQi < 0 || slot.Vitals.Neili < 0)
    throw ERangeError("war hero: a value of 2^31 or more");
  // The link back from fighter to slot: messages 19 and 20 find the slot to update through this
  // number, not by the player id.
  f.FHeroSlot = uint8_t(S);
  f.FId = f.FCharId = p;
  f.FRandomByte = uint8_t(Random(250));
  f.FManIndex = wb_Mans ? wb_Mans->IndexOf(p) : -1;
  // The figure table starts at kind 1, hence kind - 1, while the name table below is indexed by
  // the kind itself.
  f.FFigure = DotaHeroFigures[kind - 1];
  const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(p) : nullptr;
  f.FLook = man ? man->GetFigure() : 0;
  f.FName.Set(GB(DotaHeroNames[kind]).substr(0, 20));
  f.FPresent = 1;
  f.FCamp = slot.Status.Camp;
  Fight.RaiseMaxCamp(f.FCamp);
  f.FCellX = cellX;
  f.FCellY = cellY;
  f.FFacing = 0;
  f.FLife = slot.Vitals.Qi;
  f.FMaxLife = slot.Vitals.MaxQi;
  f.FNeili = slot.Vitals.Neili;
  // Needs the cell set just above. The pixel position of the cell, less a fixed offset and the
  // view's scroll, gives the screen position: pixel x 500 with the view at 200 gives 500 - 81 -
  // 200 = 219. Home and screen position start equal.
  const TCellRd& cell = Fight.Cell(f.FCellX, f.FCellY);
  f.FHomeX = f.FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  f.FHomeY = f.FScreenY = cell.FPixelY - 91 - Fight.FViewY;
  f.FDead = 0;
  Fight.CheckFighterDeath(Index, 1);
  // Cells are taken after the death check, and only for a fighter with life left. The own fighter
  // at index 0 takes none here.
  if (Index != 0 && f.FLife >= 1) Fight.OccupyCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
  RestartTurn(f);
  SetSpeed(f, slot.Status.Speed);
  // Of the camp-1 fighters filled here, just the own one has its timer started, and only if it has
  // one.
  if (Index == 0 && f.FTimer) f.FTimer->Start();
}

// The fighter of a hero whose slot was just written.
void PlaceHero(int32_t Id) {
  // Ids from CampTwoIds up belong to the other camp and get no hero fighter. An id without a hero
  // slot is passed over without an error.
  if (!DZ_Fight || Id >= CampTwoIds) return;
  const int32_t s = FindDotaHeroSlot(Id);
  if (s == 0) return;
  // The own hero belongs in record 0, which OnReEntry and OnOwnReady rely on; the other heroes
  // must stay out of it.
  if (Id == OwnCharacterId()) {
    FillHeroFighter(*DZ_Fight, 0, s);
    return;
  }
  // The others take the first record from 1 up whose id is 0, the state ClearRemovedFighter leaves
  // behind. With no such record the hero keeps its slot data but gets no fighter.
  for (int32_t i = 1; i < TDZ_Fight::kCampSlots; ++i)
    if (DZ_Fight->FFighters1[i].FId == 0) {
      FillHeroFighter(*DZ_Fight, i, s);
      return;
    }
}

void AfterPlacement() {
  if (DZ) DZ->FFightersReceived = 1;
  if (DZ_Fight) MarkCampsChanged(*DZ_Fight);
}

// 2: a player chose a hero.
void OnHeroChosen(TWarBody& B) {
  const int32_t id = B.Value();
  const uint8_t kind = B.Byte();
  const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
  // An unknown player ends the message quietly, before the kind is checked.
  if (!player) return;
  if (kind > DotaHeroKindCount) throw ERangeError("war message: hero kind out of range");
  Notice(player->GetName() + GB(" 选择了 ") + " " + GB(DotaHeroNames[kind]), 0);
  const int32_t map = OwnMapNo();
  // Kind 0 passes the check above and is announced, but it has no statue; the range test here
  // keeps kind - 1 from indexing below the table.
  if ((map == 17004 || map == 17174 || map == 17175 || In(map, 17316, 17333) || In(map, 17347, 17356)) &&
      In(kind, 1, DotaHeroKindCount) && NPCManager) {
    for (int32_t i = 0; i < NPCManager->FUsedCount; ++i) {
      Twb_NPC* npc = NPCManager->GetNpc(i);
      if (npc && npc->FNpcId == DotaHeroStatueNpcs[kind - 1]) {
        npc->SetVisible(0);
        // One statue is hidden per choice: the first NPC in the manager's order with that number.
        break;
      }
    }
  }
  // Raised for the own choice; a line-up of mode 1 lowers it again.
  if (OwnRole && id == OwnRole->FId) OwnRole->FContestFlag = 1;
}

// 3: the slots of the players; modes 1 and 4 fill free slots, 3 writes
// them by number.
void OnSlotAssignment(TWarBody& B) {
  const uint8_t mode = B.Byte();
  if (mode == 1 || mode == 4) {
    while (B.More()) {
      const int32_t id = B.Value();
      const uint8_t kind = B.Byte();
      // No free slot: the entry is dropped.
      if (const int32_t s = FindDotaHeroSlot(0)) {
        // Writing the player id is what takes the slot: the next search for id 0 then finds the
        // following free one.
        DotaHeroSlots[s].PlayerId = id;
        DotaHeroSlots[s].Status.HeroKind = kind;
      }
    }
  } else if (mode == 3) {
    // Two counted lists follow each other, the first filling slots from 1 and the second from 8. A
    // second list of 3 entries writes slots 8, 9 and 10.
    for (const int32_t first : {1, 8}) {
      const uint8_t count = B.Byte();
      for (int32_t n = 0; n < count; ++n) {
        const int32_t id = B.Value();
        const uint8_t kind = B.Byte();
        const int32_t s = first + n;
        // Tested for each entry before it is written, so entries ahead of the one out of range
        // have already been stored when this raises.
        if (s > DotaHeroSlotCount) throw ERangeError("war message: slot out of range");
        DotaHeroSlots[s].PlayerId = id;
        DotaHeroSlots[s].Status.HeroKind = kind;
      }
    }
  }
}

// Callers make sure that the form exists and that Own is not 0. Both slot numbers are set before
// the skills are loaded.
void ShowOwnHero(int32_t Own) {
  Warkind19Form->FViewedSlot = Own;
  Warkind19Form->FOwnSlot = Own;
  Warkind19Form->LoadHeroSkills();
}

// 4: the line-up starts the battle and places every hero.
void OnLineUp(Twb_StageCtrl& Stage, TWarBody& B) {
  // Comes first because a table file that is too short raises here, and then no battle has been
  // started and no hero placed.
  LoadDotaTables();
  const uint8_t mode = B.Byte();
  // Mode 1 starts on the fixed ground 1700100; modes 2 to 6 use the own map times 100, so map
  // 17128 gives 1712800. Any other mode starts no battle, yet the heroes that follow are still
  // read and placed.
  if (mode == 1) {
    StartWarkind19Battle(Stage, 1700100);
    if (OwnRole) OwnRole->FContestFlag = 0;
  } else if (In(mode, 2, 6)) {
    StartWarkind19Battle(Stage, OwnMapNo() * 100);
  }
  while (B.More()) {
    const int32_t id = B.Value();
    // All parts of an entry are read before the slot is looked up. An id without a slot thus still
    // uses up its bytes, and the next entry starts at the right place.
    const TDotaHeroStatus status = ReadStatus(B);
    const TDotaHeroVitals vitals = ReadVitals(B);
    const TDotaHeroPlace place = ReadPlace(B);
    if (TDotaHeroSlot* slot = SlotOf(id)) {
      // The slot must be filled before PlaceHero, which builds the fighter from the slot and not
      // from the message.
      slot->Status = status, slot->Vitals = vitals, slot->Place = place;
      PlaceHero(id);
    }
  }
  AfterPlacement();
  const int32_t own = FindDotaHeroSlot(OwnCharacterId());
  if (Warkind19Form && own) {
    ShowOwnHero(own);
    // On the sect-war maps the levels from 2 up are passed on to the form; skills at level 0 or 1
    // stay as LoadHeroSkills left them.
    if (In(OwnMapNo(), 17011, 17090))
      for (int32_t s = 1; s <= 4; ++s)
        if (DotaHeroSlots[own].Status.SkillLevels[s - 1] >= 2)
          Warkind19Form->SetSkillLevel(s, DotaHeroSlots[own].Status.SkillLevels[s - 1]);
    Warkind19Form->FMode = 0;
    if (DZ) DZ->LoadZodiacPictures();
  }
}

// 36 and 37: heroes placed during the battle.
void OnHeroPlaced(uint8_t Sub, TWarBody& B) {
  while (B.More()) {
    const int32_t id = B.Value();
    const TDotaHeroStatus status = ReadStatus(B);
    const TDotaHeroVitals vitals = ReadVitals(B);
    const TDotaHeroPlace place = ReadPlace(B);
    // An entry here also carries the six items, so after the id it has 48 + 16 + 8 + 18 = 90
    // bytes, against 72 in a line-up entry.
    TDotaSlotItem items[6];
    ReadItems(B, items);
    if (TDotaHeroSlot* slot = SlotOf(id)) {
      slot->Status = status, slot->Vitals = vitals, slot->Place = place;
      std::copy(std::begin(items), std::end(items), slot->Items);
      PlaceHero(id);
    }
    AfterPlacement();
    const int32_t own = FindDotaHeroSlot(OwnCharacterId());
    // Message 36 also brings the own hero up in the form, while 37 only places heroes.
    if (Sub == 36 && Warkind19Form && own) {
      ShowOwnHero(own);
      if (id == OwnCharacterId()) {
        Warkind19Form->FMode = 0;
        for (int32_t s = 1; s <= 4; ++s) {
          const uint8_t level = DotaHeroSlots[own].Status.SkillLevels[s - 1];
          // A skill at level 0 is shown as level 1; the slot itself keeps the 0.
          Warkind19Form->SetSkillLevel(s, level == 0 ? 1 : level);
        }
      }
    }
  }
}

// 42: the own hero re-enters the ground.
void OnReEntry(Twb_StageCtrl& Stage, TWarBody& B) {
  // The declarators of one declaration are evaluated from left to right, so x is read before y. As
  // two arguments of one call their order would not be fixed.
  const uint16_t x = TDZ_Fight::GridCoordinate(B.Word()), y = TDZ_Fight::GridCoordinate(B.Word());
  const uint8_t flag = B.Byte();
  const int32_t map = OwnMapNo();
  // Warkind19Ground gives 0 for maps without a ground of their own, such as 17011-17090. No battle
  // is started for them and the rest works on the battle already there.
  if (const int32_t ground = Warkind19Ground(map)) StartWarkind19Battle(Stage, ground);
  if (In(map, 17001, 17003) && DZ) DZ->LoadZodiacPictures();
  const int32_t own = FindDotaHeroSlot(OwnCharacterId());
  if (own == 0) return;
  // Stored in the slot first, because FillHeroFighter below takes the cell from the slot.
  DotaHeroSlots[own].Place.CellX = x;
  DotaHeroSlots[own].Place.CellY = y;
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  fight.FFighters1[0].FHeroSlot = uint8_t(own);
  fight.FStartMark = flag != 0;
  // The present camp-2 fighters drop their target and pending action, which date from before the
  // own hero came back.
  for (Human& f : fight.FFighters2)
    if (f.FPresent) {
      f.FTargetIndex = -1;
      f.FTargetable = 0;
      f.FActionArg = 0;
      f.FEffectPending = 0;
    }
  FillHeroFighter(fight, 0, own);
  MarkCampsChanged(fight);
}

// 40: the own fighter is ready.
void OnOwnReady() {
  // Relies on the own hero being in record 0; if another id is there, or no battle exists, the
  // message does nothing.
  if (!DZ_Fight || DZ_Fight->FFighters1[0].FId != OwnCharacterId()) return;
  Human& own = DZ_Fight->FFighters1[0];
  if (IsRoleInBattle()) own.FReady = 1;
  own.FTurnCounter = 1;
  own.FTurnKey = 1 + RandomFraction();
}

// 48: the own hero fell; its record stays and the view watches.
void OnOwnFallen() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t ownId = OwnCharacterId();
  for (int32_t i = 0; i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = fight.FFighters1[i];
    if (!f.FPresent || f.FId != ownId) continue;
    // The fall is recorded while the record still holds its camp and cell; both are zeroed further
    // down.
    fight.RecordFallenFighter(1, i);
    fight.FPaused = 0;
    f.FOffGrid = 1;
    f.FCamp = 0;
    fight.FSubKind = 6;
    fight.FWatchWait = 0;
    // Summed unsigned: a seed and id near 2^31 still give a slot 0-199.
    fight.FWatchSlot = int16_t((uint32_t(fight.FSeed) + uint32_t(ownId)) % 200);
    fight.FWatchClear = 0;
    fight.FWatchTimer.Start();
    f.FHomeX = f.FHomeY = 0;
    f.FCellX = f.FCellY = 0;
    f.FScreenX = f.FScreenY = 0;
    f.FLastCleared = 0;
    fight.FCheckNow = 1;
    MarkCampsChanged(fight);
    return;
  }
}

// Setting the id to 0 frees the record for PlaceHero. The cell is wiped too, so the callers
// release the occupied cells first; they also clear FPresent, which is not touched here.
void ClearRemovedFighter(Human& F) {
  F.FId = F.FCharId = 0;
  F.FLinkId = 0;
  F.FLife = F.FMaxLife = 0;
  F.FFigure = F.FLook = 0;
  F.FHeroSlot = 0;
  F.FOwnerIndex = -1;
  F.FName.Set("");
  F.FDead = 1;
  F.FActionArg = 0;
  F.FMoveLeft = 0;
  F.FTargetX = F.FTargetY = 0;
  F.FHurt = F.FHealed = 0;
  F.FEffectPending = 0;
  F.FMoveKey = RandomFraction();
  F.FCellX = F.FCellY = 0;
  F.FHomeX = F.FHomeY = F.FScreenX = F.FScreenY = 0;
}

// 30: a fighter leaves the battle.
void OnFighterRemoved(TWarBody& B) {
  const int32_t id = B.Value();
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  // Ids below CampTwoIds are looked up by player id in camp 1; the others are turned into a camp-2
  // index by CampTwoIndex, negative for no match.
  if (id < CampTwoIds) {
    const int32_t i = fight.FindCamp1Fighter(id);
    if (i >= 0) {
      Human& f = fight.FFighters1[i];
      fight.RecordFallenFighter(1, i);
      f.FPresent = 0;
      // Record 0 is the own fighter, so its removal pauses the battle.
      if (i == 0) fight.FPaused = 1;
      // Must come before ClearRemovedFighter, which zeroes the cell this call needs. The arguments
      // mirror the OccupyCells call in FillHeroFighter.
      fight.ReleaseCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
      // The map mark of the removed hero is emptied and drawn anew. Marks are stored from 0 but
      // PlaceCampMark counts from 1, hence m + 1.
      if (Warkind19Form)
        for (int32_t m = 0; m < 7; ++m)
          if (Warkind19Form->FCampMarks[m].PlayerId == id) {
            Warkind19Form->FCampMarks[m] = {};
            Warkind19Form->PlaceCampMark(m + 1);
            break;
          }
      fight.FCheckNow = 1;
      ClearRemovedFighter(f);
      // Compares the id from the message, since the fighter's own id has just been wiped. The slot
      // lookup still works because the hero slot outlives the fighter.
      if (In(OwnMapNo(), 17011, 17090) && id == OwnCharacterId() && FindDotaHeroSlot(id)) {
        std::memset(f.FWarFlags, 0, sizeof f.FWarFlags);
        if (Warkind19Form)
          std::fill(std::begin(Warkind19Form->FStateIcons), std::end(Warkind19Form->FStateIcons), 0);
      }
    }
  } else if (const int32_t index = CampTwoIndex(id); index >= 0) {
    Human& f = fight.FFighters2[index];
    fight.RecordFallenFighter(2, index);
    f.FPresent = 0;
    fight.ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
    // The last five digits of a camp-2 id are its kind: an id ending in 38179 gives 38179, which
    // is ProxyKind.
    const int32_t kind = id % 100000;
    if (kind == ProxyKind) SetOwnBattleActor(index);
    const int32_t building = BuildingOf(kind);
    const int32_t map = OwnMapNo();
    // Buildings 1-5 count on maps 17001-17003 and buildings 6-7 on map 17340. Anything else that
    // falls leaves the zone values alone.
    if (DZ && ((In(map, 17001, 17003) && In(building, 1, 5)) || (map == 17340 && In(building, 6, 7)))) {
      DZ->FZoneValues[building] = -1;
      if (Warkind19Form) Warkind19Form->UpdateStructureLook(index, 0, building);
    }
    ClearRemovedFighter(f);
    std::memset(f.FWarFlags, 0, sizeof f.FWarFlags);
  }
  // Reached for an unknown id as well; the recount then simply finds the same fighters.
  MarkCampsChanged(fight);
}

// 22: the shop opens when the own hero steps on a shop cell; the camp
// marks follow the heroes off the sect-war maps.
void OnMovement(TWarBody& B) {
  // Both ends of each range count as shop cells. On map 17129 the cell (73, 52) misses the row for
  // y 72 and matches the one for y 52, kind 4.
  struct ShopCells {
    int32_t Map, X1, X2, Y1, Y2;
    uint8_t Kind;
  };
  static constexpr ShopCells Shops[] = {
      {17001, 73, 74, 43, 45, 0}, {17129, 71, 74, 72, 72, 3}, {17129, 71, 75, 52, 52, 4},
      {17128, 37, 41, 51, 51, 3}, {17128, 37, 41, 75, 75, 4}, {17339, 78, 82, 43, 44, 5},
      {17341, 80, 84, 42, 43, 6}};
  while (B.More()) {
    const int32_t id = B.Value();
    const uint16_t fromX = B.Word(), fromY = B.Word();
    const uint16_t x = B.Word(), y = B.Word();
    MoveWarFighter(id, fromX, fromY, x, y);
    const int32_t map = OwnMapNo();
    if (id < CampTwoIds && !In(map, 17011, 17090) && Warkind19Form) {
      // A hero keeps the mark it already has; otherwise it gets the first one with player id 0. If
      // all seven belong to others, m stays 7 and the hero is left unmarked.
      TWarkind19CampMark* marks = Warkind19Form->FCampMarks;
      int32_t m = 0;
      while (m < 7 && marks[m].PlayerId != id) ++m;
      if (m == 7) {
        m = 0;
        while (m < 7 && marks[m].PlayerId != 0) ++m;
      }
      if (m < 7) {
        marks[m].PlayerId = id, marks[m].CellX = x, marks[m].CellY = y, marks[m].MapCode = map;
        Warkind19Form->PlaceCampMark(m + 1);
      }
    }
    // Shops concern the own hero alone; the loop still goes on, as more movements may follow in
    // the same message.
    if (id != OwnCharacterId()) continue;
    for (const ShopCells& shop : Shops) {
      if (shop.Map != map || !In(x, shop.X1, shop.X2) || !In(y, shop.Y1, shop.Y2)) continue;
      // Setting the mode to 2 keeps further steps on shop cells from repeating the map click while
      // the shop is up.
      if (Warkind19Form && Warkind19Form->FMode != 2) {
        if (DZ_Fight) DZ_Fight->ClickMap(0, 0, 1);
        Warkind19Form->FMode = 2;
      }
      if (!DotaStore) {
        DotaStore = std::make_unique<TZov_DotaStore>(shop.Kind);
        // The handler is given a plain pointer; DotaStore remains the owner, so the form has to
        // outlive its use by the handler.
        if (MenuHandler) MenuHandler->AddForm(DotaStore.get());
      }
      DotaStore->Show();
      break;
    }
  }
}

// 26: an item place of a hero changes; the open shop follows the own one.
void OnItemChange(TWarBody& B) {
  const int32_t id = B.Value();
  const uint8_t place = B.Byte();
  const uint16_t code = B.Word();
  const uint8_t arg = B.Byte();
  TDotaHeroSlot* slot = SlotOf(id);
  if (!slot) return;
  // Places count from 1 to 6 and are stored from 0. The test comes after the slot lookup, so a
  // message for an unknown hero is dropped without an error.
  if (!In(place, 1, 6)) throw ERangeError("war message: item place out of range");
  TDotaSlotItem& item = slot->Items[place - 1];
  const bool ownShop = DotaStore && id == OwnCharacterId();
  // An argument of 200 appears in the shop grid as 199. Adding and removing must both go through
  // this, or the removal below would not find the cell.
  auto shown = [](uint8_t Arg) { return uint8_t(Arg == 200 ? 199 : Arg); };
  // Must run before the item is overwritten: the grid cell is found by the old code and charges,
  // because its position need not be the item's place. One matching cell is emptied, even if two
  // items are alike.
  if (code == 0 && ownShop && !DotaStore->FItems->FPages.empty()) {
    std::vector<TGridItemEntry>& cells = DotaStore->FItems->FPages[0];
    for (size_t c = 0; c < cells.size() && c < 6; ++c)
      if (cells[c].Code == item.ItemCode && cells[c].Charges == shown(item.ItemArg)) {
        cells[c].Code = 0;
        cells[c].Charges = 0;
        break;
      }
  }
  // An emptied place also drops its argument, whatever the message carried.
  item = {code, code == 0 ? uint8_t(0) : arg};
  if (code != 0 && ownShop) DotaStore->FItems->AddBagItem(1, code, 0, shown(arg), 0);
}

// 46: the hero roster of the sect-war maps.
void OnRoster(TWarBody& B) {
  if (!Warkind19Form || !In(OwnMapNo(), 17011, 17090)) return;
  // The position in the message is the slot number: the third entry goes to slot 3 whatever its
  // id. Slots beyond the last entry keep what they held.
  for (int32_t s = 1; B.More(); ++s) {
    if (s > DotaHeroSlotCount) throw ERangeError("war message: more than 14 heroes");
    TDotaHeroSlot& slot = DotaHeroSlots[s];
    slot.PlayerId = B.Value();
    slot.Status.HeroKind = B.Byte();
    slot.Status.Gold = uint32_t(B.Value());
    ReadItems(B, slot.Items);
    if (slot.PlayerId == OwnCharacterId()) {
      Warkind19Form->FViewedSlot = Warkind19Form->FOwnSlot = s;
      // The tables and the skills of the form are loaded on map 17011 alone; the other sect-war
      // maps just take over the slots.
      if (OwnMapNo() == 17011) {
        LoadDotaTables();
        Warkind19Form->LoadHeroSkills();
      }
    }
  }
}

// 10, 12-18 and 50-54: one value of a hero's status.
void OnSingleValues(uint8_t Sub, TWarBody& B) {
  while (B.More()) {
    const int32_t id = B.Value();
    // Read before the lookup, so that an entry for an unknown hero is skipped whole.
    const uint32_t v = uint32_t(B.Raw32());
    TDotaHeroSlot* slot = SlotOf(id);
    if (!slot) continue;
    TDotaHeroStatus& s = slot->Status;
    const uint16_t word = uint16_t(v);
    // Used for the gold and experience cases only. The bonus cases take the low 16 bits and must
    // not be refused for the upper half.
    auto whole = [v] {
      if (v >= 0x80000000u) throw ERangeError("war message: a value of 2^31 or more");
      return v;
    };
    switch (Sub) {
      case 10: s.Gold = whole(); break;
      case 12: s.AttackBonus = word; break;
      case 13: s.Stat1Bonus = word; break;
      case 14: s.Stat2Bonus = word; break;
      case 15: s.Stat3Bonus = word; break;
      case 16: s.Stat4Bonus = word; break;
      case 17: s.Exp = whole(); break;
      case 18: s.ExpNext = whole(); break;
      // The negative bonuses are kept as 60000 + n.
      case 50: s.Stat2Bonus = uint16_t(60000 + word); break;
      // A word of 25 is stored as 60025; the sum fits 16 bits for words up to 5535. The order
      // differs from messages 12-16: 50 to 52 are the second to fourth stat, then come the attack
      // (53) and the first stat (54).
      case 51: s.Stat3Bonus = uint16_t(60000 + word); break;
      case 52: s.Stat4Bonus = uint16_t(60000 + word); break;
      case 53: s.AttackBonus = uint16_t(60000 + word); break;
      case 54: s.Stat1Bonus = uint16_t(60000 + word); break;
      default: break;
    }
  }
}

// One message repeats entries of a single layout, chosen by Sub. Each case reads its whole entry
// before looking up the hero, so unknown heroes cost nothing but their bytes. Values the battle or
// the form also holds are copied there after the slot is written.
void OnSlotUpdates(uint8_t Sub, TWarBody& B) {
  while (B.More()) {
    const int32_t id = B.Value();
    switch (Sub) {
      case 5: {
        const TDotaHeroStatus status = ReadStatus(B);
        if (TDotaHeroSlot* slot = SlotOf(id)) {
          slot->Status = status;
          // The fighter carries its own copy of the camp, which has to follow the slot.
          if (Human* f = CampOneFighter(id)) f->FCamp = slot->Status.Camp;
        }
        break;
      }
      case 6: {
        TDotaSlotEntry entries[12];
        ReadEntries(B, entries);
        // The slot number is needed here, not the pointer: the form is refreshed only when this
        // very slot is the one on view.
        if (const int32_t s = FindDotaHeroSlot(id)) {
          std::copy(std::begin(entries), std::end(entries), DotaHeroSlots[s].Entries);
          if (Warkind19Form && Warkind19Form->FViewedSlot == s) Warkind19Form->LoadSlotEntries(s);
        }
        break;
      }
      case 7: {
        const TDotaHeroVitals vitals = ReadVitals(B);
        if (TDotaHeroSlot* slot = SlotOf(id)) {
          slot->Vitals = vitals;
          if (Human* f = CampOneFighter(id)) {
            if (vitals.Qi < 0 || vitals.MaxQi < 0) throw ERangeError("war message: a value of 2^31 or more");
            f->FLife = vitals.Qi;
            f->FMaxLife = vitals.MaxQi;
          }
        }
        break;
      }
      case 9: {
        const int32_t value = B.Value();
        if (Human* f = CampOneFighter(id)) {
          f->FNeili = value;
          if (TDotaHeroSlot* slot = SlotOf(id)) slot->Vitals.Neili = value;
        }
        break;
      }
      case 11: {
        TDotaSlotItem items[6];
        ReadItems(B, items);
        if (TDotaHeroSlot* slot = SlotOf(id)) std::copy(std::begin(items), std::end(items), slot->Items);
        break;
      }
      // 19 and 20: a fighter no hero slot placed is passed over, where ending
      // the message would drop the entries of the heroes after it.
      case 19: {
        const uint8_t speed = B.Byte();
        if (Human* f = AnyCampOneFighter(id))
          if (In(f->FHeroSlot, 1, DotaHeroSlotCount)) {
            DotaHeroSlots[f->FHeroSlot].Status.Speed = speed;
            SetSpeed(*f, speed);
          }
        break;
      }
      case 20: {
        const uint16_t stamp = B.Word();
        if (Human* f = AnyCampOneFighter(id))
          if (In(f->FHeroSlot, 1, DotaHeroSlotCount)) {
            DotaHeroSlots[f->FHeroSlot].Status.ActionStamp = stamp;
            RestartTurn(*f);
          }
        break;
      }
      case 21: {
        const uint8_t index = B.Byte(), level = B.Byte(), points = B.Byte();
        if (TDotaHeroSlot* slot = SlotOf(id)) {
          // Index 1-4 names a skill and 5 the all-ability points; the free points are stored in
          // any case. The bytes 2, 3, 1 set SkillLevels[1] to 3 and FreePoints to 1.
          if (In(index, 1, 4)) slot->Status.SkillLevels[index - 1] = level;
          if (index == 5) slot->Status.AllAbilityPoints = level;
          slot->Status.FreePoints = points;
          if (In(index, 1, 4) && id == OwnCharacterId() && Warkind19Form) Warkind19Form->SetSkillLevel(index, level);
        }
        break;
      }
      case 41: {
        const uint8_t level = B.Byte(), points = B.Byte();
        if (TDotaHeroSlot* slot = SlotOf(id)) {
          // Compared before the new level is stored. A rise adds one per entry, not per level:
          // from 3 to 5 counts once.
          if (id == OwnCharacterId() && level > slot->Status.Level && DZ) ++DZ->FWarLevelUps;
          slot->Status.Level = level;
          slot->Status.FreePoints = points;
        }
        break;
      }
      // Without a known layout the length of an entry is unknown too, so the loop cannot step on
      // to the next one.
      default: return;
    }
  }
}

}  // namespace

// Numbers the notes from 1, with 4 skills of 5 levels making 20 per kind; 0 means none. Kind 2,
// skill 3, level 4 gives 20 + 10 + 4 = 34, and the last note is 51 * 20 = 1020.
int32_t DotaNoteNumber(int32_t Kind, int32_t Skill, int32_t Level) {
  if (!In(Kind, 1, DotaHeroKindCount) || !In(Skill, 1, 4) || !In(Level, 1, 5)) return 0;
  return 20 * (Kind - 1) + 5 * (Skill - 1) + Level;
}

// Takes the same ranges as DotaNoteNumber. The pointer leads into the shared table, so what it
// shows changes when LoadDotaTables reads the file again.
const TDotaSkillLevel* DotaSkillLevel(int32_t Kind, int32_t Skill, int32_t Level) {
  if (!In(Kind, 1, DotaHeroKindCount) || !In(Skill, 1, 4) || !In(Level, 1, 5)) return nullptr;
  return &DotaHeroKinds[Kind - 1].Skills[Skill - 1][Level - 1];
}

namespace {

// A level takes 72 bytes and a kind 2 + 20 * 72 + 31 = 1473, so the 51 kinds make 75123 bytes.
constexpr size_t DotaKindsFileSize = size_t(DotaHeroKindCount) * DotaHeroKindSize;
// The fields and reserved runs below fill the records exactly.
static_assert(4 + 19 + 1 + 2 + 1 + 1 + 2 + 1 + 1 + 8 + 4 + 28 == DotaSkillLevelSize);
static_assert(2 + 20 * DotaSkillLevelSize + 17 + 1 + 13 == DotaHeroKindSize);

// The hero kinds as the kinds file lays them out; the reserved bytes are 0.
std::string DotaKindsImage() {
  std::string image;
  image.reserve(DotaKindsFileSize);
  // The order of the writes is the file layout and has to match ReadDotaKinds field for field; a
  // change belongs in both functions and in the sums asserted above.
  RecordWriter w(image);
  for (const TDotaHeroKind& k : DotaHeroKinds) {
    w.U8(0);
    w.U8(k.Category);
    for (const auto& skill : k.Skills)
      for (const TDotaSkillLevel& l : skill) {
        w.I32(l.SkillCode);
        w.Str(l.SkillName);
        w.U8(l.SkillMode);
        w.U16(l.NeiliCost);
        w.U8(l.SkillExtra);
        w.U8(l.Range);
        w.U16(l.Cooldown);
        w.U8(l.RequiredLevel);
        w.U8(l.TargetKind);
        image.append(8, '\0');
        w.I32(l.EffectNumber);
        image.append(28, '\0');
      }
    w.Str(k.Title);
    w.U8(k.AttackEffect);
    image.append(13, '\0');
  }
  return image;
}

// The reverse of DotaKindsImage, with a skip for each reserved run written there. It expects a
// full-size image, which is why a short file is first laid over the present records.
void ReadDotaKinds(const std::string& Image) {
  RecordReader r(Image);
  for (TDotaHeroKind& k : DotaHeroKinds) {
    r.Skip(1);
    k.Category = r.U8();
    for (auto& skill : k.Skills)
      for (TDotaSkillLevel& l : skill) {
        l.SkillCode = r.I32();
        r.Str(l.SkillName);
        l.SkillMode = r.U8();
        l.NeiliCost = r.U16();
        l.SkillExtra = r.U8();
        l.Range = r.U8();
        l.Cooldown = r.U16();
        l.RequiredLevel = r.U8();
        l.TargetKind = r.U8();
        r.Skip(8);
        l.EffectNumber = r.I32();
        r.Skip(28);
      }
    r.Str(k.Title);
    k.AttackEffect = r.U8();
    r.Skip(13);
  }
}

// The bytes of a table file up to Size laid over Table; a shorter file
// keeps the rest of Table and raises.
void ReadWhole(const std::string& Path, uint8_t* Table, size_t Size) {
  ReadOnlyFile file(Path);
  // Bytes beyond Size in a longer file are ignored.
  const size_t have = size_t(std::min<int64_t>(file.Size(), int64_t(Size)));
  if (have > 0) file.ReadAt(0, Table, have);
  // Raised after the copy, so the caller can still use the part that was read.
  if (have < Size) throw EInOutError("war table too short: " + Files::ShownPath(Path));
}

}  // namespace

void LoadDotaTables() {
  const std::string kinds = DataFolder + "dat\\Dota.dat";
  // Without the kinds file nothing changes, and the notes are not looked for either.
  if (!Files::FileExists(kinds)) return;
  // Read over the present records, so that a short file keeps what it does
  // not reach, then taken field by field.
  std::string image = DotaKindsImage();
  try {
    ReadWhole(kinds, reinterpret_cast<uint8_t*>(image.data()), image.size());
  } catch (const EInOutError&) {
    // What the file did hold is still taken over: a file of 1473 bytes replaces kind 1 and leaves
    // kinds 2-51 as they were. The error then goes on to the caller, and the notes are not read.
    ReadDotaKinds(image);
    throw;
  }
  ReadDotaKinds(image);
  const std::string notes = DataFolder + "dat\\Dota_Note.DAT";
  // The notes are plain bytes and go straight into their table. A short file overwrites the front
  // part and then raises.
  if (Files::FileExists(notes)) ReadWhole(notes, &DotaNotes[0][0], sizeof DotaNotes);
}

std::string Warkind19BattleBody(int32_t Ground) {
  if (Ground < 0) throw ERangeError("war battle: negative ground");
  std::string body(24, '\0');
  body[7] = 1, body[8] = 1, body[9] = char(Kind19), body[11] = 1;
  // The ground goes into bytes 12-15, lowest byte first: 1700100 becomes 04 F1 19 00. The unsigned
  // shift and the refusal of negative grounds keep the four bytes exact.
  for (int i = 0; i < 4; ++i) body[size_t(12 + i)] = char(uint32_t(Ground) >> (8 * i));
  return body;
}

void StartWarkind19Battle(Twb_StageCtrl& Stage, int32_t Ground) {
  // The stage gets the locally built body through its battle start handler, so the battle is set
  // up there and not here.
  Stage.OnBattleStart(Warkind19BattleBody(Ground));
}

// The ground is the map number times 100, so 17172 gives 1717200. Maps 17011-17090 and 17173 fall
// outside the ranges and give 0, which OnReEntry takes as no battle to start.
int32_t Warkind19Ground(int32_t Map) {
  if (In(Map, 17001, 17003)) return Map * 100;
  if (In(Map, 17128, 17129) || In(Map, 17164, 17172) || In(Map, 17174, 17175) || In(Map, 17316, 17333) ||
      In(Map, 17339, 17341))
    return Map * 100;
  return 0;
}

// Covers the maps of Warkind19Ground and also the sect-war maps 17011-17090 as group 2; 0 means
// none of them.
int32_t Warkind19MapGroup(int32_t Map) {
  if (In(Map, 17001, 17003)) return 1;
  if (In(Map, 17011, 17090)) return 2;
  if (In(Map, 17128, 17129) || In(Map, 17164, 17172) || In(Map, 17174, 17175) || In(Map, 17316, 17333)) return 3;
  if (In(Map, 17339, 17341)) return 4;
  return 0;
}

int32_t Warkind19GroupBase(int32_t Group) {
  static constexpr int32_t Bases[5] = {0, 4078, 4130, 4146, 4246};
  // Group 0 and any number outside 0-4 give 0, so the result of Warkind19MapGroup can be passed in
  // directly.
  return In(Group, 0, 4) ? Bases[Group] : 0;
}

// The first byte of the body picks the handler. Nothing is caught here: when a handler raises on a
// bad value, the entries it has already applied stay in place and the error reaches the caller.
void HandleWarkind19Message(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t sub = uint8_t(Body[0]);
  TWarBody b(Body);
  switch (sub) {
    case 2: OnHeroChosen(b); break;
    case 3: OnSlotAssignment(b); break;
    case 4: OnLineUp(Stage, b); break;
    case 5: case 6: case 7: case 9: case 11: case 19: case 20: case 21: case 41: OnSlotUpdates(sub, b); break;
    case 10: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case 50: case 51: case 52: case 53: case 54: OnSingleValues(sub, b); break;
    case 22: OnMovement(b); break;
    // A check shown to game masters only: it compares the item code in the hero's place with the
    // one sent and posts a notice if they differ. No slot is changed.
    case 23: {
      const int32_t id = b.Value();
      const uint8_t place = b.Byte();
      const uint16_t code = b.Word();
      if (!OwnRole || !OwnRole->FGameMaster) break;
      const TDotaHeroSlot* slot = SlotOf(id);
      if (!slot) break;
      if (!In(place, 1, 6)) throw ERangeError("war message: item place out of range");
      if (slot->Items[place - 1].ItemCode != code) Notice("物品号码不对", 1);
      break;
    }
    // The ten bytes are taken from the body and not used.
    case 25: b.Block(10); break;
    case 26: OnItemChange(b); break;
    case 30: OnFighterRemoved(b); break;
    case 36: case 37: OnHeroPlaced(sub, b); break;
    case 40: OnOwnReady(); break;
    case 42: OnReEntry(Stage, b); break;
    case 46: OnRoster(b); break;
    case 47: ClearDotaHeroSlots(); break;
    case 48: OnOwnFallen(); break;
    // Any other number goes on with the same body reader, so the event handler also decides what
    // an unknown one does.
    default: HandleWarkind19Event(sub, b); break;
  }
}
