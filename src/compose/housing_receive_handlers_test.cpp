// The family-188 messages that drive the scene's decorations: the weather
// and the wish lanterns; the permit list's bound.
#include <gtest/gtest.h>

#include <string>

#include "events/map_shows.h"
#include "housing/house_windows.h"
#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "scene/WishLight.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"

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

namespace {

std::string Int32(int32_t V) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((uint32_t(V) >> (8 * i)) & 0xFF);
  return s;
}
std::string Record(int32_t Id, uint8_t Lantern, const std::string& Text) {
  return Int32(Id) + char(Lantern) + char(Text.size()) + Text;
}

TEST_F(Message188, APermitListKeepsAtMostItsBoundOfNames) {
  // One message of 20,000 one-letter names, then a second: the window keeps
  // its bound and the message is still read to its end.
  std::string names;
  for (int i = 0; i < 20000; ++i) names += std::string{char(1), char('a' + i % 26)};
  Send(std::string{char(7), char(0x08), char(0x52), char(0)} + names);
  Send(std::string{char(7), char(0x08), char(0x52), char(1)} + names);
  ASSERT_TRUE(PelkPermitFriListForm);
  EXPECT_EQ(PelkPermitFriListForm->FNames.size(), Tpelk_PermitFriListForm::MaxNames);
  EXPECT_EQ(PelkPermitFriListForm->FNames[1], "b");
  EXPECT_EQ(PelkPermitFriListForm->OrgAuthorised, 1);
  PelkPermitFriListForm.reset();
}

class LanternMessages : public EffectFixture {
protected:
  LanternMessages() { RegisterAllHandlers(Table); }
  ~LanternMessages() override {
    EditWishMsg.reset();
    WishLightHandler.reset();
    GuessLightHandler.reset();
  }
  void Send(uint8_t Sub, const std::string& Rest) { Table.Dispatch(*StageCtrl, 188, char(Sub) + Rest); }
  static const std::string& Wish(int32_t Number) { return WishLightHandler->Lantern(Number)->FWish; }
  ReceiveTable Table;
};

TEST_F(LanternMessages, WishesNeedTheFestivalsLanternsAndMarkTheOwnWish) {
  Send(74, Int32(2002) + char(9) + "long life");
  Send(75, Record(5, 1, "a"));
  EXPECT_FALSE(WishLightHandler);  // no lanterns made by a wish
  Send(77, std::string(1, char(1)));
  Send(74, Int32(2002) + char(9) + "long life");
  ASSERT_TRUE(WishLightHandler);
  EXPECT_EQ(Wish(9), "long life");
  EXPECT_EQ(WishLightHandler->Lantern(9)->FHasWish, 1);
  EXPECT_EQ(WishLightHandler->FWishedToday, 0);
  Send(74, Int32(1001) + char(10) + "");
  EXPECT_EQ(WishLightHandler->FWishedToday, 1);
  Send(74, Int32(1001) + char(40) + "x");  // no such lantern: nothing
  EXPECT_THROW(Send(74, Int32(1001)), std::exception);  // the lantern is missing
}

TEST_F(LanternMessages, AllWishesRunToTheEndOrTheFirstBadRecord) {
  Send(77, std::string(1, char(1)));
  Send(75, Record(5, 1, "a") + Record(6, 2, "bb") + Record(7, 1, "ccc"));
  EXPECT_EQ(Wish(1), "ccc");  // the second wish on a lantern is kept
  EXPECT_EQ(Wish(2), "bb");
  struct Case {
    const char* What;
    std::string Body;
  } cases[] = {
      {"lantern 0", Record(5, 3, "x") + Record(6, 0, "y") + Record(7, 4, "z")},
      {"lantern 37", Record(5, 3, "x") + Record(6, 37, "y") + Record(7, 4, "z")},
      {"negative id", Record(5, 3, "x") + Record(-6, 5, "y") + Record(7, 4, "z")},
      // A length past the body: the record is not read beyond it.
      {"text past the body", Record(5, 3, "x") + Int32(6) + char(4) + char(50) + "short"},
  };
  for (const Case& c : cases) {
    Send(77, std::string(1, char(3)));  // empty lanterns
    Send(75, c.Body);
    EXPECT_EQ(Wish(3), "x") << c.What;
    EXPECT_EQ(WishLightHandler->Lantern(4)->FHasWish, 0) << c.What;
  }
}

TEST_F(LanternMessages, MayWishOpensTheWritingWindowForTheLantern) {
  Send(76, std::string(1, char(17)));
  EXPECT_FALSE(WishLightHandler);  // no lanterns made, the window still opens
  ASSERT_TRUE(EditWishMsg);
  Tpelk_EditWishMsg* window = EditWishMsg.get();
  Send(77, std::string(1, char(1)));
  Send(76, std::string(1, char(18)));
  EXPECT_EQ(EditWishMsg.get(), window);  // the same window
  EXPECT_EQ(WishLightHandler->FCurrentLantern, 18);
  // A lantern outside 1-36 stops before anything changes.
  EditWishMsg.reset();
  for (char lantern : {char(0), char(37)}) {
    EXPECT_THROW(Send(76, std::string(1, lantern)), std::exception);
    EXPECT_EQ(WishLightHandler->FCurrentLantern, 18);
    EXPECT_FALSE(EditWishMsg);
  }
}

TEST_F(LanternMessages, TheFestivalSwitchMakesResetsOrEndsTheRiddles) {
  Send(77, std::string(1, char(1)));
  ASSERT_TRUE(WishLightHandler);
  Send(74, Int32(1001) + char(2) + "w");
  const Tpelk_WhishLightHandler* first = WishLightHandler.get();
  Send(77, std::string(1, char(1)));  // already there: kept
  EXPECT_EQ(WishLightHandler.get(), first);
  EXPECT_EQ(Wish(2), "w");
  GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
  Send(77, std::string(1, char(2)));
  EXPECT_FALSE(GuessLightHandler);
  EXPECT_EQ(Wish(2), "w");
  Send(77, std::string(1, char(3)));  // a reset: empty lanterns, a new day
  ASSERT_TRUE(WishLightHandler);
  EXPECT_EQ(WishLightHandler->Lantern(2)->FHasWish, 0);
  EXPECT_EQ(WishLightHandler->FWishedToday, 0);
}

}  // namespace
