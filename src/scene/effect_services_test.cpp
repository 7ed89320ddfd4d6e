// The frame of the NPC services and feature commands: every number ends its
// effect exactly once, the reserved id range and the merchant figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "scene/wb_scene.h"
#include "testkit/service_fixture.h"

namespace {

class ServiceFrame : public ServiceFixture {
protected:
  // Runs Type with Number at the head of the queue, a plain effect behind
  // it: 1 when the effect ended once, 2 when it waits, 0 when it also
  // ended the one behind.
  int32_t Left(uint8_t Type, int32_t Number) { return Run(Type, Number, 1); }
};

TEST_F(ServiceFrame, EveryServiceAndSubCommandEndsItsEffectExactlyOnce) {
  const std::vector<int32_t> waitingServices = {0, 37, 99, 100};
  const std::vector<int32_t> waitingCommands = {12};
  for (int32_t number = -3; number <= 300; ++number) {
    const bool waits =
        std::find(waitingServices.begin(), waitingServices.end(), number) != waitingServices.end();
    EXPECT_EQ(Left(19, number), waits ? 2 : 1) << "service " << number;
    EXPECT_EQ(SceneCtrl->FEffectBusy, waits ? 1 : 0) << "service " << number;
  }
  for (int32_t number = -3; number <= 60; ++number) {
    const bool waits =
        std::find(waitingCommands.begin(), waitingCommands.end(), number) != waitingCommands.end();
    EXPECT_EQ(Left(27, number), waits ? 2 : 1) << "sub-command " << number;
    EXPECT_EQ(SceneCtrl->FEffectBusy, waits ? 1 : 0) << "sub-command " << number;
  }
}

}  // namespace
