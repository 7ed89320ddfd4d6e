/*
 * Runs a modal window with several scrolling lists in which the player picks rows up to a limit
 * for each list. AddGroup places a list and must come before SetRows fills it, since the group
 * index is not checked. A click goes through RowAt to the row's pick flag, which Picked and
 * PickCount read back. Painting and hit testing share the same row places and top row, so a change
 * to one has to be made in the other.
 */
#include "games/luck/choice_list.h"

#include <algorithm>

#include "chat/notice.h"
#include "engine/wb_graph.h"
#include "platform/ascii_text.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

constexpr int32_t BorderWidth = 8, ArrowSize = 12, ThumbSize = 10;
// Colours are RGB565: 0xF800 is full red, 0x07E0 full green and 0x001F full blue.
constexpr TColor565 TitleColour = 0xFC00, HeadColour = 0x001F;
constexpr TColor565 HoverFont = 0xFFE0, HoverBack = 0xF800, PickedFont = 0x001F, PickedBack = 0x07E0;
constexpr TColor565 RowFont = 2113;

}  // namespace

void TChoiceScroll::ScrollUp() {
  if (FTopRow >= 1) FTopRow -= 1;
  SyncThumb();
}

void TChoiceScroll::ScrollDown() {
  // With 20 rows and 8 in the window the top row stops at 12. A list that fits has a limit of 0 or
  // less and never moves.
  if (FTopRow < FRowCount - FWindowRows) FTopRow += 1;
  SyncThumb();
}

void TChoiceScroll::ThumbDragged() {
  // These checks also keep the division below from a zero divisor. With 30 rows, 10 in the window
  // and a thumb range of 100 to 300, a thumb at 250 gives 20 * 150 / 200 = 15.
  if (!FThumb || FRowCount <= FWindowRows || FThumbMax <= FThumbMin) return;
  FTopRow = (FRowCount - FWindowRows) * (FThumb->FTop - FThumbMin) / (FThumbMax - FThumbMin);
}

void TChoiceScroll::SyncThumb() {
  if (!FThumb) return;
  // The reverse of ThumbDragged: in a range of 100 to 300, top row 5 of 20 puts the thumb at 150.
  // A list that fits parks it at the minimum.
  FThumb->SetTop(FRowCount <= FWindowRows ? FThumbMin
                                          : FThumbMin + (FThumbMax - FThumbMin) * FTopRow / (FRowCount - FWindowRows));
}

TChoiceListForm::TChoiceListForm(const std::string& Title) : FTitle(Title) {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(BorderWidth);
  LoadFrameStyle2();
  FBackground = MenuPictureNumber("ash005");
  FTrack = MenuPictureNumber("scr004");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(565, 5, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FConfirmButton = new Twb_Button(this);
  FConfirmButton->FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "log011s" : "log011");
  FConfirmButton->SetBounds(506, 24, 48, 20);
  FConfirmButton->OnClick = [this](int32_t) { Submit(); };
  // Stays hidden until ShowModal, which leaves time to add the groups and their rows.
  SetVisible(false);
}

void TChoiceListForm::AddGroup(const TChoiceGroupPlace& Place, int32_t Limit, const std::string& Head) {
  const size_t index = FGroups.size();
  TGroup& group = FGroups.emplace_back();
  group.Place = Place;
  group.Limit = Limit;
  group.Head = Head;
  group.Scroll.FWindowRows = Place.WindowRows;
  group.Scroll.FThumbMin = Place.ThumbMin;
  group.Scroll.FThumbMax = Place.ThumbMax;
  group.Up = new Twb_Button(this);
  group.Up->FPicture = MenuPictureNumber("scr007");
  group.Up->SetBounds(Place.ButtonX, Place.UpY, ArrowSize, ArrowSize);
  // The handlers keep the index and not a reference, so they stay right even if a later AddGroup
  // moves the groups in memory.
  group.Up->OnMouseDown = [this, index] { ScrollUp(index); };
  group.Down = new Twb_Button(this);
  group.Down->FPicture = MenuPictureNumber("scr008");
  group.Down->SetBounds(Place.ButtonX, Place.DownY, ArrowSize, ArrowSize);
  group.Down->OnMouseDown = [this, index] { ScrollDown(index); };
  auto* thumb = new Twb_ScrollButton(this);
  thumb->FOrientation = 1;
  thumb->FPicture = MenuPictureNumber("scr005");
  thumb->SetBounds(Place.ButtonX + 1, Place.ThumbMin, ThumbSize, ThumbSize);
  // The same limits as in the scroll above; if they differed, a dragged thumb could yield a top
  // row outside the list.
  thumb->SetMinPos(Place.ThumbMin);
  thumb->SetMaxPos(Place.ThumbMax);
  thumb->OnChange = [this, index] { FGroups[index].Scroll.ThumbDragged(); };
  // While dragged, the thumb moves freely and the rows follow; on release it snaps to the exact
  // place of the top row.
  thumb->OnRelease = [this, index] { FGroups[index].Scroll.SyncThumb(); };
  group.Scroll.FThumb = thumb;
}

void TChoiceListForm::SetRows(size_t Group, std::vector<std::string> Texts) {
  TGroup& group = FGroups[Group];
  group.Texts = std::move(Texts);
  // One flag for each text, all cleared: old picks would otherwise point at new rows. The row
  // count must be set before the thumb is synced.
  group.Picks.assign(group.Texts.size(), 0);
  group.Scroll.FRowCount = int32_t(group.Texts.size());
  group.Scroll.FTopRow = 0;
  group.Scroll.SyncThumb();
}

std::vector<int32_t> TChoiceListForm::Picked(size_t Group) const {
  std::vector<int32_t> rows;
  const TGroup& group = FGroups[Group];
  // Rows are counted from 0 in the whole list, not in the visible part, and come out in ascending
  // order.
  for (size_t r = 0; r < group.Picks.size(); ++r)
    if (group.Picks[r]) rows.push_back(int32_t(r));
  return rows;
}

int32_t TChoiceListForm::PickCount() const {
  int32_t count = 0;
  for (size_t g = 0; g < FGroups.size(); ++g) count += int32_t(Picked(g).size());
  return count;
}

bool TChoiceListForm::RowAt(int32_t X, int32_t Y, size_t& Group, int32_t& Row) const {
  for (size_t g = 0; g < FGroups.size(); ++g) {
    const TGroup& group = FGroups[g];
    const TChoiceGroupPlace& p = group.Place;
    if (X < FLeft + p.RowLeft || X >= FLeft + p.RowRight) continue;
    const int32_t visible = group.Scroll.VisibleRows();
    for (int32_t r = 0; r < visible; ++r) {
      const int32_t top = FTop + p.FirstRowY + RowPitch * r;
      if (Y >= top && Y < top + RowHeight) {
        Group = g;
        // The list row, not the screen row: with top row 5, the fourth visible line (r = 3) is row
        // 8.
        Row = group.Scroll.FTopRow + r;
        return true;
      }
    }
  }
  return false;
}

void TChoiceListForm::ShowModal() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TChoiceListForm::Dispose(Twb_Form* Self) {
  for (TGroup& group : FGroups) {
    group.Texts.clear();
    group.Picks.clear();
  }
  // Without a handler the form is deleted at once, so a caller must not use it after this returns.
  if (!MenuHandler) return delete Self;
  // Released only if this window holds it, so a dialog opened on top keeps its modal state.
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  MenuHandler->DisposeForm(Self);
}

void TChoiceListForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  size_t g = 0;
  int32_t row = 0;
  if (!RowAt(X, Y, g, row)) return Twb_Form::MouseDown(Shift, X, Y);
  TGroup& group = FGroups[g];
  if (size_t(row) >= group.Picks.size()) return;
  uint8_t& pick = group.Picks[size_t(row)];
  // Unpicking comes before the limit check, so a full list can still be changed by giving up a row
  // first.
  if (pick) {
    pick = 0;
    return;
  }
  // With a limit of 2 and two rows picked, a third click brings the refusal notice and changes
  // nothing.
  if (int32_t(Picked(g).size()) >= group.Limit) return Notice(Refusal(g));
  pick = 1;
}

void TChoiceListForm::Paint() {
  DrawMenuPictureRect(FBackground, FLeft, FTop, TRect{0, 0, FWidth - 200, FHeight}, true);
  DrawMenuPictureRect(FBackground, FLeft + 400, FTop, TRect{300, 0, 550, FHeight}, true);
  for (const TGroup& group : FGroups) {
    const TChoiceGroupPlace& p = group.Place;
    if (p.TrackHeight > 0)
      // The picture's top rows at its whole width: the blit clips the
      // source to the picture.
      DrawMenuPictureRect(FTrack, FLeft + p.TrackX, FTop + p.TrackY, TRect{0, 0, MaxPictureWidth, p.TrackHeight},
                          true);
    else
      DrawMenuPicture(FTrack, FLeft + p.TrackX, FTop + p.TrackY, true);
  }
  DrawControlText(2, FLeft + 230, FTop + 12, 1, TitleColour, 0, 250, 30, FTitle, true);
  for (const TGroup& group : FGroups)
    DrawControlText(0, group.Place.HeadX, group.Place.HeadY, 0, HeadColour, 0,
                    ControlTextWidth(0, group.Head, 0) + 1, 12, group.Head, true);
}

void TChoiceListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  size_t hoverGroup = 0;
  int32_t hoverRow = -1;
  // No row has the number -1, so nothing is highlighted when the mouse is off the lists.
  if (!RowAt(Handler.FMouseX, Handler.FMouseY, hoverGroup, hoverRow)) hoverRow = -1;
  for (size_t g = 0; g < FGroups.size(); ++g) {
    const TGroup& group = FGroups[g];
    const int32_t visible = group.Scroll.VisibleRows();
    for (int32_t r = 0; r < visible; ++r) {
      const int32_t row = group.Scroll.FTopRow + r;
      if (size_t(row) >= group.Texts.size()) break;
      const int32_t x = FLeft + group.Place.RowLeft, y = FTop + group.Place.FirstRowY + RowPitch * r;
      const std::string text = TrimBlanksAndTabs(group.Texts[size_t(row)]);
      // The group is compared too, because each list has its own row 0. Hover comes before the
      // pick, so a picked row under the mouse shows the hover colours.
      if (g == hoverGroup && row == hoverRow)
        DrawControlText(0, x, y, 0, HoverFont, HoverBack, 192, 20, text, false);
      else if (group.Picks[size_t(row)])
        DrawControlText(0, x, y, 0, PickedFont, PickedBack, 192, 20, text, false);
      else
        DrawControlText(0, x, y, 0, RowFont, 0, 192, 20, text, true);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
