// Code 169's map-event sub-codes through the contests' sub-code table: the
// panel's event values and switches, the gates and event NPCs, the
// progress flags, the command menu's event switches and the art slots.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// Sends built 169 messages through the table that RegisterHandlers fills, then reads the outcome
// from the forms, the managers and the NPCs. The number given to Msg50Body is the sub-code, and
// the appended fields follow it in wire order. OnMap has to run before a message whose handler
// compares the own map. Within a test the state left by one message stays for the next, and
// several cases rely on that.
class MapEventDisplays : public Msg50Fixture {
protected:
  MapEventDisplays() { Contests::RegisterHandlers(Table); }
  // PlayerManager is a global that the roaming-NPC test fills; resetting it here keeps its
  // recorded places out of the next test.
  ~MapEventDisplays() override { PlayerManager.reset(); }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  void OnMap(int32_t Map) { wb_Mans->MyRole->NowMap = Map; }
  ReceiveTable Table;
};

TEST_F(MapEventDisplays, TheEventItemFlagsAreReplacedAndTheOldRowsChangeNothing) {
  ControlForm->FMazePieces[0] = 1;
  // Of the three numbers just 5 lies within 1-18, so index 4 is set. The flag preset at index 0
  // has to go, because the handler zeroes the whole array before it reads the numbers.
  Receive169(Msg50Body(98).Byte(0).Byte(5).Byte(19));
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(ControlForm->FMazePieces[k - 1], k == 5) << k;
  // 95 no longer carries the flags, 107 no longer the panel's switches.
  Receive169(Msg50Body(95).Byte(6));
  Receive169(Msg50Body(107).Byte(1));
  // Index 5 belongs to number 6, the one the 95 message carried.
  EXPECT_EQ(ControlForm->FMazePieces[5], 0);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);
}

TEST_F(MapEventDisplays, TheCompanionValuesTakeTheirStatusAndModesOnlyFromALongPayload) {
  // Three numbers and three bytes make 15 payload bytes, above the 13 from which the status and
  // the modes are read.
  Receive169(Msg50Body(110).Int32(7).Int32(-2).Int32(90000).Byte(4).Byte(1).Byte(2));
  EXPECT_EQ(ControlForm->FCompanionWound, 7);
  EXPECT_EQ(ControlForm->FCompanionMaxWound, -2);
  EXPECT_EQ(ControlForm->FCompanionAttribute, 90000);
  EXPECT_EQ(ControlForm->FCompanionStatus, 4);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 1);
  EXPECT_EQ(ControlForm->FActiveMode, 0);  // a switch is on only at 1
  // Twelve payload bytes end the handling after the three numbers, so the status 4 of the first
  // message stays.
  Receive169(Msg50Body(110).Int32(1).Int32(2).Int32(3));
  EXPECT_EQ(ControlForm->FCompanionAttribute, 3);
  EXPECT_EQ(ControlForm->FCompanionStatus, 4);
  Receive169(Msg50Body(111).Byte(2).Byte(1));
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);
  EXPECT_EQ(ControlForm->FActiveMode, 1);
  // The second mode is missing; both bytes are read before either switch is written, so the throw
  // comes first.
  EXPECT_THROW(Receive169(Msg50Body(111).Byte(1)), ERangeError);
  Receive169(Msg50Body(117).Byte(9));
  EXPECT_EQ(ControlForm->FEventMode, 9);
}

TEST_F(MapEventDisplays, TheCityEventOpensTheGatesOfItsKindAndItsEndClosesThem) {
  OnMap(1300);
  Twb_NPC& closed = AddNpc(60007, 140, 460);
  Twb_NPC& open = AddNpc(60007, 320, 400);
  open.FVisible = 0;
  Twb_NPC& reward = AddNpc(60030, 500, 500);
  // Kind 2 picks GatePairs[1], the pair of map 1300. Stage 1 matters too: stage 3 would go to the
  // branch that leaves the gates alone.
  Receive169(Msg50Body(100).Byte(2).Byte(8).Byte(1));
  EXPECT_EQ(ControlForm->FEventShown, 1);
  EXPECT_EQ(ControlForm->FEventKind, 2);
  EXPECT_EQ(ControlForm->FEventByte, 8);
  EXPECT_EQ(ControlForm->FEventStage, 1);
  EXPECT_EQ(closed.FVisible, 0);
  EXPECT_EQ(open.FVisible, 1);
  // A value other than 0 is put in so that the reset by the end message can be seen.
  ControlForm->FEventRemaining = 30;
  Receive169(Msg50Body(100).Byte(0));
  EXPECT_EQ(closed.FVisible, 1);
  EXPECT_EQ(open.FVisible, 0);
  // 60030 lies in the range 60028-60063 that the end of the event hides.
  EXPECT_EQ(reward.FVisible, 0);
  EXPECT_EQ(ControlForm->FEventRemaining, 0);
  EXPECT_EQ(ControlForm->FEventByte, 0);
  // A kind above 4 changes nothing.
  Receive169(Msg50Body(100).Byte(5).Byte(1).Byte(1));
  EXPECT_EQ(open.FVisible, 0);
}

TEST_F(MapEventDisplays, EventNpcsComeToAPlaceAndLeaveItOnlyFromThere) {
  Twb_NPC& npc = AddNpc(60100, 0, 0);
  npc.FVisible = 0;
  // The NPC is looked up by its code alone, so its home at (0, 0) does not matter; the message
  // then moves both home and position.
  Receive169(Msg50Body(101).Word(1).Word(60100).Word(300).Word(420).Byte(1));
  EXPECT_EQ(npc.FVisible, 1);
  EXPECT_EQ(npc.FHomeX, 300);
  EXPECT_EQ(npc.FPosY, 420);
  Receive169(Msg50Body(101).Word(1).Word(60100).Word(301).Word(420).Byte(2));
  EXPECT_EQ(npc.FVisible, 1);  // not at its home point
  // Leaving must also reset the walk kind, which shows only if it was not 0 before.
  npc.FWalkKind = 3;
  Receive169(Msg50Body(101).Word(1).Word(60100).Word(300).Word(420).Byte(2));
  EXPECT_EQ(npc.FVisible, 0);
  EXPECT_EQ(npc.FWalkKind, 0);
  // The NPC is hidden by now, yet 104 still finds it, since it goes by code and home point.
  Receive169(Msg50Body(104).Word(1).Word(60100).Word(300).Word(420).Byte(4));
  EXPECT_EQ(npc.FWalkKind, 4);
  // A count beyond the records ends the message after the whole ones.
  EXPECT_THROW(Receive169(Msg50Body(104).Word(2).Word(60100).Word(300).Word(420).Byte(5)), ERangeError);
  EXPECT_EQ(npc.FWalkKind, 5);
}

TEST_F(MapEventDisplays, TheRoamingEventNpcsAreRecordedAtKnownPlacesOnly) {
  // Without a player manager there are no places to record into, and the handler would merely move
  // the NPC.
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OnMap(1300);
  Twb_NPC& npc = AddNpc(60235, 0, 0);
  npc.FVisible = 0;
  // (220, 240) is a place of map 1300, (5, 5) none.
  Receive169(Msg50Body(112).Int32(60235).Word(220).Word(240).Byte(1).Int32(60234).Word(5).Word(5).Byte(1));
  // The slot is the code less 60234, so 60235 has index 1 and 60234 index 0.
  const TSceneNpcPlace& place = PlayerManager->FContestNpcPlaces[1];
  EXPECT_EQ(place.Kind, 60235);
  EXPECT_EQ(place.Map, 1300);
  EXPECT_EQ(place.X, 220);
  EXPECT_EQ(npc.FVisible, 1);
  EXPECT_EQ(npc.FHomeY, 240);
  EXPECT_EQ(PlayerManager->FContestNpcPlaces[0].Kind, 0);
  Receive169(Msg50Body(112).Int32(60235).Word(220).Word(240).Byte(2));
  EXPECT_EQ(PlayerManager->FContestNpcPlaces[1].Kind, 0);
  EXPECT_EQ(npc.FVisible, 0);
}

TEST_F(MapEventDisplays, ProgressFlagsFollowTheStage) {
  // Stage 5 sets marks 1 and 2 whatever the number and shifts the number by two, so 4 sets mark 6,
  // while 21 is past its limit of 20. Stages 1-4, 6 and 7 set the number itself within 1-22; stage
  // 0 sets nothing.
  const struct {
    uint8_t Stage, Number;
    std::vector<int> Set;
  } cases[] = {{1, 7, {7}}, {6, 22, {22}}, {3, 23, {}}, {0, 7, {}}, {5, 4, {1, 2, 6}}, {5, 21, {1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Stage) * 100 + c.Number);
    ControlForm->FEventMarks = {};
    ControlForm->FEvent2806Stage = c.Stage;
    Receive169(Msg50Body(173).Byte(c.Number));
    for (int k = 1; k <= 22; ++k)
      EXPECT_EQ(ControlForm->FEventMarks[size_t(k)], std::count(c.Set.begin(), c.Set.end(), k) == 1) << k;
  }
  // 14 brings out the second NPC 60777.
  Twb_NPC& first = AddNpc(60777, 10, 10);
  Twb_NPC& second = AddNpc(60777, 20, 20);
  first.FVisible = second.FVisible = 0;
  ControlForm->FEvent2806Stage = 2;
  Receive169(Msg50Body(173).Byte(14));
  EXPECT_EQ(first.FVisible, 0);
  EXPECT_EQ(second.FVisible, 1);
  // The stage of map 2806 shows its NPC of the right sub-kind.
  OnMap(2806);
  Twb_NPC& other = *NPCManager->GetNpc(NPCManager->AddNpc(5, 41271, "npc"));
  // Stage 3 asks for code 41268 + 3 = 41271 with sub-kind 7, so the NPC of sub-kind 5 stays hidden
  // despite the same code.
  Twb_NPC& staged = *NPCManager->GetNpc(NPCManager->AddNpc(7, 41271, "npc"));
  Receive169(Msg50Body(174).Byte(3));
  EXPECT_EQ(ControlForm->FEvent2806Stage, 3);
  EXPECT_EQ(staged.FVisible, 1);
  EXPECT_EQ(other.FVisible, 0);
  // 8 is outside 1-7, so the stored stage stays.
  Receive169(Msg50Body(174).Byte(8));
  EXPECT_EQ(ControlForm->FEvent2806Stage, 3);
}

TEST_F(MapEventDisplays, TheMiniGameValuesPickTheGame) {
  // (5 + 6) mod 4 is 3, and 61 + 3 gives game 64; the first value has no part in the choice.
  Receive169(Msg50Body(180).Word(7).Word(5).Word(6));
  EXPECT_EQ(ControlForm->FEventValues[0], 7);
  EXPECT_EQ(ControlForm->FEventValues[2], 6);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 64u);
  // Bodies short of their fields change nothing.
  Receive169(Msg50Body(180).Word(1).Word(1));
  EXPECT_EQ(ControlForm->FEventValues[0], 7);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 64u);
  ControlForm->FEventKind = 3;
  // One of the two fields is missing, and the handler checks the length before it writes, so the
  // kind stays 3.
  Receive169(Msg50Body(103).Byte(1));
  EXPECT_EQ(ControlForm->FEventKind, 3);
}

TEST_F(MapEventDisplays, TheCommandMenusEventSwitchesShowTheirNpcOnTheirMap) {
  OnMap(1300);
  Twb_NPC& npc = AddNpc(60916, 40, 40);
  // Off is handled like on: the switch is stored and the NPC's visibility is set from it.
  Receive169(Msg50Body(185).Byte(2));
  EXPECT_EQ(CommandForm->FEventNpcSwitches[1], 0);
  EXPECT_EQ(npc.FVisible, 0);
  Receive169(Msg50Body(185).Byte(1));
  EXPECT_EQ(CommandForm->FEventNpcSwitches[1], 1);
  EXPECT_EQ(npc.FVisible, 1);
  // 213 only turns its switch on.
  Receive169(Msg50Body(213).Byte(1));
  Receive169(Msg50Body(213).Byte(2));
  EXPECT_EQ(CommandForm->FEventNpcSwitches[5], 1);
  // Another map's switch leaves the NPCs here alone.
  Receive169(Msg50Body(183).Byte(1));
  // The switch is stored before the map is compared, so it changes although its NPC belongs to map
  // 66.
  EXPECT_EQ(CommandForm->FEventNpcSwitches[0], 1);
}

TEST_F(MapEventDisplays, TheArtSlotsKeepThreeArtsAndRenewAKnownOne) {
  // Three empty slots take 101 to 103 in order; 104 matches no slot and finds none empty.
  Receive169(Msg50Body(194)
                 .Int32(101).Word(1).Int32(11)
                 .Int32(102).Word(2).Int32(12)
                 .Int32(103).Word(3).Int32(13)
                 .Int32(104).Word(4).Int32(14));
  const auto& slots = ControlForm->FEventArtSlots;
  EXPECT_EQ(slots[0].Id, 101);
  EXPECT_EQ(slots[2].Id, 103);
  // A slot with the same id is looked for before an empty one, so 102 is renewed where it stands.
  Receive169(Msg50Body(194).Int32(102).Word(9).Int32(99));
  EXPECT_EQ(slots[1].Value, 9);
  EXPECT_EQ(slots[1].Number, 99);
  for (const auto& slot : slots) EXPECT_NE(slot.Id, 104);
}

}  // namespace
