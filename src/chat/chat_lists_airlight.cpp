// The pop-up name list in its four layouts.
#include <algorithm>

#include "chat/chat_lists.h"
#include "chat/gift_windows.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/tul_textinput.h"
#include "ui/wb_dialogs.h"

namespace {

// Positions count from the window's top left corner. The button and thumb values go straight into
// child bounds, while row and track values have FLeft and FTop added when used.
struct TListLayout {
  const char* Picture;
  int32_t Width, Height;
  int32_t UpX, UpY, DownX, DownY;
  int32_t ThumbX, ThumbY, ThumbMin, ThumbMax;
  int32_t TrackX, TrackY, TrackHeight;  // no track when TrackHeight is 0
  int32_t RowLeft, RowRight, RowTop;
  TColor565 Hover[2], Selected[2], Plain[2];  // font, back
};

// The four layouts; the first is taken for an unknown picture name.
const TListLayout Layouts[4] = {
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 16, 17, 81, 72, 6, 85, 5, 224, 5,
     {0xFFE0, 0xF800}, {0xFFE0, 0}, {0xFFFF, 0}},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460, 13, 13, 83, 460, 6, 92, 5, 448, 5,
     {0xFFE0, 0xF800}, {0xFFE0, 0}, {0xF800, 0}},
    {"add007", 254, 300, 230, 13, 230, 276, 232, 23, 23, 266, 231, 15, 270, 15, 230, 15,
     {0x001F, 0x07E0}, {0x001F, 0}, {0x0841, 0}},
    {"alf001", 599, 422, 518, 87, 518, 314, 520, 97, 98, 304, 0, 0, 0, 75, 525, 90,
     {0xFFE0, 0xF800}, {0xFFE0, 0}, {0xFFFF, 0}},
};

// Painting and hit testing look the layout up again by FPicName, so both use the same row geometry
// as long as that name stays unchanged.
const TListLayout& LayoutOf(const std::string& Picture) {
  for (const TListLayout& layout : Layouts)
    if (Picture == layout.Picture) return layout;
  return Layouts[0];
}

bool LanternLayout(const std::string& Picture) { return Picture == "tnd005" || Picture == "tnd006"; }

}  // namespace

Ttul_AirLightList::Ttul_AirLightList(const std::string& PictureName) : FPicName(PictureName) {
  const TListLayout& layout = LayoutOf(PictureName);
  FPicture = MenuPictureNumber(PictureName);
  FTrackPicture = MenuPictureNumber("scr004");
  SetBounds(0, 0, layout.Width, layout.Height);
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(layout.UpX, layout.UpY, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(layout.DownX, layout.DownY, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(layout.ThumbX, layout.ThumbY, 10, 10);
  FThumb->SetMinPos(layout.ThumbMin);
  FThumb->SetMaxPos(layout.ThumbMax);
  FThumb->OnChange = [this] { ThumbMoved(); };
  if (PictureName == "alf001") {
    FCloseButton = new Twb_CloseButton(this);
    FCloseButton->FPicture = MenuPictureNumber("cls002");
    FCloseButton->SetBounds(555, 28, 16, 16);
    // The handler itself only scrolls back to the first row; rows and selection are left as they
    // are.
    FCloseButton->OnMouseDown = [this] {
      FTopRow = 0;
      PlaceThumb();
    };
  }
}

// FItems and FRows must be set before this call. With 16 rows allowed and 5 items FRowEnd becomes
// 5; with 40 items it becomes 16. FTopRow and FSelected are not touched, so an owner that wants a
// fresh view resets them itself.
void Ttul_AirLightList::Open(uint8_t Mode) {
  FMode = Mode;
  FCount = int32_t(FItems.size());
  FRowEnd = std::min(FRows, FCount);
  if (!MenuHandler) return;
  // A form left modal would keep its hold on the input while this list is shown.
  if (MenuHandler->FModalForm) MenuHandler->SetModal(false, MenuHandler->FModalForm);
  MenuHandler->ShowForm(this);
}

void Ttul_AirLightList::Hide() {
  if (MenuHandler) MenuHandler->HideForm(this);
}

void Ttul_AirLightList::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  PlaceThumb();
}

void Ttul_AirLightList::ScrollDown() {
  // With 20 entries and 16 rows the last top row is 4. When everything fits, the difference is
  // zero or negative and the list stays put.
  if (FTopRow < FCount - FRows) ++FTopRow;
  PlaceThumb();
}

void Ttul_AirLightList::ThumbMoved() {
  // When all entries fit there is nothing to scroll, so dragging the thumb leaves the top row
  // alone.
  if (FRows >= FCount) return;
  const int32_t top = FThumb->TopRowAtThumb(FCount, FRows);
  // A negative answer means no usable row, and the current top row is kept.
  if (top >= 0) FTopRow = top;
}

void Ttul_AirLightList::PlaceThumb() { FThumb->PlaceForTopRow(FTopRow, FCount, FRows); }

// Rows are 16 high at a pitch of 17. In "add007", row 2 starts at 15 + 34 = 49 below the window's
// top and ends at 65. The result is in screen coordinates, ready to compare with the mouse.
TRect Ttul_AirLightList::RowArea(int32_t Row, bool Hover) const {
  const TListLayout& layout = LayoutOf(FPicName);
  const int32_t left = Hover && LanternLayout(FPicName) ? 10 : layout.RowLeft;
  const int32_t top = FTop + layout.RowTop + 17 * Row;
  return MakeRect(FLeft + left, top, FLeft + layout.RowRight, top + 16);
}

// Clicks use the plain area, so in the lantern layouts a press counts from x 5 although the
// highlight starts at x 10.
int32_t Ttul_AirLightList::RowAt(int32_t X, int32_t Y) const {
  for (int32_t r = FFirstRow; r < FRowEnd; ++r)
    if (RowArea(r, false).Contains(X, Y)) return r;
  return -1;
}

void Ttul_AirLightList::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const TListLayout& layout = LayoutOf(FPicName);
  if (layout.TrackHeight > 0)
    DrawMenuPictureRect(FTrackPicture, FLeft + layout.TrackX, FTop + layout.TrackY,
                        MakeRect(0, 0, 10, layout.TrackHeight), true);
}

void Ttul_AirLightList::PaintRows(Twb_MenuHandler& Handler) {
  const TListLayout& layout = LayoutOf(FPicName);
  const bool themes = FPicName == "tnd005";
  for (int32_t r = FFirstRow; r < FRowEnd; ++r) {
    const int32_t entry = FTopRow + r;
    // FRowEnd was fixed when the list opened; this check keeps the loop inside FItems if the owner
    // has changed the items or the top row since.
    if (entry < 0 || entry >= int32_t(FItems.size())) break;
    const std::string& text = FItems[size_t(entry)];
    const TRect area = RowArea(r, false);
    const bool over = RowArea(r, true).Contains(Handler.FMouseX, Handler.FMouseY);
    // Hover takes precedence over selection. The selection is compared by entry, so its colour
    // moves with the text when the list scrolls.
    const TColor565* colours = over ? layout.Hover : entry == FSelected ? layout.Selected : layout.Plain;
    // "tnd005" wraps at a fixed width, wider under the mouse; the other layouts allow 17 per byte,
    // so an 8 byte text gets 136.
    const int32_t wrap = themes ? (over ? 144 : 128) : 17 * int32_t(text.size());
    DrawControlText(0, area.Left, area.Top, 0, colours[0], colours[1], wrap, 20, text, colours[1] == 0);
    // The second column may be shorter than the first; rows without an entry there show the first
    // column alone.
    if (FPicName == "add007" && FShowSecond && entry < int32_t(FSecondColumn.size())) {
      const std::string& second = FSecondColumn[size_t(entry)];
      DrawControlText(0, FLeft + 150, area.Top, 0, colours[0], colours[1], 17 * int32_t(second.size()),
                      20, second, colours[1] == 0);
    }
  }
}

void Ttul_AirLightList::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // A hidden list must not claim the hover, or clicks would still be directed to it.
  if (!FVisible) return;
  Paint();
  PaintRows(Handler);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Ttul_AirLightList::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row >= 0) ChooseRow(row);
}

// Row is a screen row and becomes an entry by adding FTopRow. The selection is stored before the
// mode is looked at, so it is set for every mode, including those that do nothing more.
void Ttul_AirLightList::ChooseRow(int32_t Row) {
  const int32_t entry = FTopRow + Row;
  if (entry < 0 || entry >= int32_t(FItems.size())) return;
  FSelected = entry;
  const std::string& text = FItems[size_t(entry)];
  switch (FMode) {
    case 0:
      if (AirLightForm) AirLightForm->ThemeChosen(text);
      Hide();
      break;
    case 1:
      if (AirLightForm) AirLightForm->WishChosen(entry, text);
      Hide();
      break;
    case 3:
      // A friend's name shows converted, as the other name lists show it.
      if (Tul_TextInputForm)
        Tul_TextInputForm->TakePickedName(text, IsSimplifiedChinese(false) ? Big5ToGB(text) : text);
      Hide();
      break;
    // The list stays open here, with the chosen row now drawn as selected.
    default: break;
  }
}
