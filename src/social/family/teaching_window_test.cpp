// The master's teaching window: which arts may be added, the levels a master
// may set with and without a sect, the default list, and what Save, Cancel
// and Close keep and send.
#include "social/family/teaching_window.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_memo.h"

// Each test drives the real window through OpenTeachingWindow and then reads the result in three
// places: the teaching rows of KFManager, the queued request frames and the notices shown.
class TeachingWindowTest : public TeachingFixture {
protected:
  Tpelk_WuGonTrain& OpenWindow() {
    OpenTeachingWindow();
    // Opening itself queues the list request, so the queue is emptied here and a test's later
    // checks see just the frames its own steps cause.
    Requests.Clear();
    return *TeachingWindow;
  }
  TTeachBlock& Block() { return *KFManager; }
};

// A basic art enters the default list at half its own level, rounded down: level 3 gives 1. The
// rows close up over arts left out, so index 14 lands in row 1. Saved starts equal to Work, which
// means a default row does not count as changed.
TEST_F(TeachingWindowTest, TheMenuAsksForTheOwnListAndTheFirstOpenBuildsTheDefaultOne) {
  OwnRole->FBasicSkills[0].Level = 3;   // 基本刀法: taught at 1
  OwnRole->FBasicSkills[1].Level = 2;   // too low for the list
  OwnRole->FBasicSkills[14].Level = 9;  // the basic art of code 8014
  OpenTeachingWindow();
  EXPECT_EQ(Requests.Queued().front(), Hex("99 14 E9 03 00 00"));
  ASSERT_EQ(Block().FTeachCount, 2);
  EXPECT_EQ(Block().FTeachList[0].Work.Code, 8001);
  EXPECT_EQ(Block().FTeachList[0].Work.Level, 1);
  EXPECT_EQ(Block().FTeachList[0].Saved.Level, 1);
  EXPECT_EQ(Block().FTeachList[1].Work.Code, 8014);
  EXPECT_EQ(Block().FTeachList[1].Work.Name.Text(), BasicArtName(14));
  EXPECT_EQ(Block().FTeachLoaded, 1);
}

TEST_F(TeachingWindowTest, ItsRowsShowTheNameInTwentyEightPlacesAndTheLevelInThree) {
  OwnRole->FBasicSkills[0].Level = 7;
  // The second value is the level, shown as 123 in the row text, and the fourth is the art's code.
  OwnRole->FArts[0] = {0, 123, 0, TeachArts::Weak};
  OwnRole->FArtCount = 1;
  OpenWindow();
  const std::string blanks(20, ' ');  // 基本刀法 takes 8 of the 28
  EXPECT_EQ(TeachingWindow->BasicArtRowText(0), GB("基本刀法") + blanks + "  7");
  // The left list shows the own level 7, while the teaching row shows the default 3, because 7 / 2
  // is cut down and not rounded.
  EXPECT_EQ(TeachingWindow->TeachRowText(0), GB("基本刀法") + blanks + "  3");
  const std::string art = KFManager->GetKFName(TeachArts::Weak);
  // The subtraction from 28 below is unsigned, so a name longer than that would wrap to a huge
  // padding length.
  ASSERT_LT(art.size(), 28u);
  EXPECT_EQ(TeachingWindow->ArtRowText(0), art + std::string(28 - art.size(), ' ') + "123");
}

TEST_F(TeachingWindowTest, OpenLowersTheRowsTheOwnLevelsNoLongerReachAndSendsEach) {
  // Marking the list as loaded keeps the opening from replacing these rows with the default list.
  Block().FTeachLoaded = 1;
  Block().FTeachCount = 2;
  Block().FTeachList[0].Work = {8001, 90, {}, 0, 0};
  Block().FTeachList[1].Work = {TeachArts::Weak, 60, {}, 0, 0};
  OwnRole->FBasicSkills[0].Level = 80;
  OwnRole->FArts[0] = {0, 50, 0, TeachArts::Weak};
  OwnRole->FArtCount = 1;
  OpenTeachingWindow();
  EXPECT_EQ(Block().FTeachList[0].Work.Level, 80);
  EXPECT_EQ(Block().FTeachList[1].Work.Level, 50);
  const std::vector<std::string> sent = Requests.Queued();
  ASSERT_EQ(sent.size(), 3u);
  // The request for the list is sent[0]. The code and level follow low byte first: 41 1F is
  // 0x1F41, or 8001, and 50 00 is 80.
  EXPECT_EQ(sent[1], Hex("99 0C 41 1F 50 00"));
  EXPECT_EQ(sent[2], Hex("99 0C 17 05 32 00"));
}

TEST_F(TeachingWindowTest, WithoutASectOnlyBasicAndSelfCreatedArtsAreAdded) {
  SetOwnSect(0);
  OwnRole->FArts[0] = {0, 100, 0, TeachArts::Weak};
  OwnRole->FArts[1] = {0, 95, 0, 10000};
  OwnRole->FArts[2] = {0, 95, 0, 10001};
  OwnRole->FArtCount = 3;
  Tpelk_WuGonTrain& w = OpenWindow();
  // The names are set by hand and must differ, because the check for an art already listed goes by
  // name.
  w.FArtNames = {"weak", "ten thousand", "own art"};
  w.SelectTab(2);
  w.PickLeftRow(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你尚无门派 只能传授基本武功和自创武功")});
  w.PickLeftRow(1);  // code 10000 is no table art: it passes
  EXPECT_EQ(Block().FTeachList[0].Work.Code, 10000);
  w.PickLeftRow(2);  // self-created: 0.85 x 95 rounds to 81
  EXPECT_EQ(Block().FTeachList[1].Work.Level, 81);
  EXPECT_EQ(Block().FTeachList[1].Work.Modified, 1);
  w.PickLeftRow(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此武功已经列入传授栏")});
  // A strong self-created art is refused.
  KFManager->FSelfArtPowers[0] = {10001, 32};
  // Emptying the row takes the art off the list again, so the refusal has to come from its power
  // and not from the duplicate notice.
  Block().FTeachList[1] = TTeachEntry{};
  w.PickLeftRow(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("自创武功威力过大 无法传授")});
}

// Several cases break more than one rule and so fix the order of the checks: 141 for code 8001 is
// over both the 140 cap and the own level 100, and the cap's notice is the one expected. Without a
// sect the limit is R(0.85 x level), so 100 gives 85 and 95 gives 80.75, hence 81.
TEST_F(TeachingWindowTest, TheLevelRulesOfBasicAndLearnedArts) {
  OwnRole->FBasicSkills[8].Level = 130;  // code 8009
  OwnRole->FBasicSkills[0].Level = 100;  // code 8001
  OwnRole->FBasicSkills[1].Level = 95;   // code 8002
  OwnRole->FArts[0] = {0, 100, 0, TeachArts::Weak};
  OwnRole->FArtCount = 1;
  const std::string half = GB("  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入");
  const std::string noSect = GB("级") + GB("  无门派只能要传授武功等级的80% 请重新输入");
  struct Case {
    bool Sect;
    uint16_t Code;
    int32_t Value;
    std::string Refusal;  // empty: accepted
  } cases[] = {
      {true, 8009, 121, GB("此基本武功传授不能超过120级")},
      {true, 8001, 141, GB("此基本武功传授不能超过140级")},
      {true, 8001, 50, ""},
      {true, 8001, 100, ""},
      {true, 8001, 101, GB("要传授的武功等级大于此武功的等级 请重新输入")},
      {true, 8001, 49, GB("设定此武功等级至少要超过50级") + half},
      {true, TeachArts::Weak, 101, GB("要传授的武功等级大于此武功的等级 请重新输入")},
      {true, 1002, 500, ""},  // an art the master lacks sets no limit
      {false, 8001, 85, ""},
      {false, 8001, 86, GB("设定此武功等级不能超过85") + noSect},
      {false, 8002, 82, GB("设定此武功等级不能超过81") + noSect},
      {false, 8002, 81, ""},
      {false, TeachArts::Weak, 86, GB("设定此武功等级不能超过85") + noSect},
  };
  Tpelk_WuGonTrain& w = OpenWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Code) + " " + std::to_string(c.Value));
    SetOwnSect(c.Sect ? 120 : 0);
    // Every case starts again from level 7, so a refused value shows as a row still at 7.
    Block().FTeachList[0].Work = {c.Code, 7, {}, 0, 0};
    Block().FTeachCount = 1;
    w.PickTeachRow(0);
    // Calling the handler directly stands for the player confirming the number input that
    // PickTeachRow has just set up.
    TextInputForm->FOnNumber(true, c.Value);
    EXPECT_EQ(Notices(), c.Refusal.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Refusal});
    EXPECT_EQ(Block().FTeachList[0].Work.Level, c.Refusal.empty() ? c.Value : 7);
  }
}

TEST_F(TeachingWindowTest, SaveSendsTheModifiedRowsAndTheIntroduction) {
  OwnRole->FBasicSkills[0].Level = 100;
  Tpelk_WuGonTrain& w = OpenWindow();
  const int32_t added = Block().FTeachCount;  // the default list
  w.PickLeftRow(0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此武功已经列入传授栏")});
  // Raised after the window opened, so this art is missing from the default list and can still be
  // added by hand.
  OwnRole->FBasicSkills[11].Level = 100;
  w.PickLeftRow(11);
  ASSERT_EQ(Block().FTeachCount, added + 1);
  w.PickTeachRow(added);
  TextInputForm->FOnNumber(true, 60);
  w.FMemo->SetText("Hi");
  w.SaveChanges();
  // Only the added row goes out, as 1F4C (8012) with 3C (60); the default row already matches its
  // saved half. The introduction is sent as typed but stored with the CR LF that ends each memo
  // line.
  EXPECT_EQ(Requests.Queued(), (std::vector<std::string>{Hex("99 0C 4C 1F 3C 00"), Hex("99 0D") + "Hi"}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你要传授的武功等级已经设定成功")});
  EXPECT_EQ(Block().FTeachList[added].Saved.Level, 60);
  EXPECT_EQ(Block().FTeacherIntro.Text(), "Hi\r\n");
  // Nothing changed: nothing goes out.
  Requests.Clear();
  w.SaveChanges();
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(TeachingWindowTest, ClosingUnsavedDropsTheAddedRowsAndKeepsSavedOnes) {
  OwnRole->FBasicSkills[0].Level = 100;
  OwnRole->FBasicSkills[1].Level = 100;
  // Loaded with no rows: the list starts empty and the default one is not built.
  Block().FTeachLoaded = 1;
  Tpelk_WuGonTrain& w = OpenWindow();
  w.PickLeftRow(0);
  w.SaveChanges();
  w.PickLeftRow(1);
  EXPECT_EQ(Block().FTeachCount, 2);
  w.Close();
  // The window is destroyed by now and w refers to nothing, so the remaining checks read the
  // teaching block, which belongs to KFManager.
  EXPECT_FALSE(TeachingWindow);
  EXPECT_EQ(Block().FTeachCount, 1);
  EXPECT_EQ(Block().FTeachList[0].Work.Code, 8001);
  EXPECT_FALSE(Block().FTeachList[1].InUse());
}

// Rows past the 31st would never be sent: a full first 31 rows take nothing.
TEST_F(TeachingWindowTest, ANewRowGoesOnlyWhereSaveReaches) {
  OwnRole->FBasicSkills[0].Level = 100;
  Block().FTeachLoaded = 1;
  // Rows 0 to 30 are filled with an art the master lacks, whose level therefore stays as it is on
  // opening. The first free row is then 31, one past what Save sends.
  for (int32_t i = 0; i < Tpelk_WuGonTrain::SentRows; ++i) Block().FTeachList[i].Work = {1002, 10, {}, 0, 0};
  Block().FTeachCount = Tpelk_WuGonTrain::SentRows;
  Tpelk_WuGonTrain& w = OpenWindow();
  w.PickLeftRow(0);
  EXPECT_FALSE(Block().FTeachList[Tpelk_WuGonTrain::SentRows].InUse());
  EXPECT_EQ(Block().FTeachCount, Tpelk_WuGonTrain::SentRows);
}
