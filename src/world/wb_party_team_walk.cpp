// The team formation walk: the own man leads, his members are sent to their
// places of a fixed formation behind the point he walks to.
#include <algorithm>

#include "net/wb_msgsender.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

// Offsets (dx, dy) in map pixels of the members from the leader's destination:
// row (n - 1) x 8 + d holds the n members' offsets of a team of n facing d,
// member 1 first. Ground maps (scene mode 0):
constexpr int16_t GroundFormation[48][Twb_Group::kMembers][2] = {
    // 1 member
    {{0, 45}},
    {{34, 34}},
    {{45, 0}},
    {{34, -34}},
    {{0, -45}},
    {{-34, -34}},
    {{-45, 0}},
    {{-34, 34}},
    // 2 members
    {{-22, 38}, {22, 38}},
    {{15, 35}, {42, 15}},
    {{37, 23}, {30, -18}},
    {{42, -15}, {15, -23}},
    {{22, -38}, {-22, -38}},
    {{-15, -35}, {-42, -15}},
    {{-30, -18}, {-38, 22}},
    {{-42, 15}, {-15, 35}},
    // 3 members
    {{-38, 38}, {0, 38}, {38, 38}},
    {{7, 45}, {30, 30}, {45, 7}},
    {{44, 24}, {38, -3}, {33, -19}},
    {{45, -7}, {30, -30}, {7, -45}},
    {{38, -38}, {0, -38}, {-38, -38}},
    {{-7, -45}, {-30, -30}, {-45, -7}},
    {{-33, -19}, {-38, -3}, {-38, 24}},
    {{-45, 7}, {-30, 30}, {-7, 45}},
    // 4 members
    {{-22, 38}, {22, 38}, {-22, 75}, {22, 75}},
    {{15, 35}, {42, 15}, {44, 60}, {70, 40}},
    {{38, 22}, {30, -18}, {73, 25}, {64, -16}},
    {{42, -15}, {15, -35}, {70, -40}, {44, -60}},
    {{-22, -38}, {22, -38}, {-22, -75}, {22, -75}},
    {{-42, -15}, {-15, -35}, {-70, -40}, {-44, -60}},
    {{-38, 22}, {-30, -18}, {-71, 25}, {-71, -15}},
    {{-42, 15}, {-15, 35}, {-70, 40}, {-44, 60}},
    // 5 members
    {{-22, 38}, {22, 38}, {-38, 75}, {0, 75}, {38, 75}},
    {{15, 35}, {42, 15}, {36, 74}, {58, 56}, {75, 33}},
    {{38, 22}, {30, -18}, {75, 27}, {74, 0}, {68, -16}},
    {{42, -16}, {15, -35}, {75, -33}, {59, -55}, {36, -74}},
    {{22, -38}, {-22, -38}, {38, -75}, {0, -75}, {-38, -75}},
    {{-15, -35}, {-42, -15}, {-36, -74}, {-59, -55}, {-75, -33}},
    {{-30, -18}, {-38, 22}, {-67, -17}, {-74, 0}, {-75, 27}},
    {{-42, 15}, {-15, 35}, {-75, 33}, {-59, 55}, {-36, 74}},
    // 6 members
    {{-38, 38}, {0, 38}, {38, 38}, {-38, 75}, {0, 75}, {38, 75}},
    {{7, 45}, {30, 30}, {45, 7}, {37, 75}, {60, 60}, {74, 38}},
    {{41, 25}, {38, -3}, {33, -19}, {76, 21}, {74, -6}, {74, -22}},
    {{45, -7}, {30, -30}, {7, -45}, {75, -38}, {60, -60}, {38, -75}},
    {{38, -38}, {0, -38}, {-38, -38}, {38, -75}, {0, -78}, {-38, -75}},
    {{-7, -45}, {-30, -30}, {-45, -7}, {-38, -75}, {-60, -60}, {-75, -38}},
    {{-33, -23}, {-38, -3}, {-41, 25}, {-74, -22}, {-74, -6}, {-76, 22}},
    {{-45, 7}, {-30, 30}, {-7, 45}, {-75, 38}, {-60, 60}, {-38, 75}},
};
// Scene maps (mode 1) and the building maps (modes 6 and 8):
constexpr int16_t SceneFormation[48][Twb_Group::kMembers][2] = {
    // 1 member
    {{0, 60}},
    {{45, 45}},
    {{60, 0}},
    {{45, -45}},
    {{0, -60}},
    {{-45, -45}},
    {{-60, 0}},
    {{-45, 45}},
    // 2 members
    {{-30, 50}, {30, 50}},
    {{20, 46}, {56, 20}},
    {{50, 30}, {40, -24}},
    {{56, -20}, {20, -46}},
    {{30, -50}, {-30, -50}},
    {{-20, -46}, {-56, -20}},
    {{-40, -24}, {-50, 30}},
    {{-56, 20}, {-20, 46}},
    // 3 members
    {{-50, 50}, {0, 50}, {50, 50}},
    {{10, 60}, {40, 40}, {60, 10}},
    {{55, 33}, {50, -4}, {44, -26}},
    {{60, -10}, {40, -40}, {10, -60}},
    {{50, -50}, {0, -50}, {-50, -50}},
    {{-10, -60}, {-40, -40}, {-60, -10}},
    {{-44, -26}, {-50, -4}, {-55, 33}},
    {{-60, 10}, {-40, 40}, {-10, 60}},
    // 4 members
    {{-30, 50}, {30, 50}, {-30, 100}, {30, 100}},
    {{20, 46}, {56, 20}, {58, 80}, {94, 54}},
    {{50, 30}, {40, -24}, {95, 33}, {85, -21}},
    {{56, -20}, {20, -46}, {94, -54}, {58, -80}},
    {{-30, -50}, {30, -50}, {-30, -100}, {30, -100}},
    {{-56, -20}, {-20, -46}, {-94, -54}, {-58, -80}},
    {{-50, 30}, {-40, -24}, {-95, 33}, {-85, -21}},
    {{-56, 20}, {-20, 46}, {-94, 54}, {-58, 80}},
    // 5 members
    {{-30, 50}, {30, 50}, {-50, 100}, {0, 100}, {50, 100}},
    {{20, 46}, {56, 20}, {48, 94}, {78, 74}, {98, 44}},
    {{50, 30}, {40, -24}, {100, 36}, {95, -1}, {89, -23}},
    {{56, -20}, {20, -46}, {98, -44}, {78, -74}, {48, -94}},
    {{30, -50}, {-30, -50}, {50, -100}, {0, -100}, {-50, -100}},
    {{-20, -46}, {-56, -20}, {-48, -94}, {-78, -74}, {-98, -44}},
    {{-40, -24}, {-50, 30}, {-89, -23}, {-95, -1}, {-100, 36}},
    {{-56, 20}, {-20, 46}, {-98, 44}, {-78, 74}, {-48, 94}},
    // 6 members
    {{-50, 50}, {0, 50}, {50, 50}, {-50, 100}, {0, 100}, {50, 100}},
    {{10, 60}, {40, 40}, {60, 10}, {50, 100}, {80, 80}, {100, 50}},
    {{55, 33}, {50, -4}, {44, -26}, {105, 29}, {100, -8}, {94, -30}},
    {{60, -10}, {40, -40}, {10, -60}, {100, -50}, {80, -80}, {50, -100}},
    {{50, -50}, {0, -50}, {-50, -50}, {50, -100}, {0, -100}, {-50, -100}},
    {{-10, -60}, {-40, -40}, {-60, -10}, {-50, -100}, {-80, -80}, {-100, -50}},
    {{-44, -26}, {-50, -4}, {-55, 33}, {-94, -30}, {-100, -8}, {-105, 29}},
    {{-60, 10}, {-40, 40}, {-10, 60}, {-100, 50}, {-80, 80}, {-50, 100}},
};

// The members' places of a team led by Leader, who has just set out for his
// destination: the offsets of the formation by his facing, no coordinate
// below 0.
template <class Place>
void FormationPlaces(const Twb_Group& Team, const Twb_Man& Leader,
                     const int16_t (&Formation)[48][Twb_Group::kMembers][2], Place&& PlaceMember) {
  const int32_t n = Team.FCount;
  const auto& offsets = Formation[(n - 1) * 8 + Leader.FDirection % 8];
  std::vector<Twb_MsgSender::TTeamPlace> places;
  for (int32_t k = 0; k < n; ++k) {
    int32_t x = std::max(0, Leader.FDestX + offsets[k][0]);
    int32_t y = std::max(0, Leader.FDestY + offsets[k][1]);
    PlaceMember(x, y);
    places.push_back({Team.FMembers[k], x, y});
  }
  if (MsgSender) MsgSender->SendTeamWalk(places);
}

}  // namespace

void Twb_Group::TeamWalk(int32_t X, int32_t Y) {
  Twb_Man* leader = wb_Mans ? wb_Mans->FindMan(FLeaderId) : nullptr;
  if (!leader) return;
  leader->WalkTo(X, Y);
  // A team without members has nobody to send.
  if (FCount == 0) return;
  const bool ground = !SceneCtrl || SceneCtrl->FSceneMode == TSceneMode::OpenMap;
  if (MapCtrl) MapCtrl->BuildGridAroundRole();
  FormationPlaces(*this, *leader, ground ? GroundFormation : SceneFormation, [](int32_t& PX, int32_t& PY) {
    if (!MapCtrl) return;
    // A free cell within 50 cells, taken so that no two members share it.
    uint16_t x = uint16_t(PX), y = uint16_t(PY);
    MapCtrl->PlaceInGrid(x, y, 50);
    PX = x;
    PY = y;
  });
}

void Twb_Group::TeamWalkBuilding(int32_t X, int32_t Y) {
  Twb_Man* leader = wb_Mans ? wb_Mans->FindMan(FLeaderId) : nullptr;
  if (!leader) return;
  leader->WalkTo(X, Y);
  if (FCount == 0) return;
  const int32_t toX = leader->FDestX, toY = leader->FDestY;
  FormationPlaces(*this, *leader, SceneFormation, [toX, toY](int32_t& PX, int32_t& PY) {
    if (!MapCtrl) return;
    // Toward a point of the building grid reachable from the leader's.
    uint16_t x = uint16_t(PX), y = uint16_t(PY);
    MapCtrl->CanReachNearby(x, y, toX, toY);
    PX = x;
    PY = y;
  });
}
