/*
 * Queues show, hide and release requests on bare windows and checks that one FlushQueues carries
 * them out in the right order.
 */
#include "ui/wb_menu.h"

#include <gtest/gtest.h>

namespace {

// Counts its destruction in *Freed, so a test can see the release after the window itself is gone;
// without a counter nothing is recorded.
struct Window : Twb_GrBasic {
  explicit Window(int* Freed = nullptr) : FFreed(Freed) {}
  ~Window() override {
    if (FFreed) ++*FFreed;
  }
  int* FFreed;
};

}  // namespace

TEST(WindowManagerQueues, HidesThenShowsThenReleases) {
  Twb_MenuHandler m;
  Window a, b, c;
  int freed = 0;
  auto released = std::make_unique<Window>(&freed);
  Twb_GrBasic* r = released.get();
  for (Twb_GrBasic* w : {static_cast<Twb_GrBasic*>(&a), static_cast<Twb_GrBasic*>(&b),
                         static_cast<Twb_GrBasic*>(&c), r})
    m.AddForm(w);
  // Set directly, so the queued hide has a visible window to act on.
  c.FVisible = true;
  m.HideForm(&a);
  m.ShowForm(&a);  // hidden and shown in one tick: visible and on top
  m.ShowForm(&b);
  m.HideForm(&c);
  m.ReleaseForm(std::move(released));
  EXPECT_EQ(m.FForms.size(), 4u) << "a released window stays until the flush";
  m.FlushQueues();
  EXPECT_TRUE(a.FVisible);
  EXPECT_TRUE(b.FVisible);
  EXPECT_FALSE(c.FVisible);
  // Showing raises a and then b; c was only hidden and is left at the bottom.
  EXPECT_EQ(m.FForms, (std::vector<Twb_GrBasic*>{&c, &a, &b})) << "the last shown on top";
  EXPECT_EQ(freed, 1);
  EXPECT_TRUE(m.FShowQueue.empty() && m.FHideQueue.empty() && m.FReleaseQueue.empty());
}

TEST(WindowManagerQueues, ShowingDoesNotRegister) {
  Twb_MenuHandler m;
  Window stray;
  m.ShowForm(&stray);
  // A null request must pass through the flush without effect.
  m.ShowForm(nullptr);
  m.FlushQueues();
  EXPECT_TRUE(stray.FVisible);
  EXPECT_TRUE(m.FForms.empty());
}
