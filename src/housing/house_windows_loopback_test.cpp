// The house windows end to end: the headless stage against the local test
// gateway on the scenario "house_windows". On the first floor of his house
// the player opens the house attributes from the command menu and lets the
// house to another player in two inputs; the house tax command asks for
// the own plots and shows the tax menu; a rental offer is accepted; the
// loan payment is refused for want of money and cancelled. Frames
// of the attributes, input and offer windows and of the six house menus are
// written under the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_player.h"

namespace {

class HouseWindowsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    // The player types on a simplified-Chinese desktop: GB reaches the
    // editors as typed.
    FLocale = ThreadLocaleId();
    SetThreadLocaleId(2052);
  }
  void TearDown() override {
    HomeAttForm.reset();
    PelkInPutForm.reset();
    PelkPickUpForm.reset();
    PelkTradeAnsForm.reset();
    PelkOkCancelForm.reset();
    MainRole.reset();
    WindowLoopback::TearDown();
    SetThreadLocaleId(FLocale);
  }
  // Typed into the focused editor, byte by byte.
  void Type(const std::string& Text) {
    for (char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  uint32_t FLocale = 0;
};

TEST_F(HouseWindowsLoopback, LetTheHouseAskTheTaxMenuAndAcceptARental) {
  // The looks first: the windows take their pictures when they are made.
  UseSampleItems();
  GatewayProcess gateway(GatewayScenario("house_windows"));
  ASSERT_TRUE(EnteredWorld(gateway, 21000));
  ASSERT_TRUE(RunUntil([] {
    return SceneCtrl->FMapNo == 23009 && HomeHandle && HomeHandle->FOwnerId == 1001 && PlayerManager &&
           PlayerManager->IndexOf(7001) >= 0;
  })) << gateway.Output();
  // Furniture items in the bag, so that the list shows some.
  for (uint16_t code : {49501, 49503, 49506, 49510, 49522}) OwnRole->AddItem(code, 0, 0, 0);

  // The house attributes command (tab 2, cell 29).
  RunMenuCell(2, 29);
  ASSERT_TRUE(HomeAttForm) << gateway.Output();
  EXPECT_EQ(HomeAttForm->Title(), "Hero" + GB("的家"));
  EXPECT_EQ(HomeHandle->FStyleName, GB("村庄小房子"));
  WriteFrame("house_attributes.png");
  EXPECT_EQ(HomeAttForm->FurnitureCount, 5);
  PressMiddle(*HomeAttForm->FRentButton);
  ASSERT_TRUE(PelkInPutForm);
  Type(GB("甲一"));
  WriteFrame("house_input.png");
  PressMiddle(*PelkInPutForm->FOkButton);
  Frame();
  ASSERT_TRUE(PelkInPutForm);
  EXPECT_EQ(HomeHandle->FInputMode, 3);
  Type("5000");
  PressMiddle(*PelkInPutForm->FOkButton);
  EXPECT_FALSE(PelkInPutForm);
  PressMiddle(*HomeAttForm->FCloseButton);
  EXPECT_FALSE(HomeAttForm);
  Frame();

  // The house tax command (tab 2, cell 30): the own plots asked for, the
  // tax menu with the house's row.
  RunMenuCell(2, 30);
  ASSERT_TRUE(RunUntil([] { return PelkPickUpForm && PelkPickUpForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(HomeHandle->FMenuKind, 4);
  EXPECT_EQ(PelkPickUpForm->HouseCount, 1);
  EXPECT_EQ(PelkPickUpForm->OptionAt(300 + 20, 200 + 47), 1);
  WriteFrame("house_menu_4.png");
  PressMiddle(*PelkPickUpForm->FCancelButton);
  EXPECT_FALSE(PelkPickUpForm);
  Frame();

  // The door opened from the attributes window.
  RunMenuCell(2, 29);
  ASSERT_TRUE(HomeAttForm);
  PressMiddle(*HomeAttForm->FOpenDoorButton);
  PressMiddle(*HomeAttForm->FCloseButton);
  EXPECT_FALSE(HomeAttForm);
  ASSERT_TRUE(RunUntil([] { return Noticed("你已经把1楼房子的门打开"); })) << gateway.Output();

  // The rental offer: the address in red, accepted.
  ASSERT_TRUE(RunUntil([] { return PelkTradeAnsForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(PelkTradeAnsForm->OffererName, GB("甲一"));
  EXPECT_EQ(PelkTradeAnsForm->OfferAddress, PlotTableRow(PlotTableIndex(21000, 5)).Address);
  WriteFrame("house_offer.png");
  PressMiddle(*PelkTradeAnsForm->FOkButton);
  EXPECT_FALSE(PelkTradeAnsForm);
  EXPECT_EQ(OwnRole->FMoney, 0u);
  EXPECT_EQ(HomeHandle->FPlots[0].TenantId, 1001u);

  // The other five menus, for a person to look at.
  for (uint8_t kind : {0, 1, 2, 3, 5}) {
    HomeHandle->FMenuKind = kind;
    OpenHouseMenu();
    WriteFrame("house_menu_" + std::to_string(kind) + ".png");
    PelkPickUpForm->Close();
    Frame();
  }

  // The loan payment refused for want of money: the confirmation stays on
  // the screen past its buttons' pressed time and holds the presses until
  // Cancel closes it; the attributes window beneath takes them again.
  RunMenuCell(2, 29);
  ASSERT_TRUE(HomeAttForm);
  PressMiddle(*HomeAttForm->FLoanButton);
  ASSERT_TRUE(PelkOkCancelForm);
  PressMiddle(*PelkOkCancelForm->FOkButton);
  EXPECT_TRUE(Noticed("你的金钱不足, 缴贷失败"));
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    Later(150);
  }
  ASSERT_TRUE(PelkOkCancelForm);
  EXPECT_TRUE(PelkOkCancelForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, PelkOkCancelForm.get());
  PressMiddle(*PelkOkCancelForm->FCancelButton);
  EXPECT_FALSE(PelkOkCancelForm);
  Frame();
  PressMiddle(*HomeAttForm->FCloseButton);
  EXPECT_FALSE(HomeAttForm);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
