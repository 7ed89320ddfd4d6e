// A character's movement: the walk speed and clock, legs toward a
// destination and their interpolation, placing and stopping, the leap, the
// horse, and the facing of a movement.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/pets.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/map_cells.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "engine/iso_projection.h"
#include "world/vehicle_state.h"
#include "ui/dorv_menu.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

// A leg longer than this either way is not walked: the man is put there.
constexpr int32_t LongestLeg = 3000;
// The walk clock starts afresh when the leg start lies this far away.
constexpr int32_t FarLegStart = 10000;
// What the own man's walk accumulator gains for a leg that is not walked.
constexpr float FarLegAccum = 1000;

// A ground (mode 0) or scene (mode 1) is loaded with its cells; one that is
// not has no cells to walk around or to stop on.
bool GroundLoaded() { return MirtDraw && MirtDraw->Width() > 0; }
bool SceneLoaded() { return SceneHandle && SceneHandle->FRows > 0; }

// The cell of a point on the ground (mode 0) or the scene (mode 1) is
// blocked.
bool IsWalkCellBlocked(TSceneMode Mode, int32_t X, int32_t Y) {
  if (Mode == TSceneMode::OpenMap) return GroundLoaded() && MirtDraw->IsCellBlocked(X / GroundCell, Y / GroundCell);
  return SceneLoaded() && SceneHandle->IsCellBlocked(Y / SceneCell, X / SceneCell);
}

// Keeps a coordinate of a walk from passing its destination: on the
// destination's side of it, or on the destination when the leg does not
// move that way.
int32_t ClampToDestination(int32_t Value, int32_t Delta, int32_t Dest) {
  if (Delta > 0) return Value < Dest ? Value : Dest;
  if (Delta < 0) return Value > Dest ? Value : Dest;
  return Dest;
}

// A coordinate of a walk never moves away from the destination.
bool MovesTowardOrStays(int32_t Value, int32_t Previous, int32_t Delta) {
  if (Delta > 0) return Value >= Previous;
  if (Delta < 0) return Value <= Previous;
  return true;
}

}  // namespace

bool Twb_Man::IsOwnMan() const { return wb_Mans && wb_Mans->MyRole == this; }

void Twb_Man::RemoveOwnChild() {
  if (FHasChild && !IsOwnMan() && ChildManager) ChildManager->RemoveChild(TDorv_ChildMan::ChildIdOf(FId));
}

void Twb_Man::SetAction(uint8_t State, uint8_t Frame, int16_t Interval, uint8_t FrameCount) {
  if (State == FActionState) return;
  FActionState = State;
  FActionSubState = Frame;
  FActionParam2 = Interval;
  FActionParam = FrameCount;
}

void FaceManToward(Twb_Man& Man, int32_t X, int32_t Y) {
  Man.SetAction(Twb_Man::Idle, 0, 100, 8);
  Man.FDirection = Twb_Man::DirectionTo(Man.GetX(), Man.GetY(), X, Y);
  Man.FActionSubState = 0;
  Man.FPoseFlag = 4;
  Man.FMoveTime = TickClock;
}

uint8_t Twb_Man::DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  return uint8_t(FacingToward(FromX, FromY, ToX, ToY));
}

void Twb_Man::SetSpeedLevel(uint8_t Level) {
  FSpeed = Level < 3 ? 20 : Level * 14 - 20;
  FFrameTime = std::min<uint32_t>(100, uint32_t(26000 / FSpeed));
  if (ChildManager) ChildManager->SetChildSpeed(FId, FSpeed);
}

int32_t Twb_Man::GetTeamSpeed() {
  int32_t speed = FSpeed;
  if (FGroupId != 0 && GroupManager && wb_Mans) {
    // Members not on the map do not slow the team.
    if (const Twb_Group* team = GroupManager->FindGroup(FGroupId)) {
      auto slower = [&speed](const Twb_Man* Man) {
        if (Man && Man->FSpeed < speed) speed = Man->FSpeed;
      };
      slower(wb_Mans->FindMan(team->FLeaderId));
      for (int i = 0; i < team->FCount; ++i) slower(team->MemberMan(i));
    }
  }
  if (FHasChild && speed != FTeamSpeed) {
    if (ChildManager) ChildManager->SetChildSpeed(FId, speed);
    FTeamSpeed = speed;
  }
  return speed;
}

void Twb_Man::UpdateMoveClock() {
  if (FActionState != Walking) return;
  const uint32_t now = TickClock;
  const int32_t dx = FPosX - FClockX, dy = FPosY - FClockY;
  if (std::abs(dx) > FarLegStart || std::abs(dy) > FarLegStart || FSpeed <= 0) {
    FMoveTime = now;
  } else {
    const double walked = std::sqrt(double(dx) * dx + double(dy) * dy);
    const uint32_t t = uint32_t(walked * 2000 / FSpeed);
    if (t >= now - FMoveTime)
      FMoveTime = now;
    else
      FMoveTime += t;
  }
  FClockX = FPosX;
  FClockY = FPosY;
}

void Twb_Man::StartLeg(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  FDestX = ToX;
  FDestY = ToY;
  FClockX = FromX;
  FClockY = FromY;
  FMoveTime = TickClock;
  SetAction(Walking, 0, 100, 8);
  FDirection = DirectionTo(FromX, FromY, ToX, ToY);
}

void Twb_Man::TellChildOfWalk(int32_t X, int32_t Y) {
  if (!FHasChild || !ChildManager) return;
  // On the ship's deck the children walk the deck beside their parents.
  if (VehicleState().OnDeck()) {
    ChildManager->DeckWalkOfMan(FId, X, Y, FDirection);
    return;
  }
  if (IsOwnMan())
    ChildManager->FollowOwnMan(X, Y, FDirection);
  else
    ChildManager->FollowTo(TDorv_ChildMan::ChildIdOf(FId), X, Y, FDirection);
}

void Twb_Man::SendCompanionsTo(int32_t X, int32_t Y, bool PetAlways) {
  for (Twb_Car* follower : {FFollower.get(), FMercenary.get(), FFollower3.get(), FFollower4.get()})
    if (follower) follower->FollowTo(X, Y);
  if (FPet && (PetAlways || !(FPet->FStay1 && FPet->FStay2))) FPet->FollowTo(X, Y);
  if (FHorse && !FRiding) FHorse->FollowTo(X, Y);
}

void Twb_Man::MoveFromTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  // A man the server reports ahead of where he is shown catches up half way.
  FPosX = (FPosX + FromX) / 2;
  FPosY = (FPosY + FromY) / 2;
  StartLeg(FPosX, FPosY, ToX, ToY);
  SendCompanionsTo(ToX, ToY, true);
  TellChildOfWalk(ToX, ToY);
}

void Twb_Man::WalkTo(int32_t X, int32_t Y) {
  StartLeg(FPosX, FPosY, X, Y);
  SendCompanionsTo(X, Y, false);
  TellChildOfWalk(X, Y);
}

void Twb_Man::SeaWalkTo(int32_t X, int32_t Y) {
  StartLeg(FLastDestX, FLastDestY, X, Y);
  TellChildOfWalk(X, Y);
}

void Twb_Man::Settle() {
  SetAction(Idle, 0, 100, 8);
  FClockX = FPosX;
  FClockY = FPosY;
  FMoveTime = TickClock;
}

void Twb_Man::PlaceAt(int32_t X, int32_t Y, uint8_t Direction) {
  FPosX = FDestX = X;
  FPosY = FDestY = Y;
  FDirection = Direction;
  Settle();
}

void Twb_Man::PlaceFacing(int32_t X, int32_t Y) {
  FDirection = DirectionTo(FPosX, FPosY, X, Y);
  FPosX = FDestX = X;
  FPosY = FDestY = Y;
  Settle();
}

void Twb_Man::SeaPlace(int32_t X, int32_t Y) {
  FDirection = DirectionTo(FLastDestX, FLastDestY, X, Y);
  FLastDestX = FDestX = X;
  FLastDestY = FDestY = Y;
  Settle();
}

void Twb_Man::StopMove() {
  FDestX = FPosX;
  FDestY = FPosY;
  if (IsOwnMan()) {
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::OpenMap && MapCtrl && GroundLoaded())
      MapCtrl->SnapToFreeGroundCell(FPosX, FPosY);
    else if (mode == TSceneMode::Town && SceneLoaded())
      SceneHandle->FindFreeSpot(FPosX, FPosY);
    else if ((mode == TSceneMode::HqMap || mode == TSceneMode::HomeGrounds) && MapCtrl)
      MapCtrl->SnapToFreeGridCell(FPosX, FPosY);
    wb_Mans->PathState = -1;
    if (StageCtrl && !VehicleState().AtSea()) StageCtrl->SendPosition(FPosX, FPosY, FDirection);
    if (FGroup && FIsGroupLeader) FGroup->SendPositions(uint16_t(FPosX), uint16_t(FPosY), FDirection);
  }
  for (Twb_Car* follower : {FFollower.get(), FMercenary.get()})
    if (follower) follower->Stop();
  if (FPet) FPet->Stop();
  if (FHorse && !FRiding) FHorse->Stop();
  Settle();
}

void Twb_Man::JumpTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  if (ToX == FPosX && ToY == FPosY) return;
  FPosX = FromX;
  FPosY = FromY;
  FDestX = ToX;
  FDestY = ToY;
  FClockX = FPosX;
  FClockY = FPosY;
  FMoveTime = TickClock;
  FDirection = DirectionTo(FPosX, FPosY, ToX, ToY);
  FActionState = Leaping;
  // A ballistic flight at 60 degrees over the ground plane of the view.
  float gx, gy, tx, ty;
  UnprojectIsoPoint(float(FPosX), float(FPosY), gx, gy);
  UnprojectIsoPoint(float(ToX), float(ToY), tx, ty);
  const long double o = std::sqrt((long double)(tx - gx) * (tx - gx) + (long double)(ty - gy) * (ty - gy));
  if (o == 0) {
    // A leap from its own end point (though not from where the man stands)
    // has no direction: he lands at once.
    FPosX = ToX;
    FPosY = ToY;
    SetAction(Idle, 0, 100, 8);
    return;
  }
  const long double r = std::sqrt(o * 0.008L / 0.866L);
  FLeapVZ = float(-r * 1.732L / 2);
  FLeapVX = float(r * (tx - gx) / (2 * o));
  FLeapVY = float(r * (ty - gy) / (2 * o));
  FLeapPoseTime = int32_t(-2 * (long double)FLeapVZ * 5 / 0.024L);
  FLeapX0 = gx;
  FLeapY0 = gy;
  FLeapZ0 = 0;
  if (FHasChild && ChildManager) ChildManager->JumpChildOfMan(FId, ToX, ToY);
}

void Twb_Man::Mount() {
  if (!FHorse) return;
  FClockX = FPosX;
  FClockY = FPosY;
  FMoveTime = TickClock;
  FRiding = 1;
  FHorse->SetRidden();
}

void Twb_Man::Dismount() {
  FRiding = 0;
  FClockX = FPosX;
  FClockY = FPosY;
  FMoveTime = TickClock;
  UpdateMoveClock();
  SetSpeedLevel(20);
  if (FHorse) FHorse->Stop();
}

int64_t WalkOffsetReference(int64_t Numerator, float Length) {
  return int64_t(std::trunc((long double)Numerator / ((long double)Length * 2000)));
}

int64_t WalkOffset(int64_t Numerator, float Length) {
  constexpr int64_t ExactInDouble = int64_t(1) << 53;
  if (Numerator > -ExactInDouble && Numerator < ExactInDouble) {
    // Length x 2000 and the numerator are exact in double, the quotient is
    // rounded once: far enough from an integer it truncates as the exact
    // quotient (and the 80-bit one) does.
    const double q = double(Numerator) / (double(Length) * 2000.0);
    const double whole = std::trunc(q);
    const double rest = std::fabs(q - whole), margin = std::fabs(q) * 1e-12 + 1e-12;
    if (rest > margin && rest < 1 - margin) return int64_t(whole);
  }
  return WalkOffsetReference(Numerator, Length);
}

bool Twb_Man::WalkStep(int32_t Speed, bool OnSea) {
  int32_t& posX = OnSea ? FLastDestX : FPosX;
  int32_t& posY = OnSea ? FLastDestY : FPosY;
  const uint32_t elapsed = TickClock - FMoveTime;
  const int32_t previousX = posX, previousY = posY;
  const int32_t dx = FDestX - FClockX, dy = FDestY - FClockY;
  if (dx == 0 && dy == 0) {
    SetAction(Idle, 0, 100, 8);
    return false;
  }
  const bool own = IsOwnMan();
  if (dx < -LongestLeg || dx >= LongestLeg || dy < -LongestLeg || dy >= LongestLeg) {
    posX = FDestX;
    posY = FDestY;
    SetAction(Idle, 0, 100, 8);
    if (own && OwnRole) OwnRole->FAccumValue += FarLegAccum;
    return false;
  }
  const float length = float(std::sqrt((long double)dx * dx + (long double)dy * dy));
  const int64_t travel = int64_t(Speed) * int64_t(elapsed);
  int32_t x = FClockX + int32_t(WalkOffset(int64_t(dx) * travel, length));
  int32_t y = FClockY + int32_t(WalkOffset(int64_t(dy) * travel, length));
  // Map positions keep an even sum of their coordinates.
  if ((x + y) & 1) ++x;
  x = ClampToDestination(x, dx, FDestX);
  y = ClampToDestination(y, dy, FDestY);
  if (MovesTowardOrStays(x, previousX, dx)) posX = x;
  if (MovesTowardOrStays(y, previousY, dy)) posY = y;
  if (!OnSea) {
    if (own && OwnRole && OwnRole->FRaceMode == 1 && MapCtrl) MapCtrl->CenterOn(posX, posY);
    const TSceneMode mode = SceneMode();
    const bool gameMaster = OwnRole && OwnRole->FGameMaster;
    if (!own && !gameMaster && (mode == TSceneMode::OpenMap || mode == TSceneMode::Town) &&
        IsWalkCellBlocked(mode, posX, posY)) {
      if (IsWalkCellBlocked(mode, FDestX, FDestY)) {
        posX = previousX;
        posY = previousY;
      } else {
        posX = FDestX;
        posY = FDestY;
      }
      StopMove();
    }
  }
  if (posX == FDestX && posY == FDestY) SetAction(Idle, 0, 100, 8);
  if (own && OwnRole) {
    const float stepX = float(posX - previousX), stepY = float(posY - previousY);
    OwnRole->FAccumValue += std::sqrt(stepX * stepX + stepY * stepY);
  }
  return true;
}

void Twb_Man::LeapStep() {
  const float t = float(TickClock - FMoveTime);
  const float x = t * FLeapVX / 5 + FLeapX0;
  const float y = t * FLeapVY / 5 + FLeapY0;
  const float z = t * FLeapVZ / 5 + FLeapZ0 + 0.004f * t * t / 25;
  if (z > 0) {
    FPosX = FDestX;
    FPosY = FDestY;
    SetAction(Idle, 0, 100, 8);
    return;
  }
  float mapX, mapY, depth;
  ProjectIsoPoint(x, y, z, mapX, mapY, depth);
  int32_t px = int32_t(mapX), py = int32_t(mapY);
  if ((px + py) & 1) ++px;
  FPosX = px;
  FPosY = py;
}
