/*
 * Advances the mail pigeon as it is painted: PaintAndHitTest calls Paint, which steps the frame by
 * the tick clock, picks picture and cell, and draws, before the mouse is compared with the hot
 * spot. An invisible pigeon therefore stands still. Both positions follow the second message
 * window's top until that window is folded. Other code reports the mail windows through
 * SetMailState, and a click acts only while that state is 0.
 */
#include "chat/wb_birdbutton.h"

#include "chat/mirt_editmailform.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage_type.h"

namespace {

constexpr int32_t PaintLeft = 668;
constexpr int32_t FoldedPaintTop = 408;
constexpr int32_t AboveNoteForm2 = 192;
constexpr int32_t HotSpotLeft = 680, HotSpotWidth = 42, HotSpotHeight = 23;
// The hot spot lies 117 pixels below the cell's top in both layouts, 192 - 75 and 525 - 408, so
// these offsets have to change together.
constexpr int32_t HotSpotAboveNoteForm2 = 75;
constexpr int32_t FoldedHotSpotTop = 525;
// The frames the pigeon loops while the mail list is open.
constexpr int32_t ListLoopFirst = 6, ListLoopLast = 9;
constexpr int32_t LeavingLastFrame = 7;

bool NoteForm2Shown() { return !ControlForm || ControlForm->FNoteForm2State == 0; }
int32_t NoteForm2Top() { return NoteForm2 ? NoteForm2->FTop : 0; }

}  // namespace

Twb_BirdButton* MailBird() { return ControlForm ? ControlForm->FMailBird : nullptr; }

void SetMailState(uint8_t State) {
  if (Twb_BirdButton* bird = MailBird()) bird->FState = State;
}

void Twb_BirdButton::SetNewMail(bool Value) {
  FNewMail = Value ? 1 : 0;
  if (Value) {
    FPictureName = "yu029";
    FFlight = 1;
    FFrame = 0;
  } else {
    FPictureName = "yu030";
  }
}

void Twb_BirdButton::Animate(uint32_t Now) {
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x70 is 128
  // ms. A late call still makes one step, without catching up.
  if (Now - FFrameTime <= FrameStepMs) return;
  FFrameTime = Now;
  ++FFrame;
  // A list opened while the pigeon rests starts from its resting frame:
  // any frame past the loop goes back into it, never past the strip.
  if (FState == 1) {
    if (FFrame > ListLoopLast) FFrame = ListLoopFirst;
  } else if (FFlight == 1 && FFrame > RestFrame) {
    FFrame = RestFrame;
  } else if (FFlight == 2 && FFrame > LeavingLastFrame) {
    FFrame = LeavingLastFrame;
  }
}

std::string Twb_BirdButton::FramePicture() const {
  if (FFrame == RestFrame) return FAllRead == 0 ? "yu058" : "yu029";
  return FPictureName;
}

TRect Twb_BirdButton::FrameSource() const {
  // This condition must match FramePicture: "yu058" is drawn from its left edge, while the strip's
  // resting cell starts at 12 * 132 = 1584.
  if (FFrame == RestFrame && FAllRead == 0) return {0, 0, FrameWidth, FrameHeight};
  return {FrameWidth * FFrame, 0, FrameWidth * FFrame + FrameWidth, FrameHeight};
}

int32_t Twb_BirdButton::PaintTop() const {
  return NoteForm2Shown() ? NoteForm2Top() - AboveNoteForm2 : FoldedPaintTop;
}

TRect Twb_BirdButton::HotSpot() const {
  const int32_t top = NoteForm2Shown() ? NoteForm2Top() - HotSpotAboveNoteForm2 : FoldedHotSpotTop;
  return {HotSpotLeft, top, HotSpotLeft + HotSpotWidth, top + HotSpotHeight};
}

void Twb_BirdButton::Paint() {
  if (FFlight == 0) return;
  Animate(TickClock);
  if (FFrame == RestFrame) FPictureName = FramePicture();
  // The frame has already moved on here, so the pigeon comes to rest even when there is nothing to
  // draw on.
  if (!CachePicDB || !BackSurface) return;
  CachePicDB->DrawRect(CachePicDB->GetPicture(FPictureName), *BackSurface, PaintLeft, PaintTop(),
                       FrameSource(), true);
}

void Twb_BirdButton::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Paint may just have reached the resting frame, in which case the pigeon can be hovered in this
  // same call.
  if (FFrame != RestFrame) return;
  const TRect spot = HotSpot();
  if (Handler.FMouseX >= spot.Left && Handler.FMouseX < spot.Right && Handler.FMouseY >= spot.Top &&
      Handler.FMouseY < spot.Bottom)
    Handler.FHovered = this;
}

void Twb_BirdButton::MouseDown(uint8_t, int32_t, int32_t) {
  if (SpeechAllowed == 0 || PublicSpeechAllowed == 0) {
    Notice(GB("您已经被禁言了"), 0);
    return;
  }
  if (FState != 0) return;
  if (FNewMail) {
    // The state stays 0 after the request; the arriving list sets it to 1.
    if (MsgSender) MsgSender->SendBirdButton();
    return;
  }
  OpenPersonalMail();
  FState = 3;
}
