// The timed events' NPC routines: the event map groups and the guessing
// event's NPCs swapping places.
#include "world/event_npcs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "frame/wb_controlform.h"
#include "platform/random.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "net/wb_netcommon.h"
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

// The camp fighters' battles: the camp and the code pick the kind, a range
// of three adding the random pick drawn before the look-up.
TEST(CampBattles, TheCampAndTheFighterPickTheBattleKind) {
  ScopedRequestBuilder requests;
  ControlForm = std::make_unique<Twb_ControlForm>();
  const uint32_t seed = RandSeed;
  struct TCase {
    uint8_t Camp;
    uint16_t Code;
    int32_t Kind;  // -1 nothing; a range of three adds the pick
    bool Pair;
  };
  const TCase cases[] = {{1, 60028, -1, false}, {2, 60028, 18003, false}, {2, 60032, 18011, true},
                         {2, 60034, 18011, true}, {2, 60037, 18014, true}, {2, 60053, 18018, false},
                         {1, 60030, 18001, false}, {1, 60040, 18005, true}, {1, 60043, 18008, true},
                         {1, 60063, 18017, false}, {2, 60054, -1, false}, {1, 60064, -1, false},
                         {0, 60030, -1, false}, {2, 60030, -1, false}};
  std::set<int32_t> picks;
  for (const uint32_t start : {1u, 20u, 300u, 4000u, 123456u, 99999999u, 2000000000u})
  for (const TCase& c : cases) {
    requests.Clear();
    ControlForm->EventCamp = c.Camp;
    RandSeed = start;
    const int32_t pick = Random(2);
    const uint32_t afterPick = RandSeed;
    const int32_t draw = Random(99999);
    picks.insert(pick);
    RandSeed = start;
    StartCampBattle(c.Code, 0x1234, 5, 0x0506);
    if (c.Kind < 0) {
      EXPECT_TRUE(requests.Queued().empty()) << c.Code;
      // The pick is drawn even when nothing starts.
      EXPECT_EQ(RandSeed, afterPick) << c.Code;
      continue;
    }
    const std::string expected = Hex("30 00 00 00 00 01 01") + char(c.Code & 0xFF) + char(3) +
                                 char(c.Code >> 8) + char(5) + IntToLEBytes4(c.Kind + (c.Pair ? pick : 0)) +
                                 IntToLEBytes4(draw) + Hex("34 12 06 05");
    ASSERT_EQ(requests.Queued().size(), 1u) << c.Code;
    EXPECT_EQ(requests.Queued()[0].substr(0, expected.size()), expected) << int(c.Camp) << " " << c.Code;
  }
  EXPECT_EQ(picks, (std::set<int32_t>{0, 1}));
  RandSeed = seed;
  ControlForm.reset();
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
