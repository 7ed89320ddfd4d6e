/*
 * Moves, animates and fades the child actors on the map and keeps them in a slot table that is
 * searched by child id. Server records enter through LoadChildList and UpdateChild, and the
 * manager's Tick then steps each used slot. A walk stores only its start, destination and start
 * time, from which the position is worked out again on each tick. When a travelling child ends a
 * walk, OnArrive picks the next leg: the next route point, then for the own child the next route
 * code and at last a city path. An actor can be destroyed inside its own tick, so code that
 * follows a removal must not touch its members.
 */
#include "social/family/children.h"

#include <cmath>
#include <exception>

#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/frame_changes.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "engine/iso_projection.h"
#include "world/vehicle_state.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_ChildManager> ChildManager;

namespace {

// Children in modes 5 and 6 walk routes on their own: the end of a walk goes to OnArrive, while
// LoadChildList skips them and SetChildSpeed leaves their speed alone.
bool IsTraveller(uint8_t Mode) { return Mode == 5 || Mode == 6; }

int32_t OwnChildId() { return TDorv_ChildMan::ChildIdOf(OwnPlayerId()); }

// A free spot Distance around (X, Y), or the point itself when none is.
void SpotAround(int32_t X, int32_t Y, int32_t Distance, uint8_t Direction, int32_t& OutX,
                int32_t& OutY) {
  OutX = X;
  OutY = Y;
  FindFreeSpotAround(X, Y, Distance, OutX, OutY, Direction);
}

Twb_Man* ParentManOnMap(int32_t ManId) { return wb_Mans ? wb_Mans->FindMan(ManId) : nullptr; }

// Goes from the parent's id to the child's id, then to the slot and the actor. The result is null
// when the manager or the child is absent, so callers test just the one pointer.
TDorv_ChildMan* ChildOfMan(int32_t ManId) {
  if (!ChildManager) return nullptr;
  return ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(ManId)));
}

}  // namespace

// --- The actor ----------------------------------------------------------------

TDorv_ChildMan::TDorv_ChildMan(int32_t ChildId) : Id(ChildId) { FrameTime = TickClock; }

// Asking for the running action changes nothing, not even the interval, so repeated Stand calls do
// not restart the animation. To begin the same action afresh, Action must be changed first, as
// StartWalk does.
void TDorv_ChildMan::SetAction(uint8_t Value, uint8_t FirstFrame, uint16_t Interval, uint8_t Frames) {
  if (Value == Action) return;
  Action = Value;
  Frame = FirstFrame;
  FrameInterval = Interval;
  FrameCount = Frames;
}

void TDorv_ChildMan::Assign(const TChildListRecord& Record) {
  Name = Record.Name;
  Body = Record.Body;
  Look = Record.Look;
  Mode = Record.Mode;
  for (int i = 0; i < 3; ++i) Shown[i].Code = Record.Equipment[i];
  Direction = 4;
  SpotAround(Record.X, Record.Y, 60, 4, X, Y);
  Map = uint16_t(SceneMap());
  // The disguise is looked up through NpcIdMap. Row 0 counts as no entry: the child is still
  // marked disguised, but with figure 0.
  if (Record.Disguise != 0) {
    const uint16_t row = NpcIdMap[Record.Disguise];
    Disguised = 1;
    Figure = row != 0 ? NpcTableA[row].Figure : 0;
  }
}

// Only the walk's data is set here; X and Y stay as they are until StepWalk works out the position
// from MoveTime. WalkTo starts from the ground position, WalkOnBoatTo from the deck position.
void TDorv_ChildMan::StartWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  StartX = FromX;
  StartY = FromY;
  DestX = ToX;
  DestY = ToY;
  MoveTime = TickClock;
  Action = Stand;  // a walk begins afresh even while one runs
  SetAction(Walk, 0, 100, 8);
  Direction = DirectionToPoint(FromX, FromY, ToX, ToY);
}

void TDorv_ChildMan::PlaceAt(int32_t ToX, int32_t ToY, uint8_t Facing) {
  X = DestX = StartX = ToX;
  Y = DestY = StartY = ToY;
  MoveTime = TickClock;
  SetAction(Stand, 0, 100, 8);
  Direction = Facing;
}

void TDorv_ChildMan::WalkTo(int32_t ToX, int32_t ToY) { StartWalk(X, Y, ToX, ToY); }

void TDorv_ChildMan::WalkOnBoatTo(int32_t ToX, int32_t ToY) { StartWalk(DeckX, DeckY, ToX, ToY); }

void TDorv_ChildMan::JumpTo(int32_t ToX, int32_t ToY) {
  // A jump to the present spot has distance 0, and the speeds below divide by that distance.
  if (X == ToX && Y == ToY) return;
  DestX = ToX;
  DestY = ToY;
  StartX = X;
  StartY = Y;
  MoveTime = TickClock;
  Direction = DirectionToPoint(X, Y, ToX, ToY);
  Action = Jump;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  UnprojectIsoPoint(float(X), float(Y), x0, y0);
  UnprojectIsoPoint(float(ToX), float(ToY), x1, y1);
  // The speeds are chosen so that the arc comes back to height 0 just at the destination. For d =
  // 100, v is about 0.961, the upward speed 0.832 and the speed along the ground 0.481. Tick's
  // height formula then reaches 0 after about 208 units of 5 ms, and 208 * 0.481 gives the 100
  // again.
  const double d = std::sqrt(double(x1 - x0) * (x1 - x0) + double(y1 - y0) * (y1 - y0));
  const double v = std::sqrt(d * 0.008 / 0.866);
  JumpVZ = float(-v * 1.732 / 2);
  JumpVX = float((x1 - x0) * v / (2 * d));
  JumpVY = float((y1 - y0) * v / (2 * d));
  JumpX0 = x0;
  JumpY0 = y0;
  JumpZ0 = 0;
  // This comes to a third of the flight time: about 347 ms of the 1040 ms that a jump over
  // distance 100 takes.
  JumpPoseTime = int32_t(-2 * double(JumpVZ) * 5 / 0.024);
}

void TDorv_ChildMan::StartRouteOnMap(uint16_t OnMap) {
  Map = OnMap;
  WalkTo(Route.Point[0].X, Route.Point[0].Y);
  // OnArrive adds one before it looks at the position, so reaching point 0 turns -1 into 0 and the
  // child goes on to point 1.
  RoutePos = -1;
}

// Puts the child on the given point at once and walks it to the next one. The last point has no
// successor, so there the child is only placed.
void TDorv_ChildMan::StartRouteAt(int32_t Index) {
  if (Index < 0 || Index >= TChildRouteRecord::Points) return;
  Map = uint16_t(SceneMap());
  X = Route.Point[Index].X;
  Y = Route.Point[Index].Y;
  RoutePos = int8_t(Index);
  if (Index + 1 < TChildRouteRecord::Points) WalkTo(Route.Point[Index + 1].X, Route.Point[Index + 1].Y);
}

void TDorv_ChildMan::RestartRoute() {
  // A route map of 0 means not yet chosen, so it is worked out before it is read.
  if (SceneCtrl && SceneCtrl->FRouteMap == 0 && ChildManager) ChildManager->SetRouteMap();
  const uint16_t routeMap = SceneCtrl ? SceneCtrl->FRouteMap : 0;
  Map = routeMap == 9804 ? 7000 : routeMap;
  X = Route.Point[0].X;
  Y = Route.Point[0].Y;
  WalkTo(Route.Point[1].X, Route.Point[1].Y);
  RoutePos = 0;
  // 255 stands for no city path. OnArrive tests it first, so a value left from an earlier trip
  // would send the child along a city path instead of the route.
  CityPath = 255;
}

// Sets the child down on city point RoutePos, taking over that point's map, and walks it to the
// following point. CityPath and RoutePos must be set before the call.
void TDorv_ChildMan::StartCityPathAt() {
  if (!ChildRoute || CityPath >= TChild_Route::CityCount) return;
  const TCityPath& path = ChildRoute->FCityPaths[CityPath];
  // A point past the stored ones ends the step where the child is.
  if (RoutePos < 0 || RoutePos + 1 >= path.Count) return;
  const TCityPoint& at = path.Point[RoutePos];
  const TCityPoint& next = path.Point[RoutePos + 1];
  Map = uint16_t(at.Map);
  X = at.X;
  Y = at.Y;
  WalkTo(next.X, next.Y);
}

// Used when the next city point lies on the child's present map: it walks there from where it
// stands, without the jump in position that StartCityPathAt makes.
void TDorv_ChildMan::WalkToCityPoint() {
  if (!ChildRoute || CityPath >= TChild_Route::CityCount) return;
  const TCityPath& path = ChildRoute->FCityPaths[CityPath];
  if (RoutePos < 0 || RoutePos >= path.Count) return;
  WalkTo(path.Point[RoutePos].X, path.Point[RoutePos].Y);
}

// Called when a traveller's walk has ended. RoutePos becomes the index of the point just reached,
// and the rest decides whether the child walks on, changes map, disappears or stands still.
void TDorv_ChildMan::OnArrive() {
  ++RoutePos;
  if (CityPath != 255) {
    const TCityPath* path = ChildRoute && CityPath < TChild_Route::CityCount ? &ChildRoute->FCityPaths[CityPath] : nullptr;
    if (path && RoutePos < path->LastIndex()) {
      if (path->Point[RoutePos].Map == Map)
        WalkToCityPoint();
      else
        StartCityPathAt();
    } else {
      SetAction(Stand, 0, 100, 8);
      Visible = 0;
    }
    return;
  }
  // Position 18 still has point 19 to walk to. On reaching point 19 the line is finished and the
  // cases below apply.
  if (RoutePos >= 0 && RoutePos <= 18) {
    X = Route.Point[RoutePos].X;
    Y = Route.Point[RoutePos].Y;
    WalkTo(Route.Point[RoutePos + 1].X, Route.Point[RoutePos + 1].Y);
    return;
  }
  if (ChildManager && ChildManager->FOwnChild == this) {
    ArriveOwnLeg();
    return;
  }
  if (TChild_Route::CityPathOfCode(Route.NextCode) >= 0) {
    // On into a city: the child leaves this map. Nothing of it is touched
    // after this.
    Mode = 0;
    if (ChildManager) ChildManager->RemoveChild(Id);
    return;
  }
  SetAction(Stand, 0, 100, 8);
  RoutePos = 20;
}

void TDorv_ChildMan::ArriveOwnLeg() {
  // OnArrive has already found this actor to be the manager's own child, so the manager exists
  // here.
  TDorv_ChildManager& m = *ChildManager;
  if (m.FRouteStep < 2) {
    ++m.FRouteStep;
    const uint16_t code = m.FRouteCodes[m.FRouteStep];
    if (MsgSender) MsgSender->SendChildCommand(28, WordToLEBytes2(code));
    const uint16_t oldMap = Route.Map;
    if (ChildRoute) ChildRoute->GetRoute(code, Route);
    // A new line on the same map is joined on foot, from here to its point 0. On another map
    // RestartRoute sets the child down at point 0 instead.
    if (Route.Map == oldMap)
      StartRouteOnMap(Map);
    else
      RestartRoute();
    return;
  }
  const int32_t path = TChild_Route::CityPathOfCode(Route.NextCode);
  if (path < 0) {
    // No city path follows this line: the trip is told as ended where it
    // is, and the child stands rather than walk a path that is not there.
    if (MsgSender) MsgSender->SendChildCommand(28, WordToLEBytes2(0));
    SetAction(Stand, 0, 100, 8);
    RoutePos = 20;
    return;
  }
  CityPath = uint8_t(path);
  if (MsgSender) MsgSender->SendChildCommand(28, WordToLEBytes2(Route.NextCode));
  // StartCityPathAt reads both CityPath and RoutePos, so it comes last.
  RoutePos = 0;
  StartCityPathAt();
}

// Moves the animation on by one frame at most per call, however late the call is. A standing child
// with interval 100 changes its frame once more than 150 ms have passed. An interval of 0 freezes
// the picture.
void TDorv_ChildMan::StepFrame(uint32_t Now, bool Deck) {
  if (FrameInterval == 0) return;
  uint32_t interval = FrameInterval;
  if (Action == Stand)
    interval = FrameInterval + 50u;
  else if (Action == Walk)
    interval = uint32_t(WalkFrameInterval);
  else if (Action == Jump && !Deck)
    interval = 50;
  if (Now - FrameTime > interval) {
    FrameTime = Now;
    if (++Frame >= FrameCount) Frame = 0;
  }
}

// Works out the position from the start point and the elapsed time rather than adding to the last
// one, so slow or uneven frames do not change the walking speed. Returns true once the destination
// is reached, at once if start and destination are equal.
bool TDorv_ChildMan::StepWalk(uint32_t Now, int32_t& OutX, int32_t& OutY) const {
  const int64_t dx = int64_t(DestX) - StartX, dy = int64_t(DestY) - StartY;
  if (dx == 0 && dy == 0) {
    OutX = DestX;
    OutY = DestY;
    return true;
  }
  const float length = float(std::sqrt(double(dx * dx + dy * dy)));
  // The unsigned difference stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32 ms.
  const int64_t elapsed = int64_t(uint32_t(Now - MoveTime));
  int64_t x = StartX + WalkOffset(dx * Speed * elapsed, length);
  int64_t y = StartY + WalkOffset(dy * Speed * elapsed, length);
  // An odd coordinate sum is moved one pixel right, so (7, 4) becomes (8, 4). This comes before
  // the clamp, which takes back a step past the destination and holds an axis on which the walk
  // does not move.
  if ((x + y) % 2 != 0) ++x;
  auto clamp = [](int64_t& V, int32_t From, int32_t To) {
    if ((To >= From && V >= To) || (To <= From && V <= To)) V = To;
  };
  clamp(x, StartX, DestX);
  clamp(y, StartY, DestY);
  OutX = int32_t(x);
  OutY = int32_t(y);
  return OutX == DestX && OutY == DestY;
}

void TDorv_ChildMan::Tick() {
  // The clock is peeked: the frame is marked changed only when the child
  // shows differently, so an idle map with children standing still keeps
  // its frame.
  const uint32_t now = TickClock.Peek();
  const int32_t oldX = X, oldY = Y;
  const uint8_t oldFrame = Frame, oldAction = Action;
  StepFrame(now, false);
  // Only the own child reports while travelling. The report also ends the running walk, since the
  // Stand action does not move the child, and the new ReportTime makes the next report wait a full
  // interval.
  if (ChildManager && ChildManager->FOwnChild == this && IsTraveller(Mode) &&
      now - ReportTime > ReportIntervalMs) {
    SetAction(Stand, 0, 100, 8);
    if (MsgSender) MsgSender->SendChildCommand(29, std::string());
    ReportTime = now;
    MarkFrameChanged();
    return;
  }
  switch (Action) {
    case Stand:
      if (IsFading()) {
        // The fade may free this actor: nothing of it is touched afterwards.
        MarkFrameChanged();
        TickFade();
        return;
      }
      break;
    case Walk:
      if (StepWalk(now, X, Y)) {
        // Stand is set before OnArrive, because OnArrive may start the next walk and a later Stand
        // would cancel it.
        SetAction(Stand, 0, 100, 8);
        if (IsTraveller(Mode)) {
          MarkFrameChanged();
          OnArrive();  // may free this actor
          return;
        }
      }
      break;
    case Jump: {
      const float t = float(uint32_t(now - MoveTime));
      const float x = JumpX0 + t * JumpVX / 5;
      const float y = JumpY0 + t * JumpVY / 5;
      const float z = JumpZ0 + t * JumpVZ / 5 + 0.004f * t * t / 25;
      // Height is negative in the air, so a value above 0 means the child has come down. The exact
      // destination is then taken over, which leaves no rounding error from the projection.
      if (z > 0) {
        X = DestX;
        Y = DestY;
        SetAction(Stand, 0, 100, 8);
      } else {
        float mx = 0, my = 0, depth = 0;
        ProjectIsoPoint(x, y, z, mx, my, depth);
        X = int32_t(mx);
        Y = int32_t(my);
        if ((X + Y) % 2 != 0) ++X;
      }
      break;
    }
    default:
      break;
  }
  if (X != oldX || Y != oldY || Frame != oldFrame || Action != oldAction) MarkFrameChanged();
}

// On deck only the deck position and the picture advance. Fades, jumps and route arrivals are not
// handled here, and X and Y keep their ground values.
void TDorv_ChildMan::TickOnBoat() {
  const uint32_t now = TickClock.Peek();
  const int32_t oldX = DeckX, oldY = DeckY;
  const uint8_t oldFrame = Frame;
  StepFrame(now, true);
  if (Action == Walk && StepWalk(now, DeckX, DeckY)) SetAction(Stand, 0, 100, 8);
  if (DeckX != oldX || DeckY != oldY || Frame != oldFrame) MarkFrameChanged();
}

void TDorv_ChildMan::TickFade() {
  if (Fade == 255) return;
  const uint32_t now = TickClock.Peek();
  if (now - EffectTime > EffectInterval) {
    ++EffectStep;
    EffectTime = now;
    if (EffectStep >= FadeSteps) {
      EffectStep = 0;
      if (EffectKind == 1) {
        RestartRoute();
        EffectFlags = 0;
      } else if (EffectKind == 2) {
        EffectFlags = 0;
      } else if (EffectKind == 3) {
        Visible = 0;
        if (ChildManager) ChildManager->RemoveChild(Id);
        // The removal has destroyed this actor, so the fade and spin code below must not run.
        return;
      }
    }
    // Each sixth step moves Fade by 10. Kind 2 goes 40, 30, 20, 10, 0 and stays at 0; the other
    // kinds go 0, 10, 20, 30, and the next value, 40, becomes 255, on which this method returns at
    // once.
    if (EffectStep % 6 == 0) {
      if (EffectKind == 2)
        Fade = Fade >= 10 ? uint8_t(Fade - 10) : 0;
      else {
        Fade = uint8_t(Fade + 10);
        if (Fade >= 40) Fade = 255;
      }
    }
  }
  if (now - SpinTime > 50) {
    Direction = uint8_t((Direction + 1) % 8);
    SpinTime = now;
  }
}

// --- The manager ----------------------------------------------------------------

TDorv_ChildManager::TDorv_ChildManager() = default;
TDorv_ChildManager::~TDorv_ChildManager() = default;

int32_t TDorv_ChildManager::IndexOfChild(int32_t Id) const {
  const int32_t slot = FIndex.Find(Id);
  return slot >= 0 && slot < FUsed ? slot : -1;
}

// Takes the -1 of a failed IndexOfChild and gives null for it, as it does for an emptied slot, so
// the two calls can be nested without a check between them.
TDorv_ChildMan* TDorv_ChildManager::GetChild(int32_t Slot) const {
  if (Slot < 0 || Slot >= FUsed) return nullptr;
  return FSlots[Slot].get();
}

int32_t TDorv_ChildManager::FreeSlot() {
  return FIndex.FirstEmpty(FUsed, [this](int32_t Slot) { return !FSlots[Slot]; });
}

// Returns -1 for id 0, for a child already present and for a full table. A caller that must tell
// the last two apart looks the id up again, as UpdateChild does.
int32_t TDorv_ChildManager::AddChild(int32_t Id) {
  if (Id == 0 || IndexOfChild(Id) >= 0) return -1;
  const int32_t slot = FreeSlot();
  if (slot >= Capacity) return -1;  // full: the caller goes without
  FSlots[slot] = std::make_unique<TDorv_ChildMan>(Id);
  if (slot == FUsed) ++FUsed;
  FIndex.Insert(Id, slot);
  if (Id == OwnChildId()) FOwnChild = FSlots[slot].get();
  return slot;
}

void TDorv_ChildManager::RemoveChild(int32_t Id) {
  const int32_t slot = IndexOfChild(Id);
  if (slot < 0) return;
  if (FSlots[slot].get() == FOwnChild) {
    // FOwnChild does not own the actor, so it is cleared before the slot is freed. The bag holds
    // the own child's items and is emptied with it.
    FOwnChild = nullptr;
    for (auto& section : FBag)
      for (TChildBagSlot& s : section) s = TChildBagSlot{};
  }
  FIndex.Erase(Id);
  FIndex.SlotEmptied(slot);
  // Empty slots at the end are then cut off: freeing slot 4 while slot 3 is already empty lowers
  // FUsed from 5 to 3. Gaps further down stay for later children.
  FSlots[slot].reset();
  while (FUsed > 0 && !FSlots[FUsed - 1]) --FUsed;
}

// The own child keeps its slot, so pointers to it stay valid, and the index is rebuilt with it
// alone. With the own child in slot 3 FUsed becomes 4; without one it becomes 0.
void TDorv_ChildManager::ClearOthers() {
  int32_t ownSlot = -1;
  for (int32_t i = 0; i < FUsed; ++i) {
    if (FSlots[i] && FSlots[i].get() == FOwnChild)
      ownSlot = i;
    else
      FSlots[i].reset();
  }
  FIndex.Clear();
  if (ownSlot >= 0) FIndex.Insert(FOwnChild->Id, ownSlot);
  FUsed = ownSlot + 1;
}

// A new child takes over the whole record. A known one takes only mode, body and look, so a
// refresh does not pull it away from where it stands or walks. The result is -1 when the table is
// full.
int32_t TDorv_ChildManager::UpdateChild(const TChildListRecord& Record) {
  int32_t slot = AddChild(Record.Id);
  if (slot >= 0) {
    TDorv_ChildMan& child = *FSlots[slot];
    child.Assign(Record);
    child.SetAction(TDorv_ChildMan::Stand, 0, 100, 8);
  } else if ((slot = IndexOfChild(Record.Id)) >= 0) {
    TDorv_ChildMan& child = *FSlots[slot];
    child.Mode = Record.Mode;
    child.Body = Record.Body;
    child.Look = Record.Look;
  }
  if (Twb_Man* parent = ParentManOnMap(Record.Id - TDorv_ChildMan::IdOffset)) parent->FHasChild = 1;
  return slot;
}

void TDorv_ChildManager::LoadChildList(const std::string& Data) {
  RecordReader r(Data);
  // Only whole records are read; a shorter rest at the end is ignored.
  while (r.Remaining() >= TChildListRecord::Bytes) {
    TChildListRecord record;
    record.Read(r);
    if (record.Id < 0) return;  // not a child id: the rest is not trusted
    if (IsTraveller(record.Mode)) continue;
    const int32_t slot = UpdateChild(record);
    if (KidManager) KidManager->StoreKid(record);
    if (Twb_Player* parent = FindPlayerById(record.Id - TDorv_ChildMan::IdOffset)) parent->FHasChild = 1;
    // The slot is -1 when the table was full. Place and item are filled in before StartWork is
    // called.
    if (record.Mode == 4 && slot >= 0) {
      FSlots[slot]->WorkPlace = record.WorkPlace;
      FSlots[slot]->WorkItem = record.WorkItem;
      FSlots[slot]->StartWork();
    }
  }
}

void TDorv_ChildManager::SetChildName(int32_t Id, const std::string& NewName) {
  if (TDorv_ChildMan* child = GetChild(IndexOfChild(Id))) child->Name.Assign(NewName);
}

// The deck state is read once and holds for all children of this pass. FUsed is read again for
// each slot, since a removal during the loop can lower it.
void TDorv_ChildManager::Tick() {
  const bool onDeck = VehicleState().OnDeck();
  // By slot: an actor may free itself (a leaving fade, a walker going into
  // a city), and one that fails leaves the others ticking.
  for (int32_t i = 0; i < FUsed; ++i) {
    TDorv_ChildMan* child = FSlots[i].get();
    if (!child) continue;
    try {
      if (onDeck)
        child->TickOnBoat();
      else
        child->Tick();
    } catch (const std::exception&) {
    }
  }
  if (KidManager) KidManager->ExpireWalkers();
  StepOwnPath();
}

// Only a child in mode 0 follows. It heads for a free spot 60 away from the given point, so that
// it does not stand on the point itself.
void TDorv_ChildManager::FollowTo(int32_t ChildId, int32_t X, int32_t Y, uint8_t Direction) {
  TDorv_ChildMan* child = GetChild(IndexOfChild(ChildId));
  if (!child || child->Mode != 0) return;
  int32_t x = X, y = Y;
  SpotAround(X, Y, 60, Direction, x, y);
  child->WalkTo(x, y);
}

void TDorv_ChildManager::JumpChildOfMan(int32_t ManId, int32_t X, int32_t Y) {
  TDorv_ChildMan* child = ChildOfMan(ManId);
  if (child && child->Mode == 0) child->JumpTo(X, Y);
}

void TDorv_ChildManager::SetChildSpeed(int32_t ManId, int32_t NewSpeed) {
  TDorv_ChildMan* child = ChildOfMan(ManId);
  if (child && !IsTraveller(child->Mode)) child->Speed = NewSpeed;
}

int32_t TDorv_ChildManager::PlaceChildOfMan(int32_t ChildId, int32_t Slot) {
  // A negative slot asks for a lookup by id. If there is still no actor, KidManager is asked to
  // show the child, and the index is looked up once more for the result.
  if (Slot < 0) Slot = IndexOfChild(ChildId);
  TDorv_ChildMan* child = GetChild(Slot);
  const int32_t manId = ChildId - TDorv_ChildMan::IdOffset;
  if (!child) {
    if (KidManager) KidManager->ShowChildOfMan(manId, -1);
    return IndexOfChild(ChildId);
  }
  const int32_t manIndex = wb_Mans ? wb_Mans->IndexOf(manId) : -1;
  if (Twb_Man* man = wb_Mans ? wb_Mans->GetMan(manIndex) : nullptr) {
    SpotAround(man->FPosX, man->FPosY, 60, man->FDirection, child->X, child->Y);
    if (man->FCartId != 0) {
      BoardCart(manIndex, -1);
    } else if (man->FBoatId != 0) {
      child->BoatId = man->FBoatId;
      child->DeckX = man->FLastDestX;
      child->DeckY = man->FLastDestY;
    }
  }
  child->Map = uint16_t(SceneMap());
  return Slot;
}

void TDorv_ChildManager::BoardCart(int32_t ManIndex, int32_t Cart) {
  Twb_Man* man = wb_Mans ? wb_Mans->GetMan(ManIndex) : nullptr;
  TDorv_ChildMan* child = man ? ChildOfMan(man->FId) : nullptr;
  if (!child) return;
  // -1 stands for the cart the parent rides now, and 0 means getting off.
  const int32_t cart = Cart == -1 ? man->FCartId : Cart;
  // A child that does not follow its parent (busy, working or travelling)
  // neither boards nor moves; one that got busy on the way still gets off,
  // or it would stay hidden as a rider.
  if (child->Mode != 0) {
    if (cart == 0) child->CartId = 0;
    return;
  }
  SpotAround(man->FPosX, man->FPosY, 40, man->FDirection, child->X, child->Y);
  child->Direction = 4;
  child->CartId = cart;
}

void TDorv_ChildManager::SetOnBoat(int32_t ManId, int32_t Boat) {
  TDorv_ChildMan* child = ChildOfMan(ManId);
  if (!child) return;
  // Like a cart: a child that does not follow stays on the ground, but one
  // that got busy aboard still comes off, or it would stay hidden.
  if (child->Mode != 0 && Boat != 0) return;
  child->BoatId = Boat;
}

void TDorv_ChildManager::SetBoatPosition(int32_t ManId, int32_t X, int32_t Y) {
  TDorv_ChildMan* child = ChildOfMan(ManId);
  if (child && child->Mode == 0) SpotAround(X, Y, 60, 6, child->DeckX, child->DeckY);
}

void TDorv_ChildManager::MoveChildOnBoat(int32_t Kind, int32_t ManId, uint8_t Direction, int32_t X,
                                         int32_t Y) {
  TDorv_ChildMan* child = ChildOfMan(ManId);
  if (!child || child->Mode != 0) return;
  if (Kind == 1) {
    int32_t x = X, y = Y;
    SpotAround(X, Y, 60, Direction, x, y);
    child->WalkOnBoatTo(x, y);
  } else {
    child->DeckX = X;
    child->DeckY = Y;
  }
}

// Chooses the route map from the hundreds of the map number: 1301 / 100 is 13 and gives 1000, and
// unlisted numbers give 4000. Maps 9801 to 9825 are only part of their hundred, so they are tested
// separately and override the default with 7000.
void TDorv_ChildManager::SetRouteMap() {
  if (!SceneCtrl) return;
  const uint16_t map = SceneCtrl->FMapNo;
  uint16_t route = 4000;
  switch (map / 100) {
    case 13: route = 1000; break;
    case 28: route = 2000; break;
    case 33: route = 3000; break;
    case 81: route = 7000; break;
    case 107: route = 9852; break;
    default: break;
  }
  if (map >= 9801 && map <= 9825) route = 7000;
  SceneCtrl->FRouteMap = route;
}

// Kinds 1 and 3 start from Fade 0 with the fixed speed 260; every other kind is run as kind 2,
// which makes the child visible, starts from 40 and takes the parent's speed if the parent is on
// the map.
void TDorv_ChildManager::StartEffect(int32_t Slot, uint8_t Kind) {
  LoadFadePictures();
  TDorv_ChildMan* child = GetChild(Slot);
  if (!child) return;
  const uint32_t now = TickClock;
  child->EffectFlags = TDorv_ChildMan::FadeRunning;
  child->EffectStep = 0;
  child->SpinTime = child->EffectTime = now;
  child->EffectInterval = 100;
  if (Kind == 1 || Kind == 3) {
    child->Fade = 0;
    child->EffectKind = Kind;
    child->Speed = 260;
    // The report time starts now, so a child setting out does not send its first report at once.
    child->ReportTime = now;
  } else {
    child->Fade = 40;
    child->EffectKind = 2;
    child->Visible = 1;
    if (const Twb_Man* parent = ParentManOnMap(child->Id - TDorv_ChildMan::IdOffset)) child->Speed = parent->FSpeed;
  }
}

// Does nothing without an own child or when it is not in mode 0. PlaceAt ends a running walk by
// making start, destination and position the same point.
void TDorv_ChildManager::PlaceOwnChildAt(int32_t X, int32_t Y, uint16_t OnMap, int32_t WalkSpeed) {
  if (!FOwnChild || FOwnChild->Mode != 0) return;
  int32_t x = X, y = Y;
  SpotAround(X, Y, 90, 4, x, y);
  FOwnChild->PlaceAt(x, y, 4);
  FOwnChild->SetMap(OnMap);
  FOwnChild->Speed = WalkSpeed;
}
