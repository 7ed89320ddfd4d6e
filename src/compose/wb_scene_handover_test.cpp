// The effects that hand the player over: the mini-game kinds of an effect's
// number, the scripted battle's refusals and request, the shop, the study,
// the practice and the dice game.
#include <gtest/gtest.h>

#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "games/action/tul_CarveBee.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/sect_constants.h"
#include "skills/windows/StudyWugon.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/request_table.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "trade/shop.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

class Handover : public EffectFixture {
protected:
  Handover() { MiniGameWon = 5; }
  ~Handover() override {
    StudyWugon.reset();
    if (MenuHandler) MenuHandler->FlushQueues();
    MenuHandler.reset();
    MirtStore.reset();
    MouseCursor.reset();
    CarveBee.reset();
    DZ.reset();
  }
  void SetSect(uint16_t Sect) { PlayerRecord(1001).FSectId = Sect; }
  void Learn(uint16_t Art, uint16_t Level) {
    TWugonSlot& slot = OwnRole->FArts[OwnRole->FArtCount++];
    slot.Id = Art;
    slot.Level = Level;
  }
  // Runs one effect of Row from Source; answers whether it still waits.
  bool Run(const TMirt_Effect& Row, const TEffectSource& Source = {}) {
    AddRow(++FEvent, Row);
    Fire(FEvent, Source);
    Tick();
    return SceneCtrl->FEffectBusy == 1;
  }
  int32_t FEvent = 0;
};

TEST_F(Handover, MiniGameKindsOfTheEffectNumbers) {
  struct Case {
    uint16_t Sect;
    uint16_t Art, Level;  // an art the own character knows, 0 none
    int32_t Number;
    uint8_t Type;
    int32_t Kind;
    std::string Notice;  // GB
  };
  const std::string noArt = GB("你没有") + GB("武功");
  const Case cases[] = {
      {32, 3202, 45, 7, 18, 6, ""},
      {32, 3202, 20, 7, 18, -1, GB("等级不足")},
      {32, 3202, 60, 7, 18, -1, GB("等级不符")},
      {32, 3202, 91, 7, 18, -1, GB("等级不符")},
      {32, 3202, 85, 7, 18, 6, ""},
      {32, 3202, 0, 7, 18, 6, ""},
      {32, 0, 0, 7, 18, -1, noArt},
      {11, 0, 0, 7, 18, -1, GB("你不是") + GetSectName(32) + GB("弟子")},
      {19, 0, 0, 4, 18, -1, noArt},
      {19, 1904, 1, 4, 18, 2, ""},
      {36, 0, 0, 4, 18, 2, ""},
      {11, 0, 0, 4, 18, -1,
       GB("你不是") + GetSectName(19) + GB("或") + GetSectName(25) + GB("或") + GetSectName(36) + GB("弟子")},
      {11, 0, 0, 5, 26, 4, ""},
      {20, 0, 0, 5, 18, -1,
       GB("你不是") + GetSectName(11) + GB("或") + GetSectName(12) + GB("或") + GetSectName(15) + GB("或") +
           GetSectName(32) + GB("或") + GetSectName(36) + GB("或") + GetSectName(19) + GB("或") +
           GetSectName(26) + GB("或") + GetSectName(33) + GB("弟子")},
      {11, 0, 0, 5, 18, -1, noArt},
      {33, 0, 0, 5, 18, 4, ""},
      {25, 2503, 3, 6, 18, 5, ""},
      {33, 0, 0, 8, 18, 7, ""},
      {0, 0, 0, 0, 18, 1, ""},   {0, 0, 0, 1, 18, -1, ""},  {0, 0, 0, 2, 18, 3, ""},
      {0, 0, 0, 3, 18, -1, ""},  {0, 0, 0, 9, 18, 8, ""},   {0, 0, 0, 10, 18, 9, ""},
      {0, 0, 0, 11, 18, 11, ""}, {0, 0, 0, 18, 18, 18, ""}, {0, 0, 0, 35, 18, 35, ""},
      {0, 0, 0, 36, 18, -1, ""}, {0, 0, 0, 46, 18, 46, ""}, {0, 0, 0, 50, 18, -1, ""},
      {0, 0, 0, 52, 18, 52, ""}, {0, 0, 0, 55, 18, -1, ""}, {0, 0, 0, 60, 18, 60, ""},
      {0, 0, 0, 61, 18, -1, ""},
  };
  for (const Case& c : cases) {
    NoteForm->FNotices.clear();
    OwnRole->FArtCount = 0;
    SetSect(c.Sect);
    if (c.Art) Learn(c.Art, c.Level);
    EXPECT_EQ(MiniGameKindOfEffect(c.Number, c.Type), c.Kind) << c.Sect << " " << c.Number;
    const std::vector<std::string> want = c.Notice.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.Notice};
    EXPECT_EQ(Notices(), want) << c.Sect << " " << c.Number;
  }
}

TEST_F(Handover, AMiniGameEffectStartsTheGameAndWaits) {
  TMirt_Effect row = Row(18);
  row.NumB = 10;
  EXPECT_TRUE(Run(row));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 9u);
  EXPECT_TRUE(CarveBee);
  EXPECT_EQ(MiniGameWon, 0);
  EXPECT_EQ(NoteForm->FDisplayMode, 1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("8A 0F")}));
  // In the reserved id range nothing starts.
  SceneCtrl->EndMiniGame();
  TakeRequests();
  wb_Mans->MyRole->FId = 300;
  EXPECT_FALSE(Run(row));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(Handover, AMiniGameEffectHidesTheChatHistory) {
  ToolkitHarness screen;
  NoteForm->AddChatLine("world", 1, -1, false);
  const auto historyInked = [&] {
    screen.Back.Fill(0);
    NoteForm->Paint();
    const int32_t x0 = NoteForm->FLeft + NoteForm->FTextLeft, y0 = NoteForm->FTop + 32;
    for (int32_t y = y0; y < y0 + NoteForm->FLineHeight; ++y)
      for (int32_t x = x0; x < x0 + 5 * NoteForm->FCharWidth; ++x)
        if (screen.Pixel(x, y) != 0) return true;
    return false;
  };
  ASSERT_TRUE(historyInked());
  TMirt_Effect row = Row(18);
  row.NumB = 10;
  EXPECT_TRUE(Run(row));
  EXPECT_FALSE(historyInked());
}

TEST_F(Handover, AScriptedBattleIsReportedAndRequestedOnlyByALeaderOrALoner) {
  DZ = std::make_unique<TDZ>();
  TMirt_Effect row = Row(2);
  row.FBattle.FBattleId = 0;
  // A member who is not the leader: no notice, no battle.
  PutTeam(7, {1001});
  EXPECT_FALSE(Run(row));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(SceneCtrl->FBattlePending, 0);
  GroupManager->Clear();
  // Alone: the effect report, then the battle request; the effect waits.
  SceneCtrl->FMapNo = 1801;
  EXPECT_TRUE(Run(row));
  EXPECT_EQ(SceneCtrl->FBattlePending, 1);
  const std::vector<std::string> requests = TakeRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0][0], 'o');
  // The own man stops where he stands before the battle and reports it.
  EXPECT_EQ(requests[1].substr(0, 2), Hex("07 01"));
  // '0', target 0, start kind 1, start flag 1, target kind 0, the sea
  // ground (kind 8, 990200), sides 0 and 0, the seed, row 1, no creature.
  std::string want = Hex("30 00 00 00 00 01 01 00 08 00 00 F8 1B 0F 00");
  want += std::string(reinterpret_cast<const char*>(&DZ->FBattleSeed), 4);
  want += Hex("01 00 00 00");
  EXPECT_EQ(requests[2], want);
  // The end of the battle ends the effect.
  DZ->EndBattle();
  EXPECT_EQ(SceneCtrl->FBattlePending, 0);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
}

TEST_F(Handover, StudyOfTheReadingMasterHoldsOnlyReading) {
  EXPECT_FALSE(Run(Row(15), Npc(70, 39032, "先生")));
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FTeachNames, std::vector<std::string>{GB("读书识字")});
  EXPECT_EQ(StudyWugon->FTeachIds, std::vector<int32_t>{55555});
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, std::vector<int32_t>{100});
  EXPECT_EQ(StudyWugon->FTeacherId, 39032u);
  // A second study while the window is open opens nothing.
  StudyWugon->FTeachNames.clear();
  EXPECT_FALSE(Run(Row(15), Npc(71, 39032, "先生")));
  EXPECT_TRUE(StudyWugon->FTeachNames.empty());
}

TEST_F(Handover, PracticeShopAndDiceWait) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  TMirt_Effect practice = Row(20);
  practice.NumB = 2;
  EXPECT_TRUE(Run(practice));
  EXPECT_EQ(MouseCursor->FShape, 15);
  EXPECT_TRUE(MouseCursor->FLocked);
  EXPECT_EQ(SceneCtrl->FTimedAction, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("修练中........")});
  SceneCtrl->EndEffect();
  TMirt_Effect shop = Row(10);
  shop.NumB = 0x0123;
  EXPECT_TRUE(Run(shop));
  EXPECT_TRUE(MirtStore);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("09 23 01")});
  SceneCtrl->EndEffect();
  EXPECT_TRUE(Run(Row(25)));
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("7D 01")});
}

TEST_F(Handover, ScriptedBattleRefusalsWithTheirNotices) {
  DZ = std::make_unique<TDZ>();
  TMirt_Effect row = Row(2);
  // The sect contest's NPC outside the sign-up time.
  SetSect(21);
  EXPECT_FALSE(Run(row, Npc(70, 5, "门派比武")));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前非报名时间")});
  NoteForm->FNotices.clear();
  // A team leader must break the team up for battle 46099 only.
  SetSect(0);
  PutTeam(1001, {7});
  row.FBattle.FBattleId = 46099;
  EXPECT_FALSE(Run(row));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请解散队伍")});
  EXPECT_TRUE(TakeRequests().empty());
  row.FBattle.FBattleId = 0;
  EXPECT_TRUE(Run(row));
}

TEST_F(Handover, StudyOfAnNpcListsTheArtsItTeaches) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  const TEffectSource master = Npc(70, 2001, "师父");
  Twb_NPC& npc = *NPCManager->FindByNumber(70);
  npc.FArts[2] = {100, 9};    // not a teaching entry
  // The NPC table holds the study window's own numbering: 8014 stays the
  // row 8014, and its request carries the server's 8015.
  npc.FArts[3] = {8014, 50};
  npc.FArts[9] = {1103, 20};
  npc.FArts[15] = {1208, 30};
  EXPECT_FALSE(Run(Row(15), master));
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{8014, 1103, 1208}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{50, 20, 30}));
  EXPECT_EQ(StudyWugon->FTeacherId, 2001u);
  // The own man's stop report, then the busy switch.
  EXPECT_EQ(TakeRequests().back(), Hex("24 05 02"));
  FakeMsgSenderGame game;  // the request builder sees the study window
  game.StudyWindow = true;
  OwnRole->FLearnPoints = 10;
  OwnRole->FJing = 80;
  const int32_t x = StudyWugon->FLeft + 150, y = StudyWugon->FTop + 185;
  auto press = [&] {
    MenuHandler->MouseMove(0, x, y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  };
  press();
  TickClock += 600;
  press();
  MenuHandler->DblClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("5E D1 07 4F 1F 01 00")});  // '^' 2001, 8015, 1
  // In a team, or unconscious, nothing opens.
  StudyWugon.reset();
  OwnRole->FStates[9] = 1;
  EXPECT_FALSE(Run(Row(15), master));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("昏迷中......")});
  OwnRole->FStates[9] = 0;
  GroupManager->CreateGroup(1001, "t");
  EXPECT_FALSE(Run(Row(15), master));
  EXPECT_FALSE(StudyWugon);
}

}  // namespace
