// The command menu: the cells and their codes, the countdown, the drag onto
// the panel, the common refusals of RunCommand and the chat, team and emote
// commands.
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testkit/sect_battle_fixture.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/b_MusicCtrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// RemapCommand splits a code into its thousands and a cell index and looks the index up in the
// tab's table: 8019 has index 19, whose entry is 21, giving 8021. The result must not be remapped
// again, because a command number can itself be a valid cell code: 8012 becomes 8019, and a second
// pass would turn that into 8021.
TEST_F(CommandMenu, CellsRemapAndTheBarsOwnCodes) {
  // Tab 6 cell 19 and the item use's 8019 both reach 8021; cell 12 runs 8019.
  EXPECT_EQ(M().CellCommand(6, 19), 8019);
  EXPECT_EQ(Twb_CommandForm::RemapCommand(8019), 8021);
  EXPECT_EQ(Twb_CommandForm::RemapCommand(8012), 8019);
  // The bar keeps 3020 and 3021 for tab-3 cells 10 and 11; they run nothing.
  EXPECT_EQ(M().CellCommand(3, 10), 3020);
  // Index 20 is past the twelve entries of the tab 3 table, so the result is -1, which RunCommand
  // drops before the refusals are checked.
  EXPECT_EQ(Twb_CommandForm::RemapCommand(3020), -1);
  EXPECT_EQ(Twb_CommandForm::RemapCommand(3010), 3010);
  // The tab 2 table follows the index up to 20 and then jumps: index 21 holds 24.
  EXPECT_EQ(Twb_CommandForm::RemapCommand(2021), 2024);
  // The tab 2 table has 31 entries, so index 30 is the last valid one and 31 is the first to give
  // -1.
  EXPECT_EQ(Twb_CommandForm::RemapCommand(2031), -1);
  // Codes outside the 2000, 3000 and 8000 groups come back unchanged.
  EXPECT_EQ(Twb_CommandForm::RemapCommand(4005), 4005);
  // A game master sees 13 cells on tab 1.
  EXPECT_EQ(Twb_CommandForm::TabCellCount(1), 12);
  OwnRole->FGameMaster = 1;
  EXPECT_EQ(Twb_CommandForm::TabCellCount(1), 13);
  EXPECT_EQ(M().CellCommand(1, 12), 1012);
}

TEST_F(CommandMenu, NamesWithoutBlanks) {
  // An empty name is refused as well, and a tab counts as a blank. The last case puts the blank
  // after a GB-encoded character, where it must still be found.
  const struct {
    std::string Name;
    bool Fine;
  } cases[] = {{"", false}, {"ab", true}, {"a b", false}, {"a\tb", false},
               {GB("张三"), true}, {GB("张") + " ", false}};
  for (const auto& c : cases) EXPECT_EQ(Twb_CommandForm::IsNameWithoutBlanks(c.Name), c.Fine) << c.Name;
}

TEST_F(CommandMenu, AClickRunsSixFramesLaterWithTheMenuHiddenAndASecondRestarts) {
  M().SetVisible(true);
  M().TabClicked(4);
  M().ButtonDown(0, 0);
  for (int i = 0; i < 3; ++i) Frame();
  M().ButtonDown(1, 0);  // restarts with emote 1
  // Five frames after the second press are eight after the first. Had the first countdown kept
  // running, the menu would already be hidden here.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(M().FVisible);
  EXPECT_EQ(MouseCursor->FShape, 0);
  Frame();
  EXPECT_FALSE(M().FVisible);
  // The emote is that of the second press, so the restart replaced the pending command instead of
  // queueing another. Cursor shape 7 is the emote's target pick, which has now begun.
  EXPECT_EQ(M().FEmoteCode, 1);
  EXPECT_EQ(MouseCursor->FShape, 7);
}

// The music command's cell, pressed with the mouse: six frames later the
// music window is shown, in front and modal.
TEST_F(CommandMenu, TheMusicCellShowsTheMusicWindow) {
  PressCommandCell(6, 8020);
  // ASSERT leaves the test on a null pointer, since the next line dereferences it.
  ASSERT_NE(SetBackMusicForm, nullptr);
  EXPECT_TRUE(SetBackMusicForm->FVisible);
  EXPECT_EQ(MenuHandler->FModal, 1);
  TB_SetBackMusicForm::Close();
  MenuHandler->FlushQueues();
}

TEST_F(CommandMenu, AScrolledTabsEmptyCellIsNotHit) {
  M().SetVisible(true);
  M().TabClicked(2);
  M().FScrollBar->SetPosition(1);
  M().ScrollChanged();
  // The first rows are kept per tab from index 0, so tab 2 is entry 1. With eight cells to a row,
  // visible row 3 plus first row 1 is row 4, which starts at cell 32.
  EXPECT_EQ(M().FFirstRow[1], 1);
  // Row 3 of the scrolled tab 2 holds cells 32-39: none exist.
  Twb_CommandButton& cell = *M().FButtons[0 * Twb_CommandForm::Rows + 3];
  const TRect r = cell.ScreenRect();
  MenuHandler->FMouseX = r.Left + 5;
  MenuHandler->FMouseY = r.Top + 5;
  // The hover is emptied first, so that a hit found afterwards can only come from this paint pass.
  MenuHandler->FHovered = THoveredRef();
  M().PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(cell.FPicture, -1);
  EXPECT_FALSE(MenuHandler->FHovered.Is(&cell));
  // Row 2 is cells 24-31: 24 is there.
  Twb_CommandButton& shown = *M().FButtons[0 * Twb_CommandForm::Rows + 2];
  // The tag holds the cell's code, not the command it runs: 2024 would be remapped to 2033.
  EXPECT_EQ(shown.FTag, 2024);
}

TEST_F(CommandMenu, ADragOntoAPanelCellStaysThereElsewhereTheNextFreePlace) {
  Twb_CommandButton& button = *M().FButtons[0];
  button.FTag = 2001;
  button.FPicture = 114;
  Twb_TagButton* cell = ControlForm->FCommandCells[3];
  // A drop on a panel cell has to change two places, the cell's own code and the saved page in the
  // game settings.
  M().ButtonDropped(&button, THoveredRef(cell));
  EXPECT_EQ(cell->FCode, 2001);
  EXPECT_EQ(GameSet->FCommandPages[0][3], 2001);
  // Place 3 keeps its 2001 and the others become -1, so place 0 is the first free one. The second
  // drop lands there although the page already holds the same code.
  for (int16_t& code : GameSet->FCommandPages[0]) code = code == 2001 ? code : -1;
  M().ButtonDropped(&button, THoveredRef());
  EXPECT_EQ(GameSet->FCommandPages[0][0], 2001);
}

// The common refusals, the first that applies winning.
TEST_F(CommandMenu, RefusalsInTheirOrder) {
  struct Case {
    const char* Name;
    // The fixture is passed in because some cases change its member Own; the other cases reach
    // their state through globals.
    std::function<void(CommandMenu&)> Set;
    int32_t Code;
    const char* Notice;  // nullptr: refused without a word
    bool Runs;           // the emote pick starts (codes 4000-4025)
  };
  // Most cases use 4001, whose success shows in the cursor shape. The merchant case needs 2008,
  // because 4001 is not among the commands refused to merchants. Values on both sides of a limit
  // are paired: scene 15934 lies in the gap between two refused ranges, and state 9 refuses at 71
  // but not at 70.
  const Case cases[] = {
      {"quiz", [](CommandMenu&) { OwnRole->FInQuizEvent = 1; }, 4001, "「智力大挑战活动尚未结束」", false},
      {"sect battle", [](CommandMenu&) { OpenSectBattleWindow(); }, 4001, nullptr, false},
      {"scene 1742", [](CommandMenu&) { SceneCtrl->FMapNo = 1742; }, 4001, "特殊场景不能使用此指令", false},
      {"scene 15934", [](CommandMenu&) { SceneCtrl->FMapNo = 15934; }, 4001, nullptr, true},
      {"scene 15935", [](CommandMenu&) { SceneCtrl->FMapNo = 15935; }, 4001, "特殊场景不能使用此指令", false},
      {"table map", [](CommandMenu&) { SceneCtrl->FMapNo = 17050; }, 4001, nullptr, false},
      {"leap", [](CommandMenu& T) { T.Own->FActionState = 4; }, 4001, "轻功跳跃中,不得使用此指令", false},
      {"modal", [](CommandMenu&) { MenuHandler->FModal = 1; }, 4001, nullptr, false},
      {"art preview", [](CommandMenu&) { SceneCtrl->FSceneMode = TSceneMode::ArtPreview; }, 4001, nullptr, false},
      {"mini-game", [](CommandMenu&) { SceneCtrl->FSceneMode = TSceneMode::MiniGame; }, 4001, nullptr, false},
      {"battle", [](CommandMenu&) { SceneCtrl->FSceneMode = TSceneMode::Battle; }, 4001, "战斗中，不得执行本指令", false},
      {"unconscious", [](CommandMenu&) { OwnRole->FStates[9] = 71; }, 4001, "昏迷中......", false},
      {"awake at 70", [](CommandMenu&) { OwnRole->FStates[9] = 70; }, 4001, nullptr, true},
      {"jail map 1802", [](CommandMenu&) { SceneCtrl->FMapNo = 1802; }, 4001, "狱中不能使用任何指令", false},
      {"merchant", [](CommandMenu&) { PlayerRecord(1001).FFigure = 12; }, 2008, "商人,不能使用此指令", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Set(*this);
    // A case that runs leaves the cursor at shape 7, which would make the next refused case look
    // as if it had run.
    MouseCursor->SetShape(0);
    Run(c.Code);
    const std::vector<std::string> notices = TakeNotices();
    if (c.Notice) {
      EXPECT_EQ(notices, std::vector<std::string>{GB(c.Notice)});
    }
    else
      EXPECT_TRUE(notices.empty());
    EXPECT_EQ(MouseCursor->FShape == 7, c.Runs);
    // Back to the open map.
    OwnRole->FInQuizEvent = 0;
    // The cases share one fixture, so what they set is undone here. A quiz flag left on, for
    // example, would refuse every later case before its own condition was reached.
    OwnRole->FStates[9] = 0;
    SceneCtrl->FMapNo = 100;
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    Own->FActionState = 0;
    MenuHandler->FModal = 0;
    PlayerRecord(1001).FFigure = 1;
    CloseSectBattleWindow();
  }
}

TEST_F(CommandMenu, BattlesLetOnlyTheirCommandsThroughAndTheThrottleStopsTheSixth) {
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  Run(1000);  // a chat channel passes
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 0);
  Run(2008);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("战斗中，不得执行本指令")});
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  // Five actions within a second pass, the sixth is dropped.
  TickClock += 5000;
  // The throttle is asked before the battle check, so even the refused 2008 used up an action; the
  // clock was moved on to start afresh. These five calls then run emotes 0 to 4.
  for (int i = 0; i < 5; ++i) M().RunCommand(4000 + i);
  EXPECT_EQ(M().FEmoteCode, 4);
  // The throttle drops the command without a notice, so the unchanged emote code is the evidence.
  M().RunCommand(4010);
  EXPECT_EQ(M().FEmoteCode, 4);
}

TEST_F(CommandMenu, VehiclesAndJailsRefuseWithTheirOwnWords) {
  // The hundreds digit of the cart number picks the wording: 512 gives 5, and 5 or 6 means a
  // ferry. The 301 below gives 3, a cart.
  OwnRole->FCartId = 512;  // a ferry
  Run(2008);
  OwnRole->FCartId = 301;
  Run(5002);
  // 2011 lies inside the refused range but is on the list of exceptions, so it adds no notice to
  // those expected below.
  Run(2011);  // leaving a team is allowed on board
  OwnRole->FCartId = 0;
  SceneCtrl->FMapNo = 2446;  // a jail map
  Run(8004);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("在渡轮上，不得执行本指令"),
                                                     GB("在马车上，不得执行本指令"),
                                                     GB("被关在监狱内的玩家，不可使用安全交易指令")}));
}

TEST_F(CommandMenu, MatchModeWantsTheReturnFlagClearButWhispersTestTheMatchFlagAlone) {
  Commute->FUseMatchSocket = true;
  Run(1005);  // team chat is channel 2 in match mode
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 2);
  // 1001 passes the common refusals even in match mode, so it is the chat command itself that
  // leaves the channel at 2.
  Run(1001);
  Run(1003);  // sect chat does nothing in match mode
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 2);
  Commute->FContestMode = true;  // the return flag: the refusals end ...
  Run(1003);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);
  Run(1002);  // ... but the whisper channels still test the match flag
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);
  Commute->FUseMatchSocket = false;
  Commute->FContestMode = false;
}

TEST_F(CommandMenu, TheChannelCycleSkipsUnflaggedChannelsAndStartsAtZeroFromEight) {
  for (uint8_t& flag : GameSet->FChannelHotKeys) flag = 0;
  ControlForm->FChannelButton->SetChannel(3);
  Run(1010);  // no flag: no change
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);
  GameSet->FChannelHotKeys[3] = 1;  // only the current one
  // The search goes once round and comes back to channel 3, the only flagged one.
  Run(1010);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 3);
  GameSet->FChannelHotKeys[1] = 1;
  Run(1010);  // 4, 5, 6, 7, 0, 1
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 1);
  // Channels 0, 1 and 3 are now flagged, so ending on 0 shows that the search from 8 tries 0
  // first.
  GameSet->FChannelHotKeys[0] = 1;
  ControlForm->FChannelButton->FChannel = 8;  // the game-master channel
  Run(1010);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 0);
}

TEST_F(CommandMenu, TeamFormingChecksInOrder) {
  // The horse and the scene both forbid a team at first. Each obstacle is removed in turn, so the
  // order of the notices gives the order of the checks.
  Own->FHorse = std::make_unique<Twb_Horse>(Own);
  SceneCtrl->FMapNo = 1206;
  Run(2008);
  Own->FHorse.reset();
  Run(2008);
  SceneCtrl->FMapNo = 100;
  GroupManager->CreateGroup(1001, "a");
  Run(2008);
  GroupManager->RemoveGroup(1001);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("骑马不可组队"), GB("此场景不能使用此指令"),
                                                     GB("无法组队")}));
  // With no obstacle left the command asks for a team name, and confirming it sends the name after
  // an ampersand.
  Run(2008);
  TextInputForm->FEditor->SetText("Tigers");
  TextInputForm->OKClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"&Tigers"});
}

TEST_F(CommandMenu, TheInvitationPromptRefusesRidersAndIgnoresCartInviters) {
  Own->FRiding = 1;
  M().TeamInviteAnswered(true, 2002);
  // After the 2D come the answer, 01 for yes or 00 for no, and the inviter's id with its low byte
  // first: 2002 is D2 07 00 00. A rider's yes therefore goes out as a no, along with the notice.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("2D 00 D2 07 00 00")});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("骑马不可组队")});
  Own->FRiding = 0;
  Twb_Man& inviter = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  inviter.FCartId = 501;
  M().TeamInviteAnswered(true, 2002);
  // With the inviter on a cart the yes sends nothing at all, not even a refusal.
  EXPECT_TRUE(TakeRequests().empty());
  inviter.FCartId = 0;
  M().TeamInviteAnswered(true, 2002);
  M().TeamInviteAnswered(false, 2002);
  EXPECT_EQ(TakeRequests(),
            (std::vector<std::string>{Hex("2D 01 D2 07 00 00"), Hex("2D 00 D2 07 00 00")}));
}

TEST_F(CommandMenu, TheRecruitPickInvitesNoGameMasterAndRefusesTheOwnMan) {
  GroupManager->CreateGroup(1001, "a");  // the own man leads
  Twb_Man& master = PutMan(250, 200, 200);  // free and within reach
  Twb_Man& player = PutMan(1000, 200, 200);
  // The command is run anew before each pick. Both men stand on the same spot, so only their ids,
  // 250 and 1000, tell the two picks apart.
  Run(2009);
  PickOn(&master);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(TakeNotices().empty());
  Run(2009);
  PickOn(&player);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("2C E8 03 00 00")});
  Run(2009);
  PickOn(Own);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("所选对象无法加入队伍")});
}

TEST_F(CommandMenu, AnEmoteAtNothingPlaysOnTheOwnManAndSendsTargetZero) {
  Run(4003);
  ASSERT_EQ(MouseCursor->FShape, 7);
  MenuHandler->FHovered = THoveredRef();
  MouseCursor->Pick(0, 0, 300, 300);
  // The four zero bytes are the target id and the last byte is the emote, 3 from command 4003.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("11 00 00 00 00 03")});
  EXPECT_EQ(Own->FEmoteOn, 1);  // the emote's face over the own man
}

}  // namespace
