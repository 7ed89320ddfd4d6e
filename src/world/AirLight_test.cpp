// Wish lights: slots, the rise and the life, where the texts go, the
// announcing message; on the effect fixture's scene (map 1201, own man 1001).
#include "world/AirLight.h"

#include <gtest/gtest.h>

#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/effect_fixture.h"
#include "world/wb_player.h"

namespace {

// Gives each test a fresh manager and drops it afterwards, so lanterns do not leak from one test
// into the next.
class AirLightTest : public EffectFixture {
protected:
  AirLightTest() { AirLightManager = std::make_unique<Ttul_AirLightManager>(); }
  ~AirLightTest() override { AirLightManager.reset(); }
  Ttul_AirLightManager& M() { return *AirLightManager; }
  // Builds the whole message body with the sub-code byte 1 in front. Text has to be exactly 8
  // bytes, because the reader takes a fixed 8 and treats the rest as the name.
  static std::string Announce(uint16_t Kind, uint16_t Map, int32_t Id, int32_t X, int32_t Y,
                              const std::string& Text, const std::string& Name) {
    return std::string(1, char(1)) + Twb_MsgSender::WordToLEBytes2(Kind) +
           Twb_MsgSender::WordToLEBytes2(Map) + Twb_MsgSender::IntToLEBytes4(Id) +
           Twb_MsgSender::IntToLEBytes4(X) + Twb_MsgSender::IntToLEBytes4(Y) + Text + Name;
  }
};

TEST_F(AirLightTest, SlotsAreReusedAndTheCountNeverShrinks) {
  M().AddLight("a", 40497, "wish", 100, 100, TickClock, 1201);
  EXPECT_EQ(M().FCount, 1);
  ASSERT_TRUE(M().FLights[0]);
  // Past its life (60 s on a scene map) it goes; the next takes slot 0 again.
  TickClock += 60001;
  // The life check is strict: 60001 ms is past 60000, while exactly 60000 would leave the lantern
  // alive.
  M().Tick(0, 0);
  EXPECT_FALSE(M().FLights[0]);
  M().AddLight("b", 40498, "wish", 100, 100, TickClock, 1201);
  EXPECT_TRUE(M().FLights[0]);
  // Slot 0 was refilled below the count of 1, so the count stays; the next lantern lands in slot
  // 1, which equals the count, and raises it to 2.
  EXPECT_EQ(M().FCount, 1);
  M().AddLight("c", 40499, "wish", 100, 100, TickClock, 1201);
  EXPECT_EQ(M().FCount, 2);
  EXPECT_EQ(M().FLights[1]->FName, "c");
}

TEST_F(AirLightTest, ALanternOfAnotherMapStillExpires) {
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  M().AddLight("a", 40497, "wish", 100, 100, TickClock, 999);
  // This reference dangles once the manager frees the lantern, so after the last tick only the
  // slot is examined.
  Ttul_AirLight& light = *M().FLights[0];
  EXPECT_EQ(light.FLifeTime, 50000u);
  EXPECT_EQ(light.FPicKind, 42006);
  // Rising one pixel a frame, hovering after 250.
  for (int i = 0; i < 251; ++i) M().Tick(0, 0);
  EXPECT_EQ(light.FState, 2);
  // At the hover FRise is 251, the last value that still selects 66003.
  EXPECT_EQ(light.FEffectPic, 66003);
  TickClock += 10001;
  M().Tick(0, 0);
  EXPECT_EQ(light.FState, 3);
  // Together with the 10001 ms before, 50001 ms have passed since the release, just over the
  // open-map life.
  TickClock += 40000;
  M().Tick(0, 0);
  EXPECT_FALSE(M().FLights[0]);
}

TEST_F(AirLightTest, TextsAreCentredAboveTheLantern) {
  struct Case {
    TSceneMode Mode;
    uint16_t Kind;
    std::string Text;
    int32_t TextX, TextY;
  } cases[] = {
      {TSceneMode::OpenMap, 40497, "12345678", -30, -108},
      {TSceneMode::OpenMap, 40498, "12", -12, -113},
      {TSceneMode::OpenMap, 40499, "1234", -18, -100},
      {TSceneMode::Town, 40498, "12345678", -30, -128},
      {TSceneMode::Town, 40499, "12345678", -30, -118},
  };
  for (const Case& c : cases) {
    // TextPlace reads the scene mode when it is called, so the mode has to be set before it runs.
    SceneCtrl->FSceneMode = c.Mode;
    Ttul_AirLight light;
    light.Setup(c.Kind, 1201, 500, 400, TickClock, 0xFFE0, "Ann", 0xF800, c.Text);
    // Screen positions normally come from Tick; setting them directly tests the offsets without a
    // camera or any drawing.
    light.FScreenX = 400, light.FScreenY = 300;
    int32_t tx, ty, nx, ny;
    light.TextPlace(tx, ty, nx, ny);
    EXPECT_EQ(tx - 400, c.TextX) << c.Kind << " " << c.Text;
    EXPECT_EQ(ty - 300, c.TextY) << c.Kind << " " << int(c.Mode);
    // "Ann" takes 3 x 6 = 18 pixels, so the name starts at -35 + 21 = -14.
    EXPECT_EQ(nx - 400, -35 + (60 - 18) / 2);
    EXPECT_EQ(ny - 300, c.Kind == 40499 ? -33 : -23);
  }
}

TEST_F(AirLightTest, TheAnnouncementNamesTheSenderAndRefusesNegativeValues) {
  // Dropping the fixture's manager shows that the announcement makes one by itself.
  AirLightManager.reset();
  StageCtrl->Dispatch(184, Announce(40497, 1201, 2002, 300, 400, "12345678", "  Bob  "));
  ASSERT_TRUE(AirLightManager);
  const Ttul_AirLight& light = *M().FLights[0];
  EXPECT_EQ(light.FName, "Bob");
  EXPECT_EQ(light.FText, "12345678");
  EXPECT_EQ(light.FX, 300);
  EXPECT_EQ(light.FY, 400);
  EXPECT_EQ(light.FMapId, 1201);
  EXPECT_EQ(light.FNameColor, 0xFFE0);
  EXPECT_EQ(light.FTextColor, 0xF800);
  // Once 2003 is in the player list, its display name wins over the "ignored" that the message
  // carries.
  PlayerManager->GetPlayer(PlayerManager->Add(2003))->SetName("Cid");
  StageCtrl->Dispatch(184, Announce(40498, 1201, 2003, 1, 2, "wishwish", "ignored"));
  EXPECT_EQ(M().FLights[1]->FName, PlayerManager->GetPlayer(PlayerManager->IndexOf(2003))->GetDisplayName());
  // The x of -1 is refused before AddLight, so the count stays at 2.
  StageCtrl->Dispatch(184, Announce(40498, 1201, 2003, -1, 2, "wishwish", "x"));
  EXPECT_EQ(M().FCount, 2);
}

}  // namespace
