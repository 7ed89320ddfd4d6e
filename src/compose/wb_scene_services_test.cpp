// The scene services: the actions a map forbids, the answers of the server's
// notices and questions, replayed server events, the sect contest rules, the
// own arts and items the scripts ask about, text fireworks and the inputs.
#include <gtest/gtest.h>

#include <functional>

#include "testkit/own_man.h"
#include "chat/wb_noteform.h"
#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "events/map_shows.h"
#include "events/StitchQA.h"
#include "frame/wb_commandform.h"
#include "games/action/DorvGame.h"
#include "games/action/VW_CatchMan.h"
#include "housing/KDraw.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_particles.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "testkit/effect_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// Each test puts globals and controller fields into a known state, calls one scene service, and
// compares the fields, notices or request bytes it leaves. Requests are read with TakeRequests,
// which also empties the list, so a later check in the same test sees just what came after. Many
// of the objects are global unique pointers that a test makes for itself and resets at its end, so
// that the next test does not inherit them.
class SceneServices : public EffectFixture {};

// The table pairs blocked and free actions on one map, such as 6 and 3 on 17375, so a map that
// blocked everything would fail too.
TEST_F(SceneServices, MapsBlockTheirActionsWithANotice) {
  struct Case {
    uint16_t Map;
    int32_t Action;
    const char* Notice;  // nullptr: not blocked
  } cases[] = {{17375, 6, "此场景无法抓拿公敌"}, {17375, 3, nullptr},
               {17369, 0, "此场景无法组队"},     {17369, 7, "此场景无法叫战"},
               {17369, 4, "此场景无法使用挪动仪"}, {15940, 5, "此场景无法使用轻功"},
               {15940, 1, nullptr},              {1201, 5, nullptr},
               {17370, 1, "此场景无法PK"},       {17379, 2, "此场景无法切磋"}};
  for (const Case& c : cases) {
    // The whole notice list is compared below, so the text of the previous case has to go first.
    NoteForm->FNotices.clear();
    SceneCtrl->FMapNo = c.Map;
    // The notice doubles as the expected answer: a text means blocked, nullptr means allowed and
    // silent.
    EXPECT_EQ(SceneCtrl->IsActionBlocked(c.Action), c.Notice != nullptr) << c.Map << " " << c.Action;
    EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << c.Map << " " << c.Action;
  }
}

// Mode 1 asks for every id and mode 2 for at least one, so with just item 100 in the bag {100,
// 101} fails in mode 1 and {101, 100} passes in mode 2. An empty list is true in mode 1 and false
// in mode 2; mode 3 is false even for an item he has.
TEST_F(SceneServices, HasItemsByMode) {
  OwnRole->AddItem(100, 0, 0, 0);
  struct Case {
    std::vector<uint16_t> Ids;
    int Mode;
    bool Result;
  } cases[] = {{{}, 1, true},          {{}, 2, false},      {{100}, 1, true},
               {{100, 101}, 1, false}, {{101, 100}, 2, true}, {{101}, 2, false},
               {{100}, 3, false}};
  for (const Case& c : cases) EXPECT_EQ(HasItems(c.Ids, c.Mode), c.Result) << c.Mode;
}

TEST_F(SceneServices, TheLevelOfALearnedArt) {
  OwnRole->FArtCount = 2;
  OwnRole->FArts[0].Id = 2503;
  OwnRole->FArts[0].Level = 40;
  OwnRole->FArts[1].Id = 3202;
  OwnRole->FArts[1].Level = 7;
  OwnRole->FArts[2].Id = 99;  // beyond the count
  EXPECT_EQ(GetLearnedArtLevel(3202), 7);
  EXPECT_EQ(GetLearnedArtLevel(2503), 40);
  // Art 99 does lie in FArts[2], so a search that ran past FArtCount would return its level
  // instead of -1.
  EXPECT_EQ(GetLearnedArtLevel(99), -1);
}

TEST_F(SceneServices, TenTextFireworksFlyAtOnceTheEleventhDoesNothing) {
  ParticleSystem = std::make_unique<TParticleSystem>();
  // The eleventh call comes while slots 1 to 10 are taken; it must neither add shells nor replace
  // a launcher.
  for (int i = 0; i < 11; ++i) LaunchTextFirework(*SceneCtrl, 100 + i, 200, "happy");
  EXPECT_EQ(ParticleSystem->FCount, 10 * 8);  // ten bursts of eight shells
  // FActive stays 1 with ten launchers flying: it is a flag, not a count.
  EXPECT_EQ(CharFireworks.FActive, 1);
  for (int slot = 1; slot <= 10; ++slot) {
    ASSERT_TRUE(CharFireworks.FLaunchers[slot]) << slot;
    // Slots count from 1 while i counts from 0, hence the 99. Slot 1 was launched at x 100 and
    // starts at 100 - 185 = -85, slot 10 at 109 - 185 = -76.
    EXPECT_EQ(CharFireworks.FLaunchers[slot]->FOriginX, 99 + slot - 185);
    EXPECT_EQ(CharFireworks.FLaunchers[slot]->FStyle, 1);
    EXPECT_GE(CharFireworks.FLaunchers[slot]->FColour, 1);
    EXPECT_LE(CharFireworks.FLaunchers[slot]->FColour, 6);
    EXPECT_EQ(CharFireworks.FTextLengths[slot], 5);
  }
  // A freed slot takes the next one.
  CharFireworks.FLaunchers[4].reset();
  // Slot 4 is the one gap among the ten, so the new firework must land there.
  LaunchTextFirework(*SceneCtrl, 7, 8, "ok");
  EXPECT_EQ(CharFireworks.FLaunchers[4]->FOriginX, 7 - 185);
  // CharFireworks is a global that outlives the test; launchers left in it would take slots from
  // later ones.
  for (auto& slot : CharFireworks.FLaunchers) slot.reset();
  CharFireworks.FActive = 0;
}

TEST_F(SceneServices, TheServersYesOrNoFiresItsEventOnlyWithTheBattleEventsFlag) {
  AddRow(70, Row(0));
  AddRow(71, Row(0));
  EventPack->FWinEvent = 70;
  EventPack->FLoseEvent = 71;
  EventPack->FWaitCheck = 1;
  // With FWaitCheck set but FWaitResult not, the answer ends the wait and queues no event.
  SceneCtrl->OnServerEventAnswer(false);
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EventPack->FWaitResult = 1;
  // The map's object 12 whose event waits.
  MirtObjArray = std::make_unique<TMirt_objArray>();
  MirtObjArray->Objects[12].Id = 1;
  EventPack->FCurObject = {TEffectSource::EventObject, 12};
  // Now FWaitResult is set, so the answer "no" queues the lose event 71, with the waiting object
  // 12 as its source.
  SceneCtrl->OnServerEventAnswer(false);
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  // EXPECT_EQ does not stop the test, so this guard keeps a wrong count from reading an effect
  // that is not there.
  if (SceneCtrl->FEffectCount == 1) {
    EXPECT_EQ(SceneCtrl->FEffects[0]->EventIndex, 71);
    EXPECT_EQ(SceneCtrl->FEffectSources[0], (TEffectSource{TEffectSource::EventObject, 12}));
  }
  EXPECT_EQ(EventPack->FWaitResult, 0);
  MirtObjArray.reset();
}

TEST_F(SceneServices, AReplayedEventTakesOnlyTheRowsOfTheMapsTable) {
  TMirt_Effect notice = Row(14);
  notice.NumB = 5;
  AddRow(1, notice);
  EventPack->FEffectIds = {0, -1, 1, 3200, 70000, 0};
  SceneCtrl->ReplayServerEvent(33);
  // Row 1 comes out as the second effect and nothing follows it, so 3200, 70000 and the closing 0
  // add none. The count is asserted because index 1 is read next.
  ASSERT_EQ(SceneCtrl->FEffectCount, 2);
  EXPECT_EQ(SceneCtrl->FEffects[1]->FType, 14);
  // The effect carries the replayed event's number 33, not its row number 1.
  EXPECT_EQ(SceneCtrl->FEffects[1]->EventIndex, 33);
}

TEST_F(SceneServices, TheNoticeConfirmationWithTheFamilyItem) {
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FTalkTargetId = 58204;
  CommandForm->FUseItemSlot = 0x2A;
  SceneCtrl->AddEffect({});
  SceneCtrl->FEffectBusy = 1;
  EventPack->CloseFight = EventPack->FWaitCheck = 1;
  SceneCtrl->OnNoticeConfirm(true, 0);
  // The order of the two requests counts. The first ends in 2A, the item slot set above.
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("A3 0F 01 2A"), Hex("57 01 01 00 00 00")}));
  EXPECT_EQ(CommandForm->FTalkTargetId, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(EventPack->CloseFight, 0);
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  // Cancel sends nothing and still ends.
  CommandForm->FTalkTargetId = 58204;
  SceneCtrl->AddEffect({});
  SceneCtrl->OnNoticeConfirm(false, 0);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  CommandForm.reset();
}

// The answers depend on the player's sect as well as on the number asked: 11415 is closed to sect
// 21, 36009 to sect 36.
TEST_F(SceneServices, SectContestRulesWhileTheSignUpIsClosed) {
  Twb_Player& own = PlayerRecord(1001);
  own.FSectId = 21;
  EXPECT_TRUE(SceneCtrl->IsClosedSectBattle(11415));
  EXPECT_FALSE(SceneCtrl->IsClosedSectBattle(24029));
  own.FSectId = 36;
  EXPECT_TRUE(SceneCtrl->IsClosedSectBattle(36009));
  own.FSectId = 14;
  EXPECT_FALSE(SceneCtrl->IsClosedSectBattle(0));
  EXPECT_TRUE(SceneCtrl->IsClosedSectContestNpc(21, GB("门派比武")));
  EXPECT_FALSE(SceneCtrl->IsClosedSectContestNpc(22, GB("门派比武")));
  // For 22 the bare contest name was not enough; the longer text that goes on to the sign-up is.
  EXPECT_TRUE(SceneCtrl->IsClosedSectContestNpc(22, GB("某派门派比武报名")));
  EXPECT_FALSE(SceneCtrl->IsClosedSectContestNpc(23, GB("门派比武")));
  FactionManager->FContestOpen = 1;
  own.FSectId = 36;
  // The same sect and number were closed above; FContestOpen alone turns the answer round.
  EXPECT_FALSE(SceneCtrl->IsClosedSectBattle(36009));
  EXPECT_FALSE(SceneCtrl->IsClosedSectContestNpc(21, GB("门派比武")));
}

TEST_F(SceneServices, ThePickedTargetIsAnotherManOfTheMap) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Twb_Man* other = wb_Mans->GetMan(wb_Mans->AddMan(0x0A0B0C0D));
  MenuHandler->FHovered = wb_Mans->MyRole;
  SceneCtrl->OnPickTarget();
  // The own man under the mouse is no target, so no request goes out.
  EXPECT_TRUE(TakeRequests().empty());
  MenuHandler->FHovered = other;
  SceneCtrl->OnPickTarget();
  // The id 0x0A0B0C0D travels with its low byte first, as 0D 0C 0B 0A.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 B3 01 0D 0C 0B 0A")});
  MenuHandler.reset();
}

TEST_F(SceneServices, TheInputAnswers) {
  // A name of spaces counts as empty even when confirmed.
  SceneCtrl->OnShipNameInput(true, "  ");
  SceneCtrl->OnShipNameInput(false, "boat");
  EXPECT_TRUE(TakeRequests().empty());
  SceneCtrl->OnShipNameInput(true, " boat");
  // The leading space is sent as typed: the blank check does not trim the name.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("98 0C") + " boat"});
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  // The input must be two numbers with one dash between them. These lack the dash, the first
  // number or the second, hold a letter, or have a dash too many.
  for (const char* bad : {"12", "-5", "5-", "a-5", "1-2-3"}) SceneCtrl->OnHqSceneInput(true, bad);
  SceneCtrl->OnHqSceneInput(false, "9601-30");
  EXPECT_EQ(MenuHandler->FHqScene, 0);
  SceneCtrl->OnHqSceneInput(true, "9601-30");
  EXPECT_EQ(MenuHandler->FHqScene, 9601);
  EXPECT_EQ(MenuHandler->FHqSeconds, 30);
  MenuHandler.reset();
}

// Make builds what a game of that kind owns, and Freed tells whether closing left the right state.
// For the unknown kind 99 the expectation is reversed: the paper must survive.
TEST_F(SceneServices, ClosingAMiniGameFreesItsObjectsByKind) {
  struct Case {
    uint32_t Kind;
    std::function<void()> Make;
    std::function<bool()> Freed;
  } cases[] = {
      {2, [] { HitLight = std::make_unique<THitLight>(0, 0); }, [] { return !HitLight; }},
      {18, [] { HitLight = std::make_unique<THitLight>(9, 0); }, [] { return !HitLight; }},
      {3, [] { FightPlayer = std::make_unique<TPlayer>(); EnemyFight = std::make_unique<TEnemyFight>(); ThrownObjects.resize(7); },
       [] { return !FightPlayer && !EnemyFight && ThrownObjects.empty(); }},
      {14, [] { CatchMan = std::make_unique<TVW_CatchManHandle>(0); WeatherManager = std::make_unique<TB_WeatherManager>(); },
       [] { return !CatchMan && !WeatherManager; }},
      {25, [] { Bird = std::make_unique<TBird>(5); BirdList.resize(15); MouseCursor->ApplyShape(16); },
       [] { return !Bird && BirdList.empty() && MouseCursor->Table().Applied() == 0; }},
      {51, [] { Paper = std::make_unique<TDorv_Paper>(1); }, [] { return !Paper; }},
      {99, [] { Paper = std::make_unique<TDorv_Paper>(1); }, [] { return Paper != nullptr; }},
  };
  // The cursor has to exist before the loop, since the Make of kind 25 applies shape 16 to it and
  // closing must bring back shape 0.
  MouseCursor = std::make_unique<Twb_Cursor>();
  for (const Case& c : cases) {
    c.Make();
    SceneCtrl->FMiniGameKind = c.Kind;
    SceneCtrl->CloseMiniGame();
    EXPECT_TRUE(c.Freed()) << c.Kind;
  }
  // The case of kind 99 left the paper alive on purpose.
  Paper.reset();
  MouseCursor.reset();
  // The quiz window leaves the window manager too.
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  DorvStitchQA = std::make_unique<TDorv_StitchQA>();
  // The menu gets a plain pointer while DorvStitchQA owns the window, so closing must take it off
  // the form list or the list would point at a freed window.
  MenuHandler->AddForm(DorvStitchQA.get());
  SceneCtrl->FMiniGameKind = 17;
  SceneCtrl->CloseMiniGame();
  EXPECT_FALSE(DorvStitchQA);
  EXPECT_EQ(MenuHandler->FForms.Count(), 0);
  MenuHandler.reset();
}

TEST_F(SceneServices, ClosingAMiniGameRestoresTheSceneAndTellsTheServerUnlessTheMenuPlayed) {
  CommandForm = std::make_unique<Twb_CommandForm>();
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  SceneCtrl->FSavedMode = TSceneMode::OpenMap;
  SceneCtrl->FSceneMode = TSceneMode::MiniGame;
  NoteForm->FShowHistory = false;
  HomeHandle->FBoardGame = 1;
  SceneCtrl->CloseMiniGame();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
  EXPECT_TRUE(NoteForm->FShowHistory);
  EXPECT_EQ(SceneCtrl->FMiniGameEndTime, 700000u);
  // The server is told once, and FBoardGame is cleared along with it.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("24 05 01")});
  EXPECT_EQ(HomeHandle->FBoardGame, 0);
  CommandForm->FLocalPlay = 1;
  HomeHandle->FBoardGame = 1;
  // With FLocalPlay set, closing sends nothing and leaves FBoardGame at 1. It clears FLocalPlay
  // itself, so the flag holds for one game.
  SceneCtrl->CloseMiniGame();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(CommandForm->FLocalPlay, 0);
  EXPECT_EQ(HomeHandle->FBoardGame, 1);
  CommandForm.reset();
  HomeHandle.reset();
}

}  // namespace
