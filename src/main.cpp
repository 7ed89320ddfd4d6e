// The program's main block: the unit initialisations in their order, the
// application (a window, or none with --headless), the forms and the message
// loop, then the unit finalisations.
//
//   hoxclient -gwsip HOST -gwsport PORT [-lsname NAME] [-gwsname NAME]
//             [-account ACCOUNT] [-password PASSWORD] [-showcontract]
//             [--headless [--ticks N] [--frame FILE.png]]
//
//   hoxclient --list-handlers | --help | --version
//
// --list-handlers prints the receive, sub-code and service tables (number,
// name, owning folder, built or placeholder), the command menu's commands and
// feature windows, then the hot keys in their routing order, the cursor
// tools by shape and the panels standing in for the control panel in their
// asking order, and ends. --help prints the
// options, --version the program's version; neither opens a window. A
// command line that names no gateway and holds an argument no reader takes
// ends with an error naming it, in place of the launcher's message box.
// --headless runs without a window: message boxes go to standard error, and
// the last frame is written to FILE (.png, or .bmp) when --frame is given.
// With --ticks N the client closes itself after N timer ticks. The launcher's
// options and these are read independently; each reader skips what it does
// not know.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommonUtils.h"
#include "engine/F_IniUnit.h"
#include "engine/npc_role.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/app.h"
#include "platform/convert.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Scene_Elm_Unit.h"
#include "shell/handler_listing.h"
#include "shell/wb_game.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_corewindows.h"

namespace {

struct RunOptions {
  bool Headless = false;
  uint64_t Ticks = 0;
  std::string FramePath;
};

RunOptions ReadRunOptions(const std::vector<std::string>& Args, std::vector<std::string>* Unknown = nullptr) {
  RunOptions options;
  for (size_t i = 0; i < Args.size(); ++i) {
    if (Args[i] == "--headless") {
      options.Headless = true;
    } else if (Args[i] == "--ticks" && i + 1 < Args.size()) {
      options.Ticks = uint64_t(StrToIntDef(Args[++i], 0));
    } else if (Args[i] == "--frame" && i + 1 < Args.size()) {
      options.FramePath = Args[++i];
    } else if (Unknown) {
      Unknown->push_back(Args[i]);
    }
  }
  return options;
}

void PrintUsage() {
  std::printf(
      "usage: hoxclient -gwsip HOST -gwsport PORT [launcher options] [--headless [--ticks N] [--frame FILE]]\n"
      "       hoxclient --list-handlers | --selftest-display [--rgb555] REFERENCE.bmp | --help | --version\n"
      "\nThe launcher's options:\n%s"
      "\nThe client's own options:\n"
      "  --headless          runs without a window; message boxes go to standard error\n"
      "  --ticks N           closes the client after N timer ticks\n"
      "  --frame FILE        writes the last headless frame (.png, or .bmp)\n"
      "  --list-handlers     prints the receive handlers, the menu commands, the hot keys and the cursor tools\n"
      "  --selftest-display  draws the display test pattern in a window\n"
      "  --help, --version   print this text or the version\n"
      "\nbash scripts/run.sh starts the client against the local test gateway.\n",
      LauncherUsage().c_str());
}

bool Asked(const std::vector<std::string>& Args, const char* Option) {
  for (const std::string& arg : Args)
    if (arg == Option) return true;
  return false;
}

// The first argument that neither the launcher's options nor the client's
// own take, when the command line names no gateway; empty otherwise (a
// launcher's start skips what it does not know).
std::string UnknownArgument(const std::vector<std::string>& Args) {
  const TLauncherArgs launcher = ParseLauncherArgs(Args);
  if (launcher.HasHost && launcher.HasPort) return "";
  std::vector<std::string> unknown;
  ReadRunOptions(launcher.Skipped, &unknown);
  return unknown.empty() ? "" : unknown.front();
}

}  // namespace

int main(int argc, char** argv) {
  // hoxclient --selftest-display [--rgb555] REFERENCE.bmp: draws the display
  // test pattern in a window (see RunDisplaySelfTest).
  if (argc >= 2 && std::strcmp(argv[1], "--selftest-display") == 0) {
    bool rgb555 = argc >= 3 && std::strcmp(argv[2], "--rgb555") == 0;
    const int pathArg = rgb555 ? 3 : 2;
    if (argc <= pathArg) {
      std::fprintf(stderr, "usage: hoxclient --selftest-display [--rgb555] REFERENCE.bmp\n");
      return 2;
    }
    return RunDisplaySelfTest(rgb555, argv[pathArg]);
  }
  if (argc >= 2 && std::strcmp(argv[1], "--list-handlers") == 0) {
    std::fputs(ListAllHandlers().c_str(), stdout);
    return 0;
  }
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (Asked(args, "--help")) {
    PrintUsage();
    return 0;
  }
  if (Asked(args, "--version")) {
    std::string version;
    GetFileVersionText(Files::ProgramFilePath(), version);
    std::printf("hoxclient %s\n", version.c_str());
    return 0;
  }
  if (const std::string unknown = UnknownArgument(args); !unknown.empty()) {
    std::fprintf(stderr, "hoxclient: unknown option %s (hoxclient --help lists the options)\n", unknown.c_str());
    return 2;
  }
  const RunOptions options = ReadRunOptions(args);

  try {
    // Unit initialisations in their order: the folders (and the one-time move
    // of the old data folders), the settings file, the locale, the Chinese
    // variant, the fonts, the NPC figure holder, the shell's word filter, logs
    // and keep-alive sender, and then the mask pictures, so that a spoiled
    // mask archive is named in the error log (nothing before needs them).
    SetUpFolders();
    MoveOldDataFolders();
    LoadSettingIni();
    InitDisplayLocale();
    LoadChineseType();
    InitFonts();
    CreateNPCRole();
    OpenScenePicArchive();
    InitGameUnit();
    LoadMaskPictures();
  } catch (const Exception& e) {
    // As a start that breaks later (the menu archive) ends: a box says what
    // failed, naming the file, then the program ends. A run without a window
    // has only its standard error.
    std::fprintf(stderr, "hoxclient: start-up failed: %s\n", e.what());
    if (!options.Headless) ShowMessage(e.what());
    return 1;
  }

  std::unique_ptr<App> app;
  HeadlessApp* headless = nullptr;
  if (options.Headless) {
    auto h = std::make_unique<HeadlessApp>();
    headless = h.get();
    app = std::move(h);
  } else {
    app = std::make_unique<SdlApp>();
  }
  app->CloseAfterTicks = options.Ticks;
  const int exitCode = RunApplication(*app, args);
  if (headless && !options.FramePath.empty() && headless->LastDisplay()) {
    try {
      auto* display = static_cast<HeadlessDisplay*>(headless->LastDisplay());
      const std::string& path = options.FramePath;
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0)
        display->WriteBmp(path);
      else
        display->WritePng(path);
    } catch (const Exception& e) {
      std::fprintf(stderr, "hoxclient: %s\n", e.what());
    }
  }
  app.reset();

  FinalizeGameUnit();
  CloseScenePicArchive();
  FreeNPCRole();
  FreeMaskPictures();
  FreeFonts();
  return exitCode;
}
