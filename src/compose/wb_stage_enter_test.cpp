// Entering the world and map changes, through the receive dispatcher.
#include <gtest/gtest.h>

#include "chat/important_mes.h"
#include "contests/WCGForm.h"
#include "events/map_shows.h"
#include "items/ComPos.h"
#include "items/wb_itemform.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysform.h"
#include "games/luck/race_menu.h"
#include "net/wb_commute.h"
#include "world/pets.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "platform/files.h"
#include "scene/wb_mapctrl.h"
#include "testkit/child_bodies.h"
#include "testkit/recipe_writer.h"
#include "testkit/scene_writer.h"
#include "testkit/stage_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "testkit/own_man.h"
#include "trade/stall_windows.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "chat/wb_noteform.h"
#include "scene/Mirt_Draw.h"
#include "platform/tick_clock.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

class WorldEntry : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;  // the own character id of the login reply
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(500, 1001, "Hero", 1, 100, 200, {{5, 9, 1}, {6, 9, 1}}));
    Commute->FThrottledQueue.clear();
  }
  std::vector<std::string> Queued() const {
    return {Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end()};
  }
  Twb_Man& Own() { return *wb_Mans->MyRole; }
  // Fishing started with the rod: on the open map the rod taken from the bag,
  // the mouse over a fishing spot 50 pixels from the own man, and the press.
  // Returns the request the press sent.
  std::string StartFishing() {
    OwnRole->FBag3[0] = TBagSlot{int16_t(45001), 9, 2, 0, 0, 0};
    OwnRole->FBagTop[2] = 1;
    OwnRole->FJing = 100;
    if (!MirtWork) MirtWork = std::make_unique<TMirt_Work>();
    if (!MirtDraw) MirtDraw = std::make_unique<TMirt_Draw>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    OwnRole->HoldWorkItem(45001, 9, 2);
    MirtDraw->FWorkSpotKind = 2;
    MouseCursor->SetShape(21);
    const int32_t viewX = MapCtrl ? MapCtrl->FViewLeft : 0, viewY = MapCtrl ? MapCtrl->FViewTop : 0;
    MenuHandler->FMouseX = 150 - viewX;
    MenuHandler->FMouseY = 200 - viewY;
    MenuHandler->MouseDown(0, 0, 150 - viewX, 200 - viewY);
    const std::vector<std::string> first = Queued();
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(OwnRole->FAutoWorkMode, 2);
    EXPECT_EQ(Stage->FResume.Kind, 4);
    Commute->FThrottledQueue.clear();
    return first.empty() ? std::string() : first[0];
  }

  // The server moves the own man to another open map.
  void ServerMapMove() {
    Stage->Dispatch(8, MapChangeBody(1, 100, 200, 0));
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;  // the test maps load as towns
    Stage->Dispatch(49, "");
  }
  ScopedItemKinds Kinds{{5, 1}, {6, 1}};
};

TEST_F(WorldEntry, EnterWorldAppliesTheBasicRecordAfterTheItems) {
  // Two item records put the basic record at 47 + 5 x 2 of the state record.
  EXPECT_EQ(GameKe, 500u);
  ASSERT_TRUE(wb_Mans->MyRole);
  EXPECT_EQ(Own().GetName(), "Hero");
  EXPECT_EQ(Own().NowMap, 1);
  EXPECT_EQ(Own().GetX(), 100);
  EXPECT_EQ(Own().GetY(), 200);
  EXPECT_EQ(OwnRole->CountItem(5), 1);
  EXPECT_EQ(SceneCtrl->FMapNo, 1);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
}

// The world entry's tail cut short stops the entry there: the values read
// before it are kept, the own man is left as he was; a whole tail lets
// the state reach him.
TEST_F(WorldEntry, AWorldEntryWhoseTailEndsEarlyLeavesTheOwnManAsHeWas) {
  // The rest of the attribute block after the first 8 bytes EnterWorldBody
  // writes: qi 777 at 8, PK value 9 at 78, good/evil 1990 (-10) at 160.
  std::string block(879 - 8, '\0');
  block[0] = char(777 & 0xFF);
  block[1] = char(777 >> 8);
  block[78 - 8] = 9;
  block[160 - 8] = char(1990 & 0xFF);
  block[161 - 8] = char(1990 >> 8);
  std::string tail(22, '\0');
  tail[0] = 3;  // the organisation-war calendar switch
  const struct {
    size_t TailBytes;
    int32_t GoodEvil, PkValue, Health;
  } cases[] = {{17, 55, 4, 300}, {0, 55, 4, 300}, {22, -10, 9, 777}};
  for (const auto& c : cases) {
    Own().FGoodEvil = 55;
    Own().FPkValue = 4;
    Own().FHealth = 300;
    Stage->FOrgWarCalendar = 0;
    Stage->Dispatch(30, EnterWorldBody(500, 1001, "Hero", 1, 100, 200) + block + tail.substr(0, c.TailBytes));
    ASSERT_EQ(wb_Mans->MyRole, &Own());
    EXPECT_EQ(Own().FGoodEvil, c.GoodEvil) << c.TailBytes;
    EXPECT_EQ(Own().FPkValue, c.PkValue) << c.TailBytes;
    EXPECT_EQ(Own().FHealth, c.Health) << c.TailBytes;
    EXPECT_EQ(OwnRole->FGoodEvil, -10) << "the block is kept";
    EXPECT_EQ(Stage->FOrgWarCalendar, c.TailBytes > 0 ? 3 : 0) << c.TailBytes;
  }
}

TEST_F(WorldEntry, MapChangeRulesByMap) {
  struct Case {
    uint16_t From, To;
    bool BoatsKept, RaceMenuClosed, WarFrame;
  } cases[] = {
      {1, 9850, true, false, false},    // a sea map keeps the boat manager
      {9850, 9900, false, false, false},  // off the sea it goes
      {8208, 8206, false, true, false},
      {8207, 8206, false, false, false},
      {1, 17003, false, false, true},
      {17003, 5, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.To);
    SceneCtrl->FMapNo = c.From;
    BoatManager = std::make_unique<TDorv_BoatManager>();
    RaceMenu = std::make_unique<TZov_RaceMenu>();
    RaceMenu->SetVisible(true);
    Stage->Dispatch(8, MapChangeBody(c.To, 300, 400, 2));
    EXPECT_EQ(BoatManager != nullptr, c.BoatsKept);
    EXPECT_EQ(!RaceMenu->FVisible, c.RaceMenuClosed);
    EXPECT_EQ(Warkind19Form != nullptr, c.WarFrame);
    EXPECT_EQ(ControlForm->FVisible, !c.WarFrame);
    EXPECT_EQ(Own().NowMap, c.To);
    EXPECT_EQ(Own().GetX(), 300);
    EXPECT_EQ(Own().FDirection, 2);
    EXPECT_EQ(SceneCtrl->FMapNo, c.To);
    EXPECT_EQ(Stage->FRegroup, 1);
  }
  RaceMenu.reset();
  BoatManager.reset();
}

TEST_F(WorldEntry, AMapChangeBetweenSeaMapsKeepsTheShipManagerAndTheOwnShipOnly) {
  SceneCtrl->FMapNo = 9804;
  BoatManager = std::make_unique<TDorv_BoatManager>();
  const TDorv_BoatManager* manager = BoatManager.get();
  BoatManager->OwnShipId = 1001;
  OwnRole->FBoatId = 1001;
  BoatManager->AddBoat(1001, 3, "", 10, 10, 1, 1);
  BoatManager->AddBoat(2002, 3, "", 10, 10, 1, 1);
  BoatManager->AddNpcBoat(BodyBuilder().I32(100000013).U16(1).U16(5).U16(5).I32(0).Text());
  BoatManager->SailedDistance = 300;
  Stage->Dispatch(8, MapChangeBody(9812, 300, 400, 2));
  ASSERT_EQ(BoatManager.get(), manager);
  EXPECT_NE(BoatManager->GetBoat(BoatManager->IndexOfBoat(1001)), nullptr);
  EXPECT_EQ(BoatManager->OwnShip, BoatManager->GetBoat(BoatManager->IndexOfBoat(1001)));
  EXPECT_EQ(BoatManager->IndexOfBoat(2002), -1);
  EXPECT_EQ(BoatManager->NpcBoatHigh, 0);
  EXPECT_EQ(BoatManager->SailedDistance, 0);
  // Off the sea the manager and the captain's panel go.
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  Stage->Dispatch(8, MapChangeBody(66, 300, 400, 2));
  EXPECT_EQ(BoatManager, nullptr);
  EXPECT_EQ(CtrlBoat, nullptr);
  OwnRole->FBoatId = 0;
}

// A press on the own ship at sea shows its deck (scene 9902 for a large
// ship): the own man keeps his deck position, his sea position; one that
// lies off the scene is put where he may stand, with nothing walked (his
// map position and idle state stay), and the view is centred on it.
TEST_F(WorldEntry, TheDeckSceneKeepsTheSeaPositionOnAPlaceToStand) {
  std::vector<int32_t> maps = FixtureSceneMaps;
  maps.push_back(9902);
  Files::WriteAllAtomic(DataFolder + "dat\\WSG.dat", FreeSceneArchive(maps));
  BoatManager = std::make_unique<TDorv_BoatManager>();
  BoatManager->AtSea = 1;
  BoatManager->OwnShipId = 1001;
  BoatManager->AddBoat(1001, 3, "", 10, 10, 1, 1);
  TDorv_Boat& ship = *BoatManager->GetBoat(BoatManager->IndexOfBoat(1001));
  Own().FLastDestX = -1;  // off the deck
  Own().FLastDestY = 50;
  ship.Click();
  EXPECT_EQ(BoatManager->OnDeck, 1);
  EXPECT_EQ(Own().FLastDestX, 200);
  EXPECT_EQ(Own().FLastDestY, 50);
  EXPECT_EQ(Own().FDestX, 200);
  EXPECT_EQ(Own().GetX(), 100);
  EXPECT_EQ(Own().GetY(), 200);
  EXPECT_EQ(Own().FActionState, Twb_Man::Idle);
  EXPECT_EQ(MapCtrl->FCenterX, 200);
  EXPECT_EQ(MapCtrl->FCenterY, 50);
  BoatManager.reset();
}

TEST_F(WorldEntry, WarMapsHideTheTickerAndTheWarModeHidesTheCommandWindows) {
  ASSERT_TRUE(ImportantMes && CommandForm && SysForm && ItemForm);
  for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(CommandForm.get()),
                              static_cast<Twb_GrBasic*>(SysForm.get()),
                              static_cast<Twb_GrBasic*>(ItemForm.get())})
    window->SetVisible(true);
  Stage->Dispatch(8, MapChangeBody(17003, 300, 400, 2));
  EXPECT_FALSE(ImportantMes->FVisible);
  EXPECT_TRUE(CommandForm->FVisible) << "only the war mode of 17011-17090 takes the commands";
  Stage->Dispatch(8, MapChangeBody(17050, 300, 400, 2));
  EXPECT_FALSE(CommandForm->FVisible);
  EXPECT_FALSE(SysForm->FVisible);
  EXPECT_FALSE(ItemForm->FVisible);
  Stage->Dispatch(8, MapChangeBody(5, 300, 400, 2));
  EXPECT_TRUE(ImportantMes->FVisible);
}

TEST_F(WorldEntry, MapChangeClearsTheOldMapAndTheStall) {
  wb_Mans->AddMan(7);
  GroupManager->CreateGroup(7, "t");
  OwnRole->FStall = 1;
  B_StallInOutItemForm = std::make_unique<TB_StallInOutItemForm>();
  B_StallTradeForm = std::make_unique<TB_StallTradeForm>();
  B_InputPriceForm = std::make_unique<TB_InputPriceForm>();
  K_StallInOutItemForm = std::make_unique<TK_StallInOutItemForm>();
  GuessLightHandler = std::make_unique<TDorv_GuessLightHandler>();
  Stage->Dispatch(8, MapChangeBody(66, 10, 10, 0));
  EXPECT_FALSE(B_StallInOutItemForm);
  EXPECT_FALSE(B_StallTradeForm);
  EXPECT_FALSE(B_InputPriceForm);
  EXPECT_TRUE(K_StallInOutItemForm) << "the K stocking window is not the B stall's";
  K_StallInOutItemForm.reset();
  EXPECT_FALSE(GuessLightHandler) << "the riddle lanterns stay on the old map";
  EXPECT_EQ(wb_Mans->IndexOf(7), -1);
  EXPECT_EQ(wb_Mans->IndexOf(1001), 0);
  EXPECT_EQ(GroupManager->FCount, 0);
  EXPECT_EQ(GroupManager->FOwnGroup, nullptr);
  EXPECT_EQ(OwnRole->FStall, 0);
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("A0 19")});
  // A body too short for the direction changes nothing.
  EXPECT_THROW(Stage->Dispatch(8, MapChangeBody(77, 1, 1, 0).substr(0, 6)), std::exception);
  EXPECT_EQ(Own().NowMap, 66);
}

TEST_F(WorldEntry, TheOwnSceneChangeEndsFocusHoverAndTheModalWindow) {
  Twb_Form window;
  MenuHandler->AddForm(&window);
  const auto hold = [&] {
    MenuHandler->FocusControl(&window);
    MenuHandler->SetModal(true, &window);
    MenuHandler->FHovered = MenuHandler->FLastHovered = &window;
  };
  hold();
  // Another man's teleport leaves the own scene, and its input, alone.
  wb_Mans->AddMan(7);
  Stage->Dispatch(113, BodyBuilder().I32(7).U16(9).U16(11).U16(12).U8(3).Text());
  EXPECT_EQ(MenuHandler->FFocused, &window);
  EXPECT_EQ(MenuHandler->FModalForm, &window);
  // The map change and the own teleport both replace the scene.
  const std::pair<uint8_t, std::string> changes[] = {
      {8, MapChangeBody(66, 10, 10, 0)}, {113, BodyBuilder().I32(1001).U16(9).U16(11).U16(12).U8(3).Text()}};
  for (const auto& [code, body] : changes) {
    SCOPED_TRACE(int(code));
    hold();
    Stage->Dispatch(code, body);
    EXPECT_EQ(MenuHandler->FFocused, nullptr);
    EXPECT_FALSE(window.FFocused);
    EXPECT_FALSE(MenuHandler->FModal);
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
    EXPECT_EQ(MenuHandler->FHovered, nullptr);
    EXPECT_EQ(MenuHandler->FLastHovered, nullptr);
  }
  MenuHandler->RemoveForm(&window);
}

TEST_F(WorldEntry, AHorseGoesAlongOntoAndOffMap8119Only) {
  struct Case {
    uint16_t From, To;
    uint8_t Riding;
    bool Kept;
  } cases[] = {{1, 8119, 1, true}, {8119, 5, 0, true}, {1, 5, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.To);
    SceneCtrl->FMapNo = c.From;
    Own().SetHorse(3);
    Own().FHorse->SetName("Swift");
    Own().FRiding = c.Riding;
    Stage->Dispatch(8, MapChangeBody(c.To, 300, 400, 2));
    ASSERT_EQ(Own().FHorse != nullptr, c.Kept);
    if (!c.Kept) continue;
    EXPECT_EQ(Own().FHorse->FKind, 3);
    EXPECT_EQ(Own().FHorse->FName, "Swift");
    EXPECT_EQ(Own().FRiding, c.Riding);
  }
}

TEST_F(WorldEntry, TeleportPlacesAnyManAndLoadsTheOwnScene) {
  wb_Mans->AddMan(7);
  SceneCtrl->FAwaitArrival = 0;
  Stage->Dispatch(113, BodyBuilder().I32(7).U16(9).U16(11).U16(12).U8(3).Text());
  const Twb_Man* other = wb_Mans->FindMan(7);
  EXPECT_EQ(other->NowMap, 9);
  EXPECT_EQ(other->GetX(), 11);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 0);
  Stage->Dispatch(113, BodyBuilder().I32(1001).U16(9).U16(11).U16(12).U8(3).Text());
  EXPECT_EQ(SceneCtrl->FMapNo, 9);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  // An unknown id is ignored.
  Stage->Dispatch(113, BodyBuilder().I32(55).U16(4).U16(1).U16(1).U8(0).Text());
  EXPECT_EQ(SceneCtrl->FMapNo, 9);
}

TEST_F(WorldEntry, TeamFollowWalksMembersToAnEvenSum) {
  // Not in a team: nothing.
  Stage->Dispatch(28, BodyBuilder().U16(101).U16(200).Text());
  EXPECT_EQ(Own().FDestX, -1);
  PutTeam(7, {1001});
  Stage->Dispatch(28, BodyBuilder().U16(101).U16(200).Text());
  EXPECT_EQ(Own().FDestX, 102);
  EXPECT_EQ(Own().FDestY, 200);
}

TEST_F(WorldEntry, ArrivalWithoutAMapChangeOnlyMarksTheMatchServer) {
  SceneCtrl->FAwaitArrival = 0;
  Stage->Dispatch(49, "");
  EXPECT_TRUE(Queued().empty());
  // The own man leads party 3 on the map: the due rebuild makes his team.
  PartyManager->GetParty(PartyManager->Add(3))->SetLeaderAndName(&PlayerRecord(1001), "P");
  PlayerRecord(1001).FPartyId = 3;
  SceneCtrl->FAwaitArrival = 1;
  Stage->FRegroup = 1;
  Stage->Dispatch(49, "");
  EXPECT_EQ(Queued(), (std::vector<std::string>{Hex("24 05 01"), Hex("72")}));
  EXPECT_EQ(Stage->FRegroup, 0);
  ASSERT_NE(GroupManager->FOwnGroup, nullptr);
  EXPECT_EQ(GroupManager->FOwnGroup->FLeaderId, 1001);
}

// The pregnancy dates (191/95) mark the own man, and so does each map he
// enters while the character is pregnant.
TEST_F(WorldEntry, ThePregnantOwnManIsMarkedOnEachMapHeEnters) {
  constexpr uint8_t MarkerBit = 4;
  Stage->Dispatch(191, ChildDatesBody(95, {0, 45000.5}));
  EXPECT_TRUE(Own().FEffectFlags & MarkerBit);
  Own().FEffectFlags = 0;
  Stage->Dispatch(8, MapChangeBody(66, 10, 10, 0));
  EXPECT_TRUE(Own().FEffectFlags & MarkerBit);
  Stage->Dispatch(191, ChildDatesBody(95, {0, 0}));
  Own().FEffectFlags = 0;
  Stage->Dispatch(8, MapChangeBody(67, 10, 10, 0));
  EXPECT_FALSE(Own().FEffectFlags & MarkerBit);
}

// The distance the own man walked, which the encounter areas count, is
// capped at 750 when he arrives on a new map.
TEST_F(WorldEntry, ArrivalCapsTheWalkedDistanceTheEncountersCount) {
  OwnRole->FAccumValue = 1000;  // a jump to a far destination
  SceneCtrl->FAwaitArrival = 1;
  Stage->Dispatch(49, "");
  EXPECT_FLOAT_EQ(OwnRole->FAccumValue, 750);
  OwnRole->FAccumValue = 400;
  SceneCtrl->FAwaitArrival = 1;
  Stage->Dispatch(49, "");
  EXPECT_FLOAT_EQ(OwnRole->FAccumValue, 400);
}

TEST_F(WorldEntry, ArrivalResumesTheRememberedActivity) {
  SceneCtrl->FAwaitArrival = 1;
  Stage->FResume.Kind = 7;
  Stage->FResume.Flags = 4;  // the owl was out
  Stage->FResume.StoveItem = 61539;
  Stage->FResume.StoveRuns = 5;
  const std::string recipes = RecipeFileBytes({MakeRecipe(61538), MakeRecipe(61539)});
  ComPos = std::make_unique<TMirt_ComPos>();
  ComPos->LoadFromBytes(reinterpret_cast<const uint8_t*>(recipes.data()), recipes.size());
  Stage->Dispatch(49, "");
  ComPos.reset();
  ASSERT_TRUE(GoldStoveForm);
  EXPECT_TRUE(GoldStoveForm->FVisible);
  EXPECT_EQ(GoldStoveForm->FProduct, 61539);
  ASSERT_TRUE(HighLevelSkill);
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 5);
  EXPECT_EQ(HighLevelSkill->FStoveProduct, 61539);
  // The owl's state is asked first; then the recipe number of the product,
  // not its code.
  const std::vector<std::string> sent = Queued();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[sent.size() - 2], Hex("9E 34"));
  EXPECT_EQ(sent.back(), Hex("A0 1D 02 00"));
  EXPECT_EQ(Stage->FScreenCursors[89], "cursor\\Cur64_02.ani");
}

// Interrupted advanced-skill work takes up its start time, its item and its
// state byte, each in its own field.
TEST_F(WorldEntry, ArrivalGivesTheAdvancedSkillItsStartTimeItemAndState) {
  if (!HighLevelSkill) HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  SceneCtrl->FAwaitArrival = 1;
  Stage->FResume.Kind = 6;
  Stage->FResume.StartTime = 123456;
  Stage->FResume.Item = 58001;
  Stage->FResume.StateByte = 3;
  Stage->Dispatch(49, "");
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 123456u);
  EXPECT_EQ(HighLevelSkill->FPracticeItem, 58001);
  EXPECT_EQ(HighLevelSkill->FTimerState, 3);
}

// Fishing that the player started goes on after the server moves him: the
// map arrival holds the rod again and sends the step at the remembered spot.
TEST_F(WorldEntry, AutomaticWorkStartedWithTheToolGoesOnAfterTheServersMapMove) {
  ScopedItemKinds rod{{45001, 18}};
  const std::string first = StartFishing();
  ServerMapMove();
  const std::vector<std::string> arrival = Queued();
  ASSERT_FALSE(arrival.empty());
  EXPECT_EQ(arrival.back(), first);
  EXPECT_EQ(MouseCursor->FShape, 22);
  EXPECT_EQ(Stage->FScreenCursors[22], "cursor\\cur43_01.ani");
  EXPECT_EQ(OwnRole->FWorkState, 5);
}

// Fishing the player ended with a press away from the water is not taken up
// again when the server moves him.
TEST_F(WorldEntry, FishingThePlayerStoppedStaysStoppedAfterTheServersMapMove) {
  ScopedItemKinds rod{{45001, 18}};
  const std::string first = StartFishing();
  ASSERT_EQ(MouseCursor->FShape, 22);
  MirtDraw->FWorkSpotKind = 0;  // the mouse left the water
  MenuHandler->MouseDown(0, 0, 400, 300);
  ASSERT_FALSE(Queued().empty());
  EXPECT_EQ(Queued().back(), Hex("5A 03 00 00 00 00 00 00 00"));  // the work's end
  Commute->FThrottledQueue.clear();
  ServerMapMove();
  for (const std::string& request : Queued()) EXPECT_NE(request, first);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_NE(OwnRole->FWorkState, 5);
}

// Map 2496's guard NPC 60457 stays hidden for the first minute after the
// arrival, shows until 63 s, then the notice starts the next minute.
TEST_F(WorldEntry, ArrivalOnMap2496HidesItsGuardForAMinute) {
  TickClock = 1000000;
  Stage->Dispatch(8, MapChangeBody(2496, 300, 300, 0));
  ASSERT_TRUE(ControlForm && NPCManager && MapCtrl);
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 60457, "npc"));
  npc.FPosX = 300;
  npc.FPosY = 300;
  npc.FVisible = true;
  const uint32_t arrived = TickClock;
  const size_t notices = NoteForm ? NoteForm->FNotices.size() : 0;
  auto drawnAfter = [&](uint32_t Ms) {
    TickClock = arrived + Ms;
    MapCtrl->FDrawCount = 0;
    NPCManager->CollectInView(0, 0);
    return MapCtrl->FDrawCount == 1;
  };
  EXPECT_FALSE(drawnAfter(0));
  EXPECT_FALSE(drawnAfter(59999));
  EXPECT_EQ(NoteForm ? NoteForm->FNotices.size() : 0, notices);
  EXPECT_TRUE(drawnAfter(60000));
  EXPECT_FALSE(drawnAfter(63001));
  EXPECT_EQ(NoteForm ? NoteForm->FNotices.size() : 0, notices + 1);
  // Another map and back within the minute: the wait starts again.
  Stage->Dispatch(8, MapChangeBody(1, 100, 200, 0));
  TickClock = arrived + 64000;
  Stage->Dispatch(8, MapChangeBody(2496, 300, 300, 0));
  EXPECT_EQ(ControlForm->FNpc60457Time, arrived + 64000);
}

// The war-out flag goes on entering map 17347 or a war map, not another.
TEST_F(WorldEntry, EnteringAWarMapOr17347ClearsTheWarOutFlag) {
  for (const auto& [map, cleared] : {std::pair{17347, true}, {17001, true}, {17090, true}, {1, false}}) {
    OwnRole->FWarOut = 1;
    Stage->Dispatch(8, MapChangeBody(uint16_t(map), 100, 200, 0));
    EXPECT_EQ(OwnRole->FWarOut, cleared ? 0 : 1) << map;
  }
}

}  // namespace
