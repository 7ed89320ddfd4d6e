// Message 50's event NPC rows: the event places (18), the switched NPCs
// (19, 20), the numbered spots of map 2885 (21), where an NPC stands (90)
// and the roaming NPC (92).
#include <gtest/gtest.h>

#include "events/msg50_rows.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

class EventNpcs : public Msg50Fixture {
protected:
  // Builds sub-code 18 with one nine-byte record: id, x, y and action.
  std::string Place(int32_t Id, int32_t X, int32_t Y, uint8_t Action) {
    return Msg50Body(18).Int32(Id).Word(uint16_t(X)).Word(uint16_t(Y)).Byte(Action);
  }
};

}  // namespace

TEST_F(EventNpcs, EventPlacesPlaceShowMoveAndRemove) {
  const TEventPlace place = EventPlace(1);
  // Map 0 is what EventPlace returns for a row out of range, so the first row must differ for the
  // next two checks to mean anything.
  ASSERT_NE(place.Map, 0);
  EXPECT_EQ(EventPlace(0).Map, 0);
  EXPECT_EQ(EventPlace(EventPlaceCount + 1).Map, 0);
  // The own man has to stand on the place's map, or only the slots would change and not the NPC.
  PutOwnMan(uint16_t(place.Map), 100, 100, 1001);
  Twb_NPC& wanderer = AddNpc(59001, 5, 5);
  wanderer.FVisible = 0;
  Twb_NPC& seasonal = AddNpc(59007, 6, 6);

  // 59007 has no slot: nothing changes, even at a known place.
  Receive(Place(59007, place.X, place.Y, 1));
  EXPECT_EQ(seasonal.FPosX, 6);
  for (const TSceneNpcPlace& slot : PlayerManager->FSceneNpcPlaces) EXPECT_EQ(slot.Kind, 0);

  Receive(Place(59001, place.X, place.Y, 1));
  // Slot 1 is 59001 - 59000. The reference stays bound to the slot, so the later checks read its
  // current content.
  const TSceneNpcPlace& slot = PlayerManager->FSceneNpcPlaces[1];
  EXPECT_EQ(slot.Kind, 59001);
  EXPECT_EQ(slot.Map, place.Map);
  EXPECT_EQ(wanderer.FPosX, place.X);
  EXPECT_EQ(wanderer.FHomeY, place.Y);
  EXPECT_EQ(wanderer.FVisible, 1);

  // Another action moves without touching the visibility or the slots.
  wanderer.FPosX = 1;
  wanderer.FVisible = 0;
  // Action 3 is neither placing nor removing, so only the position changes.
  Receive(Place(59001, place.X, place.Y, 3));
  EXPECT_EQ(wanderer.FPosX, place.X);
  EXPECT_EQ(wanderer.FVisible, 0);
  EXPECT_EQ(slot.Kind, 59001);

  wanderer.FVisible = 1;
  Receive(Place(59001, place.X, place.Y, 2));
  EXPECT_EQ(slot.Kind, 0);
  EXPECT_EQ(wanderer.FVisible, 0);

  // A negative id stops the message after the records before it.
  EXPECT_THROW(Receive(Place(59002, place.X, place.Y, 1) + Msg50Body(0).Int32(-1).Str().substr(1)), ERangeError);
  EXPECT_EQ(PlayerManager->FSceneNpcPlaces[2].Kind, 59002);
}

TEST_F(EventNpcs, SwitchedNpcsFollowTheirFlagsOnTheirMaps) {
  PutOwnMan(6000, 100, 100, 1001);
  Twb_NPC& npc = AddNpc(59007, 10, 10);
  // 59004 and 12 lie outside 59005-59010 and are passed over. The flag of 59007 is number 3, from
  // 59007 - 59005 + 1.
  Receive(Msg50Body(19).Int32(59007).Int32(59004).Int32(12));
  EXPECT_EQ(PlayerManager->FSceneNpcFlags[3], 0);
  EXPECT_EQ(npc.FVisible, 0);
  Receive(Msg50Body(20).Int32(59007).Int32(59010));
  EXPECT_EQ(PlayerManager->FSceneNpcFlags[3], 1);
  // 59010 belongs to map 9151, yet its flag is set while the own man is on 6000.
  EXPECT_EQ(PlayerManager->FSceneNpcFlags[6], 1);
  EXPECT_EQ(npc.FVisible, 1);
  PutOwnMan(4000, 100, 100, 1001);  // not its map
  Receive(Msg50Body(19).Int32(59007));
  // The flag has changed but the NPC has not, because the own man is no longer on map 6000.
  EXPECT_EQ(npc.FVisible, 1);
  EXPECT_EQ(PlayerManager->FSceneNpcFlags[3], 0);
}

TEST_F(EventNpcs, SpotValuesOfMap2885) {
  PutOwnMan(2885, 100, 100, 1001);
  Twb_NPC* trainers[6];
  // All six share one position, so that only the slot order decides which of them is shown.
  for (int i = 0; i < 6; ++i) trainers[i] = &AddNpc(uint16_t(56660 + i), 40, 1640);
  Twb_NPC& other = AddNpc(100, 40, 1640);
  ControlForm->FSpotValues[5] = 3;
  Receive(Msg50Body(21));
  EXPECT_EQ(ControlForm->FSpotValues[5], 0);
  for (Twb_NPC* npc : trainers) EXPECT_EQ(npc->FVisible, 0);
  // Id 100 stands at the same point but is not a training NPC, so the clearing leaves it visible.
  EXPECT_EQ(other.FVisible, 1);
  Receive(Msg50Body(21).Byte(3).Word(9));
  EXPECT_EQ(ControlForm->FSpotValues[3], 9);
  EXPECT_EQ(trainers[0]->FVisible, 1);  // the first at spot 3's place
  EXPECT_EQ(trainers[1]->FVisible, 0);
  // Spot 4 is stored before spot 25 ends the message.
  EXPECT_THROW(Receive(Msg50Body(21).Byte(4).Word(2).Byte(25).Word(1)), ERangeError);
  EXPECT_EQ(ControlForm->FSpotValues[4], 2);
  EXPECT_THROW(Receive(Msg50Body(21).Byte(0).Word(1)), ERangeError);
}

TEST_F(EventNpcs, TheRoamingNpcMovesBetweenItsSpots) {
  PutOwnMan(1301, 100, 100, 1001);
  Twb_NPC& npc = AddNpc(60375, 0, 0);
  npc.FVisible = 0;
  // Spot 7 is on the own man's map, so the NPC is moved there and shown.
  Receive(Msg50Body(92).Byte(7));
  EXPECT_EQ(npc.FVisible, 1);
  EXPECT_EQ(npc.FPosX, 1446);
  EXPECT_EQ(npc.FHomeY, 450);
  EXPECT_EQ(ControlForm->FRoamingNpcMap, 1301);
  Receive(Msg50Body(92).Byte(1));  // to map 3301
  EXPECT_EQ(npc.FVisible, 0);
  EXPECT_EQ(ControlForm->FRoamingNpcMap, 3301);
  // Made visible by hand so that the hiding by spot 0 can be seen.
  npc.FVisible = 1;
  Receive(Msg50Body(92).Byte(0));
  EXPECT_EQ(npc.FVisible, 0);
  EXPECT_EQ(ControlForm->FRoamingNpcMap, 0);
  EXPECT_THROW(Receive(Msg50Body(92).Byte(25)), ERangeError);
}

namespace {

class Whereabouts : public EventNpcs {
protected:
  // The record goes into entry 1 because row 0 means not found. The id map has to be rebuilt after
  // each change to the table, or lookups by id would not see it.
  Whereabouts() {
    NpcTableA[1] = TNpcRecord{};
    NpcTableA[1].Id = 60375;
    NpcTableA[1].Name.Assign(GB("花仙子"));
    NpcCountA = 1;
    BuildNpcIdMap();
  }
  // The table is global, so the record is taken out again and the map rebuilt for the tests that
  // follow.
  ~Whereabouts() override {
    NpcTableA[1] = TNpcRecord{};
    NpcCountA = 0;
    BuildNpcIdMap();
  }
  std::string Where(uint16_t Map, uint16_t X, uint16_t Y, uint16_t Npc = 60375) {
    return Msg50Body(90).Word(Npc).Word(Map).Word(X).Word(Y);
  }
};

}  // namespace

TEST_F(Whereabouts, CoordinatesShiftToTheLargeMap) {
  // One case for each shifted map and one without a shift: 3000 moves only y, 50 + 9600 = 9650,
  // and 5000 only x, 100 + 25600 = 25700.
  const struct {
    uint16_t Map, X, Y;
    const char* Shown;
  } cases[] = {{2000, 100, 50, "12900,50"}, {3000, 100, 50, "100,9650"}, {4000, 100, 50, "12900,9650"},
               {5000, 100, 50, "25700,50"}, {1301, 100, 50, "100,50"}};
  for (const auto& c : cases) {
    Receive(Where(c.Map, c.X, c.Y));
    const std::vector<std::string> notices = TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    const std::string& text = notices[0];
    // Only the start and the end of the notice are compared; the map's place name stands between
    // them.
    EXPECT_EQ(text.substr(0, GB("花仙子 出现在").size()), GB("花仙子 出现在"));
    EXPECT_EQ(text.substr(text.size() - std::string(c.Shown).size()), c.Shown) << c.Map;
  }
  // Past the large map, or an NPC the table does not know: nothing.
  EXPECT_THROW(Receive(Where(5000, 40000, 1)), ERangeError);
  // Map 2000 keeps these coordinates in range, so it is the unknown NPC 7 that ends the message.
  EXPECT_THROW(Receive(Where(2000, 1, 1, 7)), ERangeError);
  EXPECT_TRUE(TakeNotices().empty());
  // A game master also reads the numbers as they came.
  OwnRole->FGameMaster = 1;
  Receive(Where(2000, 100, 50));
  const std::vector<std::string> notices = TakeNotices();
  // The normal notice comes first and the line with the unshifted numbers second.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1], "** 2000-100-50**");
}
