// The team messages 42-47: the party directory and the teams on the map
// kept in step, the invitation asked in the shared confirmation, and the
// social state of message 47 stored in the directories. The organisation
// messages: member places, notices, diplomacy and merging; the windows they
// open: the rank list, the rules and their editor, the rank window.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "items/ComChoose.h"
#include "skills/windows/StudyWugon.h"
#include "social/org/org_invite_form.h"
#include "social/org/org_member_form.h"
#include "social/org/org_online_form.h"
#include "social/org/org_rank_list_form.h"
#include "social/org/org_rule_form.h"
#include "social/org/wb_orgrankform.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/menu_pictures.h"
#include "testkit/org_bodies.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "trade/shop.h"
#include "trade/mall.h"
#include "testkit/world_bodies.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CommonIni.h"
#include "ui/wb_memo.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

// The team messages 42-45 and 47: the own character 1 and players 2 to 4
// are on the map, player 5 only in the player directory.
class TeamMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t id = 1; id <= 5; ++id) {
      PlayerManager->GetPlayer(PlayerManager->Add(id))->SetName("P" + std::to_string(id));
      if (id <= 4) wb_Mans->AddMan(id);
    }
    wb_Mans->MyRole = wb_Mans->FindMan(1);
  }
  void TearDown() override {
    wb_Mans.reset();
    GroupManager.reset();
    PartyManager.reset();
    PlayerManager.reset();
    FreeChatWindow();
  }
  void Receive(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  void Found(int32_t Leader, uint16_t Party, const std::string& Name) {
    Receive(42, OrgBodies::TeamFormed(Leader, Party, Name));
  }
  void Join(int32_t Player, int32_t Leader) {
    Receive(47, OrgBodies::TeamJoined(Player, Leader));
  }
  static int16_t PartyOf(int32_t Id) {
    return PlayerManager->GetPlayer(PlayerManager->IndexOf(Id))->FPartyId;
  }
  static const Twb_Party* Party(uint16_t Id) {
    return PartyManager->GetParty(PartyManager->IndexOf(Id));
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

TEST_F(TeamMessages, FoundingAndJoiningFillThePartyAndTheOwnTeam) {
  Found(1, 9, GB("队"));
  ASSERT_TRUE(Party(9));
  EXPECT_EQ(Party(9)->FLeaderId, 1);
  EXPECT_EQ(Party(9)->FName, GB("队"));
  EXPECT_EQ(PartyOf(1), 9);
  ASSERT_TRUE(GroupManager->FindGroup(1));
  Join(2, 1);
  EXPECT_EQ(PartyOf(2), 9);
  EXPECT_EQ(Party(9)->FMemberCount, 1);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(1)), std::vector<int32_t>{2});
  EXPECT_EQ(LastNotice(), "P2" + GB(" 加入你方队伍"));
  // A player off the map joins the party, not the team on the map.
  Join(5, 1);
  EXPECT_EQ(Party(9)->FMemberCount, 2);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(1)), std::vector<int32_t>{2});
  // A join for a player without a record changes nothing.
  Join(77, 1);
  EXPECT_EQ(Party(9)->FMemberCount, 2);
  // The own character joining another team is told so.
  Found(3, 4, "T");
  Join(1, 3);
  EXPECT_EQ(LastNotice(), GB("你已经加入队伍"));
  EXPECT_EQ(PartyOf(1), 4);
  // A refusal is told only to the leader who invited.
  const size_t notices = QueuedNotices().size();
  Receive(47, OrgBodies::TeamRefused(4, 3));
  EXPECT_EQ(QueuedNotices().size(), notices);
  Receive(47, OrgBodies::TeamRefused(4, 1));
  EXPECT_EQ(LastNotice(), "P4" + GB(" 拒绝加入你的队伍"));
}

// A second founding by the same leader replaces his team on the map: one
// team of that key, and dissolving it leaves none behind.
TEST_F(TeamMessages, FoundingAgainReplacesTheLeadersTeam) {
  Found(2, 9, "T");
  Join(3, 2);
  Found(2, 9, "U");
  EXPECT_EQ(GroupManager->FCount, 1);
  ASSERT_TRUE(GroupManager->FindGroup(2));
  EXPECT_EQ(GroupManager->FindGroup(2)->FName, "U");
  EXPECT_EQ(wb_Mans->FindMan(3)->FGroup, nullptr);
  Receive(43, OrgBodies::OneId(2));
  EXPECT_EQ(GroupManager->FCount, 0);
  EXPECT_FALSE(GroupManager->FindGroup(2));
}

TEST_F(TeamMessages, LeavingExpellingAndDissolvingClearTheLinks) {
  Found(2, 9, "T");
  for (int32_t id : {1, 3, 4}) Join(id, 2);
  Receive(44, OrgBodies::OneId(3));
  EXPECT_EQ(PartyOf(3), 0);
  EXPECT_EQ(TeamMembers(*GroupManager->FindGroup(2)), (std::vector<int32_t>{1, 4}));
  Receive(45, OrgBodies::OneId(1));
  EXPECT_EQ(LastNotice(), GB("你已经离开队伍"));
  EXPECT_EQ(Party(9)->FMemberCount, 1);
  EXPECT_EQ(PartyOf(1), 0);
  // The leader leaving removes the party and every member's party id.
  Receive(45, OrgBodies::OneId(2));
  EXPECT_FALSE(Party(9));
  EXPECT_EQ(PartyOf(2), 0);
  EXPECT_EQ(PartyOf(4), 0);
  // Expelling the own character tells him; dissolving removes the team.
  Found(3, 7, "U");
  Join(1, 3);
  Receive(44, OrgBodies::OneId(1));
  EXPECT_EQ(LastNotice(), GB("你已被踢出队伍"));
  Receive(43, OrgBodies::OneId(3));
  EXPECT_FALSE(Party(7));
  EXPECT_FALSE(GroupManager->FindGroup(3));
  EXPECT_EQ(PartyOf(3), 0);
}


TEST_F(TeamMessages, AFoundingReplacesAPartyOfTheSameIdAndCutsItsName) {
  Found(2, 9, "T");
  Join(3, 2);
  // 25 bytes: the party keeps the name's field, 20 bytes.
  Found(4, 9, "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(PartyOf(2), 0);
  EXPECT_EQ(PartyOf(3), 0);
  EXPECT_EQ(PartyOf(4), 9);
  EXPECT_EQ(Party(9)->FLeaderId, 4);
  EXPECT_EQ(Party(9)->FMemberCount, 0);
  EXPECT_EQ(Party(9)->FName, "ABCDEFGHIJKLMNOPQRST");
  // A leader the directory does not know still founds the party.
  Found(88, 12, "N");
  ASSERT_TRUE(Party(12));
  EXPECT_EQ(Party(12)->FLeaderId, 0);
}

TEST_F(TeamMessages, TheOwnCharacterIsToldOfHisExpulsionWithoutATeamOnTheMap) {
  ASSERT_FALSE(wb_Mans->MyRole->FGroup);
  Receive(44, OrgBodies::OneId(1));
  EXPECT_EQ(LastNotice(), GB("你已被踢出队伍"));
}

TEST_F(TeamMessages, AJoinOffTheMapOrWithoutATeamTellsNobody) {
  Found(5, 9, "T");  // player 5 is not on the map: no team there
  Join(1, 5);
  EXPECT_EQ(PartyOf(1), 9);
  EXPECT_TRUE(QueuedNotices().empty());
}

// A negative id drops its own message only: nothing of it is applied, and
// the next message is.
TEST_F(TeamMessages, ANegativeIdStopsOnlyItsMessage) {
  Found(2, 9, "T");
  EXPECT_THROW(Join(-3, 2), ERangeError);
  EXPECT_THROW(Receive(47, OrgBodies::TeamJoined(3, -2)), ERangeError);
  EXPECT_EQ(PartyOf(3), 0);
  EXPECT_THROW(Receive(43, OrgBodies::OneId(-1)), ERangeError);
  EXPECT_THROW(Receive(42, OrgBodies::TeamFormed(-2, 9, "")), ERangeError);
  EXPECT_EQ(Party(9)->FLeaderId, 2);
  Join(3, 2);
  EXPECT_EQ(PartyOf(3), 9);
}

TEST_F(TeamMessages, TitleHolderListsKeepThePlacesNotSent) {
  struct Case {
    uint8_t SubCode;
    std::vector<int32_t> Sent;
    std::string Tail;  // bytes after the whole ids
    std::vector<int32_t> Expected;
  };
  const Case cases[] = {
      {4, {0}, "", {1, 12, 13}},             // one id: only the first place; 0 kept as 1
      {4, {7, 8}, "\x01\x02", {7, 8, 13}},  // a trailing partial id is none
      {9, {21, 22, 23, 24}, "", {21, 22, 23}},
      {10, {5}, "\x09", {5, 32, 33, 34}},
  };
  for (const Case& c : cases) {
    PlayerManager->FWorldTitleIds[0] = 11, PlayerManager->FWorldTitleIds[1] = 12;
    PlayerManager->FWorldTitleIds[2] = 13;
    std::fill(std::begin(PlayerManager->FAuraIds), std::end(PlayerManager->FAuraIds), 0);
    for (int i = 0; i < 4; ++i) PlayerManager->FFigureRankIds[i] = 31 + i;
    Receive(47, OrgBodies::IdList(c.SubCode, c.Sent, c.Tail));
    std::vector<int32_t> got;
    if (c.SubCode == 4) got.assign(std::begin(PlayerManager->FWorldTitleIds), std::end(PlayerManager->FWorldTitleIds));
    if (c.SubCode == 9) got.assign(std::begin(PlayerManager->FAuraIds), std::end(PlayerManager->FAuraIds));
    if (c.SubCode == 10) got.assign(std::begin(PlayerManager->FFigureRankIds), std::end(PlayerManager->FFigureRankIds));
    EXPECT_EQ(got, c.Expected) << int(c.SubCode);
  }
}

TEST_F(TeamMessages, TheListAuraHoldsAtMost256WholeIds) {
  std::vector<int32_t> ids(300);
  std::iota(ids.begin(), ids.end(), 1);
  Receive(47, OrgBodies::IdList(11, ids, "\x07"));
  ASSERT_EQ(PlayerManager->FAuraList.size(), 256u);
  EXPECT_EQ(PlayerManager->FAuraList.back(), 256);
  Receive(47, OrgBodies::IdList(11, {}));
  EXPECT_TRUE(PlayerManager->FAuraList.empty());
}

// 0 and everything above 11 carry nothing the client shows: 12's ids
// change no list.
TEST_F(TeamMessages, SubCodeZeroAndThoseAbove11ChangeNothing) {
  Receive(47, OrgBodies::IdList(11, {7}));
  for (uint8_t sub : {0, 12, 13, 255}) {
    EXPECT_EQ(Table.Below(47)->Entry(sub).Name, "Ignored") << int(sub);
    Receive(47, OrgBodies::IdList(sub, {8, 9}));
  }
  EXPECT_EQ(PlayerManager->FAuraList, std::vector<int32_t>{7});
  EXPECT_TRUE(QueuedNotices().empty());
}

TEST_F(TeamMessages, TheTransformedTitleHolderKeepsTheLookSavedFirst) {
  PlayerManager->FWorldTitleIds[0] = 2;
  Twb_Player& holder = PlayerRecord(2);
  holder.FLook = 40;
  Receive(47, OrgBodies::TitleHolderLook(1));
  holder.FLook = 131;
  Receive(47, OrgBodies::TitleHolderLook(1));
  EXPECT_EQ(PlayerManager->FSavedLook, 40);
  EXPECT_EQ(PlayerManager->FChangedId, 2);
  Receive(47, OrgBodies::TitleHolderLook(0));
  EXPECT_EQ(holder.FLook, 40);
  EXPECT_EQ(PlayerManager->FChangedId, 0);
}

TEST_F(TeamMessages, AnInviterOutOfReachIsRefusedAtOnce) {
  // No scene: nobody can be walked to.
  Receive(46, OrgBodies::OneId(7));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("2D 00 07 00 00 00")});
}

// The own man 1 and the inviter 7 stand on free ground of map 7.
class TeamInvitation : public TeamMessages {
protected:
  TeamInvitation() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    CommandForm = std::make_unique<Twb_CommandForm>();
  }
  void SetUp() override {
    TeamMessages::SetUp();
    PlayerRecord(7).SetName("Tiger");
    Place(1, 40, 40);
    Place(7, 72, 40);
  }
  ~TeamInvitation() override {
    CommandForm.reset();
    MenuHandler.reset();
    OKCancelForm.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
  }
  static Twb_Man& Place(int32_t Id, int32_t X, int32_t Y) {
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man.FPosX = X;
    man.FPosY = Y;
    man.NowMap = 7;
    return man;
  }
  // The invitation; the dialog shows once the window manager applies the
  // focus it queued.
  void Invite() {
    Receive(46, OrgBodies::OneId(7));
    MenuHandler->FlushQueues();
  }
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
};

TEST_F(TeamInvitation, ALeadersInvitationAsksAndOKAnswers) {
  Found(7, 3, "Tigers");
  Invite();
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, "Tigers" + GB("小队队长") + "Tiger" + GB(" 想邀你加入队伍，接受吗？"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 7);
  EXPECT_GE(OKCancelForm->FLeft, 150);
  EXPECT_LT(OKCancelForm->FLeft, 500);
  EXPECT_GE(OKCancelForm->FTop, 100);
  EXPECT_LT(OKCancelForm->FTop, 300);
  EXPECT_TRUE(Requests.Queued().empty());
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("2D 01 07 00 00 00")});
}

TEST_F(TeamInvitation, RefusalsWithoutAnAnswer) {
  // Not a team leader: nothing at all.
  Invite();
  EXPECT_FALSE(OKCancelForm->FVisible);
  Found(7, 3, "Tigers");
  // A merchant figure answers nothing.
  wb_Mans->MyRole->SetLook(12);
  Invite();
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_TRUE(QueuedNotices().empty());
  wb_Mans->MyRole->SetLook(1);
  // A busy scene tells the player, and still answers nothing.
  SceneCtrl->FEffectBusy = 1;
  Invite();
  EXPECT_EQ(LastNotice(), "Tiger" + GB("邀你加入队伍失败"));
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_TRUE(Requests.Queued().empty());
  // So does an open shop window.
  SceneCtrl->FEffectBusy = 0;
  QueuedNotices().clear();
  MirtStoreForm = std::make_unique<TMirt_Store_Form>();
  Invite();
  MirtStoreForm.reset();
  EXPECT_EQ(LastNotice(), "Tiger" + GB("邀你加入队伍失败"));
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_TRUE(Requests.Queued().empty());
}

// The study, shop and composition windows hold the player: an invitation
// meanwhile is refused with the notice; the item mall does not.
TEST_F(TeamInvitation, TheBusyWindowsRefuseAndTheMallDoesNot) {
  Found(7, 3, "Tigers");
  const auto refused = [this] {
    QueuedNotices().clear();
    Invite();
    return LastNotice() == "Tiger" + GB("邀你加入队伍失败") && !OKCancelForm->FVisible;
  };
  StudyWugon = std::make_unique<TDorv_StudyWugon>();
  EXPECT_TRUE(refused());
  StudyWugon.reset();
  MirtStoreForm = std::make_unique<TMirt_Store_Form>();
  EXPECT_TRUE(refused());
  MirtStoreForm.reset();
  ComChooseForm2 = std::make_unique<TMirt_ComChooseForm2>();
  EXPECT_TRUE(refused());
  ComChooseForm2.reset();
  Gorp_store = std::make_unique<TGorp_store>();
  EXPECT_FALSE(refused());
  Gorp_store.reset();
  EXPECT_TRUE(Requests.Queued().empty());
}

// The organisation messages: the own character 1 in organisation 5 with
// players 2 to 4 known; player 4 is in organisation 6.
class OrgMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
    CommandForm = std::make_unique<Twb_CommandForm>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1);
    for (int32_t id = 1; id <= 4; ++id) PlayerRecord(id).SetName("P" + std::to_string(id));
    OrgManager->Add(5);
    Org(5).FName = "Five";
    for (int32_t id : {1, 2, 3}) PlayerRecord(id).FOrgId = 5;
    OrgManager->Add(6);
    Org(6).FName = "Six";
    PlayerRecord(4).FOrgId = 6;
  }
  void TearDown() override {
    OrgRankForm.reset();
    ViewOrgRankForm.reset();
    OrgRuleForm.reset();
    OwnRole.reset();
    OrgManager.reset();
    PlayerManager.reset();
    CommandForm.reset();
    MenuHandler.reset();
    TextInputForm.reset();
    OKCancelForm.reset();
    FreeChatWindow();
  }
  void Receive(uint8_t Code, const std::string& Body) {
    Table.Dispatch(*StageCtrl, Code, Body);
    MenuHandler->FlushQueues();
  }
  void Rank(int32_t Member, uint8_t Rank, uint16_t Org = 5) {
    Receive(81, OrgBodies::RankChanged(Member, Rank, Org));
  }
  static Twb_Organization& Org(uint16_t Id) { return *OrgManager->GetOrg(OrgManager->IndexOf(int16_t(Id))); }
  // The places' ids, then their ranks.
  static std::vector<int32_t> Places(uint16_t Id) {
    std::vector<int32_t> out;
    for (const auto& place : Org(Id).FMembers) out.push_back(place.PlayerId);
    for (const auto& place : Org(Id).FMembers) out.push_back(place.Rank);
    return out;
  }
  static std::vector<int32_t> PlacesOf(std::vector<int32_t> Ids, std::vector<int32_t> Ranks) {
    Ids.resize(15);
    Ranks.resize(15);
    Ids.insert(Ids.end(), Ranks.begin(), Ranks.end());
    return Ids;
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

TEST_F(OrgMessages, RankChangesTakeAndFreePlaces) {
  Rank(2, 3);
  Rank(3, 2);
  // A member without a place takes the first free one only.
  EXPECT_EQ(Places(5), PlacesOf({2, 3}, {3, 2}));
  EXPECT_EQ(LastNotice(), "P3" + GB("在帮里的位阶改变"));
  // Rank 5 frees the place and leaves its rank value; rank 5 for a member
  // without a place takes none.
  Rank(2, 5);
  EXPECT_EQ(Places(5), PlacesOf({0, 3}, {3, 2}));
  Rank(2, 5);
  EXPECT_EQ(Places(5), PlacesOf({0, 3}, {3, 2}));
  Rank(2, 4);
  EXPECT_EQ(Places(5), PlacesOf({2, 3}, {4, 2}));
  // Another organisation's change stores the member's organisation, tells
  // nobody; an unknown organisation stops after that.
  const size_t notices = QueuedNotices().size();
  Rank(4, 2, 6);
  EXPECT_EQ(Places(6), PlacesOf({4}, {2}));
  Rank(4, 2, 9);
  EXPECT_EQ(PlayerRecord(4).FOrgId, 9);
  EXPECT_EQ(QueuedNotices().size(), notices);
  // An unknown member of the own organisation is the one the rank window
  // named.
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FRankChangeName = "Far";
  Rank(77, 3);
  EXPECT_EQ(LastNotice(), "Far" + GB("在帮里的位阶改变"));
  SceneCtrl.reset();
}

TEST_F(OrgMessages, LeadersHandOverAndAreDismissed) {
  Org(5).FMembers[0] = {1, 1};
  Org(5).FMembers[3] = {2, 3};
  Receive(80, OrgBodies::LeaderChange(1, 2, 5));
  EXPECT_EQ(Places(5), PlacesOf({2, 0, 0, 0}, {1, 0, 0, 3}));
  EXPECT_EQ(LastNotice(), GB("「") + "Five" + GB("」的") + "P1" + GB("将帮主的位置让给") + "P2");
  Org(5).FMembers[5] = {3, 4};
  Receive(91, OrgBodies::LeaderChange(2, 3, 5));
  EXPECT_EQ(Places(5), PlacesOf({3, 0, 0, 0, 0, 0}, {1, 0, 0, 3, 0, 0}));
  EXPECT_EQ(LastNotice(), "P2" + GB("的帮主位置被罢免，由") + "P3" + GB("来继任"));
  // An organisation not held is ignored.
  Receive(80, OrgBodies::LeaderChange(3, 4, 9));
  EXPECT_EQ(Org(5).FMembers[0].PlayerId, 3);
}

TEST_F(OrgMessages, ExpulsionKeepsThePlacesLeavingFreesThem) {
  Org(5).FMembers[1] = {2, 2};
  Org(5).FMembers[2] = {3, 2};
  Receive(86, OrgBodies::TwoIds(1, 2));
  EXPECT_EQ(LastNotice(), "P1" + GB("将") + "P2" + GB("逐出组织"));
  EXPECT_EQ(PlayerRecord(2).FOrgId, 0);
  EXPECT_EQ(Org(5).FMembers[1].PlayerId, 2);
  Receive(87, OrgBodies::OneId(3));
  EXPECT_EQ(LastNotice(), "P3" + GB("已经脱离组织"));
  EXPECT_EQ(PlayerRecord(3).FOrgId, 0);
  EXPECT_EQ(Org(5).FMembers[2].PlayerId, 0);
  EXPECT_EQ(Org(5).FMembers[2].Rank, 0);
  // The own character expelled loses his organisation.
  Receive(86, OrgBodies::TwoIds(4, 1));
  EXPECT_EQ(OwnRole->GetOrgId(), 0);
}

TEST_F(OrgMessages, JoinAnswersRecommendationsMoneyAndTitles) {
  Receive(85, OrgBodies::JoinAnswer(4, 0, 5));
  EXPECT_EQ(LastNotice(), "P4" + GB("拒绝加入组织"));
  Receive(85, OrgBodies::JoinAnswer(4, 1, 5));
  EXPECT_EQ(LastNotice(), "P4" + GB("同意加入组织"));
  EXPECT_EQ(PlayerRecord(4).FOrgId, 5);
  Receive(78, OrgBodies::TwoIds(2, 1));
  Receive(78, OrgBodies::TwoIds(3, 1));
  EXPECT_EQ(LastNotice(), GB("有人推举你，目前举荐值是") + "2");
  Receive(78, OrgBodies::TwoIds(1, 2));
  EXPECT_EQ(OwnRole->FRecommendRight, 0);
  EXPECT_EQ(LastNotice(), GB("推举成功"));
  Receive(82, OrgBodies::OrgMoney(300, int64_t(1) << 32));
  EXPECT_EQ(OwnRole->FMoney, 300u);
  EXPECT_EQ(LastNotice(), GB("目前尚余：") + "300 " + GB("组织尚余：") + "4294967296");
  Receive(83, OrgBodies::TitleGiven(1, 2, "Hero"));
  EXPECT_EQ(LastNotice(), "P1" + GB("赠与") + "P2'Hero'" + GB("封号"));
  Receive(90, OrgBodies::DismissVote(1));
  EXPECT_EQ(LastNotice(), "P1" + GB("投下罢免票"));
  // Founding clears the own recommendation value.
  Receive(79, OrgBodies::OrgNamed(1, 8, "Eight"));
  EXPECT_EQ(OwnRole->FRecommendation, 0);
  EXPECT_EQ(OwnRole->GetOrgId(), 8);
  EXPECT_EQ(LastNotice(), "P1" + GB("创立") + "Eight" + GB("组织"));
}

TEST_F(OrgMessages, DiplomacyIsAskedAndAnswered) {
  Receive(173, OrgBodies::Diplomacy(1, "Six"));
  EXPECT_EQ(OKCancelForm->FPrompt, "Six" + GB("向我方宣战，是否接受？"));
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("89 01 01") + "Six"});
  // Nothing of the own side pending: the answer is worded from the own side.
  Receive(173, OrgBodies::DiplomacyAnswer(7, 1, "Six"));
  EXPECT_EQ(LastNotice(), GB("我方") + GB("接受") + "Six" + GB("挡幅"));
  CommandForm->FOrgWarPending = 1;
  Receive(173, OrgBodies::DiplomacyAnswer(4, 0, "Six"));
  EXPECT_EQ(LastNotice(), "Six" + GB("不接受") + GB("我方宣战"));
  EXPECT_EQ(CommandForm->FOrgWarPending, 2);
  // Without the own organisation in the directory 9 tells nothing, yet
  // still advances the pending flag.
  CommandForm->FOrgWarPending = 1;
  OrgManager->Remove(5);
  const size_t notices = QueuedNotices().size();
  Receive(173, OrgBodies::Diplomacy(9, "Six"));
  EXPECT_EQ(QueuedNotices().size(), notices);
  EXPECT_EQ(CommandForm->FOrgWarPending, 2);
}

TEST_F(OrgMessages, AMergeIsAskedOnlyWhileAllowed) {
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(14) = 0;
  Receive(173, OrgBodies::MergeProposal(30, 4, "Six"));
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  EXPECT_TRUE(Requests.Queued().empty());
  GameSet->Option(14) = 1;
  Receive(173, OrgBodies::MergeProposal(30, 4, "Six"));
  EXPECT_EQ(OKCancelForm->FPrompt, "Six" + GB("组织") + "(" + GB("人数") + ":30" + GB("人") + ")" + GB("的") +
                                       GB("帮主") + "P4" + GB("询问你是否愿意合并组织?(合并后你的组织会消失!!!)"));
  OKCancelForm->OKClick();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("abc");
  TextInputForm->OKClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("4F 05 04 00 00 00 61 62 63")});
  GameSet.reset();
}

TEST_F(OrgMessages, MergeResultsAndDismissalVotesAreTold) {
  const struct {
    uint8_t Code;
    std::string Body, Notice;
  } cases[] = {
      {173, OrgBodies::Merged(30, "Six"),
       GB("你的组织与") + "Six(" + GB("人数") + ":30" + GB("人") + ")" + GB("组织") + GB("合并")},
      {173, OrgBodies::Diplomacy(13, ""), GB("双方组织合并后的人数超过最大上限,合并失败!")},
      {173, OrgBodies::Diplomacy(14, ""), GB("对方帮主不在线上,无法合并组织")},
      {90, OrgBodies::DismissVote(2), "P1" + GB("撤销罢免")},
  };
  for (const auto& c : cases) {
    Receive(c.Code, c.Body);
    EXPECT_EQ(LastNotice(), c.Notice) << int(c.Code);
  }
  // Rolled attributes outside character creation change nothing.
  Receive(90, OrgBodies::DismissVote(3, {1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(StageCtrl->FBaseAttributes[0], 0);
}

TEST_F(OrgMessages, MergedOrganisationsMoveTheirMembers) {
  Receive(173, OrgBodies::OrgsMerged(5, 6));
  EXPECT_EQ(OrgManager->IndexOf(6), -1);
  EXPECT_EQ(PlayerRecord(4).FOrgId, 5);
  EXPECT_EQ(LastNotice(), "Five" + GB("组织") + GB("合并") + GB("了") + "Six" + GB("组织"));
  // An absorbed organisation not held changes nobody.
  PlayerRecord(4).FOrgId = 9;
  Receive(173, OrgBodies::OrgsMerged(5, 9));
  EXPECT_EQ(PlayerRecord(4).FOrgId, 9);
  Receive(173, OrgBodies::Diplomacy(15, "Nine"));
  EXPECT_EQ(LastNotice(), "Nine" + GB("组织") + GB("拒绝与你们合并"));
}

TEST_F(OrgMessages, TheMemberListIsOrderedByRank) {
  // A name longer than the body ends the list; the entries before it stay.
  Receive(173, OrgBodies::MemberRanks({{3, "Cat"}, {1, "Ant"}, {2, "Bee"}}) + Hex("04 09") + "Do");
  ASSERT_TRUE(OrgMemberForm);
  EXPECT_TRUE(OrgMemberForm->FVisible);
  EXPECT_EQ(OrgMemberForm->FItems, (std::vector<std::string>{OrgMemberLine(1, "Ant"), OrgMemberLine(2, "Bee"),
                                                             OrgMemberLine(3, "Cat")}));
  EXPECT_EQ(OrgMemberLine(2, "Bee"), GB("第") + "2" + GB("位阶") + "  Bee");
  // The same list again replaces the lines of the one window.
  Ttul_OrgMemberForm* form = OrgMemberForm.get();
  Receive(173, OrgBodies::MemberRanks({{4, "Eel"}}));
  EXPECT_EQ(OrgMemberForm.get(), form);
  EXPECT_EQ(OrgMemberForm->FItems, std::vector<std::string>{OrgMemberLine(4, "Eel")});
  MenuHandler->RemoveForm(OrgMemberForm.get());
  OrgMemberForm.reset();
}

// The expulsion window of the command menu: players 2 ("Tiger", a ranked
// member), 3 ("Cub", a plain member) of the own organisation 5, 4 of 6.
class ExpelWindow : public OrgMessages {
protected:
  void SetUp() override {
    OrgMessages::SetUp();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PlayerRecord(2).SetName("Tiger");
    PlayerRecord(3).SetName("Cub");
    Org(5).FMembers[1] = {2, 2};
    ExpelGang = std::make_unique<TZov_ExpelGang>();
    MenuHandler->AddForm(ExpelGang.get());
    ExpelGang->Open();
  }
  void TearDown() override {
    if (ExpelGang) MenuHandler->RemoveForm(ExpelGang.get());
    ExpelGang.reset();
    MenuHandler->FlushQueues();
    SceneCtrl.reset();
    OrgMessages::TearDown();
  }
  // Types the name and presses OK; true when the window closed.
  bool Expel(const std::string& Name) {
    ExpelGang->FEditor->SetText(Name);
    ExpelGang->OnOk();
    MenuHandler->FlushQueues();
    return !ExpelGang;
  }
};

TEST_F(ExpelWindow, NamesAreSentByIdOrByNameAndRankedMembersRefused) {
  EXPECT_FALSE(Expel("tiger"));  // letter case aside, the ranked member
  EXPECT_EQ(LastNotice(), GB("此人不是帮众"));
  EXPECT_FALSE(Expel("P4"));
  EXPECT_EQ(LastNotice(), GB("此人不是帮内人"));
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_TRUE(Expel("CUB"));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("50 03 00 00 00")});
}

TEST_F(ExpelWindow, AnUnknownNameIsSentAndKeptForTheNotice) {
  EXPECT_TRUE(Expel("Foo"));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("50 00 00 00 00 46 6F 6F")});
  Receive(86, OrgBodies::TwoIds(1, 99));
  EXPECT_EQ(LastNotice(), "P1" + GB("将") + "Foo" + GB("逐出组织"));
}

TEST_F(ExpelWindow, AnEmptyNameOnlyCloses) {
  EXPECT_TRUE(Expel(""));
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(ExpelWindow, TheLinkAsksForThePickList) {
  ExpelGang->MouseDown(0, 400, 355);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ExpelGang);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("4F 07")});
  EXPECT_EQ(SceneCtrl->FExpelOpen, 1);
  // The list comes back as the pick list, not the member list.
  Receive(173, OrgBodies::MemberRanks({{5, "Cub"}}));
  EXPECT_EQ(SceneCtrl->FExpelOpen, 0);
  EXPECT_FALSE(OrgMemberForm);
}

TEST_F(OrgMessages, TheMembersOnlineArePagedByNine) {
  const auto members = [](int Count) {
    std::vector<OrgBodies::MemberEntry> entries;
    for (int i = 1; i <= Count; ++i) entries.push_back({"P" + std::to_string(i), uint8_t(i % 5), "T"});
    return OrgBodies::OnlineMembers(entries);
  };
  Receive(92, members(9));
  ASSERT_TRUE(OrgManOnLine);
  EXPECT_EQ(OrgManOnLine->FPageCount, 1);
  EXPECT_EQ(OrgManOnLine->FLastRow, 8);
  EXPECT_FALSE(OrgManOnLine->FNextButton->FVisible);
  // Open: a second list is ignored.
  Receive(92, members(3));
  EXPECT_EQ(OrgManOnLine->FNames.size(), 9u);
  // Clicking the own name does nothing and keeps the window.
  const int32_t x = OrgManOnLine->FLeft + 100, firstRowY = OrgManOnLine->FTop + 85 + 20 + 4;
  OrgManOnLine->MouseDown(0, x, firstRowY);
  ASSERT_TRUE(OrgManOnLine);
  OrgManOnLine->OnClose();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgManOnLine);
  // Ten members make two pages; an entry cut short ends the list.
  Receive(92, members(10) + Hex("05") + "AB");
  ASSERT_TRUE(OrgManOnLine);
  EXPECT_EQ(OrgManOnLine->FNames.size(), 10u);
  EXPECT_EQ(OrgManOnLine->FPageCount, 2);
  EXPECT_TRUE(OrgManOnLine->FNextButton->FVisible);
  EXPECT_FALSE(OrgManOnLine->FPrevButton->FVisible);
  OrgManOnLine->NextPage();
  EXPECT_EQ(OrgManOnLine->FFirstRow, 9);
  EXPECT_EQ(OrgManOnLine->FLastRow, 9);
  EXPECT_FALSE(OrgManOnLine->FNextButton->FVisible);
  EXPECT_TRUE(OrgManOnLine->FPrevButton->FVisible);
  // Player 2 in the second row: with the control bar hidden nothing is
  // set, yet the window closes.
  OrgManOnLine->PrevPage();
  OrgManOnLine->MouseDown(0, x, firstRowY + 20);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgManOnLine);
}

TEST_F(OrgMessages, AnInvitationShowsTheProfileAndAnswers) {
  // A profile cut short after its name, whose length byte says 26 while
  // its field holds 20.
  TOrgProfileRecord sent;
  sent.Name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  sent.RuleTexts[14] = "lost";
  PlayerRecord(7).SetName("Tiger");
  Receive(84, OrgBodies::OrgInvite(7, OrgBodies::OrgProfile(sent).substr(0, 21)));
  ASSERT_TRUE(AskJoinOrgForm);
  EXPECT_EQ(AskJoinOrgForm->FInviterName, "Tiger");
  EXPECT_EQ(AskJoinOrgForm->FProfile.Name, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(AskJoinOrgForm->FProfile.RuleTexts[14], "");
  EXPECT_EQ(AskJoinOrgForm->FProfile.Figure2, 0);
  // Open: another invitation is ignored.
  Receive(84, OrgBodies::OneId(2));
  EXPECT_EQ(AskJoinOrgForm->FInviterName, "Tiger");
  AskJoinOrgForm->PrevRule();
  EXPECT_EQ(AskJoinOrgForm->FRuleIndex, 1);
  for (int i = 0; i < 20; ++i) AskJoinOrgForm->NextRule();
  EXPECT_EQ(AskJoinOrgForm->FRuleIndex, 15);
  AskJoinOrgForm->OnAccept();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(AskJoinOrgForm);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("4F 01 07 00 00 00")});
}

// The invitation window and the online list take the simplified pictures
// while the player shows simplified characters, as the rank windows do.
TEST_F(OrgMessages, TheInvitationAndOnlineListPicturesFollowThePlayersCharacters) {
  const std::vector<std::string> plain = {"org017", "org018", "org019", "org020", "org021", "org031", "org032",
                                          "org033", "cls002"};
  std::vector<std::string> names = plain;
  for (const std::string& name : plain) names.push_back(name + "s");
  names.push_back("add025s");
  const ScopedMenuPictures pictures(names);
  const auto pictureOf = [](Twb_GrBasic& Window) {
    std::vector<int32_t> numbers = {Window.FPicture};
    for (Twb_GrBasic* child : Window.FChildren.FList)
      if (auto* button = dynamic_cast<Twb_Button*>(child)) numbers.push_back(button->FPicture);
    return numbers;
  };
  const auto numbers = [](std::vector<std::string> Names, const char* Suffix) {
    std::vector<int32_t> result;
    for (const std::string& name : Names) result.push_back(MenuPictureNumber(name == "cls002" ? name : name + Suffix));
    return result;
  };
  PlayerRecord(7).SetName("Tiger");
  for (const int32_t type : {0, 1}) {
    const ScopedChineseChoice choice(type, 2052);
    const char* suffix = type == 0 ? "s" : "";
    Receive(84, OrgBodies::OrgInvite(7, OrgBodies::OrgProfile(TOrgProfileRecord{})));
    ASSERT_TRUE(AskJoinOrgForm);
    EXPECT_EQ(pictureOf(*AskJoinOrgForm), numbers({"org017", "org018", "org019", "org020", "org021"}, suffix))
        << type;
    AskJoinOrgForm->OnRefuse();
    Receive(92, OrgBodies::OnlineMembers({{"P1", 1, "T"}}));
    ASSERT_TRUE(OrgManOnLine);
    std::vector<int32_t> online = {MenuPictureNumber(type == 0 ? "add025s" : "org031")};
    for (const int32_t n : numbers({"org032", "org033", "cls002"}, suffix)) online.push_back(n);
    EXPECT_EQ(pictureOf(*OrgManOnLine), online) << type;
    OrgManOnLine->OnClose();
    MenuHandler->FlushQueues();
  }
  EXPECT_NE(MenuPictureNumber("org018"), MenuPictureNumber("org018s"));
}

TEST_F(OrgMessages, TheProfileRecordReadsItsFields) {
  TOrgProfileRecord sent;
  sent.Name = "Tigers";
  sent.Members[1] = "Ann";
  sent.Members[14] = "ABCDEFGHIJKLMNOPQRST";  // 20 bytes in a field of 16
  sent.Figure1 = 1;
  sent.Figure3 = -1;
  sent.Figure2 = int64_t(1) << 32;
  sent.RuleTexts[0] = std::string(120, 'q');  // cut to its field
  sent.RuleTexts[14] = std::string(100, 'r');
  const std::string record = OrgBodies::OrgProfile(sent);
  ASSERT_EQ(record.size(), TOrgProfileRecord::Size);
  // The figures sit at their offsets, the first before the third and second.
  EXPECT_EQ(record.substr(276, 16), Hex("01 00 00 00 FF FF FF FF 00 00 00 00 01 00 00 00"));
  const TOrgProfileRecord profile = TOrgProfileRecord::Read(record + "tail");
  EXPECT_EQ(profile.Name, "Tigers");
  EXPECT_EQ(profile.Members[0], "");
  EXPECT_EQ(profile.Members[1], "Ann");
  EXPECT_EQ(profile.Members[14], "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(profile.Figure1, 1);
  EXPECT_EQ(profile.Figure3, -1);
  EXPECT_EQ(profile.Figure2, int64_t(1) << 32);
  EXPECT_EQ(profile.RuleTexts[0], std::string(100, 'q'));
  EXPECT_EQ(profile.RuleTexts[14], std::string(100, 'r'));
}

// The organisation's name is centred in its label by its length without
// the blanks that pad it.
TEST_F(OrgMessages, TheInvitationCentresTheNameWithoutItsPadding) {
  TOrgProfileRecord sent;
  sent.Name = "Bears     ";
  Receive(84, OrgBodies::OrgInvite(7, OrgBodies::OrgProfile(sent)));
  ASSERT_TRUE(AskJoinOrgForm);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  EXPECT_EQ(AskJoinOrgForm->FNameLabel->FCaption, "Bears     ");
  EXPECT_EQ(AskJoinOrgForm->FNameLabel->FLeft, 237 + (144 - 8 * 5) / 2);
  AskJoinOrgForm->OnRefuse();
  MenuHandler->FlushQueues();
}

// A member list longer than any organisation is read up to its bound.
TEST_F(OrgMessages, AnOverlongOnlineListKeepsItsBound) {
  const std::vector<OrgBodies::MemberEntry> entries(Twb_Organization::kMostListedMembers + 1, {"P", 1, "T"});
  Receive(92, OrgBodies::OnlineMembers(entries));
  ASSERT_TRUE(OrgManOnLine);
  EXPECT_EQ(OrgManOnLine->FNames.size(), Twb_Organization::kMostListedMembers);
  EXPECT_EQ(OrgManOnLine->FPageCount, int16_t((Twb_Organization::kMostListedMembers + 8) / 9));
  OrgManOnLine->OnClose();
  MenuHandler->FlushQueues();
}

// --- The rank list and the rules (messages 88 and 89) ------------------------

using SentRequests = std::vector<std::string>;

// Message 88's three figures (the second a 64-bit number), then the entries.
std::string RankListBody(const std::string& Entries) {
  return BodyBuilder().U16(3).I32(2).I32(1).U16(9).Text() + Entries;
}
std::string RankEntry(const std::string& Name, uint8_t Rank, const std::string& Title) {
  return BodyBuilder().ByteText(Name).U8(Rank).ByteText(Title).Text();
}
std::string RuleEntry(uint8_t Number, const std::string& Text) {
  return BodyBuilder().U8(Number).ByteText(Text).Text();
}

TEST_F(OrgMessages, TheRankListFillsEachRanksPlacesInOrder) {
  const std::string wide(18, 'W');  // 144 pixels: no room to centre
  Receive(88, RankListBody(RankEntry("Lead", 1, "Boss") + RankEntry("A", 2, "") + RankEntry("B", 2, "t") +
                           RankEntry("C", 2, "") + RankEntry("X", 5, "") + RankEntry("Y", 0, "") +
                           RankEntry("D", 3, "") + RankEntry(wide, 4, "") + Hex("0A") + "ab"));
  ASSERT_TRUE(ViewOrgRankForm);
  Twb_ViewOrgRankForm& list = *ViewOrgRankForm;
  EXPECT_EQ(list.FFigure1, 3);
  EXPECT_EQ(list.FFigure2, 0x100000002LL);
  EXPECT_EQ(list.FFigure3, 9);
  EXPECT_EQ(list.FEntries.size(), 8u);  // the entry cut short ends the list
  EXPECT_EQ(list.FFigureLabels[1]->FCaption, "4294967298");
  EXPECT_EQ(list.FFigureLabels[1]->FLeft, 615 - 8 * 10);
  list.FillRankLabels();
  std::vector<std::string> captions;
  for (const TDorv_Label* label : list.FRankLabels) captions.push_back(label->FCaption);
  // Centred by blanks in 140 pixels; a third of rank 2 and ranks 5 and 0
  // have no place.
  EXPECT_EQ(captions, (std::vector<std::string>{std::string(6, ' ') + "Lead", std::string(8, ' ') + "A",
                                                std::string(8, ' ') + "B", std::string(8, ' ') + "D", "", "",
                                                "", wide, "", "", "", "", "", "", ""}));
  EXPECT_EQ(list.FRankLabels[0]->FHint, "Boss");
  EXPECT_EQ(list.FRankLabels[2]->FHint, "t");
  // Open: a second list is ignored.
  Receive(88, BodyBuilder().U16(4).I32(0).I32(0).U16(0).Text());
  EXPECT_EQ(ViewOrgRankForm->FFigure1, 3);
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(OrgMessages, TheRankListLeadsToTheRulesOrTheRankWindow) {
  const auto open = [this] {
    Receive(88, RankListBody(""));
    return ViewOrgRankForm.get();
  };
  // Below rank 1 the rank change is refused; the player is available again.
  ASSERT_TRUE(open());
  ViewOrgRankForm->OnChangeRank();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ViewOrgRankForm);
  EXPECT_FALSE(OrgRankForm);
  EXPECT_EQ(LastNotice(), GB("第一位阶才能修改"));
  EXPECT_EQ(Requests.Queued(), SentRequests{Hex("24 05 01")});
  Requests.Clear();
  // The leader gets the rank window; it stays open after a change.
  Org(5).FMembers[0] = {1, 1};
  ASSERT_TRUE(open());
  ViewOrgRankForm->OnChangeRank();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(OrgRankForm);
  EXPECT_EQ(OrgRankForm->FMode, 2);
  OrgRankForm->FNameEditor->SetText(" P2 ");
  OrgRankForm->FValueEditor->SetText("3");
  EXPECT_EQ(OrgRankForm->AnswerText(), "2@#@P23");
  OrgRankForm->OnSetRank();
  MenuHandler->FlushQueues();
  EXPECT_TRUE(OrgRankForm);
  EXPECT_EQ(Requests.Queued(), (SentRequests{Hex("24 05 01"), Hex("48 02 00 00 00 03")}));
  Requests.Clear();
  // To the rules: asked for, and no option switch on the way.
  ASSERT_TRUE(open());
  ViewOrgRankForm->OnViewRule();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ViewOrgRankForm);
  EXPECT_EQ(Requests.Queued(), SentRequests{Hex("51 03")});
}

TEST_F(OrgMessages, AHeadquartersHoldersRankListAsksForTheFeedingAmount) {
  OrgManager->FHqOrgIds[2] = 5;
  OrgManager->FHqOrgIds[8] = 5;  // the sea headquarters
  StageCtrl->FSeaBeastValue = -1;
  Receive(88, RankListBody(""));
  ASSERT_TRUE(ViewOrgRankForm);
  EXPECT_EQ(ViewOrgRankForm->FShowFeeding, 1);
  EXPECT_EQ(Requests.Queued(), (SentRequests{Hex("A6 04"), Hex("9B 21")}));
}

TEST_F(OrgMessages, ARuleSplitsAfterByte49) {
  struct Case {
    std::string Text, Line1, Line2;
  };
  const std::string a47(47, 'a'), a46(46, 'a');
  const Case cases[] = {
      {"1." + a47, "1." + a47, ""},
      {"1." + a47 + "b", "1." + a47, "b"},
      // A double-byte character starting at byte 49 goes whole into line 1.
      {"1." + a46 + "\xB0\xA1" + "c", "1." + a46 + "\xB0\xA1", "c"},
      {"1." + a47 + std::string(60, 'z'), "1." + a47, std::string(50, 'z')},
      // Line 2 never ends in half a character.
      {"1." + a47 + std::string(49, 'z') + "\xB0\xA1", "1." + a47, std::string(49, 'z')},
  };
  for (const Case& c : cases) {
    std::string line1, line2;
    Twb_OrgRuleForm::SplitRule(c.Text, line1, line2);
    EXPECT_EQ(line1, c.Line1) << c.Text.size();
    EXPECT_EQ(line2, c.Line2) << c.Text.size();
  }
}

TEST_F(OrgMessages, TheRulesAreReadWhileDataRemains) {
  // A number outside 1-15 ends the rules; the ones before it stay.
  Receive(89, RuleEntry(1, "one") + RuleEntry(3, "three") + RuleEntry(16, "x") + RuleEntry(2, "two"));
  ASSERT_TRUE(OrgRuleForm);
  EXPECT_EQ(OrgRuleForm->FLine1[0], "1.one");
  EXPECT_EQ(OrgRuleForm->FLine1[1], "2.");
  EXPECT_EQ(OrgRuleForm->FLine1[2], "3.three");
  EXPECT_EQ(OrgRuleForm->FLine1[14], "15.");
  EXPECT_TRUE(OrgRuleForm->RuleEmpty(2));
  EXPECT_FALSE(OrgRuleForm->RuleEmpty(3));
  Receive(89, RuleEntry(4, "ignored while open"));
  EXPECT_EQ(OrgRuleForm->FLine1[3], "4.");
  OrgRuleForm.reset();
  // A length past the body ends them too.
  Receive(89, RuleEntry(1, "one") + Hex("02 10") + "ab");
  ASSERT_TRUE(OrgRuleForm);
  EXPECT_EQ(OrgRuleForm->FLine1[0], "1.one");
  EXPECT_EQ(OrgRuleForm->FLine1[1], "2.");
  // Paging: on to 6-10 and 11-15, where it stays, and back.
  OrgRuleForm->NextPage();
  OrgRuleForm->NextPage();
  OrgRuleForm->NextPage();
  EXPECT_EQ(OrgRuleForm->FFirstRule, 11);
  OrgRuleForm->PrevPage();
  EXPECT_EQ(OrgRuleForm->FFirstRule, 6);
  OrgRuleForm->PrevPage();
  OrgRuleForm->PrevPage();
  EXPECT_EQ(OrgRuleForm->FFirstRule, 1);
  EXPECT_EQ(OrgRuleForm->FLastRule, 5);
}

TEST_F(OrgMessages, BelowRank1TheRulesHaveNoEditButtonsAndEditCloses) {
  Receive(89, RuleEntry(1, "one"));
  ASSERT_TRUE(OrgRuleForm);
  OrgRuleForm->SetVisible(true);
  OrgRuleForm->PaintAndHitTest(*MenuHandler);
  for (const Twb_Button* button : OrgRuleForm->FEditButtons) EXPECT_FALSE(button->FVisible);
  EXPECT_FALSE(OrgRuleForm->FPrevButton->FVisible);
  OrgRuleForm->OnEdit();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgRuleForm);
  EXPECT_EQ(LastNotice(), GB("第一位阶才能修改"));
  EXPECT_EQ(Requests.Queued(), SentRequests{Hex("24 05 01")});
}

TEST_F(OrgMessages, EditedRulesGoOutOnClosingEvenWhenThrottled) {
  Org(5).FMembers[0] = {1, 1};
  const auto editRule3 = [this] {
    Receive(89, RuleEntry(1, "one") + RuleEntry(3, "three"));
    OrgRuleForm->SetVisible(true);
    OrgRuleForm->PaintAndHitTest(*MenuHandler);
    EXPECT_TRUE(OrgRuleForm->FEditButtons[2]->FVisible);
    OrgRuleForm->OnEditRule(3);
    Twb_EditOrgRule& editor = *OrgRuleForm->FRuleEditor;
    EXPECT_EQ(editor.FMemo->FLines, std::vector<std::string>{"three"});
    editor.FMemo->FLines = {"new ", " rule"};
    editor.OnOK();
    EXPECT_EQ(OrgRuleForm->FModified, 1);
    EXPECT_EQ(OrgRuleForm->FLine1[2], "3.newrule");
    while (OwnRole->ThrottleAction()) {
    }
  };
  std::string rules;
  for (uint8_t n = 1; n <= 15; ++n) rules += RuleEntry(n, n == 1 ? "one" : n == 3 ? "newrule" : "");
  editRule3();
  OrgRuleForm->OnClose();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgRuleForm);
  EXPECT_EQ(Requests.Queued(), (SentRequests{"F" + rules, Hex("24 05 01")}));
  Requests.Clear();
  // To the rank list the rules go only when the throttle allows.
  editRule3();
  OrgRuleForm->OnViewRank();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Requests.Queued(), (SentRequests{Hex("51 02"), Hex("24 05 01")}));
}

TEST_F(OrgMessages, TheRuleEditorLaysOutJoinsAndComesBackOnScreen) {
  Twb_EditOrgRule editor(0);
  MenuHandler->AddForm(&editor);
  std::string answer;
  // 70 bytes: two lines of 29, the rest last; a double-byte character that
  // starts at byte 28 ends its line at 30. The rule keeps its GB text on
  // either display.
  const std::string text = std::string(28, 'a') + "\xB0\xA1" + std::string(40, 'b');
  const std::string& shown = text;
  const int32_t display = ChineseType;
  ChineseType = 0;  // simplified, where the BIG5 table would change the rule
  ASSERT_NE(Big5ToGB(text), text);
  editor.Edit("7." + text, [&](bool OK, const std::string& Text) { answer = OK ? Text : "-"; }, nullptr);
  EXPECT_EQ(editor.FRuleNumber, "7");
  EXPECT_EQ(editor.FMemo->FLines,
            (std::vector<std::string>{shown.substr(0, 30), std::string(29, 'b'), std::string(11, 'b')}));
  editor.OnOK();
  EXPECT_EQ(answer, "7." + shown);
  // Joined lines are cut to 100 bytes with the number.
  editor.FMemo->FLines = {std::string(60, 'x'), std::string(60, 'y')};
  editor.OnOK();
  EXPECT_EQ(answer, "7." + std::string(60, 'x') + std::string(38, 'y'));
  editor.OnCancel();
  EXPECT_EQ(answer, "-");
  // Dragged off the screen's right and bottom edges it comes back.
  editor.MouseDown(0, 300, 300);
  editor.MouseDrag(0, 900, 800);
  EXPECT_EQ(editor.FLeft, 814);
  editor.MouseUp(0, 900, 800);
  EXPECT_EQ(editor.FLeft, 780);
  EXPECT_EQ(editor.FTop, 580);
  MenuHandler->RemoveForm(&editor);
  ChineseType = display;
}

TEST_F(OrgMessages, TheRankWindowsChoiceAndAnswers) {
  std::vector<std::string> answers;
  const auto open = [&](uint8_t Mode) {
    OrgRankForm = std::make_unique<Twb_OrgRankForm>();
    MenuHandler->AddForm(OrgRankForm.get());
    OrgRankForm->SetupMode(Mode);
    OrgRankForm->OpenWithCallback(
        [&](bool OK, const std::string& Text) { answers.push_back(OK ? Text : "cancel"); });
  };
  open(2);
  Twb_RankPop& pop = *OrgRankForm->FRankPop;
  const int32_t x = pop.FLeft + 20, row2 = pop.FTop + 26;
  // The lower part of a row chooses nothing.
  pop.MouseDown(0, x, row2 - 4);
  EXPECT_EQ(OrgRankForm->FValueEditor->FText, "");
  pop.MouseDown(0, x, row2 + 2);
  EXPECT_EQ(pop.FRank, 3);
  EXPECT_EQ(OrgRankForm->FValueEditor->FText, "3");
  OrgRankForm->FNameEditor->SetText("Ann");
  OrgRankForm->OnSetRank();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(OrgRankForm);  // open for the next change
  OrgRankForm->OnCancel();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgRankForm);
  // A title closes the window.
  open(1);
  EXPECT_EQ(OrgRankForm->FValueEditor->FMaxLength, 10);
  OrgRankForm->FNameEditor->SetText("Ann");
  OrgRankForm->FValueEditor->SetText("Hero");
  OrgRankForm->OnGiveTitle();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(OrgRankForm);
  EXPECT_EQ(answers, (std::vector<std::string>{"3@#@Ann3", "cancel", "3@#@AnnHero"}));
}
