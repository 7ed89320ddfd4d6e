#pragma once
// What the followers and the horse share: their formation place behind the
// owner and their walk step.
#include <cstdint>

class Twb_Man;

// The point a follower walks to when its owner walks to (X, Y): place I of
// N behind him in the formation of the scene mode (N clamped to 1-3, I to
// 0..N - 1), not below 0, on a free cell near it or, where the own man
// cannot reach it, his own cell.
void FormationTarget(const Twb_Man& Owner, int32_t N, int32_t I, int32_t& X, int32_t& Y);

// One walk step from the segment start towards the destination at speed S
// (pixels per 2000 ms), Elapsed ms into the segment. A step that would move
// away from the destination restarts the segment from where it stands.
// Answers true when it stands on the destination afterwards.
struct TFollowerWalk {
  int32_t& PosX;
  int32_t& PosY;
  int32_t DestX, DestY;
  int32_t& StartX;
  int32_t& StartY;
  uint32_t& MoveStart;
};
bool WalkStep(TFollowerWalk W, int32_t Speed, uint32_t Elapsed);

// The frame interval at speed S: 26000 / S, or Standing when S is not
// above 0.
uint32_t WalkFrameInterval(int32_t Speed, uint16_t Standing);
