// The ticket window of a station's ticket office and the boarding window a
// vehicle's click opens, with their list pop-ups.
#include "travel/service_windows.h"

#include <algorithm>
#include <string>

#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/carts.h"
#include "ui/picture_button.h"
#include "ui/toolkit_game.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

// Sells carriage and ferry tickets and sends boarding requests through two modal windows, each
// built by its constructor, filled by Open and ended by Close. The windows own their list pop-ups,
// while the menu handler is only told of them. A click in a pop-up stores the row in FTag, hides
// the list and runs OnChosen; painting and the final request then read FTag back. In the ticket
// window a route choice rebuilds the other lists before a price can be computed. In the boarding
// window the confirmed row leads to a search of the bag for a ticket that covers the ride.
std::unique_ptr<TDorv_CartTicket> Dorv_CartTicket;
std::unique_ptr<TDorv_CartGoal> Dorv_CartGoal;

namespace {

constexpr TColor565 RowHoverFont = 0x07E0, RowHoverBack = 0xF800, RowFont = 0x001F;
// A route's ticket is item FirstTicket + route, so route 1 uses 38001. The passes are a separate
// range, searched when no route ticket fits.
constexpr uint16_t FirstTicket = 38000, FirstPass = 38101, LastPass = 38105;

void TicketNotice(const char* Utf8) {
  if (ToolkitGame) ToolkitGame->Notice(GB(Utf8));
}

void TicketText(int32_t X, int32_t Y, TColor565 Colour, int32_t Wrap, const std::string& Text) {
  DrawControlText(0, X, Y, 0, Colour, 0, Wrap, 20, Text, true);
}

// The list rows' band under a point: band n spans 16 pixels from
// top + 10 + 20 n.
int32_t BandAt(int32_t Top, int32_t Y) {
  // With Top 100, Y 133 gives dy 23, 3 pixels into band 1, while Y 127 gives dy 17 and falls in
  // the gap. The test for a negative dy is needed because division truncates toward zero: a dy of
  // -5 would otherwise count as band 0.
  const int32_t dy = Y - Top - 10;
  if (dy < 0 || dy % 20 >= 16) return -1;
  return dy / 20;
}

void DrawListRow(int32_t X, int32_t Y, bool Hovered, const std::string& Text) {
  DrawControlText(0, X, Y, 0, Hovered ? RowHoverFont : RowFont, Hovered ? RowHoverBack : 0, 128, 15, Text,
                  !Hovered);
}

// Must run while the pop is still alive, since the handler was given a plain pointer to it. Close
// calls it, and so does the window's destructor for a window that goes away without Close.
void RemovePop(Twb_GrBasic* Pop) {
  if (Pop && MenuHandler) MenuHandler->RemoveForm(Pop);
}

void MakeModal(Twb_Form* Window) {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(Window);
  MenuHandler->SetModal(true, Window);
}

void EndModal(Twb_Form* Window) {
  if (MenuHandler) MenuHandler->SetModal(false, Window);
}

// Close runs from the window's own buttons: the window is freed after the
// press, and the global is cleared at once.
template <class Window>
void FreeSelf(std::unique_ptr<Window>& Global, Window* Self) {
  // A window that is not the one in the global is left alone. Without a handler the reset below
  // destroys Self on the spot, so callers make this their last step and touch no member
  // afterwards.
  if (Global.get() != Self) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(Global.release());
  else
    Global.reset();
}

const char* SimplifiedOr(const char* Traditional, const char* Simplified) {
  return IsSimplifiedChinese(false) ? Simplified : Traditional;
}

}  // namespace

// --- The list pop-ups -------------------------------------------------------------

TDorv_CartListPop::TDorv_CartListPop(int32_t Left, int32_t Top, int32_t TextLeft, int32_t BandLeft)
    : FTextLeft(TextLeft), FBandLeft(BandLeft) {
  SetBounds(Left, Top, 129, 151);
  FPicture = MenuPictureNumber("Ctg002");
  FTag = -1;
}

// Rows and bands match one to one here because this list does not scroll; a band past the last row
// gives -1.
int32_t TDorv_CartListPop::RowAt(int32_t X, int32_t Y) const {
  const int32_t band = BandAt(FTop, Y);
  if (band < 0 || band >= int32_t(FRows.size()) || X < FLeft + FBandLeft || X >= FLeft + 132) return -1;
  return band;
}

void TDorv_CartListPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  for (size_t i = 0; i < FRows.size(); ++i)
    DrawListRow(FLeft + FTextLeft, FTop + 10 + 20 * int32_t(i), int32_t(i) == hovered, FRows[i]);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A press off the rows leaves the list open and the old choice in place. FTag is set before
// OnChosen because the owner's callbacks read the new row from it.
void TDorv_CartListPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  FTag = row;
  SetVisible(false);
  if (OnChosen) OnChosen();
}

TDorv_CartScrollPop::TDorv_CartScrollPop(int32_t Left, int32_t Top, int32_t BandLeft) : FBandLeft(BandLeft) {
  SetBounds(Left, Top, 129, 151);
  FPicture = MenuPictureNumber("Ctg002");
  FTag = -1;
}

// The owning window calls this once after construction. The base call comes first because the
// lines after it use the button and thumb pointers. With bounds of 129 by 151 the up button lands
// at 113, 2 and the down button at 113, 134, relative to the pop.
void TDorv_CartScrollPop::CreateScrollButtons() {
  TDorv_PopForm::CreateScrollButtons();
  FUpButton->SetBounds(FWidth - 16, 2, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FDownButton->SetBounds(FWidth - 16, FHeight - 17, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FThumb->SetBounds(FWidth - 15, 20, 13, 13);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
  FTag = -1;
}

int32_t TDorv_CartScrollPop::RowAt(int32_t X, int32_t Y) const {
  const int32_t band = BandAt(FTop, Y);
  if (band < 0 || band >= FShownRows || X < FLeft + FBandLeft || X >= FLeft + 132) return -1;
  // The band is a place on screen and the row an index into the whole list: with top row 3, band 2
  // is row 5. Callers store the row, so a choice stays right after scrolling.
  const int32_t row = FTopRow + band;
  return FRows && row < int32_t(FRows->size()) ? row : -1;
}

void TDorv_CartScrollPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t track = MenuPictureNumber("cwugon21");
  // The track is drawn as two slices that meet: at height 151 the first covers 102 pixels from 20
  // down, and the second puts picture rows 190 to 200 at 122.
  DrawMenuPictureRect(track, FLeft + FWidth - 16, FTop + 20, TRect{0, 0, 15, FHeight - 49}, true);
  DrawMenuPictureRect(track, FLeft + FWidth - 16, FTop + FHeight - 29, TRect{0, 190, 15, 200}, true);
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  // Stops at the shown rows or the end of the list, whichever comes first, and draws nothing while
  // FRows is null.
  for (int32_t band = 0; FRows && band < FShownRows && FTopRow + band < int32_t(FRows->size()); ++band)
    DrawListRow(FLeft + 15, FTop + 10 + 20 * band, FTopRow + band == hovered, (*FRows)[size_t(FTopRow + band)]);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_CartScrollPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  FTag = row;
  SetVisible(false);
  if (OnChosen) OnChosen();
}

// --- The ticket window ----------------------------------------------------------------

TDorv_CartTicket::TDorv_CartTicket() {
  SetBounds(35, 80, 738, 351);
  FPicture = MenuPictureNumber(SimplifiedOr("ctg001", "ctg001s"));
  const auto button = [this](int32_t L, int32_t T, int32_t W, int32_t H, const char* Picture,
                             void (TDorv_CartTicket::*Act)()) {
    Twb_Button* b = PictureButton(this, L, T, W, H, Picture);
    b->OnClick = [this, Act](int32_t) { (this->*Act)(); };
    return b;
  };
  FBuyButton = button(211, 285, 97, 30, "Ctg004", &TDorv_CartTicket::Buy);
  FCancelButton = button(425, 285, 97, 30, "Ctg005", &TDorv_CartTicket::Cancel);
  // The tops of the three lists are 253: the window's top 80, plus the drop buttons' 148 and their
  // height of 25. Moving the window or the buttons means changing these too.
  FRoutePop = std::make_unique<TDorv_CartListPop>(109, 253, 8, 8);
  FDestinationPop = std::make_unique<TDorv_CartScrollPop>(327, 253, 20);
  FPersonsPop = std::make_unique<TDorv_CartListPop>(540, 253, 15, 20);
  // The pop reads the window's own vector, so refilling FDestinations changes its rows at once,
  // but SetRowCount must follow. FDestinations is declared before the pops and is therefore
  // destroyed after them.
  FDestinationPop->FRows = &FDestinations;
  FDestinationPop->CreateScrollButtons();
  // FStation is read when a row is clicked, not here, so the value set later by Open is the one
  // used.
  FRoutePop->OnChosen = [this] { RouteChosen(FStation); };
  FDestinationPop->OnChosen = [this] { UpdatePrice(); };
  FPersonsPop->OnChosen = [this] { UpdatePrice(); };
  FRouteDrop = PictureButton(this, 203, 148, 25, 25, "Ctg003");
  FRouteDrop->OnClick = [this](int32_t) { FRoutePop->Popup(0, 0); };
  FDestinationDrop = PictureButton(this, 421, 148, 25, 25, "Ctg003");
  FDestinationDrop->OnClick = [this](int32_t) { FDestinationPop->Popup(0, 0); };
  FPersonsDrop = PictureButton(this, 634, 148, 25, 25, "Ctg003");
  FPersonsDrop->OnClick = [this](int32_t) { FPersonsPop->Popup(0, 0); };
  // The handler gets plain pointers and the unique_ptr members keep ownership, which is why the
  // pops must be removed from it before they are freed.
  if (MenuHandler)
    for (Twb_GrBasic* pop : {static_cast<Twb_GrBasic*>(FRoutePop.get()), static_cast<Twb_GrBasic*>(FDestinationPop.get()),
                             static_cast<Twb_GrBasic*>(FPersonsPop.get())}) {
      MenuHandler->AddForm(pop);
      pop->SetVisible(false);
    }
}

TDorv_CartTicket::~TDorv_CartTicket() {
  RemovePop(FRoutePop.get());
  RemovePop(FDestinationPop.get());
  RemovePop(FPersonsPop.get());
}

// A station outside 1 to 19 leaves the window unfilled and not modal. Some stations are offered
// routes that RouteChosen then refuses, so this list alone does not say what is sold.
void TDorv_CartTicket::Open(int32_t Station) {
  if (Station < 1 || Station > 19) return;
  FStation = uint8_t(Station);
  std::vector<uint8_t> routes;
  if (Station == 2 || Station == 5 || (Station >= 17 && Station <= 19))
    routes = {1, 2};
  else if (Station == 14)
    routes = {5, 6};
  else if (Station == 15)
    routes = {6};
  else if (Station == 16)
    routes = {5};
  else
    routes = {1, 2, 3, 4};
  // Kept in step with the pop's rows, because a row number is not a route number: at station 14
  // row 0 is route 5.
  FRouteOfRow = routes;
  FRoutePop->FRows.clear();
  for (uint8_t route : routes) FRoutePop->FRows.push_back(CartRouteName(route));
  FStationName = CartStationName(Station);
  // Centres the name in 167 pixels, counting 8 for each byte: a name of 4 bytes gets (167 - 32) /
  // 2 = 67.
  FNameOffset = (167 - 8 * int32_t(FStationName.size())) / 2;
  MakeModal(this);
}

// Goes by the accepted row, not by the pop's FTag, which already holds a new row before
// RouteChosen has checked it.
int32_t TDorv_CartTicket::ChosenRoute() const {
  return FShownRouteRow >= 0 && FShownRouteRow < int32_t(FRouteOfRow.size()) ? FRouteOfRow[size_t(FShownRouteRow)] : 0;
}

void TDorv_CartTicket::RouteChosen(int32_t Station) {
  const int32_t row = FRoutePop->FTag;
  const int32_t route = row >= 0 && row < int32_t(FRouteOfRow.size()) ? FRouteOfRow[size_t(row)] : 0;
  if (route == 0) return;
  if ((route == 1 || route == 2) && ((Station >= 6 && Station <= 9) || (Station >= 11 && Station <= 13))) {
    TicketNotice("本站无售此路线的票");
    // The lists stay the earlier route's: so does the choice, so that a
    // purchase never names a route this station does not serve.
    FRoutePop->FTag = FShownRouteRow;
    return;
  }
  FShownRouteRow = row;
  // A destination row counts stops on the earlier route, so it and the price are dropped. The
  // persons choice means the same on any route and is kept unless its row is gone, as when a
  // shorter list is shown.
  FDestinationPop->FTag = -1;
  FPrice = 0;
  const bool pier = Station >= 14 && Station <= 16;
  // Row 0 is one person and row 1 is seven; UpdatePrice and Buy depend on this order. Stations 14
  // to 16 get the first row alone.
  FPersonsPop->FRows = {GB("个人票")};
  if (!pier) FPersonsPop->FRows.push_back(GB("七人团体票"));
  if (FPersonsPop->FTag >= int32_t(FPersonsPop->FRows.size())) FPersonsPop->FTag = -1;
  FDestinations.clear();
  // Positions count from 1, and a result of 0 or less leaves the list empty. From position 3 of 6
  // the rows are stops 4, 5 and 6, so row d is position from + d + 1; Buy relies on this.
  const int32_t from = CartStationPosition(route, Station);
  for (int32_t p = from + 1; from > 0 && p <= CartStopCount(route); ++p) FDestinations.push_back(CartStopName(route, p));
  FDestinationPop->SetRowCount(int32_t(FDestinations.size()));
}

// Runs after either a destination or a persons choice, in any order, and leaves FPrice as it is
// until both are made.
void TDorv_CartTicket::UpdatePrice() {
  const int32_t d = FDestinationPop->FTag, persons = FPersonsPop->FTag;
  const int32_t route = ChosenRoute();
  if (d < 0 || persons < 0 || route == 0) return;
  const uint16_t row = GetItemRow(uint16_t(FirstTicket + route));
  if (row == 0 || row > 30000) return;
  const int64_t price = ItemRow(uint16_t(FirstTicket + route)).Price;
  // The fare grows with the stops ridden, d + 1. A table price of 100, row 2 and the group ticket
  // give 100 * 3 * 7 = 2100. The 64-bit price makes the whole product 64-bit.
  FPrice = price * (d + 1) * (persons == 1 ? 7 : 1);
}

// The checks run in the order the player fills the window, and the first that fails gives its
// notice. Each outcome ends in Close, so after a refusal the window has to be opened again.
void TDorv_CartTicket::Buy() {
  const int32_t route = ChosenRoute();
  if (route == 0) {
    TicketNotice("请选择路线");
  } else if (FDestinationPop->FTag < 0) {
    TicketNotice("请选择讫站");
  } else if (FPersonsPop->FTag < 0) {
    TicketNotice("请选择人数");
  } else if (OwnRole && (FPrice < 0 || uint64_t(FPrice) > uint64_t(OwnRole->FMoney))) {
    // A price below 0 has its top bit set: compared unsigned it is above
    // any money.
    TicketNotice("钱不够");
  } else if (MsgSender) {
    const int32_t from = CartStationPosition(route, FStation);
    // Five bytes: the command 5, the route, the boarding position, the target position and the
    // persons. From position 3 with row 1 chosen, the target is 3 + 1 + 1 = 5.
    std::string payload(1, '\x05');
    payload += char(route);
    payload += char(from);
    payload += char(from + FDestinationPop->FTag + 1);
    payload += char(FPersonsPop->FTag == 1 ? 7 : 1);
    MsgSender->SendServiceCommand(payload);
  }
  Close();
}

void TDorv_CartTicket::Cancel() { Close(); }

// The pops and the modal state go first, while this window certainly exists; FreeSelf is last
// because it may destroy it.
void TDorv_CartTicket::Close() {
  RemovePop(FRoutePop.get());
  RemovePop(FDestinationPop.get());
  RemovePop(FPersonsPop.get());
  EndModal(this);
  FreeSelf(Dorv_CartTicket, this);
}

void TDorv_CartTicket::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TDorv_CartTicket::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  TicketText(FLeft + 284 + FNameOffset, FTop + 70, 0xFFFF, 144, FStationName);
  const int32_t route = ChosenRoute();
  if (route != 0) TicketText(FLeft + 76, FTop + 153, 0x07FF, 128, CartRouteName(route));
  const int32_t d = FDestinationPop->FTag;
  // Stays empty until a destination is chosen, so the line drawn below then ends after the arrow.
  const std::string destination = d >= 0 && d < int32_t(FDestinations.size()) ? FDestinations[size_t(d)] : std::string();
  TicketText(FLeft + 300, FTop + 153, 0xFFFF, 128, destination);
  const int32_t persons = FPersonsPop->FTag;
  if (persons >= 0 && persons < int32_t(FPersonsPop->FRows.size()))
    TicketText(FLeft + 511, FTop + 153, 0xFFE0, 128, FPersonsPop->FRows[size_t(persons)]);
  TicketText(FLeft + 294, FTop + 248, 0xFFFF, 300, FStationName + " -> " + destination);
  if (FPrice != 0) TicketText(FLeft + 302, FTop + 216, 0xFFFF, 300, std::to_string(FPrice));
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The boarding window ---------------------------------------------------------------

TDorv_CartGoal::TDorv_CartGoal() {
  SetBounds(290, 110, 238, 210);
  FPicture = MenuPictureNumber("add005");
  FField = MenuPictureNumber("yes003");
  FOKButton = PictureButton(this, 55, 160, 48, 20, "yes001");
  FOKButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = PictureButton(this, 140, 160, 48, 20, "yes002");
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  FDropButton = PictureButton(this, 181, 111, 17, 20, "ivt005");
  FDropButton->OnClick = [this](int32_t) { ShowDestinationList(); };
  FPop = std::make_unique<TDorv_CartScrollPop>(55, 119, 4);
  FPop->FRows = &FDestinations;
  FPop->CreateScrollButtons();
  if (MenuHandler) {
    MenuHandler->AddForm(FPop.get());
    FPop->SetVisible(false);
  }
}

TDorv_CartGoal::~TDorv_CartGoal() { RemovePop(FPop.get()); }

// FDestinations and FPositions are filled together: the row picked by name in the first gives the
// stop's position in the second, which Confirm uses.
void TDorv_CartGoal::Open(uint16_t CartId, uint8_t Route, uint8_t Station) {
  FDestinations.clear();
  FPositions.clear();
  FCartId = CartId;
  FRoute = Route;
  FStation = Station;
  FPosition = uint8_t(CartStationPosition(Route, Station));
  FStationName = CartStopName(Route, FPosition);
  for (int32_t p = FPosition + 1; p <= CartStopCount(Route); ++p) {
    FDestinations.push_back(CartStopName(Route, p));
    FPositions.push_back(uint8_t(p));
  }
  FPop->SetRowCount(int32_t(FDestinations.size()));
  MakeModal(this);
}

void TDorv_CartGoal::ShowDestinationList() { FPop->Popup(FLeft + 52, FTop + 130); }

int32_t TDorv_CartGoal::TicketCost(uint8_t From, uint8_t To, uint8_t Persons) {
  // The persons field of a ticket can hold 0. This cost is above any valid one, at most 31 * 2000
  // * 7 = 434000, so such a ticket loses to a valid one. Stops 2 to 5 for seven persons cost
  // 42000.
  if (Persons < 1 || Persons > 7) return 1000000;
  return (int32_t(To) - int32_t(From)) * 2000 * Persons;
}

// Picks the cheapest route ticket that covers the ride, else a pass, and leaves the choice in the
// FTicket fields and FPassTarget for Confirm to send. On false those fields are not meaningful.
bool TDorv_CartGoal::FindTicket(uint8_t Target, uint8_t Party) {
  if (!OwnRole) return false;
  const TBagSlot* bag = OwnRole->FBag3;
  // The clamp keeps the loops inside the bag's places whatever count the role holds.
  const int32_t top = std::clamp(OwnRole->FBagTop[2], 0, Twb_Role::BagPlaces);
  const bool team = OwnTeam() != nullptr;
  bool found = false;
  int32_t best = 0;
  for (int32_t i = 0; i < top; ++i) {
    const TBagSlot& slot = bag[i];
    if (uint16_t(slot.ItemId) != FirstTicket + FRoute) continue;
    // The ticket packs its ride into the durability word: start in bits 3 to 7, persons in bits 8
    // to 10, end from bit 11 up. The word 12560 is 6 * 2048 + 256 + 2 * 8: stops 2 to 6 for one
    // person.
    const uint8_t from = (slot.Durability >> 3) & 31, persons = (slot.Durability >> 8) & 7, to = slot.Durability >> 11;
    // The ticket may cover more than the ride: one for stops 2 to 6 serves a ride from 3 to 5.
    if (from > FPosition || to < Target) continue;
    // Without a team just a one-person ticket fits. In a team, a party of 1 may use a ticket for
    // any number, and a larger party needs one for at least its size.
    if (team ? !(Party == 1 || persons >= Party) : persons != 1) continue;
    const int32_t cost = TicketCost(from, to, persons);
    // On equal cost the ticket found first in the bag is kept.
    if (found && cost >= best) continue;
    found = true;
    best = cost;
    FTicketItem = uint16_t(slot.ItemId);
    FTicketWord = slot.Durability;
    FTicketCharges = slot.Charges;
  }
  if (found) {
    FPassTarget = 0;
    return true;
  }
  // Every pass carried overwrites the choice: the last one found is used.
  for (uint16_t pass = FirstPass; pass <= LastPass; ++pass)
    for (int32_t i = 0; i < top; ++i) {
      // The break ends the search for this pass number alone. With 38102 and 38104 both carried,
      // 38104 is used, from the first place that holds it.
      if (uint16_t(bag[i].ItemId) != pass) continue;
      FTicketItem = pass;
      FTicketWord = bag[i].Durability;
      FTicketCharges = bag[i].Charges;
      FPassTarget = Target;
      found = true;
      break;
    }
  return found;
}

void TDorv_CartGoal::Confirm() {
  const int32_t row = FPop->FTag;
  // No station chosen closes the window without a notice or a request.
  if (row < 0 || row >= int32_t(FPositions.size())) {
    Close();
    return;
  }
  const Twb_Group* team = OwnTeam();
  const bool leader = team && OwnTeamLeader();
  // A leader boards with the whole team: a count of 3 gives a party of 4. Anyone else boards
  // alone. The clamp also bounds the later loop over FMembers.
  const uint8_t party = uint8_t(leader ? std::clamp(team->FCount, 0, Twb_Group::kMembers) + 1 : 1);
  if (!FindTicket(FPositions[size_t(row)], party)) {
    TicketNotice("身上无符合的票");
  } else if (MsgSender) {
    // The fixed part is 9 bytes: kind, vehicle, station, ticket item, ticket word and charges. A
    // pass adds its target, since unlike a route ticket its word is not matched against a
    // destination here. A party adds 4 bytes for each person, own role first.
    std::string payload(1, char(party == 1 ? 1 : 3));
    payload += WordToLEBytes2(FCartId) + char(FStation) + WordToLEBytes2(FTicketItem) + WordToLEBytes2(FTicketWord) +
               char(FTicketCharges);
    if (FPassTarget != 0) payload += char(FPassTarget);
    // A party above 1 comes from a leader's team, so team is not null in the loop below.
    if (party != 1) {
      payload += IntToLEBytes4(OwnRole ? OwnRole->FId : 0);
      for (int32_t i = 0; i < party - 1; ++i) payload += IntToLEBytes4(team->FMembers[i]);
    }
    MsgSender->SendServiceCommand(payload);
    if (CartManager) CartManager->FBoardingPending = 1;
  }
  Close();
}

void TDorv_CartGoal::Cancel() { Close(); }

void TDorv_CartGoal::Close() {
  // The pop still points at FDestinations, so with the list emptied it has no rows to draw or pick
  // until the window is freed.
  FDestinations.clear();
  FPositions.clear();
  RemovePop(FPop.get());
  EndModal(this);
  FreeSelf(Dorv_CartGoal, this);
}

void TDorv_CartGoal::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // Two slices of one picture form the field: 106 pixels wide at 45, then 53 more at 151, where
  // the first ends.
  DrawMenuPictureRect(FField, FLeft + 45, FTop + 105, TRect{0, 0, 106, 32}, true);
  DrawMenuPictureRect(FField, FLeft + 151, FTop + 105, TRect{105, 0, 158, 32}, true);
}

void TDorv_CartGoal::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  DrawControlText(2, FLeft + 68, FTop + 22, 0, 0x001F, 0, 144, 20, FStationName, true);
  TicketText(FLeft + 72, FTop + 50, 2113, 144, CartRouteName(FRoute));
  TicketText(FLeft + 45, FTop + 73, 2113, 144, GB("请选择欲到达的站名"));
  // FTag can outlast the rows, since Close empties the lists without resetting it, so the row is
  // checked against the list before use.
  const int32_t row = FPop->FTag;
  if (row >= 0 && row < int32_t(FDestinations.size()))
    TicketText(FLeft + 60, FTop + 114, 0xFFFF, 144, FDestinations[size_t(row)]);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
