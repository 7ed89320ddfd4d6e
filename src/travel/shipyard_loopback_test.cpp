// The ship construction end to end: the headless stage on the test clock
// against the local test gateway playing "ship_construction". The server
// gives the own character (1001) the materials of ship kind 3; he asks the
// shipwright of the sample scene for the shipyard, whose menu's first row
// opens the new-ship window; kind 3 is pressed and named Ark; the server's
// answers enter the construction scene at ship slot 5 with a stock of four
// parts; the stock is paged by the arrow keys, a part is dragged onto the
// hull and another onto the discard area, a full progress bar is reported,
// a part is commissioned from the player standing near, and the channel
// button and pop-up are used. The gateway checks every request byte for
// byte; frames of the scene are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/picture_fill.h"
#include "testkit/ship_files.h"
#include "testkit/test_paths.h"
#include "travel/shipyard.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ShipConstructionLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();
    CopySample("pic/DorvBoat.mrg");
    CopySample("Dat/ShipItem.dat");
  }
  void TearDown() override {
    if (MenuHandler)
      for (Twb_GrBasic* w : {(Twb_GrBasic*)DoShipItem.get(), (Twb_GrBasic*)BuildStock.get()})
        if (w) MenuHandler->RemoveForm(w);
    DoShipItem.reset();
    BuildStock.reset();
    BuildShip.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The scene with the windows over it, as the client shows it.
  void WriteScene(const std::string& Name) {
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // A drag of the left button from one screen point to another.
  void DragPoints(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) {
    MenuHandler->MouseMove(0, X0, Y0);
    Frame();
    MenuHandler->MouseDown(0, 0, X0, Y0);
    MenuHandler->MouseMove(1, X1, Y1);
    Frame();
    MenuHandler->MouseUp(0, 0, X1, Y1);
  }
  void Key(uint16_t Code) { MenuHandler->KeyDown(Code, 0); }
  static int32_t ItemsLeft() {
    int32_t n = 0;
    for (int32_t k = 0; k < OwnRole->FBagTop[0]; ++k) n += OwnRole->FBag1[k].Present && OwnRole->FBag1[k].ItemId != 0;
    return n;
  }
  static uint16_t SlotCode(int32_t Slot) {
    const TDorv_BuildShip& b = *BuildShip;
    const int32_t page = b.FirstPage + Slot - 1;
    return b.Stock[size_t(page)][b.CurrentEntry[size_t(page)]].Code;
  }
  static TPoint Centre(const TPoint& Corner) { return {Corner.X + 30, Corner.Y + 30}; }
};

TEST_F(ShipConstructionLoopback, AShipIsBuiltFromTheStockAndAPartCommissioned) {
  GatewayProcess gateway(GatewayScenario("ship_construction"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  // Ahsui comes with the materials of ship kind 3 (36).
  ASSERT_TRUE(RunUntil([] {
    return PlayerManager && PlayerManager->IndexOfName("Ahsui") >= 0 && wb_Mans && wb_Mans->FindMan(2000) &&
           OwnRole->CountItem(44019) == 20;
  })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 200000u);  // from the world entry (123)
  EXPECT_EQ(OwnRole->CountItem(44153), 20);
  EXPECT_EQ(OwnRole->CountItem(44152), 10);

  // The shipwright's row opens the shipyard menu, whose first row opens the
  // new-ship window; kind 3 pressed, named Ark and OK order it.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FLifeSkills[FishingSkill].Level == 40; })) << gateway.Output();
  ASSERT_TRUE(AskNpc(Shipwright, ShipyardRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm && Dorv_MainSelForm->FVisible; })) << gateway.Output();
  Press(Dorv_MainSelForm->FLeft + 140, Dorv_MainSelForm->FTop + Dorv_MainSelForm->RowTop(0) + 4);
  ASSERT_TRUE(DoNewBoat);
  EXPECT_EQ(MenuHandler->FModalForm, DoNewBoat.get());
  Press(DoNewBoat->FLeft + DoNewBoat->FRowLeft[2] + 2,
        DoNewBoat->FTop + DoNewBoat->FFirstRowTop + 2 * DoNewBoat->FRowSpacing + 4);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible) << gateway.Output();
  for (char c : std::string("Ark")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_FALSE(DoNewBoat);
  // The pressed OK hides the name dialog once its pressed time is over.
  Later(300);
  Frame();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(TextInputForm->FVisible);
  ASSERT_TRUE(RunUntil([] { return BuildShip && BuildShip->Stock[2][2].Filled == 1 && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ShipBuilding);
  EXPECT_EQ(OwnRole->FMoney, 50000u);
  EXPECT_EQ(ItemsLeft(), 0);
  EXPECT_FALSE(ControlForm->FVisible);
  ASSERT_TRUE(BuildStock);
  EXPECT_EQ(SlotCode(1), 21);
  EXPECT_EQ(SlotCode(2), 40);
  // The stock slots show their parts as soon as the stock arrives.
  WriteScene("ship_construction_entered.png");
  for (const auto& [slot, code] : {std::pair{0, 21}, {1, 40}}) {
    const TPoint inside = Centre(TDorv_BuildShip::StockRects[slot]);
    EXPECT_EQ(BackBuffer->ScanLine(inside.Y)[inside.X], ConstructionPartColour(code, 3)) << "stock slot " << slot + 1;
  }

  // A press on stock slot 1 selects it; the arrows page and step.
  const TPoint slot1 = Centre(TDorv_BuildShip::StockRects[0]);
  DragPoints(slot1.X, slot1.Y, slot1.X, slot1.Y);
  EXPECT_EQ(BuildShip->SelectedSlot, 1);
  EXPECT_EQ(BuildShip->Drag, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(SlotCode(1), 40);
  Key(VK_DOWN);
  EXPECT_EQ(SlotCode(1), 41);
  Key(VK_LEFT);
  EXPECT_EQ(SlotCode(1), 21);

  // The gun room 21 onto hull position 14, the second of the upper row.
  const TPoint hull14 = Centre(TDorv_BuildShip::PositionRects[13]);
  DragPoints(slot1.X, slot1.Y, hull14.X, hull14.Y);
  ASSERT_TRUE(RunUntil([] { return BuildShip->Positions[14].Code == 21 && BuildShip->Drag == 0; }))
      << gateway.Output();
  EXPECT_EQ(SlotCode(1), 22);
  WriteScene("ship_construction_scene.png");
  MenuHandler->MouseMove(0, slot1.X, slot1.Y);
  WriteScene("ship_construction_hint.png");

  // Ship part 22 onto the discard area; then the captain's own part 40 starts
  // in builder slot 1 and its bar fills in 120 seconds.
  DragPoints(slot1.X, slot1.Y, 725, 560);
  ASSERT_TRUE(RunUntil([] { return BuildStock && BuildStock->TimeBars[1] && Flushed(); })) << gateway.Output();
  EXPECT_EQ(BuildShip->Stock[1][1].Filled, 0);
  EXPECT_EQ(BuildShip->OwnMakingSlot, 1);
  Later(121000);
  Frame();
  Frame();
  EXPECT_FALSE(BuildStock->TimeBars[1]);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The making window from the empty builder slot 2: part 21 for Ahsui at 300.
  EXPECT_FALSE(wb_Mans->CollectIdsInView().empty());  // Ahsui stands near
  // Pressed at its left edge: the system buttons stand over its right part.
  const TPoint builder2 = TDorv_BuildShip::BuilderRects[1];
  Press(builder2.X + 5, builder2.Y + 30);
  ASSERT_TRUE(DoShipItem);
  EXPECT_TRUE(BuildShip->MakingOpen);
  // The sample part table lists part 21 on its own row.
  const auto& listed = DoShipItem->Parts;
  const auto row21 = std::find_if(listed.begin(), listed.end(), [](const TShipItemRecord& r) { return r.Code == 21; });
  ASSERT_NE(row21, listed.end());
  const int32_t index21 = int32_t(row21 - listed.begin());
  ASSERT_LT(index21, 13);  // on the first page of the list
  Press(DoShipItem->FLeft + 58, DoShipItem->FTop + 84 + 22 * index21);
  ASSERT_EQ(DoShipItem->Chosen, index21);
  WriteScene("ship_construction_making.png");
  PressMiddle(*DoShipItem->FHireButton);
  ASSERT_TRUE(Dorv_TextInputForm);
  for (char c : std::string("Ahsui")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*Dorv_TextInputForm->FOKButton);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  for (char c : std::string("300")) MenuHandler->CharInput(uint8_t(c));
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(DoShipItem);
  EXPECT_FALSE(BuildShip->MakingOpen);

  // The channel button cycles through channels 0-6; the pop-up's private
  // row opens the whisper input.
  TDorv_DlgButton& channel = *BuildStock->FChannelButton;
  std::vector<int32_t> seen, cycle;
  for (int k = 1; k <= 8; ++k) cycle.push_back((channel.FChannel + k) % 7);
  for (int k = 0; k < 8; ++k) {
    PressMiddle(channel);
    seen.push_back(channel.FChannel);
  }
  EXPECT_EQ(seen, cycle);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, seen.back());
  PressMiddle(*BuildStock->FChannelArrow);
  TDorv_ChannelPop& pop = *BuildStock->FChannelPop;
  ASSERT_TRUE(RunUntil([&] { return pop.FVisible != 0; })) << gateway.Output();
  Press(pop.FLeft + 20, pop.FTop + 14 + 18 + 4);
  EXPECT_EQ(channel.FChannel, 1);
  ASSERT_TRUE(SelectTalkerForm);
  EXPECT_EQ(MenuHandler->FFocused, SelectTalkerForm->FNameEditor);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
