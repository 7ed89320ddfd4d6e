#include "scene/b_MusicCtrl.h"

#include <gtest/gtest.h>

#include "engine/SarnSound.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "platform/tick_clock.h"
#include "testkit/own_man.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

// The window over the toolkit harness, with a sound player whose music is
// on (it has no sound output: PlayMusic only records the piece) and a scene
// of music kind 3 ("sea").
class MusicWindow : public ::testing::Test {
protected:
  MusicWindow() {
    SoundForm = std::make_unique<TsoundForm>();
    SoundForm->ToggleMusic();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMusicKind = 3;
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    TB_SetBackMusicForm::Open();
    SetBackMusicForm->Activate();
  }
  ~MusicWindow() override {
    TB_SetBackMusicForm::Close();
    H.Tick();
    MenuHandler->RemoveForm(OKCancelForm.get());
    OKCancelForm.reset();
    SceneCtrl.reset();
    SoundForm.reset();
    CurrentMusicName.clear();
    MusicChoiceSet = false;
    MusicChoiceName.clear();
  }

  // A left click at a screen point, after a frame found what lies there.
  void ClickAt(int32_t X, int32_t Y) {
    H.Move(X, Y);
    H.Frame();
    H.Press();
    H.Release();
    H.Tick();
  }
  void ClickCell(int32_t Index) {
    const TB_Str& cell = SetBackMusicForm->Items[Index];
    ClickAt(cell.Left + 10, cell.Top + 10);
  }
  // A button is hit where its picture is opaque: the harness has none of
  // the window's pictures, so its buttons take the harness's strip.
  void Click(Twb_Button* Button) {
    Button->FPicture = ToolkitHarness::Picture("strip");
    const TRect r = Button->ScreenRect();
    ClickAt(r.Left + 5, r.Top + 5);
  }

  ToolkitHarness H;
};

TEST_F(MusicWindow, OpensOnceModalWithItsCells) {
  TB_SetBackMusicForm* window = SetBackMusicForm.get();
  TB_SetBackMusicForm::Open();
  EXPECT_EQ(SetBackMusicForm.get(), window);
  EXPECT_TRUE(window->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, window);
  EXPECT_EQ(window->Selected, -1);
  for (int32_t i = 0; i < MusicCategoryCount; ++i) {
    EXPECT_EQ(window->Items[i].Left, 370);
    EXPECT_EQ(window->Items[i].Top, 155 + 25 * i);
  }
  EXPECT_EQ(window->Items[1].Text, GB("《勇闯海波浪》"));
}

TEST_F(MusicWindow, AClickPlaysThePieceAndTheGapSelectsNothing) {
  ClickCell(1);
  EXPECT_EQ(SetBackMusicForm->Selected, 1);
  EXPECT_EQ(CurrentMusicName, "sea");
  ClickCell(4);
  EXPECT_EQ(CurrentMusicName, "fight3");
  // Between cell 0 (rows 155 to 174) and cell 1 (from row 180).
  for (int32_t y : {175, 177, 179}) {
    ClickAt(400, y);
    EXPECT_EQ(SetBackMusicForm->Selected, 4) << y;
  }
  ClickAt(400, 180);
  EXPECT_EQ(SetBackMusicForm->Selected, 1);
  ClickAt(370 + 150, 160);  // the right edge lies outside
  EXPECT_EQ(SetBackMusicForm->Selected, 1);
  ClickCell(6);  // the default: the scene's piece
  EXPECT_EQ(CurrentMusicName, "sea");
  EXPECT_FALSE(MusicChoiceSet);
}

TEST_F(MusicWindow, ConfirmingKeepsTheChoice) {
  ClickCell(2);
  Click(SetBackMusicForm->OKButton);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("现在选择的是《松涛聚青岚》"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 2);
  EXPECT_NE(SetBackMusicForm, nullptr);  // open underneath
  OKCancelForm->OKClick();
  EXPECT_TRUE(MusicChoiceSet);
  EXPECT_EQ(MusicChoiceName, "bak001");
  EXPECT_EQ(SetBackMusicForm, nullptr);
  EXPECT_EQ(CurrentMusicName, "bak001");  // the preview plays on
  H.Tick();
  // Later scene loads play the choice on every map.
  PutOwnMan(2805);  // music kind 2
  SceneCtrl->LoadScene(100);
  EXPECT_EQ(CurrentMusicName, "bak001");
  EXPECT_EQ(SceneCtrl->FMusicKind, 2);
  wb_Mans.reset();
}

TEST_F(MusicWindow, RefusingClearsTheChoiceAndPlaysTheScenePiece) {
  MusicChoiceSet = true;
  MusicChoiceName = "fight";
  ClickCell(0);
  EXPECT_EQ(CurrentMusicName, "scene1");
  Click(SetBackMusicForm->OKButton);
  OKCancelForm->CancelClick();
  EXPECT_FALSE(MusicChoiceSet);
  EXPECT_EQ(CurrentMusicName, "sea");
  EXPECT_EQ(SetBackMusicForm, nullptr);
}

TEST_F(MusicWindow, CancelAndCloseGoBackToTheMusicInForce) {
  struct Case {
    bool ChoiceSet;
    bool ByCloseButton;
    const char* Expected;
  };
  for (const Case& c : {Case{true, false, "fight3"}, Case{false, false, "sea"},
                        Case{true, true, "fight3"}, Case{false, true, "sea"}}) {
    SCOPED_TRACE(c.Expected + std::string(c.ByCloseButton ? " close" : " cancel"));
    if (!SetBackMusicForm) {
      TB_SetBackMusicForm::Open();
      SetBackMusicForm->Activate();
    }
    MusicChoiceSet = c.ChoiceSet;
    MusicChoiceName = "fight3";
    ClickCell(5);
    EXPECT_EQ(CurrentMusicName, "fight");
    Click(c.ByCloseButton ? SetBackMusicForm->CloseButton : SetBackMusicForm->CancelButton);
    EXPECT_EQ(CurrentMusicName, c.Expected);
    EXPECT_EQ(MusicChoiceSet, c.ChoiceSet);
    EXPECT_EQ(SetBackMusicForm, nullptr);
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  }
}

TEST_F(MusicWindow, OKWithoutAFixedPieceClearsTheChoiceWithoutAsking) {
  for (bool clickDefault : {false, true}) {
    if (!SetBackMusicForm) {
      TB_SetBackMusicForm::Open();
      SetBackMusicForm->Activate();
    }
    MusicChoiceSet = true;
    MusicChoiceName = "fight";
    if (clickDefault) ClickCell(6);
    Click(SetBackMusicForm->OKButton);
    EXPECT_FALSE(OKCancelForm->FVisible);
    EXPECT_FALSE(MusicChoiceSet);
    EXPECT_EQ(CurrentMusicName, "sea");
    EXPECT_EQ(SetBackMusicForm, nullptr);
  }
}

TEST_F(MusicWindow, WithMusicOffTheChoiceIsStillStored) {
  SoundForm->ToggleMusic();
  ClickCell(3);
  EXPECT_EQ(CurrentMusicName, "");
  Click(SetBackMusicForm->OKButton);
  OKCancelForm->OKClick();
  EXPECT_TRUE(MusicChoiceSet);
  EXPECT_EQ(MusicChoiceName, "scene2");
}

TEST(SceneMusic, TheSceneLoadPlaysTheKindsPieceWhenTheKindChanges) {
  SoundForm = std::make_unique<TsoundForm>();
  SoundForm->ToggleMusic();
  Twb_SceneCtrl scene;
  // On an ordinary map the kind follows the tick clock's parity: even 4,
  // odd 1.
  PutOwnMan(1201);
  TickClock = 2;
  scene.LoadScene(1);
  EXPECT_EQ(CurrentMusicName, "SCENE2");
  EXPECT_EQ(scene.FMusicKind, 4);
  CurrentMusicName = "other";
  scene.LoadScene(2);  // the same kind: nothing new
  EXPECT_EQ(CurrentMusicName, "other");
  TickClock = 3;
  scene.LoadScene(3);
  EXPECT_EQ(CurrentMusicName, "BAK001");
  EXPECT_EQ(SceneMusicPiece(0), "");
  EXPECT_EQ(SceneMusicPiece(5), "");
  SoundForm.reset();
  CurrentMusicName.clear();
  wb_Mans.reset();
  TickClock = 0;
}

}  // namespace
