#include "shell/wb_loginform.h"

#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"

namespace {

// The upper-case copy the checks compare (ASCII letters only; GB bytes stay).
std::string Upper(const std::string& Text) {
  std::string upper = Text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

// --- The login window ------------------------------------------------------------

Twb_LoginForm::Twb_LoginForm() {
  if (!AccountPrefix.empty()) FAccountText = AccountPrefix;
  if (!StartPassword.empty()) FPasswordText = StartPassword;
}

const char* Twb_LoginForm::CheckFields(const std::string& Account, const std::string& Password) {
  if (Account.empty()) return "账号未填写";
  if (Account.size() < 4) return "账号或密码太简单,请重新输入";
  if (Password.empty()) return "密码未填写";
  if (Password.size() < 5) return "账号或密码太简单,请重新输入";
  return nullptr;
}

void Twb_LoginForm::Submit() { SubmitTexts(FAccountText, FPasswordText); }

void Twb_LoginForm::SubmitTexts(const std::string& Account, const std::string& Password) {
  if (FBusy) return;
  FBusy = 1;
  const std::string account = Upper(Account);
  const std::string password = Upper(Password);
  if (const char* error = CheckFields(account, password)) {
    if (StageCtrl) StageCtrl->ShowNotify(GB(error), [this] { ErrorClosed(); });
    return;
  }
  // Only submits that pass the checks count: the first one opens the
  // connection, later ones send the login again on it.
  ++FSubmits;
  if (!StageCtrl) return;
  if (FSubmits == 1) {
    StageCtrl->FHost = GatewayHost;
    StageCtrl->FPort = GatewayPort;
    StageCtrl->Connect(account, password);
  } else {
    StageCtrl->ResendLogin(account, password);
  }
  StageCtrl->FReconnect.Host = GatewayHost.substr(0, 15);
}

void Twb_LoginForm::Reset() {
  if (FLastError == 2) FAccountText = AccountPrefix;
  FPasswordText.clear();
}

void Twb_LoginForm::ErrorClosed() {
  Reset();
  FBusy = 0;
}

void Twb_LoginForm::SetFields(const std::string& Account, const std::string& Password) {
  FAccountText = Account;
  FPasswordText = Password;
}

void Twb_LoginForm::CloseWindow() { SetVisible(false); }

// --- The password setup window ----------------------------------------------------

Twb_DarkCodeForm::Twb_DarkCodeForm() = default;

void Twb_DarkCodeForm::Open() { SetVisible(true); }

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

void Twb_DarkCodeForm::Submit() { SubmitTexts(FTexts[0], FTexts[1], FTexts[2], FTexts[3]); }

void Twb_DarkCodeForm::SubmitTexts(const std::string& Text0, const std::string& Text1,
                                   const std::string& Text2, const std::string& Text3) {
  if (FSubmitted) return;
  const std::string texts[4] = {Upper(Text0), Upper(Text1), Upper(Text2), Upper(Text3)};
  const int32_t error = CheckTexts(texts);
  if (error != 0) {
    FShowingError = 1;
    FErrorPicture = error;
    FErrorTime = TickClock;
    return;
  }
  FSubmitted = 1;
  if (StageCtrl) {
    StageCtrl->SetNewPassword(texts[0]);
    StageCtrl->SetSecondPassword(texts[2]);
  }
  if (MsgSender) MsgSender->SendPasswordSetup(texts[0], texts[2]);
}
