// House stalls end to end: the headless stage against the local test
// gateway on the scenario "house_stalls". A visitor on the first floor of
// another player's house presses the selling stall, gets its goods, picks
// what the money allows and buys it once; the success closes the window.
// The game board pressed asks its fee, which is paid; the board opens with
// the money its answer leaves, and scrolls; its odd-or-even dice row
// starts that game, which is thrown and left. Frames of the
// visitor's window and of the board are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/dice_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/map_object.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class StallsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The sample floor scene and the furniture's shapes and pictures, so
    // that the stall and the game board are drawn and pressed.
    for (const char* name : {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Zov_Kbjs.pkb", "pic/Zov_Kcbs.pkb",
                             "pic/HomeObj.mrg", "pic/Scene6.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    LinkSampleFigures(DataFolder);
    WriteDiceArchives(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    PelkChandleryForm.reset();
    MainRole.reset();
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
  }
  // The floor with the windows over it, as the client draws a frame.
  void SceneFrame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
  }
  // The furniture of stored slot Slot at cell (Cx, Cy) pressed where the
  // floor draws it: the first point above its cell that the floor hands to
  // its piece.
  bool PressFurniture(int32_t Slot, int32_t Cx, int32_t Cy) {
    const TMapObject* module = &HomeBuildings->Modules[size_t(Slot)];
    SceneFrame();
    for (int32_t dy = 0; dy >= -90; dy -= 5)
      for (int32_t dx = -40; dx <= 40; dx += 5) {
        int32_t x, y;
        HomeLayout->CellToPixel(Cx, Cy, x, y);
        x += dx - HomeLayout->ViewX;
        y += dy - HomeLayout->ViewY;
        MenuHandler->MouseMove(0, x, y);
        SceneFrame();
        if (MenuHandler->FHovered.MapObject() != module) continue;
        MenuHandler->MouseDown(0, 0, x, y);
        SceneCtrl->Tick();
        MenuHandler->MouseUp(0, 0, x, y);
        return true;
      }
    return false;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  // A press on the name of the visitor window's row Row.
  void PressGoodsRow(int32_t Row) {
    const Tpelk_Chandlery_BuyerForm& w = *PelkChandleryBuyerForm;
    Press(w.FLeft + 140, w.FTop + 79 + 27 * Row + 4);
  }
};

TEST_F(StallsLoopback, AVisitorBuysWhatTheMoneyAllowsOnceAndOpensTheGameBoard) {
  UseSampleItems();
  GatewayProcess gateway(GatewayScenario("house_stalls"));
  ASSERT_TRUE(EnteredWorld(gateway, 23003));
  // The selling stall (stored slot 0) pressed where the floor draws it.
  ASSERT_TRUE(RunUntil([] { return HomeBuildings && HomeBuildings->StoredCounts[6] == 2; })) << gateway.Output();
  ASSERT_TRUE(PressFurniture(0, 20, 20));
  ASSERT_TRUE(RunUntil([] { return PelkChandleryBuyerForm != nullptr; })) << gateway.Output();
  Tpelk_Chandlery_BuyerForm& w = *PelkChandleryBuyerForm;
  EXPECT_EQ(w.GoodsCount, 2);
  EXPECT_EQ(w.VisibleRows, 2);
  EXPECT_EQ(w.Goods[0].Name, GB("青锋剑"));
  EXPECT_EQ(w.Goods[1].Number, 2);
  EXPECT_EQ(HomeHandle->FItemWindow, 3);
  ASSERT_NE(PelkChandleryForm, nullptr) << "the hidden keeper window";
  EXPECT_FALSE(PelkChandleryForm->FVisible);

  PressGoodsRow(0);
  PressGoodsRow(1);
  EXPECT_TRUE(Noticed("你的金钱不足或购买金额超过6百万  此物品将不被列入"));
  EXPECT_EQ(w.PurchaseTotal, 600);
  EXPECT_EQ(w.BasketCount, 1);
  EXPECT_EQ(w.Goods[1].Picked, 0);
  WriteFrame("house_stall_visitor.png");
  PressMiddle(*w.FBuyButton);
  EXPECT_EQ(w.BasketCount, 0);
  PressMiddle(*w.FBuyButton);  // nothing more: the scenario expects one purchase
  ASSERT_TRUE(RunUntil([] { return Noticed("你已成功买入点选物品"); })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return !PelkChandleryBuyerForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(PelkChandleryForm, nullptr) << "the close button's path frees the hidden keeper window";
  EXPECT_EQ(HomeHandle->FItemWindow, 1);

  // The game board (stored slot 1) pressed: its fee asked and paid.
  ASSERT_TRUE(PressFurniture(1, 23, 23));
  ASSERT_TRUE(RunUntil([] { return OKCancelForm && OKCancelForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(OKCancelForm->FPrompt, GB("小游戏,需要要花银两 100 两是否要使用？"));
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return Pelk_Game_BoardForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 900u);
  EXPECT_EQ(HomeHandle->FBoardGame, 1);
  Tpelk_Game_BoardForm& board = *Pelk_Game_BoardForm;
  for (int i = 0; i < 3; ++i) {
    PressMiddle(*board.FDownButton);
    Later(500);  // three presses, not a double press
  }
  EXPECT_EQ(board.TopRow, 3);
  WriteFrame("house_game_board.png");
  // The first row shown is the fourth title, as wide as its own text.
  const std::string fourth = Tpelk_Game_BoardForm::Title(3);
  EXPECT_EQ(board.ChoiceAt(board.FLeft + 12 * int32_t(fourth.size()) - 2, board.FTop + 92), 4);
  EXPECT_EQ(board.ChoiceAt(board.FLeft + 12 * int32_t(fourth.size()) + 2, board.FTop + 92), 0);

  // The row "21." (the nineteenth) scrolled into view and pressed: the
  // odd-or-even dice start and the board closes.
  for (int i = 0; i < 4; ++i) {
    PressMiddle(*board.FDownButton);
    Later(500);
  }
  ASSERT_EQ(board.TopRow, 7);
  Press(board.FLeft + 40, board.FTop + 88 + 20 * (18 - board.TopRow) + 6);
  ASSERT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 21u);
  ASSERT_TRUE(RunUntil([] { return Pelk_Game_BoardForm == nullptr && Flushed(); })) << gateway.Output();
  // Even chosen and thrown: twelve throwing frames 200 ms apart, then the
  // dice decide the result.
  MiniGameWon = -1;
  Press(160, 160);
  Press(210, 430);
  for (int i = 0; i < 60 && MiniGameWon < 0; ++i) {
    Later(210);
    SceneFrame();
  }
  EXPECT_TRUE(MiniGameWon == 0 || MiniGameWon == 1) << MiniGameWon;
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame) << "the result shows for a while";
  SceneFrame();
  WriteSurfacePng(FFrame, false, TestBuildDir() + "odd_even_dice.png");
  // Leave ends it at once: the table left, the board's game over.
  Press(490, 430);
  SceneFrame();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(HomeHandle->FBoardGame, 0);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
