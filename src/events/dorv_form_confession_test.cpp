// The confession board of the shared list window: the menu's lists from
// the server's last answers, the cheer and delete answers with their fees,
// the post's refusals and the ranking's pop-up with the whole confession.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/confession.h"
#include "frame/valent_note_pop.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/own_role_fixture.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t BoardId = 0x01020304;

void PutShortString(std::string& Entry, size_t At, const std::string& Text) {
  Entry[At] = char(Text.size());
  Entry.replace(At + 1, Text.size(), Text);
}

// A ranking entry: popularity, id, confessor, content, target, reply, title.
std::string RankingEntry(int32_t Id, const std::string& Content, const std::string& Reply) {
  std::string e(ConfessionEntrySize, '\0');
  e[0] = 9;
  for (int i = 0; i < 4; ++i) e[size_t(4 + i)] = char(Id >> (8 * i));
  PutShortString(e, 8, "jy");
  PutShortString(e, 17, Content);
  PutShortString(e, 272, "Hero");
  PutShortString(e, 281, Reply);
  PutShortString(e, 532, "Hi");
  return e;
}

// A list entry: id, confessor, target, popularity 5.
std::string ListEntry(int32_t Id, const std::string& Confessor) {
  std::string e(ConfessionListEntrySize, '\0');
  for (int i = 0; i < 4; ++i) e[size_t(i)] = char(Id >> (8 * i));
  PutShortString(e, 4, Confessor);
  PutShortString(e, 17, "Hero");
  e[26] = 5;
  return e;
}

class Confessions : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    MenuHandler->AddForm(Dorv_OKCancelForm.get());
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    LoadConfessionBoard(RankingEntry(BoardId, std::string(60, 'a'), ""));
    LoadConfessionList(ListEntry(BoardId, "jy"));
  }
  void TearDown() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    Dorv_OKCancelForm.reset();
    MenuHandler.reset();
    LoadConfessionBoard("");
    LoadConfessionList("");
    OwnRoleFixture::TearDown();
  }
  TDorv_Form& W() { return *Dorv_Form; }
  // The cheer list's first row chosen, then the countdown answered OK.
  void Cheer() {
    ConfessionMenuChoice(W(), 3);
    ASSERT_EQ(W().Rows.size(), 1u);
    W().OnChoose(1);
    EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("确定要为jy加油？需要手续费1万两"));
    Dorv_OKCancelForm->OKClick();
  }
};

TEST_F(Confessions, ACheerCostsTenThousandAndTheDaysCheerItem) {
  Item(64589, 30);
  Put(3, 1, 64589);
  R().FMoney = 10000;
  Cheer();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x31\xAA\x03", 3));  // the list asked again
  EXPECT_EQ(sent[1], std::string("\x31\xAA\x05\x04\x03\x02\x01", 7));
  EXPECT_EQ(W().Rows[0], PadRight("jy", 12) + PadRight("Hero", 11) + "5");
  ClearSent();
  R().FMoney = 9999;
  Cheer();
  EXPECT_EQ(LastNotice(), GB("身上金钱不足"));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Confessions, WithoutTheCheerItemOrTheDeleteFeeNothingIsSent) {
  R().FMoney = 50000;
  Cheer();
  EXPECT_EQ(LastNotice(), GB("您今日已经加油过了。"));
  ClearSent();
  R().FMoney = 9999;
  ConfessionMenuChoice(W(), 4);
  Dorv_OKCancelForm->OKClick();
  EXPECT_EQ(LastNotice(), GB("身上金钱不足。"));
  R().FMoney = 10000;
  ConfessionMenuChoice(W(), 4);
  Dorv_OKCancelForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  ConfessionMenuChoice(W(), 4);
  Dorv_OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x31\xAA\x04", 3)});
}

TEST_F(Confessions, PostingIsRefusedWhenFullOrPostedAlready) {
  LoadConfessionList(ListEntry(7, "me"));  // the own id is 7
  ConfessionMenuChoice(W(), 2);
  EXPECT_EQ(LastNotice(), GB("您已经告白过了"));
  std::string full;
  for (int i = 0; i < 999; ++i) full += ListEntry(100 + i, "x");
  LoadConfessionList(full);
  ConfessionMenuChoice(W(), 2);
  EXPECT_EQ(LastNotice(), GB("『告白名额已满，请等待有空的名额，再告白。』"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Confessions, TheRankingsPopUpShowsTheWholeConfession) {
  ConfessionMenuChoice(W(), 1);
  ASSERT_TRUE(W().OnHover);
  W().OnHover(0);
  ASSERT_TRUE(W().NotePop->FVisible);
  EXPECT_TRUE(MenuHandler->IsRegistered(W().NotePop.get()));
  // 60 bytes after the six of "内容：": lines of 25, 25 and 16; no reply,
  // no reply heading.
  const std::vector<std::string>& lines = W().NotePop->Lines;
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[1], GB("告白者：") + "jy");
  EXPECT_EQ(lines[4], GB("内容：") + std::string(19, 'a'));
  EXPECT_EQ(lines[5], std::string(25, 'a'));
  EXPECT_EQ(lines[6], std::string(16, 'a'));
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(W().NotePop->FRowCount, 8);
  W().OnHover(100);
  EXPECT_FALSE(W().NotePop->FVisible);

  LoadConfessionBoard(RankingEntry(BoardId, "x", "ok"));
  W().OnHover(0);
  ASSERT_EQ(W().NotePop->Lines.size(), 8u);
  EXPECT_EQ(W().NotePop->Lines[6], "Hero" + GB(" 的回覆："));
  EXPECT_EQ(W().NotePop->Lines[7], "ok");
}

// The column header sits between the large title and the rows, and starts
// where the rows start, whatever an earlier list left in the window.
TEST_F(Confessions, TheColumnHeaderStandsClearOfTheTitleAndOverTheRows) {
  constexpr int32_t LargeTitleHeight = 24, HeaderHeight = 16;
  for (int32_t choice : {1, 3}) {
    W().HeaderLeft = 200;
    ConfessionMenuChoice(W(), choice);
    EXPECT_GE(W().HeaderTop, W().TitleTop + LargeTitleHeight) << choice;
    EXPECT_LE(W().HeaderTop + HeaderHeight, W().TextTop) << choice;
    EXPECT_EQ(W().HeaderLeft, W().RowLeft) << choice;
  }
}

TEST(ConfessionLineCut, ADoubleByteCharacterAtByte25StaysWhole) {
  const std::string wide = GB("中");
  EXPECT_EQ(ConfessionLines(std::string(24, 'a') + wide + "b"),
            (std::vector<std::string>{std::string(24, 'a') + wide, "b"}));
  EXPECT_EQ(ConfessionLines(std::string(23, 'a') + wide + "bc"),
            (std::vector<std::string>{std::string(23, 'a') + wide, "bc"}));
  EXPECT_TRUE(ConfessionLines("").empty());
}

}  // namespace
