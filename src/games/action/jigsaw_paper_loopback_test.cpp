// The server's paper-cutting challenge end to end: the headless stage on
// the test clock against the local test gateway playing "jigsaw_paper" on
// the sample scene 1201. The player holds the left button to sweep the knife and lets go
// while it lies on the paper stack; the game is drawn every tick. The report
// the game sends in event kind 3 is printed and passed over by the gateway:
// the test reads its bytes back against what the screen said. Then the
// eagle flight is asked of the scene's embroidery master, whose row runs a
// map effect of type 18: the player presses while the
// eagle above flies over his head, and the stages he climbed are reported.
// Last the jigsaw of item 58464: the player opens the inventory with its
// system button, right-presses the item and drags each piece from the tray
// into its cell; the solved jigsaw uses up the item. Frames are left in the
// build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "frame/wb_sysbutton.h"
#include "games/action/DorvGame.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"
#include "testkit/test_paths.h"

namespace {

class PaperLoopback : public MiniGameLoopback {
protected:
  void SetUp() override {
    MiniGameLoopback::SetUp();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
    // The jigsaw item, a row of the kind of the town-return item (bag 3).
    if (GetItemRow(JigsawItem) == 0) {
      const uint16_t row = uint16_t(ItemRowCount + 1);
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = JigsawItem;
      ItemTable[row].Kind = ItemTable[GetItemRow(28409)].Kind;
      ItemTable[row].Name.Assign("jigsaw");
      ItemCodeMap[JigsawItem] = row;
    }
  }
  void TearDown() override {
    FreeItemPicDB();
    MiniGameLoopback::TearDown();
  }
  // System button 2 shows the inventory; tab 3 its items; a right press on
  // the cell of Code uses it.
  void UseFromInventory(uint16_t Code) {
    CreateItemPicDB(2, &FFrame, &FFrame);
    Later(300);
    const Twb_SysButton& bag = *SysButtons[2];
    Press(bag.FLeft + bag.FWidth / 2, bag.FTop + bag.FHeight / 2);
    Frame();
    ASSERT_TRUE(ItemForm && ItemForm->FVisible);
    PressMiddle(*ItemForm->FTabs[3]);
    Frame();
    WriteSurfacePng(FFrame, false, TestBuildDir() + "jigsaw_bag.png");
    // The grid shows its cells: an empty one is a well of one colour across,
    // unlike the window's grained paper.
    const auto empty = std::find_if(std::begin(ItemForm->FCells), std::end(ItemForm->FCells),
                                    [](Twb_ItemImage* c) { return c && GetCellItem(*c).Code == 0; });
    ASSERT_NE(empty, std::end(ItemForm->FCells));
    const TRect e = (*empty)->ScreenRect();
    const int32_t y = (e.Top + e.Bottom) / 2;
    bool even = true;
    for (int32_t x = e.Left + 1; x < e.Right - 1; ++x)
      even &= FFrame.Pixel(x, y) == FFrame.Pixel(e.Left + 1, y);
    EXPECT_TRUE(even);
    Twb_ItemImage* cell = nullptr;
    for (Twb_ItemImage* c : ItemForm->FCells)
      if (c && GetCellItem(*c).Code == int16_t(Code)) cell = c;
    ASSERT_NE(cell, nullptr);
    const TRect r = cell->ScreenRect();
    MenuHandler->MouseMove(0, r.Left + 8, r.Top + 8);
    Frame();
    MenuHandler->MouseDown(mbRight, 0, r.Left + 8, r.Top + 8);
    MenuHandler->MouseUp(mbRight, 0, r.Left + 8, r.Top + 8);
    MenuHandler->FlushQueues();
    Tick();
  }
  // The screen middle of tray place or board cell Place.
  static TPoint PlaceMiddle(const TDorv_Jigsaw& G, int32_t Place, int32_t Left) {
    return {Left + (Place % G.FColumns) * G.FPieceWidth + G.FPieceWidth / 2,
            TDorv_Jigsaw::GridTop + (Place / G.FColumns) * G.FPieceHeight + G.FPieceHeight / 2};
  }
  // Each stage: every piece the tray shows dragged into the cell its
  // picture belongs in.
  void SolveJigsaw() {
    bool shown = false;
    for (int32_t stage = 0; stage < 3 && Jigsaw && !Jigsaw->FWon && !Jigsaw->FLost; ++stage) {
      const TDorv_Jigsaw& game = *Jigsaw;
      const uint8_t current = game.FStage;
      for (int32_t cell = 0; cell < game.FPieceCount && Jigsaw && game.FStage == current; ++cell) {
        const auto at = std::find(game.FTrayOrder.begin(), game.FTrayOrder.end(), uint8_t(cell));
        if (at == game.FTrayOrder.end()) continue;
        const TPoint from = PlaceMiddle(game, int32_t(at - game.FTrayOrder.begin()), TDorv_Jigsaw::TrayLeft);
        const TPoint to = PlaceMiddle(game, cell, TDorv_Jigsaw::BoardLeft);
        MenuHandler->MouseMove(0, from.X, from.Y);
        MenuHandler->MouseDown(mbLeft, 0, from.X, from.Y);
        Tick();
        MenuHandler->MouseMove(0, to.X, to.Y);
        Tick();
        if (!shown && cell == game.FPieceCount / 2) WriteGameFrame("jigsaw_item.png");
        shown = shown || cell == game.FPieceCount / 2;
        MenuHandler->MouseUp(mbLeft, 0, to.X, to.Y);
        Tick();
      }
    }
  }
  static constexpr uint16_t JigsawItem = 58464;
  // The eagle flight: the man jumps straight up and passes the height of
  // the eagle above about 590 ms after the press. The player judges that
  // eagle's pace over the last six frames and presses when it will then
  // have its back under the man's feet, without turning on the way.
  void FlyEagles() {
    bool shown = false;
    std::vector<int32_t> seen[3];
    for (int32_t i = 0; i < 8000 && BigEagle && !BigEagle->FWon && !BigEagle->FLost; ++i) {
      const TBigEagle& game = *BigEagle;
      for (int32_t e = 0; e < 3; ++e) seen[e].push_back(game.FEagles[e].X);
      int32_t carrying = 0;
      while (carrying < 3 && !game.FEagles[carrying].Carrying) ++carrying;
      if (!game.FJumping && !game.FFalling && !game.FTransition && carrying < 2 && seen[carrying + 1].size() > 6) {
        const TEagle& above = game.FEagles[carrying + 1];
        const std::vector<int32_t>& xs = seen[carrying + 1];
        const double pace = (xs.back() - xs[xs.size() - 7]) / 6.0;
        const int32_t x = int32_t(above.X + pace * 29.5), feet = game.FManX + 30;
        if (x >= above.LeftLimit && x <= above.RightLimit && feet >= x + 64 && feet < x + 91) Click(400, 300);
      }
      if (!shown && game.FProgress >= 3) WriteGameFrame("eagle_stage.png");
      shown = shown || game.FProgress >= 3;
      Tick();
    }
  }
};

}  // namespace

TEST_F(PaperLoopback, APaperChallengeIsCutAndReportedAndAnEagleFlightOfAnEffectReported) {
  GatewayProcess gateway(ScenarioFile("jigsaw_paper"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    GameFrame();
    return Paper && Flushed();
  }));
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 63u);
  TDorv_Paper& game = *Paper;
  for (int32_t step = 0; step < 400 && !game.FStarted; ++step) Tick();
  ASSERT_TRUE(game.FStarted);
  WriteGameFrame("paper_cutting_start.png");
  // The player reads the knife against the stack he sees: he lets go when
  // the knife's edge lies on the paper, below its top.
  bool holding = false, cutShown = false;
  for (int32_t step = 0; step < 20000 && !game.FLost && game.FSheetsLeft > 0; ++step) {
    const int32_t edge = game.FKnifeY + 7;
    if (!holding) {
      MenuHandler->MouseMove(0, 400, 300);
      MenuHandler->MouseDown(mbLeft, 0, 400, 300);
      holding = true;
    } else if (edge > game.FStackTop + 2 && edge < game.FStackBottom - 2 && edge != game.FArmed) {
      MenuHandler->MouseUp(mbLeft, 0, 400, 300);
      holding = false;
      Tick();
      if (!cutShown) WriteGameFrame("paper_cutting_cut.png");
      cutShown = true;
      continue;
    }
    Tick();
  }
  if (holding) MenuHandler->MouseUp(mbLeft, 0, 400, 300);
  const bool won = !game.FLost && game.FSheetsLeft == 0;
  Tick();
  WriteGameFrame("paper_cutting_result.png");
  for (int32_t step = 0; step < 400 && Paper; ++step) Tick();
  EXPECT_FALSE(Paper);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);

  // The eagle flight of the master's type-18 row, ten seconds after the
  // paper.
  Later(10100);
  ASSERT_TRUE(StartFromNpc(18, 9)) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 8u);
  FlyEagles();
  for (int32_t step = 0; step < 400 && BigEagle; ++step) Tick();
  const int32_t stages = MiniGameWon;
  EXPECT_FALSE(Playing());
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();

  // The jigsaw of its item, solved: the item is used up.
  ASSERT_EQ(FindBag3Item(JigsawItem), 0);
  UseFromInventory(JigsawItem);
  ASSERT_TRUE(Jigsaw) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 50u);
  SolveJigsaw();
  ASSERT_TRUE(Jigsaw);
  EXPECT_TRUE(Jigsaw->FWon);
  for (int32_t step = 0; step < 400 && Playing(); ++step) Tick();
  EXPECT_FALSE(Playing());
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  const std::vector<std::string> flights = PassedOver(gateway.Output(), 110);
  ASSERT_EQ(flights.size(), 1u) << gateway.Output();
  char flight[8];
  std::snprintf(flight, sizeof flight, "07 %02x", unsigned(std::min(stages, 9)));
  EXPECT_EQ(flights[0], flight) << gateway.Output();
  const std::vector<std::string> reports = PassedOver(gateway.Output());
  ASSERT_EQ(reports.size(), 1u) << gateway.Output();
  EXPECT_EQ(reports[0], std::string("7c 07 00 05 00 05 00 ") + (won ? "00" : "01")) << gateway.Output();
  EXPECT_TRUE(won) << "a careful player cuts all ten sheets";
}
