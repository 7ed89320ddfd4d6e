// Receive handlers of houses, land and headquarters. Not built yet: code 187
// and the sub-codes of 188 that no feature handles have their named
// placeholders. Sub-code 62 of 188 gives the characters on the map their
// masters as followers.
#include <string>

#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "events/EventPack.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/WishLight.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "trade/playertrade.h"
#include "world/wb_man.h"

namespace {

// Sub-code 64: the server's weather. Its codes 0 to 7 give no weather, the
// server's snow (1; 7 the thickest), rain, blossoms, leaves, maple leaves
// and lightning (6), which flashes over the weather there is.
void OnWeather(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t code = BodyByte(Body, 1);
  const uint8_t strength = BodyByte(Body, 2);
  TAnnouncedWeather& w = AnnouncedWeather;
  if (strength >= 1 && strength <= 3) w.Density = uint8_t(4 - strength);
  static constexpr uint8_t KindOfCode[8] = {0, 2, 3, 5, 4, 6, 0, 2};
  if (code > 7) return;
  if (code == 6) {
    if (!MapAllowsWeatherKind(w.Kind)) return;
    PlaySoundEffect("lighten", true);
    if (SceneCtrl) {
      SceneCtrl->FThunder = 1;
      SceneCtrl->FThunderTime = TickClock;
    }
    return;
  }
  w.Kind = KindOfCode[code];
  if (code == 0) {
    w.Density = 0;
    if (SceneCtrl) {
      SceneCtrl->FThunder = 0;
      SceneCtrl->FThunderTime = 0;
    }
  }
  if (code == 7) w.Density = 3;
  if (!WeatherManager) WeatherManager = std::make_unique<TB_WeatherManager>();
  if (MapAllowsWeatherKind(w.Kind)) WeatherManager->SetWeather(w.Kind, w.Density);
}

// The lantern handler the wish messages write to, made when missing: a
// wish or an opened writing window that arrives before the festival's
// switch must not be lost.
Tpelk_WhishLightHandler& Lanterns() {
  if (!WishLightHandler) WishLightHandler = std::make_unique<Tpelk_WhishLightHandler>();
  return *WishLightHandler;
}

// Sub-code 74: one wish, the text the rest of the body.
void OnWish(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t lantern = BodyByte(Body, 5);
  Lanterns().ApplyWish(id, lantern, BodyRest(Body, 6));
}

// Sub-code 75: every wish, records to the end of the body. A negative id, a
// lantern outside 1-36 or a text longer than the body ends the list there.
void OnAllWishes(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Tpelk_WhishLightHandler& lanterns = Lanterns();
  size_t at = 1;
  while (at < Body.size()) {
    const int32_t id = BodyInt32(Body, at);
    const uint8_t lantern = BodyByte(Body, at + 4);
    const uint8_t length = BodyByte(Body, at + 5);
    if (id < 0 || at + 6 + length > Body.size()) return;
    if (!lanterns.ApplyWish(id, lantern, Body.substr(at + 6, length))) return;
    at += 6 + size_t(length);
  }
}

// Sub-code 76: the player may wish on this lantern.
void OnMayWish(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Lanterns().FCurrentLantern = BodyByte(Body, 1);
  OpenEditWishMsg();
}

// Sub-code 77: the festival's switch: 1 the lanterns, 2 the riddle lanterns
// end, anything else empties the lanterns.
void OnLanternSwitch(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  switch (BodyByte(Body, 1)) {
    case 1:
      Lanterns();
      break;
    case 2:
      if (GuessLightHandler) {
        GuessLightHandler->FreeAll();
        GuessLightHandler.reset();
      }
      break;
    default:
      if (WishLightHandler) Tpelk_WhishLightHandler::FreeAll();
      Lanterns();
      break;
  }
}

constexpr size_t FollowerRecord = 8;

bool IsFourthFollowerKind(int32_t Kind) { return Kind >= 59000 && Kind <= 59999; }

// Records of an id and a follower kind: the fourth follower's kinds, the
// third's, or 0 for neither.
void OnMasterFollowers(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 1, FollowerRecord);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 1 + FollowerRecord * i);
    const int32_t id = r.I32(), kind = r.I32();
    if (id < 0) return;
    Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr;
    if (!man) continue;
    if (IsFourthFollowerKind(kind)) {
      man->SetFollower4(kind);
    } else if (kind > 0) {
      man->SetFollower3(kind);
    } else if (kind == 0) {
      if (man->IsOwnMan() && NoteForm) NoteForm->AddNotice(GB("高手已离开, 从此要自食其力练功了"), 0);
      man->ClearFollower3();
      man->ClearFollower4();
    }
  }
}


Twb_Man* ManOnMap(int32_t Id) {
  if (!wb_Mans) return nullptr;
  return wb_Mans->GetMan(wb_Mans->IndexOf(Id));
}

// 58 and 59: the hired owl leaves or joins the listed characters.
void OnOwls(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t on = uint8_t(Body[0]) == 59 ? 1 : 0;
  const size_t n = BodyRecords(Body, 1, 4);
  for (size_t i = 0; i < n; ++i)
    if (Twb_Man* man = ManOnMap(BodyInt32(Body, 1 + 4 * i))) man->FEffectFlag = on;
}

// 65: the aura of a character on the map starts.
void OnAura(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  Twb_Man* man = ManOnMap(BodyInt32(Body, 1));
  if (!man) return;
  man->FAuraOn = 1;
  man->LoadAuraEffect();
}

// 92: the own exchange points; 93: a trade offer's exchange points,
// [owner:4][points:2].
void OnExchangePoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (OwnRole) OwnRole->FExchangePoints = BodyWord(Body, 1);
}
void OnTradePoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  SetTradePoints(BodyInt32(Body, 1), BodyWord(Body, 5));
}

}  // namespace

void Housing::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(187, "OnCode187");  // home furnishing and taxes
  // Message 188 (houses, land, logistics, bank lists) is split by its
  // sub-code: the weather (64) and the wish lanterns (74-77) drive the
  // scene's decorations; the rest wait for the houses' own work.
  SubcodeTable& message188 = Table.Subcodes(188);
  message188.Placeholder(0, 57, "OnCode188");
  message188.Register(58, 59, "OnOwls", OnOwls);
  message188.Placeholder(60, 61, "OnCode188");
  message188.Register(62, 62, "OnMasterFollowers", OnMasterFollowers);
  message188.Placeholder(63, 63, "OnCode188");
  message188.Register(65, 65, "OnAura", OnAura);  // 66 ('B') is the chat's
  message188.Placeholder(67, 73, "OnCode188");
  message188.Placeholder(78, 91, "OnCode188");
  message188.Register(92, 92, "OnHouseMessage", OnExchangePoints);
  message188.Register(93, 93, "OnHouseMessage", OnTradePoints);
  message188.Placeholder(94, 255, "OnCode188");
  message188.Register(64, 64, "OnWeather", OnWeather);
  message188.Register(74, 74, "OnWish", OnWish);
  message188.Register(75, 75, "OnAllWishes", OnAllWishes);
  message188.Register(76, 76, "OnMayWish", OnMayWish);
  message188.Register(77, 77, "OnLanternSwitch", OnLanternSwitch);
}
