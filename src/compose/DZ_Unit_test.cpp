// The battle controller: the start over a new or reused battle state, the
// first-tick set-up, the memory check, the end and the drawing helpers.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/system_info.h"
#include "contests/service_windows.h"
#include "frame/wb_controlform.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "trade/bank.h"
#include "trade/shop.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "testkit/test_paths.h"

// Kind 3 is the one kind here whose count depends on the map: 21208 gives 55, 5602 and 16017 give
// 250, and 5604 gives 50. The other kinds are tried with a single map each, so this table does not
// pin down how they behave elsewhere.
TEST(BattleController, SlotCountsByKindAndMap) {
  struct Case {
    uint8_t Kind;
    int32_t Map;
    uint8_t Slots;
  } cases[] = {{1, 0, 50},      {3, 21208, 55},  {3, 5602, 250}, {3, 16017, 250}, {3, 5604, 50},
               {5, 0, 250},     {12, 9601, 250}, {14, 0, 250},   {28, 0, 250},    {29, 0, 250},
               {16, 0, 50},     {30, 0, 50}};
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind, c.Map);
    EXPECT_EQ(battle.Fight().FSlotCount, c.Slots) << int(c.Kind) << " " << c.Map;
  }
}

TEST(BattleController, ASecondStartReusesTheStateAndPreparesItAgain) {
  BattleFixture battle(1);
  // The address is kept so that the second start can be shown to work on the same object instead
  // of allocating another.
  TDZ_Fight* first = &battle.Fight();
  first->FSceneNo = 77;  // a field the start does not write
  first->FFighters1[3].FOwnerIndex = 5;
  DZ->FFightersReceived = 1;
  DZ->FScoreA = 9;
  DZ->FBuffTimes[6] = 100;
  DZ->FEventValues[3] = 4;
  first->FTargetIdInput = 2002;
  first->FShowGroundItems = 1;
  first->FMaxCamp = 3;
  first->FSpecialAttackDue = first->FUniqueSkillDue = 1;
  // Going from kind 1 to kind 29 makes the second start work out the slot count again, from 50 to
  // 250. With the same kind, a stale count would go unnoticed.
  DZ->FBattleKind = 29;
  DZ->StartBattle();
  ASSERT_EQ(DZ_Fight.get(), first);
  EXPECT_EQ(first->FTargetIdInput, 0);
  EXPECT_EQ(first->FShowGroundItems, 0);
  EXPECT_EQ(first->FMaxCamp, 0);
  EXPECT_EQ(first->FSpecialAttackDue, 0);  // a map click is no longer dropped
  EXPECT_EQ(first->FUniqueSkillDue, 0);
  EXPECT_EQ(first->FSceneNo, 77);
  EXPECT_EQ(first->FSlotCount, 250);
  // An empty fighter slot is marked by owner index -1, not 0, so the 5 written above has to be
  // replaced by -1.
  EXPECT_EQ(first->FFighters1[3].FOwnerIndex, -1);
  EXPECT_EQ(DZ->FFightersReceived, 0);
  EXPECT_EQ(DZ->FFirstTick, 1);
  EXPECT_EQ(DZ->FScoreA, 0);
  EXPECT_EQ(DZ->FBuffTimes[6], 0u);
  EXPECT_EQ(DZ->FEventValues[3], 0);
  // Both arrays are checked from index 1 to 7; index 0 is left out of these checks.
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(DZ->FZoneValues[k], -1) << k;
  for (int k = 1; k <= 7; ++k) EXPECT_NE(DZ->FPicThirteen[k], nullptr) << k;
}

// List is the 1-based number of the mark list, hence List - 1 as the index into FMarkCounts. Map
// 1739800 goes through the same kind and gets no marks.
TEST(BattleController, FirstTickMarksOnceOnTheZodiacMaps) {
  struct Case {
    int32_t Map;
    int32_t List, Marks;
  } cases[] = {{1739900, 1, 36}, {1739700, 2, 4}, {1739800, 1, 0}};
  for (const Case& c : cases) {
    BattleFixture battle(14, c.Map);
    TDZ_Fight& fight = battle.Fight();
    DZ->UpdateBattle();
    EXPECT_EQ(fight.FMarkCounts[c.List - 1], c.Marks) << c.Map;
    // The second tick must leave the count alone. If the set-up ran on each tick, 36 marks would
    // grow to 72 or be laid afresh.
    DZ->UpdateBattle();
    EXPECT_EQ(fight.FMarkCounts[c.List - 1], c.Marks) << c.Map;
  }
  BattleFixture battle(14, 1739700);
  DZ->UpdateBattle();
  // (column 35, row 32) is the first mark.
  EXPECT_EQ(battle.Fight().FindCellMark(2, 32, 35), 0);
  BattleFixture zodiac(14, 1739900);
  DZ->UpdateBattle();
  // The bound of 36 is the mark count expected for map 1739900 in the table above. The values are
  // checked by range, 0 to 41 inclusive, not one by one.
  for (int i = 0; i < 36; ++i) {
    const TCellMark& m = zodiac.Fight().FMarks1[i];
    EXPECT_GE(m.FValue, 0);
    EXPECT_LE(m.FValue, 41);
  }
  EXPECT_EQ(zodiac.Fight().FMarks1[1].FMarkX, 38) << "rows run inside the columns";
}

TEST(BattleController, FirstTickCentresTheViewInItsKinds) {
  // Kind 1 is the counter-example: it gets the same fighter and the same home position but must
  // keep its view uncentred.
  for (uint8_t kind : {27, 28, 29, 31, 1}) {
    BattleFixture battle(kind);
    Human& own = battle.CampOne(0, 1001, 3, 3);
    own.FHomeX = 900;
    own.FHomeY = 700;
    DZ->UpdateBattle();
    // A horizontal offset other than 0 counts as centred, so the own fighter needs a home position
    // that yields one. The vertical offset is not looked at.
    const bool centred = battle.Fight().FCentreDX != 0;
    EXPECT_EQ(centred, kind != 1) << int(kind);
  }
}

TEST(BattleController, TheEndFreesTheStateAndThePicturesOfOneBattle) {
  BattleFixture battle(19);
  DZ->FWarMarks[4][5] = 3;
  DZ->FFogOn = 1;
  // The battle is ended by hand while the fixture is still in scope, because DZ itself must still
  // be there to show its cleared fields. Only the state behind DZ_Fight is gone.
  DZ->EndBattle();
  EXPECT_EQ(DZ_Fight, nullptr);
  EXPECT_EQ(DZ->FWarMarks[4][5], 0);
  EXPECT_EQ(DZ->FFogOn, 0);
  for (const auto& picture : DZ->FPicThirteen) EXPECT_EQ(picture, nullptr);
}

TEST(BattleController, MemoryCheckOutsideABattle) {
  FakeSystemInfo memory;
  MakeChatWindow();
  // The controller is made without starting a battle, which is the condition the cases below
  // depend on.
  DZ = std::make_unique<TDZ>();
  struct Case {
    uint64_t Physical, Virtual;
    uint8_t Notify;
    bool Short;
    size_t Notices;
  } cases[] = {{3999999, 0, 1, true, 1}, {1999999, 2000000, 1, true, 1}, {4000000, 0, 1, false, 0},
               {2000000, 2000000, 1, false, 0}, {0, 0, 0, true, 0}};
  // Physical and virtual memory are added and compared with 4000000: 1999999 + 2000000 is one too
  // few and counts as short, while 2000000 + 2000000 is enough. With Notify 0 the answer is still
  // short, but no notice is queued.
  for (const Case& c : cases) {
    memory.FreeMemory = c.Physical;
    memory.FreeVirtual = c.Virtual;
    QueuedNotices().clear();
    EXPECT_EQ(DZ->IsMemoryShort(c.Notify), c.Short) << c.Physical << "+" << c.Virtual;
    // This has to be an ASSERT, since the next line reads element 0 of the queue.
    ASSERT_EQ(QueuedNotices().size(), c.Notices);
    if (c.Notices) { EXPECT_EQ(QueuedNotices()[0].Text, GB(" 所剩记忆体不足")); }
  }
  {
    BattleFixture battle(1);
    // During a battle even no memory at all is not reported as short.
    memory.FreeMemory = memory.FreeVirtual = 0;
    EXPECT_FALSE(DZ->IsMemoryShort(1));
  }
  DZ.reset();
  FreeChatWindow();
}

TEST(BattleController, GaugeLengthsAndColours) {
  // The lengths follow from dividing Value by the rounded quotient Max / 35, taken as at least 1,
  // dropping the remainder and keeping the result within 0 to 35. For Max 88 the divisor is 3, and
  // 35 / 3 gives 11.
  struct Gauge {
    int32_t Max, Value, Length;
  } gauges[] = {
      {43, 35, 35},   // 43 / 35 rounds to 1
      {70, 35, 17},   // 2
      {88, 35, 11},   // 2.514 rounds to 3
      {87, 35, 17},   // 2.4857 rounds to 2
      {52, 35, 35},   // 1.4857 rounds to 1
      {0, 10, 10},    // at least 1
      {70, -5, 0},
      {35, 1000, 35},
  };
  for (const Gauge& g : gauges)
    EXPECT_EQ(BattleGaugeLength(g.Max, g.Value), g.Length) << g.Max << " " << g.Value;
  // The length grows by 7 from a base of 5 and stops growing at 5: 5 + 4 * 7 = 33, 5 + 5 * 7 = 40,
  // and 9 still gives 40.
  EXPECT_EQ(ScaledGaugeLength(0), 5);
  EXPECT_EQ(ScaledGaugeLength(4), 33);
  EXPECT_EQ(ScaledGaugeLength(5), 40);
  EXPECT_EQ(ScaledGaugeLength(9), 40);
  EXPECT_STREQ(BoolText(true), "True");
  EXPECT_STREQ(BoolText(false), "False");
}

TEST(BattleController, CallOutAndSideColoursFollowTheBattleClock) {
  BattleFixture battle(5);
  TDZ_Fight& fight = battle.Fight();
  fight.FOwnSide = 4;
  const uint16_t callOut[4] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  const uint16_t sideTwo[4] = {0xF800, 0xF800, 0xFC00, 0xFC00};
  // Eight ticks cover the cycle of four twice. The call-out colour changes on each tick, side 2
  // changes every second tick, and the other sides keep one colour.
  for (int32_t clock = 0; clock < 8; ++clock) {
    fight.FBattleClock = clock;
    EXPECT_EQ(DZ->GetCallOutColour(), callOut[clock % 4]);
    EXPECT_EQ(DZ->GetSideColour(2), sideTwo[clock % 4]) << clock;
    EXPECT_EQ(DZ->GetSideColour(0), 0x07FF);
    EXPECT_EQ(DZ->GetSideColour(1), 0xFFE0);
    EXPECT_EQ(DZ->GetSideColour(4), 0x07FF) << "the own side";
    EXPECT_EQ(DZ->GetSideColour(3), 0x001F);
  }
  fight.FBattleKind = 1;
  EXPECT_EQ(DZ->GetSideColour(2), 0xFC00);
}

TEST(BattleController, OnlyASparBattleCancelsThePendingSparInvitation) {
  for (uint8_t kind : {12, 1}) {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    std::vector<std::pair<bool, int32_t>> answers;
    // The callback holds answers by reference, so the dialog must be destroyed before the vector
    // leaves scope; the reset at the end of the loop body sees to that.
    Dorv_OKCancelForm->ShowCountdown(7, "x", 60, [&](bool OK, int32_t Tag) { answers.emplace_back(OK, Tag); });
    StageCtrl->FSparInvitePending = 1;
    {
      BattleFixture battle(kind);
      if (kind == 12) {
        // The pair is the callback's OK flag and the tag 7 handed to ShowCountdown, so exactly one
        // refusal must have arrived.
        EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{false, 7}})) << "answered Cancel";
        EXPECT_EQ(StageCtrl->FSparInvitePending, 0);
      } else {
        EXPECT_TRUE(answers.empty());
        EXPECT_EQ(StageCtrl->FSparInvitePending, 1);
      }
    }
    Dorv_OKCancelForm.reset();
    StageCtrl.reset();
  }
}

TEST(BattleController, TheOwnShipsCaptainPanelGivesWayDuringTheBattle) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (uint8_t ownShip : {1, 0}) {
    BoatManager->FOwnShip = ownShip;
    CtrlBoat->SetVisible(true);
    ControlForm->SetVisible(false);
    {
      BattleFixture battle(8);
      EXPECT_EQ(CtrlBoat->FVisible, ownShip ? 0 : 1);
      EXPECT_EQ(ControlForm->FVisible, ownShip ? 1 : 0);
      // The panels are put into their in-battle arrangement by hand, so both rounds reach the end
      // from the same state. With ownShip 0 the end must then leave them as they are.
      CtrlBoat->SetVisible(false);
      ControlForm->SetVisible(true);
    }
    EXPECT_EQ(CtrlBoat->FVisible, ownShip ? 1 : 0) << "the end gives the captain his panel back";
    EXPECT_EQ(ControlForm->FVisible, ownShip ? 0 : 1);
  }
  ControlForm.reset();
  CtrlBoat.reset();
  BoatManager.reset();
}

TEST(BattleController, TheEndLeavesTheRoleOutOfBattleAndStampsItsTime) {
  OwnRole = std::make_unique<Twb_Role>();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  {
    BattleFixture battle(1);
    OwnRole->FInBattle = 1;
    // The clock is set after the start, so the stamp checked below can come only from the end,
    // which runs when the fixture leaves scope.
    TickClock = 123456;
  }
  EXPECT_EQ(OwnRole->FInBattle, 0);
  EXPECT_EQ(MenuHandler->FBattleEndTime, 123456u);
  EXPECT_EQ(DZ_Fight, nullptr);
  MenuHandler.reset();
  OwnRole.reset();
}

TEST(BattleController, TheStartClosesTheShopAndTheWarShopOnItsMaps) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  for (uint16_t map : {17050, 17091}) {
    MirtStore = std::make_unique<TMirt_Store>();
    MirtStoreForm = std::make_unique<TMirt_Store_Form>();
    MenuHandler->AddForm(MirtStoreForm.get());
    MenuHandler->SetModal(true, MirtStoreForm.get());
    DotaStore = std::make_unique<TZov_DotaStore>(1);
    DotaStore->SetVisible(true);
    // The battle is built without a map number; the map that decides about the war shop comes from
    // the own man placed here.
    PutOwnMan(map);
    {
      BattleFixture battle(1);
      EXPECT_EQ(MirtStore, nullptr);
      EXPECT_EQ(MirtStoreForm, nullptr);
      EXPECT_EQ(MenuHandler->FModal, 0);
      // The queues are flushed before counting, because the form list is expected to be empty only
      // once pending changes are carried out.
      MenuHandler->FlushQueues();
      EXPECT_EQ(MenuHandler->FForms.Count(), 0) << "the shop window is released";
      // The shop goes on both maps, but the war shop is hidden on 17050 and stays open on 17091.
      EXPECT_EQ(DotaStore->FVisible, map == 17050 ? 0 : 1) << map;
    }
    DotaStore.reset();
    wb_Mans.reset();
  }
  MenuHandler.reset();
}

TEST(BattleController, TheStartClosesTheBankWindowsAndThePickUpBox) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  BackHandle = std::make_unique<TVW_BackHandle>();
  BackHandle->Open();
  GetBankHandle().OpenItemWindow();
  // Without this precondition the later check that nothing is modal would prove nothing.
  ASSERT_EQ(MenuHandler->FModalForm, VW_BankItemForm.get());
  {
    BattleFixture battle(1);
    EXPECT_FALSE(VW_BankHandle);
    EXPECT_FALSE(VW_BankItemForm);
    EXPECT_EQ(MenuHandler->FModal, 0);
    MenuHandler->FlushQueues();
    // The pick-up box is hidden, not destroyed: BackHandle and its window still exist, unlike the
    // bank objects.
    EXPECT_EQ(BackHandle->FWindow->FVisible, 0);
  }
  BackHandle.reset();
  MenuHandler.reset();
}

// The seeds of the battle start fuzzer begin with the bodies the tests
// build: the map 123405 (scene "1234", slot 5) as this client's reporting
// battle, watched, in kind 11 on 9601, and the scripted map 1234.
TEST(BattleController, TheStartFuzzerSeedsBeginWithTheBuiltBodies) {
  const struct {
    const char* Seed;
    TBattleStart Start;
  } cases[] = {
      {"kind1_scene1234_slot5",
       {.BattleId = 0x0102, .Reporter = 1, .OwnSide = 1, .Kind = 1, .Map = 123405, .RandomIndex = 7}},
      {"watching",
       {.BattleId = 0x0102, .Reporter = 1, .OwnSide = 1, .Kind = 1, .Mode = 6, .Map = 123405, .RandomIndex = 7}},
      {"kind11", {.BattleId = 0x0102, .Reporter = 1, .OwnSide = 1, .Kind = 11, .Map = 9601, .RandomIndex = 7}},
      {"scripted_1234", {.BattleId = 0x0102, .Kind = 3, .Map = 1234, .RandomIndex = 7}},
  };
  for (const auto& c : cases) {
    const std::string seed =
        Files::ReadAll(Files::FromNativePath(TestSourceDir() + "fuzz/corpus/battle_start/" + c.Seed));
    // Just the first 24 bytes are compared, so a seed may carry more after the start body. A
    // shorter seed fails the comparison, since substr then returns fewer bytes.
    EXPECT_EQ(seed.substr(0, 24), BattleStartBody(c.Start)) << c.Seed;
  }
}
