#pragma once
// The small base window of the scrolled list windows of the feature unit and
// its free routines: the in-game calendar text, the eight directions, and
// the item-kind groups of the wedding gift window. The message integer
// routines (ReadWord16, ReadInt32, ReadInt32At, WordToLEBytes2,
// IntToLEBytes4) are the byte-string readers of engine/wb_util.h and the
// packers of the request builder.
#include <cstdint>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

// A window with a close button and a vertical scroll bar (two arrows and a
// thumb) over a list of rows, FVisibleRows of which show at once.
// Subclasses place the parts, draw the rows from FTopRow and override Close.
class TDorv_ScrollForm : public Twb_Form {
public:
  TDorv_ScrollForm();

  int32_t FVisibleRows = 0;
  int32_t FTrackPicture = -1;   // set by the subclass
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  int32_t FRowCount = 0;
  int32_t FChosenRow = -1;
  int32_t FShownRows = 0;
  int32_t FTopRow = 0;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;

  void LineUp();
  void LineDown();
  // FTopRow from the dragged thumb; the thumb from FTopRow.
  void ThumbDragged();
  void SyncThumb();
  // Empty here; subclasses release their data and themselves.
  virtual void Close() {}
};

// "青岚<Y>年<M>月<D>日<double-hour>时<K>刻" of a game time in ke (8 a
// double-hour, 96 a day, 2880 a month, 34560 a year). Years are held in one
// byte: times of 256 years or more raise ERangeError.
std::string GameTimeToText(uint32_t Ke);
// The direction 0..7 (0 up, counter-clockwise: 1 up-left, 2 left, ... 7
// up-right) in which point 1 lies as seen from point 2; sector borders at
// tan 22.5 degrees; equal points give 0.
int32_t DirectionOf8(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// The direction in which point 2 lies as seen from point 1.
int32_t FacingToward(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

bool IsWedGiftBag1Kind(uint8_t Kind);
bool IsWedGiftBag2Kind(uint8_t Kind);
bool IsWedGiftBag3Kind(uint8_t Kind);
bool IsWedGiftBag4Kind(uint8_t Kind);
