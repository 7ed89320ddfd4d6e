// The headless client against the local test gateway playing
// "characters_on_map": after the world entry the directory and the map learn
// of three characters, one walks, one is placed and leaves, one arrives with
// his escort, and the own nickname changes. The gateway checks that the
// client asks for nothing on the way; this test checks the collection, the
// directory and the notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/wb_noteform.h"
#include "pets/pets.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"
#include "testkit/key_scripted_app.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Logs in, waits for the nickname notice and for ABC to arrive, looks at
// the collection and the directory, then closes the client.
class CharactersPlayer : public KeyScriptedApp {
public:
  bool Seen = false;
  std::vector<int32_t> HeldIds;
  bool BeeInDirectory = true;
  int32_t AbcX = 0, AbcY = 0;
  uint8_t AbcFacing = 0;
  int32_t EscortKind = 0;
  int32_t AbcByName = -2;

  CharactersPlayer() { QueueEnter(); }  // leaves the opening picture

protected:
  void PumpEvents() override {
    ReleaseKey();
    HeadlessApp::PumpEvents();
    GuardAgainstHang();
    if (!StageCtrl || Terminated()) return;
    SubmitLoginOnce();
    if (NicknameNoticeShown()) FNoticeSeen = true;
    if (Seen || !wb_Mans || !PlayerManager || !FNoticeSeen) return;
    const Twb_Man* abc = wb_Mans->FindMan(7001);
    if (!abc || abc->FActionState != Twb_Man::Idle) return;
    Seen = true;
    for (int i = 0; i < wb_Mans->UsedCount; ++i)
      if (const Twb_Man* man = wb_Mans->GetMan(i)) HeldIds.push_back(man->FId);
    BeeInDirectory = PlayerManager->IndexOf(7002) >= 0;
    AbcX = abc->GetX();
    AbcY = abc->GetY();
    AbcFacing = abc->FDirection;
    if (const Twb_Man* arrived = wb_Mans->FindMan(7003); arrived && arrived->FFollower)
      EscortKind = arrived->FFollower->FKind;
    AbcByName = PlayerManager->IndexOfName("abc");
    if (AbcByName >= 0) AbcByName = PlayerManager->GetPlayer(AbcByName)->FId;
    CloseOnce();
  }

private:
  bool FNoticeSeen = false;
  static bool NicknameNoticeShown() {
    if (!NoteForm) return false;
    for (const auto& notice : NoteForm->FNotices)
      if (notice.Text == GB("外号更改为 新外号")) return true;
    return false;
  }
};

TEST(CharactersLoopback, MenAppearWalkAreRenamedAndLeave) {
  ClientInstall install;
  CharactersPlayer player;
  PlayAgainstGateway("characters_on_map", player);
  // The characters and the directory the stage made stay after the
  // client's end; the next test starts without them.
  wb_Mans.reset();
  PlayerManager.reset();
  ASSERT_TRUE(player.Seen);
  EXPECT_EQ(player.HeldIds, (std::vector<int32_t>{1001, 7001, 7003}));
  EXPECT_FALSE(player.BeeInDirectory);
  EXPECT_EQ(player.AbcX, 800);
  EXPECT_EQ(player.AbcY, 400);
  EXPECT_EQ(player.AbcFacing, 6);
  EXPECT_EQ(player.EscortKind, 43001);
  EXPECT_EQ(player.AbcByName, 7001);
}

}  // namespace
