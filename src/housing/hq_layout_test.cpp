// The headquarters buildings: zones, the layout sent and its skipped
// kinds, the fixed buildings, the clicks and requests, the block grid, wall
// joining and battle damage, the picture cache, the work, storage and
// scheme windows, and the arranging rules.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/hq_windows.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/org/territory_menu.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/hq_layout_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/service_fixture.h"
#include "testkit/font_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "ui/b_combo.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"

namespace {

// Every kind of one cell with one picture (100 + kind), but: the bed 3 and
// 35 of 1 x 2, the gate 78 of 4 x 1, the hangings 4 (class 2) and 5 (class
// 3), an upper kind 7 (class 4) and a floor kind 8 (class 7).
std::vector<THqKindLayout> BuildingKinds() {
  std::vector<THqKindLayout> kinds(163);
  for (int32_t k = 1; k < 163; ++k) {
    THqKindLayout& kind = kinds[size_t(k)];
    kind.Parts = {{uint16_t(100 + k), 0, 0}};
  }
  kinds[3].Depth = kinds[35].Depth = 2;
  kinds[78].Width = 4;
  kinds[4].Class = 2;
  kinds[5].Class = 3;
  kinds[7].Class = 4;
  kinds[8].Class = 7;
  return kinds;
}

class Headquarters : public ServiceFixture {
protected:
  Headquarters() {
    RegisterAllHandlers(Table);
    Files::WriteAllAtomic(Data.Path() + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(BuildingKinds()));
    Files::WriteAllAtomic(Data.Path() + "pic\\mirt_Kbjs.pkb", HqPictureTableBytes({101}));
    HqBuildings.reset();
    HqLayout = std::make_unique<TMirt_KDraw>();
  }
  ~Headquarters() override {
    ZoneWorkForm.reset();
    ZoneStoreForm.reset();
    BoxSelectMenu.reset();
    HqLayout.reset();
    HqBuildings.reset();
    DZ_Fight.reset();
    HeadquartersBuildingClick = nullptr;
  }
  // The own man on headquarters map Map, its scene loaded.
  void Enter(uint16_t Map) {
    PutOwnMan(Map);
    SceneCtrl->FSceneMode = TSceneMode::HqMap;
    HqLayout->LoadHeadquartersScene(Map);
    Sent();
  }
  void Send(const std::string& Body) { Table.Dispatch(*StageCtrl, 180, Body); }
  // Arranging granted with Count of each kind letter.
  void Grant(std::initializer_list<uint8_t> Kinds, uint16_t Count) {
    std::string body = {5, 1};
    for (uint8_t k : Kinds) body += {char(k), char(Count & 0xFF), char(Count >> 8)};
    Send(body);
  }
  void Place(int32_t Kind, int32_t Cx, int32_t Cy) {
    HqLayout->SelectBuildingKind(Kind);
    HqLayout->PlaceAt(Cx, Cy);
  }
  void Battle(uint8_t Kind, int32_t Map) {
    DZ_Fight = std::make_unique<TDZ_Fight>();
    DZ_Fight->FBattleKind = Kind;
    DZ_Fight->FMapId = Map;
  }
  TMirt_KBuildingNPC& B() { return *HqBuildings; }
  // A row of the open scheme dialog chosen from its list.
  static void ChooseRow(int32_t Row) {
    ChooseForm->FCombo->FList->FChosenIndex = Row;
    ChooseForm->ChoiceMade();
  }
  ScopedDataFolder Data;
  ReceiveTable Table;
};

TEST_F(Headquarters, ZonesFollowTheMapAndTheHeadquartersBattle) {
  const std::pair<int32_t, int32_t> maps[] = {{9702, 5}, {9613, 26}, {9601, 2}, {1234, 0}, {9650, 0}, {9750, 0}};
  for (auto [map, zone] : maps) EXPECT_EQ(TMirt_KBuildingNPC::ZoneNow(map), zone) << map;
  Battle(12, 9602);
  EXPECT_EQ(TMirt_KBuildingNPC::ZoneNow(9701), 4);
  Battle(12, 9604);  // kind 12 counts on 9601..9603 only
  EXPECT_EQ(TMirt_KBuildingNPC::ZoneNow(9701), 3);
  Battle(15, 9605);
  EXPECT_EQ(TMirt_KBuildingNPC::ZoneNow(9701), 10);
}

TEST_F(Headquarters, TheLayoutSentSkipsGuardiansFixedBannersAndOnAltarsTheirOwnKinds) {
  struct Case {
    uint16_t Map;
    const char* Expected;
  } cases[] = {{9701, "93 05 E5 25 41 04 0A 2A 5B 32 78 20 20 68 21 21"},
               {9606, "93 05 86 25 41 04 0A 68 21 21"}};
  for (const Case& c : cases) {
    Enter(c.Map);
    Grant({65}, 3);
    ASSERT_TRUE(ZoneWorkForm) << c.Map;
    auto& w = B().WorkingList;
    w.fill({});
    const std::pair<uint16_t, std::pair<uint16_t, uint16_t>> buildings[] = {
        {65, {260, 10}}, {93, {40, 40}}, {160, {41, 41}}, {42, {90, 50}}, {42, {91, 50}},
        {120, {32, 32}}, {104, {33, 33}}};
    for (size_t i = 0; i < std::size(buildings); ++i)
      w[i + 1] = {0, buildings[i].first, buildings[i].second.first, buildings[i].second.second, 1, 0, 1, 1, 0};
    ZoneWorkForm->CommitButton->OnMouseDown();
    EXPECT_EQ(Sent(), std::vector<std::string>{c.Expected}) << c.Map;
    EXPECT_FALSE(ZoneWorkForm);
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqMap);
  }
}

TEST_F(Headquarters, AZoneGetsItsFixedBuildingsOnceHoweverOftenItIsShown) {
  const std::pair<uint16_t, int32_t> maps[] = {{9606, 8 + 6}, {9603, 8 + 1}, {9612, 7 + 5}, {9701, 0}};
  for (auto [map, fixed] : maps) {
    Enter(map);
    EXPECT_EQ(B().ZoneCounts[B().CurrentZone], fixed) << map;
    B().ShowStored();
    B().ShowStored();
    EXPECT_EQ(B().ZoneCounts[B().CurrentZone], fixed) << map;
  }
}

TEST_F(Headquarters, ClicksOpenCabinetsAskToRestAndOpenTheTerritoryMenu) {
  static uint16_t menuKind = 0;
  HeadquartersBuildingClick = [](uint16_t Kind) { menuKind = Kind; };
  B().Modules[72]->Click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"93 09 00"});
  EXPECT_TRUE(HqLayout->BoxLocked);
  B().Modules[74]->Click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"93 09 01"});
  EXPECT_FALSE(HqLayout->BoxLocked);
  B().Modules[161]->Click();
  EXPECT_EQ(menuKind, 161);
  B().Modules[35]->Click();
  ASSERT_TRUE(OKCancelForm);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"94 06"});
  EXPECT_FALSE(B().Modules[36]) << "no object for a kind nobody clicks";
}

// The cabinet's menu without the bank (BankItemWindowOpener unset): the
// store row opens no window, takes no focus and sends nothing, the take row
// still asks for the box, and either press takes the menu down.
TEST_F(Headquarters, TheCabinetsStoreRowOpensNoWindowWithoutTheBank) {
  const auto installed = BankItemWindowOpener;
  BankItemWindowOpener = nullptr;
  const struct {
    int32_t Row;
    std::vector<std::string> Requests;
  } cases[] = {{0, {}}, {1, {"93 0A 00"}}};
  for (const auto& c : cases) {
    const int32_t forms = MenuHandler->FForms.Count();
    const Twb_GrBasic* focused = MenuHandler->FFocused;
    Send(std::string{9, 0, 0});
    ASSERT_TRUE(BoxSelectMenu) << c.Row;
    EXPECT_EQ(MenuHandler->FModalForm, nullptr) << c.Row;
    TMirt_ListBox7& list = *BoxSelectMenu->List;
    const TPoint o = list.ParentOrigin();
    list.MouseDown(0, o.X + list.FLeft + 4, o.Y + list.FTop + 10 + c.Row * list.FLineHeight + 5);
    MenuHandler->FlushQueues();
    EXPECT_FALSE(BoxSelectMenu) << c.Row;
    EXPECT_EQ(MenuHandler->FForms.Count(), forms) << c.Row;
    EXPECT_EQ(MenuHandler->FFocused, focused) << c.Row;
    EXPECT_EQ(MenuHandler->FModalForm, nullptr) << c.Row;
    EXPECT_EQ(Sent(), c.Requests) << c.Row;
  }
  BankItemWindowOpener = installed;
}

TEST_F(Headquarters, ArrangingIsAskedOnlyOnTheHeadquartersMaps) {
  PutOwnMan(1234);
  RequestHQLayoutEdit();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("在总坛内才能布置")});
  Enter(9701);
  RequestHQLayoutEdit();
  EXPECT_EQ(Sent(), std::vector<std::string>{"93 04 E5 25"});
}

TEST_F(Headquarters, FullListsRefuseWithoutEnteringParts) {
  Enter(9701);
  for (BuildingRecord& r : B().Zone()) r.Kind = 1;
  const size_t standing = HqLayout->DrawLists[1].size();
  HqLayout->SelectBuildingKind(65);
  EXPECT_EQ(B().AddStored(65, 70, 1, 1, 1, 70), -1);
  B().PlaceBuilding(66, 70, 70);
  EXPECT_EQ(HqLayout->DrawLists[1].size(), standing);
  for (int32_t i = 0; i < TMirt_KBuildingNPC::WorkingLimit; ++i) B().WorkingList[size_t(i)].Kind = 65;
  TakeNotices();
  EXPECT_EQ(B().AddWorking(65, 70, 1, 1, 1, 70), -1);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("布置物不能超过1400个物品")});
}

TEST_F(Headquarters, TheBlockGridHoldsTheWalkAreaStandingFootprintsAndPassages) {
  Enter(9701);
  for (auto [x, y] : {std::pair{-1, 5}, {300, 5}, {5, 300}, {299, 299}, {61, 70}})
    EXPECT_TRUE(HqLayout->IsCellBlocked(x, y)) << x << "," << y;
  EXPECT_FALSE(HqLayout->IsCellBlocked(62, 60));
  EXPECT_FALSE(HqLayout->IsCellBlocked(79, 81));
  // A standing table blocks its cell; a floor and an upper kind never do.
  B().PlaceBuilding(65, 70, 70);
  B().PlaceBuilding(8, 71, 70);
  B().PlaceBuilding(7, 72, 70);
  HqLayout->RebuildBlockGrid();
  EXPECT_TRUE(HqLayout->IsCellBlocked(70, 70));
  EXPECT_FALSE(HqLayout->IsCellBlocked(71, 70));
  EXPECT_FALSE(HqLayout->IsCellBlocked(72, 70));
  // A pixel asks its cell.
  int32_t x, y;
  HqLayout->CellToPixel(70, 70, x, y);
  EXPECT_TRUE(HqLayout->IsPixelBlocked(x, y));
  HqLayout->CellToPixel(70, 71, x, y);
  EXPECT_FALSE(HqLayout->IsPixelBlocked(x, y));
  // A stone gate opens the row two cells in front of it.
  B().PlaceBuilding(78, 100, 70);
  HqLayout->RebuildBlockGrid();
  for (int32_t cx = 97; cx <= 100; ++cx) EXPECT_FALSE(HqLayout->IsCellBlocked(cx, 68)) << cx;
  EXPECT_TRUE(HqLayout->IsCellBlocked(96, 68));
  EXPECT_TRUE(HqLayout->IsCellBlocked(97, 70)) << "its own footprint";

  // The entrance of 9606 is open outside battles only.
  Enter(9606);
  EXPECT_FALSE(HqLayout->IsCellBlocked(68, 99));
  EXPECT_FALSE(HqLayout->IsCellBlocked(73, 101));
  EXPECT_TRUE(HqLayout->IsCellBlocked(68, 101));
  EXPECT_TRUE(HqLayout->IsCellBlocked(85, 103)) << "a fixed obstacle";
  EXPECT_FALSE(HqLayout->IsCellBlocked(110, 110)) << "a walkable row";
  Battle(5, 1000);
  HqLayout->RebuildBlockGrid();
  EXPECT_TRUE(HqLayout->IsCellBlocked(68, 99));
}

// The pictures a drawing asked the cache for, in order.
std::vector<uint16_t> DrawnPictures(const std::function<void()>& Draw) {
  HouseCachePic = std::make_unique<TKMirt_CachePic>();
  Draw();
  std::vector<uint16_t> drawn;
  for (int32_t s = 0; s < HouseCachePic->NextSlot; ++s) drawn.push_back(HouseCachePic->SlotPictureNumbers[size_t(s)]);
  return drawn;
}

TEST_F(Headquarters, StoneWallsJoinAlongTheirLineUntilADestroyedNeighbour) {
  Enter(9601);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  for (int32_t cx = 40; cx <= 42; ++cx) B().PlaceBuilding(1, uint8_t(cx), 60);
  auto wall = [&](int32_t Cx) {
    const TMirt_KDraw::TLayerCell& cell = HqLayout->LayerAt(Cx, 60, 1);
    return std::pair{cell.Picture, cell.Slot};
  };
  for (int32_t cx = 40; cx <= 41; ++cx) {
    const uint16_t p = wall(cx).first;
    ASSERT_GE(p, 1);
    ASSERT_LE(p, 3);
    EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawPart(0, 0, 0, wall(cx).second, 0, 0, p, 1, 60, cx); }),
              (std::vector<uint16_t>{p, uint16_t(p + 7)}))
        << cx;
  }
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawPart(0, 0, 0, wall(42).second, 0, 0, wall(42).first, 1, 60, 42); }),
            std::vector<uint16_t>{7});
  // In the battle view the wall ends where its neighbour lies destroyed.
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  B().ZoneLists[0][size_t(wall(41).second)].State = 2;
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawPart(0, 0, 0, wall(40).second, 0, 0, wall(40).first, 1, 60, 40); }),
            std::vector<uint16_t>{7});
  BackBuffer.reset();
}

TEST_F(Headquarters, DamagedBuildingsShowTheirStatePictures) {
  struct Case {
    uint16_t NpcId;
    int32_t State;
    uint16_t Part, Shown;
    int32_t Dx, Dy;
  } cases[] = {{45025, 3, 309, 316, 48, 0}, {45025, 4, 309, 323, 48, 16}, {45025, 4, 310, 324, 48, 0},
               {45025, 4, 316, 323, 48, 0}, {45025, 3, 312, 0, 0, 0},   {45023, 4, 359, 362, 0, 0},
               {45028, 3, 34, 37, 0, 0},    {45029, 4, 27, 0, 0, 0},    {45026, 4, 331, 336, 0, 0}};
  for (const Case& c : cases) {
    int32_t dx, dy;
    EXPECT_EQ(TMirt_KDraw::DamagedPicture(c.NpcId, c.State, c.Part, dx, dy), c.Shown) << c.NpcId << " " << c.Part;
    if (c.Shown == 0) continue;
    EXPECT_EQ(dx, c.Dx) << c.Part;
    EXPECT_EQ(dy, c.Dy) << c.Part;
  }
  // A tower of the grounds drawn at state 3 asks for its damaged part; the
  // rubble of state 1 is picture 916.
  Enter(9601);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  BuildingRecord tower;
  tower.NpcId = 45025;
  tower.Kind = 100;
  DrawEntry part{309, 40, 60, 0, 0, 0};
  tower.State = 3;
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawStandingAt(0, 0, 0, 0, part, tower); }), std::vector<uint16_t>{316});
  tower.State = 1;
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawStandingAt(0, 0, 0, 0, part, tower); }), std::vector<uint16_t>{916});
  BackBuffer.reset();
}

// A guardian's label takes its holy beast's branch and level: no branch the
// default place in small yellow; a branch its colour in the large font at
// the level's place.
TEST(GuardianLabel, TheHolyBeastsBranchAndLevelPlaceAndColourTheName) {
  ToolkitHarness harness;
  LoadedFonts fonts;  // the names' glyphs inked
  HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
  HqBuildings->LabelX = 400;
  HqBuildings->LabelY = 400;
  auto inked = [&](int32_t X, int32_t Y, uint16_t Colour) {
    int32_t n = 0;
    for (int32_t y = Y; y < Y + 24; ++y)
      for (int32_t x = X; x < X + 40; ++x) n += harness.Pixel(x, y) == Colour;
    return n;
  };
  struct Case {
    uint8_t Branch, Level;
    int32_t Dx, Dy;
    uint16_t Colour;
  } cases[] = {{0, 3, -48, -241, 0xFFE0}, {1, 0, -48, -241, 0xF800}, {1, 2, -47, -341, 0xF800},
               {3, 4, -47, -331, 0x001F}, {4, 5, -47, -331, 0xFFE0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Branch) * 10 + c.Level);
    HolyBeastZones[1] = {c.Branch, c.Level, 0, 0};  // the guardian 94's beast
    harness.Back.Fill(0);
    HqBuildings->Modules[94]->DrawLabel();
    EXPECT_GT(inked(400 + c.Dx, 400 + c.Dy, c.Colour), 0);
    EXPECT_EQ(inked(400 + c.Dx, 400 + c.Dy + 30, c.Colour), 0);  // nowhere below
  }
  HolyBeastZones[1] = {};
  HqBuildings.reset();
}

// In a headquarters battle the battle's building list holds the standing
// pictures, then the upper ones; each is drawn by its building's state in
// the battle's zone: whole, rubble, or (upper) nothing once it fell. A
// struck building's hit draws its upper picture over it.
TEST_F(Headquarters, TheBattleDrawsStandingThenUpperPicturesByTheBuildingsState) {
  Battle(11, 9601);
  Enter(9601);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  B().PlaceBuilding(7, 40, 60);  // an upper kind: picture 107
  B().PlaceBuilding(9, 42, 60);  // a standing one: picture 109
  const int32_t standing = int32_t(HqLayout->DrawLists[1].size());
  ASSERT_EQ(HqLayout->BattleEntryCount(), standing + 1);
  int32_t list, index;
  const DrawEntry* upper = HqLayout->BattleEntry(standing, list, index);
  ASSERT_TRUE(upper);
  EXPECT_EQ(list, 2);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(upper->Picture, 107);
  EXPECT_EQ(HqLayout->UpperPictureOf(upper->Owner), 107);
  EXPECT_EQ(HqLayout->UpperPictureOf(upper->Owner + 1), 0);
  int32_t wall = 0;
  while (wall < standing && HqLayout->DrawLists[1][size_t(wall)].Picture != 109) ++wall;
  ASSERT_LT(wall, standing);
  const int32_t slot = HqLayout->DrawLists[1][size_t(wall)].Owner;
  int32_t vx, vy;  // the view with the upper picture's cell in its middle
  HqLayout->CellToPixel(40, 60, vx, vy);
  vx -= 400;
  vy -= 300;
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawBuilding(vx, vy, 0, 0, wall); }), std::vector<uint16_t>{109});
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawUpperEntry(vx, vy, 0, 0, 0); }), std::vector<uint16_t>{107});
  // The hit of the upper kind's building shows its upper picture again.
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawUpperEntryOf(0, 0, 0, 1, 60, 40, upper->Owner); }),
            std::vector<uint16_t>{107});
  B().ZoneLists[2][size_t(slot)].State = 2;
  B().ZoneLists[2][size_t(upper->Owner)].State = 2;
  EXPECT_EQ(DrawnPictures([&] { HqLayout->DrawBuilding(vx, vy, 0, 0, wall); }), std::vector<uint16_t>{916});
  EXPECT_TRUE(DrawnPictures([&] { HqLayout->DrawUpperEntry(vx, vy, 0, 0, 0); }).empty());
  BackBuffer.reset();
}

TEST_F(Headquarters, ThePictureCacheRotatesItsFiftySlotsAndSearchesTheArchivesInTurn) {
  EXPECT_EQ(TKZOV_CachePic::PictureName(7), "t00007");
  EXPECT_EQ(TKZOV_CachePic::PictureName(123456), "t123456");
  MrgWriter third, first, fourth;
  third.Add("t00007", BuildPic8FromPixels(3, 1, {1, 1, 1}));
  first.Add("t00007", BuildPic8FromPixels(1, 1, {1}));
  first.Add("t00008", BuildPic8FromPixels(1, 1, {1}));
  fourth.Add("t00008", BuildPic8FromPixels(4, 1, {1, 1, 1, 1}));
  fourth.Add("t00009", BuildPic8FromPixels(5, 1, {1, 1, 1, 1, 1}));
  third.Write(Data.Path() + "pic\\KComMrg3.Mrg");
  first.Write(Data.Path() + "pic\\KComMrg.Mrg");
  fourth.Write(Data.Path() + "pic\\KComMrg4.Mrg");
  TKMirt_CachePic cache;
  EXPECT_EQ(cache.SlotPicture(cache.Slot(7)).Width, 3);
  EXPECT_EQ(cache.SlotPicture(cache.Slot(8)).Width, 1);
  EXPECT_EQ(cache.SlotPicture(cache.Slot(9)).Width, 5);
  // Strict rotation: the 51st picture takes slot 0, and the first comes back
  // into the next.
  TKMirt_CachePic rotation;
  for (uint16_t p = 1; p <= 50; ++p) EXPECT_EQ(rotation.Slot(p), p - 1);
  EXPECT_EQ(rotation.Slot(51), 0);
  EXPECT_EQ(rotation.Slot(1), 1);
  EXPECT_EQ(rotation.Slot(51), 0);
}

TEST_F(Headquarters, SomeKindsTakeTheirClassFromTheirNumber) {
  std::vector<THqKindLayout> kinds(163);
  for (THqKindLayout& k : kinds) k.Class = 5;
  Files::WriteAllAtomic(Data.Path() + "pic\\mirt_Kcbs.pkb", HqLayoutFileBytes(kinds));
  HqLayout.reset();
  HqBuildings.reset();
  HqLayout = std::make_unique<TMirt_KDraw>();
  const std::pair<int32_t, uint8_t> classes[] = {{97, 5},  {98, 1},  {104, 1}, {105, 7}, {108, 7},
                                                 {109, 1}, {159, 1}, {160, 5}};
  for (auto [kind, cls] : classes) {
    HqLayout->SelectBuildingKind(kind);
    EXPECT_EQ(HqLayout->Class, cls) << kind;
  }
  // Kinds past the file's count read empty.
  HqLayout->SelectBuildingKind(170);
  EXPECT_EQ(HqLayout->PartCount, 0);
  EXPECT_EQ(HqLayout->Class, 0);
}

TEST_F(Headquarters, TheStorageListsNamedKindsAndTheGrantCountsTheGatesByTheirClosedKind) {
  Enter(9701);
  std::string body = {7, char(0xE5), 0x25, 0, 0, 0, 0};
  for (auto [kind, count, used] : {std::tuple{155, 4, 1}, {77, 3, 1}, {65, 2, 0}})
    body += {char(kind), char(count), 0, char(used), 0};
  Send(body);
  ASSERT_TRUE(ZoneStoreForm);
  ASSERT_EQ(ZoneStoreForm->List->FLines.size(), 2u) << "155 names no category";
  EXPECT_EQ(ZoneStoreForm->List->FLines[0].substr(0, 4), GB("石门"));
  EXPECT_NE(ZoneStoreForm->List->FLines[0].find("3             2"), std::string::npos);

  Grant({77}, 5);
  EXPECT_EQ(HqLayout->TableA[5].Available, 5);
  EXPECT_EQ(HqLayout->TableB[7].Available, 5);
}

TEST_F(Headquarters, ChoosingTheSelectedRowAgainKeepsTheVariant) {
  Enter(9606);
  Grant({98}, 3);
  ZoneWorkForm->OnCategoryClick(0);
  ASSERT_EQ(HqLayout->SelectedKind, 98);
  HqLayout->RotateSelection();
  EXPECT_EQ(HqLayout->SelectedKind, 155);
  ZoneWorkForm->OnCategoryClick(0);
  EXPECT_EQ(HqLayout->SelectedKind, 155);
  // An empty category drops the selection.
  ZoneWorkForm->OnCategoryClick(2);
  EXPECT_EQ(HqLayout->SelectedKind, 0);
}

TEST_F(Headquarters, TheAltarsWorkWindowOffersSchemesInPlaceOfUndoAndScrolling) {
  const struct {
    uint16_t Map;
    const char* Undo;
    bool Scrolls;
  } cases[] = {{9607, "Btn_AR", false}, {9701, "Pelk003", true}};
  for (const auto& c : cases) {
    Enter(c.Map);
    Grant({65}, 1);
    ASSERT_TRUE(ZoneWorkForm);
    EXPECT_EQ(ZoneWorkForm->UndoButton->FPicture, MenuPictureNumber(c.Undo)) << c.Map;
    EXPECT_EQ(ZoneWorkForm->ScrollUpButton->FVisible, c.Scrolls) << c.Map;
    ZoneWorkForm.reset();
  }
}

TEST_F(Headquarters, SchemesAreSavedWholeAndLoadedWhenTheCountsSuffice) {
  Enter(9613);
  Grant({98}, 1);
  ASSERT_TRUE(ZoneWorkForm);
  for (const std::string& name : ZoneWorkForm->Schemes.Names) EXPECT_EQ(name, GB("清除总坛布置"));
  // A full list of 1500 buildings, the guardian and a fixed banner among them.
  auto& w = B().WorkingList;
  for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize; ++i) w[size_t(i)] = {0, 100, uint16_t(i % 300), 7, 1, 0, 1, 1, 0};
  w[3].Kind = 162;
  w[4] = {0, 42, 90, 50, 1, 0, 1, 1, 0};
  ZoneWorkForm->OnSaveScheme();
  ASSERT_TRUE(ChooseForm);
  ChooseRow(2);
  ChooseForm->FNameEditor->SetText("north");
  ChooseForm->FOKButton->OnClick(0);
  EXPECT_FALSE(ZoneWorkForm) << "saving commits";
  ASSERT_EQ(Sent().size(), 1u);
  const std::string file = Files::ReadAll(Data.Path() + "prlfile\\Altar.dat");
  ASSERT_EQ(file.size(), 812970u);
  const size_t slot = (7 * 10 + 2);
  EXPECT_EQ(file.substr(slot * 33, 6), std::string("\x05north", 6));
  EXPECT_EQ(file.substr(650970, 6), std::string("\x64\x00\x00\x00\x07\x00", 6));
  // 1498 saved: the guardian and the banner never are; the slot ends full.
  EXPECT_EQ(file.substr(650970 + 1497 * 6, 6), std::string("\x64\x00\x2B\x01\x07\x00", 6));
  EXPECT_EQ(file.substr(650970 + 1498 * 6, 12), std::string(12, '\0'));

  // Loading: a scheme of three stone walls with one allowed and two placed
  // loads; with four it is short by one.
  for (const auto& [walls, loads] : {std::pair{3, true}, {4, false}}) {
    TAltarSchemes schemes;
    for (int32_t i = 0; i < walls; ++i) schemes.Layouts[72][size_t(i)] = {98, uint16_t(100 + i), 110};
    schemes.Write(Data.Path() + "prlfile\\Altar.dat");
    Grant({98}, 1);
    ASSERT_TRUE(ZoneWorkForm);
    w.fill({});
    w[0] = {0, 98, 90, 110, 1, 0, 1, 1, 0};
    w[1] = {0, 98, 91, 110, 1, 0, 1, 1, 0};
    TakeNotices();
    ZoneWorkForm->OnLoadScheme();
    ChooseRow(2);
    ChooseForm->OK();
    if (loads) {
      EXPECT_EQ(Sent(), std::vector<std::string>{"93 05 8D 25 62 64 6E 62 65 6E 62 66 6E"});
      EXPECT_FALSE(ZoneWorkForm);
    } else {
      EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("原料不够")});
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(B().WorkingList[0].CellX, 90) << "the arrangement stays";
      ZoneWorkForm.reset();
    }
  }
  // An empty scheme loads as an empty arrangement.
  Files::DeleteFile(Data.Path() + "prlfile\\Altar.dat");
  Grant({98}, 1);
  ZoneWorkForm->OnLoadScheme();
  ChooseRow(0);
  ChooseForm->OK();
  EXPECT_EQ(Sent(), std::vector<std::string>{"93 05 8D 25"});
}

TEST_F(Headquarters, LimitsPerKindRefuseWithTheCategorysName) {
  Enter(9601);
  Grant({1}, 200);
  TakeNotices();
  const int32_t fixed = B().WorkingCount;  // the banners and the guardian
  for (int32_t i = 0; i < 50; ++i) Place(1, 40 + i % 40, 70 + i / 40);
  EXPECT_EQ(B().WorkingCount, fixed + 50);
  EXPECT_TRUE(TakeNotices().empty());
  Place(1, 40, 80);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("石柱布置数量已达上限")});
  EXPECT_EQ(B().WorkingCount, fixed + 50);

  // The stone walls of the altars count with their second variant.
  Enter(9606);
  Grant({98}, 200);
  TakeNotices();
  for (int32_t i = 0; i < 25; ++i) Place(98, 100 + i, 110);
  for (int32_t i = 0; i < 25; ++i) Place(155, 100 + i, 112);
  Place(155, 100, 114);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("石墙布置数量已达上限")});
}

// A stored value the server's bytes cannot carry refuses arranging before
// the working list or the scene mode change; a byte-sized layout arranges.
TEST_F(Headquarters, ArrangingRefusesAStoredLayoutBeyondBytes) {
  Enter(9701);
  B().PlaceBuilding(65, 70, 70);
  for (const auto& [field, value] : {std::pair{0, 300}, {1, 256}, {2, 400}}) {
    SCOPED_TRACE(field);
    BuildingRecord& r = B().Zone()[0];
    const BuildingRecord kept = r;
    (field == 0 ? r.Kind : field == 1 ? r.CellX : r.CellY) = uint16_t(value);
    B().WorkingList[0].Kind = 7;
    B().WorkingCount = 1;
    EXPECT_THROW(Grant({65}, 2), ERangeError);
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqMap);
    EXPECT_EQ(B().WorkingList[0].Kind, 7);
    EXPECT_EQ(B().WorkingCount, 1);
    r = kept;
  }
  Grant({65}, 2);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqLayoutEditing);
  EXPECT_EQ(B().WorkingList[0].Kind, 65);
}

TEST_F(Headquarters, TheGuardiansReserveTheSquareInFrontOfThem) {
  Enter(9603);  // the white tiger 95 at (32, 64)
  Grant({1}, 10);
  ASSERT_EQ(B().WorkingList[size_t(B().WorkingCount - 1)].Kind, 95);
  for (auto [x, y, placed] : {std::tuple{30, 62, false}, {33, 66, true}, {34, 65, true}, {29, 61, true}}) {
    const int32_t before = B().WorkingCount;
    Place(1, x, y);
    EXPECT_EQ(B().WorkingCount, before + (placed ? 1 : 0)) << x << "," << y;
  }
}

TEST_F(Headquarters, RotatingAndTheHallsWallLines) {
  Enter(9701);
  Grant({3, 4}, 5);
  HqLayout->SelectBuildingKind(3);
  HqLayout->RotateSelection();
  EXPECT_EQ(HqLayout->SelectedKind, 35);
  HqLayout->RotateSelection();
  EXPECT_EQ(HqLayout->SelectedKind, 3);
  // A class-2 hanging anchored on line B turns to its class-3 variant, which
  // belongs there.
  HqLayout->SelectBuildingKind(4);
  EXPECT_TRUE(HqLayout->CanPlace(50, 60));
  EXPECT_EQ(HqLayout->SelectedKind, 5);
  // On line A it turns back and fits; off both lines nothing hangs.
  EXPECT_TRUE(HqLayout->CanPlace(60, 50));
  EXPECT_EQ(HqLayout->SelectedKind, 4);
  EXPECT_FALSE(HqLayout->CanPlace(70, 70));
}

TEST_F(Headquarters, AHeldPressPlacesAlongTheWayButPutsAPickedUpBuildingDownOnce) {
  Enter(9701);
  Grant({65}, 3);
  ZoneWorkForm->OnCategoryClick(13);
  ASSERT_TRUE(HqLayout->Placing);
  auto moveTo = [](int32_t Cx, int32_t Cy) {
    int32_t x, y;
    HqLayout->CellToPixel(Cx, Cy, x, y);
    HqLayout->SetMousePos(x - HqLayout->ViewX, y - HqLayout->ViewY);
    HqLayout->ProcessClick();
  };
  HqLayout->PressScene();
  for (int32_t cy = 62; cy <= 66; ++cy) moveTo(70, cy);
  HqLayout->ReleaseScene();
  EXPECT_EQ(B().WorkingCount, 3);
  EXPECT_EQ(HqLayout->SelectedKind, 0) << "the empty category drops the selection";

  // Picked up, then put down by one press however it moves.
  ZoneWorkForm->PickUpButton->OnMouseDown();
  HqLayout->PressScene();
  moveTo(70, 62);
  HqLayout->ReleaseScene();
  EXPECT_EQ(ZoneWorkForm->Mode, 3);
  EXPECT_EQ(HqLayout->SelectedKind, 65);
  EXPECT_EQ(B().WorkingCount, 2);
  HqLayout->PressScene();
  moveTo(75, 75);
  moveTo(76, 76);
  HqLayout->ReleaseScene();
  EXPECT_EQ(B().WorkingCount, 3);
  EXPECT_EQ(HqLayout->SelectedKind, 0);
  // Undo gives the state before the last press back.
  ZoneWorkForm->UndoButton->OnMouseDown();
  EXPECT_EQ(B().WorkingCount, 2);
}

}  // namespace
