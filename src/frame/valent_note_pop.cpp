/*
 * Shows a pop-up of text lines beside a scroll track and cuts GB text into lines short enough for
 * it. The constructor sizes the form before the arrows and thumb are placed, because their places
 * come from that size. Painting reads Lines from FTopRow on, while ConfessionLines is a free
 * function that touches no form state.
 */
#include "frame/valent_note_pop.h"

#include <algorithm>

#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr size_t NoteLineBytes = 25;
constexpr TColor565 NoteTextColour = 31;

}  // namespace

TValentNotePop::TValentNotePop() {
  SetBounds(0, 0, 254, 300);
  FPicture = MenuPictureNumber("add007");
  CreateScrollButtons();
  SetVisible(false);
}

void TValentNotePop::CreateScrollButtons() {
  TDorv_PopForm::CreateScrollButtons();
  TrackPicture = MenuPictureNumber("cwugon21");
  FUpButton->SetBounds(FWidth - 16, 2, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FDownButton->SetBounds(FWidth - 16, FHeight - 17, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FThumb->SetBounds(FWidth - 15, 20, 13, 13);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
}

void TValentNotePop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  DrawMenuPictureRect(TrackPicture, FLeft + FWidth - 16, FTop + 15, TRect{0, 0, 15, 190}, false);
  DrawMenuPictureRect(TrackPicture, FLeft + FWidth - 16, FTop + 100, TRect{0, 0, 15, FHeight - 49}, false);
  for (int32_t k = 0; k < FShownRows; ++k) {
    const size_t line = size_t(FTopRow + k);
    if (line >= Lines.size()) break;
    DrawControlText(0, FLeft + 20, FTop + 10 + 20 * k, 0, NoteTextColour, 0, FWidth - 20, 15, Lines[line], true);
  }
  // Set before the children are painted, so an arrow or the thumb under the mouse can take the
  // hover over.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

std::vector<std::string> ConfessionLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0, at = 0;
  while (at < Text.size()) {
    at += uint8_t(Text[at]) >= 128 ? 2 : 1;
    if (at - start >= NoteLineBytes) {
      // A double-byte character begun at byte 25 stays whole on its line.
      const size_t end = std::min(at, Text.size());
      // A lone byte of 128 or more at the very end moves at past the text: after 24 letters it
      // makes at 26, and end comes back to 25.
      lines.push_back(Text.substr(start, end - start));
      start = at = end;
    }
  }
  // Text of exactly 25 letters leaves start at its end, so no empty line follows; empty text gives
  // no lines.
  if (start < Text.size()) lines.push_back(Text.substr(start));
  return lines;
}
