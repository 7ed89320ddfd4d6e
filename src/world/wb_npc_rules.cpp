// Which NPCs are shown: by map, double-hour and ke, events, the game-master
// display switch and the champions' statues.
#include <algorithm>

#include "engine/wb_range.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/tick_clock.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "world/event_npc_places.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// Without SceneCtrl the hour and the ke read as 0, which is also a real time, so rules for hour 0
// then apply.
int32_t DoubleHour() { return SceneCtrl ? SceneCtrl->FDoubleHour : 0; }
int32_t Ke() { return SceneCtrl ? SceneCtrl->FKe : 0; }
int32_t Mode() { return SceneModeNo(); }

// The double-hour lies in the window S..E (wrapping past 11 when E <= S).
bool InWindow(const Twb_NPC& Npc, int32_t H) {
  const int32_t s = Npc.FWindowStart[3], e = Npc.FWindowEnd[3];
  // With S = 10 and E = 2 the hours 11 and 1 are inside and 5 is outside. Equal ends take the
  // second branch, where every hour passes.
  return e > s ? (s <= H && H <= e) : (H >= s || H <= e);
}

// The ranges leave out 39009 and 39020-39028, which stay at hour 0.
bool IsNightGuard(uint16_t Id) {
  return InRange(Id, 39001, 39008) || InRange(Id, 39010, 39019) || Id == 39029 || Id == 39030;
}

// Picks the NPCs whose hours come from their own FWindowStart[3] and FWindowEnd[3]. The full pass
// and the hour change both ask it, so a new entry takes effect in both.
bool HasWindowRule(const Twb_NPC& Npc, int32_t Map) {
  const uint16_t n = Npc.FNumber, id = Npc.FNpcId;
  return (Map == 2402 && (n == 16 || n == 17 || n == 21)) || (Map == 4000 && n == 124) ||
         id == 13009 || id == 15013 || id == 22026 || id == 30024;
}

uint16_t MarkerValue(uint8_t Slot) {
  // Slot 0 is what an NPC without a marker place has; it reads as value 0, and the bounds keep the
  // index within 1-24.
  if (!ControlForm || Slot < 1 || Slot > 24) return 0;
  return ControlForm->FSpotValues[Slot];
}

bool IsWorldEventMap(int32_t Map) {
  return Map == 9151 || InRange(Map, 9350, 9352) ||
         (Map % 1000 == 0 && InRange(Map, 1000, 9000));
}

// The player directory's event-NPC table entry of an NPC (0-20): entries
// 0-18 are its scene NPC places, 19 and 20 its contest NPC places. Without
// a directory there is no entry.
const TSceneNpcPlace* EventNpcEntry(int32_t Entry) {
  if (!PlayerManager || Entry < 0) return nullptr;
  if (Entry < 19) return &PlayerManager->FSceneNpcPlaces[Entry];
  // The contest places follow the scene places: entry 19 is contest place 0 and entry 20 is place
  // 1.
  if (Entry < 21) return &PlayerManager->FContestNpcPlaces[Entry - 19];
  return nullptr;
}
// The directory's event-NPC flag 1-6 (the NPCs 59005-59010).
bool EventNpcFlag(int32_t Flag) {
  return PlayerManager && Flag >= 1 && Flag <= 6 && PlayerManager->FSceneNpcFlags[Flag] != 0;
}

// The statue picture of a champion place by figure byte, 0 for another
// figure.
uint16_t PlacePicture(int32_t Place, uint8_t Figure) {
  static const uint16_t ByFigure2[3] = {41388, 41389, 41390};
  static const uint16_t ByFigure1[3] = {41385, 41386, 41387};
  if (Figure == 2) return ByFigure2[Place];
  if (Figure == 1) return ByFigure1[Place];
  return 0;
}

// A state other than 1 or 2 gives 0, which callers take as "no picture" and don't set as one.
uint16_t UnionPicture(int32_t State) { return State == 2 ? 41390 : State == 1 ? 41387 : 0; }

// The champion place (0-2) of a statue number, -1 for none.
int32_t PlaceOfStatue(uint16_t Number) {
  // RefreshChampionStatues lists the same numbers in the same order; the two must stay in step.
  if (Number == 38) return 0;
  if (Number == 39) return 1;
  if (Number == 36) return 2;
  return -1;
}

}  // namespace

// On map 8000 the NPCs 39003 and 39007 stay hidden whatever Flag says. Code that writes FVisible
// directly goes past this exception.
void Twb_NPC::SetVisible(uint8_t Flag) {
  FVisible = Flag;
  if (OwnMapNo() == 8000 && (FNpcId == 39003 || FNpcId == 39007)) FVisible = 0;
}

void Twb_NPC::Show() {
  FVisible = 1;
  // Both time marks start afresh, so the time spent hidden doesn't count towards the walk.
  FWalkStart = FStopTick = TickClock;
}

void Twb_NPC::Hide() {
  StopWalk();
  FVisible = 0;
}

void Twb_NPC::FindMarkerSlot() {
  if (OwnMapNo() != 2885 || !InRange(FNpcId, 56660, 56665)) return;
  // A slot is found only by an exact match of the position, and index 0 becomes slot 1. Without a
  // match FMarkerSlot keeps its value. CheckIdRule reads the slot, so it has to be found before
  // the rules run.
  for (int32_t i = 0; i < 24; ++i)
    if (MarkerPositions[i][0] == FPosX && MarkerPositions[i][1] == FPosY) {
      FMarkerSlot = uint8_t(i + 1);
      return;
    }
}

// Returns true when the NPC must be hidden; the caller then clears FVisible. False means no
// objection, though the rule may itself have set FVisible or moved the NPC to its event place.
bool Twb_NPC::CheckIdRule(uint16_t Id) {
  const int32_t own = OwnMapNo();
  const uint8_t* switches = CommandForm ? CommandForm->FEventNpcSwitches : nullptr;
  const bool eventOn = ControlForm && ControlForm->FEventShown != 0;
  // Sets the flag and returns its opposite, to fit the meaning of the method's result.
  auto setBy = [this](bool On) {
    FVisible = On ? 1 : 0;
    return !On;
  };
  if (Id == 38708) return own == 2807;
  if (Id == 38414) return setBy(switches && switches[5] != 0);
  if (InRange(Id, 55001, 55004) || InRange(Id, 60028, 60063)) return setBy(false);
  if (InRange(Id, 56660, 56665)) return setBy(MarkerValue(FMarkerSlot) != 0);
  if (InRange(Id, 59000, 59004) || InRange(Id, 59011, 59024) || Id == 60234 || Id == 60235) {
    if (!IsWorldEventMap(own)) return true;
    // Closes the gaps between the id ranges: 59004 gives entry 4, 59011 gives 5, 59024 gives 18,
    // 60234 gives 19 and 60235 gives 20.
    const int32_t entry = Id <= 59004 ? Id - 59000 : Id <= 59024 ? Id - 59006 : Id - 60215;
    const TSceneNpcPlace* place = EventNpcEntry(entry);
    // The entry must name this very id and the current map; otherwise the NPC is hidden and its
    // position stays untouched.
    if (!place || place->Kind != Id || place->Map != own) return true;
    // The home moves along with the position, so the NPC belongs to the new place and not to its
    // old one.
    FPosX = FHomeX = place->X;
    FPosY = FHomeY = place->Y;
    FVisible = 1;
    return false;
  }
  // Ids 59005-59010 become flags 1-6.
  if (InRange(Id, 59005, 59010)) return setBy(EventNpcFlag(Id - 59004));
  if (Id == 60007) {
    // While the event is shown the rule leaves the NPC alone; at other times only those standing
    // at one of the four listed homes are hidden.
    if (eventOn) return false;
    const bool placed = (own == 1300 && FHomeX == 320 && FHomeY == 400) ||
                        (own == 2800 && FHomeX == 540 && FHomeY == 1420) ||
                        (own == 3300 && FHomeX == 1000 && FHomeY == 480) ||
                        (own == 8100 && FHomeX == 920 && FHomeY == 400);
    if (placed) FVisible = 0;
    return placed;
  }
  if (Id == 60375) {
    if (!ControlForm || own != ControlForm->FRoamingNpcMap) return setBy(false);
    // The first spot listed for the map is taken. With no spot for it the NPC keeps its position
    // but is still shown.
    for (const TRoamingSpot& spot : RoamingSpots)
      if (spot.Map == own) {
        FPosX = FHomeX = spot.X;
        FPosY = FHomeY = spot.Y;
        break;
      }
    FVisible = 1;
    return false;
  }
  if (Id == 60862) {
    if (!eventOn) return setBy(false);
    // Only map 3300 with event kind 1 forces the NPC visible; on other maps or kinds the flag
    // stays as the caller left it.
    if (own == 3300 && ControlForm->FEventKind == 1) FVisible = 1;
    return false;
  }
  static const uint16_t SwitchNpcs[5] = {60913, 60916, 60935, 60967, 60983};
  // The position in SwitchNpcs is also the switch number, 0-4; switch 5 belongs to NPC 38414
  // above. Reordering the table would tie NPCs to other switches.
  for (int32_t i = 0; i < 5; ++i)
    if (Id == SwitchNpcs[i]) return setBy(switches && switches[i] != 0);
  return false;
}

void Twb_NPC::ApplyVisibilityRules() {
  const int32_t own = OwnMapNo(), h = DoubleHour(), k = Ke();
  const uint16_t id = FNpcId, n = FNumber;
  // Each pass starts from visible and lets the rules take that away. A block that assigns the
  // result of a condition and returns has the last word: on map 2806 NPC 41271 may be shown by its
  // stage although GmHideGroundNpcs cleared the flag just before.
  FVisible = 1;
  if (InRange(id, 41000, 41999) && GmHideGroundNpcs) FVisible = 0;
  if (CheckIdRule(id)) FVisible = 0;
  if ((own == 3000 || own == 5000 || own == 6000 || own == 8000) && id == 56483) {
    FVisible = h == 0 || h == 1;
    return;
  }
  if (own == 8000 && (id == 39003 || id == 39007)) FVisible = 0;
  if ((own == 1304 || own == 3301 || own == 8101 || own == 10702) && id == 39035) FVisible = 0;
  if (own == 2801 && id == 39003) FVisible = 0;
  if (own == 2806 && InRange(id, 41269, 41275)) {
    static const uint16_t StageNumbers[7] = {6, 9, 7, 10, 11, 12, 8};
    const int32_t stage = ControlForm ? ControlForm->FEvent2806Stage : 0;
    // Stage 3, for example, shows only NPC 41271 with number 7. The range test must come first,
    // because it guards the table index.
    FVisible = InRange(stage, 1, 7) && id == 41268 + stage && n == StageNumbers[stage - 1];
    return;
  }
  if (own == 3313 && id == 38536) {
    FVisible = h == 0 && InRange(k, 1, 3);
    return;
  }
  if (own == 9113 && id == 22085) {
    FVisible = h == 0 && k == 0;
    return;
  }
  if (own == 3324 && id == 23005) {
    FVisible = h == 8 && k == 3;
    return;
  }
  if (own == 2822 && (n == 5 || n == 6)) {
    FVisible = h == 10 || h == 11;
    return;
  }
  if (own == 5000 && InRange(n, 141, 145)) {
    // Number 145 is there in the hours 10, 11, 0 and 1, numbers 141-144 in hour 0 only.
    FVisible = n == 145 ? (h <= 1 || h >= 10) : h == 0;
    return;
  }
  if ((own == 6000 && n == 144) || (own == 3000 && n == 115)) {
    FVisible = h <= 1 || h >= 10;
    return;
  }
  if (own == 15 && id == 26049) {
    FVisible = h == 8;
    return;
  }
  if (HasWindowRule(*this, own)) {
    // The window can only hide: inside it, the result of the earlier rules stands.
    if (!InWindow(*this, h)) FVisible = 0;
    return;
  }
  // Reached only by NPCs for which no block above returned.
  if (IsNightGuard(id) && h == 0) FVisible = 0;
}

// --- The manager's rules -------------------------------------------------------

void Twb_NPCManager::RefreshVisibility() {
  // In modes 6 and 8 the flags stay as they are.
  const int32_t mode = Mode();
  if (mode == 6 || mode == 8) return;
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (Twb_NPC* npc = FItems[size_t(i)].get()) npc->ApplyVisibilityRules();
}

// Handles the change to hour H, not the whole state: the first matching branch decides, and NPCs
// without an hour rule are untouched. It doesn't run the id rules that ApplyVisibilityRules
// applies.
void Twb_NPCManager::OnDoubleHourChanged(int32_t H) {
  const int32_t own = OwnMapNo();
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_NPC* npc = FItems[size_t(i)].get();
    // Entries below FUsedCount can be empty, so each loop over the items tests for null.
    if (!npc) continue;
    const uint16_t id = npc->FNpcId, n = npc->FNumber;
    if (own == 2822 && (n == 5 || n == 6)) {
      npc->SetShown(H == 10 || H == 11);
    } else if (own == 5000 && InRange(n, 141, 145)) {
      npc->SetShown(n == 145 ? (H <= 1 || H >= 10) : H == 0);
    } else if ((own == 6000 && n == 144) || (own == 3000 && n == 115)) {
      npc->SetShown(H <= 1 || H >= 10);
    } else if (own == 15 && id == 26049) {
      npc->SetShown(H == 8);
    } else if (HasWindowRule(*npc, own)) {
      // Acts only on the edges of the window. An end of 11 gives (11 + 1) % 12 = 0 as the hour to
      // hide. For a window from 0 to 11 both edges fall on hour 0, and the show branch, tested
      // first, wins.
      if (H == npc->FWindowStart[3])
        npc->Show();
      else if (H == (npc->FWindowEnd[3] + 1) % 12)
        npc->Hide();
    } else if (IsNightGuard(id)) {
      if (H == 0) {
        npc->SetVisible(0);
        npc->StopWalk();
      } else if (H == 1) {
        npc->FWalkStart = npc->FStopTick = TickClock;
        // SetVisible, unlike Show, keeps the exception for 39003 and 39007 on map 8000.
        npc->SetVisible(1);
      }
    } else if (id == 56483) {
      npc->SetShown(H == 0);
    }
  }
}

void Twb_NPCManager::OnKeChanged() {
  // These rules need hour and ke together, so both are read from the scene.
  const int32_t own = OwnMapNo(), h = DoubleHour(), k = Ke();
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_NPC* npc = FItems[size_t(i)].get();
    if (!npc) continue;
    const uint16_t id = npc->FNpcId;
    if (own == 3313 && id == 38536)
      npc->SetShown(h == 0 && InRange(k, 1, 3));
    else if (own == 3324 && id == 23005)
      npc->SetShown(h == 8 && k == 3);
    else if ((own == 9113 && id == 22085) || (own == 3501 && id == 58021))
      npc->SetShown(h == 0 && k == 0);
  }
}

void Twb_NPCManager::TakeEventSlot(Twb_NPC& Npc) {
  const int32_t own = OwnMapNo();
  if (!InRange(own, 17216, 17235) || !InRange(Npc.FNpcId, 60777, 60781)) return;
  // Read before the slot is written, since slot 1 tells the first group from the second. A 60780
  // that comes while slot 1 is empty gets slot 5; after a 60777 has filled slot 1 it gets 6. The
  // order in which the NPCs arrive therefore matters.
  const bool firstFree = FEventSlots[1] == 0;
  int32_t slot = 0;
  switch (Npc.FNpcId) {
    case 60777: slot = firstFree ? 1 : 2; break;
    case 60778: slot = 3; break;
    case 60779: slot = 4; break;
    case 60780: slot = firstFree ? 5 : 6; break;
    default: slot = firstFree ? 7 : 8; break;
  }
  FEventSlots[slot] = Npc.FNpcId;
  // A switch that is off, or no ControlForm, hides the NPC; a switch that is on leaves its
  // visibility as it was.
  if (!ControlForm || ControlForm->FEventSlotSwitches[slot] == 0) Npc.SetVisible(0);
}

void Twb_NPCManager::ApplyStatueRules(Twb_NPC& Npc) {
  if (Npc.FNpcId != 41288) return;
  const int32_t own = OwnMapNo();
  if (own == 2800 && StageCtrl) {
    const int32_t place = PlaceOfStatue(Npc.FNumber);
    if (place >= 0)
      if (const uint16_t picture = PlacePicture(place, StageCtrl->FStatueHolders[place].Figure))
        Npc.SetPictureId(picture);
    // The cells are blocked after the picture is set, because they are worked out from the current
    // picture.
    if (SceneHandle) SceneHandle->BlockStatueCells(Npc.PictureId(), Npc.FPosX, Npc.FPosY);
  }
  // Map 2800 passes through both parts of the method; the other three maps use only the part
  // below.
  if (own != 2800 && own != 1300 && own != 3300 && own != 8100) return;
  if (!RankUnion) return;
  const uint16_t n = Npc.FNumber;
  if (n == 13 || n == 14 || n == 37)
    if (const uint16_t picture = UnionPicture(RankUnion->FState)) Npc.SetPictureId(picture);
  RankUnion->FStatueX = Npc.FPosX;
  RankUnion->FStatueY = Npc.FPosY;
  // Taken after SetPictureId, so the union's record holds the picture now on the statue.
  RankUnion->FStatuePicture = Npc.PictureId();
  if (Npc.PictureId() != 0 && SceneHandle)
    SceneHandle->BlockStatueCells(Npc.PictureId(), Npc.FPosX, Npc.FPosY);
}

// Changes the first statue with this number and stops. Picture 0 changes nothing, and without Keep
// the statue gets 41378.
void Twb_NPCManager::SetStatuePicture(int32_t Number, int32_t Picture, bool Keep) {
  if (Picture == 0) return;
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_NPC* npc = FItems[size_t(i)].get();
    if (!npc || npc->FNpcId != 41288 || npc->FNumber != Number) continue;
    npc->SetPictureId(uint16_t(Keep ? Picture : 41378));
    return;
  }
}

void Twb_NPCManager::RefreshChampionStatues() {
  if (!StageCtrl) return;
  static const int32_t Numbers[3] = {38, 39, 36};
  for (int32_t place = 0; place < 3; ++place) {
    const uint16_t picture = PlacePicture(place, StageCtrl->FStatueHolders[place].Figure);
    // A figure byte other than 1 or 2 falls back to 41378, since SetStatuePicture would ignore a 0
    // and leave the former picture.
    SetStatuePicture(Numbers[place], picture ? picture : 41378, true);
  }
}

void Twb_NPCManager::RefreshUnionStatue() {
  if (!RankUnion) return;
  if (const uint16_t picture = UnionPicture(RankUnion->FState)) {
    RankUnion->FStatuePicture = picture;
    SetStatuePicture(37, picture, true);
    return;
  }
  // A recorded picture other than 0 means there is something to reset. Clearing the record
  // afterwards makes further calls skip the reset until a picture is recorded again.
  if (RankUnion->FStatuePicture != 0) SetStatuePicture(37, 41378, true);
  RankUnion->FStatuePicture = 0;
}
