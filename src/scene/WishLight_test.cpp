#include "scene/WishLight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "world/wb_man.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/effect_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_memo.h"
#include "world/wb_player.h"

namespace {

class WishLights : public EffectFixture {
protected:
  WishLights() {
    SceneCtrl->FMapNo = Tpelk_WhishLightHandler::FestivalMap;
    WishLightHandler = std::make_unique<Tpelk_WhishLightHandler>();
  }
  ~WishLights() override {
    EditWishMsg.reset();
    ReadWishMsg.reset();
    WishLightHandler.reset();
  }
  Tpelk_WishLight& Lantern(int32_t Number) { return *WishLightHandler->Lantern(Number); }
  // Names Id in the player directory.
  static void KnowPlayer(int32_t Id, const char* Utf8Name) {
    const int index = PlayerManager->Add(Id);
    PlayerManager->GetPlayer(index)->SetName(GB(Utf8Name));
  }
};

TEST_F(WishLights, ThirtySixLanternsAtTheirPlaces) {
  struct Case {
    int32_t Number, X, Y;
  } cases[] = {{1, 103, 720}, {12, 1256, 365}, {20, 2799, 945}, {21, 103, 900}, {36, 1582, 656}};
  for (const Case& c : cases) {
    EXPECT_EQ(Lantern(c.Number).FNumber, c.Number);
    EXPECT_EQ(Lantern(c.Number).FX, c.X);
    EXPECT_EQ(Lantern(c.Number).FY, c.Y);
    EXPECT_EQ(Lantern(c.Number).FHasWish, 0);
  }
  EXPECT_EQ(WishLightHandler->Lantern(0), nullptr);
  EXPECT_EQ(WishLightHandler->Lantern(37), nullptr);
}

TEST_F(WishLights, FramesAdvanceOnlyAfterMoreThan250Ms) {
  Tpelk_WishLight& l = Lantern(5);
  l.FLastStep = TickClock;
  int32_t frames = 0;
  while (l.FFrame == 0 && frames < 100) {
    TickClock += 20;
    l.PaintOnMap(0, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 13);  // 260 ms at 20 ms frames
  EXPECT_EQ(l.FFrame, 1);
  EXPECT_EQ(l.FBlink, 1);
  for (int32_t step = 2; step <= 5; ++step) {
    TickClock += 251;
    l.PaintOnMap(0, 0);
  }
  EXPECT_EQ(l.FFrame, 0);  // five frames: back to the first
  EXPECT_EQ(l.FBlink, 1);
  // On another map nothing is drawn or stepped.
  SceneCtrl->FMapNo = 2807;
  TickClock += 1000;
  l.PaintOnMap(0, 0);
  EXPECT_EQ(l.FFrame, 0);
}

TEST_F(WishLights, LanternsAreCollectedOnlyOnTheFestivalMapAboutTheView) {
  WishLightHandler->CollectDrawList(0, 300);
  std::vector<int32_t> numbers;
  for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n)
    numbers.push_back(static_cast<Tpelk_WishLight*>(MapCtrl->FDrawList[size_t(n)].Obj)->FNumber);
  // x up to 895 and y up to 1044: 1-8, 21-28; 9 (928) and 29 lie to the right.
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 25, 26, 27, 28}));
  MapCtrl->ForgetDrawList();
  SceneCtrl->FMapNo = 1201;
  WishLightHandler->CollectDrawList(0, 300);
  EXPECT_EQ(MapCtrl->FDrawCount, 0);
}

TEST_F(WishLights, AClickAsksToWishReadsAWishOrRefusesASecondWish) {
  Lantern(7).Click();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9E 3F 07")});
  // The own character (1001) wished on lantern 3: no more wishes today.
  KnowPlayer(2002, "张三");
  ASSERT_TRUE(WishLightHandler->ApplyWish(2002, 4, "peace"));
  EXPECT_EQ(WishLightHandler->FWishedToday, 0);
  ASSERT_TRUE(WishLightHandler->ApplyWish(1001, 3, "wealth"));
  EXPECT_EQ(WishLightHandler->FWishedToday, 1);
  Lantern(7).Click();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你今天许过愿了")});
  // A wished lantern opens its wish.
  Lantern(4).Click();
  ASSERT_TRUE(ReadWishMsg);
  EXPECT_EQ(ReadWishMsg->FLantern, 4);
  EXPECT_EQ(Lantern(4).FWisher, GB("张三"));
  ASSERT_TRUE(WishLightHandler->ApplyWish(3003, 5, "rain"));
  EXPECT_EQ(Lantern(5).FWisher, GB("不在线上"));  // the directory does not hold him
  ReadWishMsg->MouseDown(0, 300, 200);  // any click closes it
  EXPECT_FALSE(ReadWishMsg);
  EXPECT_FALSE(WishLightHandler->ApplyWish(1001, 37, "x"));
}

TEST_F(WishLights, OkSendsTheMemosLinesAsOneTextAndAnEmptyWishIsRefused) {
  WishLightHandler->FCurrentLantern = 12;
  OpenEditWishMsg();
  ASSERT_TRUE(EditWishMsg);
  EXPECT_EQ(EditWishMsg->FMemo->FLastRow, 5) << "six lines show";
  EditWishMsg->OkClick();  // nothing written
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你还没许愿啊")});
  EXPECT_TRUE(TakeRequests().empty());
  ASSERT_TRUE(EditWishMsg);
  EditWishMsg->FMemo->FLines = {"happy ", "new ", "year"};
  EditWishMsg->OkClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9E 3E 0C") + "happy new year"});
  EXPECT_FALSE(EditWishMsg);
}

TEST_F(WishLights, AWishedLanternGlowsIntoTheLightMapClippedToTheScreen) {
  LightMap = std::make_unique<Twb_PlainPic>();
  LightMap->SetSize(800, 600);
  uint16_t* light = static_cast<uint16_t*>(LightMap->Bits);
  for (int32_t v = 0; v < 2; ++v) {
    auto mask = std::make_unique<Twb_PlainPic>();
    mask->SetSize(20, 10);
    std::fill_n(static_cast<uint16_t*>(mask->Bits), 200, uint16_t(10 + 5 * v));
    MaskPictures.Pictures[0][v] = std::move(mask);
  }
  wb_Mans->MyRole->NowMap = Tpelk_WhishLightHandler::FestivalMap;
  Tpelk_WishLight& l = Lantern(1);  // at (103, 720)
  l.FLastStep = TickClock;          // no animation step: the first glow frame
  struct Case {
    int32_t ViewLeft, ViewTop;
    int32_t CentreX, CentreY;  // the glow's centre on the screen
    int32_t Raised;            // the pixels of the 20 x 10 mask on the screen
  } cases[] = {{0, 300, 148, 510, 200}, {140, 210, 8, 600, 18 * 5}, {-750, -100, 898, 910, 0}};
  for (const Case& c : cases) {
    std::fill_n(light, 800 * 600, uint16_t(12));
    l.FHasWish = 1;
    l.PaintOnMap(c.ViewLeft, c.ViewTop);
    int32_t raised = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        const bool inside = x >= c.CentreX - 10 && x < c.CentreX + 10 && y >= c.CentreY - 5 && y < c.CentreY + 5;
        ASSERT_EQ(light[y * 800 + x], inside ? 20 : 12) << x << "," << y;  // max(12, 2 x 10)
        raised += inside;
      }
    EXPECT_EQ(raised, c.Raised) << c.CentreX;
  }
  // Without a wish, or with the own man elsewhere, no glow.
  std::fill_n(light, 800 * 600, uint16_t(12));
  l.FHasWish = 0;
  l.PaintOnMap(0, 300);
  l.FHasWish = 1;
  wb_Mans->MyRole->NowMap = 1201;
  l.PaintOnMap(0, 300);
  EXPECT_EQ(std::count(light, light + 800 * 600, 12), 800 * 600);
  for (auto& mask : MaskPictures.Pictures[0]) mask.reset();
  LightMap.reset();
}

// The festival map drawn frame by frame under the world stage's mouse: the
// lantern pictures opaque all over, the server's festival messages through
// the receive table, the fonts and windows of the toolkit harness, the
// writing window's OK button opaque all over.
class WishLanternHand : public EffectFixture {
protected:
  WishLanternHand() {
    const std::string strip = BuildCachePicEntry(
        Tpelk_WishLight::FrameWidth, Tpelk_WishLight::FrameHeight * Tpelk_WishLight::Frames,
        std::vector<uint16_t>(size_t(Tpelk_WishLight::FrameWidth * Tpelk_WishLight::FrameHeight *
                                     Tpelk_WishLight::Frames),
                              0x5555));
    // The OK button's strip: its normal and pressed frames side by side.
    const std::string ok = BuildCachePicEntry(96, 20, std::vector<uint16_t>(96 * 20, 0x6666));
    WriteDataArchive("pic\\menu2.mrg",
                     {{"glt001", strip}, {"glt002", strip}, {"org007", ok}, {"org007s", ok}});
    FreeCachePicDB();
    CreateCachePicDB(0, 2);
    SceneCtrl->FMapNo = Tpelk_WhishLightHandler::FestivalMap;
    StageCtrl->FStage = TStage::World;
    RegisterAllHandlers(Table);
    FSavedFrame = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    InstallGameInput();
  }
  ~WishLanternHand() override {
    RemoveGameInput();
    EditWishMsg.reset();
    ReadWishMsg.reset();
    WishLightHandler.reset();
    BackBuffer = std::move(FSavedFrame);
  }
  void Festival(const std::string& Body) { Table.Dispatch(*StageCtrl, 188, Body); }
  // Moves the mouse to (X, Y) and draws a frame: the map, then the windows.
  void Over(int32_t X, int32_t Y) {
    H.Move(X, Y);
    MenuHandler->BeginFrame();
    MapCtrl->Paint();
    MenuHandler->Paint();
  }
  void Click() {
    MenuHandler->MouseDown(mbLeft, 0, MenuHandler->FMouseX, MenuHandler->FMouseY);
    MenuHandler->MouseUp(mbLeft, 0, MenuHandler->FMouseX, MenuHandler->FMouseY);
  }

  ToolkitHarness H;
  ReceiveTable Table;
  std::unique_ptr<Twb_PlainPic> FSavedFrame;
};

// A press on a drawn empty lantern asks to wish on it; the server's leave
// opens the writing window with the memo focused; OK on the empty memo is
// refused, the wish typed into it in two lines goes out as one text with the
// OK button, and the window closes.
TEST_F(WishLanternHand, AWishIsAskedForTypedAndSentWithPressesAndKeys) {
  Festival(Hex("4D 01"));  // the festival's lanterns
  ASSERT_TRUE(WishLightHandler);
  Tpelk_WishLight& lantern = *WishLightHandler->Lantern(7);  // at (751, 488)
  Over(770, 550);
  ASSERT_EQ(MenuHandler->FHovered.MapObject(), &lantern);
  Click();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9E 3F 07")});

  Festival(Hex("4C 07"));  // you may wish on lantern 7
  ASSERT_TRUE(EditWishMsg);
  EXPECT_EQ(MenuHandler->FModal, 1);
  EXPECT_EQ(MenuHandler->FFocused, EditWishMsg->FMemo);
  // OK on an empty memo refuses, and the window stays.
  const int32_t okX = EditWishMsg->FLeft + 154 + 24, okY = EditWishMsg->FTop + 169 + 10;
  Over(okX, okY);
  ASSERT_EQ(MenuHandler->FHovered.Control(), EditWishMsg->FOkButton);
  Click();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你还没许愿啊")});
  EXPECT_TRUE(TakeRequests().empty());
  ASSERT_TRUE(EditWishMsg);

  // The press took the focus to the button: a press into the memo brings
  // it back.
  H.Advance(300);  // the button shows its normal frame again
  Over(EditWishMsg->FLeft + 49 + 100, EditWishMsg->FTop + 57 + 50);
  Click();
  ASSERT_EQ(MenuHandler->FFocused, EditWishMsg->FMemo);
  for (char c : std::string("peace")) MenuHandler->CharInput(uint8_t(c));
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  for (char c : std::string("joy")) MenuHandler->CharInput(uint8_t(c));
  EXPECT_EQ(EditWishMsg->FMemo->FLines, (std::vector<std::string>{"peace", "joy"}));
  Over(okX, okY);
  Click();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9E 3E 07") + "peacejoy"});
  EXPECT_FALSE(EditWishMsg);
  EXPECT_EQ(MenuHandler->FModal, 0);
  // The lantern itself waits for the server's word.
  EXPECT_EQ(lantern.FHasWish, 0);
}

}  // namespace
