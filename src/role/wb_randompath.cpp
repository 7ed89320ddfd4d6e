/*
 * Moves a point along the edges of a fixed graph. Reset picks the first edge, Advance places the
 * point on it by elapsed time, and ChooseNextEdge picks another at each node. The position is
 * computed from the start of the edge, so rounding errors do not add up. Without a Reset both ends
 * are node 0, and the point would stay there.
 */
#include "role/wb_randompath.h"

#include <cmath>

#include "platform/random.h"
#include "platform/tick_clock.h"

namespace {

struct TGraphRow {
  int32_t X, Y;
  int32_t Links[Twb_RandomPath::MaxLinks];
  int32_t LinkCount;
};

// Every link is listed at both of its ends, because ChooseNextEdge looks for the way back among
// the links of the node reached.
constexpr TGraphRow kGraph[16] = {
    {43, 15, {1}, 1},          {43, 33, {0, 2, 3, 4}, 4}, {23, 39, {1, 6}, 2},
    {49, 41, {1, 4, 5, 7}, 4}, {63, 37, {1, 3, 8}, 3},    {32, 47, {3, 6}, 2},
    {17, 57, {2, 5, 9}, 3},    {44, 58, {3, 9, 10}, 3},   {67, 58, {4, 10, 13}, 3},
    {28, 64, {6, 7, 11, 12}, 4}, {57, 65, {7, 8, 12}, 3}, {16, 73, {9, 14}, 2},
    {44, 70, {9, 10}, 2},      {71, 73, {8, 14, 15}, 3},  {44, 85, {11, 13, 15}, 3},
    {66, 87, {13, 14}, 2},
};

// The step has not yet covered the delta on this axis.
bool StillShort(int32_t Delta, float Step) {
  if (Delta > 0) return Step < float(Delta);
  if (Delta < 0) return Step > float(Delta);
  // An axis without movement counts as covered, so the other axis alone decides on a vertical or
  // horizontal edge.
  return false;
}

}  // namespace

Twb_RandomPath::Twb_RandomPath() {
  for (int32_t i = 0; i < FNodeCount; ++i) {
    FNodes[i].X = kGraph[i].X;
    FNodes[i].Y = kGraph[i].Y;
    FNodes[i].LinkCount = kGraph[i].LinkCount;
    for (int32_t k = 0; k < MaxLinks; ++k) FNodes[i].Links[k] = kGraph[i].Links[k];
  }
}

void Twb_RandomPath::Reset() {
  FSource = Random(FNodeCount);
  const TNode& source = FNodes[FSource];
  FTarget = source.Links[Random(source.LinkCount)];
  FX = source.X;
  FY = source.Y;
  FSegmentStart = TickClock;
  FFrameTime = TickClock;
}

void Twb_RandomPath::Advance() {
  const TNode& source = FNodes[FSource];
  const TNode& target = FNodes[FTarget];
  const float t = float(TickClock - FSegmentStart);
  const int32_t dx = target.X - source.X, dy = target.Y - source.Y;
  const float d = std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
  // For a delta of 6 and 8 the length is 10; at speed 0.004 after 1250 ms the steps are 3 and 4.
  const float stepX = float(dx) * FSpeed * t / d;
  const float stepY = float(dy) * FSpeed * t / d;
  if (StillShort(dx, stepX) || StillShort(dy, stepY)) {
    FX = source.X + int32_t(std::nearbyint(stepX));
    FY = source.Y + int32_t(std::nearbyint(stepY));
  } else {
    FX = target.X;
    FY = target.Y;
    ChooseNextEdge();
    // Time left over beyond the node is dropped, so one call passes at most one node.
    FSegmentStart = TickClock;
  }
  if (TickClock - FFrameTime > 250) {
    FFrameTime = TickClock;
    FFrame = FFrame == 0 ? 1 : 0;
  }
}

void Twb_RandomPath::ChooseNextEdge() {
  const int32_t reached = FTarget, came = FSource;
  const TNode& node = FNodes[reached];
  int32_t back = node.LinkCount;  // the link that leads back, count when none
  for (int32_t k = 0; k < node.LinkCount; ++k)
    if (node.Links[k] == came) {
      back = k;
      break;
    }
  FSource = reached;
  switch (node.LinkCount) {
    case 1: FTarget = came; break;
    case 2: FTarget = node.Links[0] == came ? node.Links[1] : node.Links[0]; break;
    // Adding 1 or 2 modulo 3 reaches either other link but not the way back: from back 1 it gives
    // 2 or 0.
    case 3: FTarget = node.Links[(back + Random(2) + 1) % 3]; break;
    default: FTarget = node.Links[(back + Random(3) + 1) % 4]; break;
  }
}
