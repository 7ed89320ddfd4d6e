#pragma once
// The needle tattoo (kinds 9 and 19): the player drags a golden needle along
// a narrow pattern past six checkpoints within five minutes. Leaving the
// pattern or touching one of three moving creatures costs a life after a
// short pause and puts the needle back at the last checkpoint reached; with
// the last life the tattoo fails at once. Kind 9 plays with three bees
// (Mode 0), kind 19 with a snake, a centipede and a spider (Mode 1).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// One creature of Mode 1: 4 animation frames across, 8 directions down.
class Ttul_Insect {
public:
  // Kind 1 the snake, 2 the centipede (bodies of seven boxes), 3 the spider
  // (one box).
  explicit Ttul_Insect(uint8_t NewKind);
  ~Ttul_Insect();
  void Reset();
  // Stores the point and lays the hit boxes out along the body.
  void SetPosition(int32_t NewX, int32_t NewY);
  void Paint();
  // The needle's point P, moved 87 px right, lies in one of the boxes.
  bool HitTest(int32_t Px, int32_t Py) const;
  int32_t FrameWidth() const;
  int32_t FrameHeight() const;

  std::unique_ptr<Twb_Mem8bit> Picture;
  uint8_t Shape = 0;  // 0 seven boxes, 1 one box
  int32_t X = 0, Y = 0;
  uint8_t Direction = 0;  // 0..7, the picture row
  TRect FrameRect{};
  std::vector<TRect> HitBoxes;
  uint32_t FrameTime = 0;
  int16_t FrameInterval = 300;
  uint8_t Frame = 1;  // 1..4
  uint8_t Shown = 0;
};

// The needle: its top-left corner is also the point tested against the
// pattern; the scene tests the mouse against its grab square.
class Ttul_Needle {
public:
  Ttul_Needle();
  ~Ttul_Needle();
  void MoveTo(int32_t NewX, int32_t NewY);
  void Paint();
  bool InGrabRect(int32_t Px, int32_t Py) const;

  std::unique_ptr<Twb_Mem8bit> Picture;
  int32_t X = 0, Y = 250;
  TRect GrabRect{};  // the 8 x 8 square in the needle's middle
};
extern std::unique_ptr<Ttul_Needle> CarveNeedle;

class Ttul_CarveBee {
public:
  static constexpr int32_t PatternCount = 69, CheckpointCount = 6, Slots = 3;
  Ttul_CarveBee();
  ~Ttul_CarveBee();
  void Step();
  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp();
  void KeyDown(uint16_t Key, uint8_t Shift);

  // The creatures (only those of the current mode move, draw and are tested).
  void MoveBees();
  void MoveInsects();
  void PaintBee(int32_t X, int32_t Y, uint8_t Direction, int32_t Wing);
  // The slot (1..3) of the first creature of the mode the point touches, or 0.
  int32_t CreatureAt(int32_t Px, int32_t Py) const;
  // One step of slot 1..3 along its path from its Y: the new (X, Y) and the
  // direction of the bee (Mode 0) or of the creature (Mode 1).
  void MoveSlot(int32_t Slot, int32_t& X, int32_t& Y, uint8_t& Direction) const;
  void AdvancePhases();

  // Puts the needle back at the last checkpoint reached (or the start).
  void ReturnNeedle();

  std::unique_ptr<Twb_Mem8bit> PanelBee, BeeSprite, FailBee, StingMark, EdgeMark, LabelStrip;
  uint8_t PanelFrame = 0;
  std::array<TRect, CheckpointCount> Checkpoints{};
  int32_t FlyX = 655, FlyY = 355;
  std::unique_ptr<Twb_PlainPic> Background;
  uint8_t EndPending = 0;
  uint32_t EndPendingTime = 0;
  uint32_t FailFrames = 0;
  uint8_t Lives = 5;
  int32_t NeedleTargetX = 0, NeedleTargetY = 0;
  uint8_t Dragging = 0;
  std::array<uint8_t, CheckpointCount> Reached{};
  // 0 on the pattern, 1 off it, 2 creature hit, 4 on a checkpoint, 77 lost,
  // 88 done, 99 time over.
  uint8_t State = 0;
  uint32_t EndTime = 0;
  uint32_t PanelAnimTime = 0;
  int32_t SoundFrames = 0;
  uint32_t RemainingSeconds = 0;
  uint8_t HitFlag = 0;
  uint16_t PanelAnimInterval = 150;
  uint8_t Mode = 0;
  std::string CreatureText;
  int32_t GrabOffsetX = 0, GrabOffsetY = 0;
  std::vector<TRect> Pattern;

  // The creatures.
  uint8_t WingFrame = 0;
  std::array<int32_t, Slots> BeeX{}, BeeY{-20, -5, 70};
  std::array<int32_t, Slots> Phase{};
  std::array<int32_t, Slots> OffsetX{};
  std::array<TRect, Slots> BeeBoxes{};
  uint32_t WingTime = 0;
  static constexpr uint16_t WingInterval = 80;
  std::array<std::unique_ptr<Ttul_Insect>, Slots> Insects;
  std::array<int32_t, Slots> InsectX{}, InsectY{-20, -5, 70};

private:
  void PaintSidePanel(bool HitTexts);
  void AnimatePanel(uint32_t Now);
  void FlyAway(int32_t Step);
  void ScheduleEnd();
  void PlayStateSound();
  void PaintLabels();
  bool FEndAsked = false;
};
extern std::unique_ptr<Ttul_CarveBee> CarveBee;  // kinds 9, 19
// The strips of the tattoo's pattern in screen coordinates, joined end to
// end from the left edge to the right side of the background (which its
// picture shows).
extern const std::array<TRect, Ttul_CarveBee::PatternCount> TattooPattern;
