// The board-game hall end to end: the headless stage on the test clock
// against the local test gateway playing "game_hall", the own man (id 1001)
// on map 1000 and Bee (2001) in the directory. The player goes from the
// command menu's game-kind menu into the five-in-a-row hall, joins Bee's
// table, the game starts from the hall and ends when Bee leaves. The gateway
// checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/go_table_pictures.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

std::string HallScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/game_hall.json"));
}

class HallLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteGoTablePictures();
    UseSampleItems();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    GoBang.reset();
    SGameMsgForm.reset();
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The five-in-a-row table's frame in the back buffer, then a press at a
  // board point as the scene routes it.
  void ClickPoint(int32_t X, int32_t Y) {
    const int32_t x = 285 + 21 * X + 10, y = 45 + 21 * Y + 10;
    MenuHandler->FMouseX = x;
    MenuHandler->FMouseY = y;
    FillPicture(*BackBuffer, 0);
    GoBang->Paint(*MenuHandler);
    SceneCtrl->MiniGameMouseDown(0, 0, x, y);
  }
  // The mouse resting on the hall's table area of slot 1.
  static void RestOnTableOne() {
    MenuHandler->MouseMove(0, Dorv_Casino->FLeft + 60, Dorv_Casino->FTop + 60);
  }
  void Play();
};

class HallLoopbackOnSampleData : public HallLoopback {
protected:
  void SetUp() override {
    HallLoopback::SetUp();
    UseSamplePictures("game_hall", SampleTablePictures());
  }
};

}  // namespace

void HallLoopback::Play() {
  GatewayProcess gateway(HallScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return PlayerManager && PlayerManager->IndexOf(2001) >= 0; })) << gateway.Output();

  // The game-hall command: the game-kind menu, modal; its third row.
  RunMenuCell(2, 21);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 1);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_CasinoMenu.get());
  WriteFrame("hall_game_menu.png");
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 25 * 2 + 4);
  EXPECT_EQ(CommandForm->FPendingChoice, 4);

  // The table list opens the hall.
  ASSERT_TRUE(RunUntil([] { return Dorv_Casino && Dorv_Casino->FSlots[0].Ids[0] == 2001 && Flushed(); }))
      << gateway.Output();
  TDorv_Casino& hall = *Dorv_Casino;
  EXPECT_FALSE(Dorv_CasinoMenu);
  EXPECT_EQ(CommandForm->FPendingChoice, 0);
  EXPECT_EQ(hall.FTitle, GB("五子棋"));
  EXPECT_EQ(std::to_string(hall.FPage) + "/" + std::to_string(hall.PageCount()), "1/2");
  EXPECT_EQ(hall.FSlots[0].Names[0], "Bee");
  EXPECT_EQ(hall.FSlots[0].Figures[0], 3);  // figure 13, drawn as "amuse19"
  EXPECT_EQ(hall.FTables[1].State, 2);
  EXPECT_EQ(hall.FTables[1].MoveTime, 30);
  EXPECT_EQ(hall.FTables[1].Description, "5000" + std::string(18, ' ') + "hi");
  RestOnTableOne();
  WriteFrame("hall_table_info.png");

  // An empty table asks how to set it up; its close button leaves it.
  MenuHandler->MouseMove(0, hall.FLeft + 200, hall.FTop + 60);
  Press(hall.FLeft + 200, hall.FTop + 60);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 2);
  WriteFrame("hall_setup_menu.png");
  PressMiddle(*Dorv_CasinoMenu->FCloseButton);
  EXPECT_FALSE(Dorv_CasinoMenu);

  // Table 1 has a free seat: the join button blinks; joining it.
  Press(hall.FLeft + 60, hall.FTop + 60);
  EXPECT_EQ(hall.FMyTable, 1);
  EXPECT_EQ(hall.FJoinBlink, 1);
  Later(TDorv_Casino::BlinkMs + 1);
  Frame();
  EXPECT_EQ(hall.FJoinButton->FPicture, hall.FJoinPics[1]);
  PressMiddle(*hall.FJoinButton);
  EXPECT_EQ(hall.FCanPick, 0);
  ASSERT_TRUE(RunUntil([&] { return hall.FGuestNames[0] == "Hero"; })) << gateway.Output();
  EXPECT_TRUE(Noticed("加入成功"));
  EXPECT_EQ(hall.FJoinBlink, 0);
  WriteFrame("hall_own_table.png");

  // A page change; then the game starts and the hall goes.
  PressMiddle(*hall.FNextButton);
  ASSERT_TRUE(RunUntil([] {
    return GoBang && GoBang->FPoints[size_t(TGoTableFrame::PointIndex(9, 9))].Stone != 0 && Flushed();
  })) << gateway.Output();
  EXPECT_FALSE(Dorv_Casino);
  const auto& table = SceneCtrl->FGameTable;
  EXPECT_EQ(table.FTablePlayerIds, (std::vector<int32_t>{2001, 1001}));
  EXPECT_EQ(table.FTableNo, 1);
  EXPECT_EQ(table.FTableMoveTime, 30);
  EXPECT_EQ(table.FTableCurrency, 1);
  ClickPoint(10, 9);

  ASSERT_TRUE(RunUntil([] { return Noticed("Bee离开游戏") && !GoBang && Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(HallLoopback, FromTheGameKindMenuToAFiveInARowTableUntilTheOpponentLeaves) { Play(); }

// The same hall and table drawn from the sample data's own pictures.
TEST_F(HallLoopbackOnSampleData, FromTheGameKindMenuToAFiveInARowTableUntilTheOpponentLeaves) { Play(); }
