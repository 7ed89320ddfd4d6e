#pragma once
// The battle widget set: a small set of screen objects of its own beside the
// window toolkit. The input recorder TDZ_Handle receives every press,
// release, move and key from the window manager; the holder TDZ_Menu owns the
// dialogs, passes them the recorded input and draws them once a frame. Its
// one dialog is the companion dialog TTalk with its list TDZ_ListBox. These
// objects find the mouse through the recorder and hit-test it themselves;
// they draw straight onto the back surface. Both globals are made at every
// surface initialisation (the recorder first) and freed at the finalisation.
#include <cstdint>
#include <memory>
#include <string>

class Surface;

// A list of up to nine text rows (GB) under the mouse.
class TDZ_ListBox {
public:
  static constexpr int32_t MaxRows = 9;
  uint8_t Shown = 0;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
  uint16_t FNormalColor = 0, FHoverBackColor = 0, FHoverColor = 0;
  int32_t FRowCount = 0;
  int32_t FRowHeight = 0;
  std::string FRows[MaxRows];
  int32_t FHoveredRow = -1;
  int32_t FChosenRow = -1;

  void Show();
  void SetBounds(int32_t AX, int32_t AY, int32_t AHeight, int32_t AWidth);
  // Strictly inside the screen rectangle.
  bool IsMouseInside() const;
  // The row under the mouse (rows are hit 5 pixels above where they are
  // drawn), -1 none.
  int32_t RowAtMouse() const;
  // A press: the chosen row; true when a row was under the mouse.
  bool Choose();
  void Hover();
  // Every row cut to, or padded with blanks to, Width div 8 - 1 bytes (a
  // two-byte character may be cut in half).
  void FitRows();
  void Paint(Surface& Target) const;
};

// The companion dialog: the player who talks to NPC 46004 in scene 2000
// chooses a companion mode (full automatic, evade, flee, cancel). Any row
// closes it 150 ms later; nothing is sent.
class TTalk {
public:
  static constexpr int32_t Left = 100, Top = 100, DialogWidth = 593, DialogHeight = 377;
  TTalk();
  // Opens for NPC 46004 in scene 2000 only: the window manager turns modal.
  void Open(uint16_t NpcNumber);
  void Close();
  void MouseDown();
  void Paint(Surface& Target);

  uint8_t Shown = 0;
  uint8_t Closing = 0;
  uint64_t FCloseStart = 0;  // monotonic milliseconds
  uint16_t FNpcNumber = 0;
  int32_t FBackground = -1;  // the interface picture "tlk002", -1 none
  std::string FCaption;
  TDZ_ListBox FList;
};

class TDZ_Menu {
public:
  TDZ_Menu();
  ~TDZ_Menu();
  void MouseDown();
  void MouseMove();
  void MouseUp() {}
  void KeyDown() {}
  // Draws the dialogs; every frame, after the battle scene.
  void Paint(Surface& Target);
  std::unique_ptr<TTalk> FTalk;
  // Set while a dialog is open and takes the mouse: the window manager
  // drops the presses then.
  uint8_t Holding = 0;
};

class TDZ_Handle {
public:
  void MouseDown(int32_t X, int32_t Y, int32_t Button);
  void MouseUp(int32_t X, int32_t Y, int32_t Button);
  // The dialogs see the old position first; the same position again calls
  // nobody.
  void MouseMove(int32_t X, int32_t Y);
  // Keypad digits (96-105) are kept as the digit characters.
  void KeyDown(uint16_t& Key, uint8_t Shift);
  int32_t FMouseX = 0, FMouseY = 0;
  int32_t FButton = 0;
  uint16_t FKey = 0;
};

extern std::unique_ptr<TDZ_Menu> DZ_Menu;
extern std::unique_ptr<TDZ_Handle> DZ_Handle;
