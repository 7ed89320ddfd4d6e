// The family-188 messages that drive the scene's decorations.
#include <gtest/gtest.h>

#include <string>

#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"

namespace {

class Message188 : public ::testing::Test {
protected:
  Message188() {
    RegisterAllHandlers(Table);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 2000;  // any weather but the server's snow
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    AnnouncedWeather = {};
  }
  ~Message188() override {
    WeatherManager.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    AnnouncedWeather = {};
  }
  void Send(const std::string& Body) { Table.Dispatch(Stage, 188, Body); }
  static std::string Weather(uint8_t Code, uint8_t Strength) {
    return std::string{char(64), char(Code), char(Strength)};
  }
  ScopedDataFolder Data;
  ReceiveTable Table;
  Twb_StageCtrl Stage;
};

TEST_F(Message188, WeatherCodesAndStrengthsGiveTheAnnouncedKindAndDensity) {
  struct Case {
    uint8_t Code, Strength, Kind, Density;
  } cases[] = {
      {1, 1, 2, 3}, {1, 2, 2, 2}, {1, 3, 2, 1}, {7, 1, 2, 3}, {7, 3, 2, 3}, {2, 1, 3, 3},
      {3, 2, 5, 2}, {4, 3, 4, 1}, {5, 1, 6, 3}, {0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Code) * 10 + c.Strength);
    Send(Weather(c.Code, c.Strength));
    EXPECT_EQ(AnnouncedWeather.Kind, c.Kind);
    EXPECT_EQ(AnnouncedWeather.Density, c.Density);
  }
  // A strength outside 1-3 keeps the density there was.
  Send(Weather(2, 2));
  Send(Weather(3, 9));
  EXPECT_EQ(AnnouncedWeather.Kind, 5);
  EXPECT_EQ(AnnouncedWeather.Density, 2);
}

TEST_F(Message188, WeatherIsMadeWhereTheMapAllowsIt) {
  Send(Weather(2, 1));  // rain, made with the manager
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 3);
  EXPECT_EQ(WeatherManager->FElements.size(), 700u);
  Send(Weather(1, 1));  // the server's snow is not allowed on map 2000
  EXPECT_EQ(AnnouncedWeather.Kind, 2);
  EXPECT_EQ(WeatherManager->FKind, 3);
  SceneCtrl->FMapNo = 25;  // no weather here: the manager is made, nothing set
  WeatherManager.reset();
  Send(Weather(4, 2));
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 0);
  Send(Weather(9, 2));  // no such code: nothing but the density
  EXPECT_EQ(AnnouncedWeather.Kind, 4);
  EXPECT_THROW(Send(std::string{char(64), char(2)}), std::exception);  // the strength is missing
}

TEST_F(Message188, LightningFlashesOnlyWhereTheWeatherThereIsAllowed) {
  TickClock = 5000;
  Send(Weather(3, 2));  // blossoms on map 2000
  Send(Weather(6, 1));
  EXPECT_EQ(SceneCtrl->FThunder, 1);
  EXPECT_EQ(SceneCtrl->FThunderTime, 5000u);
  EXPECT_EQ(WeatherManager->FKind, 5);  // the weather stays
  Send(Weather(0, 1));  // no weather ends the flashes
  EXPECT_EQ(SceneCtrl->FThunder, 0);
  EXPECT_EQ(SceneCtrl->FThunderTime, 0u);
  SceneCtrl->FMapNo = 25;
  Send(Weather(6, 1));
  EXPECT_EQ(SceneCtrl->FThunder, 0);
}

}  // namespace
