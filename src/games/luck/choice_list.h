#pragma once
// The choice-list frame: side-by-side scrolling lists of texts, one per
// group, each with its up and down buttons and a thumb on a track. The
// prize choice windows pick rows of it; the scroll operations serve any
// window that shows a list this way.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_ScrollButton;

// One scrolling list: its rows, the first shown and how many show, with a
// vertical thumb between two window y values kept in step both ways. The
// prize choice windows' groups and the box-opening ranking scroll with it.
struct TChoiceScroll {
  int32_t FRowCount = 0;
  int32_t FTopRow = 0;
  int32_t FWindowRows = 0;  // rows the window has room for
  int32_t FThumbMin = 0, FThumbMax = 0;  // window y of the thumb's top
  Twb_ScrollButton* FThumb = nullptr;    // a child of the list's window

  // The rows shown: all when fewer than top row + window rows remain.
  int32_t VisibleRows() const { return FRowCount < FTopRow + FWindowRows ? FRowCount : FWindowRows; }
  // Top row - 1 while it is at least 1, then the thumb follows.
  void ScrollUp();
  // Top row + 1 while it is below the row count less the window rows.
  void ScrollDown();
  // The top row the dragged thumb stands for.
  void ThumbDragged();
  // The thumb at the top row's share of its range.
  void SyncThumb();
};

// Where a group lies: window coordinates for its buttons, screen offsets
// from the window's corner for its rows and track.
struct TChoiceGroupPlace {
  int32_t ButtonX, UpY, DownY, ThumbMin, ThumbMax;
  int32_t RowLeft, RowRight, FirstRowY;
  int32_t WindowRows;
  int32_t TrackX, TrackY, TrackHeight;  // TrackHeight 0: the whole picture
  int32_t HeadX, HeadY;                 // screen place of the group's head
};

class TChoiceListForm : public Twb_Form {
public:
  static constexpr int32_t Left = 150, Top = 60, Width = 600, Height = 400;
  static constexpr int32_t RowPitch = 21, RowHeight = 16;

  struct TGroup {
    TChoiceGroupPlace Place;
    int32_t Limit = 1;  // picks the group takes
    std::string Head;
    std::vector<std::string> Texts;
    std::vector<uint8_t> Picks;
    TChoiceScroll Scroll;
    Twb_Button* Up = nullptr;
    Twb_Button* Down = nullptr;
  };

  explicit TChoiceListForm(const std::string& Title);

  std::string FTitle;
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  std::vector<TGroup> FGroups;

  void ScrollUp(size_t Group) { FGroups[Group].Scroll.ScrollUp(); }
  void ScrollDown(size_t Group) { FGroups[Group].Scroll.ScrollDown(); }
  // Fills a group's rows, unpicked, from the top.
  void SetRows(size_t Group, std::vector<std::string> Texts);
  // The picked rows of a group, in list order.
  std::vector<int32_t> Picked(size_t Group) const;
  int32_t PickCount() const;
  // The group row under the screen point, or false.
  bool RowAt(int32_t X, int32_t Y, size_t& Group, int32_t& Row) const;

  // Frees the lists, drops the modal state, unregisters and frees the window.
  virtual void Close() = 0;
  virtual void Submit() = 0;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  void AddGroup(const TChoiceGroupPlace& Place, int32_t Limit, const std::string& Head);
  // Visible, focused and modal.
  void ShowModal();
  // Unregisters Self (the window's global let go) for the next flush.
  void Dispose(Twb_Form* Self);
  // The note when a full group refuses another pick.
  virtual std::string Refusal(size_t Group) const = 0;

private:
  int32_t FBackground = -1, FTrack = -1;
};
