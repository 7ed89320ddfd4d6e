// The carriage windows a feature command opens on their station.
#include <gtest/gtest.h>

#include "testkit/feature_commands_fixture.h"
#include "travel/service_windows.h"
#include "ui/wb_menu_type.h"

namespace {

TEST_F(FeatureCommands, CarriageWindowsOpenOnceOnTheirStation) {
  Reset();
  Command(5, 7);
  ASSERT_TRUE(Dorv_CartTicket);
  EXPECT_EQ(Dorv_CartTicket->FStation, 7);
  Command(5, 8);
  EXPECT_EQ(Dorv_CartTicket->FStation, 7) << "an open window is kept";
  Command(6, 9);
  EXPECT_EQ(Dorv_CartSchedule->FStation, 9);
  EXPECT_TRUE(MenuHandler->IsRegistered(Dorv_CartSchedule.get()));
}

}  // namespace
