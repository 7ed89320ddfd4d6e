/*
 * Runs one confirmation panel, held in a global slot, for three kinds of question. An opener makes
 * or reuses the panel and hands it to ShowChoice, which stores the question and takes the focus
 * and modal state; painting repeats that call each time. OkClick sends the request that belongs to
 * the kind and ends in Close, which empties the slot. For the two battle modes the panel edits
 * ControlForm's live fields, so the copies saved by the opener must exist before the first press.
 */
#include "skills/windows/ZovOkCancelForm.h"

#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "skills/windows/ZovExchangePoint.h"
#include "skills/windows/window_layout.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<Tzov_OkCancelForm> ZovOkCancelForm;

namespace {

constexpr TColor565 kDark = 2113;
constexpr int32_t kBusyCursor = 102;

// Any line other than 0 gives the action mode; without a control form the text is empty.
std::string ModeLine(int32_t Line) {
  if (!ControlForm) return std::string();
  if (Line == 0) return GB(ControlForm->FReinforceInBattle ? "战斗中(增援)" : "战斗中(不增援)");
  return GB(ControlForm->FActiveMode ? "行动状态(主动)" : "行动状态(被动)");
}

}  // namespace

Tzov_OkCancelForm::Tzov_OkCancelForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(kSkillWindowBorder);
  FPicture = MenuPictureNumber("ash002");
  // Children stand relative to the client area, inside the border.
  OkButton = new Twb_Button(this);
  OkButton->FPicture = MenuPictureNumber("flw002");
  OkButton->SetBounds(50 - kSkillWindowBorder, 80 - kSkillWindowBorder, 48, 20);
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = new Twb_Button(this);
  CancelButton->FPicture = MenuPictureNumber("flw003");
  CancelButton->SetBounds(142 - kSkillWindowBorder, 80 - kSkillWindowBorder, 48, 20);
  CancelButton->OnMouseDown = [this] { Close(); };
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(214 - kSkillWindowBorder, 8 - kSkillWindowBorder, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  ButtonsVisible = 1;
}

Tzov_OkCancelForm& MakeOkCancelForm() {
  if (!ZovOkCancelForm) {
    ZovOkCancelForm = std::make_unique<Tzov_OkCancelForm>();
    // Registered when it is made and not on reuse, so one panel is not added to the handler twice.
    if (MenuHandler) MenuHandler->AddForm(ZovOkCancelForm.get());
  }
  return *ZovOkCancelForm;
}

void OpenPanelModesChoice() {
  Tzov_OkCancelForm& panel = MakeOkCancelForm();
  // Saved before the panel can be pressed, because Close writes these copies back whichever way
  // the panel ends.
  if (ControlForm) {
    panel.SavedReinforce = ControlForm->FReinforceInBattle;
    panel.SavedActive = ControlForm->FActiveMode;
  }
  panel.ShowChoice(Tzov_OkCancelForm::PanelModesChoice, 1, 0);
}

void OpenGambleChoice(int32_t Bet) {
  MakeOkCancelForm().ShowChoice(Tzov_OkCancelForm::GambleChoice, 1, Bet);
}

void Tzov_OkCancelForm::ShowChoice(uint8_t Kind, uint8_t Short, int32_t Value) {
  ChoiceKind = Kind;
  ShortLayout = Short;
  ChoiceValue = Value;
  // The short layout has no branch here and relies on the y 80 set by the constructor.
  if (ShortLayout == 0) {
    OkButton->SetBounds(50 - kSkillWindowBorder, 195 - kSkillWindowBorder, 48, 20);
    CancelButton->SetBounds(142 - kSkillWindowBorder, 195 - kSkillWindowBorder, 48, 20);
  }
  // Painted opaque over the plain line that Paint has just drawn, which is why PaintAndHitTest
  // calls Paint first.
  if (ChoiceKind == PanelModesChoice && MenuHandler) {
    for (int32_t line = 0; line < 2; ++line)
      if (LineAt(MenuHandler->FMouseX, MenuHandler->FMouseY) == line)
        DrawControlText(0, FLeft + 26, FTop + 25 + 20 * line, 0, 0x001F, 0x07E0, 200, 20,
                        ModeLine(line), false);
  }
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

int32_t Tzov_OkCancelForm::LineAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t line = 0; line < 2; ++line)
    if (x >= 26 && x < 194 && y >= 25 + 20 * line && y < 41 + 20 * line) return line;
  return -1;
}

// Flips the control form's own fields, so ModeLine shows the new text at the next paint; a press
// beside the lines gets -1 and changes nothing.
void Tzov_OkCancelForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (ChoiceKind != PanelModesChoice || !ControlForm) return;
  const int32_t line = LineAt(X, Y);
  if (line == 0) ControlForm->FReinforceInBattle = !ControlForm->FReinforceInBattle;
  if (line == 1) ControlForm->FActiveMode = !ControlForm->FActiveMode;
}

void Tzov_OkCancelForm::OkClick() {
  switch (ChoiceKind) {
    case SkillPointChoice:
      if (MsgSender) MsgSender->SendSpecialSkillPoint(uint8_t(ChoiceValue));
      // The busy cursor until the server's answer, for the scene's fixed
      // time of its shape.
      if (MouseCursor) MouseCursor->SetActionCursor(2, kBusyCursor, "cursor\\cur29_02.ani");
      break;
    case PanelModesChoice:
      // Reads the toggled modes while they still stand in ControlForm; after Close they would be
      // the saved ones.
      if (MsgSender && ControlForm)
        MsgSender->SendPanelModes(ControlForm->FReinforceInBattle, ControlForm->FActiveMode);
      break;
    case GambleChoice:
      if (MsgSender) MsgSender->SendGambleBet(uint8_t(ChoiceValue));
      break;
    default:
      break;
  }
  // Must stay last, since the panel gives up its slot here and its members may not be used
  // afterwards.
  Close();
}

void Tzov_OkCancelForm::Close() {
  if (ChoiceKind == PanelModesChoice && ControlForm) {
    ControlForm->FReinforceInBattle = SavedReinforce;
    ControlForm->FActiveMode = SavedActive;
  }
  DisposeFormSlot(ZovOkCancelForm, this);
}

void Tzov_OkCancelForm::Paint() {
  if (ShortLayout == 0) {
    DrawMenuPicture(FPicture, FLeft, FTop, true);
  } else {
    // Joins two strips of the 240 high picture into a panel of 130: the top 50 rows, then the
    // bottom 80 from FTop + 50. A button at y 80 thus lies on picture row 190.
    DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, FHeight - 190}, true);
    DrawMenuPictureRect(FPicture, FLeft, FTop + 50, TRect{0, FHeight - 80, FWidth, FHeight}, true);
  }
  switch (ChoiceKind) {
    case SkillPointChoice:
      DrawControlText(0, FLeft + 26, FTop + 25, 0, kDark, 0, 200, 20,
                      GB("确定增加「") + Tzov_ExchangePoint::SkillName(ChoiceValue) + GB("」属性的点数？"),
                      true);
      break;
    case PanelModesChoice:
      for (int32_t line = 0; line < 2; ++line)
        DrawControlText(0, FLeft + 26, FTop + 25 + 20 * line, 0, kDark, 0, 200, 20, ModeLine(line), true);
      break;
    case GambleChoice:
      DrawControlText(0, FLeft + 26, FTop + 25, 0, kDark, 0, 200, 20,
                      GB("赌大小输了将没收奖励！是否愿意「赌大小」？"), true);
      break;
    default:
      break;
  }
}

void Tzov_OkCancelForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Passes the stored values back in, so the choice stays the same while the highlight follows the
  // mouse and the modal state is claimed again.
  ShowChoice(ChoiceKind, ShortLayout, ChoiceValue);
  OkButton->SetVisible(ButtonsVisible != 0);
  CancelButton->SetVisible(ButtonsVisible != 0);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
