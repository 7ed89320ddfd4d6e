/*
 * Drives the study window through its mouse and text entry paths without a stage or gateway, and
 * compares the exact bytes queued for the server. The fixture builds the globals the window works
 * with, and Open creates the window and removes the opening request, so Take shows only what a
 * test caused. DoubleClick, Enter and Frame move the clock by hand, because spacing, waits and
 * time limits are measured against TickClock. Server answers are fed in either as ApplyStudyReply
 * texts or as message 184 through the receive table. Tests then look at the queue, the notices,
 * the role and the window's own lists.
 */
#include "skills/windows/StudyWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "items/item_use.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Form1 and KFManager are not made here; the few tests that need one create it, and only Form1 is
// also released in TearDown.
class StudyWindow : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    TickClock = 432000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FLearnPoints = 100;
    OwnRole->FJing = 80;
    PutOwnMan(100, 64, 96);
  }
  void TearDown() override {
    // The study window goes first and the menu handler last, so the handler still exists while the
    // forms are taken down. RefusalsOfTheDoubleClick also calls this by hand between its cases.
    StudyWugon.reset();
    MenuHandler->FlushQueues();
    Form1.reset();
    wb_Mans.reset();
    OwnRole.reset();
    MouseCursor.reset();
    CommandForm.reset();
    FreeChatWindow();
    TextInputForm.reset();
    MenuHandler.reset();
  }
  // Opens the window (teacher 7) with the offered server ids at maximum 100
  // and forgets the busy switch.
  TDorv_StudyWugon& Open(uint8_t Mode, std::vector<int32_t> Ids = {1001, 1002}) {
    std::vector<std::pair<int32_t, int32_t>> offered;
    for (int32_t id : Ids) offered.emplace_back(id, 100);
    // Only mode 0 names a teacher; the other modes pass 0, and tests of mode 1 take their target
    // from CommandForm instead.
    OpenStudyWindow(Mode, Mode == 0 ? 7 : 0, "", offered);
    // The comparison covers the whole queue, so a request left over from an earlier window fails
    // here. The counterpart when the window closes is 24 05 01.
    EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("24 05 02")});
    Requests.Clear();
    return *StudyWugon;
  }
  // A frame with the mouse at (X, Y), then a press of Button there, as the
  // window manager gets them.
  void PressAt(int32_t Button, int32_t X, int32_t Y) {
    // The paint must come between the move and the press, because painting is what finds the
    // control under the pointer.
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(Button, 0, X, Y);
    MenuHandler->MouseUp(Button, 0, X, Y);
  }
  // A press on teacher row Row, then the double click, Later ms on.
  void DoubleClick(int Row, uint32_t Later = 600) {
    // The default of 600 ms clears the 500 ms spacing between study requests; the spacing test
    // passes shorter times.
    TickClock += Later;
    // The window stands at (40, 100) and its rows are 21 pixels apart, so row 1 is pressed at y =
    // 100 + 185 + 21 = 306.
    PressAt(mbLeft, 40 + 150, 100 + 185 + 21 * Row);
    MenuHandler->DblClick();
  }
  // The point entry for teacher row Row: the right press, Text typed into
  // the shared number input, its OK.
  void Enter(int Row, int32_t Points) { EnterText(Row, std::to_string(Points)); }
  void EnterText(int Row, const std::string& Text) {
    PressAt(mbRight, 40 + 150, 100 + 185 + 21 * Row);
    // A failed ASSERT here leaves only this helper; the calling test runs on.
    ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
    TextInputForm->FEditor->FText = Text;
    TextInputForm->OKClick();
  }
  // The window's waits, its time limit and its check for movement run while it paints, so tests
  // step time through here. It may be called after the window has closed itself.
  void Frame(uint32_t Later) {
    TickClock += Later;
    if (StudyWugon) StudyWugon->PaintAndHitTest(*MenuHandler);
  }
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> texts;
    for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
    QueuedNotices().clear();
    return texts;
  }
  // Emptying the queue makes the next expectation cover only the requests sent after this call.
  std::vector<std::string> Take() {
    std::vector<std::string> queued = Requests.Queued();
    Requests.Clear();
    return queued;
  }
  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ScopedRequestBuilder Requests;
};

// The ids 8014 and 8015 change places between server and window: server 8014 is listed as 8015,
// yet the request carries 8014 (4E 1F) again. Storage follows the server id minus 8001, so a reply
// for 8014 fills FBasicSkills[13] and shows up as 8015 in the own list.
TEST_F(StudyWindow, BasicSkills8014And8015AreExchangedBothWays) {
  OwnRole->FBasicSkills[14] = {3, 9};  // server 8015
  TDorv_StudyWugon& w = Open(0, {8014});
  EXPECT_EQ(w.FTeachIds, std::vector<int32_t>{8015});
  EXPECT_EQ(w.FOwnIds, std::vector<int32_t>{8014});
  DoubleClick(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 07 00 4E 1F 01 00")});  // '^' 7, 8014, 1
  w.ApplyStudyReply("8014@2@50@99@70@");
  EXPECT_EQ(w.FOwnIds, (std::vector<int32_t>{8014, 8015}));
  EXPECT_EQ(OwnRole->FBasicSkills[13].Level, 2);
  EXPECT_EQ(OwnRole->FBasicSkills[14].Level, 3);
  // The reply fields are id, level, proficiency, learning points left and jing. Server 8015
  // updates slot 14, which the window lists first as 8014.
  w.ApplyStudyReply("8015@4@60@98@70@");
  EXPECT_EQ(w.FOwnLevels[0], 4);
  EXPECT_EQ(OwnRole->FBasicSkills[14].Level, 4);
  EXPECT_EQ(OwnRole->FLearnPoints, 98);
}

// Ids from 8001 on go to the basic skills, here 8003 to index 2, while 1001 takes the first free
// art slot.
TEST_F(StudyWindow, ARepliedArtIsStoredWhereItBelongs) {
  TDorv_StudyWugon& w = Open(2, {8003, 1001});
  w.ApplyStudyReply("8003@1@10@99@80@");
  EXPECT_EQ(OwnRole->FBasicSkills[2].Level, 1);
  EXPECT_EQ(OwnRole->FBasicSkills[2].Exp, 10);
  w.ApplyStudyReply("1001@1@10@98@75@");
  EXPECT_EQ(OwnRole->FArts[0].Id, 1001);
  EXPECT_EQ(w.FOwnIds, (std::vector<int32_t>{8003, 1001}));
  EXPECT_EQ(OwnRole->FJing, 75);
  // A reply of an art in neither list changes only points and jing.
  w.ApplyStudyReply("2002@5@5@90@60@");
  EXPECT_EQ(w.FOwnCount, 2);
  EXPECT_EQ(OwnRole->FLearnPoints, 90);
  // Texts that do not cut into five numbers are ignored.
  for (const char* text : {"1001@2@3@4@", "1001@2@3@4@5@6@", "1001@2@x@4@5@", "1001@2@@4@5@",
                           "1001@2@3@4@5", "1001@2@3@4@99999999999@", ""})
    w.ApplyStudyReply(text);
  // An accepted text would show: the first one carries level 2 and 4 points, but the level stays 1
  // and the points stay 90.
  EXPECT_EQ(OwnRole->FLearnPoints, 90);
  EXPECT_EQ(w.FOwnLevels[1], 1);
}

TEST_F(StudyWindow, JingPaysForThePointsEntered) {
  struct Case {
    uint8_t Insight;
    int32_t Jing, Entered;
    const char* Request;
  };
  // The last two request bytes are the points really asked for. With 40 jing, an entry of 5
  // shrinks to 2 at insight 10 and passes whole at insight 36. An entry of 0 becomes 1, and 3
  // entered with 2 jing left also becomes 1.
  for (const Case& c : std::vector<Case>{{10, 40, 5, "5E 07 00 E9 03 02 00"},
                                         {36, 40, 5, "5E 07 00 E9 03 05 00"},
                                         {10, 40, 0, "5E 07 00 E9 03 01 00"},
                                         {80, 2, 3, "5E 07 00 E9 03 01 00"}}) {
    OwnRole->FInsight = c.Insight;
    OwnRole->FJing = c.Jing;
    Open(0);
    Enter(0, c.Entered);
    EXPECT_EQ(Take(), std::vector<std::string>{Hex(c.Request)}) << int(c.Insight) << " " << c.Jing;
    EXPECT_EQ(OwnRole->FJing, c.Jing);  // the role is not charged here
    // Releasing the pointer instead of calling Close queues no closing request, which the next
    // Open would otherwise find in front of its own.
    StudyWugon.reset();
  }
}

TEST_F(StudyWindow, RefusalsOfTheDoubleClick) {
  struct Case {
    const char* Name;
    std::function<void()> Set;
    std::string Notice;
  };
  // Each case changes the fresh character in one respect before the window opens, so that the
  // lists already show it. The level cap case has the same battle experience that fails at level
  // 30, yet only the cap's notice appears.
  const std::vector<Case> cases = {
      {"no points", [] { OwnRole->FLearnPoints = 0; }, GB("没有学习点数不能学")},
      {"jing", [] { OwnRole->FJing = 19; }, GB("精不足无法学习")},
      {"slots full",
       [] {
         for (TWugonSlot& art : OwnRole->FArts) art.Id = 3000;
       },
       GB("学习项目已满")},
      {"battle experience at 30", [] { OwnRole->FArts[0] = {0, 30, 5, 1001}; }, GB("实战经验不足")},
      {"level cap", [] { OwnRole->FArts[0] = {0, 100, 5, 1001}; }, GB("学习的技能等级已达极限")},
      {"quick spend", [] { CommandForm->FQuickResetOn = 1; },
       GB("在快速消点状态下 至少要1000点才能消")},
  };
  // The cases alter the global role and command form, so both are rebuilt between cases. Requests
  // is a fixture member and lives on, which is why an unexpected request must not be left in it.
  for (const Case& c : cases) {
    c.Set();
    Open(0);
    DoubleClick(0);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{c.Notice}) << c.Name;
    EXPECT_TRUE(Take().empty()) << c.Name;
    TearDown();
    SetUp();
  }
}

// Exactly 2700 is enough; the same art at level 30 is refused in the table above when the role has
// its initial battle experience.
TEST_F(StudyWindow, Level30Needs2700BattleExperience) {
  OwnRole->FArts[0] = {0, 30, 5, 1001};
  OwnRole->FBattleExpLow = 2700;
  Open(0);
  DoubleClick(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 07 00 E9 03 01 00")});
}

// An art that asks for an item in bag 3: the item counts also when pieces
// used before it left holes in the bag.
TEST_F(StudyWindow, TheRequiredItemCountsBehindEmptiedPlaces) {
  ScopedDataFolder data;
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  TKFLearnRecord r;
  r.Id = 1001;
  r.GenderRule = 9;
  r.MinGoodEvil = -100;
  r.MaxGoodEvil = 100;
  r.ItemLow = 20001;
  r.ItemHigh = 20005;
  KFManager->SetLearnTable({r});
  OwnRole->FGender = 1;
  // The item lies at place 2 behind two empty places, so the top is 3 while the count is 1. A
  // search that stopped at the count would look at place 0 only and miss it. Its id 20003 lies
  // inside the asked range 20001 to 20005.
  OwnRole->FBag3[2] = TBagSlot{20003, 1, 0, 1, 0, 0};
  OwnRole->FBagTop[2] = 3;
  OwnRole->FBagItemCount[2] = OwnRole->FItemCount = 1;
  Open(0);
  DoubleClick(0);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(Take().size(), 1u);
  // TearDown does not release the manager, so without this the next test would meet this learning
  // requirement.
  KFManager.reset();
}

// A learning requirement the character misses: its notice, no request,
// both for the double click and for the typed amount.
TEST_F(StudyWindow, AMissedRequirementShowsItsNoticeAndSendsNothing) {
  ScopedDataFolder data;
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  TKFLearnRecord r;
  r.Id = 1001;
  r.GenderRule = 0;  // men only
  r.MinGoodEvil = -100;
  r.MaxGoodEvil = 100;
  KFManager->SetLearnTable({r});
  OwnRole->FGender = 2;
  Open(0);
  DoubleClick(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("性别不符,无法学习")});
  // The first notice has been taken already, so the one found next can only come from the typed
  // amount.
  Enter(0, 3);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("性别不符,无法学习")});
  EXPECT_TRUE(Take().empty());
  KFManager.reset();
}

// Creation counts like a request: 400 ms after it nothing goes out, 600 ms after it the request
// does. From there 400 ms is again too early and 501 ms is enough.
TEST_F(StudyWindow, DoubleClicksAreSpacedFromTheLastRequestAndFromCreation) {
  Open(2);
  DoubleClick(0, 400);  // 400 ms after creation
  EXPECT_TRUE(Take().empty());
  DoubleClick(0, 200);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("A3 02 E9 03")});
  DoubleClick(1, 400);
  EXPECT_TRUE(Take().empty());
  DoubleClick(1, 101);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("A3 02 EA 03")});
  // The book teaches a known art no more.
  StudyWugon->ApplyStudyReply("1001@1@10@99@80@");
  DoubleClick(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("已学到该武功")});
}

TEST_F(StudyWindow, CloseIsHeldWhileARequestWaits) {
  Open(2);
  DoubleClick(0);
  Take();
  // Even 4,999 ms without an answer does not let the window go; the reply that follows does, and
  // its art still reaches the role.
  TickClock += 4999;
  StudyWugon->Close();
  ASSERT_TRUE(StudyWugon);
  StudyWugon->ApplyStudyReply("1001@1@10@99@80@");
  StudyWugon->Close();
  EXPECT_FALSE(StudyWugon);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("24 05 01")});
  EXPECT_EQ(OwnRole->FArtCount, 1);
}

TEST_F(StudyWindow, AMoveClosesAtOnceEvenWhileARequestWaits) {
  Open(2);
  DoubleClick(0);
  Take();
  // This first frame shows that standing still keeps the window open; the one after the step
  // closes it.
  Frame(20);
  ASSERT_TRUE(StudyWugon);
  wb_Mans->MyRole->FPosX += 1;
  Frame(20);
  EXPECT_FALSE(StudyWugon);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("24 05 01")});
}

TEST_F(StudyWindow, QuickSpending) {
  OwnRole->FLearnPoints = 5000;
  // The pill switches the mode on, as the inventory and the shortcut bar use it.
  ASSERT_TRUE(StartConsumableModes(28165));
  EXPECT_EQ(CommandForm->FQuickSpendLimitStart, 0u);  // no time limit for this pill
  TakeNotices();
  OwnRole->FJing = 0;  // no jing test while quick spending
  OwnRole->FShen = 7;
  OwnRole->FNeili = 8;
  Open(0);
  Enter(0, 999);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("在快速消点状态下 至少要1000点才能消")});
  Enter(0, 1000);
  // The entry does not send the study request yet. It first asks the server with 98 AA, and shen
  // and neili are emptied at that moment.
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("98 AA")});
  EXPECT_EQ(OwnRole->FShen, 0);
  EXPECT_EQ(OwnRole->FNeili, 0);
  // The server lets the spending go: the request waits 1000 / 250 s under
  // the locked cursor 11.
  ReceiveTable table;
  RegisterAllHandlers(table);
  table.Dispatch(*StageCtrl, 184, std::string("\xAB", 1));
  EXPECT_EQ(MouseCursor->FShape, 11);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  // 1000 points at 250 a second take 4,000 ms. The wait must be exceeded, so the request leaves
  // one millisecond later, with 1000 as E8 03.
  Frame(4000);
  EXPECT_TRUE(Take().empty());
  Frame(1);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 07 00 E9 03 E8 03")});
  EXPECT_EQ(CommandForm->FQuickSpendGo, 0u);
  // The server ends the mode: a double click is an ordinary one again.
  TakeNotices();
  table.Dispatch(*StageCtrl, 184, std::string("\xAA", 1));
  EXPECT_EQ(CommandForm->FQuickResetOn, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你的快速消点状态 已经结束了")});
}

// No teacher, art or amount was set under the book, so the request goes out with all three fields
// zero, and the go is used up by it.
TEST_F(StudyWindow, TheServersGoUnderACopiedBookSpendsThroughTheTeacherRequest) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Open(2);
  table.Dispatch(*StageCtrl, 184, std::string("\xAB", 1));
  Frame(20);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 00 00 00 00 00 00")});
  EXPECT_EQ(CommandForm->FQuickSpendGo, 0u);
}

TEST_F(StudyWindow, TheStrongestPillsRunEndsAfterEightMinutes) {
  OwnRole->FLearnPoints = 5000;
  ASSERT_TRUE(StartConsumableModes(63555));
  EXPECT_EQ(CommandForm->FQuickResetRate, 2500);
  TakeNotices();
  Open(0);
  // The run lasts through 480,000 ms exactly and ends with the next millisecond, this time without
  // a message from the server.
  Frame(480000);
  EXPECT_EQ(CommandForm->FQuickResetOn, 1);
  Frame(1);
  EXPECT_EQ(CommandForm->FQuickResetOn, 0);
  EXPECT_EQ(CommandForm->FQuickSpendLimitStart, 0u);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你的快速消点状态 已经结束了")});
}

TEST_F(StudyWindow, AQuickSpendRateOf0CountsAs250) {
  CommandForm->FQuickResetOn = 1;
  CommandForm->FQuickResetRate = 0;
  OwnRole->FLearnPoints = 5000;
  Open(0);
  Enter(1, 2000);
  EXPECT_EQ(StudyWugon->FQuickSpendWait, 8000);
}

// On this server kind an entry of 3 points is held for 60,000 ms under cursor 11 and sent only
// once that time is exceeded.
TEST_F(StudyWindow, TimedStudyOnTheOtherServerKind) {
  HeadlessApp app;
  Form1 = std::make_unique<TForm1>(app, std::vector<std::string>{});
  Form1->FServerKind1 = 1;
  OwnRole->FJing = 200;
  Open(0);
  Enter(0, 3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(MouseCursor->FShape, 11);
  Frame(60000);
  EXPECT_TRUE(Take().empty());
  Frame(1);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 07 00 E9 03 03 00")});
  // The double click is for the book alone on this server kind.
  DoubleClick(0, 6000);
  EXPECT_TRUE(Take().empty());
  // The local app dies before TearDown runs, so the form made from it is released first.
  Form1.reset();
}

// Mode 1 uses message 99 12 with the player id in four bytes, lowest first, then the art and the
// points.
TEST_F(StudyWindow, PlayerMasterRequestsGoToThePickedPlayer) {
  CommandForm->FStudyTargetId = 0x01020304;
  Open(1);
  EXPECT_EQ(StudyWugon->FMode, 1);
  Enter(0, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("99 12 04 03 02 01 E9 03 01 00")});
}

TEST_F(StudyWindow, TheOwnSectNameIsLookedUpOnEveryPaint) {
  FactionManager = std::make_unique<Twb_FactionManager>();
  FactionManager->AddSect(0, 512, "Wudang");
  FactionManager->AddSect(0, 513, "Emei");
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  // The own man from SetUp was made before there was a player manager; making him again gives him
  // the FPlayer that the sect is read from.
  wb_Mans.reset();
  PutOwnMan(100, 64, 96);
  ASSERT_TRUE(wb_Mans->MyRole->FPlayer);
  wb_Mans->MyRole->FPlayer->FSectId = 512;
  TDorv_StudyWugon& w = Open(0);
  Frame(0);
  EXPECT_EQ(w.FSectName, "Wudang");
  wb_Mans->MyRole->FPlayer->FSectId = 513;
  Frame(0);
  EXPECT_EQ(w.FSectName, "Emei");
  wb_Mans.reset();
  PlayerManager.reset();
  FactionManager.reset();
}

TEST_F(StudyWindow, AnEntryThatIsNoNumberAsksForNothing) {
  Open(0);
  EnterText(0, "abc");
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(TakeNotices().empty());
  // The input has closed and the study window is modal again, so the player can repeat the entry
  // at once.
  EXPECT_EQ(MenuHandler->FModalForm, StudyWugon.get());
  // The same row with a number spends it.
  Enter(0, 3);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("5E 07 00 E9 03 03 00")});
}
