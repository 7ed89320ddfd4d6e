// The timed events' NPC routines: the event map groups and the guessing
// event's NPCs swapping places.
#include "events/event_npcs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "frame/wb_controlform.h"
#include "platform/random.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

TEST(EventMapGroups, MapsBelongToTheirEventsGroup) {
  const std::pair<int32_t, int32_t> cases[] = {{3300, 1}, {3306, 0}, {3321, 1}, {1306, 2}, {1307, 0},
                                               {2829, 3}, {8107, 4}, {8118, 0}, {8124, 4}, {9806, 0}};
  for (const auto& [map, group] : cases) EXPECT_EQ(EventMapGroup(map), group) << map;
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (const uint8_t kind : {0, 1, 2, 3, 4}) {
    ControlForm->FEventKind = kind;
    PutOwnMan(3306);
    EXPECT_FALSE(IsOnEventMapGroup()) << int(kind);
    PutOwnMan(3301);
    EXPECT_EQ(IsOnEventMapGroup(), kind == 1) << int(kind);
  }
  ControlForm.reset();
  wb_Mans.reset();
}

class EventNpcShuffle : public ::testing::Test {
protected:
  EventNpcShuffle() { NPCManager = std::make_unique<Twb_NPCManager>(); }
  ~EventNpcShuffle() override {
    NPCManager.reset();
    RandSeed = FSeed;
  }
  // An NPC of Id at (X, X + 1), returned for its place afterwards.
  Twb_NPC* Npc(uint16_t Number, uint16_t Id, int32_t X) {
    Twb_NPC* npc = NPCManager->GetNpc(NPCManager->AddNpc(Number, Id, "N"));
    npc->FPosX = npc->FHomeX = X;
    npc->FPosY = npc->FHomeY = X + 1;
    return npc;
  }
  uint32_t FSeed = RandSeed;
};

TEST_F(EventNpcShuffle, FiveNpcsOfSetTwoTakeTheFivePlacesEachOnce) {
  std::vector<Twb_NPC*> npcs;
  Npc(1, 500, 9);  // of no set: stays
  for (int32_t i = 0; i < 5; ++i) npcs.push_back(Npc(uint16_t(2 + i), i % 2 ? 41073 : 41074, 100 * (i + 1)));
  for (const uint32_t seed : {1u, 7u, 12345u}) {
    RandSeed = seed;
    ShuffleEventNpcs(2);
    std::set<int32_t> places;
    for (const Twb_NPC* npc : npcs) {
      places.insert(npc->FPosX);
      EXPECT_EQ(npc->FPosY, npc->FPosX + 1);
      EXPECT_EQ(npc->FHomeX, npc->FPosX);
    }
    EXPECT_EQ(places, (std::set<int32_t>{100, 200, 300, 400, 500})) << seed;
  }
  EXPECT_EQ(NPCManager->GetNpc(0)->FPosX, 9);
}

TEST_F(EventNpcShuffle, AnNpcWhosePlaceStayedEmptyKeepsItsOwn) {
  // Three NPCs for four places: one of places 1-3 stays empty whenever the
  // order puts the fourth place among the first three digits.
  std::vector<Twb_NPC*> npcs;
  for (int32_t i = 0; i < 3; ++i) npcs.push_back(Npc(uint16_t(1 + i), 41231, 100 * (i + 1)));
  for (uint32_t seed = 1; seed < 40; ++seed) {
    for (int32_t i = 0; i < 3; ++i) npcs[size_t(i)]->FPosX = npcs[size_t(i)]->FHomeX = 100 * (i + 1);
    RandSeed = seed;
    ShuffleEventNpcs(1);
    for (const Twb_NPC* npc : npcs) {
      EXPECT_NE(npc->FPosX, 0) << seed;
      EXPECT_TRUE(npc->FPosX == 100 || npc->FPosX == 200 || npc->FPosX == 300) << seed;
    }
  }
}

}  // namespace
