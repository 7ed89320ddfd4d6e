// The sea-zone base: the editor's placement checks, demolishing, the
// sluice gates, the land shape, the loaded list; the build window; the
// beast, feeding, depot and reward windows; and the sea-zone messages.
#include "travel/seazone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/seazone_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/seazone_beast.h"
#include "travel/ships.h"
#include "ui/dorv_grid.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using namespace SeaZoneBodies;
using Strings = std::vector<std::string>;

class SeaZone : public ItemWindowsFixture {
protected:
  SeaZone() {
    RegisterAllHandlers(FTable);
    MessageForm = std::make_unique<Twb_MessageForm>();
    MenuHandler->AddForm(MessageForm.get());
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MirtDraw = std::make_unique<TMirt_Draw>();
    MakeSeaPatch(*MirtDraw);
    WriteSeaZoneLandFile(*MirtDraw);
    MirtDraw->LoadSeaZoneLand();
    SceneCtrl->FMapNo = 9857;
    RandSeed = 7;
  }
  ~SeaZone() override {
    SeaZoneEdit.reset();
    BoatManager.reset();
    for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{SeaBuild.get(), FeedStBeast.get(), FeedStBeastForm.get(),
                                                              InquireDepotForm.get(), RewardFeedForm.get(),
                                                              MessageForm.get()})
      if (w) MenuHandler->RemoveForm(w);
    SeaBuild.reset();
    FeedStBeast.reset();
    FeedStBeastForm.reset();
    InquireDepotForm.reset();
    RewardFeedForm.reset();
    MessageForm.reset();
    MirtDraw.reset();
    MapCtrl.reset();
  }
  void Receive(const std::string& Body) { FTable.Dispatch(*StageCtrl, 194, Body); }
  // Enters the editor with the list and the devices, as the server does.
  TLMT_SeaZoneEdit& Enter(const std::vector<Facility>& List = {}, const std::vector<Device>& Devices = AllDevices()) {
    Receive(Hex("01") + FacilityList(List));
    Receive(Hex("02") + DeviceList(Devices));
    Receive(Hex("03 01"));
    EXPECT_TRUE(SeaZoneEdit);
    Requests();
    Notices();
    return *SeaZoneEdit;
  }
  static std::vector<Device> AllDevices() { return {{49053, 2}, {49054, 2}, {49055, 2}, {49056, 5}, {49057, 5}}; }
  // The device row chosen on the build window, as the player's press.
  static void Choose(int32_t Row) {
    SeaBuild->MouseDown(0, SeaBuild->FLeft + 50, SeaBuild->FTop + 50 + 25 * Row);
  }
  // A left press on the map at a map point.
  static void ClickMap(int32_t X, int32_t Y) {
    SeaZoneEdit->FMapPressed = true;
    SeaZoneEdit->MapMouseDown(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
    SeaZoneEdit->FMapPressed = false;
  }
  // The mouse over a map point, one frame of the cursor.
  static void Hover(int32_t X, int32_t Y) {
    SeaZoneEdit->SetMousePos(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
    SeaZoneEdit->DrawCursor();
  }
  static std::string Gb(const char* Utf8) { return GB(Utf8); }
  ScopedDataFolder FData;
  ReceiveTable FTable;
};

}  // namespace

// --- Editor ---------------------------------------------------------------------------

TEST_F(SeaZone, EnteringTakesTheViewTheSceneModeAndTheKeptList) {
  Receive(Hex("01") + FacilityList({{40, 7200, 4200, 2000}, {50, 8000, 4000, 100}}));
  Receive(Hex("02") + DeviceList({{49054, 2}, {49056, 5}}));
  ASSERT_TRUE(SeaBuild);
  EXPECT_FALSE(SeaZoneEdit);
  // The palette waits for the editor: a refusal leaves it unseen.
  Receive(Hex("03 03"));
  EXPECT_FALSE(SeaBuild->FVisible);
  Receive(Hex("03 01"));
  ASSERT_TRUE(SeaZoneEdit);
  EXPECT_EQ(MenuHandler->FFocused, SeaBuild.get());
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::SeaZoneEditor);
  EXPECT_EQ(MapCtrl->FViewLeft, 6900);
  EXPECT_EQ(MapCtrl->FViewTop, 3700);
  ASSERT_EQ(SeaZoneEdit->FItems.size(), 2u);
  EXPECT_TRUE(SeaZoneEdit->Occupied(7200 / 16, 4200 / 16 + 1));
  EXPECT_TRUE(SeaBuild->FVisible);
  EXPECT_EQ(SeaBuild->FDeviceCount[1], 2);
  // Cancel tells the server, leaves scene mode 12 for the ground map and
  // frees both.
  SeaBuild->CancelClick();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Requests(), Strings{Hex("A6 03")});
  EXPECT_FALSE(SeaZoneEdit);
  EXPECT_FALSE(SeaBuild);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
}

// A gate broken at sea changes the land around it; the editor entered on
// the same map works on the map's own land again.
TEST_F(SeaZone, EnteringOnTheSeaMapReloadsItsLand) {
  BoatManager = std::make_unique<TDorv_BoatManager>();
  Receive(Hex("01") + FacilityList({{20, 5344, 5584, 10000}}));
  const int32_t x = (105 + 1) * 48, y = (109 + 1) * 48;  // a tile of gate A's broken shape
  ASSERT_FALSE(MirtDraw->IsLandTile(x, y));
  FTable.Dispatch(*StageCtrl, 188, Hex("54 01 00 00 00 00 00"));  // gate 1's durability 0
  ASSERT_TRUE(MirtDraw->IsLandTile(x, y));
  Receive(Hex("03 01"));
  ASSERT_TRUE(SeaZoneEdit);
  EXPECT_FALSE(MirtDraw->IsLandTile(x, y));
  EXPECT_TRUE(MirtDraw->IsLandTile(IslandLeft + 100, IslandTop + 100)) << "the island stays";
}

TEST_F(SeaZone, FacilitiesNeedTheirGround) {
  Enter();
  // A turret fortress whose one occupied cell lies on water.
  Choose(0);
  ClickMap(7568, 4192);
  EXPECT_EQ(Notices(), Strings{Gb("该设施只能建设于陆地")});
  EXPECT_TRUE(SeaZoneEdit->FItems.empty());
  EXPECT_TRUE(SeaZoneEdit->FPlacing);
  EXPECT_EQ(SeaZoneEdit->FFailReason, 0);
  // One column left, only cells of mask 0 lie on water: it fits.
  ClickMap(7552, 3920);
  ASSERT_EQ(SeaZoneEdit->FItems.size(), 1u);
  EXPECT_EQ(SeaZoneEdit->FItems[0].FRect.Right, 7552 / 16 * 16 + 144);
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  EXPECT_EQ(SeaBuild->FDeviceCount[0], 1);
  // A mine wants open water: not the island.
  Choose(3);
  ClickMap(7000, 4400);
  EXPECT_EQ(Notices(), Strings{Gb("该设施只能建设于海洋")});
  ClickMap(8000, 4000);
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 2u);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(SeaZone, MinesSharingACellDoNotFitUntilTheFirstIsDemolished) {
  Enter();
  Choose(3);
  ClickMap(8000, 4000);
  Choose(3);
  ClickMap(8032, 4000);  // its first column is the other's last
  const Strings notices = Notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0] == Gb("这个地方太小了") || notices[0] == Gb("别逆天! 尺寸不合啦!")) << notices[0];
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 1u);
  // Demolish the first under the mouse; its device comes back.
  SeaBuild->DemolishModeClick();
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  Hover(8000, 3990);
  EXPECT_EQ(SeaZoneEdit->FHover, 0);
  ClickMap(8000, 3990);
  EXPECT_TRUE(SeaZoneEdit->FItems.empty());
  EXPECT_EQ(SeaBuild->FDeviceCount[3], 5);
  SeaBuild->AddModeClick();
  Choose(3);
  ClickMap(8032, 4000);
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 1u);
}

TEST_F(SeaZone, ClicksOutsideTheBoundsOrInProtectedAreasAreRefused) {
  Enter();
  struct Case {
    int32_t X, Y;
  } refused[] = {{11281, 4000}, {399, 4000}, {8000, 199}, {8000, 7201}, {6300, 4500}, {7399, 4499}, {5300, 5450},
                 {4700, 5800}};
  for (const Case& c : refused) {
    Choose(3);
    ClickMap(c.X, c.Y);
    EXPECT_EQ(Notices(), Strings{Gb("安全区域无法布置")}) << c.X << "," << c.Y;
    EXPECT_TRUE(SeaZoneEdit->FPlacing);
  }
  // Right and bottom edges of the rectangles lie outside.
  ClickMap(6400, 4600);
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 1u);
  // The cursor still checks at X 11281, where a click is refused.
  Choose(3);
  MapCtrl->FViewLeft = 11000;
  Hover(11281, 4000);
  EXPECT_EQ(SeaZoneEdit->FPlaceX, 11281);
  Hover(12417, 4000);
  EXPECT_EQ(SeaZoneEdit->FPlaceX, 11281);  // past the cursor's bounds: no check
}

TEST_F(SeaZone, OnlyAnUndamagedFacilityGivesItsDeviceBack) {
  Enter({{40, 7000, 4200, 2000}, {40, 7300, 4200, 1500}});
  ASSERT_EQ(SeaBuild->FDeviceCount[1], 2);
  SeaBuild->DemolishModeClick();
  Hover(7000, 4190);
  ClickMap(7000, 4190);
  EXPECT_EQ(SeaBuild->FDeviceCount[1], 3);
  Hover(7300, 4190);
  ClickMap(7300, 4190);
  EXPECT_EQ(SeaBuild->FDeviceCount[1], 3);
  EXPECT_TRUE(SeaZoneEdit->FItems.empty());
  EXPECT_FALSE(SeaZoneEdit->Occupied(7300 / 16, 4200 / 16));
  // A sluice gate is not demolished by a click.
  Receive(Hex("03 01"));
  SeaZoneEdit->LoadElements(FacilityList({{20, 5344, 5584, 10000}}));
  SeaZoneEdit->FMode = 1;
  MapCtrl->FViewLeft = MapCtrl->FViewTop = 5000;
  Hover(5344, 5500);
  ClickMap(5344, 5500);
  EXPECT_EQ(MessageForm->FPrompt, Gb("水闸门仅能新增与修复"));
  EXPECT_EQ(SeaZoneEdit->FItems.size(), 3u);
}

TEST_F(SeaZone, OKSendsTheLayoutOnlyWhenItChanged) {
  Enter({{40, 7200, 4200, 2000}});
  SeaBuild->OKClick();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Requests(), Strings{Hex("A6 03")});
  EXPECT_FALSE(SeaZoneEdit);
}

TEST_F(SeaZone, TheSluiceGateQuestion) {
  struct Case {
    std::vector<Facility> Gates;
    int32_t PlacedX;  // 0: none
    std::string Notice;
  } cases[] = {
      {{}, 4816, ""},
      {{{20, 4816, 5966, 10000}}, 5344, ""},
      {{{20, 5344, 5584, 10000}}, 4816, ""},
      {{{20, 5344, 5584, 10000}, {20, 4816, 5966, 10000}}, 0, "不需新增或修复水闸门"},
      {{{20, 5344, 5584, 4000}, {20, 4816, 5966, 10000}}, 5344, ""},
      {{{20, 5344, 5584, 4000}, {20, 4816, 5966, 9000}}, 4816, ""},
  };
  for (const Case& c : cases) {
    Enter(c.Gates);
    Choose(2);
    ASSERT_TRUE(OKCancelForm->FVisible || MenuHandler->FModalForm == OKCancelForm.get());
    EXPECT_EQ(OKCancelForm->FPrompt, Gb("要新增或修复水闸门吗"));
    OKCancelForm->OKClick();
    EXPECT_EQ(Notices(), c.Notice.empty() ? Strings{} : Strings{Gb(c.Notice.c_str())});
    const int32_t placed = c.PlacedX == 0 ? -1 : SeaZoneEdit->FindSluiceGate(c.PlacedX == 5344 ? 0 : 1);
    if (c.PlacedX != 0) {
      ASSERT_GE(placed, 0);
      EXPECT_EQ(SeaZoneEdit->FItems[size_t(placed)].FDurability, 10000);
    }
    size_t gates = 0;
    for (const TLMT_SZ_Element& e : SeaZoneEdit->FItems) gates += e.FType == 6;
    EXPECT_EQ(gates, c.PlacedX != 0 && c.Gates.size() < 2 ? c.Gates.size() + 1 : c.Gates.size());
    EXPECT_EQ(SeaZoneEdit->FTool, 0);
    EXPECT_EQ(SeaBuild->FSelected, -1);
    SeaZoneEdit->Close();
  }
}

TEST_F(SeaZone, SluiceGateLandShapes) {
  MirtDraw->FLandBits.fill(0xFF);
  SetSluiceGateAt(0, 4816, 5966);
  // Site B's block is 94..105 x 117..127: only the three islets are land;
  // outside it nothing changes.
  EXPECT_TRUE(MirtDraw->IsLandTile(93 * 48, 117 * 48));
  EXPECT_TRUE(MirtDraw->IsLandTile(106 * 48, 127 * 48));
  EXPECT_TRUE(MirtDraw->IsLandTile(94 * 48, 128 * 48));
  const std::vector<TPoint> islets = {{1, 1}, {0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {0, 4}, {1, 4},
                                      {2, 4}, {1, 5}, {2, 5}, {9, 7}, {10, 7}, {11, 7}, {9, 8}, {10, 8}, {11, 8},
                                      {9, 9}, {10, 9}, {11, 9}};
  int32_t landTiles = 0;
  for (int32_t c = 0; c < 12; ++c)
    for (int32_t r = 0; r < 11; ++r) landTiles += MirtDraw->IsLandTile((94 + c) * 48, (117 + r) * 48);
  EXPECT_EQ(landTiles, int32_t(islets.size()));
  for (const TPoint& p : islets) EXPECT_TRUE(MirtDraw->IsLandTile((94 + p.X) * 48, (117 + p.Y) * 48));
  // State 1 at site A closes the channel from column 105, row 109.
  SetSluiceGateAt(1, 5344, 5584);
  EXPECT_TRUE(MirtDraw->IsLandTile(105 * 48, 109 * 48));
  EXPECT_FALSE(MirtDraw->IsLandTile(107 * 48, 109 * 48));
  EXPECT_TRUE(MirtDraw->IsLandTile(116 * 48, 115 * 48));
}

TEST_F(SeaZone, LandBitsStayInsideTheBitmap) {
  // A ground larger than the bitmap: its last columns and rows have no bits.
  MirtDraw->FWidth = 900;
  MirtDraw->FHeight = 500;
  MirtDraw->FLandBits.fill(0);
  MirtDraw->SetLandTileBit(640, 0, true);
  MirtDraw->SetLandTileBit(899, 479, true);
  MirtDraw->SetLandTileBit(0, 480, true);
  MirtDraw->SetLandTileBit(-1, 0, true);
  for (uint8_t b : MirtDraw->FLandBits) ASSERT_EQ(b, 0);
  MirtDraw->SetLandTileBit(639, 479, true);
  EXPECT_TRUE(MirtDraw->IsLandTile(639 * 48, 479 * 48));
}

TEST_F(SeaZone, ScrollingStopsAtTheMapsEdges) {
  Enter();
  MapCtrl->FViewLeft = 12000;
  SeaZoneEdit->ScrollRight();
  EXPECT_EQ(MapCtrl->FViewLeft, 12016);
  MapCtrl->FViewTop = 8970;
  SeaZoneEdit->ScrollDown();
  EXPECT_EQ(MapCtrl->FViewTop, 8991);
  MapCtrl->FViewLeft = 50;
  SeaZoneEdit->ScrollLeft();
  EXPECT_EQ(MapCtrl->FViewLeft, 0);
  MapCtrl->FViewTop = 20;
  SeaZoneEdit->ScrollUp();
  EXPECT_EQ(MapCtrl->FViewTop, 0);
}

TEST_F(SeaZone, ALoadedListIsBoundedOrderedAndKeepsWhatItDoesNotKnow) {
  // 1001 mines announced: a thousand are kept.
  std::vector<Facility> many;
  for (int32_t i = 0; i < 1001; ++i) many.push_back({60, uint16_t(400 + 16 * (i % 600)), uint16_t(8000 + 48 * (i / 600)), 100});
  TLMT_SeaZoneEdit editor;
  editor.LoadElements(FacilityList(many));
  EXPECT_EQ(editor.FItems.size(), 1000u);
  // Gates out of order are found; a kind the editor does not know keeps its
  // place and goes back with the layout; a footprint off the grid is cut.
  TLMT_SeaZoneEdit other;
  other.LoadElements(FacilityList({{20, 5344, 5584, 10000}, {10, 7368, 3912, 5}, {20, 4816, 5966, 10000},
                                   {20, 65535, 65535, 10000}, {50, 0, 0, 100}}));
  ASSERT_EQ(other.FItems.size(), 5u);
  EXPECT_EQ(other.FindSluiceGate(0), 2);
  EXPECT_EQ(other.FindSluiceGate(1), 3);
  for (size_t i = 1; i < other.FItems.size(); ++i)
    EXPECT_LE(other.FItems[i - 1].FRect.Bottom, other.FItems[i].FRect.Bottom);
  EXPECT_NE(other.LayoutList().find(Hex("0A C8 1C 48 0F 05 00 00 00")), std::string::npos);
  EXPECT_TRUE(other.Occupied(0, 0));
  // A list in order comes back in message order, equal places included.
  TLMT_SeaZoneEdit ordered;
  const std::string inOrder = FacilityList({{60, 1000, 1000, 100}, {60, 1000, 1000, 50}, {40, 2000, 3000, 5000}});
  ordered.LoadElements(inOrder);
  ASSERT_EQ(ordered.FItems.size(), 3u);
  EXPECT_EQ(ordered.FItems[0].FDurability, 100);
  EXPECT_EQ(ordered.FItems[1].FDurability, 50);
  EXPECT_EQ(ordered.LayoutList(), inOrder);
  // A short or empty list loads nothing.
  TLMT_SeaZoneEdit empty;
  empty.LoadElements(Hex("05 00") + Hex("32 00"));
  empty.LoadElements("");
  EXPECT_TRUE(empty.FItems.empty());
}

// --- Build window ---------------------------------------------------------------------

TEST_F(SeaZone, TheDeviceListSetsOnlyKnownRows) {
  Enter();
  SeaBuild->SetDevices(DeviceList({{49060, 9}, {49053, 7}}) + Hex("55 C0"));
  EXPECT_EQ(SeaBuild->FDeviceCount[0], 7);
  EXPECT_EQ(SeaBuild->FDeviceCount[1], 2);
  EXPECT_EQ(SeaBuild->FDeviceCount[4], 5);
  EXPECT_EQ(SeaBuild->FDeviceCount[7], 0);
}

TEST_F(SeaZone, ARowWithoutDevicesArmsNothing) {
  Enter({}, {{49054, 0}});
  Choose(1);
  EXPECT_EQ(Notices(), Strings{Gb("装置不足")});
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  EXPECT_EQ(SeaZoneEdit->FTool, 0);
  EXPECT_EQ(SeaBuild->FSelected, -1);
  EXPECT_TRUE(SeaBuild->FVisible);
}

TEST_F(SeaZone, TwoBigMinesPlacedThenOKSendsTheLayout) {
  Enter({{40, 7200, 4200, 2000}});
  for (int32_t x : {8000, 8100}) {
    Choose(3);
    EXPECT_FALSE(SeaBuild->FVisible);
    ClickMap(x, 4000);
    EXPECT_TRUE(SeaBuild->FVisible);
  }
  EXPECT_EQ(SeaBuild->FDeviceCount[3], 3);
  EXPECT_EQ(SeaBuild->FLines[3], Gb("大水雷"));
  SeaBuild->OKClick();
  const std::string mine = Hex("32") + Hex("40 1F") + Hex("A0 0F") + Hex("64 00 00 00");
  // In the order of the rectangles' bottoms: the mines above the turret.
  const std::string expected = Hex("A6 01 03 00") + mine + Hex("32 A4 1F A0 0F 64 00 00 00") +
                               Hex("28 20 1C 68 10 D0 07 00 00") + Hex("9D BF 00 00 C8 02 00") +
                               Hex("9E BF 00 00 C8 02 00") + Hex("9F BF 00 00 C8 02 00") +
                               Hex("A0 BF 00 00 C8 03 00") + Hex("A1 BF 00 00 C8 05 00");
  EXPECT_EQ(Requests(), Strings{expected});
}

TEST_F(SeaZone, APressOnTheWindowRepeatsTheChoiceAndRightPressesDisarm) {
  Enter();
  Choose(4);
  EXPECT_EQ(SeaZoneEdit->FTool, 3);
  SeaBuild->RightMouseDown(0, 100, 100);
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  EXPECT_EQ(SeaBuild->FSelected, -1);
  Choose(3);
  SeaBuild->RightMouseDown(0, 100, 100);
  // A press off the lines repeats the last choice; none is chosen now.
  SeaBuild->MouseDown(0, SeaBuild->FLeft + 10, SeaBuild->FTop + 300);
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
  Choose(3);
  SeaBuild->FSelected = 3;
  SeaBuild->MouseDown(0, SeaBuild->FLeft + 10, SeaBuild->FTop + 300);
  EXPECT_EQ(SeaZoneEdit->FTool, 2);
  // While the sluice question is open a right press keeps it and the tool.
  SeaBuild->RightMouseDown(0, 100, 100);
  Choose(2);
  SeaBuild->RightMouseDown(0, 100, 100);
  EXPECT_EQ(SeaZoneEdit->FTool, 6);
  EXPECT_EQ(OKCancelForm->FPrompt, Gb("要新增或修复水闸门吗"));
  OKCancelForm->CancelClick();
  EXPECT_EQ(SeaZoneEdit->FTool, 0);
  EXPECT_TRUE(SeaZoneEdit->FItems.empty());
  // In demolish mode a press on a line chooses nothing.
  SeaBuild->DemolishModeClick();
  Choose(3);
  EXPECT_EQ(SeaBuild->FSelected, -1);
  EXPECT_FALSE(SeaZoneEdit->FPlacing);
}

// --- Beast, feeding, depot, reward -----------------------------------------------------

TEST_F(SeaZone, TheBeastsBar) {
  struct Case {
    uint8_t Level;
    int32_t Exp, Width;
  } cases[] = {{2, 3750, 115}, {0, 700, 0}, {0, 500, 230}, {5, 100, 0}, {3, 2147483647, 0}, {4, 375000, 230}};
  for (const Case& c : cases) EXPECT_EQ(TLMT_FeedStBeast::BarWidth(c.Level, c.Exp), c.Width) << int(c.Level);
}

TEST_F(SeaZone, TheBeastMessage) {
  // Without the window the stage controller keeps the level and the value.
  EXPECT_EQ(StageCtrl->FSeaBeastValue, -1);
  Receive(Hex("04 03") + Hex("00 00 00 00") + Hex("2A 00 00 00"));
  EXPECT_EQ(StageCtrl->FSeaBeastLevel, 3);
  EXPECT_EQ(StageCtrl->FSeaBeastValue, 42);
  FeedStBeast = std::make_unique<TLMT_FeedStBeast>();
  MenuHandler->AddForm(FeedStBeast.get());
  Receive(Hex("04 02") + Hex("A6 0E 00 00") + Hex("07 00 00 00"));
  EXPECT_EQ(FeedStBeast->FBarWidth, 115);
  EXPECT_EQ(FeedStBeast->FLevel, 2);
  EXPECT_EQ(StageCtrl->FSeaBeastValue, 7);
  EXPECT_EQ(MenuHandler->FModalForm, FeedStBeast.get());
  Receive(Hex("04 04") + Hex("00 00 00 00") + Hex("07 00 00 00"));
  EXPECT_EQ(FeedStBeast->FWidth, 522);
  // A level the tables do not hold stores nothing.
  EXPECT_ANY_THROW(FeedStBeast->SetState(Hex("06") + Hex("00 00 00 00") + Hex("09 00 00 00")));
  EXPECT_EQ(FeedStBeast->FLevel, 4);
  EXPECT_EQ(StageCtrl->FSeaBeastValue, 7);
}

TEST_F(SeaZone, WhatMayBeFed) {
  Item(59050, 1).Attr1Kind = 9000;
  Item(20001, 1).Attr1Kind = 8005;
  Item(20002, 1).Attr1Kind = 8003;
  EXPECT_TRUE(TLMT_FeedStBeastForm::IsFeedable(59050));
  EXPECT_FALSE(TLMT_FeedStBeastForm::IsFeedable(20001));
  EXPECT_TRUE(TLMT_FeedStBeastForm::IsFeedable(20002));
  EXPECT_FALSE(TLMT_FeedStBeastForm::IsFeedable(59097));
}

TEST_F(SeaZone, FeedingAsksTheAmount) {
  Item(59050, 34, "鱼");  // a kind of bag 4
  Put(4, 0, 59050, 1);
  Put(4, 1, 59050, 1);
  Put(4, 2, 20001, 1);
  FeedStBeast = std::make_unique<TLMT_FeedStBeast>();
  MenuHandler->AddForm(FeedStBeast.get());
  FeedStBeast->MouseDown(0, 530, 330);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(FeedStBeast);
  ASSERT_TRUE(FeedStBeastForm);
  FeedStBeastForm->RefillGrid();
  ASSERT_GE(FeedStBeastForm->FGrid->FPages.size(), 4u);
  size_t offered = 0;
  for (const TGridItemEntry& e : FeedStBeastForm->FGrid->FPages[3]) offered += e.Code != 0;
  EXPECT_EQ(offered, 2u);
  // The grid's press on the fish asks how many.
  FeedStBeastForm->FGrid->OnCellClick(59050, 1, 0, 1, 0, "");
  EXPECT_EQ(FeedStBeastForm->FCarried, 2);
  EXPECT_FALSE(FeedStBeastForm->FVisible);
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 5);
  // Three of two: refused, the form again, whichever button.
  for (bool ok : {false, true}) {
    TextInputForm->FEditor->SetText("3");
    ok ? TextInputForm->OKClick() : TextInputForm->CancelClick();
    EXPECT_EQ(Notices(), Strings{Gb("请输入正确数量")});
    EXPECT_TRUE(FeedStBeastForm->FVisible);
    EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16);
    EXPECT_TRUE(Requests().empty());
    FeedStBeastForm->ItemChosen(59050);
  }
  TextInputForm->FEditor->SetText("2");
  TextInputForm->OKClick();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Requests(), Strings{Hex("A6 05 AA E6 02 00")});
  EXPECT_FALSE(FeedStBeastForm);
}

TEST_F(SeaZone, TheRewardPerUnit) {
  struct Case {
    const char* Text;
    Strings Sent;
    const char* Notice;
    bool Open;
  } cases[] = {
      {"00050", {Hex("A6 07 32 00 00 00")}, nullptr, false},
      {"5a", {}, "别闹了！", false},
      {"", {}, "别闹了！", false},
      {"0", {}, nullptr, true},
      {"10001", {}, "喂养单位值不可大于 1 万", true},
      {"10000", {Hex("A6 07 10 27 00 00")}, nullptr, false},
  };
  for (const Case& c : cases) {
    RewardFeedForm = std::make_unique<TLMT_RewardFeedForm>();
    MenuHandler->AddForm(RewardFeedForm.get());
    RewardFeedForm->FEditor->SetText(c.Text);
    RewardFeedForm->OKClick();
    MenuHandler->FlushQueues();
    EXPECT_EQ(Requests(), c.Sent) << c.Text;
    const auto& queued = QueuedNotices();
    if (c.Notice) {
      ASSERT_FALSE(queued.empty()) << c.Text;
      EXPECT_EQ(queued.back().Text, Gb(c.Notice));
      EXPECT_EQ(queued.back().Colour, std::string(c.Text) == "10001" ? 2 : 0);
    }
    Notices();
    EXPECT_EQ(bool(RewardFeedForm), c.Open) << c.Text;
    if (RewardFeedForm) {
      EXPECT_TRUE(RewardFeedForm->FEditor->FText.empty() || std::string(c.Text) == "0");
      MenuHandler->RemoveForm(RewardFeedForm.get());
      RewardFeedForm.reset();
    }
  }
}

TEST_F(SeaZone, TheDepotCountsPlacedAndStoredDevices) {
  Receive(Hex("01") + FacilityList({{40, 7200, 4200, 2000}, {40, 7300, 4200, 2000}, {50, 8000, 4000, 100}, {10, 1, 1, 1}}));
  InquireDepotForm = std::make_unique<TLMT_InquireDepotForm>();
  MenuHandler->AddForm(InquireDepotForm.get());
  EXPECT_EQ(InquireDepotForm->FRows[1].FPlaced, 2);
  const std::string body = Hex("02") + DeviceList({{49054, 3}, {49057, 4}});
  Receive(body);
  const auto once = InquireDepotForm->FLines;
  Receive(body);
  EXPECT_EQ(InquireDepotForm->FLines, once);
  EXPECT_FALSE(SeaBuild);
  EXPECT_EQ(once[0], Gb("炮塔碉堡"));
  std::string turret = Gb("炮台");
  turret.resize(20, ' ');
  EXPECT_EQ(once[1], turret + "5             3             ");
  EXPECT_EQ(InquireDepotForm->FRows[3].FTotal, 1);
  EXPECT_EQ(InquireDepotForm->FRows[4].FTotal, 4);
}

// --- Messages -------------------------------------------------------------------------

TEST_F(SeaZone, ResultsAndNotices) {
  Receive(Hex("03 02 05 00"));
  EXPECT_EQ(MessageForm->FPrompt, "5" + Gb("正在布置中!"));
  Receive(Hex("03 04"));
  EXPECT_EQ(MessageForm->FPrompt, Gb("布置总坛成功"));
  Receive(Hex("05 78 00 00 00"));
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, Gb("此次贡献喂养值:120"));
  EXPECT_EQ(QueuedNotices().back().Colour, 2);
  EXPECT_FALSE(SeaZoneEdit);
}
