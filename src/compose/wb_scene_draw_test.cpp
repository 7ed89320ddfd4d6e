// The scene's part of a frame: the light map's fill by scene mode, battle
// and drunkenness, the composition of a day-light hour, the map frame's
// dispatch by class and mode, what is drawn on top, the overlay passes and
// the hovered object's label.
#include <gtest/gtest.h>

#include "shell/wb_stage.h"

#include "net/wb_msgsender.h"

#include "net/wb_commute.h"

#include "frame/wb_commandform.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/hit_target.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "events/map_shows.h"
#include "frame/wb_controlform.h"
#include "housing/KDraw.h"
#include "world/pets.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/map_object_owners.h"
#include "scene/wb_mapctrl.h"
#include "scene/WishLight.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "social/family/children.h"
#include "testkit/frame_pictures.h"
#include "testkit/own_man.h"
#include "travel/carts.h"
#include "travel/seazone.h"
#include "travel/ships.h"
#include "travel/vehicle_answers.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

// Every recorder below appends here in call order, so comparing it with a list of strings checks
// both what was drawn and when. It outlives a single test, so the fixture empties it at the start
// and the tests clear it again between cases.
std::vector<std::string> Log;

// An object of class T that writes its drawing and its labels into Log, and
// makes itself the hovered object when drawn.
template <class T>
class Recording : public T {
public:
  // The arguments after the name go on to T's own constructor with the types they were given,
  // which is why callers write uint8_t(1) or int16_t(0) where the class wants a narrow number.
  template <class... A>
  explicit Recording(const char* Name, A... Args) : T(Args...), FName(Name) {}
  // Replaces T's own painting, so a test sees only the order of the calls. Because each drawing
  // reports a hit, the object drawn last ends up hovered, and the hover checks rely on that.
  void PaintOnMap(int32_t, int32_t) override {
    Log.push_back(FName);
    ReportHit(this);
  }
  void PaintLabel() override { Log.push_back(FName + ".label"); }
  std::string FName;
};

// Gives each of a man's drawing calls its own suffix, so a log entry tells which pass made it. The
// ordinary plate is ".name" and the simple one ".cart", which is how the tests see whether the
// cart scene was taken into account.
class RecordingMan : public Recording<Twb_Man> {
public:
  explicit RecordingMan(const char* Name) : Recording<Twb_Man>(Name, 50) {}
  void DrawNamePlate(int32_t, int32_t) override { Log.push_back(FName + ".name"); }
  void DrawNamePlateSimple(int32_t, int32_t) override { Log.push_back(FName + ".cart"); }
  void DrawKindMarker(int32_t, int32_t) override { Log.push_back(FName + ".kind"); }
  void DrawSpeech(int32_t, int32_t) override { Log.push_back(FName + ".speech"); }
  void DrawEffects(int32_t, int32_t) override { Log.push_back(FName + ".effects"); }
  void DrawDuelMarker(int32_t, int32_t) override { Log.push_back(FName + ".duel"); }
};

// Uses the same two suffixes as the man, with DrawNameOnScreen logged as ".cart", so one expected
// list can cover men and children together.
class RecordingChild : public Recording<TDorv_ChildMan> {
public:
  explicit RecordingChild(const char* Name) : Recording<TDorv_ChildMan>(Name, 30000001) {}
  void DrawName() override { Log.push_back(FName + ".name"); }
  void DrawNameOnScreen() override { Log.push_back(FName + ".cart"); }
};

class SceneDraw : public ::testing::Test {
protected:
  // Builds the global objects that drawing reads, afresh for each test. The battle and the list of
  // men are not made here; a test that needs them creates them itself.
  SceneDraw() {
    EnsureFramePictures();
    InstallMapObjectKinds();  // the ships and carts are the client's kinds
    Travel::InstallVehicleState();  // the cart scene is read through the vehicle state
    Log.clear();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    GameSet = std::make_unique<Twb_GameSet>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    CartManager = std::make_unique<TDorv_CartManager>();
    OwnRole = std::make_unique<Twb_Role>();
  }
  // Releases the globals in the reverse order of their creation, then the battle and the men,
  // which only some tests make. Resetting an empty pointer does nothing, so tests without them
  // need no special case.
  ~SceneDraw() override {
    OwnRole.reset();
    CartManager.reset();
    ControlForm.reset();
    MenuHandler.reset();
    GameSet.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    DZ_Fight.reset();
    wb_Mans.reset();
  }
  void Mode(TSceneMode M) { SceneCtrl->FSceneMode = M; }
  Surface Frame{800, 600};
  // The light map holds one 16-bit value per pixel in rows of 800, so pixel (3, 0) is element 3
  // and (0, 1) is element 800.
  uint16_t Light(int32_t X, int32_t Y) const {
    return reinterpret_cast<const uint16_t*>(LightMap->Bits)[Y * 800 + X];
  }
  // The draw list of a frame: the objects in order.
  void List(std::initializer_list<TMapObject*> Objects) {
    // Starts from an empty list, since entries of an earlier case would otherwise be walked again.
    // Depths rise as 10, 20, 30, so the order of the arguments is also the order of the walk.
    MapCtrl->ForgetDrawList();
    int32_t depth = 0;
    for (TMapObject* o : Objects) MapCtrl->AddToDrawList(o, 0, 0, depth += 10);
  }
};

TEST_F(SceneDraw, TheLightMapIsFilledByModeBattleAndDrunkenness) {
  // The ambient light is 40, so 40 in a row means the scene's light was used and 64 means the
  // fixed fill. Drunkenness changes only the former: 40 becomes 40, 20, 20, 0, while the fixed
  // fill stays even. Battle rows show that kind and map decide together, as kind 12 is fixed on
  // map 9602 but takes the ambient light on 9604.
  struct Case {
    TSceneMode Mode;
    int32_t Kind, BattleMap;
    uint8_t Drunk;
    uint16_t First, Second, Fourth;  // pixels 0, 1 and 3 of row 0
  } cases[] = {
      {TSceneMode::OpenMap, 0, 0, 0, 40, 40, 40},
      {TSceneMode::Town, 0, 0, 1, 40, 20, 0},   // dithered L, L/2, L/2, 0
      {TSceneMode::MiniGame, 0, 0, 1, 64, 64, 64},
      {TSceneMode::ArtPreview, 0, 0, 0, 64, 64, 64},
      {TSceneMode::LightBuilder, 0, 0, 0, 64, 64, 64},
      {TSceneMode::Battle, 12, 9602, 1, 64, 64, 64},
      {TSceneMode::Battle, 12, 9604, 0, 40, 40, 40},
      {TSceneMode::Battle, 12, 9604, 1, 40, 20, 0},
      {TSceneMode::Battle, 11, 9604, 1, 64, 64, 64},
      {TSceneMode::Battle, 19, 1, 0, 64, 64, 64},
      {TSceneMode::Battle, 14, 9601, 0, 40, 40, 40},
      {TSceneMode::DiceTable, 0, 0, 0, 40, 40, 40},
  };
  // The battle object exists for the rows outside battle too, so the scene mode has to make the
  // difference there, not the mere presence of a battle.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  SceneCtrl->FAmbientLight = 40;
  for (const Case& c : cases) {
    Mode(c.Mode);
    DZ_Fight->FBattleKind = uint8_t(c.Kind);
    DZ_Fight->FMapId = c.BattleMap;
    OwnRole->FDrunkenness = c.Drunk;
    SceneCtrl->Draw();
    EXPECT_EQ(Light(0, 0), c.First) << int(c.Mode) << " " << c.Kind;
    EXPECT_EQ(Light(1, 0), c.Second) << int(c.Mode) << " " << c.Kind;
    EXPECT_EQ(Light(3, 0), c.Fourth) << int(c.Mode) << " " << c.Kind;
    // Finishes the frame before the next case, which also empties the draw list.
    SceneCtrl->DrawOverlay(Frame);
  }
}

TEST_F(SceneDraw, AWhiteFrameInKeThreeOfTheFirstDoubleHourComposesToItsLightAndTint) {
  TickClock = 1000000;
  PutOwnMan(1000, 100, 100);
  SceneCtrl->FMapNo = 1000;
  Mode(TSceneMode::OpenMap);
  // The clock is set first and the day light derived from it last; drawing then uses the resulting
  // light and tint.
  SceneCtrl->SetGameClockExact(3);
  SceneCtrl->UpdateClock();
  SceneCtrl->UpdateDayLight();
  // White has every colour bit set (31, 63, 31), so whatever the composed pixel has lost comes
  // from the light and the tint alone.
  FillRows800(BackBuffer->Bits, 0xFFFF, 600);
  SceneCtrl->Draw();
  Surface frame(800, 600);
  SurfaceLock lock = frame.Lock();
  BlitLight565(BackBuffer->Bits, lock.Bits, LightMap->Bits, uint16_t(SceneCtrl->FTint), 600,
               lock.Pitch);
  // The pixel is copied out while the surface is still locked, because the pointer is only good
  // until Unlock.
  const uint16_t pixel = *reinterpret_cast<const uint16_t*>(lock.Bits);
  frame.Unlock();
  // The 5-6-5 fields are checked one by one, so a failure names the channel. From white, red falls
  // from 31 to 10, green from 63 to 24 and blue from 31 to 15, which leaves a bluish tone.
  EXPECT_EQ(pixel >> 11, 10);
  EXPECT_EQ((pixel >> 5) & 63, 24);
  EXPECT_EQ(pixel & 31, 15);
  SceneCtrl->DrawOverlay(Frame);
  // The tick clock is global and the fixture does not restore it, so it is put back for the tests
  // that follow.
  TickClock = 0;
}

// The walk's dispatch: which classes each map mode draws.
TEST_F(SceneDraw, TheWalkDrawsTheClassesOfTheModeInListOrder) {
  RecordingMan man("man");
  RecordingChild child("child");
  Recording<Twb_NPC> npc("npc");
  Recording<Twb_Hunter> hunter("hunter");
  Recording<Twb_Car> car("car");
  Recording<Ttul_Pet> pet("pet");
  Recording<Twb_Horse> horse("horse");
  Recording<TDorv_Cart> cart("cart");
  Recording<Twb_GroundItem> item("item");
  Recording<TGorp_GushItem> gush("gush");
  Recording<Twb_Body> relic("relic");
  Recording<TDorv_Boat> ship("ship", uint8_t(1));
  Recording<TDorv_NpcBoat> npcShip("npcship", uint8_t(1));
  Recording<TDorv_ItemNpc> placed("placed");
  Recording<Tpelk_SeaZoneEqu> equipment("equipment");
  Recording<TMirt_NPCModule> building("building", int16_t(0));  // not a class the walk draws
  const std::vector<TMapObject*> all = {&man,  &child, &npc,     &hunter,  &car,    &pet,
                                        &horse, &cart, &item,    &gush,    &relic,  &ship,
                                        &npcShip, &placed, &equipment, &building};
  // Equipment appears only on open map 9857, not on 1000. Town drops both kinds of ship, and the
  // last two modes also leave out the characters, hunters, horses, carts and placed objects. The
  // building is in the list every time and must never reach the log.
  struct Case {
    TSceneMode Mode;
    uint16_t Map;
    std::vector<std::string> Drawn;
  } cases[] = {
      {TSceneMode::OpenMap, 1000,
       {"man", "child", "npc", "hunter", "car", "pet", "horse", "cart", "item", "gush", "relic",
        "ship", "npcship", "placed"}},
      {TSceneMode::OpenMap, 9857,
       {"man", "child", "npc", "hunter", "car", "pet", "horse", "cart", "item", "gush", "relic",
        "ship", "npcship", "placed", "equipment"}},
      {TSceneMode::Town, 1201,
       {"man", "child", "npc", "hunter", "car", "pet", "horse", "cart", "item", "gush", "relic",
        "placed"}},
      {TSceneMode::HqMap, 9700, {"man", "child", "car", "pet", "item", "gush", "relic"}},
      {TSceneMode::HomeGrounds, 23000, {"man", "child", "car", "pet", "item", "gush", "relic"}},
  };
  for (const Case& c : cases) {
    Mode(c.Mode);
    SceneCtrl->FMapNo = c.Map;
    MapCtrl->ForgetDrawList();
    int32_t depth = 0;
    for (TMapObject* o : all) MapCtrl->AddToDrawList(o, 0, 0, depth += 10);
    Log.clear();
    // The walk is called directly, not through SceneCtrl->Draw, which would collect objects of its
    // own into the list.
    MapCtrl->WalkDrawList(int32_t(c.Mode));
    EXPECT_EQ(Log, c.Drawn) << int(c.Mode) << " " << c.Map;
  }
}

// The riddle lanterns stand on scene maps only, and only while their
// handler is there.
TEST_F(SceneDraw, RiddleLanternsAreDrawnOnSceneMapsWhileTheirHandlerExists) {
  Recording<TDorv_GuessLight> lantern("lantern", 1, 0, 0, -1);
  struct Case {
    TSceneMode Mode;
    bool Handler;
    bool Drawn;
  } cases[] = {{TSceneMode::Town, true, true},
               {TSceneMode::Town, false, false},
               {TSceneMode::OpenMap, true, false},
               {TSceneMode::HqMap, true, false}};
  for (const Case& c : cases) {
    Mode(c.Mode);
    // The handler is made or dropped for each case, so a case does not depend on what the one
    // before it left behind.
    if (c.Handler)
      GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
    else
      GuessLightHandler.reset();
    List({&lantern});
    Log.clear();
    MapCtrl->WalkDrawList(int32_t(c.Mode));
    EXPECT_EQ(Log.size(), c.Drawn ? 1u : 0u) << int(c.Mode) << " " << c.Handler;
  }
  // The handler is a global that the fixture does not release, so the test removes it itself.
  GuessLightHandler.reset();
}

TEST_F(SceneDraw, ShipsWaitForTheEndOfTheWalkWhileCtrlIsHeld) {
  RecordingMan front("front"), back("back");
  Recording<TDorv_Boat> ship("ship", uint8_t(1));
  Mode(TSceneMode::OpenMap);
  List({&front, &ship, &back});
  MapCtrl->WalkDrawList(int32_t(TSceneMode::OpenMap));
  EXPECT_EQ(Log, (std::vector<std::string>{"front", "ship", "back"}));
  Log.clear();
  // This flag stands for the held Ctrl key. The list is not rebuilt before the second walk, which
  // works because a walk leaves its entries in place.
  ControlForm->FShowGaugeNumbers = 1;
  MapCtrl->WalkDrawList(int32_t(TSceneMode::OpenMap));
  EXPECT_EQ(Log, (std::vector<std::string>{"front", "back", "ship"}));
}

TEST_F(SceneDraw, RelicsOnTopAndHeldCtrlDrawAgainAboveEverythingAndWinTheHover) {
  Recording<Twb_Body> relic("relic");
  Recording<Twb_GroundItem> item("item");
  RecordingMan man("man");
  Mode(TSceneMode::OpenMap);
  // With the option on, the relic leaves the walk and is drawn in the last pass instead. Ctrl does
  // not move the item but draws it a second time, so it appears twice. With both on, the relic
  // comes after the item and takes the hover.
  struct Case {
    uint8_t OnTop, Ctrl;
    std::vector<std::string> Drawn;
    TMapObject* Hovered;
  } cases[] = {
      {0, 0, {"relic", "item", "man"}, &man},
      {1, 0, {"item", "man", "relic"}, &relic},
      {0, 1, {"relic", "item", "man", "item"}, &item},
      {1, 1, {"item", "man", "item", "relic"}, &relic},
  };
  for (const Case& c : cases) {
    GameSet->FOptions[65] = c.OnTop;
    ControlForm->FShowGaugeNumbers = c.Ctrl;
    List({&relic, &item, &man});
    Log.clear();
    // Cleared so that the hover found afterwards must come from this case's drawing.
    MenuHandler->FHovered = nullptr;
    MapCtrl->WalkDrawList(int32_t(TSceneMode::OpenMap));
    MapCtrl->PaintOnTopPasses(true);
    EXPECT_EQ(Log, c.Drawn) << int(c.OnTop) << int(c.Ctrl);
    EXPECT_EQ(MenuHandler->FHovered.MapObject(), c.Hovered) << int(c.OnTop) << int(c.Ctrl);
  }
}

TEST_F(SceneDraw, TheOverlayPassesWalkTheListAndNameEveryoneOnRequest) {
  RecordingMan man("man"), rider("rider");
  // A man with a cart number counts as a rider: his name is left out in the ordinary scene and
  // appears only in the cart scene.
  rider.FCartId = 501;
  RecordingChild child("child");
  Recording<Twb_NPC> npc("npc");
  Recording<TDorv_Boat> ship("ship", uint8_t(1));
  Mode(TSceneMode::OpenMap);
  List({&man, &child, &npc, &rider, &ship});
  MapCtrl->PaintOverlays();
  // Each pass walks the whole list before the next begins, so both kind markers come before the
  // first speech. No names are logged yet, as the option for naming everyone is set only further
  // down.
  EXPECT_EQ(Log, (std::vector<std::string>{"man.kind", "rider.kind", "man.speech",
                                           "rider.speech", "man.effects", "rider.effects"}));
  // The cart scene switches men and children to the ".cart" plate, but a child whose Mode is 1
  // keeps the ordinary one. Characters and ships use their label in either scene.
  struct Case {
    uint8_t CartScene, ChildMode;
    std::vector<std::string> Names;
  } cases[] = {
      {0, 0, {"man.name", "child.name", "npc.label", "ship.label"}},
      {1, 0, {"man.cart", "child.cart", "npc.label", "rider.cart", "ship.label"}},
      {1, 1, {"man.cart", "child.name", "npc.label", "rider.cart", "ship.label"}},
  };
  GameSet->FOptions[64] = 1;
  for (const Case& c : cases) {
    CartManager->FInsideView = c.CartScene;
    child.Mode = c.ChildMode;
    Log.clear();
    MapCtrl->PaintOverlays();
    std::vector<std::string> names;
    // The same call also logs markers, speech and effects, so only the naming entries are kept for
    // the comparison.
    for (const std::string& e : Log)
      if (e.find(".name") != std::string::npos || e.find(".cart") != std::string::npos ||
          e.find(".label") != std::string::npos)
        names.push_back(e);
    EXPECT_EQ(names, c.Names) << int(c.CartScene) << int(c.ChildMode);
  }
  Log.clear();
  // Duel markers belong to this separate call and are absent from the overlay passes checked
  // above.
  MapCtrl->PaintManEffects();
  EXPECT_EQ(Log, (std::vector<std::string>{"man.duel", "rider.duel"}));
}

TEST_F(SceneDraw, TheHoveredObjectGetsTheLabelOfItsClass) {
  RecordingMan man("man");
  RecordingChild child("child");
  Recording<Twb_NPC> npc("npc");
  Recording<TDorv_Cart> cart("cart");
  Recording<Tpelk_WishLight> lantern("lantern", 1, 0, 0, -1);
  Recording<Tpelk_SeaZoneEqu> equipment("equipment");
  // Only men and children change their plate with the cart scene. The character, cart and lantern
  // answer with their own label, while equipment gets none although it is hovered, and neither
  // does an empty hover.
  struct Case {
    TMapObject* Hovered;
    uint8_t CartScene;
    std::vector<std::string> Label;
  } cases[] = {
      {&man, 0, {"man.name"}},         {&man, 1, {"man.cart"}},
      {&child, 0, {"child.name"}},     {&child, 1, {"child.cart"}},
      {&npc, 0, {"npc.label"}},        {&cart, 0, {"cart.label"}},
      {&lantern, 0, {"lantern.label"}}, {&equipment, 0, {}},
      {nullptr, 0, {}},
  };
  Mode(TSceneMode::Town);
  for (const Case& c : cases) {
    CartManager->FInsideView = c.CartScene;
    // With the list empty the overlay passes have nothing to log, so whatever appears is the
    // hovered object's label.
    MapCtrl->ForgetDrawList();
    MenuHandler->FHovered = c.Hovered;
    Log.clear();
    SceneCtrl->DrawOverlay(Frame);
    EXPECT_EQ(Log, c.Label);
  }
}

TEST_F(SceneDraw, TheOverlayRunsInTheMapModesOnlyAndEndsTheFramesList) {
  RecordingMan man("man");
  struct Case {
    TSceneMode Mode;
    bool Overlay;
  } cases[] = {{TSceneMode::OpenMap, true},     {TSceneMode::Town, true},
               {TSceneMode::HqMap, true},       {TSceneMode::HomeGrounds, true},
               {TSceneMode::SeaZoneEditor, false}, {TSceneMode::Battle, false}};
  // The firework check below depends on the particle system, whose painting is what ends the show;
  // without it the test could not tell the modes apart.
  ASSERT_TRUE(ParticleSystem);
  for (const Case& c : cases) {
    Mode(c.Mode);
    List({&man});
    Log.clear();
    // The particles' paint ends a character-firework show whose slots are
    // all empty.
    CharFireworks.FActive = 1;
    SceneCtrl->DrawOverlay(Frame);
    // Nothing is hovered: the passes and the particles still run.
    EXPECT_EQ(!Log.empty(), c.Overlay) << int(c.Mode);
    EXPECT_EQ(CharFireworks.FActive, c.Overlay ? 0 : 1) << int(c.Mode);
    // Checked for every mode: the list must be emptied even where no overlay is drawn, or its
    // entries would carry over into the next frame.
    EXPECT_EQ(MapCtrl->FDrawCount, 0) << int(c.Mode);
  }
  // The last case has no overlay and leaves the show active, so the global is switched off by
  // hand.
  CharFireworks.FActive = 0;
}

TEST_F(SceneDraw, TheSeaZoneEditorIsLeftByTheCommandMenusFlagWhileItsBuildWindowIsOpen) {
  // The stage controller comes first because the message sender is built on the connection it
  // brings.
  StageCtrl = std::make_unique<Twb_StageCtrl>();  // with its connection
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  CommandForm = std::make_unique<Twb_CommandForm>();
  SeaZoneEdit = std::make_unique<TLMT_SeaZoneEdit>();
  Mode(TSceneMode::SeaZoneEditor);
  // Without the build window the flag leaves nothing.
  CommandForm->SetSeaZoneSwitch(1);
  MapCtrl->Paint();
  EXPECT_TRUE(Commute->FThrottledQueue.empty());
  EXPECT_NE(SeaZoneEdit, nullptr);
  SeaBuild = std::make_unique<TSea_Build>();
  // Now the window is open but the flag is off, so the editor must stay. Together with the step
  // before, this shows that neither condition is enough alone.
  CommandForm->SetSeaZoneSwitch(0);
  MapCtrl->Paint();
  EXPECT_NE(SeaBuild, nullptr);
  CommandForm->SetSeaZoneSwitch(1);
  MapCtrl->Paint();
  // Exactly one message may be queued, and the assertion stops the test before front() is called
  // on an empty queue.
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  EXPECT_EQ(Commute->FThrottledQueue.front(), std::string("\xA6\x03"));
  EXPECT_EQ(SeaZoneEdit, nullptr);
  EXPECT_EQ(SeaBuild, nullptr);
  CommandForm.reset();
  // The sender was built on the connection, so it is released before it.
  MsgSender.reset();
  StageCtrl.reset();
  Commute.reset();
}

TEST_F(SceneDraw, TheMapFrameCollectsTheMenOfTheMapAroundTheView) {
  Mode(TSceneMode::Town);
  Twb_Man& own = PutOwnMan(1201, 500, 400);
  auto add = [](int32_t Id, uint16_t Map, int32_t X, int32_t Y) {
    Twb_Man* m = wb_Mans->GetMan(wb_Mans->AddMan(Id));
    m->NowMap = Map;
    m->FPosX = X;
    m->FPosY = Y;
    return m;
  };
  // He stands 30 below the own man and so sorts after him: an entry's depth is the Y position and
  // its sub key the X position.
  Twb_Man* below = add(2, 1201, 500, 430);
  add(3, 1202, 500, 410);     // another map
  add(4, 1201, 3000, 400);    // far outside the view
  MapCtrl->SetMapSize(4000, 4000);
  MapCtrl->CenterOn(500, 400);
  SceneCtrl->Draw();
  // Drawing fills the list and leaves it for the overlay, which uses and empties it. Two entries
  // are required before they are read by index.
  ASSERT_EQ(MapCtrl->FDrawCount, 2);
  EXPECT_EQ(MapCtrl->FDrawList[0].Obj, &own);
  EXPECT_EQ(MapCtrl->FDrawList[1].Obj, below);
  EXPECT_EQ(MapCtrl->FDrawList[1].Depth, 430);
  EXPECT_EQ(MapCtrl->FDrawList[1].SubKey, 500);
  SceneCtrl->DrawOverlay(Frame);
  EXPECT_EQ(MapCtrl->FDrawCount, 0);
}

// Riding a cart seen from outside or sailing, the map ground's frame still
// holds every man of the map around the view, not only the riders or crew.
TEST_F(SceneDraw, TheMapGroundsFrameCollectsTheMenWhileTheOwnManRidesOrSails) {
  Mode(TSceneMode::OpenMap);
  Twb_Man& own = PutOwnMan(1000, 500, 400);
  Twb_Man* other = wb_Mans->GetMan(wb_Mans->AddMan(2));
  other->NowMap = 1000;
  other->FPosX = 520;
  other->FPosY = 430;
  MapCtrl->SetMapSize(4000, 4000);
  MapCtrl->CenterOn(500, 400);
  // The cases are on foot, two different cart numbers and a boat. All must give the same list, the
  // own man at Y 400 before the other at Y 430.
  const struct {
    uint16_t Cart;
    int32_t Boat;
  } cases[] = {{0, 0}, {501, 0}, {101, 0}, {0, 1001}};
  for (const auto& c : cases) {
    OwnRole->FCartId = c.Cart;
    OwnRole->FBoatId = c.Boat;
    CartManager->FInsideView = 0;
    SceneCtrl->Draw();
    std::vector<TMapObject*> listed;
    for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n) listed.push_back(MapCtrl->FDrawList[size_t(n)].Obj);
    EXPECT_EQ(listed, (std::vector<TMapObject*>{&own, other})) << c.Cart << " " << c.Boat;
    // No overlay ends the frame here, so the list is emptied by hand for the next case.
    MapCtrl->ForgetDrawList();
  }
}

}  // namespace

TEST_F(SceneDraw, TheBattleFrameDrawsTheJointLightAndLetsItGoWhenItEnds) {
  DZ_Fight = std::make_unique<TDZ_Fight>();
  // Prepares a light that is still active but already past its last frame, so the first drawing of
  // it should also release it. Whether the pointer survives therefore shows whether the light was
  // drawn.
  auto lastFrameLight = [] {
    CooperateLight = std::make_unique<TZOV_CooperateLight>();
    CooperateLight->Active = true;
    CooperateLight->LightType = 1;
    CooperateLight->LightFrame = 8;  // its eight frames are over
    CooperateLight->LightTimer = std::make_unique<TvwTime>();
  };
  // On the map the light is not drawn, so it stays.
  lastFrameLight();
  Mode(TSceneMode::OpenMap);
  SceneCtrl->Draw();
  EXPECT_TRUE(CooperateLight);
  Mode(TSceneMode::Battle);
  SceneCtrl->Draw();
  EXPECT_FALSE(CooperateLight);
  DZ_Fight.reset();
}
