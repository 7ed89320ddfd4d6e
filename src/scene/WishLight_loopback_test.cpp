// Wishes end to end against the local test gateway: the festival's lanterns
// switched on, 20 wishes of 60,000 bytes on one lantern, then a last one. The
// lantern keeps the newest wish, cut to what the reading window can show:
// each wish replaces the last, so a few show it.
#include <gtest/gtest.h>

#include <string>

#include "platform/gb_text.h"
#include "scene/WishLight.h"
#include "testkit/gateway_process.h"
#include "testkit/world_loopback.h"

namespace {

const std::string WishScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 188, "fields": [["u8", 77], ["u8", 1]]}]},
  {"send": [{"code": 188, "fields": [["u8", 74], ["i32", 2002], ["u8", 4], ["text", {"repeat": "某", "bytes": 60000}]]}], "repeat": 20},
  {"send": [{"code": 188, "fields": [["u8", 74], ["i32", 2002], ["u8", 4], ["text", {"repeat": "乙", "bytes": 60000}]]}]},
  {"expect_close": {}}
]})";

using WishFloodLoopback = WorldLoopback;

TEST_F(WishFloodLoopback, ALanternKeepsTheNewestWishCut) {
  GatewayProcess gateway(WishScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  std::string newest;
  while (newest.size() + 2 <= Tpelk_WishLight::WishBytes) newest += GB("乙");
  ASSERT_TRUE(RunUntil([&] {
    const Tpelk_WishLight* lantern = WishLightHandler ? WishLightHandler->Lantern(4) : nullptr;
    return lantern && lantern->FWish == newest;
  })) << gateway.Output();
  EXPECT_EQ(WishLightHandler->Lantern(4)->FHasWish, 1);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
  Tpelk_WhishLightHandler::FreeAll();
}

}  // namespace
