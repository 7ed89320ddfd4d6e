#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_dialogs.h"
#include "testkit/toolkit_harness.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_man.h"
#include "ui/map_object.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"
#include "world/wb_npc.h"

namespace {

// A kind of map object of the tests' own: it records what reaches it.
class FakeKind : public TMapObject {
public:
  void MapPress(int32_t X, int32_t Y) override { Seen.push_back("press " + Point(X, Y)); }
  void MapRightPress() override { Seen.push_back("right"); }
  bool MapDrop(uint8_t, int32_t X, int32_t Y) override {
    Seen.push_back("drop " + Point(X, Y));
    return true;
  }
  static std::string Point(int32_t X, int32_t Y) {
    return std::to_string(X) + "," + std::to_string(Y);
  }
  std::vector<std::string> Seen;
};

class PressPopup : public Twb_PopForm {
public:
  void MouseDown(uint8_t, int32_t, int32_t) override {
    Presses += 1;
    if (OnPress) OnPress();
  }
  int32_t Presses = 0;
  std::function<void()> OnPress;
};

// The world stage, with the game's routing steps installed, a window holding
// a control at (110, 110) - (150, 130) and the open map of a scene with the
// own man.
class GameRoutingTest : public ::testing::Test {
protected:
  GameRoutingTest() : Window(100, 100, 200, 100) {
    SetThreadLocaleId(2052);
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    StageCtrl->FStage = TStage::World;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(77));
    // No advanced skill unless a test makes one: a world stage an earlier
    // test ran leaves the world's own.
    HighLevelSkill.reset();
    Box = new PressBox(&Window, 10, 10, 40, 20);
    M().AddForm(&Window);
    // What entering the world stage does for the input.
    InstallGameInput();
  }
  ~GameRoutingTest() override {
    RemoveGameInput();
    HighLevelSkill.reset();
    ControlForm.reset();
    PlayerManager.reset();
    wb_Mans.reset();
    OwnRole.reset();
    SceneCtrl.reset();
    DZ_Fight.reset();
    StageCtrl.reset();
    Clipboard::SetText("");
  }

  static Twb_MenuHandler& M() { return *MenuHandler; }
  // Moves the mouse and draws a frame, so the press finds what lies there.
  void Over(int32_t X, int32_t Y) {
    M().MouseMove(0, X, Y);
    H.Frame();
  }
  void Press(int32_t Button = mbLeft) { M().MouseDown(Button, 0, M().FMouseX, M().FMouseY); }
  void Release(int32_t Button = mbLeft) { M().MouseUp(Button, 0, M().FMouseX, M().FMouseY); }
  void Key(uint16_t Key, uint8_t Shift = 0) { M().KeyDown(Key, Shift); }
  void Type(const std::string& Bytes) {
    for (char c : Bytes) M().CharInput(uint8_t(c));
  }
  int32_t WalkX() const { return wb_Mans->MyRole->FDestX; }
  int32_t WalkY() const { return wb_Mans->MyRole->FDestY; }
  void MakeControlPanel() {
    ControlForm = std::make_unique<Twb_ControlForm>();
    M().AddForm(ControlForm.get());
    ControlForm->SetVisible(true);
  }

  ToolkitHarness H;
  TestWindow Window;
  PressBox* Box = nullptr;
};

}  // namespace

TEST_F(GameRoutingTest, EventsWaitForTheStageAndAPressLeavesTheOpening) {
  StageCtrl->FMatchWait = 1;
  Over(120, 120);
  Press();
  uint16_t key = 'A';
  M().KeyDown(key, 0);
  EXPECT_TRUE(Box->Seen.empty());
  EXPECT_EQ(StageCtrl->FStage, TStage::World);

  // The stage controller's own input callback leaves the opening.
  StageCtrl->FMatchWait = 0;
  StageCtrl->FStage = TStage::Opening;
  StageCtrl->FNextStage = TStage::Login;
  StageCtrl->FOnMouseDown(mbLeft, 0, M().FMouseX, M().FMouseY);
  EXPECT_EQ(StageCtrl->FStage, TStage::Login);  // the opening is left; the press goes no further
  EXPECT_TRUE(Box->Seen.empty());
}

TEST_F(GameRoutingTest, APressOutsideAPopupClosesItAndGoesOn) {
  PressPopup popup;
  popup.SetBounds(400, 300, 100, 80);
  auto* item = new PressBox(&popup, 10, 10, 30, 20);
  M().AddForm(&popup);
  popup.Popup(0, 0);
  H.Tick();
  ASSERT_TRUE(popup.FVisible);

  // A child of the pop-up takes the press; the pop-up stays.
  Over(415, 315);
  Press();
  EXPECT_EQ(item->Seen, std::vector<std::string>{"down"});
  EXPECT_TRUE(popup.FVisible);
  EXPECT_EQ(M().FPopup, &popup);

  // The pop-up itself takes the press and closes; nothing else gets it.
  Over(480, 370);
  Press();
  EXPECT_EQ(popup.Presses, 1);
  EXPECT_FALSE(popup.FVisible);
  EXPECT_EQ(M().FPopup, nullptr);
  EXPECT_EQ(WalkX(), -1);

  // A press elsewhere closes the pop-up and reaches the control below.
  Release();
  popup.Popup(0, 0);
  H.Tick();
  Over(120, 120);
  Press();
  EXPECT_FALSE(popup.FVisible);
  EXPECT_EQ(M().FPopup, nullptr);
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"down"});
  EXPECT_EQ(M().FFocused, Box);
}

TEST_F(GameRoutingTest, AModalWindowBlocksOtherWindowsAndWalking) {
  TestWindow modal(500, 400, 100, 100);
  auto* inside = new PressBox(&modal, 10, 10, 20, 20);
  M().AddForm(&modal);
  M().SetModal(true, &modal);
  H.Frame();
  Over(120, 120);
  Press();
  Release();
  EXPECT_TRUE(Box->Seen.empty());
  Over(700, 50);  // nothing there: no walk while a window is modal
  Press();
  Release();
  EXPECT_EQ(WalkX(), -1);
  Over(515, 415);
  Press();
  EXPECT_EQ(inside->Seen, std::vector<std::string>{"down"});
  // Keys reach only the focused control inside the modal window.
  Key(VK_LEFT);
  EXPECT_EQ(inside->Keys, std::vector<uint16_t>{VK_LEFT});
}

TEST_F(GameRoutingTest, WalkingWaitsForTheBattleEndAndMovesToAnEvenCell) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MapCtrl->FViewLeft = 1000;
  MapCtrl->FViewTop = 2001;
  { BattleFixture battle(1); }  // a battle that ends now
  Over(700, 50);
  for (int i = 0; i < 2; ++i) {
    H.Advance(125);  // 125 and 250 ms after the battle: both refused
    Press();
    Release();
    EXPECT_EQ(WalkX(), -1) << i;
  }
  H.Advance(1);
  Press();
  Release();
  // (1700, 2051) adds up to an odd number: one to the right.
  EXPECT_EQ(WalkX(), 1701);
  EXPECT_EQ(WalkY(), 2051);
  MapCtrl.reset();
}

TEST_F(GameRoutingTest, WalkingIsRefusedWithANoticeInTheseStates) {
  const struct {
    void (*Set)(Twb_Role&);
    const char* Notice;
  } cases[] = {
      {[](Twb_Role& R) { R.FParalysed = 1; }, "麻痹中......"},
      {[](Twb_Role& R) { R.FSealed = 1; }, "封穴中......"},
      {[](Twb_Role& R) { R.FStates[9] = 1; }, "昏迷中......"},
      {[](Twb_Role& R) { R.FAwaitingReply = 1; }, "稍待对方回应"},
  };
  Over(700, 50);
  for (const auto& c : cases) {
    OwnRole = std::make_unique<Twb_Role>();
    c.Set(*OwnRole);
    NoteForm->FNotices.clear();
    Press();
    Release();
    EXPECT_EQ(WalkX(), -1) << c.Notice;
    ASSERT_EQ(NoteForm->FNotices.size(), 1u) << c.Notice;
    EXPECT_EQ(NoteForm->FNotices[0].Text, GB(c.Notice));
  }
  // The stage controller's movement lock and a busy character refuse silently.
  OwnRole = std::make_unique<Twb_Role>();
  NoteForm->FNotices.clear();
  StageCtrl->FMoveLock = 1;
  Press();
  Release();
  StageCtrl->FMoveLock = 0;
  OwnRole->FBusy = 1;
  Press();
  Release();
  EXPECT_EQ(WalkX(), -1);
  EXPECT_TRUE(NoteForm->FNotices.empty());
  OwnRole->FBusy = 0;
  Press();
  EXPECT_EQ(WalkX(), 700);
}

TEST_F(GameRoutingTest, AMemberOfATeamHeDoesNotLeadDoesNotWalk) {
  PutTeam(5, {77});
  Over(700, 50);
  Press();
  Release();
  EXPECT_EQ(WalkX(), -1);
  GroupManager.reset();
  Press();
  EXPECT_EQ(WalkX(), 700);
}

TEST_F(GameRoutingTest, PasteGoesOnlyIntoTheControlPanelsEditor) {
  MakeControlPanel();
  auto* other = new Twb_Editor(&Window);
  other->SetBounds(10, 50, 100, 15);
  other->FVisible = 1;
  Clipboard::SetText(GB("中a"));
  Over(115, 155);
  Press(mbRight);
  Release(mbRight);
  EXPECT_EQ(other->FText, "");
  const TRect input = ControlForm->FChatInput->ScreenRect();
  Over(input.Left + 5, input.Top + 5);
  Press(mbRight);
  EXPECT_EQ(ControlForm->FChatInput->FText, GB("中a"));
  Release(mbRight);
}

TEST_F(GameRoutingTest, ALetterWithNothingFocusedGoesIntoTheChatInput) {
  MakeControlPanel();
  ASSERT_EQ(M().FFocused, nullptr);
  uint16_t key = 'H';
  M().KeyDown(key, ssShift);
  Type("H");
  key = 'I';
  M().KeyDown(key, 0);
  Type("i");
  EXPECT_EQ(M().FFocused, ControlForm->FChatInput);
  EXPECT_EQ(ControlForm->FChatInput->FText, "Hi");
  // With the chat input focused its editing keys reach it.
  Key(VK_BACK);
  EXPECT_EQ(ControlForm->FChatInput->FText, "H");
  // Ctrl with a key does not move the focus.
  M().FocusControl(nullptr);
  Key('C', ssCtrl);
  EXPECT_EQ(M().FFocused, nullptr);
  EXPECT_EQ(ControlForm->FShowGaugeNumbers, 1);
  uint16_t ctrl = VK_CONTROL;
  M().KeyUp(ctrl, 0);
  EXPECT_EQ(ControlForm->FShowGaugeNumbers, 0);
}

TEST_F(GameRoutingTest, DeleteClearsTheChatAndArrowsScrollTheMap) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  NoteForm->AddChatLine("line", 1, -1, true);
  Key(VK_DELETE);
  EXPECT_EQ(NoteForm->RowCount(), 0);
  ASSERT_EQ(NoteForm->FNotices.size(), 1u);
  EXPECT_EQ(NoteForm->FNotices[0].Text, GB("荧幕对话清除"));
  const struct {
    uint16_t Key;
    int32_t Direction;
  } arrows[] = {{VK_UP, 3}, {VK_DOWN, 1}, {VK_LEFT, 4}, {VK_RIGHT, 2}};
  for (const auto& a : arrows) {
    Key(a.Key);
    EXPECT_EQ(MapCtrl->FScrollKey, a.Direction) << a.Key;
    uint16_t key = a.Key;
    M().KeyUp(key, 0);
    EXPECT_EQ(MapCtrl->FScrollKey, 0);
  }
  MapCtrl.reset();
}

TEST_F(GameRoutingTest, ALockedActionCursorKeepsPressesFromControls) {
  MouseCursor->FLocked = 1;
  MouseCursor->FShape = 88;
  Over(120, 120);
  Press();
  Release();
  EXPECT_TRUE(Box->Seen.empty());
  EXPECT_EQ(MouseCursor->FShape, 88);  // no advanced skill: the action stays
  // A button of the control panel still takes the press.
  MakeControlPanel();
  auto* button = new Twb_Button(ControlForm.get());
  button->SetBounds(0, 0, HarnessPictures::StripWidth, HarnessPictures::StripHeight);
  button->FPicture = ToolkitHarness::Picture("strip");
  button->FVisible = 1;
  int clicks = 0;
  button->OnMouseDown = [&] { clicks += 1; };
  const TPoint origin = ControlForm->GetClientOrigin();
  Over(origin.X + 10, origin.Y + 5);
  Press();
  EXPECT_EQ(clicks, 1);
  // With the advanced skill the press on anything else ends a shape-88 action.
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPracticeTime = 5;
  Over(120, 120);
  Press();
  EXPECT_TRUE(Box->Seen.empty());
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 0u);
  EXPECT_EQ(MouseCursor->FLocked, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  HighLevelSkill.reset();
}

TEST_F(GameRoutingTest, AReleaseInActionModeLeavesTheDragBit) {
  Over(120, 120);
  Press();
  MouseCursor->FLocked = 1;
  Release();
  EXPECT_EQ(M().FButtons, 1);
  M().MouseMove(0, 130, 125);
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"down", "drag"}));
  MouseCursor->FLocked = 0;
  Release();
  EXPECT_EQ(M().FButtons, 0);
  M().MouseMove(0, 131, 125);
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"down", "drag", "up"}));
}

TEST_F(GameRoutingTest, WithoutASceneNoSceneModeApplies) {
  // The work cursor of the open map takes every press there; before the
  // world has a scene there is no mode, and the press reaches the control.
  SceneCtrl.reset();
  MouseCursor->FShape = 22;
  Over(120, 120);
  Press();
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"down"});
  Release();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  Press();
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"down", "up"}));  // the work cursor took it
}

TEST_F(GameRoutingTest, PressesOnCharactersOfTheMap) {
  // Another character with click-to-whisper on becomes the chat target.
  MakeControlPanel();
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->Option(18) = 1;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->Add(555);
  Twb_Man other(555);
  Over(700, 50);
  M().FHovered = static_cast<TMapObject*>(&other);
  Press();
  Release();
  EXPECT_EQ(ControlForm->FTalkTargetId, 555);
  EXPECT_EQ(WalkX(), -1);
  // A non-player character is refused while the own man is unconscious.
  Twb_NPC npc;
  OwnRole->FStates[9] = 71;
  M().FHovered = static_cast<TMapObject*>(&npc);
  Press();
  Release();
  ASSERT_EQ(NoteForm->FNotices.size(), 1u);
  EXPECT_EQ(NoteForm->FNotices[0].Text, GB("昏迷中......"));
  GameSet.reset();
}

TEST_F(GameRoutingTest, AConfirmingCursorPressesTheDialogsOKButton) {
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  M().AddForm(OKCancelForm.get());
  int answers = 0;
  bool accepted = false;
  OKCancelForm->ShowConfirm(5, "go?", [&](bool OK, int32_t) {
    answers += 1;
    accepted = OK;
  });
  H.Tick();
  MouseCursor->FLocked = 1;
  MouseCursor->FConfirmOnClick = 1;
  Over(700, 50);  // wherever the press lands
  Press();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(WalkX(), -1);
  OKCancelForm.reset();
}

TEST_F(GameRoutingTest, WhileThePracticeWindowIsOpenPressesElsewhereStop) {
  DrillWugon = std::make_unique<TDorv_DrillWugon>();
  MessageForm = std::make_unique<Twb_MessageForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  Over(120, 120);
  Press();
  Release();
  EXPECT_TRUE(Box->Seen.empty());
  // With a shared dialog up the press goes on.
  MessageForm->FVisible = 1;
  Press();
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"down"});
  OKCancelForm.reset();
  MessageForm.reset();
  DrillWugon.reset();
}

TEST_F(GameRoutingTest, AMapObjectKindOfItsOwnIsHoveredAndTakesPresses) {
  // Drawn through a draw-and-hit-test under the mouse, it becomes the hovered
  // object and the presses reach it instead of the walk command.
  FakeKind object;
  Twb_PlainPic frame, sprite;
  frame.SetSize(800, 600);
  sprite.SetSize(20, 20);
  Over(700, 50);
  frame.DrawAndHitTest(&object, M().FMouseX, M().FMouseY, 690, 40, sprite, false);
  ASSERT_EQ(M().FHovered.MapObject(), &object);
  Press();
  Release();
  Press(mbRight);
  Release(mbRight);
  EXPECT_EQ(object.Seen, (std::vector<std::string>{"press 700,50", "right"}));
  EXPECT_EQ(WalkX(), -1);
  // Carried, it takes the left release.
  MouseCursor->FCarrying = 1;
  MouseCursor->FCarried = &object;
  Press();
  Release();
  EXPECT_EQ(object.Seen.back(), "drop 700,50");
  MouseCursor->FCarrying = 0;
  MouseCursor->FCarried = nullptr;
  // Drawn away from the mouse it is not hovered: the press walks.
  H.Frame();
  frame.DrawAndHitTest(&object, M().FMouseX, M().FMouseY, 100, 400, sprite, false);
  EXPECT_TRUE(M().FHovered.Empty());
  Press();
  EXPECT_EQ(WalkX(), 700);
}
