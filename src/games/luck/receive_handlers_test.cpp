// The sub-codes of message 184 handled here.
#include <gtest/gtest.h>

#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

TEST(Message184, TheSeasonSwitchOnMakesTheManagerAndTellsItTheMap) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  // The flag goes back to 0 for both maps, so each round needs its own switch-on. The second round
  // meets the manager made in the first and must still turn its map flag from 1 to 0.
  for (const auto& [map, has] : {std::pair{2000, 1}, {25, 0}}) {
    SceneCtrl->FMapNo = uint16_t(map);
    SceneCtrl->FWeatherSeason = 0;
    table.Dispatch(stage, 184, std::string(1, char(164)));
    EXPECT_EQ(SceneCtrl->FWeatherSeason, 1);
    ASSERT_TRUE(WeatherManager);
    EXPECT_EQ(WeatherManager->FMapHasWeather, has) << map;
    EXPECT_EQ(WeatherManager->FKind, 0);  // the snow starts with the frame
  }
  WeatherManager.reset();
  SceneCtrl.reset();
}
