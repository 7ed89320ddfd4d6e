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

namespace {

// The launcher's options: a value option names the text it fills and the
// flag it sets; the agreement option has no value.
struct TLauncherOption {
  const char* Name;  // lower case
  std::string TLauncherArgs::*Value;
  bool TLauncherArgs::*Seen;
  const char* Shown;  // the value in the usage text
  const char* Meaning;
};

const TLauncherOption LauncherOptions[] = {
    {"-gwsip", &TLauncherArgs::Host, &TLauncherArgs::HasHost, "HOST", "the gateway's host (required)"},
    {"-gwsport", &TLauncherArgs::Port, &TLauncherArgs::HasPort, "PORT", "the gateway's port, a decimal number (required)"},
    {"-account", &TLauncherArgs::Account, nullptr, "ACCOUNT", "the account the login window shows"},
    {"-password", &TLauncherArgs::Password, nullptr, "PASSWORD", "the password the login window holds"},
    {"-lsname", &TLauncherArgs::LoginServerName, nullptr, "NAME", "the login server's name in the window caption"},
    {"-gwsname", &TLauncherArgs::GatewayName, nullptr, "NAME", "the gateway's name in the window caption"},
    {"-showcontract", nullptr, &TLauncherArgs::ShowAgreement, "", "shows the agreement before the login"},
};

}  // namespace

TLauncherArgs ParseLauncherArgs(const std::vector<std::string>& Args) {
  TLauncherArgs result;
  for (size_t i = 0; i < Args.size(); ++i) {
    const std::string name = Lower(Args[i]);
    const TLauncherOption* option = nullptr;
    for (const TLauncherOption& o : LauncherOptions)
      if (name == o.Name) option = &o;
    if (!option) {
      result.Skipped.push_back(Args[i]);  // not an option: skipped on its own
      continue;
    }
    if (option->Seen) result.*option->Seen = true;
    if (!option->Value) continue;
    // A value option takes the next argument; given last, its value is empty.
    result.*option->Value = i + 1 < Args.size() ? Args[++i] : std::string();
  }
  return result;
}

std::string LauncherUsage() {
  std::string text;
  for (const TLauncherOption& o : LauncherOptions) {
    std::string left = std::string("  ") + o.Name + (*o.Shown ? " " : "") + o.Shown;
    left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
    text += left + o.Meaning + "\n";
  }
  return text + "  Option names take any case; an option given twice keeps its last value.\n";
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
