// The move to the match server end to end: the headless stage plays the
// gateway scenario "match_server" after the world entry, with the main
// tick's match switch run beside the stage's tick. The move closes the
// connection, the client logs in again at the gateway once, the ranking and
// the table list arrive there, and a disconnect after the arrival ends the
// game. The ranking window's frame is left in the build folder.
#include <gtest/gtest.h>

#include "contests/WCGForm.h"
#include "net/wb_commute.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"

namespace {

class MatchServerLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    WCGHistoryForm.reset();
    WindowLoopback::TearDown();
  }
};

TEST_F(MatchServerLoopback, TheMoveLogsInOnceThereAndTheRankingAndTablesArrive) {
  GatewayProcess gateway(GatewayScenario("match_server"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  ASSERT_TRUE(RunMatchUntil([] { return StageCtrl->FMatchWait == 1; })) << gateway.Output();
  EXPECT_EQ(Form1->FMatchMarker, 5);
  EXPECT_EQ(Stage->FHost, "127.0.0.1");
  ASSERT_TRUE(RunMatchUntil([] { return Form1->FMatchLoginDone == 1; })) << gateway.Output();
  EXPECT_TRUE(Commute->FUseMatchSocket);
  EXPECT_EQ(Stage->FAccount, "1001");

  ASSERT_TRUE(RunMatchUntil([] { return WCGHistoryForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(Stage->FMatchWait, 0) << "input is free again";
  EXPECT_EQ(WCGHistoryForm->Page, 0);
  EXPECT_EQ(WCGHistoryForm->Labels.size(), 100u);
  EXPECT_EQ(Stage->FRanking.size(), 150u);
  EXPECT_EQ(Stage->FTables.At(1).Name, "Dragons");
  EXPECT_EQ(Stage->FTables.At(2).Creator, 7002);
  EXPECT_EQ(Stage->FTables.At(3).Creator, 0);
  WriteFrame("match_server_ranking.png");

  // The arrival enters the match server; the connection's end then ends the
  // game instead of moving again.
  ASSERT_TRUE(RunMatchUntil([] { return Commute->FMatchEntered; })) << gateway.Output();
  ASSERT_TRUE(RunMatchUntil([this] { return !Boxes.Utf8Texts.empty(); })) << gateway.Output();
  EXPECT_EQ(Boxes.Utf8Texts[0], "server connected broken. type: 12");
  EXPECT_FALSE(Commute->FMovePending);
  EXPECT_EQ(Form1->FMatchLoginDone, 1);
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
