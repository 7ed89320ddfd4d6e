// Home furniture end to end: the headless stage against the local test
// gateway on the scenario "home_furniture". The own man stands in his
// house's first floor; its stored layout loads the room, the scene and the
// living grid; the house attributes' furniture picture asks to arrange, the grant opens the work window and the
// arranging view; a delete on a cabinet that still holds items is refused;
// a small cabinet placed on a free cell is committed and confirmed. Frames
// of the living and the arranging view are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/home_handle.h"
#include "housing/home_work_form.h"
#include "housing/house_windows.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

namespace {

class FurnitureLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The sample floor scene "23004" and the furniture's shapes and
    // pictures, so that the frames show the room and its pieces.
    for (const char* name : {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Zov_Kbjs.pkb", "pic/Zov_Kcbs.pkb",
                             "pic/HomeObj.mrg", "pic/Scene6.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    if (HomeWorkForm) DisposeFormSlot(HomeWorkForm, HomeWorkForm.get());
    MainRole.reset();
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
  }
  void SceneFrame(const std::string& Name) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // A left press and release of the arranging view on cell (Cx, Cy), the
  // scene tick between them.
  void PressCell(int32_t Cx, int32_t Cy) {
    int32_t x, y;
    HomeLayout->CellToPixel(Cx, Cy, x, y);
    x -= HomeLayout->ViewX;
    y -= HomeLayout->ViewY;
    MenuHandler->MouseMove(0, x, y);
    Frame();
    MenuHandler->MouseDown(0, 0, x, y);
    SceneCtrl->Tick();
    MenuHandler->MouseUp(0, 0, x, y);
  }
  // A press on row Row of the work window's category list.
  void PressCategoryRow(int32_t Row) {
    const TRect list = HomeWorkForm->CategoryList->ScreenRect();
    Press(list.Left + 4, list.Top + 10 + Row * HomeWorkForm->CategoryList->FLineHeight + 4);
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(FurnitureLoopback, ArrangeTheFirstFloorAndCommit) {
  GatewayProcess gateway(GatewayScenario("home_furniture"));
  UseSampleItems();  // the cabinet item goes to the third bag
  ASSERT_TRUE(EnteredWorld(gateway, 21000));
  ASSERT_TRUE(RunUntil([] { return Arrived(23009) && HomeBuildings && HomeBuildings->StoredCounts[18] == 2; }))
      << gateway.Output();
  EXPECT_EQ(HomeLayout->SceneName, "23004");
  EXPECT_EQ(HomeLayout->RoomKind, 4);
  EXPECT_EQ(StageCtrl->FHomeEventMap, 23004);
  EXPECT_TRUE(HomeLayout->IsCellBlocked(20, 20));
  EXPECT_FALSE(HomeLayout->IsCellBlocked(19, 22));
  SceneFrame("home_living.png");

  // The house attributes (tab 2, cell 29) list the cabinet item carried;
  // its picture pressed asks to arrange and closes the window.
  ASSERT_TRUE(RunUntil([] { return HomeHandle->FOwnerId == 1001; })) << gateway.Output();
  RunMenuCell(2, 29);
  ASSERT_TRUE(HomeAttForm) << gateway.Output();
  ASSERT_EQ(HomeAttForm->FurnitureCount, 1);
  PressMiddle(*HomeAttForm->FSlots[0]);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(HomeAttForm);
  ASSERT_TRUE(RunUntil([] { return HomeWorkForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HomeLayoutEditing);
  EXPECT_TRUE(Noticed("警告!重新布置或搬移,家俱授权使用名单需重新设定"));

  // The room lies under the work window: the arrow keys move the view
  // two steps right first.
  for (int i = 0; i < 2; ++i) {
    uint16_t right = VK_RIGHT;
    MenuHandler->KeyDown(right, 0);
  }
  PressMiddle(*HomeWorkForm->DeleteButton);

  PressCell(20, 20);
  EXPECT_TRUE(Noticed("此家俱内尚有物品,不能删除"));
  PressCategoryRow(1);  // the small cabinets
  EXPECT_EQ(HomeWorkForm->WorkMode, 0);
  PressMiddle(*HomeWorkForm->MarksButton);
  PressCell(21, 21);
  EXPECT_EQ(HomeBuildings->WorkingCount, 3);
  SceneFrame("home_arranging.png");
  {
    // The category list's first row stands on the window's dark well, as
    // its later rows do.
    const int32_t x = HomeWorkForm->FLeft + 6, top = HomeWorkForm->FTop;
    EXPECT_EQ(FFrame.Pixel(x, top + 11), FFrame.Pixel(x, top + 100));
  }
  PressMiddle(*HomeWorkForm->CommitButton);
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_EQ(HomeWorkForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return Noticed("布置玩家的家成功"); })) << gateway.Output();
  EXPECT_EQ(HomeBuildings->StoredLayouts[18][2].Kind, 5);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
