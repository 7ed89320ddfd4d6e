/*
 * Drives the practice window through its public entry points: OpenPracticeWindow, mouse presses,
 * and server messages given to a receive table. The fixture rebuilds the global objects around one
 * character who knows art 1201. Each test bends that state, opens the window, moves the fake clock
 * and clicks, then reads back queued requests, queued notices, the cursor and the role. Since the
 * window, role, item table and clock are globals, a test that opens the window repeatedly must
 * drop the old one first.
 */
#include "skills/windows/DrillWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/font_fixtures.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Skills holds up to three basic skill numbers, counted from 1. A category without a number keeps
// the record's default, so kind-1 and kind-2 arts can be made without a list.
TKFAttrRecord Art(int32_t Id, uint8_t Kind, std::vector<uint8_t> Skills = {}) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Kind = Kind;
  if (Skills.size() > 0) a.Category1 = Skills[0];
  if (Skills.size() > 1) a.Category2 = Skills[1];
  if (Skills.size() > 2) a.Category3 = Skills[2];
  return a;
}

}  // namespace

// The base state is one that lets a click on row 0 succeed: art 1201 at level 30, skill 12 at
// level 20, experience 4500, jing 80 and 100 learning points. A test then breaks or replaces just
// the part it is about.
class PracticeWindow : public ::testing::Test {
protected:
  void SetUp() override {
    // The three art tables are written empty before KFManager is made; the attributes the tests
    // need are then set in memory.
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    // Art 1201 is tied to skill 12 alone, while 1301 may use skill 1 or 3, which lets a weapon
    // decide between them.
    KFManager->SetAttrTable({Art(1201, 3, {12}), Art(1301, 3, {1, 3}), Art(1050, 1),
                             Art(1051, 1), Art(2203, 2), Art(3972, 2), Art(2501, 3, {12})});
    InstallGameSeams();
    // The clock starts far above the five-second wait, so a new window, whose last practice tick
    // is 0, takes its first press at once.
    TickClock = 432000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MakeChatWindow();
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    OwnRole->FLearnPoints = 100;
    OwnRole->FJing = 80;
    OwnRole->FBattleExpLow = 4500;
    // Skills are numbered from 1 but stored from 0, so skill 12 sits at index 11. The practice
    // request carries the same index, seen as 0B in the expected bytes.
    OwnRole->FBasicSkills[11] = {20, 0};  // 搏击格斗
    OwnRole->FReadiedArts[11] = 1201;
    // The second value is the art's level and the fourth its id, as the practice reply test
    // confirms through FArts[0].Level.
    OwnRole->FArts[0] = {0, 30, 0, 1201};
    PutOwnMan(100);
  }
  // Also called by hand inside KindOneRefusals, so it must leave nothing that a following SetUp
  // could trip over. The window goes first, while the menu handler it was registered with still
  // exists.
  void TearDown() override {
    DrillWugon.reset();
    MenuHandler->FlushQueues();
    // The item tables are global and outlive the fixture. The row is cleared through the code map
    // before the map entry is zeroed; the other order would lose the row. A code not wielded maps
    // to row 0, which is simply blanked again.
    for (uint16_t code : {uint16_t(11001), uint16_t(18001)}) {
      ItemTable[ItemCodeMap[code]] = TItemRecord{};
      ItemCodeMap[code] = 0;
    }
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    SceneCtrl.reset();
    MouseCursor.reset();
    CommandForm.reset();
    FreeChatWindow();
    MenuHandler.reset();
    KFManager.reset();
  }
  // A weapon of item kind Kind in equipment slot 6.
  void Wield(uint16_t Code, uint8_t Kind) {
    // There is room for two weapon codes: 11001 takes row 1 and any other takes row 2. A third
    // code would share row 2 and also needs adding to the cleanup in TearDown.
    const uint16_t row = Code == 11001 ? 1 : 2;
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    ItemCodeMap[Code] = row;
    OwnRole->FEquipment[6].ItemId = int16_t(Code);
  }
  void Open(uint16_t Item = 0) { OpenPracticeWindow(Item); }
  // A click on row Row, Later ms on.
  void Click(int Row, uint32_t Later = 5000) {
    // The clock moves before the press, so the default of 5000 ms just satisfies the wait after an
    // earlier click. Tests of the wait itself pass a smaller value.
    TickClock += Later;
    // The window stands at 290, 85 and row 0 begins 80 below its top, so the press lands 5 pixels
    // into the row. Rows are 21 apart: row 2 is pressed at y 212.
    DrillWugon->MouseDown(0, 290 + 50, 85 + 85 + 21 * Row);
  }
  // Empties the queue as it reads, so a later check in the same test sees just the notices raised
  // since this call.
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> texts;
    for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
    QueuedNotices().clear();
    return texts;
  }
  // Clears the builder after copying, so each comparison covers the requests of the latest step
  // alone.
  std::vector<std::string> Take() {
    std::vector<std::string> queued = Requests.Queued();
    Requests.Clear();
    return queued;
  }
  // Everything kind-1 arts ask for.
  void MeetKindOne() {
    // These values are enough for arts 1050 and 1051 below their level caps. Some sit right on the
    // limit: a jing maximum of 887 or skill 14 at 99 is refused in KindOneRefusals.
    OwnRole->FMaxJing = 888;
    OwnRole->FMaxQi = 8888;
    OwnRole->FMaxShen = 888;
    OwnRole->FBattleExpLow = 10000000;
    OwnRole->FSectSkillLevel = 100;
    for (int skill : {6, 8, 13, 14}) OwnRole->FBasicSkills[skill - 1].Level = 100;
    PlayerRecord(1001).FSectId = 10;
    OwnRole->AddItem(58184, 1, 1, 0);
  }
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ScopedRequestBuilder Requests;
};

TEST_F(PracticeWindow, AnArtOfSkill12ByWeapon) {
  struct Case {
    const char* Name;
    uint16_t Weapon;
    uint8_t Kind;
    bool Sent;
  };
  for (const Case& c : std::vector<Case>{{"bare hands", 0, 0, true},
                                         {"a kind-2 weapon", 11001, 2, false},
                                         {"any weapon of series 18", 18001, 2, true}}) {
    // Code 0 stands for bare hands: nothing is wielded and equipment slot 6 stays empty.
    if (c.Weapon) Wield(c.Weapon, c.Kind);
    Open();
    Click(0);
    if (c.Sent) {
      EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 B1 04 0B 00 00")}) << c.Name;
      EXPECT_EQ(DrillWugon->FIdle, 0);
    } else {
      EXPECT_TRUE(Take().empty()) << c.Name;
      EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("练习武功必须搭配相对应的武器")});
    }
    // OpenPracticeWindow does nothing while a window is open, so without this the next case would
    // run in the old window with its state.
    DrillWugon.reset();
    OwnRole->FEquipment[6].ItemId = 0;
  }
}

TEST_F(PracticeWindow, AWeaponPicksItsSkillFromTheList) {
  OwnRole->FArts[0] = {0, 30, 0, 1301};
  Wield(11001, 2);  // a kind-2 weapon is used with skill 3
  OwnRole->FReadiedArts[2] = 1301;
  struct Case {
    bool Knows1, Knows3;
    std::vector<std::string> Requests;
    std::vector<std::string> Notices;
  };
  // The kind-2 weapon leads to skill 3, sent as index 02. Knowing skill 1 alone gives the weapon
  // notice, because the weapon does not suit it; knowing neither skill gives a different notice.
  for (const Case& c : std::vector<Case>{
           {true, true, {Hex("63 15 05 02 00 00")}, {}},
           {false, true, {Hex("63 15 05 02 00 00")}, {}},
           {true, false, {}, {GB("练习武功必须搭配相对应的武器")}},
           {false, false, {}, {GB("无符合的基本武功")}}}) {
    OwnRole->FBasicSkills[0] = {uint16_t(c.Knows1 ? 20 : 0), 0};
    OwnRole->FBasicSkills[2] = {uint16_t(c.Knows3 ? 20 : 0), 0};
    Open();
    Click(0);
    EXPECT_EQ(Take(), c.Requests) << c.Knows1 << c.Knows3;
    EXPECT_EQ(TakeNotices(), c.Notices) << c.Knows1 << c.Knows3;
    DrillWugon.reset();
  }
}

TEST_F(PracticeWindow, BasicSkillAndExperienceGates) {
  struct Case {
    uint16_t Skill;
    uint32_t Exp;
    uint16_t Readied;
    std::string Notice;
  };
  // For the level 30 art the first case sits exactly on both limits, skill 20 and experience 4500.
  // Each later case spoils one value, so the notice shows which check refused.
  for (const Case& c : std::vector<Case>{{20, 4500, 1201, ""},
                                         {19, 4500, 1201, GB("基本武功等级不足")},
                                         {20, 4499, 1201, GB("实战经验不足")},
                                         {20, 4500, 0, GB("必须先装备该武功才可以练习")}}) {
    OwnRole->FBasicSkills[11].Level = c.Skill;
    OwnRole->FBattleExpLow = c.Exp;
    OwnRole->FReadiedArts[11] = c.Readied;
    Open();
    Click(0);
    EXPECT_EQ(Take().size(), c.Notice.empty() ? 1u : 0u) << c.Skill << " " << c.Exp;
    EXPECT_EQ(TakeNotices(), c.Notice.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{c.Notice});
    DrillWugon.reset();
  }
}

TEST_F(PracticeWindow, FiveSecondsPassBeforeTheNextClickAlsoOnTheRefillLabel) {
  Open();
  Click(0);
  EXPECT_EQ(Take().size(), 1u);
  // The click came at 437000, so this is 441999, one millisecond short. Neither the label nor the
  // row reacts, and the refused presses do not restart the wait, since 442000 is enough below.
  TickClock += 4999;
  DrillWugon->MouseDown(0, 290 + 20, 85 + 30);  // the refill label
  EXPECT_EQ(DrillWugon->FRefillOn, 0);
  Click(0, 0);
  EXPECT_TRUE(Take().empty());
  TickClock += 1;
  DrillWugon->MouseDown(0, 290 + 20, 85 + 30);
  EXPECT_EQ(DrillWugon->FRefillOn, 1);
  // Switching the refill on also marks the role busy and notes the choice in the stage's resume
  // record, which ResumePractice's callers can draw on after an interruption.
  EXPECT_EQ(OwnRole->FBusyMode, 1);
  EXPECT_EQ(StageCtrl->FResume.Refill, 1);
}

TEST_F(PracticeWindow, ALearningPointItemIsUsedAndTheRequestFollows) {
  OwnRole->FLearnPoints = 0;
  Open();
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("学习点数不足")});
  // The code 48027 is above 32767, so it is stored in the signed ItemId as a negative number; the
  // expected request bytes 9B BB show it comes back out as the same unsigned code.
  OwnRole->FBag3[5].ItemId = static_cast<int16_t>(uint16_t{48027});
  // Slot 5 is the sixth place, so the top of bag 3 is set to 6 to take it in.
  OwnRole->FBagTop[2] = 6;
  Click(0);
  // The bag-3 piece's use request (48027, count 1, target 0), then the
  // practice request.
  EXPECT_EQ(Take(), (std::vector<std::string>{Hex("0B 9B BB 00 00 00 01 00 00 00 00"),
                                              Hex("63 B1 04 0B 00 00")}));
}

TEST_F(PracticeWindow, KindOneChecksOncePerArt) {
  OwnRole->FArts[0] = {0, 150, 0, 1050};
  MeetKindOne();
  Open();
  Click(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 1A 04 05 00 00")});
  // The second click still sends although the maximum is now far below the requirement. A change
  // to the remembered art must keep this shortcut limited to the same art.
  OwnRole->FMaxJing = 10;  // checked no more for the same art
  Click(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 1A 04 05 00 00")});
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(PracticeWindow, KindOneRefusals) {
  struct Case {
    const char* Name;
    uint16_t Art, Level;
    std::function<void()> Break;
    std::string Notice;
    // The expected FIdle after the refusal: a missed requirement leaves it at 1, while a level
    // above the cap leaves it at 0 although no request was sent.
    uint8_t Idle;
  };
  const std::vector<Case> cases = {
      {"sect without a wall", 1050, 150,
       [] { PlayerRecord(1001).FSectId = 99; },
       GB("缺少石壁抄本"), 1},
      {"wall without its item", 1050, 150, [] { OwnRole->RemoveItem(58184, 1, 1, 0); },
       GB("缺少石壁抄本"), 1},
      {"jing maximum", 1050, 150, [] { OwnRole->FMaxJing = 887; }, GB("精最大值不够喔"), 1},
      {"basic skill 14", 1050, 150, [] { OwnRole->FBasicSkills[13].Level = 99; },
       GB("拆招卸力") + GB("等级不足"), 1},
      // The whole level is compared: 300 would pass as the byte 44.
      {"cap of 200", 1050, 300, [] {}, GB("武功等级过高，无法再练"), 0},
      {"cap of 100", 1051, 101, [] {}, GB("武功等级过高，无法再练"), 0},
  };
  for (const Case& c : cases) {
    OwnRole->FArts[0] = {0, c.Level, 0, c.Art};
    MeetKindOne();
    // Break must run after MeetKindOne, which would otherwise restore the value just spoiled.
    c.Break();
    Open();
    Click(0);
    EXPECT_TRUE(Take().empty()) << c.Name;
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{c.Notice}) << c.Name;
    EXPECT_EQ(DrillWugon->FIdle, c.Idle) << c.Name;
    // Rebuilds the role, bags and window between cases. The fixture's members, among them the
    // stage controller and the request builder, live on through this, and the last SetUp is
    // matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(PracticeWindow, KindTwoRequirements) {
  OwnRole->FArts[0] = {0, 10, 0, 3972};
  // One unit below the limit of 72000. The first refusal is about time and the next about
  // composure, so the online time is checked earlier.
  StageCtrl->FOnlineTime = 71999;  // 1499 hours
  Open();
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你在线时间还不够喔！")});
  StageCtrl->FOnlineTime = 72000;
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("定力不足")});
  OwnRole->FComposure = 20;
  OwnRole->FAgility = 25;
  OwnRole->FBasicSkills[5].Level = 100;
  OwnRole->FBattleExpLow = 4000000;
  OwnRole->FWorldExp = 27000;
  Click(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 84 0F 05 00 00")});
}

TEST_F(PracticeWindow, TheRestrictedMapOffersOnlyItsArtsAtLevel200) {
  // Art 1201 at level 30 and 1006 at 199 both fail the level, so the list is empty and the window
  // closes while opening. With 1007 at exactly 200 it stays open and lists that art alone.
  SceneCtrl->FMapNo = 10718;
  OwnRole->FArts[1] = {0, 199, 0, 1006};
  Open();
  EXPECT_FALSE(DrillWugon);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("『修练等级不符』！")});
  OwnRole->FArts[2] = {0, 200, 0, 1007};
  Open();
  ASSERT_TRUE(DrillWugon);
  EXPECT_EQ(DrillWugon->FIds, std::vector<int32_t>{1007});
}

TEST_F(PracticeWindow, JointPracticeOnlyInTheGardens) {
  OwnRole->FArts[0] = {0, 10, 0, 2501};
  Open();
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("在菜园场景内才可以练习")});
  // The garden check follows the map of the player's own man, unlike the restricted map above,
  // which is set on the scene. On 9522 the click starts picking a partner with the cursor, so no
  // request goes out yet.
  wb_Mans->MyRole->NowMap = 9522;
  Click(0);
  EXPECT_EQ(MouseCursor->FShape, 6);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PracticeWindow, APracticeItemServesOnePractice) {
  Open(58999);
  Click(0);
  // The last two bytes are the item code, low byte first: 58999 is E677 in hexadecimal. Sending it
  // uses up the window too, as the next check shows.
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 B1 04 0B 77 E6")});
  EXPECT_FALSE(DrillWugon);
}

TEST_F(PracticeWindow, CastratedCharactersAndLowJing) {
  OwnRole->FCastrated = 1;
  Open();
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("自宫者不能再自修此武功")});
  OwnRole->FCastrated = 0;
  // The castration refusal is lifted first, so the second click reaches the jing check; 9 is too
  // little.
  OwnRole->FJing = 9;
  Click(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("精不足")});
}

TEST_F(PracticeWindow, ThePracticeReplyUpdatesTheRowAndLocksThePracticeCursor) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  OwnRole->FArtCount = 1;
  Open();
  Click(0);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("63 B1 04 0B 00 00")});
  // Points 99, jing 80, art 1201 at level 31 with proficiency 100.
  table.Dispatch(*StageCtrl, 112, Hex("63 00 50 00 B1 04 1F 00 64 00 00 00"));
  EXPECT_EQ(DrillWugon->FLevels[0], 31);
  EXPECT_EQ(DrillWugon->FProficiency[0], 100);
  EXPECT_EQ(OwnRole->FArts[0].Level, 31);
  EXPECT_EQ(OwnRole->FLearnPoints, 99);
  EXPECT_EQ(MouseCursor->FShape, 45);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  // A second click within 5 s sends nothing.
  Click(0, 4000);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PracticeWindow, APracticeReplyForARowlessSkillStillReachesTheRole) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  OwnRole->FArtCount = 1;
  Open();
  // Skill ids are no rows of the window, so the reply must get past a row lookup of -1.
  ASSERT_EQ(DrillWugon->RowOf(8012), -1);
  Click(0);
  Take();
  // Frees the cursor after the click, so that shape 45 and the lock checked below can come from
  // the reply alone.
  MouseCursor->SetLocked(false);
  MouseCursor->CancelMode();
  // Points 98, jing 70, the basic skill 8012 at level 21 with proficiency 5.
  table.Dispatch(*StageCtrl, 112, Hex("62 00 46 00 4C 1F 15 00 05 00 00 00"));
  EXPECT_EQ(OwnRole->FLearnPoints, 98);
  // Id 8012 stands for skill 12, kept at index 11. The window's one row stays at level 30.
  EXPECT_EQ(OwnRole->FBasicSkills[11].Level, 21);
  EXPECT_EQ(OwnRole->FBasicSkills[11].Exp, 5);
  EXPECT_EQ(DrillWugon->FLevels[0], 30);
  EXPECT_EQ(MouseCursor->FShape, 45);
  EXPECT_EQ(MouseCursor->FLocked, 1);
}

TEST_F(PracticeWindow, ThePartnerLeavingClosesTheWindowAndEndsTheRefill) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Open();
  DrillWugon->MouseDown(0, 290 + 20, 85 + 30);  // refill on
  ASSERT_EQ(OwnRole->FBusyMode, 1);
  // Set by hand to a pending resume, so the check for 0 below proves that the partner's leaving
  // cancels it.
  StageCtrl->FResume.Kind = 1;
  // Sub-codes around 4 leave the practice alone.
  // (3 is a refusal by a player, here one the directory does not hold.)
  for (const std::string& body : {std::string("\x03\0\0\0\0", 5), std::string("\x05\x02", 2)}) {
    table.Dispatch(*StageCtrl, 181, body);
    ASSERT_TRUE(DrillWugon);
  }
  table.Dispatch(*StageCtrl, 181, std::string("\x04", 1));
  EXPECT_FALSE(DrillWugon);
  EXPECT_EQ(OwnRole->FBusyMode, 0);
  EXPECT_EQ(StageCtrl->FResume.Kind, 0);
  // With no window the message does nothing.
  table.Dispatch(*StageCtrl, 181, std::string("\x04", 1));
  EXPECT_FALSE(DrillWugon);
}

TEST_F(PracticeWindow, TheRowUnderTheMouseIsRedBehindItsNumbersToo) {
  LoadedFonts fonts;
  Surface frame{800, 600};
  BackSurface = &frame;
  OwnRole->FArtCount = 1;
  Open();
  const int32_t rowTop = DrillWugon->FTop + 80;
  // The hover comes from the menu handler's mouse position, so the move must precede the painting.
  MenuHandler->MouseMove(0, DrillWugon->FLeft + 50, rowTop + 5);
  frame.Fill(0);
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  // The level ends at x 194, the proficiency at 282: both stand on red.
  const auto redIn = [&](int32_t From, int32_t To) {
    int n = 0;
    for (int32_t y = rowTop; y < rowTop + 15; ++y)
      for (int32_t x = DrillWugon->FLeft + From; x < DrillWugon->FLeft + To; ++x) n += frame.Pixel(x, y) == 0xF800;
    return n;
  };
  EXPECT_GT(redIn(178, 194), 0);
  EXPECT_GT(redIn(274, 282), 0);
  // The frame is local to this test, so the global pointer must be cleared before it goes out of
  // scope.
  BackSurface = nullptr;
}
