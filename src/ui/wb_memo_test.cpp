/*
 * Drives the three memos and the one-line editor through typed bytes and key presses, then
 * compares their stored lines, caret and byte counts. Most tests call the control directly through
 * Type and Press; the later ones go through MenuHandler, so its routing is exercised too.
 * SetBounds comes before typing wherever wrapping or paging matters, because row width and page
 * size are derived from it. Expected lines show each family's storage: the TLineMemo twins keep a
 * terminator byte, TDorv_Memo keeps none.
 */
#include "ui/wb_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"

namespace {

// Bytes go in one call at a time, so a two-byte character arrives in halves and the memo has to
// hold the first until the second comes.
void Type(TMemoInput& Memo, const std::string& Bytes) {
  for (const char c : Bytes) Memo.MemoCharInput(uint8_t(c));
}

template <class Memo>
void Press(Memo& M, uint16_t Key) {
  // KeyDown takes the key by reference; Key is a local copy, so a change made by the control never
  // reaches the caller.
  M.KeyDown(Key, 0);
}

// A window that counts the memo's page moves.
struct CountingWindow : TestWindow {
  CountingWindow() : TestWindow(0, 0, 400, 400) {}
  int32_t Changes = 0;
  // Counting the calls, rather than setting a flag, also catches a notice sent twice for one page
  // move.
  void MemoChanged() override { Changes += 1; }
};

}  // namespace

// The cases sit around byte 24: 23 bytes stay one unchanged row, 24 bytes fill a row that gains a
// blank, and a character starting at byte 24 stretches the row to 25. In the last case the text's
// own final blank is left over and becomes a second line. No SetBounds is needed, as this cut does
// not depend on the control's width.
TEST(MirtMemo, SetTextCutsRowsOf24BytesWithoutCuttingCharacters) {
  ToolkitHarness h;
  const std::string chinese = GB("中");
  const struct {
    std::string Text;
    std::vector<std::string> Lines;
    std::string Current;
  } cases[] = {
      {std::string(22, 'a') + " ", {std::string(22, 'a') + " "}, std::string(22, 'a')},
      {std::string(23, 'a') + " ", {std::string(23, 'a') + "  "}, std::string(23, 'a') + " "},
      {std::string(23, 'a') + chinese + " ", {std::string(23, 'a') + chinese + " ", " "},
       std::string(23, 'a') + chinese},
  };
  for (const auto& c : cases) {
    TMirt_Memo memo(nullptr);
    memo.SetText(c.Text);
    EXPECT_EQ(memo.FLines, c.Lines) << c.Text;
    EXPECT_EQ(memo.FCurrentText, c.Current);
    EXPECT_EQ(memo.FLineCount, int32_t(c.Lines.size()));
    EXPECT_EQ(memo.FCaretColumn, 0);
  }
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += chinese;
  TMirt_Memo memo(nullptr);
  memo.SetMailText(thirty + " ");
  ASSERT_EQ(memo.FLines.size(), 3u);
  EXPECT_EQ(memo.FLines[0], thirty.substr(0, 24) + " ");
  EXPECT_EQ(memo.FLines[2], thirty.substr(48) + " ");
  // The 61 bytes of text are cut twice, and each cut adds one blank.
  EXPECT_EQ(memo.FTotalLength, 61 + 2);
}

TEST(GeneralMemo, SetTextCutsAtCarriageReturnsOrTheRowWidth) {
  ToolkitHarness h;
  Ttul_GeneralMemo memo(nullptr);
  memo.SetBounds(0, 0, 8 + 5 * 8, 200);  // 5 bytes a row
  memo.SetText("ab\rabcdefgh\rxy");
  // "ab" ends at its CR. The next CR lies more than 6 bytes away, so 5 + 1 bytes are taken, and
  // the remaining "gh" again ends at its CR.
  EXPECT_EQ(memo.FLines, (std::vector<std::string>{"ab\r", "abcdef", "gh\r", "xy"}));
  EXPECT_EQ(memo.FCurrentText, "ab");
  memo.MoveCaretToLineEnd();
  EXPECT_EQ(memo.FCaretColumn, 2);
}

TEST(MirtMemo, TotalLimitRefusesTheByteBeyond225) {
  ToolkitHarness h;
  TMirt_Memo memo(nullptr);
  // Rows of 100 bytes keep the 99-byte lines from splitting, so each terminator counted comes from
  // Enter or from the first line.
  memo.SetBounds(0, 0, 8 + 100 * 8, 8 + 10 * 20);
  Type(memo, std::string(99, 'a'));
  Press(memo, 13);
  Type(memo, std::string(99, 'b'));
  Press(memo, 13);
  Type(memo, std::string(23, 'c'));
  // 99 + 1, 99 + 1 and 23 + 1 bytes, terminators included.
  ASSERT_EQ(memo.FTotalLength, 224);
  Type(memo, "x");
  EXPECT_EQ(memo.FTotalLength, 225);
  Type(memo, "y");
  EXPECT_EQ(memo.FTotalLength, 225);
  EXPECT_EQ(memo.FCurrentText, std::string(23, 'c') + "x");
  // Enter would store one more terminator, so a full memo refuses it and keeps 3 lines.
  Press(memo, 13);
  EXPECT_EQ(memo.FLineCount, 3);
  // A byte that would start a new row counts its terminator too.
  TMirt_Memo narrow(nullptr);
  narrow.SetBounds(0, 0, 8 + 4 * 8, 200);
  // The memo starts with one line, so 219 presses give 220 lines of one terminator byte each.
  for (int i = 0; i < 219; ++i) Press(narrow, 13);
  Type(narrow, "abcd");  // 224 bytes with the terminators
  ASSERT_EQ(narrow.FTotalLength, 224);
  Type(narrow, "e");  // 225 + 1 for the new row
  EXPECT_EQ(narrow.FLineCount, 220);
  EXPECT_EQ(narrow.FCurrentText, "abcd");
}

TEST(MirtMemo, TypingPastTheRowMovesTheOverflowToANewLine) {
  ToolkitHarness h;
  CountingWindow window;
  auto* memo = new TMirt_Memo(&window);
  memo->SetBounds(0, 0, 8 + 4 * 8, 8 + 2 * 20);  // 4 bytes, 2 rows
  Type(*memo, "abcde");
  EXPECT_EQ(memo->FLines, (std::vector<std::string>{"abcd\r", "e\r"}));
  EXPECT_EQ(memo->FCaretRow, 1);
  EXPECT_EQ(memo->FCaretColumn, 1);
  // Five typed bytes plus two terminators.
  EXPECT_EQ(memo->FTotalLength, 7);
  // Inside a full row the caret stays where it typed.
  Press(*memo, 38);  // up
  Press(*memo, 36);  // home
  Type(*memo, "X");
  EXPECT_EQ(memo->FLines[0], "Xabc\r");
  // The pushed-out "d" gets a line of its own instead of going in front of "e".
  EXPECT_EQ(memo->FLines[1], "d\r");
  EXPECT_EQ(memo->FCaretRow, 0);
  EXPECT_EQ(memo->FCaretColumn, 1);
  // A third row scrolls the page and tells the window.
  Press(*memo, 40);
  Press(*memo, 35);
  Press(*memo, 13);
  EXPECT_EQ(memo->FTopLine, 1);
  EXPECT_EQ(memo->FCaretRow, 1);
  EXPECT_EQ(window.Changes, 1);
}

TEST(MirtMemo, TwoByteCharacterIsNeverCutByARowBreak) {
  ToolkitHarness h;
  SetThreadLocaleId(2052);
  TMirt_Memo memo(nullptr);
  memo.SetBounds(0, 0, 8 + 4 * 8, 200);
  const std::string chinese = GB("中");
  Type(memo, "abc" + chinese);
  // "abc" leaves one free byte and the character needs two, so it moves down whole.
  EXPECT_EQ(memo.FLines, (std::vector<std::string>{"abc\r", chinese + "\r"}));
  EXPECT_EQ(memo.FCaretColumn, 2);
}

TEST(MirtMemo, BackspaceAtALineStartNeverJoinsLines) {
  ToolkitHarness h;
  TMirt_Memo memo(nullptr);
  memo.SetBounds(0, 0, 8 + 20 * 8, 8 + 5 * 20);
  Type(memo, "abc");
  Press(memo, 13);
  Type(memo, "de");
  Press(memo, 36);
  Press(memo, 8);
  // Backspace at the start of "de" deletes the last byte of the line above and puts the caret at
  // that line's end; the two lines stay apart.
  EXPECT_EQ(memo.FLines, (std::vector<std::string>{"ab\r", "de\r"}));
  EXPECT_EQ(memo.FCaretRow, 0);
  EXPECT_EQ(memo.FCaretColumn, 2);
  EXPECT_EQ(memo.FCurrentText, "ab");
  EXPECT_EQ(memo.FTotalLength, 6);
  // An empty line above goes; the caret's line keeps its text.
  Press(memo, 35);
  Press(memo, 13);
  Press(memo, 13);
  Type(memo, "z");
  Press(memo, 36);
  Press(memo, 8);
  // The line above "z" held only its terminator, so the whole line goes and the caret moves up
  // with its own text.
  EXPECT_EQ(memo.FLines, (std::vector<std::string>{"ab\r", "z\r", "de\r"}));
  EXPECT_EQ(memo.FCaretRow, 1);
  EXPECT_EQ(memo.FLineCount, 3);
  EXPECT_EQ(memo.FTotalLength, 8);
  EXPECT_EQ(memo.FCurrentText, "z");
  // At the very start nothing happens.
  TMirt_Memo empty(nullptr);
  Press(empty, 8);
  EXPECT_EQ(empty.FLines, (std::vector<std::string>{"\r"}));
}

TEST(MirtMemo, ReadOnlyRefusesInput) {
  ToolkitHarness h;
  TMirt_Memo memo(nullptr);
  memo.SetBounds(0, 0, 200, 100);
  Type(memo, "12");
  EXPECT_EQ(memo.FCurrentText, "12");
  memo.FReadOnly = 1;
  Type(memo, "3");
  Press(memo, 8);
  Press(memo, 13);
  EXPECT_EQ(memo.FLines, (std::vector<std::string>{"12\r"}));
}

namespace {

// A TDorv_Memo of 30 bytes a line and rows 0..5.
struct DorvMemoFixture {
  // Declared first, so the harness is set up before the memo and torn down after it.
  ToolkitHarness H;
  TDorv_Memo Memo{nullptr};
  DorvMemoFixture() { Memo.SetBounds(0, 0, 30 * 8, 6 * 17); }
};

}  // namespace

TEST(DorvMemo, BreaksTheLineWhenTheCaretPassesByte28) {
  DorvMemoFixture f;
  ASSERT_EQ(f.Memo.FMaxLength, 30);
  ASSERT_EQ(f.Memo.FLastRow, 5);
  Type(f.Memo, std::string(28, 'a'));
  EXPECT_EQ(f.Memo.FCaretLine, 0);
  Type(f.Memo, "b");
  // The 29th byte stays on its line; the break only opens an empty line below for the caret.
  EXPECT_EQ(f.Memo.FLines, (std::vector<std::string>{std::string(28, 'a') + "b", ""}));
  EXPECT_EQ(f.Memo.FCaretLine, 1);
  EXPECT_EQ(f.Memo.FCaretColumn, 0);
}

TEST(DorvMemo, EnterMakesNoLineOnTheLastTwoRows) {
  DorvMemoFixture f;
  for (int i = 0; i < 3; ++i) Press(f.Memo, 13);
  EXPECT_EQ(f.Memo.FCaretLine, 3);
  int32_t entered = 0;
  f.Memo.OnEnter = [&](uint16_t&, uint8_t) { entered += 1; };
  Press(f.Memo, 13);
  EXPECT_EQ(f.Memo.FCaretLine, 4);
  Press(f.Memo, 13);
  Press(f.Memo, 13);
  // Row 4 of rows 0 to 5 is one of the last two, so the second and third press here add nothing.
  EXPECT_EQ(f.Memo.FCaretLine, 4);
  EXPECT_EQ(f.Memo.FLines.size(), 5u);
  // OnEnter runs for each press, also for those that add no line.
  EXPECT_EQ(entered, 3);
  EXPECT_EQ(f.Memo.FTopLine, 0);
  // On those rows typing stops short of the automatic break.
  Type(f.Memo, std::string(40, 'x'));
  EXPECT_EQ(f.Memo.FCurrentText, std::string(28, 'x'));
}

TEST(DorvMemo, EnterCutsAtTheCaretAndBackspaceRewrapsWithTheLineAbove) {
  DorvMemoFixture f;
  Type(f.Memo, "abcdef");
  Press(f.Memo, 37);
  Press(f.Memo, 37);
  Press(f.Memo, 13);
  EXPECT_EQ(f.Memo.FLines, (std::vector<std::string>{"abcd", "ef"}));
  EXPECT_EQ(f.Memo.FCaretLine, 1);
  Press(f.Memo, 8);
  // Unlike the TLineMemo twins, this memo joins the lines, and the caret lands at the seam, column
  // 4.
  EXPECT_EQ(f.Memo.FLines, (std::vector<std::string>{"abcdef"}));
  EXPECT_EQ(f.Memo.FCaretLine, 0);
  EXPECT_EQ(f.Memo.FCaretColumn, 4);
  // An empty line is removed by Delete and by Backspace.
  Press(f.Memo, 35);
  Press(f.Memo, 13);
  Press(f.Memo, 8);
  EXPECT_EQ(f.Memo.FLines, (std::vector<std::string>{"abcdef"}));
  EXPECT_EQ(f.Memo.FCaretColumn, 6);
}

TEST(MirtEditor, EditsPlainTextWithEnterAndEscButLeavesTabAndPageKeys) {
  ToolkitHarness h;
  TestWindow window(0, 0, 300, 100);
  auto* editor = new TMirt_Editor(&window);
  editor->SetBounds(10, 10, 200, 20);
  EXPECT_NE(editor->FCaretPicture, ToolkitHarness::Picture("crt003"));  // not the base caret
  std::vector<std::string> calls;
  const auto record = [&calls](const char* Name) {
    return [&calls, Name](uint16_t&, uint8_t) { calls.push_back(Name); };
  };
  editor->OnTab = record("tab");
  editor->OnPageUp = record("page up");
  editor->OnPageDown = record("page down");
  editor->OnEnter = record("enter");
  for (const char c : std::string("abc")) editor->KeyPress(uint8_t(c));
  // Tab and the page keys change nothing, Left steps before "c", Backspace removes "b", and Enter
  // reaches its callback.
  for (uint16_t key : {VK_TAB, VK_PRIOR, VK_NEXT, VK_LEFT, VK_BACK, VK_RETURN}) Press(*editor, key);
  EXPECT_EQ(editor->FText, "ac");
  EXPECT_EQ(calls, std::vector<std::string>{"enter"});
  Press(*editor, VK_ESCAPE);
  EXPECT_EQ(editor->FText, "");
  editor->FInputEnabled = 0;
  Press(*editor, VK_RETURN);
  // With input off, Enter no longer reaches OnEnter, so the count stays at one.
  EXPECT_EQ(calls.size(), 1u);
}

namespace {

// A memo focused in a registered window, fed as the player types: characters
// through the window manager's character routing, keys through its key
// routing.
template <class Memo>
struct FocusedMemo {
  ToolkitHarness H;
  TestWindow Window{0, 0, 400, 400};
  Memo* M = new Memo(&Window);
  FocusedMemo() {
    MenuHandler->AddForm(&Window);
    M->SetBounds(0, 0, 30 * 8, 6 * 17);
    M->SetVisible(true);
    MenuHandler->FocusControl(M);
  }
  // Runs before the members are destroyed, so the handler keeps no pointer to a dead window.
  ~FocusedMemo() { MenuHandler->RemoveForm(&Window); }
  void TypeKeys(const std::string& Bytes) {
    for (const char c : Bytes) MenuHandler->CharInput(uint8_t(c));
  }
  void PressKey(uint16_t Key) {
    MenuHandler->KeyDown(Key, 0);
    MenuHandler->KeyUp(Key, 0);
  }
};

template <class Memo>
std::string TypedIntoDigitsOnly() {
  FocusedMemo<Memo> f;
  f.M->FDigitsOnly = 1;
  // The letter, the blank, both bytes of the Chinese character and the minus sign must all be
  // dropped.
  f.TypeKeys("1a " + GB("中") + "2-3");
  return f.M->FCurrentText;
}

}  // namespace

TEST(Memos, DigitsOnlyMemosTakeOnlyTheDigits) {
  EXPECT_EQ(TypedIntoDigitsOnly<TMirt_Memo>(), "123");
  EXPECT_EQ(TypedIntoDigitsOnly<Ttul_GeneralMemo>(), "123");
  EXPECT_EQ(TypedIntoDigitsOnly<TDorv_Memo>(), "123");
}

TEST(DorvMemo, ReadOnlyIgnoresTypingBackspaceEnterAndDelete) {
  FocusedMemo<TDorv_Memo> f;
  f.TypeKeys("abc");
  f.PressKey(VK_LEFT);
  int32_t entered = 0;
  f.M->OnEnter = [&](uint16_t&, uint8_t) { entered += 1; };
  f.M->FReadOnly = 1;
  f.TypeKeys("x");
  f.PressKey(VK_BACK);
  f.PressKey(VK_DELETE);
  f.PressKey(VK_RETURN);
  EXPECT_EQ(f.M->FLines, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(entered, 0);
  // The caret still moves.
  f.PressKey(VK_HOME);
  EXPECT_EQ(f.M->FCaretColumn, 0);
}
