// The shipyard and the harbour end to end: the headless stage on the test
// clock against the local test gateway playing "shipyard". The character
// enters the harbour town 66 with ten pieces of timber in the bag and asks
// the shipwright of the sample town for each menu: the supply harbour's
// menu, the shipyard, whose new boat is ordered, then a rebuild list, the
// consign choice and the consign list, the empty ship market, and, aboard
// his own ship, the supply before setting sail: food and shells added, too
// few sailors. Every
// press goes where the window shows its row or button; the gateway checks
// every request byte for byte. Frames of the menus, the lists, the order and
// the supply are written under the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/test_paths.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/dorv_textinput.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr int32_t CaptainId = 1000;

class ShipyardLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleItems();
    UseSampleScripts();
  }
  void TearDown() override {
    for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(Dorv_MainSelForm.get()), static_cast<Twb_GrBasic*>(SelReBuildShip.get()),
                           static_cast<Twb_GrBasic*>(DoNewBoat.get()), static_cast<Twb_GrBasic*>(SeaSupply.get()),
                           static_cast<Twb_GrBasic*>(InvitManGetOnShip.get())})
      if (w && MenuHandler) MenuHandler->RemoveForm(w);
    Dorv_MainSelForm.reset();
    SelReBuildShip.reset();
    DoNewBoat.reset();
    SeaSupply.reset();
    InvitManGetOnShip.reset();
    BuildShip.reset();
    CtrlBoat.reset();
    BoatManager.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // A press on the text of row Row of the open menu.
  void PressMenuRow(int32_t Row) {
    const TDorv_MainSelForm& m = *Dorv_MainSelForm;
    Press(m.FLeft + 140, m.FTop + m.RowTop(Row) + 5);
  }
  void PressListRow(int32_t Row) { Press(SelReBuildShip->FLeft + 30, SelReBuildShip->FTop + 80 + 25 * (Row - 1) + 5); }
  // A press on row Row (1-based) of the shared list window, the modal
  // window: rows start TextTop below its top, LineHeight apart, each centred.
  void PressListWindowRow(int32_t Row) {
    ASSERT_TRUE(ServerListWindow && ServerListWindow->Shown);
    ASSERT_EQ(ServerListWindow->RowLeft, 0);
    const Twb_Form* w = MenuHandler->FModalForm;
    ASSERT_TRUE(w);
    const int32_t width = 8 * int32_t(ServerListWindow->Rows[size_t(Row - 1)].size());
    Press(w->FLeft + (w->FWidth - width) / 2 + 4,
          w->FTop + ServerListWindow->TextTop + ServerListWindow->LineHeight * (Row - 1) + 5);
    EXPECT_FALSE(ServerListWindow->Shown);
  }
};

TEST_F(ShipyardLoopback, OrderRebuildConsignMarketAndSupply) {
  GatewayProcess gateway(GatewayScenario("shipyard"));
  ASSERT_TRUE(EnteredWorld(gateway, 66));
  ASSERT_TRUE(RunUntil([] { return OwnRole->FLifeSkills[FishingSkill].Level == 20; })) << gateway.Output();
  ASSERT_EQ(OwnRole->FMoney, 300000u);
  ASSERT_TRUE(OwnRole->CompareItemCount(44155, 0, 10));  // the timber, from the world entry

  // The harbour menu of a supply harbour, closed by its button.
  ASSERT_TRUE(AskNpc(Shipwright, SupplyHarbourRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(Dorv_MainSelForm->FSubKind, 4);
  WriteFrame("shipyard_menu_harbour4.png");
  PressMiddle(*Dorv_MainSelForm->FCloseButton);
  EXPECT_FALSE(Dorv_MainSelForm);

  // The shipyard's new ship: the boat, named Boat.
  ASSERT_TRUE(AskNpc(Shipwright, ShipyardRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm != nullptr; })) << gateway.Output();
  PressMenuRow(0);
  ASSERT_TRUE(DoNewBoat);
  const TDorv_DoNewBoat& order = *DoNewBoat;
  MenuHandler->MouseMove(0, order.FLeft + order.FRowLeft[0] + 4, order.FTop + 95);
  WriteFrame("shipyard_order.png");
  EXPECT_EQ(order.FShown, 1);
  Press(order.FLeft + order.FRowLeft[0] + 4, order.FTop + 95);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  TextInputForm->FEditor->SetText("Boat");
  PressMiddle(*TextInputForm->FOKButton);

  // The rebuild list; the first ship rebuilt with exactly 10000.
  ASSERT_TRUE(RunUntil([] { return SelReBuildShip && OwnRole->FMoney == 10000 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(SelReBuildShip->FMode, 1);
  WriteFrame("shipyard_ship_list.png");
  PressListRow(1);
  EXPECT_FALSE(SelReBuildShip);

  // The harbour of map 66 consigns: the choice, the list, the price.
  ASSERT_TRUE(AskNpc(Shipwright, HarbourRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(Dorv_MainSelForm->FSubKind, 5);
  WriteFrame("shipyard_menu_harbour5.png");
  PressMenuRow(4);
  EXPECT_FALSE(Dorv_MainSelForm);
  ASSERT_TRUE(ServerListWindow && ServerListWindow->Shown);
  PressListWindowRow(1);
  ASSERT_TRUE(RunUntil([] { return SelReBuildShip && Flushed(); })) << gateway.Output();
  EXPECT_EQ(SelReBuildShip->FMode, 7);
  PressListRow(2);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  TextInputForm->FEditor->SetText("12000000");
  PressMiddle(*TextInputForm->FOKButton);
  EXPECT_FALSE(SelReBuildShip);

  // The market, empty, and left.
  ASSERT_TRUE(AskNpc(Shipwright, HarbourRow));
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm != nullptr; })) << gateway.Output();
  PressMenuRow(4);
  PressListWindowRow(2);
  ASSERT_TRUE(RunUntil([] { return Dorv_MainSelForm && Dorv_MainSelForm->FKind == 3 && Flushed(); }))
      << gateway.Output();
  EXPECT_TRUE(Dorv_MainSelForm->FRows.empty());
  PressMiddle(*Dorv_MainSelForm->FCloseButton);
  EXPECT_FALSE(Dorv_MainSelForm);

  // Aboard his own kind-3 ship, the captain's supply before setting sail:
  // 49 sailors are too few.
  ASSERT_TRUE(RunUntil([] { return SeaSupply && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(BoatManager && CtrlBoat);
  EXPECT_EQ(BoatManager->OwnShipId, CaptainId);
  EXPECT_EQ(CtrlBoat->FShipKind, 3);
  EXPECT_EQ(SeaSupply->FMode, 1);
  EXPECT_EQ(SeaSupply->FEditors[2]->FText, "49");
  WriteFrame("shipyard_supply.png");
  // No message tells the own ship's rooms: plus adds what the player asks
  // and the server decides.
  PressMiddle(*SeaSupply->FPlusButtons[1]);
  PressMiddle(*SeaSupply->FPlusButtons[3]);
  EXPECT_EQ(SeaSupply->FEditors[1]->FText, "200");
  EXPECT_EQ(SeaSupply->FEditors[3]->FText, "10");
  EXPECT_FALSE(Noticed("粮食已超载，上限是0"));
  PressMiddle(*SeaSupply->FOKButton);
  EXPECT_FALSE(SeaSupply);
  EXPECT_TRUE(Noticed("水手数不足(或水手室不够)，最小需要50"));
  ASSERT_TRUE(RunUntil(&WorldLoopback::Flushed));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
