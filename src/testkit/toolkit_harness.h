#pragma once
// A headless set-up for the window toolkit: an 800 x 600 memory back
// surface, a test clock driving the tick clock, synthetic bitmap fonts with
// solid glyphs, the interface picture cache over a menu archive of synthetic
// named pictures, the item picture store with one item icon, the window
// manager, the cursor manager and the chat window (whose notice queue
// records what the toolkit tells the player), and drivers for the mouse, the
// keyboard, frames and ticks.
//
// Routing uses the hover of the last frame, as the client does: a test moves,
// draws a frame, then presses.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/surface.h"
#include "testkit/temp_folder.h"
#include "ui/toolkit_game.h"
#include "ui/wb_menu.h"

// Where the synthetic fonts put ink in the cell of every printable ASCII
// character (0x21..0x7E), relative to the cell's top-left: columns InkLeft
// to InkRight and rows InkTop to InkBottom of the small font (8 x 15 cell)
// and of the large font (12 x 24). The rest of each cell is background.
struct SyntheticGlyphInk {
  static constexpr int SmallLeft = 1, SmallRight = 6, SmallTop = 2, SmallBottom = 12;
  static constexpr int LargeLeft = 1, LargeRight = 9, LargeTop = 3, LargeBottom = 20;
};

// The synthetic pictures of the harness's menu archive.
struct HarnessPictures {
  // "strip": two frames of 20 x 10, frame 0 StripNormal and frame 1
  // StripPressed, each with a transparent (0) 3 x 3 top-left corner.
  static constexpr int32_t StripWidth = 20, StripHeight = 10, StripCorner = 3;
  static constexpr uint16_t StripNormal = 0xF800, StripPressed = 0x07E0;
  // "solid": 12 x 8 of SolidColour, with the pixel (0, 0) 0.
  static constexpr int32_t SolidWidth = 12, SolidHeight = 8;
  static constexpr uint16_t SolidColour = 0x001F;
  // The frame sets' names ("brd001", "brd201", ...) as 1 x 1 pictures.
  // The item with code and picture number IconItem: a 36 x 36 icon of
  // IconColour with the pixel (0, 0) 0.
  static constexpr uint16_t IconItem = 7;
  static constexpr uint16_t IconColour = 0x07FF;
  // "crt003", the editors' caret: 2 x 24, its first column CaretColour, the
  // second column 0x0001.
  static constexpr uint16_t CaretColour = 0xF81F;
  // The scrolling pop-up's parts: "npg001" and "npg002" (arrows, 15 x 15)
  // and "scr005" (thumb, 10 x 10), all of PartColour; "ash011" 1 x 1.
  static constexpr uint16_t PartColour = 0x7BEF;
  // The picture scroll bar's parts: "cwugon22" and "cwugon23" (arrows,
  // 15 x 15) and "cwugon24" (thumb, 13 x 13) of PartColour; the track
  // "cwugon21", TrackWidth x TrackLength, its row y of TrackRowColour(y).
  static constexpr int32_t TrackWidth = 15, TrackLength = 200;
  static constexpr uint16_t TrackRowColour(int32_t Y) { return uint16_t(0x8000 + Y); }
};

class ScopedItemRow;

class ToolkitHarness {
public:
  ToolkitHarness();
  ~ToolkitHarness();
  ToolkitHarness(const ToolkitHarness&) = delete;
  ToolkitHarness& operator=(const ToolkitHarness&) = delete;

  // Moves the mouse; with the left button held the pressed control gets a
  // drag.
  void Move(int32_t X, int32_t Y);
  // One frame: hover notifications, a cleared back surface, the windows.
  void Frame();
  // One stage tick's window work: the deferred queues.
  void Tick();
  // A press of Button (0 left, 1 right) at the mouse: the focus goes to the
  // control the last frame found under the mouse, which gets the press.
  void Press(int Button = 0, uint8_t Shift = 0);
  // The release of Button: the control that got the press gets it.
  void Release(int Button = 0, uint8_t Shift = 0);
  // A key press and release for the focused control.
  void Key(uint16_t VirtualKey, uint8_t Shift = 0);
  // Moves the test clock and the tick clock on by Ms.
  void Advance(uint32_t Ms);

  uint16_t Pixel(int32_t X, int32_t Y) const { return Back.Pixel(X, Y); }
  // The number of a seeded picture.
  static int32_t Picture(const std::string& Name);

  Surface Back;
  TempFolder Folder;
  ScopedTestClock Clock;

private:
  Twb_GrBasic* FPressed = nullptr;  // the control that got the left press
  std::unique_ptr<ScopedItemRow> FIconRow;
  std::string FSavedDataFolder;
  uint16_t FSavedVariant = 0;
};

// A plain control for tests: fills its rectangle with FBackColor, is hovered
// over its rectangle, and records the keys it gets.
class TestBox : public Twb_GrBasic {
public:
  explicit TestBox(Twb_GrBasic* Parent, int32_t Left = 0, int32_t Top = 0, int32_t Width = 10,
                   int32_t Height = 10, TColor565 Colour = 0xFFFF);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;

  std::vector<uint16_t> Keys;
};

// A control that records the presses, releases and drags it gets.
class PressBox : public TestBox {
public:
  using TestBox::TestBox;
  void MouseDown(uint8_t, int32_t, int32_t) override { Seen.push_back("down"); }
  void MouseUp(uint8_t, int32_t, int32_t) override { Seen.push_back("up"); }
  void RightMouseDown(uint8_t, int32_t, int32_t) override { Seen.push_back("right"); }
  void MouseDrag(uint8_t, int32_t, int32_t) override { Seen.push_back("drag"); }
  void DblClick() override { Seen.push_back("double"); }
  std::vector<std::string> Seen;
};

// A window for tests: fills its rectangle with FBackColor, is hovered over
// its empty area and paints its children above it. Made visible.
class TestWindow : public Twb_Form {
public:
  TestWindow(int32_t Left, int32_t Top, int32_t Width, int32_t Height, TColor565 Colour = 0x4208);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int32_t ModalDisplacedCount = 0;
  void ModalDisplaced() override { ModalDisplacedCount += 1; }
};

// Types both texts into the password confirmation (made when first needed),
// set to Kind, and submits them with OK.
void SubmitPasswordConfirm(uint8_t Kind, const std::string& Password, const std::string& Code);

// The game's side of the toolkit as a toolkit test sets it up, installed as
// ToolkitGame while it lives: what it was asked and what it answers.
class FakeToolkitGame : public TToolkitGame {
public:
  FakeToolkitGame() : FSaved(ToolkitGame) { ToolkitGame = this; }
  ~FakeToolkitGame() override { ToolkitGame = FSaved; }
  FakeToolkitGame(const FakeToolkitGame&) = delete;
  FakeToolkitGame& operator=(const FakeToolkitGame&) = delete;

  // A window made and registered as the game's core window, freed with them.
  std::unique_ptr<Twb_Form> CoreWindow;
  std::vector<std::string> Notices;
  int Overlays = 0;
  bool MiniGame = false;
  std::vector<const Twb_GrBasic*> SelfClosing;
  // Password, secret code and both texts of every skill removal confirmed.
  std::vector<std::vector<std::string>> SkillRemovals;
  std::string ServerAddress;

  void CreateCoreWindows() override;
  void FreeCoreWindows() override { CoreWindow.reset(); }
  void Notice(const std::string& Text) override { Notices.push_back(Text); }
  void DrawOverlay() override { Overlays += 1; }
  bool MiniGameRunning() override { return MiniGame; }
  bool ClosesItself(const Twb_GrBasic& Window) override;
  void ConfirmSkillRemoval(const std::string& Password, const std::string& SecretCode,
                           const std::string& Both) override {
    SkillRemovals.push_back({Password, SecretCode, Both});
  }
  std::string TakeServerMoveAddress() override;

private:
  TToolkitGame* FSaved;
};
