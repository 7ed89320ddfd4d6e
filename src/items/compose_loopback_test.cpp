// Composition end to end: the headless stage against the local test gateway
// on the scenario "compose". After the world entry the gateway gives the tool
// box 45017 and four iron ores and sets shen 100. A right press on the tool
// box in the inventory opens the composition window listing 28063; the row
// and Compose send recipe 2 and close it; reopened, Auto asks for the two
// pieces the ores allow, OK composes once at once and once after the
// composition cursor's 2500 ms; the server's refusal (26/41) ends the loop.
// Frames of the choice window with its list open and of the composition
// window with a selected row are written to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "frame/dorv_form.h"
#include "items/ComChoose.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/gateway_process.h"
#include "testkit/recipe_writer.h"
#include "testkit/window_loopback.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t ToolBox = 45017, Ore = 44151, Box = 28063;

class ComposeLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    if (ComChooseForm1 && MenuHandler) MenuHandler->RemoveForm(ComChooseForm1.get());
    if (ComChooseForm2 && MenuHandler) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    ComPos.reset();
    WindowLoopback::TearDown();
  }
  // A right press on the inventory cell that shows Code.
  void RightPressCell(uint16_t Code) {
    ItemForm->FTag = 3;
    ItemForm->TabClick();
    for (Twb_ItemImage* cell : ItemForm->FCells) {
      const int32_t slot = ItemForm->CellSlot(cell->FTag);
      if (uint16_t(OwnRole->FBag3[slot].ItemId) != Code) continue;
      const TRect r = cell->ScreenRect();
      MenuHandler->MouseMove(0, r.Left + 5, r.Top + 5);
      Frame();
      MenuHandler->MouseDown(1, 0, r.Left + 5, r.Top + 5);
      MenuHandler->MouseUp(1, 0, r.Left + 5, r.Top + 5);
      return;
    }
    ADD_FAILURE() << "no cell shows " << Code;
  }
  // Opens the inventory and uses the tool box; the window lists 28063.
  void OpenWithTheToolBox() {
    MenuHandler->ShowForm(ItemForm.get());
    ItemForm->Open();
    MenuHandler->FlushQueues();
    RightPressCell(ToolBox);
    MenuHandler->FlushQueues();
  }
  // A press on row 0 of the recipe list.
  void PressFirstRow() {
    const TRect list = ComChooseForm2->FRecipeList->ScreenRect();
    Press(list.Left + 15, list.Top + 12);
    Frame();
  }
};

TEST_F(ComposeLoopback, ComposeOnceThenAutomaticallyUntilTheServerRefuses) {
  ScopedItemKinds kinds({{ToolBox, 30}, {Ore, 18}, {Box, 20}});
  ItemTable[ItemCodeMap[Box]].Name.Assign(GB("铁盒"));
  const std::string scenario = GatewayScenario("compose");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  // The shared dialog was made before the sample pictures came: its buttons
  // take theirs now, as the program's would at its making.
  OKCancelForm->FOKButton->FPicture = MenuPictureNumber("yes001");
  OKCancelForm->FCancelButton->FPicture = MenuPictureNumber("yes002");
  WriteRecipeFile({MakeRecipe(27001, {{Ore, 1}}, {{190015, 5}}), MakeRecipe(Box, {{Ore, 2}})});
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(Ore) == 4 && OwnRole->FShen == 100; }))
      << gateway.Output();

  // The tool box opens the window on its category; nothing is sent.
  OpenWithTheToolBox();
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(uint16_t(ComChooseForm2->FCategory), ToolBox);
  ASSERT_EQ(ComChooseForm2->ProductCount(), 1);
  EXPECT_EQ(ComChooseForm2->FProducts[0], Box);
  EXPECT_TRUE(Flushed());
  PressFirstRow();
  EXPECT_EQ(ComChooseForm2->FProductCode, Box);
  WriteFrame("composition_window.png");

  // Compose: recipe 2, and the window closes.
  Press(ComChooseForm2->FComposeButton->ScreenRect());
  EXPECT_FALSE(ComChooseForm2);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Reopened: Auto asks for the two pieces the four ores make.
  TickClock += 2000;
  OpenWithTheToolBox();
  ASSERT_TRUE(ComChooseForm2);
  PressFirstRow();
  Press(ComChooseForm2->FAutoButton->ScreenRect());
  MenuHandler->FlushQueues();
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt,
            GB("目前身上有2份原料可以合成「铁盒」，你是否要系统自动帮你逐一合成？"));
  Press(OKCancelForm->FOKButton->ScreenRect());
  EXPECT_TRUE(ComChooseForm2->FAutoOn);
  EXPECT_EQ(MouseCursor->FShape, 48);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The composition cursor's busy period: the next step comes after it.
  Later(2400);
  EXPECT_TRUE(Flushed());
  Later(200);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  // The refusal ends the loop; no step follows.
  ASSERT_TRUE(RunUntil([] { return !ComChooseForm2->FAutoOn; })) << gateway.Output();
  EXPECT_TRUE(Noticed("等级或原料不够,无法合成"));
  for (int i = 0; i < 3; ++i) Later(2600);
  EXPECT_TRUE(Flushed());
  EXPECT_FALSE(MouseCursor->FLocked);
  // The gateway watches 3 s of its own time for a stray composition.
  const auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(3200);
  ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() > quiet; }));
  PressMiddle(*ComChooseForm2->FCloseButton);
  MenuHandler->FlushQueues();

  // The choice window of the armour tools, its list open.
  ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
  MenuHandler->AddForm(ComChooseForm1.get());
  ComChooseForm1->FillClasses(45006);
  MenuHandler->ShowForm(ComChooseForm1.get());
  MenuHandler->FlushQueues();
  Press(ComChooseForm1->FDropButton->ScreenRect());
  EXPECT_TRUE(ComChooseForm1->FDropOpen);
  WriteFrame("composition_choice_window.png");
  Later(300);
  PressMiddle(*ComChooseForm1->FCancelButton);
  MenuHandler->FlushQueues();

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
