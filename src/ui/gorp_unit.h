#pragma once
// The widget set of the mall and table-game windows (TGorp_): buttons that
// report presses with their tag, an item cell that shows the item
// information after a rest, two text buttons with hover colours drawn in
// screen coordinates, a scroll bar assembled from two arrows and a thumb, a
// hint window of up to ten lines and the selection window that picks one of
// several lines; and two helpers, a duration text and the search for an item
// in the own third bag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

class TGorp_AddButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  TTagEvent OnPress, OnRightPress;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TGorp_TabButton : public Twb_TabButton {
public:
  using Twb_TabButton::Twb_TabButton;
  TTagEvent OnSelect;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// An item cell: its picture is the item code (0: empty). It reports presses
// and is never a drag source.
class TGorp_ItemImage : public Twb_Image {
public:
  static constexpr uint32_t InfoDelayMs = 400;

  explicit TGorp_ItemImage(Twb_GrBasic* Parent);

  int16_t FCount = 0;
  uint8_t FInfoByte = 0;
  // 0 information without a bag slot, 2 with FInfoSlot, 23 the picture is
  // not drawn; other kinds show no information.
  uint8_t FInfoKind = 0;
  int32_t FInfoSlot = 0;
  TTagEvent OnPress, OnRightPress;
  uint32_t FEnterTime = 0;
  bool FHovered = false;

  void SetItem(uint16_t ItemCode, int16_t Count, uint8_t InfoByte, int32_t InfoSlot,
               uint8_t InfoKind);
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void MouseUp(uint8_t, int32_t, int32_t) override {}
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

using TValueEvent = std::function<void(uint8_t Value)>;

// A text button drawn and hit-tested at its FLeft, FTop as screen
// coordinates.
class TGorp_StrBtn : public Twb_GrBasic {
public:
  explicit TGorp_StrBtn(Twb_GrBasic* Parent);

  uint8_t FLargeFont = 0;  // 1: large font, 12 pixels a byte; else small, 8
  uint8_t FStyle = 0;
  TColor565 FColor = 0;
  int32_t FTextX = 0;
  bool FPressed = false;  // set by a press, cleared by the owner
  bool FShown = true;
  uint8_t FValue = 0;
  TValueEvent OnClick;
  std::string FText;

  void SetText(const std::string& Text, uint8_t LargeFont, uint8_t Style);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A picture bar with a text, in screen coordinates like the text button.
class TGorp_ShowBar : public Twb_GrBasic {
public:
  TGorp_ShowBar(Twb_GrBasic* Parent, const std::string& Picture);

  bool FShown = true;
  bool FPressed = false;
  uint8_t FValue = 0;
  std::string FText;
  TValueEvent OnClick;

  void SetText(const std::string& Text) { FText = Text; }
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// A scroll bar over positions 0..FMax, each a page of FPageSize rows: two
// arrows and a thumb on the owner's window, and a track the owner's paint
// draws.
class TGorp_Scroll {
public:
  TGorp_Scroll(Twb_Form* Form, uint8_t Orientation);
  virtual ~TGorp_Scroll() = default;
  TGorp_Scroll(const TGorp_Scroll&) = delete;
  TGorp_Scroll& operator=(const TGorp_Scroll&) = delete;

  int32_t FPageSize = 0;
  int32_t FPosition = 0;
  Twb_Form* FForm = nullptr;
  int32_t FMax = 0;
  TNotifyEvent OnChange;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t FTrackPicture = -1;
  uint16_t FTrackX = 0, FTrackY = 0, FTrackW = 0, FTrackH = 0;  // on the screen
  int32_t FFirst = 0, FLast = 0;  // the first and last rows visible at the position
  bool FTrackEnd = false;

  void SetPosition(int32_t Q);
  void LineUp();
  void LineDown();
  void SetPageSize(int32_t N);
  void SetMax(int32_t M);
  void SetTrack(int32_t X, int32_t Y, int32_t W, int32_t H);
  // The standard parts around (X, Y, W, H) of the form; H must exceed 30.
  void Layout(int32_t X, int32_t Y, int32_t W, int32_t H);
  void PaintTrack();
  virtual void ThumbDragged();
  virtual void SyncThumb();

protected:
  // Held weakly by the parts' callbacks.
  const std::shared_ptr<const void> FLife = TDialogOwner::Token();
  // The thumb's range; one of zero pixels or less is treated as no range.
  int32_t Range() const { return FThumb->FMaxPos - FThumb->FMinPos; }
};

// Scrolls by rows: the first visible row is the position.
class TGorp_Scroll2 : public TGorp_Scroll {
public:
  using TGorp_Scroll::TGorp_Scroll;
  void ThumbDragged() override;
  void SyncThumb() override;

private:
  void FollowPosition();
};

// The hint window: up to ten lines, modal while shown, shown and hidden
// through FShown and the modal state rather than the window queues.
class TGorp_ShowHint : public Twb_Form {
public:
  static constexpr size_t MaxLines = 10, MaxLineBytes = 128;

  TGorp_ShowHint();

  Twb_Button* FCloseButton = nullptr;
  uint8_t FFirstLine = 0, FLastLine = 0;
  std::vector<std::string> FLines;
  bool FShown = false;

  // Opens the shared hint window, made and registered on first use, around
  // the mouse.
  static void Show(const std::vector<std::string>& Lines);
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TGorp_ShowHint> Gorp_ShowHint;

// A positioned text line: of the selection window, and of the game tables'
// panels.
struct TGorp_StrList {
  std::string Text;
  int32_t X = 0, Y = 0, WrapWidth = 0, LineHeight = 0;
  TColor565 Colour = 0;
};

using TSelectAnswer = std::function<void(bool OK, int32_t Index)>;

// The selection window: line 0 is the title, a press on another line
// answers with its index. One instance, made with the core windows.
class TGorp_SelectForm : public Twb_Form {
public:
  TGorp_SelectForm();

  bool FShown = false;
  uint8_t FChosen = 0;
  TDialogCallback<TSelectAnswer> OnAnswer;
  std::vector<TGorp_StrList> FLines;

  void Show(const std::vector<std::string>& Lines, TSelectAnswer Callback,
            TDialogOwner Owner = {});
  void Answer();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TGorp_SelectForm> Gorp_SelectForm;

// "1天1小时1分1秒": the non-zero parts of a duration; "无" for 0 (GB).
std::string SecondsToText(uint32_t Seconds);
// The first used place of the own third bag holding ItemCode, or -1.
int32_t FindBagItemIndex(int16_t ItemCode);
