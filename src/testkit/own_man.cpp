/*
 * Puts men, player records and teams into the program's global managers, so that code under test
 * finds them there.
 */
#include "testkit/own_man.h"

#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

Twb_Man& PutOwnMan(uint16_t Map, int32_t X, int32_t Y, int32_t Id) {
  if (!wb_Mans) wb_Mans = std::make_unique<Twb_ManManager>();
  // AddMan gives an index, which GetMan turns into the man that MyRole then refers to.
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(Id));
  Twb_Man& own = *wb_Mans->MyRole;
  own.NowMap = Map;
  own.PlaceAt(X, Y, 0);
  return own;
}

Twb_Player& PlayerRecord(int32_t Id) {
  int index = PlayerManager->IndexOf(Id);
  // A negative index means that no record has this id.
  if (index < 0) index = PlayerManager->Add(Id);
  return *PlayerManager->GetPlayer(index);
}

Twb_Group& PutTeam(int32_t LeaderId, std::initializer_list<int32_t> Members) {
  if (!wb_Mans) wb_Mans = std::make_unique<Twb_ManManager>();
  if (!GroupManager) GroupManager = std::make_unique<Twb_GroupManager>();
  Twb_Group& team = *GroupManager->GetGroup(GroupManager->CreateGroup(LeaderId, "team"));
  // This loop makes men for the members alone; LeaderId is passed to CreateGroup only as an id.
  for (int32_t id : Members) team.AddMember(*wb_Mans->GetMan(wb_Mans->AddMan(id)));
  return team;
}

std::vector<int32_t> TeamMembers(const Twb_Group& Team) {
  return std::vector<int32_t>(Team.FMembers, Team.FMembers + Team.FCount);
}
