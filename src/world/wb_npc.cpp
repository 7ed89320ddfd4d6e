/*
 * Builds the NPCs of a map from its placement records, moves and animates them by the tick clock,
 * and hands the visible ones to the map's draw list. LoadMapNpcs puts an NPC with its table row
 * into a slot, then adds speech, event and statue settings. Outside modes 6 and 8 the manager's
 * Tick steps the visible NPCs, which switch between standing and walking; a walk is computed from
 * its start point and start time. CollectInView separately picks what is drawn. Loading only adds
 * to the slots, so Clear has to empty them between maps.
 */
#include "world/wb_npc.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "chat/notice.h"
#include "engine/wb_range.h"
#include "scene/Mirt_EventClass.h"
#include "world/event_npcs.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "world/slot_list.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_NPCManager> NPCManager;

namespace {

constexpr uint32_t SayMs = 2000;
constexpr uint32_t SpeechMs = 4000;
// The cell size placements are multiplied by; -1 where nothing is loaded.
int32_t PlacementCellSize(int32_t Mode) {
  if (Mode == 0) return 48;
  if (Mode == 1) return 20;
  if (Mode == 6 || Mode == 8) return -1;
  // Not negative, so placements still load in the other modes, with their cell coordinates
  // multiplied to 0.
  return 0;
}

std::string MapText(int32_t Id) {
  std::string text;
  if (EventPack) EventPack->GetText(Id, text);
  return text;
}

// Whether a walker may stand on (X, Y) in the scene mode.
bool WalkBlocked(int32_t X, int32_t Y) {
  // Returns true when the point is blocked, and also when the map object to ask is absent. Mode 0
  // asks by column and row in 16-pixel cells, mode 1 by row and column in 20-pixel cells: (100,
  // 50) in mode 1 asks for cell (2, 5).
  const int32_t mode = SceneModeNo();
  if (mode == 0) return !MirtDraw || MirtDraw->IsCellBlocked(X / 16, Y / 16);
  if (mode == 1) return !SceneHandle || SceneHandle->IsCellBlocked(Y / 20, X / 20);
  return false;
}

// The wander radius of walk kinds 2-5 by scene mode.
int32_t WanderRadius(uint8_t WalkKind, int32_t Mode) {
  // Kind 3, for example, gets 110 in mode 0, 150 in modes 1, 6 and 8, and 75 elsewhere. Other
  // kinds get 0, which PickWalkTarget takes as no wandering.
  const bool scene = Mode == 1 || Mode == 6 || Mode == 8;
  switch (WalkKind) {
    case 2: return scene ? 100 : 75;
    case 3: return Mode == 0 ? 110 : scene ? 150 : 75;
    case 4: return Mode == 0 ? 150 : scene ? 200 : 75;
    case 5: return Mode == 0 ? 190 : scene ? 250 : 75;
    default: return 0;
  }
}

}  // namespace

int32_t OwnMapNo() {
  const Twb_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

// 255 matches none of the modes tested here, so callers fall through to their default case.
int32_t SceneModeNo() { return SceneCtrl ? int32_t(SceneCtrl->FSceneMode) : 255; }

// View is left untouched when the result is false, so test the result before using it.
bool CreatureViewRect(int32_t ViewX, int32_t ViewY, TRect& View) {
  switch (SceneModeNo()) {
    case 0: View = TRect{ViewX - 45, ViewY, ViewX + 845, ViewY + 630}; return true;
    case 1: View = TRect{ViewX - 60, ViewY, ViewX + 860, ViewY + 660}; return true;
    default: return false;
  }
}

// --- One NPC -----------------------------------------------------------------

Twb_NPC::Twb_NPC() : FThinkInterval(2600 + Random(600)) {}

// A row outside the table gives a default record instead of stale data. Each packed art value
// holds the id in its low half and the level in its high half: 0x00030011 becomes id 17, level 3.
void Twb_NPC::LoadRecord(int Row) {
  FRecord = Row >= 0 && Row < NpcTableRows ? NpcTableA[Row] : TNpcRecord{};
  FBasePictureId = FRecord.Figure;
  // The row's 16 values at 123-186 are its martial arts: id, then level.
  for (size_t i = 0; i < 16; ++i)
    FArts[i] = {int16_t(FRecord.Longs123[i] & 0xFFFF), int16_t(FRecord.Longs123[i] >> 16)};
}

// Start and target both become the current point. FStopTick is not touched, so after a broken-off
// walk the wait for the next one counts from when that walk began.
void Twb_NPC::StopWalk() {
  FTargetX = FStartX = FPosX;
  FTargetY = FStartY = FPosY;
  FWalkStart = TickClock;
  FWalkState = 0;
}

uint8_t Twb_NPC::DirectionTo(int32_t X, int32_t Y, int32_t TargetX, int32_t TargetY) {
  // Sector borders 22.5 degrees either side of each axis.
  constexpr double Tan225 = 0.41421;
  // Converting before subtracting keeps far-apart coordinates from overflowing. Y grows downward.
  // An offset of (100, -30) gives 6, since 30 is within 41.4; (100, -50) lies outside both axis
  // sectors and gives 7.
  const double dx = double(TargetX) - X, dy = double(TargetY) - Y;
  if (dx == 0 && dy == 0) return 4;
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  if (ay <= ax * Tan225) return dx > 0 ? 6 : 2;
  if (ax <= ay * Tan225) return dy < 0 ? 0 : 4;
  if (dx < 0) return dy < 0 ? 1 : 3;
  return dy > 0 ? 5 : 7;
}

void Twb_NPC::Say(const std::string& Text) {
  const int32_t viewX = MapCtrl ? MapCtrl->FViewLeft : 0;
  FSayText = Text;
  // More than 400 pixels from the view's left edge the text goes to the left of the NPC, otherwise
  // to the right.
  FSayOffsetX = FPosX - viewX > 400 ? -40 : 40;
  FSayOffsetY = -200;
  FSayStart = TickClock;
}

void Twb_NPC::PickWalkTarget() {
  const int32_t mode = SceneModeNo();
  if (FWalkKind == 1) {
    // Anywhere but exactly at home the target is home, so an NPC stopped halfway returns there
    // before it heads for the second point again.
    const bool home = FPosX == FHomeX && FPosY == FHomeY;
    FTargetX = home ? FSecondX : FHomeX;
    FTargetY = home ? FSecondY : FHomeY;
    return;
  }
  const int32_t r = WanderRadius(FWalkKind, mode);
  // Without a radius the previous target stays in place.
  if (r == 0) return;
  // X is drawn first.
  const int32_t x = FHomeX + Random(2 * r) - r;
  const int32_t y = FHomeY + Random(2 * r) - r;
  FTargetX = x < 1 ? 0 : x;
  FTargetY = y < 1 ? 0 : y;
  // Keeps X + Y even, the same parity WalkStep gives its points: (101, 200) becomes (102, 200).
  if ((FTargetX + FTargetY) % 2 != 0) ++FTargetX;
  if ((mode == 0 || mode == 1) && MapCtrl) {
    // The map calls work on 16-bit coordinates; without the cap 70000 would wrap to 4464.
    uint16_t tx = uint16_t(std::min(FTargetX, 65535)), ty = uint16_t(std::min(FTargetY, 65535));
    MapCtrl->FindFreeCellNear(tx, ty, 50);
    FTargetX = tx;
    FTargetY = ty;
  } else if (mode == 6 || mode == 8) {
    uint16_t tx = uint16_t(std::min(FTargetX, 65535)), ty = uint16_t(std::min(FTargetY, 65535));
    if (MapCtrl && MapCtrl->CanReachNearby(tx, ty, FPosX, FPosY)) {
      FTargetX = tx;
      FTargetY = ty;
    } else {
      // With no reachable point, or no map control to ask, the NPC heads home.
      FTargetX = FHomeX;
      FTargetY = FHomeY;
    }
  }
}

// Ends a walk at the last point reached. The think interval counts again from Now, so the NPC
// pauses before it tries another target.
void Twb_NPC::EndWalkHere(uint32_t Now) {
  FStopTick = Now;
  FWalkState = 0;
  FStartX = FPosX;
  FStartY = FPosY;
}

// While standing, FWalkStart serves as the animation timer, so Elapsed is the age of the current
// frame.
void Twb_NPC::StepStanding(uint32_t Now, uint32_t Elapsed) {
  if (Elapsed > FrameInterval) {
    FFrame = uint8_t((FFrame + 1) % 8);
    FWalkStart = Now;
  }
  // The unsigned difference stays right when the tick counter wraps. With an interval of 2600 the
  // NPC still stands at 2600 ms and sets off at 2601.
  if (FWalkKind == 0 || Now - FStopTick <= uint32_t(FThinkInterval)) return;
  FWalkState = 1;
  PickWalkTarget();
  // From here FWalkStart is the origin of the walk. The start point and time must be set together,
  // because WalkStep derives every position from them, and the direction needs the target picked
  // above.
  FStartX = FPosX;
  FStartY = FPosY;
  FWalkStart = FStopTick = Now;
  FDirection = DirectionTo(FPosX, FPosY, FTargetX, FTargetY);
}

void WalkStep(int32_t StartX, int32_t StartY, int32_t TargetX, int32_t TargetY, int32_t Speed,
              uint32_t Elapsed, int32_t& X, int32_t& Y) {
  // Elapsed is the time since the walk began, not since the last step, so rounding never adds up.
  // From (0, 0) to (300, 400) at speed 150, 1000 ms cover 75 pixels: (45, 60), whose odd sum moves
  // X to 46.
  const float ox = float(TargetX - StartX), oy = float(TargetY - StartY);
  const float dist = std::sqrt(ox * ox + oy * oy);
  const float run = float(Speed) * float(Elapsed);
  X = int32_t(float(StartX) + ox / 2000.0f * run / dist);
  Y = int32_t(float(StartY) + oy / 2000.0f * run / dist);
  if ((X + Y) % 2 != 0) ++X;
  // Runs after the parity step, which can itself push X past the target.
  if ((TargetX > StartX && X > TargetX) || (TargetX < StartX && X < TargetX)) X = TargetX;
  if ((TargetY > StartY && Y > TargetY) || (TargetY < StartY && Y < TargetY)) Y = TargetY;
}

void Twb_NPC::StepWalking(uint32_t Now, uint32_t Elapsed) {
  // Must come before WalkStep, which would divide by a distance of zero. It also ends a walk whose
  // picked target is the spot the NPC stands on.
  if (FTargetX == FStartX && FTargetY == FStartY) {
    FStopTick = Now;
    FWalkState = 0;
    FPosX = FStartX;
    FPosY = FStartY;
    return;
  }
  const int32_t ox = FTargetX - FStartX, oy = FTargetY - FStartY;
  // The limits are uneven: an offset of -3000 is still walked, 3000 is not.
  if (TooFarToWalk(ox, oy)) {
    EndWalkHere(Now);
    return;
  }
  int32_t x, y;
  WalkStep(FStartX, FStartY, FTargetX, FTargetY, Speed, Elapsed, x, y);
  // Tested before the position is stored, so a blocked NPC stays on its last free point.
  if (WalkBlocked(x, y)) {
    EndWalkHere(Now);
    return;
  }
  FPosX = x;
  FPosY = y;
  if (x == FTargetX && y == FTargetY) {
    FStopTick = Now;
    FWalkState = 0;
    FStartX = FTargetX;
    FStartY = FTargetY;
  }
  // Walking frames need their own timer, since resetting FWalkStart here would restart the walk.
  if (Now - FWalkFrameTick > FrameInterval) {
    FFrame = uint8_t((FFrame + 1) % 8);
    FWalkFrameTick = Now;
  }
}

void Twb_NPC::StepSpeech(uint32_t Now) {
  if (FSpeechLines[0].empty() || Now - FSpeechTick <= SpeechMs || !NPCManager) return;
  int32_t& index = NPCManager->FSpeechIndex;
  if (index > 9) index = 0;
  FSpeechTick = Now;
  FSpeech = FSpeechLines[size_t(index)];
  ++index;
}

void Twb_NPC::Tick() {
  const uint32_t now = TickClock;
  if (FNpcId == 56666 && SceneCtrl && SceneCtrl->FMapNo == 2885 && StageCtrl) {
    static const uint16_t StagePictures[6] = {44091, 44086, 44082, 44088, 44079, 44090};
    // Stage 2, for example, shows picture 44082; from stage 6 on the picture is left as it is.
    if (StageCtrl->FEventStage < 6) SetPictureId(StagePictures[StageCtrl->FEventStage]);
  }
  // The age of the current frame while standing, the time under way while walking.
  const uint32_t elapsed = now - FWalkStart;
  if (FWalkState == 0)
    StepStanding(now, elapsed);
  else
    StepWalking(now, elapsed);
  if (now - FSayStart > SayMs) FSayText.clear();
  StepSpeech(now);
}

// --- The manager -------------------------------------------------------------

uint8_t GmHideGroundNpcs = 0;
uint8_t GmNameLabelsLow = 0;

Twb_NPCManager::Twb_NPCManager() {
  GmHideGroundNpcs = 0;
  GmNameLabelsLow = 0;
}

bool Twb_NPCManager::IsExcluded(uint16_t Number, uint16_t Id) {
  (void)Number;
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  // SceneCtrl needs no test of its own here: without it map is 0 and the comparison with 3501
  // fails first.
  if (Id == 58021 && map == 3501 && SceneCtrl->FDoubleHour != 0) return true;
  return Id == 60441 && map == 8206;
}

int32_t Twb_NPCManager::AddNpc(uint16_t Number, uint16_t Id, const std::string& Name) {
  // Checked before a slot is taken, so an excluded NPC uses none. A new NPC starts hidden and
  // without a position; the callers set both.
  if (IsExcluded(Number, Id)) return -1;
  const int32_t slot = AddToSlots(FItems, FUsedCount, FLiveCount);
  if (slot < 0) return -1;
  Twb_NPC& npc = *FItems[size_t(slot)];
  npc.FNumber = Number;
  npc.FNpcId = Id;
  npc.FName = Name;
  npc.LoadRecord(FindNpcRecord(Id));
  return slot;
}

// Destroys the NPCs, so pointers from GetNpc or FindByNumber must not be kept across this call.
// The event slots and speech index keep their values.
void Twb_NPCManager::Clear() {
  for (auto& npc : FItems) npc.reset();
  FLiveCount = FUsedCount = 0;
}

Twb_NPC* Twb_NPCManager::PlaceFromRecord(int32_t Index, int32_t CellSize) {
  // Null also comes back for an excluded NPC or a full list, so callers test the result.
  if (!EventPack || Index < 0 || size_t(Index) >= EventPack->FNpcPlacements.size()) return nullptr;
  const TNpcPlacement& p = EventPack->FNpcPlacements[size_t(Index)];
  const int32_t slot = AddNpc(uint16_t(p.Number), p.NpcId, p.Name);
  if (slot < 0) return nullptr;
  Twb_NPC& npc = *FItems[size_t(slot)];
  // Cells become map pixels: cell 10 in mode 0 lies at 480.
  npc.FPosX = npc.FStartX = npc.FHomeX = p.CellX * CellSize;
  npc.FPosY = npc.FStartY = npc.FHomeY = p.CellY * CellSize;
  npc.FDirection = p.Direction;
  npc.FWalkKind = p.WalkKind;
  npc.FSecondX = p.SecondCellX * CellSize;
  npc.FSecondY = p.SecondCellY * CellSize;
  if (OwnMapNo() == 8206) {
    if (npc.FNpcId == 39003) npc.FName = GB("对对碰特使");
    if (npc.FNpcId == 39007) npc.FName = GB("兑换商人");
  }
  std::copy(std::begin(p.WindowStart), std::end(p.WindowStart), npc.FWindowStart);
  std::copy(std::begin(p.WindowEnd), std::end(p.WindowEnd), npc.FWindowEnd);
  npc.FSpeechTextId = p.Services[0];
  npc.FindMarkerSlot();
  npc.ApplyVisibilityRules();
  FSpeechIndex = 0;
  return &npc;
}

void Twb_NPCManager::LoadSpeech(Twb_NPC& Npc) {
  // Without a text id the lines stay empty, and an empty first line keeps StepSpeech idle.
  if (Npc.FSpeechTextId == 0) return;
  Npc.FSpeech = MapText(Npc.FSpeechTextId);
  Npc.FSpeechTick = TickClock;
  // Ten consecutive text ids: id 500 loads 500 to 509.
  for (size_t i = 0; i < Npc.FSpeechLines.size(); ++i)
    Npc.FSpeechLines[i] = MapText(Npc.FSpeechTextId + int32_t(i));
}

void Twb_NPCManager::ApplyEventKindLook(Twb_NPC& Npc) {
  if (!ControlForm || !ControlForm->IsEvent4Active()) return;
  // The integer division leaves out base pictures 41000 to 41999.
  if (InRange(Npc.FNpcId, 55001, 55004) || Npc.FBasePictureId / 1000 == 41) return;
  Npc.FBasePictureId = uint16_t(10664 + Random(4));
}

void Twb_NPCManager::LoadMapNpcs() {
  const int32_t cell = PlacementCellSize(SceneModeNo());
  // Emptied before the early return, so a map that loads nothing keeps no event slots from the
  // last one.
  std::fill(std::begin(FEventSlots), std::end(FEventSlots), uint16_t(0));
  if (cell < 0 || !EventPack) return;
  const size_t count = std::min(EventPack->FNpcPlacements.size(), TMirt_EventPack::MaxNpcPlacements);
  for (size_t i = 0; i < count; ++i) {
    Twb_NPC* npc = PlaceFromRecord(int32_t(i), cell);
    if (!npc) continue;
    LoadSpeech(*npc);
    TakeEventSlot(*npc);
    ApplyStatueRules(*npc);
    ApplyEventKindLook(*npc);
  }
  const int32_t own = OwnMapNo();
  if (!ControlForm) return;
  // Shuffling comes after the loop because it needs all the NPCs in place.
  if (own == 15195) ShuffleEventNpcs(2);
  if (InRange(own, 15462, 15468)) ShuffleEventNpcs(1);
}

// Gives position, name, walk and visibility only; the speech lines, event slot, statue and event
// look are set in LoadMapNpcs alone.
void Twb_NPCManager::AddPlaced(int32_t Index) {
  const int32_t cell = PlacementCellSize(SceneModeNo());
  if (cell < 0 || Index < 0 || size_t(Index) >= TMirt_EventPack::MaxNpcPlacements) return;
  if (Twb_NPC* npc = PlaceFromRecord(Index, cell)) npc->ApplyVisibilityRules();
}

void Twb_NPCManager::Tick() {
  const int32_t mode = SceneModeNo();
  if (mode == 6 || mode == 8) return;
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_NPC* npc = FItems[size_t(i)].get();
    if (!npc || !npc->FVisible) continue;
    // One NPC's fault ends only its own step.
    try {
      npc->Tick();
    } catch (const std::exception&) {
    }
  }
}

void Twb_NPCManager::CollectInView(int32_t ViewX, int32_t ViewY) {
  TRect view;
  if (!CreatureViewRect(ViewX, ViewY, view) || !MapCtrl) return;
  const int32_t own = OwnMapNo();
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_NPC* npc = FItems[size_t(i)].get();
    if (!npc) continue;
    if (own == 2801 && npc->FNpcId == 17019) continue;
    // Comes before the visibility and view tests, so the cycle and its notice run even while the
    // NPC is off screen. With a stamp of 100000 it may be drawn from 160000 to 163000, and the
    // first pass after that restarts the cycle.
    if (own == 2496 && npc->FNpcId == 60457 && ControlForm) {
      // Hidden for 60 s after the time stamp, then shown until 63 s, when
      // the cycle starts again with the notice.
      const uint32_t now = TickClock;  // this one creature's cycle shows the time
      const uint32_t since = now - ControlForm->FNpc60457Time;
      if (since > 63000) {
        ControlForm->FNpc60457Time = now;
        Notice(GB("留拔..."), 0);
        continue;
      }
      if (since < 60000) continue;
    }
    if (npc->FVisible && view.Contains(npc->FPosX, npc->FPosY))
      MapCtrl->AddToDrawList(npc, 0, npc->FPosX, npc->FPosY);
  }
}

// Returns null for -1, so the result of a Find call or AddNpc can be passed straight in.
Twb_NPC* Twb_NPCManager::GetNpc(int32_t Index) const {
  return Index >= 0 && Index < FUsedCount ? FItems[size_t(Index)].get() : nullptr;
}

Twb_NPC* Twb_NPCManager::FindByNumber(int32_t Number) const {
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (Twb_NPC* npc = FItems[size_t(i)].get(); npc && npc->FNumber == Number) return npc;
  return nullptr;
}

int32_t Twb_NPCManager::GetIdByNumber(int32_t Number) const {
  const Twb_NPC* npc = FindByNumber(Number);
  return npc ? npc->FNpcId : -1;
}

int32_t Twb_NPCManager::FindById(int32_t Id, int32_t Number) const {
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (const Twb_NPC* npc = FItems[size_t(i)].get();
        npc && npc->FNpcId == Id && (Number == -1 || npc->FNumber == Number))
      return i;
  return -1;
}

// N counts from 1, and zero or less finds nothing. The count rises only on a matching id, as the
// last test runs after the others hold.
int32_t Twb_NPCManager::FindNth(int32_t Id, int32_t N) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (const Twb_NPC* npc = FItems[size_t(i)].get(); npc && npc->FNpcId == Id && ++seen == N)
      return i;
  return -1;
}

// Compares the home point, because a walking NPC's current position changes.
int32_t Twb_NPCManager::FindAt(int32_t Id, int32_t HomeX, int32_t HomeY) const {
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (const Twb_NPC* npc = FItems[size_t(i)].get();
        npc && npc->FNpcId == Id && npc->FHomeX == HomeX && npc->FHomeY == HomeY)
      return i;
  return -1;
}

// Slot numbers do not last: with five in use, removing slot 1 puts the NPC of slot 4 there. Look
// an index up again after a removal.
void Twb_NPCManager::RemoveAt(int32_t Index) {
  if (Index < 0 || Index >= FUsedCount) return;
  // The removed NPC is freed and no longer counted, so later adds append
  // again; the last used slot's NPC fills the gap.
  if (FItems[size_t(Index)]) --FLiveCount;
  FItems[size_t(Index)] = std::move(FItems[size_t(FUsedCount - 1)]);
  --FUsedCount;
}

void Twb_NPCManager::AddOrRemoveCopy(int32_t Id, int32_t X, int32_t Y, int32_t Kind) {
  if (Kind == 1) {
    const Twb_NPC* model = GetNpc(FindById(Id, -1));
    if (!model) return;
    // The model pointer stays valid while the copy is added, since the slots hold pointers in a
    // fixed array.
    Twb_NPC* copy = GetNpc(AddNpc(model->FNumber, model->FNpcId, model->FName));
    if (!copy) return;
    copy->FDirection = model->FDirection;
    copy->FWalkKind = model->FWalkKind;
    std::copy(std::begin(model->FWindowStart), std::end(model->FWindowStart), copy->FWindowStart);
    std::copy(std::begin(model->FWindowEnd), std::end(model->FWindowEnd), copy->FWindowEnd);
    // X and Y are map pixels here, not cells. With the second point on the home point, a copy of
    // walk kind 1 has nowhere to go and stays put.
    copy->FPosX = copy->FHomeX = copy->FSecondX = copy->FStartX = X;
    copy->FPosY = copy->FHomeY = copy->FSecondY = copy->FStartY = Y;
    copy->SetVisible(1);
  } else if (Kind == 2) {
    // When nothing matches, FindAt gives -1 and RemoveAt ignores it.
    RemoveAt(FindAt(Id, X, Y));
  }
}
