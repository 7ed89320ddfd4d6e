// The choice handlers of the command menu and the inventory: the ancient
// weapon's attribute, the special item box's pieces with their delayed
// information panel and the doubling material's question.
#include "items/command_choices.h"

#include <gtest/gtest.h>

#include "frame/dorv_form.h"
#include "items/wb_iteminfo.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_man.h"

namespace {

// Gives each test a fresh shared list window, registered with the menu handler, and a fixed clock
// to count delays from.
class CommandChoices : public ItemWindowsFixture {
protected:
  CommandChoices() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    TickClock = 50000;
  }
  ~CommandChoices() override {
    // The menu handler was given a raw pointer, so the window is taken out of it before it is
    // freed.
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  // Ancient-weapon record Number (1-40): code at 6, attribute kinds and
  // levels from 9.
  static void Ancient(int Number, uint16_t Code, uint8_t Kind1, uint8_t Level1, uint8_t Kind2,
                      uint8_t Level2) {
    uint8_t* r = StageCtrl->FAttrWeapons[Number - 1];
    r[6] = uint8_t(Code), r[7] = uint8_t(Code >> 8);
    r[9] = Kind1, r[10] = Level1, r[11] = Kind2, r[12] = Level2;
  }
};

// Only attribute 1 of record 5 can be raised, from level 9. Records 3 and 6 are decoys: one has
// another code, the other the right code but a later place, and choosing it would send kind 2.
TEST_F(CommandChoices, AncientWeaponAttributeByLevel) {
  OwnRole->FEquipment[6] = TEquipSlot{18122, 5, 0, 0};
  Ancient(3, 11181, 7, 1, 7, 1);  // another weapon
  Ancient(5, 18122, 4, 9, 6, 10);
  Ancient(6, 18122, 2, 1, 2, 1);  // not the first record of the code
  struct Case {
    int32_t Row;
    const char* Refusal;  // nullptr: sent
    std::string Request;
  } cases[] = {{2, "该属性等级已达上限", ""},
               {1, nullptr, Hex("31 72 CA 46 41 AC 04")},
               {3, nullptr, ""}};
  for (const Case& c : cases) {
    Dorv_Form->SetBounds(280, 120, 130, 238);
    // The list is opened again for each case, because a sent request closes it and a refusal must
    // leave it open.
    Dorv_Form->ShowList(1);
    AncientWeaponChoice(c.Row);
    EXPECT_EQ(Notices(), c.Refusal ? std::vector<std::string>{GB(c.Refusal)}
                                   : std::vector<std::string>{})
        << c.Row;
    EXPECT_EQ(Requests(), c.Request.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.Request})
        << c.Row;
    EXPECT_EQ(Dorv_Form->Shown, c.Request.empty()) << "closed after sending";
    Dorv_Form->Close();
  }
  // Level 0 now stands in the first matching record, while record 6 still has level 1; the notice
  // shows that the search does not go on to it.
  Ancient(5, 18122, 4, 0, 6, 10);
  AncientWeaponChoice(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未设定武器属性")});
  // No record of the worn weapon: nothing goes.
  OwnRole->FEquipment[6].ItemId = 18123;
  AncientWeaponChoice(2);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(CommandChoices, ItemBoxSendsThePieceOfTheRow) {
  // The key 0x0304 has two different bytes, so the expected 04 03 shows the byte order. The second
  // piece has the key that is refused.
  Dorv_Form->HoverItems = {TListItemRef{11186, 0x0304, 9}, TListItemRef{12187, 1000, 1}};
  ItemBoxChoice(0);
  ItemBoxChoice(2);  // durability 1000
  // There are two pieces, so row 3 lies just past the end.
  ItemBoxChoice(3);
  EXPECT_TRUE(Requests().empty());
  ItemBoxChoice(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9F 36 B2 2B 04 03 09")});
}

TEST_F(CommandChoices, ItemBoxHoverShowsThePanelAfterItsDelay) {
  Item(11186, 1, "宝匣一");
  Item(12187, 1, "宝匣二");
  TDorv_Form& w = *Dorv_Form;
  w.SetBounds(302, 228, 300, 254);
  w.OnHover = ItemBoxHover;
  w.ItemHoverMode = 1;
  w.AddLine(GB("宝匣一"));
  w.AddLine(GB("宝匣二"));
  w.HoverItems = {TListItemRef{11186, 0, 9}, TListItemRef{12187, 0, 1}};
  w.ShowList(2);
  const TPoint first = w.RowPoint(0, 0), second = w.RowPoint(1, 1);
  // The first frame over a row marks it and starts the delay at clock 50000; the panel is not up
  // yet.
  Frame(first.X, first.Y);
  EXPECT_EQ(w.HoverItem, 0);
  EXPECT_EQ(w.HoverInfoPending, 1);
  EXPECT_NE(MenuHandler->FPopup, ItemInfoForm.get());
  TickClock += 400;
  // Moving to the second row during the delay must neither change the hovered row nor start the
  // time again.
  Frame(second.X, second.Y);
  EXPECT_EQ(w.HoverItem, 0) << "a panel still waits";
  Frame(first.X, first.Y);
  EXPECT_NE(MenuHandler->FPopup, ItemInfoForm.get()) << "400 ms is not past the delay";
  // 401 ms after the start the delay is over and the panel of the first row appears.
  TickClock += 1;
  Frame(first.X, first.Y);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(w.HoverInfoPending, 0);
  Frame(first.X, first.Y);
  EXPECT_EQ(w.HoverInfoPending, 0) << "the same row starts nothing";
  // With the pointer off the list, the hovered row goes back to -1 and the panel disappears, so
  // the next visit to any row counts as new.
  Frame(0, 0);
  EXPECT_EQ(w.HoverItem, -1);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
  // Closing also resets the hover mode, so the next user of the shared window does not inherit it.
  w.Close();
  EXPECT_EQ(w.ItemHoverMode, 0);
}

TEST_F(CommandChoices, DoublingMaterialIsAskedFirst) {
  Item(44501, 34, "原料");
  // Row 2 has no code, so the first call below must not even open the question.
  Dorv_Form->RowCodes = {44501};
  DoublingMaterialChoice(2);
  EXPECT_FALSE(OKCancelForm->FVisible);
  DoublingMaterialChoice(1);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要加倍吗?(原料)"));
  // After Cancel the list still has its code, which lets the same row be asked about again.
  OKCancelForm->CancelClick();
  EXPECT_TRUE(Requests().empty());
  DoublingMaterialChoice(1);
  OKCancelForm->OKClick();
  // 44501 is 0xADD5, sent as D5 AD.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 4F D5 AD")});
}

// Item 58384 lists the owl's orders; the own man carries the owl while it
// is home, so rows 1-3 go only from home and row 4 only while it is out.
TEST_F(CommandChoices, OwlOrdersFollowWhereTheOwlIs) {
  // The list is reached the way a player does it, by a right click on the item in the bag, so this
  // covers ShowOwlOrders as well as OwlChoice.
  Item(58384, 35, "枭");
  Put(3, 0, 58384);
  ItemForm->FTag = 3;
  ItemForm->RefreshScrollRanges();
  ItemForm->FCells[0]->RightMouseDown(0, 0, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("寻找资源"));
  ASSERT_EQ(Dorv_Form->Rows.size(), 4u);
  Twb_Man& own = *wb_Mans->MyRole;
  // Each order is tried once where it is refused and once where it is accepted. The first case is
  // a refusal, so OwlOrder must still be 0 after it.
  const struct {
    uint8_t Home;
    int32_t Row;
    const char* Notice;
    const char* Sent;  // nullptr: refused
  } cases[] = {{1, 4, "你的枭又没有出去", nullptr},
               {1, 2, "枭出去罗", "9E 33 02"},
               {0, 3, "你的枭已经在外面罗", nullptr},
               {0, 4, "枭回来罗", "9E 33 04"}};
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  uint8_t kept = 0;
  for (const auto& c : cases) {
    // The flag is set by hand for each case, because giving an order does not change it.
    own.FEffectFlag = c.Home;
    Dorv_Form->Close();
    ItemForm->FCells[0]->RightMouseDown(0, 0, 0);
    // RowPoint counts rows from 0, while the handler receives them from 1.
    const TPoint p = Dorv_Form->RowPoint(c.Row - 1, c.Row - 1);
    Dorv_Form->MouseDown(0, p.X + 1, p.Y + 1);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << c.Row;
    EXPECT_EQ(Requests(), c.Sent ? std::vector<std::string>{Hex(c.Sent)} : std::vector<std::string>{})
        << c.Row;
    // The order sent is kept for a map arrival; a refused one changes nothing.
    if (c.Sent) kept = uint8_t(c.Row);
    EXPECT_EQ(HighLevelSkill->OwlOrder, kept) << c.Row;
  }
  // The controller is a global made by this test, so it is freed here and does not reach the next
  // one.
  HighLevelSkill.reset();
}

// Removing items for points keeps at least one piece: a row of one is
// refused, a row of five takes 1 to 4.
TEST_F(CommandChoices, ItemRemovalKeepsOnePiece) {
  Dorv_Form->SetBounds(280, 120, 300, 300);
  Dorv_Form->RowTexts = {GB("麻绳"), GB("陶罐")};
  Dorv_Form->RowValues = {1, 5};
  // The codes are kept apart from the counts in RowValues; the request must carry code 30 and not
  // count 5.
  Dorv_Form->RowValues2 = {10, 30};
  Dorv_Form->AddLine("a");
  Dorv_Form->AddLine("b");
  ItemRemovalChoice(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("身上物品数量不可小于1")});
  EXPECT_FALSE(TextInputForm->FVisible);
  // 0 and 5 are the values just outside 1..4. The refusal leaves the lists alone, so the same row
  // can be asked about twice.
  for (int32_t amount : {0, 5}) {
    ItemRemovalChoice(2);
    ASSERT_TRUE(TextInputForm->FVisible);
    EXPECT_EQ(TextInputForm->FPrompt, GB("确定选择「陶罐」？    请输入数量 1..4"));
    EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 3);
    ItemRemovalAmount(true, amount);
    // The editor's limit is back at 16 even though the amount was refused.
    EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("请输入正确数量")}) << amount;
    EXPECT_TRUE(Requests().empty());
  }
  // 4 would be a valid amount, so the silence comes from Cancel alone.
  ItemRemovalAmount(false, 4);
  EXPECT_TRUE(Notices().empty()) << "Cancel says nothing";
  // No new question is needed: ListTag still holds row 2 and the lists are still filled.
  ItemRemovalAmount(true, 4);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 5D 1E 00 04 00")});
  EXPECT_TRUE(Dorv_Form->RowValues.empty());
  // ListTag still says 2, but the lists were emptied after sending, so the row no longer counts as
  // held.
  ItemRemovalAmount(true, 1);
  EXPECT_TRUE(Requests().empty()) << "the rows are gone";
}

TEST_F(CommandChoices, SectMergeInvitesTheChosenMaster) {
  // The first row holds the own character's id. The second has four different bytes, so the
  // request shows that the id goes out low byte first.
  Dorv_Form->RowValues = {1001, 0x01020304};
  SectMergeChoice(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("别闹了！")});
  EXPECT_TRUE(Requests().empty());
  SectMergeChoice(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 3A 04 03 02 01")});
  // Row 3 is past the two values and is ignored.
  SectMergeChoice(3);
  EXPECT_TRUE(Requests().empty());
}

}  // namespace
