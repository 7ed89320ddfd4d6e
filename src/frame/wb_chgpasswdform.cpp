/*
 * Collects four entries, checks the new password and sends the change request. Enter and Tab lead
 * from editor to editor, and Enter in the last one or the OK button reaches Submit. A failed check
 * keeps the window open; a passed one goes on to the request and then moves the window from
 * ChgPasswdForm to MenuHandler for release.
 */
#include "frame/wb_chgpasswdform.h"

#include <algorithm>
#include <cctype>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"

std::unique_ptr<Twb_ChgPasswdForm> ChgPasswdForm;

namespace {

constexpr const char* Labels[Twb_ChgPasswdForm::EditorCount] = {"输入旧密码", "输入新密码",
                                                                "确认新密码", "输入暗码"};
// Each label stands 12 pixels above its editor, whose tops 32 + 54 * k come to 32, 86, 140 and
// 194.
constexpr int32_t LabelTops[Twb_ChgPasswdForm::EditorCount] = {20, 74, 128, 182};

// Submit folds all four entries with this, so "Abc1" and "aBC1" count as the same new password and
// go out as "ABC1".
std::string Upper(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  return Text;
}

}  // namespace

Twb_ChgPasswdForm::Twb_ChgPasswdForm() : Twb_PromptForm(190, 120, 254, 300, "add007") {
  for (int32_t k = 0; k < EditorCount; ++k) {
    auto* editor = new Twb_PasswdEditor(this);
    editor->SetBounds(48, 32 + 54 * k, 132, 32);
    SetUpEditor(*editor, 10);
    editor->SetFontSize(0);
    editor->SetBackColor(0);
    FEditors[k] = editor;
  }
  FEditors[0]->OnEnter = FEditors[0]->OnTab = [this](uint16_t&, uint8_t) { FocusNew(); };
  FEditors[1]->OnEnter = FEditors[1]->OnTab = [this](uint16_t&, uint8_t) { FocusConfirm(); };
  FEditors[2]->OnEnter = FEditors[2]->OnTab = [this](uint16_t&, uint8_t) { FocusSecretCode(); };
  // The last editor breaks the pattern: Enter submits, while Tab wraps round to the old password.
  FEditors[3]->OnEnter = [this](uint16_t&, uint8_t) { Submit(); };
  FEditors[3]->OnTab = [this](uint16_t&, uint8_t) { FocusOld(); };
  FOKButton = AddButton<Twb_Button>("yes001", 35, 242);
  FOKButton->OnMouseDown = [this] { Submit(); };
  AddButton<Twb_ModalButton>("yes002", 148, 242);
  SetVisible(false);
}

bool Twb_ChgPasswdForm::IsPrintableAscii(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(),
                     [](char c) { return uint8_t(c) >= 32 && uint8_t(c) <= 126; });
}

void Twb_ChgPasswdForm::Open() {
  for (Twb_PasswdEditor* editor : FEditors) editor->Clear();
  FocusOld();
}

void Twb_ChgPasswdForm::FocusOld() {
  if (MenuHandler) MenuHandler->FocusControl(FEditors[0]);
}
void Twb_ChgPasswdForm::FocusNew() {
  if (MenuHandler) MenuHandler->FocusControl(FEditors[1]);
}
void Twb_ChgPasswdForm::FocusConfirm() {
  if (MenuHandler) MenuHandler->FocusControl(FEditors[2]);
}
void Twb_ChgPasswdForm::FocusSecretCode() {
  if (MenuHandler) MenuHandler->FocusControl(FEditors[3]);
}

// Runs inside a callback of one of this window's own controls, so the window is handed over for a
// later release instead of being deleted here.
void Twb_ChgPasswdForm::Submit() {
  const std::string old = Upper(FEditors[0]->FText), fresh = Upper(FEditors[1]->FText);
  const std::string again = Upper(FEditors[2]->FText), secret = Upper(FEditors[3]->FText);
  // The printable test also picks the notice, so an unprintable entry is reported as such even
  // when the two differ. The old password and secret code stay typed.
  if (!IsPrintableAscii(fresh) || fresh != again) {
    Notice(IsPrintableAscii(fresh) ? "新密码输入错误" : "密码请用英文字母或数字");
    FEditors[1]->Clear();
    FEditors[2]->Clear();
    return;
  }
  if (MsgSender) MsgSender->SendChangePassword(old, fresh, secret);
  // The window is released at the next flush; the next opening makes a new one.
  if (ChgPasswdForm.get() == this && MenuHandler)
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(ChgPasswdForm.release()));
}

void Twb_ChgPasswdForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (int32_t k = 0; k < EditorCount; ++k)
    DrawControlText(0, FLeft + 34, FTop + LabelTops[k], 0, 2113, 0, 96, 18, GB(Labels[k]), true);
}
