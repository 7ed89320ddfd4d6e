#pragma once
// The sprite of the shark screens (training, catching, race): a horizontal
// strip of equally wide frames from "pic\GorpGame.mrg", drawn into the back
// buffer, its frame advanced by time and moved every tick by one of nine
// motion kinds inside its owner's play area. The owner creates it, ticks
// it, draws it and tests it for collisions.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

class Twb_Mem8bit;

// The archive of the shark screens' pictures.
inline constexpr const char* SharkGameArchive = "pic\\GorpGame.mrg";

// Which screen owns a unit: it fixes the area the unit moves in, and how
// Launch and Place aim it.
enum class TGorp_UnitOwner : uint8_t { None, Training, Catching, Race };

enum TGorp_UnitKind : uint8_t {
  ukStill = 0,    // frames only
  ukScroll = 1,   // endless scroll to the right in two copies
  ukPass = 2,     // slides in at the left edge, out past the right one
  ukFollow = 3,   // toward the goal in both axes, inside an inset of the area
  ukFall = 4,     // slides in at the top edge, out past the bottom one
  ukFollowX = 5,  // toward the goal x; stops with the mouse within 5 px
  ukSwim = 6,     // racer: a scaled step every 30 ms, clipped at the edges
  ukOnce = 7,     // plays its frames once and stays on the last
  ukJump = 8,     // straight to the goal x every 30 ms
};

// The picture of a shark colour (1 black, 2 blue, 3 green, 4 red); empty for
// any other colour, which leaves the unit without a picture, so unseen.
std::string SharkPictureName(int32_t Colour);

class TGorp_GameUnit {
public:
  static constexpr uint32_t StepMs = 30;  // kinds 6 and 8

  TGorp_GameUnit(const std::string& PictureName, TGorp_UnitOwner Owner, uint8_t FrameCount);
  ~TGorp_GameUnit();
  TGorp_GameUnit(const TGorp_GameUnit&) = delete;
  TGorp_GameUnit& operator=(const TGorp_GameUnit&) = delete;

  std::unique_ptr<Twb_Mem8bit> FPicture;
  const Twb_Mem8bit* FPicture2 = nullptr;  // kind 1's second copy: FPicture
  int32_t FX = 0, FY = 0;
  int32_t FWidth = 0, FHeight = 0;
  int32_t FSpeed = 0;
  int32_t FSpeedFactor = 0;
  double FSpeedScale = 0;
  int32_t FX2 = 0;
  uint8_t FKind = ukStill;
  uint8_t FVisible = 0;
  uint8_t FStopped = 0;
  TRect FSrcRect{};
  TRect FSrcRect2{};
  TGorp_UnitOwner FOwner = TGorp_UnitOwner::None;
  uint8_t FFrameCount = 0;
  uint8_t FFrame = 0;
  uint32_t FFrameTime = 0;
  uint32_t FFrameInterval = 300;
  uint32_t FStepTime = 0;
  int32_t FPosX = 0, FPosY = 0;  // centre (3, 5, 6, 8) or leading edge (1, 2, 4)
  int32_t FGoalX = 0, FGoalY = 0;
  uint8_t FTag = 0;

  // The owner's area (Left, Top, Right, Bottom); false for a unit without
  // an owner.
  static bool AreaOf(TGorp_UnitOwner Owner, TRect& Area);

  void SetLayout(int32_t X, int32_t Y, uint8_t Kind, int32_t Speed, int32_t Height, int32_t Width);
  void Launch(int32_t X, int32_t Y, int32_t Speed);
  void Place(int32_t X, int32_t Y, const std::string& PictureName, int32_t Speed, int32_t Height, int32_t Width);
  void Tick();
  void Paint();
  void Draw();

private:
  void Scroll(const TRect& A);
  void Pass(const TRect& A);
  void Follow(const TRect& A);
  void Fall(const TRect& A);
  void FollowX(const TRect& A);
  void Swim(const TRect& A);
  void Jump(const TRect& A);
  // One step toward the goal, f = Numerator / (distance x 2000) kept in
  // single precision; the axes' steps, truncated; false when at the goal.
  bool StepToward(double Numerator, int64_t& Sx, int64_t& Sy) const;
};
