// The main timer draws and presents a frame only when something may have
// changed it: an idle world stage keeps its frame, and input, a message, the
// passing of time that steps an animation, and a redraw asked for each bring
// a frame with the same pixels a full redraw gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/frame_changes.h"
#include "platform/surface.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/client_install.h"

namespace {

// The started client in the world stage on a socket that sends nothing,
// ticked by hand on the test clock.
struct IdleWorldStage {
  ClientInstall Install;
  HeadlessApp App;

  IdleWorldStage() {
    Form1 = std::make_unique<TForm1>(App, std::vector<std::string>{"-gwsip", "h", "-gwsport", "1"});
    Form1->FormCreate();
    Form1->AppActivate();
    EnterWorldOnFakeSocket();
  }
  ~IdleWorldStage() {
    Form1->FormDestroy();
    Form1.reset();
  }
  const HeadlessDisplay& Display() const {
    return *static_cast<const HeadlessDisplay*>(App.LastDisplay());
  }
  int32_t Presents() const { return Display().PresentCount(); }
  // One tick Ms after the one before (0: at the same moment again).
  void Tick(int64_t Ms) {
    Install.Clock().Advance(Ms);
    Form1->DXTimer1Timer();
  }
  // Two seconds of ticks, then two more at the last moment: whatever the
  // start left to draw is drawn.
  void Settle() {
    for (int i = 0; i < 100; ++i) Tick(20);
    Tick(0);
    Tick(0);
  }
};

bool SamePixels(const Surface& A, const Surface& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (int32_t y = 0; y < A.Height(); ++y)
    for (int32_t x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y)) return false;
  return true;
}

}  // namespace

TEST(FrameSkipping, AnIdleWorldKeepsItsFrameAndARedrawShowsTheSamePixels) {
  IdleWorldStage w;
  ASSERT_EQ(StageCtrl->FStage, TStage::World);
  w.Settle();
  const int32_t presents = w.Presents();
  EXPECT_GT(presents, 0);
  for (int i = 0; i < 10; ++i) w.Tick(0);
  EXPECT_EQ(w.Presents(), presents) << "nothing changed, yet frames were drawn";
  // The frame kept is the frame a full redraw gives.
  const Surface kept = w.Display().LastFrame();
  MarkFrameChanged();
  w.Tick(0);
  EXPECT_EQ(w.Presents(), presents + 1);
  EXPECT_TRUE(SamePixels(w.Display().LastFrame(), kept));
}

TEST(FrameSkipping, InputMessagesAndTimeThatStepsAnAnimationBringAFrame) {
  struct Case {
    const char* What;
    void (*Change)(IdleWorldStage&);
  };
  const Case cases[] = {
      {"a mouse move", [](IdleWorldStage&) { Form1->DXDraw1MouseMove(0, 400, 300); }},
      {"a key", [](IdleWorldStage&) {
         uint16_t key = VK_SHIFT;
         Form1->FormKeyDown(key, 0);
       }},
      {"a received message", [](IdleWorldStage&) {
         // A code no handler takes: the message still reaches the dispatcher.
         Commute->FRecvCodes.push_back(255);
         Commute->FRecvBodies.push_back(std::string());
       }},
      // The characters' shared frame counter steps every 200 ms, the notice
      // strip every 250 ms.
      {"300 ms passing", [](IdleWorldStage& W) { W.Install.Clock().Advance(300); }},
      {"the window shown again", [](IdleWorldStage&) {
         Form1->AppDeactivate();
         Form1->AppActivate();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    IdleWorldStage w;
    w.Settle();
    const int32_t presents = w.Presents();
    w.Tick(0);
    ASSERT_EQ(w.Presents(), presents);
    c.Change(w);
    w.Tick(0);
    EXPECT_EQ(w.Presents(), presents + 1);
  }
}
