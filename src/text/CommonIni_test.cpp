#include <gtest/gtest.h>

#include <string>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "text/CommonIni.h"
#include "testkit/temp_folder.h"

namespace {

// ProgramFolder pointed at a fresh folder; restores it and ChineseType after.
class ProgramFolderTest : public ::testing::Test {
protected:
  ProgramFolderTest() : FSavedFolder(ProgramFolder), FSavedType(ChineseType) {
    ProgramFolder = FTemp.Path();
  }
  ~ProgramFolderTest() override {
    ProgramFolder = FSavedFolder;
    ChineseType = FSavedType;
  }
  std::string SettingFile() const { return FTemp.Path() + "GameSetting.ini"; }
  int32_t StoredType() const {
    return IniFile(SettingFile()).ReadInteger("ChineseTranslate", "ChineseType", -99);
  }

  TempFolder FTemp;

private:
  std::string FSavedFolder;
  int32_t FSavedType;
};

}  // namespace

TEST_F(ProgramFolderTest, FirstStartCreatesTheFileEmpty) {
  ChineseType = 1;
  LoadChineseType();
  EXPECT_EQ(ChineseType, 0);
  ASSERT_TRUE(Files::FileExists(SettingFile()));
  EXPECT_EQ(Files::FileSize(SettingFile()), 0);

  WriteChineseType(ChineseType);  // what the font switch does at start-up
  EXPECT_EQ(StoredType(), 0);
  EXPECT_TRUE(IniFile(SettingFile()).SectionExists("ChineseTranslate"));
}

TEST_F(ProgramFolderTest, LoadsTheStoredVariant) {
  struct Case {
    const char* file;
    int32_t type;
  } cases[] = {
      {"[ChineseTranslate]\r\nChineseType=0\r\n", 0},
      {"[ChineseTranslate]\r\nChineseType=1\r\n", 1},
      {"[chinesetranslate]\nchinesetype = 1\n", 1},
      // Any other value is traditional for every reader: it loads as 1.
      {"[ChineseTranslate]\nChineseType=2\n", 1},
      {"[ChineseTranslate]\nChineseType=-1\n", 1},
      {"[ChineseTranslate]\nChineseType=big5\n", 0},
      {"[ChineseTranslate]\nOther=1\n", 0},
      {"[Elsewhere]\nChineseType=1\n", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Files::WriteAllAtomic(SettingFile(), c.file);
    ChineseType = 7;
    LoadChineseType();
    EXPECT_EQ(ChineseType, c.type);
  }
}

TEST_F(ProgramFolderTest, WritesOnlyIntoAnExistingFile) {
  ChineseType = 1;
  SaveChineseType();
  WriteChineseType(1);
  EXPECT_FALSE(Files::FileExists(SettingFile()));

  Files::WriteAllAtomic(SettingFile(), "[Other]\r\nKeep=3\r\n");
  SaveChineseType();
  EXPECT_EQ(StoredType(), 1);
  // Switching the variant twice: the file follows each switch at once, and
  // the write leaves the variable alone.
  WriteChineseType(0);
  EXPECT_EQ(StoredType(), 0);
  EXPECT_EQ(ChineseType, 1);
  WriteChineseType(1);
  EXPECT_EQ(StoredType(), 1);
  EXPECT_EQ(IniFile(SettingFile()).ReadInteger("Other", "Keep", 0), 3);
}

TEST_F(ProgramFolderTest, UncreatableFileIsNoError) {
  ProgramFolder = FTemp.Path() + "missing\\";  // a folder that is not there
  ChineseType = 1;
  EXPECT_NO_THROW(LoadChineseType());
  EXPECT_EQ(ChineseType, 0);
  EXPECT_NO_THROW(SaveChineseType());
}
