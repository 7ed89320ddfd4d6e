// Receive handlers of teams and organisations. A team lives twice: in the
// party directory over every player the client knows and as the teams of
// characters on the current map, and every team message keeps both in step.
// Message 47 also carries the title holders, the players drawn with an aura,
// the top organisation and the sects' post holders and contest; the
// directories draw that state, these handlers only store it.
#include <algorithm>
#include <cstring>
#include <string>

#include "chat/mirt_editmailform.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "role/wb_infoform.h"
#include "scene/wb_scene.h"
#include "skills/windows/StudyWugon.h"
#include "trade/Mirt_Store.h"
#include "ui/wb_dialogs.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "social/org/receive_handlers.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

Twb_Player* PlayerOf(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

Twb_Party* PartyOf(int16_t Id) {
  return PartyManager ? PartyManager->GetParty(PartyManager->IndexOf(uint16_t(Id))) : nullptr;
}

bool OnThisMap(int32_t Id) { return wb_Mans && wb_Mans->FindMan(Id); }

bool IsOwnId(int32_t Id) { return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FId == Id; }

void OrgNotice(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 0);
}

// Every id these messages carry is a character id: a negative one is a
// range error (BodyId), which drops the rest of its message only. Each
// handler reads its ids before it changes anything.

// Message 42: [leader:4][party:2][name]. A party of that id is replaced; a
// full directory stores no party, yet the leader's party id and his team are
// still set.
void RecvTeamFormed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t leaderId = BodyId(Body, 0);
  const uint16_t partyId = BodyWord(Body, 4);
  const std::string name = Body.substr(6);
  Twb_Player* leader = PlayerOf(leaderId);
  if (PartyManager)
    if (Twb_Party* party = PartyManager->GetParty(PartyManager->Add(partyId)))
      party->SetLeaderAndName(leader, name);
  if (leader) leader->FPartyId = int16_t(partyId);
  if (GroupManager && OnThisMap(leaderId)) GroupManager->CreateGroup(leaderId, name);
}

// Message 43: [leader:4], the team is dissolved.
void RecvTeamDisbanded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t leaderId = BodyId(Body, 0);
  if (const Twb_Player* leader = PlayerOf(leaderId))
    if (PartyManager) PartyManager->Remove(uint16_t(leader->FPartyId));
  if (GroupManager && OnThisMap(leaderId)) GroupManager->RemoveGroup(leaderId);
}

// The member's character leaves his team on the map; the own character is
// told why.
void LeaveTeamOnThisMap(int32_t MemberId, const char* OwnNotice) {
  if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(MemberId) : nullptr; man && man->FGroup)
    man->FGroup->RemoveMember(MemberId);
  if (IsOwnId(MemberId)) OrgNotice(GB(OwnNotice));
}

// Message 44: [member:4], expelled from his team.
void RecvTeamKick(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyId(Body, 0);
  if (const Twb_Player* member = PlayerOf(memberId))
    if (Twb_Party* party = PartyOf(member->FPartyId)) party->RemoveMember(memberId);
  LeaveTeamOnThisMap(memberId, "你已被踢出队伍");
}

// Message 45: [member:4], he leaves his team; a leaving leader ends the
// party (a party without a leader record has no leader to leave). His team
// on the map is the team manager's to end.
void RecvTeamLeave(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyId(Body, 0);
  if (const Twb_Player* member = PlayerOf(memberId))
    if (Twb_Party* party = PartyOf(member->FPartyId)) {
      if (party->FLeaderId != 0 && party->FLeaderId == memberId)
        PartyManager->Remove(party->FId);
      else
        party->RemoveMember(memberId);
    }
  LeaveTeamOnThisMap(memberId, "你已经离开队伍");
}

// Message 46: [inviter:4], a team leader invites the own character. An
// inviter the own man cannot walk to is refused at once; a merchant figure,
// an inviter off the map or a busy scene or window answers nothing (the
// server lets the invitation lapse); a leader's invitation asks the player
// in the shared confirmation, placed at random so that a flood of them does
// not stack on one spot.
void RecvTeamInvite(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t inviterId = BodyId(Body, 0);
  if (!wb_Mans || !wb_Mans->CanReach(inviterId)) {
    if (MsgSender) MsgSender->SendTeamInviteAnswer(0, inviterId);
    return;
  }
  if (wb_Mans->MyRole && InfoWindow::IsMerchantFigure(wb_Mans->MyRole->GetLook())) return;
  const Twb_Man* inviter = wb_Mans->FindMan(inviterId);
  if (!inviter) return;
  if ((SceneCtrl && SceneCtrl->FEffectBusy) || StudyWugon || MirtStoreForm || ComChooseForm2) {
    OrgNotice(inviter->GetName() + GB("邀你加入队伍失败"));
    return;
  }
  if (!inviter->FIsGroupLeader || !OKCancelForm) return;
  const Twb_Group* team = GroupManager ? GroupManager->FindGroup(inviterId) : nullptr;
  OKCancelForm->SetLeft(150 + Random(350));
  OKCancelForm->SetTop(100 + Random(200));
  const std::string prompt = (team ? team->FName : std::string()) + GB("小队队长") + inviter->GetName() +
                             GB(" 想邀你加入队伍，接受吗？");
  OKCancelForm->ShowConfirm(inviterId, prompt, [](bool OK, int32_t Inviter) {
    if (CommandForm) CommandForm->TeamInviteAnswered(OK, Inviter);
  });
}

// Message 47 sub-code 1: [1][player:4][leader:4], the player joins the
// leader's party, and his team on the map when both are here (only then is
// anybody told). Nothing happens for a player without a record.
void RecvTeamJoined(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t playerId = BodyId(Body, 1), leaderId = BodyId(Body, 5);
  Twb_Player* player = PlayerOf(playerId);
  if (!player) return;
  const Twb_Player* leader = PlayerOf(leaderId);
  player->FPartyId = leader ? leader->FPartyId : 0;
  if (Twb_Party* party = leader ? PartyOf(leader->FPartyId) : nullptr) party->AddMember(*player);
  Twb_Group* team = GroupManager ? GroupManager->FindGroup(leaderId) : nullptr;
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(playerId) : nullptr;
  if (!team || !man) return;
  team->AddMember(*man);
  if (IsOwnId(playerId)) {
    OrgNotice(GB("你已经加入队伍"));
  } else if (team == GroupManager->FOwnGroup) {
    OrgNotice(player->GetName() + GB(" 加入你方队伍"));
  }
}

// Message 47 sub-code 2: [2][player:4][leader:4], the player refused the
// own character's invitation.
void RecvTeamRefused(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t refuserId = BodyId(Body, 1), inviterId = BodyId(Body, 5);
  const Twb_Player* player = PlayerOf(refuserId);
  if (player && IsOwnId(inviterId)) OrgNotice(player->GetName() + GB(" 拒绝加入你的队伍"));
}

// Message 90: sub-code 3 carries seven new base attributes for the creation
// window; outside character creation it does nothing.
void RecvOrgDismissVote(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty() || Body[0] != 3 || Body.size() < 8 || !Stage.FNewRoleForm) return;
  std::memcpy(Stage.FBaseAttributes, Body.data() + 1, 7);
  Stage.FNewRoleForm->ResetAttributes();
}

// The whole ids after the sub-code, up to Most, into the first places of
// Ids; the places the message does not reach keep their ids (a trailing
// partial id is not one). A first id of 0 is kept as 1.
template <size_t Most>
void ReadTitleIds(const std::string& Body, int32_t (&Ids)[Most]) {
  const size_t n = std::min(BodyRecords(Body, 1, 4), Most);
  for (size_t i = 0; i < n; ++i) {
    Ids[i] = BodyId(Body, 1 + 4 * i);
    if (i == 0 && Ids[0] == 0) Ids[0] = 1;
  }
}

void OnWorldTitles(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) ReadTitleIds(Body, PlayerManager->FWorldTitleIds);
}

void OnTitleHolderChange(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t on = BodyByte(Body, 1);
  if (PlayerManager) PlayerManager->ChangeTitleHolder(on);
}

void OnAuraHolders(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) ReadTitleIds(Body, PlayerManager->FAuraIds);
}

void OnFigureRanks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) ReadTitleIds(Body, PlayerManager->FFigureRankIds);
}

// The players drawn with the list aura: every whole id after the sub-code,
// at most 256.
void OnAuraList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!PlayerManager) return;
  constexpr size_t MostListed = 256;
  const size_t n = std::min(BodyRecords(Body, 1, 4), MostListed);
  PlayerManager->FAuraList.clear();
  for (size_t i = 0; i < n; ++i) PlayerManager->FAuraList.push_back(BodyId(Body, 1 + 4 * i));
}

// Message 47 sub-code 3: [3][organisation:2], the top organisation.
void OnTopOrg(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OrgManager) OrgManager->FTopOrgId = BodyWord(Body, 1);
}

// Message 47 sub-code 5: the holders of the sects' titled posts.
void OnPostHolders(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (FactionManager) FactionManager->ReadPostHolders(Body.substr(1));
}

// Message 47 sub-code 6: [6][1 open | 2 closed], the sect contest.
void OnSectContest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t state = BodyByte(Body, 1);
  if (FactionManager && (state == 1 || state == 2)) FactionManager->FContestOpen = state == 1;
}

// Message 47 sub-code 7: [7][1 set | 2 clear][sect:2], a contest sect's flag.
void OnContestSectFlag(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t state = BodyByte(Body, 1);
  const uint16_t sect = BodyWord(Body, 2);
  if (!FactionManager || (state != 1 && state != 2)) return;
  for (auto& entry : FactionManager->FContestSects)
    if (entry.SectId == sect) entry.Flag = state == 1;
}

// Message 79: [founder:4][organisation:2][name], an organisation founded.
// A full directory adds none, yet a record of that id takes name and founder.
void RecvOrgFounded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t founder = BodyInt32(Body, 0);
  const uint16_t org = BodyWord(Body, 4);
  const std::string name = BodyRest(Body, 6);
  if (Twb_Player* player = PlayerOf(founder)) player->FOrgId = org;
  if (!OrgManager) return;
  OrgManager->Add(int16_t(org));
  if (Twb_Organization* record = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(org)))) {
    record->FName = name.substr(0, 20);
    record->FMembers[0] = {founder, 1};
  }
}

// Message 133: [player:4][organisation:2][text], an organisation dissolved.
void RecvOrgDissolved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t org = BodyWord(Body, 4);
  if (OrgManager) OrgManager->Remove(int16_t(org));
  if (PlayerManager) PlayerManager->ClearOrgId(org);
}

// Message 173 sub-code 17: [17][surviving:2][merged:2], two organisations
// merged.
void OnOrgMerged(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t surviving = BodyWord(Body, 1), merged = BodyWord(Body, 3);
  if (OrgManager) OrgManager->Remove(int16_t(merged));
  if (PlayerManager) PlayerManager->ReplaceOrgId(merged, surviving);
}

}  // namespace

void Social::RegisterOrgHandlers(ReceiveTable& Table) {
  Table.Register(42, "RecvTeamFormed", RecvTeamFormed);
  Table.Register(43, "RecvTeamDisbanded", RecvTeamDisbanded);
  Table.Register(44, "RecvTeamKick", RecvTeamKick);
  Table.Register(45, "RecvTeamLeave", RecvTeamLeave);
  Table.Register(46, "RecvTeamInvite", RecvTeamInvite);
  // Message 47: joining a team (1, 2), the top organisation (3), the title
  // holders and the players drawn with an aura (4, 8-11), the sects' post
  // holders and contest (5-7).
  SubcodeTable& social = Table.Subcodes(47);
  social.Register(1, 1, "RecvTeamJoined", RecvTeamJoined);
  social.Register(2, 2, "RecvTeamRefused", RecvTeamRefused);
  social.Register(3, 3, "OnTopOrg", OnTopOrg);
  social.Register(4, 4, "OnWorldTitles", OnWorldTitles);
  social.Register(5, 5, "OnPostHolders", OnPostHolders);
  social.Register(6, 6, "OnSectContest", OnSectContest);
  social.Register(7, 7, "OnContestSectFlag", OnContestSectFlag);
  social.Register(8, 8, "OnTitleHolderChange", OnTitleHolderChange);
  social.Register(9, 9, "OnAuraHolders", OnAuraHolders);
  social.Register(10, 10, "OnFigureRanks", OnFigureRanks);
  social.Register(11, 11, "OnAuraList", OnAuraList);
  social.Placeholder(0, 0, "RecvSocialUpdate");
  social.Placeholder(12, 255, "RecvSocialUpdate");
  for (int code : {78, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  Table.Register(79, "RecvOrgFounded", RecvOrgFounded);
  Table.Register(90, "RecvOrgDismissVote", RecvOrgDismissVote);
  Table.Register(133, "RecvOrgDissolved", RecvOrgDissolved);
  // The compose window that 152 opens is the mail editor's.
  Table.Register(152, "RecvOrgMassMail", RecvOrgMassMail);
  SubcodeTable& diplomacy = Table.Subcodes(173);
  diplomacy.Placeholder(0, 16, "RecvOrgDiplomacy");
  diplomacy.Register(17, 17, "OnOrgMerged", OnOrgMerged);
  diplomacy.Placeholder(18, 255, "RecvOrgDiplomacy");
}
