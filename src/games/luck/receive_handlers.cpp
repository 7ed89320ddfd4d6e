// Receive handlers of the lotteries and luck games. Not built yet: each code
// has its named placeholder, and so have their two ranges of message 151 and
// the sub-codes of message 184 other than the martial-art records and the
// season switch of the map weather.
#include <string>

#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "skills/windows/RecordWugon.h"

namespace {

// Sub-code 164: the seasonal snow is switched on; the weather's own frame
// starts it when the hour and the map allow.
void OnWeatherSeason(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!SceneCtrl) return;
  SceneCtrl->FWeatherSeason = 1;
  if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
  WeatherManager->FMapHasWeather = MapHasWeather(SceneCtrl->FMapNo);
}

}  // namespace

void Games::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {57, 116, 125, 154, 155, 164, 165, 166, 171, 177, 181})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  SubcodeTable& message184 = Table.Split(184, "HandleMsg184Events");
  message184.Placeholder(0, 4, "HandleMsg184Events");
  message184.Register(5, 5, "HandleMsg184Events",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                        OpenArtRecordList(Body.substr(1));
                      });
  message184.Placeholder(6, 163, "HandleMsg184Events");
  message184.Register(164, 164, "OnWeatherSeason", OnWeatherSeason);
  message184.Placeholder(165, 255, "HandleMsg184Events");
  SubcodeTable& message151 = Table.Subcodes(151);
  message151.Placeholder(11, 30, "OnBallCardMessage");  // ball-card trade and prizes
  message151.Placeholder(31, 50, "OnLottoMessage");     // lotto tickets and draws
}
