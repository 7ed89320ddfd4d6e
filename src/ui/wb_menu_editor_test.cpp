#include <gtest/gtest.h>

#include <string>

#include "engine/item_rows.h"
#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

namespace {

constexpr uint16_t SwordCode = 300;

// A raw item link: NUL, the item code little-endian and three carried bytes.
std::string Link(uint16_t Code, uint8_t Extra) {
  return std::string(1, '\0') + char(Code & 0xFF) + char(Code >> 8) + char(Extra) + char(Extra + 1) +
         char(Extra + 2);
}

// The item table as the editor reads it: one item, the sword.
struct SwordRows : TItemRows {
  uint16_t PicNo(uint16_t) override { return 0; }
  std::string PicName(uint16_t) override { return ""; }
  std::string Name(uint16_t Code) override { return Code == SwordCode ? "Sword" : ""; }
};

class EditorTest : public ::testing::Test {
protected:
  EditorTest() : Window(100, 100, 400, 60) {
    ItemRows = &Rows;
    SetThreadLocaleId(2052);
    MenuHandler->AddForm(&Window);
    // Left aligned, no caption: the text starts 4 pixels in; 200 pixels hold
    // (200 - 6) div 8 = 24 bytes.
    Editor = new Twb_Editor(&Window);
    Editor->FVisible = 1;
    Editor->SetBounds(10, 20, 200, 15);
  }
  ~EditorTest() override { ItemRows = SavedRows; }

  void Type(const std::string& Bytes) {
    for (char c : Bytes) Editor->KeyPress(uint8_t(c));
  }
  void Key(uint16_t Key) { Editor->KeyDown(Key, 0); }
  // The screen point of display byte Column of the text line, at the top of
  // the synthetic glyphs' ink.
  int32_t InkX(int32_t Column) const {
    return Window.GetClientOrigin().X + Editor->FTextLeft + Column * 8 + SyntheticGlyphInk::SmallLeft;
  }
  int32_t InkY() const {
    return Window.GetClientOrigin().Y + Editor->FTextTop + SyntheticGlyphInk::SmallTop;
  }

  ToolkitHarness H;
  TestWindow Window;
  SwordRows Rows;
  TItemRows* SavedRows = ItemRows;
  Twb_Editor* Editor = nullptr;
};

}  // namespace

TEST_F(EditorTest, DoubleByteCharactersMoveTheCaretByTwoAndGoWhole) {
  const std::string zhong = GB("中");
  Editor->KeyPress(uint8_t(zhong[0]));
  EXPECT_EQ(Editor->FText, "");  // the lead byte waits
  Editor->KeyPress(uint8_t(zhong[1]));
  Type("a");
  EXPECT_EQ(Editor->FText, zhong + "a");
  EXPECT_EQ(Editor->FCaret, 3);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(Editor->FCaret, 0);
  Key(VK_RIGHT);
  EXPECT_EQ(Editor->FCaret, 2);
  Key(VK_END);
  Key(VK_BACK);
  Key(VK_BACK);
  EXPECT_EQ(Editor->FText, "");
  EXPECT_EQ(Editor->FCaret, 0);
  EXPECT_EQ(Editor->FRawCaret, 0);

  // Outside a Simplified Chinese system the pair arrives in BIG5.
  SetThreadLocaleId(1028);
  const std::string big5 = CodePage::Convert("\xe4\xb8\xad", CodePage::Utf8, CodePage::Big5);
  Type(big5);
  EXPECT_EQ(Editor->FText, zhong);
  SetThreadLocaleId(2052);
}

TEST_F(EditorTest, KeysTheEditorLeavesAloneAndNulBytesAreNotTyped) {
  Type(std::string("\x08\x09\x0d\x1b", 4));
  Type(std::string(1, '\0'));
  EXPECT_EQ(Editor->FText, "");
  Editor->FInputEnabled = 0;
  Type("a");
  EXPECT_EQ(Editor->FText, "");
}

TEST_F(EditorTest, TheLimitRefusesACharacterThatDoesNotFit) {
  Editor->SetMaxLength(10);
  Type("123456789");
  Type(GB("中"));
  EXPECT_EQ(Editor->FText, "123456789");
  Type("0");
  EXPECT_EQ(Editor->FText, "1234567890");
  Type("x");
  EXPECT_EQ(Editor->FText, "1234567890");
}

TEST_F(EditorTest, DigitsOnlyKeepsTheValueInItsRange) {
  struct Case {
    int32_t Min, Max;
    std::string Typed, Text;
  } cases[] = {
      {0, 100, "123", "100"},
      {0, 100, "1a2", "12"},
      {5, 0, "0", "5"},
      {5, 100, "7", "7"},
      // Beyond the 32-bit range the value still counts as above the maximum.
      {0, 2147483647, "21474836470", "2147483647"},
      {0, 2000000000, "99999999999", "2000000000"},
  };
  for (const Case& c : cases) {
    Editor->Clear();
    Editor->SetNumbersOnly(1);
    Editor->FMinValue = c.Min;
    Editor->FMaxValue = c.Max;
    Type(c.Typed);
    EXPECT_EQ(Editor->FText, c.Text) << c.Typed;
    EXPECT_EQ(Editor->FCaret, int32_t(c.Text.size())) << c.Typed;
  }
}

TEST_F(EditorTest, OverwriteReplacesTheCharacterAfterTheCaret) {
  Editor->SetMaxLength(4);
  Type("abcd");
  Key(VK_HOME);
  Key(VK_INSERT);
  Type("X");
  EXPECT_EQ(Editor->FText, "Xbcd");
  // A two-byte character over one byte would pass the limit.
  Type(GB("中"));
  EXPECT_EQ(Editor->FText, "Xbcd");
  Key(VK_INSERT);
  Key(VK_DELETE);
  EXPECT_EQ(Editor->FText, "Xcd");
  Key(VK_INSERT);
  Type(GB("中"));
  EXPECT_EQ(Editor->FText, "X" + GB("中") + "d");
  EXPECT_EQ(Editor->FCaret, 3);
}

TEST_F(EditorTest, LinksShowTheirNamesAndGoAsOneCharacter) {
  const std::string name = GB("【") + "Sword" + GB("】");
  const int32_t span = int32_t(name.size());
  Editor->SetBounds(10, 20, 300, 15);  // 36 bytes: the whole text is shown
  Editor->SetText(Link(SwordCode, 1) + "a" + Link(SwordCode, 4) + Link(SwordCode, 7));
  EXPECT_EQ(Editor->FLinkCount, 3);
  EXPECT_EQ(Editor->FDisplayText, name + "a" + name + name);
  EXPECT_EQ(Editor->FDisplayLength, 3 * span + 1);
  EXPECT_EQ(Editor->FTextLength, 19);
  EXPECT_EQ(Editor->FLinks[1].Position, span + 1);
  EXPECT_EQ(Editor->FLinks[1].Data[2], 4);

  H.Frame();
  // The names' letters in the link colour, the plain letter in the font colour.
  for (int k = 0; k < 3; ++k) {
    const int32_t start = k == 0 ? 0 : k == 1 ? span + 1 : 2 * span + 1;
    EXPECT_EQ(H.Pixel(InkX(start + 2), InkY()), 0xFFE0) << k;  // 'S' after the bracket
  }
  EXPECT_EQ(H.Pixel(InkX(span), InkY()), 0xFFFF);

  // Backspace after a link removes it whole: its 6 raw bytes.
  Key(VK_BACK);
  EXPECT_EQ(Editor->FLinkCount, 2);
  EXPECT_EQ(Editor->FTextLength, 13);
  EXPECT_EQ(Editor->FCaret, 2 * span + 1);
  EXPECT_EQ(Editor->FRawCaret, 13);
  // Over a link the caret moves by its name, the raw caret by 6.
  Key(VK_LEFT);
  EXPECT_EQ(Editor->FCaret, span + 1);
  EXPECT_EQ(Editor->FRawCaret, 7);
  Key(VK_LEFT);
  Key(VK_LEFT);
  EXPECT_EQ(Editor->FCaret, 0);
  EXPECT_EQ(Editor->FRawCaret, 0);
  Key(VK_DELETE);
  EXPECT_EQ(Editor->FText, "a" + Link(SwordCode, 4));
  Type("b");
  EXPECT_EQ(Editor->FText, "ba" + Link(SwordCode, 4));
  EXPECT_EQ(Editor->FLinks[0].Position, 2);
}

TEST_F(EditorTest, ANulWithoutFiveBytesIsNoLink) {
  Editor->SetText(std::string("ab\0cd", 5));
  EXPECT_EQ(Editor->FLinkCount, 0);
  EXPECT_EQ(Editor->FDisplayText, std::string("ab\0cd", 5));
  // Typing on completes a link: the caret stays at the end of the text.
  Editor->SetText(std::string("ab\0", 3));
  Type(std::string{char(SwordCode & 0xFF), char(SwordCode >> 8), 'x', 'y'});
  EXPECT_EQ(Editor->FLinkCount, 0);
  EXPECT_EQ(Editor->FCaret, 7);
  Type("z");
  EXPECT_EQ(Editor->FLinkCount, 1);
  EXPECT_EQ(Editor->FDisplayText, "ab" + GB("【") + "Sword" + GB("】"));
  EXPECT_EQ(Editor->FCaret, Editor->FDisplayLength);
  EXPECT_EQ(Editor->FRawCaret, 8);
}

TEST_F(EditorTest, EscEmptiesTheEditor) {
  Editor->SetText(Link(SwordCode, 1) + "abc");
  Key(VK_ESCAPE);
  EXPECT_EQ(Editor->FText, "");
  EXPECT_EQ(Editor->FDisplayText, "");
  EXPECT_EQ(Editor->FLinkCount, 0);
  EXPECT_EQ(Editor->FCaret, 0);
}

TEST_F(EditorTest, KeyCallbacks) {
  std::string seen;
  Editor->OnEnter = [&](uint16_t&, uint8_t) { seen += "E"; };
  Editor->OnTab = [&](uint16_t&, uint8_t) { seen += "T"; };
  Editor->OnPageUp = [&](uint16_t&, uint8_t) { seen += "U"; };
  Editor->OnPageDown = [&](uint16_t&, uint8_t) { seen += "D"; };
  for (uint16_t key : {VK_RETURN, VK_TAB, VK_PRIOR, VK_NEXT}) Key(key);
  EXPECT_EQ(seen, "ETUD");
}

TEST_F(EditorTest, TheViewKeepsFourBytesOfContext) {
  // 80 pixels hold (80 - 6) div 8 = 9 bytes.
  Editor->SetBounds(10, 20, 80, 15);
  ASSERT_EQ(Editor->FVisibleChars, 9);
  Type("123456789");
  EXPECT_EQ(Editor->FCaretCol, 9);
  Type("a");  // the caret leaves the window: 4 bytes stay ahead of it
  EXPECT_EQ(Editor->FCaretCol, 5);
  Key(VK_HOME);
  EXPECT_EQ(Editor->FCaretCol, 0);
  Key(VK_END);
  EXPECT_EQ(Editor->FCaretCol, 9);  // the last 9 bytes
  Key(VK_HOME);
  for (int i = 0; i < 9; ++i) Key(VK_RIGHT);
  EXPECT_EQ(Editor->FCaretCol, 9);
  Key(VK_RIGHT);
  EXPECT_EQ(Editor->FCaretCol, 5);
  for (int i = 0; i < 6; ++i) Key(VK_LEFT);  // back past the window's start
  EXPECT_EQ(Editor->FCaret, 4);
  EXPECT_EQ(Editor->FCaretCol, 4);

  // A window start inside a double-byte character keeps 3 bytes instead.
  Editor->Clear();
  Type("1234" + GB("中") + "567");
  ASSERT_EQ(Editor->FCaretCol, 9);
  Type("a");  // 4 bytes of context would start the window inside 中
  EXPECT_EQ(Editor->FCaret, 10);
  EXPECT_EQ(Editor->FCaretCol, 6);
}

TEST_F(EditorTest, RightAlignedTextEndsAtTheRightEdge) {
  Editor->SetAlignment(2);
  Editor->SetBounds(10, 20, 80, 15);
  EXPECT_EQ(Editor->FTextLeft, 10 + 80 - (74 % 8) - 2);
  Type("12");
  EXPECT_EQ(Editor->FCaretCol, 9);
  Key(VK_HOME);
  EXPECT_EQ(Editor->FCaretCol, 7);
  H.Frame();
  // "12" drawn left of the right end.
  EXPECT_EQ(H.Pixel(InkX(-2), InkY()), 0xFFFF);
  EXPECT_EQ(H.Pixel(InkX(-3), InkY()), 0x4208);
}

TEST_F(EditorTest, TheCaretBlinksOnlyWhileFocused) {
  Type("ab");
  const int32_t caretX = Window.GetClientOrigin().X + Editor->FTextLeft + 2 * 8;
  const int32_t caretY = Window.GetClientOrigin().Y + Editor->FTextTop;
  H.Frame();
  EXPECT_NE(H.Pixel(caretX, caretY), HarnessPictures::CaretColour);

  SetTextInputCaret(0, 0, 0);
  MenuHandler->FocusControl(Editor);
  H.Frame();  // the first frame after 250 ms shows the caret
  EXPECT_EQ(H.Pixel(caretX, caretY), HarnessPictures::CaretColour);
  EXPECT_EQ(H.Pixel(caretX, caretY + 14), HarnessPictures::CaretColour);
  EXPECT_NE(H.Pixel(caretX + 1, caretY), 0x0001);  // only the first column
  EXPECT_EQ(CurrentTextInputCaret().X, caretX);
  EXPECT_EQ(CurrentTextInputCaret().Y, caretY);
  H.Advance(100);
  H.Frame();
  EXPECT_EQ(H.Pixel(caretX, caretY), HarnessPictures::CaretColour);
  H.Advance(200);
  H.Frame();
  EXPECT_NE(H.Pixel(caretX, caretY), HarnessPictures::CaretColour);
}

TEST_F(EditorTest, PasswordEditorShowsStarsAndBlinksByFrames) {
  auto* password = new Twb_PasswdEditor(&Window);
  password->FVisible = 1;
  password->SetCaption("pw");
  password->SetBounds(10, 40, 200, 15);
  for (char c : std::string("abc")) password->KeyPress(uint8_t(c));
  EXPECT_EQ(password->FText, "abc");
  MenuHandler->FocusControl(password);
  const TPoint origin = Window.GetClientOrigin();
  const int32_t caretX = origin.X + password->FTextLeft + 3 * 8;
  const int32_t caretY = origin.Y + password->FTextTop;
  for (int frame = 1; frame <= 5; ++frame) {
    H.Frame();
    EXPECT_NE(H.Pixel(caretX, caretY), HarnessPictures::CaretColour) << frame;
  }
  H.Frame();
  EXPECT_EQ(H.Pixel(caretX, caretY), HarnessPictures::CaretColour);
  EXPECT_EQ(password->FMask, "***");
  // The caption is not drawn; the stars are.
  EXPECT_EQ(H.Pixel(origin.X + password->FCaptionX + 1, origin.Y + password->FCaptionY + 2), 0x4208);
  EXPECT_EQ(H.Pixel(origin.X + password->FTextLeft + 3, origin.Y + password->FTextTop + 6), 0xFFFF);
}

TEST_F(EditorTest, ChatLinkBlockAndInsertedLinks) {
  Editor->SetText(Link(SwordCode, 1) + "hi" + Link(SwordCode, 4));
  std::string block;
  BuildChatLinkBlock(*Editor, block);
  EXPECT_EQ(block.size(), 11u);
  EXPECT_EQ(block, std::string(1, '\x02') + Link(SwordCode, 1).substr(1) + Link(SwordCode, 4).substr(1));
  Editor->Clear();
  BuildChatLinkBlock(*Editor, block);
  EXPECT_EQ(block, std::string(1, '\0'));

  // Inserted at the end, the caret follows to the end.
  Editor->SetMaxLength(19);
  Editor->SetText("ab");
  InsertItemLinkText(*Editor, Link(SwordCode, 1));
  EXPECT_EQ(Editor->FText, "ab" + Link(SwordCode, 1));
  EXPECT_EQ(Editor->FCaret, Editor->FDisplayLength);
  // Inside the text, the caret moves over the new link.
  Key(VK_HOME);
  Key(VK_RIGHT);
  InsertItemLinkText(*Editor, Link(SwordCode, 4));
  EXPECT_EQ(Editor->FText, "a" + Link(SwordCode, 4) + "b" + Link(SwordCode, 1));
  EXPECT_EQ(Editor->FRawCaret, 7);
  // No room: the text stays, the caret still moves on.
  InsertItemLinkText(*Editor, Link(SwordCode, 7));
  EXPECT_EQ(Editor->FText, "a" + Link(SwordCode, 4) + "b" + Link(SwordCode, 1));
  EXPECT_EQ(Editor->FRawCaret, 8);
  EXPECT_EQ(Editor->FLinksAllowed, 0);
  Editor->Clear();
  EXPECT_EQ(Editor->FLinksAllowed, 1);
}
