#include "text/CommonIni.h"

#include <string>

#include "engine/F_IniUnit.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/ini_file.h"

int32_t ChineseType = 0;

namespace {
const char* const Section = "ChineseTranslate";
const char* const Key = "ChineseType";

std::string SettingFileName() { return ProgramFolder + "GameSetting.ini"; }
}  // namespace

void LoadChineseType() {
  ChineseType = 0;
  const std::string fileName = SettingFileName();
  if (!Files::FileExists(fileName)) {
    Files::CreateEmptyFile(fileName);  // a read-only folder is no error
    return;
  }
  // Every reader treats a non-zero value as traditional; the font switch gets
  // the raw value, so anything else than 0 is made 1 for both to agree.
  ChineseType = IniFile(fileName).ReadInteger(Section, Key, 0) == 0 ? 0 : 1;
}

void SaveChineseType() { WriteChineseType(ChineseType); }

void WriteChineseType(int32_t Value) { WriteIniInteger(SettingFileName(), Section, Key, Value); }
