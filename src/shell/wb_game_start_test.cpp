/*
 * Runs the main form's start, ticks and end against a throwaway installation and a headless
 * application, and judges them by what they leave behind: message boxes, exit code, Other.dat, the
 * error log and the display's present count. Some tests go through RunApplication, which catches a
 * halt and always runs FormDestroy. Others make Form1 by hand to look at the objects while they
 * stand, and then have to call FormDestroy and reset Form1 themselves before the application goes.
 * Much of the checked state is global, so each test sets up its own ClientInstall first, and tests
 * that alter tables or the character variant put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "engine/hox_log.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_log.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/system_info.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "text/CVCode.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"

namespace {

// The least ParseCommandLine accepts: with the host or the port missing it shows its box and
// halts.
const std::vector<std::string> Gateway = {"-gwsip", "127.0.0.1", "-gwsport", "7000"};

// The two bytes WriteDisplayPrefs leaves at the end of a run: the full-screen flag, then the
// reconnection option.
std::string OtherDat() { return Files::ReadAll(ProgramFolder + "Other.dat"); }

AppEvent At(uint64_t Ms, AppEvent::Kind What) {
  AppEvent e;
  e.AtMs = Ms;
  e.What = What;
  return e;
}

}  // namespace

TEST(ProgramStart, WithoutGatewayShowsTheMessageAndWritesOnlyOtherDat) {
  // Four ways to lack a gateway: no arguments, a host alone, a port alone, and both with "70x",
  // which TryStrToInt refuses, so the port counts as missing.
  const std::vector<std::vector<std::string>> lines = {
      {}, {"-gwsip", "127.0.0.1"}, {"-gwsport", "7000"}, {"-gwsip", "h", "-gwsport", "70x"}};
  for (const auto& line : lines) {
    ClientInstall install;
    // Both bytes start as 1 so that the rewrite to 0 shows; a file left untouched would fail the
    // check below.
    Files::WriteAllAtomic(ProgramFolder + "Other.dat", std::string("\x01\x01", 2));
    HeadlessApp app;
    ScopedMessageRecorder messages;
    EXPECT_EQ(RunApplication(app, line), 0);
    EXPECT_EQ(messages.Texts,
              std::vector<std::string>{GB("无法单独启动客户端，需要通过登陆器启动！")});
    // The start ended before Other.dat was read: both bytes are rewritten as
    // window mode, and without the settings object byte 1 is 0. Nothing after
    // the display steps of the end ran: the variant was never written and the
    // character folder never made.
    EXPECT_EQ(OtherDat(), std::string("\x00\x00", 2));
    EXPECT_EQ(Files::ReadAll(ProgramFolder + "GameSetting.ini"), "");
    EXPECT_FALSE(Files::DirectoryExists(DataFolder + "prlfile"));
    // The halt leaves FormCreate as an exception and passes over Application.Run, so no tick can
    // have come.
    EXPECT_EQ(app.TickCount(), 0u);
  }
}

// A short or missing expansion archive ends the start with the version box,
// and the error log names the archive and what it lacks.
TEST(ProgramStart, ExpansionDataTooSmallEndsTheStartNamingTheArchive) {
  for (const bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    ClientInstall install;
    // CheckExpansionData works out its share folder from ProgramFolder, so this holds only while
    // the installation's DataFolder is that same folder.
    const std::string archive = DataFolder + (missing ? "role\\npc31.mrg" : "role\\npc32.mrg");
    if (missing)
      Files::DeleteFile(archive);
    else
      install.SetSize(archive, 29999999);
    // Opens a log of its own for this case. Its text is read before FreeShellLogs, while ErrorLog
    // can still give the file name.
    InitShellLogs();
    HeadlessApp app;
    ScopedMessageRecorder messages;
    EXPECT_EQ(RunApplication(app, Gateway), 0);
    const std::string log = Files::ReadAll(ErrorLog->FileName());
    FreeShellLogs();
    EXPECT_EQ(messages.Texts,
              std::vector<std::string>{GB("版本错误，请安装「沧澜长歌」资料片再进行游戏！")});
    // The archives are checked before ReadDisplayPrefs, so the end writes the flag's 0 and not
    // something read from a file.
    EXPECT_EQ(OtherDat(), std::string("\x00\x00", 2));
    EXPECT_NE(log.find(Files::ShownPath(archive) +
                       (missing ? ": missing, at least 36000000 bytes expected"
                                : ": 29999999 bytes, at least 30000000 expected")),
              std::string::npos)
        << log;
  }
}

TEST(ProgramStart, MissingEffectTableEndsWithExitCode1AfterOtherDatWasRead) {
  ClientInstall install;
  Files::DeleteFile(DataFolder + "dat\\Effect.dat");
  // Byte 0 tells how far the start came: the preferences are read before the start-up tables, so
  // the 1 survives into the file written at the end.
  Files::WriteAllAtomic(ProgramFolder + "Other.dat", std::string("\x01\x01", 2));
  HeadlessApp app;
  ScopedMessageRecorder messages;
  EXPECT_EQ(RunApplication(app, Gateway), 1);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], "do not find <dat\\Effect.dat>");
  // The full-screen flag read at the start is kept; no settings: byte 1 is 0.
  EXPECT_EQ(OtherDat(), std::string("\x01\x00", 2));
  EXPECT_FALSE(Files::DirectoryExists(DataFolder + "prlfile"));
}

TEST(ProgramStart, MissingMartialArtTables) {
  {
    // The attribute table is required: the start ends like for the effect table.
    ClientInstall install;
    Files::DeleteFile(DataFolder + "dat\\KFAtr.dat");
    HeadlessApp app;
    ScopedMessageRecorder messages;
    EXPECT_EQ(RunApplication(app, Gateway), 1);
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"do not find <dat\\KFAtr.dat>"});
  }
  {
    // Without the requirement table the start goes on after its box.
    ClientInstall install;
    Files::DeleteFile(DataFolder + "dat\\KFLearn.dat");
    // Two files are gone, yet the check below expects one box alone, the one for KFLearn.dat.
    Files::DeleteFile(DataFolder + "dat\\KFName.dat");
    HeadlessApp app;
    ScopedMessageRecorder messages;
    // Made by hand so that KFManager can be looked at before the end. Nothing here catches EHalt,
    // so a start that halted would fail the test.
    Form1 = std::make_unique<TForm1>(app, Gateway);
    Form1->FormCreate();
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"no KFLearn.dat"});
    ASSERT_TRUE(KFManager);
    EXPECT_TRUE(KFManager->LearnTable().empty());
    Form1->FormDestroy();
    Form1.reset();
  }
}

TEST(ProgramStart, MissingFontsEndTheStartWithExitCode1) {
  ClientInstall install;
  Files::DeleteFile(DataFolder + "font\\tatpc2.jpc");
  HeadlessApp app;
  ScopedMessageRecorder messages;
  // The font error is an ordinary exception: RunApplication logs it, shows its text in one box and
  // turns it into Halt(1), whose code the outer handler returns.
  EXPECT_EQ(RunApplication(app, Gateway), 1);
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(OtherDat(), std::string("\x00\x00", 2));
}

TEST(ProgramStart, ASpoiledInterfaceArchiveIsNamedAndAnOptionalOneIsLeftOut) {
  {
    // An unreadable optional archive: the start goes on as without it.
    ClientInstall install;
    Files::WriteAllAtomic(DataFolder + "pic\\menu2.mrg", std::string(5, '\x7F'));
    HeadlessApp app;
    ScopedMessageRecorder messages;
    // Without a scripted close the run would have no end: the event reaches TForm1::Close, which
    // terminates the application.
    app.Script(At(100, AppEvent::Close));
    EXPECT_EQ(RunApplication(app, Gateway), 0);
    EXPECT_TRUE(messages.Texts.empty()) << (messages.Texts.empty() ? "" : messages.Utf8Texts[0]);
  }
  ClientInstall install;
  Files::WriteAllAtomic(DataFolder + "pic\\menu.mrg", std::string(5, '\x7F'));
  HeadlessApp app;
  ScopedMessageRecorder messages;
  app.Script(At(100, AppEvent::Close));
  // The exit code is left unchecked; what counts is the single box naming the archive.
  RunApplication(app, Gateway);
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], "pic/menu.mrg: Stream read error");
}

TEST(ProgramStart, ARunFromOpeningToCloseEndsInOrder) {
  ClientInstall install;
  HeadlessApp app;
  ScopedMessageRecorder messages;
  std::vector<std::string> args = Gateway;
  // "-LSNAME" in capitals is found because ParseLauncherArgs lowers each name before comparing.
  // The values keep their case, so the caption reads "East Gate 1".
  args.insert(args.end(), {"-LSNAME", "East", "-gwsname", "Gate 1", "-account", "abc"});
  app.Script(At(100, AppEvent::KeyDown));  // leaves the opening picture
  app.Script(At(300, AppEvent::Close));
  EXPECT_EQ(RunApplication(app, args), 0);
  EXPECT_TRUE(messages.Texts.empty()) << (messages.Texts.empty() ? "" : messages.Utf8Texts[0]);
  EXPECT_EQ(app.Caption(), "East Gate 1");
  EXPECT_EQ(GatewayHost, "127.0.0.1");
  EXPECT_EQ(GatewayPort, 7000);
  EXPECT_EQ(AccountPrefix, "abc");
  EXPECT_GE(app.TickCount(), 14u);
  // The whole end ran: Other.dat, the variant, the stage controller freed.
  EXPECT_EQ(OtherDat(), std::string("\x00\x00", 2));
  // The variant is saved only past FormDestroy's early return for failed starts, so finding it
  // proves that this start was not marked as failed.
  EXPECT_NE(Files::ReadAll(ProgramFolder + "GameSetting.ini").find("ChineseType=0"),
            std::string::npos);
  EXPECT_FALSE(StageCtrl);
  // The application still hands out its last display after FinalizeDraw, which lets the presents
  // be counted once the run is over.
  auto* display = static_cast<HeadlessDisplay*>(app.LastDisplay());
  ASSERT_NE(display, nullptr);
  // The opening picture and the login stage were drawn; the ticks that
  // changed nothing presented nothing.
  EXPECT_GE(display->PresentCount(), 2);
  EXPECT_LT(uint64_t(display->PresentCount()), app.TickCount());
}

TEST(ProgramStart, FullScreenFromOtherDat) {
  ClientInstall install;
  // One byte is enough: ReadDisplayPrefs tests the length before each byte, so the flag is taken
  // and the second value stays 0. The end writes both bytes again.
  Files::WriteAllAtomic(ProgramFolder + "Other.dat", std::string("\x01", 1));
  HeadlessApp app;
  app.CloseAfterTicks = 2;
  EXPECT_EQ(RunApplication(app, Gateway), 0);
  EXPECT_TRUE(app.FullScreen);
  EXPECT_EQ(OtherDat(), std::string("\x01\x00", 2));
}

TEST(ProgramStart, TheOpeningEndsOnAKeyOrAPressAndStageFourClosesTheForm) {
  for (bool key : {true, false}) {
    ClientInstall install;
    HeadlessApp app;
    Form1 = std::make_unique<TForm1>(app, Gateway);
    Form1->FormCreate();
    ASSERT_TRUE(StageCtrl);
    EXPECT_EQ(StageCtrl->FStage, TStage::Opening);
    EXPECT_EQ(StageCtrl->FNextStage, TStage::Login);
    // The key handler takes its key by reference, so a constant could not be passed directly.
    uint16_t vk = VK_SPACE;
    if (key)
      Form1->FormKeyDown(vk, 0);
    else
      Form1->DXDraw1MouseDown(mbRight, 0, 10, 10);
    EXPECT_EQ(StageCtrl->FStage, TStage::Login);
    EXPECT_EQ(StageCtrl->FNextStage, TStage::Creation);
    Form1->FormKeyDown(vk, 0);  // nothing more leaves the login stage here
    EXPECT_EQ(StageCtrl->FStage, TStage::Login);

    // The login stage would lead on to the creation stage; the next stage is set by hand to reach
    // the closing one.
    StageCtrl->FNextStage = TStage::Closing;
    StageCtrl->LeaveStage();
    EXPECT_EQ(StageCtrl->FStage, TStage::Closing);
    // Entering the closing stage does not end the program by itself; the next timer tick finds the
    // stage and terminates the application.
    EXPECT_FALSE(app.Terminated());
    Form1->DXTimer1Timer();
    EXPECT_TRUE(app.Terminated());
    Form1->FormDestroy();
    Form1.reset();  // before the application it lives in
  }
}

TEST(ProgramStart, OtherDatByteOneIsTheReconnectionOptionWhenItIsZeroOrOne) {
  // FormDestroy takes the option only when it is at most 1. With 7 the test fails, the byte keeps
  // its starting 0, and 0 is written.
  for (const auto& [option, expected] : {std::pair<uint8_t, char>{1, 1}, {0, 0}, {7, 0}}) {
    ClientInstall install;
    HeadlessApp app;
    Form1 = std::make_unique<TForm1>(app, Gateway);
    Form1->FormCreate();
    // Set after FormCreate, which brings the settings object into being, and before FormDestroy,
    // which reads it.
    GameSet->Option(21) = option;
    Form1->FormDestroy();
    Form1.reset();  // before the application it lives in
    // The braces build the string from two characters, so the leading zero byte counts as content
    // and does not end the text.
    EXPECT_EQ(OtherDat(), (std::string{'\0', expected}));
  }
}

TEST(ProgramStart, FullScreenOnWindows8WaitsAndLeavesTheDisplayToTheFirstActivation) {
  ClientInstall install;
  FakeSystemInfo system;
  system.TotalMemory = uint64_t(1) << 30;
  system.HasWindowsVersion = true;
  system.Version.MajorVersion = 6;
  system.Version.MinorVersion = 2;
  system.Version.ProductType = 1;  // a workstation: Windows 8
  Files::WriteAllAtomic(ProgramFolder + "Other.dat", std::string("\x01\x00", 2));
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, Gateway);
  // The clock's total is taken before the start, so only the start's own waits are measured.
  const uint64_t slept = install.Clock().SleptMs();
  Form1->FormCreate();
  EXPECT_EQ(Form1->FWindowsVersion, 15);
  // 1500 ms after the full-screen flag is read plus 1000 ms before the display step, both taken
  // only for version codes 15 and 17.
  EXPECT_EQ(install.Clock().SleptMs() - slept, 2500u);
  EXPECT_FALSE(app.DisplayInitialized());
  // The stage controller comes with the display's initialisation, so it is missing until the first
  // activation.
  EXPECT_FALSE(StageCtrl);
  Form1->AppActivate();
  EXPECT_TRUE(app.DisplayInitialized());
  EXPECT_TRUE(StageCtrl);
  Form1->FormDestroy();
  Form1.reset();  // before the application it lives in
}

TEST(DisplaySetUp, MachineClassesSizeTheCaches) {
  // A machine's memory and free video memory, followed by the limits expected of it. The last two
  // rows differ only in the four cache limits (body 6 to 10 MB, scene 16 to 30 MB); the budgets,
  // the direct flag and the slots are the same in both.
  struct Case {
    uint64_t Memory;
    uint32_t VideoKB;
    int32_t Body, Layer, Creature, Scene, Budget, SurfaceBudget;
    bool Direct;
    int32_t LargeFullSlots;
  } cases[] = {
      {48 << 20, 1000, 4 << 20, 4 << 20, 4 << 20, 8 << 20, 1000000, 430080, true, 40},
      {60 << 20, 2401, 5 << 20, 5 << 20, 4 << 20, 10 << 20, 2000000, 1572864, false, 60},
      {100 << 20, 6301, 6 << 20, 5 << 20, 5 << 20, 16 << 20, 4000000, 5242880, false, 240},
      {uint64_t(8) << 30, 65536, 10 << 20, 10 << 20, 10 << 20, 30 << 20, 4000000, 5242880,
       false, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Memory);
    ClientInstall install;
    FakeSystemInfo system;
    system.TotalMemory = c.Memory;
    HeadlessApp app;
    // Both memory figures have to be in place before FormCreate, which sizes the caches while it
    // sets up the display.
    app.FreeVideoMemoryKB = c.VideoKB;
    Form1 = std::make_unique<TForm1>(app, Gateway);
    Form1->FormCreate();
    // An assertion and not an expectation, since the lines below go through these pointers.
    ASSERT_TRUE(MainRole && CachePictures && CachePicDB && SoundForm);
    EXPECT_EQ(MainRole->FBodyLimit, c.Body);
    EXPECT_EQ(MainRole->FLayerLimit, c.Layer);
    EXPECT_EQ(MainRole->FCreatureLimit, c.Creature);
    EXPECT_EQ(CachePictures->FByteLimit, c.Scene);
    EXPECT_EQ(CachePicBudget, c.Budget);
    EXPECT_EQ(CachePicDB->FSurfaceBudget, c.SurfaceBudget);
    EXPECT_EQ(CachePicDB->FDirectWhenFull, c.Direct);
    EXPECT_TRUE(Files::FileExists(DataFolder + "pic\\menu.mrg"));  // opened (made empty)
    EXPECT_EQ(ChineseRenderer->ActiveSlots(gcLargeFull), c.LargeFullSlots);
    EXPECT_EQ(SoundForm->FArchives[0]->FileName, DataFolder + "Sound\\Sounds.mrg");
    EXPECT_EQ(SoundForm->FArchives[6]->FileName, DataFolder + "Sound\\Sound2.mrg");
    EXPECT_EQ(ChatPermission1, 1);
    EXPECT_EQ(ChatPermission2, 1);
    EXPECT_TRUE(app.TimerEnabled());
    Form1->FormDestroy();
    Form1.reset();  // before the application it lives in
  }
}

TEST(DisplaySetUp, DeactivationFreesOnlyTheSurfaceBoundObjects) {
  ClientInstall install;
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, Gateway);
  Form1->FormCreate();
  Form1->AppActivate();
  // The addresses are kept to prove identity: after deactivation and activation the same objects
  // must stand, not new ones in their place.
  Twb_StageCtrl* stage = StageCtrl.get();
  Twb_GameSet* settings = GameSet.get();
  Tmainrole* sprites = MainRole.get();
  ASSERT_TRUE(stage && settings && sprites);
  EXPECT_TRUE(Gorp_ForTeststr) << "the login marker file's object is made at start";
  ASSERT_TRUE(CachePicDB && ChineseRenderer && DragSurface && DZ_Menu && DZ_Handle);
  EXPECT_TRUE(DZ->PicturesLoaded());

  Form1->AppDeactivate();
  EXPECT_EQ(Form1->FActive, 0);
  EXPECT_FALSE(Form1->CanDraw());
  // The alternatives are joined into one false, so a single object left alive fails the line.
  EXPECT_FALSE(CachePicDB || ChineseRenderer || DragSurface || DZ_Menu || DZ_Handle);
  EXPECT_FALSE(GlyphCacheSurfaces[gcSmallFull]);
  EXPECT_FALSE(DZ->PicturesLoaded());
  EXPECT_EQ(StageCtrl.get(), stage);
  EXPECT_EQ(GameSet.get(), settings);
  EXPECT_EQ(MainRole.get(), sprites);

  // Inactive ticks keep the stage going without drawing.
  auto* display = static_cast<HeadlessDisplay*>(app.LastDisplay());
  const int32_t presents = display->PresentCount();
  FullScreenMode = 1;  // a window would re-initialise at once
  Form1->DXTimer1Timer();
  EXPECT_EQ(display->PresentCount(), presents);
  EXPECT_EQ(StageCtrl->FDrawAllowed, 1);

  Form1->AppActivate();
  EXPECT_TRUE(Form1->CanDraw());
  EXPECT_TRUE(CachePicDB && ChineseRenderer && DragSurface && DZ_Menu && DZ_Handle);
  EXPECT_TRUE(DZ->PicturesLoaded());
  EXPECT_EQ(StageCtrl.get(), stage);
  EXPECT_EQ(GameSet.get(), settings);
  Form1->DXTimer1Timer();
  // Exactly one more frame: the inactive tick added none and the first active one presents once.
  EXPECT_EQ(display->PresentCount(), presents + 1);
  Form1->FormDestroy();
  Form1.reset();  // before the application it lives in
}

TEST(DisplaySetUp, AWindowThatCannotDrawIsInitialisedAgainByTheTick) {
  ClientInstall install;
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, Gateway);
  Form1->FormCreate();
  Form1->AppActivate();
  app.FinalizeDisplay();  // the surface is lost
  // In window mode the tick notices that it cannot draw and runs the initialisation again. The
  // test before this one sets the full-screen flag to keep that from happening.
  Form1->DXTimer1Timer();
  EXPECT_TRUE(Form1->CanDraw());
  EXPECT_TRUE(CachePicDB);
  Form1->FormDestroy();
  Form1.reset();  // before the application it lives in
}

TEST(StartFiles, GlyphOrderFiles) {
  ClientInstall install;
  // XOR undoes itself, so the loader's key also scrambles. Line ends are added outside the call
  // because the loader splits lines before it unscrambles them. Scrambled ASCII has its top bit
  // set and so never looks like CR or LF.
  auto scramble = [](std::string s) {
    for (char& c : s) c = char(uint8_t(c) ^ 0xDF);
    return s;
  };
  Form1 = nullptr;
  HeadlessApp app;
  // Declared after the application and so destroyed before it, as its destructor clears the
  // application's handlers. FormCreate is not called, so the empty arguments do no harm.
  TForm1 form(app, {});
  // Only one file: nothing is read, the missing one is logged.
  install.WriteData("dat\\FontAr.dat", scramble("5,c2c8") + "\r\n");
  // The conversion tables outlive the test, so the old entries are kept and put back at the end.
  const uint16_t before = GBToBig5Table[5];
  form.LoadGlyphOrderFiles();
  EXPECT_EQ(GBToBig5Table[5], before);
  // One good line, one with a single field, and one whose index the table refuses; its code A440
  // is the one accepted for entry 7.
  install.WriteData("dat\\FontAr_BIG5.dat",
                    scramble("7,A440") + "\r\n" + scramble("nocomma") + "\r\n" +
                        scramble("14758,A440") + "\r\n");
  const uint16_t big5Before = Big5ToGBTable[7];
  form.LoadGlyphOrderFiles();
  // Lower-case "c2c8" is raised to capitals before HexToInt reads it.
  EXPECT_EQ(GBToBig5Table[5], 0xC2C8);
  EXPECT_EQ(Big5ToGBTable[7], 0xA440);
  const std::string log = Files::ReadAll(ErrorLog->FileName());
  EXPECT_NE(log.find("FontAr_BIG5.dat) -> Do Not Find File!"), std::string::npos);
  EXPECT_NE(log.find("FontAr_BIG5.dat) SpitCount > 2"), std::string::npos);
  // Refused lines are counted too, so the third line reports fileindex=3. Its code is printed in
  // decimal: A440 hex is 42048.
  EXPECT_NE(log.find("FontAr_BIG5.dat) AddBID5Order is Error!(fileindex=3, GBOrder[14758]=42048)"),
            std::string::npos);
  GBToBig5Table[5] = before;
  Big5ToGBTable[7] = big5Before;
}

TEST(StartFiles, UpdateStepAndExpansionCheck) {
  ClientInstall install;
  HeadlessApp app;
  TForm1 form(app, {});
  const char* const pictures[] = {"BISP", "BUpdate", "ConD", "ConU", "FUD", "FUU",
                                  "LGD",  "LGU",     "SGD",  "SGU",  "SUD", "SUU"};
  Files::ForceDirectories(ProgramFolder + "ftp");
  Files::WriteAllAtomic(ProgramFolder + "Update.b97", "new");
  Files::WriteAllAtomic(ProgramFolder + "Update.exe", "old");
  for (const char* p : pictures) {
    // Fails at the first absent picture, before Update.exe is touched, so the old program is still
    // there for the successful call.
    EXPECT_FALSE(form.RunUpdateStep()) << p;  // one picture still missing
    // An empty file will do, as only the picture's existence is tested.
    Files::WriteAllAtomic(ProgramFolder + "ftp\\" + p + ".bmp", "");
  }
  EXPECT_TRUE(form.RunUpdateStep());
  EXPECT_EQ(Files::ReadAll(ProgramFolder + "Update.exe"), "new");
  EXPECT_FALSE(Files::FileExists(ProgramFolder + "Update.b97"));
  // The rename used up Update.b97, so a second call finds nothing to install.
  EXPECT_FALSE(form.RunUpdateStep());

  EXPECT_TRUE(form.CheckExpansionData());
  // One byte under the 36000000 asked of npc31.mrg.
  install.SetSize(DataFolder + "role\\npc31.mrg", 35999999);
  EXPECT_FALSE(form.CheckExpansionData());
}

TEST(StartFiles, VersionIni) {
  ClientInstall install;
  HeadlessApp app;
  TForm1 form(app, {});
  form.ReadVersionIni();
  EXPECT_EQ(LanguageType, 0);
  // Section and key are in lower case here while ReadVersionIni asks for "LanguageType" and
  // "Type", so the lookup has to ignore case.
  install.WriteData("version\\QOMXVer.ini", "[languagetype]\r\ntype=2\r\n");
  form.ReadVersionIni();
  EXPECT_EQ(LanguageType, 2);
}

TEST(OpeningPicture, TheVariantsPictureIsDecodedIntoTheBackground) {
  ClientInstall install;
  MrgWriter archive;
  // The two pictures differ in size, so the width alone tells which one was chosen.
  archive.Add("ver001", BuildJpegEntry(40, 30, 3));
  archive.Add("ver001s", BuildJpegEntry(64, 48, 1));
  Files::ForceDirectories(DataFolder + "pic");
  archive.Write(DataFolder + "pic\\newinfo.mrg");
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, Gateway);
  Form1->FormCreate();
  ASSERT_TRUE(StageCtrl && StageCtrl->FBackground);
  // Simplified characters (ChineseType 0): the grey picture "ver001s".
  EXPECT_EQ(StageCtrl->FBackground->Width(), 64);
  EXPECT_EQ(StageCtrl->FBackground->Height(), 48);
  const uint16_t c = StageCtrl->FBackground->Pixel(10, 10);
  // Red has five bits and green six, so red is doubled and green's lowest bit dropped. For the
  // grey 0x8410, red 16 gives 32 and green is 32.
  EXPECT_EQ((c >> 11) << 1, (c >> 5) & 0x3E);  // grey: red and green alike
  Form1->AppActivate();
  Form1->DXTimer1Timer();
  auto* display = static_cast<HeadlessDisplay*>(app.LastDisplay());
  EXPECT_EQ(display->LastFrame().Pixel(10, 10), c);
  // Column 64 is the first past the 64-pixel picture: it stays black, so the picture is drawn
  // unscaled from the left edge.
  EXPECT_EQ(display->LastFrame().Pixel(64, 10), 0);
  // A key leaves the opening and frees the picture.
  uint16_t key = VK_RETURN;
  Form1->FormKeyDown(key, 0);
  EXPECT_FALSE(StageCtrl->FBackground);
  Form1->FormDestroy();
  Form1.reset();  // before the application it lives in

  ChineseType = 1;
  // The controller loads its picture when constructed, so the variant has to be set first; no form
  // is needed.
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  ASSERT_TRUE(StageCtrl->FBackground);
  EXPECT_EQ(StageCtrl->FBackground->Width(), 40);
  ChineseType = 0;
}

// The mask pictures load after the shell's unit, as the program starts: a
// spoiled mask.mrg leaves them empty and is named in the error log.
TEST(ProgramStart, ASpoiledMaskArchiveIsNamedInTheErrorLog) {
  ClientInstall install;  // the unit start-ups, the shell's (with the logs) last
  WriteDataArchive("pic\\mask.mrg", {{"m0", BuildPic16Entry(1, 1, {5})}});
  const std::string whole = Files::ReadAll(DataFolder + "pic\\mask.mrg");
  // Cut to 12 bytes, the file still begins like a real archive but cannot be read whole.
  Files::WriteAllAtomic(DataFolder + "pic\\mask.mrg", whole.substr(0, 12));
  LoadMaskPictures();
  // The entry itself exists even when loading failed; only its Bits are null.
  ASSERT_NE(MaskPictures(1, 0), nullptr);
  EXPECT_EQ(MaskPictures(1, 0)->Bits, nullptr);
  std::string logged;
  // Gathers each file in the log folder whose name begins with "ErrorLog", so the check does not
  // depend on the exact file name.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path() / "log"))
    if (entry.path().filename().string().rfind("ErrorLog", 0) == 0)
      logged += Files::ReadAll(Files::FromNativePath(entry.path().string()));
  EXPECT_NE(logged.find("archive taken as missing: pic/mask.mrg"), std::string::npos) << logged;
  FreeMaskPictures();
}

// Each log's run names a spoiled archive once: the same name in a later run
// (a test or a restart in the same process) is named again in its own log.
TEST(ProgramStart, EachLogRunNamesASpoiledArchiveOnce) {
  ClientInstall install;
  install.WriteData("pic\\spoiled.mrg", std::string(5, '\x7F'));
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    InitShellLogs();
    // The second opening is the one that could repeat the line; the archive is as unreadable as at
    // the first.
    for (int open = 0; open < 2; ++open) Twb_MrgFile::OpenOptional("pic\\spoiled.mrg");
    const std::string log = Files::ReadAll(ErrorLog->FileName());
    FreeShellLogs();
    const std::string line = "archive taken as missing: pic/spoiled.mrg";
    const size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    // The search goes on one character past the first hit, so a repeated line in the same log
    // would be found.
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
  }
}
