// Headquarters buildings end to end: the headless stage against the local
// test gateway on the scenario "headquarters_layout". The own man stands in
// the hall 9701; the zone's buildings from the server are drawn and block
// their cells; asking to arrange, the answer opens the work window and the
// arranging view; a second low table placed on a free cell is committed.
// Frames of the hall and of the arranging view with its marks are written
// under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/hq_windows.h"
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
#include "ui/wb_featurelists.h"
#include "world/wb_org.h"

namespace {

class HqLayoutLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    LinkSampleFigures(DataFolder);
    // The buildings' shapes and pictures and the halls' scene.
    Files::ForceDirectories(DataFolder + "dat");
    for (const char* name : {"pic/mirt_Kbjs.pkb", "pic/mirt_Kcbs.pkb", "pic/KComMrg.Mrg", "dat/WSG.dat",
                             "pic/SceneBG.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    if (ZoneWorkForm) DisposeFormSlot(ZoneWorkForm, ZoneWorkForm.get());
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
    HqLayout->CellToPixel(Cx, Cy, x, y);
    x -= HqLayout->ViewX;
    y -= HqLayout->ViewY;
    MenuHandler->MouseMove(0, x, y);
    Frame();
    MenuHandler->MouseDown(0, 0, x, y);
    SceneCtrl->Tick();
    MenuHandler->MouseUp(0, 0, x, y);
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(HqLayoutLoopback, ALowTablePlacedInTheHallIsCommitted) {
  GatewayProcess gateway(GatewayScenario("headquarters_layout"));
  ASSERT_TRUE(EnteredWorld(gateway, 9701));
  ASSERT_TRUE(RunUntil([] { return HqBuildings && HqBuildings->ZoneLists[3][0].Kind == 65; })) << gateway.Output();
  EXPECT_EQ(HqBuildings->CurrentZone, 3);
  EXPECT_TRUE(HqLayout->SceneLoaded);
  // The table blocks its cell; the hall's floor around it is free.
  EXPECT_TRUE(HqLayout->IsCellBlocked(70, 70));
  EXPECT_FALSE(HqLayout->IsCellBlocked(71, 70));
  int32_t x, y;
  HqLayout->CellToPixel(70, 70, x, y);
  EXPECT_TRUE(HqLayout->IsPixelBlocked(x, y));
  ASSERT_EQ(HqLayout->DrawLists[1].size(), 1u) << "the table's picture, on the standing list of its class";
  SceneFrame("hq_hall.png");

  // The command menu's layout entry (tab 5, cell 24) asks to arrange, as
  // the leader of the organisation.
  ASSERT_TRUE(RunUntil([] { return OrgManager && OrgManager->GetMyRank() == 1; })) << gateway.Output();
  Later(2000);  // the command menu takes an organisation command once in 2 s
  RunMenuCell(5, 24);
  ASSERT_TRUE(RunUntil([] { return ZoneWorkForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqLayoutEditing);
  EXPECT_EQ(HqBuildings->WorkingCount, 1);
  EXPECT_EQ(HqLayout->TableC[13].Available, 2) << "the low tables";

  // The hall's floor lies left of the view: the arrow key moves it two
  // steps left first.
  for (int i = 0; i < 2; ++i) {
    uint16_t left = VK_LEFT;
    MenuHandler->KeyDown(left, 0);
  }
  EXPECT_EQ(HqLayout->ViewX, 1130 - 2 * 96);
  // The low tables' row (the fourth of the list's second page) chosen, the
  // marks shown, a free cell pressed.
  PressMiddle(*ZoneWorkForm->ScrollDownButton);
  const TRect list = ZoneWorkForm->CategoryList->ScreenRect();
  Press(list.Left + 4, list.Top + 10 + 3 * ZoneWorkForm->CategoryList->FLineHeight + 4);
  Frame();
  ASSERT_EQ(HqLayout->SelectedKind, 65);
  PressMiddle(*ZoneWorkForm->MarksButton);
  EXPECT_TRUE(HqLayout->ShowBlockedCells);
  PressCell(72, 72);
  EXPECT_EQ(HqBuildings->WorkingCount, 2);
  EXPECT_EQ(HqLayout->TableC[13].Available, 1);
  SceneFrame("hq_arranging.png");

  // The mouse held at the bottom right corner moves the view, frame by
  // frame, to the hall's far corner and no further; the floor still fills
  // the view there (the marks off, so as not to tint it). An arrow key and
  // then the top left corner bring it back.
  Later(300);
  PressMiddle(*ZoneWorkForm->MarksButton);
  ASSERT_FALSE(HqLayout->ShowBlockedCells);
  const int32_t farX = HqLayout->MapWidth() - 800, farY = HqLayout->MapHeight() - 512;
  MenuHandler->MouseMove(0, 799, 599);
  for (int i = 0; i < 200; ++i) {
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
  }
  EXPECT_EQ(HqLayout->ViewX, farX);
  EXPECT_EQ(HqLayout->ViewY, farY);
  EXPECT_NE(BackBuffer->ScanLine(400)[400], 0) << "floor under the view's middle";
  uint16_t up = VK_UP;
  MenuHandler->KeyDown(up, 0);
  EXPECT_EQ(HqLayout->ViewY, farY - 32);
  MenuHandler->MouseMove(0, 0, 0);
  for (int i = 0; i < 200; ++i) SceneCtrl->Draw();
  EXPECT_EQ(HqLayout->ViewX, 0);
  EXPECT_EQ(HqLayout->ViewY, 0);
  PressMiddle(*ZoneWorkForm->CommitButton);
  EXPECT_EQ(ZoneWorkForm, nullptr);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqMap);
  ASSERT_TRUE(RunUntil([] { return Noticed("布置总坛成功"); })) << gateway.Output();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
