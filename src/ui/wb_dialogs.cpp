// The shared dialogs and the close button.
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"

#include <string>

#include "engine/CommonUtils.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "ui/toolkit_game.h"

// Asks the player questions and hands back the answers, with one global window per kind of
// question. A show method stores the prompt and the callback, makes the window modal and returns
// at once; the answer comes later, when a button press, Enter or an expired countdown runs
// OKClick, CancelClick or CloseClick. These end the modal state first and call back last. When
// another window becomes modal, ModalDisplaced decides what becomes of the open question.
// MenuHandler keeps the modal, focus and visibility state, and each use of it here is guarded
// against null.
std::unique_ptr<Twb_MessageForm> MessageForm;
std::unique_ptr<Twb_TextInputForm> TextInputForm;
std::unique_ptr<Twb_OKCancelForm> OKCancelForm;
std::unique_ptr<Twb_OKCancelForm_Big> OKCancelFormBig;
std::unique_ptr<TDorv_OKCancelForm> Dorv_OKCancelForm;

namespace {

constexpr int32_t ButtonWidth = 48;
constexpr int32_t ButtonHeight = 20;
constexpr int32_t PromptLineHeight = 18;
using UiColour::Yellow;

// Without a window manager this does nothing, so a dialog can still store its prompt and run its
// callbacks.
void SetModal(bool Modal, Twb_Form* Window) {
  if (MenuHandler) MenuHandler->SetModal(Modal, Window);
}

// The scene runs a mini-game, which the confirmations refuse to answer
// positively.
bool MiniGameRunning() { return ToolkitGame && ToolkitGame->MiniGameRunning(); }

}  // namespace

int32_t DialogNumberAnswer(const std::string& Text) {
  // The parse result decides, not value, so whatever a failed read leaves in value is not
  // returned.
  int32_t value = -1;
  return TryDecimalToInt(Text, value) ? value : -1;
}

void SetUpEditor(Twb_Editor& Editor, int32_t MaxLength) {
  Editor.FPicture = MenuPictureNumber("yes003");
  Editor.FCaretPicture = MenuPictureNumber("crt007");
  Editor.SetFontColor(Yellow);
  Editor.SetMaxLength(MaxLength);
}

int32_t PromptX(size_t Length, int32_t Width, int32_t Base) {
  // Made signed so that the subtraction cannot wrap. With 10 bytes on a 20-byte line and base 18,
  // X is 18 + 4 x (20 - 10) = 58: half of the unused 80 pixels goes to the left. From 20 bytes on,
  // X is 18.
  const int64_t n = static_cast<int64_t>(Length);
  return n < Width ? Base + static_cast<int32_t>(4 * (Width - n)) : Base;
}

// ---------------------------------------------------------------------------
// The dialog window
// ---------------------------------------------------------------------------

Twb_PromptForm::Twb_PromptForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                               const char* Picture, bool DefaultFrame) {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  if (!DefaultFrame) LoadFrameStyle3();
  FPicture = MenuPictureNumber(Picture);
}

// Does the part of AddButton that is the same for each button type.
void Twb_PromptForm::PlaceButton(Twb_Button& Button, const char* Picture, int32_t Left,
                                 int32_t Top) {
  Button.FPicture = MenuPictureNumber(Picture);
  Button.SetBounds(Left, Top, ButtonWidth, ButtonHeight);
}

void Twb_PromptForm::SetPrompt(const std::string& Text, int32_t Base, int32_t Y) {
  FPrompt = Text;
  // X is worked out here from the byte length, so text put straight into FPrompt later keeps the
  // old X until the next SetPrompt.
  FPromptX = PromptX(Text.size(), FPromptWidth, Base);
  FPromptY = Y;
}

void Twb_PromptForm::Paint() {
  // The picture comes first because the prompt is drawn over it.
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + FPromptX, FTop + FPromptY, 0, FPromptColor, FPromptBackColor,
                  FPromptWidth * 8, PromptLineHeight, FPrompt, true);
}

// ---------------------------------------------------------------------------
// Message box
// ---------------------------------------------------------------------------

Twb_MessageForm::Twb_MessageForm() : Twb_PromptForm(300, 200, 196, 144, "add004") {
  FCloseButton = AddButton<Twb_DoCloseButton>("yes001", 64, 98);
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
}

// The text also goes into the caption, which Paint draws from. Becoming modal can displace another
// dialog, whose Cancel callback then runs inside this call.
void Twb_MessageForm::ShowText(const std::string& Text) {
  SetCaption(Text);
  SetPrompt(Text, 18, 24);
  SetModal(true, this);
  if (MenuHandler) MenuHandler->ShowForm(this);
  FOnClose.Clear();
}

void Twb_MessageForm::ShowTextNotify(const std::string& Text, TCloseAnswer Callback,
                                     TDialogOwner Owner) {
  // ShowText clears FOnClose, so the callback has to be stored after it; the other order would
  // lose it.
  ShowText(Text);
  FOnClose.Set(std::move(Callback), std::move(Owner));
}

void Twb_MessageForm::CloseClick() {
  SetModal(false, this);
  if (MenuHandler) {
    MenuHandler->SetFormVisible(this, false);
    MenuHandler->FocusControl(nullptr);
  }
  // Called last, so the callback finds the box hidden and the modal state ended, and a control it
  // focuses keeps the focus.
  FOnClose();
}

void Twb_MessageForm::ModalDisplaced() {
  if (MenuHandler) MenuHandler->HideForm(this);
}

void Twb_MessageForm::Paint() {
  // Taken from the caption at each paint, so a caption changed while the box is open is drawn too,
  // at the X computed for the earlier text.
  FPrompt = FCaption;
  Twb_PromptForm::Paint();
}

// ---------------------------------------------------------------------------
// Text input
// ---------------------------------------------------------------------------

Twb_TextInputForm::Twb_TextInputForm() : Twb_PromptForm(300, 200, 194, 195, "add001") {
  FEditor = new Twb_Editor(this);
  FEditor->SetBounds(20, 107, 140, 32);
  SetUpEditor(*FEditor, 16);
  // It shares its place with the text editor and stays hidden until a caller swaps the two.
  FPasswdEditor = new Twb_PasswdEditor(this);
  FPasswdEditor->SetBounds(20, 107, 140, 26);
  SetUpEditor(*FPasswdEditor, 10);
  FPasswdEditor->SetFontSize(2);
  FPasswdEditor->SetBackColor(0);
  FOKButton = AddButton<Twb_ModalButton>("yes001", 30, 149);
  FCancelButton = AddButton<Twb_ModalButton>("yes002", 112, 149);
  FOKButton->SetFontColor(Yellow);
  FCancelButton->SetFontColor(Yellow);
  FOKButton->OnMouseDown = [this] { OKClick(); };
  FCancelButton->OnMouseDown = [this] { CancelClick(); };
  // Enter in either editor presses OK.
  auto enter = [this](uint16_t&, uint8_t) { FOKButton->MouseDown(0, 0, 0); };
  // Enter goes through the button's press instead of calling OKClick directly, so the button also
  // gets its pressed state, which later hides the dialog.
  FEditor->OnEnter = enter;
  FPasswdEditor->OnEnter = enter;
}

// The numbers-only flag set here is the dialog's mode: OKClick and CancelClick read it to choose
// between the number and the text callbacks. Both editors are emptied so that no earlier answer or
// password is carried over.
void Twb_TextInputForm::PrepareTextInput(const std::string& Prompt, bool Numbers) {
  FEditor->SetAlignment(Numbers ? 2 : 0);
  FEditor->SetNumbersOnly(Numbers);
  FEditor->Clear();
  FPasswdEditor->Clear();
  if (MenuHandler) MenuHandler->FocusControl(FEditor);
  SetModal(true, this);
  FPasswdEditor->SetVisible(false);
  SetPrompt(Prompt, 18, 24);
  // Neither press of the last question may hide this one.
  FOKButton->FState = 0;
  FCancelButton->FState = 0;
}

// Number callbacks of an earlier question may stay set; with the numbers-only flag off they are
// not called.
void Twb_TextInputForm::ShowTextInput(const std::string& Prompt, TTextAnswer Callback,
                                      TDialogOwner Owner) {
  PrepareTextInput(Prompt, false);
  FOnText.Set(std::move(Callback), std::move(Owner));
  FOnTaggedText.Clear();
}

void Twb_TextInputForm::ShowTextInputValue(int32_t Value, const std::string& Prompt,
                                           TTaggedTextAnswer Callback, TDialogOwner Owner) {
  FOnText.Clear();
  FOnTaggedText.Set(std::move(Callback), std::move(Owner));
  FInputTag = Value;
  PrepareTextInput(Prompt, false);
}

void Twb_TextInputForm::ShowNumberInput(const std::string& Prompt, int32_t MaxValue,
                                        TNumberAnswer Callback, TDialogOwner Owner) {
  PrepareTextInput(Prompt, true);
  FEditor->FMaxValue = MaxValue;
  FOnNumber.Set(std::move(Callback), std::move(Owner));
  // OKClick calls both number callbacks, so a tagged one left from an earlier question would
  // receive this answer too. A caller that wants one sets it after this call.
  FOnTaggedNumber.Clear();
}

void Twb_TextInputForm::ShowRangedNumberInput(int32_t Tag, const std::string& Prompt, int32_t Min,
                                              int32_t Max, TTaggedNumberAnswer Callback,
                                              TDialogOwner Owner) {
  FOnNumber.Clear();
  FOnText.Clear();
  FOnTaggedText.Clear();
  FOnTaggedNumber.Set(std::move(Callback), std::move(Owner));
  FInputTag = Tag;
  PrepareTextInput(Prompt, true);
  FEditor->FMinValue = Min;
  FEditor->FMaxValue = Max;
}

void Twb_TextInputForm::OKClick() {
  SetModal(false, this);
  // The password editor answers while it is shown in place of the text.
  const Twb_Editor* source = FEditor;
  if (!FEditor->FVisible && FPasswdEditor->FVisible) source = FPasswdEditor;
  // A copy, so a callback that empties the editors does not change the text handed to the next
  // one.
  const std::string text = source->FText;
  if (FEditor->FNumbersOnly) {
    const int32_t value = DialogNumberAnswer(text);
    // Both callbacks are called, the plain one first; an unassigned one does nothing.
    FOnNumber(true, value);
    FOnTaggedNumber(true, value, FInputTag);
  } else {
    FOnText(true, text);
    FOnTaggedText(true, text, FInputTag);
  }
}

// The tagged callbacks are not told of a Cancel. The plain one gets false with -1 or an empty
// text.
void Twb_TextInputForm::CancelClick() {
  SetModal(false, this);
  if (FEditor->FNumbersOnly)
    FOnNumber(false, -1);
  else
    FOnText(false, std::string());
}

void Twb_TextInputForm::ModalDisplaced() {
  if (MenuHandler) MenuHandler->HideForm(this);
  // The hiding above is queued, but this answer runs at once, before the new window is the modal
  // one.
  CancelClick();
}

// ---------------------------------------------------------------------------
// OK/Cancel confirmations
// ---------------------------------------------------------------------------

Twb_ConfirmForm::Twb_ConfirmForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                                 const char* Picture, bool DefaultFrame, int32_t OKLeft,
                                 int32_t CancelLeft, int32_t ButtonTop, int32_t PromptBase,
                                 int32_t PromptTop)
    : Twb_PromptForm(Left, Top, Width, Height, Picture, DefaultFrame),
      FPromptBase(PromptBase),
      FPromptTop(PromptTop),
      FOKLeft(OKLeft),
      FCancelLeft(CancelLeft) {
  FOKButton = AddButton<Twb_ModalButton>("yes001", OKLeft, ButtonTop);
  FCancelButton = AddButton<Twb_ModalButton>("yes002", CancelLeft, ButtonTop);
  FOKButton->OnMouseDown = [this] { OKClick(); };
  FCancelButton->OnMouseDown = [this] { CancelClick(); };
}

void Twb_ConfirmForm::Show(const std::string& Prompt) {
  RestoreButtons();
  // A button still pressed from the last question would hide this one when its press time runs
  // out.
  FOKButton->FState = 0;
  FCancelButton->FState = 0;
  if (MenuHandler) MenuHandler->FocusControl(FOKButton);
  SetModal(true, this);
  SetPrompt(Prompt, FPromptBase, FPromptTop);
}

void Twb_ConfirmForm::ShowConfirm(int32_t Tag, const std::string& Prompt, TTagAnswer Callback,
                                  TDialogOwner Owner) {
  // The mode picks the one callback that OKClick and CancelClick call, so a key callback left from
  // before stays silent.
  FAnswerMode = 1;
  FAnswerTag = Tag;
  Show(Prompt);
  FOnTag.Set(std::move(Callback), std::move(Owner));
}

void Twb_ConfirmForm::RestoreButtons() {
  FOKButton->SetVisible(true);
  FOKButton->SetLeft(FOKLeft);
  FCancelButton->SetVisible(true);
  FCancelButton->SetLeft(FCancelLeft);
}

void Twb_ConfirmForm::OKClick() {
  SetModal(false, this);
  bool answer = true;
  if (MiniGameRunning()) {
    ToolkitGame->Notice(GB("请先离开小游戏"));
    // This refusal is not the same as Cancel for a key question: the callback gets false with the
    // key, while CancelClick hands over an empty string.
    answer = false;
  }
  if (FAnswerMode == 1)
    FOnTag(answer, FAnswerTag);
  else
    FOnKey(answer, FAnswerKey);
}

void Twb_ConfirmForm::CancelClick() {
  SetModal(false, this);
  if (FAnswerMode == 1)
    FOnTag(false, FAnswerTag);
  else
    FOnKey(false, std::string());
}

void Twb_ConfirmForm::ModalDisplaced() {
  if (MenuHandler) MenuHandler->HideForm(this);
  CancelClick();
}

Twb_OKCancelForm::Twb_OKCancelForm()
    : Twb_ConfirmForm(300, 200, 194, 133, "add009", false, 30, 112, 89, 18, 24) {}

void Twb_OKCancelForm::ShowConfirmKey(const std::string& Key, const std::string& Prompt,
                                      TKeyAnswer Callback, TDialogOwner Owner) {
  FAnswerMode = 0;
  FAnswerKey = Key;
  Show(Prompt);
  FOnKey.Set(std::move(Callback), std::move(Owner));
}

Twb_OKCancelForm_Big::Twb_OKCancelForm_Big()
    : Twb_ConfirmForm(242, 188, 150, 240, "add002", false, 40, 150, 175, 50, 50) {}

// The global owns the form and the window manager is given its plain address. The reference holds
// until OKCancelFormBig is reset; the next call then makes and registers a new one.
Twb_OKCancelForm_Big& TallConfirmForm() {
  if (!OKCancelFormBig) {
    OKCancelFormBig = std::make_unique<Twb_OKCancelForm_Big>();
    if (MenuHandler) MenuHandler->AddForm(OKCancelFormBig.get());
  }
  return *OKCancelFormBig;
}

// ---------------------------------------------------------------------------
// Countdown confirmation
// ---------------------------------------------------------------------------

TDorv_OKCancelForm::TDorv_OKCancelForm()
    : Twb_ConfirmForm(300, 200, 194, 133, "add009", true, 25, 107, 85, 18, 24) {}

void TDorv_OKCancelForm::ShowCountdown(int32_t Tag, const std::string& Prompt, int32_t Count,
                                       TTagAnswer Callback, TDialogOwner Owner) {
  // Runs first because it shows the dialog and stores the callback; the clock is read after it. A
  // Count of 0 leaves FRemaining at 0, and PaintAndHitTest then skips CountDown.
  ShowConfirm(Tag, Prompt, std::move(Callback), std::move(Owner));
  FRemaining = Count;
  FStartCount = Count;
  FStartTime = TickClock;
  FSteps = 0;
}

void TDorv_OKCancelForm::CountDown() {
  // Unsigned subtraction gives the right span even when the tick clock wraps past zero in between.
  const uint32_t elapsed = TickClock - FStartTime;
  // Lets the count be refreshed about once a second. With Count 10, the frame at 20 ms leaves 10
  // and sets FSteps to 1; at 1000 ms the test 1000 < 1000 fails; at 1020 ms the count becomes 10 -
  // 1 = 9.
  if (static_cast<int64_t>(FSteps) * 1000 < static_cast<int64_t>(elapsed) && FRemaining > 0) {
    FRemaining = FStartCount - static_cast<int32_t>(elapsed / 1000);
    FSteps += 1;
    // A long gap between frames can overshoot: 12,500 ms into a count of 10 gives -2, which would
    // miss the test for 0 below.
    if (FRemaining < 0) FRemaining = 0;
  }
  if (FRemaining == 0) {
    FShowCount = 0;
    // Pressing the button both answers Cancel and starts its delayed hiding of the dialog. With
    // FRemaining at 0, later frames do not come back here.
    FCancelButton->MouseDown(0, 0, 0);
  }
}

void TDorv_OKCancelForm::Paint() {
  Twb_PromptForm::Paint();
  if (FShowCount)
    DrawControlText(0, FLeft + 166, FTop + 10, 0, 0xF800, FPromptBackColor, FPromptWidth * 8,
                    PromptLineHeight, std::to_string(FRemaining), true);
}

void TDorv_OKCancelForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // The count advances with the frames of a visible dialog, and before the drawing, so this frame
  // already shows the new number.
  if (FVisible && FRemaining != 0) CountDown();
  TSolidForm::PaintAndHitTest(Handler);
}

// ---------------------------------------------------------------------------
// Close button
// ---------------------------------------------------------------------------

Twb_CloseButton::Twb_CloseButton(Twb_GrBasic* Parent) : Twb_Button(Parent) { FCursor = 9; }

void Twb_CloseButton::Paint() {
  if (PressTimeOver() && FParent && MenuHandler) {
    // Some of the game's windows close themselves.
    const bool closesItself = ToolkitGame && ToolkitGame->ClosesItself(*FParent);
    // Queued, so the window is still visible while the current frame is being drawn.
    if (!closesItself) MenuHandler->HideForm(FParent);
  }
  DrawFrame(true);
}
