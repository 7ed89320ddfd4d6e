#include <gtest/gtest.h>

#include <string>

#include "chat/notice_ticker.h"
#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/memory_stream.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "testkit/own_man.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// An item link sequence: NUL, item code, second value, third value.
std::string Link(uint16_t Code, uint16_t Second = 1, uint8_t Third = 0) {
  std::string s(1, '\0');
  s += char(Code & 0xFF);
  s += char(Code >> 8);
  s += char(Second & 0xFF);
  s += char(Second >> 8);
  s += char(Third);
  return s;
}

// The 5 link bytes of Link as a chat line's link block entry.
std::string Block(std::initializer_list<std::string> Links) {
  std::string block(1, char(Links.size()));
  for (const std::string& link : Links) block += link.substr(1);
  return block;
}

class NoteFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    TickClock = 432000;
    AddItem(1, 11001, "sword");
    AddItem(2, 11002, "jade ring");
  }
  void TearDown() override {
    TickClock = 0;
    for (uint16_t code : {11001, 11002}) ItemCodeMap[code] = 0;
    ItemTable[1] = TItemRecord();
    ItemTable[2] = TItemRecord();
  }
  static void AddItem(uint16_t Row, uint16_t Code, const std::string& Name) {
    ItemTable[Row].Name.Assign(Name);
    ItemTable[Row].Code = Code;
    ItemCodeMap[Code] = Row;
  }
  std::vector<std::string> RowTexts() const {
    std::vector<std::string> rows;
    for (int32_t i = 0; i < Form.RowCount(); ++i) rows.push_back(Form.Row(i).Text);
    return rows;
  }
  void Accept(const std::string& Links) {
    std::string block = Links;
    ASSERT_TRUE(Form.SetAcceptedLinks(block));
  }
  // Frames 20 ms apart until the queue is empty; the number of frames, or -1
  // when the queue is still not empty after Most frames.
  int32_t FramesUntilEmpty(int32_t Most) {
    for (int32_t frame = 1; frame <= Most; ++frame) {
      TickClock += 20;
      Form.DrawTicker();
      if (Form.FNotices.empty()) return frame;
    }
    return -1;
  }
  Twb_NoteForm Form;
};

// The chat rows as the player meets them: the mouse moved over a row or a
// link and pressed there, through the window manager.
class ChatRowsByMouse : public NoteFormTest {
protected:
  void SetUp() override {
    NoteFormTest::SetUp();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(1002).FName = "Bob";
    MenuHandler->AddForm(&Form);
    Form.SetVisible(true);
    ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
    MenuHandler->AddForm(ItemInfoForm.get());
  }
  void TearDown() override {
    MenuHandler->RemoveForm(ItemInfoForm.get());
    ItemInfoForm.reset();
    MenuHandler->RemoveForm(&Form);
    ControlForm.reset();
    PlayerManager.reset();
    NoteFormTest::TearDown();
  }
  // The mouse at (X, Y) for a few frames, the window manager's deferred
  // work done after each.
  void PointAt(int32_t X, int32_t Y) {
    H.Move(X, Y);
    for (int frame = 0; frame < 3; ++frame) {
      H.Frame();
      H.Tick();
    }
  }
  // The screen point Chars cells into history row Row.
  int32_t RowX(int32_t Chars) const { return Form.FLeft + Form.FTextLeft + Chars * Form.FCharWidth + 4; }
  int32_t RowY(int32_t Row) const { return Form.FTop + 32 + Row * (Form.FLineHeight + 1) + 5; }
  // The mode button's press: the background of display mode 2.
  void ShowBackground() {
    Form.FModeButton->FPicture = ToolkitHarness::Picture("strip");
    const TRect mode = Form.FModeButton->ScreenRect();
    PointAt(mode.Left + 4, mode.Top + 4);
    H.Press();
    H.Release();
    ASSERT_TRUE(Form.FShowBackground);
  }
  ToolkitHarness H;
};

}  // namespace

TEST_F(NoteFormTest, LinesWrapIntoIndentedRowsWithoutSpeaker) {
  const std::string text(70, 'a');
  Form.AddChatLine(text, 1, 1002, false);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{std::string(31, 'a'), "    " + std::string(27, 'a'),
                                                   "    " + std::string(12, 'a')}));
  EXPECT_EQ(Form.Row(0).Info.SpeakerId, 1002);
  EXPECT_EQ(Form.Row(1).Info.SpeakerId, -1);
  EXPECT_EQ(Form.Row(2).Info.SpeakerId, -1);
  EXPECT_EQ(Form.StoredLine(0), text.substr(0, 70));
  // Rumours carry no speaker; the narrow kinds wrap four bytes earlier.
  Form.ClearHistory();
  Form.AddChatLine("x", 9, 1002, false);
  EXPECT_EQ(Form.Row(0).Info.SpeakerId, -1);
  Form.ClearHistory();
  Form.AddChatLine(std::string(40, 'b'), 12, -1, false);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{std::string(27, 'b'), "    " + std::string(13, 'b')}));
}

TEST_F(NoteFormTest, ADoubleByteCharacterIsNeverCutAtARowBreak) {
  const std::string wide = GB("中");
  struct Case {
    uint8_t Kind;
    int32_t Ascii;  // single bytes before the double-byte characters
    size_t First;   // bytes in the first row
  } cases[] = {{1, 30, 30}, {1, 29, 31}, {12, 26, 26}, {12, 25, 27}};
  for (const Case& c : cases) {
    Form.ClearHistory();
    std::string text(size_t(c.Ascii), 'a');
    for (int i = 0; i < 10; ++i) text += wide;
    Form.AddChatLine(text, c.Kind, -1, false);
    EXPECT_EQ(Form.Row(0).Text.size(), c.First) << int(c.Kind) << "/" << c.Ascii;
    EXPECT_EQ(Form.Row(1).Text.substr(0, 6), "    " + wide) << int(c.Kind) << "/" << c.Ascii;
  }
}

TEST_F(NoteFormTest, LinksShowAsBracketedNamesAndMoveWholeToTheNextRow) {
  const std::string sword = GB("【") + "sword" + GB("】");  // 9 bytes
  // A link ending within the row, then one that would cross the break.
  Form.AddChatLine("hi" + Link(11001) + std::string(18, 'x') + Link(11002, 3, 4) + "end", 1, 7,
                   false);
  const std::string ring = GB("【") + "jade ring" + GB("】");
  ASSERT_EQ(Form.RowCount(), 2);
  EXPECT_EQ(Form.Row(0).Text, "hi" + sword + std::string(18, 'x'));
  EXPECT_EQ(Form.Row(1).Text, "    " + ring + "end");
  ASSERT_EQ(Form.Row(0).LinkCount, 1);
  EXPECT_EQ(Form.Row(0).Links[0].Position, 2 * 8);
  EXPECT_EQ(Form.Row(0).Links[0].Name, sword);
  ASSERT_EQ(Form.Row(1).LinkCount, 1);
  EXPECT_EQ(Form.Row(1).Links[0].Position, 4 * 8);
  EXPECT_EQ(Form.Row(1).Links[0].Data[4], 4);
  EXPECT_EQ(Form.LastStoredLine(), "hi" + sword + std::string(18, 'x') + ring + "end");
}

TEST_F(NoteFormTest, OnlyAcceptedLinksAreShown) {
  // Two accepted of three: the third disappears from the text.
  Accept(Block({Link(11001), Link(11002)}));
  Form.AddChatLine("a" + Link(11001) + "b" + Link(11002) + "c" + Link(11001, 9) + "d", 1, 7, true);
  const std::string sword = GB("【") + "sword" + GB("】"), ring = GB("【") + "jade ring" + GB("】");
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"a" + sword + "b" + ring + "cd"}));
  EXPECT_EQ(Form.Row(0).LinkCount, 2);
  // Nothing accepted: every link goes; the break falls where the text
  // without the removed links says.
  Form.ClearHistory();
  std::string none = Block({});
  ASSERT_TRUE(Form.SetAcceptedLinks(none));
  Form.AddChatLine(Link(11001) + std::string(40, 'z'), 1, 7, true);
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{std::string(31, 'z'), "    " + std::string(9, 'z')}));
}

TEST_F(NoteFormTest, LinkConversionLimitsAndBadSequences) {
  const std::string sword = GB("【") + "sword" + GB("】");
  // An unknown code: the stored line shows empty brackets, the row keeps
  // the raw bytes from there.
  Form.AddChatLine("a" + Link(999) + "b", 1, 7, false);
  EXPECT_EQ(Form.LastStoredLine(), "a" + GB("【】") + "b");
  EXPECT_EQ(Form.Row(0).Text, "a" + Link(999) + "b");
  EXPECT_EQ(Form.Row(0).LinkCount, 0);
  // A sequence cut short stays as it is.
  Form.ClearHistory();
  Form.AddChatLine("a" + Link(11001).substr(0, 4), 1, 7, false);
  EXPECT_EQ(Form.Row(0).Text, "a" + Link(11001).substr(0, 4));
  // Five links a line, four a row: the fifth stays raw in its row.
  Form.ClearHistory();
  Form.FLineChars = 200;  // one row for the whole line
  std::string five;
  for (int i = 0; i < 6; ++i) five += Link(11001);
  Form.AddChatLine(five, 1, 7, false);
  EXPECT_EQ(Form.FLineLinkCount, 5);
  EXPECT_EQ(Form.Row(0).LinkCount, 4);
  EXPECT_EQ(Form.Row(0).Text, sword + sword + sword + sword + Link(11001) + Link(11001));
}

TEST_F(NoteFormTest, TheAcceptedLinkBlockIsCheckedBeforeItIsKept) {
  struct Case {
    std::string Body;
    bool Ok;
    uint8_t Count;
    size_t Left;  // bytes left after the block
  } cases[] = {
      {std::string("\0hi", 3), true, 0, 2},
      {Block({Link(11001), Link(11002)}) + "t", true, 2, 1},
      {std::string("\x06") + std::string(30, 'x'), false, 0, 31},  // count above 5
      {std::string("\x02") + std::string(9, 'x'), false, 0, 10},   // shorter than its block
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::string body = c.Body;
    Form.FAcceptedLinkCount = 3;
    EXPECT_EQ(Form.SetAcceptedLinks(body), c.Ok) << c.Body.size();
    EXPECT_EQ(Form.FAcceptedLinkCount, c.Count);
    EXPECT_EQ(body.size(), c.Left);
  }
}

TEST_F(NoteFormTest, TheHistoryKeeps200RowsAndLinesAndFollowsOnlyFromTheEnd) {
  for (int i = 0; i < 201; ++i) Form.AddChatLine(std::to_string(i) + std::string(100, 'x'), 12, -1, false);
  EXPECT_EQ(Form.RowCount(), 200);
  EXPECT_EQ(Form.StoredLineCount(), 200);
  EXPECT_EQ(Form.StoredLine(0).substr(0, 2), "1x") << "the oldest line went";
  EXPECT_EQ(Form.LastStoredLine().substr(0, 4), "200x");
  EXPECT_EQ(Form.LastStoredLine().size(), 90u);
  // Each row still finds its own line.
  const int32_t last = Form.RowCount() - 1;
  EXPECT_EQ(Form.StoredLine(Form.RawIndex(last)).substr(0, 4), "200x");
  EXPECT_EQ(Form.FTopRow, 200 - Form.FVisibleRows);
  // Scrolled up, the view stays; back at the end, it follows again.
  Form.ScrollUp();
  const int32_t top = Form.FTopRow;
  Form.AddChatLine("more", 1, -1, false);
  EXPECT_EQ(Form.FTopRow, top);
  Form.ScrollToBottom();
  Form.AddChatLine("more", 1, -1, false);
  EXPECT_EQ(Form.FTopRow, Form.RowCount() - Form.FVisibleRows);
}

TEST_F(NoteFormTest, TheRingKeepsTheRowsTheShiftingReferenceKeeps) {
  Twb_NoteForm reference;
  reference.SetRowStore(MakeShiftingRowStore(Twb_NoteForm::MaxRows));
  uint32_t seed = 7;
  for (int n = 0; n < 450; ++n) {
    seed = seed * 134775813u + 1;
    std::string line(size_t(20 + seed % 90), char('a' + n % 26));
    if (seed % 3 == 0) line.insert(seed % 15, Link(11001 + seed % 2));
    const uint8_t kind = uint8_t(seed % 17);
    Form.AddChatLine(line, kind, int32_t(n), false);
    reference.AddChatLine(line, kind, int32_t(n), false);
  }
  ASSERT_EQ(Form.RowCount(), reference.RowCount());
  for (int32_t i = 0; i < Form.RowCount(); ++i) {
    EXPECT_EQ(Form.Row(i).Text, reference.Row(i).Text) << i;
    EXPECT_EQ(Form.Row(i).Info.Kind, reference.Row(i).Info.Kind) << i;
    EXPECT_EQ(Form.Row(i).Info.SpeakerId, reference.Row(i).Info.SpeakerId) << i;
    EXPECT_EQ(Form.Row(i).LinkCount, reference.Row(i).LinkCount) << i;
    EXPECT_EQ(Form.RawIndex(i), reference.RawIndex(i)) << i;
  }
  for (int32_t i = 0; i < Form.StoredLineCount(); ++i)
    EXPECT_EQ(Form.StoredLine(i), reference.StoredLine(i)) << i;
}

TEST_F(NoteFormTest, HiddenSystemLinesTakeNoSpaceAndTheMouseFindsTheDrawnRow) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Twb_MenuHandler& handler = *MenuHandler;
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(27) = 0;
  Form.AddChatLine("one", 1, 11, false);
  Form.AddChatLine("system", 12, -1, false);
  Form.AddChatLine("two", 1, 22, false);
  // The second drawn row is "two", three rows in.
  handler.FMouseX = Form.FLeft + Form.FTextLeft + 4;
  handler.FMouseY = Form.FTop + 32 + (Form.FLineHeight + 1) + 2;
  EXPECT_EQ(Form.RowAtMouse(), 2);
  GameSet->Option(27) = 1;
  EXPECT_EQ(Form.RowAtMouse(), 1);
  handler.FMouseX = Form.FLeft;  // left of the text
  EXPECT_EQ(Form.RowAtMouse(), -1);
  MenuHandler.reset();
  GameSet.reset();
}

TEST_F(NoteFormTest, ResizingKeepsItsLimits) {
  // By the bottom edge: the height between 110 and 368.
  Form.MouseDown(0, 10, Form.FTop + Form.FHeight - 3);
  ASSERT_TRUE(Form.FResizing);
  Form.MouseDrag(0, 10, Form.FTop + 200);
  EXPECT_EQ(Form.FHeight, 210);
  EXPECT_EQ(Form.FVisibleRows, (210 - 44) / 16);
  EXPECT_EQ(Form.FDownButton->FTop, 210 - 32);
  Form.MouseDrag(0, 10, Form.FTop + 50);  // too short: ignored
  EXPECT_EQ(Form.FHeight, 210);
  Form.MouseUp(0, 10, 0);
  EXPECT_FALSE(Form.FResizing);
  // By the top edge: the bottom stays at 442.
  Form.MouseDown(0, 10, Form.FTop + 2);
  Form.MouseDrag(0, 10, 300);
  EXPECT_EQ(Form.FTop, 300);
  EXPECT_EQ(Form.FTop + Form.FHeight, 442);
  Form.MouseDrag(0, 10, 360);  // beyond 342: ignored
  EXPECT_EQ(Form.FTop, 300);
  // A stored height outside what a resize makes keeps the full height.
  for (int32_t stored : {200, 50, 400}) {
    TMemoryStream stream;
    stream.WriteI32(stored);
    stream.Seek(0);
    Form.LoadFromStream(stream);
    const int32_t want = stored == 200 ? 200 : 368;
    EXPECT_EQ(Form.FHeight, want) << stored;
    EXPECT_EQ(Form.FVisibleRows, (want - 44) / 16) << stored;
  }
}

TEST_F(NoteFormTest, DisplayModesCycleAndTheBackgroundFollowsMode2) {
  const struct {
    uint8_t Mode;
    bool Background;
  } steps[] = {{2, true}, {3, false}, {1, false}, {2, true}};
  for (const auto& step : steps) {
    Form.NextDisplayMode();
    EXPECT_EQ(Form.FDisplayMode, step.Mode);
    EXPECT_EQ(Form.FShowBackground, step.Background);
  }
}

TEST_F(NoteFormTest, InABattleMode2IsSkippedAndTheBackgroundStaysAsItWas) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  Form.FShowBackground = true;  // mode 2 was on when the battle began
  for (const uint8_t mode : {3, 1, 3}) {
    Form.NextDisplayMode();
    EXPECT_EQ(Form.FDisplayMode, mode);
    EXPECT_TRUE(Form.FShowBackground);
  }
  SceneCtrl.reset();
}

TEST_F(NoteFormTest, NoticesEnterAtTheRightEndAndFollowEachOther) {
  Form.AddNotice("abcd", 0);
  EXPECT_EQ(Form.FNotices[0].Lead, 31) << "onto an empty ticker: the right end of the line";
  Form.AddNotice("ef", 1);
  EXPECT_EQ(Form.FNotices[1].Lead, 6) << "35 characters still to scroll: 6 blanks";
  // Scrolled part of the way: the next one follows after the free width.
  Form.FNotices.clear();
  Form.AddNotice("abcdefghij", 0);  // 31 + 10 characters
  Form.FTickerPos = 30;
  Form.AddNotice("z", 0);
  EXPECT_EQ(Form.FNotices[1].Lead, 31 - 11);
}

TEST_F(NoteFormTest, ANoticeLeavesOnceItHasScrolledOut) {
  Form.AddNotice("ab" + GB("中"), 0);  // two characters, then a double-byte one
  // 31 blanks and 2 characters at one step per 100 ms, then the double-byte
  // character in one step after 200 ms.
  TickClock += 100;
  Form.DrawTicker();
  EXPECT_EQ(Form.FTickerPos, 0) << "a step waits more than the delay";
  for (int i = 0; i < 33; ++i) {
    TickClock += 101;
    Form.DrawTicker();
  }
  EXPECT_EQ(Form.FTickerPos, 33);
  TickClock += 101;
  Form.DrawTicker();
  EXPECT_EQ(Form.FTickerPos, 33) << "the double-byte character takes two steps' time";
  TickClock += 100;
  Form.DrawTicker();
  EXPECT_TRUE(Form.FNotices.empty());
  EXPECT_EQ(Form.FTickerPos, 0);
}

TEST_F(NoteFormTest, AFloodOfNoticesDrainsFasterAndFaster) {
  const std::string text(200, 'n');
  for (int i = 0; i < 40; ++i) Form.AddNotice(text, 0);
  // The step quickens with the queue's length (one step a frame while more
  // than 20 wait): the flood leaves in well under half the frames it would
  // take at 100 ms a step (six frames of 20 ms).
  const int32_t frames = FramesUntilEmpty(50000);
  ASSERT_GT(frames, 0) << "the queue never emptied";
  EXPECT_LT(frames, 40 * 206 * 6 / 2);
  EXPECT_EQ(Form.FTickerDelay, 100);
}

TEST_F(NoteFormTest, AFullTickerDropsItsScrollingNoticeAndCutsLongTexts) {
  for (size_t i = 0; i < MaxTickerNotices; ++i) Form.AddNotice(std::to_string(i), 0);
  Form.FTickerPos = 5;
  Form.AddNotice("newest", 2);
  ASSERT_EQ(Form.FNotices.size(), MaxTickerNotices);
  EXPECT_EQ(Form.FNotices.front().Text, "1") << "the oldest went";
  EXPECT_EQ(Form.FTickerPos, 0) << "the next one scrolls in from its own lead-in";
  EXPECT_EQ(Form.FNotices.back().Text, "newest");
  EXPECT_EQ(Form.FNotices.back().Colour, 2);
  // A text is cut to the ticker's bound without splitting a character.
  Form.AddNotice("a" + std::string(2000, '\xB0'), 0);
  EXPECT_EQ(Form.FNotices.back().Text, "a" + std::string(MaxTickerTextBytes - 2, '\xB0'));
  // The second window's ticker keeps the same bound.
  Twb_NoteForm2 second;
  for (int i = 0; i < 2000; ++i) second.AddNotice(std::to_string(i), 0);
  ASSERT_EQ(second.FNotices.size(), MaxTickerNotices);
  EXPECT_EQ(second.FNotices.back().Text, "1999");
}

TEST_F(NoteFormTest, ALineLongerThanTheHistoryIsCutToItsRows) {
  // Only the start that the rows can hold is wrapped, in whole characters:
  // no row shows the line's tail.
  const std::string line = "a" + std::string(Twb_NoteForm::MaxLineBytes, '\xB0') + std::string(50000, 'y');
  Form.AddChatLine(line, 12, -1, false);
  Twb_NoteForm2 second;
  second.AddLine(line, 21);
  std::vector<std::string> rows = RowTexts();
  for (int32_t i = 0; i < second.RowCount(); ++i) rows.push_back(second.Row(i).Text);
  for (const std::string& text : rows) {
    const size_t from = text.find_first_not_of(" a");
    ASSERT_NE(from, std::string::npos) << text;
    EXPECT_EQ(text.find_first_not_of('\xB0', from), std::string::npos) << text;
    EXPECT_EQ((text.size() - from) % 2, 0u) << text;
  }
  EXPECT_EQ(Form.RowCount(), Twb_NoteForm::MaxRows);
  EXPECT_EQ(second.RowCount(), Twb_NoteForm2::MaxRows);
}

TEST_F(NoteFormTest, TheClearButtonEmptiesTheHistoryAndSaysSo) {
  Form.AddChatLine("x", 1, -1, false);
  Form.FClearButton->OnClick(0);
  EXPECT_EQ(Form.RowCount(), 0);
  EXPECT_EQ(Form.StoredLineCount(), 0);
  ASSERT_EQ(Form.FNotices.size(), 1u);
  EXPECT_EQ(Form.FNotices[0].Text, GB("荧幕对话清除"));
}

// Whether any pixel of history row Row (counted from the top of the view)
// carries ink in the first Chars characters of the text.
static bool RowInked(const ToolkitHarness& H, const Twb_NoteForm& Form, int32_t Row, int32_t Chars) {
  const int32_t x0 = Form.FLeft + Form.FTextLeft, y0 = Form.FTop + 32 + Row * (Form.FLineHeight + 1);
  for (int32_t y = y0; y < y0 + Form.FLineHeight; ++y)
    for (int32_t x = x0; x < x0 + Chars * Form.FCharWidth; ++x)
      if (H.Pixel(x, y) != 0) return true;
  return false;
}

TEST(NoteFormDrawing, Mode3DrawsOnlyTheSystemRowsInTheirOwnPlaces) {
  ToolkitHarness harness;
  Twb_NoteForm& form = *NoteForm;
  form.AddChatLine("world", 1, -1, false);
  form.AddChatLine("system", 12, -1, false);
  form.AddChatLine("team", 6, -1, false);
  const struct {
    uint8_t Mode;
    bool Shown[3];
  } cases[] = {{1, {true, true, true}}, {3, {false, true, false}}};
  for (const auto& c : cases) {
    while (form.FDisplayMode != c.Mode) form.NextDisplayMode();
    harness.Back.Fill(0);
    form.Paint();
    for (int32_t row = 0; row < 3; ++row)
      EXPECT_EQ(RowInked(harness, form, row, 4), c.Shown[row]) << int(c.Mode) << " row " << row;
  }
}

// Without its background the window lets the mouse through, but a link
// still catches it: the item's hint comes up over the link and goes once
// the mouse leaves it.
TEST_F(ChatRowsByMouse, AnItemLinkShowsItsHintWhileTheMouseIsOnIt) {
  Form.AddChatLine("hi" + Link(11001, 5, 2), 1, 1002, false);
  ASSERT_FALSE(Form.FShowBackground);
  PointAt(RowX(2), RowY(0));
  EXPECT_EQ(MenuHandler->FHovered.Control(), &Form);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  PointAt(RowX(20), RowY(0));
  EXPECT_NE(MenuHandler->FHovered.Control(), &Form);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
}

// A double click on a speaker's row makes him the talk target of the
// control panel; on a row without speaker it does nothing.
TEST_F(ChatRowsByMouse, ADoubleClickOnARowTalksToItsSpeaker) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FVisible = true;
  Form.AddChatLine("a notice", 3, -1, false);
  Form.AddChatLine("hello", 1, 1002, false);
  ShowBackground();
  for (const int32_t row : {0, 1}) {
    PointAt(RowX(1), RowY(row));
    H.Press();
    H.Release();
    MenuHandler->DblClick();
    EXPECT_EQ(ControlForm->FTalkTargetId, row == 0 ? 0 : 1002) << row;
  }
}
