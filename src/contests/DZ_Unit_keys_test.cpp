// The battle's keys and mouse: the command shortcuts with their refusals,
// the war HUD's letters, the art shortcuts, the observer's target id, the
// leave keys, the game masters' Insert and the window commands' presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "contests/WCGForm.h"
#include "frame/wb_sysform.h"
#include "items/wb_itemform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/wb_scene.h"
#include "social/services/mercenary_form.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_dialogs.h"

namespace {

// The war HUD with the keys it was handed.
class RecordingWarHud : public Tzov_Warkind_19_Form {
public:
  std::vector<uint16_t> Keys;
  void HotKey(uint16_t Key) override { Keys.push_back(Key); }
};

struct BattleKeys : ::testing::Test {
  ToolkitHarness H;
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;

  void Start(uint8_t Kind, int32_t OwnId = 5) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind);
    Human& own = Battle->CampOne(0, OwnId, 3, 3);
    own.FReadiness = 43;
    TDZ_Fight& f = Battle->Fight();
    f.FCmd.FMenuOpen = 1;
    f.FCmd.FMenuLevel = 1;
    Requests.Clear();
  }
  void SetUp() override {
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    WugonForm = std::make_unique<Twb_WugonForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
  }
  void TearDown() override {
    Battle.reset();
    Warkind19Form.reset();
    TextInputForm.reset();
    WugonForm.reset();
    OwnRole.reset();
    SceneCtrl.reset();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  // Key, with Ctrl held around it when asked.
  void Press(uint16_t Key, bool Ctrl) {
    if (Ctrl) DZ->KeyDown(VK_CONTROL);
    DZ->KeyDown(Key);
    if (Ctrl) DZ->KeyUp(VK_CONTROL);
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out = Requests.Queued();
    Requests.Clear();
    return out;
  }
};

}  // namespace

TEST_F(BattleKeys, CommandShortcutsAndTheirRefusals) {
  struct Case {
    const char* What;
    uint8_t Kind;
    uint16_t Map;
    uint16_t Key;
    bool Ctrl;
    uint8_t Restriction;
    uint8_t Expected;  // the command run, 0 none
  } cases[] = {
      {"Ctrl+W moves", 1, 0, 'W', true, 0, 1},
      {"W alone does nothing", 1, 0, 'W', false, 0, 0},
      {"map 2807 refuses hidden weapons", 1, 2807, 'T', true, 0, 0},
      {"map 2807 keeps attack", 1, 2807, 'A', true, 0, 2},
      // Kind 19's W and A are the war HUD's; its other letters are refused.
      {"kind 19 hands W to the HUD", 19, 0, 'W', true, 0, 0},
      {"kind 19 refuses escape", 19, 0, 'E', true, 0, 0},
      {"kind 15 refuses healing", 15, 0, 'M', true, 0, 0},
      {"kind 15 allows escape", 15, 0, 'E', true, 0, 10},
      {"a restricted fighter may not attack plainly", 1, 0, 'A', true, 1, 0},
      {"a restricted fighter may use special attack", 1, 0, 'S', true, 2, 3},
      {"a letter without a command", 1, 0, 'Q', true, 0, 0},
  };
  for (const Case& c : cases) {
    Start(c.Kind);
    SceneCtrl->FMapNo = c.Map;
    F().FFighters1[0].FSpecialRole = c.Restriction;
    Press(c.Key, c.Ctrl);
    EXPECT_EQ(F().FCmd.FHoverButton, c.Expected) << c.What;
  }
}

TEST_F(BattleKeys, TheHotkeyLockRefusesWithANoticeAndTheHudTakesKindNineteensLetters) {
  Start(1);
  F().FFighters1[0].FHotkeyLock = 1;
  Press('W', true);
  EXPECT_EQ(F().FCmd.FHoverButton, 0);
  EXPECT_EQ(LastNotice(), GB("此状态下无法使用热键"));

  Start(19);
  auto hud = std::make_unique<RecordingWarHud>();
  RecordingWarHud* seen = hud.get();
  Warkind19Form = std::move(hud);
  Press('S', true);
  Press('W', true);
  Press('E', true);
  ASSERT_EQ(seen->Keys.size(), 2u);
  EXPECT_EQ(seen->Keys[0], 'S');
  EXPECT_EQ(seen->Keys[1], 'W');
  EXPECT_EQ(F().FCmd.FHoverButton, 0);
}

TEST_F(BattleKeys, AnObserversTargetIdDropsOneNonDigitAKey) {
  Start(1, 123);
  DZ->KeyDown(VK_CONTROL);
  DZ->KeyDown('Z');
  EXPECT_EQ(F().FTargetIdInput, 1);
  EXPECT_EQ(F().FCtrlHeld, 0);
  TextInputForm->FEditor->SetText("xy123");
  DZ->KeyDown('3');
  EXPECT_EQ(F().FTargetIdInput, 1) << "\"y123\" is no number yet";
  EXPECT_EQ(LastNotice(), GB("输入ID不正确"));
  DZ->KeyDown('3');
  EXPECT_EQ(F().FTargetIdInput, 123);
  // Once a number is in, the polling stops.
  TextInputForm->FEditor->SetText("77");
  DZ->KeyDown('7');
  EXPECT_EQ(F().FTargetIdInput, 123);
  // An id outside the observers' range never polls.
  Start(1, 5);
  DZ->KeyDown(VK_CONTROL);
  DZ->KeyDown('Z');
  EXPECT_EQ(F().FTargetIdInput, 0);
}

TEST_F(BattleKeys, ArtShortcutsSelectTheSlotsArtAndHoldMapClicks) {
  Start(1);
  WugonForm->FLists[0][0] = 1001;  // no weapon in hand: class 0
  DZ->UseArtHotkey(VK_F1);
  EXPECT_EQ(LastNotice().rfind(GB("选用"), 0), 0u) << "the art's name follows";
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x61\x00\xE9\x03", 4));
  EXPECT_EQ(F().FSpecialAttackDue, 1);
  // A click before the arts change is dropped.
  F().FMouseX = 1;
  DZ->MouseDown(400, 300, mbLeft);
  EXPECT_EQ(F().FMouseX, 1);

  DZ->UseArtHotkey(VK_F1 + 1);
  EXPECT_EQ(LastNotice(), GB("无此武功热键"));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BattleKeys, UltimateShortcutsByKeyAndByTheAssistantsSlots) {
  Start(1);
  OwnRole->SetArt(5502, 1, 0);
  WugonForm->FLists[Twb_WugonForm::UniqueList][0] = 5502;
  WugonForm->FLists[Twb_WugonForm::UniqueList][1] = 5501;  // needs a class-12 weapon
  DZ->UseSkillHotkey(VK_F1 + 2, 0);
  EXPECT_EQ(LastNotice(), GB("无此武功热键"));
  DZ->UseSkillHotkey(0, 2);
  EXPECT_EQ(LastNotice(), GB("手上武器不符"));
  EXPECT_TRUE(Sent().empty());
  DZ->UseSkillHotkey(0, 1);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The class byte (16, the ultimate arts) is the request builder's to map.
  ASSERT_EQ(sent[0].size(), 4u);
  EXPECT_EQ(sent[0][0], '\x61');
  EXPECT_EQ(sent[0].substr(2), std::string("\x7E\x15", 2));
  EXPECT_EQ(F().FUniqueSkillDue, 1);
  // Refused in kind 9 whatever the slot holds.
  Start(9);
  DZ->UseSkillHotkey(0, 1);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BattleKeys, LeaveKeysAndTheGameMastersInsert) {
  // F11 while watching sets the watch's end (33) and checks the result at
  // once; pressed while not watching it does nothing.
  Start(1);
  DZ->KeyDown(VK_F11);
  EXPECT_EQ(F().FLastResultCode, 0);
  F().FSubKind = 6;
  DZ->KeyDown(VK_F11);
  EXPECT_EQ(F().FLastResultCode, 33);
  // The game masters' Insert asks for the battle's state.
  Start(1, 3);
  DZ->KeyDown(VK_INSERT);
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(uint8_t(sent.back()[0]), 245);
  Start(1, 500);
  DZ->KeyDown(VK_INSERT);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(BattleKeys, CtrlWithAGunNeverArmsTheRepeatAndDropsAnArmedAim) {
  struct Case {
    int32_t OwnId;
    uint16_t Weapon;
    bool Timer;
    uint8_t Idle;
    uint8_t Repeat;  // FRepeatArmed after Ctrl
    bool Marks;      // the range marks are kept
  };
  const Case cases[] = {
      {5, 14905, true, 0, 0, false},  // armed shot: the aim goes
      {5, 14911, true, 1, 0, true},   // reloading: only the repeat is refused
      {5, 14912, true, 0, 1, true},   // not a gun
      {5, 14905, false, 0, 1, true},  // no gun timer
      {6, 14905, true, 0, 1, true},   // not the own man's fighter
  };
  for (const Case& c : cases) {
    Start(1, c.OwnId);
    PutOwnMan(100, 0, 0, 5);
    TDZ_Fight& f = F();
    KTime timer;
    timer.FIdle = c.Idle;
    Human& own = f.FFighters1[0];
    own.FWeaponId = c.Weapon;
    own.FGunTimer = c.Timer ? &timer : nullptr;
    f.FGridMax = 20;
    f.FHoverCellX = f.FHoverCellY = 4;
    f.Cell(4, 4).InAttackRange = 1;
    f.Cell(f.FGridMax, 0).InEffectArea = 1;
    DZ->KeyDown(VK_CONTROL);
    EXPECT_EQ(f.FRepeatArmed, c.Repeat) << c.Weapon << " " << int(c.Idle);
    EXPECT_EQ(f.Cell(4, 4).InAttackRange, c.Marks ? 1 : 0) << c.Weapon << " " << int(c.Idle);
    EXPECT_EQ(f.Cell(f.FGridMax, 0).InEffectArea, c.Marks ? 1 : 0) << c.Weapon << " " << int(c.Idle);
    own.FGunTimer = nullptr;
  }
}

TEST_F(BattleKeys, ADoubleClickOnTheOwnMercenaryOpensItsActionModeList) {
  // The own mercenary (record 2, as its entry noted) stands on (6, 4).
  Start(1);
  Human& merc = Battle->CampTwo(2, 100000003, 6, 4);
  merc.FLinkId = 5;
  F().FFighters1[0].FMercenarySlot = 2;
  OwnRole->FCurMercenary = 2;
  OwnRole->FMercenaries[2].Mode = 5;
  F().FHoverCellX = 6;
  F().FHoverCellY = 5;
  DZ->DblClick();  // not under the mouse
  EXPECT_TRUE(Sent().empty());
  F().FHoverCellY = 4;
  DZ->DblClick();  // no mercenary window
  EXPECT_TRUE(Sent().empty());
  MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
  ASSERT_TRUE(MercenaryForm->FModeList);
  EXPECT_FALSE(MercenaryForm->FModeList->FVisible);
  DZ->DblClick();
  const Ttul_ListForm& list = *MercenaryForm->FModeList;
  EXPECT_TRUE(list.FVisible);
  EXPECT_EQ(list.FListMode, 0);
  EXPECT_EQ(list.FCurrentMode, 5);
  EXPECT_FALSE(MercenaryForm->FVisible) << "the window's own pages stay closed";
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x97\x1A", 2)});
  MercenaryForm.reset();
}

// A press on the battle's window commands (12 equipment, 13 martial arts,
// 14 system, 15 attributes) opens the client's window of that name with its
// corner at the press, kept on the screen, and closes the one open before.
TEST_F(BattleKeys, WindowCommandsOpenTheirWindowAtThePress) {
  ItemForm = std::make_unique<Twb_ItemForm>();
  SysForm = std::make_unique<Twb_SysForm>();
  InfoForm = std::make_unique<Twb_InfoForm>();
  Twb_GrBasic* const windows[] = {ItemForm.get(), WugonForm.get(), SysForm.get(), InfoForm.get()};
  for (Twb_GrBasic* w : windows) MenuHandler->AddForm(w);
  Start(1);
  struct Case {
    uint8_t Command;
    int32_t X, Y;
  };
  // A press in the middle, then one near the bottom right corner.
  for (const Case& c : {Case{12, 100, 80}, Case{13, 120, 90}, Case{14, 140, 100}, Case{15, 160, 110},
                        Case{12, 790, 590}, Case{13, 790, 590}, Case{14, 790, 590}, Case{15, 790, 590}}) {
    SCOPED_TRACE(int(c.Command));
    TDZ_Fight& f = F();
    f.FButtons[c.Command].FShown = 1;
    f.FButtons[c.Command].FLeft = c.X - 24;
    f.FButtons[c.Command].FTop = c.Y - 24;
    // A command closes the menu; the next turn opens it again.
    f.FCmd.FMenuOpen = 1;
    f.FCmd.FMenuLevel = 1;
    DZ->MouseMove(0, 0);
    DZ->MouseMove(c.X, c.Y);
    ASSERT_EQ(f.FCmd.FHoverButton, c.Command);
    DZ->MouseDown(c.X, c.Y, mbLeft);
    f.FButtons[c.Command].FShown = 0;
    Twb_GrBasic* opened = windows[c.Command - 12];
    for (Twb_GrBasic* w : windows) EXPECT_EQ(w->FVisible != 0, w == opened);
    EXPECT_EQ(opened->FLeft, std::min(c.X, 800 - opened->FWidth));
    EXPECT_EQ(opened->FTop, std::min(c.Y, 600 - opened->FHeight));
    EXPECT_GE(opened->FLeft, 0);
    EXPECT_GE(opened->FTop, 0);
  }
  for (Twb_GrBasic* w : windows) MenuHandler->RemoveForm(w);
  InfoForm.reset();
  SysForm.reset();
  ItemForm.reset();
}

