// The prize choice windows as the player uses them: rows pressed and
// unpicked, full groups refusing, the scroll buttons and the thumb, and the
// confirm button sending the picks (the slot machine's with its ring cells
// dealt, the lotto exchange's claim for the results window's draw).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/own_role_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/b_combo.h"
#include "ui/wb_menu_controls.h"

namespace {

class PrizeChoice : public OwnRoleFixture {
protected:
  void TearDown() override {
    if (Zov_Laba_Select2) Zov_Laba_Select2->Close();
    if (Zov_Lotto2) Zov_Lotto2->Close();
    if (B_Num_Gift_Form) B_Num_Gift_Form->Close();
    H.Tick();
    B_SelectNumForm.reset();
    B_SelectNumPop.reset();
    ControlForm.reset();
    OwnRoleFixture::TearDown();
  }
  // A press at a screen point, or on row Row of a group (the buttons have no
  // pictures here: their actions are called).
  void Press(int32_t X, int32_t Y) {
    H.Move(X, Y);
    H.Frame();
    H.Press();
    H.Release();
  }
  void PressRow(const TChoiceListForm& W, size_t Group, int32_t Row) {
    const TChoiceListForm::TGroup& g = W.FGroups[Group];
    const int32_t shown = Row - g.Scroll.FTopRow;
    ASSERT_TRUE(shown >= 0 && shown < g.Scroll.VisibleRows());
    Press(W.FLeft + g.Place.RowLeft + 5, W.FTop + g.Place.FirstRowY + TChoiceListForm::RowPitch * shown + 5);
  }
  ToolkitHarness H;
};

TEST_F(PrizeChoice, TheSlotMachinePicksAreSentAndDealt) {
  TZov_Laba_Select2::Open();
  TZov_Laba_Select2& w = *Zov_Laba_Select2;
  ASSERT_EQ(MenuHandler->FModalForm, &w);
  EXPECT_EQ(w.FGroups[0].Texts.size(), 24u);
  EXPECT_EQ(w.FGroups[1].Texts.size(), 14u);
  ASSERT_EQ(w.FGroups[2].Texts.size(), 32u);
  EXPECT_EQ(w.FGroups[2].Texts[9], ItemName(44015));
  EXPECT_EQ(w.FGroups[2].Texts[10], ItemName(45421) + "X5");
  EXPECT_EQ(w.FGroups[2].Texts[29], ItemName(45440) + "X5");

  w.Submit();
  EXPECT_EQ(LastNotice(), GB("尚未完成,各组选项"));
  PressRow(w, 0, 2);
  for (int32_t row : {0, 5, 13}) PressRow(w, 1, row);
  for (int32_t row : {0, 1, 2, 3, 4}) PressRow(w, 2, row);
  EXPECT_EQ(w.PickCount(), 9);
  RandSeed = 12345;
  w.Submit();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], Hex("31 3F 8E 85 2E 86 F2 85 8D 6E 45 E3 0A 6E 2D 6E 08 6E 0F E4"));
  std::map<uint16_t, int> cells;
  for (int16_t value : R().FGameValues) ++cells[uint16_t(value)];
  EXPECT_EQ(cells, (std::map<uint16_t, int>{{34190, 1}, {34350, 2}, {34290, 2}, {28301, 2}, {58181, 3},
                                            {28170, 3}, {28205, 3}, {28168, 3}, {58383, 3}}));
  EXPECT_FALSE(Zov_Laba_Select2);
}

TEST_F(PrizeChoice, AFullGroupRefusesAndAPickedRowUnpicks) {
  TZov_Laba_Select2::Open();
  TZov_Laba_Select2& w = *Zov_Laba_Select2;
  PressRow(w, 0, 0);
  PressRow(w, 0, 1);
  EXPECT_EQ(LastNotice(), GB("A:组选项上限已满"));
  EXPECT_EQ(w.Picked(0), std::vector<int32_t>{0});
  PressRow(w, 0, 0);
  EXPECT_TRUE(w.Picked(0).empty());
  PressRow(w, 0, 1);
  EXPECT_EQ(w.Picked(0), std::vector<int32_t>{1});
}

// Group A has 24 rows in 14 places, group B 14 and does not scroll.
TEST_F(PrizeChoice, TheGroupsScroll) {
  TZov_Laba_Select2::Open();
  TZov_Laba_Select2& w = *Zov_Laba_Select2;
  TChoiceListForm::TGroup& a = w.FGroups[0];
  for (int i = 0; i < 12; ++i) w.ScrollDown(0);
  EXPECT_EQ(a.Scroll.FTopRow, 10);
  EXPECT_EQ(a.Scroll.FThumb->FTop, 350);
  PressRow(w, 0, 23);
  EXPECT_EQ(w.Picked(0), std::vector<int32_t>{23});
  w.ScrollUp(0);
  EXPECT_EQ(a.Scroll.FTopRow, 9);
  EXPECT_EQ(a.Scroll.FThumb->FTop, 78 + 272 * 9 / 10);
  TChoiceListForm::TGroup& b = w.FGroups[1];
  w.ScrollDown(1);
  EXPECT_EQ(b.Scroll.FTopRow, 0);
  EXPECT_EQ(b.Scroll.FThumb->FTop, 78);

  // The thumb dragged to the middle of its range shows the middle rows.
  a.Scroll.FThumb->SetTop(214);
  a.Scroll.ThumbDragged();
  EXPECT_EQ(a.Scroll.FTopRow, 5);
}

class LottoExchange : public PrizeChoice {
protected:
  void SetUp() override {
    PrizeChoice::SetUp();
    ControlForm = std::make_unique<Twb_ControlForm>();
    for (int32_t t = 0; t < 4; ++t) ControlForm->FLottoPrizeCounts[t] = t + 1;
  }
  // The results window with draw 9 chosen for a claim of Kind.
  void Claim(const std::string& Draw, uint8_t Kind) {
    TB_SelectNumForm::Open();
    B_SelectNumForm->FCurrentDraw = 10;
    TB_Num_Gift_Form::Open();
    B_Num_Gift_Form->FDrawCombo->SetText(Draw);
    B_Num_Gift_Form->FClaimKind = Kind;
    TZov_Lotto2::Open();
    ClearSent();
  }
  void PickAll(const int32_t (&Rows)[4]) {
    for (size_t t = 0; t < 4; ++t) PressRow(*Zov_Lotto2, t, Rows[t]);
  }
};

TEST_F(LottoExchange, TheTiersAndTheClaim) {
  Claim("9", 3);
  TZov_Lotto2& w = *Zov_Lotto2;
  EXPECT_EQ(w.FGroups[0].Texts,
            (std::vector<std::string>{ItemName(58513) + "X2", ItemName(31081) + "X1", ItemName(37158) + "X1"}));
  EXPECT_EQ(w.FGroups[2].Texts[0], ItemName(28205) + "X10");
  EXPECT_EQ(w.FGroups[3].Texts, (std::vector<std::string>{ItemName(31081) + "X4", ItemName(37158) + "X4"}));
  PressRow(w, 0, 1);
  PressRow(w, 0, 2);
  EXPECT_EQ(LastNotice(), GB("头奖:选项上限已满"));
  EXPECT_EQ(w.Picked(0), std::vector<int32_t>{1});
  PressRow(w, 3, 0);
  PressRow(w, 3, 1);
  EXPECT_EQ(LastNotice(), GB("四奖,普奖:选项上限已满"));
  w.Submit();
  EXPECT_EQ(LastNotice(), GB("尚未完成,各组选项"));
  PressRow(w, 1, 0);
  PressRow(w, 2, 2);
  w.Submit();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 1C 09 00 03 02 01 03 01")});
  EXPECT_FALSE(Zov_Lotto2);
}

// Without a draw number to claim for nothing is sent and the menu stays.
TEST_F(LottoExchange, NoDrawToClaimFor) {
  Claim("x9", 1);
  PickAll({0, 0, 0, 0});
  Zov_Lotto2->Submit();
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(Zov_Lotto2);

  // The draw freed the results window while the menu was open.
  B_Num_Gift_Form->Close();
  B_Num_Gift_Form.reset();
  H.Tick();
  Zov_Lotto2->Submit();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Zov_Lotto2);
}

// The exchange menu's two half-height groups show the top 120 rows of the
// track picture at its whole width, wider than a thumb.
TEST_F(LottoExchange, TheHalfTracksShowTheWholePictureWidth) {
  constexpr uint16_t TrackColour = 0x1234;
  constexpr int32_t TrackWidth = 16, TrackHeight = 130;
  WriteDataArchive("pic\\track.mrg",
                   {{"scr004", BuildCachePicEntry(TrackWidth, TrackHeight,
                                                  std::vector<uint16_t>(TrackWidth * TrackHeight, TrackColour))}});
  std::unique_ptr<Twb_CachePicDB> harnessPictures = std::move(CachePicDB);
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\track.mrg");
  Claim("9", 1);
  H.Frame();
  const TZov_Lotto2& w = *Zov_Lotto2;
  for (const int32_t top : {85, 255}) {
    const int32_t x = w.FLeft + 572, y = w.FTop + top;
    EXPECT_EQ(H.Pixel(x + TrackWidth - 1, y), TrackColour) << top;
    EXPECT_EQ(H.Pixel(x + TrackWidth - 1, y + 119), TrackColour) << top;
    EXPECT_NE(H.Pixel(x + TrackWidth - 1, y + 120), TrackColour) << top;
  }
  Zov_Lotto2->Close();
  H.Tick();
  CachePicDB = std::move(harnessPictures);
}

}  // namespace
