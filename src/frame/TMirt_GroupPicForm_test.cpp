// The team panel: portraits and hover cells of a leader and six members,
// health bars only while a battle is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "frame/TMirt_GroupPicForm.h"
#include "platform/surface.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "world/wb_party.h"

namespace {

// Builds the managers the panel reads and a surface it paints on, without a running stage.
class TeamPanel : public ::testing::Test {
protected:
  TeamPanel() : Frame(800, 600) {
    // The global points at a member of the fixture, so the destructor clears it before Frame goes.
    BackSurface = &Frame;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    GroupManager = std::make_unique<Twb_GroupManager>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    GroupPicForm = std::make_unique<TMirt_GroupPicForm>();
  }
  ~TeamPanel() override {
    GroupPicForm.reset();
    // The battle is made by a test but freed here, so the next test starts without one.
    DZ_Fight.reset();
    SceneCtrl.reset();
    GroupManager.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    MenuHandler.reset();
    BackSurface = nullptr;
  }
  // A team led by man 1 with Members more (ids 2 on), figure = id, except
  // the ids in NoFigure.
  void MakeTeam(int Members, std::vector<int32_t> NoFigure = {}) {
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
    Twb_Group& team = *GroupManager->GetGroup(GroupManager->CreateGroup(1, "t"));
    for (int32_t id = 1; id <= Members + 1; ++id) {
      Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(id));
      if (man.FPlayer) man.FPlayer->SetName("m" + std::to_string(id));
      const bool none = std::find(NoFigure.begin(), NoFigure.end(), id) != NoFigure.end();
      man.SetFigure(none ? 0 : uint8_t(id));
      // Man 1 leads the group already and is not added as a member.
      if (id > 1) team.AddMember(man);
    }
  }
  // What the panel's hover finds at (X, Y).
  std::string HintAt(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    // Clears what an earlier call found, so a miss cannot report an old cell.
    MenuHandler->FHovered = nullptr;
    GroupPicForm->FHint.clear();
    GroupPicForm->PaintAndHitTest(*MenuHandler);
    // A miss gives a dash, while a hit on a cell without a name gives an empty text.
    return MenuHandler->FHovered.Control() == GroupPicForm.get() ? GroupPicForm->FHint : "-";
  }
  uint16_t PixelAt(int32_t X, int32_t Y) {
    Frame.Fill(0);
    // Puts the mouse outside the cells, so that only the painting counts.
    MenuHandler->FMouseX = MenuHandler->FMouseY = 700;
    GroupPicForm->PaintAndHitTest(*MenuHandler);
    return Frame.Pixel(X, Y);
  }
  Surface Frame;
};

TEST_F(TeamPanel, SevenHoverCells38Apart) {
  HintAt(5, 5);
  EXPECT_EQ(HintAt(5, 5), "-");  // no team: nothing
  // Man 4 has no figure, yet his cell must still answer with his name.
  MakeTeam(6, {4});
  for (int32_t slot = 0; slot < 7; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(HintAt(2 + 38 * slot, 10), "m" + std::to_string(slot + 1));
    // The last pixel of the cell: x 37 for slot 0, with y 37 as the bottom row.
    EXPECT_EQ(HintAt(38 * (slot + 1) - 1, 37), "m" + std::to_string(slot + 1));
  }
  EXPECT_EQ(HintAt(2 + 38 * 7, 10), "-");  // nothing past the sixth member
  EXPECT_EQ(HintAt(10, 38), "-");
}

TEST_F(TeamPanel, BarsOnlyInBattleFullQiIs35InGreen) {
  MakeTeam(1);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Human& leader = DZ_Fight->FFighters1[0];
  leader.FPresent = 1;
  leader.FId = 1;
  leader.FLife = leader.FMaxLife = 1000;
  // 1000 * 36 / 1001 is 35, so a full bar stays one pixel short of 36.
  EXPECT_EQ(TMirt_GroupPicForm::FighterHealthWidth(1), 35);
  EXPECT_EQ(TMirt_GroupPicForm::FighterHealthWidth(2), 0);
  // A battle object alone draws no bar; the scene mode must be Battle too.
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  EXPECT_EQ(PixelAt(2, 41), 0);
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  EXPECT_EQ(PixelAt(2, 41), 2016);
  // A width of 35 from x 2 fills up to x 36, and 37 stays empty.
  EXPECT_EQ(PixelAt(2 + 34, 41), 2016);
  EXPECT_EQ(PixelAt(2 + 35, 41), 0);
  // A negative maximum does not count.
  leader.FMaxLife = -1;
  EXPECT_EQ(TMirt_GroupPicForm::FighterHealthWidth(1), 0);
  // Both sides of each limit, 27 and 10.
  struct Case {
    int32_t Width;
    TColor565 Colour;
  } cases[] = {{36, 2016}, {27, 2016}, {26, 0xFFE0}, {10, 0xFFE0}, {9, 0xF800}, {0, 0xF800}};
  for (const Case& c : cases) EXPECT_EQ(TMirt_GroupPicForm::HealthColour(c.Width), c.Colour);
}

}  // namespace
