/*
 * Checks the child menu at two levels: the list functions called directly, and whole pages opened
 * under a test harness. The page tests share a fixture that opens a page, presses it through the
 * window manager and captures the queued requests, whose bytes are then compared. Stored choices
 * are set up before a page is opened, since opening reads them, and a tick follows a close or a
 * confirmed page before the result is examined. Child manager, game settings and dialogs are
 * globals that a test creates only when it needs them.
 */
#include "social/family/child_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "shell/wb_gameset.h"
#include "ui/dorv_menu.h"
#include "ui/wb_dialogs.h"
#include "social/family/children.h"
#include "ui/wb_menu_controls.h"
#include "testkit/chat_window.h"
#include "testkit/menu_pictures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/scoped_item_table.h"
#include "testkit/tab_strips.h"
#include "testkit/toolkit_harness.h"

namespace {

class ChildSettingsPages : public ::testing::Test {
protected:
  // The menu goes before the manager, and both go before the harness, because a destructor's body
  // runs before the members are destroyed.
  ~ChildSettingsPages() override {
    ChildMenu.reset();
    ChildManager.reset();
  }
  // The reference points into the global ChildMenu, so it must not be used once the page has
  // closed and a tick has passed.
  TDorv_ChildMenu& Open(int32_t Page) {
    EXPECT_TRUE(OpenChildMenuPage(Page));
    return *ChildMenu;
  }
  // A press and release at (X, Y) of the open page as the window manager
  // gets them, after a frame with the mouse there.
  static void Click(int32_t X, int32_t Y) {
    const int32_t x = ChildMenu->FLeft + X, y = ChildMenu->FTop + Y;
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  }
  // Visible row Row of the list, its OK button and its clear button.
  static void ClickRow(int32_t Row) { Click(40, 140 + 20 * Row + 5); }
  static void PressOk() { PressMiddleOf(*ChildMenu->FOkButton); }
  // 28 and 15 are half of the 56 by 30 button pictures below, which puts the press in the middle
  // of a button whose corner is at (190, 390).
  static void PressClear() { Click(190 + 28, 390 + 15); }
  ToolkitHarness H;
  // The buttons' pictures, so that a press finds them where they are drawn.
  ScopedMenuPictures Pictures{{}, SolidButtonStrips({"Buy002", "Buy003", "yes001", "yes002"}, 56, 30)};
  ScopedRequestBuilder Requests;
};

}  // namespace

TEST(ChildSettingLists, TabsHoldTheirCodesInOrderAndPageNineCarriesExtraCodes) {
  TChildMarkList kept[4], own[4];
  BuildResourceTabs(7, kept);
  BuildResourceTabs(9, own);
  // Tab 3 adds up as 5 + 6 + 3 + 1 + 17 = 32. Tab 4 has 6 + 7 + 2 + 3 = 18 on page 7 and five more
  // on page 9.
  const int32_t shown7[4] = {7, 11, 32, 18}, shown9[4] = {7, 11, 32, 23};
  // The unshown codes are the settings' keep-flag groups, 21 for logging and mining.
  const size_t all9[4] = {7 + 21, 11 + 21, 32 + 21, 23 + 7};
  for (int32_t t = 0; t < 4; ++t) {
    EXPECT_EQ(kept[t].Shown, shown7[t]) << t;
    EXPECT_EQ(kept[t].Codes.size(), size_t(shown7[t])) << t;
    EXPECT_EQ(own[t].Shown, shown9[t]) << t;
    EXPECT_EQ(own[t].Codes.size(), all9[t]) << t;
  }
  // 44001 to 44007 fill entries 0 to 6, so the single codes begin at entry 7.
  EXPECT_EQ(kept[1].Codes[7], 44023);
  EXPECT_EQ(kept[1].Codes[9], 44022);
  EXPECT_EQ(kept[3].Codes[6], 44061);
  EXPECT_EQ(own[3].Codes[17], 58249);
  // The 23 listed codes are entries 0 to 22, which makes this the first extra code.
  EXPECT_EQ(own[3].Codes[23], 59501);

  // A code kept twice marks every tab entry holding it, and counts once per code.
  uint16_t codes[10] = {44151, 44023, 0, 12345};
  // Three codes are non-zero, but 12345 is in no tab, so only two marks follow.
  EXPECT_EQ(MarkKeptCodes(kept, codes), 3);
  EXPECT_EQ(CountMarks(kept, 4), 2);
}

TEST(ChildSettingLists, PickUpCodesMarkTheFirstDuplicateAndUnknownCodesGoOnTop) {
  TChildMarkList list;
  // 31004 is marked before 500 goes on top, so its mark has to move from entry 11 to 12; 12054 is
  // looked up after the shift.
  const uint16_t picked[10] = {31004, 0, 500, 12054};
  EXPECT_EQ(BuildPickupList(list, picked), 3);
  ASSERT_EQ(list.Codes.size(), 91u);
  EXPECT_EQ(list.Codes[0], 500);
  EXPECT_EQ(list.Marks[0], 1);
  EXPECT_EQ(list.Marks[1 + 11], 1);  // 31004's first entry
  EXPECT_EQ(list.Marks[1 + 32], 0);  // its second
  // 12054 stands at table entries 67 and 89, and the added 1 is for the 500 on top.
  EXPECT_EQ(list.Marks[1 + 67], 1);
  EXPECT_EQ(list.Marks[1 + 89], 0);
}

TEST_F(ChildSettingsPages, PageSevenWithTenKeptCodesRefusesAnEleventhMark) {
  ChildManager = std::make_unique<TDorv_ChildManager>();
  // Seven of these belong to tab 1 and three to tab 2, so the limit must hold across tabs for tab
  // 3 to refuse a mark.
  const uint16_t ten[10] = {44151, 44152, 44153, 44154, 44155, 44156, 44169, 44001, 44002, 44003};
  std::copy(std::begin(ten), std::end(ten), ChildManager->FKeepCodes);
  TDorv_ChildMenu& page = Open(7);
  EXPECT_EQ(page.FMarkCount, 10);
  EXPECT_EQ(page.FTabs[1].Marks[2], 1);
  page.SelectTab(3);
  // Rows count from 0 but tabs from 1, so this is entry 0 of FTabs[2].
  page.PressRow(0);
  EXPECT_EQ(page.FTabs[2].Marks[0], 0);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("最多只能设定10项"));
  page.SelectTab(1);
  page.PressRow(0);  // unmarking is always allowed
  EXPECT_EQ(page.FMarkCount, 9);
}

// Tab 2 is marked before tab 1, so the order sent can come only from the order of the tabs.
TEST_F(ChildSettingsPages, PageSevenSendsTheFirstTabsMarksFirst) {
  TDorv_ChildMenu& page = Open(7);
  page.MouseDown(0, page.FLeft + 100, page.FTop + 50);
  EXPECT_EQ(page.FTab, 2);
  page.MouseDown(0, page.FLeft + 40, page.FTop + 140 + 20 * 2 + 5);  // tab 2, entry 2
  page.SelectTab(1);
  // Rows are 20 apart and a press 17 down falls in the gap. Had it marked row 1, the next click
  // would have unmarked it and the count would be 1.
  page.MouseDown(0, page.FLeft + 40, page.FTop + 140 + 20 * 1 + 17);  // between rows: nothing
  ClickRow(1);
  EXPECT_EQ(page.FMarkCount, 2);
  PressOk();
  H.Tick();
  EXPECT_FALSE(ChildMenu);
  const auto sent = Requests.Queued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\xA4\x19\x02", 3));
  // 44152 (tab 1, entry 2), then 44003 (tab 2, entry 3).
  std::string codes;
  RecordWriter w(codes);
  w.U16(44152);
  w.U16(44003);
  for (int k = 0; k < 8; ++k) w.U16(0);
  EXPECT_EQ(sent[1], std::string("\xA4\x12", 2) + codes);
}

TEST_F(ChildSettingsPages, PageNineHasNoLimitAndPageEightSendsItsOwnSubCodes) {
  TDorv_ChildMenu& own = Open(9);
  for (int32_t r = 0; r < 7; ++r) own.PressRow(r);
  own.SelectTab(2);
  for (int32_t r = 0; r < 11; ++r) own.PressRow(r);
  // 7 rows of tab 1 and 11 of tab 2, well past the ten that page 7 allows.
  EXPECT_EQ(own.FMarkCount, 18);
  EXPECT_TRUE(QueuedNotices().empty());
  // Tab 2 holds 11 listed and 21 extra codes, so entry 30 exists but lies beyond the listed rows.
  own.PressRow(30);  // an extra code is never shown
  EXPECT_EQ(own.FTabs[1].Marks[30], 0);
  // Closing without OK sends nothing, so both requests checked below come from page 8.
  own.Close();
  H.Tick();

  Open(8);
  ClickRow(0);
  PressOk();
  const auto sent = Requests.Queued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\xA4\x1A\x02", 3));
  // 33002 is 0x80EA, sent low byte first as EA 80.
  EXPECT_EQ(sent[1].substr(0, 4), std::string("\xA4\x13\xEA\x80", 4));  // 33002
}

TEST_F(ChildSettingsPages, TheClearButtonsEmptyTheCurrentTabOrThePickUpList) {
  for (int32_t pageMode : {7, 9}) {
    TDorv_ChildMenu& page = Open(pageMode);
    ClickRow(0);
    page.SelectTab(2);
    ClickRow(0);
    ClickRow(1);
    // One mark in tab 1 and two in tab 2; clearing with tab 2 selected must leave the one.
    EXPECT_EQ(page.FMarkCount, 3) << pageMode;
    PressClear();
    EXPECT_EQ(page.FMarkCount, 1) << pageMode;
    EXPECT_EQ(page.FTabs[0].Marks[0], 1) << pageMode;
    EXPECT_EQ(std::count(page.FTabs[1].Marks.begin(), page.FTabs[1].Marks.end(), 1), 0) << pageMode;
    page.Close();
    H.Tick();
  }
  TDorv_ChildMenu& pick = Open(8);
  ClickRow(0);
  ClickRow(1);
  PressClear();
  EXPECT_EQ(pick.FMarkCount, 0);
  PressOk();
  const auto sent = Requests.Queued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\xA4\x1A\x02", 3));
  // An empty choice is still sent, as ten zero codes of two bytes. The explicit lengths matter
  // because the text contains zero bytes.
  EXPECT_EQ(sent[1], std::string("\xA4\x13", 2) + std::string(20, '\0'));
}

TEST(ChildSettingLists, TheLookByteNamesThePortraitAndSex) {
  // 127 and 128 lie on either side of the change of sex. The female names end in the look less
  // 127, so 130 gives 3 after "hgd10"; the male ones append the look itself, unpadded, after
  // "hbd10".
  struct Case {
    uint8_t Look;
    const char* Portrait;
    const char* Sex;
  } cases[] = {{130, "hgd103", "女"}, {128, "hgd101", "女"}, {127, "hbd10127", "男"},
               {5, "hbd105", "男"}};
  for (const Case& c : cases) {
    std::string portrait, sex;
    ChildPortraitOfLook(c.Look, portrait, sex);
    EXPECT_EQ(portrait, c.Portrait) << int(c.Look);
    EXPECT_EQ(sex, GB(c.Sex)) << int(c.Look);
  }
}

TEST_F(ChildSettingsPages, TheStatusPageWithoutTheOwnChildShowsNoPortraitOrName) {
  // No child manager is set up in this test, so the page has to open without a record to read.
  TDorv_ChildMenu& page = Open(1);
  EXPECT_TRUE(page.FPortrait.empty());
  EXPECT_TRUE(page.FName.empty());
}

TEST_F(ChildSettingsPages, PageNineKeepsTheExtraFlagsAndSendsNothing) {
  GameSet = std::make_unique<Twb_GameSet>();
  // The first index is the group from 0 and the second the flag from 1. Groups 4 to 7 hold the
  // extra codes of tabs 1 to 4.
  GameSet->ResourceFlag(4, 3) = 1;   // tab 1's third extra code
  GameSet->ResourceFlag(7, 7) = 1;   // tab 4's last extra code
  GameSet->ResourceFlag(1, 2) = 1;   // tab 2's second shown code
  GameSet->ResourceFlag(4, 22) = 1;  // past tab 1's 21 extra codes: no code's flag
  TDorv_ChildMenu& own = Open(9);
  // Flag 2 of group 1 arrives as mark 1, since marks count from 0.
  EXPECT_EQ(own.FTabs[1].Marks[1], 1);
  own.SelectTab(2);
  H.Frame();  // paints the tab's rows
  ClickRow(1);  // unmarks
  ClickRow(0);
  PressOk();
  H.Tick();
  EXPECT_FALSE(ChildMenu);
  EXPECT_TRUE(Requests.Queued().empty());
  // OK writes the marks back: row 0 was marked and row 1 unmarked. The flags of the unlisted
  // codes, and the one that belongs to no code, must come through unchanged.
  EXPECT_EQ(GameSet->ResourceFlag(1, 1), 1);
  EXPECT_EQ(GameSet->ResourceFlag(1, 2), 0);
  EXPECT_EQ(GameSet->ResourceFlag(4, 3), 1);
  EXPECT_EQ(GameSet->ResourceFlag(7, 7), 1);
  EXPECT_EQ(GameSet->ResourceFlag(4, 22), 1);
  // A kept extra code stays out of the resources the work may use, and so
  // does a code that no flag can keep.
  const auto& usable = GameSet->FUsableResources;
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(61726)), 0);
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(61727)), 1);
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(36041)), 0);
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(36042)), 0);
  // 44001 is now kept and so absent, while 44002 was released and appears exactly once.
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(44001)), 0);
  EXPECT_EQ(std::count(usable.begin(), usable.end(), uint16_t(44002)), 1);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("设定技能要保留的资源 完成"));
  // The fixture does not reset this global, so the flags set here would otherwise reach later
  // tests.
  GameSet.reset();
}

namespace {

// Whether the synthetic small font put ink at the first glyph of a text
// drawn at window point (X, Y) of the window at (Left, Top).
bool InkAt(const ToolkitHarness& H, int32_t X, int32_t Y, uint16_t Colour) {
  // A single pixel stands for the whole text, and only an exact colour match counts as ink.
  return H.Pixel(X + SyntheticGlyphInk::SmallLeft, Y + SyntheticGlyphInk::SmallTop) == Colour;
}

}  // namespace

TEST_F(ChildSettingsPages, TheSkillsPageSetsTenKeptNamesAsNineInAColumnAndOneBeside) {
  ScopedItemTable table;
  ChildManager = std::make_unique<TDorv_ChildManager>();
  for (uint16_t k = 0; k < 10; ++k) {
    // The names come from the item table by way of the code map, so it does not matter that 44157
    // to 44160 are in no tab of page 7.
    const uint16_t code = uint16_t(44151 + k), row = uint16_t(100 + k);
    ItemCodeMap[code] = row;
    ItemTable[row].Name.Assign("r" + std::to_string(k));
    ChildManager->FKeepCodes[k] = code;
  }
  // Only the fifth pick-up place is filled; the empty ones before it must not yield names.
  ChildManager->FPickupCodes[4] = 44151;
  TDorv_ChildMenu& page = Open(2);
  ASSERT_EQ(page.FKeptNames.size(), 10u);
  EXPECT_EQ(page.FKeptNames[9], "r9");
  ASSERT_EQ(page.FPickupNames.size(), 1u);
  ASSERT_TRUE(page.FLeftArrow && page.FRightArrow);
  EXPECT_FALSE(page.FLeftArrow->FVisible);
  page.FRightArrow->OnMouseDown();
  EXPECT_EQ(page.FSubPage, 2);
  EXPECT_TRUE(page.FLeftArrow->FVisible);
  // The pixels are read from a painted frame, so one has to run after the sub-page changes.
  H.Frame();
  const int32_t x = page.FLeft, y = page.FTop;
  constexpr uint16_t white = 0xFFFF;
  EXPECT_TRUE(InkAt(H, x + 215, y + 156 + 20 * 8, white));  // the ninth name
  EXPECT_FALSE(InkAt(H, x + 215, y + 156 + 20 * 9, white));  // no tenth row
  // The second column starts 112 to the right of the first, at the height of its first row.
  EXPECT_TRUE(InkAt(H, x + 327, y + 156, white));            // the tenth beside the first
  page.FRightArrow->OnMouseDown();
  EXPECT_EQ(page.FSubPage, 3);
  EXPECT_FALSE(page.FRightArrow->FVisible);
  page.FLeftArrow->OnMouseDown();
  page.FLeftArrow->OnMouseDown();
  EXPECT_EQ(page.FSubPage, 1);
  EXPECT_FALSE(page.FLeftArrow->FVisible);
}

TEST_F(ChildSettingsPages, TheStatusPageReadsTheOwnChildsRecordAndLoadLimit) {
  ScopedItemTable table;
  ChildManager = std::make_unique<TDorv_ChildManager>();
  TDorv_ChildManager& m = *ChildManager;
  m.FRecord.FatherId = 11;
  m.FRecord.MotherId = 12;
  // The guardian is given by id alone; 12 matches the mother, so her name is expected on the page.
  m.FRecord.GuardianId = 12;
  m.FRecord.FatherName.Assign("dad");
  m.FRecord.MotherName.Assign("mum");
  for (uint16_t code : {uint16_t(58413), uint16_t(58415)}) {
    const uint16_t row = uint16_t(code - 58000);
    ItemCodeMap[code] = row;
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = code;
    ItemTable[row].Weight = 7;
  }
  m.AddBagItem(58415, 1, 200);
  m.AddBagItem(58413, 1, 199);  // the big carrier counts only at full charges
  TDorv_ChildMenu& page = Open(1);
  EXPECT_EQ(page.FGuardianName, "mum");
  EXPECT_EQ(page.FItemCountText, "2");
  // Two pieces of weight 7 make 14. The carrier with 199 charges still weighs and counts as an
  // item, though it does not raise the limit.
  EXPECT_EQ(page.FLoadText, "14/200");
  EXPECT_EQ(page.FBirthText, GameTimeToText(0));
  page.Close();
  H.Tick();
  // A birthday beyond the calendar leaves the text empty instead of failing.
  m.FBirthday = 34560 * 300;
  // 99 is neither parent's id, so no guardian name can be found.
  m.FRecord.GuardianId = 99;
  EXPECT_TRUE(Open(1).FBirthText.empty());
  EXPECT_TRUE(ChildMenu->FGuardianName.empty());
}

TEST_F(ChildSettingsPages, KeepAllAndPickAllAskFirstAndATypedNameJoinsThePickUpList) {
  ScopedItemTable table;
  ItemCodeMap[27001] = 300;
  ItemTable[300].Name.Assign("herb");
  ItemTable[300].Code = 27001;
  // Raised to cover the row of the typed item, and never lowered.
  ItemRowCount = std::max<uint16_t>(ItemRowCount, 300);
  // Both dialogs must exist and be known to the window manager before the page can ask anything.
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MenuHandler->AddForm(OKCancelForm.get());
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  MenuHandler->AddForm(TextInputForm.get());
  Open(7);
  const auto askedToKeepAll = [] {
    Click(240, 50);  // "全留"
    ASSERT_TRUE(OKCancelForm->FVisible);
    EXPECT_EQ(OKCancelForm->FPrompt, GB("确定小孩做技能时，开采系所获得的资源全部保留"));
  };
  // The first round cancels, which must leave the page open and the queue empty; the second
  // confirms, which sends the request and closes the page.
  askedToKeepAll();
  PressMiddleOf(*OKCancelForm->FCancelButton);
  H.Tick();
  EXPECT_TRUE(ChildMenu);
  EXPECT_TRUE(Requests.Queued().empty());
  askedToKeepAll();
  PressMiddleOf(*OKCancelForm->FOKButton);
  H.Tick();
  EXPECT_FALSE(ChildMenu);
  ASSERT_EQ(Requests.Queued().size(), 1u);
  EXPECT_EQ(Requests.Queued()[0], std::string("\xA4\x19\x01", 3));

  TDorv_ChildMenu& pick = Open(8);
  const auto typeName = [this](const std::string& Name) {
    Click(180 + 48, 100 + 8);  // "输入物品名称"
    ASSERT_TRUE(TextInputForm->FVisible);
    EXPECT_EQ(TextInputForm->FPrompt, GB("请输入物品名称"));
    // The text goes straight into the editor, without key presses, and the OK button then hands it
    // over.
    TextInputForm->FEditor->FText = Name;
    PressMiddleOf(*TextInputForm->FOKButton);
    H.Tick();
  };
  // A name that matches no item leaves the list at its 90 codes.
  typeName("nothing by this name");
  EXPECT_EQ(pick.FPickup.Codes.size(), 90u);
  typeName("herb");
  ASSERT_EQ(pick.FPickup.Codes.size(), 91u);
  EXPECT_EQ(pick.FPickup.Codes[0], 27001);
  // A typed item joins unmarked, unlike a stored code outside the table, which BuildPickupList
  // puts on top already marked.
  EXPECT_EQ(pick.FPickup.Marks[0], 0);
  Click(180 + 32, 44 + 10);  // "全部保留"
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("是否设定小孩在战斗中，捡取所有掉落的物品"));
  PressMiddleOf(*OKCancelForm->FOKButton);
  H.Tick();
  // The last request is compared because the one from page 7 is still in the queue.
  EXPECT_EQ(Requests.Queued().back(), std::string("\xA4\x1A\x01", 3));
  // The window manager was given raw pointers, so each form is removed from it before being
  // destroyed.
  MenuHandler->RemoveForm(TextInputForm.get());
  TextInputForm.reset();
  MenuHandler->RemoveForm(OKCancelForm.get());
  OKCancelForm.reset();
}
