// The event pack: its tables and texts as the archives give them, the
// condition check and the activation of the map's objects and events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "scene/Mirt_EventCheck.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/effect_fixture.h"
#include "testkit/event_archive_writer.h"
#include "testkit/random_draws.h"
#include "testkit/wire_frames.h"
#include "testkit/event_activation_fixture.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

TEST(EventTables, EachTypeReadsItsFieldsAndABadRecordEndsTheLoad) {
  TMirt_EventPack pack;
  TMirt_Condition unbounded;
  unbounded.Type = 6;
  TMirt_Condition numbers;
  numbers.Type = 7;
  numbers.Num1 = 11;
  numbers.Num6 = 66;
  TMirt_Effect talk;
  talk.FType = 13;
  talk.T1 = 4;
  talk.TFlag = 1;  // stored as byte 0
  TMirt_Effect quiet = talk;
  quiet.TFlag = 0;  // stored as a byte other than 0
  TMirt_Effect bare;
  bare.FType = 24;
  TMirt_Effect question;
  question.FType = 9;
  question.NumB = 54186;
  question.Pairs = {{7, 3}};
  const std::string bytes =
      BuildEventTables({{1, {0, 1}, {0, 1}}, {2, {}, {2, 3}}}, {unbounded, numbers},
                       {talk, quiet, bare, question});
  pack.ReadTables(bytes);
  ASSERT_EQ(pack.Events.Count, 2);
  EXPECT_EQ(pack.Events.Items[0].Status, 1);
  EXPECT_EQ(pack.Events.Items[1].Status, 0);  // status 2 is off
  EXPECT_EQ(pack.Events.Items[0].Effects, (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(pack.Conditions.Count, 2);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pack.Conditions.Items[0].TimeMin[i], 255);
    EXPECT_EQ(pack.Conditions.Items[0].TimeMax[i], 255);
  }
  EXPECT_EQ(pack.Conditions.Items[1].Num1, 11);
  EXPECT_EQ(pack.Conditions.Items[1].Num6, 66);
  ASSERT_EQ(pack.Effects.Count, 4);
  EXPECT_EQ(pack.Effects.Items[0].TFlag, 1);
  EXPECT_EQ(pack.Effects.Items[0].T1, 4);
  EXPECT_EQ(pack.Effects.Items[1].TFlag, 0);
  EXPECT_EQ(pack.Effects.Items[2].FType, 24);
  EXPECT_EQ(pack.Effects.Items[3].NumB, 54186);  // the type-24 effect had only its type byte
  ASSERT_EQ(pack.Effects.Items[3].Pairs.size(), 1u);
  EXPECT_EQ(pack.Effects.Items[3].Pairs[0].EventNo, 3);
  EXPECT_EQ(pack.Effects.Items[3].Index, 3);

  // A reset keeps Num2, Num4 and Num6 of a condition and B2 of an effect.
  TMirt_Condition c;
  c.Num1 = c.Num2 = c.Num3 = c.Num4 = 9;
  c.Clear();
  EXPECT_EQ(c.Num1, -1);
  EXPECT_EQ(c.Num2, 9);
  EXPECT_EQ(c.Num3, -1);
  EXPECT_EQ(c.Num4, 9);
  TMirt_Effect e;
  e.B1 = e.B2 = 5;
  e.S1 = 1300;
  e.Clear();
  EXPECT_EQ(e.B1, 0);
  EXPECT_EQ(e.B2, 5);
  EXPECT_EQ(e.S1, -1);

  // The effect list cut in the middle of its last record: the load keeps
  // the records before it; an event count beyond the table keeps 2048.
  TMirt_EventPack cut;
  cut.ReadTables(bytes.substr(0, bytes.size() - 6));
  EXPECT_EQ(cut.Effects.Count, 3);
  std::string many;
  RecordWriter w(many);
  w.I32(5000);
  for (int i = 0; i < 2100; ++i) {
    many += std::string(20, '\0');
    w.U8(1);
    w.I32(0);
    w.I32(0);
  }
  cut.ReadTables(many);
  EXPECT_EQ(cut.Events.Count, 2048);
}

TEST(EventTexts, SetTwoFirstThenTheFirstRecordAndEveryLengthReversed) {
  TMirt_EventPack pack;
  TMirt_EventPack::ReadTextArchive(BuildTextArchive({{1, "one"}, {2, "first"}, {2, "second"}, {3, ""},
                                                     {4, "abcd"}}),
                                   pack.FText1);
  TMirt_EventPack::ReadTextArchive(BuildTextArchive({{1, "uno"}}), pack.FText2);
  struct Case {
    int32_t Id;
    const char* Text;
  };
  for (const Case& c : {Case{1, "uno"}, Case{2, "first"}, Case{3, ""}, Case{4, "abcd"}}) {
    std::string text = "kept";
    EXPECT_TRUE(pack.GetText(c.Id, text)) << c.Id;
    EXPECT_EQ(text, c.Text) << c.Id;
  }
  for (const int32_t id : {-1, 5}) {
    std::string text = "kept";
    EXPECT_FALSE(pack.GetText(id, text));
    EXPECT_EQ(text, "kept");
  }
  EXPECT_EQ(TMirt_EventPack::Unscramble(ScrambleEventText("odd")), "odd");
  EXPECT_EQ(ScrambleEventText("ab"), std::string("\xBE\xBD", 2));

  // An index count beyond the entry, or texts packed short of their
  // records: nothing, or the records before the first that lies outside.
  std::string archive = BuildTextArchive({{1, "one"}, {2, "two"}});
  std::string damaged = archive;
  damaged[8] = '\x70';
  TMirt_EventPack::ReadTextArchive(damaged, pack.FText1);
  EXPECT_TRUE(pack.FText1.Index.empty());
  damaged = archive;
  damaged[0] = 4;  // four bytes unpacked
  TMirt_EventPack::ReadTextArchive(damaged, pack.FText1);
  EXPECT_EQ(pack.FText1.Index.size(), 1u);
}

TEST_F(EventActivation, AnEventSwitchedOffGivesWayToTheNext) {
  AddRow(0, Row(10));
  AddRow(1, Row(14));
  EventPack->Events.Items[0].Status = 0;
  Place(3, 0, {0, 1});
  EXPECT_TRUE(EventPack->Happen(3, {TEffectSource::EventObject, 3}));
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(SceneCtrl->FEffects[0]->FType, 14);
  EXPECT_EQ(SceneCtrl->FEffects[0]->EventIndex, 1);
  EXPECT_EQ(EventPack->FFromCreature, 0);
  // An effect number outside the table is skipped.
  EventPack->Events.Items[1].Effects.push_back(3199);
  SceneCtrl->ClearEffects();
  EXPECT_TRUE(EventPack->Happen(3, {TEffectSource::EventObject, 3}));
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(EventActivation, ConditionsAreConfirmedByTheServerBeforeTheEffectsQueue) {
  TMirt_Condition always;
  always.Type = 7;
  const int32_t condition = AddCondition(always);
  TMirt_Effect talk = Row(28);
  talk.List2 = {{0, 5}};
  const int32_t effect = AddRow(0, talk);
  EventPack->Events.Items[0].Conditions = {condition};
  const int32_t fallback = AddRow(1, Row(14));
  Place(3, 0, {0, 1});
  TakeRequests();
  EXPECT_TRUE(EventPack->Happen(3, {TEffectSource::EventObject, 3}));
  EXPECT_EQ(Queued(), 0u);
  EXPECT_EQ(EventPack->FWaitCheck, 1);
  EXPECT_EQ(EventPack->FInputHold, 1);
  const std::string body = Hex("B1 04 00 00") + Hex("00 00 00 00 00 00 00 00") + Hex("01 00 00 00 00");
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("24 05 02"));
  uint32_t sum = 0;
  for (const char c : body) sum += uint8_t(c);
  EXPECT_EQ(sent[1], "k" + std::string(1, char(sum)) + std::string(3, '\0') + body);
  // Nothing more starts while the server is asked.
  EXPECT_FALSE(EventPack->Happen(3, {TEffectSource::EventObject, 3}));

  // The server confirms: the effect queues, the player is available again.
  EventPack->HandleConfirmation(Confirmation(0, {uint16_t(effect)}));
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(SceneCtrl->FEffects[0]->FType, 28);
  EXPECT_EQ(SceneCtrl->FEffectSources[0], (TEffectSource{TEffectSource::EventObject, 3}));
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->FInputHold, 0);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("24 05 01")});

  // A refusal (the event number only) tries the next event, which queues
  // without a second request.
  SceneCtrl->ClearEffects();
  EXPECT_TRUE(EventPack->Happen(3, {TEffectSource::EventObject, 3}));
  TakeRequests();
  EventPack->HandleConfirmation(Confirmation(0, {}));
  ASSERT_EQ(Queued(), 1u);
  EXPECT_EQ(SceneCtrl->FEffects[0]->Index, fallback);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("24 05 01")});
  // An event above 65535 only ends the wait; a body of odd length counts
  // whole effect numbers.
  EventPack->FWaitCheck = EventPack->FInputHold = 1;
  EventPack->HandleConfirmation(Hex("00 00 01 00"));
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->FInputHold, 1);
  SceneCtrl->ClearEffects();
  EventPack->HandleConfirmation(Confirmation(0, {uint16_t(effect)}) + "\x01");
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(EventActivation, TheInputHoldLapsesAfterThreeSeconds) {
  EventPack->FInputHold = 1;
  EventPack->FCheckTick = TickClock;
  TickClock += 2999;
  Tick();
  EXPECT_EQ(EventPack->FInputHold, 1);
  TickClock += 1;
  Tick();
  EXPECT_EQ(EventPack->FInputHold, 0);
}

// The own man standing on a character's object: its event starts once, and
// the objects under him stay quiet until three seconds after it started,
// whether he stays, steps off or comes back; then it starts again.
TEST_F(EventActivation, StandingOnAnObjectStartsItsEventOnceEveryThreeSeconds) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TMirt_Effect tournament = Row(27);  // a feature command: the tournament's
  tournament.NumB = 10;
  tournament.NumA = 1;
  AddRow(0, tournament);
  Place(3, 2, {0});  // a box of 40 round the own man's point (100, 100)
  TakeRequests();
  // 20-ms ticks for Ms: the requests they send.
  const auto tickFor = [this](uint32_t Ms) {
    std::vector<std::string> sent;
    for (uint32_t t = 0; t < Ms; t += 20) {
      TickClock += 20;
      Tick();
      for (std::string& r : TakeRequests()) sent.push_back(std::move(r));
    }
    return sent;
  };
  const std::vector<std::string> once{Hex("9B 08 01 00 00 00")};
  // The first tick starts the event, the next runs its effect.
  EXPECT_EQ(tickFor(1500), once);
  Twb_Man& own = *wb_Mans->MyRole;
  own.PlaceAt(300, 300, 4);
  EXPECT_TRUE(tickFor(500).empty());
  own.PlaceAt(100, 100, 4);
  EXPECT_TRUE(tickFor(1000).empty());  // 2,980 ms after the start
  EXPECT_EQ(tickFor(40), once);        // 3,000 ms: started again
  own.PlaceAt(300, 300, 4);
  EXPECT_TRUE(tickFor(3000).empty());
  own.PlaceAt(100, 100, 4);
  EXPECT_EQ(tickFor(40), once);
  MenuHandler.reset();
}

TEST_F(EventActivation, EncountersByDistanceAndRoll) {
  AddRow(0, Row(14));
  TMirt_Object& area = Place(4, 1, {0});
  area.Rate = 100;
  Twb_Role& role = *OwnRole;
  // 800 walked before the first check, 50 after a missed one.
  role.FAccumValue = 799;
  EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
  EXPECT_EQ(role.FAccumValue, 799);
  int32_t ran = 0;
  for (int32_t seed = 0; seed < 40; ++seed) {
    RandSeed = uint32_t(seed);
    SceneCtrl->ClearEffects();
    role.FEncounterRetry = 0;
    role.FAccumValue = 800;
    if (EventPack->Happen(4, {TEffectSource::EventObject, 4})) {
      ++ran;
      EXPECT_EQ(role.FEncounterRetry, 0);
    } else {
      // A miss: the next check comes after 50.
      EXPECT_EQ(role.FEncounterRetry, 1);
      role.FAccumValue = 49;
      EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
    }
    EXPECT_EQ(role.FAccumValue, role.FEncounterRetry ? 49.0f : 0.0f);
  }
  // The last roll passes from 50 on: about half the checks start the event.
  EXPECT_GT(ran, 5);
  EXPECT_LT(ran, 35);
  // A merchant never meets an encounter.
  ASSERT_NE(OwnMan()->FPlayer, nullptr);
  OwnMan()->FPlayer->FLook = 12;
  role.FAccumValue = 800;
  EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
  EXPECT_EQ(role.FAccumValue, 800);
}

// The area's rate roll passes up to its rate; with no listed bag item the
// final roll starts the events from 50.
TEST_F(EventActivation, TheRateRollAndTheFinalThreshold) {
  AddRow(0, Row(14));
  Place(4, 1, {0}).Rate = 37;
  Twb_Role& role = *OwnRole;
  const struct {
    uint32_t RateRoll, FinalRoll;
    bool Runs;
  } cases[] = {{37, 50, true}, {37, 49, false}, {38, 99, false}, {0, 99, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rolls " << c.RateRoll << ", " << c.FinalRoll);
    SceneCtrl->ClearEffects();
    role.FEncounterRetry = 0;
    role.FAccumValue = 800;
    RandSeed = SeedForDraws(100, {c.RateRoll, c.FinalRoll});
    EXPECT_EQ(EventPack->Happen(4, {TEffectSource::EventObject, 4}), c.Runs);
    EXPECT_EQ(Queued(), c.Runs ? 1u : 0u);
    EXPECT_EQ(role.FEncounterRetry, c.Runs ? 0 : 1);
  }
}

// While the battle beacon lasts a roll of 99 meets the encounter before any
// walking; any other roll leaves the distance rule to decide.
TEST_F(EventActivation, TheBattleBeaconMeetsOneRollInAHundred) {
  AddRow(0, Row(14));
  Place(4, 1, {0}).Rate = 0;
  Twb_Role& role = *OwnRole;
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FEncounterSwitch = 3;
  role.FAccumValue = 10;
  RandSeed = SeedForDraws(100, {99});
  EXPECT_TRUE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
  EXPECT_EQ(Queued(), 1u);
  EXPECT_EQ(role.FAccumValue, 10) << "the walk is not reset";
  SceneCtrl->ClearEffects();
  RandSeed = SeedForDraws(100, {98});
  EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
  // After a missed roll the beacon adds nothing.
  role.FEncounterRetry = 1;
  RandSeed = SeedForDraws(100, {99});
  EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4}));
  HighLevelSkill->FEncounterSwitch = 0;
  role.FEncounterRetry = 0;
  RandSeed = SeedForDraws(100, {99});
  EXPECT_FALSE(EventPack->Happen(4, {TEffectSource::EventObject, 4})) << "the beacon has lapsed";
  EXPECT_EQ(Queued(), 0u);
  HighLevelSkill.reset();
}

// An NPC's events wait while the bags are full (386 pieces, 286 outside
// the fifth bag); the notice is shown once however often he is asked.
TEST_F(EventActivation, AnNpcRefusesFullBagsWithOneNotice) {
  AddRow(0, Row(14));
  Place(5, 2, {0});
  OwnRole->FBagItemCount[0] = 286;
  OwnRole->FBagItemCount[4] = 100;
  EXPECT_FALSE(EventPack->Happen(5, {TEffectSource::EventObject, 5}));
  EXPECT_FALSE(EventPack->Happen(5, {TEffectSource::EventObject, 5}));
  EXPECT_EQ(Queued(), 0u);
  const std::vector<std::string> notices = Notices();
  EXPECT_EQ(std::count(notices.begin(), notices.end(), GB("身上物品已满")), 1);
  // One piece fewer in the fifth bag: his events run.
  OwnRole->FBagItemCount[4] = 99;
  EXPECT_TRUE(EventPack->Happen(5, {TEffectSource::EventObject, 5}));
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(EventActivation, GameMasterNumbersOnly) {
  AddRow(0, Row(14));
  OwnRole->FGameMaster = 1;
  OwnRole->SetId(5);
  for (const char* text : {"x", "", "1", "-1", "99999999999", "0x"}) EventPack->RunEventByNumber(text);
  EXPECT_EQ(Queued(), 0u);
  EventPack->RunEventByNumber("0");
  EXPECT_EQ(Queued(), 1u);
  OwnRole->FGameMaster = 0;
  EventPack->RunEventByNumber("0");
  EXPECT_EQ(Queued(), 1u);
}

}  // namespace

namespace {

TEST_F(EventActivation, TheCurrentObjectIsLookedUpWhenUsed) {
  const TEffectSource npc = Npc(30001, 7, "说书人");
  EventPack->SetCurrentObject(npc);
  EventPack->SetCurrentObject({});  // no source keeps the current one
  EXPECT_EQ(EventPack->CurrentSource(), npc);
  NPCManager->RemoveAt(NPCManager->FindById(7, -1));
  EXPECT_EQ(EventPack->CurrentSource().Kind, TEffectSource::None);
  Place(3, 0, {});
  EventPack->SetCurrentObject({TEffectSource::EventObject, 3});
  EXPECT_EQ(EventPack->CurrentSource().Id, 3);
  MirtObjArray->ClearAll();  // the next map's load frees every slot
  EXPECT_EQ(EventPack->CurrentSource().Kind, TEffectSource::None);
}

}  // namespace
