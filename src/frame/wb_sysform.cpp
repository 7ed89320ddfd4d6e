/*
 * Builds the system menu window and carries out its ten commands. The constructor pairs each
 * button with a picture and a member function by index; a press runs that function and then
 * AfterAction, which drops a battle command still being chosen. The actions work on global objects
 * such as GameSet, NoteForm and StageCtrl, which may be absent, so they test for them before use.
 * Leaving the game takes two steps: AskLeaveGame puts the question, and LeaveGameAnswered sends
 * the request and quits.
 */
#include "frame/wb_sysform.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "frame/frame_scenes.h"
#include "frame/wb_chgpasswdform.h"
#include "frame/wb_newinfoform.h"
#include "frame/wb_settingsform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<Twb_SysForm> SysForm;

namespace {

// The position in this list is the button's index, and it must agree with SimplifiedPictures and
// with the constructor's action list. Index 3, for example, is sys010, add039s and ToggleMusic.
constexpr const char* Pictures[Twb_SysForm::ButtonCount] = {
    "sys002", "sys008", "sys004", "sys010", "sys006", "sys007", "sys003", "sys011", "sys005", "sys009"};
constexpr const char* SimplifiedPictures[Twb_SysForm::ButtonCount] = {
    "add031s", "add037s", "add033s", "add039s", "add035s",
    "add036s", "add032s", "add040s", "add034s", "add038s"};

}  // namespace

Twb_SysForm::Twb_SysForm() {
  SetBounds(150, 30, 523, 458);
  FPicture = MenuPictureNumber("sys001");
  // Read once, so the buttons keep the character set that was in force when the window was made.
  const bool simplified = IsSimplifiedChinese(false);
  void (Twb_SysForm::*const actions[ButtonCount])() = {
      &Twb_SysForm::ShowOnlineTime,  &Twb_SysForm::OpenPasswordChange,
      &Twb_SysForm::OpenInfoTopics,  &Twb_SysForm::ToggleMusic,
      &Twb_SysForm::OpenChannelSettings, &Twb_SysForm::ToggleSound,
      &Twb_SysForm::ClearScreenDialog, &Twb_SysForm::OpenSpecialSettings,
      &Twb_SysForm::ToggleScreenDialog, &Twb_SysForm::AskLeaveGame};
  for (int32_t k = 0; k < ButtonCount; ++k) {
    auto* button = new Twb_DoCloseButton(this);
    // Even indexes go in the left column and odd ones in the right, with rows 57 px apart. Button
    // 5 lands at x 282, y 103 + 57 x 2 = 217.
    button->SetBounds(k % 2 == 0 ? 100 : 282, 103 + 57 * (k / 2), 140, 30);
    button->FPicture = MenuPictureNumber(simplified ? SimplifiedPictures[k] : Pictures[k]);
    // Copied into the lambda by value, because the actions array is gone once the constructor
    // returns.
    const auto action = actions[k];
    button->OnMouseDown = [this, action] {
      (this->*action)();
      AfterAction();
    };
    FButtons[k] = button;
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->OnMouseDown = [this] { AfterAction(); };
  SetVisible(false);
}

void Twb_SysForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Twb_SysForm::AfterAction() {
  if (DZ_Fight) DZ_Fight->CancelCommand();
}

std::string Twb_SysForm::OnlineTimeText(int32_t Units) {
  // Widened before multiplying, since more than 28,633,115 units would overflow 32 bits. 100 units
  // are 7500 s, which gives 2 hours and 5 minutes; leftover seconds are dropped.
  const int64_t seconds = int64_t(Units) * 75;
  const int64_t hours = seconds / 3600, minutes = seconds % 3600 / 60;
  return GB("累计上线时间：") + std::to_string(hours) + GB("小时") + std::to_string(minutes) +
         GB("分");
}

void Twb_SysForm::ShowOnlineTime() {
  if (MessageForm && StageCtrl) MessageForm->ShowText(OnlineTimeText(StageCtrl->FOnlineTime));
}

void Twb_SysForm::OpenPasswordChange() {
  // The refusal comes before the window is made, so in jail none is created. Without a scene the
  // check is passed over.
  if (SceneCtrl && SceneCtrl->FMapNo == JailMap) {
    Notice("狱中不能使用任何指令");
    return;
  }
  // The password window lets itself go once its request is sent, so the slot can be empty again
  // here and a new window is made.
  MadeAndRegistered(ChgPasswdForm).Open();
}

void Twb_SysForm::OpenInfoTopics() {
  Twb_NewInfoForm& window = MadeAndRegistered(NewInfoForm);
  if (MenuHandler) MenuHandler->ShowForm(&window);
}

void Twb_SysForm::ToggleMusic() {
  if (!GameSet) return;
  GameSet->SetMusic(!GameSet->FMusic);
  // The text follows the value read back after the change, not the one asked for.
  Notice(GameSet->FMusic ? "音乐打开" : "音乐关闭");
}

void Twb_SysForm::OpenChannelSettings() { OpenChannelForm(); }

void Twb_SysForm::ToggleSound() {
  if (!GameSet) return;
  GameSet->SetSoundEffects(!GameSet->FSound);
  Notice(GameSet->FSound ? "音效打开" : "音效关闭");
}

void Twb_SysForm::ClearScreenDialog() {
  if (NoteForm) NoteForm->ClearScreen();
}

void Twb_SysForm::OpenSpecialSettings() { MadeAndRegistered(SpecialForm).Open(); }

void Twb_SysForm::ToggleScreenDialog() {
  if (!GameSet) return;
  // A reference, so the assignment below changes the stored option itself. Any nonzero value
  // counts as on and turns to 0.
  uint8_t& option = GameSet->FOptions[59];
  option = option ? 0 : 1;
  Notice(option ? "荧幕对话打开" : "荧幕对话关闭");
  // The chat window's two display flags: its background and its history.
  if (NoteForm) NoteForm->FShowBackground = NoteForm->FShowHistory = option != 0;
}

void Twb_SysForm::AskLeaveGame() {
  // Without the dialog nothing happens: the game is never left from here unasked.
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(
      0, GB("确定要离开游戏？"), [this](bool OK, int32_t Tag) { LeaveGameAnswered(OK, Tag); },
      TDialogOwner(*this));
}

void Twb_SysForm::LeaveGameAnswered(bool OK, int32_t) {
  // Cancel ends here, before the flag is set or anything is sent.
  if (!OK || !StageCtrl) return;
  StageCtrl->FLogoutAsked = 1;
  if (MsgSender) MsgSender->SendLogout();
  // The request waits in the throttled queue, and closing sends only the
  // output buffer: it is framed into the buffer first, or it never leaves.
  if (Commute) Commute->SendQueuedNow();
  // Comes last, after the request has been pushed out. It also runs when there is no sender or
  // connection, so the player can still leave.
  StageCtrl->QuitGame();
}
