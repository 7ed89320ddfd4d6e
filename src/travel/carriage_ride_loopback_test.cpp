// Riding the public vehicles end to end: the headless stage on the test clock
// against the local test gateway playing "carriage_ride". A ticket bought at
// station 1's office (a press on the ticket seller), carriage 103 boarded
// through the boarding window, ridden to station 10 and left through the
// alight question, ferry 501 ridden with the passenger ship panel, and
// station 2's timetable read (a press on the timetable keeper). Frames of the ticket
// window, the boarding window, the passenger panel and the timetable are
// written under the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/contest_npcs.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "text/CommonIni.h"
#include "testkit/window_loopback.h"
#include "travel/carts.h"
#include "travel/service_windows.h"
#include "travel/ship_windows.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

class CarriageRideLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    // The sample map 1000 with its ground textures and the station NPCs'
    // scripts, the sample route files, the interior scenes and the vehicles'
    // pictures among the sample figures.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "Dat/CartSta.dat", "Dat/CartRoot.dat", "Dat/CartPath.dat"})
      CopySample(name);
    UseSampleScripts();
    // The ticket's row puts it in bag 3 and prices the tickets.
    UseSampleItems();
  }
  void TearDown() override {
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The map and the windows as the client shows them; build/<preset>/Name
  // when named.
  void WriteScene(const std::string& Name = std::string()) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
    if (!Name.empty()) WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The mouse on the vehicle where it is drawn; false when no point above
  // its place hands the press to it.
  bool PointAtCart(const TDorv_Cart& Cart) {
    for (int32_t dy = -10; dy >= -60; dy -= 5)
      for (int32_t dx = -30; dx <= 30; dx += 10) {
        FMouseX = Cart.FX - MapCtrl->FViewLeft + dx, FMouseY = Cart.FY - MapCtrl->FViewTop + dy;
        MenuHandler->MouseMove(0, FMouseX, FMouseY);
        WriteScene();
        if (MenuHandler->FHovered.MapObject() == &Cart) return true;
      }
    return false;
  }
  // A press on the map where nothing lies.
  void PressGround() {
    Later(300);
    MenuHandler->MouseMove(0, 700, 120);
    WriteScene();
    ASSERT_TRUE(MenuHandler->FHovered.Empty());
    MenuHandler->MouseDown(0, 0, 700, 120);
    MenuHandler->MouseUp(0, 0, 700, 120);
  }
  void PressCart(const TDorv_Cart& Cart) {
    ASSERT_TRUE(PointAtCart(Cart));
    MenuHandler->MouseDown(0, 0, FMouseX, FMouseY);
    MenuHandler->MouseUp(0, 0, FMouseX, FMouseY);
  }
  // A button pressed after its last press's frame ended.
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
    MenuHandler->FlushQueues();
  }
  // Row Band of a list pop-up's rows (20 pixels apart from 10 below its top).
  void PressRow(const Twb_GrBasic& Pop, int32_t Band) {
    Press(Pop.FLeft + 40, Pop.FTop + 10 + 20 * Band + 5);
    MenuHandler->FlushQueues();
  }
  void Say(const std::string& Text) {
    Later(2600);
    ControlForm->FChannelButton->FChannel = 2;
    ControlForm->FChatInput->SetText(Text);
    ControlForm->SendChatLine();
  }
  static TDorv_Cart* Cart(int32_t Id) { return CartManager ? CartManager->GetCart(CartManager->IndexOfCart(Id)) : nullptr; }
  int32_t FMouseX = 0, FMouseY = 0;
};

}  // namespace

TEST_F(CarriageRideLoopback, ATicketACarriageAFerryAndTheTimetable) {
  GatewayProcess gateway(GatewayScenario("carriage_ride"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 100000u);
  ASSERT_EQ(uint16_t(OwnRole->FBag3[0].ItemId), 38001);

  // Station 1's ticket office, opened by a press on its seller: route 1,
  // its last stop, one person.
  GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
  ASSERT_TRUE(PressName(Npc(TicketSeller)));
  ASSERT_TRUE(RunUntil([] { return Dorv_CartTicket != nullptr; })) << gateway.Output();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Dorv_CartTicket);
  TDorv_CartTicket& ticket = *Dorv_CartTicket;
  // On the simplified display only the background has a variant of its own.
  ASSERT_EQ(ChineseType, 0);
  EXPECT_EQ(ticket.FPicture, MenuPictureNumber("ctg001s"));
  EXPECT_EQ(ticket.FBuyButton->FPicture, MenuPictureNumber("Ctg004"));
  EXPECT_EQ(ticket.FCancelButton->FPicture, MenuPictureNumber("Ctg005"));
  EXPECT_GE(ticket.FCancelButton->FPicture, 0);
  EXPECT_EQ(ticket.FRoutePop->FRows.size(), 4u);
  PressButton(*ticket.FRouteDrop);
  PressRow(*ticket.FRoutePop, 0);
  ASSERT_EQ(ticket.ChosenRoute(), 1);
  PressButton(*ticket.FDestinationDrop);
  for (int32_t i = 0; i < 3; ++i) PressButton(*ticket.FDestinationPop->FDownButton);
  EXPECT_EQ(ticket.FDestinationPop->FTopRow, 3);
  PressRow(*ticket.FDestinationPop, 5);
  EXPECT_EQ(ticket.FDestinationPop->FTag, 8);
  PressButton(*ticket.FPersonsDrop);
  WriteScene("carriage_ticket.png");
  PressRow(*ticket.FPersonsPop, 0);
  EXPECT_EQ(ticket.FPrice, 9 * ItemRow(38001).Price);
  PressButton(*ticket.FBuyButton);
  EXPECT_FALSE(Dorv_CartTicket);
  ASSERT_TRUE(RunUntil([] { return Cart(103) && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("买票成功"));

  // While the carriage waits, station 2's timetable, opened by a press on
  // its keeper beside the dock: route 1 at 丑.
  Later(1000);  // past the gap an NPC keeps between two presses
  ASSERT_TRUE(PressName(Npc(TimetableKeeper)));
  ASSERT_TRUE(RunUntil([] { return Dorv_CartSchedule != nullptr; })) << gateway.Output();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Dorv_CartSchedule);
  TDorv_CartSchedule& board = *Dorv_CartSchedule;
  PressButton(*board.FDropButton);
  ASSERT_TRUE(board.FPop->FVisible);
  Press(board.FPop->FLeft + 20, board.FPop->FTop + 15);
  MenuHandler->FlushQueues();
  ASSERT_EQ(board.FTimeRows.size(), 10u);
  EXPECT_EQ(board.FHighlight, 3);
  EXPECT_EQ(board.FTimeRows[2], GB("约 丑时 2 刻"));
  WriteScene("carriage_timetable.png");
  PressButton(*board.FCloseButton);
  EXPECT_FALSE(Dorv_CartSchedule);

  // Carriage 103 at station 1: the boarding window, its last row, OK.
  TDorv_Cart& carriage = *Cart(103);
  PressCart(carriage);
  ASSERT_TRUE(Dorv_CartGoal);
  TDorv_CartGoal& goal = *Dorv_CartGoal;
  EXPECT_EQ(goal.FDestinations.size(), 9u);
  PressButton(*goal.FDropButton);
  for (int32_t i = 0; i < 3; ++i) PressButton(*goal.FPop->FDownButton);
  WriteScene("carriage_boarding.png");
  PressRow(*goal.FPop, 5);
  EXPECT_EQ(goal.FPop->FTag, 8);
  PressButton(*goal.FOKButton);
  EXPECT_FALSE(Dorv_CartGoal);
  EXPECT_EQ(CartManager->FBoardingPending, 1);
  // While the request waits a second press does nothing.
  PressCart(carriage);
  EXPECT_FALSE(Dorv_CartGoal);

  // Seated and away east: a press on it shows its interior with the two
  // vehicle buttons; the view switch goes back outside, a second press in.
  ASSERT_TRUE(RunUntil([&] { return OwnRole->FCartId == 103 && carriage.FMoving == 1 && Flushed(); }))
      << gateway.Output();
  EXPECT_EQ(CartManager->FBoardingPending, 0);
  Later(0);
  Later(1000);
  // A seated passenger stays seated: a press on the ground sends no walk.
  const uint32_t lastWalk = StageCtrl->FLastMoveSent;
  PressGround();
  PressCart(carriage);
  EXPECT_EQ(StageCtrl->FLastMoveSent, lastWalk);
  EXPECT_EQ(CartManager->FInsideView, 1);
  MenuHandler->FlushQueues();
  ASSERT_EQ(CartSwitchButton->FVisible, 1);
  PressButton(*CartSwitchButton);
  EXPECT_EQ(CartManager->FInsideView, 0);
  EXPECT_EQ(CartLeaveButton->FVisible, 0);
  PressCart(carriage);
  ASSERT_EQ(CartManager->FInsideView, 1);
  // The alight button on the way: not yet.
  PressButton(*CartLeaveButton);
  EXPECT_TRUE(Noticed("还未靠站请稍候"));
  // Docked at station 10: the alight button asks, and OK asks to get off.
  Say("arrive");
  ASSERT_TRUE(RunUntil([&] { return carriage.FDocked == 1 && carriage.FStation == 10 && Flushed(); }))
      << gateway.Output();
  PressButton(*CartLeaveButton);
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要在此站下车？"));
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_EQ(CartManager->FInsideView, 0);

  // Off, and aboard ferry 501: the passenger panel in place of the control
  // panel; its commands send nothing.
  ASSERT_TRUE(RunUntil([] { return BoatMenuTemp && OwnRole->FCartId == 501 && Flushed(); })) << gateway.Output();
  MenuHandler->FlushQueues();
  EXPECT_EQ(ControlForm->FVisible, 0);
  EXPECT_EQ(BoatMenuTemp->FVisible, 1);
  for (int32_t n = 1; n <= 8; ++n) PressButton(*BoatMenuTemp->FButtons[n]);
  // Aboard the ferry, too.
  PressGround();
  EXPECT_EQ(StageCtrl->FLastMoveSent, lastWalk);
  // Resting on the position icon opens the position pop-up.
  MenuHandler->MouseMove(0, 510, 485);
  WriteScene();
  Later(400);
  WriteScene();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(BoatMenuTemp->FWorkerPop->FVisible);
  WriteScene("carriage_passenger_panel.png");
  // A line typed into the panel goes out as the control panel's.
  Later(2600);
  ControlForm->FChannelButton->FChannel = 2;
  BoatMenuTemp->FChatEditor->SetText("sail");
  BoatMenuTemp->ChatEnter();
  ASSERT_TRUE(RunUntil([] { return !BoatMenuTemp && OwnRole->FCartId == 0 && Flushed(); })) << gateway.Output();
  MenuHandler->FlushQueues();
  EXPECT_EQ(ControlForm->FVisible, 1);
  // Off at port 16's pier on the lake's west shore.
  EXPECT_EQ(OwnMan()->FPosX, 2440);
  EXPECT_EQ(OwnMan()->FPosY, 2700);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
