// The house plots: the plot table and house map numbers, the plot press and
// the buy dialog, the land and house messages of 187 and 188 and the plot
// lists with their scene elements, through the server's messages and the
// player's presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/gb_text.h"
#include "battle/DZ_Fight_Unit.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/house_bodies.h"
#include "testkit/service_fixture.h"
#include "ui/wb_menu_type.h"

namespace {

// Feeds the house handler server message bodies through the receive table, presses plots by
// calling it directly, and then compares handler fields, the player's money, shown notices and the
// hex of sent requests. The fixture starts a test on village map 21000 with a fresh handler and
// layout and 2000000 money. Send dispatches a body under its main code, and List wraps plot
// records as a 188 plot list. Sent and TakeNotices hand over what has gathered and empty it, so a
// bare call before a step throws away older output.
class HousePlots : public ServiceFixture {
protected:
  HousePlots() {
    RegisterAllHandlers(Table);
    SceneCtrl->FMapNo = 21000;
    SceneCtrl->FSceneMode = TSceneMode::Town;
    HomeHandle = std::make_unique<Tpelk_homeHandle>();
    HomeLayout = std::make_unique<TZOV_KDraw>();
    OwnRole->FMoney = 2000000;
  }
  // The windows and the battle are globals that outlive the fixture. One left over would spoil the
  // next test: its checks for an absent window would fail, or its offers would be dropped as
  // during a battle.
  ~HousePlots() override {
    PelkOkCancelForm.reset();
    PelkPickUpForm.reset();
    PelkTradeAnsForm.reset();
    PelkRegraterForm.reset();
    DZ_Fight.reset();
    HomeLayout.reset();
  }
  void Send(uint8_t Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  void List(uint16_t Map, const std::vector<std::string>& Records) { Send(188, PlotListBody(Map, Records)); }
  ReceiveTable Table;
};

// The house map is 23001, or 24001 for towns, plus 100 per map and 2 per plot after the first. Map
// 22006 plot 22 gives 24001 + 600 + 42 = 24643. Plot numbers 0 and 30 lie outside the map and fall
// back to plot 1.
TEST(HouseMaps, PlotAndHouseMapNumbers) {
  struct Case {
    uint16_t Map;
    uint8_t Plot;
    uint16_t House;
  } cases[] = {{21000, 1, 23001}, {22006, 22, 24643}, {21000, 0, 23001}, {21000, 30, 23001}, {21009, 23, 23945}};
  for (const Case& c : cases) EXPECT_EQ(Tpelk_homeHandle::HouseMapOf(c.Map, c.Plot), c.House) << c.Map << "/" << int(c.Plot);
  Tpelk_homeHandle home;
  // Going back, the even second-floor number leads to the same plot as the odd number before it:
  // 24644 and 24643 both mean plot 22.
  home.SetHouseFromMap(24644);
  EXPECT_EQ(home.FTownMap, 22006);
  EXPECT_EQ(home.FPlotNo, 22);
  home.SetHouseFromMap(23002);
  EXPECT_EQ(home.FTownMap, 21000);
  EXPECT_EQ(home.FPlotNo, 1);
  // Rows 185 and 273 start the first town map and the ninth village map.
  EXPECT_EQ(PlotTableRow(185).TownMap, 22000);
  // The table mixes the map kinds: eight villages of 23 plots fill 184 rows and four towns of 22
  // fill the next 88, so the ninth village starts at 273. The last two villages and three towns
  // take the remaining 112 rows up to 384.
  EXPECT_EQ(PlotTableRow(273).TownMap, 21008);
  EXPECT_EQ(PlotTableRow(384).PlotNo, 22);
}

TEST_F(HousePlots, LeavingAHouseTakesTheDoorOfItsPlot) {
  List(21000, {PlotRecord(1001, 7, 8)});
  Tpelk_homeHandle& home = *HomeHandle;
  // The second-floor map must leave door point and direction untouched, which the zeros of the
  // fresh handler show.
  home.PrepareLeaveHouse(23014);  // an even map: the second floor
  EXPECT_EQ(home.FDoorX, 0);
  EXPECT_EQ(home.FLeaveDirection, 0);
  home.PrepareLeaveHouse(23013);
  EXPECT_EQ(home.FDoorX, 214);
  EXPECT_EQ(home.FDoorY, 689);
  EXPECT_EQ(home.FLeaveDirection, 2);
  // Plot 7 has the first-floor map 23001 + 6 * 2 = 23013. HasHouseMap matches that number and not
  // the second floor's 23014.
  EXPECT_TRUE(home.HasHouseMap(23013));
  EXPECT_FALSE(home.HasHouseMap(23014));
}

TEST_F(HousePlots, APressOnAFreePlotAsksForTheOwnPlotsAndOpensTheBuyDialog) {
  Sent();
  // The clickable area includes its left and top edges but not its right and bottom ones, so x
  // 3060 and y 180 already count as outside while 2950, 150 hits.
  HomeHandle->HitTestPlot(3060, 150);  // the right edge of plot 1 misses
  EXPECT_EQ(HomeHandle->FPlotHit, 0);
  HomeHandle->HitTestPlot(2950, 180);  // and so does its bottom edge
  EXPECT_EQ(HomeHandle->FPlotHit, 0);
  SceneCtrl->FMapNo = 22000;  // plot 1 of village maps lies elsewhere on a town
  HomeHandle->HitTestPlot(2950, 150);
  EXPECT_EQ(HomeHandle->FPlotHit, 0);
  SceneCtrl->FMapNo = 21000;
  HomeHandle->HitTestPlot(2950, 150);
  EXPECT_EQ(HomeHandle->FPlotHit, 1);
  EXPECT_EQ(HomeHandle->FClickedIndex, 1);
  // The press itself sends the request for the own plots, before anything is confirmed in the
  // dialog, because the dialog's limit is checked against those rows.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9E 18"});
  ASSERT_TRUE(PelkOkCancelForm);
  EXPECT_EQ(PelkOkCancelForm->FMode, 0);
}

// Exactly 1000000 is enough and 999999 is not, so the price test is "less than". The request holds
// the map in little-endian order, 08 52 for 0x5208 = 21000, and then plot 1. Three own plots
// refuse the purchase even with money to spare.
TEST_F(HousePlots, TheBuyDialogSendsWithTheLandPriceAndRefusesAFourthPlot) {
  struct Case {
    uint32_t Money;
    int OwnPlots;
    std::vector<std::string> Requests;
    const char* Notice;
  } cases[] = {
      {1000000, 0, {"9E 01 08 52 01"}, nullptr},
      {999999, 0, {}, "你的金钱不足, 购买失败"},
      {5000000, 3, {}, "你所拥有的空地数量已满(最多3栋) 无法再购买任何空地"},
  };
  for (const Case& c : cases) {
    OwnRole->FMoney = c.Money;
    // A row counts as owned when its PlotNo is not 0. The three rows are rewritten for each case,
    // so plots set by an earlier case can't leak into a later one.
    for (int i = 0; i < 3; ++i) HomeHandle->FOwnPlots[size_t(i)].PlotNo = i < c.OwnPlots ? 4 : 0;
    HomeHandle->HitTestPlot(2950, 150);
    Sent();
    TakeNotices();
    ASSERT_TRUE(PelkOkCancelForm);
    PelkOkCancelForm->OnOk();
    // Closing a window is finished by the window manager's queues, so they must be flushed before
    // the check that the dialog is gone.
    MenuHandler->FlushQueues();
    EXPECT_FALSE(PelkOkCancelForm) << "the buy dialog closes in every case";
    EXPECT_EQ(Sent(), c.Requests);
    EXPECT_EQ(TakeNotices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{});
  }
}

TEST_F(HousePlots, AnOwnedEmptyPlotOpensTheLandMenuAnotherOwnersGivesANotice) {
  // Owner 1001 is the fixture's own character and 2002 a stranger. Both plots have style 0, so the
  // owner alone decides between menu and notice.
  List(21000, {PlotRecord(1001, 1, 0), PlotRecord(2002, 2, 0)});
  HomeHandle->HitTestPlot(2950, 150);
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(HomeHandle->FMenuKind, 5);
  TakeNotices();
  HomeHandle->HitTestPlot(900, 150);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("此空地不属于你的")});
}

TEST_F(HousePlots, PlotListFillsRecordsAndSceneElements) {
  List(21000, {PlotRecord(1001, 5, 3, 2, 1, 2, "ABC"), PlotRecord(2002, 2, 0, 2), PlotRecord(3003, 99, 4)});
  const std::vector<Rpelk_EmptySpace>& plots = HomeHandle->FPlots;
  // The record for plot 99 is stored as well; a number outside the plot table costs it the label
  // position, not its row.
  ASSERT_EQ(plots.size(), 3u);
  // Plot 5 gives 23001 + 4 * 2 = 23009. The handler works this out while storing the record.
  EXPECT_EQ(plots[0].FloorMap[0], 23009);
  EXPECT_EQ(plots[0].Signboard, "ABC");
  EXPECT_EQ(plots[0].SignX, 2305);
  EXPECT_EQ(plots[0].SignY, 513);
  EXPECT_EQ(plots[1].NameX, 870);
  // A plot outside the map's table gets no label.
  EXPECT_EQ(plots[2].SignX, 0);
  // This is a reference to the stage's list, so the checks after the second List read the
  // refreshed elements.
  const std::vector<int32_t>& e = StageCtrl->FPlotElements;
  ASSERT_EQ(e.size(), 100u);
  // An element number is the map times 100 plus a hundreds group plus the style: 2100000 + 3 for
  // the house and 2100000 + 600 + 3 for its door. Elements at rest hold 5 or 2, and 3000000 on top
  // hides a picture.
  EXPECT_EQ(e[20], 2100003);
  EXPECT_EQ(e[21], 2100603);
  EXPECT_EQ(e[27], 21032);
  EXPECT_EQ(e[1], 2100200 + 3000000) << "an empty plot hides its house";
  EXPECT_EQ(e[4], 2100600) << "its door shows with door byte 2";
  EXPECT_EQ(e[2], 2);
  EXPECT_EQ(e[0], 5);
  // An empty list empties the records and resets the village's elements.
  List(21000, {});
  EXPECT_TRUE(HomeHandle->FPlots.empty());
  EXPECT_EQ(e[20], 5);
  EXPECT_EQ(e[99], 2);
}

TEST_F(HousePlots, TownPlotThirteenShowsItsFixedPictures) {
  SceneCtrl->FMapNo = 22001;
  List(22001, {PlotRecord(1, 13, 17, 2), PlotRecord(1, 4, 14, 2), PlotRecord(1, 15, 12, 1)});
  const std::vector<int32_t>& e = StageCtrl->FPlotElements;
  ASSERT_EQ(e.size(), 87u);
  // The last two digits expected here are the style less 11: 17 gives 06, 14 gives 03 and 12 gives
  // 01. The numbers begin with 22000 although the map is 22001, unlike the village elements, which
  // begin with their own map.
  EXPECT_EQ(e[1], 2200806);
  EXPECT_EQ(e[4], 2200606);
  EXPECT_EQ(e[22], 2200003);
  EXPECT_EQ(e[24], 2200603);
  EXPECT_EQ(e[15], 2200701);
  EXPECT_EQ(e[17], 5) << "door byte 1 hides only the door";
}

TEST_F(HousePlots, PlotListLimitsAndTheSignboardField) {
  std::vector<std::string> many(256, PlotRecord(5, 1, 1));
  // 256 records are refused as a whole. The list was empty before, so a single stored row would
  // show that parsing had begun to store before it checked the size.
  EXPECT_ANY_THROW(List(21000, many));
  EXPECT_TRUE(HomeHandle->FPlots.empty()) << "nothing is stored";
  // A length byte past the 16-byte field reads 16 bytes.
  List(21000, {PlotRecord(5, 1, 1, 0, 0, 0, std::string(16, 'x'), 200)});
  EXPECT_EQ(HomeHandle->FPlots[0].Signboard, std::string(16, 'x'));
}

TEST_F(HousePlots, OnePlotRecordAddsUpdatesAndRemoves) {
  List(21000, {PlotRecord(7, 3, 1), PlotRecord(8, 4, 1), PlotRecord(9, 6, 1)});
  // Sends a single plot record, which is matched by plot number: a new plot is appended, a known
  // one is updated in place, and owner 0 removes it.
  const auto one = [&](const std::string& r) { Send(188, PlotRecordBody(21000, r)); };
  one(PlotRecord(1001, 1, 0, 0, 0, 0, "XAB"));
  ASSERT_EQ(HomeHandle->FPlots.size(), 4u);
  EXPECT_EQ(HomeHandle->FPlots[3].Signboard, "AB") << "a new record loses its first character";
  EXPECT_EQ(HomeHandle->FPlots[3].NameX, 2900);
  // The same signboard bytes now arrive as an update and keep their first character. The style
  // going from 0 to 2 also redraws the plot: 2100000 + 200 + 2.
  one(PlotRecord(1001, 1, 2, 0, 0, 0, "XAB"));
  EXPECT_EQ(HomeHandle->FPlots[3].Signboard, "XAB");
  EXPECT_EQ(StageCtrl->FPlotElements[0], 2100202);
  // Removal keeps the order of the rows left: 3, 6, 1.
  one(PlotRecord(0, 4, 0));
  ASSERT_EQ(HomeHandle->FPlots.size(), 3u);
  EXPECT_EQ(HomeHandle->FPlots[0].PlotNo, 3);
  EXPECT_EQ(HomeHandle->FPlots[1].PlotNo, 6);
  EXPECT_EQ(HomeHandle->FPlots[2].PlotNo, 1);
  // Owner 0 for a plot that has no row changes nothing.
  one(PlotRecord(0, 20, 0));
  EXPECT_EQ(HomeHandle->FPlots.size(), 3u);
  // A body shorter than the 30-byte record must throw instead of being read as a partial plot.
  EXPECT_ANY_THROW(Send(188, std::string(1, char(34)) + Le16(21000) + "short"));
}

// Each case starts from 2000000, so the expected money tells a replaced sum from an added or
// ignored one. A purchase sets the purse to 500000, a failed one ignores its sum of 5, and rent
// adds 300.
TEST_F(HousePlots, LandAndHouseMessages) {
  struct Case {
    const char* Name;
    std::string Body;
    uint32_t Money;
    std::vector<std::string> Notices;
  } cases[] = {
      {"bought", std::string("\x01") + Le16(21000) + '\0' + '\x01' + Le32(500000), 500000, {"此空地已经被你买起来了"}},
      {"not bought", std::string("\x01") + Le16(21000) + '\0' + '\x02' + Le32(5), 2000000, {"买地失败"}},
      {"money with its top bit", std::string("\x01") + Le16(21000) + '\0' + '\x01' + Le32(0x80000000u), 2000000, {}},
      {"rent added", std::string("\x0C") + Le32(1) + Le32(300) + '\x01', 2000300, {"租贷人已同意 此房屋已租贷成功"}},
      {"sign kind 7", std::string("\x09") + Le16(21000) + '\x07', 2000000, {""}},
      {"house sale refused", std::string("\x03") + Le16(21000) + '\x02', 2000000, {"此屋出租中...... 交易失败"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OwnRole->FMoney = 2000000;
    TakeNotices();
    // A refused body may throw, as the sum with its top bit set can. The exception is swallowed
    // here because the test judges what is left behind: money and notices.
    try {
      Send(188, c.Body);
    } catch (...) {
    }
    EXPECT_EQ(OwnRole->FMoney, c.Money);
    std::vector<std::string> expected;
    for (const std::string& n : c.Notices) expected.push_back(GB(n.c_str()));
    EXPECT_EQ(TakeNotices(), expected);
  }
  // A sum past 32 bits is refused.
  OwnRole->FMoney = 0xFFFFFF00u;
  // The purse has room for 255 more. Adding 0x1000 would wrap it round to 0xF00, or 3840, so the
  // message must fail and leave the money alone.
  EXPECT_ANY_THROW(Send(188, std::string("\x0C") + Le32(1) + Le32(0x1000) + '\x01'));
  EXPECT_EQ(OwnRole->FMoney, 0xFFFFFF00u);
}

// 188/42: a paid night's rest answers the server and rests as at an inn;
// too little money only sets the money.
TEST_F(HousePlots, ARestOvernightStartsTheInnRestAndAnswers) {
  // These flags are globals, cleared here so the checks start from zero and again at the end so no
  // later test finds a rest running.
  InnRestStarted = InnRestRunning = 0;
  Send(188, std::string("\x2A\x02") + Le32(40));
  EXPECT_EQ(OwnRole->FMoney, 40u);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("钱不够休息失败")});
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(InnRestStarted, 0);
  // The sum is the purse after payment, and it is set rather than subtracted: 1500 in the message
  // leaves exactly 1500.
  Send(188, std::string("\x2A\x01") + Le32(1500));
  EXPECT_EQ(OwnRole->FMoney, 1500u);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("过夜休息...")});
  EXPECT_EQ(Sent(), std::vector<std::string>{"57 04"});
  EXPECT_EQ(InnRestStarted, 1);
  EXPECT_EQ(InnRestRunning, 1);
  InnRestStarted = InnRestRunning = 0;
}

TEST_F(HousePlots, LoanPeriodsAreKeptWhateverTheResult) {
  // The byte before the last is the result, 2, and the last the periods left, 4. The periods are
  // stored without regard to the result.
  Send(188, std::string("\x0E") + Le16(21000) + '\x02' + '\x04');
  EXPECT_EQ(HomeHandle->FLoanLeft, 4);
}

TEST_F(HousePlots, RemindersStartWithThePlaceName) {
  Send(187, std::string("\x0E") + Le16(21000) + '\x05' + '\x03');
  // Map 1201 is neither village nor town, so GetVillageTownName leaves the name empty and the
  // notice begins with the plot number.
  Send(187, std::string("\x0E") + Le16(1201) + '\x05' + '\x03');
  const std::string tail = GB(" 腹  此地请赶快缴交地税, 还剩3 天到期");
  std::string name;
  GetVillageTownName(21000, name);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{name + "5" + tail, "5" + tail}));
}

TEST_F(HousePlots, OwnHousesFillSixRowsAndTheMenu) {
  // An own-house entry has four bytes: map, plot and a last byte that is 0 for no house. The
  // handler has six rows, so the seventh entry throws after the first six are stored and before
  // the menu opens.
  std::string seven = "\x1F";
  for (int i = 0; i < 7; ++i) seven += Le16(21000) + char(i + 1) + char(1);
  EXPECT_ANY_THROW(Send(188, seven));
  EXPECT_EQ(HomeHandle->FOwnPlots[5].PlotNo, 6);
  EXPECT_FALSE(PelkPickUpForm) << "stopped before the menu";
  // Without houses the menu goes; the notice only for the tax command.
  TakeNotices();
  // An entry whose last byte is 0 isn't a house, so this list counts as empty.
  Send(188, std::string("\x1F") + Le16(21000) + '\x02' + '\x00');
  EXPECT_FALSE(PelkPickUpForm);
  EXPECT_TRUE(TakeNotices().empty());
  HomeHandle->FTaxMenuPending = 1;
  // With the tax command pending, an empty list explains itself with a notice and clears the flag,
  // so a later list stays silent.
  Send(188, "\x1F");
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("目前你没有任何房子 无法使用此指令")});
  EXPECT_EQ(HomeHandle->FTaxMenuPending, 0);
  HomeHandle->FTaxMenuPending = 1;
  Send(188, std::string("\x1F") + Le16(21000) + '\x02' + '\x03');
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(PelkPickUpForm->HouseCount, 1);
  EXPECT_EQ(HomeHandle->FMenuKind, 4);
}

}  // namespace

namespace {

TEST_F(HousePlots, AHouseSoldToTheSystemReleasesTheAttributesWindow) {
  HomeAttForm = std::make_unique<Tpelk_homeAttForm>();
  const Tpelk_homeAttForm* window = HomeAttForm.get();
  // The weak token expires when the window is really destroyed, which a raw pointer could not
  // tell.
  const std::weak_ptr<const void> life = window->LifeToken();
  // Counted before the window is added, so the same count at the end proves that the manager
  // dropped its entry.
  const int32_t forms = MenuHandler->FForms.Count();
  MenuHandler->AddForm(HomeAttForm.get());
  Send(188, HouseBody(3, Le16(21000) + '\x01'));
  ASSERT_FALSE(life.expired()) << "a refusal keeps the window";
  EXPECT_EQ(HomeAttForm.get(), window);
  // Result 0 is the sale. Of the three sums that follow, the last one becomes the player's money.
  Send(188, HouseBody(3, Le16(21000) + '\x00' + Le32(100) + Le32(200) + Le32(700000)));
  EXPECT_EQ(OwnRole->FMoney, 700000u);
  EXPECT_FALSE(HomeAttForm);
  MenuHandler->FlushQueues();
  EXPECT_TRUE(life.expired());
  EXPECT_EQ(MenuHandler->FForms.Count(), forms) << "the window manager lets go of it too";
}

}  // namespace

namespace {

TEST_F(HousePlots, FurnitureMenuByKindAndTheOfflineOwnersHoverLabel) {
  // The layout in use is changed through a reference, because OpenFurnitureMenu reads the kinds
  // from there.
  auto& layout = HomeBuildings->StoredLayouts[size_t(HomeBuildings->CurrentLayout)];
  layout[0].Kind = 40;
  layout[1].Kind = 29;
  layout[2].Kind = 300;
  HomeHandle->OpenFurnitureMenu(0);  // category 10 opens nothing
  EXPECT_FALSE(PelkInPutForm);
  EXPECT_FALSE(PelkPickUpForm);
  HomeHandle->OpenFurnitureMenu(1);  // category 8: the usage price
  EXPECT_EQ(HomeHandle->FInputMode, 6);
  // The slot is kept counting from 1, so layout slot 1 is stored as 2.
  EXPECT_EQ(HomeHandle->FFurnitureSlot, 2);
  EXPECT_TRUE(PelkInPutForm);
  HomeHandle->OpenFurnitureMenu(2);  // a kind past 255 does nothing
  // Slot 2 would have been stored as 3; the unchanged 2 shows that the call stopped before noting
  // it.
  EXPECT_EQ(HomeHandle->FFurnitureSlot, 2);
  // The fixture's destructor does not release this window, so the test has to.
  PelkInPutForm.reset();

  List(21000, {PlotRecord(424242, 5, 3), PlotRecord(434343, 6, 0)});
  HomeHandle->FHoverHouseMap = 23009;
  HomeHandle->DrawHoverLabel();
  EXPECT_EQ(HomeHandle->FPlots[0].OwnerName, GB("主人不在家"));
  // A name is planted first, so that its clearing can be seen. Map 23011 is plot 6, which has
  // style 0.
  HomeHandle->FPlots[1].OwnerName = "old";
  HomeHandle->FHoverHouseMap = 23011;
  HomeHandle->DrawHoverLabel();
  EXPECT_EQ(HomeHandle->FPlots[1].OwnerName, "") << "offline owners of land show only the address";
}

}  // namespace

namespace {

TEST_F(HousePlots, OffersAreLostDuringABattle) {
  const std::string rental = HouseBody(11, Le16(21000) + Le32(2002) + Le32(50000));
  const std::string sale = HouseBody(35, Le16(21000) + '\x04' + Le32(2002) + Le32(70000));
  DZ_Fight = std::make_unique<TDZ_Fight>();
  // A marker value: if an offer got through during the battle, it would overwrite the 7.
  HomeHandle->FOfferKind = 7;
  Send(188, rental);
  Send(188, sale);
  EXPECT_FALSE(PelkTradeAnsForm);
  EXPECT_EQ(HomeHandle->FOfferKind, 7);
  DZ_Fight.reset();
  // The very same body opens the window once the battle is gone, so it was the battle that stopped
  // it and not the content.
  Send(188, sale);
  ASSERT_TRUE(PelkTradeAnsForm);
  EXPECT_EQ(HomeHandle->FOfferKind, 1);
  EXPECT_EQ(PelkTradeAnsForm->OfferPlot, 4);
  EXPECT_EQ(PelkTradeAnsForm->OfferPrice, 70000);
}

TEST_F(HousePlots, ASaleToTheBuyingStallClosesTheStall) {
  PelkRegraterForm = std::make_unique<Tpelk_RegraterForm>();
  MenuHandler->AddForm(PelkRegraterForm.get());
  HomeHandle->FItemWindow = 2;
  HomeHandle->FConfirmMode = 3;
  HomeHandle->FWantedSlot = 5;
  OpenHouseConfirm();
  Sent();
  PelkOkCancelForm->OnOk();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(PelkOkCancelForm);
  EXPECT_FALSE(PelkRegraterForm);
  EXPECT_EQ(HomeHandle->FItemWindow, 1);
  // The sale names the wanted slot, 5, and goes out before the message that leaves the stall.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9E 13 05", "9E 1D"}));
}

TEST_F(HousePlots, WithdrawingSaleGoodsNeedsLoadBelowTheMaximumAndFreeSlots) {
  constexpr uint16_t goods = 48001, filler = 48002;
  Give(goods);
  // This weight counts twice: 10 for the piece already carried and 10 for the piece being
  // withdrawn, which has the same code.
  ItemTable[ItemCodeMap[goods]].Weight = 10;  // the load carried: 10
  HomeHandle->FConfirmMode = 5;
  // 48001 does not fit a signed 16-bit field and is kept as -17535; casting back to uint16_t gives
  // the code again.
  HomeHandle->FSaleItem = int16_t(goods);
  HomeHandle->FSaleSlot = 3;
  struct Case {
    uint16_t MaxLoad;
    int32_t Filler;
    bool Sends;
  } cases[] = {
      {20, 0, false},    // 10 + 10 reaches the maximum exactly
      {21, 0, true},     // below it
      {900, 298, true},  // 299 slots used
      {900, 299, false}, // 300 slots used
  };
  int32_t given = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.MaxLoad * 1000 + c.Filler);
    OwnRole->FLoadBonus = c.MaxLoad;
    // Give adds to what the bag holds, so only the difference is given. The cases must therefore
    // keep Filler from falling.
    if (c.Filler > given) Give(filler, c.Filler - given);
    given = c.Filler;
    ASSERT_EQ(OwnRole->CountUsedSlots(0), 1 + c.Filler);
    OpenHouseConfirm();
    Sent();
    TakeNotices();
    PelkOkCancelForm->OnOk();
    MenuHandler->FlushQueues();
    EXPECT_EQ(Sent(), c.Sends ? std::vector<std::string>{"9E 16 03"} : std::vector<std::string>{});
    EXPECT_EQ(TakeNotices(), c.Sends ? std::vector<std::string>{} : std::vector<std::string>{GB("空间或负重不足")});
    EXPECT_EQ(bool(PelkOkCancelForm), !c.Sends) << "a refusal keeps the window";
    // A refusal leaves the window open, so it is closed here for the next case to open its own.
    if (PelkOkCancelForm) PelkOkCancelForm->Close();
    MenuHandler->FlushQueues();
  }
}

}  // namespace

namespace {

TEST_F(HousePlots, AnOwnerlessRecordOnAnEmptyListLeavesThePlotForSale) {
  List(21000, {});
  // Owner 0 normally removes a row, and here there is none to remove. Storing the record instead
  // would make the plot look owned, and the press below would no longer offer it for sale.
  Send(188, PlotRecordBody(21000, PlotRecord(0, 4, 0)));
  EXPECT_TRUE(HomeHandle->FPlots.empty()) << "no sold label for a plot without an owner";
  Sent();
  HomeHandle->HitTestPlot(1800, 420);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9E 18"});
  EXPECT_TRUE(PelkOkCancelForm) << "the plot can still be bought";
  EXPECT_TRUE(TakeNotices().empty());
}

}  // namespace
