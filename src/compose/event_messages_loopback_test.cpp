// The event messages end to end: the headless stage on the test clock
// against the local test gateway playing "event_messages", the own man (id
// 1001) on map 1000. A siege booking and a paired-practice invitation
// (message 181), the bounty hunter's licence (116), a character firework
// over the own man (177) and a ball-card trade (151) arrive; the player
// answers the two questions and the gateway checks every request's bytes.
// Frames of the firework's burst and of the trade window are left in the
// build folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/mmxutil.h"
#include "events/lottery_words.h"
#include "events/map_shows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

std::string EventMessagesScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/event_messages.json"));
}

class EventMessagesLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
  }
  // The sparks' and the written fireworks' pictures, before the picture
  // cache is made.
  void BeforeCoreWindows() override {
    Files::ForceDirectories(DataFolder + "pic");
    for (const char* name : {"pic/menu9.mrg", "pic/mask.mrg"})
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name),
                                  DataFolder + "pic\\" + std::string(name + 4)))
          << name;
    WindowLoopback::BeforeCoreWindows();
  }
  void TearDown() override {
    if (ChangeWordForm && MenuHandler) MenuHandler->RemoveForm(ChangeWordForm.get());
    ChangeWordForm.reset();
    for (auto& slot : CharFireworks.FLaunchers) slot.reset();
    CharFireworks.FActive = 0;
    WindowLoopback::TearDown();
  }
  static bool Asked(const std::string& Prompt) {
    return OKCancelForm && OKCancelForm->FVisible && OKCancelForm->FPrompt == Prompt;
  }
};

TEST_F(EventMessagesLoopback, BookingInvitationLicenceFireworkAndCardTrade) {
  GatewayProcess gateway(EventMessagesScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();

  // The booking's slot 7 is the second time of the day; Lin asks to
  // practise together and OK agrees.
  ASSERT_TRUE(RunUntil([] { return Asked("Lin" + GB("想与你一起修练合体武功，你愿意吗？")); })) << gateway.Output();
  EXPECT_TRUE(Noticed("16:00°17:30  预定成功"));
  PressMiddle(*OKCancelForm->FOKButton);

  // The licence with its full charges, a firework of 40 letters over the
  // own man opening with 16 sparks, and Lin's trade request.
  ASSERT_TRUE(RunUntil([] { return Asked("Lin" + GB("想与你换彩球卡，是否同意？")); })) << gateway.Output();
  EXPECT_TRUE(Noticed("您已成功领取赏金猎人执照"));
  EXPECT_EQ(OwnRole->CountItem(40147), 1);
  ASSERT_TRUE(ParticleSystem && CharFireworks.FLaunchers[1]);
  EXPECT_EQ(ParticleSystem->FCount, 16);
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FStyle, 2);
  // Frames of 20 ms until the letters' shells are in place, then a second.
  const auto showFrame = [this] {
    TickClock += 20;
    ParticleSystem->Update();
    Frame();
    ParticleSystem->Paint(MapCtrl->FViewLeft, MapCtrl->FViewTop);
  };
  for (int n = 0; n < 2000 && CharFireworks.FLaunchers[1] && CharFireworks.FLaunchers[1]->FArrived == 0; ++n) showFrame();
  ASSERT_TRUE(CharFireworks.FLaunchers[1]);
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FArrived, 1);
  for (int n = 0; n < 50; ++n) showFrame();
  WriteSurfacePng(FFrame, false, TestBuildDir() + "event_text_firework.png");

  // OK enters the trade: the counts that follow fill the trade window.
  PressMiddle(*OKCancelForm->FOKButton);
  EXPECT_EQ(BallCardTradeMode, 1);
  ASSERT_TRUE(RunUntil([] { return ChangeWordForm && ChangeWordForm->FOwned[1] == 3; })) << gateway.Output();
  EXPECT_EQ(ChangeWordForm->FOwned[4], 1);
  EXPECT_EQ(ChangeWordForm->FOwned[0], 0);
  WriteFrame("event_word_trade.png");
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  BallCardTradeMode = 0;
}

}  // namespace
