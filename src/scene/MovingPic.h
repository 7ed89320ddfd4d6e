#pragma once
// Three short-lived pictures that move over the scene, each one object in a
// global variable, drawn into the colour buffer once per frame until it
// ends: the fog banks that drift across one particular battle
// (Tpelk_MovingPic), a volley of eight arrows flying in from the view's
// corners (Tpelk_MovingArrow) and a mechanism trap springing open where a
// trap character stands (Tpelk_MovinGjiguan).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_NPC;
class TvwTime;

// A picture with its place.
struct TMovingSlot {
  std::unique_ptr<Twb_Mem8bit> Picture;
  int32_t X = 0, Y = 0;
};

class Tpelk_MovingPic {
public:
  // The four banks of "pic\ItemNpc3.mrg" placed around the battle view.
  Tpelk_MovingPic();
  ~Tpelk_MovingPic();
  // One drift step (every 100 ms), then the banks at their places plus the
  // battle view offset.
  void Paint();

  std::array<TMovingSlot, 4> FSlots;
  std::unique_ptr<TvwTime> FTimer;
};

class Tpelk_MovingArrow {
public:
  // The eight arrows of "pic\ItemNpc5.mrg" at the edges of the view.
  Tpelk_MovingArrow();
  ~Tpelk_MovingArrow();
  // One flight step (every 10 ms, at most one a frame), then the arrows;
  // the volley ends once an arrow passes x -100 or y -80 of the map.
  void Paint();

  std::array<TMovingSlot, 8> FSlots;
  std::unique_ptr<TvwTime> FTimer;
  uint8_t FAlive = 1;
};

class Tpelk_MovinGjiguan {
public:
  static constexpr int32_t FrameWidth = 38;
  // The frame height of a trap kind's strip: 46 for kinds 5 and 6, else 50.
  static int32_t FrameHeightOf(uint8_t Kind);

  // The strip of Kind (1-10) at the map point (X, Y); NpcId is the trap
  // character, shown again when the trap has sprung.
  Tpelk_MovinGjiguan(uint8_t Kind, int32_t X, int32_t Y, int32_t NpcId = 0);
  ~Tpelk_MovinGjiguan();
  // One frame step (after more than 560 ms), then the frame at its place.
  void Paint();

  std::unique_ptr<Twb_Mem8bit> FPicture;
  uint8_t FFrame = 0;
  uint8_t FKind;
  TRect FSourceRect{};
  int32_t FX, FY;
  uint32_t FLastStep = 0;
  uint8_t FAlive = 1;
  int32_t FNpcId;
};

extern std::unique_ptr<Tpelk_MovingPic> MovingPic;
extern std::unique_ptr<Tpelk_MovingArrow> MovingArrow;
extern std::unique_ptr<Tpelk_MovinGjiguan> MovinGjiguan;

// A map-script effect's volley: made unless one flies.
void StartArrowVolley();
// A map-script effect's trap of Kind where the trap character Npc stands
// (its placed position), which is hidden meanwhile: made unless one runs
// or the kind is not 1-10.
void StartMechanismTrap(int32_t Kind, Twb_NPC& Npc);
// The scene drawing's part: the volley and the trap, each freed after the
// frame that ended it.
void PaintMovingPictures();
