// The chat, team and emote commands of the command menu: the chat channels
// and lists of tab 1, the team commands of tab 2, the 26 emotes of tab 4,
// and the answer to another leader's team invitation.
#include <algorithm>
#include <iterator>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/chat_lists.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "frame/panel_owner.h"
#include "frame/wb_controlform.h"
#include "frame/command_table.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "skills/windows/StudyWugon.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

using namespace CommandMenu;

namespace {

// Runs the menu's chat, team and emote commands: RunChatCommand turns a command number into a
// channel switch, a list window, a team helper or an emote. Commands aimed at a man only start a
// target pick; the matching TargetPicked method runs later and reads the man then, so the tests at
// the command and those at the pick are separate. Requests leave through MsgSender and most
// refusals are shown with Notice. FEmoteCode carries the chosen emote from the command to its
// pick.
constexpr int32_t EmoteShape = 7;
constexpr int32_t SilentEmote = 4023;
constexpr uint8_t DiceTeamMode = 2;
constexpr int32_t MatchChannels = 3;

bool NoFightScene() { return InRanges(NoFightScenes, SceneMap()); }

bool InHouse() { return InRanges(HouseScenes, SceneMap()); }

bool TeamDiceRuns() { return Commands().Shown(TFeatureWindow::TeamDice); }

// False without an own man or a team, so a player in no team gets the same "not the leader"
// refusal as a plain member.
bool OwnManLeads() {
  const Twb_Man* own = OwnMan();
  const Twb_Group* team = OwnTeam();
  return own && team && team->FLeaderId == own->FId;
}

bool Rides() {
  const Twb_Man* own = OwnMan();
  return own && own->FHorse;
}

// A chat channel on the chat input in use (a panel standing in for the
// control panel, else the control panel), with the talk-target input of
// channel 1.
void SelectChannel(int32_t Channel) {
  if (PanelOwners().Ask(&TPanelOwner::TakeChannel, Channel)) return;
  if (ControlForm && ControlForm->FVisible) ControlForm->SelectChannel(Channel);
}

void FormTeam() {
  if (Rides()) return Notice("骑马不可组队");
  if (NoFightScene()) return Notice("此场景不能使用此指令");
  // In a house this stops only a player who already has a team; one without a team goes on to the
  // remaining tests.
  if (InHouse() && OwnTeam()) return Notice("玩家的家无法组队");
  if ((SceneCtrl && SceneCtrl->IsActionBlocked(0)) || InReservedIdRange()) return;
  if (OwnTeam()) return Notice("无法组队");
  if (!TextInputForm || !CommandForm) return;
  // The answer callback holds a plain pointer to the menu, so it must not run once the menu is
  // gone. Nothing is sent until TeamNameEntered gets the name.
  Twb_CommandForm* menu = CommandForm.get();
  TextInputForm->ShowTextInput(
      GB("请输入队伍名称"),
      [menu](bool OK, const std::string& Name) { menu->TeamNameEntered(OK, Name); },
      TDialogOwner(*menu));
}

void Recruit() {
  if (WideStaffIdRange.Contains(OwnId())) return;
  if (Rides()) return Notice("骑马不可组队");
  if (NoFightScene()) return Notice("此场景不能使用此指令");
  if (!OwnManLeads()) return Notice("你不是队长");
  if (SceneCtrl && SceneCtrl->IsActionBlocked(0)) return;
  PickTarget(PickShape, &Twb_CommandForm::RecruitTargetPicked);
}

void Expel() {
  if (WideStaffIdRange.Contains(OwnId())) return;
  if (Rides()) return Notice("骑马不可组队");
  if (!OwnManLeads()) return Notice("你不是队长");
  PickTarget(PickShape, &Twb_CommandForm::ExpelTargetPicked);
}

void LeaveTeam() {
  if (WideStaffIdRange.Contains(OwnId()) || TeamDiceRuns() || !OwnTeam() || !MsgSender) return;
  // For the leader, leaving goes out as disbanding the whole team.
  if (OwnManLeads())
    MsgSender->SendDisbandTeam();
  else
    MsgSender->SendLeaveTeam();
}

void DisbandTeam() {
  if (WideStaffIdRange.Contains(OwnId()) || TeamDiceRuns()) return;
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::DiceTable) return;
  if (OwnManLeads() && MsgSender) MsgSender->SendDisbandTeam();
}

void TeamDiceGame() {
  if (WideStaffIdRange.Contains(OwnId())) return;
  const Twb_Group* team = OwnTeam();
  if (!OwnManLeads() || !team || team->FCount == 0) return Notice("非队长或无队员");
  const Twb_Man* own = OwnMan();
  // The mask looks at the low six bits only: flags of 0x02 refuse the game, 0x40 alone does not.
  if (DZ_Fight || (own && (own->FKindFlags & 0x3F) != 0)) return Notice("目前无法进行康乐活动");
  if (MsgSender) MsgSender->SendDiceGameMode(DiceTeamMode);
}

}  // namespace

void Twb_CommandForm::RunChatCommand(int32_t Command) {
  const bool matchFlag = Commute && Commute->FUseMatchSocket;
  switch (Command) {
    // The channel is the command less 1000, so 1003 selects channel 3. Channels 1 and 2 are
    // skipped while the match socket is in use.
    case 1000: case 1003: case 1004: case 1006: SelectChannel(Command - 1000); break;
    case 1001: case 1002:
      if (!matchFlag) SelectChannel(Command - 1000);
      break;
    case 1005: SelectChannel(MatchMode() ? 2 : 5); break;
    case 1007: case 1008:
      // The window is made on first use and kept for later calls. Command 1007 opens its page 1
      // and 1008 its page 2.
      if (!Dorv_StopListen) {
        Dorv_StopListen = std::make_unique<TDorv_StopListen>();
        if (MenuHandler) MenuHandler->AddForm(Dorv_StopListen.get());
      }
      Dorv_StopListen->OpenPage(uint8_t(Command - 1006), std::string());
      break;
    case 1009: OpenServerListPopup(255, 101, std::string()); break;
    case 1010: NextChannel(); break;
    case 1011: OpenChannelHotKey(); break;
    case 1012:
      if (OwnId() < GameMasterChannelIdBound) SelectChannel(8);
      break;
    case 2008: FormTeam(); break;
    case 2009: Recruit(); break;
    case 2010: Expel(); break;
    case 2011: LeaveTeam(); break;
    case 2012: DisbandTeam(); break;
    case 2016: TeamDiceGame(); break;
    default:
      if (Command >= 4000 && Command <= 4025 && Command != SilentEmote) {
        // The pick callback takes no argument, so the emote is stored here for EmoteTargetPicked:
        // command 4007 is kept as 7. Number 4023 lies inside the range but does nothing.
        FEmoteCode = uint8_t(Command - 4000);
        PickTarget(EmoteShape, &Twb_CommandForm::EmoteTargetPicked);
      }
      break;
  }
}

void Twb_CommandForm::NextChannel() {
  // A channel of the cycle opens no talk-target input.
  if (!MatchMode() && PanelOwners().Ask(&TPanelOwner::TakeNextChannel)) return;
  if (!ControlForm) return;
  Twb_DlgButton& button = *ControlForm->FChannelButton;
  int32_t channel = button.FChannel;
  if (MatchMode()) {
    // The match channels run 0, 1, 2 and back to 0: from 2 the next would be 3, which reaches
    // MatchChannels.
    channel = channel + 1 >= MatchChannels ? 0 : channel + 1;
  } else {
    if (!ControlForm->FVisible) return;
    channel = NextTickedChannel(channel);
    // When the search comes back to the current channel there is nothing to switch to, and the
    // focus stays where it is.
    if (channel == button.FChannel) return;
  }
  button.SetChannel(channel);
  if (MenuHandler) MenuHandler->FocusControl(ControlForm->FChatInput);
}

void Twb_CommandForm::TeamNameEntered(bool OK, const std::string& Name) {
  // The cart is tested when the name comes back, not when the dialog opens; a name entered while
  // the cart id is not 0 is dropped without a notice.
  if (!OK || (OwnRole && OwnRoleCartId() != 0)) return;
  if (MsgSender) MsgSender->SendCreateTeam(Name);
}

void Twb_CommandForm::RecruitTargetPicked() {
  const Twb_Man* man = PickedMan();
  if (!man || GameMasterIdRange.Contains(man->FId)) return;
  const Twb_Man* own = OwnMan();
  const bool free = !man->FGroup;
  // The man must be somebody else, in no group and within reach. A missing own man or man manager
  // also ends in the refusal below.
  if (own && man != own && free && wb_Mans && wb_Mans->CanReachMan(*man)) {
    if (MsgSender) MsgSender->SendTeamInvite(man->FId);
    return;
  }
  Notice("所选对象无法加入队伍");
}

void Twb_CommandForm::ExpelTargetPicked() {
  const Twb_Man* man = PickedMan();
  if (!man) return;
  const Twb_Man* own = OwnMan();
  const Twb_Group* team = OwnTeam();
  // Membership is a comparison of group pointers. The test of team keeps two men without a group,
  // both null, from counting as members of one team.
  const bool member = team && man->FGroup == team;
  if (man == own || !member) return Notice("所选对象无法加入队伍");
  if (MsgSender) MsgSender->SendExpelTeamMember(man->FId);
}

void Twb_CommandForm::EmoteTargetPicked() {
  const Twb_Man* man = PickedMan();
  // A pick on no man gives target 0 and the emote is still sent. A pick on the own man sends it
  // too, but skips the local DoEmote.
  const int32_t target = man ? man->FId : 0;
  const std::vector<int32_t> ids = wb_Mans ? wb_Mans->CollectIdsInView() : std::vector<int32_t>();
  Twb_Man* own = OwnMan();
  if (own && target != own->FId) own->DoEmote(FEmoteCode, target);
  if (MsgSender) MsgSender->SendEmote(target, FEmoteCode, ids);
}

void Twb_CommandForm::TeamInviteAnswered(bool OK, int32_t Inviter) {
  if (!MsgSender) return;
  if (!OK) return MsgSender->SendTeamInviteAnswer(0, Inviter);
  const Twb_Man* own = OwnMan();
  // An acceptance while riding is turned into a refusal, so the inviter still gets an answer.
  if (own && own->FRiding) {
    MsgSender->SendTeamInviteAnswer(0, Inviter);
    return Notice("骑马不可组队");
  }
  const Twb_Man* inviter = wb_Mans ? wb_Mans->FindMan(Inviter) : nullptr;
  if (inviter && inviter->FCartId != 0) return;
  MsgSender->SendTeamInviteAnswer(1, Inviter);
  if (StudyWugon) {
    if (MenuHandler) {
      // The modal state is lifted before the form is disposed of. release() hands the pointer to
      // MenuHandler, so the unique_ptr does not delete the form as well; without a handler reset()
      // deletes it directly.
      MenuHandler->SetModal(false, StudyWugon.get());
      MenuHandler->DisposeForm(StudyWugon.release());
    } else {
      StudyWugon.reset();
    }
    if (SceneCtrl) SceneCtrl->EndEffect();
  }
}
