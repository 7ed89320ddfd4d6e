/*
 * Checks how the agreement window unscrambles, splits and converts its text, and which results its
 * buttons give. The tests write scrambled files to a temporary folder and load them into a fresh
 * TForm2. Locale and character set are program-wide state, so the tests that change them put them
 * back. Modal runs use a recorder that takes its answer beforehand in place of a real window.
 */
#include "ui/contract.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/temp_folder.h"
#include "text/CommonIni.h"
#include "text/ChineseCharactersConvert.h"

namespace {

// XOR with one key is its own inverse, so the unscrambling function also makes the scrambled
// input.
std::string Scramble(const std::string& Text) { return UnscrambleAgreementLine(Text); }

// Restores the Simplified Chinese locale a test changed.
struct LocaleGuard {
  // Runs when a test ends, also after a failed ASSERT, so later tests do not inherit the changed
  // locale.
  ~LocaleGuard() {
    SetThreadLocaleId(2052);
    InitDisplayLocale();
  }
};

}  // namespace

TEST(Agreement, UnscrambleXorsEveryByteAndKeepsTheLength) {
  // The length is given because the text holds a zero byte, which would otherwise end it. For
  // example 0x0D ^ 0xDF = 0xD2.
  const std::string line("\x00\xDF\x0D\x0A\xFF", 5);
  EXPECT_EQ(UnscrambleAgreementLine(line), std::string("\xDF\x00\xD2\xD5\x20", 5));
  EXPECT_EQ(UnscrambleAgreementLine(""), "");
}

TEST(Agreement, LoadAgreementReadsCrLfLinesAndKeepsScrambledLineBreakBytes) {
  TempFolder folder;
  const std::string path = folder.Path() + "agrees.dat";
  // "一" (D2 BB) and "这" (D5 E2) scramble to bytes beginning with CR and LF:
  // they stay text. The last line has no line end.
  const std::string first = GB("第一条 这是协议");
  const std::string second = GB("同意后开始游戏");
  // Makes sure the sample really holds the awkward bytes; without them the test would pass for a
  // loader that splits at a lone CR or LF.
  ASSERT_NE(Scramble(first).find('\r'), std::string::npos);
  ASSERT_NE(Scramble(first).find('\n'), std::string::npos);
  Files::WriteAllAtomic(path, Scramble(first) + "\r\n\r\n" + Scramble(second));
  TForm2 form;
  EXPECT_TRUE(form.LoadAgreement(path));
  EXPECT_EQ(form.FWindow.Lines, (std::vector<std::string>{first, "", second}));

  // An empty file gives an empty text; a missing one leaves it as it was.
  TForm2 empty;
  Files::WriteAllAtomic(path, "");
  EXPECT_TRUE(empty.LoadAgreement(path));
  EXPECT_TRUE(empty.FWindow.Lines.empty());
  EXPECT_TRUE(empty.LoadAgreement(folder.Path() + "none.dat"));
  EXPECT_TRUE(empty.FWindow.Lines.empty());
}

TEST(Agreement, LinesAreConvertedForATraditionalDesktop) {
  LocaleGuard guard;
  SetThreadLocaleId(1028);
  // The display locale is set up again after the thread locale changes and before the form
  // converts its texts.
  InitDisplayLocale();
  TempFolder folder;
  const std::string path = folder.Path() + "agrees.dat";
  Files::WriteAllAtomic(path, Scramble(GB("用户协议")) + "\r\n");
  TForm2 form;
  form.LoadAgreement(path);
  ASSERT_EQ(form.FWindow.Lines.size(), 1u);
  EXPECT_EQ(CodePage::Convert(form.FWindow.Lines[0], CodePage::Big5, CodePage::Utf8),
            "用戶協議");
}

TEST(Agreement, TheButtonsReadAgreeAndDisagreeForEitherCharacterSetAndDesktop) {
  LocaleGuard guard;
  // LocaleGuard does not cover the character set, so it is saved here and restored after the loop.
  const int32_t savedType = ChineseType;
  struct Case {
    int32_t Locale, CharacterSet;
    int Desktop;
  };
  for (const Case& c : {Case{2052, 0, CodePage::Gbk}, Case{2052, 1, CodePage::Gbk}, Case{1028, 0, CodePage::Big5},
                        Case{1028, 1, CodePage::Big5}}) {
    SetThreadLocaleId(c.Locale);
    InitDisplayLocale();
    ChineseType = c.CharacterSet;
    TForm2 form;
    EXPECT_EQ(CodePage::Convert(form.Button1().Caption, c.Desktop, CodePage::Utf8), "同意") << c.Locale << c.CharacterSet;
    EXPECT_EQ(CodePage::Convert(form.Button2().Caption, c.Desktop, CodePage::Utf8), "不同意") << c.Locale << c.CharacterSet;
  }
  ChineseType = savedType;
}

TEST(Agreement, TheFormAsDesignedAndItsModalResults) {
  TForm2 form;
  EXPECT_EQ(form.FWindow.Caption, "HOXOnLine Contract");
  EXPECT_TRUE(form.FWindow.Maximized);
  EXPECT_EQ(form.FWindow.PanelHeight, 89);
  ASSERT_EQ(form.FWindow.Buttons.size(), 2u);
  EXPECT_EQ(form.Button1().Left, 271);
  EXPECT_EQ(form.Button2().Left, 464);

  ScopedNativeWindowsRecorder windows;
  // The captions are set to plain GB text so that they match the answers given to the recorder,
  // whatever the desktop's code page.
  form.Button1().Caption = GB("同意");
  form.Button2().Caption = GB("不同意");
  windows.Answer(GB("不同意"));
  EXPECT_EQ(form.ShowModal(), 2);
  windows.Answer(GB("同意"));
  EXPECT_EQ(form.ShowModal(), 1);
  EXPECT_EQ(windows.Shown.size(), 2u);
}
