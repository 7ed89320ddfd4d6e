#pragma once
// The list box and the pressable label of the small-widget set (TB_): a
// list of short text rows with its own scroll bar (arrows, a track and a
// thumb), single or multiple selection, a colour per row, an optional hover
// highlight and callbacks for row presses.
//
// The list box's parts are children of its window, placed by adding the
// list box's position to their own; the list box draws and hit-tests them
// again after its rows, so they lie over them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/wb_menu_controls.h"

// One row: at most 30 bytes of text, the selected flag and the text colour
// (0: the default 0x0841).
struct TB_ListRow {
  static constexpr size_t MaxText = 30;
  std::string Text;
  uint8_t Selected = 0;
  TColor565 Color = 0;
};

using TIndexEvent = std::function<void(int32_t Index)>;

class TB_ListBox : public Twb_GrBasic {
public:
  static constexpr int32_t RowHeight = 16;

  // Enabled, with the default pictures and layout: 263 x 312, 18 rows.
  explicit TB_ListBox(Twb_GrBasic* Parent);

  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  TB_Image* FTrack = nullptr;
  TB_Image* FThumb = nullptr;
  static constexpr uint8_t FMargin = 10;
  std::vector<TRect> FRowRects;  // the visible row slots, relative to the list box
  std::vector<TB_ListRow> FRows;
  int64_t FCount = 0;            // rows in use
  bool FDragging = false;
  int32_t FTopRow = 0;
  // Vertical grab offset of the thumb drag; wide enough for a list box
  // anywhere in its window.
  int32_t FGrab = 0;
  bool FPressHit = false;  // the last left press hit a row
  // 0 single selection, 1 each row toggles on its own, other values leave
  // the selected flags alone.
  uint8_t FSelectMode = 0;
  int32_t FSelected = -1;
  TIndexEvent OnRowPress, OnRowRightPress, OnHover;
  TNotifyEvent OnClick, OnRightClick;
  TNotifyEvent OnDblClick;  // after a press that hit a row
  bool FHoverHighlight = false;
  static constexpr TColor565 FHoverColor = 0xFD55;
  bool FRowHovered = false;

  // Picture (empty name: none) and the list box's own bounds.
  void SetBackground(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
  // The parts, relative to the list box.
  void SetUpButton(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
  void SetDownButton(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
  void SetThumb(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
  void SetScrollTrack(const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H);
  // Moves the list box and its parts by (X, Y) from a layout made at (0, 0).
  void MoveTo(int32_t X, int32_t Y);

  int64_t AddItem(const std::string& Text);
  void Clear();
  void ClearAndReserve(int32_t N);
  void Delete(int32_t Index);
  TB_ListRow GetItem(int32_t Index) const;
  void SetItem(int32_t Index, const TB_ListRow& Row);
  void SetText(int32_t Index, const std::string& Text);
  void SetColor(int32_t Index, TColor565 Colour);
  void SetTopRow(int32_t N);

  void LineUp();
  void LineDown();
  void SyncThumb();
  // A press on the track: a page up above the thumb, a page down below it.
  void TrackPress();
  void StartDrag();
  void EndDrag() { FDragging = false; }
  void ThumbDragged();
  int32_t SlotCount() const { return int32_t(FRowRects.size()); }
  // The part of Text shown in a slot Width pixels wide.
  static std::string CutToWidth(const std::string& Text, int32_t Width);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void DblClick() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  void LayOutRows();
  // The slot under the screen point, or -1; only slots holding a row.
  int32_t SlotAt(int32_t X, int32_t Y) const;
  int32_t Span() const;
  void DragStep(const Twb_MenuHandler& Handler);
  void SelectPressed(int32_t Index);
};

// A label that reports presses with its tag and the press's X.
class TB_Label : public Twb_Label {
public:
  explicit TB_Label(Twb_GrBasic* Parent);
  std::function<void(int32_t Tag, int32_t X)> OnClick;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
