/*
 * Plays the client with scripted keys against a local gateway process. Keys wait in a queue, and
 * ReleaseKey passes them to the application one by one as the count of presented frames changes.
 * The login, close and hang checks keep their own state, so they can be called over and over while
 * the client runs.
 */
#include "testkit/key_scripted_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"

void KeyScriptedApp::QueueEnter() {
  for (AppEvent::Kind kind : {AppEvent::KeyDown, AppEvent::KeyUp}) {
    AppEvent e;
    e.What = kind;
    e.Key = VK_RETURN;
    FKeys.push_back(e);
  }
}

int32_t KeyScriptedApp::Frames() const {
  const Display* display = LastDisplay();
  return display ? static_cast<const HeadlessDisplay*>(display)->PresentCount() : 0;
}

void KeyScriptedApp::ReleaseKey() {
  // FReleasedAt starts at 0, so nothing goes in before the first presented frame. Two Enters are
  // four events and need four different frame counts.
  if (FKeys.empty() || Frames() == FReleasedAt) return;
  FReleasedAt = Frames();
  AppEvent e = FKeys.front();
  FKeys.pop_front();
  Script(e);
}

void KeyScriptedApp::GuardAgainstHang() {
  const uint64_t now = CurrentClock().MonotonicMs();
  // Zero means not started: the first call sets the start, and the limit of 360,000 ms runs from
  // there.
  if (FBegin == 0) FBegin = now;
  if (now - FBegin < 6 * 60 * 1000 || HangGuard) return;
  HangGuard = true;
  Terminate();
}

void KeyScriptedApp::SubmitLoginOnce() {
  if (FLoginSent || !StageCtrl || StageCtrl->FStage != TStage::Login || !StageCtrl->FLoginForm ||
      !StageCtrl->FLoginForm->FVisible)
    return;
  FLoginSent = true;
  QueueEnter();
  QueueEnter();
}

void KeyScriptedApp::CloseOnce() {
  if (FClosing) return;
  FClosing = true;
  AppEvent e;
  e.What = AppEvent::Close;
  Script(e);
}

void PlayAgainstGateway(const char* Name, KeyScriptedApp& Player) {
  const std::string json = GatewayScenario(Name);
  ASSERT_FALSE(json.empty());
  GatewayProcess gateway(json);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  // The clock is swapped only after the ASSERT checks, which return early, so a failed start
  // cannot leave it replaced.
  Clock* installClock = SetClock(nullptr);
  const std::vector<std::string> args = {"-gwsip",   "127.0.0.1", "-gwsport",
                                         std::to_string(gateway.Port()),
                                         "-account", "hero02",    "-password", "secret1"};
  EXPECT_EQ(RunApplication(Player, args), 0);
  SetClock(installClock);
  EXPECT_FALSE(Player.HangGuard);
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
