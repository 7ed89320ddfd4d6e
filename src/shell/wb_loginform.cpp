/*
 * Runs two picture-drawn windows, one that logs in and one that sets up two passwords. Enter or
 * the OK button leads to a Submit, which upper-cases the texts, checks them and passes them to the
 * stage controller; the password window also sends them through MsgSender. A flag in each window
 * holds back repeated submits: the login's is cleared by ErrorClosed, the other's is set once the
 * texts pass.
 */
#include "shell/wb_loginform.h"

#include "engine/CommonUtils.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

// The language is looked up at each call, so the constructors settle their pictures once while an
// error picture is chosen anew at each refusal.
int32_t LoginPicture(const std::string& Name, const std::string& Simplified) {
  return MenuPictureNumber(IsSimplifiedChinese(false) ? Simplified : Name);
}

// The pointer is copied when the handler is built, so the target editor must exist by then and
// outlive the handler. MenuHandler is looked up only when the key arrives.
TEditorKeyEvent FocusTo(Twb_Editor* To) {
  return [To](uint16_t&, uint8_t) {
    if (MenuHandler) MenuHandler->FocusControl(To);
  };
}

namespace {

// A field of the login windows: at most 10 bytes of the large font,
// highlighted text on black, with the caret "crt007".
template <class Editor>
Editor* Field(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Width) {
  auto* edit = new Editor(Parent);
  edit->SetFontSize(2);
  edit->SetBounds(Left, Top, Width, 26);
  edit->SetMaxLength(10);
  edit->SetFontColor(0xFFE0);
  edit->SetBackColor(0);
  edit->FCaretPicture = MenuPictureNumber("crt007");
  return edit;
}

Twb_Button* PlacePictureButton(Twb_Button* Button, int32_t Left, int32_t Top, int32_t Width,
                          int32_t Height, int32_t Picture) {
  Button->SetBounds(Left, Top, Width, Height);
  Button->FPicture = Picture;
  return Button;
}

}  // namespace

// --- The login window ------------------------------------------------------------

Twb_LoginForm::Twb_LoginForm() : Twb_Form(NoFrame{}) {
  SetBounds(105, 170, 591, 284);
  FPicture = LoginPicture("log010", "log010s");
  // Both editors are made before the key handlers below, because FocusTo copies their pointers.
  FAccountEdit = Field<Twb_Editor>(this, 274, 92, 130);
  FPasswordEdit = Field<Twb_PasswdEditor>(this, 274, 152, 130);
  // Enter or Tab in the account field goes to the password field; there
  // Enter submits and Tab goes back.
  FAccountEdit->OnEnter = FAccountEdit->OnTab = FocusTo(FPasswordEdit);
  FPasswordEdit->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  FPasswordEdit->OnTab = FocusTo(FAccountEdit);
  FOkButton = static_cast<Twb_Button*>(
      PlacePictureButton(new Twb_Button(this), 159, 215, 48, 20, LoginPicture("log011", "log011s")));
  FOkButton->OnClick = [this](int32_t) { Submit(); };
  FResetButton = static_cast<Twb_Button*>(
      PlacePictureButton(new Twb_Button(this), 285, 215, 48, 20, LoginPicture("log012", "log012s")));
  FResetButton->OnClick = [this](int32_t) { Reset(); };
  FCloseButton = new Twb_DoCloseButton(this);
  PlacePictureButton(FCloseButton, 409, 215, 48, 20, LoginPicture("log013", "log013s"));
  // Acts on the press rather than on a click, and drops a live connection before it quits.
  FCloseButton->OnMouseDown = [] {
    if (!StageCtrl) return;
    if (Commute && Commute->FConnected) Commute->Disconnect();
    StageCtrl->QuitFromLogin();
  };
  TouchMarkerFile(1);
  SetFields(AccountPrefix, StartPassword);
}

void Twb_LoginForm::TouchMarkerFile(int Kind) {
  if (!Gorp_ForTeststr) return;
  // The marker file is a courtesy: a file that cannot be opened or made
  // never holds up the login.
  try {
    Gorp_ForTeststr->TouchLoginDataFile(Kind);
  } catch (const Exception&) {
  }
}

// Returns null when both texts pass, else the message for the first failing check, account before
// password. Sizes are bytes: an account of 3 is refused and 4 passes, a password of 4 is refused
// and 5 passes.
const char* Twb_LoginForm::CheckFields(const std::string& Account, const std::string& Password) {
  if (Account.empty()) return "账号未填写";
  if (Account.size() < 4) return "账号或密码太简单,请重新输入";
  if (Password.empty()) return "密码未填写";
  if (Password.size() < 5) return "账号或密码太简单,请重新输入";
  return nullptr;
}

void Twb_LoginForm::Submit() {
  if (FBusy) return;
  // Set before the checks, so another Enter or click is ignored while the notice is up or the
  // answer is awaited. A refused text leaves it set too; ErrorClosed releases it.
  FBusy = 1;
  const std::string account = UpperCase(FAccountEdit->FText);
  const std::string password = UpperCase(FPasswordEdit->FText);
  if (const char* error = CheckFields(account, password)) {
    if (StageCtrl) StageCtrl->ShowNotify(GB(error), [] {
      if (StageCtrl) StageCtrl->BackToLoginInput();
    });
    return;
  }
  // Only submits that pass the checks count: the first one opens the
  // connection, later ones send the login again on it.
  ++FSubmits;
  if (MouseCursor) MouseCursor->SetShape(11);  // busy until the answer
  if (!StageCtrl) return;
  if (FSubmits == 1) {
    StageCtrl->FHost = GatewayHost;
    StageCtrl->FPort = GatewayPort;
    StageCtrl->Connect(account, password);
  } else {
    StageCtrl->ResendLogin(account, password);
  }
  TouchMarkerFile(2);
}

// The password is always cleared, but the typed account stays unless FLastError is 2. Focus moves
// only when the menu handler knows this window.
void Twb_LoginForm::Reset() {
  if (FLastError == 2) FAccountEdit->SetText(AccountPrefix);
  FPasswordEdit->Clear();
  if (MenuHandler && MenuHandler->IsRegistered(this)) MenuHandler->FocusControl(FAccountEdit);
}

void Twb_LoginForm::ErrorClosed() {
  Reset();
  FBusy = 0;
}

void Twb_LoginForm::SetFields(const std::string& Account, const std::string& Password) {
  FAccountEdit->SetText(Account);
  FPasswordEdit->SetText(Password);
}

void Twb_LoginForm::CloseWindow() {
  if (MenuHandler && MenuHandler->IsRegistered(this))
    MenuHandler->SetFormVisible(this, false);
  else
    SetVisible(false);
}

void Twb_LoginForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Twb_LoginForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The children come after the window's picture, which would otherwise cover them.
  PaintChildren(Handler);
}

// --- The password setup window ----------------------------------------------------

namespace {

// The error pictures of the four refusals.
const char* const ErrorPictures[4][2] = {{"pserr", "pserrs"},
                                         {"dpserr", "dpserrs"},
                                         {"psscope", "psscopes"},
                                         {"dpsscope", "dpsscops"}};

// The error picture shows this long.
constexpr uint32_t ErrorShowTime = 2000;

}  // namespace

Twb_DarkCodeForm::Twb_DarkCodeForm() : Twb_Form(NoFrame{}) {
  SetBounds(100, 5, 591, 588);
  FPicture = LoginPicture("xchgps", "xchgpss");
  // All four fields exist before the loop below links them. Their tops are 95, 155, 215 and 275;
  // each password is followed by its repetition.
  for (int32_t i = 0; i < 4; ++i) FEdits[i] = Field<Twb_PasswdEditor>(this, 260, 95 + 60 * i, 146);
  // Enter or Tab goes to the next field; in the last Enter submits and Tab
  // goes back to the first.
  for (int32_t i = 0; i < 3; ++i) FEdits[i]->OnEnter = FEdits[i]->OnTab = FocusTo(FEdits[i + 1]);
  FEdits[3]->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  FEdits[3]->OnTab = FocusTo(FEdits[0]);
  FOkButton = static_cast<Twb_Button*>(
      PlacePictureButton(new Twb_Button(this), 482, 507, 48, 20, LoginPicture("log011", "log011s")));
  FOkButton->OnClick = [this](int32_t) { Submit(); };
}

void Twb_DarkCodeForm::Open() {
  if (MenuHandler && MenuHandler->IsRegistered(this))
    MenuHandler->FocusControl(FEdits[0]);
  else
    SetVisible(true);
}

// Bytes up to 32, the space and control codes, are refused, as is an empty text. A byte with the
// high bit set takes the next one along unchecked: in B0 A1 41 the index goes from 0 straight to
// 2.
bool Twb_DarkCodeForm::IsValidText(const std::string& Text) {
  if (Text.empty()) return false;
  for (size_t i = 0; i < Text.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (b & 0x80)
      ++i;  // a double-byte character
    else if (b <= 32)
      return false;
  }
  return true;
}

// Returns 0 or the number of the refusal, 1 to 4, which Submit turns into a row of ErrorPictures.
// Both pairs are compared before any length, so two different short texts give 1, not 3. Once a
// pair matches, checking its first text covers both. The length counts bytes: three double-byte
// characters make 6 and fit.
int32_t Twb_DarkCodeForm::CheckTexts(const std::string Texts[4]) {
  const auto fits = [](const std::string& t) {
    return t.size() >= 6 && t.size() <= 10 && IsValidText(t);
  };
  if (Texts[0] != Texts[1]) return 1;
  if (Texts[2] != Texts[3]) return 2;
  if (!fits(Texts[0])) return 3;
  if (!fits(Texts[2])) return 4;
  return 0;
}

void Twb_DarkCodeForm::Submit() {
  // Set only after the texts pass, so a refused entry can be corrected and sent again.
  if (FSubmitted) return;
  std::string texts[4];
  for (int32_t i = 0; i < 4; ++i) texts[i] = UpperCase(FEdits[i]->FText);
  const int32_t error = CheckTexts(texts);
  if (error != 0) {
    const char* const* names = ErrorPictures[error - 1];
    FShowingError = 1;
    FErrorPicture = LoginPicture(names[0], names[1]);
    FErrorTime = TickClock;
    return;
  }
  FSubmitted = 1;
  if (StageCtrl) {
    // Entries 1 and 3 only confirmed their neighbours, so 0 and 2 are the ones stored and sent, in
    // upper case.
    StageCtrl->SetNewPassword(texts[0]);
    StageCtrl->SetSecondPassword(texts[2]);
  }
  if (MsgSender) MsgSender->SendPasswordSetup(texts[0], texts[2]);
}

// Asking also ends the display: the first call 2000 ms or more after the refusal clears the flag.
// No timer is needed, since each Paint asks.
bool Twb_DarkCodeForm::ErrorShown() {
  if (FShowingError && TickClock - FErrorTime >= ErrorShowTime) FShowingError = 0;
  return FShowingError != 0;
}

void Twb_DarkCodeForm::Paint() {
  if (ErrorShown())
    DrawMenuPicture(FErrorPicture, FLeft + (FWidth - 400) / 2, FTop + (FHeight - 110) / 2, true);
  else
    DrawMenuPicture(FPicture, FLeft, FTop, true);
}

void Twb_DarkCodeForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Paint comes first because it drops an expired error, so the test below sees the same state as
  // the picture just drawn.
  Paint();
  if (FShowingError) {
    const int32_t x = FLeft + (FWidth - 400) / 2, y = FTop + (FHeight - 110) / 2;
    if (MenuPictureOpaqueAt(FErrorPicture, Handler.FMouseX - x, Handler.FMouseY - y))
      Handler.FHovered = this;
    // Leaving here keeps the fields and the button undrawn and out of reach while the error shows.
    return;
  }
  // The rectangle test comes first; transparent parts of the picture do not count as the window.
  if (MouseInside(Handler) &&
      MenuPictureOpaqueAt(FPicture, Handler.FMouseX - FLeft, Handler.FMouseY - FTop))
    Handler.FHovered = this;
  PaintChildren(Handler);
}
