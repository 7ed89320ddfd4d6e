// The answers to the questions the receive handlers ask through the shared
// dialogs: each turns the player's answer into a request or asks again.
// Rejected names never reach the server.
#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"

namespace {

// LE4(tag) followed by the answer byte: 1 OK, 2 Cancel.
std::string TagAnswer(int32_t Tag, bool OK) { return IntToLEBytes4(Tag) + char(OK ? 1 : 2); }

// Maps where no spar may be accepted.
bool IsNoSparMap(int32_t Map) {
  static const int32_t Maps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                 4385, 5102, 5202, 6460, 6461, 6462, 17108};
  for (int32_t map : Maps)
    if (map == Map) return true;
  return false;
}

// The input form is shared by all prompts here, so an answer that ends a prompt asked without
// Cancel must show the button again for the next one.
void SetPromptCancelShown(bool Shown) {
  if (TextInputForm) TextInputForm->FCancelButton->SetVisible(Shown);
}

}  // namespace

void Twb_StageCtrl::AnswerShipQuestion(bool OK, int32_t Tag) {
  // The tag goes back to the server as it came: tag 7 with OK becomes 07 00 00 00 01.
  if (Tag < 0 || !MsgSender) return;
  MsgSender->SendShipCommand(14, TagAnswer(Tag, OK));
}

void Twb_StageCtrl::AnswerSectInvite(bool OK, int32_t Tag) {
  if (Tag < 0 || !MsgSender) return;
  MsgSender->SendFactionCommand(32, TagAnswer(Tag, OK));
}

// Turns the player's OK into the answer that is really sent. An own man with a merchant figure
// refuses only when the tag is his own id, while a no-spar map refuses for everybody. A missing
// man or scene refuses nothing.
bool Twb_StageCtrl::AcceptsInvite(bool OK, int32_t Tag) const {
  if (!OK) return false;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (Tag == FOwnId && own && IsMerchantCode(own->GetFigure())) return false;
  return !(SceneCtrl && IsNoSparMap(SceneCtrl->FMapNo));
}

void Twb_StageCtrl::AnswerTournamentInvite(bool OK, int32_t Tag) {
  if (Tag < 0 || !MsgSender || !CommandForm) return;
  // A yes that AcceptsInvite turns down is still sent, as answer 2, so the server does get a
  // reply.
  const bool accept = AcceptsInvite(OK, Tag);
  if (CommandForm->FSparKind == 0) MsgSender->SendTournamentCommand(21, TagAnswer(Tag, accept));
  if (CommandForm->FSparKind == 1) MsgSender->SendTournamentCommand(24, TagAnswer(Tag, accept));
}

void Twb_StageCtrl::AnswerSparInvite(bool OK, int32_t Tag) {
  if (Tag < 0) return;
  // The same answer values as in TagAnswer: 1 accepts, 2 refuses.
  SendSparInviteAnswer(Tag, AcceptsInvite(OK, Tag) ? 1 : 2);
}

void Twb_StageCtrl::AskRename() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(GB("您的姓名跟其他的玩家重复，必须更名"),
                               [this](bool OK, const std::string& Text) { OnRenameAnswer(OK, Text); });
  SetPromptCancelShown(false);
}

void Twb_StageCtrl::OnRenameAnswer(bool OK, const std::string& Text) {
  if (!OK) {
    SetPromptCancelShown(true);
    return;
  }
  // The cut comes before the checks, so the text checked is the text sent. If it splits a
  // double-byte character, as with one letter followed by eight pairs, the lone lead byte makes
  // IsNameTextAllowed refuse the name.
  const std::string name = Text.substr(0, 16);
  if (Twb_CommandForm::IsNameWithoutBlanks(name) && Trim(name) != GB("系统") &&
      IsNameTextAllowed(name) && !HasDirtyWord(name)) {
    if (MsgSender) MsgSender->SendFamily94(18, 0, 0, name);
    SetPromptCancelShown(true);
    return;
  }
  Notice(GB("请输入正确玩家姓名"));
  // Opens the prompt again with Cancel hidden; the button returns with an accepted name.
  AskRename();
}

void Twb_StageCtrl::AskSectName() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(GB("请输入要创立门派的名字"), [this](bool OK, const std::string& Text) {
    OnSectNameAnswer(OK, Text);
  });
  TextInputForm->FEditor->SetMaxLength(16);
}

void Twb_StageCtrl::OnSectNameAnswer(bool OK, const std::string& Text) {
  if (TextInputForm) TextInputForm->FEditor->SetMaxLength(16);
  if (!OK) return;
  if (Text.empty()) {
    Notice(GB("门派名称不能空白"));
    AskSectName();
    return;
  }
  // The filter sees the whole text before the cut below, so a listed word behind the eighth byte
  // still refuses the name.
  if (HasDirtyWord(Text)) {
    Notice(GB("请输入正确名称"));
    AskSectName();
    return;
  }
  // Eight bytes hold four double-byte characters.
  const std::string name = Text.substr(0, 8);
  if (!Twb_FactionManager::IsReservedSectName(Trim(name)) && IsNameAllowed(name)) {
    if (MsgSender) MsgSender->SendFactionCommand(1, name);
    return;
  }
  // Unlike the two refusals above, this one does not open the prompt again.
  Notice(GB("请输入适用名称"));
}

void Twb_StageCtrl::AskChildName() {
  if (!TextInputForm) return;
  TextInputForm->ShowTextInput(GB("请为小孩取名"), [this](bool OK, const std::string& Text) {
    OnChildNameAnswer(OK, Text);
  });
}

void Twb_StageCtrl::OnChildNameAnswer(bool OK, const std::string& Text) {
  if (OK && !IsNameAllowed(Text)) {
    Notice(GB("请输入适当的名字"));
    AskChildName();
    // Once a name has been refused, the repeated prompt has no Cancel.
    SetPromptCancelShown(false);
    return;
  }
  // The number goes low byte first: 0x0102 is sent as 02 01, with the name right behind it.
  if (OK && MsgSender) MsgSender->SendChildCommand(23, WordToLEBytes2(FChildNumber) + Text);
  // Reached by a sent name and by Cancel alike.
  SetPromptCancelShown(true);
}

void Twb_StageCtrl::ShowPkAgreement() {
  if (FPkAgreed) return;
  TallConfirmForm().ShowConfirm(
      0,
      GB("本游戏为自由PK游戏，在游戏各区域均有被PK危险，若继续游戏，则表示您接受机制；如您不同意，"
         "请关闭游戏。"),
      [](bool OK, int32_t Tag) {
        // CommandForm is looked up when the player answers, not when the box opens.
        if (CommandForm) CommandForm->FreePkNoticeAnswered(OK, Tag);
      });
}

void Twb_StageCtrl::RemoveQuestItems() {
  if (!OwnRole) return;
  // Both ends count, which makes 25 codes with one call each. The call takes a single piece: of
  // two pieces of 53818 one is left.
  for (uint16_t item = 53818; item <= 53842; ++item) OwnRole->RemoveItemsInState(item, 0, 1);
}
