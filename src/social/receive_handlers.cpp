// Receive handlers of organisations, sects and teams. Not built yet: each code
// has its named placeholder, and so has its range of message 151. The team
// messages 42-45 and 47 keep the party directory and the teams on the map,
// 46 asks the own character to join a leader's team;
// message 47 also the title holders and the players drawn with an aura (4,
// 8-11), the top organisation (3), the sects' post holders and contest (5-7).
// Messages 79, 133 and 173 sub-code 17 found, dissolve and merge
// organisations, 173 sub-codes 1-3 and 8 ask another organisation's
// proposal; 174 asks the spouse's divorce request (11) and the devotion
// question (17); 191 sub-codes 1 and 21 found and dissolve sects. Message 90 handles its sub-code 3, the base attributes of character
// creation; message 185 the player master's teaching list, its study reply
// and the marks shown over characters (29); message 191 the sect titles (50);
// message 180 the headquarters materials (4).
#include <algorithm>
#include <cstring>
#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "items/ComChoose.h"
#include "items/dorv_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "skills/rules/battle_item_rules.h"
#include "skills/windows/StudyWugon.h"
#include "scene/wb_scene.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

Twb_Player* FindPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

Twb_Party* FindParty(int16_t Id) {
  return PartyManager ? PartyManager->GetParty(PartyManager->IndexOf(uint16_t(Id))) : nullptr;
}

bool IsOnMap(int32_t Id) { return wb_Mans && wb_Mans->FindMan(Id); }

bool IsOwnCharacter(int32_t Id) { return wb_Mans && wb_Mans->MyRole && wb_Mans->MyRole->FId == Id; }

void Notice(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 0);
}

// Message 42: [leader:4][party:2][name]. A full directory stores no party,
// yet the leader's party id and his team are still set.
void RecvTeamFounded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t leaderId = BodyInt32(Body, 0);
  const uint16_t partyId = BodyWord(Body, 4);
  const std::string name = Body.substr(6);
  Twb_Player* leader = FindPlayer(leaderId);
  if (PartyManager)
    if (Twb_Party* party = PartyManager->GetParty(PartyManager->Add(partyId)))
      party->SetLeaderAndName(leader, name);
  if (leader) leader->FPartyId = int16_t(partyId);
  // A founding for a leader whose team is already on the map (made when he
  // came into view, or by an earlier founding) replaces that team, as the
  // party above is replaced: two teams of one key would leave the second
  // unreachable by every lookup, and its members pointing at a stale team.
  if (GroupManager && IsOnMap(leaderId)) {
    GroupManager->RemoveGroup(leaderId);
    GroupManager->CreateGroup(leaderId, name);
  }
}

// Message 43: [leader:4], the team is dissolved.
void RecvTeamDissolved(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t leaderId = BodyInt32(Body, 0);
  if (const Twb_Player* leader = FindPlayer(leaderId))
    if (PartyManager) PartyManager->Remove(uint16_t(leader->FPartyId));
  if (GroupManager && IsOnMap(leaderId)) GroupManager->RemoveGroup(leaderId);
}

// The member's character leaves his team on the map; the own character is
// told why.
void LeaveTeamOnMap(int32_t MemberId, const char* OwnNotice) {
  if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(MemberId) : nullptr; man && man->FGroup)
    man->FGroup->RemoveMember(MemberId);
  if (IsOwnCharacter(MemberId)) Notice(GB(OwnNotice));
}

// Message 44: [member:4], expelled from his team.
void RecvTeamExpelled(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyInt32(Body, 0);
  if (const Twb_Player* member = FindPlayer(memberId))
    if (Twb_Party* party = FindParty(member->FPartyId)) party->RemoveMember(memberId);
  LeaveTeamOnMap(memberId, "你已被踢出队伍");
}

// Message 45: [member:4], he leaves his team; a leaving leader ends the
// party.
void RecvTeamLeft(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t memberId = BodyInt32(Body, 0);
  if (const Twb_Player* member = FindPlayer(memberId))
    if (Twb_Party* party = FindParty(member->FPartyId)) {
      if (party->FLeaderId == memberId)
        PartyManager->Remove(party->FId);
      else
        party->RemoveMember(memberId);
    }
  LeaveTeamOnMap(memberId, "你已经离开队伍");
}

// Message 46: [inviter:4], a team leader invites the own character. An
// inviter out of reach is refused at once; a merchant figure, an inviter
// off the map or one who leads no team gets no answer; a busy scene or an
// open study or composition window tells the inviter's name and stops.
void RecvTeamInvite(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t inviterId = BodyInt32(Body, 0);
  if (!wb_Mans) return;
  if (!wb_Mans->CanReach(inviterId)) {
    if (MsgSender) MsgSender->SendTeamInviteAnswer(0, inviterId);
    return;
  }
  if (IsMerchantFigure()) return;
  const Twb_Man* inviter = wb_Mans->FindMan(inviterId);
  if (!inviter) return;
  if ((SceneCtrl && SceneCtrl->FEffectBusy) || StudyWugon || ComChooseForm2) {
    Notice(inviter->GetName() + GB("邀你加入队伍失败"));
    return;
  }
  if (!inviter->FIsGroupLeader || !OKCancelForm || !CommandForm) return;
  // The question stands somewhere else each time.
  OKCancelForm->FLeft = 150 + Random(350);
  OKCancelForm->FTop = 100 + Random(200);
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      inviterId,
      (inviter->FGroup ? inviter->FGroup->FName : std::string()) + GB("小队队长") +
          inviter->GetName() + GB(" 想邀你加入队伍，接受吗？"),
      [menu](bool OK, int32_t Inviter) { menu->TeamInviteAnswered(OK, Inviter); },
      TDialogOwner(*menu));
}

// Message 47 sub-code 1: [1][player:4][leader:4], the player joins the
// leader's team. Nothing happens for a player without a record.
void RecvTeamJoined(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t playerId = BodyInt32(Body, 1), leaderId = BodyInt32(Body, 5);
  Twb_Player* player = FindPlayer(playerId);
  if (!player) return;
  const Twb_Player* leader = FindPlayer(leaderId);
  player->FPartyId = leader ? leader->FPartyId : 0;
  if (Twb_Party* party = leader ? FindParty(leader->FPartyId) : nullptr) party->AddMember(*player);
  Twb_Group* team = GroupManager ? GroupManager->FindGroup(leaderId) : nullptr;
  if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(playerId) : nullptr; team && man) team->AddMember(*man);
  if (IsOwnCharacter(playerId)) {
    Notice(GB("你已经加入队伍"));
  } else if (team && team == GroupManager->FOwnGroup) {
    Notice(player->GetName() + GB(" 加入你方队伍"));
  }
}

// Message 47 sub-code 2: [2][player:4][leader:4], the player refused the
// own character's invitation.
void RecvTeamRefused(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const Twb_Player* player = FindPlayer(BodyInt32(Body, 1));
  if (player && IsOwnCharacter(BodyInt32(Body, 5))) Notice(player->GetName() + GB(" 拒绝加入你的队伍"));
}

// Message 90: sub-code 3 carries seven new base attributes for the creation
// window; outside character creation it does nothing.
void OnCode90(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty() || Body[0] != 3 || Body.size() < 8 || !Stage.FNewRoleForm) return;
  std::memcpy(Stage.FBaseAttributes, Body.data() + 1, 7);
  Stage.FNewRoleForm->ResetAttributes();
}

// Message 185 sub-code 12, the teaching list of the player master the own
// character goes to study with: repeated [art id:2][maximum level:2]. Other
// uses of the list belong to the master and apprentice windows.
void RecvTeachingList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CommandForm || !CommandForm->FMasterPickPending) return;
  const std::string list = Body.substr(1);
  std::vector<std::pair<int32_t, int32_t>> offered;
  const size_t n = BodyRecords(list, 0, 4);
  for (size_t i = 0; i < n; ++i) offered.emplace_back(BodyWord(list, 4 * i), BodyWord(list, 4 * i + 2));
  OpenStudyWindow(1, 0, OwnRole ? OwnRole->FMasterName : std::string(), offered);
}

// Message 185 sub-code 30, one study step under the player master: the five
// numbers of the body as the study reply text; ignored without a window.
void RecvStudyReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!StudyWugon) return;
  std::string text;
  text += std::to_string(BodyWord(Body, 1)) + "@";
  text += std::to_string(BodyWord(Body, 3)) + "@";
  text += std::to_string(uint32_t(BodyId(Body, 5))) + "@";
  text += std::to_string(BodyWord(Body, 9)) + "@";
  text += std::to_string(BodyWord(Body, 11)) + "@";
  StudyWugon->ApplyStudyReply(text);
}

// Up to Most ids after the sub-code into Ids, the rest 0; a first id of 0
// is kept as 1.
template <size_t Most>
void ReadTitleIds(const std::string& Body, int32_t (&Ids)[Most]) {
  const size_t n = std::min(BodyRecords(Body, 1, 4), Most);
  for (size_t i = 0; i < Most; ++i) Ids[i] = i < n ? BodyInt32(Body, 1 + 4 * i) : 0;
  if (n > 0 && Ids[0] == 0) Ids[0] = 1;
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
  for (size_t i = 0; i < n; ++i) PlayerManager->FAuraList.push_back(BodyInt32(Body, 1 + 4 * i));
}

// Records of an id, a mark kind and its value (1 on): kinds 1 and 2 the two
// forcing marks, 3 hides another character and sets the fighter's special
// state, 4-10 the seven shown statuses (and another fighter's statuses).
void OnShownMarks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  constexpr size_t Record = 6;
  const size_t n = BodyRecords(Body, 1, Record);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + Record * i);
    const uint8_t kind = BodyByte(Body, 5 + Record * i);
    const uint8_t on = BodyByte(Body, 6 + Record * i) == 1 ? 1 : 0;
    if (id < 0) return;
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    const uint8_t value = BodyByte(Body, 6 + Record * i);
    if (kind == 1 || kind == 2) {
      man->FShownStates[7 + kind - 1] = on;
    } else if (kind == 3) {
      if (!man->IsOwnMan()) man->FHidden = on;
      SetFighterSpecialState(id, value);
    } else if (kind >= 4 && kind <= 10) {
      man->FShownStates[kind - 4] = on;
      if (!man->IsOwnMan()) SetFighterStatus(id, value, uint8_t(kind + 17));
    }
  }
}

void OnSectTitles(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (PlayerManager) PlayerManager->SetSectTitles(Body.substr(1));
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
void OnCode79(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t founder = BodyInt32(Body, 0);
  const uint16_t org = BodyWord(Body, 4);
  const std::string name = BodyRest(Body, 6);
  if (Twb_Player* player = FindPlayer(founder)) player->FOrgId = org;
  if (!OrgManager) return;
  OrgManager->Add(int16_t(org));
  if (Twb_Organization* record = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(org)))) {
    record->FName = name.substr(0, 20);
    record->FMembers[0] = {founder, 1};
  }
}

// Message 133: [player:4][organisation:2][text], an organisation dissolved.
void OnCode133(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t org = BodyWord(Body, 4);
  if (OrgManager) OrgManager->Remove(int16_t(org));
  if (PlayerManager) PlayerManager->ClearOrgId(org);
}

// Message 173 sub-codes 1-3 and 8: [sub-code][name], another organisation
// proposes war, asks for help, offers peace or an alliance. Its name is kept
// for the answer, which the command menu sends with the proposal's kind.
void OnOrgProposal(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const Questions[4] = {"向我方宣战，是否接受？", "向我方求援，是否接受？",
                                           "向我方谈和，是否接受？", "向我方要求结盟，是否接受？"};
  if (!CommandForm || Body.empty()) return;
  const int32_t kind = Body[0] == 8 ? 4 : uint8_t(Body[0]);
  if (kind < 1 || kind > 4) return;
  const std::string name = Body.size() > 1 ? Body.substr(1) : std::string();
  CommandForm->FDiplomacyOrgName = name;
  if (!OKCancelForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      kind, name + GB(Questions[kind - 1]),
      [menu](bool OK, int32_t Kind) { menu->OrgDiplomacyAnswered(OK, Kind); }, TDialogOwner(*menu));
}

// Message 174 sub-code 11: [11][requester:4], the spouse asks for a divorce;
// sub-code 17: [17][player:4], the question whether one would die for love.
// Both are asked only for a player of the directory.
void OnDivorceRequest(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const Twb_Player* player = FindPlayer(id);
  if (!player || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      id, player->GetName() + GB("提出离婚的要求，你答应吗？"),
      [menu](bool OK, int32_t Requester) { menu->DivorceRequestAnswered(OK, Requester); },
      TDialogOwner(*menu));
}

void OnDevotionQuestion(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!FindPlayer(BodyInt32(Body, 1)) || !OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      0, GB("你是否肯为了爱你眼前的人而死？"),
      [menu](bool OK, int32_t Tag) { menu->DevotionAnswered(OK, Tag); }, TDialogOwner(*menu));
}

// Message 173 sub-code 17: [17][surviving:2][merged:2], two organisations
// merged.
void OnOrgMerged(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t surviving = BodyWord(Body, 1), merged = BodyWord(Body, 3);
  if (OrgManager) OrgManager->Remove(int16_t(merged));
  if (PlayerManager) PlayerManager->ReplaceOrgId(merged, surviving);
}

// Message 191 sub-code 1: [1][master:4][sect:2][byte][name], a sect founded.
void OnSectFounded(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t master = BodyInt32(Body, 1);
  const uint16_t sect = BodyWord(Body, 5);
  const std::string name = BodyRest(Body, 8);
  if (FactionManager) FactionManager->AddSect(master, int16_t(sect), name);
  if (Twb_Player* player = FindPlayer(master)) {
    player->FSectId = sect;
    player->SetSectName(name);
  }
}

// Message 191 sub-code 21: [21][sect:2][reason], the master leaves (1, 6)
// or the sect is dissolved (any other reason).
void OnSectMasterGone(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int16_t sect = int16_t(BodyWord(Body, 1));
  const uint8_t reason = BodyByte(Body, 3);
  if (!FactionManager) return;
  if (reason == 6 && PlayerManager) PlayerManager->ClearSect(FactionManager->GetMaster(sect), 0);
  if (reason == 1 || reason == 6)
    FactionManager->ClearMaster(sect);
  else
    FactionManager->Remove(sect);
}

Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// Message 185 sub-code 33, exactly [id:4][b]: the travel animation of a
// character on the map starts (b 0 kind 3, 1 kind 0, 2 kind 1, 3 kind 2).
// The own character's window manager goes modal only while his animation
// runs, so that a start that fails leaves nothing modal.
void OnTravelAnimation(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.size() != 6) return;
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t b = BodyByte(Body, 5);
  static const int8_t kinds[4] = {3, 0, 1, 2};
  Twb_Man* man = ManOnMap(id);
  if (man && !man->FFightAnim && b < 4) man->SetFightAnimation(1, uint8_t(kinds[b]));
  if (id == Stage.FOwnId && man && man->FFightAnim && MenuHandler)
    MenuHandler->SetModal(true, nullptr);
}

// Sub-code 4: the headquarters' material totals. An open transfer window of
// any mode takes only the totals; otherwise the donation window opens.
void OnHeadquartersMaterials(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const std::string totals = BodyRest(Body, 1);
  if (Dorv_ItemForm) {
    Dorv_ItemForm->SetTotals(totals);
    return;
  }
  Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(1);
  if (MenuHandler) MenuHandler->AddForm(Dorv_ItemForm.get());
  Dorv_ItemForm->Open(totals);
}

}  // namespace

void Social::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  Table.Register(42, "OnCode42", RecvTeamFounded);
  Table.Register(43, "OnCode43", RecvTeamDissolved);
  Table.Register(44, "OnCode44", RecvTeamExpelled);
  Table.Register(45, "OnCode45", RecvTeamLeft);
  Table.Register(46, "OnCode46", RecvTeamInvite);
  // Message 47: joining a team (1, 2), the title holders and the players
  // drawn with an aura (4, 8-11).
  SubcodeTable& teams = Table.Split(47, "OnCode47");
  teams.Register(1, 1, "RecvTeamJoined", RecvTeamJoined);
  teams.Register(2, 2, "RecvTeamRefused", RecvTeamRefused);
  teams.Register(4, 4, "OnWorldTitles", OnWorldTitles);
  teams.Register(8, 8, "OnTitleHolderChange", OnTitleHolderChange);
  teams.Register(9, 9, "OnAuraHolders", OnAuraHolders);
  teams.Register(10, 10, "OnFigureRanks", OnFigureRanks);
  teams.Register(11, 11, "OnAuraList", OnAuraList);
  teams.Register(3, 3, "OnTopOrg", OnTopOrg);
  teams.Register(5, 5, "OnPostHolders", OnPostHolders);
  teams.Register(6, 6, "OnSectContest", OnSectContest);
  teams.Register(7, 7, "OnContestSectFlag", OnContestSectFlag);
  teams.Placeholder(0, 0, "OnCode47");
  teams.Placeholder(12, 255, "OnCode47");
  for (int code : {78, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 119, 124, 145, 179})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  // Message 174, the weddings: the divorce request (11) and the devotion
  // question (17) so far.
  SubcodeTable& weddings = Table.Split(174, "OnCode174");
  weddings.Placeholder(0, 10, "OnCode174");
  weddings.Register(11, 11, "OnDivorceRequest", OnDivorceRequest);
  weddings.Placeholder(12, 16, "OnCode174");
  weddings.Register(17, 17, "OnDevotionQuestion", OnDevotionQuestion);
  weddings.Placeholder(18, 255, "OnCode174");
  Table.Register(79, "OnCode79", OnCode79);
  Table.Register(133, "OnCode133", OnCode133);
  SubcodeTable& organisations = Table.Split(173, "OnCode173");
  organisations.Placeholder(0, 0, "OnCode173");
  organisations.Register(1, 3, "OnOrgProposal", OnOrgProposal);
  organisations.Placeholder(4, 7, "OnCode173");
  organisations.Register(8, 8, "OnOrgProposal", OnOrgProposal);
  organisations.Placeholder(9, 16, "OnCode173");
  organisations.Register(17, 17, "OnOrgMerged", OnOrgMerged);
  organisations.Placeholder(18, 255, "OnCode173");
  SubcodeTable& headquarters = Table.Split(180, "OnCode180");
  headquarters.Placeholder(0, 3, "OnCode180");
  headquarters.Register(4, 4, "OnHeadquartersMaterials", OnHeadquartersMaterials);
  headquarters.Placeholder(5, 255, "OnCode180");
  SubcodeTable& sects = Table.Split(191, "OnCode191");
  sects.Placeholder(0, 0, "OnCode191");
  sects.Register(1, 1, "OnSectFounded", OnSectFounded);
  sects.Placeholder(2, 20, "OnCode191");
  sects.Register(21, 21, "OnSectMasterGone", OnSectMasterGone);
  sects.Placeholder(22, 49, "OnCode191");
  sects.Register(50, 50, "OnSectTitles", OnSectTitles);
  sects.Placeholder(51, 255, "OnCode191");
  Table.Register(90, "OnCode90", OnCode90);
  SubcodeTable& services = Table.Split(185, "OnCode185");
  services.Register(12, 12, "RecvTeachingList", RecvTeachingList);
  services.Register(29, 29, "OnShownMarks", OnShownMarks);
  services.Register(30, 30, "RecvStudyReply", RecvStudyReply);
  services.Register(33, 33, "OnTravelAnimation", OnTravelAnimation);
  // Message sending.
  Table.Subcodes(151).Placeholder(1, 10, "OnCode151");
  // Results of the social requests; 3-5 and 7-9 are the mail results.
  SubcodeTable& results = Table.Subcodes(26);
  results.Placeholder(0, 2, "HandleResultMessage");
  results.Placeholder(6, 6, "HandleResultMessage");
  results.Placeholder(10, 40, "HandleResultMessage");
  // 41: the composition was refused; the automatic loop stops.
  results.Register(41, 41, "HandleResultMessage", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    if (NoteForm) NoteForm->AddNotice(GB("等级或原料不够,无法合成"), 0);
    if (ComChooseForm2) ComChooseForm2->FAutoOn = false;
  });
  results.Placeholder(42, 255, "HandleResultMessage");
}
