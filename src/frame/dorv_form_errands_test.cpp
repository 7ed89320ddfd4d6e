// The own child's lists of the shared list window: the guardian, the
// errand list's quantities against the child's load and the errand sent
// with its route, and the resources' place.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "items/wb_iteminfo.h"
#include "shell/list_sources.h"
#include "shell/tables/item_table.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"

namespace {

constexpr uint16_t Rice = 700, Iron = 701;

class ChildErrands : public ItemWindowsFixture {
protected:
  ChildErrands() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    ServerListWindow = Dorv_Form.get();
    ChildManager = std::make_unique<TDorv_ChildManager>();
    ChildManager->FOwnChild =
        ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(OwnPlayerId())));
    Item(Rice, 30, "米").Weight = 5;
    Item(Iron, 30, "铁").Weight = 1;
    FSavedSources = ServerListSources;
    ServerListSources.ListedItems = [] { return std::vector<uint16_t>{Rice, Iron}; };
    ServerListSources.ItemName = [](uint16_t Code) { return ItemName(Code); };
  }
  ~ChildErrands() override {
    ServerListSources = FSavedSources;
    ChildManager.reset();
    ServerListWindow = nullptr;
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  // Row Row of the open errand list chosen and Count typed.
  void Ask(int32_t Row, int32_t Count) {
    W().OnChoose(Row);
    ASSERT_TRUE(TextInputForm->FOnNumber.Call);
    TextInputForm->FOnNumber(true, Count);
  }
  TServerListSources FSavedSources;
};

TEST_F(ChildErrands, QuantitiesAreCheckedAgainstTheChildsLoad) {
  OpenServerListPopup(255, 111, std::string());
  ASSERT_EQ(W().Rows.size(), 2u);
  EXPECT_FALSE(W().CloseOnChoose);
  W().OnChoose(1);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入购买「米」物品的数量"));
  TextInputForm->FOnNumber(true, 10);  // 10 x 5 = the load of 50
  EXPECT_EQ(W().Rows[0], PadRight(GB("米"), 20) + PadLeft("10", 10));
  Ask(2, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间或负重不足")});
  Ask(2, 0);  // 0 is a quantity
  EXPECT_EQ(W().Rows[1], PadRight(GB("铁"), 20) + PadLeft("0", 10));
  Ask(2, 51);
  Ask(2, -1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("数量过多"), GB("数量过多")}));
  // The other row's quantity no longer counts once it is cleared.
  W().Button2.OnClick();
  EXPECT_EQ(W().Rows[0], PadRight(GB("米"), 20) + PadLeft("0", 10));
  Ask(2, 50);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(W().FVisible);
}

// A hovered row shows the piece with the full charges of its kind.
TEST_F(ChildErrands, AHoveredRowShowsThePieceWithItsFullCharges) {
  InstallListSources();
  ServerListSources.ListedItems = [] { return std::vector<uint16_t>{Rice, Iron}; };
  Item(Iron, 30, "铁").FullCharges = 7;
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemInfoForm.get());
  OpenServerListPopup(255, 111, std::string());
  const TPoint p = W().RowPoint(1, 1);
  MenuHandler->FMouseX = p.X + 2;
  MenuHandler->FMouseY = p.Y + 2;
  W().PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, Iron);
  EXPECT_EQ(ItemInfoForm->FCharges, 7);
  MenuHandler->RemoveForm(ItemInfoForm.get());
  ItemInfoForm.reset();
}

TEST_F(ChildErrands, TheErrandSendsTheRoutesStartAndTheChosenRows) {
  SceneCtrl->FRouteMap = 9804;  // counts as city 7000
  OpenServerListPopup(255, 111, std::string());
  Ask(2, 3);
  W().Button1.OnClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A4 0E DB 02 01 BD 02 03 00")});
  EXPECT_EQ(ChildManager->FRouteCodes[0], 731);
  EXPECT_FALSE(W().FVisible);
  // Nothing chosen only closes.
  OpenServerListPopup(255, 111, std::string());
  W().Button1.OnClick();
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(W().FVisible);
  // Without an own child the list asks nothing.
  ChildManager->FOwnChild = nullptr;
  OpenServerListPopup(255, 111, std::string());
  TextInputForm->FPrompt.clear();
  W().OnChoose(1);
  EXPECT_TRUE(TextInputForm->FPrompt.empty());
}

TEST_F(ChildErrands, TheGuardianAndTheResourcesPlace) {
  // These lists close when a row is chosen, then answer.
  const auto choose = [this](uint8_t Kind, uint8_t Sub, int32_t Row) {
    OpenServerListPopup(Kind, Sub, std::string());
    ASSERT_TRUE(W().Shown && W().CloseOnChoose);
    W().Close();
    W().OnChoose(Row);
  };
  choose(191, 64, 2);
  choose(255, 120, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你没有保险箱")});
  choose(255, 120, 2);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("A4 04 02"), Hex("A4 1E 01")}));
}

}  // namespace
