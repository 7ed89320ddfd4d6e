// The widget set of the mall and table-game windows.
#include "ui/gorp_unit.h"

#include <algorithm>

#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "ui/item_grid_game.h"

// Empty until the first TGorp_ShowHint::Show fills it. The window manager is handed the bare
// pointer, so the window has to be removed there before this slot is reset.
std::unique_ptr<TGorp_ShowHint> Gorp_ShowHint;
std::unique_ptr<TGorp_SelectForm> Gorp_SelectForm;

namespace {

// Full red and green with no blue in 5-6-5 bits, which is yellow.
constexpr TColor565 Highlight = 0xFFE0;

// Takes FLeft and FTop as screen points without adding a parent's offset. The right and bottom
// edges are outside: left 20 and width 100 cover 20 to 119.
bool InScreenRect(const Twb_GrBasic& C, int32_t X, int32_t Y) {
  return X >= C.FLeft && X < C.FLeft + C.FWidth && Y >= C.FTop && Y < C.FTop + C.FHeight;
}

}  // namespace

// --- buttons ------------------------------------------------------------------------

void TGorp_AddButton::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Button::MouseDown(Shift, X, Y);
  if (OnPress) OnPress(FTag);
}

// The base handler runs first, so its OnRightClick is reported before OnRightPress.
void TGorp_AddButton::RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Button::RightMouseDown(Shift, X, Y);
  if (OnRightPress) OnRightPress(FTag);
}

void TGorp_TabButton::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_TabButton::MouseDown(Shift, X, Y);
  if (OnSelect) OnSelect(FTag);
}

// --- TGorp_ItemImage ------------------------------------------------------------------

TGorp_ItemImage::TGorp_ItemImage(Twb_GrBasic* Parent) : Twb_Image(Parent) {
  FEmpty = 1;
  FVisible = 1;
  FEnabled = 1;
}

// Leaves FHovered and FEnterTime alone, so an item changed under a resting mouse does not restart
// the wait.
void TGorp_ItemImage::SetItem(uint16_t ItemCode, int16_t Count, uint8_t InfoByte,
                              int32_t InfoSlot, uint8_t InfoKind) {
  FPicture = ItemCode;
  FEmpty = ItemCode == 0;
  FCount = Count;
  FInfoByte = InfoByte;
  FInfoSlot = InfoSlot;
  FInfoKind = InfoKind;
}

// Also serves as the timer of the item information: each frame compares the clock with the time
// the mouse entered, and no event fires by itself.
void TGorp_ItemImage::Paint() {
  if (FInfoKind != 23) Twb_Image::Paint();
  if (FEmpty || !FHovered || TickClock - FEnterTime <= InfoDelayMs) return;
  // Cleared before the kind is looked at, so one stay of the mouse gives at most one request, and
  // kinds without information stop checking too.
  FHovered = false;
  if ((FInfoKind != 0 && FInfoKind != 2) || !ItemGridGame) return;
  // Only kind 2 passes its real slot; kind 0 passes -1. The position is the cell's own FLeft and
  // FTop, without the window's offset.
  ItemGridGame->ShowItemInfo(uint16_t(FPicture), uint16_t(FCount), FInfoKind == 2 ? FInfoSlot : -1,
                             FLeft, FTop, FInfoByte);
}

void TGorp_ItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  // An enter during a running wait keeps the first start time; otherwise repeated enters would
  // keep pushing the information back.
  if (FHovered) return;
  FEnterTime = TickClock;
  FHovered = true;
}

// Clearing FHovered cancels a wait that has not run out, since Paint asks for the information only
// while it is set.
void TGorp_ItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovered = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

// Twb_Image's handler is not called, so a press reports the tag and starts no drag.
void TGorp_ItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (OnPress) OnPress(FTag);
}

void TGorp_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (OnRightPress) OnRightPress(FTag);
}

// --- text buttons -----------------------------------------------------------------------

TGorp_StrBtn::TGorp_StrBtn(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FVisible = 1;
  FEnabled = 1;
  FFontColor = 0xFFFF;
  FColor = FFontColor;
}

// FTextX is worked out here from the current FWidth, so the bounds must be set first and the text
// set again after a resize. Widths count bytes: "abcd" in the small font on a 100 pixel button
// gives (100 - 32) / 2 = 34. Text wider than the button starts at 0 instead of left of it.
void TGorp_StrBtn::SetText(const std::string& Text, uint8_t LargeFont, uint8_t Style) {
  FText = Text;
  FLargeFont = LargeFont;
  FStyle = Style;
  const int32_t perByte = LargeFont == 1 ? 12 : 8;
  FTextX = std::max(0, (FWidth - int32_t(Text.size()) * perByte) / 2);
}

void TGorp_StrBtn::Paint() {
  // A press outranks the hover colour, and stays visible until the owner clears FPressed.
  const TColor565 colour = FPressed ? Highlight : FColor;
  if (FLargeFont == 1)
    DrawControlText(2, FLeft + FTextX, FTop, FStyle, colour, 0, FWidth, FHeight, FText, true);
  else
    DrawControlText(0, FLeft + FTextX, FTop, 0, colour, 0, FWidth, FHeight, FText, true);
}

// The colour is settled before Paint, so the hover shows in the same frame. A hidden button
// returns early and neither draws nor takes the hover.
void TGorp_StrBtn::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FShown) return;
  if (InScreenRect(*this, Handler.FMouseX, Handler.FMouseY)) {
    Handler.FHovered = this;
    FColor = Highlight;
  } else {
    FColor = FFontColor;
  }
  Paint();
}

void TGorp_StrBtn::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // Set before OnClick runs, so the handler already sees the pressed state and may clear it.
  if (InScreenRect(*this, X, Y)) FPressed = true;
  if (OnClick) OnClick(FValue);
}

TGorp_ShowBar::TGorp_ShowBar(Twb_GrBasic* Parent, const std::string& Picture)
    : Twb_GrBasic(Parent) {
  FVisible = 1;
  FEnabled = 1;
  FPicture = MenuPictureNumber(Picture);
}

void TGorp_ShowBar::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The hover is read from the window manager rather than kept in a colour field; PaintAndHitTest
  // stores it just before calling Paint, so the text lights up without a frame's delay.
  const bool hovered = MenuHandler && MenuHandler->FHovered.Is(this);
  DrawControlText(0, FLeft + 20, FTop + 15, 0, hovered ? Highlight : 0xFFFF, 0, FWidth, FHeight,
                  FText, true);
}

void TGorp_ShowBar::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FShown) return;
  if (InScreenRect(*this, Handler.FMouseX, Handler.FMouseY)) Handler.FHovered = this;
  Paint();
}

void TGorp_ShowBar::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (InScreenRect(*this, X, Y)) FPressed = true;
  if (OnClick) OnClick(FValue);
}

// --- TGorp_Scroll -------------------------------------------------------------------------

TGorp_Scroll::TGorp_Scroll(Twb_Form* Form, uint8_t Orientation) : FForm(Form) {
  FUpButton = new Twb_Button(Form);
  FUpButton->FVisible = 1;
  FUpButton->FEnabled = 1;
  // The parts belong to the form and may outlive the scroll bar.
  const std::weak_ptr<const void> life = FLife;
  FUpButton->OnClick = [this, life](int32_t) {
    if (!life.expired()) LineUp();
  };
  FDownButton = new Twb_Button(Form);
  FDownButton->FVisible = 1;
  FDownButton->FEnabled = 1;
  FDownButton->OnClick = [this, life](int32_t) {
    if (!life.expired()) LineDown();
  };
  FThumb = new Twb_ScrollButton(Form);
  FThumb->FVisible = 1;
  FThumb->FEnabled = 1;
  FThumb->FOrientation = Orientation;
  FThumb->OnChange = [this, life] {
    if (!life.expired()) ThumbDragged();
  };
  // While dragging, the thumb stays at the mouse's pixel and only the position follows; letting go
  // snaps the thumb to the exact place of that position.
  FThumb->OnRelease = [this, life] {
    if (!life.expired()) SyncThumb();
  };
}

// Refuses a position outside 0..FMax rather than clamping it, and leaves the rows alone when the
// position is unchanged. With pages of 5 rows, position 1 shows rows 5 to 9. It neither moves the
// thumb nor calls OnChange; the callers do that.
void TGorp_Scroll::SetPosition(int32_t Q) {
  if (Q < 0 || Q > FMax || Q == FPosition) return;
  FFirst = Q * FPageSize;
  FLast = FFirst + FPageSize - 1;
  FPosition = Q;
}

void TGorp_Scroll::LineDown() {
  if (FPosition >= FMax) return;
  SetPosition(FPosition + 1);
  // Moves the thumb and reports the change; being virtual, it also lets TGorp_Scroll2 correct the
  // visible rows.
  SyncThumb();
}

void TGorp_Scroll::LineUp() {
  if (FPosition <= 0) return;
  SetPosition(FPosition - 1);
  SyncThumb();
}

void TGorp_Scroll::ThumbDragged() {
  // A track too short for the thumb has no range: the thumb stays put.
  if (Range() <= 0) return;
  const int32_t before = FPosition;
  // Splits the range into FMax + 1 equal bands, one for each position. With range 100 and FMax 4,
  // an offset of 99 gives 99 * 5 / 100 = 4, while the very end gives 5, which the next line cuts
  // to 4. The product is 64 bits wide so that a large FMax cannot overflow it.
  const int64_t q = int64_t(FThumb->FTop - FThumb->FMinPos) * (FMax + 1) / Range();
  SetPosition(int32_t(std::min<int64_t>(q, FMax)));
  if (FPosition != before && OnChange) OnChange();
}

// Puts the thumb where FPosition belongs: with range 100, position 1 of 4 lies 25 pixels below the
// top. OnChange follows even if the position is the same as before, except when FMax is 0, where
// there is nothing to scroll.
void TGorp_Scroll::SyncThumb() {
  if (FMax == 0 || Range() <= 0) {
    FThumb->FTop = FThumb->FMinPos;
    if (FMax == 0) return;
  } else {
    FThumb->FTop = FThumb->FMinPos + int32_t(int64_t(Range()) * FPosition / FMax);
  }
  if (OnChange) OnChange();
}

// Shows the first page again but leaves FPosition as it is, so the rows agree with the position
// only when that is 0.
void TGorp_Scroll::SetPageSize(int32_t N) {
  FPageSize = N;
  FFirst = 0;
  FLast = N - 1;
}

void TGorp_Scroll::SetMax(int32_t M) {
  FMax = M;
  SyncThumb();
}

// Stores screen coordinates from the form's present place, so it must be called again after the
// form moves. Clamping comes before the narrowing: -5 becomes 0, where a bare cast would give
// 65531.
void TGorp_Scroll::SetTrack(int32_t X, int32_t Y, int32_t W, int32_t H) {
  if (!FForm) return;
  FTrackX = uint16_t(std::clamp(FForm->FLeft + X, 0, 0xFFFF));
  FTrackY = uint16_t(std::clamp(FForm->FTop + Y, 0, 0xFFFF));
  FTrackW = uint16_t(std::clamp(W, 0, 0xFFFF));
  FTrackH = uint16_t(std::clamp(H, 0, 0xFFFF));
}

void TGorp_Scroll::Layout(int32_t X, int32_t Y, int32_t W, int32_t H) {
  // Nothing is set up then: FTrackPicture stays -1 on a fresh bar and PaintTrack draws nothing.
  if (H <= 30) return;
  FTrackPicture = MenuPictureNumber("scr004");
  SetTrack(X + 1, Y + 16, W, H - 31);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(X, Y + 1, 12, 12);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(X, Y + H - 12, 12, 12);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(X + 1, Y + 15, 10, 10);
  // The thumb's range comes to H - 37 pixels. Y 20 and H 137 give 35 to 135; heights of 31 to 37
  // leave no range, which ThumbDragged and SyncThumb check for.
  FThumb->FMaxPos = Y + H - 22;
  FThumb->FMinPos = Y + 15;
  FThumb->FTop = FThumb->FMinPos;
  FTrackEnd = true;
}

void TGorp_Scroll::PaintTrack() {
  if (FTrackPicture == -1) return;
  DrawMenuPictureRect(FTrackPicture, FTrackX, FTrackY, MakeRect(0, 0, FTrackW, FTrackH), true);
  // Shorter tracks get just the last 10 picture rows: at height 106 they land 96 pixels down.
  // Taller ones get the picture from row 10 on, so at height 400 the second drawing starts at 114
  // and overlaps the first.
  if (!FTrackEnd) return;
  // Track pictures are 10 x 296: their bottom end is drawn again at the
  // bottom of the rectangle.
  if (FTrackH < 286)
    DrawMenuPictureRect(FTrackPicture, FTrackX, FTrackY + FTrackH - 10, MakeRect(0, 286, 10, 296),
                        true);
  else
    DrawMenuPictureRect(FTrackPicture, FTrackX, FTrackY + FTrackH - 286, MakeRect(0, 10, 10, 296),
                        true);
}

// Replaces the page-based rows that SetPosition computed, which is why both overrides call it
// after the base method. Position 2 with 5 rows shows rows 2 to 6, not 10 to 14.
void TGorp_Scroll2::FollowPosition() {
  FFirst = FPosition;
  FLast = FPosition + FPageSize - 1;
}

void TGorp_Scroll2::ThumbDragged() {
  TGorp_Scroll::ThumbDragged();
  FollowPosition();
}

void TGorp_Scroll2::SyncThumb() {
  TGorp_Scroll::SyncThumb();
  FollowPosition();
}

// --- TGorp_ShowHint -----------------------------------------------------------------------

TGorp_ShowHint::TGorp_ShowHint() : Twb_Form(NoFrame{}) {
  SetBounds(242, 112, 316, 288);
  FPicture = MenuPictureNumber("add014");
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(290, 12, 16, 16);
  FCloseButton->SetCursor(9);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
}

// Reuses the one shared window, so a second call replaces the lines and moves the window to the
// mouse.
void TGorp_ShowHint::Show(const std::vector<std::string>& Lines) {
  if (!MenuHandler) return;
  if (!Gorp_ShowHint) {
    Gorp_ShowHint = std::make_unique<TGorp_ShowHint>();
    MenuHandler->AddForm(Gorp_ShowHint.get());
  }
  TGorp_ShowHint& w = *Gorp_ShowHint;
  MenuHandler->SetModal(true, &w);
  MenuHandler->FocusControl(&w);
  w.FFirstLine = 0;
  w.FLines.clear();
  for (size_t i = 0; i < Lines.size() && i < MaxLines; ++i)
    w.FLines.push_back(Lines[i].substr(0, MaxLineBytes));
  // The empty case is kept apart because 0 - 1 would wrap and store 255.
  w.FLastLine = uint8_t(w.FLines.empty() ? 0 : w.FLines.size() - 1);
  // Centres the window on the mouse, then keeps it inside 800 x 600. At width 316 a mouse at 790
  // asks for 632 and gets 484.
  w.FLeft = std::clamp(MenuHandler->FMouseX - w.FWidth / 2, 0, 800 - w.FWidth);
  w.FTop = std::clamp(MenuHandler->FMouseY - w.FHeight / 2, 0, 600 - w.FHeight);
  w.FShown = true;
}

// Only hides the window; it stays registered for the next Show.
void TGorp_ShowHint::Close() {
  FShown = false;
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
}

void TGorp_ShowHint::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // Without lines nothing is drawn (the last line's index is then 0).
  for (size_t i = FFirstLine; i <= FLastLine && i < FLines.size(); ++i)
    DrawControlText(0, FLeft + 20, FTop + 30 + 25 * int32_t(i), 0, Highlight, 0, 360, 20,
                    FLines[i], true);
}

void TGorp_ShowHint::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FShown) return;
  Paint();
  // The window claims the hover before its children are painted, so that the close button can take
  // it over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- TGorp_SelectForm ----------------------------------------------------------------------

TGorp_SelectForm::TGorp_SelectForm() : Twb_Form(NoFrame{}) {
  SetBounds(300, 200, 194, 195);
  FPicture = MenuPictureNumber("add001");
}

void TGorp_SelectForm::Show(const std::vector<std::string>& Lines, TSelectAnswer Callback,
                            TDialogOwner Owner) {
  FShown = true;
  if (MenuHandler) {
    MenuHandler->SetModal(true, this);
    MenuHandler->FocusControl(this);
  }
  // No line is chosen at first, so a press before the mouse has touched a line does not answer.
  FChosen = 0;
  OnAnswer.Set(std::move(Callback), std::move(Owner));
  FLines.clear();
  int32_t extra = 0;
  for (size_t i = 0; i < Lines.size(); ++i) {
    TGorp_StrList line;
    line.Text = Lines[i];
    line.Y = 20 * int32_t(i) + 40 + extra;
    const int32_t width = 8 * int32_t(Lines[i].size());
    if (width > FWidth) {
      line.X = 12;
      line.WrapWidth = FWidth - 24;
      line.LineHeight = 40;
      extra += 20;
    } else {
      line.X = (FWidth - width) / 2;
      line.WrapWidth = width;
      line.LineHeight = 20;
    }
    line.Colour = i == 0 ? 31 : 0x0841;
    FLines.push_back(line);
  }
}

// The window is hidden and the modal state ended before the callback runs, so whatever window the
// callback opens is not closed again here.
void TGorp_SelectForm::Answer() {
  FShown = false;
  if (MenuHandler) MenuHandler->SetModal(false, nullptr);
  OnAnswer(true, FChosen);
}

void TGorp_SelectForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (size_t i = 0; i < FLines.size(); ++i) {
    const TGorp_StrList& line = FLines[i];
    // FChosen 0 means no choice, so the title must be left out or it would light up.
    const bool chosen = i != 0 && i == FChosen;
    DrawControlText(0, FLeft + line.X, FTop + line.Y, 0, chosen ? 0x07E0 : line.Colour,
                    chosen ? 0xF800 : 0, line.WrapWidth, 20, line.Text, !chosen);
  }
}

void TGorp_SelectForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FShown) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  const int32_t x = Handler.FMouseX - FLeft, y = Handler.FMouseY - FTop;
  // Starts after the title and ends at 255, the largest index FChosen can hold. Leaving a line
  // does not clear the choice. The lines were painted above, so a new choice lights up in the next
  // frame.
  for (size_t i = 1; i < FLines.size() && i <= 255; ++i) {
    const TGorp_StrList& line = FLines[i];
    if (x >= line.X && x < line.X + line.WrapWidth && y >= line.Y && y < line.Y + line.LineHeight)
      FChosen = uint8_t(i);
  }
  PaintChildren(Handler);
}

// Uses the line chosen by the last painted frame and ignores the press coordinates.
void TGorp_SelectForm::MouseDown(uint8_t, int32_t, int32_t) {
  if (FChosen != 0) Answer();
}

// --- helpers --------------------------------------------------------------------------------

std::string SecondsToText(uint32_t Seconds) {
  // Days are not reduced, so they take the whole rest: 90061 seconds split into 1, 1, 1 and 1, and
  // the largest input gives 49710 days.
  const uint32_t parts[4] = {Seconds / 86400, Seconds / 3600 % 24, Seconds / 60 % 60,
                             Seconds % 60};
  static const char* const units[4] = {"天", "小时", "分", "秒"};
  std::string text;
  for (int i = 0; i < 4; ++i)
    if (parts[i] != 0) text += std::to_string(parts[i]) + GB(units[i]);
  return text.empty() ? GB("无") : text;
}

int32_t FindBagItemIndex(int16_t ItemCode) {
  if (!ItemGridGame) return -1;
  const int length = std::min(ItemGridGame->OwnBagLength(3), 515);
  // Codes above 32767 arrive negative, 40000 as -25536, and match only after the cast back to
  // unsigned. With duplicates the lowest place wins.
  for (int i = 0; i < length; ++i)
    if (ItemGridGame->OwnBagSlot(3, i).Code == uint16_t(ItemCode)) return i;
  return -1;
}
