/*
 * Checks the display conversions byte for byte under chosen thread locales. UseLocale sets the
 * locale and then the flag that the converters read; the fixture puts back the locale, the flag
 * and ChineseType, which outlive a single test.
 */
#include "text/ChineseCharactersConvert.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/date_time_text.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "text/CommonIni.h"

namespace {

// Runs a test under one thread locale, with the display flag taken from it.
class LocaleTest : public ::testing::Test {
protected:
  void UseLocale(uint32_t id) {
    // InitDisplayLocale reads the thread locale, so the id has to be set first. ToDisplayText
    // looks only at the flag and would otherwise follow the previous locale.
    SetThreadLocaleId(id);
    InitDisplayLocale();
  }
  ~LocaleTest() override {
    SetThreadLocaleId(FSavedLocale);
    SystemLocaleIsSimplified = FSavedFlag;
    ChineseType = FSavedType;
  }

private:
  // These initialisers run before the test body, so they hold the values from before the first
  // UseLocale.
  uint32_t FSavedLocale = ThreadLocaleId();
  bool FSavedFlag = SystemLocaleIsSimplified;
  int32_t FSavedType = ChineseType;
};

const std::string Guo = "\xB9\xFA";       // 国 in GB
const std::string GuoBig5 = "\xB0\xEA";   // 國 in BIG5

TEST_F(LocaleTest, SimplifiedLocalePassesTextsUnchanged) {
  UseLocale(2052);
  EXPECT_TRUE(SystemLocaleIsSimplified);
  EXPECT_TRUE(IsSimplifiedChinese(true));
  EXPECT_EQ(ToDisplayText(Guo), Guo);
  EXPECT_STREQ(ToDisplayPChar(Guo), Guo.c_str());
  const double when = EncodeDateTime(LocalTime{2024, 3, 7, 9, 5, 3, 0});
  EXPECT_EQ(DateTimeToDisplayText(when), "2024/3/7 9:05:03");
  // A time of exactly midnight leaves the time part out of the text.
  EXPECT_EQ(DateTimeToDisplayText(EncodeDateTime(LocalTime{2024, 3, 7})), "2024/3/7");
}

TEST_F(LocaleTest, EveryOtherLocaleGetsBig5) {
  // 3076 is a Chinese locale too, but only 2052 counts as simplified.
  for (uint32_t id : {1028u, 1033u, 3076u}) {
    UseLocale(id);
    EXPECT_FALSE(SystemLocaleIsSimplified) << id;
    EXPECT_FALSE(IsSimplifiedChinese(true)) << id;
    EXPECT_EQ(ToDisplayText("A" + Guo), "A" + GuoBig5) << id;
  }
}

TEST_F(LocaleTest, DateTimeTextOfATraditionalLocaleComesBackAsGB) {
  UseLocale(1028);
  const double when = EncodeDateTime(LocalTime{2024, 3, 7, 15, 5, 3, 0});
  // Makes sure the locale's text really holds BIG5 bytes, so that the next check proves a
  // conversion.
  EXPECT_NE(DateTimeToStr(when).find(CodePage::Encode(U"下午", CodePage::Big5)), std::string::npos);
  EXPECT_EQ(DateTimeToDisplayText(when), "2024/3/7 " + GB("下午") + " 03:05:03");
}

TEST_F(LocaleTest, CaptionAndTextAreValidTogether) {
  UseLocale(1028);
  // Both pointers are taken before either is compared; with a single shared buffer, caption would
  // show the second text.
  const char* caption = ToDisplayPChar(Guo);
  const char* text = ToDisplayPChar(GB("中文"));
  EXPECT_STREQ(caption, GuoBig5.c_str());
  EXPECT_STREQ(text, "\xA4\xA4\xA4\xE5");
}

TEST_F(LocaleTest, MessageShowsTheLocaleTextAsUtf8) {
  UseLocale(1028);
  ScopedMessageRecorder recorder;
  ShowDisplayMessage(GB("国家"));
  ASSERT_EQ(recorder.Texts.size(), 1u);
  EXPECT_EQ(recorder.Texts[0], GuoBig5 + "\xAE\x61");
  EXPECT_EQ(recorder.Utf8Texts[0], "國家");
  UseLocale(2052);
  ShowDisplayMessage(GB("国家"));
  EXPECT_EQ(recorder.Utf8Texts[1], "国家");
}

// Needs no fixture, because these two converters never look at the display flag.
TEST(GBBIG5Convert, BothDirections) {
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbk(GuoBig5), Guo);
  EXPECT_EQ(TGBBIG5Convert::GbkToBig5(Guo), GuoBig5);
  EXPECT_EQ(TGBBIG5Convert::GbkToBig5("abc 123"), "abc 123");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbk("abc 123"), "abc 123");
  EXPECT_EQ(TGBBIG5Convert::GbkToBig5(""), "");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGbk(""), "");
  // 苊 has no traditional form that BIG5 holds: the default character.
  EXPECT_EQ(TGBBIG5Convert::GbkToBig5("a\xDC\xC3" "b"), "a?b");
  // The desktop functions stop at a NUL.
  EXPECT_EQ(TGBBIG5Convert::GbkToBig5(std::string("a\0b", 3)), "a");
}

TEST_F(LocaleTest, PlayerVariant) {
  for (int32_t type : {0, 1, 2}) {
    ChineseType = type;
    EXPECT_EQ(IsSimplifiedChinese(false), type == 0) << type;
  }
}

}  // namespace
