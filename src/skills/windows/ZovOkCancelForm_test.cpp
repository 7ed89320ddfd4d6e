#include "skills/windows/ZovOkCancelForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"

namespace {

class ConfirmationPanel : public SkillWindowFixture {
protected:
  ConfirmationPanel() {
    ControlForm = std::make_unique<Twb_ControlForm>();
  }
  ~ConfirmationPanel() override {
    if (ZovOkCancelForm) ZovOkCancelForm->Close();
    Flush();
    ControlForm.reset();
  }
  // A press on line Line of the kind-1 panel.
  void PressLine(int32_t Line) {
    ZovOkCancelForm->MouseDown(0, ZovOkCancelForm->FLeft + 30, ZovOkCancelForm->FTop + 30 + 20 * Line);
  }
};

}  // namespace

TEST_F(ConfirmationPanel, TheModesToggleAtOnceAndEveryCloseRestoresTheSavedOnes) {
  ControlForm->FReinforceInBattle = 1;
  OpenPanelModesChoice();
  ASSERT_TRUE(ZovOkCancelForm);
  EXPECT_EQ(MenuHandler->FModalForm, ZovOkCancelForm.get());
  PressLine(0);
  PressLine(1);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);
  EXPECT_EQ(ControlForm->FActiveMode, 1);
  ZovOkCancelForm->MouseDown(0, ZovOkCancelForm->FLeft + 200, ZovOkCancelForm->FTop + 30);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);  // beside the lines
  // Cancel: the saved modes come back, nothing is sent.
  ZovOkCancelForm->Close();
  EXPECT_EQ(ControlForm->FReinforceInBattle, 1);
  EXPECT_EQ(ControlForm->FActiveMode, 0);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_FALSE(ZovOkCancelForm);

  // OK sends the toggled modes and then also puts the saved ones back,
  // until the server's answer stores its own.
  OpenPanelModesChoice();
  PressLine(1);
  ZovOkCancelForm->OkClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9B 3F 01 01")});
  EXPECT_EQ(ControlForm->FActiveMode, 0);
  EXPECT_FALSE(ZovOkCancelForm);
}

TEST_F(ConfirmationPanel, TheGambleSendsItsBetOnlyOnOk) {
  for (const bool ok : {true, false}) {
    OpenGambleChoice(2);
    if (ok)
      ZovOkCancelForm->OkClick();
    else
      ZovOkCancelForm->Close();
    EXPECT_EQ(TakeRequests(), ok ? std::vector<std::string>{Hex("31 41 02")} : std::vector<std::string>{});
  }
}

TEST_F(ConfirmationPanel, AnOpenerReusesThePanelThatIsUp) {
  OpenGambleChoice(1);
  Tzov_OkCancelForm* first = ZovOkCancelForm.get();
  ControlForm->FActiveMode = 1;
  OpenPanelModesChoice();
  EXPECT_EQ(ZovOkCancelForm.get(), first);
  EXPECT_EQ(ZovOkCancelForm->ChoiceKind, Tzov_OkCancelForm::PanelModesChoice);
  EXPECT_EQ(ZovOkCancelForm->SavedActive, 1);
  // The tall layout moves the buttons down to y 195.
  ZovOkCancelForm->ShowChoice(Tzov_OkCancelForm::GambleChoice, 0, 1);
  EXPECT_EQ(ZovOkCancelForm->OkButton->ScreenRect().Top, ZovOkCancelForm->FTop + 195);
}
