// The chat line of the control panel: the channel tables of the three modes,
// the refusals in step order, the repetition rule, thirst, the history and
// the word filter.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "text/_DGL_DirtyWord.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "testkit/own_man.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_line_fixture.h"

namespace {

TEST_F(ChatLine, NormalChannels) {
  struct Case {
    int32_t Channel;
    int32_t Target;
    std::string Bytes;   // the request
    std::string Echo;    // empty: none
    std::string Notice;  // empty: none
    bool Kept;           // the line stays in the input
  } cases[] = {
      {0, 0, Hex("02 01 00") + "hi", GB("<全>") + "Me: hi", "", false},
      {1, 0, "", "", GB("未选定交谈对象"), false},
      {1, 9999, "", "", GB("此人不在线上"), false},
      {1, 2002, Hex("03 D2 07 00 00 00") + "hi", GB("<密>") + "Me->Ann: hi", "", false},
      {3, 0, "", "", "", true},  // no sect
      {4, 0, "", "", "", true},  // no organisation
      {5, 0, "", "", "", true},  // no team
      {6, 0, "", "", GB("请在好友名单设定交谈的朋友"), false},
      {7, 0, Hex("C7 04") + "hi", GB("<客>") + "Me: hi", "", false},
      {8, 0, Hex("02 02 00") + "hi", GB("<仙>") + "Me: hi", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Channel);
    P().FTalkTargetId = c.Target;
    ClearNotes();
    const int32_t lines = NoteForm->StoredLineCount();
    Enter(c.Channel, "hi");
    EXPECT_EQ(Sent(), c.Bytes);
    EXPECT_EQ(NoteForm->StoredLineCount() > lines ? LastEcho() : "", c.Echo);
    EXPECT_EQ(LastNotice(), c.Notice);
    EXPECT_EQ(P().FChatInput->FText, c.Kept ? "hi" : "");
  }
}

TEST_F(ChatLine, LocalLinesGoToTheMenInViewAndAreSaidAloud) {
  Enter(2, "hi");
  const std::string sent = Sent();
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(sent[0], '\x04');
  const size_t count = uint8_t(sent[1]);
  EXPECT_EQ(sent.substr(2 + 4 * count), Hex("00") + "hi");
  EXPECT_EQ(LastEcho(), GB("<轻>") + "Me: hi");
  EXPECT_EQ(wb_Mans->MyRole->FSayText, "hi");
}

TEST_F(ChatLine, RefusalsInStepOrder) {
  // Two Enters within 2 s: the second line stays.
  Enter(7, "one");
  P().FChatInput->SetText("two");
  TickClock += 1999;
  P().SendChatLine();
  EXPECT_EQ(Sent(), Hex("C7 04") + "one");
  EXPECT_EQ(P().FChatInput->FText, "two");
  // Unconscious: the notice, also for an empty input, and no tick taken.
  OwnRole->FStates[9] = 71;
  const uint32_t before = P().FLastChatTick;
  Enter(7, "");
  EXPECT_EQ(LastNotice(), GB("昏迷中......"));
  EXPECT_EQ(P().FLastChatTick, before);
  OwnRole->FStates[9] = 70;
  // Empty: nothing, and the 2 s stay open.
  Enter(7, "");
  EXPECT_EQ(P().FLastChatTick, before);
  // Muted: every channel but 7 keeps its line; the tick is stamped first.
  SpeechAllowed = 0;
  Enter(2, "x");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(P().FChatInput->FText, "x");
  EXPECT_NE(P().FLastChatTick, before);
  Enter(7, "x");
  EXPECT_EQ(Sent(), Hex("C7 04") + "x");
  SpeechAllowed = 1;
}

TEST_F(ChatLine, JailMapsRefuseThePublicChannels) {
  wb_Mans->MyRole->NowMap = 1802;
  const std::string refusal = GB("被关在监狱内的玩家，仅能使用") + "\"" + GB("传音入密") + "\",\"" +
                              GB("轻声细语") + "\"" + GB("和") + "\"" + GB("好友交谈") + "\"" +
                              GB("频道");
  for (int32_t channel : {0, 3, 4, 5}) {
    SCOPED_TRACE(channel);
    ClearNotes();
    Enter(channel, "hi");
    EXPECT_EQ(LastNotice(), refusal);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(P().FChatInput->FText, "hi");
  }
  for (int32_t channel : {2, 7, 8}) {
    SCOPED_TRACE(channel);
    Enter(channel, "hi");
    EXPECT_NE(Sent(), "");
  }
}

TEST_F(ChatLine, OneWorldLineIsSentThreeTimesInARow) {
  for (int n = 0; n < 3; ++n) {
    Enter(0, n == 1 ? " hi " : "hi");  // with or without blanks the same line
    EXPECT_EQ(Sent(), Hex("02 01 00") + (n == 1 ? " hi " : "hi"));
  }
  Enter(0, "hi");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(LastNotice(), GB("换个话题吧"));
  EXPECT_EQ(P().FChatInput->FText, "hi");
  Enter(0, "other");
  EXPECT_EQ(Sent(), Hex("02 01 00") + "other");
  Enter(0, "hi");
  EXPECT_EQ(Sent(), Hex("02 01 00") + "hi");
  // Without the public speech the world line stops silently.
  PublicSpeechAllowed = 0;
  Enter(0, "new");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(P().FChatInput->FText, "new");
}

TEST_F(ChatLine, MineralWaterAndAFourthFollowerSpareTheThirstButNotTheRefusal) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  PlayerRecord(1001).FSectId = 3;
  OwnRole->FThirst = 10;
  HighLevelSkill->FWaterFlag = 1;
  Enter(3, "a");
  EXPECT_EQ(OwnRole->FThirst, 10);
  HighLevelSkill->FWaterFlag = 0;
  wb_Mans->MyRole->SetFollower4(1);
  Enter(3, "b");
  EXPECT_EQ(OwnRole->FThirst, 10);
  wb_Mans->MyRole->ClearFollower4();
  Enter(3, "c");
  EXPECT_EQ(OwnRole->FThirst, 8);
  // Below 2 the refusal stands even while the water lasts.
  OwnRole->FThirst = 1;
  HighLevelSkill->FWaterFlag = 1;
  Enter(3, "d");
  EXPECT_EQ(LastNotice(), GB("饮水度不足"));
  HighLevelSkill.reset();
}

TEST_F(ChatLine, ContestModeCostsThirstOnWorldLines) {
  Commute->FContestMode = true;
  OwnRole->FBattleExpLow = 101;
  struct Case {
    int16_t Thirst;
    uint8_t Held;
    std::string Notice;
    int16_t After;
  } cases[] = {
      {10, 0, "", 5},
      {4, 0, GB("饮水度不足"), 4},
      {4, 1, "", 4},  // a hold flag: no refusal, no cost
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Thirst);
    ClearNotes();
    OwnRole->FThirst = c.Thirst;
    OwnRole->FThirstKeptFull = c.Held;
    Enter(0, "w" + std::to_string(n++));
    EXPECT_EQ(LastNotice(), c.Notice);
    EXPECT_EQ(OwnRole->FThirst, c.After);
    EXPECT_EQ(P().FChatInput->FText, "");  // refused with a notice: stored and cleared
    Sent();
  }
  // Local lines are masked; 7 and 8 send nothing but clear.
  Enter(2, "hi");
  EXPECT_EQ(LastEcho(), GB("<轻>蒙面人: ") + "hi");
  Sent();
  Enter(7, "hi");
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(P().FChatInput->FText, "");
  Commute->FContestMode = false;
}

TEST_F(ChatLine, MatchModeLines) {
  Commute->FUseMatchSocket = true;
  struct Case {
    int32_t Channel;
    std::string Bytes, Echo;
  } cases[] = {
      {0, Hex("31 2E 01") + "hi", GB("<全>") + "Me: hi"},
      {1, Hex("31 2E 02") + "hi", GB("<桌>") + "Me: hi"},
      {2, Hex("31 2E 03") + "hi", GB("<队>") + "Me: hi"},
      {3, Hex("31 2F D2 07 00 00") + "hi", GB("<密>") + "Me->Ann: hi"},
  };
  P().FTalkTargetId = 2002;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Channel);
    Enter(c.Channel, "hi");
    EXPECT_EQ(Sent(), c.Bytes);
    EXPECT_EQ(LastEcho(), c.Echo);
  }
  Enter(5, "hi");  // other indexes send nothing but clear
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(P().FChatInput->FText, "");
  Commute->FUseMatchSocket = false;
}

TEST_F(ChatLine, HistoryWrapsAndPageUpShowsTheLastLine) {
  Enter(7, "first");
  P().PreviousHistoryLine();
  EXPECT_EQ(P().FChatInput->FText, "first");
  P().FChatInput->Clear();
  // Page Up went back to entry 0: twenty lines fill 0 to 19, and the index
  // wraps from 19 to 0.
  for (int n = 0; n < 20; ++n) Enter(7, "l" + std::to_string(n));
  EXPECT_EQ(P().FHistoryIndex, 0);
  EXPECT_EQ(P().FHistory[0], "l0");
  EXPECT_EQ(P().FHistory[19], "l19");
  P().PreviousHistoryLine();
  EXPECT_EQ(P().FChatInput->FText, "l19");
  P().PreviousHistoryLine();
  P().NextHistoryLine();
  EXPECT_EQ(P().FChatInput->FText, "l19");
  P().FHistoryIndex = 19;
  P().NextHistoryLine();
  EXPECT_EQ(P().FHistoryIndex, 0);
}

TEST_F(ChatLine, TalkTargets) {
  P().SetTalkTarget(4242);  // not in the directory
  EXPECT_EQ(P().FTalkTargetId, 0);
  P().SetTalkTarget(2002);
  EXPECT_EQ(P().FTalkTargetId, 2002);
  EXPECT_EQ(P().FChannelButton->FChannel, 1);
  EXPECT_EQ(LastEcho(), GB("交谈对象设为 ") + "Ann");
  // Match mode: the private channel is 3 with its own caption, 1 on maps
  // 17334-17336.
  Commute->FUseMatchSocket = true;
  P().SetTalkTarget(2002);
  EXPECT_EQ(P().FChannelButton->FChannel, 3);
  EXPECT_EQ(P().FChannelButton->FCaption, GB("点人密频"));
  wb_Mans->MyRole->NowMap = 17335;
  P().SetTalkTarget(2002);
  EXPECT_EQ(P().FChannelButton->FChannel, 1);
  Commute->FUseMatchSocket = false;
  // By name: an unknown name is noted, a known one becomes the target.
  P().FTalkTargetId = 0;
  P().SetTalkTargetByName(true, "Nobody");
  EXPECT_EQ(LastNotice(), "Nobody" + GB(" 不在游戏中"));
  P().SetTalkTargetByName(false, "Ann");
  EXPECT_EQ(P().FTalkTargetId, 0);
  P().SetChannelQuiet(7);
  EXPECT_EQ(P().FChannelButton->FChannel, 0);
  P().SetTalkTargetByName(true, "ann");
  EXPECT_EQ(P().FTalkTargetId, 2002);
  EXPECT_EQ(P().FChannelButton->FChannel, 1);
}

TEST_F(ChatLine, TheWordFilterCutsListedWordsOnlyFromDirtyLines) {
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  DirtyWordFilter->Add("BAD");
  DirtyWordFilter->Add("XY");
  struct Case {
    std::string Text, Result;
  } cases[] = {
      {"clean line", "clean line"},
      {"so BAD here", "so  here"},
      // The upper-case copy holds the word, the text itself not: unchanged.
      {"so bad here", "so bad here"},
      {"BADbad!", "!"},
      {"XBADY", ""},  // cutting BAD joins XY, which the walk cuts as well
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string upper = Twb_ControlForm::UpperCopy(c.Text);
    EXPECT_EQ(Twb_ControlForm::StripDirtyWords(c.Text, upper), c.Result);
    EXPECT_EQ(Twb_ControlForm::StripDirtyWordsPlain(c.Text, upper), c.Result);
  }
  DirtyWordFilter.reset();
}

TEST_F(ChatLine, TheMuteMessageSetsThePermissions) {
  struct Case {
    uint8_t Sub;
    uint8_t Speech, Public;
    std::string Notice;
  } cases[] = {
      {1, 0, 1, GB("您已经被禁言了")},
      {2, 1, 1, GB("您已经被解言了")},
      {3, 1, 0, GB("您已经被禁言了")},
      {2, 1, 1, GB("您已经被解言了")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Sub));
    Stage->Dispatch(140, std::string(1, char(c.Sub)));
    EXPECT_EQ(SpeechAllowed, c.Speech);
    EXPECT_EQ(PublicSpeechAllowed, c.Public);
    EXPECT_EQ(LastNotice(), c.Notice);
  }
}

}  // namespace
