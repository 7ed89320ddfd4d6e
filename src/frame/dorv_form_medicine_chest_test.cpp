// The medicine box's list of the shared list window, opened from the
// medicine box menu and answered by clicks and the number input.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/list_sources.h"
#include "shell/tables/item_table.h"
#include "testkit/scoped_item_table.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class HerbList : public SectFixture {
protected:
  HerbList() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    InstallListSources();
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{800, 100, "人参"},
                                          {801, 101, "当归"}}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
    }
    OwnRole->AddToChest(801, 2);
    OwnRole->AddToChest(800, 1);
  }
  ~HerbList() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    ItemInfoForm.reset();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  void Click(int32_t Row, bool Right = false) {
    const TPoint p = W().RowPoint(Row - 1, Row - 1);
    if (Right) W().RightMouseDown(0, p.X + 2, p.Y + 2);
    else W().MouseDown(0, p.X + 2, p.Y + 2);
  }
  // The medicine box menu's second row: the box's list.
  void Open() {
    OpenServerListPopup(255, 102, std::string());
    Click(2);
    ASSERT_EQ(W().Rows.size(), 2u);
    Sent();
  }
  ScopedItemTable Items;
};

// Herbs go one at a time, the row showing what the box will hold; the
// right click asks how many and more than the box holds takes them all.
// The list stays open and modal.
TEST_F(HerbList, HerbsAreTakenOneAtATimeOrByTheNumberAsked) {
  Open();
  EXPECT_EQ(W().Rows[0], PadRight(GB("人参"), 12) + "x 1");
  Click(2);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("98 99 21 03 01 00")});
  EXPECT_EQ(W().Rows[1], PadRight(GB("当归"), 12) + "x 1");
  Click(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("98 99 20 03 01 00")});
  ASSERT_EQ(W().Rows.size(), 1u);
  EXPECT_TRUE(W().FVisible);
  // The box itself changes when the server answers: it still holds two.
  Click(1, true);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要提领「当归」的数量") + "(1..2)");
  TextInputForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  Click(1, true);
  TextInputForm->FEditor->SetText("1");
  TextInputForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("98 99 21 03 01 00")});
  EXPECT_EQ(W().Rows[0], PadRight(GB("当归"), 12) + "X1");
  Click(1, true);
  TextInputForm->FEditor->SetText("99");
  TextInputForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("98 99 21 03 02 00")});
  EXPECT_TRUE(W().Rows.empty());
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
}

// A herb the box no longer holds (the server answered meanwhile) takes
// nothing; the hovered herb shows its panel.
TEST_F(HerbList, AHerbGoneFromTheBoxTakesNothingAndTheHoveredOneShowsItsPanel) {
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  Open();
  OwnRole->TakeFromChest(800, 1);
  Click(1);
  Click(1, true);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(W().Rows.size(), 2u);
  const TPoint p = W().RowPoint(1, 1);
  MenuHandler->FMouseX = p.X + 2;
  MenuHandler->FMouseY = p.Y + 2;
  W().PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, 801);
}

}  // namespace
