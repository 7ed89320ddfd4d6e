#pragma once
// The own man for tests of the scene: made in the character manager (made
// too when missing) and put on a map at a point.
#include <cstdint>
#include <initializer_list>
#include <vector>

class Twb_Man;

Twb_Man& PutOwnMan(uint16_t Map, int32_t X = 0, int32_t Y = 0, int32_t Id = 1001);

class Twb_Player;

// The player directory's first record of this id, added when there is none
// (the directory must exist).
Twb_Player& PlayerRecord(int32_t Id);

class Twb_Group;

// A team of the team manager (made too when missing) led by LeaderId, with
// the members given in order; men missing on the map are made there.
Twb_Group& PutTeam(int32_t LeaderId, std::initializer_list<int32_t> Members = {});
// The ids of the team's members in order.
std::vector<int32_t> TeamMembers(const Twb_Group& Team);
