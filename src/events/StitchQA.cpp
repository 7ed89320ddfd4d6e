/*
 * Runs a four-answer quiz window: the frame draws the question and turns a click into a selected
 * line, and the window built on it sends that choice, or a withdrawal, through the message sender.
 * Sending an answer only hides the window, while quitting, or confirming once the contest has
 * ended, gives up the global slot. Each visible paint also takes focus and modality again.
 */
#include "events/StitchQA.h"

#include <utility>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Tzov_StitchQA> StitchQA;

namespace {
constexpr int32_t QuizLineTops[TQuizFrame::LineCount] = {150, 185, 220, 258};
constexpr TColor565 QuizTextColour = 2113;
}  // namespace

TQuizFrame::TQuizFrame() {
  SetBounds(180, 60, 500, 400);
  SetBorderWidth(8);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("ash006");
  FMarkOn = MenuPictureNumber("ash010");
  FMarkOff = MenuPictureNumber("ash009");
}

Twb_Button* TQuizFrame::AddQuizButton(bool Right, std::function<void()> Click) {
  Twb_Button* button = new Twb_Button(this);
  button->FPicture = MenuPictureNumber(Right ? "Buy003" : "Buy002");
  button->SetBounds(Right ? 300 : 110, 315, 56, 30);
  button->OnMouseDown = std::move(Click);
  return button;
}

int32_t TQuizFrame::LineAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < LineCount; ++i)
    if (X >= FLeft + 38 && X < FLeft + 550 && Y >= FTop + 150 + 35 * i && Y < FTop + 182 + 35 * i)
      return i;
  return -1;
}

void TQuizFrame::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t line = LineAt(X, Y);
  if (line >= 0) FSelected = uint8_t(line);
}

void TQuizFrame::DrawBackground() const { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TQuizFrame::DrawMarks() const {
  for (int32_t i = 0; i < LineCount; ++i)
    DrawMenuPicture(i == FSelected ? FMarkOn : FMarkOff, FLeft + 38, FTop + 155 + 35 * i, true);
}

void TQuizFrame::DrawQuestion(const std::string& Question, const std::string (&Answers)[LineCount]) const {
  DrawControlText(2, FLeft + 25, FTop + 40, 0, QuizTextColour, 0, 476, 32, Question, true);
  for (int32_t i = 0; i < LineCount; ++i)
    DrawControlText(2, FLeft + 76, FTop + QuizLineTops[i], 0, QuizTextColour, 0, 476, 18, Answers[i], true);
}

Tzov_StitchQA::Tzov_StitchQA() {
  FConfirmButton = AddQuizButton(false, [this] { ConfirmClick(); });
  FBusyButton = AddQuizButton(true, [this] { ContestBusyClick(); });
  FQuitButton = new Twb_CloseButton(this);
  FQuitButton->FPicture = MenuPictureNumber("cls002");
  FQuitButton->SetBounds(460, 5, 16, 16);
  FQuitButton->OnMouseDown = [this] { QuitClick(); };
}

void Tzov_StitchQA::ConfirmClick() {
  if (FEnded == 1) return Close();
  // The selection counts from 0 and the message from 1, so the third line goes out as 3.
  if (MsgSender) MsgSender->SendQuizAnswer(uint8_t(FSelected + 1));
  SetVisible(false);
}

void Tzov_StitchQA::ContestBusyClick() { Notice("「智力大挑战活动尚未结束」"); }

void Tzov_StitchQA::QuitClick() {
  if (MsgSender) MsgSender->SendQuizQuit();
  Notice("结束「智力大挑战活动」");
  if (OwnRole) OwnRole->FInQuizEvent = 0;
  // Close comes last, since it hands this window to DisposeFormSlot; no member may be touched
  // after it.
  Close();
}

void Tzov_StitchQA::Close() { DisposeFormSlot(StitchQA, this); }

void Tzov_StitchQA::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(FConfirmButton);
  MenuHandler->SetModal(true, this);
}

bool Tzov_StitchQA::NearQuitButton(int32_t X, int32_t Y) const {
  // The zone reaches well past the 16-pixel button at 460, 5, so the warning shows before the
  // pointer gets there.
  return X >= FLeft + 370 && X < FLeft + 570 && Y >= FTop - 30 && Y < FTop + 80;
}

void Tzov_StitchQA::Paint() {
  DrawBackground();
  DrawQuestion(FQuestion, FLines);
  if (MenuHandler && NearQuitButton(MenuHandler->FMouseX, MenuHandler->FMouseY))
    DrawControlText(0, FLeft + 360, FTop + 33, 0, 0xFFFF, 0xF800, 250, 18,
                    GB("若点选 「 X 」,即视同放弃比赛！"), false);
  if (FEnded == 0) DrawMarks();
}

void Tzov_StitchQA::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // A window that is hidden or no longer in the slot must stop here, otherwise ShowModal would
  // take the focus back.
  if (StitchQA.get() != this || !FVisible) return;
  Paint();
  ShowModal();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
