#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "testkit/font_fixtures.h"
#include "testkit/temp_folder.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"

namespace {

TEST(Fonts, GlyphIndexOfBig5Pairs) {
  struct Row { int lead, trail, index; } rows[] = {
      {0x41, 0x42, 65500}, {0xA1, 0x40, 13094}, {0xA1, 0xA1, 13157}, {0xA3, 0xBF, 13501},
      {0xA4, 0x40, 0},     {0xA4, 0xA1, 63},    {0xB0, 0xA1, 1947},  {0xC6, 0x7E, 5400},
      {0xC6, 0xA1, 13502}, {0xC8, 0xFE, 13783}, {0xC9, 0x40, 5401},  {0xF9, 0xFE, 13093},
      {0xFF, 0x5E, 13909}, {0xFF, 0x5F, 13910}, {0xA4, 0x7F, 29},    {0xA4, 0x5D, 29},
      {0xA1, 0x3F, 65534}, {0x81, 0x40, 65534}, {0xA0, 0xA1, 65534}, {0xC7, 0x40, 13499},
  };
  for (const auto& r : rows)
    EXPECT_EQ(Twb_Chinese::GlyphIndex(uint8_t(r.lead), uint8_t(r.trail)), r.index)
        << std::hex << r.lead << " " << r.trail;
}

// DataFolder and ProgramFolder in a fresh folder, fonts and variant restored after.
class FontFolderTest : public ::testing::Test {
protected:
  FontFolderTest() {
    DataFolder = FTemp.Path();
    ProgramFolder = FTemp.Path();
  }
  ~FontFolderTest() override {
    DataFolder = FSavedData;
    ProgramFolder = FSavedProgram;
    FontVariant = FSavedVariant;
    ChineseType = FSavedType;
    FreeFonts();
  }
  // A font image whose first small half-width glyph byte tells variants apart.
  static TFontImage Marked(uint8_t mark) {
    TFontImage image;
    image.Small[0] = mark;
    image.Large[0] = mark;
    return image;
  }

  TempFolder FTemp;

private:
  std::string FSavedData = DataFolder, FSavedProgram = ProgramFolder;
  uint16_t FSavedVariant = FontVariant;
  int32_t FSavedType = ChineseType;
};

TEST_F(FontFolderTest, SwitchingVariantsKeepsOnlyTheCurrentOne) {
  WriteFontFiles(DataFolder, true, Marked(0x11));
  WriteFontFiles(DataFolder, false, Marked(0x22));
  Files::CreateEmptyFile(ProgramFolder + "GameSetting.ini");

  ChineseType = 0;
  SetFontVariant(1);
  EXPECT_EQ(TraditionalFonts.Small.size(), SmallFontSize);
  EXPECT_EQ(TraditionalFonts.Large.size(), LargeFontSize);
  EXPECT_EQ(TraditionalFonts.Small[0], 0x11);
  SetFontVariant(0);
  EXPECT_TRUE(TraditionalFonts.Small.empty());
  EXPECT_EQ(SimplifiedFonts.Large[0], 0x22);
  EXPECT_EQ(IniFile(ProgramFolder + "GameSetting.ini").ReadInteger("ChineseTranslate", "ChineseType", -1), 0);

  WriteFontFiles(DataFolder, true, Marked(0x33));  // reloaded from the file
  SetFontVariant(1);
  EXPECT_TRUE(SimplifiedFonts.Small.empty() && SimplifiedFonts.Large.empty());
  EXPECT_EQ(TraditionalFonts.Small[0], 0x33);
  EXPECT_EQ(TraditionalFonts.Large[0], 0x33);
  EXPECT_EQ(IniFile(ProgramFolder + "GameSetting.ini").ReadInteger("ChineseTranslate", "ChineseType", -1), 1);
  EXPECT_EQ(ChineseType, 0);  // the variable itself stays

  FreeFonts();
  EXPECT_TRUE(TraditionalFonts.Small.empty());
}

TEST_F(FontFolderTest, MissingOrShortFileRaisesAndHoldsNothing) {
  FontVariant = 0;
  // No files at all: the message names the file as this system writes paths.
  try {
    LoadFonts();
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    const std::string text = e.what();
    EXPECT_EQ(text.rfind("cannot open " + Files::ShownPath(DataFolder) + "font/tatpc2.jpc: ", 0), 0u) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
  }

  WriteFontFiles(DataFolder, false, TFontImage());
  std::string small = Files::ReadAll(DataFolder + "font\\tatpc1.jpc");
  small.pop_back();
  Files::WriteAllAtomic(DataFolder + "font\\tatpc1.jpc", small);
  EXPECT_THROW(LoadFonts(), EInOutError);
  EXPECT_TRUE(SimplifiedFonts.Large.empty() && SimplifiedFonts.Small.empty());

  ChineseType = 0;
  EXPECT_THROW(InitFonts(), EInOutError);

  // A longer file is read up to its size.
  Files::WriteAllAtomic(DataFolder + "font\\tatpc1.jpc", small + "xyz");
  LoadFonts();
  EXPECT_EQ(SimplifiedFonts.Small.size(), SmallFontSize);
}

TEST_F(FontFolderTest, CopyGlyphBitsByKindAndBounds) {
  TFontImage image;
  image.SetLargeFull(5, 0, 0);     // first byte of large character glyph 5
  image.SetSmallHalf('A', 7, 14);  // last byte of small half-width 'A'
  WriteFontFiles(DataFolder, false, image);
  FontVariant = 0;
  LoadFonts();
  ChineseType = 0;

  uint8_t dest[72] = {};
  ASSERT_TRUE(Twb_Chinese::CopyGlyphBits(dest, 71, int64_t(LargeCharOffset + 5 * 72 + 71), 3));
  EXPECT_EQ(dest[0], 0x80);
  ASSERT_TRUE(Twb_Chinese::CopyGlyphBits(dest, 71, int64_t('A' * 15 + 14), 2));
  EXPECT_EQ(dest[14], 0x01);

  uint8_t untouched[72];
  std::fill(std::begin(untouched), std::end(untouched), 0xEE);
  // Another kind, a large symbol glyph past the end of the font, an offset
  // before the start: nothing copied.
  EXPECT_FALSE(Twb_Chinese::CopyGlyphBits(untouched, 71, 100, 5));
  EXPECT_FALSE(Twb_Chinese::CopyGlyphBits(untouched, 71, int64_t(LargeSymbolOffset + 800 * 72 + 71), 3));
  EXPECT_FALSE(Twb_Chinese::CopyGlyphBits(untouched, 71, 10, 1));
  EXPECT_EQ(untouched[0], 0xEE);

  // The traditional buffers are asked for while the player's variant is
  // traditional; they are not held now.
  ChineseType = 1;
  EXPECT_FALSE(Twb_Chinese::CopyGlyphBits(dest, 71, 71, 3));
}

}  // namespace
