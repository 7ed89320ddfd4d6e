// The main form's life: the start in its order, the orderly end, the update
// step, the expansion-data check and the glyph order files; and the program's
// main block after the unit initialisations.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/WindowsSysVersion.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_log.h"
#include "engine/ZOVTime.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/ascii_text.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "role/effect_manager.h"
#include "shell/tables/plugin_common.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/tables/start_tables.h"
#include "shell/wb_stage.h"
#include "text/CVCode.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CommonIni.h"
#include "text/_DGL_DirtyWord.h"
#include "text/wb_tpu_chin.h"
#include "shell/world_stage_hooks.h"
#include "ui/contract.h"

std::unique_ptr<TForm1> Form1;
TFileVersion ProgramVersion;
uint8_t ChatPermission1 = 0;
uint8_t ChatPermission2 = 0;

namespace {

// The key every glyph order line is scrambled with (the agreement text's key).
constexpr uint8_t GlyphOrderKey = 0xDF;

// Lines of a text file: CR LF, LF or CR end a line.
std::vector<std::string> TextLines(const std::string& Bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < Bytes.size(); ++i) {
    const char c = Bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> SplitCommas(const std::string& Line) {
  std::vector<std::string> fields(1);
  for (char c : Line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back().push_back(c);
  }
  return fields;
}

std::string Format(const char* Pattern, const std::string& A, int32_t B = 0, int32_t C = 0,
                   int32_t D = 0) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, Pattern, A.c_str(), B, C, D);
  return buffer;
}

}  // namespace

TForm1::TForm1(App& Application, std::vector<std::string> Args)
    : FApp(Application), FArgs(std::move(Args)) {
  // The form's own events; the application's activation handlers are set by
  // FormCreate.
  AppHandlers& h = FApp.Handlers;
  h.OnTimer = [this] { DXTimer1Timer(); };
  h.OnKeyDown = [this](uint16_t& Key, uint8_t Shift) { FormKeyDown(Key, Shift); };
  h.OnKeyUp = [this](uint16_t& Key, uint8_t Shift) { FormKeyUp(Key, Shift); };
  h.OnChar = [this](uint8_t Char) { WMChar(Char); };
  h.OnMouseDown = [this](int32_t B, uint8_t S, int32_t X, int32_t Y) {
    DXDraw1MouseDown(B, S, X, Y);
  };
  h.OnMouseUp = [this](int32_t B, uint8_t S, int32_t X, int32_t Y) { DXDraw1MouseUp(B, S, X, Y); };
  h.OnMouseMove = [this](uint8_t S, int32_t X, int32_t Y) { DXDraw1MouseMove(S, X, Y); };
  h.OnDblClick = [this] { DXDraw1DblClick(); };
  h.OnClose = [this] { Close(); };
}

TForm1::~TForm1() {
  AppHandlers& h = FApp.Handlers;
  h = AppHandlers();
}

void TForm1::Halt(int ExitCode) {
  FStartFailed = 1;
  throw EHalt{ExitCode};
}

void TForm1::Close() { FApp.Terminate(); }

void TForm1::FormCreate() {
  // 1. Match-server marker, server kinds and the edition flags.
  FMatchMarker = MatchMarkerIdle;
  FMatchLoginDone = 0;
  FServerKind1 = FServerKind2 = FServerKind3 = FServerKind4 = 0;
  FEditionFlag1 = FEditionFlag2 = FEditionFlag3 = FEditionFlag4 = 0;
  FEditionFlag1 = 1;
  FEditionFlag2 = 1;

  // 2. The program's version text.
  GetFileVersionText(Files::ProgramFilePath(), ProgramVersion.FileVersion);
  if (ProgramVersion.FileVersion.empty()) {
    ShowMessage(ToDisplayText(GB("请仔细查验执行文件的版本信息！")));
    Halt();
  }

  // 3. and 4. The language variant and the launcher's command line.
  ReadVersionIni();
  ParseCommandLine();

  // 5. The fonts of the player's variant, then the glyph order files.
  SetFontVariant(uint16_t(ChineseType));
  LoadGlyphOrderFiles();

  // 6. The processor.
  if (!HasMmx()) {
    ShowMessage("Playing the game needs MMX CPU !");
    Halt();
  }

  // 7. The two large archives of the expansion data. The message is shown as
  // written, without a code conversion that would garble the GB text.
  if (!CheckExpansionData()) {
    ShowMessage(ToDisplayText(IsSimplifiedChinese(false)
                                  ? GB("版本错误，请安装「沧澜长歌」资料片再进行游戏！")
                                  : GB("版本错误，请安装「霜峰夜雨」资料片再进行游戏！")));
    Halt();
  }

  // 8. to 11. The Windows version class, the display preferences and the
  // display set-up. The desktop's colour depth needs no switch here: the
  // game draws 16-bit frames in memory and the window shows them at any
  // depth, so the colour-depth check has nothing to ask.
  FWindowsVersion = GetWindowsVersionCode();
  const bool windows8 = FWindowsVersion == 15 || FWindowsVersion == 17;
  ReadDisplayPrefs();
  FApp.FullScreen = FullScreenMode == 1;
  if (FApp.FullScreen && windows8) CurrentClock().Sleep(1500);

  // 12. The game-master stopwatch and the application's handlers.
  FGmTimer = std::make_unique<ZOVTime>();
  FApp.Handlers.OnActivate = [this] { AppActivate(); };
  FApp.Handlers.OnDeactivate = [this] { AppDeactivate(); };

  // 13. The caption.
  FApp.SetCaption(LoginServerName + " " + GatewayName);

  // 14. The first display initialisation is still to come.
  FFirstInit = 1;
  Randomize();

  // 15. The agreement when the launcher asks for it.
  if (ShowAgreementFlag) ShowAgreement();

  // 16. and 17. The tick clock's base and the input method's name.
  TickClockBase = EncodeDateTime(CurrentClock().Now()) - 0.005;
  ShowInputMethodName(0);

  // 18. The battle controller.
  DZ = std::make_unique<TDZ>();

  // 19. to 22. The start-up tables; without the effect table the start ends
  // with exit code 1 (the loader has shown its message).
  if (!LoadStartupTables()) Halt(1);

  // 23. The word list.
  DirtyWordFilter->LoadFromFile(DataFolder + "Dat\\DirtyWord.Dat");

  // 24. The timed-effect manager.
  EffectManager = std::make_unique<TEffectManager>();

  // 25. The display. In full screen on Windows 8 and 8.1 the first
  // activation initialises it.
  if (windows8) {
    CurrentClock().Sleep(1000);
    if (!FApp.FullScreen) InitializeDraw();
  } else {
    InitializeDraw();
  }

  // 26. The champion record and the program's objects (the payment QR
  // manager).
  RankUnion = std::make_unique<Twb_RankUnion>();
  WorldStageHooks().ProgramObjects.MakeBetween(ProgramMark::FormObjects, ProgramMark::Forms);
}

void TForm1::FormDestroy() {
  FMatchMarker = 0;

  // 2. Other.dat: the full-screen flag and the automatic reconnection option.
  // Without the settings object (a start that ended early) byte 1 is 0.
  uint8_t reconnect = 0;
  if (GameSet && GameSet->Option(21) <= 1) reconnect = GameSet->Option(21);
  WriteDisplayPrefs(FullScreenMode, reconnect);

  // 3. The desktop's display mode was never changed here: nothing to restore.

  // 4. A failed start ends here.
  if (FStartFailed) return;

  // 5. GameSetting.ini.
  App::Guarded([] { SaveChineseType(); });

  // 6. The per-character files (the folder, the old lists moved into it and
  // the own character's settings).
  App::Guarded([] { SaveCharacterSettings(); });

  // 7. The connection.
  App::Guarded([this] { CloseConnection(); });

  // 8. A battle still running (its end gives the music back while the
  // sound and the scene are still there), the stage controller and the
  // program's objects (the payment QR manager).
  App::Guarded([] { DZ_Fight.reset(); });
  // The world, when the form closes with it up, goes as leaving it would
  // take it, before the stage controller.
  App::Guarded([] {
    if (StageCtrl && StageCtrl->FStage == TStage::World) StageCtrl->FreeWorldStage();
  });
  App::Guarded([] { StageCtrl.reset(); });
  App::Guarded([] { WorldStageHooks().ProgramObjects.FreeBetween(ProgramMark::FormObjects, ProgramMark::Forms); });

  // 9. The display.
  App::Guarded([this] { FinalizeDraw(); });
}

void TForm1::Randomize() { RandSeed = SystemTickCount(); }

void TForm1::CloseConnection() {
  if (!Commute || !Commute->FConnected) return;
  Commute->Disconnect();
}

void TForm1::LoadGlyphOrderFiles() {
  struct Source {
    const char* Name;
    bool Gb;  // FontAr.dat fills the GB to BIG5 table, FontAr_BIG5.dat the other
  };
  static const Source sources[] = {{"dat\\FontAr.dat", true}, {"dat\\FontAr_BIG5.dat", false}};
  bool all = true;
  for (const Source& s : sources) {
    if (Files::FileExists(DataFolder + s.Name)) continue;
    LogError(Format("DZ_Read(%s) -> Do Not Find File!", Files::ShownPath(DataFolder + s.Name)));
    all = false;
  }
  if (!all) return;
  for (const Source& s : sources) {
    const std::string path = DataFolder + s.Name;
    std::string bytes;
    try {
      bytes = Files::ReadAll(path);
    } catch (const EInOutError&) {
      LogError(Format("DZ_Read(%s) -> Do Not Find File!", Files::ShownPath(path)));
      continue;
    }
    int32_t lineNo = 0;
    for (std::string line : TextLines(bytes)) {
      ++lineNo;
      for (char& c : line) c = char(uint8_t(c) ^ GlyphOrderKey);
      const std::vector<std::string> fields = SplitCommas(line);
      if (fields.size() < 2) {
        LogError(Format("DZ_Read(%s) SpitCount > 2", Files::ShownPath(path)));
        continue;
      }
      // An index that is no number, or a code too large for the table, is
      // refused like any other entry the table rejects.
      const int32_t index = StrToIntDef(fields[0], -1);
      int32_t code = -1;
      try {
        code = HexToInt(UpperCase(fields[1]));
      } catch (const Exception&) {
      }
      const bool ok = code >= 0 && (s.Gb ? SetGBToBig5Entry(index, code)
                                         : SetBig5ToGBEntry(index, code));
      if (!ok)
        LogError(Format(s.Gb ? "DZ_Read(%s) AddGBOrder is Error!(fileindex=%d, GBOrder[%d]=%d)"
                             : "DZ_Read(%s) AddBID5Order is Error!(fileindex=%d, GBOrder[%d]=%d)",
                        Files::ShownPath(path), lineNo, index, code));
    }
  }
}

bool TForm1::CheckExpansionData() {
  // The program folder without its own five-letter folder name and
  // backslash, then "share\".
  std::string folder = ProgramFolder;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  folder = folder.size() >= 6 ? folder.substr(0, folder.size() - 6) : std::string();
  folder += "share\\";
  // Each archive that fails is named in the error log with what it lacks
  // (the box the start shows is the version text alone).
  bool whole = true;
  for (const auto& [name, least] : {std::pair<const char*, int64_t>{"role\\npc31.mrg", 36000000},
                                    {"role\\npc32.mrg", 30000000}}) {
    const std::string path = folder + name;
    const int64_t size = Files::FileSize(path);
    if (size >= least) continue;
    whole = false;
    LogError(Files::ShownPath(path) +
             (size < 0 ? ": missing, at least " + std::to_string(least) + " bytes expected"
                       : ": " + std::to_string(size) + " bytes, at least " + std::to_string(least) + " expected"));
  }
  return whole;
}

bool TForm1::RunUpdateStep() {
  static const char* const pictures[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                         "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
  try {
    for (const char* name : pictures)
      if (!Files::FileExists(ProgramFolder + "ftp\\" + name + ".bmp")) return false;
    const std::string fresh = ProgramFolder + "Update.b97";
    const std::string program = ProgramFolder + "Update.exe";
    if (!Files::FileExists(fresh)) return false;
    if (Files::FileExists(program) && !Files::DeleteFile(program)) return false;
    return Files::RenameFile(fresh, program);
  } catch (const std::exception&) {
    return false;
  }
}

void TForm1::ShowInputMethodName(uint32_t Layout) {
  // No keyboard layout here carries an input method description.
  (void)Layout;
  FImeName = GB("英数");
}

int RunApplication(App& Application, const std::vector<std::string>& Args) {
  Form1 = std::make_unique<TForm1>(Application, Args);
  int exitCode = 0;
  try {
    try {
      Form1->FormCreate();
    } catch (const Exception& e) {
      // Anything else that breaks the start (fonts or a window that cannot
      // be made) ends it as a failed start.
      LogError(std::string("start: ") + e.what());
      ShowMessage(e.what());
      Form1->Halt(1);
    }
    Form2 = std::make_unique<TForm2>();
    // The program's forms (the assistant and the batch top-up).
    WorldStageHooks().ProgramObjects.MakeBetween(ProgramMark::Forms, ProgramMark::End);
    Application.Run();
  } catch (const EHalt& halt) {
    exitCode = halt.ExitCode;
  }
  Form1->FormDestroy();
  WorldStageHooks().ProgramObjects.FreeBetween(ProgramMark::Forms, ProgramMark::End);
  PlugInCommon.reset();  // the assistant's place list goes with it
  Form2.reset();
  FreeFormObjects();
  Form1.reset();
  return exitCode;
}
