// The contest invitations end to end: the headless stage on the test clock
// against the local test gateway playing "contest_invitations" on the ring
// map 2807. A spar challenge asks with its countdown and is accepted; a
// role offer opens the role choice, a taken role and the horses' rest are
// noted and the field of racers fills the race table; the role choice's
// Cancel leaves the contest; a press on the
// tournament NPC runs his service, which opens the pop-up, whose choice asks for a group's heroes, and
// the battle start closes it. Frames of the question and the pop-up are
// left in the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/notice_ticker.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/contest_npcs.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/test_paths.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

std::string InvitationsScenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/contest_invitations.json"));
}

class ContestInvitationsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();  // the tournament envoy of the sample map 2807
    GameSet = std::make_unique<Twb_GameSet>();
    MrgWriter grounds;
    grounds.Add("2807", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();
  }
  void TearDown() override {
    if (Zov_SelectNpcRole && MenuHandler) MenuHandler->RemoveForm(Zov_SelectNpcRole.get());
    Zov_SelectNpcRole.reset();
    if (Pop5 && MenuHandler) MenuHandler->RemoveForm(Pop5.get());
    Pop5.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  static bool NoticedIn(const std::string& Gb, int Colour) {
    for (const TTickerNotice& notice : QueuedNotices())
      if (notice.Text == Gb && notice.Colour == Colour) return true;
    return false;
  }
};

}  // namespace

TEST_F(ContestInvitationsLoopback, ASparARoleOfferTheRaceAndThePopup) {
  GatewayProcess gateway(InvitationsScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 2807)) << gateway.Output();

  // The challenge on the ring map.
  ASSERT_TRUE(RunUntil([] { return Dorv_OKCancelForm && !Dorv_OKCancelForm->FPrompt.empty() && Flushed(); }))
      << gateway.Output();
  TDorv_OKCancelForm& question = *Dorv_OKCancelForm;
  EXPECT_EQ(question.FPrompt, GB("Hero邀请你单人切磋，需扣除一张生死帖"));
  EXPECT_EQ(question.FOKButton->FLeft, 100);
  EXPECT_EQ(question.FStartCount, 60);
  WriteFrame("contest_spar_question.png");
  PressMiddle(*question.FOKButton);

  // The role offer, the taken role, the horses' rest and the field.
  ASSERT_TRUE(RunUntil([] { return OwnRole && OwnRole->FRaceRunning == 1 && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(Zov_SelectNpcRole);
  EXPECT_EQ(MenuHandler->FModalForm, Zov_SelectNpcRole.get());
  EXPECT_EQ(Zov_SelectNpcRole->FIndividual, 1);
  EXPECT_EQ(QueuedNotices().empty(), false);
  bool takenNoted = false;
  for (const TTickerNotice& notice : QueuedNotices())
    takenNoted = takenNoted || (notice.Colour == 2 && notice.Text.find(GB("失败,已有人使用")) != std::string::npos);
  EXPECT_TRUE(takenNoted);
  EXPECT_TRUE(NoticedIn(GB("马匹正在休息中..下次开启时间为: 2010/3/1 , 08:05:09"), 0));
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(OwnRole->FRaceFigures[n].Id, n % 2 ? 100020709 : 100020708) << n;
    EXPECT_EQ(OwnRole->FRaceFigures[n].Speed, n + 3) << n;
    EXPECT_EQ(OwnRole->FRaceFigures[n].HorseKind, n) << n;
  }
  // Cancel leaves the contest (9B 13) and lets the window go.
  const std::weak_ptr<const void> roleChoice = Zov_SelectNpcRole->LifeToken();
  PressMiddle(*Zov_SelectNpcRole->FCancelButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Zov_SelectNpcRole);
  EXPECT_TRUE(roleChoice.expired());
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);

  // A press on the tournament NPC runs his service 52: page 0 of the pop-up.
  GameSet->FOptions[64] = 1;  // names shown: the press finds him by his name
  ASSERT_TRUE(PressName(Npc(TournamentEnvoy)));
  ASSERT_TRUE(RunUntil([] { return Pop5 && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(Pop5);
  EXPECT_EQ(Pop5->FPage, 0);
  MenuHandler->FlushQueues();
  WriteFrame("contest_tournament_popup.png");
  Press(Pop5->FLeft + 20, Pop5->FTop + 42 + 25);
  EXPECT_EQ(OwnRole->FContestChoice, 2);
  // Closed by the choice; the battle start closes one opened again.
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Pop5);
  MadeAndRegistered(Pop5).ShowPage(2, 12);
  ASSERT_TRUE(RunUntil([] { return !Pop5 && Flushed(); })) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
