/*
 * Runs the creatures that wander the map, notice the own character, chase and start encounters.
 * The manager ticks each creature's state machine: Idle and Wandering alternate locally and may
 * lead to Noticed, while Chasing, Busy and Gone are entered through ApplyOrder. Notices and
 * releases go out as messages and the creature then waits for an order, with a timeout in Tick. A
 * walk is kept as start, target and start tick, and the position is worked out from these, so they
 * must be changed together. The path searches share one finder per scene mode and refill its grid
 * each time, so a result must be used before the next search.
 */
#include "world/wb_hunter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "engine/wb_range.h"
#include "engine/wb_util.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "scene/game_input.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/vehicle_state.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/slot_list.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

std::unique_ptr<Twb_HunterManager> HunterManager;

namespace {

constexpr uint8_t Idle = 0, Released = 1, Wandering = 2, Noticed = 3, Chasing = 4,
                  InEncounter = 5, Busy = 6, Gone = 7;
// How long a creature waits for an order: after this Noticed falls back to Idle, while Released
// and InEncounter send the release, again and again until an order changes the state.
constexpr uint32_t AnswerWaitMs = 4000;
// Creatures on the fast maps and under the encounter switch think 600 ms
// sooner and are quiet for 300 ms instead of 10 s.
bool FastEncounters() {
  return InRange(OwnMapNo(), 10611, 10643) || (HighLevelSkill && HighLevelSkill->FEncounterSwitch);
}

// The territory of a creature: home ± 450 on the ground, ± 600 on a scene.
bool InTerritory(const Twb_Hunter& H, int32_t X, int32_t Y) {
  // In any other scene mode nothing lies in the territory, so no creature notices there and one
  // chasing the own character lets go.
  const int32_t mode = SceneModeNo();
  const int32_t r = mode == 0 ? 450 : mode == 1 ? 600 : -1;
  if (r < 0) return false;
  return std::abs(X - H.FHomeX) <= r && std::abs(Y - H.FHomeY) <= r;
}

// The local grid of the path searches by scene mode.
struct TLocalGrid {
  int32_t Cell = 0, Cols = 0, Rows = 0, SpanX = 0, SpanY = 0;
  Twb_FindPath* Finder = nullptr;
};

// The spans are 3 cells smaller than the grid, which leaves a free margin cell on either side of
// the widest path. A finder of another size is refused, because FillGrid indexes its cells with
// the Cols and Rows given here.
bool LocalGridOf(int32_t Mode, TLocalGrid& Grid) {
  if (Mode == 0) Grid = {16, 51, 39, 48, 36, HunterPathFinder.get()};
  else if (Mode == 1) Grid = {20, 41, 31, 38, 28, HunterPathFinderSmall.get()};
  else return false;
  return Grid.Finder && Grid.Finder->Cols == Grid.Cols && Grid.Finder->Rows == Grid.Rows;
}

// The three map queries take different arguments: IsLandTile wants pixels, the ground
// IsCellBlocked column then row, the scene one row then column. For water creatures land is the
// obstacle. Without a map every cell counts as blocked.
bool CellBlocked(int32_t Mode, bool Water, int32_t Col, int32_t Row) {
  if (Mode == 0) {
    if (!MirtDraw) return true;
    return Water ? MirtDraw->IsLandTile(Col * 16, Row * 16) : MirtDraw->IsCellBlocked(Col, Row);
  }
  return !SceneHandle || SceneHandle->IsCellBlocked(Row, Col);
}

// Marks the grid whose top-left cell is (Left, Top) blocked or free.
void FillGrid(const TLocalGrid& Grid, int32_t Mode, bool Water, int32_t Left, int32_t Top) {
  // Cells are stored row by row, with -1 for blocked and 0 for free.
  int16_t* cells = Grid.Finder->Cells.data();
  for (int32_t r = 0; r < Grid.Rows; ++r)
    for (int32_t c = 0; c < Grid.Cols; ++c)
      cells[r * Grid.Cols + c] = CellBlocked(Mode, Water, Left + c, Top + r) ? -1 : 0;
}

// The left (or top) grid cell that centres the span from A to B.
int32_t GridOrigin(int32_t A, int32_t B, int32_t Size) {
  // For cells 100 and 110 and a size of 51 the origin is 100 - 41 / 2 = 80, which puts the two at
  // 20 and 30 in the grid.
  return std::min(A, B) - (Size - std::abs(A - B)) / 2;
}

// Keeps the farther of two cells within Limit of the nearer.
void ClampSpan(int32_t& A, int32_t& B, int32_t Limit) {
  // The greater value is the one that moves, be it start or target: 100 and 160 with a limit of 48
  // become 100 and 148.
  if (std::abs(A - B) <= Limit) return;
  (A > B ? A : B) = std::min(A, B) + Limit;
}

// The notice and the release name one creature: its id, the request's only
// value (the requests carry no count).
void SendNotice(int32_t Id) {
  if (MsgSender) MsgSender->SendManValues82({uint16_t(Id)});
}

void SendRelease(int32_t Id) {
  if (MsgSender) MsgSender->SendManValues83({uint16_t(Id)});
}

}  // namespace

// --- One creature ----------------------------------------------------------

Twb_Hunter::Twb_Hunter() : FThinkInterval(900 + Random(300)) {
  // Setting the tick back by 3000 shortens the first quiet time from 10 to about 7 seconds. Right
  // after the clock's start it is left as it is, so the subtraction cannot run below zero.
  FQuietTick = TickClock < 10001 ? TickClock : TickClock - 3000;
}

// The target is kept as an id and looked up on each use, so no pointer outlives a man who leaves
// the map.
Twb_Man* Twb_Hunter::TargetMan() const {
  if (FTargetManId == 0 || !wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(FTargetManId));
}

// Only the fourth window entry counts, and a start of 255 means no limit. Both ends are inclusive
// and a window may wrap: start 10, end 2 shows the creature from 10 up and until 2, and hides it
// from 3 to 9. Tick does not call this, so visibility holds until the next order 4 or Reset.
void Twb_Hunter::ApplyTimeWindow() {
  FVisible = 1;
  const int32_t s = FWindowStart[3], e = FWindowEnd[3];
  if (s == 255) return;
  const int32_t h = SceneCtrl ? SceneCtrl->FDoubleHour : 0;
  if (s == e)
    FVisible = h == s;
  else if (s > e)
    FVisible = !(e < h && h < s);
  else
    FVisible = !(h < s || h > e);
}

// A target equal to the start marks a finished walk: StepWander then goes Idle and StepChase plans
// a new leg. The state tick restarts too, so timeouts count from here.
void Twb_Hunter::StopWalk() {
  FTargetX = FStartX = FPosX;
  FTargetY = FStartY = FPosY;
  FWalkStart = FStateTick = TickClock;
}

// FTargetManId is kept on purpose of the next order: ApplyOrder reads it to see whether the own
// character was being chased, and then starts the quiet time.
void Twb_Hunter::Release() {
  FStateTick = TickClock;
  FState = Released;
  SendRelease(FHunterId);
}

// For a merchant the state still changes, so the creature pauses for the answer time and then goes
// Idle, with no message sent.
void Twb_Hunter::Notice() {
  FStateTick = TickClock;
  FState = Noticed;
  const Twb_Man* own = OwnMan();
  const int32_t look = own ? own->GetLook() : 0;
  // Merchants are noticed but not reported.
  if (!IsMerchantCode(look)) SendNotice(FHunterId);
}

// Ends a chase of the own character. The event's entry condition decides between an encounter and
// a mere release.
void Twb_Hunter::Catch() {
  const bool may = EventPack && EventPack->CheckObjectEntry(FEventObject);
  StopWalk();
  if (!may) {
    Release();
    return;
  }
  // State, caught id and the release of the other chasers are settled before Happen, so whatever
  // the event sets off already finds this creature in its encounter.
  FState = InEncounter;
  if (HunterManager) {
    HunterManager->FCaughtId = FHunterId;
    HunterManager->ReleaseOtherChasers(FHunterId);
  }
  EventPack->Happen(FEventObject, {TEffectSource::EventObject, FEventObject});
}

// The player's own attack starts the same encounter as Catch, but without asking CheckObjectEntry.
// It works only under cursor shapes 2 and 10; as a missing cursor counts as shape 0, MouseCursor
// is known to exist past this test.
void Twb_Hunter::DoAttack() {
  const int32_t kind = MouseCursor ? MouseCursor->FShape : 0;
  if ((kind != 2 && kind != 10) || FState == InEncounter || FState == Busy || FState == Gone)
    return;
  MouseCursor->CancelMode();
  StopWalk();
  FState = InEncounter;
  if (HunterManager) {
    HunterManager->FCaughtId = FHunterId;
    HunterManager->ReleaseOtherChasers(FHunterId);
  }
  if (EventPack) EventPack->Happen(FEventObject, {TEffectSource::EventObject, FEventObject});
}

// Goes through the cheap refusals first and asks the event's entry condition last. The tick
// differences are unsigned, so they stay right when the clock wraps.
bool Twb_Hunter::CanNotice() {
  const uint32_t now = TickClock;
  if (now - FQuietTick < (FastEncounters() ? 300u : 10000u)) return false;
  if (OwnRole && OwnRoleBoatId() != 0 && VehicleState().CurrentShipKind() == 7)
    return false;
  const Twb_Man* own = OwnMan();
  if (!own) return false;
  const int32_t h = SceneCtrl ? SceneCtrl->FDoubleHour : 0;
  // Item 27068 in equipment slot 1 keeps the wearer unnoticed during hours 0 to 2.
  if (own->FEquip[1].ItemId == 27068 && h < 3) return false;
  if (OwnRole && OwnRoleCartId() != 0) return false;
  const int32_t dx = own->FPosX - FPosX, dy = own->FPosY - FPosY;
  // Two areas must both hold the own character: this box around the creature's present position
  // and the territory around its home.
  if (!InRange(dx, -600, 599) || !InRange(dy, -450, 449)) return false;
  if (!InTerritory(*this, own->FPosX, own->FPosY)) return false;
  // The tick is stored only when everything above has passed, so the entry condition is asked at
  // most once in 2 seconds while the character is near.
  if (now - FNoticeCheckTick <= 2000) return false;
  FNoticeCheckTick = now;
  return EventPack && EventPack->CheckObjectEntry(FEventObject);
}

void Twb_Hunter::NoticeCheck() {
  if (CanNotice()) Notice();
}

// Moves on by one frame at most per call and keeps the remainder: with an interval of 120 and 300
// ms gone, the tick is set to now - 60, so 60 ms already count toward the next frame. Interval 0
// means no animation and also keeps the modulo from dividing by zero.
void Twb_Hunter::StepFrame() {
  const uint32_t now = TickClock, since = now - FFrameTick;
  if (FFrameInterval == 0 || since <= FFrameInterval) return;
  FFrameTick = now - since % FFrameInterval;
  FFrame = uint8_t((FFrame + 1) % 8);
}

// Picks a random point in a square around home, not around the present position, so a creature led
// away by a chase wanders back.
void Twb_Hunter::PickWalkTarget() {
  const int32_t mode = SceneModeNo();
  if (mode == 6 || mode == 8) return;
  const int32_t r = mode == 1 ? 150 : 110;
  const int32_t x = FHomeX + Random(2 * r) - r;
  const int32_t y = FHomeY + Random(2 * r) - r;
  FTargetX = x < 1 ? 0 : x;
  FTargetY = y < 1 ? 0 : y;
  // Makes the sum of the coordinates even before the map looks for a free cell near the point.
  if ((FTargetX + FTargetY) % 2 != 0) ++FTargetX;
  if (MapCtrl) {
    // FindFreeCellNear changes its arguments in place and takes 16-bit values, hence the cap and
    // the copies.
    uint16_t tx = uint16_t(std::min(FTargetX, 65535)), ty = uint16_t(std::min(FTargetY, 65535));
    MapCtrl->FindFreeCellNear(tx, ty, 50);
    FTargetX = tx;
    FTargetY = ty;
  }
  // Close to home the creature walks straight at the target and StepWander stops it at an
  // obstacle; only farther away is a path searched.
  const bool home = (mode == 0 || mode == 1) && FPosX >= FHomeX - r && FPosX < FHomeX + r &&
                    FPosY >= FHomeY - r && FPosY < FHomeY + r;
  if (home) return;
  if (mode == 0) FindGroundPath();
  if (mode == 1) FindScenePath();
}

// Shortens the walk to what a line path on the local grid reaches. A target farther than the span
// is cut to it, so a long way home takes several walks.
void Twb_Hunter::FindGroundPath() {
  TLocalGrid grid;
  const int32_t mode = SceneModeNo();
  if (mode != 0 || !LocalGridOf(0, grid)) return;
  int32_t c1 = FPosX / 16, r1 = FPosY / 16, c2 = FTargetX / 16, r2 = FTargetY / 16;
  ClampSpan(c1, c2, grid.SpanX);
  ClampSpan(r1, r2, grid.SpanY);
  if (c1 == c2 && r1 == r2) return;
  const int32_t left = GridOrigin(c1, c2, grid.Cols), top = GridOrigin(r1, r2, grid.Rows);
  FillGrid(grid, 0, IsWaterCreature(), left, top);
  grid.Finder->BuildLinePath(c1 - left, r1 - top, c2 - left, r2 - top);
  // Without a path the target becomes the own position, which makes the next StepWander end the
  // walk at once.
  if (grid.Finder->Count < 2) {
    FTargetX = FPosX;
    FTargetY = FPosY;
    return;
  }
  // Grid cells go back to map pixels at the cell's centre: local cell 5 with left 80 gives 85 * 16
  // + 8 = 1368.
  const TPoint& last = grid.Finder->Points[size_t(grid.Finder->Count - 1)];
  FTargetX = (last.X + left) * 16 + 8;
  FTargetY = (last.Y + top) * 16 + 8;
}

// The same search for scenes, with cells of 20 pixels, centres at 10 and no separate rule for
// water creatures.
void Twb_Hunter::FindScenePath() {
  TLocalGrid grid;
  if (SceneModeNo() != 1 || !LocalGridOf(1, grid)) return;
  int32_t c1 = FPosX / 20, r1 = FPosY / 20, c2 = FTargetX / 20, r2 = FTargetY / 20;
  ClampSpan(c1, c2, grid.SpanX);
  ClampSpan(r1, r2, grid.SpanY);
  if (c1 == c2 && r1 == r2) return;
  const int32_t left = GridOrigin(c1, c2, grid.Cols), top = GridOrigin(r1, r2, grid.Rows);
  FillGrid(grid, 1, false, left, top);
  grid.Finder->BuildLinePath(c1 - left, r1 - top, c2 - left, r2 - top);
  if (grid.Finder->Count < 2) {
    FTargetX = FPosX;
    FTargetY = FPosY;
    return;
  }
  const TPoint& last = grid.Finder->Points[size_t(grid.Finder->Count - 1)];
  FTargetX = (last.X + left) * 20 + 10;
  FTargetY = (last.Y + top) * 20 + 10;
}

void Twb_Hunter::UpdateChaseTarget() {
  const Twb_Man* man = TargetMan();
  if (!man) return;
  // Notes where the man stood when this leg was planned; StepChase compares it with his present
  // place to decide on a new plan. When no path is found the old target stays.
  FManX = man->FPosX;
  FManY = man->FPosY;
  const int32_t mode = SceneModeNo();
  if (HunterManager) {
    if (mode == 0) HunterManager->FindGroundPath(*this, FManX, FManY, FTargetX, FTargetY);
    if (mode == 1) HunterManager->FindScenePath(*this, FManX, FManY, FTargetX, FTargetY);
  }
  FDirection = Twb_NPC::DirectionTo(FPosX, FPosY, FTargetX, FTargetY);
}

// The position is computed from the start point and the time since FWalkStart rather than added
// up, so uneven ticks do not change the speed.
void Twb_Hunter::StepWander(uint32_t Now) {
  if (FTargetX == FStartX && FTargetY == FStartY) {
    FPosX = FStartX;
    FPosY = FStartY;
    FStateTick = Now;
    FState = Idle;
    return;
  }
  // Ends the walk at the last position taken and makes it the new start.
  auto endHere = [this, Now] {
    FStateTick = Now;
    FState = Idle;
    FStartX = FPosX;
    FStartY = FPosY;
  };
  if (TooFarToWalk(FTargetX - FStartX, FTargetY - FStartY)) return endHere();
  int32_t x, y;
  WalkStep(FStartX, FStartY, FTargetX, FTargetY, WanderSpeed, Now - FWalkStart, x, y);
  const int32_t mode = SceneModeNo();
  bool blocked = false;
  if (mode == 0)
    blocked = !MirtDraw || (IsWaterCreature() ? MirtDraw->IsLandTile(x, y)
                                              : MirtDraw->IsCellBlocked(x / 16, y / 16));
  else if (mode == 1)
    blocked = !SceneHandle || SceneHandle->IsCellBlocked(y / 20, x / 20);
  // Tested before the new position is stored, so the creature stays on the last free spot instead
  // of entering the blocked cell.
  if (blocked) return endHere();
  FPosX = x;
  FPosY = y;
  if (x == FTargetX && y == FTargetY) {
    FStateTick = Now;
    FState = Idle;
  }
  // Comes after the arrival check, so a creature that has just turned Idle can still become
  // Noticed in the same step.
  NoticeCheck();
}

// Follows the man leg by leg. Catching and releasing are done only when he is the own character;
// with anyone else the creature just stands still when nearer than 60 or farther than 800.
void Twb_Hunter::StepChase(uint32_t Now) {
  Twb_Man* man = TargetMan();
  if (!man) {
    // The chased man left the map: the chase ends.
    StopWalk();
    FState = Idle;
    FTargetManId = 0;
    return;
  }
  const bool own = man == OwnMan();
  const int32_t mx = man->FPosX - FPosX, my = man->FPosY - FPosY;
  // A gap too great for the walk arithmetic is replaced by 5000, which falls under the 800 limit
  // below.
  const double distance = TooFarToWalk(mx, my) ? 5000.0 : std::sqrt(double(mx) * mx + double(my) * my);
  if (distance < 60) {
    if (own) Catch();
    return;
  }
  if (distance > 800) {
    if (own) Release();
    return;
  }
  // No usable leg is left, so this tick only plans one from the present position and the creature
  // moves from the next tick on.
  if ((FTargetX == FStartX && FTargetY == FStartY) || TooFarToWalk(FTargetX - FStartX, FTargetY - FStartY)) {
    FStartX = FPosX;
    FStartY = FPosY;
    FWalkStart = Now;
    UpdateChaseTarget();
  } else {
    int32_t x, y;
    WalkStep(FStartX, FStartY, FTargetX, FTargetY, ChaseSpeed, Now - FWalkStart, x, y);
    FPosX = x;
    FPosY = y;
    // Widened to 64 bits so the squares cannot overflow. The threshold of 30000 is a squared
    // distance, about 173 pixels of movement since the leg was planned.
    const int64_t movedX = man->FPosX - FManX, movedY = man->FPosY - FManY;
    if (x == FTargetX && y == FTargetY) {
      FStartX = x;
      FStartY = y;
      FWalkStart = Now;
      UpdateChaseTarget();
    } else if (movedX * movedX + movedY * movedY > 30000) {
      // The new leg must start at the present position and time; with the old start the creature
      // would jump.
      FStartX = x;
      FStartY = y;
      FWalkStart = Now;
      UpdateChaseTarget();
    }
  }
  // Tested after the move on the creature's own position, so it lets go once it has itself left
  // its territory, even if the man is near.
  if (own && !InTerritory(*this, FPosX, FPosY)) Release();
}

void Twb_Hunter::Tick() {
  if (!FVisible) return;
  StepFrame();
  const uint32_t now = TickClock;
  // The interval is at least 900, so taking off 600 still leaves 300 or more.
  const int32_t think = FThinkInterval - (FastEncounters() ? 600 : 0);
  switch (FState) {
    case Idle:
      if (int64_t(now - FStateTick) <= think) break;
      FState = Wandering;
      PickWalkTarget();
      // The start is set after the target, with the walk and state ticks, so the first StepWander
      // measures from this moment.
      FStartX = FPosX;
      FStartY = FPosY;
      FWalkStart = FStateTick = now;
      FDirection = Twb_NPC::DirectionTo(FPosX, FPosY, FTargetX, FTargetY);
      // May turn the state to Noticed at once, so Wandering has to be set before it.
      NoticeCheck();
      break;
    case Released:
    case InEncounter:
      // Release restarts the state tick, so the message is repeated about every 4 seconds until an
      // order arrives. An encounter without an answer becomes Released this way.
      if (now - FStateTick > AnswerWaitMs) Release();
      break;
    case Wandering:
      StepWander(now);
      break;
    case Noticed:
      if (now - FStateTick > AnswerWaitMs) {
        StopWalk();
        FState = Idle;
      }
      break;
    case Chasing:
      StepChase(now);
      break;
    // Busy and Gone do nothing by themselves; only an order or, for Gone, a Reset leads out of
    // them.
    default:
      break;
  }
}

// Carries out an order for the creature: 0 removes it, 1 sends it after ManId, 2 makes it busy, 3
// lets it settle where it stands and 4 settles it at home. Other numbers change nothing.
void Twb_Hunter::ApplyOrder(uint8_t Order, int32_t ManId) {
  const Twb_Man* own = OwnMan();
  // Worked out before the switch, because settle clears the target id that it depends on.
  const bool chasedOwn = own && FTargetManId != 0 && FTargetManId == own->FId;
  auto settle = [this, chasedOwn] {
    StopWalk();
    FState = Idle;
    // Only a creature that was after the own character becomes quiet, so it does not notice him
    // again right away.
    if (chasedOwn) FQuietTick = TickClock;
    FTargetManId = 0;
    FFrameInterval = 120;
  };
  switch (Order) {
    case 0:
      StopWalk();
      FState = Gone;
      FFrameInterval = 120;
      FVisible = 0;
      FTargetManId = 0;
      break;
    case 1: {
      // A chase of a man who is not on the map is ignored and the creature keeps its present
      // state.
      if (!wb_Mans || wb_Mans->IndexOf(ManId) < 0) break;
      StopWalk();
      FState = Chasing;
      FFrameInterval = 90;
      FTargetManId = ManId;
      UpdateChaseTarget();
      if (own && ManId == own->FId) FQuietTick = TickClock;
      break;
    }
    case 2:
      // The target id survives this order, so a later order 3 or 4 can still tell that the own
      // character was the one chased.
      StopWalk();
      FState = Busy;
      FFrameInterval = 120;
      break;
    case 3:
      settle();
      break;
    case 4:
      // The move home must come before settle, whose StopWalk copies the position into start and
      // target.
      FPosX = FHomeX;
      FPosY = FHomeY;
      ApplyTimeWindow();
      settle();
      break;
    default:
      break;
  }
}

// A busy creature only has its quiet time restarted. A creature that was gone reappears at home if
// its time window allows; the others go Idle where they stand.
void Twb_Hunter::Reset() {
  FQuietTick = TickClock;
  if (FState == Busy) return;
  if (FState == Gone) {
    FPosX = FHomeX;
    FPosY = FHomeY;
  }
  ApplyTimeWindow();
  FTargetManId = 0;
  StopWalk();
  FState = Idle;
  FFrameInterval = 120;
}

// --- Drawing -----------------------------------------------------------------

void Twb_Hunter::DrawBody(int32_t ViewX, int32_t ViewY) {
  if (!FVisible || FState == Gone || !MainRole || !BackBuffer) return;
  const int32_t mode = SceneModeNo();
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  // Action 1 is used for the two walking states and action 2 for all others.
  const uint8_t action = FState == Wandering || FState == Chasing ? 1 : 2;
  if (MenuHandler) {
    SpriteHitX = MenuHandler->FMouseX;
    SpriteHitY = MenuHandler->FMouseY;
  }
  if (mode == 0) {
    if (FNpcId == 50012)
      MainRole->DrawSprite(x, y, this, PictureId(), action, FDirection, FFrame, *BackBuffer, 0,
                           false, 1, 1, 0, 0);
    else
      MainRole->DrawSpriteSmall(x, y, this, PictureId(), action, FDirection, FFrame, *BackBuffer,
                                0, false, 1, 1, 0, 0);
  } else if (mode == 1) {
    // While event 4 is active on a scene, creatures other than 55001 to 55004 show the base
    // picture, which LoadMapHunters may have replaced.
    const bool base = ControlForm && ControlForm->IsEvent4Active() && !InRange(FNpcId, 55001, 55004);
    MainRole->DrawSprite(x, y, this, base ? FBasePictureId : PictureId(), action, FDirection,
                         FFrame, *BackBuffer, 0, false, 1, 1, 0, 0);
  }
}

void Twb_Hunter::DrawBusy(int32_t ViewX, int32_t ViewY) {
  if (FState != Busy || !CachePicDB || !BackSurface) return;
  const uint32_t now = TickClock;
  // The frame advances here and not in Tick, so it moves only while the creature is drawn. Six
  // frames of 80 by 60 lie side by side: frame 5 is cut from x 400 to 480. They are scaled to 40
  // by 30 on the ground and 60 by 45 on scenes.
  if (now - FBusyFrameTick > 240) {
    FBusyFrameTick = now;
    FBusyFrame = FBusyFrame >= 5 ? 0 : FBusyFrame + 1;
  }
  const int32_t mode = SceneModeNo();
  const int32_t x = FPosX - ViewX, y = FPosY - ViewY;
  TRect target;
  if (mode == 0)
    target = TRect{x - 16, y - 120, x + 24, y - 90};
  else if (mode == 1)
    target = TRect{x - 24, y - 150, x + 36, y - 105};
  else
    return;
  const TRect source{80 * FBusyFrame, 0, 80 * FBusyFrame + 80, 60};
  // The fighting frames of "fgt001", the first picture all men share.
  const int32_t picture = wb_Mans ? wb_Mans->SharedPics[0] : -1;
  if (picture >= 0) CachePicDB->StretchDraw(picture, *BackSurface, target, source, true);
}

// The sect line stands 18 pixels above the name and appears for sects 10 to 37 only, although the
// name table reaches to 41.
void Twb_Hunter::DrawName(int32_t ViewX, int32_t ViewY) {
  if (FNpcId == 50012) return;
  const int32_t x = FPosX - ViewX - 40, y = FPosY - ViewY;
  if (InRange(Sect(), 10, 37))
    DrawControlText(0, x, y - 100, 0, 0x07E0, 0, 200, 15, Twb_FactionManager::GetTableSectName(Sect()), true);
  DrawControlText(0, x, y - 82, 0, GoodEvilColour(GoodEvil()), 0, 200, 15, FName, true);
}

void Twb_Hunter::PaintOnMap(int32_t ViewLeft, int32_t ViewTop) {
  // The body goes first so that the fighting picture lies on top of it.
  DrawBody(ViewLeft, ViewTop);
  DrawBusy(ViewLeft, ViewTop);
}

void Twb_Hunter::PaintLabel() {
  DrawName(MapCtrl ? MapCtrl->FViewLeft : 0, MapCtrl ? MapCtrl->FViewTop : 0);
}

// --- The manager -------------------------------------------------------------

int32_t Twb_HunterManager::AddHunter(uint16_t HunterId, uint16_t EventObject, uint16_t NpcId) {
  // AddToSlots creates the creature and keeps both counts; a negative slot means there was no
  // room.
  const int32_t slot = AddToSlots(FItems, FUsedCount, FLiveCount);
  if (slot < 0) return -1;
  Twb_Hunter& hunter = *FItems[size_t(slot)];
  hunter.FHunterId = HunterId;
  hunter.FEventObject = EventObject;
  hunter.FNpcId = NpcId;
  // Row 0 and rows outside the table count as not found, and the creature then keeps its default
  // record.
  const int row = FindNpcRecord(NpcId);
  if (row > 0 && row < NpcTableRows) hunter.FRecord = NpcTableA[row];
  hunter.FBasePictureId = hunter.FRecord.Figure;
  return slot;
}

void Twb_HunterManager::Clear() {
  for (auto& hunter : FItems) hunter.reset();
  FLiveCount = FUsedCount = 0;
}

// Creates the creatures placed on the current map. It does not clear the ones already held, and
// ids start again at 0, so Clear must come first when the map changes.
void Twb_HunterManager::LoadMapHunters() {
  if (!EventPack) return;
  const int32_t mode = SceneModeNo();
  // Ground placements count in cells of 48 pixels, not the 16 of the path grid: cell 10 lies at
  // 480.
  const int32_t cell = mode == 0 ? 48 : mode == 1 ? 20 : 0;
  const size_t count =
      std::min(EventPack->FHunterPlacements.size(), TMirt_EventPack::MaxHunterPlacements);
  for (size_t i = 0; i < count; ++i) {
    const THunterPlacement& p = EventPack->FHunterPlacements[i];
    // The placement's index becomes the creature's id, so the order of the placements decides
    // which creature a notice or an order means.
    Twb_Hunter* h = GetHunter(AddHunter(uint16_t(i), p.EventObject, p.NpcId));
    if (!h) continue;
    h->FName = p.Name;
    // Position, start, home and target all begin at the same point, so no walk is under way.
    h->FPosX = h->FStartX = h->FHomeX = p.CellX * cell;
    h->FPosY = h->FStartY = h->FHomeY = p.CellY * cell;
    h->FTargetX = h->FPosX;
    h->FTargetY = h->FPosY;
    h->FDirection = p.Direction;
    std::copy(std::begin(p.WindowStart), std::end(p.WindowStart), h->FWindowStart);
    std::copy(std::begin(p.WindowEnd), std::end(p.WindowEnd), h->FWindowEnd);
    h->ApplyTimeWindow();
    // While event 4 is active the base picture becomes one of a few starting at 10664. Pictures
    // 41000 to 41999 are exempt. It is chosen once here, so a creature keeps its look while the
    // map lasts.
    if (ControlForm && ControlForm->IsEvent4Active() && !InRange(h->FNpcId, 55001, 55004) &&
        h->FBasePictureId / 1000 != 41)
      h->FBasePictureId = 10664 + Random(4);
  }
}

int32_t Twb_HunterManager::IndexOf(int32_t HunterId) const {
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (const Twb_Hunter* h = FItems[size_t(i)].get(); h && h->FHunterId == HunterId) return i;
  return -1;
}

Twb_Hunter* Twb_HunterManager::GetHunter(int32_t Index) const {
  return Index >= 0 && Index < FUsedCount ? FItems[size_t(Index)].get() : nullptr;
}

void Twb_HunterManager::Tick() {
  const int32_t mode = SceneModeNo();
  // In these two modes the creatures stand still altogether, timeouts included.
  if (mode == 6 || mode == 8) return;
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (Twb_Hunter* h = FItems[size_t(i)].get()) {
      // An exception in one creature is dropped so that the others still get their tick.
      try {
        h->Tick();
      } catch (const std::exception&) {
      }
    }
}

void Twb_HunterManager::CollectInView(int32_t ViewX, int32_t ViewY) {
  TRect view;
  if (!CreatureViewRect(ViewX, ViewY, view) || !MapCtrl) return;
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (Twb_Hunter* h = FItems[size_t(i)].get(); h && h->FVisible && view.Contains(h->FPosX, h->FPosY))
      MapCtrl->AddToDrawList(h, 0, h->FPosX, h->FPosY);
}

void Twb_HunterManager::ApplyOrder(int32_t HunterId, uint8_t Order, int32_t ManId) {
  // GetHunter gives nullptr for the -1 of an unknown id, so an order for a creature not held is
  // ignored.
  if (Twb_Hunter* h = GetHunter(IndexOf(HunterId))) h->ApplyOrder(Order, ManId);
}

void Twb_HunterManager::ResetAll() {
  for (int32_t i = 0; i < FUsedCount; ++i)
    if (Twb_Hunter* h = FItems[size_t(i)].get()) {
      try {
        h->Reset();
      } catch (const std::exception&) {
      }
    }
}

// Called when one creature has the encounter, so that the rest stop hunting the own character.
// Chasers of other men are left alone.
void Twb_HunterManager::ReleaseOtherChasers(int32_t HunterId) {
  const Twb_Man* own = OwnMan();
  if (!own) return;
  for (int32_t i = 0; i < FUsedCount; ++i) {
    Twb_Hunter* h = FItems[size_t(i)].get();
    if (!h || h->FHunterId == HunterId || h->FState != 4 || h->FTargetManId != own->FId) continue;
    try {
      // Release does not move a creature, so it is put at home first; its old walk data stay until
      // the next order or StopWalk.
      h->FPosX = h->FHomeX;
      h->FPosY = h->FHomeY;
      h->Release();
    } catch (const std::exception&) {
    }
  }
}

namespace {

// A path on the local grid from the creature's cell to the cell of (X, Y);
// the target becomes the first turn after the start.
bool ChasePath(const Twb_Hunter& Hunter, int32_t Mode, int32_t X, int32_t Y, int32_t& TargetX,
               int32_t& TargetY) {
  TLocalGrid grid;
  if (!LocalGridOf(Mode, grid)) return false;
  const int32_t c1 = Hunter.FPosX / grid.Cell, r1 = Hunter.FPosY / grid.Cell;
  const int32_t c2 = X / grid.Cell, r2 = Y / grid.Cell;
  // Unlike the wandering searches, a man too far away is not cut to the grid: the search fails and
  // the caller's target is left untouched.
  if (std::abs(c1 - c2) > grid.SpanX || std::abs(r1 - r2) > grid.SpanY) return false;
  // Within one cell there is nothing to search, so the creature heads for the exact point instead
  // of a cell centre.
  if (c1 == c2 && r1 == r2) {
    TargetX = X;
    TargetY = Y;
    return true;
  }
  const int32_t left = GridOrigin(c1, c2, grid.Cols), top = GridOrigin(r1, r2, grid.Rows);
  FillGrid(grid, Mode, Mode == 0 && Hunter.IsWaterCreature(), left, top);
  Twb_FindPath& finder = *grid.Finder;
  if (!finder.FindPath(c1 - left, r1 - top, c2 - left, r2 - top)) return false;
  if (finder.Count < 2) {
    TargetX = X;
    TargetY = Y;
    return true;
  }
  finder.MarkTurns();
  // The first turn is the start itself, so the second is the end of the first straight stretch.
  // Without one, the last point of the path is taken.
  const int32_t at = finder.TurnCount >= 2 ? finder.Turns[1] : finder.Count - 1;
  const TPoint& p = finder.Points[size_t(at)];
  TargetX = (p.X + left) * grid.Cell + grid.Cell / 2;
  TargetY = (p.Y + top) * grid.Cell + grid.Cell / 2;
  return true;
}

}  // namespace

bool Twb_HunterManager::FindGroundPath(const Twb_Hunter& Hunter, int32_t X, int32_t Y,
                                       int32_t& TargetX, int32_t& TargetY) {
  return ChasePath(Hunter, 0, X, Y, TargetX, TargetY);
}

// Scene mode leaves the water rule off, so all creatures search by the scene's blocked cells.
bool Twb_HunterManager::FindScenePath(const Twb_Hunter& Hunter, int32_t X, int32_t Y,
                                      int32_t& TargetX, int32_t& TargetY) {
  return ChasePath(Hunter, 1, X, Y, TargetX, TargetY);
}
