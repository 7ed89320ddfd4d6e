#pragma once
// List boxes: the toolkit's simple list of text lines with hover highlight,
// a selected line and a click callback (Twb_ListBox), and the list whose
// rows carry colour markup and which scrolls with a picture scroll bar along
// its right edge (TScrollListBox). The feature windows' own list boxes
// derive from Twb_ListBox (wb_featurelists.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class TDorv_ScrollBar;

class Twb_ListBox : public Twb_GrBasic {
public:
  // Bounds (0, 0, 50, 50), auto-size, hover highlight and selectable on,
  // font size 0, no lines.
  explicit Twb_ListBox(Twb_GrBasic* Parent);

  int32_t FItemIndex = -1;      // selected line, -1 none
  uint8_t FAutoSize = 1;        // the box grows with its lines
  // Rows under the mouse are highlighted and presses select rows; read by
  // derived list boxes only, which owners of display-only lists clear.
  uint8_t FHoverHighlight = 1;
  uint8_t FSelectable = 1;
  uint8_t FFontSize = 0;
  std::vector<std::string> FLines;  // GB text
  TTagEvent OnClick;                // after every press, with FItemIndex
  // Read by derived list boxes; the base painting keeps its fixed colours.
  TColor565 FTextColor = 0xF800, FHoverColor = 0x07E0, FHoverBackColor = 0xF800;
  TColor565 FSelColor = 0xFFE0, FSelBackColor = 0x001F;
  int32_t FCharWidth = 8, FLineHeight = 15;

  virtual Twb_ListBox* SetFontSize(uint8_t Size);
  virtual void Clear();
  // Appends; with FAutoSize the box grows by a line and 5 pixels and widens
  // to fit the line.
  virtual void AddItem(const std::string& Text);

  void Paint() override {}
  // Paints here: a green box, red lines, the hovered line green on red and
  // the selected line yellow on blue.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The first line under the mouse becomes the selection; OnClick follows
  // in any case.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  // Line I's rectangle on the screen, text left 20 pixels into the box.
  TRect RowRect(int32_t I) const;
};

// A list box with colour markup in its rows and a picture scroll bar at its
// right edge; rows are FLineHeight + FRowGap apart and it shows one row more
// than the bar's page.
class TScrollListBox : public Twb_ListBox {
public:
  // The bar first (a child of Window), then the list box.
  explicit TScrollListBox(Twb_GrBasic* Window);

  int32_t FRowGap = 0;
  TDorv_ScrollBar* FScrollBar = nullptr;  // a sibling, owned by the window

  void SetRowGap(int32_t N);
  void SetTrackPicture(const std::string& Name, int32_t Width, int32_t Length);
  void SetUpArrow(const std::string& Name, int32_t Width, int32_t Height);
  void SetDownArrow(const std::string& Name, int32_t Width, int32_t Height);
  void SetThumb(const std::string& Name, int32_t Width, int32_t Height);
  int32_t GetTopIndex() const;

  void SetVisible(bool Visible) override;
  void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
  Twb_ListBox* SetFontSize(uint8_t Size) override;
  void Clear() override;
  void AddItem(const std::string& Text) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // The bar along the list's right edge, the list's height.
  void PlaceBar();
  int32_t RowHeight() const { return FLineHeight + FRowGap; }
};
