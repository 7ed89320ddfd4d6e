// A feature registers its own NPC service and its own sub-code of a shared
// message the way every owning folder does, into the tables the running
// client composed, and the client reaches them by its usual paths: a map
// effect of type 19 and the receive drain. Nothing outside this file knows
// of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/errors.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/service_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

namespace {

class OwnerRegistration : public ServiceFixture {
protected:
  void Receive(int32_t Code, const std::string& Body) {
    Commute->FRecvCodes.push_back(Code);
    Commute->FRecvBodies.push_back(Body);
  }
  // The error log's text, all of its files.
  std::string ErrorLogText() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind("ErrorLog_", 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
      }
    return text;
  }
  TempFolder Logs;
};

TEST_F(OwnerRegistration, AServiceOfItsOwnIsReachedByTheMapEffect) {
  ServiceTable& services = SceneCtrl->FServices->Npc;
  std::vector<int32_t> reached;
  services.SetOwner("feature");
  services.Register(2, "FakeService", [&reached](const TServiceCall& Call) {
    reached.push_back(Call.Effect.NumB);
    return TEffectEnd::Waits;
  });
  EXPECT_EQ(Service(2), 2) << "the fake service waits: the effect behind it stays";
  EXPECT_EQ(reached, std::vector<int32_t>{2});
  EXPECT_EQ(services.Entry(2).Owner, "feature");
  // A number that has its service already cannot be taken.
  EXPECT_THROW(services.Register(2, "FakeService", [](const TServiceCall&) { return TEffectEnd::Now; }),
               Exception);
  EXPECT_THROW(services.Register(0, "Service0", [](const TServiceCall&) { return TEffectEnd::Now; }),
               Exception);
  EXPECT_THROW(SceneCtrl->FServices->Event.Register(99, "Below", [](const TServiceCall&) {
    return TEffectEnd::Now;
  }), Exception);
}

TEST_F(OwnerRegistration, ASubCodeOfItsOwnIsReachedByTheDrainAndItsFailureLoggedOnce) {
  ScopedWorkingFolder folder(Logs.Native());
  InitShellLogs();
  SubcodeTable& message93 = StageCtrl->FReceiveTable->Subcodes(93);
  std::vector<std::string> bodies;
  message93.Register(200, 200, "FakeNotice", [&bodies](Twb_StageCtrl&, uint8_t Code, const std::string& Body) {
    bodies.push_back(std::to_string(Code) + ":" + Body);
  });
  SubcodeTable& pairs = message93.Split(201, "FakePairs");
  pairs.Register(7, 7, "FakeFailure", [&bodies](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    bodies.push_back("failing " + Body.substr(1));
    throw ERangeError("short body");
  });
  EXPECT_THROW(message93.Register(2, 2, "Taken", [](Twb_StageCtrl&, uint8_t, const std::string&) {}),
               Exception)
      << "the effect answers' sub-code has its owner";

  Receive(93, "\xC8" "a");
  Receive(93, "\xC9\x07" "b");
  Receive(93, "\xC9\x08" "c");  // a second byte nobody registered
  Receive(93, "\xC8" "d");
  StageCtrl->DrainMessages();
  EXPECT_EQ(bodies, (std::vector<std::string>{"93:\xC8" "a", "failing \x07" "b", "93:\xC8" "d"}));
  const std::string log = ErrorLogText();
  FreeShellLogs();
  const std::string line = "receive code 93, sub-code 201/7, handler FakeFailure failed: short body";
  ASSERT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("sub-code 201/8"), std::string::npos) << "a message without a handler is no failure";
}

}  // namespace
