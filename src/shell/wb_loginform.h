#pragma once
// The windows of the login stage: the login window, in which the player
// enters account and password over the login background, and the password
// setup window, in which an account that logs in for the first time sets a
// new password and a second password (the secret code that later confirms
// grave actions).
#include <cstdint>
#include <string>

#include "ui/wb_menu_controls.h"

class Twb_LoginForm : public Twb_Form {
public:
  // The window with its fields and buttons, the fields filled with the
  // launcher's account and password when it gave them.
  Twb_LoginForm();

  // Submits the fields: checks them (a failure shows its message box), then
  // connects to the gateway on the first submit that passes the checks, and
  // sends the login again on the open connection after that. Ignored while a
  // submit waits for its answer.
  void Submit();
  // The launcher's account again after a refusal for an unknown account; the
  // password cleared; the focus to the account field.
  void Reset();
  // The OK action of the error message boxes: Reset, and the window takes
  // submits again.
  void ErrorClosed();
  void SetFields(const std::string& Account, const std::string& Password);
  // The login reply hands over to the password setup window.
  void CloseWindow();

  // The message text (UTF-8) of the first check a submit fails, in the
  // order account empty, account too short, password empty, password too
  // short; nullptr when both pass.
  static const char* CheckFields(const std::string& Account, const std::string& Password);

  void Paint() override;
  // The window is hovered over its whole rectangle; then its children.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  Twb_Editor* FAccountEdit;
  Twb_PasswdEditor* FPasswordEdit;
  Twb_Button* FOkButton;
  Twb_Button* FResetButton;
  Twb_DoCloseButton* FCloseButton;
  uint8_t FBusy = 0;       // from a submit until its answer
  int32_t FSubmits = 0;    // submits that passed the checks
  uint8_t FLastError = 0;  // reason of the last refused login

private:
  // The login marker file: looked at (Kind 1) when the window is made,
  // created or emptied (Kind 2) by a submit that passes the checks; a
  // failure is ignored.
  void TouchMarkerFile(int Kind);
};

class Twb_DarkCodeForm : public Twb_Form {
public:
  // Made hidden with the login window.
  Twb_DarkCodeForm();

  // Shown by the login reply, with the focus in the first field.
  void Open();
  // Checks the four fields (an error shows its picture for 2 seconds) and
  // sends the password setup request once.
  void Submit();

  // False for an empty text or one with a single byte up to blank; a byte
  // with its top bit set starts a double-byte character that is skipped whole.
  static bool IsValidText(const std::string& Text);
  // The error of four texts (upper-cased already): 0 none, 1 the new
  // passwords differ, 2 the second passwords differ, 3 the new password is
  // not 6..10 valid bytes, 4 the second password is not.
  static int32_t CheckTexts(const std::string Texts[4]);

  // The window's picture, or the error picture for 2 seconds after a refused
  // submit.
  void Paint() override;
  // While the error picture shows, only its opaque pixels are hit and the
  // fields are not; otherwise the window's picture and then the children.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Whether the error picture is (still) shown; it goes after 2 seconds.
  bool ErrorShown();

  Twb_PasswdEditor* FEdits[4];  // new password twice, second password twice
  Twb_Button* FOkButton;
  uint8_t FSubmitted = 0;     // a submit went out; later ones are ignored
  uint8_t FShowingError = 0;  // an error picture is shown
  int32_t FErrorPicture = -1;
  uint32_t FErrorTime = 0;    // tick clock when it was set
};

// What the login and new-character windows share: the picture of Name, or
// of Simplified with the simplified-character display setting; the key
// event of a field that moves the focus to the field To.
int32_t LoginPicture(const std::string& Name, const std::string& Simplified);
TEditorKeyEvent FocusTo(Twb_Editor* To);
