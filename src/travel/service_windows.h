#pragma once
// The carriage and ferry windows of the stations: the ticket window of a
// ticket office with its route, destination and persons lists, the boarding
// window a vehicle's click opens, and the timetable of a timetable board.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_CloseButton;
class Twb_ScrollButton;

// A list pop-up of the ticket windows: rows 20 pixels apart from 10 below
// its top, a row's click band 16 high from BandLeft to 132 across; Tag
// holds the chosen row (-1 none).
class TDorv_CartListPop : public Twb_PopForm {
public:
  TDorv_CartListPop(int32_t Left, int32_t Top, int32_t TextLeft, int32_t BandLeft);
  std::vector<std::string> FRows;
  int32_t FTextLeft = 0, FBandLeft = 0;
  std::function<void()> OnChosen;
  // The row under a screen point, -1 below the last row or off the bands.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The scrolling list pop-up of destinations (ticket and boarding windows):
// the rows from the top row on; Tag holds the chosen row (-1 none).
class TDorv_CartScrollPop : public TDorv_PopForm {
public:
  TDorv_CartScrollPop(int32_t Left, int32_t Top, int32_t BandLeft);
  const std::vector<std::string>* FRows = nullptr;
  int32_t FBandLeft = 0;
  std::function<void()> OnChosen;
  void CreateScrollButtons() override;
  int32_t RowAt(int32_t X, int32_t Y) const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The ticket window of a station's ticket office: route, destination and
// number of persons, the price, and the purchase request.
class TDorv_CartTicket : public Twb_Form {
public:
  TDorv_CartTicket();
  ~TDorv_CartTicket() override;
  std::string FStationName;
  int32_t FNameOffset = 0;
  Twb_Button *FBuyButton = nullptr, *FCancelButton = nullptr;
  Twb_Button *FRouteDrop = nullptr, *FDestinationDrop = nullptr, *FPersonsDrop = nullptr;
  uint8_t FStation = 0;
  std::vector<std::string> FDestinations;
  // Taels, 0 while not computed; a large table price times 7 and the rows
  // does not fit 32 bits.
  int64_t FPrice = 0;
  std::unique_ptr<TDorv_CartListPop> FRoutePop;
  std::unique_ptr<TDorv_CartScrollPop> FDestinationPop;
  std::unique_ptr<TDorv_CartListPop> FPersonsPop;
  // The route of each row of the route list, and the row whose lists are
  // shown (-1 none).
  std::vector<uint8_t> FRouteOfRow;
  int32_t FShownRouteRow = -1;

  void Open(int32_t Station);
  void RouteChosen(int32_t Station);
  void UpdatePrice();
  void Buy();
  void Cancel();
  void Close();
  // The route of the chosen route row, 0 none.
  int32_t ChosenRoute() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_CartTicket> Dorv_CartTicket;

// The boarding window: the station to ride to, the ticket to use, and the
// boarding request.
class TDorv_CartGoal : public Twb_Form {
public:
  TDorv_CartGoal();
  ~TDorv_CartGoal() override;
  int32_t FField = -1;
  Twb_Button *FOKButton = nullptr, *FCancelButton = nullptr, *FDropButton = nullptr;
  std::string FStationName;
  std::vector<std::string> FDestinations;
  std::vector<uint8_t> FPositions;
  uint8_t FRoute = 0, FPosition = 0, FStation = 0;
  uint16_t FCartId = 0;
  uint16_t FTicketItem = 0, FTicketWord = 0;
  uint8_t FTicketCharges = 0;
  uint8_t FPassTarget = 0;  // 0: a route ticket is used
  std::unique_ptr<TDorv_CartScrollPop> FPop;

  void Open(uint16_t CartId, uint8_t Route, uint8_t Station);
  void ShowDestinationList();
  void Confirm();
  void Cancel();
  void Close();
  bool FindTicket(uint8_t Target, uint8_t Party);
  static int32_t TicketCost(uint8_t From, uint8_t To, uint8_t Persons);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_CartGoal> Dorv_CartGoal;

// The route list of the timetable: ten rows a page.
class TDorv_CartSchedulePop : public Twb_PopForm {
public:
  TDorv_CartSchedulePop();
  std::vector<std::string> FRows;
  uint8_t FPage = 0;
  Twb_Button *FPageUpButton = nullptr, *FPageDownButton = nullptr;
  std::function<void(int32_t)> OnChosen;
  void PageUp();
  void PageDown();
  // The list row under a screen point, -1 for an empty band or none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The timetable of a station's board: a route's stations and the game time
// a vehicle reaches each.
class TDorv_CartSchedule : public Twb_Form {
public:
  static constexpr int32_t ShownRows = 7;
  TDorv_CartSchedule();
  ~TDorv_CartSchedule() override;
  int32_t FTrack = -1, FField = -1;
  Twb_Button *FLineUpButton = nullptr, *FLineDownButton = nullptr, *FDropButton = nullptr;
  int32_t FRowCount = 0, FShownRows = 0, FTopRow = 0;
  Twb_ScrollButton* FThumb = nullptr;
  Twb_CloseButton* FCloseButton = nullptr;
  uint8_t FStation = 0;
  uint8_t FHighlight = 0;  // 1-based position, 0 none
  std::unique_ptr<TDorv_CartSchedulePop> FPop;
  std::string FTitle, FNote;
  std::vector<std::string> FStationRows, FTimeRows;
  uint8_t FShownKind = 0;

  void Open(int32_t Station);
  void ListChosen(int32_t Row);
  void ShowRoute(uint8_t Kind);
  void ShowRingDeparture(uint8_t Row);
  void FillRoute1Times(uint8_t Hour);
  void FillRoute2Times(uint8_t Hour);
  void ShowRouteList();
  void ResetScroll();
  void LineUp();
  void LineDown();
  void ThumbDragged();
  void SyncThumb();
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_CartSchedule> Dorv_CartSchedule;

// "约 " + double-hour + "时 " + ke + " 刻" (ferries without the blanks
// around the ke).
std::string CartTimeText(int32_t DoubleHour, const std::string& Ke, bool Ferry);
