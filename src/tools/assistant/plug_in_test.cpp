/*
 * Drives the assistant window tick by tick on a test clock and checks the requests it queues, the
 * notices it raises and the texts and checks of its controls. A test prepares the role, the
 * carried items and the settings file first, because the first ToggleVisible with the switch on
 * reads the file and later calls do not. After that, Ticks runs the rules, while the window
 * recorder plays the user's clicks, choices and typing. Queued requests change nothing in the
 * role, so a test that needs the server's answer removes the item itself. The tests work on global
 * objects and tables, which have to be put back after each one.
 */
#include "tools/assistant/plug_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "items/ComPos.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/plugin_common.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/native_windows_recorder.h"
#include "testkit/recipe_writer.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/temp_folder.h"
#include "tools/assistant/plug_in_data.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Each is the first entry of its list (life items, timed items, donation materials), so list index
// 0 selects it.
constexpr uint16_t Pill = 31011, Timed = 28254, Wood = 37155;

// Texts are compared in display form: the UTF-8 literal goes to GB first and from there to what a
// control holds.
std::string Shown(const char* Utf8) { return ToDisplayText(GB(Utf8)); }
std::string CountText(int N) { return ToDisplayText(GB("数量:") + std::to_string(N)); }

// Kind 1 makes a heading of the place tree (level 0) and kind 0 a place under the heading before
// it (level 1), so the order of the records matters.
TMoveMapPlace Place(uint8_t Kind, const char* Name, int32_t Map, int32_t X, int32_t Y) {
  TMoveMapPlace p;
  p.Kind = Kind;
  p.Name.Assign(GB(Name));
  p.MapNo = Map;
  p.X = X;
  p.Y = Y;
  return p;
}

// The assistant of character 1001 with the switch on, in a data folder of
// its own holding the place list, before the world entry's refresh.
class Assistant : public ::testing::Test {
protected:
  // The order counts: DataFolder must point to the test's folder before any file is written, and
  // the place list must exist before TForm3 is built, because its constructor reads it. The role's
  // id has to be set before SettingsPath is used.
  void SetUp() override {
    FSavedFolder = DataFolder;
    DataFolder = FFolder.Path();
    Files::ForceDirectories(DataFolder + "dat");
    Files::WriteAllAtomic(DataFolder + "dat\\PlugIn_MoveMap.dat",
                          MoveMapFileBytes({Place(1, "城镇", 0, 0, 0), Place(0, "洛阳", 1, 400, 300),
                                            Place(0, "长安", 2, 500, 320), Place(1, "野外", 0, 0, 0),
                                            Place(0, "树林", 70000, 200, 200)}));
    // The four codes take item rows 200 to 203. 31094 is the first neili item, so that list has a
    // known item too.
    for (uint16_t code : {Pill, Timed, Wood, uint16_t(31094)}) Row(code, 20);
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    OwnRole->FMaxQi = 1000;
    OwnRole->FQi = 1000;
    OwnRole->FMaxJing = OwnRole->FJing = 100;
    OwnRole->FMaxShen = OwnRole->FShen = 100;
    MakeChatWindow();
    AssistantEnabled = 1;
    Form3 = std::make_unique<TForm3>();
  }
  // The form goes first, while the role and the managers its methods work with still exist. The
  // item tables and DataFolder are globals that outlive the fixture, so they are put back by hand.
  void TearDown() override {
    Form3.reset();
    PlugInCommon.reset();
    ComPos.reset();
    OrgManager.reset();
    PlayerManager.reset();
    AssistantEnabled = 0;
    FreeChatWindow();
    OwnRole.reset();
    for (uint16_t code : FCodes) {
      // The row is found through ItemCodeMap, so it must be emptied before the code's mapping is
      // set to 0.
      ItemTable[ItemCodeMap[code]] = TItemRecord{};
      ItemCodeMap[code] = 0;
    }
    DataFolder = FSavedFolder;
  }
  // Gives the code the next row from 200 on and notes it for TearDown. Use a code once per test: a
  // second call would map it to a new row, and the first row would stay filled after the test.
  void Row(uint16_t Code, uint8_t Kind) {
    const uint16_t row = uint16_t(200 + FCodes.size());
    ItemCodeMap[Code] = row;
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    FCodes.push_back(Code);
  }
  // The three arguments after the code are the same ones the tests pass to RemoveItem, so both
  // calls speak of the same kind of piece.
  void Carry(uint16_t Code, int N) { OwnRole->AddItems(Code, 0, 1, 0, N); }
  // Replaces the whole file, so keys of an earlier call are gone and a key left out here is really
  // missing at loading.
  void Settings(const std::string& Lines) {
    Files::ForceDirectories(DataFolder + "mainpic");
    Files::WriteAllAtomic(TForm3::SettingsPath(), "[AutoUse]\r\n" + Lines);
  }
  // Ticks of the game world while the clock moves on.
  void Ticks(int N, int64_t StepMs) {
    for (int i = 0; i < N; ++i) {
      // Time moves before the tick: Ticks(1, 300) runs one tick that already sees the 300 ms as
      // passed, and a step of 0 runs ticks at a standing clock.
      FClock->Advance(StepMs);
      Form3->GameTick();
    }
  }
  // Counts use requests for one item: byte 11, then the code with its low byte first, so 31011
  // (0x7923) is 23 79. The casts matter where char is signed, since bytes above 7F would compare
  // as negative. The count covers the queue since its last Clear, so expected numbers add up over
  // a test.
  static int Uses(const std::vector<std::string>& Requests, uint16_t Code) {
    int n = 0;
    for (const std::string& r : Requests)
      n += r.size() >= 3 && uint8_t(r[0]) == 11 && uint8_t(r[1]) == (Code & 0xFF) && uint8_t(r[2]) == (Code >> 8);
    return n;
  }

  ScopedTestClock FClock;
  ScopedMessageRecorder FMessages;
  ScopedNativeWindowsRecorder FDesktop;
  ScopedRequestBuilder FRequests;
  TempFolder FFolder;
  std::string FSavedFolder;
  // Its size also numbers the rows, so it must keep every code passed to Row until TearDown.
  std::vector<uint16_t> FCodes;
};

TEST_F(Assistant, SettingsReadOnceWithDefaultsAndWrittenWholeInTableOrder) {
  Carry(Pill, 3);
  Carry(Timed, 2);
  // No "Time_UseItm2" and no detection interval: their controls keep 300
  // and 60; "Check_Life" 2 is not a check; a list index beyond its table
  // leaves the list without an entry and its rule off.
  Settings("Check_Life=2\r\nValue_Life_Low=100\r\nCheck_InPower=1\r\nItem_InPower=10\r\n"
           "Check_UseItm1=1\r\nTime_UseItm1=60\r\n");
  // With false the window stays hidden, but the settings are loaded all the same, which lets most
  // tests work without showing it.
  Form3->ToggleVisible(false);
  EXPECT_FALSE(Form3->Visible());
  EXPECT_EQ(Form3->Edit1.Text, "300");
  EXPECT_EQ(Form3->Edit11.Text, "60");
  EXPECT_EQ(Form3->Edit4.Text, "100");
  EXPECT_FALSE(Form3->CheckBox2.Checked);
  // The item is counted although the rule is off: with no "Item_Life" key the list stands at entry
  // 0, the pill carried three times.
  EXPECT_EQ(Form3->lbl1.Text, CountText(3));
  // The neili list has ten entries, 0 to 9, so the file's 10 is the first index beyond it.
  EXPECT_EQ(Form3->ComboBox2.ItemIndex, -1);
  EXPECT_FALSE(Form3->CheckBox3.Checked);
  EXPECT_EQ(Form3->lbl2.Text, CountText(0));
  EXPECT_EQ(Form3->lbl2.FontColor, 0xFF0000u);
  EXPECT_TRUE(Form3->CheckBox8.Checked);
  // Once per run: a changed file is not read again.
  Settings("RunTime_Medicine=5\r\n");
  // The first load has cleared FSettingsPending, so the 5 now in the file must not reach Edit1.
  Form3->ToggleVisible(false);
  EXPECT_EQ(Form3->Edit1.Text, "300");

  // F12 shows the window right of the game window; the close box writes
  // every key in table order, keeping other sections of the file.
  Files::WriteAllAtomic(TForm3::SettingsPath(), "[Other]\r\nA=1\r\n[AutoUse]\r\nRunTime_Medicine=5\r\n");
  Form3->ToggleVisible(true);
  const NativeForm* shown = FDesktop.FindForm(Shown("内挂"));
  ASSERT_TRUE(shown && shown->Visible);
  EXPECT_EQ(shown->Left, 800);
  EXPECT_TRUE(shown->TopMost);
  // The close box runs FormClose and so SaveSettings, unlike a second F12.
  FDesktop.CloseBox(Shown("内挂"));
  EXPECT_FALSE(Form3->Visible());
  // The values come from the controls, not from the file: RunTime_Medicine goes from 5 back to
  // 300, the check read as 2 is written as 0, and the list without an entry is kept as -1.
  EXPECT_EQ(Files::ReadAll(TForm3::SettingsPath()),
            "[Other]\r\nA=1\r\n[AutoUse]\r\nRunTime_Medicine=300\r\nCheck_Rest=0\r\nValue_Rest_Low=0\r\n"
            "Value_Rest_High=0\r\nCheck_Life=0\r\nItem_Life=0\r\nValue_Life_Low=100\r\nCheck_InPower=0\r\n"
            "Item_InPower=-1\r\nValue_InPower_Low=0\r\nCheck_Kill=0\r\nItem_Kill=0\r\nValue_Kill_Low=0\r\n"
            "Check_Spirit=0\r\nItem_Spirit=0\r\nValue_Spirit_Low=0\r\nCheck_God=0\r\nItem_God=0\r\n"
            "Value_God_Low=0\r\nCheck_Escape=0\r\nValue_Escape_Low=0\r\nCheck_UseItm1=1\r\n"
            "Time_UseItm1=60\r\nItem_UseItm1=0\r\nCheck_UseItm2=0\r\nTime_UseItm2=60\r\nItem_UseItm2=0\r\n");
  // Hiding by F12 does not write.
  Form3->ToggleVisible(true);
  // Show asks for a change and not for a state: the same call that has just shown the window hides
  // it.
  Form3->ToggleVisible(true);
  EXPECT_FALSE(Form3->Visible());
}

TEST_F(Assistant, WithTheSwitchOffF12OnlyTellsAndNothingIsLoaded) {
  AssistantEnabled = 0;
  Settings("RunTime_Medicine=5\r\n");
  Form3->ToggleVisible(true);
  EXPECT_FALSE(Form3->Visible());
  // The load must stay pending, so that the settings are still read once the switch comes on. The
  // 300 in Edit1 is the constructor's text, not the file's 5.
  EXPECT_EQ(Form3->FSettingsPending, 1);
  EXPECT_EQ(Form3->Edit1.Text, "300");
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("内挂功能暂时未开放"));
  EXPECT_EQ(FDesktop.FindForm(Shown("内挂")), nullptr);
  // Nor do its rules act.
  Form3->CheckBox8.Checked = true;
  Carry(Timed, 1);
  // Each step is longer than a 60-second interval, so a rule that ignored the switch would have
  // time to fire.
  Ticks(3, 61000);
  EXPECT_TRUE(FRequests.Queued().empty());
}

TEST_F(Assistant, NumberFieldsTakeDigitsOnlyAndSaturate) {
  EXPECT_EQ(TForm3::FilterDigitKey('7'), '7');
  EXPECT_EQ(TForm3::FilterDigitKey(8), 8);
  EXPECT_EQ(TForm3::FilterDigitKey('a'), 0);
  // Typing cannot enter a minus sign, although FieldValue accepts one in a text that is set
  // another way.
  EXPECT_EQ(TForm3::FilterDigitKey('-'), 0);
  struct Case {
    const char* Text;
    int32_t Value;
    bool Fits;
  };
  // The flag tells about range and not about form: "x1" gives 0 and still fits, while 2147483648,
  // one above the maximum, is held and does not. The minimum is written as a subtraction because
  // 2147483648 is no int literal.
  for (const Case& c : {Case{"", 0, true}, Case{"x1", 0, true}, Case{"1500", 1500, true},
                        Case{"-7", -7, true}, Case{"2147483647", 2147483647, true},
                        Case{"2147483648", 2147483647, false},
                        Case{"99999999999999999999999", 2147483647, false},
                        Case{"-99999999999", -2147483647 - 1, false}}) {
    bool fits = true;
    EXPECT_EQ(FieldValue(c.Text, &fits), c.Value) << c.Text;
    EXPECT_EQ(fits, c.Fits) << c.Text;
  }
}

TEST_F(Assistant, BattleRulesUseOnePiecePerPassBelowTheThresholdOnly) {
  Carry(Pill, 3);
  Settings("Check_Life=1\r\nItem_Life=0\r\nValue_Life_Low=100\r\nRunTime_Medicine=300\r\n");
  Form3->ToggleVisible(false);
  BattleFixture battle;
  battle.Fight().FSlotCount1 = 1;
  // Qi at the threshold: nothing.
  OwnRole->FQi = 100;
  Ticks(5, 400);
  EXPECT_EQ(Uses(FRequests.Queued(), Pill), 0);
  // Below it: one piece per detection interval, the server taking each.
  OwnRole->FQi = 90;
  std::vector<std::string> labels;
  // The loop plays the server: if the queue grew in this pass, one piece leaves the role. The
  // label is read before that and already shows 2 of the 3 pieces, so it is lowered on sending and
  // does not wait for the answer. In the fourth pass nothing is left, so the queue stays at 3.
  for (int pass = 0; pass < 4; ++pass) {
    Ticks(1, 300);
    labels.push_back(Form3->lbl1.Text);
    if (Uses(FRequests.Queued(), Pill) > pass) OwnRole->RemoveItem(Pill, 0, 1, 0);
    Ticks(1, 100);  // within the interval: nothing more
  }
  EXPECT_EQ(Uses(FRequests.Queued(), Pill), 3);
  EXPECT_EQ(labels, (std::vector<std::string>{CountText(2), CountText(1), CountText(0), CountText(0)}));
  EXPECT_EQ(Form3->lbl1.FontColor, 0xFF0000u);
  EXPECT_FALSE(Form3->CheckBox2.Checked);
}

TEST_F(Assistant, AnEmptyDetectionFieldEvaluatesEveryTickAndTheyActHidden) {
  Carry(Pill, 5);
  Form3->ToggleVisible(false);
  BattleFixture battle;
  battle.Fight().FSlotCount1 = 1;
  OwnRole->FQi = 10;
  // An empty text reads as 0, an interval that has passed even when the clock stands still. Three
  // ticks at a step of 0 therefore send three requests.
  Form3->Edit1.Text.clear();
  Form3->Edit4.Text = "50";
  Form3->CheckBox2.Checked = true;
  Ticks(3, 0);
  EXPECT_EQ(Uses(FRequests.Queued(), Pill), 3);
  EXPECT_FALSE(Form3->Visible());
}

TEST_F(Assistant, TheRestRule) {
  Form3->ToggleVisible(false);
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  fight.FSlotCount1 = 1;
  Form3->Edit1.Text = "0";
  Form3->Edit2.Text = "500";
  Form3->CheckBox1.Checked = true;
  OwnRole->FQi = 100;
  // A maximum of 3000 lets the 1000 set in the cases below pass as an upper threshold, while 5000
  // is over it.
  OwnRole->FMaxQi = 3000;
  // An upper threshold over the maximum is emptied, after which the rule
  // stays idle.
  Form3->Edit3.Text = "5000";
  Ticks(1, 10);
  EXPECT_EQ(Form3->Edit3.Text, "");
  EXPECT_TRUE(Form3->CheckBox1.Checked);
  // Jing at 15 of 100 (or a maximum of 0): resting needs it, the rule goes off.
  struct Case {
    uint16_t Jing, MaxJing, Shen, MaxShen;
    bool StaysOn;
  };
  // The limit lies between 19 and 20 of 100: 19 turns the rule off and 20 keeps it. Jing and shen
  // are tested apart, because either one being short is enough, and a maximum of 0 counts as
  // short.
  for (const Case& c : {Case{15, 100, 100, 100, false}, Case{100, 100, 19, 100, false},
                        Case{0, 0, 100, 100, false}, Case{100, 100, 0, 0, false},
                        Case{20, 100, 20, 100, true}}) {
    // Set anew for each case, because a case that turns the rule off would leave it off for the
    // next.
    Form3->CheckBox1.Checked = true;
    Form3->Edit3.Text = "1000";
    OwnRole->FJing = c.Jing;
    OwnRole->FMaxJing = c.MaxJing;
    OwnRole->FShen = c.Shen;
    OwnRole->FMaxShen = c.MaxShen;
    Ticks(1, 600);
    EXPECT_EQ(Form3->CheckBox1.Checked, c.StaysOn) << c.Jing << "/" << c.MaxJing << " " << c.Shen;
  }
}

// The rest order is the battle's command 9 (request 222 with action 9 from
// the own fighter), at most once in 500 ms however fast the rules run.
TEST_F(Assistant, TheRestRuleOrdersRestAtItsPaceButNotOnTheLifeAndDeathStage) {
  Carry(Pill, 10);
  Form3->ToggleVisible(false);
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, 1001, 1, 1);
  Form3->Edit1.Text = "0";
  Form3->Edit2.Text = "500";
  // Equal to the role's maximum qi of 1000 and so not over it: the threshold stays and the rule
  // can order rest.
  Form3->Edit3.Text = "1000";
  Form3->CheckBox1.Checked = true;
  Form3->Edit4.Text = "500";
  Form3->CheckBox2.Checked = true;
  OwnRole->FQi = 100;
  // Counts rest orders by the request's first byte, 222, and the action in its sixth, 9. The
  // length is checked first, so shorter requests are passed over.
  auto restOrders = [this] {
    int n = 0;
    for (const std::string& r : FRequests.Queued()) n += r.size() > 5 && uint8_t(r[0]) == 222 && uint8_t(r[5]) == 9;
    return n;
  };
  Ticks(1, 600);
  EXPECT_EQ(restOrders(), 1);
  // These two ticks end 400 ms after the order and the next one at 500 ms, where the second order
  // is due.
  Ticks(2, 200);
  EXPECT_EQ(restOrders(), 1);
  Ticks(1, 100);
  EXPECT_EQ(restOrders(), 2);

  // The battle of kind 12, type 3 on battle map 100 over scene map 2807:
  // the rest rule stands aside (the threshold over the maximum stays, the
  // rule stays on although jing is short), while items are still used.
  struct Case {
    uint16_t SceneMap;
    bool RestRuleRuns;
  };
  // Both cases share this battle and differ in the scene map alone, so 2806 proves that the map is
  // what stops the rest rule.
  fight.FBattleKind = 12;
  fight.FSubKind = 3;
  fight.FMapId = 100;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  for (const Case& c : {Case{2807, false}, Case{2806, true}}) {
    SceneCtrl->FMapNo = c.SceneMap;
    Form3->CheckBox1.Checked = true;
    // Two marks show whether the rest rule ran: 5000 is over the maximum of 1000 and would be
    // emptied, and jing at 10 of 100 would turn the rule off. That is also why neither case orders
    // rest, while the pill is used in both.
    Form3->Edit3.Text = "5000";
    OwnRole->FJing = 10;
    FRequests.Clear();
    Ticks(1, 600);
    EXPECT_EQ(Form3->IsRestAllowed(), c.RestRuleRuns) << c.SceneMap;
    EXPECT_EQ(Form3->Edit3.Text.empty(), c.RestRuleRuns) << c.SceneMap;
    EXPECT_EQ(Form3->CheckBox1.Checked, !c.RestRuleRuns) << c.SceneMap;
    EXPECT_EQ(restOrders(), 0) << c.SceneMap;
    EXPECT_EQ(Uses(FRequests.Queued(), Pill), 1) << c.SceneMap;
  }
  // TearDown does not free the scene, so it has to go here or it would reach the next test.
  SceneCtrl.reset();
}

TEST_F(Assistant, TimedRulesCountFromTheirLastFiringInAndOutOfBattle) {
  Carry(Timed, 2);
  Settings("Check_UseItm1=1\r\nTime_UseItm1=60\r\nItem_UseItm1=0\r\n");
  Form3->ToggleVisible(false);
  // There is no battle in this test: timed rules need none. The field counts seconds, so 60 fires
  // at 60000 ms and not at 59000.
  Ticks(1, 59000);
  EXPECT_EQ(Uses(FRequests.Queued(), Timed), 0);
  Ticks(1, 1000);
  EXPECT_EQ(Uses(FRequests.Queued(), Timed), 1);
  OwnRole->RemoveItem(Timed, 0, 1, 0);
  EXPECT_EQ(Form3->lbl6.Text, CountText(1));
  // The second interval starts at the first firing: 59999 ms is one short of it and the next
  // millisecond completes it. That use takes the last piece, which turns the rule off.
  Ticks(1, 59999);
  EXPECT_EQ(Uses(FRequests.Queued(), Timed), 1);
  Ticks(1, 1);
  EXPECT_EQ(Uses(FRequests.Queued(), Timed), 2);
  EXPECT_FALSE(Form3->CheckBox8.Checked);
  // An interval beyond the 32-bit milliseconds is held there, not wrapped
  // to a short one.
  Carry(Timed, 2);
  Form3->CheckBox8.Checked = true;
  // 4294968 seconds are 4294968000 ms, 704 more than 2^32. Wrapped, the interval would be 704 ms
  // and the rule would fire within the two minutes below.
  Form3->Edit10.Text = "4294968";
  Ticks(1, 120000);
  EXPECT_EQ(Uses(FRequests.Queued(), Timed), 2);
}

TEST_F(Assistant, AListChosenOnTheWindowCountsItsItemAndTheUseButtonsUseOnePiece) {
  Carry(Pill, 3);
  Carry(Timed, 2);
  Settings("Check_Life=1\r\nItem_Life=0\r\nCheck_UseItm1=1\r\nItem_UseItm1=0\r\nItem_UseItm2=1\r\n");
  Form3->ToggleVisible(true);
  const std::string form = Shown("内挂");
  // An item the character does not carry: none counted, the rule off.
  FDesktop.Choose(form, "ComboBox1", 1);
  EXPECT_EQ(FDesktop.Control(form, "lbl1").Text, CountText(0));
  EXPECT_EQ(FDesktop.Control(form, "lbl1").FontColor, 0xFF0000u);
  EXPECT_FALSE(FDesktop.Control(form, "CheckBox2").Checked);
  FDesktop.Choose(form, "ComboBox1", 0);
  EXPECT_EQ(FDesktop.Control(form, "lbl1").Text, CountText(3));
  EXPECT_EQ(FDesktop.Control(form, "lbl1").FontColor, 0x000000u);
  EXPECT_EQ(Uses(FRequests.Queued(), Pill), 0) << "choosing uses nothing";
  // The first timed rule's button uses one piece at once and leaves its
  // check box as it was; the second's item is not carried.
  FDesktop.Click(form, "Button1");
  FDesktop.Click(form, "Button2");
  const std::vector<std::string> sent = FRequests.Queued();
  EXPECT_EQ(Uses(sent, Timed), 1);
  EXPECT_EQ(Uses(sent, 28196), 0);
  // One piece is left by the label's count although the role still holds two: a button lowers the
  // label on sending, just as the rules do.
  EXPECT_EQ(FDesktop.Control(form, "lbl6").Text, CountText(1));
  EXPECT_TRUE(FDesktop.Control(form, "CheckBox8").Checked);
}

TEST_F(Assistant, PlacesFollowTheFileAndOneMoveGoesOutEveryThreeSeconds) {
  ASSERT_EQ(Form3->TreeView1.Nodes.size(), 5u);
  std::vector<int32_t> levels;
  for (const NativeTreeNode& n : Form3->TreeView1.Nodes) levels.push_back(n.Level);
  EXPECT_EQ(levels, (std::vector<int32_t>{0, 1, 1, 0, 1}));
  Form3->ToggleVisible(true);
  FDesktop.ChoosePage(Shown("内挂"), 1);
  const std::string form = Shown("内挂");
  // A heading sends nothing.
  FDesktop.DoubleClickNode(form, "TreeView1", 0);
  EXPECT_TRUE(FRequests.Queued().empty());
  EXPECT_TRUE(FDesktop.Control(form, "TreeView1").Enabled);
  // Node 2 is the second place under the first heading: map 2 at 500, 320.
  FDesktop.DoubleClickNode(form, "TreeView1", 2);
  ASSERT_EQ(FRequests.Queued().size(), 1u);
  // The request ends with the place's x and y as four bytes each, low byte first: 500 is F4 01 00
  // 00 and 320 is 40 01 00 00. The length 21 must be given, because a string built from the
  // literal alone would end at its first zero byte.
  EXPECT_EQ(FRequests.Queued()[0], std::string("\xC1\x03\x02\xC1\xA4\x27\x5E"
                                               "\x02\x00\x00\x00\x02\x00\xF4\x01\x00\x00\x40\x01\x00\x00",
                                               21));
  EXPECT_FALSE(FDesktop.Control(form, "TreeView1").Enabled);
  // The tree stays locked at 2999 ms and opens on the tick at 3000. The tick is needed, since
  // moving the clock alone changes no control.
  FClock->Advance(2999);
  Form3->GameTick();
  EXPECT_FALSE(FDesktop.Control(form, "TreeView1").Enabled);
  FClock->Advance(1);
  Form3->GameTick();
  EXPECT_TRUE(FDesktop.Control(form, "TreeView1").Enabled);
  // The last place's map does not fit the request: nothing goes out, the
  // tree is still paced.
  FRequests.Clear();
  // Map 70000 is above 65535, the most that the two bytes before x can hold.
  FDesktop.DoubleClickNode(form, "TreeView1", 4);
  EXPECT_TRUE(FRequests.Queued().empty());
}

TEST_F(Assistant, AutoCompoundPacesAndChecksTheRank) {
  // 49009 needs no rank, 49010 rank 3, 49011 rank 6, 49012 rank 4.
  Files::WriteAllAtomic(DataFolder + "dat\\cmpnent.dat", [] {
    TComPosRecipe rank3 = MakeRecipe(49010), rank6 = MakeRecipe(49011), rank4 = MakeRecipe(49012);
    // These are limits for the member's own rank, where a smaller number stands higher: rank 2
    // meets a limit of 3 and rank 5 does not.
    rank3.OrgRank = 3;
    rank6.OrgRank = 6;
    rank4.OrgRank = 4;
    return RecipeFileBytes({MakeRecipe(49009), rank3, rank6, rank4});
  }());
  // The own character holds place 2 of organisation 5, whose rank each case
  // sets (-1: not a member).
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  Twb_Player& me = *PlayerManager->GetPlayer(PlayerManager->Add(1001));
  me.FOrgId = 5;
  OrgManager = std::make_unique<Twb_OrgManager>();
  Twb_Organization& org = *OrgManager->GetOrg(OrgManager->Add(5));
  Form3->ToggleVisible(false);
  const int32_t entry49009 = 11;  // after the eleven offered-only items
  struct Case {
    const char* Speed;
    int32_t Entry;
    int32_t Rank;
    bool Sent;
    bool Refused;
  };
  // The first three cases stop without a notice: the speeds "500" and empty, and entry 0, an item
  // that is only offered. The others turn on rank. A character outside the organisation may
  // compound the items with no limit or with limit 6, but is refused at limit 4.
  for (const Case& c : {Case{"500", entry49009, -1, false, false}, Case{"", entry49009, -1, false, false},
                        Case{"1500", 0, -1, false, false}, Case{"1500", entry49009, -1, true, false},
                        Case{"1500", entry49009 + 1, 5, false, true}, Case{"1500", entry49009 + 1, 2, true, false},
                        Case{"1500", entry49009 + 2, -1, true, false},
                        Case{"1500", entry49009 + 3, -1, false, true}}) {
    SCOPED_TRACE(std::string(c.Speed) + " entry " + std::to_string(c.Entry));
    FRequests.Clear();
    QueuedNotices().clear();
    // Index 1 is place 2, the own character's. An empty member record there takes the character
    // out of the organisation for this case.
    org.FMembers[1] = c.Rank < 0 ? Twb_Organization::TMember{} : Twb_Organization::TMember{1001, c.Rank};
    Form3->edt1.Text = c.Speed;
    Form3->cbb1.ItemIndex = c.Entry;
    Form3->chk1.Checked = true;
    Ticks(1, 1500);
    const uint16_t item = CompoundItemIds[size_t(c.Entry)];
    const std::string request = std::string("\xC1\x03\x03\xD3\x91\x4C\x7A", 7) + char(item & 0xFF) + char(item >> 8);
    EXPECT_EQ(FRequests.Queued(), c.Sent ? std::vector<std::string>{request} : std::vector<std::string>{});
    EXPECT_EQ(QueuedNotices().size(), c.Refused ? 1u : 0u);
    if (c.Refused) { EXPECT_EQ(QueuedNotices()[0].Text, GB("组织位阶不够")); }
  }
  // The pace: the next request 1500 ms after the last, not before.
  FRequests.Clear();
  Form3->cbb1.ItemIndex = entry49009;
  // The last case was refused, yet nothing goes out 1499 ms after it, so a refused attempt starts
  // the pace anew as well. The request one millisecond later shows that the refusal left chk1 on.
  Ticks(1, 1499);
  EXPECT_TRUE(FRequests.Queued().empty());
  Ticks(1, 1);
  EXPECT_EQ(FRequests.Queued().size(), 1u);
}

TEST_F(Assistant, CountersCountOnceAnItemWasCompoundedAndAChangeClearsThem) {
  // FCompoundItem is still 0 here, so both calls must leave the counters alone: a result without a
  // compounded item is not the assistant's.
  Form3->CountCompoundSuccess();
  Form3->CountCompoundFailure();
  EXPECT_EQ(Form3->lbl10.Text, Shown("成功：0"));
  Form3->FCompoundItem = 49009;
  Form3->CountCompoundSuccess();
  Form3->CountCompoundFailure();
  Form3->CountCompoundFailure();
  EXPECT_EQ(Form3->lbl10.Text, Shown("成功：") + "1");
  EXPECT_EQ(Form3->lbl11.Text, Shown("失败：") + "2");
  Form3->ToggleVisible(true);
  FDesktop.ChoosePage(Shown("内挂"), 2);
  FDesktop.Toggle(Shown("内挂"), "chk1");
  EXPECT_TRUE(Form3->chk1.Checked);
  // Entry 12 is 49010. A new choice stops the compounding and clears both counters, but
  // FCompoundItem keeps the item compounded last, as the final check shows.
  FDesktop.Choose(Shown("内挂"), "cbb1", 12);
  EXPECT_FALSE(Form3->chk1.Checked);
  EXPECT_EQ(Form3->FCompoundSuccesses, 0);
  EXPECT_EQ(Form3->FCompoundFailures, 0);
  EXPECT_EQ(FDesktop.Control(Shown("内挂"), "lbl10").Text, Shown("成功：0"));
  EXPECT_EQ(FDesktop.Control(Shown("内挂"), "lbl11").Text, Shown("失败：0"));
  EXPECT_EQ(Form3->FCompoundItem, 49009);
}

TEST_F(Assistant, GivingMaterialsUsesOnePiecePerPieceAndMoneyGoesOutAsTyped) {
  Carry(Wood, 4);
  OrgManager = std::make_unique<Twb_OrgManager>();
  Form3->ToggleVisible(true);
  const std::string form = Shown("内挂");
  FDesktop.ChoosePage(form, 2);
  EXPECT_EQ(FDesktop.Control(form, "lbl12").Text, CountText(4));
  FDesktop.Type(form, "Edit16", "1a0");
  // Typing goes through the digit filter key by key: the "a" is dropped and "10" is left.
  EXPECT_EQ(Form3->Edit16.Text, "10");
  FDesktop.Click(form, "btn1");
  // Ten are asked for but four are carried, so four requests go out, one for each piece. The label
  // falls to 0 although the role's items are unchanged.
  EXPECT_EQ(Uses(FRequests.Queued(), Wood), 4);
  EXPECT_EQ(FDesktop.Control(form, "lbl12").Text, CountText(0));
  EXPECT_EQ(FDesktop.Control(form, "lbl12").FontColor, 0xFF0000u);
  FRequests.Clear();
  FDesktop.Type(form, "edt2", "1000");
  FDesktop.Click(form, "btn2");
  FDesktop.Click(form, "btn3");
  // btn2 and btn3 send the same amount and differ in the second byte, 02 and 01. 1000 follows as
  // E8 03 00 00, low byte first.
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{std::string("\x49\x02\xE8\x03\x00\x00", 6),
                                                           std::string("\x49\x01\xE8\x03\x00\x00", 6)}));
  // An amount the request cannot carry is not cut down to another.
  FRequests.Clear();
  // The number is above 2147483647. FieldValue would hold it there and report that it did not fit,
  // and sending the held value would give an amount nobody typed.
  FDesktop.Type(form, "edt2", "99999999999");
  FDesktop.Click(form, "btn2");
  EXPECT_TRUE(FRequests.Queued().empty());
}

}  // namespace
