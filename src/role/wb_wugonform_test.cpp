/*
 * Drives the Twb_WugonForm window through its own fields and the packets it sends: how learned
 * arts are sorted into category lists and tabs, how selecting an art readies or unreadies it, and
 * when the window refuses. Tests with arts call LearnArts, which fills the attribute table and
 * refreshes the form; they then act on the form or the menu handler and compare lists, labels,
 * notices and requests. The form, the battle and the people on the map are globals shared with the
 * tested code, so the fixture's destructor clears them between tests.
 */
#include "role/wb_wugonform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/font_fixtures.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// An art can name up to three categories. A byte c files an ordinary art in list c - 1, and 0
// means the slot is unused.
struct TArt {
  int32_t Id;
  uint8_t Categories[3];
  uint8_t Class = 0, ListFlag = 0;
};

class WugonWindow : public SkillWindowFixture {
protected:
  WugonWindow()
      : SkillWindowFixture({{1001, "五虎断门刀"}, {1002, "太祖长拳"}, {2001, "独孤九剑"}}) {
    WugonForm = std::make_unique<Twb_WugonForm>();
  }
  // These globals outlive the fixture object, so a battle left here would still restrict
  // selections in the next test.
  ~WugonWindow() override {
    DZ_Fight.reset();
    WugonForm.reset();
    wb_Mans.reset();
  }
  // The attribute rows of the arts, each learned at level 10.
  void LearnArts(const std::vector<TArt>& Arts) {
    std::vector<TKFAttrRecord> table;
    for (const TArt& art : Arts) {
      TKFAttrRecord r;
      r.Id = art.Id;
      r.Category1 = art.Categories[0];
      r.Category2 = art.Categories[1];
      r.Category3 = art.Categories[2];
      r.Class = art.Class;
      r.ListFlag = art.ListFlag;
      table.push_back(r);
      Learn(uint16_t(art.Id), 10);
    }
    KFManager->SetAttrTable(table);
    // The refresh sorts the role's learned arts by their table rows, so both must be in place
    // before it runs.
    WugonForm->RefreshSkillList();
  }
  // Copies just the first FListCounts[L] ids, so whatever the array holds past the count stays out
  // of the comparison.
  std::vector<int16_t> List(int32_t L) {
    return std::vector<int16_t>(WugonForm->FLists[L], WugonForm->FLists[L] + WugonForm->FListCounts[L]);
  }
  std::vector<int32_t> Tabs() {
    return std::vector<int32_t>(WugonForm->FTabs, WugonForm->FTabs + WugonForm->FTabCount);
  }
};

}  // namespace

// Byte 1 leads to list 0 and byte 5 to list 4, so 1001 appears twice. Ids from 15 up are the
// special lists, which an art reaches by other rules than its category bytes alone.
TEST_F(WugonWindow, ArtsAreSortedByTheirCategoryBytesUniqueArtsApart) {
  LearnArts({{1001, {1, 5, 0}},
             {1002, {6, 0, 0}, 3},       // an inner force of type 3: special only
             {2001, {3, 0, 0}, 1, 1},    // unique, type 1: lists 16 and 15
             {9999, {2, 0, 0}},          // the last table id keeps its bytes
             {2203, {6, 7, 0}}});
  EXPECT_EQ(List(0), (std::vector<int16_t>{1001}));
  EXPECT_EQ(List(4), (std::vector<int16_t>{1001}));
  EXPECT_EQ(List(1), (std::vector<int16_t>{9999}));
  // 1002 and 2203 both carry byte 6, yet neither may show here; 2203 still reaches list 6 through
  // its second byte 7.
  EXPECT_EQ(List(5), (std::vector<int16_t>{}));
  EXPECT_EQ(List(6), (std::vector<int16_t>{2203}));
  // 2001 carries byte 3 but is unique, which keeps it out of the ordinary list 2.
  EXPECT_EQ(List(2), (std::vector<int16_t>{}));
  EXPECT_EQ(List(15), (std::vector<int16_t>{1002, 2001, 2203}));
  EXPECT_EQ(List(16), (std::vector<int16_t>{2001}));
  // Empty lists get no tab, so tab positions and list numbers differ: position 2 is list 4, whose
  // hint is checked next. With six tabs, the button at position 6 has nothing to show.
  EXPECT_EQ(Tabs(), (std::vector<int32_t>{0, 1, 4, 6, 15, 16}));
  EXPECT_EQ(WugonForm->FTabButtons[2]->FHint, GB("棍法"));
  EXPECT_FALSE(WugonForm->FTabButtons[6]->FVisible);
  EXPECT_EQ(WugonForm->FEntryTexts[0], GB("五虎断门刀 10级"));
}

TEST_F(WugonWindow, AClickReadiesAndASecondClickUnreadies) {
  LearnArts({{1001, {1, 0, 0}}, {1002, {1, 0, 0}}});
  Twb_WugonLabel* second = WugonForm->FEntryLabels[1];
  WugonForm->SelectArt(1);
  // The art id follows the opcode in little-endian order: 1002 is 0x03EA, sent as EA 03. Taking
  // the requests also empties the queue, so the next check sees just the second click.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("61 00 EA 03")});
  EXPECT_TRUE(second->FHighlight);
  WugonForm->SelectArt(1);
  // Unreadying sends the same request with art id 0.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("61 00 00 00")});
  EXPECT_FALSE(second->FHighlight);

  // A readied art arrives from the server: the refresh marks it.
  OwnRole->FReadiedArts[0] = 1001;
  WugonForm->RefreshSkillList();
  // The selection is stored one above the label index: 1 stands for the label at index 0.
  EXPECT_EQ(WugonForm->FSelected[0], 1);
  EXPECT_TRUE(WugonForm->FEntryLabels[0]->FHighlight);
  EXPECT_FALSE(second->FHighlight);
}

// The entry under the mouse is clicked and readied: drawn in the next frame
// its text stays white on the red hover bar (red on red would hide it); the
// readied red shows once the mouse has left.
TEST_F(WugonWindow, AnEntryReadiedUnderTheMouseStaysReadable) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  // BackSurface points at a local surface, so it has to be cleared again before this test returns.
  BackSurface = &frame;
  LearnArts({{1001, {1, 0, 0}}});
  MenuHandler->AddForm(WugonForm.get());
  MenuHandler->SetFormVisible(WugonForm.get(), true);
  Flush();
  const Twb_WugonLabel& label = *WugonForm->FEntryLabels[0];
  const TPoint origin = WugonForm->GetClientOrigin();
  // The label's place is relative to the form's client area; adding the origin gives the screen
  // rectangle in which pixels are counted.
  const TRect box{origin.X + label.FLeft, origin.Y + label.FTop,
                  origin.X + label.FLeft + Twb_WugonLabel::FLineChars * 8, origin.Y + label.FTop + 15};
  // Moves the mouse before painting a cleared frame, so that each count sees this frame's pixels
  // and no leftovers.
  const auto drawAt = [&](int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    frame.Fill(0);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
  };
  const auto count = [&](TColor565 Colour) {
    int n = 0;
    for (int32_t y = box.Top; y < box.Bottom; ++y)
      for (int32_t x = box.Left; x < box.Right; ++x) n += frame.Pixel(x, y) == Colour;
    return n;
  };
  const int32_t x = box.Left + 3, y = box.Top + 3;
  // One frame is not enough: the hover state found while painting takes effect on the label in the
  // following frame, hence the pairs of calls here and after the mouse leaves.
  drawAt(x, y);
  drawAt(x, y);  // the label has been entered
  ASSERT_GT(count(0xFFFF), 0);
  MenuHandler->MouseDown(0, 0, x, y);
  MenuHandler->MouseUp(0, 0, x, y);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("61 00 E9 03")});
  ASSERT_TRUE(label.FHighlight);
  drawAt(x, y);
  EXPECT_GT(count(0xFFFF), 0);
  drawAt(0, 0);
  drawAt(0, 0);  // left
  // 0xFFFF is white and 0xF800 pure red in 5-6-5 colour. No white may remain once the hover bar is
  // gone.
  EXPECT_EQ(count(0xFFFF), 0);
  EXPECT_GT(count(0xF800), 0);
  MenuHandler->RemoveForm(WugonForm.get());
  BackSurface = nullptr;
}

// Kind 9 stops the selection before a request is made, whereas kind 10 lets art 1001 through; 1001
// is 0x03E9, hence E9 03.
TEST_F(WugonWindow, BattlesOfArtCreationRefuseEverySelection) {
  LearnArts({{1001, {1, 0, 0}}});
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 9;
  WugonForm->SelectArt(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("自创武功时不能换武功")});
  EXPECT_TRUE(TakeRequests().empty());
  DZ_Fight->FBattleKind = 10;  // the art is checked against the sect: this one passes
  WugonForm->SelectArt(0);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("61 00 E9 03")});
}

TEST_F(WugonWindow, WithoutArtsEverythingHidesOnTheEmptyBackground) {
  WugonForm->RefreshSkillList();
  EXPECT_EQ(WugonForm->FTabCount, 0);
  EXPECT_EQ(WugonForm->FPicture, WugonForm->FNoArtsPic);
  for (auto* tab : WugonForm->FTabButtons) EXPECT_FALSE(tab->FVisible);
  for (auto* label : WugonForm->FEntryLabels) EXPECT_FALSE(label->FVisible);
  EXPECT_FALSE(WugonForm->FNextCategory->FVisible);
  // With no entries, index 0 is already out of range and must send nothing.
  WugonForm->SelectArt(0);
  EXPECT_TRUE(TakeRequests().empty());
  // Arts the tables do not know are no tab either.
  Learn(4444, 10);
  WugonForm->RefreshSkillList();
  EXPECT_EQ(WugonForm->FTabCount, 0);
  EXPECT_EQ(WugonForm->FPicture, WugonForm->FNoArtsPic);
}

TEST_F(WugonWindow, EntryAndTabArrowsScrollAndTheOffsetReturnsWhenTheListShrinks) {
  std::vector<TArt> arts;
  // Bytes 1 to 7 fill lists 0 to 6, and the second loop's bytes 8 to 13 fill lists 7 to 12, which
  // makes thirteen tabs. Every art of the second loop also carries byte 1, so list 0 holds 1 + 6 =
  // 7 arts.
  for (int32_t i = 0; i < 7; ++i) arts.push_back({3000 + i, {uint8_t(1 + i), 0, 0}});
  for (int32_t i = 0; i < 6; ++i) arts.push_back({3100 + i, {1, uint8_t(8 + i), 0}});
  LearnArts(arts);
  ASSERT_EQ(WugonForm->FTabCount, 13);
  EXPECT_TRUE(WugonForm->FTabsDown->FVisible);
  EXPECT_FALSE(WugonForm->FTabsUp->FVisible);
  for (int32_t i = 0; i < 3; ++i) WugonForm->FTabsDown->OnMouseDown();
  EXPECT_EQ(WugonForm->FFirstTab, 3);
  // The down arrow disappears at first tab 3 of 13, so ten tabs fit at once. In the same way,
  // seven entries ending at offset 2 mean five rows.
  EXPECT_FALSE(WugonForm->FTabsDown->FVisible);
  EXPECT_TRUE(WugonForm->FTabsUp->FVisible);

  // List 0 holds seven arts: the entries scroll to offset 2.
  EXPECT_TRUE(WugonForm->FEntriesDown->FVisible);
  WugonForm->FEntriesDown->OnMouseDown();
  WugonForm->FEntriesDown->OnMouseDown();
  EXPECT_EQ(WugonForm->FEntryOffset[0], 2);
  EXPECT_FALSE(WugonForm->FEntriesDown->FVisible);
  OwnRole->FArtCount = 5;  // two arts of list 0 are gone
  // Five arts remain in all, so whatever list 0 still holds fits without scrolling and its old
  // offset 2 has to go back to 0.
  WugonForm->RefreshSkillList();
  EXPECT_EQ(WugonForm->FEntryOffset[0], 0);
}

// 5506 and 5533 give 255 while 5507 gives 0, so a slot of 0 must not be confused with 255.
TEST_F(WugonWindow, SpecialArtSlotsFollowTheirTable) {
  const std::pair<int32_t, uint8_t> cases[] = {{5500, 11}, {5501, 2}, {5506, 255}, {5507, 0},
                                               {5509, 3},  {5521, 4}, {5522, 1},   {5532, 11},
                                               {5533, 255}};
  for (const auto& [id, slot] : cases) EXPECT_EQ(Twb_WugonForm::SpecialArtSlot(id), slot) << id;
}

TEST_F(WugonWindow, MerchantsAreRefusedTheWindow) {
  Twb_Man& man = PutOwnMan(100, 0, 0, 1001);
  man.FPlayer = &PlayerRecord(1001);
  // The own man's figure decides: 12 is refused with a notice, and after the change to 1 the same
  // call opens the window.
  man.FPlayer->FFigure = 12;
  MenuHandler->AddForm(WugonForm.get());
  OpenWugonWindow();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("商人,不能使用此指令")});
  EXPECT_FALSE(WugonForm->FVisible);
  man.FPlayer->FFigure = 1;
  OpenWugonWindow();
  EXPECT_TRUE(WugonForm->FVisible);
  // The handler holds a plain pointer to the form, so it is taken out before the fixture destroys
  // the form.
  MenuHandler->RemoveForm(WugonForm.get());
}
