// Riding the public vehicles: the ticket window, the boarding window and its
// ticket choice, the checks of a press on a vehicle, the alight question and
// request, the timetable and the ferry passenger's panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "testkit/cart_files.h"
#include "testkit/harbour_fixture.h"
#include "testkit/own_man.h"
#include "testkit/scoped_item_table.h"
#include "testkit/wire_frames.h"
#include "travel/carts.h"
#include "travel/service_windows.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

using Strings = std::vector<std::string>;
// In the frames below this id appears as E8 03 00 00, its four bytes with the lowest first.
constexpr int32_t RiderId = 1000;

// Station 1 docks route 1 at (1000, 800), station 10 at (2400, 800); route
// 5's home pier 14 at (500, 500).
TCartStationRecord RideStation(uint16_t Code, uint16_t X, uint16_t Y = 800) {
  TCartStationRecord s;
  s.Code = Code;
  // Both dock entries are the same point, so a vehicle stands at one place whichever entry is
  // used. The alight points lie 20 pixels left and 60 below it.
  s.DockX[0] = X, s.DockY[0] = Y, s.DockX[1] = X, s.DockY[1] = Y;
  s.AlightX[0] = uint16_t(X - 20), s.AlightY[0] = uint16_t(Y + 60);
  s.AlightX[1] = uint16_t(X - 20), s.AlightY[1] = uint16_t(Y + 60);
  return s;
}

TCartRouteRecord RideRoute(std::vector<uint16_t> Stops) {
  TCartRouteRecord r;
  // Stop k gets the pair 60k and 60k + 10, so the third stop has 120 and 130.
  for (size_t k = 0; k < Stops.size(); ++k) r.Stops.push_back({Stops[k], 60 * int32_t(k), 60 * int32_t(k) + 10});
  return r;
}

// A bag-3 slot holding Code with its word and charges.
void CarryPiece(uint16_t Code, uint16_t Word = 0, uint8_t Charges = 1) {
  // FBagTop[2] belongs to FBag3 and is the next slot to fill; tests empty the bag by setting it to
  // 0.
  TBagSlot& slot = OwnRole->FBag3[OwnRole->FBagTop[2]++];
  // Wipes what an earlier case left in the slot.
  slot = TBagSlot{};
  slot.ItemId = int16_t(Code);
  slot.Durability = Word;
  slot.Charges = Charges;
  slot.Present = 1;
  OwnRole->FBagItemCount[2] += 1;
}

// The ticket word: from position, persons and to position.
uint16_t TicketWordOf(int32_t From, int32_t Persons, int32_t To) { return uint16_t(From << 3 | Persons << 8 | To << 11); }

// Gives each test an own role with id 1000, small route files, a cart manager and priced tickets.
// No vehicle exists until a message announces one, which Docked does. The windows are globals, so
// tests open them through the helpers and TearDown clears whatever remains.
class CartRiding : public HarbourFixture {
protected:
  void SetUp() override {
    HarbourFixture::SetUp();
    // Messages that name rider 1000 have to match the own role for its seat and vehicle to change.
    OwnRole->FId = RiderId;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    PutOwnMan(1000, 1000, 900, RiderId);
    // The files are written before the manager is made, so the routes are in place when it needs
    // them. Route 1 has station 2 at position 3 and ends where it began, at station 1.
    WriteCartFiles({RideStation(1, 1000), RideStation(10, 2400), RideStation(14, 500, 500)},
                   {RideRoute({1, 10, 2, 3, 18, 4, 19, 5, 17, 1}), RideRoute({1}), RideRoute({4}), RideRoute({4}), RideRoute({14, 16, 14})},
                   {});
    CartManager = std::make_unique<TDorv_CartManager>();
    CreateCartButtons();
    for (int32_t route = 1; route <= 6; ++route) SetTicketPrice(route, 100);
    // The passes are bag-3 goods like the tickets.
    for (uint16_t pass = 38101; pass <= 38105; ++pass) {
      // Passes take rows 210 to 214, clear of the ticket rows 201 to 206.
      const uint16_t row = uint16_t(pass - 38101 + 210);
      ItemTable[row].Code = pass;
      ItemTable[row].Kind = 20;
      ItemCodeMap[pass] = row;
    }
  }
  void TearDown() override {
    // Windows still open after a test must leave the handler before the resets below free them.
    for (auto* window : {static_cast<Twb_GrBasic*>(Dorv_CartTicket.get()), static_cast<Twb_GrBasic*>(Dorv_CartGoal.get()),
                         static_cast<Twb_GrBasic*>(Dorv_CartSchedule.get()), static_cast<Twb_GrBasic*>(BoatMenuTemp.get())})
      if (window) MenuHandler->RemoveForm(window);
    // Queued work is run off while the managers and the scene still exist.
    MenuHandler->FlushQueues();
    Dorv_CartTicket.reset();
    Dorv_CartGoal.reset();
    Dorv_CartSchedule.reset();
    BoatMenuTemp.reset();
    CartManager.reset();
    CartSwitchButton.reset();
    CartLeaveButton.reset();
    GroupManager.reset();
    wb_Mans.reset();
    MapCtrl.reset();
    SceneCtrl.reset();
    HarbourFixture::TearDown();
  }
  // Route 3, for example, is item 38003 in row 203. The code map must be set too, since it leads
  // from an item code to its row.
  void SetTicketPrice(int32_t Route, int32_t Price) {
    const uint16_t row = uint16_t(200 + Route);
    ItemTable[row].Code = uint16_t(38000 + Route);
    ItemTable[row].Price = Price;
    ItemTable[row].Kind = 20;
    ItemCodeMap[38000 + Route] = row;
  }
  // The ticket office of a station, as the scene opens it.
  TDorv_CartTicket& Office(int32_t Station) {
    Dorv_CartTicket = std::make_unique<TDorv_CartTicket>();
    // The window is registered before Open, in the same order as the other windows here.
    MenuHandler->AddForm(Dorv_CartTicket.get());
    Dorv_CartTicket->Open(Station);
    return *Dorv_CartTicket;
  }
  // Row Row of a list pop-up pressed after its drop button opened it.
  template <class Pop>
  void Pick(Twb_Button* Drop, Pop& List, int32_t Row) {
    Drop->OnClick(0);
    // The pop-up becomes visible only with this tick, so the check and the click have to come
    // after it.
    H.Tick();
    ASSERT_TRUE(List.FVisible);
    // Rows are 20 pixels apart from 10 below the top, and the extra 5 lands inside the band. The
    // list is not scrolled, so Row counts from the first row in view.
    Click(List.FLeft + 40, List.FTop + 10 + 20 * Row + 5);
  }
  // A vehicle announced docked at its first stop, the own man within reach.
  TDorv_Cart& Docked(int32_t Id) {
    // The id goes out as two bytes, low byte first: vehicle 103 gives 01 67 00 01 00.
    CartManager->HandleMessage(Hex("01") + WordBytes(Id) + Hex("01 00"));
    return *CartManager->GetCart(CartManager->IndexOfCart(Id));
  }
  static std::string WordBytes(int32_t Value) { return std::string{char(Value & 255), char(Value >> 8)}; }
  static void TakeSeats(TDorv_Cart& Cart, int32_t Count) {
    // Seats count from 1, and the ids from 5001 up belong to neither the own role nor a team
    // member used here.
    for (int32_t seat = 1; seat <= Count; ++seat) Cart.FSeats[seat] = 5000 + seat;
  }

  ScopedItemTable FItems;
};

// --- The ticket window --------------------------------------------------------------

TEST_F(CartRiding, TheOfficeListsTheRoutesOfItsStationAndTheirStops) {
  // The destinations are the stops after the station's own position. Station 1 opens route 1 of
  // ten stops and gets nine, while station 2 at position 3 gets seven. Carriage offices offer two
  // choices of persons and piers one.
  struct Case {
    int32_t Station;
    std::vector<int32_t> Routes;
    size_t Destinations, Persons;
    int32_t LastDestination;
  } cases[] = {{1, {1, 2, 3, 4}, 9, 2, 1}, {2, {1, 2}, 7, 2, 1}, {14, {5, 6}, 2, 1, 14},
               {15, {6}, 1, 1, 14},        {16, {5}, 1, 1, 14}};
  for (const Case& c : cases) {
    TDorv_CartTicket& w = Office(c.Station);
    Strings names;
    for (int32_t route : c.Routes) names.push_back(CartRouteName(route));
    EXPECT_EQ(w.FRoutePop->FRows, names) << c.Station;
    Pick(w.FRouteDrop, *w.FRoutePop, 0);
    // The result is a route number, not a row: the first row at station 14 is route 5.
    EXPECT_EQ(w.ChosenRoute(), c.Routes[0]);
    ASSERT_EQ(w.FDestinations.size(), c.Destinations) << c.Station;
    EXPECT_EQ(w.FDestinations.back(), CartStationName(c.LastDestination));
    EXPECT_EQ(w.FPersonsPop->FRows.size(), c.Persons) << c.Station;
    w.Cancel();
    // The cancelled window is gone only after the handler's tick.
    H.Tick();
    EXPECT_FALSE(Dorv_CartTicket);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CartRiding, AGroupTicketCostsSevenTimesTheRowsAndMoneyEqualToItIsEnough) {
  TDorv_CartTicket& w = Office(1);
  // Destination row 2 is position 4, three stretches from position 1. With the group choice the
  // price is 3 * 7 * 100 = 2100.
  Pick(w.FRouteDrop, *w.FRoutePop, 0);
  Pick(w.FDestinationDrop, *w.FDestinationPop, 2);
  Pick(w.FPersonsDrop, *w.FPersonsPop, 1);
  EXPECT_EQ(w.FPrice, 21 * 100);
  OwnRole->FMoney = 2100;
  w.FBuyButton->OnClick(0);
  // After 99 05 come route 1, from position 1, to position 4 and 7 persons.
  EXPECT_EQ(Sent(), Strings{Hex("99 05 01 01 04 07")});
  EXPECT_TRUE(Notices().empty());
  H.Tick();
  EXPECT_FALSE(Dorv_CartTicket) << "the window closes";
}

TEST_F(CartRiding, APurchaseIsRefusedForWhatIsMissing) {
  // A -1 leaves that choice unmade. The last case travels two stretches for 200 and holds 199, one
  // short.
  struct Case {
    int32_t Route, Destination, Persons;
    uint32_t Money;
    const char* Notice;
  } cases[] = {{-1, -1, -1, 5000, "请选择路线"}, {0, -1, 0, 5000, "请选择讫站"},
               {0, 0, -1, 5000, "请选择人数"},   {0, 1, 0, 199, "钱不够"}};
  for (const Case& c : cases) {
    TDorv_CartTicket& w = Office(1);
    if (c.Route >= 0) Pick(w.FRouteDrop, *w.FRoutePop, c.Route);
    if (c.Destination >= 0) Pick(w.FDestinationDrop, *w.FDestinationPop, c.Destination);
    if (c.Persons >= 0) Pick(w.FPersonsDrop, *w.FPersonsPop, c.Persons);
    OwnRole->FMoney = c.Money;
    w.Buy();
    EXPECT_EQ(Notices(), Strings{GB(c.Notice)});
    EXPECT_TRUE(Sent().empty()) << c.Notice;
    H.Tick();
    // A refused purchase closes the window as well, so each case opens a new one.
    EXPECT_FALSE(Dorv_CartTicket) << c.Notice;
  }
}

TEST_F(CartRiding, APriceBeyond32BitsIsAboveAnyMoney) {
  // 400,000,000 x 3 rows x 7 does not fit 32 bits; cut to them it would be
  // below the money.
  SetTicketPrice(1, 400000000);
  // The largest amount the money field can hold.
  OwnRole->FMoney = 0xFFFFFFFF;
  TDorv_CartTicket& w = Office(1);
  Pick(w.FRouteDrop, *w.FRoutePop, 0);
  Pick(w.FDestinationDrop, *w.FDestinationPop, 2);
  Pick(w.FPersonsDrop, *w.FPersonsPop, 1);
  // Cut to 32 bits the price would be 4,105,032,704, which is below the 4,294,967,295 held, and
  // the purchase would pass.
  EXPECT_EQ(w.FPrice, 8400000000LL);
  w.Buy();
  EXPECT_EQ(Notices(), Strings{GB("钱不够")});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CartRiding, ARouteTheStationDoesNotSellKeepsTheEarlierRoute) {
  TDorv_CartTicket& w = Office(8);
  Pick(w.FRouteDrop, *w.FRoutePop, 3);  // route 4
  // Copied, because the next pick could rebuild the window's own list.
  const Strings destinations = w.FDestinations;
  Pick(w.FRouteDrop, *w.FRoutePop, 0);  // route 1
  EXPECT_EQ(Notices(), Strings{GB("本站无售此路线的票")});
  ASSERT_TRUE(Dorv_CartTicket) << "the window stays";
  EXPECT_EQ(w.FDestinations, destinations);
  EXPECT_EQ(w.ChosenRoute(), 4);
  Pick(w.FDestinationDrop, *w.FDestinationPop, 0);
  Pick(w.FPersonsDrop, *w.FPersonsPop, 0);
  // One stretch for one person costs exactly this.
  OwnRole->FMoney = 100;
  w.Buy();
  // Station 8 is position 8 of route 4.
  EXPECT_EQ(Sent(), Strings{Hex("99 05 04 08 09 01")});
}

TEST_F(CartRiding, APressBelowTheLastRowChoosesNothing) {
  TDorv_CartTicket& w = Office(15);
  // Station 15 lists a single route, so row 1 is an empty band.
  Pick(w.FRouteDrop, *w.FRoutePop, 1);
  EXPECT_EQ(w.FRoutePop->FTag, -1);
  // Route 0 means that none is chosen.
  EXPECT_EQ(w.ChosenRoute(), 0);
}

// --- Boarding ---------------------------------------------------------------------------

TEST_F(CartRiding, TheBoardingWindowPicksTheTicketAndSendsTheRequest) {
  // Requests carry the vehicle (67 00), station 1, the item code, the ticket word and the charges.
  // A ticket from 1 to 10 for one person is 8 + 256 + 20480 = 0x5108, sent as 08 51. A pass has no
  // destination in its word, so the chosen position 3 follows it. A leader's request ends with the
  // ids of his team.
  struct Case {
    const char* Name;
    std::vector<int32_t> Team;  // leader first; empty: no team
    std::vector<std::pair<uint16_t, uint16_t>> Carried;
    std::string Request;  // empty: refused
  } cases[] = {
      {"alone", {}, {{38001, TicketWordOf(1, 1, 10)}}, "99 01 67 00 01 71 94 08 51 01"},
      {"the cheaper of two", {}, {{38001, TicketWordOf(1, 1, 10)}, {38001, TicketWordOf(1, 1, 3)}}, "99 01 67 00 01 71 94 08 19 01"},
      {"a group ticket alone", {}, {{38001, TicketWordOf(1, 7, 10)}}, ""},
      {"a member rides on a group ticket", {2000, RiderId}, {{38001, TicketWordOf(1, 7, 10)}}, "99 01 67 00 01 71 94 08 57 01"},
      {"passes: the last found", {}, {{38104, 0}, {38101, 0}}, "99 01 67 00 01 D8 94 00 00 01 03"},
      {"a leader names his team", {RiderId, 2000}, {{38001, TicketWordOf(1, 7, 10)}},
       "99 03 67 00 01 71 94 08 57 01 E8 03 00 00 D0 07 00 00"},
      {"a leader's single ticket", {RiderId, 2000}, {{38001, TicketWordOf(1, 1, 10)}}, ""},
      {"another route's ticket", {}, {{38002, TicketWordOf(1, 1, 10)}}, ""},
  };
  for (const Case& c : cases) {
    // Each case starts with an empty bag, or the tickets of the case before would be found.
    OwnRole->FBagTop[2] = 0;
    for (const auto& [code, word] : c.Carried) CarryPiece(code, word);
    if (!c.Team.empty()) PutTeam(c.Team[0], {c.Team[1]});
    Dorv_CartGoal = std::make_unique<TDorv_CartGoal>();
    MenuHandler->AddForm(Dorv_CartGoal.get());
    Dorv_CartGoal->Open(103, 1, 1);
    ASSERT_EQ(Dorv_CartGoal->FDestinations.size(), 9u);
    // Row 1 is position 3.
    Pick(Dorv_CartGoal->FDropButton, *Dorv_CartGoal->FPop, 1);
    Dorv_CartGoal->FOKButton->OnClick(0);
    const std::string expected = c.Request;
    // A case ends either in one request or in one notice, never in both.
    EXPECT_EQ(Sent(), expected.empty() ? Strings{} : Strings{Hex(expected.c_str())}) << c.Name;
    EXPECT_EQ(Notices(), expected.empty() ? Strings{GB("身上无符合的票")} : Strings{}) << c.Name;
    EXPECT_EQ(CartManager->FBoardingPending, expected.empty() ? 0 : 1) << c.Name;
    H.Tick();
    EXPECT_FALSE(Dorv_CartGoal);
    // No answer arrives in this test, so the flag is cleared by hand for the next case.
    CartManager->FBoardingPending = 0;
    if (GroupManager) GroupManager->Clear();
  }
}

TEST_F(CartRiding, APressOnADockedVehicleChecksSeatsReachAndTicket) {
  // The vehicle has 20 seats: 18 taken plus a team of three is 21 and refused, plus two is exactly
  // 20 and accepted. The dock lies at y 800, so an own y of 1300 is 500 pixels away, still in
  // reach, and 1301 is not.
  struct Case {
    const char* Name;
    int32_t Taken, TeamSize, OwnY;
    bool Ticket;
    const char* Notice;  // null: the boarding window opens
  } cases[] = {
      {"full", 20, 0, 900, true, "座位已满"},
      {"18 taken, a leader of three", 18, 3, 900, true, "座位已满"},
      {"18 taken, a leader of two", 18, 2, 900, true, nullptr},
      {"501 pixels", 0, 0, 1301, true, "距离太远无法上车"},
      {"500 pixels", 0, 0, 1300, true, nullptr},
      {"no ticket", 0, 0, 900, false, "身上无此路线的车票"},
  };
  for (const Case& c : cases) {
    // Removes the last case's vehicle with its taken seats; references to it must not be used
    // after this.
    CartManager->Clear();
    TDorv_Cart& cart = Docked(103);
    TakeSeats(cart, c.Taken);
    OwnMan()->PlaceAt(1000, c.OwnY, 0);
    OwnRole->FBagTop[2] = 0;
    // A pass serves as the ticket, so the check accepts more than route 1's own item.
    if (c.Ticket) CarryPiece(38102);
    if (c.TeamSize == 3) PutTeam(RiderId, {2000, 2001});
    if (c.TeamSize == 2) PutTeam(RiderId, {2000});
    cart.MapPress(0, 0);
    EXPECT_EQ(Notices(), c.Notice ? Strings{GB(c.Notice)} : Strings{}) << c.Name;
    EXPECT_EQ(Dorv_CartGoal != nullptr, c.Notice == nullptr) << c.Name;
    if (Dorv_CartGoal) {
      EXPECT_EQ(Dorv_CartGoal->FCartId, 103);
      // The window has to be gone before the next case, whose check reads the same global.
      Dorv_CartGoal->Cancel();
      H.Tick();
    }
    if (GroupManager) GroupManager->Clear();
  }
  // While a boarding request waits, a press does nothing.
  CartManager->FBoardingPending = 1;
  // The last case left the bag without a ticket, so a press that was not ignored would raise a
  // notice.
  CartManager->GetCart(0)->MapPress(0, 0);
  EXPECT_FALSE(Dorv_CartGoal);
  EXPECT_TRUE(Notices().empty());
}

// --- Riding and alighting -----------------------------------------------------------------

TEST_F(CartRiding, TheOwnVehicleAsksBeforeAlightingAndOpensItsInteriorOnTheWay) {
  TDorv_Cart& cart = Docked(103);
  // Message 04 seats riders: vehicle 103, station 1, then id 1000 on seat 3.
  CartManager->HandleMessage(Hex("04 67 00 01 E8 03 00 00 03"));
  ASSERT_EQ(OwnRole->FCartId, 103);
  // On the way: a press opens the interior with both buttons.
  CartManager->HandleMessage(Hex("03 67 00 01"));
  // The vehicle moves between the steps, so the own man is put back at its place to keep the
  // distance check out of the result.
  OwnMan()->PlaceAt(cart.FX, cart.FY, 0);
  cart.MapPress(0, 0);
  EXPECT_EQ(CartManager->FInsideView, 1);
  EXPECT_EQ(CartSwitchButton->FVisible, 1);
  EXPECT_EQ(CartLeaveButton->FVisible, 1);
  EXPECT_EQ(CartLeaveButton->FCaption, GB("下车"));
  // The alight button while moving.
  StageCtrl->LeaveCart();
  EXPECT_EQ(Notices(), Strings{GB("还未靠站请稍候")});
  // Docked at station 10 without riders getting off: the question, and OK
  // sends the request.
  CartManager->HandleMessage(Hex("02 67 00 0A"));
  // Reading the notices empties them, so those raised by the docking do not reach later checks.
  Notices();
  OwnMan()->PlaceAt(cart.FX, cart.FY, 0);
  cart.MapPress(0, 0);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要在此站下车？"));
  AnswerConfirm(true);
  // The request names vehicle 103, station 10 (0A) and the seat 3 given when boarding.
  EXPECT_EQ(Sent(), Strings{Hex("99 02 67 00 0A 03")});
  EXPECT_EQ(CartManager->FInsideView, 0);
}

TEST_F(CartRiding, ALeaderAlightsWithEveryMembersSeat) {
  Docked(103);
  PutTeam(RiderId, {2000, 2001});
  // Three pairs of id and seat: 1000 on 2, 2000 on 5 and 2001 on 9.
  CartManager->HandleMessage(Hex("04 67 00 01 E8 03 00 00 02 D0 07 00 00 05 D1 07 00 00 09"));
  CartManager->HandleMessage(Hex("02 67 00 0A"));
  CartManager->FInsideView = 1;
  StageCtrl->LeaveCart();
  AnswerConfirm(true);
  // The leader's own pair stands ahead of the list and again as its first entry, followed by the
  // members in team order.
  EXPECT_EQ(Sent(), Strings{Hex("99 04 67 00 0A E8 03 00 00 02 E8 03 00 00 02 D0 07 00 00 05 D1 07 00 00 09")});
}

// --- The timetable ---------------------------------------------------------------------------

TEST_F(CartRiding, TheTimetableWorksOutTheArrivals) {
  // The hour is set before Open because a pier works out its times there; a carriage station reads
  // it only when a cave route is chosen.
  const auto open = [](int32_t Station, int32_t Hour) -> TDorv_CartSchedule& {
    SceneCtrl->FDoubleHour = uint8_t(Hour);
    Dorv_CartSchedule = std::make_unique<TDorv_CartSchedule>();
    MenuHandler->AddForm(Dorv_CartSchedule.get());
    Dorv_CartSchedule->Open(Station);
    return *Dorv_CartSchedule;
  };
  const auto time = [](int32_t Hour, const char* Ke) { return CartTimeText(Hour, Ke, false); };
  // Before a choice: no rows, no note.
  TDorv_CartSchedule& before = open(2, 3);
  EXPECT_EQ(before.FRowCount, 0);
  EXPECT_TRUE(before.FNote.empty());
  // Nine departures for each of the two ring routes plus the two cave routes.
  EXPECT_EQ(before.FPop->FRows.size(), 20u);
  struct Case {
    // Row is the place in the drop-down list and Entry the stop counted from 0, so entry 9 is
    // position 10. Row 17 is route 2 leaving at 9, and its carry of 2 gives 11.
    int32_t Station, Hour, Row;
    size_t Entry;
    std::string Time;
    int32_t Highlight;
  } cases[] = {
      {2, 3, 0, 2, time(1, "2"), 3},    // route 1 at 丑: station 2 at position 3
      {2, 3, 0, 5, time(2, "0"), 3},    // position 6
      {2, 3, 0, 9, time(3, "1"), 3},    // position 10
      {2, 3, 17, 9, time(11, "2"), 8},  // route 2 at 酉 reaches 亥
      {4, 0, 19, 0, time(1, "2"), 1},   // route 3 in 子 leaves at 丑
      {4, 11, 19, 0, time(1, "2"), 1},  // in 亥 too
      {1, 11, 19, 0, time(10, "2"), 9}, // but at its earlier stations 戌
      {9, 4, 19, 0, time(3, "2"), 11},  // route 3 at station 9 in 辰: 卯
      {4, 4, 18, 4, time(4, "7"), 1},   // route 4: five stations in the first double-hour
      {4, 4, 19, 5, time(4, "0"), 1},   // route 3: six
  };
  for (const Case& c : cases) {
    TDorv_CartSchedule& w = open(c.Station, c.Hour);
    w.ListChosen(c.Row);
    ASSERT_GT(w.FTimeRows.size(), c.Entry);
    EXPECT_EQ(w.FTimeRows[c.Entry], c.Time) << c.Station << " " << c.Row << " " << c.Entry;
    EXPECT_EQ(w.FHighlight, c.Highlight) << c.Station << " " << c.Row;
  }
  // The ferries at the home pier in 戌: no blanks around the ke, a blank
  // third row; in 子 they leave at 丑.
  TDorv_CartSchedule& pier = open(14, 10);
  // At 10 only one sailing is left, so each time names a single ke.
  EXPECT_EQ(pier.FTimeRows, (Strings{GB("约 戌时0刻"), GB("约 戌时3刻"), ""}));
  EXPECT_EQ(pier.FHighlight, 1);
  EXPECT_EQ(open(14, 0).FTimeRows[0], GB("约 丑时0,4刻"));
  EXPECT_EQ(open(15, 5).FTimeRows[1], GB("约 巳时3,7刻"));
  // Twelve rows scroll: seven shown, line-down stops with the last in view.
  TDorv_CartSchedule& cave = open(4, 4);
  cave.ListChosen(18);
  EXPECT_EQ(cave.FShownRows, 7);
  // Eight presses are more than the five steps available, which shows that the limit holds.
  for (int32_t i = 0; i < 8; ++i) cave.FLineDownButton->OnClick(0);
  EXPECT_EQ(cave.FTopRow, 5);
  EXPECT_EQ(cave.FThumb->FTop, cave.FHeight - 50);
}

TEST_F(CartRiding, TheTimetableListPagesAndIgnoresEmptyBands) {
  Dorv_CartSchedule = std::make_unique<TDorv_CartSchedule>();
  MenuHandler->AddForm(Dorv_CartSchedule.get());
  Dorv_CartSchedule->Open(14);
  // The reference stays good through the second Open, which refills the same pop-up.
  TDorv_CartSchedulePop& pop = *Dorv_CartSchedule->FPop;
  // A pier has two rows, so the third band is empty.
  EXPECT_EQ(pop.RowAt(pop.FLeft + 20, pop.FTop + 10 + 18 * 2 + 5), -1);
  EXPECT_EQ(pop.RowAt(pop.FLeft + 20, pop.FTop + 10 + 18 + 5), 1);
  pop.PageDown();
  EXPECT_EQ(pop.FPage, 0);
  Dorv_CartSchedule->Open(1);
  // Twenty rows make two pages; the second and third presses must not go past page 1.
  pop.PageDown();
  pop.PageDown();
  pop.PageDown();
  EXPECT_EQ(pop.FPage, 1);
  // Band 9 on page 1 is row 10 + 9 = 19, the last one.
  EXPECT_EQ(pop.RowAt(pop.FLeft + 20, pop.FTop + 10 + 18 * 9 + 5), 19);
}

// --- The ferry passenger's panel --------------------------------------------------------------

TEST_F(CartRiding, AFerryPassengerHasThePassengerPanelUntilHeGetsOff) {
  CartManager->HandleMessage(Hex("01 F5 01 01 00"));
  // Seating the own role on ferry 501 (F5 01) is what creates the panel; the announcement before
  // it only adds the vehicle.
  CartManager->HandleMessage(Hex("04 F5 01 01 E8 03 00 00 01"));
  ASSERT_TRUE(BoatMenuTemp);
  EXPECT_TRUE(MenuHandler->IsRegistered(BoatMenuTemp.get()));
  // Its commands do nothing.
  for (int32_t n = 1; n <= 8; ++n) EXPECT_FALSE(BoatMenuTemp->FButtons[n]->OnClick) << n;
  // The channel button steps 0..6 and back, 0..7 for a game master.
  for (const auto& [master, last] : {std::pair{0, 6}, {1, 7}}) {
    OwnRole->FGameMaster = uint8_t(master);
    TDorv_DlgButton& channel = *BoatMenuTemp->FChannelButton;
    channel.FChannel = 0;
    std::vector<int32_t> seen;
    // One press more than the last channel number brings the button back to 0, so seen ends with 0
    // and has the last channel just before it.
    for (int32_t i = 0; i <= last; ++i) {
      channel.MouseDown(0, 0, 0);
      seen.push_back(channel.FChannel);
    }
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(seen[size_t(last - 1)], last);
  }
  // The position pop-up opens after 400 ms of rest, later at once.
  H.Move(510, 485);
  H.Frame();
  H.Tick();
  EXPECT_FALSE(BoatMenuTemp->FWorkerPop->FVisible);
  H.Advance(400);
  H.Frame();
  // The tick gives queued changes a chance to show the pop-up, so the check that it is still
  // hidden means something.
  H.Tick();
  EXPECT_TRUE(BoatMenuTemp->FWorkerPop->FVisible);
  EXPECT_EQ(BoatMenuTemp->FWorkerPop->FMode, 7);
  BoatMenuTemp->FWorkerPop->SetVisible(false);
  // The pointer has to leave the icon for a frame, so that the next move counts as a new visit.
  H.Move(100, 100);
  H.Frame();
  H.Move(510, 485);
  H.Frame();
  H.Tick();
  EXPECT_TRUE(BoatMenuTemp->FWorkerPop->FVisible);
  // Off at the far pier: the panel goes.
  CartManager->HandleMessage(Hex("02 F5 01 10 E8 03 00 00 01"));
  // After the docking at station 16 (hex 10) the panel is checked only once the handler has
  // ticked.
  H.Tick();
  EXPECT_FALSE(BoatMenuTemp);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(CartRiding, AFerryLeftWithoutAStationGivesBackTheControlPanel) {
  CartManager->HandleMessage(Hex("01 F5 01 01 00"));
  CartManager->HandleMessage(Hex("04 F5 01 01 E8 03 00 00 01"));
  ASSERT_TRUE(BoatMenuTemp);
  // Message 05 names only the vehicle and the rider, with no station. The panel must be gone
  // straight after it, without a tick.
  CartManager->HandleMessage(Hex("05 F5 01 E8 03 00 00"));
  EXPECT_EQ(OwnRole->FCartId, 0);
  EXPECT_FALSE(BoatMenuTemp);
}

}  // namespace
