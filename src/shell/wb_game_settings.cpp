// The launcher's command line, the language ini of the installation and the
// display preference file.
#include <algorithm>
#include <cctype>

#include "engine/wb_file.h"
#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "shell/wb_game.h"
#include "text/ChineseCharactersConvert.h"

std::string GatewayHost;
int32_t GatewayPort = 0;
std::string LoginServerName;
std::string GatewayName;
std::string AccountPrefix;
std::string StartPassword;
uint8_t ShowAgreementFlag = 0;
int32_t LanguageType = 0;

uint8_t FullScreenMode = 0;
std::string DisplayModeText;

std::string ScrambleReconnectPassword(const std::string& Password) {
  std::string scrambled = Password;
  for (char& c : scrambled) c = char(uint8_t(c) ^ ReloginKey);
  return scrambled;
}
uint8_t ColorDepthAnswer = 0;

namespace {

std::string Lower(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return Text;
}

std::string DisplayPrefsPath() { return ProgramFolder + "Other.dat"; }

}  // namespace

TLauncherArgs ParseLauncherArgs(const std::vector<std::string>& Args) {
  TLauncherArgs result;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string name = Lower(Args[i]);
    std::string* value = nullptr;
    if (name == "-gwsip") {
      value = &result.Host;
      result.HasHost = true;
    } else if (name == "-gwsport") {
      value = &result.Port;
      result.HasPort = true;
    } else if (name == "-lsname") {
      value = &result.LoginServerName;
    } else if (name == "-gwsname") {
      value = &result.GatewayName;
    } else if (name == "-account") {
      value = &result.Account;
    } else if (name == "-password") {
      value = &result.Password;
    } else if (name == "-showcontract") {
      result.ShowAgreement = true;
      continue;
    } else {
      continue;  // not an option: skipped on its own
    }
    // A value option takes the next argument; given last, its value is empty.
    *value = i + 1 < Args.size() ? Args[++i] : std::string();
  }
  return result;
}

void TForm1::ParseCommandLine() {
  const TLauncherArgs args = ParseLauncherArgs(FArgs);
  GatewayHost = args.Host;
  LoginServerName = args.LoginServerName;
  GatewayName = args.GatewayName;
  AccountPrefix = args.Account;
  StartPassword = args.Password;
  if (args.ShowAgreement) ShowAgreementFlag = 1;
  // A port that is no decimal number counts as a missing gateway, like no
  // port at all, rather than an error in the middle of the start.
  int32_t port = 0;
  const bool portOk = args.HasPort && TryStrToInt(args.Port, port);
  if (!args.HasHost || !portOk) {
    ShowMessage(ToDisplayText(GB("无法单独启动客户端，需要通过登陆器启动！")));
    Halt();
  }
  GatewayPort = port;
}

void TForm1::ReadVersionIni() {
  const std::string path = DataFolder + "version\\QOMXVer.ini";
  if (!Files::FileExists(path)) return;
  LanguageType = IniFile(path).ReadInteger("LanguageType", "Type", 0);
}

void ReadDisplayPrefs() {
  FullScreenMode = 0;
  ColorDepthAnswer = 0;
  std::string bytes;
  try {
    if (Files::FileExists(DisplayPrefsPath())) bytes = Files::ReadAll(DisplayPrefsPath());
  } catch (const EInOutError&) {
    bytes.clear();  // unreadable: as if missing
  }
  // Byte 0: only 1 means full screen; any other value leaves window mode.
  if (bytes.size() >= 1 && uint8_t(bytes[0]) == 1) FullScreenMode = 1;
  if (bytes.size() >= 2) ColorDepthAnswer = uint8_t(bytes[1]);
}

void WriteDisplayPrefs(uint8_t Byte0, uint8_t Byte1) {
  try {
    Files::WriteAllAtomic(DisplayPrefsPath(), std::string{char(Byte0), char(Byte1)});
  } catch (const EInOutError& e) {
    LogError(std::string("Other.dat: ") + e.what());
  }
}
