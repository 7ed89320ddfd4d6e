#include "engine/F_IniUnit.h"

#include <cstdint>

#include "platform/files.h"
#include "platform/ini_file.h"

bool SpWugonOpen = false;
int32_t SpWugonProcessTime = 0;
bool KongFuTestOpen = false;
int32_t KongFuTestSpeedLevel = 0;

namespace {
const char* const SettingFile = "setting\\Setting.ini";
// The largest count of seconds whose milliseconds fit a signed 32-bit value.
constexpr int32_t MaxProcessSeconds = INT32_MAX / 1000;
}  // namespace

void LoadSettingIni() {
  if (!Files::FileExists(SettingFile)) return;
  const IniFile ini(SettingFile);
  // The switches are one byte: only the low byte of the value counts.
  SpWugonOpen = (ini.ReadInteger("SpWugon", "Sp_Wugon_Open", 0) & 0xFF) != 0;
  const int32_t seconds = ini.ReadInteger("SpWugon", "Sp_Wugon_ProcessTime", 0);
  if (seconds >= 0 && seconds <= MaxProcessSeconds) {
    SpWugonProcessTime = seconds * 1000;
  } else {
    // A duration the work timer cannot take: the override stays off.
    SpWugonOpen = false;
    SpWugonProcessTime = 0;
  }
  KongFuTestOpen = (ini.ReadInteger("KongFuTest", "Playing_KongFuF_Open", 0) & 0xFF) != 0;
  KongFuTestSpeedLevel = ini.ReadInteger("KongFuTest", "Test_KongFuFSPLV", 0);
}

void WriteIniInteger(const std::string& FileName, const std::string& Section,
                     const std::string& Key, int32_t Value) {
  if (!Files::FileExists(FileName)) return;
  IniFile(FileName).WriteInteger(Section, Key, Value);
}
