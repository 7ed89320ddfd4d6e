#include "chat/notice.h"
#include "chat/spar_invite.h"

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// The countdown dialog of Kind with its seconds shown, only Cancel, at
// CancelLeft; answered by SparCountdownAnswer for the command menu.
void ShowWaiting(int32_t Kind, const std::string& Prompt, int32_t CancelLeft) {
  if (!Dorv_OKCancelForm) return;
  TDorv_OKCancelForm& dialog = *Dorv_OKCancelForm;
  dialog.FShowCount = 1;
  const TDialogOwner owner = CommandForm ? TDialogOwner(*CommandForm) : TDialogOwner();
  dialog.ShowCountdown(Kind, Prompt, 60, [](bool OK, int32_t Tag) { SparCountdownAnswer(OK, Tag); },
                       owner);
  dialog.FOKButton->SetVisible(false);
  dialog.FCancelButton->SetLeft(CancelLeft);
}

void SendSpar(uint8_t SubCode, int32_t Opponent) {
  if (MsgSender) MsgSender->SendTournamentCommand(SubCode, IntToLEBytes4(Opponent));
  if (StageCtrl) StageCtrl->FSparInvitePending = 1;
}

}  // namespace

void SparChoiceAnswer(int32_t Choice) {
  if (Choice == 1) {
    if (MouseCursor) MouseCursor->SetShape(1);
    if (CommandForm) CommandForm->FSparKind = 0;
    // The opponent picked on the map is invited by the command menu, which
    // also knows the spar ticket's cursor and the death arena's ticket.
    if (MouseCursor)
      MouseCursor->BeginTargetPick([] {
        if (CommandForm) CommandForm->DuelTargetPicked();
      });
  } else if (Choice == 2) {
    if (!Dorv_TextInputForm) {
      Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(2);
      if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
    }
    Dorv_TextInputForm->ShowInput(GB("请输入对方姓名"), [](bool OK, const std::string& Name) {
      InviteSparByName(OK, Name);
    });
  }
}

void InviteSparOneToOne(int32_t Opponent, bool InGroup) {
  if (CommandForm) CommandForm->FSparKind = 0;
  std::string prompt = GB("等待对方回应中");
  if (!InGroup && SceneCtrl && SceneCtrl->FMapNo == 2807) prompt += GB("，需扣除一张生死帖");
  ShowWaiting(0, prompt, 70);
  SendSpar(0x14, Opponent);
}

void InviteSparByName(bool OK, const std::string& Name) {
  if (!OK) return;
  if (Name.empty()) return Notice("姓名不可为空白");
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  if (!player) return Notice("输入名称错误或玩家不在线上");
  const Twb_Man* own = OwnMan();
  if (own && player->FId == own->FId) return Notice("切磋对象不能是自己");
  // A merchant's figure is known only while he is on the map.
  if (const Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(player->FId)) : nullptr)
    if (IsMerchantCode(man->GetFigure())) return Notice("无法与商人进行切磋");
  if (own && own->FGroup) {
    const Twb_Group* team = GroupManager ? GroupManager->FOwnGroup : nullptr;
    if (!team || team->FLeaderId != own->FId) return Notice("你不是队长");
    if (team->FCount < 1) return Notice("人数不对");
    ShowWaiting(1, GB("等待对方回应中"), 100);
    SendSpar(0x17, player->FId);
    if (CommandForm) CommandForm->FSparKind = 0;
    return;
  }
  InviteSparOneToOne(player->FId, false);
}

void SparCountdownAnswer(bool OK, int32_t Kind) {
  if (OK || !MsgSender) return;
  if (Kind == 0) MsgSender->SendTournamentCommand(0x16, std::string());
  if (Kind == 1) MsgSender->SendTournamentCommand(0x19, std::string());
  // The inviter field carries the kind, 2, as the server has it.
  if (Kind == 2) SendSparInviteAnswer(2, 101);
}
