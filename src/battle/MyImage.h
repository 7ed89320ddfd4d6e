#pragma once
// TMyImage: one named battle picture (an 8-bit palettised picture for the
// back buffer, its number in the interface picture cache for the screen
// surface) with the frame grid that selects one frame of a picture strip,
// and the battle screen painters drawn through it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;
class TDZ_Fight;

// Where a battle picture is looked up: the open archives in search order
// (nullptr for one that is not open) and the archive whose entry 0 stands
// in for a name no archive holds (nullptr: none).
struct TPictureSearch {
  static constexpr int kArchives = 13;
  std::array<Twb_MrgFile*, kArchives> Order{};
  Twb_MrgFile* Fallback = nullptr;
};

class TMyImage {
public:
  // Looks Name up (Kind is always 1) and loads the first archive's entry.
  TMyImage(const std::string& Name, int32_t Kind, const TPictureSearch& Search);
  ~TMyImage();
  TMyImage(const TMyImage&) = delete;
  TMyImage& operator=(const TMyImage&) = delete;

  void SetFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellWidth,
                int32_t CellHeight);
  // One frame into the back buffer at (X, Y). Mode 0 copies, 1-9 add a
  // tint, 11 adds the pixels; 10 and 12 up draw nothing.
  void DrawFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellWidth,
                 int32_t CellHeight, int32_t X, int32_t Y, bool Transparent, uint8_t Mode);
  // Alpha 0 keeps the back buffer, 256 and above copies the frame.
  void DrawFrameBlended(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                        int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                        uint16_t Alpha);
  void DrawFrameAdditive(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY,
                         int32_t CellWidth, int32_t CellHeight, int32_t X, int32_t Y,
                         int32_t Unused);

  // Text in the battle's fonts: 1 small into the back buffer, 2 and 3 small
  // onto the screen surface (3 on red), 4 and 5 large into the back buffer
  // (4 always white). Other modes draw nothing.
  static void DrawBattleText(uint8_t Mode, int32_t X, int32_t Y, const std::string& Text,
                      int32_t LineHeight, uint16_t Colour);

  // The painters, in the order the frame calls them: the map marks, the
  // cursor cell and the status texts into the back buffer during the battle
  // scene; the command bar with its sub-menu and the talk box onto the
  // screen surface after the windows.
  // The command bar and the open command's list (DZ_Unit_commandbar.cpp):
  // nothing while the own fighter may not act; opens the bar the battle
  // asked for once the own fighter is ready.
  void DrawCommandUi();
  void DrawCommandBar();
  void DrawCommandMenu();
  // The grid pass (every existing cell's screen position, and the marks of
  // the cells in view) and the frame and item name of the cell under the
  // mouse (MyImage_marks.cpp).
  void DrawMapMarks();
  void DrawCursorCell();
  // The status texts (DZ_Unit_status.cpp): zodiac pictures, the staff
  // overlay, the countdown notice and the top line with the result panel.
  void DrawBattleStatus();
  void DrawTalkBox();  // MyImage_talkbox.cpp

  bool HasPixels() const;

  TRect FSrcRect{};
  std::unique_ptr<Twb_Mem8bit> FPic8;  // nullptr when no archive holds the name
  int32_t FPicNo = -1;
  uint16_t FFrameCounter = 0;
  int32_t FOriginX = 0, FOriginY = 0;
  int32_t FCol = 0, FRow = 0;
  int32_t FCellWidth = 0, FCellHeight = 0;

private:
  // SetFrame, then the source rectangle; raises EIntOverflow when it leaves
  // the 32-bit range.
  void TakeFrame(int32_t Row, int32_t Col, int32_t OriginX, int32_t OriginY, int32_t CellWidth,
                 int32_t CellHeight);
};

// The particular cell (Row, Col) of a battle kind: its mark frame (4 a
// marked cell, 7 an exit) with its label (UTF-8, nullptr for none), 0 for
// none; the maps of kinds 19 and 26 are the own man's map OwnMap.
int32_t BattleCellSpecial(int32_t Kind, int32_t OwnMap, int32_t Row, int32_t Col, const char*& Label);

// The icon of command Command (1-34) in the normal or current state: the
// number of its picture (2, 4, 7-10 the "Table" pictures, 30 "Table30s", 34
// "m9_004"; 0 for a command without an icon) and its source rectangle, by
// the simplified-character variant and, for command 34, the battle switch
// (0-2).
int32_t CommandIconPicture(int32_t Command, bool Current, bool Simplified, int32_t BattleSwitch,
                           TRect& Src);
// One entry (1-16) of a command's open list: its caption (GB), colours and
// whether it may be chosen. Command 17 lists the internal-force orders,
// allowed by the bits of Mask and dimmed with Dimmed, in the extended list
// with Extended; command 21 the companion's orders; others the art's name.
struct TCommandMenuEntry {
  std::string Caption;
  uint16_t Normal = 0xFFE0, Highlight = 0xFFFF;
  bool Enabled = true;
};
TCommandMenuEntry CommandMenuEntry(int32_t Command, int32_t Entry, int32_t EntryCount, int32_t Mask,
                                   bool Dimmed, bool Extended, const std::string& ArtName);

// What the status painter draws this frame, in order: texts (mode 1, line
// height 15), the frame of "Table5a" behind a line under the mouse, the
// result panel of "Table6a"; and whether the leave countdown ran out (the
// result is then reported at once).
struct TBattleStatus {
  enum TKind { Text, BoxFrame, ResultPanel };
  struct TItem {
    TKind Kind;
    int32_t X, Y;
    std::string Text;  // GB
    uint16_t Colour;
  };
  std::vector<TItem> Items;
  bool ReportNow = false;
};
// The status of the battle state with the result stopwatch at EndElapsed
// ms; the countdown notice's display clock runs on as it is asked.
TBattleStatus ComposeBattleStatus(TDZ_Fight& Fight, uint32_t EndElapsed);

// The tint a DrawFrame mode adds (0 for the plain, additive and empty modes).
uint16_t FrameModeTint(uint8_t Mode);
