/*
 * Shows a strip of queued texts that moves on only as it is drawn. PaintAndHitTest leads through
 * Paint to DrawTicker, so a strip with FVisible off is not stepped from there. New texts enter the
 * queue by AddNotice, and a frame that finds the queue empty only puts FStandingText back in.
 */
#include "chat/important_mes.h"

#include "chat/wb_noteform.h"
#include "engine/wb_bounded.h"
#include "frame/wb_controlform.h"

std::unique_ptr<Tpelk_ImportantMes> ImportantMes;

namespace {

// Text colours by colour index, drawn on a dark red back.
constexpr TColor565 StripColours[5] = {0xFFFF, 0xFFE0, 0x0841, 0x0000, 0x0000};
constexpr TColor565 StripBack = 0xA800;

}  // namespace

Tpelk_ImportantMes::Tpelk_ImportantMes(int32_t Draggable) : Tpelk_FloatForm(Draggable) {
  SetBounds(549, 570, 270, 34);
  FBorderWidth = 8;
}

void Tpelk_ImportantMes::AddNotice(const std::string& Text, uint8_t Colour) {
  QueueTickerNotice(FNotices, FScrollPos, FStepStamp, Text, Colour, VisibleChars);
}

void Tpelk_ImportantMes::ShowImportantText(const std::string& Text) {
  FStandingText = GbPrefix(Text, MaxTickerTextBytes);
  AddNotice(FStandingText, 0);
}

int32_t Tpelk_ImportantMes::TextTop() const {
  const uint8_t mode = ControlForm ? ControlForm->FNoteForm2State : 0;
  // In this layout the texts sit 22 pixels above the second message window and follow it when it
  // moves.
  if (mode == 0) return NoteForm2 ? NoteForm2->FTop - 22 : -1;
  if (mode == 1) return 578;
  return -1;
}

void Tpelk_ImportantMes::DrawTicker() {
  if (FNotices.empty()) {
    AddNotice(FStandingText, 0);
    return;
  }
  // Stepping comes before the checks below, so texts keep scrolling while the map or another
  // layout hides them.
  StepTicker(FNotices, FScrollPos, FStepStamp, uint32_t(FStepDelay));
  const int32_t top = TextTop();
  if (top < 0 || (MenuHandler && MenuHandler->FMapShown)) return;
  for (const TTickerPart& part : TickerParts(FNotices, FScrollPos, VisibleChars)) {
    if (part.Text.empty()) continue;
    // An index outside 0 to 4 takes colour 0, which keeps the array read in range.
    const TColor565 colour = StripColours[part.Colour >= 0 && part.Colour < 5 ? part.Colour : 0];
    DrawControlText(0, FLeft + 10 + part.X, top, 0, colour, StripBack, 270, 15, part.Text, true);
  }
}

void Tpelk_ImportantMes::Paint() {
  DrawTicker();
}

void Tpelk_ImportantMes::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
