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
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "ui/wb_dialogs.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "shell/wb_stage_type.h"
#include "social/org/org_invite_form.h"
#include "social/org/org_member_form.h"
#include "social/org/org_online_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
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
  // A founding for a leader whose team is already on the map (made when he
  // came into view, or by an earlier founding) replaces that team, as the
  // party above is replaced: two teams of one key would leave the second
  // unreachable by every lookup, and its members pointing at a stale team.
  if (GroupManager && OnThisMap(leaderId)) {
    GroupManager->RemoveGroup(leaderId);
    GroupManager->CreateGroup(leaderId, name);
  }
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
void RecvTeamInvite(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const int32_t inviterId = BodyId(Body, 0);
  if (!wb_Mans || !wb_Mans->CanReach(inviterId)) {
    if (MsgSender) MsgSender->SendTeamInviteAnswer(0, inviterId);
    return;
  }
  if (wb_Mans->MyRole && IsMerchantCode(wb_Mans->MyRole->GetLook())) return;
  const Twb_Man* inviter = wb_Mans->FindMan(inviterId);
  if (!inviter) return;
  if ((SceneCtrl && SceneCtrl->FEffectBusy) || Stage.IsBusyWindowOpen()) {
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

// --- Organisations ---------------------------------------------------------

bool IsOwnRole(int32_t Id) { return OwnRole && OwnRole->FId == Id; }

uint16_t OwnOrgId() { return OwnRole ? OwnRole->GetOrgId() : 0; }

// Organisation 0 is none: a player outside every organisation has no own one.
bool IsOwnOrg(uint16_t Id) { return Id != 0 && Id == OwnOrgId(); }

Twb_Organization* OrgOf(uint16_t Id) {
  return OrgManager ? OrgManager->GetOrg(OrgManager->IndexOf(int16_t(Id))) : nullptr;
}

// The own character's organisation changes in his player record, through
// the own character.
void SetOrgOf(int32_t PlayerId, Twb_Player* Player, uint16_t Org) {
  if (Player) Player->FOrgId = Org;
  if (IsOwnRole(PlayerId)) OwnRole->SetOrgId(Org);
}

// Message 78: [recommender:4][recommended:4].
void RecvOrgRecommend(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t recommender = BodyId(Body, 0), recommended = BodyId(Body, 4);
  if (!OwnRole) return;
  if (IsOwnRole(recommender)) {
    OwnRole->FRecommendRight = 0;
    OrgNotice(GB("推举成功"));
  } else if (IsOwnRole(recommended)) {
    OwnRole->FRecommendation = uint8_t(OwnRole->FRecommendation + 1);
    OrgNotice(GB("有人推举你，目前举荐值是") + std::to_string(OwnRole->FRecommendation));
  }
}

// Message 79: [founder:4][organisation:2][name], an organisation founded.
// A full directory adds none, yet a record of that id takes name and founder.
void RecvOrgFounded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t founder = BodyId(Body, 0);
  const uint16_t org = BodyWord(Body, 4);
  const std::string name = BodyRest(Body, 6);
  if (IsOwnRole(founder)) OwnRole->FRecommendation = 0;
  Twb_Player* player = PlayerOf(founder);
  SetOrgOf(founder, player, org);
  if (!OrgManager) return;
  OrgManager->Add(int16_t(org));
  if (Twb_Organization* record = OrgOf(org)) {
    record->FName = name.substr(0, 20);
    record->FMembers[0] = {founder, 1};
  }
  if (player) OrgNotice(player->GetName() + GB("创立") + name + GB("组织"));
}

// Message 80: [old leader:4][new leader:4][organisation:2]. The new leader
// leaves any place he held for the first.
void RecvOrgLeaderHandover(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t oldLeader = BodyId(Body, 0), newLeader = BodyId(Body, 4);
  Twb_Organization* org = OrgOf(BodyWord(Body, 8));
  if (!org) return;
  for (auto& place : org->FMembers)
    if (place.PlayerId == newLeader) place.PlayerId = 0;
  org->FMembers[0].PlayerId = newLeader;
  const Twb_Player* from = PlayerOf(oldLeader);
  const Twb_Player* to = PlayerOf(newLeader);
  if (from && to)
    OrgNotice(GB("「") + org->FName + GB("」的") + from->GetName() + GB("将帮主的位置让给") + to->GetName());
}

// Message 81: [member:4][rank][organisation:2]. Rank 5 is the plain member
// rank and holds no place: it frees the member's places (their rank values
// stay until the place is taken again). Ranks 1-4 change his places, or give
// a member without one the first free place.
void RecvOrgRankChanged(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyId(Body, 0);
  const uint8_t rank = BodyByte(Body, 4);
  const uint16_t orgId = BodyWord(Body, 5);
  Twb_Player* member = PlayerOf(memberId);
  SetOrgOf(memberId, member, orgId);
  Twb_Organization* org = OrgOf(orgId);
  if (!org) return;
  bool held = false;
  for (auto& place : org->FMembers) {
    if (place.PlayerId != memberId || memberId == 0) continue;
    held = true;
    if (rank == 5)
      place.PlayerId = 0;
    else
      place.Rank = rank;
  }
  if (!held && rank >= 1 && rank <= 4)
    for (auto& place : org->FMembers)
      if (place.PlayerId == 0) {
        place = {memberId, rank};
        break;
      }
  if (!IsOwnOrg(orgId)) return;
  const std::string name = member ? member->GetName() : (SceneCtrl ? SceneCtrl->FRankChangeName : std::string());
  OrgNotice(name + GB("在帮里的位阶改变"));
}

// A little-endian int64 of the body (a range error when cut short).
int64_t OrgBodyInt64(const std::string& Body, size_t Offset) {
  return int64_t(uint64_t(uint32_t(BodyInt32(Body, Offset))) | uint64_t(uint32_t(BodyInt32(Body, Offset + 4))) << 32);
}

// Message 82: [own money:4][organisation money:8].
void RecvOrgMoney(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t own = BodyInt32(Body, 0);
  const int64_t orgMoney = OrgBodyInt64(Body, 4);
  if (OwnRole) OwnRole->FMoney = uint32_t(own);
  OrgNotice(GB("目前尚余：") + std::to_string(own) + " " + GB("组织尚余：") + std::to_string(orgMoney));
}

// Message 83: [giver:4][receiver:4][title].
void RecvOrgTitleGiven(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t giverId = BodyId(Body, 0), receiverId = BodyId(Body, 4);
  const Twb_Player* giver = PlayerOf(giverId);
  const Twb_Player* receiver = PlayerOf(receiverId);
  if (giver && receiver)
    OrgNotice(giver->GetName() + GB("赠与") + receiver->GetName() + "'" + BodyRest(Body, 8) + "'" + GB("封号"));
}

// Message 85: [player:4][answer][organisation:2].
void RecvOrgJoinAnswer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t playerId = BodyId(Body, 0);
  const uint8_t answer = BodyByte(Body, 4);
  const uint16_t orgId = BodyWord(Body, 5);
  Twb_Player* player = PlayerOf(playerId);
  if (answer == 0) {
    if (player) OrgNotice(player->GetName() + GB("拒绝加入组织"));
  } else if (answer == 1) {
    SetOrgOf(playerId, player, orgId);
    if (player && IsOwnOrg(orgId)) OrgNotice(player->GetName() + GB("同意加入组织"));
  }
}

// Message 86: [expeller:4][expelled:4]. The member places stay: the leader
// gives them anew.
void RecvOrgExpel(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t expellerId = BodyId(Body, 0), expelledId = BodyId(Body, 4);
  const Twb_Player* expeller = PlayerOf(expellerId);
  Twb_Player* expelled = PlayerOf(expelledId);
  if (expeller && IsOwnOrg(expeller->FOrgId)) {
    std::string name = expelled ? expelled->GetName() : std::string();
    if (!expelled && IsOwnRole(expellerId) && SceneCtrl) name = SceneCtrl->FRankChangeName;
    OrgNotice(expeller->GetName() + GB("将") + name + GB("逐出组织"));
  }
  if (expelled) SetOrgOf(expelledId, expelled, 0);
}

// Message 87: [member:4], he leaves his organisation and its places.
void RecvOrgLeave(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyId(Body, 0);
  Twb_Player* member = PlayerOf(memberId);
  if (!member) return;
  if (Twb_Organization* org = OrgOf(member->FOrgId))
    for (auto& place : org->FMembers)
      if (place.PlayerId == memberId) place = {};
  if (IsOwnOrg(member->FOrgId)) OrgNotice(member->GetName() + GB("已经脱离组织"));
  SetOrgOf(memberId, member, 0);
}

// Message 90 by sub-code: 1 and 2 the own vote to dismiss the leader cast
// and withdrawn; 3 seven base attributes for the creation window (outside
// character creation nothing).
void RecvOrgDismissVote(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (sub == 1 || sub == 2) {
    const Twb_Player* own = OwnRole ? PlayerOf(OwnRole->FId) : nullptr;
    OrgNotice((own ? own->GetName() : std::string()) + GB(sub == 1 ? "投下罢免票" : "撤销罢免"));
  } else if (sub == 3 && Stage.FNewRoleForm) {
    const std::string attributes = BodyBytes(Body, 1, 7);
    std::memcpy(Stage.FBaseAttributes, attributes.data(), 7);
    Stage.FNewRoleForm->ResetAttributes();
  }
}

// Message 91: [dismissed leader:4][successor:4][organisation:2].
void RecvOrgLeaderDismissed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t dismissed = BodyId(Body, 0), successor = BodyId(Body, 4);
  Twb_Organization* org = OrgOf(BodyWord(Body, 8));
  if (!org) return;
  for (auto& place : org->FMembers)
    if (place.PlayerId == successor) {
      place = {};
      break;
    }
  for (auto& place : org->FMembers)
    if (place.PlayerId == dismissed) {
      place = {successor, 1};
      break;
    }
  const Twb_Player* from = PlayerOf(dismissed);
  const Twb_Player* to = PlayerOf(successor);
  if (from && to) OrgNotice(from->GetName() + GB("的帮主位置被罢免，由") + to->GetName() + GB("来继任"));
}

// Message 133: [player:4][organisation:2][name], an organisation dissolved:
// every known member loses it, the own character too.
void RecvOrgDissolved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t dissolver = BodyId(Body, 0);
  const uint16_t org = BodyWord(Body, 4);
  if (OrgManager) OrgManager->Remove(int16_t(org));
  if (PlayerManager) PlayerManager->ClearOrgId(org);
  if (const Twb_Player* player = PlayerOf(dissolver))
    OrgNotice(player->GetName() + GB("解散") + GB("了") + BodyRest(Body, 6) + GB("组织"));
}

// Message 84: [inviter:4][profile], an invitation to join an organisation;
// ignored while one is open.
void RecvOrgInvite(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t inviterId = BodyId(Body, 0);
  if (AskJoinOrgForm) return;
  const Twb_Player* inviter = PlayerOf(inviterId);
  AskJoinOrgForm = std::make_unique<Twb_AskJoinOrgForm>();
  if (MenuHandler) MenuHandler->AddForm(AskJoinOrgForm.get());
  AskJoinOrgForm->Open((inviter ? inviter->GetName() : std::string()) + "@#@" + BodyRest(Body, 4),
                       [](bool OK, const std::string& Name) {
                         if (OrgManager) OrgManager->OnJoinAnswer(OK, Name);
                       });
}

// Message 92: the members online, in their window; ignored while it is open.
void RecvOrgOnlineMembers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OrgManOnLine) return;
  OrgManOnLine = std::make_unique<Twb_OrgManOnLine>();
  if (MenuHandler) MenuHandler->AddForm(OrgManOnLine.get());
  OrgManOnLine->Open(Body);
}

// Message 88: [figure 1:2][figure 2:8][figure 3:2][entries], the rank list in
// its window; ignored while it is open.
void RecvOrgRankList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (ViewOrgRankForm) return;
  const uint16_t figure1 = BodyWord(Body, 0), figure3 = BodyWord(Body, 10);
  const int64_t figure2 = OrgBodyInt64(Body, 2);
  ViewOrgRankForm = std::make_unique<Twb_ViewOrgRankForm>();
  if (MenuHandler) MenuHandler->AddForm(ViewOrgRankForm.get());
  ViewOrgRankForm->FFigure1 = figure1;
  ViewOrgRankForm->FFigure2 = figure2;
  ViewOrgRankForm->FFigure3 = figure3;
  ViewOrgRankForm->Open(BodyRest(Body, 12), [](bool OK, const std::string& Button) {
    if (OK && OrgManager) OrgManager->OnRulesButton(Button);
  });
}

// Message 89: the rules in their window; ignored while it is open.
void RecvOrgRules(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OrgRuleForm) return;
  OrgRuleForm = std::make_unique<Twb_OrgRuleForm>();
  if (MenuHandler) MenuHandler->AddForm(OrgRuleForm.get());
  OrgRuleForm->Open(Body, [](bool OK, const std::string& Button) {
    if (OK && OrgManager) OrgManager->OnRankListButton(Button);
  });
}

// --- Message 173: diplomacy and merging -------------------------------------

// The merge answer: Cancel refuses; OK asks the own password, which goes
// out as typed.
void SendMergeRefusal() {
  if (MsgSender && StageCtrl) MsgSender->SendOrgMerge(6, StageCtrl->FMergeLeaderId, std::string());
}

void OnOrgMergePassword(bool OK, const std::string& Password) {
  if (!OK) return SendMergeRefusal();
  if (MsgSender && StageCtrl) MsgSender->SendOrgMerge(5, StageCtrl->FMergeLeaderId, Password);
}

void AnswerOrgMergePrompt(bool OK, const std::string&) {
  if (!OK) return SendMergeRefusal();
  if (TextInputForm) TextInputForm->ShowTextInput(GB("欲合并组织请输入密码"), OnOrgMergePassword);
}

std::string MemberCountText(uint16_t Count) {
  return "(" + GB("人数") + ":" + std::to_string(Count) + GB("人") + ")";
}

// 11: [count:2][leader:4][name], another leader proposes to absorb the own
// organisation; only while the player allows such proposals.
void OnOrgMergeProposal(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (GameSet && !GameSet->AllowOrgMerge()) return;
  const uint16_t count = BodyWord(Body, 1);
  const int32_t leaderId = BodyId(Body, 3);
  const std::string name = BodyRest(Body, 7);
  Stage.FMergeLeaderId = leaderId;
  if (!OKCancelForm) return;
  if (OKCancelForm->FVisible && MenuHandler) MenuHandler->SetModal(false, OKCancelForm.get());
  const Twb_Player* leader = PlayerOf(leaderId);
  OKCancelForm->ShowConfirmKey(std::string(),
                               name + GB("组织") + MemberCountText(count) + GB("的") + GB("帮主") +
                                   (leader ? leader->GetName() : std::string()) +
                                   GB("询问你是否愿意合并组织?(合并后你的组织会消失!!!)"),
                               AnswerOrgMergePrompt);
}

// 12-15: the merge's outcome.
void OnOrgMergeResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 12:
      OrgNotice(GB("你的组织与") + BodyRest(Body, 3) + MemberCountText(BodyWord(Body, 1)) + GB("组织") + GB("合并"));
      break;
    case 13: OrgNotice(GB("双方组织合并后的人数超过最大上限,合并失败!")); break;
    case 14: OrgNotice(GB("对方帮主不在线上,无法合并组织")); break;
    case 15: OrgNotice(BodyRest(Body, 1) + GB("组织") + GB("拒绝与你们合并")); break;
    default: break;
  }
}

// 17: [17][absorbing:2][absorbed:2], two organisations merged; both must be
// known.
void OnOrgMerged(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t surviving = BodyWord(Body, 1), merged = BodyWord(Body, 3);
  const Twb_Organization* absorbing = OrgOf(surviving);
  const Twb_Organization* absorbed = OrgOf(merged);
  if (!absorbing || !absorbed) return;
  const std::string notice = absorbing->FName + GB("组织") + GB("合并") + GB("了") + absorbed->FName + GB("组织");
  OrgManager->Remove(int16_t(merged));
  if (PlayerManager) PlayerManager->ReplaceOrgId(merged, surviving);
  OrgNotice(notice);
}

// 16: the own organisation's ranked members: the expulsion window's pick
// list while it asked for them, else the member list.
void OnOrgMemberRanks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string entries = BodyRest(Body, 1);
  if (SceneCtrl && SceneCtrl->FExpelOpen) {
    SceneCtrl->FExpelOpen = 0;
    OpenItemListPopup(0, 14, entries);
    return;
  }
  ShowOrgMemberRanks(entries);
}

// The diplomacy rows: war, aid, truce and alliance asked (1-3, 8), answered
// (4-7), an alliance ended (9). The other organisation's name follows the
// sub-code, or the answer byte of 4-7 and 18 up.
void OnOrgDiplomacy(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const bool answered = (sub >= 4 && sub <= 7) || sub >= 18;
  const std::string name = BodyRest(Body, answered ? 2 : 1);
  const std::string answer = answered && BodyByte(Body, 1) == 1 ? GB("接受") : GB("不接受");
  const uint8_t pending = CommandForm ? CommandForm->FOrgWarPending : 0;
  if (CommandForm) CommandForm->FDiplomacyOrgName = name;
  static const char* const Asked[] = {"向我方宣战，是否接受？", "向我方求援，是否接受？", "向我方谈和，是否接受？"};
  // Sub-codes 4-7: the own side's words, then the other side's.
  static const char* const Answered[][2] = {
      {"我方宣战", "宣战"}, {"我方求援", "求援"}, {"我方谈和", "谈和"}, {"和我方结盟", "挡幅"}};
  const auto ask = [&](int32_t Tag, const char* Question) {
    if (OKCancelForm)
      OKCancelForm->ShowConfirm(Tag, name + GB(Question), [](bool OK, int32_t Kind) {
        if (CommandForm) CommandForm->OrgDiplomacyAnswered(OK, Kind);
      });
  };
  if (sub >= 1 && sub <= 3) {
    ask(sub, Asked[sub - 1]);
  } else if (sub >= 4 && sub <= 7) {
    const auto& words = Answered[sub - 4];
    OrgNotice(pending == 1 ? name + answer + GB(words[0]) : GB("我方") + answer + name + GB(words[1]));
  } else if (sub == 8) {
    ask(4, "向我方要求结盟，是否接受？");
  } else if (sub == 9) {
    if (const Twb_Organization* own = IsOwnOrg(OwnOrgId()) ? OrgOf(OwnOrgId()) : nullptr)
      OrgNotice(name + GB("与") + own->FName + GB("解除同盟"));
  }
  if (CommandForm && CommandForm->FOrgWarPending == 1) CommandForm->FOrgWarPending = 2;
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
  // 0 and those above 11 carry nothing the client shows (12's ids included).
  social.Ignore(0, 0);
  social.Ignore(12, 255);
  Table.Register(78, "RecvOrgRecommend", RecvOrgRecommend);
  Table.Register(79, "RecvOrgFounded", RecvOrgFounded);
  Table.Register(80, "RecvOrgLeaderHandover", RecvOrgLeaderHandover);
  Table.Register(81, "RecvOrgRankChanged", RecvOrgRankChanged);
  Table.Register(82, "RecvOrgMoney", RecvOrgMoney);
  Table.Register(83, "RecvOrgTitleGiven", RecvOrgTitleGiven);
  Table.Register(85, "RecvOrgJoinAnswer", RecvOrgJoinAnswer);
  Table.Register(86, "RecvOrgExpel", RecvOrgExpel);
  Table.Register(87, "RecvOrgLeave", RecvOrgLeave);
  Table.Register(90, "RecvOrgDismissVote", RecvOrgDismissVote);
  Table.Register(91, "RecvOrgLeaderDismissed", RecvOrgLeaderDismissed);
  Table.Register(84, "RecvOrgInvite", RecvOrgInvite);
  Table.Register(92, "RecvOrgOnlineMembers", RecvOrgOnlineMembers);
  Table.Register(88, "RecvOrgRankList", RecvOrgRankList);
  Table.Register(89, "RecvOrgRules", RecvOrgRules);
  Table.Register(133, "RecvOrgDissolved", RecvOrgDissolved);
  // The compose window that 152 opens is the mail editor's.
  Table.Register(152, "RecvOrgMassMail", RecvOrgMassMail);
  SubcodeTable& diplomacy = Table.Subcodes(173);
  diplomacy.Register(0, 9, "RecvOrgDiplomacy", OnOrgDiplomacy);
  // 10, the war news window, is registered with the headquarters.
  diplomacy.Register(11, 11, "HandleOrgMerge", OnOrgMergeProposal);
  diplomacy.Register(12, 15, "HandleOrgMerge", OnOrgMergeResult);
  diplomacy.Register(16, 16, "ShowOrgMemberRanks", OnOrgMemberRanks);
  diplomacy.Register(17, 17, "HandleOrgMerge", OnOrgMerged);
  diplomacy.Register(18, 255, "RecvOrgDiplomacy", OnOrgDiplomacy);
}
