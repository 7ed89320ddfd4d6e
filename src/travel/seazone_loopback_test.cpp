// The sea-zone base end to end: the headless stage on the test clock
// against the local test gateway playing "sea_zone". The own man enters
// the sea headquarters' map; the facility and device lists come and the
// editor is entered; a turret is placed on the island and two big mines on
// the water through the build window and presses on the map, and OK sends
// the layout; the editor again, OK unchanged. The server gives the sea
// headquarters to the own organisation, whose leader he is, so a press on
// the headquarters' steward opens its services' list: its rows show the
// sacred beast and set the feeding reward. The gateway checks every request
// byte for byte; frames are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/contest_npcs.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/seazone.h"
#include "travel/seazone_beast.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

namespace {

class SeaZoneLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    // The sea headquarters' map with its island and the textures, and the
    // steward's script.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "dat/9857.sbk", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg"})
      CopySample(name);
    UseSampleScripts();
  }
  void TearDown() override {
    SeaZoneEdit.reset();
    for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{SeaBuild.get(), FeedStBeast.get(), RewardFeedForm.get(),
                                                              InquireDepotForm.get()})
      if (w && MenuHandler) MenuHandler->RemoveForm(w);
    SeaBuild.reset();
    FeedStBeast.reset();
    RewardFeedForm.reset();
    InquireDepotForm.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The scene and the windows as the client shows them; build/<preset>/Name.
  void WriteScreen(const std::string& Name) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // Pixels of the last frame other than Colour inside R (screen points).
  int32_t Differing(const TRect& R, uint16_t Colour) const {
    int32_t n = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) n += FFrame.Pixel(x, y) != Colour;
    return n;
  }
  // The pixels of the last frame inside R.
  std::vector<uint16_t> Pixels(const TRect& R) const {
    std::vector<uint16_t> out;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x) out.push_back(FFrame.Pixel(x, y));
    return out;
  }
  // A press on a row of the build window.
  void ChooseRow(int32_t Row) { Press(SeaBuild->FLeft + 60, SeaBuild->FTop + 50 + 25 * Row); }
  // A press on the window's button that shows the picture Name (or its
  // simplified-script variant); the windows keep no field for them.
  void PressButton(Twb_GrBasic& Window, const std::string& Name) {
    for (const std::string& name : {Name, Name + "s"}) {
      const int32_t picture = MenuPictureNumber(name);
      if (picture < 0) continue;
      for (Twb_GrBasic* child : Window.FChildren.FList)
        if (child->FPicture == picture && child->FVisible) {
          Later(300);
          PressMiddle(*child);
          return;
        }
    }
    ADD_FAILURE() << "no button shows " << Name;
  }
  // A press on the steward's name, past the gap an NPC keeps between two
  // presses, and on row Row (1-based) of the services' list it opens.
  void AskSteward(int32_t Row) {
    GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
    Later(1000);
    ASSERT_TRUE(PressName(Npc(SeaHeadquartersSteward)));
    ASSERT_TRUE(RunUntil([] { return Dorv_Form && Dorv_Form->FVisible && Flushed(); }));
    ASSERT_EQ(Dorv_Form->Title, GB("海上总坛"));
    Frame();
    PressListRow(Row);
    EXPECT_FALSE(Dorv_Form->FVisible);
  }
};

TEST_F(SeaZoneLoopback, TheBaseIsLaidOutTheBeastShownAndTheRewardSet) {
  GatewayProcess gateway(GatewayScenario("sea_zone"));
  ASSERT_TRUE(EnteredWorld(gateway, 9857)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return SeaZoneEdit && SeaBuild && Flushed(); })) << gateway.Output();
  // The ninth holder of 157/6 is the sea headquarters'.
  ASSERT_TRUE(OrgManager);
  EXPECT_EQ(OrgManager->FHqOrgIds[8], 5);
  EXPECT_EQ(OrgManager->GetMyRank(), 1);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::SeaZoneEditor);
  EXPECT_EQ(MapCtrl->FViewLeft, 6900);
  EXPECT_EQ(MapCtrl->FViewTop, 3700);
  ASSERT_EQ(SeaZoneEdit->FItems.size(), 2u);
  EXPECT_EQ(SeaBuild->FDeviceCount[1], 2);
  EXPECT_EQ(SeaBuild->FDeviceCount[3], 5);
  WriteScreen("sea_zone_build.png");

  // The turret row, then a press on the island: the turret stands under
  // the cursor, and the window comes back.
  const TRect cursor{400 - 64, 300 - 208, 400 + 80, 300 + 32};
  MenuHandler->MouseMove(0, 400, 300);
  WriteScreen("sea_zone_no_tool.png");
  const std::vector<uint16_t> bare = Pixels(cursor);
  ChooseRow(1);
  EXPECT_FALSE(SeaBuild->FVisible);
  EXPECT_EQ(SeaZoneEdit->FTool, 5);
  MenuHandler->MouseMove(0, 400, 300);
  WriteScreen("sea_zone_editor.png");
  // The turret's see-through cursor over the island under the mouse.
  const std::vector<uint16_t> armed = Pixels(cursor);
  int32_t changed = 0;
  for (size_t i = 0; i < bare.size(); ++i) changed += bare[i] != armed[i];
  EXPECT_GT(changed, 1000);
  Press(400, 300);
  ASSERT_EQ(SeaZoneEdit->FItems.size(), 3u);
  EXPECT_EQ(SeaZoneEdit->FItems[0].FX, 7300);
  EXPECT_EQ(SeaZoneEdit->FItems[0].FY, 4000);
  EXPECT_TRUE(SeaBuild->FVisible);
  // Two big mines on the water.
  for (int32_t x : {100, 200}) {
    ChooseRow(3);
    Press(x, 100);
  }
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 5u);
  EXPECT_EQ(SeaBuild->FDeviceCount[3], 3);
  MenuHandler->MouseMove(0, 700, 300);
  WriteScreen("sea_zone_placed.png");
  // The demolish mode: the arrows hide, the hovered facility is marked.
  PressButton(*SeaBuild, "bok010");
  MenuHandler->MouseMove(0, 400, 250);
  WriteScreen("sea_zone_demolish.png");
  EXPECT_EQ(SeaZoneEdit->FHover, 2);
  EXPECT_FALSE(SeaBuild->FPageUp->FVisible);
  PressButton(*SeaBuild, "org015");
  // OK sends the layout (the gateway checks it) and ends the editing.
  PressButton(*SeaBuild, "yes001");
  EXPECT_FALSE(SeaZoneEdit);
  EXPECT_FALSE(SeaBuild);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);

  // Entered again with the devices left (194/2). A right press on the map
  // puts the armed mine back and shows the window; the arrow keys scroll
  // the view.
  ASSERT_TRUE(RunUntil([] { return SeaZoneEdit && SeaBuild && Flushed(); })) << gateway.Output();
  EXPECT_EQ(SeaBuild->FDeviceCount[3], 3);
  ChooseRow(3);
  EXPECT_TRUE(SeaZoneEdit->FPlacing);
  MenuHandler->MouseMove(0, 100, 100);
  Frame();
  MenuHandler->MouseDown(1, 0, 100, 100);
  MenuHandler->MouseUp(1, 0, 100, 100);
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  EXPECT_TRUE(SeaBuild->FVisible);
  uint16_t key = VK_RIGHT;
  MenuHandler->KeyDown(key, 0);
  EXPECT_EQ(MapCtrl->FViewLeft, 6900 + 96);
  // Left unchanged: A6 03.
  PressButton(*SeaBuild, "yes001");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The steward's third row, the sacred beast's feeding: the window waits
  // for the beast's state.
  ASSERT_NO_FATAL_FAILURE(AskSteward(3));
  ASSERT_TRUE(FeedStBeast);
  EXPECT_FALSE(FeedStBeast->FVisible);
  ASSERT_TRUE(RunUntil([] { return FeedStBeast && FeedStBeast->FLevel == 2 && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(FeedStBeast->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, FeedStBeast.get());
  EXPECT_EQ(FeedStBeast->FBarWidth, 115);
  WriteScreen("sea_zone_beast.png");
  // The bar's fill: 115 pixels of the fill picture's green from x 210.
  const int32_t barY = FeedStBeast->FTop + 266 + 13, barX = FeedStBeast->FLeft + 210;
  EXPECT_EQ(FFrame.Pixel(barX + 110, barY), FFrame.Pixel(barX + 5, barY));
  EXPECT_NE(FFrame.Pixel(barX + 110, barY), FFrame.Pixel(barX + 125, barY));
  FeedStBeast->Close();

  // The steward's fourth row: the leader's reward.
  ASSERT_NO_FATAL_FAILURE(AskSteward(4));
  ASSERT_TRUE(RewardFeedForm && RewardFeedForm->FVisible);
  // Typed straight after the opening, with no press on the field.
  for (char c : std::string("00050")) MenuHandler->CharInput(uint8_t(c));
  EXPECT_EQ(RewardFeedForm->FEditor->FText, "00050");
  PressButton(*RewardFeedForm, "flw002");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The server moves the own man to the hall 2885, where the command menu's
  // headquarters-items cell asks for the depot; its answer shows the window
  // over its lists (the placed counts taken when the command ran).
  ASSERT_TRUE(RunUntil([] { return Arrived(2885); })) << gateway.Output();
  ASSERT_NO_FATAL_FAILURE(RunMenuCell(5, 25));
  ASSERT_TRUE(InquireDepotForm);
  EXPECT_FALSE(InquireDepotForm->FVisible);
  ASSERT_TRUE(RunUntil([] { return InquireDepotForm && InquireDepotForm->FRows[1].FInDepot == 4; }))
      << gateway.Output();
  EXPECT_TRUE(InquireDepotForm->FVisible);
  WriteScreen("sea_zone_depot.png");
  EXPECT_GT(Differing({InquireDepotForm->FLeft + 130, InquireDepotForm->FTop + 132,
                       InquireDepotForm->FLeft + 400, InquireDepotForm->FTop + 152}, FFrame.Pixel(5, 595)), 0);
  PressButton(*InquireDepotForm, "cls002");
  EXPECT_FALSE(InquireDepotForm);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
