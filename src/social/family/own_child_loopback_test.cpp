// The own child end to end: the headless stage plays the gateway scenario
// "own_child" on the sample ground map 2000, whose rock wall (ground column
// 160, open only in row 80) stands between the own man and his goal, a tree
// in the felling area 9 beyond it. 191/68 brings the own child (axe 45010 and
// seeds in its bag, pieces in slots 1 and 6); the own man walks round the
// wall through its gap and the child follows leg by leg. Felling is chosen
// from the kids menu's work list and the tree clicked: the work request
// goes out, 191/76 starts the child's work, the kids menu asks for the skill
// list; 191/79 stops the work, 191/69 moves two pieces into the child's bag,
// 191/95 marks the own man, 191/85 asks for a newborn's name, which is typed
// and sent, and 191/61 tells of the son. The gateway checks every request
// byte for byte; frames of the walk and the work are written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/dorv_form.h"
#include "platform/client_socket.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "social/family/kids_menu.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

// The sample map 2000: the rock wall on ground column 160 (16-px cells).
constexpr int32_t WallColumn = 160;
constexpr uint16_t SampleAxe = 45010, SampleSeeds = 55001, SampleWoundPill = 31001, SampleWood = 44001;

class OwnChildLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    UseSampleItems();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    Files::ForceDirectories(DataFolder + "role");
    // The ground and its pictures, the whirl of a child's fade, the marks.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "pic/Mirt_Com.mrg", "pic/Mirt_Com5.mrg", "pic/Mirt_Com3.mrg", "pic/Comt2.Pos",
                             "pic/S02.pak", "pic/ItemNpc2.mrg", "pic/KongFu3.mrg"}) {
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
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The map and the windows as the player sees them; with a name, written
  // as build/<preset>/Name.
  void SceneFrame(const std::string& Name = std::string()) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
    if (!Name.empty()) WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The mouse at the map point (X, Y) for a frame.
  void Hover(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
    SceneFrame();
  }
  void PressMap(int32_t X, int32_t Y) {
    Hover(X, Y);
    const int32_t sx = X - MapCtrl->FViewLeft, sy = Y - MapCtrl->FViewTop;
    MenuHandler->MouseDown(0, 0, sx, sy);
    MenuHandler->MouseUp(0, 0, sx, sy);
  }
  void RightPressMap(int32_t X, int32_t Y) {
    Hover(X, Y);
    const int32_t sx = X - MapCtrl->FViewLeft, sy = Y - MapCtrl->FViewTop;
    MenuHandler->MouseDown(mbRight, 0, sx, sy);
    MenuHandler->MouseUp(mbRight, 0, sx, sy);
  }
  void PressScreen(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    SceneFrame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  static TDorv_ChildMan* Own() { return ChildManager ? ChildManager->FOwnChild : nullptr; }
  // A press on the own child where it is drawn: the first point over its
  // figure that the map hands the mouse to.
  bool PressOwnChild() {
    const TDorv_ChildMan* child = Own();
    for (int32_t dy = -20; dy >= -70; dy -= 5)
      for (int32_t dx = -12; dx <= 12; dx += 4) {
        Hover(child->X + dx, child->Y + dy);
        if (MenuHandler->FHovered.MapObject() != child) continue;
        PressMap(child->X + dx, child->Y + dy);
        return KidsMenu != nullptr;
      }
    return false;
  }
  // A press on entry N of the kids menu.
  void PressKidsEntry(int32_t N) {
    const TPoint o = KidsMenu->GetClientOrigin();
    const int32_t column = (N - 1) / 6, row = (N - 1) % 6;
    PressScreen(o.X + (column ? 175 : 45) + 20, o.Y + 80 + 50 * row + 15);
  }
  static Twb_Man* OwnMan() { return wb_Mans->MyRole; }
  // The own man stands with no leg of his route left and every request out.
  static bool OwnManStands() {
    return OwnMan()->FActionState == Twb_Man::Idle && wb_Mans->PathState < 1 && !StageCtrl->FMovePending &&
           Flushed();
  }
  static bool OnWall(int32_t X, int32_t Y) { return MirtDraw->IsCellBlocked(X / 16, Y / 16); }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(OwnChildLoopback, TheChildFollowsRoundTheWallWorksAndIsNamed) {
  GatewayProcess gateway(GatewayScenario("own_child"));
  ASSERT_TRUE(EnteredWorld(gateway, 2000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Own() && Flushed(); })) << gateway.Output();
  TDorv_ChildMan& child = *Own();
  EXPECT_EQ(child.Name.Text(), GB("小虎"));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, 40331);
  EXPECT_EQ(ChildManager->FEquipment[6].Code, 40333);
  EXPECT_EQ(ChildManager->CountBagItems(SampleAxe, 100), 1);
  EXPECT_EQ(ChildManager->CountBagItems(SampleSeeds, 5), 1);
  EXPECT_LT(child.X, WallColumn * 16) << "the child starts on the own man's side";

  // The goal beyond the wall: the own man goes through the gap, the child
  // after him, never onto the wall.
  PressMap(2630, 1400);
  int32_t frames = 0, legs = 0;
  bool stepped = false;
  for (int i = 0; i < 3000 && (i < 20 || !OwnManStands() || child.Action != TDorv_ChildMan::Stand ||
                               ChildManager->OwnPathStep >= 1);
       ++i) {
    PollClientSockets();
    Later(20);
    ASSERT_FALSE(OnWall(child.X, child.Y)) << child.X << "," << child.Y;
    // A frame at each leg of the child's path and every half second.
    const bool nextLeg = ChildManager->OwnPathStep > legs;
    if (nextLeg) legs = ChildManager->OwnPathStep;
    stepped = stepped || nextLeg;
    if (nextLeg || i % 25 == 0) SceneFrame("own_child_walk_" + std::to_string(++frames) + ".png");
  }
  SceneFrame("own_child_walk_end.png");
  EXPECT_TRUE(stepped) << "the child's path turns at the gap";
  EXPECT_GT(child.X, WallColumn * 16 + 16) << "the child came through the gap";
  EXPECT_LE(std::hypot(child.X - OwnMan()->GetX(), child.Y - OwnMan()->GetY()), 120);

  // Felling: the kids menu's work list, then the tree under the work
  // cursor, within the axe's reach of the child.
  const auto chooseFelling = [&] {
    ASSERT_TRUE(PressOwnChild());
    PressKidsEntry(4);
    ASSERT_TRUE(Dorv_Form->FVisible);
    EXPECT_EQ(Dorv_Form->Title, GB("选择技能"));
    const TPoint felling = Dorv_Form->RowPoint(0, 0);
    PressScreen(felling.X + 2, felling.Y + 2);
    EXPECT_EQ(ChildManager->FWorkKind, 1);
    EXPECT_EQ(MirtDraw->FChildHover, 1);
    EXPECT_EQ(MouseCursor->FPicking, 1);
  };
  // The mouse over the tree until the work cursor shows it; false when no
  // point within the axe's reach does.
  TPoint tree{};
  const auto hoverTree = [&] {
    for (int32_t y = 1344; y < 1440; y += 6)
      for (int32_t x = 2640; x < 2840; x += 6) {
        if (std::hypot(child.X - x, child.Y - y) > 125) continue;
        Hover(x, y);
        if (!MirtDraw->FChildHit) continue;
        tree = TPoint{x, y};
        return true;
      }
    return false;
  };
  // A right press off every spot cancels the pick: the ground stops
  // testing spots for the child, so the tree no longer shows the pick.
  ASSERT_NO_FATAL_FAILURE(chooseFelling());
  const TPoint bare{OwnMan()->GetX() - 120, OwnMan()->GetY() + 60};
  Hover(bare.X, bare.Y);
  ASSERT_EQ(MirtDraw->FChildHit, 0) << "no spot under the mouse";
  RightPressMap(bare.X, bare.Y);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_EQ(MirtDraw->FChildHover, 0);
  EXPECT_FALSE(hoverTree());
  EXPECT_NE(MouseCursor->FShape, 67);
  // Chosen again, a left press off every spot ends the pick without work
  // and the ground stops testing as well.
  ASSERT_NO_FATAL_FAILURE(chooseFelling());
  PressMap(bare.X, bare.Y);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_EQ(MirtDraw->FChildHover, 0);
  EXPECT_FALSE(hoverTree());
  // Chosen a third time, the press on the tree sends the child.
  ASSERT_NO_FATAL_FAILURE(chooseFelling());
  ASSERT_TRUE(hoverTree());
  SceneFrame("own_child_work_cursor.png");
  PressMap(tree.X, tree.Y);
  EXPECT_EQ(MouseCursor->FPicking, 0);

  // The server starts the work: the child works at area 9 with the axe.
  ASSERT_TRUE(RunUntil([&] { return child.Working == 1; })) << gateway.Output();
  EXPECT_EQ(child.Mode, 4);
  EXPECT_EQ(child.WorkPlace, 9);
  EXPECT_EQ(child.WorkItem, SampleAxe);
  for (int32_t n = 1; n <= 3; ++n) {
    Later(300);
    SceneFrame("own_child_work_" + std::to_string(n) + ".png");
  }
  // Its menu while it works: the skill list.
  ASSERT_TRUE(PressOwnChild());
  PressKidsEntry(7);
  EXPECT_FALSE(KidsMenu);

  // Stopped, two pieces handed over, the own man marked, a newborn named.
  OwnRole->AddItem(SampleWoundPill, 0, 1, 0);
  OwnRole->AddItem(SampleWood, 0, 1, 0);
  ASSERT_TRUE(RunUntil([] { return TextInputForm && TextInputForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(child.Working, 0);
  EXPECT_EQ(child.Mode, 7);
  EXPECT_EQ(ChildManager->FWorkKind, 0);
  EXPECT_TRUE(Noticed("工具或种子用完，小孩停止做技能"));
  EXPECT_TRUE(Noticed("放置物品成功"));
  EXPECT_EQ(ChildManager->CountBagItems(SampleWoundPill, 1), 1);
  EXPECT_EQ(ChildManager->CountBagItems(SampleWood, 1), 1);
  EXPECT_EQ(OwnRole->CountItem(SampleWoundPill), 0);
  EXPECT_EQ(OwnRole->CountItem(SampleWood), 0);
  constexpr uint8_t Marked = 4;  // the own man's pregnancy mark among his effect flags
  EXPECT_TRUE(OwnMan()->FEffectFlags & Marked);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请为小孩取名"));
  EXPECT_FALSE(TextInputForm->FCancelButton->FVisible) << "a newborn's name cannot be refused";
  SceneFrame("own_child_name_prompt.png");
  TextInputForm->FEditor->SetText(GB("小明"));
  PressMiddle(*TextInputForm->FOKButton);

  ASSERT_TRUE(RunUntil([] { return Noticed("恭喜你生了一个胖嘟嘟的儿子"); })) << gateway.Output();
  EXPECT_FALSE(OwnMan()->FEffectFlags & Marked);
  EXPECT_EQ(OwnRole->FPregnantSince, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
