#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/display.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/fake_socket.h"
#include "testkit/font_fixtures.h"
#include "testkit/org_bodies.h"
#include "testkit/wire_frames.h"
#include "text/wb_tpu_chin.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

TEST(TickClock, StartsAt432000AndReads1000WhileTheDateIsBehindItsBase) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 5, 3, 42});
  TickClockBase = EncodeDateTime(clock->Now()) - 0.005;
  EXPECT_EQ(ComputeTickClock(), 432000u);
  clock->Advance(1234);
  EXPECT_EQ(ComputeTickClock(), 433234u);
  // The date set back behind the base, then forward past it again.
  clock->SetLocalTime(LocalTime{2024, 3, 6, 9, 5, 3, 42});
  EXPECT_EQ(ComputeTickClock(), 1000u);
  clock->SetLocalTime(LocalTime{2024, 3, 7, 8, 57, 51, 42});  // the base exactly
  EXPECT_EQ(ComputeTickClock(), 1000u);
  clock->Advance(7);
  EXPECT_EQ(ComputeTickClock(), 7u);
  // 2^32 ms (49 days 17:02:47.296) after the base the count wraps to 0.
  clock->SetLocalTime(LocalTime{2024, 4, 26, 2, 0, 38, 339});
  EXPECT_EQ(ComputeTickClock(), 1u);
  TickClockBase = 0;
}

TEST(KeepAlive, FirstGoesThirtySecondsAfterTheStartThenEveryThirty) {
  ScopedTestClock clock;
  Commute = std::make_unique<Twb_Commute>();
  const std::deque<std::string>& sent = Commute->FThrottledQueue;
  TPing ping;
  ping.Start();
  EXPECT_FALSE(ping.Tick());  // not enabled yet
  ping.FEnabled = 1;
  ping.Start();
  clock->Advance(29999);
  EXPECT_FALSE(ping.Tick());
  clock->Advance(1);
  EXPECT_TRUE(ping.Tick());
  EXPECT_EQ(sent, std::deque<std::string>{std::string(1, '\xAA')});
  clock->Advance(29999);
  EXPECT_FALSE(ping.Tick());
  clock->Advance(5);
  EXPECT_TRUE(ping.Tick());
  EXPECT_EQ(sent.size(), 2u);
  Commute.reset();
}

TEST(ServerDate, AdvancesByWholeSecondsAndDropsTheRest) {
  const double start = EncodeDateTime(LocalTime{2024, 5, 1, 12, 0, 0, 0});
  ServerDate = 0;
  TickClock = 500000;
  ServerDateStamp = 400000;
  AdvanceServerDate();
  EXPECT_EQ(ServerDate, 0);  // 0 is never advanced
  EXPECT_EQ(ServerDateStamp, 400000u);

  ServerDate = start;
  ServerDateStamp = TickClock;
  TickClock += 999;
  AdvanceServerDate();
  EXPECT_EQ(ServerDate, start);
  TickClock += 1501;  // 2.5 s after the stamp
  AdvanceServerDate();
  EXPECT_EQ(ServerDateStamp, TickClock);
  const LocalTime t = DecodeDateTime(ServerDate);
  EXPECT_EQ(t.Hour, 12);
  EXPECT_EQ(t.Minute, 0);
  EXPECT_EQ(t.Second, 2);
  TickClock += 500;  // the lost half second does not come back
  AdvanceServerDate();
  EXPECT_EQ(DecodeDateTime(ServerDate).Second, 2);
  ServerDate = 0;
  ServerDateStamp = 0;
  TickClock = 0;
}

namespace {

// A started main form with its stage controller and connection, the match
// socket replaced by a scripted one.
struct StartedForm {
  ClientInstall Install;
  HeadlessApp App;
  FakeSocket* Match = nullptr;

  StartedForm() {
    Form1 = std::make_unique<TForm1>(App, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
    Form1->FormCreate();
    Form1->AppActivate();
    auto fake = std::make_unique<FakeSocket>();
    Match = fake.get();
    Commute->FMatchSocket = std::move(fake);
  }
  ~StartedForm() {
    Form1->FormDestroy();
    Form1.reset();
  }
};

}  // namespace

TEST(MainTick, MatchServerLogInStartsOneTickAfterTheMoveDisconnect) {
  StartedForm f;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 4711;
  StageCtrl->LeaveStage();  // the login stage makes the request builder
  MsgSender->FWalkFromX = 5;
  Commute->FMovePending = true;
  Form1->DXTimer1Timer();
  EXPECT_TRUE(Commute->FUseMatchSocket);
  EXPECT_FALSE(Commute->FMovePending);
  EXPECT_FALSE(f.Match->FOpened);
  Form1->DXTimer1Timer();
  EXPECT_TRUE(f.Match->FOpened);
  EXPECT_EQ(StageCtrl->FAccount, "4711");
  EXPECT_EQ(StageCtrl->FPassword, "480957");
  EXPECT_EQ(MsgSender->FWalkFromX, 0);
  EXPECT_EQ(Form1->FMatchLoginDone, 1);
  // Once started, the log-in is not repeated.
  f.Match->FOpened = false;
  StageCtrl->FAccount.clear();
  Form1->DXTimer1Timer();
  EXPECT_TRUE(StageCtrl->FAccount.empty());
}

TEST(MainTick, MatchModeWithoutAMoveIsRefusedWithOneItLogsInThereAndASecondMoveLogsInNoMore) {
  StartedForm f;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 4711;
  StageCtrl->LeaveStage();
  StageCtrl->FHost = "10.0.0.7";
  auto game = std::make_unique<FakeSocket>();
  FakeSocket& gameSocket = *game;
  gameSocket.FOpened = gameSocket.FLinked = true;
  Commute->FGameSocket = std::move(game);
  Commute->FConnected = true;
  const auto receive = [](const std::string& Body) {
    Commute->FRecvCodes.push_back(50);
    Commute->FRecvBodies.push_back(Body);
  };
  const std::string moveTo = std::string("\x43\x05\x00\x00\x00", 5);

  // The match mode alone: no log-in on the match socket, and the game
  // connection still carries the player's requests.
  receive("\x42");
  for (int tick = 0; tick < 3; ++tick) Form1->DXTimer1Timer();
  EXPECT_FALSE(Commute->FUseMatchSocket);
  EXPECT_FALSE(f.Match->FOpened);
  EXPECT_EQ(Form1->FMatchLoginDone, 0);
  const size_t sent = gameSocket.FSent.size();
  Commute->QueueMessage("\x02hi");
  Form1->DXTimer1Timer();
  EXPECT_GT(gameSocket.FSent.size(), sent) << "the chat line went to the game server";

  // After a move ordered the mode is the move's: the log-in there follows,
  // and the advanced skills' timed effects end.
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FEffectItemSlots[4].StartTick = 99;
  receive(moveTo + "10.0.0.8");
  receive("\x42");
  Form1->DXTimer1Timer();  // the messages
  Form1->DXTimer1Timer();  // the log-in
  EXPECT_TRUE(f.Match->FOpened);
  EXPECT_EQ(f.Match->Address, "10.0.0.8");
  EXPECT_EQ(Form1->FMatchLoginDone, 1);
  EXPECT_EQ(HighLevelSkill->FEffectItemSlots[4].StartTick, 0u);
  HighLevelSkill.reset();

  // A second move is stored and blocks input, but no log-in follows.
  f.Match->FOpened = false;
  receive(moveTo + "10.0.0.9");
  Form1->DXTimer1Timer();
  EXPECT_EQ(StageCtrl->FHost, "10.0.0.9");
  EXPECT_EQ(StageCtrl->FMatchWait, 1);
  Commute->FMovePending = true;  // as the disconnect leaves it
  for (int tick = 0; tick < 3; ++tick) Form1->DXTimer1Timer();
  EXPECT_FALSE(f.Match->FOpened);
}

TEST(MainTick, GameMasterReportEveryIntervalOnceSwitchedOnWithoutTheWindow) {
  StartedForm f;
  StageCtrl->LeaveStage();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FGameMaster = 1;
  // No command window: the monitor outlives it.
  GmState.FMonitorMinutes = 1;
  GmState.FMonitorTarget = 77;
  Commute->FThrottledQueue.clear();
  Commute->FSendDebt = 1u << 30;  // the pump holds every request back
  auto reports = [] {
    int n = 0;
    for (const std::string& r : Commute->FThrottledQueue)
      n += r == std::string("s\x4D\x00\x00\x00\x0F", 6);
    return n;
  };
  Form1->DXTimer1Timer();  // marks the stopwatch; the report is off
  f.Install.Clock().Advance(60000);
  Form1->DXTimer1Timer();
  EXPECT_EQ(reports(), 0);
  Form1->FGmReportOn = 1;
  Form1->DXTimer1Timer();  // a minute has passed since the mark
  EXPECT_EQ(reports(), 1);
  // The next period starts at the next tick.
  f.Install.Clock().Advance(20);
  Form1->DXTimer1Timer();
  f.Install.Clock().Advance(59999);
  Form1->DXTimer1Timer();
  EXPECT_EQ(reports(), 1);
  f.Install.Clock().Advance(1);
  Form1->DXTimer1Timer();
  EXPECT_EQ(reports(), 2);
  GmState = TGmState();
}

// An inspector types the monitor's interval and the player's id into the
// command window's prompts; the tick then sends the attribute request once
// per interval.
TEST(MainTick, TheTypedMonitorIntervalIsBoundedAndWaitsItsFullLength) {
  StartedForm f;
  StageCtrl->LeaveStage();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FGameMaster = 1;
  OwnRole->FId = 401;  // an inspector of the built-in staff classes
  Commute->FSendDebt = 0xF0000000u;  // the pump holds every request back, for weeks of clock
  auto reports = [] {
    int n = 0;
    for (const std::string& r : Commute->FThrottledQueue) n += r == std::string("s\x4D\x00\x00\x00\x0F", 6);
    return n;
  };
  auto answer = [](Twb_TextInputForm& Input, const char* Text) {
    Input.FEditor->SetText(Text);
    Input.OKClick();
  };
  auto monitor = [&](const char* Minutes) {
    Commute->FThrottledQueue.clear();
    OpenGmWindow();
    ASSERT_TRUE(GMForm);
    GMForm->RunCommand(15);
    answer(*TextInputForm, Minutes);
  };
  // 40000 minutes is 2,400,000,000 ms, past 32 bits: the wait is the full
  // interval, not one minute or none.
  monitor("40000");
  answer(*GmTextInputs[1], "77");
  EXPECT_EQ(GmState.FMonitorMinutes, 40000);
  EXPECT_EQ(reports(), 1);  // the answer's own request
  Form1->DXTimer1Timer();   // marks the stopwatch
  for (int minute = 0; minute < 3; ++minute) {
    f.Install.Clock().Advance(60000);
    Form1->DXTimer1Timer();
  }
  EXPECT_EQ(reports(), 1);
  f.Install.Clock().Advance(int64_t(40000) * 60000 - 3 * 60000 - 1);
  Form1->DXTimer1Timer();
  EXPECT_EQ(reports(), 1);
  f.Install.Clock().Advance(1);
  Form1->DXTimer1Timer();
  EXPECT_EQ(reports(), 2);
  TVW_GMForm::Release();
  MenuHandler->FlushQueues();
  GmState = TGmState();
  Form1->FGmReportOn = 0;

  // No number ends the flow: no id is asked, nothing is aimed, nothing goes
  // out, then or on later ticks.
  GmTextInputs[1]->FPrompt.clear();
  monitor("abc");
  EXPECT_EQ(GmState.FMonitorMinutes, 0);
  EXPECT_TRUE(GmTextInputs[1]->FPrompt.empty());
  if (!GmTextInputs[1]->FPrompt.empty()) answer(*GmTextInputs[1], "77");
  EXPECT_EQ(Form1->FGmReportOn, 0);
  for (int tick = 0; tick < 3; ++tick) {
    Form1->DXTimer1Timer();
    f.Install.Clock().Advance(20);
  }
  EXPECT_EQ(reports(), 0);
  GmState = TGmState();
  Form1->FGmReportOn = 0;
}

TEST(MainTick, InactiveBattleStepsAndBattleFramesLastAtLeast25Ms) {
  StartedForm f;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  DZ_Fight = std::make_unique<TDZ_Fight>();

  const uint64_t slept = f.Install.Clock().SleptMs();
  Form1->DXTimer1Timer();  // drawn: the frame took no time, so it waits 25 ms
  EXPECT_EQ(f.Install.Clock().SleptMs() - slept, 25u);
  EXPECT_EQ(DZ->StepCount(), 0u);

  f.App.FullScreen = true;
  FullScreenMode = 1;
  Form1->AppDeactivate();
  Form1->DXTimer1Timer();
  Form1->DXTimer1Timer();
  EXPECT_EQ(DZ->StepCount(), 2u);
  Form1->AppActivate();
  EXPECT_EQ(DZ_Fight->FRelayoutStep, 1);
  DZ_Fight.reset();
}

TEST(MainTick, GameMasterOverlayOnlyForAGameMaster) {
  // Fonts whose printable half-width glyphs are solid blocks, so drawn text
  // shows as pixels of its colour.
  TFontImage image;
  for (int code = 0x20; code < 0x7F; ++code)
    for (int r = 0; r < 15; ++r)
      for (int c = 0; c < 8; ++c) image.SetSmallHalf(uint8_t(code), c, r);
  StartedForm f;
  WriteFontFiles(DataFolder, false, image);
  LoadFonts();
  FinalizeTextSurfaces();
  InitializeTextSurfaces(2);
  StageCtrl->LeaveStage();  // an empty frame
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(9));
  wb_Mans->MyRole->NowMap = 123;
  auto* display = static_cast<HeadlessDisplay*>(f.App.LastDisplay());
  auto redIn = [&](int32_t Top) {
    int n = 0;
    for (int32_t y = Top; y < Top + 15; ++y)
      for (int32_t x = 20; x < 200; ++x) n += display->LastFrame().Pixel(x, y) == 0xF800;
    return n;
  };
  OwnRole = std::make_unique<Twb_Role>();
  Form1->DXTimer1Timer();
  EXPECT_EQ(redIn(40), 0);
  OwnRole->FGameMaster = 1;
  Form1->DXTimer1Timer();
  EXPECT_GT(redIn(20), 0);  // frame rate and counts
  EXPECT_GT(redIn(40), 0);  // "(123  0,0)"
  EXPECT_EQ(redIn(60), 0);  // no battle
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FSlotCount = 2;
  Form1->DXTimer1Timer();
  EXPECT_GT(redIn(60), 0);
  DZ_Fight.reset();
  wb_Mans.reset();
}

// A server that makes the client refuse hundreds of team invitations (each
// refusal a throttled request, one every 180 ms under the budget) must not
// hold back the answers that keep the connection: the checksum reply to its
// probe and the keep-alive of the thirtieth second go out at their tick,
// ahead of the refusals still waiting.
TEST(MainTick, ChecksumReplyAndKeepAliveGoAheadOfHundredsOfRefusals) {
  ClientInstall install;
  for (const char* name : ChecksumFiles) install.WriteData(name, "\x01\x02\x03");
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
  Form1->FormCreate();
  Form1->AppActivate();
  FakeSocket& socket = EnterWorldOnFakeSocket();
  Ping->FEnabled = 1;  // as the login reply enables it
  Ping->Start();
  const auto tick = [&](uint32_t Ms) {
    install.Clock().Advance(Ms);
    Form1->DXTimer1Timer();
  };
  const auto sent = [&] { return ClientRequests(socket.FSent); };
  const auto receive = [](int32_t Code, const std::string& Body) {
    Commute->FRecvCodes.push_back(Code);
    Commute->FRecvBodies.push_back(Body);
  };
  const std::string refusal = Hex("2D 00");  // the answer 0 to an invitation
  tick(20);
  socket.FSent.clear();
  Commute->FThrottledQueue.clear();  // what the world entry sent
  for (int32_t inviter = 5000; inviter < 5400; ++inviter) receive(46, OrgBodies::OneId(inviter));
  tick(20);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].substr(0, 2), refusal);
  receive(142, "\x01");  // the checksum probe, mode 1
  tick(20);
  std::vector<std::string> wire = sent();
  ASSERT_EQ(wire.size(), 3u);
  EXPECT_EQ(wire[1], "t\x01" + BuildChecksumReply(1));
  EXPECT_EQ(wire[2].substr(0, 2), refusal);
  // The thirtieth second since the keep-alive started: it leaves at that
  // tick, before the one refusal the budget lets go.
  tick(30000 - 60 - 20);
  EXPECT_EQ(sent().size(), 4u);
  tick(20);
  wire = sent();
  ASSERT_EQ(wire.size(), 6u);
  EXPECT_EQ(wire[4], std::string(1, '\xAA'));
  EXPECT_EQ(wire[5].substr(0, 2), refusal);
  EXPECT_EQ(Commute->FThrottledQueue.size(), 400u - 4u);
  Form1->FormDestroy();
  Form1.reset();
}
