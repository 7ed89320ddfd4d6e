#include "testkit/stage_fixture.h"

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice_texts.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "items/zov_showmap.h"
#include "scene/world_map.h"
#include "shell/game_seams.h"
#include "shell/list_sources.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/chat_window.h"
#include "testkit/fake_socket.h"
#include "testkit/ground_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/wire_frames.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/account/wb_ctrl_expand.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_corewindows.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

StageFixture::StageFixture()
    : Stage(StageCtrl), FSavedLocale(ThreadLocaleId()), FSavedFlag(SystemLocaleIsSimplified) {}

StageFixture::~StageFixture() = default;

void StageFixture::SetUp() {
  // Message boxes show the GB texts unconverted.
  SetThreadLocaleId(2052);
  InitDisplayLocale();
  TickClock = 432000;
  Files::WriteAllAtomic(DataFolder + "pic\\Mirt_J.mrg", DefaultGroundTextureArchive());
  Files::WriteAllAtomic(DataFolder + "dat\\WSG.dat", FreeSceneArchive(FixtureSceneMaps));
  Application = std::make_unique<HeadlessApp>();
  Form1 = std::make_unique<TForm1>(*Application, std::vector<std::string>{});
  InstallGameSeams();  // as InitGameUnit does before the program's windows
  InitNoticeTexts();
  BeforeCoreWindows();
  CreateCoreWindows();
  InstallListSources();
  Stage = std::make_unique<Twb_StageCtrl>();
  auto fake = std::make_unique<FakeSocket>();
  fake->TakeEventsFrom(*Commute->FGameSocket);
  Socket = fake.get();
  Commute->FGameSocket = std::move(fake);
}

void StageFixture::TearDown() {
  Stage.reset();
  DoneNoticeTexts();
  FreeCoreWindows();
  Form1.reset();  // before the application it lives in
  // The item pictures draw on the display's frame: they go before the
  // display does, as the program's display finalisation frees them, so no
  // later test draws through a freed frame.
  FreeItemPicDB();
  Application.reset();
  FreeChatWindow();
  DZ_Fight.reset();  // a battle the test started
  DZ.reset();
  wb_Mans.reset();
  FreeItemNpcManager();  // the placed objects of the test's map
  // The world's objects (the map control, the NPCs, the map objects ...)
  // go as the stage frees them, so that no later test finds this map.
  if (SceneCtrl) SceneCtrl->FreeWorld();
  SceneCtrl.reset();
  ControlForm.reset();
  FreeWorldMap();
  FreeMazeMap();
  for (auto& button : SysButtons) button.reset();
  GameSet.reset();
  OwnRole.reset();
  PlayerManager.reset();
  MonthCardForm3.reset();
  SaveMonthCardForm.reset();
  MonthCardForm2.reset();
  ShoesOrDrug.reset();
  PaymentOptions = 0;
  TickClock = 0;
  SetThreadLocaleId(FSavedLocale);
  SystemLocaleIsSimplified = FSavedFlag;
}

bool StageFixture::FormClosed() const { return Application->Terminated(); }

void StageFixture::Receive(int32_t Code, const std::string& Body) {
  Commute->FRecvCodes.push_back(Code);
  Commute->FRecvBodies.push_back(Body);
}

void StageFixture::EnterLoginConnected() {
  Stage->LeaveStage();
  Stage->FHost = "127.0.0.1";
  Stage->FPort = 7000;
  Stage->Connect("abc", "Se cret");
  Socket->FLinked = true;
  Socket->OnConnect(*Socket);
}

void StageFixture::EnterWorld() {
  EnterLoginConnected();
  Stage->FSkipNewRole = 1;
  Stage->FNextStage = TStage::World;
  Stage->LeaveStage();
  ASSERT_EQ(Stage->FStage, TStage::World);
  Commute->FThrottledQueue.clear();  // the login request
}

std::vector<std::string> StageFixture::Sent() const { return ClientRequests(Socket->FSent); }

std::string StageFixture::CloseMessageBox() {
  if (!MessageForm || MessageForm->FCaption.empty()) return "";
  const std::string text = MessageForm->FCaption;
  MessageForm->FCaption.clear();
  MessageForm->CloseClick();
  return CodePage::Convert(text, CodePage::Gbk, CodePage::Utf8);
}
