// Battle start and duel messages; martial arts, practice and rebirth.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/gift_windows.h"
#include "contests/WCGForm.h"
#include "contests/tournament_windows.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/MovingPic.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/created/MainWugon.h"
#include "skills/rules/book_rules.h"
#include "skills/skill_windows.h"
#include "skills/windows/DrillWugon.h"
#include "social/org/holy_beast.h"
#include "social/org/territory_menu.h"
#include "social/services/jail_list.h"
#include "testkit/battle_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/contest_bodies.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "trade/auction.h"
#include "testkit/world_bodies.h"
#include "testkit/own_man.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "world/wb_party.h"

namespace {

class BattleAndArts : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;  // the own character id of the login reply
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    Commute->FThrottledQueue.clear();
    if (!DZ) DZ = std::make_unique<TDZ>();
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? "" : QueuedNotices().back().Text;
  }
};

TEST_F(BattleAndArts, BattleStartByKind) {
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 8}));
  // The own man stops where he stands (and reports it) before the battle.
  EXPECT_EQ(std::vector<std::string>(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()),
            (std::vector<std::string>{Hex("07 01 0A 00 0A 00 04"), Hex("9C 28 02")}));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Battle);
  ASSERT_TRUE(DZ_Fight);
  EXPECT_EQ(DZ_Fight->FBattleId, 77);
  EXPECT_EQ(DZ_Fight->FEventBattleNo, 0);
  EXPECT_EQ(DZ->FStartReceived, 1);
  Stage->Dispatch(209,
                  BattleStartBody({.BattleId = 7, .Value = 78, .Reporter = 1, .Kind = 3, .Map = 5630, .EventIndex = 4}));
  EXPECT_EQ(DZ_Fight->FEventBattleNo, 4);
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 1) << "snow";
  EXPECT_EQ(WeatherManager->FElements.size(), 700u) << "built at density 3";
  WeatherManager.reset();
  Stage->Dispatch(209,
                  BattleStartBody({.BattleId = 7, .Value = 80, .Reporter = 1, .Kind = 3, .Map = 5641, .EventIndex = 4}));
  EXPECT_FALSE(WeatherManager) << "no weather outside the event NPCs 5625-5640";
  // A body shorter than 24 bytes ends the handler at the missing field.
  const std::string cut = BattleStartBody({.BattleId = 7, .Value = 79, .Reporter = 1, .Kind = 1}).substr(0, 23);
  EXPECT_THROW(Stage->Dispatch(209, cut), std::exception);
}

TEST_F(BattleAndArts, AfterAGroupBattleATurnTakesMoreThanOneRequestAgain) {
  // A siege battle (kind 5), then an ordinary one; in each the ready
  // message, a move on the map and, once the gauge is full again, defend.
  // Only the siege holds back the second request for the next ready message.
  auto playTurn = [&](uint8_t Kind, int32_t Value) {
    Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = Value, .Reporter = 1, .Kind = Kind}));
    Human& own = DZ_Fight->FFighters1[0];
    own.FPresent = 1;
    own.FId = 1001;
    own.FCellX = own.FCellY = 5;
    own.FReadiness = 43;
    DZ_Fight->FSlotCount1 = 1;
    Commute->FThrottledQueue.clear();
    Commute->FPriorityQueue.clear();
    Stage->Dispatch(198, ReadyBody());
    DZ_Fight->FCmd.FCommand = DZ_Fight->FCmd.FMenuOpen = 0;
    DZ_Fight->FGridMax = 11;
    DZ_Fight->Cell(7, 5).InMoveRange = 1;
    DZ_Fight->FHoverCellX = 7;
    DZ_Fight->FHoverCellY = 5;
    DZ_Fight->FPressButton = 0;
    DZ_Fight->ActOnCell();
    for (int step = 0; step < 50 && !own.FArrived; ++step) DZ_Fight->Step();  // the walk
    own.FReadiness = 43;  // the gauge fills again
    DZ_Fight->FCmd.FMenuOpen = DZ_Fight->FCmd.FMenuLevel = 1;
    DZ->KeyDown(VK_CONTROL);
    DZ->KeyDown('G');  // defend
    DZ->KeyUp(VK_CONTROL);
    std::vector<uint8_t> codes;
    for (const auto* queue : {&Commute->FPriorityQueue, &Commute->FThrottledQueue})
      for (const std::string& q : *queue)
        if (!q.empty() && (uint8_t(q[0]) == 211 || uint8_t(q[0]) == 222)) codes.push_back(uint8_t(q[0]));
    return codes;
  };
  EXPECT_EQ(playTurn(5, 77), std::vector<uint8_t>{211}) << "one request a ready message";
  Stage->Dispatch(8, MapChangeBody(1, 10, 10, 0));  // the siege ends on the map
  ASSERT_FALSE(DZ_Fight);
  EXPECT_EQ(playTurn(1, 78), (std::vector<uint8_t>{211, 222}));
}

// From the battle's start to its end a manual is refused for the battle,
// before its own conditions are asked.
TEST_F(BattleAndArts, ManualsAreRefusedFromTheBattlesStartToItsEnd) {
  std::string text;
  CheckManualUse(58998, text);
  EXPECT_EQ(text, GB("『条件不合，无法使用』！"));
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 8}));
  CheckManualUse(58998, text);
  EXPECT_EQ(text, GB("战斗中不能使用此物品"));
  DZ->EndBattle();
  CheckManualUse(58998, text);
  EXPECT_EQ(text, GB("『条件不合，无法使用』！"));
}

// The book boy hired from the command menu is dismissed when a battle starts.
TEST_F(BattleAndArts, ABattleDismissesTheHiredBookBoy) {
  OwnRole->FMoney = 1000;
  TickClock += 2000;  // past the menu's throttle
  for (int32_t code = 2000; code < 2040; ++code)
    if (Twb_CommandForm::RemapCommand(code) == 2036) CommandForm->RunCommand(code);
  auto sent = [&](const std::string& Request) {
    return std::count(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end(), Request);
  };
  ASSERT_EQ(sent(Hex("9E 37 01")), 1);
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 8}));
  EXPECT_EQ(sent(Hex("9E 37 02")), 1);
}

// Battle 645600 of kind 14 is fought in drifting fog: its start makes the
// fog banks the battle drawing shows; any other start turns the fog off.
TEST_F(BattleAndArts, TheFogBattleMakesItsFogBanks) {
  MovingPic.reset();
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 90, .Reporter = 1, .Kind = 14, .Map = 645600}));
  ASSERT_TRUE(MovingPic);
  EXPECT_EQ(DZ->FFogOn, 1);
  const Tpelk_MovingPic* fog = MovingPic.get();
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 90, .Reporter = 1, .Kind = 14, .Map = 645600}));
  EXPECT_EQ(MovingPic.get(), fog) << "an existing fog is kept";
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 91, .Reporter = 1, .Kind = 14, .Map = 645601}));
  EXPECT_EQ(DZ->FFogOn, 0);
  MovingPic.reset();
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 92, .Reporter = 1, .Kind = 13, .Map = 645600}));
  EXPECT_FALSE(MovingPic);
  EXPECT_EQ(DZ->FFogOn, 0);
}

TEST_F(BattleAndArts, BattleStartClosesTheWindowsThatMustNotStayOpen) {
  PureListForm = std::make_unique<Ttul_PureListForm>();
  MenuHandler->AddForm(PureListForm.get());
  MenuHandler->SetFormVisible(PureListForm.get(), true);
  GiveFlowerForm = std::make_unique<Ttul_GiveFlowerForm>();
  GiveFlowerForm->SetVisible(true);
  OpenPracticeWindow(0);
  ASSERT_TRUE(DrillWugon);
  OpenMainWugon(1, -1);
  ASSERT_TRUE(MainWugon);
  // A battle of kind 9 leaves the own art creation open.
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 9}));
  EXPECT_FALSE(PureListForm->FVisible);
  EXPECT_FALSE(GiveFlowerForm->FVisible);
  EXPECT_FALSE(DrillWugon) << "practising ends";
  EXPECT_TRUE(MainWugon);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Battle);
  // Any other kind closes it.
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 78, .Reporter = 1, .Kind = 1}));
  EXPECT_FALSE(MainWugon);
  EXPECT_FALSE(MenuHandler->FModal) << "the creation window's modal wait ends with it";
  GiveFlowerForm.reset();
}

// A tournament window left open does not stay over the battle map: the
// histories open as answers of 169, the schedules from the tournament
// popup and the sect service.
TEST_F(BattleAndArts, BattleStartHidesTheTournamentWindows) {
  const std::string held = std::string("\x01\x00\x01\x00", 4) + ContestName("Ann");
  Stage->Dispatch(169, "\x06" + held);
  Stage->Dispatch(169, std::string("\x09\x17\x00", 3) + held);
  MadeAndRegistered(WugonRaceForm).Open(1);
  MadeAndRegistered(FactionRaceForm).Open(23);
  const std::vector<Twb_GrBasic*> windows = {WugonHistoryForm.get(), FactionHistoryForm.get(), WugonRaceForm.get(),
                                             FactionRaceForm.get()};
  for (Twb_GrBasic* w : windows) {
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FVisible);
  }
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  MenuHandler->FlushQueues();
  for (size_t i = 0; i < windows.size(); ++i) EXPECT_FALSE(windows[i]->FVisible) << i;
  for (Twb_GrBasic* w : windows) MenuHandler->RemoveForm(w);
  WugonHistoryForm.reset();
  FactionHistoryForm.reset();
  WugonRaceForm.reset();
  FactionRaceForm.reset();
}

// The event battle of map 211200 counts the kills of this battle: its
// start clears what the last one left on the panel, the boss's values and
// its place lists; another event battle keeps them.
TEST_F(BattleAndArts, TheKillCountingBattleStartsItsCountAfresh) {
  ASSERT_TRUE(ControlForm);
  Twb_ControlForm& panel = *ControlForm;
  Stage->Dispatch(169, Hex("79 09"));  // the boss's kill counter
  Stage->Dispatch(169, Hex("7B 2C 01"));  // its score
  Stage->Dispatch(169, Hex("7D 03 04"));  // a place of the first list
  ASSERT_EQ(panel.FKillCounter, 9);
  ASSERT_EQ(panel.FScore, 300);
  ASSERT_EQ(panel.FEventCellsA[0].Lit, 1);
  panel.FEventPhase = 1;
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 14, .Map = 211400}));
  EXPECT_EQ(panel.FKillCounter, 9);
  EXPECT_EQ(panel.FEventCellsA[0].Lit, 1);
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 78, .Reporter = 1, .Kind = 14, .Map = 211200}));
  EXPECT_EQ(panel.FKillCounter, 0);
  EXPECT_EQ(panel.FScore, 0);
  EXPECT_EQ(panel.FEventCellsA[0].Lit, 0);
  EXPECT_EQ(panel.FEventCellsA[0].Column, 0);
  EXPECT_EQ(panel.FEventPhase, 0);
}

// A training book read from the inventory puts the practice cursor up;
// a battle starting then marks the book as in use.
TEST_F(BattleAndArts, ABattleMarksTheBookOnThePracticeCursorInUse) {
  ScopedItemKinds kinds{{56001, 20}};
  ItemTable[ItemCodeMap[56001]].TaughtArt = 3101;
  if (!MouseCursor) MouseCursor = std::make_unique<Twb_Cursor>();
  Twb_Role& r = *OwnRole;
  r.FArts[r.FArtCount++] = TWugonSlot{0, 50, 0, 3101};
  r.FLearnPoints = 1000;
  r.FMaxJing = r.FJing = 100;
  r.FMaxShen = r.FShen = 100;
  r.FReadingLevel = 20;
  r.FBattleExpLow = 300000;
  ASSERT_TRUE(r.AddItem(56001, 1, 1, 0));
  ASSERT_TRUE(r.AddItem(56001, 1, 1, 0));
  ASSERT_TRUE(ItemForm);
  ItemForm->FTag = 3;
  ItemForm->RefreshScrollRanges();
  ItemForm->FCells[0]->RightMouseDown(0, 0, 0);
  ASSERT_EQ(MouseCursor->FShape, 47);
  ASSERT_EQ(r.FBag3[0].State, 0) << "a bag-3 use leaves the piece free";
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  EXPECT_EQ(r.FBag3[0].State, 17);
  EXPECT_EQ(r.FBag3[1].State, 0) << "one piece only";
  MouseCursor.reset();
}

// The holy beast's window holds the window manager's modal wait while it
// shows; a battle start closes it and the wait ends with it.
TEST_F(BattleAndArts, BattleStartClosesTheHolyBeastWindow) {
  wb_Mans->MyRole->SetMapId(9607);
  HolyBeastZones[1] = {1, 3, 30000, 44031};
  OpenTerritoryMenu(93);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ZoneCompoundPop);
  ZoneCompoundPop->DoAction(3);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(NewHoly);
  MenuHandler->Paint();
  ASSERT_TRUE(MenuHandler->FModal);
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(NewHoly);
  MenuHandler->Paint();
  EXPECT_FALSE(MenuHandler->FModal) << "no window takes the wait back on the next frame";
  HolyBeastZones[1] = {};
}

// The far spar's name input holds the modal wait; a battle start answers it
// Cancel and frees it, so its OK cannot send an invitation mid-battle.
TEST_F(BattleAndArts, BattleStartCancelsTheNameInputWithSuggestions) {
  wb_Mans->AddMan(7);
  PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->SetName("Ann");
  TickClock += 2000;  // past the menu's throttle
  for (int32_t code = 2000; code < 2040; ++code)
    if (Twb_CommandForm::RemapCommand(code) == 2004) CommandForm->RunCommand(code);
  ASSERT_TRUE(Dorv_Form);
  const TPoint row = Dorv_Form->RowPoint(1 - Dorv_Form->TopRow(), 1);
  Dorv_Form->MouseDown(0, row.X + 1, row.Y + 1);  // 2: far, by name
  ASSERT_TRUE(Dorv_TextInputForm);
  Dorv_TextInputForm->FEditor->SetText("Ann");
  MenuHandler->Paint();
  ASSERT_TRUE(MenuHandler->FModal);
  Commute->FThrottledQueue.clear();
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_TextInputForm);
  MenuHandler->Paint();
  EXPECT_FALSE(MenuHandler->FModal) << "no window takes the wait back on the next frame";
  EXPECT_TRUE(std::none_of(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end(),
                           [](const std::string& Request) { return Request.starts_with(Hex("9B 14")); }))
      << "the Cancel answer invites no one";
}

// The plain question of the shared text input is not the battle's to answer.
TEST_F(BattleAndArts, BattleStartLeavesThePlainTextQuestionOpen) {
  bool answered = false;
  TextInputForm->ShowTextInput("?", [&answered](bool, const std::string&) { answered = true; });
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  MenuHandler->FlushQueues();
  EXPECT_TRUE(TextInputForm->FVisible);
  EXPECT_FALSE(answered);
  TextInputForm->CancelClick();
}

// On the match server the game list and the camp choice go with the battle,
// so a later report of the own game's end finds no list to show again.
TEST_F(BattleAndArts, AMatchServerBattleStartClosesTheGameListAndTheCampChoice) {
  Commute->FUseMatchSocket = true;
  MadeAndRegistered(WCGForm);
  MenuHandler->SetFormVisible(WCGForm.get(), true);
  MadeAndRegistered(WCGSelParty);
  MenuHandler->SetFormVisible(WCGSelParty.get(), true);
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  EXPECT_FALSE(WCGForm);
  EXPECT_FALSE(WCGSelParty);
  Commute->FUseMatchSocket = false;
}

TEST_F(BattleAndArts, BattleStartClosesTheAuctionKeepingItsResults) {
  OpenAuction();
  ASSERT_TRUE(VW_SellsMainForm);
  QueuedNotices().clear();
  Stage->Dispatch(209, BattleStartBody({.BattleId = 7, .Value = 77, .Reporter = 1, .Kind = 1}));
  EXPECT_FALSE(VW_SellsMainForm);
  EXPECT_FALSE(VW_SellsHandle);
  EXPECT_EQ(StageCtrl->FSellsForcedClose, 1) << "counters wait for the auction's result";
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().front().Text, GB("PK中..玩家拍卖物品不会遗失.."));
  StageCtrl->FSellsForcedClose = 0;
}

TEST_F(BattleAndArts, DuelsAndSideValues) {
  wb_Mans->AddMan(7);
  PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->SetName("Ann");
  // In a team but not its leader: no dialog.
  PutTeam(7, {1001});
  Stage->Dispatch(50, BodyBuilder().U8(0).I32(7).Text());
  EXPECT_FALSE(OKCancelForm->FVisible);
  GroupManager->Clear();
  Stage->Dispatch(50, BodyBuilder().U8(0).I32(7).Text());
  EXPECT_EQ(OKCancelForm->FPrompt, "Ann" + GB("想向你挑战，接战否？"));
  OKCancelForm->CancelClick();
  // Battle values need a battle, except 10 and 11.
  Stage->Dispatch(50, BodyBuilder().U8(3).U8(2).Text());
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FFighters1[0].FPresent = 1;
  DZ_Fight->FFighters1[0].FId = 55;
  DZ_Fight->FFighters1[0].FName.Set("Foe");
  DZ_Fight->FSlotCount1 = 1;
  Stage->Dispatch(50, BodyBuilder().U8(3).U8(2).Text());
  EXPECT_EQ(DZ_Fight->FSideByte, 2);
  // 4 starts the fighter's sect-skill charge for the byte's seconds, now.
  Stage->Dispatch(50, BodyBuilder().U8(4).I32(56).U8(0).U8(9).Text());  // not active: nothing
  EXPECT_EQ(DZ_Fight->FFighters1[0].FChargeTimer, nullptr);
  Stage->Dispatch(50, BodyBuilder().U8(4).I32(55).U8(0).U8(9).Text());
  const KTime* charge = DZ_Fight->FFighters1[0].FChargeTimer;
  ASSERT_NE(charge, nullptr);
  EXPECT_EQ(charge->FPeriodOn, 1);
  EXPECT_EQ(charge->FSeconds, 9);
  EXPECT_NEAR(charge->FStamp, EncodeDateTime(CurrentClock().Now()), 1.0 / 86400);
  Stage->Dispatch(50, BodyBuilder().U8(5).I32(56).Text());  // not active: nothing
  EXPECT_EQ(LastNotice(), "");
  EXPECT_EQ(charge->FPeriodOn, 1);
  Stage->Dispatch(50, BodyBuilder().U8(5).I32(55).Text());
  EXPECT_EQ(LastNotice(), "Foe" + GB("门派技能结束"));
  EXPECT_EQ(charge->FPeriodOn, 0);
  DZ_Fight.reset();
}

// 7 starts the own sect-skill charge: the battle refuses commands quietly
// while it runs, and after its 300 s the own man's drawing reports its end;
// 8 stops it first, and nothing is reported.
TEST_F(BattleAndArts, TheOwnSectSkillChargeRunsOnTheRoleStopwatch) {
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FMultiplier = 3;
  Twb_Man& own = *wb_Mans->MyRole;
  KTime& timer = *OwnRole->FTimer4;
  for (const bool stopped : {false, true}) {
    Commute->FThrottledQueue.clear();
    Stage->Dispatch(50, Hex("07"));
    EXPECT_EQ(OwnRole->FChargeFlag, 1);
    EXPECT_EQ(DZ_Fight->FMultiplier, 1);
    ASSERT_EQ(timer.FPeriodOn, 1);
    EXPECT_EQ(timer.FSeconds, 300);
    timer.FStamp -= 299 / 86400.0;
    own.DrawFigure(0, 0);
    EXPECT_TRUE(Commute->FThrottledQueue.empty()) << "not yet over";
    if (stopped) {
      Stage->Dispatch(50, Hex("08"));
      EXPECT_EQ(OwnRole->FChargeFlag, 0);
      EXPECT_EQ(DZ_Fight->FMultiplier, 3);
      EXPECT_EQ(timer.FPeriodOn, 0);
    }
    timer.FStamp -= 2 / 86400.0;
    own.DrawFigure(0, 0);
    EXPECT_EQ(std::vector<std::string>(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()),
              stopped ? std::vector<std::string>{} : std::vector<std::string>{Hex("31 07")});
    EXPECT_EQ(timer.FPeriodOn, 0);
    if (!stopped) Stage->Dispatch(50, Hex("08"));
  }
  DZ_Fight.reset();
}

TEST_F(BattleAndArts, APracticeReplyForASkillThePracticeWindowDoesNotListStillReachesTheRole) {
  Stage->Dispatch(170, BodyBuilder().U16(5).U16(1).I32(9).Text());
  OpenPracticeWindow(0);
  ASSERT_TRUE(DrillWugon);
  // Points 7, jing 40, basic art 8003 at level 9: not a row of the window,
  // still the role's basic skill.
  Stage->Dispatch(112, BodyBuilder().U16(7).U16(40).U16(8003).U16(9).I32(11).Text());
  EXPECT_EQ(OwnRole->FLearnPoints, 7);
  EXPECT_EQ(OwnRole->FJing, 40);
  EXPECT_EQ(OwnRole->FBasicSkills[2].Level, 9);
  EXPECT_EQ(OwnRole->FBasicSkills[2].Exp, 11);
  EXPECT_EQ(DrillWugon->FLevels[0], 1);
  // Art 5 is listed: its row and the learned entry take the reply.
  Stage->Dispatch(112, BodyBuilder().U16(6).U16(40).U16(5).U16(2).I32(12).Text());
  EXPECT_EQ(DrillWugon->FLevels[0], 2);
  EXPECT_EQ(OwnRole->FArts[0].Level, 2);
  EXPECT_EQ(OwnRole->FArts[0].Exp, 12);
  ClosePracticeWindow();
}

// With the practice window closed, a practice reply about an art never
// learned adds nothing; an art-use reply of level 0 and experience 0 only
// updates the current art.
TEST_F(BattleAndArts, PracticeAndArtUseRepliesUpdateOnlyLearnedArts) {
  Stage->Dispatch(170, BodyBuilder().U16(5).U16(1).I32(9).Text());
  ASSERT_FALSE(DrillWugon);
  Stage->Dispatch(112, BodyBuilder().U16(7).U16(40).U16(9).U16(3).I32(20).Text());
  EXPECT_EQ(OwnRole->FLearnPoints, 7);
  EXPECT_EQ(OwnRole->FArtCount, 1);
  EXPECT_LT(OwnRole->FindArt(9), 0);
  Stage->Dispatch(112, BodyBuilder().U16(6).U16(40).U16(5).U16(4).I32(30).Text());
  EXPECT_EQ(OwnRole->FArts[0].Level, 4);
  EXPECT_EQ(OwnRole->FArts[0].Exp, 30);
  OwnRole->FCurrentArt = 5;
  Stage->Dispatch(143, BodyBuilder().U16(40).I32(50).U16(60).I32(70).I32(0).U16(0).Text());
  EXPECT_EQ(OwnRole->FArtCount, 1);
  ASSERT_EQ(OwnRole->FindArt(5), 0);
  EXPECT_EQ(OwnRole->FArts[0].Level, 0);
  EXPECT_EQ(OwnRole->FArts[0].Exp, 0);
}

// A failed intimidation of an NPC (id above 9999) starts the battle against
// him that a player starts against an NPC: start kind 1, flag 1, a
// non-player target, sides 0 and 1, with the ground, number and seed the
// preparation left in the battle controller.
TEST_F(BattleAndArts, AFailedIntimidationStartsThePreparedBattle) {
  CommandForm->FTargetId = 9999;
  Stage->Dispatch(127, Hex("02"));
  EXPECT_EQ(LastNotice(), GB("威吓失败"));
  EXPECT_TRUE(Commute->FThrottledQueue.empty()) << "no NPC of the battles";
  CommandForm->FTargetId = 12345;
  Stage->Dispatch(127, Hex("02"));
  ASSERT_TRUE(DZ);
  const std::string setUp{1, 1, 0, char(DZ->FBattleKind), 0, 1};
  const std::string start = "0" + Twb_MsgSender::IntToLEBytes4(12345) + setUp +
                            Twb_MsgSender::IntToLEBytes4(DZ->FBattleNumber) +
                            Twb_MsgSender::IntToLEBytes4(DZ->FBattleSeed) + std::string(4, '\0');
  EXPECT_EQ(std::count(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end(), start), 1);
}

TEST_F(BattleAndArts, ArtsAndPractice) {
  Stage->Dispatch(170, BodyBuilder().U16(5).U16(1).I32(9).U16(6).U16(2).I32(0).U16(7).U16(3).I32(1).Text());
  EXPECT_EQ(OwnRole->FArtCount, 3);
  EXPECT_EQ(OwnRole->FArts[3].Id, 0);
  // A list of more than 50 records keeps 50.
  std::string many;
  for (int i = 0; i < 60; ++i) many += BodyBuilder().U16(100 + i).U16(1).I32(0).Text();
  Stage->Dispatch(170, many);
  EXPECT_EQ(OwnRole->FArtCount, 50);
  // The art already in the slot: the failure notice, and it is stored.
  OwnRole->FReadiedArts[2] = 5;
  Stage->Dispatch(110, BodyBuilder().U8(2).U16(5).Text());
  EXPECT_EQ(LastNotice(), GB("武功切换失败, 请稍候再试"));
  EXPECT_THROW(Stage->Dispatch(110, BodyBuilder().U8(15).U16(5).Text()), std::exception);
  CommandForm->FTargetName = "T";
  Stage->Dispatch(117, Hex("08"));
  EXPECT_EQ(LastNotice(), GB("看来你可能需要很多的运气跟一些超级装备!"));
  Stage->Dispatch(117, Hex("02"));
  EXPECT_EQ(LastNotice(), GB("你赤手空拳就可以打败 ") + "T" + GB(" 这种对手"));
  // Rebirth: 16 with result 1 closes the window without a text.
  Stage->Dispatch(176, Hex("05 01 02 03 04 05 06 07"));
  ASSERT_TRUE(VWTransmigration);
  EXPECT_EQ(VWTransmigration->Mode, 5);
  const size_t notices = QueuedNotices().size();
  Stage->Dispatch(176, Hex("10 01"));
  EXPECT_FALSE(VWTransmigration);
  EXPECT_EQ(QueuedNotices().size(), notices);
}

}  // namespace
