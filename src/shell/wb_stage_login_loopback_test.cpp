// The headless client against the local test gateway, through the login,
// the password setup, character creation and into the world, and through
// the refusals: each test plays one scenario of devtools/gateway/scenarios
// while a scripted player works the client's windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "net/wb_commute.h"
#include "scene/wb_scene.h"
#include "platform/app.h"
#include "platform/clock.h"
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
#include "testkit/picture_writer.h"

namespace {


// The scripted player: after every pump of events it looks at the client
// and acts as a player would at that point of the scenario.
class PlayerApp : public HeadlessApp {
public:
  using Step = std::function<void(PlayerApp&)>;
  explicit PlayerApp(Step Player) : FPlayer(std::move(Player)) {
    AppEvent key;
    key.AtMs = 100;
    key.What = AppEvent::KeyDown;
    key.Key = VK_RETURN;
    Script(key);  // leaves the opening picture
  }
  // Queues an event for the next pump.
  void Inject(AppEvent Event) {
    Event.AtMs = 0;
    Script(Event);
  }
  void CloseWindow() {
    AppEvent close;
    close.What = AppEvent::Close;
    Inject(close);
  }

  std::vector<int> FStages;  // the stages seen, in order
  bool FDone = false;        // the scenario's last observation was made

protected:
  void PumpEvents() override {
    HeadlessApp::PumpEvents();
    if (!StageCtrl) return;
    if (FStages.empty() || FStages.back() != StageCtrl->FStage) FStages.push_back(StageCtrl->FStage);
    FPlayer(*this);
  }

private:
  Step FPlayer;
};

class LoginLoopback : public ::testing::Test {
protected:
  // Runs the client on the scenario with the launcher's account and password;
  // answers the gateway's report.
  std::string Play(const std::string& Scenario, const std::string& Account, const std::string& Password,
            PlayerApp& Player) {
    const std::string json = GatewayScenario(Scenario);
    EXPECT_FALSE(json.empty()) << Scenario;
    GatewayProcess gateway(json, 30);
    EXPECT_GT(gateway.Port(), 0) << gateway.Output();
    if (gateway.Port() <= 0) return "";
    Clock* installClock = SetClock(nullptr);  // real time: the gateway runs in it
    const std::vector<std::string> args = {"-gwsip",   "127.0.0.1", "-gwsport",
                                           std::to_string(gateway.Port()),
                                           "-account", Account,     "-password", Password};
    EXPECT_EQ(RunApplication(Player, args), 0);
    SetClock(installClock);
    EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
    EXPECT_FALSE(StageCtrl) << "the main form's end freed the stage controller";
    return gateway.Output();
  }

  ClientInstall Install;
  ScopedMessageRecorder Boxes;
};

// The login window as the player submits it: the launcher filled both fields.
void SubmitLogin() {
  Twb_LoginForm* form = StageCtrl->FLoginForm.get();
  if (form && form->FVisible && !form->FBusy) form->Submit();
}

}  // namespace

TEST_F(LoginLoopback, NewAccountSetsPasswordsCreatesACharacterAndEntersTheWorld) {
  bool noticeSeen = false;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == 1) {
      SubmitLogin();
      Twb_DarkCodeForm* setup = stage.FDarkCodeForm.get();
      if (setup && setup->FVisible && !setup->FSubmitted) {
        const char* texts[4] = {"newpass1", "newpass1", "second1", "second1"};
        for (int i = 0; i < 4; ++i) setup->FEdits[i]->FText = texts[i];
        setup->Submit();
      }
    } else if (stage.FStage == 2) {
      // The new base attributes of message 90 have arrived.
      Twb_NewRoleForm& form = *stage.FNewRoleForm;
      if (form.FSubmitted || form.FAttrBase[6] != 0x1A) return;
      form.ChoosePlace(120, 522);
      form.FNameEdit->FText = "Hero";
      form.FNicknameEdit->FText = "Brave";
      for (int i = 0; i < 5; ++i) form.AttrPlus(0);
      form.Submit();
    } else if (stage.FStage == 3 && NoteForm && !noticeSeen) {
      for (const auto& line : NoteForm->FLines)
        if (line.Text == GB("系统讯息: hello") && line.Kind == 12) noticeSeen = true;
      if (noticeSeen) app.CloseWindow();
    }
  });
  Play("new_account", "test01", "secret1", player);
  EXPECT_EQ(player.FStages, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(noticeSeen);
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
}

TEST_F(LoginLoopback, ExistingAccountSendsChecksumsAndEntersTheWorld) {
  for (const char* name : ChecksumFiles) Install.WriteData(name, "\x05\x06\x07\x08");
  Files::WriteAllAtomic(Install.ProgramPath() + "backpic.jpg", BuildJpegEntry(80, 60, 3));
  bool backgroundShown = false, backgroundFreed = false;
  PlayerApp player([&](PlayerApp& app) {
    Twb_StageCtrl& stage = *StageCtrl;
    if (stage.FStage == 1) {
      if (stage.FBackground) backgroundShown = true;
      SubmitLogin();
    } else if (stage.FStage == 3 && !app.FDone && SceneCtrl && !SceneCtrl->FMapChanging &&
               Commute->FThrottledQueue.empty()) {
      // Arrived, and every request went out: the player closes the window.
      backgroundFreed = !stage.FBackground;
      app.FDone = true;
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

TEST_F(LoginLoopback, RefusedPasswordThenAcceptedThenTakenOver) {
  int submits = 0;
  PlayerApp player([&](PlayerApp&) {
    Twb_StageCtrl& stage = *StageCtrl;
    Twb_LoginForm* form = stage.FLoginForm.get();
    if (stage.FStage != 1 || !form || form->FBusy) return;
    // After the refusal's box the password field is empty: type the right one.
    if (submits == 1) form->FPasswordEdit->FText = "secret1";
    form->Submit();
    ++submits;
  });
  Play("refusals", "test01", "wrongpw", player);
  EXPECT_EQ(submits, 2);
  EXPECT_EQ(Boxes.Utf8Texts,
            (std::vector<std::string>{"密码错误", "帐号已有人使用，游戏即将结束"}));
}

TEST_F(LoginLoopback, RefusedVersionEndsTheGame) {
  PlayerApp player([](PlayerApp&) {
    if (StageCtrl->FStage == 1) SubmitLogin();
  });
  Play("version_refused", "test01", "secret1", player);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"客户端版本与服务器版本不匹配！"});
}

TEST_F(LoginLoopback, GatewayClosingDuringTheLoginBreaksTheConnection) {
  PlayerApp player([](PlayerApp&) {
    if (StageCtrl->FStage == 1) SubmitLogin();
  });
  Play("gateway_closes", "test01", "secret1", player);
  EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"server connected broken. type: 12"});
}
