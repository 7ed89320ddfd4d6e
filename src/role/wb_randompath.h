#pragma once
// A point that wanders at constant speed over a fixed graph of sixteen nodes
// inside a picture of about 80 x 90 pixels, choosing its next edge at random
// at every node and never turning back except at a dead end; a two-frame
// counter flips every quarter second. The owner advances it once per frame
// and draws its own sprite at the position.
#include <cstdint>

#include "platform/rect.h"

class Twb_RandomPath {
public:
  static constexpr int32_t MaxLinks = 4;
  struct TNode {
    int32_t LinkCount = 0;
    int32_t X = 0, Y = 0;
    int32_t Links[MaxLinks] = {};
  };

  // Builds the graph; the speed is 0 until the owner sets it.
  Twb_RandomPath();

  int32_t FTarget = 0;
  int32_t FSource = 0;
  int32_t FX = 0, FY = 0;
  static constexpr int32_t FNodeCount = 16;
  TNode FNodes[FNodeCount];
  float FSpeed = 0;            // pixels per millisecond
  uint32_t FSegmentStart = 0;  // tick clock when the current edge began
  uint32_t FFrameTime = 0;     // tick clock of the last frame flip
  int32_t FFrame = 0;          // 0 or 1

  // A random start node, heading along a random one of its links.
  void Reset();
  // Moves the point for the time since its edge began; at the end of the
  // edge it stands on the node and takes the next edge; flips the frame.
  void Advance();
  void GetPosition(TPoint& Point) const { Point = TPoint{FX, FY}; }

private:
  void ChooseNextEdge();
};
