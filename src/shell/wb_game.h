#pragma once
// The shell's main module: the main form TForm1 (program start, display
// set-up, activation, the main timer tick, the frame and the orderly end),
// the start-up values of the command line and the start-up settings files,
// the keep-alive sender, the tick clock and the program logs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommonUtils.h"
#include "engine/wb_log.h"

class App;
class DGL_DirtyWord;
class Surface;
class ZOVTime;

// ---------------------------------------------------------------------------
// Program logs (wb_game.cpp)
// ---------------------------------------------------------------------------

// The logs themselves and LogError/LogInfo are on the engine floor
// (engine/wb_log.h), so that every floor can log; the main form opens them.
// Creates the folder "log" under the working folder when missing, then the
// logs "log\ErrorLog", "log\WarningLog" and "log\Log" in this order, each
// named and opened at once. Raises EInOutError when one cannot be opened.
void InitShellLogs();
// Destroys the three logs.
void FreeShellLogs();

// Two printable symbols standing for a double-byte code: the first by the
// range of the lead byte, the second by the range of the trail byte.
std::string PairToSymbols(uint8_t Lead, uint8_t Trail);

// The word filter, loaded from "Dat\DirtyWord.Dat" by FormCreate.
extern std::unique_ptr<DGL_DirtyWord> DirtyWordFilter;

// The module's start and end: the word filter (empty), the log folder and
// logs, and the keep-alive sender; the end frees the logs and the filter.
void InitGameUnit();
void FinalizeGameUnit();

// ---------------------------------------------------------------------------
// Command line and start-up settings files (wb_game_settings.cpp)
// ---------------------------------------------------------------------------

// The start-up values the launcher hands over; GB texts.
extern std::string GatewayHost;      // -gwsip
extern int32_t GatewayPort;          // -gwsport
extern std::string LoginServerName;  // -lsname
extern std::string GatewayName;      // -gwsname
extern std::string AccountPrefix;    // -account; empty without it
extern std::string StartPassword;    // -password
extern uint8_t ShowAgreementFlag;    // -showcontract
// Language variant of the installation (version\QOMXVer.ini): 0 and 1 the
// ordinary variant, 2 the variant with the "_gat" files.
extern int32_t LanguageType;

// The launcher's options as found on a command line, and the arguments no
// option took, in their order.
struct TLauncherArgs {
  bool HasHost = false, HasPort = false;
  std::string Host, Port, LoginServerName, GatewayName, Account, Password;
  bool ShowAgreement = false;
  std::vector<std::string> Skipped;
};
// Walks the arguments (without the program name): options in any case, a
// value option takes the next argument (empty when it is the last), the last
// of repeated options wins, other arguments are skipped.
TLauncherArgs ParseLauncherArgs(const std::vector<std::string>& Args);
// The launcher's options, one a line with its value and meaning.
std::string LauncherUsage();

// Display preference file "Other.dat" in the program folder: byte 0 the
// full-screen flag, byte 1 the colour-depth answer.
extern uint8_t FullScreenMode;    // 0 window (before the file is read), 1 full screen
extern uint8_t ColorDepthAnswer;  // 1 switch without asking; anything else ask
// The display mode the special settings chose, "全萤幕模式" or "视窗模式" (GB).
extern std::string DisplayModeText;
// The re-login password's scrambling: every byte XORed with ReloginKey.
constexpr uint8_t ReloginKey = 0x5A;
std::string ScrambleReconnectPassword(const std::string& Password);
// Reads the two bytes; a missing file or byte leaves window mode and 0.
void ReadDisplayPrefs();
// Rewrites the file with exactly these two bytes. A file that cannot be
// written is left as it was.
void WriteDisplayPrefs(uint8_t Byte0, uint8_t Byte1);

// ---------------------------------------------------------------------------
// Main timer (wb_game_tick.cpp)
// ---------------------------------------------------------------------------

// The start of the tick clock: FormCreate's moment minus 0.005 day.
extern double TickClockBase;
// round((now - TickClockBase) x 86,400,000) as 32 bits; 1000 while now is not
// after the base (the date was set back).
uint32_t ComputeTickClock();

// The server's date and time, 0 until a server message sets it, and the tick
// clock of its last advance.
extern double ServerDate;
extern uint32_t ServerDateStamp;
// Advances the server date by the whole seconds passed since the stamp; the
// rest of a second is dropped.
void AdvanceServerDate();

constexpr uint32_t KeepAliveInterval = 30000;

// The keep-alive sender.
class TPing {
public:
  uint8_t FEnabled = 0;     // set by the login reply
  uint32_t FLastSent = 0;   // system tick count of the last keep-alive

  // Starts the interval from now.
  void Start();
  // Queues the keep-alive request (0xAA) on the connection when enabled and
  // the interval has passed.
  bool Tick();
};
extern std::unique_ptr<TPing> Ping;

// The system tick count: milliseconds of the monotonic clock, 32 bits.
uint32_t SystemTickCount();

// ---------------------------------------------------------------------------
// The main form (wb_game_start.cpp, wb_game_display.cpp, wb_game_tick.cpp,
// wb_game_overlay.cpp, wb_game_files.cpp, wb_game_agreement.cpp)
// ---------------------------------------------------------------------------

// Ends the process during the start: thrown by TForm1::Halt and caught by the
// main block, which then runs FormDestroy and returns ExitCode.
struct EHalt {
  int ExitCode = 0;
};

// The program's file version, read by the start; the login request sends it.
extern TFileVersion ProgramVersion;

// The two chat permissions, 1 from the first display initialisation.
extern uint8_t ChatPermission1;
extern uint8_t ChatPermission2;

// Value FMatchMarker holds from FormCreate on.
constexpr int32_t MatchMarkerIdle = 384679;

class TForm1 {
public:
  // The form lives in Application's window; Args are the command-line
  // arguments without the program name.
  TForm1(App& Application, std::vector<std::string> Args);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  App& Application() { return FApp; }

  void FormCreate();
  void FormDestroy();
  void DXDraw1Initialize();
  void DXDraw1Finalize() {}
  void DXDraw1InitializeSurface();
  void DXDraw1FinalizeSurface();
  void DXTimer1Timer();
  // Input events, passed unchanged to the stage controller's callbacks.
  void FormKeyDown(uint16_t& Key, uint8_t Shift);
  void FormKeyUp(uint16_t& Key, uint8_t Shift);
  void WMChar(uint8_t Char);
  void DXDraw1MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void DXDraw1DblClick();
  void AppActivate();
  void AppDeactivate();

  // DXDraw1.Initialize: finalises what is still initialised, then the
  // initialisation and surface initialisation events. DXDraw1.Finalize: the
  // surface finalisation event.
  void InitializeDraw();
  void FinalizeDraw();
  // DXDraw1.CanDraw: initialised and the surface not lost.
  bool CanDraw() const;

  void ParseCommandLine();
  void ReadVersionIni();
  void ShowInputMethodName(uint32_t Layout);
  void ShowAgreement();
  bool RunUpdateStep();
  bool CheckExpansionData();
  void LoadGlyphOrderFiles();
  // Draws one frame (the tick's drawing step).
  void DrawFrame(uint32_t TickAtStart);
  // Whether this tick draws: something marked a change since the last frame,
  // or the last frame is not yet known to stay as it is (FFrameSettled).
  bool FrameWanted();
  // A tick that draws nothing: the frame shown stays.
  void KeepFrame();

  // Sets FStartFailed and ends the process (EHalt).
  [[noreturn]] void Halt(int ExitCode = 0);
  // Closes the main form: the message loop ends and FormDestroy follows.
  void Close();

  uint8_t FStartFailed = 0;
  // The long timed actions take half as long (set from the login reply and
  // by a server message).
  uint8_t FQuickWork = 0;
  uint8_t FAgreementShowing = 0;
  uint8_t FActive = 0;
  uint8_t FFirstInit = 0;
  uint8_t FMatchLoginDone = 0;
  int32_t FMatchMarker = 0;
  // A move to the match server was ordered with a marker that switches
  // (neither 0 nor MatchMarkerIdle): the game connection's end moves there.
  bool MatchMoveOrdered() const { return FMatchMarker != 0 && FMatchMarker != MatchMarkerIdle; }
  uint8_t FServerKind1 = 0, FServerKind2 = 0, FServerKind3 = 0, FServerKind4 = 0;
  uint8_t FEditionFlag1 = 0, FEditionFlag2 = 0, FEditionFlag3 = 0, FEditionFlag4 = 0;
  std::string FImeName;
  std::unique_ptr<ZOVTime> FGmTimer;
  // The game-master switch: the periodic report runs and battle trace lines
  // are written while it is 1.
  uint8_t FGmReportOn = 0;
  // The Windows version class (0 here: no Windows version to report).
  uint8_t FWindowsVersion = 0;
  // Frame rate of the timer, for the game-master overlay.
  int32_t FFrameRate = 0;

  // The main tick's match switch (steps 4 and 5): the log-in on the match
  // server one tick after the move's disconnect made the switch pending.
  void MatchServerStep();

private:
  void Randomize();
  void CloseConnection();
  void CreateCoreWindows();
  void DrawGmOverlay(Surface& Frame);
  void CountFrame();

  App& FApp;
  std::vector<std::string> FArgs;
  uint32_t FRateSecondStart = 0;
  int32_t FRateFrames = 0;
  // The last frame drew with no change marked and came out as the one before:
  // until the next mark, drawing again would show the same picture.
  bool FFrameSettled = false;
};

// The one main form.
extern std::unique_ptr<TForm1> Form1;

// The program's main block after the unit initialisations: creates the forms
// TForm1 (running its FormCreate), TForm2, TForm3 and TForm4, runs the
// message loop and destroys the main form. Returns the exit code.
int RunApplication(App& Application, const std::vector<std::string>& Args);
// The byte budgets of the sprite composer's three caches and of the scene
// picture cache for a memory class (0..3), given to MainRole and
// CachePictures where they exist.
void ApplyCacheLimits(uint8_t MemoryClass);
// The objects the form's creation made (the battle controller, the timed
// effects, the settings, the sprite composer, the sound, the martial-art
// manager, the scene picture cache, the core windows, the champion record),
// freed in the reverse order of their making when the form closes, also
// after a failed start: none is left to a static destructor, whose order
// no one chooses.
void FreeFormObjects();
