#pragma once
// The shared dialogs every feature asks the player through: the message box
// (Twb_MessageForm), the one-line text or number input (Twb_TextInputForm),
// the OK/Cancel confirmation (Twb_OKCancelForm), its taller variant
// (Twb_OKCancelForm_Big) and the confirmation that answers Cancel by itself
// when its countdown runs out (TDorv_OKCancelForm); and the close button of
// game windows (Twb_CloseButton).
//
// Each dialog is a registered window, modal while shown, and answers through
// a callback of the asking object. Callbacks carry their owner's liveness
// (TDialogOwner): an answer to an owner that is gone is dropped. Controls sit
// at their coordinates from the dialog's client origin; the prompt is drawn
// at its position from the dialog's top-left corner, with the small font,
// line height 18, wrapped at 8 pixels a byte of the prompt width.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/wb_menu_controls.h"

class Twb_Editor;
class Twb_PasswdEditor;

// The object a dialog answers. The default owner lives as long as the
// program (a global manager, a free function); a window or control answers
// through its liveness token, and any other owner that can go away keeps a
// token of its own (TDialogOwner::Token); the dialog holds it weakly.
class TDialogOwner {
public:
  TDialogOwner() = default;
  explicit TDialogOwner(std::weak_ptr<const void> Life) : FLife(std::move(Life)), FTracked(true) {}
  explicit TDialogOwner(const Twb_GrBasic& Control) : TDialogOwner(Control.LifeToken()) {}
  // A token for an owner that can go away; the owner keeps it.
  static std::shared_ptr<const void> Token() { return std::make_shared<char>(0); }
  bool Alive() const { return !FTracked || !FLife.expired(); }

private:
  std::weak_ptr<const void> FLife;
  bool FTracked = false;
};

// Answers. OK is the answer; Tag and Key are what the asking object handed
// over with the question.
using TTextAnswer = std::function<void(bool OK, const std::string& Text)>;
using TNumberAnswer = std::function<void(bool OK, int32_t Value)>;
using TTaggedTextAnswer = std::function<void(bool OK, const std::string& Text, int32_t Tag)>;
using TTaggedNumberAnswer = std::function<void(bool OK, int32_t Value, int32_t Tag)>;
using TTagAnswer = std::function<void(bool OK, int32_t Tag)>;
using TKeyAnswer = std::function<void(bool OK, const std::string& Key)>;
using TCloseAnswer = std::function<void()>;

// A callback with its owner; calling it does nothing when it is unassigned or
// its owner is gone.
template <typename F>
struct TDialogCallback {
  F Call;
  TDialogOwner Owner;

  void Set(F Callback, TDialogOwner CallbackOwner) {
    Call = std::move(Callback);
    Owner = std::move(CallbackOwner);
  }
  void Clear() { Set(nullptr, TDialogOwner()); }
  template <typename... A>
  void operator()(A&&... Args) const {
    if (Call && Owner.Alive()) Call(std::forward<A>(Args)...);
  }
};

// The prompt X of a prompt Length bytes long in a line Width bytes wide: a
// short prompt is centred on the line (4 pixels a missing byte), a longer one
// starts at Base and wraps.
int32_t PromptX(size_t Length, int32_t Width, int32_t Base);

// A dialog's editor: background "yes003", caret "crt007", yellow text, at
// most MaxLength bytes.
void SetUpEditor(Twb_Editor& Editor, int32_t MaxLength);

// The number a digits-only input answers: its text read as a decimal, -1
// when it holds none (empty, or past the int32 range).
int32_t DialogNumberAnswer(const std::string& Text);

// A dialog window: its background picture at its top-left corner and its
// prompt above it; presses on its empty area stay with it.
class Twb_PromptForm : public TSolidForm {
public:
  std::string FPrompt;          // GB
  static constexpr int32_t FPromptWidth = 20;  // bytes of one prompt line
  int32_t FPromptX = 0;
  int32_t FPromptY = 0;
  static constexpr TColor565 FPromptColor = 2113;
  static constexpr TColor565 FPromptBackColor = 0;

  // Stores the prompt and its position: X by PromptX from Base, Y as given.
  void SetPrompt(const std::string& Text, int32_t Base, int32_t Y);

  void Paint() override;

protected:
  // A window at these bounds with border width 8 and the background picture
  // Picture; frame style 3 unless DefaultFrame.
  Twb_PromptForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                 const char* Picture, bool DefaultFrame = false);
  // A picture button of the dialog, 48 x 20.
  template <typename Button>
  Button* AddButton(const char* Picture, int32_t Left, int32_t Top) {
    auto* button = new Button(this);
    PlaceButton(*button, Picture, Left, Top);
    return button;
  }

private:
  static void PlaceButton(Twb_Button& Button, const char* Picture, int32_t Left, int32_t Top);
};

// The message box: one line of text (its caption) and a close button.
class Twb_MessageForm : public Twb_PromptForm {
public:
  // 300, 200, 196 x 144, picture "add004"; close button "yes001" at 64, 98.
  Twb_MessageForm();

  Twb_DoCloseButton* FCloseButton;
  TDialogCallback<TCloseAnswer> FOnClose;

  // Shows Text modally (queued for the next flush); the close callback is
  // cleared.
  void ShowText(const std::string& Text);
  // As ShowText; Callback is called when the box is closed.
  void ShowTextNotify(const std::string& Text, TCloseAnswer Callback, TDialogOwner Owner = {});

  // The close button's handler, 250 ms after its press: hides the box, ends
  // the modal state, takes the focus away, then calls the close callback.
  void CloseClick();
  // Displaced by another modal window: hidden without the close callback.
  void ModalDisplaced() override;

  void Paint() override;
};

// The one-line text or number input. Its mode is the text editor's
// numbers-only flag.
class Twb_TextInputForm : public Twb_PromptForm {
public:
  // 300, 200, 194 x 195, picture "add001": the text editor at 20, 107,
  // 140 x 32 (at most 16 bytes), the password editor at 20, 107, 140 x 26
  // (at most 10 bytes, large font), OK "yes001" at 30, 149 and Cancel
  // "yes002" at 112, 149.
  Twb_TextInputForm();

  Twb_Editor* FEditor;
  Twb_PasswdEditor* FPasswdEditor;
  Twb_ModalButton* FOKButton;
  Twb_ModalButton* FCancelButton;

  TDialogCallback<TTextAnswer> FOnText;
  TDialogCallback<TNumberAnswer> FOnNumber;
  // Set directly by the features that need them; the show operations clear
  // the one of their own kind.
  TDialogCallback<TTaggedTextAnswer> FOnTaggedText;
  TDialogCallback<TTaggedNumberAnswer> FOnTaggedNumber;
  int32_t FInputTag = 0;  // passed to the tagged callbacks

  void ShowTextInput(const std::string& Prompt, TTextAnswer Callback, TDialogOwner Owner = {});
  // As ShowTextInput, keeping Value, which the answer receives with the
  // text (the plain text answer is cleared).
  void ShowTextInputValue(int32_t Value, const std::string& Prompt, TTaggedTextAnswer Callback,
                          TDialogOwner Owner = {});
  // MaxValue 0: no maximum. The editor's minimum value is kept.
  void ShowNumberInput(const std::string& Prompt, int32_t MaxValue, TNumberAnswer Callback,
                       TDialogOwner Owner = {});

  // A number from Min to Max for the tagged answer (the other answers
  // cleared), asked modally with the editor focused; Tag comes back with it.
  void ShowRangedNumberInput(int32_t Tag, const std::string& Prompt, int32_t Min, int32_t Max,
                             TTaggedNumberAnswer Callback, TDialogOwner Owner = {});

  // The press handlers of OK and Cancel.
  void OKClick();
  void CancelClick();
  // Displaced by another modal window: queued for hiding and answered as
  // Cancel.
  void ModalDisplaced() override;

private:
  // The editors emptied and aligned (right for numbers), the first focused,
  // the dialog modal, the password editor hidden, the prompt placed and the
  // OK button's pressed state cleared.
  void PrepareTextInput(const std::string& Prompt, bool Numbers);
};

// What the OK/Cancel confirmations share: answer mode 1 answers with the
// tag, 0 with the key. OK answers True, except while a mini-game runs in the
// scene: then the player is told to leave it first and the answer is False.
class Twb_ConfirmForm : public Twb_PromptForm {
public:
  Twb_ModalButton* FOKButton;
  Twb_ModalButton* FCancelButton;
  uint8_t FAnswerMode = 1;
  int32_t FAnswerTag = 0;
  std::string FAnswerKey;
  TDialogCallback<TTagAnswer> FOnTag;
  TDialogCallback<TKeyAnswer> FOnKey;

  // Tag answer: both buttons shown at the dialog's own places in their
  // normal frame (a question before may have moved or hidden them; a caller
  // places them after this), the OK button focused (which shows the
  // dialog), modal, the prompt placed.
  void ShowConfirm(int32_t Tag, const std::string& Prompt, TTagAnswer Callback,
                   TDialogOwner Owner = {});

  void OKClick();
  void CancelClick();
  // Displaced by another modal window: queued for hiding and answered as
  // Cancel.
  void ModalDisplaced() override;

protected:
  Twb_ConfirmForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height, const char* Picture,
                  bool DefaultFrame, int32_t OKLeft, int32_t CancelLeft, int32_t ButtonTop,
                  int32_t PromptBase, int32_t PromptTop);
  void Show(const std::string& Prompt);

private:
  void RestoreButtons();

  int32_t FPromptBase;
  int32_t FPromptTop;
  int32_t FOKLeft, FCancelLeft;
};

class Twb_OKCancelForm : public Twb_ConfirmForm {
public:
  // 300, 200, 194 x 133, picture "add009"; OK at 30, 89, Cancel at 112, 89.
  Twb_OKCancelForm();
  // 1 waives the learning-point requirement of the art-manual test
  // (composition sets it, the inventory's item use clears it).
  uint8_t FLearnPointWaiver = 0;
  // The art book the essential-oil question is about, stored by the
  // inventory's item use before asking.
  uint16_t FBookCode = 0;
  int16_t FBookDurability = 0;
  uint8_t FBookCharges = 0;
  // Key answer: as ShowConfirm with answer mode 0 and the key.
  void ShowConfirmKey(const std::string& Key, const std::string& Prompt, TKeyAnswer Callback,
                      TDialogOwner Owner = {});
};

// The taller confirmation, made the first time it is needed. Its Cancel
// button lies right of its own rectangle and still takes presses. Displaced
// by another modal window it stays visible and only stops being modal.
class Twb_OKCancelForm_Big : public Twb_ConfirmForm {
public:
  // 242, 188, 150 x 240, picture "add002"; OK at 40, 175, Cancel at 150, 175;
  // the prompt from X 50 at Y 50.
  Twb_OKCancelForm_Big();
  void ModalDisplaced() override {}
};

// The confirmation with a countdown: once the remaining count reaches 0 it
// answers Cancel by itself. While FShowCount is set the count is drawn in
// red at its top right.
class TDorv_OKCancelForm : public Twb_ConfirmForm {
public:
  // 300, 200, 194 x 133, default frame, picture "add009"; OK at 25, 85,
  // Cancel at 107, 85.
  TDorv_OKCancelForm();

  int32_t FRemaining = 0;
  int32_t FStartCount = 0;
  uint32_t FStartTime = 0;  // tick clock when shown
  int32_t FSteps = 0;
  uint8_t FShowCount = 0;

  // As ShowConfirm, counting down from Count seconds (0: no countdown). The
  // show-count flag is left to the caller.
  void ShowCountdown(int32_t Tag, const std::string& Prompt, int32_t Count, TTagAnswer Callback,
                     TDialogOwner Owner = {});

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void CountDown();
};

// The close button of game windows: cursor shape 9; 250 ms after its press
// it queues its window for hiding, unless the window closes itself (the
// shared list window, the martial-art study window).
class Twb_CloseButton : public Twb_Button {
public:
  explicit Twb_CloseButton(Twb_GrBasic* Parent);
  void Paint() override;
};

// The shared instances, made with the core windows (the taller
// confirmation by TallConfirmForm).
extern std::unique_ptr<Twb_MessageForm> MessageForm;
extern std::unique_ptr<Twb_TextInputForm> TextInputForm;
extern std::unique_ptr<Twb_OKCancelForm> OKCancelForm;
extern std::unique_ptr<Twb_OKCancelForm_Big> OKCancelFormBig;
extern std::unique_ptr<TDorv_OKCancelForm> Dorv_OKCancelForm;

// The taller confirmation, made and registered when it does not exist yet.
Twb_OKCancelForm_Big& TallConfirmForm();
