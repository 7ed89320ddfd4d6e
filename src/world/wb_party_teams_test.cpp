// Teams on the map: their links to the characters, the team manager's slots
// and index, the rebuild from the parties, the team requests and the
// formation walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// The own man 1 on the map, a player directory, parties and teams.
class Teams : public ::testing::Test {
protected:
  Teams() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = &Man(1);
    wb_Mans->MyRole = Own;
  }
  ~Teams() override {
    GroupManager.reset();
    wb_Mans.reset();
    PartyManager.reset();
    PlayerManager.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
  }
  static Twb_Man& Man(int32_t Id) { return *wb_Mans->GetMan(wb_Mans->AddMan(Id)); }
  static Twb_Group* Team(int32_t Leader) { return GroupManager->FindGroup(Leader); }
  Twb_Man* Own = nullptr;
};

}  // namespace

TEST_F(Teams, ATeamLinksItsLeaderAndMembersAndClearsThemWhenItGoes) {
  // A leader not on the map is made there first.
  ASSERT_EQ(GroupManager->CreateGroup(7, "T"), 0);
  Twb_Man* leader = wb_Mans->FindMan(7);
  ASSERT_TRUE(leader);
  Twb_Group* team = Team(7);
  EXPECT_EQ(team->FCount, 0);
  EXPECT_EQ(leader->FGroup, team);
  EXPECT_EQ(leader->FIsGroupLeader, 1);
  EXPECT_EQ(leader->FGroupId, 7);
  // Members: none twice, none beyond six; the own man's team is the own team.
  for (int32_t id : {8, 9, 1, 8, 10, 11, 12, 13}) team->AddMember(Man(id));
  EXPECT_EQ(TeamMembers(*team), (std::vector<int32_t>{8, 9, 1, 10, 11, 12}));
  EXPECT_EQ(wb_Mans->FindMan(13)->FGroup, nullptr);
  EXPECT_EQ(GroupManager->FOwnGroup, team);
  EXPECT_EQ(GroupManager->AddToGroup(7, Man(13)), -1);
  // Place 1 leaves: the others move up; his link and key go.
  team->RemoveMember(8);
  EXPECT_EQ(TeamMembers(*team), (std::vector<int32_t>{9, 1, 10, 11, 12}));
  EXPECT_EQ(wb_Mans->FindMan(8)->FGroup, nullptr);
  EXPECT_EQ(wb_Mans->FindMan(8)->FGroupId, 0);
  // The own man leaving loses the own team.
  team->RemoveMember(1);
  EXPECT_EQ(GroupManager->FOwnGroup, nullptr);
  // A member who left the map is not reached; the leader's id removes the
  // whole team and every member's link (the key stays).
  wb_Mans->RemoveMan(10);
  team->RemoveMember(7);
  EXPECT_EQ(Team(7), nullptr);
  EXPECT_EQ(GroupManager->FCount, 0);
  EXPECT_EQ(leader->FGroup, nullptr);
  EXPECT_EQ(leader->FIsGroupLeader, 0);
  EXPECT_EQ(wb_Mans->FindMan(9)->FGroup, nullptr);
  EXPECT_EQ(wb_Mans->FindMan(9)->FGroupId, 7);
}

TEST_F(Teams, SlotsAreReusedAndTheIndexFindsTheLowestTeamOfALeader) {
  EXPECT_EQ(GroupManager->CreateGroup(7, "A"), 0);
  EXPECT_EQ(GroupManager->CreateGroup(8, "B"), 1);
  EXPECT_EQ(GroupManager->CreateGroup(7, "A2"), 2);  // another with the key
  GroupManager->RemoveGroup(8);
  EXPECT_EQ(GroupManager->FUsed, 3);
  EXPECT_EQ(GroupManager->CreateGroup(9, "C"), 1);
  for (int32_t id : {7, 8, 9})
    EXPECT_EQ(GroupManager->IndexOfGroup(id), GroupManager->IndexOfGroupByScan(id)) << id;
  EXPECT_EQ(GroupManager->IndexOfGroup(7), 0);
  GroupManager->RemoveGroup(7);
  EXPECT_EQ(GroupManager->IndexOfGroup(7), 2);
  EXPECT_EQ(Team(7)->FName, "A2");
  // A full manager makes nothing.
  GroupManager->Clear();
  for (int i = 0; i < Twb_GroupManager::kCapacity; ++i) ASSERT_EQ(GroupManager->CreateGroup(1000 + i, "x"), i);
  EXPECT_EQ(GroupManager->CreateGroup(5, "x"), -1);
  EXPECT_EQ(GroupManager->IndexOfGroup(5), -1);
}

TEST_F(Teams, TheRebuildMakesTheTeamsOfThePartiesOnTheMap) {
  // Party 3 led by 5 (not on the map) with the own man and 6; party 4 led
  // by 7 who is on the map; party 9 without a leader record; 8 in none.
  auto party = [](uint16_t Id, int32_t Leader) {
    Twb_Party& p = *PartyManager->GetParty(PartyManager->Add(Id));
    p.SetLeaderAndName(Leader ? &PlayerRecord(Leader) : nullptr, "P" + std::to_string(Id));
  };
  party(3, 5);
  party(4, 7);
  party(9, 0);
  const std::pair<int32_t, int32_t> members[] = {{6, 3}, {7, 4}, {1, 3}, {10, 4}, {11, 9}, {8, 0}};
  for (auto [id, partyId] : members) {
    Man(id);
    PlayerRecord(id).FPartyId = int16_t(partyId);
  }
  GroupManager->RebuildGroups();
  EXPECT_EQ(GroupManager->FCount, 2);
  ASSERT_TRUE(Team(5));
  EXPECT_TRUE(wb_Mans->FindMan(5));  // made for his team
  EXPECT_EQ(Team(5)->FName, "P3");
  EXPECT_EQ(TeamMembers(*Team(5)), (std::vector<int32_t>{1, 6}));
  ASSERT_TRUE(Team(7));
  EXPECT_EQ(TeamMembers(*Team(7)), std::vector<int32_t>{10});
  EXPECT_EQ(GroupManager->FOwnGroup, Team(5));
  EXPECT_EQ(wb_Mans->FindMan(11)->FGroup, nullptr);
  EXPECT_EQ(wb_Mans->FindMan(8)->FGroup, nullptr);
  // The parties' index answers as the plain scan does.
  for (uint16_t id : {3, 4, 9, 5}) EXPECT_EQ(PartyManager->IndexOf(id), PartyManager->IndexOfByScan(id)) << id;
}

TEST_F(Teams, TheTeamRequestsPlaceTheMembersAroundThePoint) {
  ScopedRequestBuilder requests;
  Twb_Group& team = PutTeam(1);
  team.SendPositions(100, 200, 3);
  team.SendSceneChange(9, 100, 3, 200);
  EXPECT_TRUE(requests.Queued().empty());  // nobody to send
  for (int32_t id : {2, 3, 4}) team.AddMember(Man(id));
  team.SendPositions(100, 200, 3);
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("07 02 64 00 C8 00 03"
                                                            " 02 00 00 00 6C 00 C8 00"
                                                            " 03 00 00 00 5C 00 C8 00"
                                                            " 04 00 00 00 68 00 CE 00")});
  requests.Clear();
  team.SendSceneRechange(9, 100, 3, 200);
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("2F 09 00 03"
                                                            " 02 00 00 00 6C 00 C8 00"
                                                            " 03 00 00 00 5C 00 C8 00"
                                                            " 04 00 00 00 68 00 CE 00")});
}

namespace {

// The own man leading a team on a ground map of free cells.
class TeamWalk : public Teams {
protected:
  TeamWalk() {
    Files::ForceDirectories(DataFolder + "pic");
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->FWidth = 100;
    MirtDraw->FHeight = 100;
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    Own->PlaceAt(400, 400, 4);
  }
  // The members' targets of the team-move request '.', relative to the
  // leader's destination.
  std::vector<std::pair<int32_t, int32_t>> Offsets() const {
    std::vector<std::pair<int32_t, int32_t>> offsets;
    const std::vector<std::string> sent = Requests.Queued();
    if (sent.size() != 1 || sent[0].empty() || sent[0][0] != '.') return offsets;
    for (size_t at = 1; at + 8 <= sent[0].size(); at += 8) {
      const auto word = [&](size_t i) { return int32_t(uint8_t(sent[0][i])) | int32_t(uint8_t(sent[0][i + 1])) << 8; };
      offsets.emplace_back(word(at + 4) - Own->FDestX, word(at + 6) - Own->FDestY);
    }
    return offsets;
  }
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;  // the ground's missing pictures
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST_F(TeamWalk, MembersGoToTheirFormationPlacesBehindTheLeader) {
  using Offsets_ = std::vector<std::pair<int32_t, int32_t>>;
  // A team without members walks its leader and sends nothing.
  Twb_Group& team = PutTeam(1);
  team.TeamWalk(400, 600);
  EXPECT_EQ(Own->FDestY, 600);
  EXPECT_TRUE(Requests.Queued().empty());
  // One member, the leader facing down on the ground: 45 pixels above.
  team.AddMember(Man(2));
  Own->PlaceAt(400, 400, 4);
  team.TeamWalk(400, 600);
  EXPECT_EQ(Own->FDirection, 4);
  EXPECT_EQ(Offsets(), (Offsets_{{0, -45}}));
  Requests.Clear();
  // Three members facing right, one place taken by another man's walk:
  // that member moves to a free cell.
  team.AddMember(Man(3));
  team.AddMember(Man(4));
  Twb_Man& other = Man(50);
  other.PlaceAt(600 - 38, 400 - 3, 4);
  Own->PlaceAt(400, 400, 4);
  team.TeamWalk(600, 400);
  EXPECT_EQ(Own->FDirection, 6);
  const Offsets_ offsets = Offsets();
  ASSERT_EQ(offsets.size(), 3u);
  EXPECT_EQ(offsets[0], (std::pair{-33, -19}));
  EXPECT_NE(offsets[1], (std::pair{-38, -3}));
  EXPECT_EQ(offsets[2], (std::pair{-38, 24}));
  Requests.Clear();
  // On a scene map the scene table: one member facing up is 60 below.
  team.RemoveMember(3);
  team.RemoveMember(4);
  SceneCtrl->FSceneMode = TSceneMode::Town;
  Own->PlaceAt(400, 400, 4);
  team.TeamWalk(400, 200);
  EXPECT_EQ(Offsets(), (Offsets_{{0, 60}}));
  Requests.Clear();
  // Near the map's top a negative coordinate becomes 0.
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  Own->PlaceAt(100, 0, 0);
  team.TeamWalk(100, 20);  // facing down: 45 above
  EXPECT_EQ(Offsets(), (Offsets_{{0, -20}}));
  Requests.Clear();
  // On a building map the scene table, the place left where no grid is.
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  Own->PlaceAt(400, 400, 4);
  team.TeamWalkBuilding(400, 600);
  EXPECT_EQ(Offsets(), (Offsets_{{0, -60}}));
}
