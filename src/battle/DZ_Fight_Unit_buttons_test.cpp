// The command buttons and their position files.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_test_support.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"

namespace {

// Each test gets its own data folder and an own role with kOwnId. OwnRole is global, so TearDown
// releases it before the next test.
struct ButtonFiles : ::testing::Test {
  ScopedDataFolder Data;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    Files::ForceDirectories(Data.Path() + "FightDat");
  }
  void TearDown() override { OwnRole.reset(); }
  void Write(const std::string& Name, const std::string& Bytes) {
    Files::ForceDirectories(Data.Path() + "prlfile");
    Files::WriteAllAtomic(Data.Path() + Name, Bytes);
  }
  // Records 0..34 of a file: (Base + n, 100 + n), record 0 as given.
  static std::string Records(int32_t First, int32_t Base, int Count = 35) {
    // Record 0 gets the top 7, unlike the 100 + n of the others, so a test can tell that it was
    // read.
    std::vector<std::pair<int32_t, int32_t>> records = {{First, 7}};
    for (int n = 1; n < Count; ++n) records.push_back({Base + n, 100 + n});
    return ButtonRecordBytes(records);
  }
};

}  // namespace

// Button.dat names 555, so its reading stops after record 0 and the define file supplies 300 + n.
// With no own file present, the load ends by saving one.
TEST_F(ButtonFiles, NewCharacterTakesTheSharedFilesAndGetsItsOwn) {
  Write("FightDat\\Button.dat", Records(555, 100));
  Write("FightDat\\BtDefine.dat", Records(0, 300));
  {
    BattleFixture battle(1);
    TDZ_Fight& fight = battle.Fight();
    // The save writes this id into record 0; without it the second load would not accept the file
    // as the character's own.
    fight.FFighters1[0].FId = kOwnId;
    fight.LoadButtonPositions();
    // Button.dat gave record 0 only; the positions are BtDefine's.
    EXPECT_EQ(fight.FButtons[0].FTop, 7);
    EXPECT_EQ(fight.FButtons[1].FLeft, 301);
    EXPECT_EQ(fight.FButtons[34].FTop, 134);
  }
  const std::string own = Files::ReadAll(Data.Path() + ButtonFileName(kOwnId));
  // Each of the 35 records is two 32-bit integers, which makes 280 bytes.
  ASSERT_EQ(own.size(), 35u * 8);
  std::string want = ButtonRecordBytes({{kOwnId, 7}});
  EXPECT_EQ(own.substr(0, 8), want);
  EXPECT_EQ(own.substr(8, 8), ButtonRecordBytes({{301, 101}}));
  // The next battle reads the character's own file alone.
  Write("FightDat\\BtDefine.dat", Records(0, 900));
  // The define file would now put button 1 at 901, so the 301 below can only come from the saved
  // file.
  BattleFixture again(1);
  again.Fight().FFighters1[0].FId = kOwnId;
  again.Fight().LoadButtonPositions();
  EXPECT_EQ(again.Fight().FButtons[1].FLeft, 301);
}

// The own file exists but names 4242. That sends the positions to the define file, while its mere
// existence prevents the save at the end of the load.
TEST_F(ButtonFiles, AnotherCharactersFileCountsForRecordZeroOnly) {
  Write(ButtonFileName(kOwnId), Records(4242, 100));
  Write("FightDat\\BtDefine.dat", Records(0, 300));
  BattleFixture battle(1);
  battle.Fight().FFighters1[0].FId = kOwnId;
  battle.Fight().LoadButtonPositions();
  // Its positions are passed over for the define file's; the file stays
  // until the next save.
  EXPECT_EQ(battle.Fight().FButtons[5].FLeft, 305);
  // 4242 is hex 1092, stored with the low byte first. The explicit length of 4 keeps the zero
  // bytes in the string.
  EXPECT_EQ(Files::ReadAll(Data.Path() + ButtonFileName(kOwnId)).substr(0, 4),
            std::string("\x92\x10\x00\x00", 4));
}

TEST_F(ButtonFiles, EmptyPositionsTakeTheGroupDefaults) {
  // Buttons 22..25 at 0 in the define file; 30..34 at 0 as well.
  std::vector<std::pair<int32_t, int32_t>> records(35, {0, 0});
  // Buttons 1 to 21 get real places, so only the groups with defaults of their own are left at 0.
  for (int n = 1; n <= 21; ++n) records[size_t(n)] = {n, n};
  Write("FightDat\\BtDefine.dat", ButtonRecordBytes(records));
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  fight.LoadButtonPositions();
  EXPECT_EQ(fight.FButtons[22].FLeft, 30);
  // Button 25 is the fourth of its group: 30 + 40 * 3 = 150.
  EXPECT_EQ(fight.FButtons[25].FLeft, 150);
  EXPECT_EQ(fight.FButtons[25].FTop, 400);
  EXPECT_EQ(fight.FButtons[26].FLeft, 15);
  EXPECT_EQ(fight.FButtons[26].FTop, 440);
  EXPECT_EQ(fight.FButtons[33].FLeft, 50 + 44 * 3);
  EXPECT_EQ(fight.FButtons[33].FTop, 15);
  // Button 34 has a fixed place of its own instead of a step in a row.
  EXPECT_EQ(fight.FButtons[34].FLeft, 700);
  EXPECT_EQ(fight.FButtons[34].FTop, 370);
}

TEST_F(ButtonFiles, ReadingStopsAtTheThirtySixthRecordOrInsideARecord) {
  TableStructure buttons[35] = {};
  // The 36th record makes the result false, but the 35 before it are already stored, so button 34
  // has 300 + 34 = 334.
  EXPECT_FALSE(ReadButtonRecords(Records(0, 300, 36), buttons, false, 0));
  EXPECT_EQ(buttons[34].FLeft, 334);
  EXPECT_TRUE(ReadButtonRecords(Records(0, 500, 35), buttons, false, 0));
  EXPECT_EQ(buttons[34].FLeft, 534);
  TableStructure partial[35] = {};
  // Three whole records are followed by a left of 5 and a single byte of the top. The left is
  // stored, the top fails the four-byte check and keeps its 0.
  EXPECT_FALSE(ReadButtonRecords(Records(0, 300, 3) + std::string("\x05\x00\x00\x00\x09", 5),
                                 partial, false, 0));
  EXPECT_EQ(partial[3].FLeft, 5);
  EXPECT_EQ(partial[3].FTop, 0);
  // The define file's extra record is shown as its error.
  ScopedMessageRecorder boxes;
  Write("FightDat\\BtDefine.dat", Records(0, 300, 36));
  // The recorder has to exist before this load so that it catches the message. The places read
  // before the surplus record are kept despite the error.
  BattleFixture battle(1);
  battle.Fight().LoadButtonPositions();
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_EQ(boxes.Texts[0], "BtDefine.dat Error");
  EXPECT_EQ(battle.Fight().FButtons[34].FLeft, 334);
}

// The character's file spoiled, its words at their largest and smallest
// values: each button is put where it lies wholly on the screen (the bar
// 302 x 26, the others 48 x 48), and the mouse finds them there.
TEST_F(ButtonFiles, PlacesFromASpoiledFileStayOnTheScreen) {
  std::vector<std::pair<int32_t, int32_t>> records = {{kOwnId, 0}};
  // Even buttons, the bar 26 among them, get the largest value on both axes; odd ones get the
  // smallest left and an ordinary top of 300.
  for (int n = 1; n < 35; ++n) records.push_back(n % 2 == 0 ? std::pair{INT32_MAX, INT32_MAX} : std::pair{INT32_MIN, 300});
  Write(ButtonFileName(kOwnId), ButtonRecordBytes(records));
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  fight.FFighters1[0].FId = kOwnId;
  // The load at the end of the setup is what reads the spoiled file.
  fight.SetupCommandButtons();
  // The right and bottom edges are at 800 and 600: 800 - 48 = 752 and 600 - 48 = 552. For the bar
  // they give 800 - 302 = 498 and 600 - 26 = 574.
  EXPECT_EQ(fight.FButtons[2].FLeft, 752);
  EXPECT_EQ(fight.FButtons[2].FTop, 552);
  EXPECT_EQ(fight.FButtons[26].FLeft, 498);
  EXPECT_EQ(fight.FButtons[26].FTop, 574);
  EXPECT_EQ(fight.FButtons[3].FLeft, 0);
  EXPECT_EQ(fight.FButtons[3].FTop, 300);
  fight.FCmd.FMenuOpen = 1;
  fight.FCmd.FMenuLevel = 1;
  // The setup hides button 26, and FindButtonAt passes over hidden buttons, so it is shown by hand
  // here. The others are hidden so that only the bar can answer.
  for (int n = 1; n < 35; ++n) fight.FButtons[n].FShown = n == 26;
  fight.MouseMove(600, 590);
  EXPECT_EQ(fight.FCmd.FHoverButton, 26);
}

// The cases work in pairs that differ in one value. Map 9603 lies inside 9601 to 9605 and map 9700
// outside, which swaps the results for buttons 10 and 4 in kind 13.
TEST_F(ButtonFiles, ShownButtonsAndCaptionsByKindAndMap) {
  struct Case {
    uint8_t Kind;
    int32_t Map;
    int Command;
    uint8_t Shown;
  } cases[] = {
      {13, 9603, 10, 0}, {13, 9700, 10, 1}, {13, 9700, 4, 0},  {13, 9603, 4, 1},
      {1, 0, 8, 0},      {1, 0, 10, 1},     {26, 0, 34, 1},    {1, 0, 34, 0},
      {15, 0, 7, 0},     {15, 0, 3, 1},     {14, 211400, 13, 0}, {14, 211400, 14, 1},
  };
  for (const Case& c : cases) {
    // A fresh battle for each case keeps one kind's hidden buttons out of the next.
    BattleFixture battle(c.Kind, c.Map);
    battle.Fight().SetupCommandButtons();
    EXPECT_EQ(battle.Fight().FButtons[c.Command].FShown, c.Shown)
        << int(c.Kind) << " " << c.Map << " " << c.Command;
  }
  // The panel's command lock hides every button on that map, move included.
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FCommandLock = 1;
  {
    BattleFixture locked(14, 211400);
    locked.Fight().SetupCommandButtons();
    for (int c = 1; c <= 34; ++c) EXPECT_EQ(locked.Fight().FButtons[c].FShown, 0) << c;
  }
  {
    // The lock is still set, but it is only consulted on map 211400, so button 1 stays.
    BattleFixture elsewhere(14, 211200);
    elsewhere.Fight().SetupCommandButtons();
    EXPECT_EQ(elsewhere.Fight().FButtons[1].FShown, 1);
  }
  // ControlForm is global; dropping it keeps the lock out of the checks that follow.
  ControlForm.reset();
  // The unique-skill button follows the command's art test: a learned art of
  // 5500-5532 (whatever its level) outside the headquarters roles 1 and 2.
  {
    BattleFixture unique(1);
    unique.Fight().SetupCommandButtons();
    EXPECT_EQ(unique.Fight().FButtons[27].FShown, 0);
    // The slot number does not matter, since HasSpecialArt goes through all the arts and looks
    // only at their ids.
    OwnRole->FArts[3].Id = 5511;
    OwnRole->FArts[3].Level = 0;
    unique.Fight().SetupCommandButtons();
    EXPECT_EQ(unique.Fight().FButtons[27].FShown, 1);
    // The battle is of kind 1, so the role rules of kind 5 play no part; the button goes because
    // HasSpecialArt refuses role 2.
    unique.Fight().FFighters1[0].FSpecialRole = 2;
    unique.Fight().SetupCommandButtons();
    EXPECT_EQ(unique.Fight().FButtons[27].FShown, 0);
    OwnRole->FArts[3] = {};
  }
  BattleFixture siege(15);
  siege.Fight().SetupCommandButtons();
  // In kind 15, button 3 takes the second siege caption, index 3 - 2 = 1; the kind 1 battle below
  // shows the table's caption for the same button.
  EXPECT_EQ(siege.Fight().FButtons[3].FCaption.Str(), GB("放置炸弹(S)"));
  BattleFixture open(1);
  open.Fight().SetupCommandButtons();
  EXPECT_EQ(open.Fight().FButtons[3].FCaption.Str(), GB("特殊攻击(S)"));
  EXPECT_EQ(open.Fight().FButtons[28].FCaption.Str(), GB("『 人斩数 』"));
}

TEST_F(ButtonFiles, ASpecialWeaponTakenIntoTheHandRebuildsTheButtons) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  {
    BattleFixture battle(1);
    battle.Fight().SetupCommandButtons();
    // The hidden button serves as a marker: in kind 1 a rebuild sets it back to 1, so its value
    // tells whether one took place.
    battle.Fight().FButtons[1].FShown = 0;
    StageCtrl->OnEquipmentChanged(11001, 0);  // an ordinary weapon: no rebuild
    EXPECT_EQ(battle.Fight().FButtons[1].FShown, 0);
    // 15901 is the first id of the special weapons 15901 to 15906.
    StageCtrl->OnEquipmentChanged(15901, 0);
    EXPECT_EQ(battle.Fight().FButtons[1].FShown, 1);
  }
  StageCtrl.reset();
}

// --- The command menu under the mouse ------------------------------------------

namespace {

// Battle must be declared before F, because members are initialised in that order and F refers
// into Battle. Mouse sets the position directly, without the hover and drag work of MouseMove.
struct MenuMouse : ::testing::Test {
  BattleFixture Battle;
  TDZ_Fight& F = Battle.Fight();
  void Mouse(int32_t X, int32_t Y) {
    F.FMouseX = X;
    F.FMouseY = Y;
  }
};

}  // namespace

TEST_F(MenuMouse, RoundButtonsAndTheBarAreHitStrictlyInside) {
  F.FButtons[5].FLeft = 100;
  F.FButtons[5].FTop = 200;  // centre (124, 224)
  struct Case {
    int32_t Dx, Dy;
    bool Hit;
  };
  // The limit is 24 * 24 = 576 and must not be reached. (24, 0) gives exactly 576 and (17, 17)
  // gives 578, both misses; (-16, 17) gives 545, a hit.
  for (const Case& c : {Case{24, 0, false}, Case{0, -24, false}, Case{17, 17, false}, Case{23, 0, true},
                        Case{-16, 17, true}, Case{0, 0, true}}) {
    Mouse(124 + c.Dx, 224 + c.Dy);
    EXPECT_EQ(F.HitButton(5), c.Hit) << c.Dx << " " << c.Dy;
  }
  F.FButtons[26].FLeft = 10;
  F.FButtons[26].FTop = 20;
  // Here Dx and Dy are screen positions, not offsets. The bar spans x 10 to 312 and y 20 to 46,
  // and points on those edges miss.
  for (const Case& c : {Case{10, 30, false}, Case{312, 30, false}, Case{50, 20, false}, Case{50, 46, false}, Case{11, 21, true},
                        Case{311, 45, true}}) {
    Mouse(c.Dx, c.Dy);
    EXPECT_EQ(F.HitButton(26), c.Hit) << c.Dx << " " << c.Dy;
  }
  // Only shown buttons are found.
  Mouse(124, 224);
  EXPECT_EQ(F.FindButtonAt(), 0);
  F.FButtons[5].FShown = 1;
  EXPECT_EQ(F.FindButtonAt(), 5);
}

TEST_F(MenuMouse, AListNearTheRightEdgeOpensToTheLeft) {
  TableStructure& b = F.FButtons[3];
  b.FChoiceCount = 3;
  F.FCmd.FCommand = 3;
  b.FTop = 100;
  // 630 and 631 lie on the two sides of the limit: 800 - 630 is exactly 170 and does not shift the
  // list, 169 does.
  for (int32_t left : {630, 631}) {
    b.FLeft = left;
    F.PlaceChoiceList();
    const int32_t shift = left == 630 ? 0 : -150;
    EXPECT_EQ(F.FCmd.FListLeftOffset, shift);
    // Row 2 spans y 135..155 (open), x left + 15..left + 150 (open).
    Mouse(left + shift + 20, 100 + 15 + 20 + 5);
    EXPECT_EQ(F.FindChoiceAt(), 2) << left;
    Mouse(left + shift + 15, 140);
    EXPECT_EQ(F.FindChoiceAt(), 0);
    // Row 3 ends at y 175. The point at 176 would be in a fourth row, but FChoiceCount is 3.
    Mouse(left + shift + 20, 100 + 15 + 3 * 20 + 1);  // below row 3
    EXPECT_EQ(F.FindChoiceAt(), 0);
  }
  // 480 - 261 = 219 is the first distance under 220, so the list opens upwards.
  b.FTop = 261;
  F.PlaceChoiceList();
  EXPECT_EQ(F.FCmd.FListTopOffset, -200);
}

TEST_F(MenuMouse, ReleasingAskForTheDecisionStepOutsideTheHeadquartersKinds) {
  // No drag is under way, so MouseUp only handles the decision flag and writes no file.
  for (uint8_t kind : {1, 3, 5, 7, 11, 13, 15, 19}) {
    F.FBattleKind = kind;
    F.FDecisionDue = 0;
    F.MouseUp();
    const bool quiet = kind == 5 || kind == 7 || kind == 11 || kind == 13 || kind == 15;
    EXPECT_EQ(F.FDecisionDue, quiet ? 0 : 1) << int(kind);
  }
}

TEST_F(ButtonFiles, ADraggedButtonStaysAboveTheBarAndTheReleaseSavesIt) {
  BattleFixture battle(1);
  TDZ_Fight& f = battle.Fight();
  f.FFighters1[0].FId = kOwnId;
  f.FButtons[7].FShown = 1;
  f.FButtons[7].FLeft = 300;
  f.FButtons[7].FTop = 300;
  f.FCmd.FMenuOpen = 1;
  f.FCmd.FMenuLevel = 1;
  // The hover must be set first, since StartButtonDrag does nothing without a hovered button.
  // (324, 324) is the centre of the button at (300, 300), so starting the drag there does not move
  // it.
  f.MouseMove(324, 324);
  EXPECT_EQ(f.FCmd.FHoverButton, 7);
  f.StartButtonDrag(324, 324);
  EXPECT_EQ(f.FDraggingButton, 1);
  // The button is centred on the mouse: 400 - 24 = 376 and 450 - 24 = 426.
  f.MouseMove(400, 450);
  EXPECT_EQ(f.FButtons[7].FLeft, 376);
  EXPECT_EQ(f.FButtons[7].FTop, 426);
  f.MouseMove(420, 520);  // below y 500 the button stays
  EXPECT_EQ(f.FButtons[7].FLeft, 376);
  EXPECT_EQ(f.FButtons[7].FTop, 426);
  f.MouseUp();
  EXPECT_EQ(f.FDraggingButton, 0);
  const std::string saved = Files::ReadAll(Data.Path() + ButtonFileName(kOwnId));
  ASSERT_EQ(saved.size(), 35u * 8);
  // Record 7 begins at byte 56 and holds the last place above the floor.
  EXPECT_EQ(saved.substr(7 * 8, 8), ButtonRecordBytes({{376, 426}}));
}
