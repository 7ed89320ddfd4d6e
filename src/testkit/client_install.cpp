/*
 * Sets up a temporary client installation and runs the program's start-up initialisation on it,
 * then undoes both. The constructor first makes the folders and files, then sets the locale and
 * start values, then runs the initialisers. Start-up state lives in globals, so the destructor
 * frees and clears them for the next test in the same process. EnterWorldOnFakeSocket works on a
 * client already started, swapping its socket and driving the stage control by hand.
 */
#include "testkit/client_install.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/SarnSound.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "net/wb_commute.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/sound_device.h"
#include "platform/surface.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "shell/tables/plugin_common.h"
#include "testkit/chat_window.h"
#include "testkit/fake_socket.h"
#include "testkit/font_fixtures.h"
#include "testkit/ground_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/table_writers.h"
#include "text/ChineseCharactersConvert.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/account/qrenc.h"
#include "tools/account/wb_ctrl_expand.h"
#include "tools/assistant/plug_in.h"
#include "ui/contract.h"
#include "ui/wb_menu_corewindows.h"
#include "ui/wb_menu_type.h"

namespace {

// Runs in both the constructor and the destructor, so a test neither inherits these globals from
// earlier code nor leaves its own values behind.
void ResetStartValues() {
  GatewayHost.clear();
  GatewayPort = 0;
  LoginServerName.clear();
  GatewayName.clear();
  AccountPrefix.clear();
  StartPassword.clear();
  ShowAgreementFlag = 0;
  LanguageType = 0;
  FullScreenMode = 0;
  ColorDepthAnswer = 0;
  TickClockBase = 0;
  TickClock = 0;
  ServerDate = 0;
  ServerDateStamp = 0;
  ChatPermission1 = ChatPermission2 = 0;
}

}  // namespace

ClientInstall::ClientInstall() {
  // Both folders have to exist before the working folder is switched to the first of them.
  std::filesystem::create_directories(FTemp.Native() + "/rorov");
  std::filesystem::create_directories(FTemp.Native() + "/share");
  FCwd = std::make_unique<ScopedWorkingFolder>(FTemp.Native() + "/rorov");
  ProgramFolder = ProgramPath();
  // WriteData builds its paths from this global, so it must be set before any data file is
  // written.
  DataFolder = DataPath();
  // The font files must be on disk before InitFonts runs further down.
  WriteFontFiles(DataFolder, false, TFontImage());
  Files::ForceDirectories(DataFolder + "role");
  Files::ForceDirectories(DataFolder + "pic");
  Files::ForceDirectories(DataFolder + "Sound");
  // No test plays through the machine's speakers.
  SetSoundDeviceOpener([] { return std::make_unique<FakeSoundDevice>(); });
  // SetSize makes the missing file but not its folder, which is why the role folder is created
  // above.
  SetSize(DataFolder + "role\\npc31.mrg", 36000000);
  SetSize(DataFolder + "role\\npc32.mrg", 30000000);
  // Empty start-up tables: present, so that no loader reports them.
  WriteData("Dat\\Npc3.Dat", NpcFileBytes({}));
  WriteData("Dat\\Npc4.Dat", NpcFileBytes({}));
  WriteData("dat\\Effect.dat", EffectFileBytes({}));
  WriteData("dat\\DayLoginItem.dat", DayLoginFileBytes({}));
  WriteData("dat\\PlugIn_MoveMap.dat", MoveMapFileBytes({}));
  WriteData("Dat\\Item3.dat", "");
  // Empty martial-art tables, so the manager reports none missing.
  WriteData("dat\\KFAtr.dat", KFAttrFileBytes({}));
  WriteData("dat\\KFName.dat", KFNameFileBytes({}));
  WriteData("dat\\KFLearn.dat", KFLearnFileBytes({}));
  WriteData("pic\\Mirt_J.mrg", DefaultGroundTextureArchive());
  WriteData("dat\\WSG.dat", FreeSceneArchive(FixtureSceneMaps));
  // The three role palette files the sprite composer needs.
  for (const char* name : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) WriteData(name, "");

  // 2052 is the Windows locale id of Simplified Chinese; it is set before InitDisplayLocale so
  // that the display locale starts from it.
  SetThreadLocaleId(2052);
  InitDisplayLocale();
  ResetStartValues();
  LoadChineseType();
  InitFonts();
  InitGameUnit();
}

ClientInstall::~ClientInstall() {
  // What a test made beside the client's own run (or in place of it); the
  // objects of the form's creation go as the form's close takes them.
  Form1.reset();
  // The stage control and the forms go while the role, scene, text surfaces and fonts still exist;
  // those are freed further down.
  StageCtrl.reset();
  FreeChatWindow();  // its lines would reach the next client's players
  Form2.reset();
  Form3.reset();
  Form4.reset();
  PlugInCommon.reset();
  AssistantEnabled = 0;
  PaymentOptions = 0;
  DZ_Fight.reset();  // a battle the test started
  DZ_Menu.reset();
  DZ_Handle.reset();
  FreeItemPicDB();
  FreeCachePicDB();
  FreeDragSurface();
  OwnRole.reset();
  SceneCtrl.reset();
  FreeFormObjects();
  FinalizeTextSurfaces();
  // Undoes InitGameUnit, and FreeFonts then undoes InitFonts, in the reverse of the constructor's
  // order.
  FinalizeGameUnit();
  FreeFonts();
  ResetStartValues();
  // The item table the client loaded from the install goes with it.
  std::fill(std::begin(ItemTable), std::end(ItemTable), TItemRecord{});
  // The code map and the row count are cleared together with the table, since entries left in them
  // would refer to rows that are now blank.
  std::fill(std::begin(ItemCodeMap), std::end(ItemCodeMap), uint16_t{0});
  ItemRowCount = 0;
  // The temporary folder goes with the members after this body, so the globals must not keep
  // pointing into it. FCwd is declared after FTemp and is therefore destroyed first, leaving the
  // folder before FTemp goes.
  ProgramFolder.clear();
  DataFolder.clear();
  SetSoundDeviceOpener({});
}

// The name is appended directly, so FTemp.Path() has to end with a separator.
std::string ClientInstall::ProgramPath() const { return FTemp.Path() + "rorov\\"; }

std::string ClientInstall::DataPath() const { return FTemp.Path() + "share\\"; }

// Name uses client separators and is relative to DataFolder. For "dat\KFAtr.dat" the part before
// the last backslash, the dat folder, is created first and the file is then written into it.
void ClientInstall::WriteData(const std::string& Name, const std::string& Bytes) {
  const std::string path = DataFolder + Name;
  const size_t slash = path.find_last_of('\\');
  Files::ForceDirectories(path.substr(0, slash));
  Files::WriteAllAtomic(path, Bytes);
}

void ClientInstall::SetSize(const std::string& ClientPath, uint64_t Size) {
  const std::string native = Files::ToNativePath(ClientPath);
  if (!std::filesystem::exists(native)) Files::CreateEmptyFile(ClientPath);
  // Growing a file leaves its present bytes in place; a Size below the current one cuts it.
  std::filesystem::resize_file(native, Size);
}

FakeSocket& EnterWorldOnFakeSocket() {
  auto fake = std::make_unique<FakeSocket>();
  // The event handlers are taken over while the old socket still exists; assigning the new one to
  // FGameSocket destroys it.
  fake->TakeEventsFrom(*Commute->FGameSocket);
  // Taken before the pointer is moved away. The object itself stays where it is, so the reference
  // holds for as long as the connection keeps this socket.
  FakeSocket& socket = *fake;
  Commute->FGameSocket = std::move(fake);
  StageCtrl->LeaveStage();
  StageCtrl->FHost = "127.0.0.1";
  StageCtrl->FPort = 7000;
  StageCtrl->Connect("abc", "secret");
  // The link is marked as up before OnConnect is called by hand, so the handler already finds the
  // socket linked.
  socket.FLinked = true;
  socket.OnConnect(socket);
  StageCtrl->FSkipNewRole = 1;
  // The next stage has to be chosen before LeaveStage, which then leads into the world.
  StageCtrl->FNextStage = TStage::World;
  StageCtrl->LeaveStage();
  return socket;
}
