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
#include "world/pets.h"
#include "platform/gb_text.h"
#include "shell/wb_stage_type.h"
#include "testkit/client_install.h"
#include "testkit/key_scripted_app.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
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

// Logs in, notes ABC's speech while it shows, waits for Bee's emote line,
// looks at the directories and the two men, then closes the client.
class DrawnPlayer : public KeyScriptedApp {
public:
  bool Seen = false;
  std::string Speech;
  std::string SectName, SectOfAbc, OrgName, OrgOfAbc;
  int32_t SectMaster = 0, AbcRank = 0;
  uint8_t AbcKind = 0, AbcState = 0, AbcDuel = 0, BeeEmote = 0, BeeFrames = 0;
  int32_t AbcGoodEvil = 0, BeeGoodEvil = 0;

  DrawnPlayer() { QueueEnter(); }  // leaves the opening picture

protected:
  void PumpEvents() override {
    ReleaseKey();
    HeadlessApp::PumpEvents();
    GuardAgainstHang();
    if (!StageCtrl || Terminated()) return;
    SubmitLoginOnce();
    if (Seen || !wb_Mans || !PlayerManager || !FactionManager || !OrgManager) return;
    const Twb_Man* abc = wb_Mans->FindMan(7001);
    if (abc && !abc->FSayText.empty()) Speech = abc->FSayText;
    const Twb_Man* bee = wb_Mans->FindMan(7002);
    if (!abc || !bee || !EmoteLineShown() || !abc->FFightMarkOn) return;
    Seen = true;
    const Twb_Faction* sect = FactionManager->GetFaction(FactionManager->IndexOf(101));
    SectName = sect ? sect->FName : std::string();
    SectMaster = sect ? sect->FMasterId : 0;
    const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(5));
    OrgName = org ? org->FName : std::string();
    AbcRank = org ? org->GetRankOf(7001) : 0;
    SectOfAbc = abc->FPlayer->GetSectName();
    OrgOfAbc = abc->FPlayer->FOrgName;
    AbcKind = abc->FKindFlags;
    AbcState = abc->FStateFlags;
    AbcGoodEvil = abc->FGoodEvil;
    AbcDuel = abc->FFightMarkOn;
    BeeGoodEvil = bee->FGoodEvil;
    BeeEmote = bee->FEmoteOn;
    BeeFrames = bee->FEmoteFrames;
    CloseOnce();
  }

private:
  static bool EmoteLineShown() {
    return NoteForm && NoteForm->RowCount() > 0 &&
           NoteForm->LastStoredLine() == "Bee" + GB("气的满脸通红，一副怒发冲冠的模样。") &&
           NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind == 7;
  }
};

TEST(CharactersLoopback, DirectoriesSpeechEmoteAndDuelMarkerArrive) {
  ClientInstall install;
  DrawnPlayer player;
  PlayAgainstGateway("characters_drawn", player);
  // What the stage made stays after the client's end; the next test starts
  // without it.
  wb_Mans.reset();
  PlayerManager.reset();
  FactionManager.reset();
  OrgManager.reset();
  ASSERT_TRUE(player.Seen);
  EXPECT_EQ(player.SectName, GB("测试派"));
  EXPECT_EQ(player.SectMaster, 7001);
  EXPECT_EQ(player.OrgName, GB("测试帮"));
  EXPECT_EQ(player.AbcRank, 1);
  EXPECT_EQ(player.SectOfAbc, GB("测试派"));
  EXPECT_EQ(player.OrgOfAbc, GB("测试帮"));
  EXPECT_EQ(player.Speech, GB("你好"));
  EXPECT_EQ(player.AbcKind, 3);
  EXPECT_EQ(player.AbcState, 3);
  EXPECT_EQ(player.AbcGoodEvil, 400);
  EXPECT_EQ(player.BeeGoodEvil, -400);
  EXPECT_EQ(player.AbcDuel, 1);
  EXPECT_EQ(player.BeeEmote, 1);
  EXPECT_EQ(player.BeeFrames, 4);
}

}  // namespace
