// The contest messages of 169: the dispatch table, the registration
// answers, the tournament answers and their windows, the prize form and
// the champion-king register and prize box, driven through the server's
// messages and the player's presses and answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "contests/king_windows.h"
#include "items/order_image.h"
#include "contests/tournament_windows.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "text/_DGL_DirtyWord.h"
#include "testkit/contest_bodies.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "ui/form_slot.h"
#include "ui/item_grid_game.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Feeds hand-built message bodies through the client's receive table and checks the notices,
// requests, window lines and stage records that result. Sub and Word build the bodies,
// ContestMessages dispatches them as code 169 and plays the player's presses and answers, and
// KingRegister adds the register of teams. TakeNotices and Sent hand over what has gathered since
// they were last called, so the order of the expectations matters. The windows are shared global
// pointers, which the tests inspect directly after a message has made them.
std::string Sub(uint8_t SubCode, const std::string& Payload = {}) { return char(SubCode) + Payload; }
// Low byte first, as the handlers read it: 258 becomes 02 01.
std::string Word(uint16_t Value) { return std::string{char(Value & 0xFF), char(Value >> 8)}; }

// Every body goes through the whole table, so a test covers the registered range of a sub-code as
// well as its handler.
class ContestMessages : public ServiceFixture {
protected:
  ContestMessages() {
    // The whole client's table: the trade and the luck games fill rows of 169.
    RegisterAllHandlers(Table);
    // Sub-code 2 writes its text only into an existing message box, so the fixture has to supply
    // one.
    MessageForm = std::make_unique<Twb_MessageForm>();
    // The register tests put "Hero" among a team's members to make the player count as already
    // listed.
    PlayerRecord(1001).SetName("Hero");
    wb_Mans->MyRole->FPlayer = &PlayerRecord(1001);
    // Takes away the requests gathered during the setup, so that Sent starts with those the test
    // causes.
    TakeRequests();
  }
  ~ContestMessages() override { MessageForm.reset(); }
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  // The text input's answer.
  void Answer(const std::string& Text) {
    // The text is set in the editor directly and not typed, so an answer may be longer than the
    // editor's limit for typing.
    TextInputForm->FEditor->FText = Text;
    TextInputForm->OKClick();
  }
  // Presses a query window's item i.
  static void PressItem(TRaceQueryForm& Form, int32_t Item) {
    // Items are 20 pixels apart below FMenuTop; item 3 is pressed at FMenuTop + 62.
    Form.MouseDown(0, Form.FLeft + 61, Form.FTop + Form.FMenuTop + 20 * Item + 2);
  }
  ReceiveTable Table;
};

}  // namespace

// --- the dispatch table -------------------------------------------------------------------

TEST_F(ContestMessages, TheTableCarriesTheDispatcherNamesAndKeepsTheEarlierRows) {
  EXPECT_EQ(Table.Entry(169).Name, "HandleMsg169");
  const SubcodeTable& rows = *Table.Below(169);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int sub = 0; sub < 256; ++sub) EXPECT_NE(rows.Entry(uint8_t(sub)).Name, "OnCode169") << sub;
  EXPECT_EQ(rows.Entry(1).Name, "HandleMsg169");
  EXPECT_EQ(rows.Entry(2).Name, "HandleMsg169");
  // Picks both ends of several ignored ranges, such as 61 and 69 or 155 and 169, where a wrong
  // bound would show.
  for (int sub : {0, 11, 50, 61, 69, 95, 96, 139, 155, 169, 199, 216, 255})
    EXPECT_EQ(rows.Entry(uint8_t(sub)).Name, "Ignored") << sub;
  // These rows come from other registrations into the same table; their names show that the
  // contest rows have not replaced them.
  const std::map<int, std::string> built = {
      {25, "OnMarkers"},      {40, "OnNamedStopwatch"}, {149, "HandleMsg169Kinds"},
      {90, "OnRingProposal"}, {93, "OnSummonsAnswer"},  {98, "OnEventItemFlags"}, {105, "OnCardOffers"},
      {106, "OnCardResult"},  {108, "OnCardResult"},    {109, "OnDisplayBytes"},  {110, "OnCompanionValues"},
      {184, "OnSlotMachineResult"}, {185, "OnEventSwitch"}, {187, "OnDisplayBytes"}, {211, "OnGush"}};
  for (const auto& [sub, name] : built) EXPECT_EQ(rows.Entry(uint8_t(sub)).Name, name) << sub;
}

TEST_F(ContestMessages, IgnoredSubCodesChangeNothingAndACutResultDisturbsNothing) {
  for (uint8_t sub : {0, 61, 216}) Receive(Sub(sub, "\x01\x02"));
  // The literal "\x00" converts to an empty string, so the body is the sub-code alone and reading
  // the result at byte 2 fails. Payloads with a zero byte therefore need the constructor that
  // takes a length.
  EXPECT_THROW(Receive(Sub(3, "\x00")), ERangeError);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(JoinRaceForm);
  Receive(Sub(3, std::string("\x00\x02", 2)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("报名成功")});
}

TEST_F(ContestMessages, TheMatchAccountShowsModalAndOkLeavesNoFocus) {
  Receive(MatchAccountBody("ACC0000001", "PWD0000001"));
  ASSERT_TRUE(JoinRaceForm);
  Twb_JoinRaceForm* window = JoinRaceForm.get();
  EXPECT_EQ(window->FAccountLabel->FCaption, "ACC0000001");
  EXPECT_EQ(window->FPasswordLabel->FCaption, "PWD0000001");
  EXPECT_EQ(MenuHandler->FModalForm, window);
  // A second answer reuses the window, still modal.
  Receive(MatchAccountBody("ACC0000002", "PWD2"));
  // The same address shows that a second answer fills the existing window instead of making
  // another.
  EXPECT_EQ(JoinRaceForm.get(), window);
  EXPECT_EQ(window->FPasswordLabel->FCaption, "PWD2");
  EXPECT_EQ(MenuHandler->FModalForm, window);
  window->OkClick();
  // OK hides the window without destroying it, which is why the pointer may still be read here.
  EXPECT_FALSE(window->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  // A failed registration: the message box.
  Receive(Sub(2));
  EXPECT_EQ(MessageForm->FPrompt, GB("报名失败！"));
}

TEST_F(ContestMessages, ResultNoticesFollowTheSubCodeAndTheResult) {
  struct Case {
    std::string Body;
    const char* Text;  // nullptr: nothing
  };
  // Pairs with no row in the text table expect no notice: 3 with 5, 4 with 0 and 12 with 0. The
  // last two bodies carry kind 0, which gives its notice although no tournament window is open.
  const Case cases[] = {
      {Sub(3, std::string("\x00\x00", 2)), "您的实战不满足要求, 报名失败"},
      {Sub(3, std::string("\x00\x05", 2)), nullptr},
      {Sub(4, std::string("\x00\x03", 2)), "你未参加比赛"},
      {Sub(4, std::string("\x00\x00", 2)), nullptr},
      {Sub(12, std::string("\x00", 1)), nullptr},
      {Sub(12, "\x06"), "小队名字已有人使用"},
      {Sub(13, "\x04"), "人数不对"},
      {Sub(5, std::string("\x00\x00", 2)), "目前未办比赛或报名结束"},
      {Sub(8, std::string("\x0C\x00\x00", 3)), "未有比赛或查无此人"},
  };
  for (const Case& c : cases) {
    Receive(c.Body);
    const std::vector<std::string> expected =
        c.Text ? std::vector<std::string>{GB(c.Text)} : std::vector<std::string>{};
    // The sub-code is printed on a failure, because the cases share this one expectation.
    EXPECT_EQ(TakeNotices(), expected) << int(c.Body[0]);
  }
}

// --- the tournament answers ---------------------------------------------------------------

TEST_F(ContestMessages, AHistoryOpensOnlyForAnEditionHeld) {
  // Three editions held and the fifth asked for: refused, and the window must not have been made
  // by the attempt.
  Receive(Sub(6, Word(3) + Word(5) + ContestName("Ann")));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("欲查询届数尚未举办")});
  EXPECT_FALSE(WugonHistoryForm);
  // With both numbers zero only the test for held editions can refuse, since zero is not below
  // zero.
  Receive(Sub(6, Word(0) + Word(0)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("目前未办比赛或报名结束")});
  Receive(Sub(6, Word(5) + Word(5) + ContestName("Ann") + ContestName("Bo")));
  ASSERT_TRUE(WugonHistoryForm);
  EXPECT_EQ(WugonHistoryForm->FLines,
            (std::vector<std::string>{GB("比赛已举办 5 届"), GB(" 第 5 届 比赛成绩"), GB("   1 Ann"), GB("   2 Bo")}));
  // The sect history: sect 23 honours seven of ten, sect 12 one.
  std::string ten;
  // Ten names, A to J, more than either sect shows, so that the cut is visible.
  for (int n = 0; n < 10; ++n) ten += ContestName(std::string(1, char('A' + n)));
  Receive(Sub(9, Word(23) + Word(4) + Word(2) + ten));
  ASSERT_TRUE(FactionHistoryForm);
  // Two heading lines and seven names; the last line is then G, the seventh letter.
  EXPECT_EQ(FactionHistoryForm->FLines.size(), 2u + 7u);
  EXPECT_EQ(FactionHistoryForm->FLines.back(), GB("   7 G"));
  Receive(Sub(9, Word(12) + Word(4) + Word(2) + ten));
  EXPECT_EQ(FactionHistoryForm->FLines.size(), 3u);
  EXPECT_EQ(FactionHistoryForm->FSectName, TournamentSectName(12));
}

TEST_F(ContestMessages, TheSectServiceOpensTheWindowOfAPlayerFoundedSect) {
  // Without a sect of his own the player's window is the one of sect 101.
  Service(122);
  ASSERT_TRUE(FactionRaceForm);
  EXPECT_EQ(FactionRaceForm->FSectId, 101);
  EXPECT_TRUE(FactionRaceForm->FSectName.empty());
  Receive(Sub(8, Word(101) + "\x01" + ContestName("Bo") + ContestDateTime(0)));
  EXPECT_EQ(FactionRaceForm->FLines.back(), GB("比赛正在进行或已无赛程"));
  // The listed sects keep their names; ids between them and 101 open nothing.
  FactionRaceForm->Open(12);
  EXPECT_EQ(FactionRaceForm->FSectName, TournamentSectName(12));
  // A refused Open leaves the window on the sect it had, so each id is followed by a check for 12.
  for (int32_t sect : {9, 42, 100}) {
    FactionRaceForm->Open(sect);
    EXPECT_EQ(FactionRaceForm->FSectId, 12) << sect;
  }
}

TEST_F(ContestMessages, ListsReachOnlyAnOpenWindowOfTheirSect) {
  const std::string ownSchedule = ContestName("Bo") + ContestDateTime(0);
  Receive(Sub(8, Word(12) + "\x01" + ownSchedule));  // no window: dropped
  // The window belongs to sect 13, so the list for sect 12 that follows must leave its lines
  // empty.
  MadeAndRegistered(FactionRaceForm).Open(13);
  Receive(Sub(8, Word(12) + "\x01" + ownSchedule));
  EXPECT_TRUE(FactionRaceForm->FLines.empty());
  Receive(Sub(8, Word(13) + "\x01" + ownSchedule));
  EXPECT_EQ(FactionRaceForm->FLines.back(), GB("比赛正在进行或已无赛程"));
  // The team window's history: two lines without names.
  MadeAndRegistered(Zov_NpcRaceForm);
  Receive(Sub(20, Word(4) + Word(2)));
  // Exactly two lines, since the heading of the names is added only when names follow.
  EXPECT_EQ(Zov_NpcRaceForm->FLines, (std::vector<std::string>{GB("已经办 4几届"), GB("  第2几届")}));
  Receive(Sub(20, Word(4) + Word(2) + ContestName("Ann") + ContestName("Bo")));
  // Two edition lines, the heading and one line for each of the two names.
  EXPECT_EQ(Zov_NpcRaceForm->FLines.size(), 5u);
  EXPECT_EQ(Zov_NpcRaceForm->FLines[2], GB("前八强名单"));
  EXPECT_EQ(Zov_NpcRaceForm->FLines[4], GB("队员: ") + "Bo");
  // The team lists take the whole payload.
  Receive(Sub(19, ContestName("Cy")));
  // The list replaces the history lines that stood in the same window, so none of those five
  // remain.
  EXPECT_EQ(Zov_NpcRaceForm->FLines, (std::vector<std::string>{GB("队伍名称"), GB("队员: ") + "Cy"}));
}

TEST_F(ContestMessages, SchedulesAndResultsFillTheLines) {
  // These windows live on the stack and are called directly, which tests how they read a payload
  // apart from the dispatch.
  Twb_WugonRaceForm wugon;
  Twb_FactionRaceForm faction;
  const double when = 45000.5;
  // The zero time at the end adds the closing line that no further match is planned.
  wugon.ShowOwnSchedule(ContestName("Bo") + ContestDateTime(when) + ContestDateTime(0));
  EXPECT_EQ(wugon.FLines, (std::vector<std::string>{GB("个人预定赛程"), GB("对手 ") + "Bo", GB("预计比赛时间"),
                                                    GB("  ") + DateTimeToDisplayText(when), GB("已无赛程")}));
  // A negative time: a time for the martial-arts window, none for the sect's.
  wugon.ShowOwnSchedule(ContestName("Bo") + ContestDateTime(-2.5));
  EXPECT_EQ(wugon.FLines[2], GB("预计比赛时间"));
  faction.ShowOwnSchedule(ContestName("Bo") + ContestDateTime(-2.5));
  EXPECT_EQ(faction.FLines.back(), GB("比赛正在进行或已无赛程"));
  // The opponent here is the rest of the payload, without a length byte in front as ContestName
  // gives it.
  faction.ShowPlayerSchedule(ContestName("Ann") + ContestDateTime(when) + "Bo");
  EXPECT_EQ(faction.FLines[2], GB("对手 ") + "Bo");
  // Results: two bytes the first round only, four both.
  wugon.ShowResults(ContestName("Ann") + std::string("\x03\x01", 2));
  EXPECT_EQ(wugon.FLines, (std::vector<std::string>{GB("比赛成绩"), GB("选手 ") + "Ann", GB("初赛"), GB("  3 胜 1 负")}));
  wugon.ShowResults(ContestName("Ann") + std::string("\x03\x01\x02\x00", 4));
  EXPECT_EQ(wugon.FLines.back(), GB("  2 胜 0 负"));
  EXPECT_EQ(wugon.FLines[4], GB("决赛"));
  faction.ShowResults(ContestName("Ann") + std::string("\x03\x01\x02\x00", 4));
  // The sect's window adds the two rounds where the martial-arts window lists them apart: 3 + 2
  // wins and 1 + 0 losses.
  EXPECT_EQ(faction.FLines.back(), GB("  5 胜 1 负"));
  EXPECT_EQ(faction.FLines.size(), 3u);
  // A name longer than its answer ends the answer with the lines so far.
  EXPECT_THROW(wugon.ShowTopEight(ContestName("Ann") + "\x09" + "Bo"), ERangeError);
  // The length 9 exceeds the two bytes left, so reading fails there, but the line for Ann was
  // added earlier and stays.
  EXPECT_EQ(wugon.FLines, (std::vector<std::string>{GB("前八强名单"), GB("  ") + "Ann"}));
}

TEST_F(ContestMessages, QueryItemsSendTheirRequests) {
  Twb_WugonRaceForm& wugon = MadeAndRegistered(WugonRaceForm);
  // Group 2 is the third byte of the three requests expected below.
  wugon.Open(2);
  PressItem(wugon, 0);
  PressItem(wugon, 3);
  PressItem(wugon, 2);
  Answer("Ann");
  PressItem(wugon, 1);
  Answer("");  // an empty name sends nothing
  // Items 0 and 3 send at once, as 01 and 03. Item 2 first asks for a name and sends 04 with the
  // letters of Ann behind it.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9B 03 02 01", "9B 03 02 03", "9B 03 02 04 41 6E 6E"}));
  // The history asks for the edition and carries the group last chosen.
  Twb_WugonHistoryForm& history = MadeAndRegistered(WugonHistoryForm);
  PressItem(history, 0);
  Answer("5");
  OwnRole->FContestChoice = 3;
  PressItem(history, 0);
  Answer("0");
  PressItem(history, 0);
  Answer("258");
  // The edition travels as a word, low byte first, with the group behind it: 258 in group 3 is 02
  // 01 03. The answer 0 in between sends nothing.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9B 04 05 00 01", "9B 04 02 01 03"}));
  // The sect's own schedule only for its members.
  Twb_FactionRaceForm& faction = MadeAndRegistered(FactionRaceForm);
  faction.Open(12);
  PressItem(faction, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("门派不符合")});
  faction.Open(42);  // refused: still sect 12
  EXPECT_EQ(faction.FSectId, 12);
  PressItem(faction, 2);
  Answer("Bo");
  // Sect 12 as the word 0C 00, then the kind 03 and the two letters of Bo.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 07 0C 00 03 42 6F"});
}

// --- the prize form -----------------------------------------------------------------------

TEST_F(ContestMessages, APrizeChoiceLoadsThePlacesCandidates) {
  Receive(PrizeChoiceBody(2, 0, {}));
  ASSERT_TRUE(PrizeForm);
  Twb_PrizeForm& form = *PrizeForm;
  // Reads an empty cell as 0, whatever code it still holds, so the expected lists show gaps in
  // their place.
  auto codes = [](Twb_PrizeImage* const* Cells, int Count) {
    std::vector<uint16_t> out;
    for (int i = 0; i < Count; ++i) out.push_back(Cells[i]->FEmpty ? 0 : Cells[i]->FCode);
    return out;
  };
  EXPECT_EQ(codes(form.FChoices, 3), (std::vector<uint16_t>{12170, 11173, 12172}));
  EXPECT_EQ(form.FCandidates[0]->FCode, 14090);
  EXPECT_EQ(form.FCandidates[6]->FCode, 18111);
  EXPECT_EQ(codes(form.FCandidates + 12, 6), std::vector<uint16_t>(6, 0));
  // Place 1 with two earlier choices (one repeated, one not offered).
  Receive(PrizeChoiceBody(1, 0, {11024, 12020, 11024, 9999}));
  // The repeated 11024 and the 9999 that is not offered are left out, so the third choice stays
  // empty.
  EXPECT_EQ(codes(form.FChoices, 3), (std::vector<uint16_t>{11024, 12020, 0}));
  EXPECT_EQ(codes(form.FCandidates + 12, 2), (std::vector<uint16_t>{18137, 0}));
  // One empty choice is enough to stop the confirmation; the notice appears and no request is
  // sent.
  form.ConfirmClick();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请设定前三顺位奖品")});
  // A candidate dragged onto the empty choice, and back.
  form.PrizeDragDrop(form.FCandidates[0], form.FChoices[2]);
  EXPECT_EQ(form.FChoices[2]->FCode, 11025);
  // Onto an empty cell the drop is a move: the source becomes empty, and dragging back restores
  // both cells.
  EXPECT_TRUE(form.FCandidates[0]->FEmpty);
  form.PrizeDragDrop(form.FChoices[2], form.FCandidates[0]);
  EXPECT_EQ(form.FCandidates[0]->FCode, 11025);
  EXPECT_TRUE(form.FChoices[2]->FEmpty);
  form.PrizeDragDrop(form.FCandidates[1], form.FChoices[2]);
  form.ConfirmClick();
  // The three choices in order, each a word with the low byte first: 11024 is 10 2B, 12020 is F4
  // 2E and 12021 is F5 2E.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 06 10 2B F4 2E F5 2E"});
  EXPECT_TRUE(TakeNotices().empty());
  // The answers that open nothing, and a ninth code that ends the handling.
  Receive(PrizeChoiceBody(1, 9, {}));
  Receive(PrizeChoiceBody(1, 10, {}));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("选择奖品之时限已过"), GB("你不是前三名")}));
  EXPECT_THROW(Receive(PrizeChoiceBody(1, 0, {12020, 12020, 12020, 12020, 12020, 12020, 12020, 12020, 12020})),
               ERangeError);
  // The form was cleared before the ninth code stopped the handling, so no choice from the
  // previous message remains.
  EXPECT_EQ(codes(form.FChoices, 3), std::vector<uint16_t>(3, 0));
}

namespace {

// Stands in for the global item grid while it lives and records the item information asked for.
// The destructor puts the earlier pointer back, so it has to be a local of the test and must not
// outlive it.
class InfoRecorder : public TItemGridGame {
public:
  // FSaved is initialised before the body runs, so it keeps the old pointer and not this object.
  InfoRecorder() : FSaved(ItemGridGame) { ItemGridGame = this; }
  ~InfoRecorder() override { ItemGridGame = FSaved; }
  int BagOfItem(uint16_t) override { return 0; }
  int OwnBagLength(int) override { return 0; }
  TGridBagSlot OwnBagSlot(int, int) override { return {}; }
  TGridBagSlot ChildBagSlot(int, int) override { return {}; }
  int SpecialItemKind(uint16_t) override { return -1; }
  bool HasInlayAttribute(uint16_t) override { return false; }
  void ShowItemInfo(uint16_t Code, uint16_t, int32_t BagSlot, int32_t, int32_t, uint8_t) override {
    FShown.push_back(Code);
    // Only the last slot is kept. The field starts at 0, so the -1 expected later must have come
    // from a call.
    FSlot = BagSlot;
  }
  void HideItemInfo() override {}
  std::vector<uint16_t> FShown;
  int32_t FSlot = 0;

private:
  TItemGridGame* FSaved;
};

}  // namespace

TEST_F(ContestMessages, ThePrizeInformationShowsOnceAfterTheMouseRested) {
  InfoRecorder info;
  Receive(PrizeChoiceBody(3, 0, {}));
  Twb_PrizeImage& cell = *PrizeForm->FChoices[0];
  cell.MouseEnter();
  // At 400 ticks nothing may show yet; the single tick added below crosses the limit.
  TickClock += 400;
  cell.Paint();
  EXPECT_TRUE(info.FShown.empty());
  TickClock += 1;
  cell.Paint();
  cell.Paint();
  // Two paints after the limit give one entry, so the information is asked for once per stay of
  // the mouse.
  EXPECT_EQ(info.FShown, std::vector<uint16_t>{12169});
  EXPECT_EQ(info.FSlot, -1);
  cell.MouseLeave();
  cell.MouseEnter();
  TickClock += 401;
  cell.Paint();
  // Leaving and entering again starts a new wait, after which the information is asked for a
  // second time.
  EXPECT_EQ(info.FShown.size(), 2u);
}

TEST_F(ContestMessages, AnOrderImageShowsItsCodeAndSwapsWithAPrize) {
  InfoRecorder info;
  Receive(PrizeChoiceBody(3, 0, {}));
  Twb_PrizeForm& form = *PrizeForm;
  Twb_OrderImage order(nullptr);
  order.FCode = 15016;  // given a code, still flagged empty
  order.MouseEnter();
  TickClock += 401;
  order.Paint();
  // Painting has cleared the empty flag of a picture that was given a code from outside.
  EXPECT_FALSE(order.FEmpty);
  EXPECT_EQ(info.FShown, std::vector<uint16_t>{15016});
  form.PrizeDragDrop(&order, form.FChoices[0]);
  EXPECT_EQ(form.FChoices[0]->FCode, 15016);
  // The target held a prize, so the drop exchanges the two codes, unlike the move onto an empty
  // cell.
  EXPECT_EQ(order.FCode, 12169);
  // Not a picture: nothing moves.
  form.PrizeDragDrop(form.FConfirmButton, form.FChoices[0]);
  EXPECT_EQ(form.FChoices[0]->FCode, 15016);
}

TEST_F(ContestMessages, ThePrizeFormsCancelHidesItAndSendsNothing) {
  Receive(PrizeChoiceBody(2, 0, {}));
  Twb_PrizeForm& form = *PrizeForm;
  MenuHandler->FlushQueues();
  ASSERT_TRUE(form.FVisible);
  // The test takes the button through its press, 251 ticks, a paint and a flush of the queues
  // before it looks at the form.
  form.FCancelButton->MouseDown(0, 0, 0);
  TickClock += 251;
  form.FCancelButton->Paint();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(form.FVisible);
  EXPECT_TRUE(Sent().empty());
}

// --- the champion-king register -----------------------------------------------------------

namespace {

class KingRegister : public ContestMessages {
protected:
  // Teams 1-20 from Records (the rest empty) as message 170.
  void Register(std::initializer_list<std::string> Records) {
    // Fewer than twenty records are enough, because the handler stores every record the body does
    // not hold as empty.
    std::string body = Sub(170);
    for (const std::string& record : Records) body += record;
    Receive(body);
  }
  std::vector<std::string> TenMembers() {
    return {"Cap", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10"};
  }
};

}  // namespace

TEST_F(KingRegister, TheRegisterIsStoredAndRefreshed) {
  Register({KingTeamRecordBytes("", {"Cap", "Ann"}), KingTeamRecordBytes("12", {"Bo"})});
  ASSERT_TRUE(KingForm);
  EXPECT_EQ(KingForm->FRowCount, 20);
  EXPECT_EQ(KingForm->FVisibleRows, 14);
  EXPECT_EQ(StageCtrl->FKingTeams[0].GetMember(1), "Ann");
  EXPECT_EQ(StageCtrl->FKingTeams[1].GetPassword(), "12");
  EXPECT_FALSE(StageCtrl->FKingTeams[2].InUse());
  // 172 frees a row: the names read empty, the bytes behind stay.
  Receive(Sub(172, "\x02"));
  EXPECT_FALSE(StageCtrl->FKingTeams[1].InUse());
  EXPECT_EQ(StageCtrl->FKingTeams[1].GetPassword(), "");
  // Byte 0 holds the length, so the first character of "12" is still at index 1 after the team was
  // freed.
  EXPECT_EQ(StageCtrl->FKingTeams[1].Password[1], '1');
  // 171 replaces one; an index outside 1-20 changes nothing.
  Receive(Sub(171, "\x03" + KingTeamRecordBytes("", {"Cy"})));
  EXPECT_EQ(StageCtrl->FKingTeams[2].GetMember(0), "Cy");
  // 0x15 is 21, one past the last team, and the next line sends 0, one before the first. Team 1
  // must survive both.
  Receive(Sub(171, "\x15" + KingTeamRecordBytes("", {"Dee"})));
  Receive(Sub(172, std::string(1, '\0')));
  EXPECT_EQ(StageCtrl->FKingTeams[0].GetMember(0), "Cap");
}

TEST_F(KingRegister, JoiningChecksTheTeamAndThePassword) {
  Register({KingTeamRecordBytes("", {"Cap"}), KingTeamRecordBytes("12", {"Bo"})});
  THOX_KingForm& form = *KingForm;
  // A click on row 1; row 2 asks for the password.
  form.MouseDown(0, form.FLeft + 100, form.FTop + 80 + 5);
  // Rows are 21 pixels high and begin 80 below the top of the window; the extra 5 places the press
  // inside the row.
  form.MouseDown(0, form.FLeft + 100, form.FTop + 80 + 21 + 5);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入密码"));
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 8);
  Answer("12");
  // The input form is shared, so the limit of 8 for a password must be back at 16 once the
  // question is answered.
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
  form.JoinTeam(2);
  Answer("");
  // An empty row does nothing.
  form.MouseDown(0, form.FLeft + 100, form.FTop + 80 + 2 * 21 + 5);
  // The team number follows 31 67, and the password's characters follow that: 31 32 is "12". An
  // empty answer still asks to join, with no password bytes.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"31 67 01", "31 67 02 31 32", "31 67 02"}));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(KingRegister, JoinRefusals) {
  std::initializer_list<std::string> ten = {"Cap", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10"};
  Register({KingTeamRecordBytes("", ten), KingTeamRecordBytes("", {"Ann", "Hero"}), KingTeamRecordBytes("", {"Ann"})});
  THOX_KingForm& form = *KingForm;
  // Team 1 is full as well, so this notice shows that a player listed in another team is refused
  // before the size is looked at.
  form.JoinTeam(1);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("已报名过..")});
  // Not yet listed: a full team, then a team with nine.
  StageCtrl->FKingTeams[1].Members[1][0] = 0;
  form.JoinTeam(1);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("队伍已满")});
  // A zero length byte empties the tenth name, which leaves nine members and a free place.
  StageCtrl->FKingTeams[0].Members[9][0] = 0;
  form.JoinTeam(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 67 01"});
  // By the captain's name: two teams of Ann, the higher index joins.
  form.MouseDown(0, 332 + 114 + 10, 450);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入队长名称"));
  Answer("Ann");
  form.MouseDown(0, 332 + 114 + 10, 450);
  // The captain's name is compared with its case, so "ann" finds no team although two belong to
  // Ann.
  Answer("ann");
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 67 03"});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("无此队伍,请输入正确的队长名称")});
  // In a party no join.
  Team(1, true);
  form.JoinTeam(3);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("组队状况下,不能使用此指令")});
}

TEST_F(KingRegister, FoundingNeedsALeaderOfFour) {
  Register({KingTeamRecordBytes("", {"Ann", "Hero"})});
  THOX_KingForm& form = *KingForm;
  form.RegisterTeam();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你尚未组队无法报名")});
  Team(2, true);  // three with the leader
  form.RegisterTeam();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("人数不对")});
  Team(3, true);  // four: an ordinary member elsewhere may found
  // The prompt is emptied so that the text checked below can only come from this call.
  TextInputForm->FPrompt.clear();
  form.RegisterTeam();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入密码,(空白将不设定密码)"));
  Answer("");
  // Without a password the request goes out at once, with no confirmation and no bytes after 31
  // 66.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 66"});
  // A password: confirmed with the window hidden; Cancel brings it back.
  form.RegisterTeam();
  Answer("pw");
  EXPECT_FALSE(form.FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定将密码设定为: 「pw」？"));
  OKCancelForm->CancelClick();
  EXPECT_TRUE(form.FVisible);
  // Cancelling must drop the password as well; the next attempt asks for it again.
  EXPECT_TRUE(Sent().empty());
  form.RegisterTeam();
  Answer("pw");
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 66 70 77"});
  // The filter takes its words out before the length is tested: a password
  // of filtered words only founds without one, and nine bytes that filter
  // down to three are sent.
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  DirtyWordFilter->Add("BAD");
  form.RegisterTeam();
  Answer("BADBAD");
  form.RegisterTeam();
  Answer("abcBADBAD");
  OKCancelForm->OKClick();
  DirtyWordFilter.reset();
  // BADBAD filters down to nothing and founds the team without a password. From abcBADBAD the
  // three bytes 61 62 63 remain, which is why nine typed bytes pass the length test.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"31 66", "31 66 61 62 63"}));
}

TEST_F(KingRegister, AMemberOfAPartyIsNotHeardAndACaptainIsStopped) {
  Register({KingTeamRecordBytes("", {"Hero"})});
  // The player is the first name of a registered team and an ordinary member of a party; the call
  // ends with neither a notice nor a question.
  Team(4, false);
  KingForm->RegisterTeam();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(TextInputForm->FPrompt, "");
}

TEST_F(KingRegister, LeavingListingAndScrolling) {
  Register({KingTeamRecordBytes("", {"Ann"}), KingTeamRecordBytes("", {"Cap", "Hero", "Bo"})});
  THOX_KingForm& form = *KingForm;
  form.LeaveTeam();
  // The team number is found by looking for the player's name, which stands in the second record.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 68 02"});
  for (int n = 0; n < 9; ++n) form.ScrollDown();
  // Twenty rows with fourteen visible leave 6 as the last top row, so the nine steps must stop
  // there.
  EXPECT_EQ(form.FTopRow, 6);
  EXPECT_EQ(form.FThumb->FTop, THOX_KingForm::ThumbLast);
  for (int n = 0; n < 9; ++n) form.ScrollUp();
  EXPECT_EQ(form.FTopRow, 0);
  EXPECT_EQ(form.FThumb->FTop, THOX_KingForm::ThumbFirst);
  form.FThumb->SetTop(200);
  form.ThumbDragged();
  EXPECT_EQ(form.FTopRow, 3);
  // The member list opens in the shared list and the register closes.
  form.ShowMembers();
  EXPECT_FALSE(KingForm);
  // A register without teams makes the window again, so the refusal below has one that it must
  // leave open.
  Register({});
  KingForm->ShowMembers();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你尚未加入队伍")});
  EXPECT_TRUE(KingForm);
}

// --- the champion-king prize box ----------------------------------------------------------

TEST_F(ContestMessages, ThePrizeBoxWithdrawsWithinTheQuantity) {
  // A list without records makes no box, which would have nothing to show.
  Receive(KingPrizesBody({}));
  EXPECT_FALSE(KingBox);
  Receive(KingPrizesBody({{12170, 5}, {11173, 1}, {12172, 7}}));
  ASSERT_TRUE(KingBox);
  THOX_KingBox& box = *KingBox;
  EXPECT_EQ(box.FVisibleRows, 3);
  box.ScrollDown();
  // The three prizes fit into the box together, so scrolling has nowhere to go and the thumb stays
  // at its start.
  EXPECT_EQ(box.FTopRow, 0);
  EXPECT_EQ(box.FThumb->FTop, 42);
  // Row 1: the amount asked with three digits at most.
  box.MouseDown(0, box.FLeft + 60, box.FTop + 80 + 5);
  EXPECT_EQ(TextInputForm->FPrompt, GB("  请输入数量 1..5"));
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 3);
  // One more than the five in stock is refused with a notice and no request.
  Answer("6");
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请输入正确数字")});
  box.MouseDown(0, box.FLeft + 60, box.FTop + 80 + 5);
  Answer("5");
  box.MouseDown(0, box.FLeft + 60, box.FTop + 80 + 5);
  TextInputForm->CancelClick();
  // Row 1, then the code 12170 as 8A 2F and the quantity 5 as 05 00. The refused 6 and the
  // cancelled question add nothing.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 6A 01 8A 2F 05 00"});
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
  EXPECT_TRUE(TakeNotices().empty());
  Receive(Sub(176));
  EXPECT_FALSE(KingBox);
}

TEST_F(ContestMessages, AListBeyondTheStoredRowsShowsThemEmptyAndPullsTheTopBack) {
  std::string body = Sub(175);
  // Codes run from 10001 to 10650, so a row's code tells which record it came from.
  for (int n = 1; n <= 650; ++n) body += Word(uint16_t(10000 + n)) + Word(1);
  Receive(body);
  ASSERT_TRUE(KingBox);
  THOX_KingBox& box = *KingBox;
  EXPECT_EQ(box.FItemCount, 650);
  // Index 598 holds record 599, the last one stored; record 600 would belong at index 599, which
  // stays empty.
  EXPECT_EQ(StageCtrl->FKingPrizes[598].ItemCode, 10599);
  EXPECT_EQ(StageCtrl->FKingPrizes[599].ItemCode, 0);
  // Scrolled to the end, the rows past 600 read as empty: a press asks
  // nothing.
  for (int n = 0; n < 700; ++n) box.ScrollDown();
  // Ten rows are visible, so 650 items allow 640 as the last top row, and the remaining steps
  // change nothing.
  EXPECT_EQ(box.FTopRow, 640);
  // The tenth visible row is item 650, which the box counts but for which no prize is stored.
  box.MouseDown(0, box.FLeft + 60, box.FTop + 80 + 9 * 21 + 5);
  EXPECT_EQ(TextInputForm->FPrompt, "");
  // A shorter list pulls the top row back into it.
  Receive(KingPrizesBody({{12170, 5}, {11173, 1}, {12172, 7}}));
  EXPECT_EQ(box.FTopRow, 0);
  EXPECT_EQ(box.FVisibleRows, 3);
  box.MouseDown(0, box.FLeft + 60, box.FTop + 80 + 2 * 21 + 5);
  // The upper bound comes from the stored row: the third prize has a quantity of 7.
  EXPECT_EQ(TextInputForm->FPrompt, GB("  请输入数量 1..7"));
}
