// The master's menu of the shared list window: the teaching window, the
// list of taught arts whose choice opens their learning conditions, the
// apprentice rows and list, and the picks and name of a master.
#include "frame/dorv_form.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/learn_restriction.h"
#include "social/family/teaching_view.h"
#include "social/family/teaching_window.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "ui/wb_cursor.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Drives the master's menu through its choice and answer methods and checks the rows shown, the
// notices given and the request bytes queued. The fixture puts the list window, options, cursor
// and scene into the globals the menu code reads. A test then sets the own role and the men around
// it, calls a choice or a pick, and reads the outcome through Notices and Sent. Server answers are
// fed in through Receive, which can refill the same window or the teaching lists. Menu and list
// choices count from 1, while Rows and the role's slots count from 0.
class MasterMenu : public TeachingFixture {
protected:
  void SetUp() override {
    // The base goes first: MenuHandler, used two lines down, is not made here.
    TeachingFixture::SetUp();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    GameSet = std::make_unique<Twb_GameSet>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    // 1001 is the own player's id; it shows up in requests as E9 03 00 00, low byte first.
    PlayerRecord(1001).SetName("Own");
  }
  void TearDown() override {
    SceneCtrl.reset();
    MouseCursor.reset();
    GameSet.reset();
    // The handler was given a plain pointer, so the window is taken off its list before it is
    // destroyed.
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    TeachingFixture::TearDown();
  }
  // Another man on the own map, in Sect, with Figure.
  Twb_Man& PutMan(int32_t Id, uint16_t Sect = 120, uint8_t Figure = 1) {
    Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man.FPlayer = &PlayerRecord(Id);
    // This writes to the shared player record, so the figure and sect hold wherever that id is
    // looked up, not only on this man.
    man.FPlayer->FFigure = Figure;
    man.FPlayer->FSectId = Sect;
    man.SetMapId(101);
    return man;
  }
  // The armed pick's click with Object under the mouse.
  void PickOn(TMapObject* Object) {
    // The target must be set before the click: Pick gets only zeros here, so the man can come only
    // from FHovered.
    MenuHandler->FHovered = Object ? THoveredRef(Object) : THoveredRef();
    MouseCursor->Pick(0, 0, 0, 0);
  }
  // The picked object handed to a pick's answer directly.
  void Hover(TMapObject* Object) { MenuHandler->FHovered = Object ? THoveredRef(Object) : THoveredRef(); }
  void Apprentices() {
    // Ids 7 and 8 are what the tests reuse: a man put on the map with id 7 is Ann the apprentice,
    // and list row 2 is Bob, id 8.
    OwnRole->FApprentices[0] = {7, "Ann"};
    OwnRole->FApprentices[1] = {8, "Bob"};
  }
  // Reading empties the queue, so a second call shows only what was sent in between. Tests that
  // read Requests.Queued directly leave the requests in place.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

TEST_F(MasterMenu, TheConditionsListOffersTheTaughtArtsAndABasicArtOpensNothing) {
  Dorv_Form->OpenMasterMenu();
  ASSERT_EQ(Dorv_Form->Rows.size(), 7u);
  // Rows[1] is the entry that MasterMenuChoice(2) answers.
  EXPECT_EQ(Dorv_Form->Rows[1], GB("武功条件"));
  Dorv_Form->Close();
  KFManager->FTeachList[0].Work = {8001, 50, {}, 0, 0};
  KFManager->FTeachList[0].Work.Name.Assign(GB("基本刀法"));
  KFManager->FTeachList[1].Work = {TeachArts::Weak, 40, {}, 0, 0};
  KFManager->FTeachList[1].Work.Name.Assign(GB("罗汉拳"));
  // Slot 2 stays unfilled and slot 3 gets a name but no code; the list expected below ends with
  // slot 1.
  KFManager->FTeachList[3].Work.Name.Assign("behind a gap");
  Dorv_Form->MasterMenuChoice(2);
  // Opening the conditions also asks the server for the own teaching: the id in the request is
  // 1001.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 14 E9 03 00 00")});
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("基本刀法"), GB("罗汉拳")}));
  // The basic art is tried first, while LearnRestriction is still unset; after choice 2 its
  // absence could no longer be tested.
  Dorv_Form->TeachConditionChoice(1);
  EXPECT_FALSE(LearnRestriction);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基本武功学习条件比照系统设定")});
  Dorv_Form->TeachConditionChoice(2);
  ASSERT_TRUE(LearnRestriction);
  EXPECT_EQ(LearnRestriction->FCode, TeachArts::Weak);
  EXPECT_EQ(LearnRestriction->FTitle, GB("罗汉拳"));
}

// The teaching window seeds the basic arts before the server's list comes;
// a shorter list from the server leaves none of them in the conditions list.
TEST_F(MasterMenu, TheConditionsListHoldsOnlyTheServersTeachingRows) {
  // Trained basic skills are what the teaching window seeds its rows from.
  for (TBasicSkillSlot& b : OwnRole->FBasicSkills) b.Level = 100;
  Dorv_Form->MasterMenuChoice(1);
  // The case needs more than two seeded rows, or the two-row answer below would not be shorter and
  // no leftover could show.
  ASSERT_GT(KFManager->FTeachCount, 2);
  Receive(185, MasterBodies::TeachingList({{TeachArts::Weak, 30}, {8001, 20}}));
  Dorv_Form->MasterMenuChoice(2);
  // The rows keep the server's order, with the basic art second although its code was not sent
  // first.
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{KFManager->GetKFName(TeachArts::Weak), GB("基本刀法")}));
}

// The safe box's contents arriving while the conditions list is open take
// the window over: their own rows, all of them shown.
TEST_F(MasterMenu, TheSafeBoxContentsReplaceAnOpenConditionsList) {
  ServerListWindow = Dorv_Form.get();  // as the client installs it at start
  // Twenty rows against the three that arrive later: a row count or slot count kept from the old
  // list would be noticed.
  for (int i = 0; i < 20; ++i) {
    KFManager->FTeachList[size_t(i)].Work = {TeachArts::Weak, 40, {}, 0, 0};
    KFManager->FTeachList[size_t(i)].Work.Name.Assign(GB("罗汉拳"));
  }
  Dorv_Form->OpenMasterMenu();
  Dorv_Form->Close();
  Dorv_Form->MasterMenuChoice(2);
  ASSERT_TRUE(Dorv_Form->Shown);
  ASSERT_EQ(Dorv_Form->Rows.size(), 20u);
  Receive(185, MasterBodies::BoxItems(36, {{101, 5, 0, 3}, {102, 5, 0, 1}, {103, 5, 0, 2}}));
  EXPECT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择欲提领物品"));
  ASSERT_EQ(Dorv_Form->Rows.size(), 3u);
  EXPECT_EQ(Dorv_Form->ShownSlots(), 3);
  // The third item was sent with 2 as its last number, and that is the count its line shows.
  EXPECT_EQ(Dorv_Form->Rows[2], StoredItemLine(StageCtrl->FWithdrawList[2].Name, 2));
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get());
}

// Without the strongbox's owner (StrongboxRows unset) the withdrawal rows
// open no code window and ask no number: the list stays as it was.
TEST_F(MasterMenu, TheSafeBoxRowsDoNothingWithoutTheStrongbox) {
  const TStrongboxRows installed = StrongboxRows;
  StrongboxRows = {};
  ServerListWindow = Dorv_Form.get();
  Receive(185, MasterBodies::BoxItems(36, {{101, 5, 0, 3}, {102, 5, 0, 1}}));
  ASSERT_EQ(Dorv_Form->Rows.size(), 2u);
  // A known start value, so that a click which stored its row would be seen.
  StageCtrl->StoredRow = 0;
  for (bool right : {false, true}) {
    // Both indices are 1, the second row; the two added pixels put the click inside the row
    // instead of on its corner.
    const TPoint p = Dorv_Form->RowPoint(1, 1);
    if (right)
      Dorv_Form->RightMouseDown(0, p.X + 2, p.Y + 2);
    else
      Dorv_Form->MouseDown(0, p.X + 2, p.Y + 2);
    // Queued work is run before the checks, so an effect put off by the click would count too.
    MenuHandler->FlushQueues();
    EXPECT_TRUE(Dorv_Form->Shown) << right;
    EXPECT_EQ(MenuHandler->FModalForm, Dorv_Form.get()) << right;
    // The number input may not exist at all, which also means that nothing was asked.
    EXPECT_FALSE(TextInputForm && TextInputForm->FVisible) << right;
    EXPECT_EQ(StageCtrl->StoredRow, 0) << right;
  }
  EXPECT_TRUE(Requests.Queued().empty());
  StrongboxRows = installed;
}

TEST_F(MasterMenu, TheFirstRowOpensTheTeachingWindow) {
  Dorv_Form->MasterMenuChoice(1);
  ASSERT_TRUE(TeachingWindow);
  EXPECT_TRUE(MenuHandler->IsRegistered(TeachingWindow.get()));
}

TEST_F(MasterMenu, TheApprenticeRowsListTheApprenticesOrRefuse) {
  struct TCase {
    int32_t Row;
    uint16_t Sect;
    uint32_t Fame;
    bool HasApprentices;
    const char* Notice;  // nullptr: the list opens
    uint8_t Action;
  };
  // Rows 4 and 5 do not look at fame: both open at 0. Row 6 does, with the limit between 1999 and
  // 2000, but only for a character with a sect; without one, fame 0 is enough. Having no
  // apprentice still refuses him.
  const TCase cases[] = {
      {4, 0, 5000, true, "你没有门派 无法使用此指令", 2},
      {5, 120, 5000, false, "你没有徒弟 无法使用此指令", 3},
      {4, 120, 0, true, nullptr, 2},
      {5, 120, 0, true, nullptr, 3},
      {6, 120, 1999, true, "名声低于2000不能开除徒弟", 1},
      {6, 120, 2000, true, nullptr, 1},
      {6, 0, 0, true, nullptr, 1},
      {6, 0, 0, false, "你没有徒弟 无法使用此指令", 1},
  };
  for (const TCase& c : cases) {
    // Window, rows and slots are cleared for each case, so that a list left by the case before
    // cannot pass for this one's.
    Dorv_Form->Close();
    Dorv_Form->Rows.clear();
    for (TApprenticeSlot& a : OwnRole->FApprentices) a = TApprenticeSlot();
    if (c.HasApprentices) Apprentices();
    SetOwnSect(c.Sect);
    OwnRole->FFame = c.Fame;
    Dorv_Form->MasterMenuChoice(c.Row);
    // The action is set even when the row is refused. It is what ApprenticeListChoice later reads
    // to pick the request.
    EXPECT_EQ(CommandForm->ApprenticeAction, c.Action) << c.Row;
    if (c.Notice) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << c.Row << " " << c.Fame;
      EXPECT_FALSE(Dorv_Form->Shown) << c.Row;
      continue;
    }
    EXPECT_TRUE(Notices().empty()) << c.Row;
    ASSERT_TRUE(Dorv_Form->Shown) << c.Row;
    EXPECT_EQ(Dorv_Form->Title, GB("徒弟名单"));
    EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_TRUE(Dorv_Form->OnChoose);
  }
  // Nothing in the loop drains the queue, so this covers all the cases: opening a list sends
  // nothing.
  EXPECT_TRUE(Sent().empty());
  // Row 7 only shows the list.
  Apprentices();
  Dorv_Form->Close();
  Dorv_Form->MasterMenuChoice(7);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Rows.size(), 2u);
  // With no answer installed and no highlight, a click on a name has nothing to call.
  EXPECT_FALSE(Dorv_Form->OnChoose);
  EXPECT_EQ(Dorv_Form->HoverHighlight, 0);
}

TEST_F(MasterMenu, AnApprenticeChosenIsExpelledWarnedOrHisWarningTakenBack) {
  Apprentices();
  // Row 2 is Bob in slot 1. Action 1 names him by id, 8 in four bytes; actions 2 and 3 send his
  // name.
  const std::pair<uint8_t, std::string> cases[] = {
      {1, Hex("99 09 08 00 00 00")}, {2, Hex("99 0A") + "Bob"}, {3, Hex("99 0B") + "Bob"}};
  for (const auto& [action, request] : cases) {
    CommandForm->ApprenticeAction = action;
    Dorv_Form->ApprenticeListChoice(2);
    // The name is the last field, without a length.
    EXPECT_EQ(Sent(), std::vector<std::string>{request}) << int(action);
  }
  Dorv_Form->ApprenticeListChoice(3);  // no third apprentice
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MasterMenu, TakingAnApprenticeNeedsTheTeachingAndTheSwitchAndAPlayerWhoIsNoApprenticeOrMerchant) {
  Apprentices();
  Twb_Man& ann = PutMan(7);
  Twb_Man& merchant = PutMan(9, 120, 140);
  Twb_Man& other = PutMan(10);
  Dorv_Form->MasterMenuChoice(3);
  // Teaching and switch are both missing here, yet only the teaching is named: it is tested first.
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你已经达到师父的条件 但你还没有设定武功传授")});
  KFManager->FTeachLoaded = 1;
  Dorv_Form->MasterMenuChoice(3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先打开师徒关系开关")});
  GameSet->FOptions[79] = 1;
  // Ann is refused because her id 7 is in the apprentice slots, the merchant because of figure
  // 140. The own man is passed over without a notice.
  const std::pair<Twb_Man*, const char*> picks[] = {
      {&ann, "他已经是你的徒弟了"}, {&merchant, "商人无法拜师"}, {wb_Mans->MyRole, nullptr}};
  for (const auto& [man, notice] : picks) {
    Dorv_Form->MasterMenuChoice(3);
    // The pick is armed anew for each man; the cursor shape shows that the menu row did so.
    EXPECT_EQ(MouseCursor->FShape, 6);
    PickOn(man);
    EXPECT_EQ(Notices(), notice ? std::vector<std::string>{GB(notice)} : std::vector<std::string>{});
    EXPECT_TRUE(Sent().empty());
  }
  Dorv_Form->MasterMenuChoice(3);
  PickOn(&other);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("99 08 0A 00 00 00")});
}

TEST_F(MasterMenu, AMasterQueriedByPickOrNameIsAskedForHisTeachingAndArts) {
  Twb_Man& bob = PutMan(8);
  Dorv_Form->FindMasterWayChoice(1);
  PickOn(&bob);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("99 14 08 00 00 00"), Hex("99 06 08 00 00 00")}));
  Dorv_Form->FindMasterWayChoice(2);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入师父玩家的名字"));
  // "own" matches the name "Own", so case does not count in the comparison.
  const std::pair<const char*, const char*> names[] = {{"Nobody", "此人目前不在线上"}, {"own", "不能查询自己"}};
  for (const auto& [name, notice] : names) {
    Dorv_Form->QueryMasterAnswer(true, name);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(notice)}) << name;
  }
  // Ann is a name that can be found, as the next call shows, so the silence here comes from the
  // cancelled answer alone.
  Dorv_Form->QueryMasterAnswer(false, "Ann");
  EXPECT_TRUE(Sent().empty());
  Dorv_Form->QueryMasterAnswer(true, "Ann");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("99 14 07 00 00 00"), Hex("99 06 07 00 00 00")}));
}

// The queried master's teaching comes back into his view; the own teaching
// settings, which "收徒" tests, stay as they were.
TEST_F(MasterMenu, AQueriedMastersTeachingShowsInHisViewAndLeavesTheOwnListAlone) {
  PlayerRecord(7).SetName("Ann");
  Dorv_Form->QueryMasterAnswer(true, "Ann");
  // The same message serves both lists. An open TeachingView sends it to FMasterTeachList; once
  // closed, the identical body fills the own list.
  Receive(185, MasterBodies::TeachingList({{TeachArts::Weak, 30}}));
  EXPECT_EQ(CommandForm->FTargetPlayerId, 7);
  ASSERT_TRUE(TeachingView);
  EXPECT_EQ(KFManager->FMasterTeachList[0].Work.Code, TeachArts::Weak);
  EXPECT_EQ(KFManager->FTeachCount, 0);
  // Had this been set, the "收徒" row would take another master's settings for the own ones.
  EXPECT_EQ(KFManager->FTeachLoaded, 0);
  TeachingView->Close();
  Receive(185, MasterBodies::TeachingList({{TeachArts::Weak, 30}}));
  EXPECT_EQ(KFManager->FTeachCount, 1) << "the own list once the view is closed";
}

TEST_F(MasterMenu, AskingAMasterNeedsHisSectUnlessTheOwnCharacterHasNone) {
  Twb_Man& ann = PutMan(7, 5);
  Hover(&ann);
  Dorv_Form->AskMasterPick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("只能拜同门派的人为师")});
  EXPECT_TRUE(Sent().empty());
  // Ann still has sect 5; dropping the own sect alone lets the same pick through.
  SetOwnSect(0);
  Dorv_Form->AskMasterPick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("99 07 07 00 00 00")});
}

TEST_F(MasterMenu, StudyingWithTheMasterPassesTheSectTheTraineeTheMapAndTheOwnState) {
  Twb_Man& ann = PutMan(7);
  Twb_Man& stranger = PutMan(9, 5);
  struct TCase {
    uint16_t Map;
    Twb_Man* Man;
    uint8_t Trainee;
    int16_t Coma;
    const char* Notice;  // nullptr: both requests go out
  };
  // Maps 8119 and 8125 are refused while their neighbours 8118 and 8126 pass, which pins both ends
  // of the refused range. The later cases use map 1309, so that only the sect, the trainee rule or
  // the coma can refuse.
  const TCase cases[] = {
      {8119, &ann, 0, 0, "必须在家里面或各城镇内景才能向师父学武消点"},
      {8125, &ann, 0, 0, "必须在家里面或各城镇内景才能向师父学武消点"},
      {8118, &ann, 0, 0, nullptr},
      {8126, &ann, 0, 0, nullptr},
      {1309, &stranger, 0, 0, "只能跟同门派的人学武消点"},
      {1309, &ann, 1, 0, "你是见习生只能跟师父学武消点"},
      {1309, &ann, 0, 31, "昏迷中......"},
      {1309, &ann, 0, 1, "昏迷中......"},
  };
  for (const TCase& c : cases) {
    SceneCtrl->FMapNo = c.Map;
    FactionManager->FOwnTrainee = c.Trainee;
    OwnRole->FStates[9] = c.Coma;
    // The cases that pass set both flags, and a refused one follows them; without the reset it
    // would seem to have started a study.
    CommandForm->FStudyPending = 0;
    CommandForm->FMasterListPending = 0;
    Hover(c.Man);
    Dorv_Form->LearnFromMasterPick();
    // The target is stored before the tests, so it is set after a refusal too.
    EXPECT_EQ(CommandForm->FStudyTargetId, uint32_t(c.Man->FId)) << c.Map;
    if (c.Notice) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)}) << c.Map;
      EXPECT_TRUE(Sent().empty()) << c.Map;
      EXPECT_FALSE(CommandForm->FStudyPending);
      continue;
    }
    EXPECT_TRUE(CommandForm->FStudyPending) << c.Map;
    EXPECT_EQ(CommandForm->FMasterListPending, 1) << c.Map;
    EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("99 14 07 00 00 00"), Hex("99 06 07 00 00 00")})) << c.Map;
  }
  // A trainee studies with his own master; nothing but a man clears the
  // target.
  OwnRole->FHasPlayerMaster = 7;
  FactionManager->FOwnTrainee = 1;
  // The last case left a coma of 1, which would refuse this pick as well.
  OwnRole->FStates[9] = 0;
  Hover(&ann);
  Dorv_Form->LearnFromMasterPick();
  // Reading the two requests also empties the queue for the check after the empty pick.
  EXPECT_EQ(Sent().size(), 2u);
  Hover(nullptr);
  Dorv_Form->LearnFromMasterPick();
  EXPECT_EQ(CommandForm->FStudyTargetId, 0u);
  EXPECT_TRUE(Sent().empty());
}
