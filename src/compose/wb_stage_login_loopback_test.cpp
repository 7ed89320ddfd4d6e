// The headless client against the local test gateway, through the login,
// the password setup, character creation and into the world, and through
// the refusals: each test plays one scenario of devtools/gateway/scenarios
// while a scripted player works the client's windows.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>
#include <typeinfo>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "scene/talk_form.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/surface.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/gateway_process.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"
#include "testkit/test_paths.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// The scripted player: after every pump of events it looks at the client and
// queues the keys, characters and mouse presses a player would give at that
// point of the scenario. The queue goes out one input per frame the client
// shows, never by the clock, so a slow or busy machine only makes the run
// longer: a mouse press comes after a frame that found what lies under the
// mouse, a typed character after a frame that showed the focus move. The
// shared message box is read and closed with its button whenever it is up.
class PlayerApp : public HeadlessApp {
public:
  using Step = std::function<void(PlayerApp&)>;
  explicit PlayerApp(Step Player) : FPlayer(std::move(Player)) {
    Key(VK_RETURN);  // leaves the opening picture
  }

  void Key(uint16_t VirtualKey) {
    Queue(AppEvent::KeyDown, VirtualKey);
    Queue(AppEvent::KeyUp, VirtualKey);
  }
  void Type(const std::string& Text) {
    for (char c : Text) Queue(AppEvent::Char, static_cast<uint8_t>(c));
  }
  void Click(int32_t X, int32_t Y) {
    Queue(AppEvent::MouseMove, 0, X, Y);
    Queue(AppEvent::MouseDown, 0, X, Y);
    Queue(AppEvent::MouseUp, 0, X, Y);
  }
  void ClickOn(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The mouse brought to a point, and a press where it rests.
  void Move(int32_t X, int32_t Y) { Queue(AppEvent::MouseMove, 0, X, Y); }
  void Press(int32_t X, int32_t Y) {
    Queue(AppEvent::MouseDown, 0, X, Y);
    Queue(AppEvent::MouseUp, 0, X, Y);
  }
  // Every queued input has gone to the client.
  bool Idle() const { return FInputs.empty(); }
  void CloseWindow() { Queue(AppEvent::Close, 0); }
  // Runs Action once: the first time Name is asked for.
  bool Once(const std::string& Name) { return FDone.insert(Name).second; }

  // Where the client stood at the last frame: its stage, the windows shown
  // (top last), the focus and the inputs still queued. Written into the
  // failure of a test that did not get through its scenario.
  const std::string& Where() const { return FWhere; }
  // True when the hang guard closed the client.
  bool HangGuardClosed() const { return FHangGuardClosed; }

  std::vector<int> FStages;             // the stages seen, in order
  std::vector<std::string> FBoxes;      // texts of the shared message box (UTF-8)

protected:
  void PumpEvents() override {
    ReleaseNextInput();
    HeadlessApp::PumpEvents();
    if (!StageCtrl) return;
    if (FStages.empty() || FStages.back() != int(StageCtrl->FStage)) FStages.push_back(int(StageCtrl->FStage));
    // A box that is up is read once and closed with its button.
    if (MessageForm && MessageForm->FVisible && MessageForm->FCaption != FBoxShown) {
      FBoxShown = MessageForm->FCaption;
      FBoxes.push_back(CodePage::Convert(FBoxShown, CodePage::Gbk, CodePage::Utf8));
      ClickOn(*MessageForm->FCloseButton);
    }
    if (MessageForm && !MessageForm->FVisible) FBoxShown.clear();
    if (Terminated()) return;
    FPlayer(*this);
    if (Frames() != FDescribedFrame) {
      FDescribedFrame = Frames();
      FWhere = Describe();
    }
    GuardAgainstHang();
  }

private:
  // A run that has not ended after this long is stuck: far beyond what the
  // slowest machine needs, it only keeps a broken run from hanging the suite.
  static constexpr uint64_t HangGuardMs = 6 * 60 * 1000;

  int32_t Frames() const {
    const Display* display = LastDisplay();
    return display ? static_cast<const HeadlessDisplay*>(display)->PresentCount() : 0;
  }

  void Queue(AppEvent::Kind What, uint16_t Key, int32_t X = 0, int32_t Y = 0) {
    AppEvent e;
    e.What = What;
    e.Key = Key;
    e.X = X;
    e.Y = Y;
    FInputs.push_back(e);
  }

  // Hands the next queued input to the application once a frame has been
  // shown since the previous one went (the close request at once).
  void ReleaseNextInput() {
    if (FInputs.empty()) return;
    if (FInputs.front().What != AppEvent::Close && Frames() == FReleasedAtFrame) return;
    FReleasedAtFrame = Frames();
    AppEvent e = FInputs.front();
    FInputs.pop_front();
    e.AtMs = 0;  // due now
    Script(e);
  }

  void GuardAgainstHang() {
    const uint64_t now = CurrentClock().MonotonicMs();
    if (FBeginMs == 0) FBeginMs = now;
    if (now - FBeginMs < HangGuardMs || FHangGuardClosed) return;
    FHangGuardClosed = true;
    FWhere = "hang guard after " + std::to_string(HangGuardMs / 1000) + " s; " + Describe();
    Terminate();
  }

  static std::string NameOf(const Twb_GrBasic& Control) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(Control).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(Control).name();
    std::free(name);
    return text;
  }

  static std::string RectOf(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" +
           std::to_string(r.Right) + "," + std::to_string(r.Bottom) + ")";
  }

  std::string Describe() const {
    std::string text = "stage " + std::to_string(int(StageCtrl->FStage)) + ", frame " +
                       std::to_string(Frames()) + "; windows shown:";
    if (MenuHandler) {
      for (Twb_GrBasic* form : MenuHandler->FForms.FList)
        if (form && form->FVisible) text += " " + NameOf(*form) + " " + RectOf(*form);
      if (const Twb_GrBasic* focus = MenuHandler->FFocused) {
        const Twb_GrBasic* window = focus;
        while (window->FParent) window = window->FParent;
        text += "; focus: " + NameOf(*focus) + " " + RectOf(*focus) + " in " + NameOf(*window);
      } else {
        text += "; no focus";
      }
    }
    if (MessageForm && MessageForm->FVisible)
      text += "; box: " + CodePage::Convert(MessageForm->FCaption, CodePage::Gbk, CodePage::Utf8);
    text += "; inputs queued: " + std::to_string(FInputs.size());
    return text;
  }

  Step FPlayer;
  std::deque<AppEvent> FInputs;
  int32_t FReleasedAtFrame = 0;  // the first input after the first frame
  int32_t FDescribedFrame = -1;
  uint64_t FBeginMs = 0;
  bool FHangGuardClosed = false;
  std::string FWhere = "the client never showed its login stage";
  std::string FBoxShown;
  std::set<std::string> FDone;
};

class LoginLoopback : public ::testing::Test {
protected:
  LoginLoopback() {
    // The pictures of the controls the player presses: the message box's
    // button, the plus buttons and the create button of the creation window.
    const auto strip = [](int32_t W, int32_t H) {
      return BuildCachePicEntry(2 * W, H, std::vector<uint16_t>(size_t(2 * W * H), 0x7BEF));
    };
    // (The create button's picture by the display setting's two names.)
    WriteDataArchive("pic\\menu.mrg", {{"yes001", strip(48, 20)},
                                        {"new005", strip(15, 15)},
                                        {"add024", strip(80, 28)},
                                        {"new004s", strip(80, 28)}});
  }

  // Runs the client on the scenario with the launcher's account and password;
  // answers the gateway's report.
  std::string Play(const std::string& Scenario, const std::string& Account,
                   const std::string& Password, PlayerApp& Player) {
    const std::string json = GatewayScenario(Scenario);
    EXPECT_FALSE(json.empty()) << Scenario;
    GatewayProcess gateway(json);
    EXPECT_GT(gateway.Port(), 0) << gateway.Output();
    if (gateway.Port() <= 0) return "";
    Clock* installClock = SetClock(nullptr);  // real time: the gateway runs in it
    const std::vector<std::string> args = {"-gwsip",   "127.0.0.1", "-gwsport",
                                           std::to_string(gateway.Port()),
                                           "-account", Account,     "-password", Password};
    EXPECT_EQ(RunApplication(Player, args), 0);
    SetClock(installClock);
    EXPECT_FALSE(Player.HangGuardClosed()) << Player.Where();
    EXPECT_EQ(gateway.Wait(), 0) << gateway.Output() << "the client stood at: " << Player.Where();
    EXPECT_FALSE(StageCtrl) << "the main form's end freed the stage controller";
    return gateway.Output();
  }

  ClientInstall Install;
  ScopedMessageRecorder Boxes;  // the desktop's boxes
};

// The login window as the player submits it: the launcher filled both
// fields and the focus is in the account field: Enter, Enter.
void SubmitLogin(PlayerApp& App) {
  Twb_LoginForm* form = StageCtrl->FLoginForm.get();
  if (form && form->FVisible && App.Once("login")) {
    App.Key(VK_RETURN);
    App.Key(VK_RETURN);
  }
}

}  // namespace

TEST_F(LoginLoopback, NewAccountSetsPasswordsCreatesACharacterAndEntersTheWorld) {
  bool noticeSeen = false;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == TStage::Login) {
      SubmitLogin(app);
      // The password setup takes the focus in its first field.
      Twb_DarkCodeForm* setup = stage.FDarkCodeForm.get();
      if (setup && setup->FVisible && app.Once("passwords")) {
        for (const char* text : {"newpass1", "newpass1", "second1", "second1"}) {
          app.Type(text);
          app.Key(VK_RETURN);
        }
      }
    } else if (stage.FStage == TStage::Creation) {
      // Once the new base attributes of message 90 are there: the start
      // place on the map; once the form shows: the names, the five points,
      // create.
      Twb_NewRoleForm& form = *stage.FNewRoleForm;
      if (form.FAttrBase[6] != 0x1A) return;
      if (form.FChoosingPlace && app.Once("place")) app.Click(120, 522);
      if (form.FChoosingPlace || !form.FVisible || !app.Once("create")) return;
      app.ClickOn(*form.FNameEdit);
      app.Type("Hero");
      app.Key(VK_TAB);
      app.Type("Brave");
      for (int i = 0; i < 5; ++i) app.ClickOn(*form.FPlus[0]);
      app.ClickOn(*form.FCreateButton);
    } else if (stage.FStage == TStage::World && NoteForm && !noticeSeen) {
      for (int32_t i = 0; i < NoteForm->RowCount(); ++i)
        if (NoteForm->Row(i).Text == GB("系统讯息: hello") && NoteForm->Row(i).Info.Kind == 12)
          noticeSeen = true;
      if (noticeSeen) app.CloseWindow();
    }
  });
  Play("new_account", "test01", "secret1", player);
  EXPECT_EQ(player.FStages, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(noticeSeen);
  EXPECT_TRUE(player.FBoxes.empty());
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
}

// The run command's default world, played as a newcomer plays it: any
// passwords, a character of his own, a walk, the grocer's shop and a world
// line; the town answers in whatever order the requests come and stays
// until the player closes the client.
TEST_F(LoginLoopback, SampleTownStaysThroughCreationWalkShopAndChat) {
  // The sample scene 1201 with its NPCs, their scripts and texts, the
  // items, the figures and the interface pictures, as the run folder has
  // them.
  for (const char* name : {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Scene2.mrg", "pic/NpcMrg3.mrg", "Dat/Npc3.Dat",
                           "pic/EvtMrg3.mrg", "pic/TextMrg.mrg", "pic/TextMrg2.mrg", "Dat/Item3.dat",
                           "Dat/Item4.dat", "pic/items.mrg", "pic/menu.mrg", "pic/menu2.mrg"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
  }
  LinkSampleFigures(DataFolder);
  constexpr int32_t Grocer = 101;
  constexpr uint16_t Dagger = 1001;
  const std::string echoLine = GB("<全>回声: hello");
  TPoint walkTo{-1, -1};
  int32_t rise = 20;  // how far above his feet the mouse looks for the grocer's figure
  bool echoed = false, shopShown = false;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == TStage::Login) {
      SubmitLogin(app);
      Twb_DarkCodeForm* setup = stage.FDarkCodeForm.get();
      if (setup && setup->FVisible && app.Once("passwords")) {
        for (const char* text : {"mypass12", "mypass12", "code9876", "code9876"}) {
          app.Type(text);
          app.Key(VK_RETURN);
        }
      }
      return;
    }
    if (stage.FStage == TStage::Creation) {
      // The start place 东海; a name and nickname of his own, a point on
      // each of five attributes, create.
      Twb_NewRoleForm& form = *stage.FNewRoleForm;
      if (form.FAttrBase[0] == 0) return;  // the base attributes are not there yet
      if (form.FChoosingPlace && app.Once("place")) app.Click(741, 87);
      if (form.FChoosingPlace || !form.FVisible || !app.Once("create")) return;
      app.ClickOn(*form.FNameEdit);
      app.Type("Wanderer");
      app.Key(VK_TAB);
      app.Type("Kid");
      for (int i = 0; i < 5; ++i) app.ClickOn(*form.FPlus[size_t(i)]);
      app.ClickOn(*form.FCreateButton);
      return;
    }
    if (stage.FStage != TStage::World || !SceneCtrl || SceneCtrl->FMapNo != 1201 || SceneCtrl->FAwaitArrival ||
        !wb_Mans || !wb_Mans->MyRole || !app.Idle())
      return;
    const Twb_Man& own = *wb_Mans->MyRole;
    // A press on the ground: the own man walks there.
    if (app.Once("walk")) {
      walkTo = {MapCtrl->FViewLeft + 450, MapCtrl->FViewTop + 280};
      app.Click(450, 280);
      return;
    }
    if (std::abs(own.FPosX - walkTo.X) + std::abs(own.FPosY - walkTo.Y) > 8) return;
    // The grocer pressed where his figure shows: his question, its first
    // row the shop.
    if (!MirtStoreForm && !shopShown) {
      if (TalkForm && TalkForm->FVisible && TalkForm->ChoiceMode) {
        const TRect row = TalkForm->AnswerRects[0];
        if (app.Once("goods row")) app.Click((row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2);
        return;
      }
      Twb_NPC& grocer = *NPCManager->GetNpc(NPCManager->FindById(Grocer, -1));
      const int32_t x = grocer.FPosX - MapCtrl->FViewLeft, y = grocer.FPosY - MapCtrl->FViewTop - rise;
      if (MenuHandler->FHovered.MapObject() == &grocer) {
        if (app.Once("grocer")) app.Press(x, y);
        return;
      }
      if (rise < 80) rise += 4;
      app.Move(x, y);
      return;
    }
    // In the shop: the dagger onto the buy list, confirm; once it is
    // bought the frame is kept and the shop closed.
    if (MirtStoreForm) {
      TMirt_Store_Form& shop = *MirtStoreForm;
      if (!MirtStore || !MirtStore->FPricesReady) return;
      shopShown = true;
      if (app.Once("dagger")) {
        app.ClickOn(*shop.FGoodsCells[0]);
      } else if (MirtStore->FBuyCount == 1 && app.Once("confirm")) {
        app.ClickOn(*shop.FConfirmButton);
      } else if (OwnRoleItemCount(Dagger) == 1 && MirtStore->FBuyCount == 0 && app.Once("bought")) {
        static_cast<const HeadlessDisplay*>(app.LastDisplay())->WritePng(TestBuildDir() + "sample_town_shop.png");
        app.ClickOn(*shop.FCloseButton);
      }
      return;
    }
    // A world line: the channel button turned from its start (轻声细语)
    // to 千里传音, "hello" and Enter; the town's echo says it back.
    if (app.Once("channel"))
      for (int i = 0; i < 5; ++i) app.ClickOn(*ControlForm->FChannelButton);
    else if (ControlForm->FChannelButton->FChannel == 0 && app.Once("hello")) {
      app.Type("hello");
      app.Key(VK_RETURN);
    }
    for (int32_t i = 0; NoteForm && i < NoteForm->RowCount() && !echoed; ++i) echoed = NoteForm->Row(i).Text == echoLine;
    if (echoed && app.Once("quit")) app.CloseWindow();
  });
  const std::string report = Play("sample_town", "player01", "secret1", player);
  std::string boxes;
  for (const std::string& box : player.FBoxes) boxes += " [" + box + "]";
  EXPECT_TRUE(echoed) << player.Where() << "; boxes:" << boxes;
  for (const char* request : {"request PasswordSetup", "request NewRole", "request Walk", "request ShopList",
                              "request StoreTrade0A", "request ChannelChat", "RESULT: PASS"})
    EXPECT_NE(report.find(request), std::string::npos) << request << "\n" << report;
  EXPECT_EQ(report.find("MISMATCH"), std::string::npos) << report;
}

TEST_F(LoginLoopback, ExistingAccountSendsChecksumsAndEntersTheWorld) {
  for (const char* name : ChecksumFiles) Install.WriteData(name, "\x05\x06\x07\x08");
  Files::WriteAllAtomic(Install.ProgramPath() + "backpic.jpg", BuildJpegEntry(80, 60, 3));
  bool backgroundShown = false, backgroundFreed = false;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == TStage::Login) {
      if (stage.FBackground) backgroundShown = true;
      SubmitLogin(app);
    } else if (stage.FStage == TStage::World && SceneCtrl && !SceneCtrl->FAwaitArrival &&
               Commute->FThrottledQueue.empty() && app.Once("arrived")) {
      // Arrived, and every request went out: the player closes the window.
      backgroundFreed = !stage.FBackground;
      app.CloseWindow();
    }
  });
  const std::string report = Play("existing_account", "hero02", "secret1", player);
  EXPECT_NE(report.find("step 4: got code 116"), std::string::npos) << report;
  EXPECT_NE(report.find("step 5: got code 116"), std::string::npos) << report;
  EXPECT_EQ(player.FStages, (std::vector<int>{0, 1, 3}));
  EXPECT_TRUE(backgroundShown);
  EXPECT_TRUE(backgroundFreed) << "leaving the login straight into the world frees the background";
}

TEST_F(LoginLoopback, WorldOnTheSampleTileMapStartsOffItsRiverThenChangesMap) {
  // The sample tile map 1000; the own man enters it standing in the river.
  for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                           "pic/Mirt_Com.mrg", "pic/Mirt_Com3.mrg", "pic/Mirt_Com5.mrg",
                           "pic/Comt2.Pos", "pic/S02.pak", "dat/WSG.dat", "pic/SceneBG.mrg",
                           "pic/Scene2.mrg"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    Files::ForceDirectories(DataFolder + target.substr(0, 3));
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name),
                                DataFolder + target))
        << name;
  }
  std::vector<uint16_t> maps;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == TStage::Login) SubmitLogin(app);
    if (stage.FStage != TStage::World || !SceneCtrl) return;
    if (maps.empty() || maps.back() != SceneCtrl->FMapNo) maps.push_back(SceneCtrl->FMapNo);
    if (SceneCtrl->FMapNo == 1201 && !SceneCtrl->FAwaitArrival && Commute->FThrottledQueue.empty() &&
        app.Once("arrived"))
      app.CloseWindow();
  });
  const std::string report = Play("world", "hero02", "secret1", player);
  EXPECT_EQ(maps, (std::vector<uint16_t>{1000, 1201}));
  EXPECT_NE(report.find("RESULT: PASS"), std::string::npos) << report;
}

TEST_F(LoginLoopback, RefusedPasswordThenAcceptedThenTakenOver) {
  PlayerApp player([](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage != TStage::Login) return;
    SubmitLogin(app);
    // The refusal's box closed: the focus is back in the account field and
    // the password field is empty. Enter, the right password, Enter.
    if (app.FBoxes.size() == 1 && !stage.FLoginForm->FBusy && app.Once("again")) {
      app.Key(VK_RETURN);
      app.Type("secret1");
      app.Key(VK_RETURN);
    }
  });
  Play("refusals", "test01", "wrongpw", player);
  EXPECT_EQ(player.FBoxes,
            (std::vector<std::string>{"密码错误", "帐号已有人使用，游戏即将结束"}));
  // The client dropped the connection itself: the take-over's box is the
  // only one, and its OK ended the game.
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
}

TEST_F(LoginLoopback, RefusedVersionEndsTheGame) {
  PlayerApp player([](PlayerApp& app) {
    if (StageCtrl->FStage == TStage::Login) SubmitLogin(app);
  });
  Play("version_refused", "test01", "secret1", player);
  EXPECT_EQ(player.FBoxes, std::vector<std::string>{"客户端版本与服务器版本不匹配！"});
}

TEST_F(LoginLoopback, GatewayClosingDuringTheLoginBreaksTheConnection) {
  PlayerApp player([](PlayerApp& app) {
    if (StageCtrl->FStage == TStage::Login) SubmitLogin(app);
  });
  Play("gateway_closes", "test01", "secret1", player);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"server connected broken. type: 12"});
}

TEST_F(LoginLoopback, WorldMessagesOfEveryFamilyShowAndTheClientStaysUp) {
  const std::set<std::string> wanted = {
      GB("<全>") + "Ann: hi",
      GB("系统讯息: hello"),
      GB("使用守护者之烟"),
      GB("你已成功找到") + "Ann" + GB("行踪  但此人正在海外 位置将不会显示于地图"),
      GB("休息失败"),
      GB("施展结果  精回复到") + "5",
  };
  std::set<std::string> seen;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == TStage::Login) SubmitLogin(app);
    if (stage.FStage != TStage::World || !NoteForm) return;
    // The notices scroll by: each is caught while it is on the line.
    for (int32_t i = 0; i < NoteForm->StoredLineCount(); ++i)
      if (wanted.count(NoteForm->StoredLine(i))) seen.insert(NoteForm->StoredLine(i));
    for (const auto& notice : NoteForm->FNotices)
      if (wanted.count(notice.Text)) seen.insert(notice.Text);
    // Everything shown, the battle begun and its request sent: done.
    if (seen.size() == wanted.size() && SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle &&
        Commute->FThrottledQueue.empty() && app.Once("done"))
      app.CloseWindow();
  });
  const std::string report = Play("world_messages", "hero02", "secret1", player);
  EXPECT_EQ(player.FStages, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(seen.size(), wanted.size()) << report;
  EXPECT_TRUE(player.FBoxes.empty());
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
}
