#pragma once
// Owner-drawn objects of the small games. The board, card and table games
// draw their whole scene into the memory back buffer in their own paint
// routine; these objects are no toolkit controls and are registered
// nowhere: the game makes them, calls their paint, hit-test and press
// routines from its own and frees them. Positions are screen coordinates.
// A hit test records whether the mouse is over the object (FHovered), which
// the game reads to route its next press.
//
// TB_SGameBtn (a picture button of three behaviours), TB_SGameImage,
// TB_SGameLabel (a text that can blink), TB_SGameMsgForm (a message panel
// with Yes and No), TB_Timer (a countdown) and TGorp_Ani (a frame animation
// cut from a picture sheet, with four ways to end).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/bounds.h"
#include "ui/wb_dialogs.h"

class Twb_Mem8bit;
class Twb_MenuHandler;
class Twb_MrgFile;

using TColor565 = uint16_t;

// A line of text with its place: the message panel's lines, the cells of
// the game windows.
struct TB_Str {
  std::string Text;  // GB
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// Entry PictureName of the archive ArchiveName as an 8-bit picture keyed on
// colour 0; nullptr when the archive or the entry is missing.
std::unique_ptr<Twb_Mem8bit> LoadMem8bitPicture(const std::string& ArchiveName,
                                                const std::string& PictureName);

// A button drawn from a horizontal strip of FWidth-wide frames: 0 normal,
// 1 pressed, 2 pressed toggle.
class TB_SGameBtn {
public:
  static constexpr uint32_t PressedMs = 250;

  // With an archive, entry Name of it; without, the cached picture Name.
  TB_SGameBtn(Twb_MrgFile* Archive, const std::string& Name);
  ~TB_SGameBtn();

  uint32_t FPressTime = 0;
  uint8_t FFrame = 0;
  uint16_t FX = 0, FY = 0, FWidth = 0, FHeight = 0;
  bool FPending = false;
  bool FHovered = false;
  std::unique_ptr<Twb_Mem8bit> FSheet;
  int32_t FPicture = -1;
  uint8_t FKind = 1;  // 0 click, 1 push, 2 toggle
  bool FEnabled = true;
  // Kind 0 gets the press position; the delayed clicks of kinds 1 and 2
  // get (0, 0).
  std::function<void(int32_t X, int32_t Y)> OnClick;
  bool FVisible = true;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  void MouseDown(int32_t X, int32_t Y);
  void Paint();
  void PaintAndHitTest(const Twb_MenuHandler& Handler);
};

class TB_SGameImage {
public:
  TB_SGameImage(Twb_MrgFile& Archive, const std::string& Name);
  ~TB_SGameImage();

  std::unique_ptr<Twb_Mem8bit> FSheet;
  uint16_t FX = 0, FY = 0, FWidth = 0, FHeight = 0;
  bool FVisible = true;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  void Paint();
};

class TB_SGameLabel {
public:
  bool FPhaseOn = true;
  bool FVisible = true;
  bool FBlinking = false;
  uint32_t FPhaseTime = 0;
  std::string FText;
  uint16_t FX = 0, FY = 0, FWidth = 0, FHeight = 0;
  static constexpr int32_t FOnTime = 500, FOffTime = 500;
  static constexpr TColor565 FBackColor = 0;
  TColor565 FFontColor = 0xFFFF;

  void SetBounds(int32_t X, int32_t Y, int32_t Width, int32_t Height);
  // Stopping the blinking keeps the phase it is in.
  void SetBlinking(bool On);
  void SetVisible(bool On);
  void Paint();

private:
  void BlinkStep();
};

using TMsgAnswer = std::function<void(bool Yes, int32_t Tag)>;

// A 196 x 144 panel centred on the screen with up to two buttons.
class TB_SGameMsgForm {
public:
  static constexpr int32_t WrapChars = 20;

  TB_SGameMsgForm();

  int32_t FPicture = -1;
  uint8_t FMode = 0;  // 0 no buttons, 1 Yes and No, 2 Yes only
  std::vector<TB_Str> FLines;  // Left and Top relative to the panel
  std::unique_ptr<TB_SGameBtn> FYesButton, FNoButton;
  int32_t FTag = 0;
  TDialogCallback<TMsgAnswer> OnAnswer;
  static constexpr uint16_t FX = 302, FY = 228, FWidth = 196, FHeight = 144;
  bool FShown = false;
  bool FHovered = false;
  std::function<void()> OnClosed;  // one-shot

  void Show(const std::string& Text, uint8_t Mode, int32_t Tag, TMsgAnswer Callback,
            TDialogOwner Owner = {});
  // The panel itself pressed: closes a panel without buttons.
  void MouseDown();
  void PaintAndHitTest(const Twb_MenuHandler& Handler);
};

// A countdown in hundredths of a second that restarts from its reset value
// at every time-up.
class TB_Timer {
public:
  uint32_t FLastTime = 0;
  bool FRunning = false;
  int32_t FValue = 0;
  int32_t FResetValue = 0;
  int32_t FTag = 0;
  uint8_t FHours = 0, FMinutes = 0, FSeconds = 0, FHundredths = 0;
  std::function<void(int32_t Tag)> OnTimeUp;

  void SetRunning(bool On);
  void SetTime(int32_t Hours, int32_t Minutes, int32_t Seconds, int32_t Hundredths);
  void SetValue(int32_t Hundredths);
  void SetStartValue(int32_t Hundredths);
  // Once a frame, by the owner.
  void Step();

private:
  int32_t ValueOfFields() const;
  void FieldsOfValue();
};

// A frame animation over a sheet cut into FColumns x FRows frames: from an
// archive entry drawn into the memory back buffer (source 1) or a cached
// picture drawn onto the drawing surface (source 2).
class TGorp_Ani {
public:
  // Source 1; FEndMode 1.
  TGorp_Ani(Twb_MrgFile& Archive, const std::string& PictureName, int32_t Columns, int32_t Rows);
  // Source 2; FEndMode 0.
  static std::unique_ptr<TGorp_Ani> CreateCached(int32_t Picture, int32_t FrameWidth,
                                                 int32_t FrameHeight, int32_t Columns,
                                                 int32_t Rows);
  virtual ~TGorp_Ani();
  TGorp_Ani(const TGorp_Ani&) = delete;
  TGorp_Ani& operator=(const TGorp_Ani&) = delete;

  bool FPlaying = false;
  std::unique_ptr<Twb_Mem8bit> FSheet;
  int32_t FPicture = -1;
  int32_t FColumns = 0, FRows = 0;
  TRect FFrameRect;
  int32_t FX = 0, FY = 0;
  int32_t FFrameWidth = 0, FFrameHeight = 0;
  uint32_t FInterval = 0;
  uint32_t FDuration = 0;  // end mode 3; 0 unlimited
  uint32_t FLastFrameTime = 0, FStartTime = 0;
  int32_t FCounter = 0;
  std::function<void()> OnEnd;
  // 0 and 1 loop, 2 the first row once, 3 for FDuration, 4 move left until
  // FX falls below FLeftLimit (OnEnd on every step).
  uint8_t FEndMode = 0;
  uint8_t FSource = 0;
  int32_t FLeftLimit = 0;

  void Play(int32_t X, int32_t Y, uint32_t Interval, uint32_t Duration);
  // Once a frame, by the owner: the next frame and the drawing.
  virtual void Animate();
  void NextFrame();
  void Draw();

private:
  TGorp_Ani() = default;
  void End();
};
