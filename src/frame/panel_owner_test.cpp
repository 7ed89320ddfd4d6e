// The panels standing in for the control panel: asked in their registration
// order, the first that takes a question answers it, and with none the
// control panel answers itself.
#include "frame/panel_owner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"

namespace {

// Logs its name at each talk-target question, even while hidden, so the log shows who was asked
// and in what order; it takes the target only when Shown.
class TRecordingPanel : public TPanelOwner {
public:
  TRecordingPanel(std::string Name, std::vector<std::string>& Asked, int32_t& Target)
      : FName(std::move(Name)), FAsked(Asked), FTarget(Target) {}
  bool TakeTalkTarget(int32_t PlayerId) override {
    FAsked.push_back(FName);
    if (!Shown) return false;
    FTarget = PlayerId;
    return true;
  }
  bool Shown = false;

private:
  std::string FName;
  std::vector<std::string>& FAsked;
  int32_t& FTarget;
};

class PanelOwnersTest : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    FSaved = std::move(PanelOwners());
    // A moved-from table has no promised content, so it is emptied before the test's own panels go
    // in.
    PanelOwners().Clear();
    Stage->FOwnId = 1001;
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    PlayerRecord(2002).FName = "Ann";
  }
  void TearDown() override {
    // This destroys the recording panels while the log and target they refer to still exist.
    PanelOwners() = std::move(FSaved);
    StageFixture::TearDown();
  }
  TRecordingPanel& Add(const std::string& Name) {
    auto panel = std::make_unique<TRecordingPanel>(Name, FAsked, FTarget);
    // Taken before the move; the panel stays at its heap address, so the reference holds even when
    // the table grows.
    TRecordingPanel& added = *panel;
    PanelOwners().Register(Name, std::move(panel));
    return added;
  }
  TPanelOwners FSaved;
  std::vector<std::string> FAsked;
  int32_t FTarget = 0;
};

TEST_F(PanelOwnersTest, TheFirstShownPanelInRegistrationOrderTakesTheTalkTarget) {
  TRecordingPanel& first = Add("first");
  TRecordingPanel& second = Add("second");
  second.Shown = true;
  ControlForm->SetTalkTarget(2002);
  // The hidden first panel is asked and declines, so the question goes on to the second.
  EXPECT_EQ(FAsked, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(FTarget, 2002);
  EXPECT_EQ(ControlForm->FTalkTargetId, 0);
  // Both shown: the first answers and the second is not asked.
  FAsked.clear();
  // Reset so that a 2002 found below can only come from the second call.
  FTarget = 0;
  first.Shown = true;
  ControlForm->SetTalkTarget(2002);
  EXPECT_EQ(FAsked, (std::vector<std::string>{"first"}));
  EXPECT_EQ(FTarget, 2002);
  EXPECT_EQ(ControlForm->FTalkTargetId, 0);
}

TEST_F(PanelOwnersTest, WithNoPanelShownTheControlPanelTakesTheTalkTarget) {
  ControlForm->SetTalkTarget(2002);
  EXPECT_EQ(ControlForm->FTalkTargetId, 2002);
  Add("hidden");
  // The empty table has already let 2002 through; zeroing it makes the hidden panel's refusal
  // prove the same again.
  ControlForm->FTalkTargetId = 0;
  ControlForm->SetTalkTarget(2002);
  EXPECT_EQ(FAsked, (std::vector<std::string>{"hidden"}));
  EXPECT_EQ(FTarget, 0);
  EXPECT_EQ(ControlForm->FTalkTargetId, 2002);
}

TEST_F(PanelOwnersTest, ANameRegisteredTwiceIsAnError) {
  Add("ship panel");
  // The second panel is refused before it is appended, so the list keeps one name.
  EXPECT_THROW(Add("ship panel"), Exception);
  EXPECT_EQ(PanelOwners().List(), (std::vector<std::string>{"ship panel"}));
}

}  // namespace
