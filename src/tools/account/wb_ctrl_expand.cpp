/*
 * Limits how often the point balance is asked for, checks the length of card texts and runs the
 * real-name registration window. OpenRealNameRegistration makes or reuses the window held in
 * MonthCardForm3. Submit then rates the entries and either sends them or shows a refusal box,
 * whose closing callback reopens the window or quits the game. With a menu handler, Close also
 * empties the global, so the next opening builds a new window.
 */
#include "tools/account/wb_ctrl_expand.h"

#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "tools/account/account_form_parts.h"
#include "ui/wb_menu_type.h"

TvwTime_New PaymentRefreshTimer;
TvwTime_New QrRetryTimer;

std::unique_ptr<Twb_MonthCardForm3> MonthCardForm3;

using namespace AccountForms;

namespace {

const char* const RegistrationIrregularText = "您所提供的认证资讯不规范";
const char* const RegistrationMinorText =
    "很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。";

}  // namespace

void RefreshPaymentAccount(uint8_t& FirstRefresh) {
  // A refused press leaves the timer alone: after a send at 0 ms, a press at 3000 ms gets the
  // notice and one just past 5000 ms sends again. A first press sends regardless of the timer, but
  // restarts it for both windows.
  if (FirstRefresh == 1 || PaymentRefreshTimer.HasElapsed(5000)) {
    FirstRefresh = 0;
    PaymentRefreshTimer.Restart();
    SendAccountRefresh();
  } else {
    Notice("还未到刷新时间");
  }
}

bool CardTextFitsServer(const std::string& Text) { return Text.size() >= 10 && Text.size() <= 20; }

Twb_MonthCardForm3::Twb_MonthCardForm3() : Twb_PromptForm(242, 188, 254, 240, "add002") {
  FNameEditor = FramedEditor<Twb_Editor>(this, "cwugon26", 28, 80, 152, 32, 18);
  FNumberEditor = FramedEditor<Twb_PasswdEditor>(this, "cwugon26", 28, 134, 152, 32, 18);
  FSubmitButton = AddButton<Twb_ModalButton>("m9_002", 148, 186);
  FSubmitButton->OnMouseDown = [this] { Submit(); };
  FClearButton = AddButton<Twb_Button>("m9_001", 35, 186);
  FClearButton->OnMouseDown = [this] { Clear(); };
  LinkEditorPair(FNameEditor, FNumberEditor);
  SetVisible(false);
}

void Twb_MonthCardForm3::ShowAgain() {
  FNameEditor->Clear();
  FNumberEditor->Clear();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->FocusControl(FNameEditor);
  MenuHandler->SetModal(true, this);
}

// Passing ownership to MenuHandler comes last, because this method is still running on the object.
// Without a handler the global keeps the window.
void Twb_MonthCardForm3::Close() {
  FNameEditor->Clear();
  FNumberEditor->Clear();
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->SetFormVisible(this, false);
  }
  // Forgotten: the next refusal that asks for it makes a new one.
  if (MonthCardForm3.get() == this && MenuHandler)
    MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(MonthCardForm3.release()));
}

void Twb_MonthCardForm3::Refuse(const std::string& Text, std::function<void()> OnClose) {
  FNameEditor->Clear();
  FNumberEditor->Clear();
  if (MessageForm) MessageForm->ShowTextNotify(Text, std::move(OnClose), TDialogOwner(*this));
}

void Twb_MonthCardForm3::Submit() {
  const std::string name = UpperKeepingGbChars(FNameEditor->FText);
  const std::string number = UpperKeepingGbChars(FNumberEditor->FText);
  // The rating starts as irregular, so a name under 4 bytes or a number that is not exactly 18
  // bytes is refused without being rated. 0 sends the entry, 8 means a minor, and any other value
  // ends in the irregular box.
  int32_t rating = 1;
  if (name.size() > 3 && number.size() == 18) {
    try {
      rating = CheckIdentityNumber(number);
    } catch (const EConvertError&) {
      // Letters where the date or the digits stand cannot be rated: the
      // entry is irregular, and the player gets the window back rather than
      // a login stage without any.
      rating = 1;
    }
  }
  if (rating == 0) {
    if (MsgSender) MsgSender->SendRealNameRegistration(name, number);
    return;
  }
  if (rating == 8) {
    Refuse(GB(RegistrationMinorText), [] {
      if (StageCtrl) StageCtrl->QuitGame();
    });
    return;
  }
  Refuse(GB(RegistrationIrregularText), [this] { ShowAgain(); });
}

void Twb_MonthCardForm3::Paint() {
  DrawWideBackground(FPicture, FLeft, FTop);
  DrawText(2, FLeft + 20, FTop + 18, 280, Ink, GB("网络游戏防沉迷登记系统"));
  DrawText(0, FLeft + 60, FTop + 46, 180, Ink, GB("请认真填写以下资料"));
  DrawText(0, FLeft + 14, FTop + 70, 192, Ink, GB("真实姓名:"));
  DrawText(0, FLeft + 14, FTop + 124, 192, Ink, GB("身份证号:"));
}

void OpenRealNameRegistration() {
  if (!MonthCardForm3) {
    MonthCardForm3 = std::make_unique<Twb_MonthCardForm3>();
    if (MenuHandler) MenuHandler->AddForm(MonthCardForm3.get());
  }
  MonthCardForm3->ShowAgain();
}
