#pragma once
// The public carriages and ferries of the map: the registry of the vehicles
// the server announces, their route tables, their movement along the route's
// waypoints, their drawing and hover caption, and the seats of their riders.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/map_object.h"

// The route tables read from the data folder.
struct TCartStationRecord {
  uint16_t Code = 0;
  // [0] routes 1 and 5, [1] routes 2 and 6.
  uint16_t DockX[2] = {}, DockY[2] = {};
  // [0] routes 1, 4 and 5, [1] routes 2, 3 and 6.
  uint16_t AlightX[2] = {}, AlightY[2] = {};
};
struct TCartStop {
  uint16_t Station = 0;
  int32_t Arrival = 0, Departure = 0;
};
struct TCartMapPoint {
  uint16_t Map = 0, Time = 0, X = 0, Y = 0;
};
struct TCartRouteRecord {
  std::vector<TCartStop> Stops;          // at most 30
  std::vector<TCartMapPoint> MapPoints;  // at most 30
};
// A route's waypoint lists by segment key (from x 100 + to); a waypoint is
// X + Y x 65536.
using TCartPaths = std::map<int32_t, std::vector<uint32_t>>;

// The file readers: a count and its records; a count beyond the table or
// the bytes is used only as far as both reach.
constexpr size_t CartStationCapacity = 200, CartRouteCapacity = 150, CartPathCapacity = 150;
std::vector<TCartStationRecord> ReadCartStations(const std::string& Bytes);
std::vector<TCartRouteRecord> ReadCartRoutes(const std::string& Bytes);
// Routes 1-6 (index 0 unused).
std::array<TCartPaths, 7> ReadCartPaths(const std::string& Bytes);

// The fixed name tables shared with the ticket windows: station 1-19, route
// 1-6, and the names of a route's stops in order (1-based); empty outside.
std::string CartStationName(int32_t Code);
std::string CartRouteName(int32_t Route);
int32_t CartStopCount(int32_t Route);
std::string CartStopName(int32_t Route, int32_t Stop);
// The station code of a route's stop (1-based), 0 outside.
int32_t CartStopStation(int32_t Route, int32_t Stop);
// A route's position of a station: the first place of the station in the
// route's stops (1-based), 0 when the route does not stop there.
int32_t CartStationPosition(int32_t Route, int32_t Station);
// The short name of routes 1 and 2 (the name without its last character),
// empty for the others.
std::string CartRouteShortName(int32_t Route);

class TDorv_Cart : public TMapObject {
public:
  TDorv_Cart();
  uint32_t FCountdownTime = 0;
  int32_t FCountdown = 0;  // seconds to departure shown in the caption
  int32_t FId = 0;
  uint8_t FRun = 0, FRoute = 0;
  int32_t FPicture = 0;
  int32_t FX = 0, FY = 0;
  int32_t FTargetX = 0, FTargetY = 0;
  int32_t FSpeed = 0;  // pixels per 2,000 ms
  uint32_t FMoveStart = 0, FFrameTime = 0;
  int32_t FStartX = 0, FStartY = 0;
  uint8_t FMoving = 0;
  uint8_t FDirection = 3;
  uint8_t FFrame = 0;
  static constexpr uint8_t FFrameCount = 8;
  uint16_t FFrameInterval = 30;
  uint8_t FFromPoint = 0, FToPoint = 0;  // the segment travelled
  uint8_t FStep = 0;                     // the next waypoint of the segment's list
  uint8_t FStation = 0;
  uint8_t FProgress = 0;
  uint8_t FDocked = 1;
  uint8_t FRunOpen = 1;  // until the run docks at its home station
  int32_t FSeats[21] = {};  // seats 1-20: passenger id, 0 free

  bool IsFerry() const { return FRoute >= 5; }

  // --- Movement (carts_move.cpp) -------------------------------------------
  void Tick();
  void MoveTo(uint32_t Point);
  bool NextPoint();
  void ArriveAtPoint(int32_t Point);
  // The facing 0-7 from the start to the target (0 up, 2 left, 4 down, 6
  // right); the start itself gives 4.
  static uint8_t DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);
  // The waypoint list of the own route's segment Key; null when none.
  const std::vector<uint32_t>* FindSegmentPath(int32_t Key) const;

  // --- Drawing and the press (carts_draw.cpp) ------------------------------
  void Draw(int32_t ViewLeft, int32_t ViewTop);
  void DrawCaption();
  // The hover caption for the view: its origin and four lines (an empty
  // line is not drawn).
  struct TCaption {
    int32_t X = 0, Y = 0;
    std::string Lines[4];
  };
  TCaption BuildCaption(int32_t ViewLeft, int32_t ViewTop) const;
  // A press on the vehicle: boarding at a station through the boarding
  // window, the alight question on the own docked vehicle, the interior of
  // the own moving one; refusals are notices.
  void Click();
  // Seats for the own man and, when he leads a team, for all of it.
  bool HasSeatsFor() const;

  // Clicked when the own man is in no team or leads his team, or the
  // vehicle is moving.
  void MapPress(int32_t X, int32_t Y) override;
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Draw(ViewLeft, ViewTop); }
  void PaintLabel() override { DrawCaption(); }
};

// A rider of a vehicle message: his id and seat 1-20.
struct TCartRider {
  int32_t Id = 0, Seat = 0;
};

class TDorv_CartManager {
public:
  static constexpr int32_t MaxCarts = 100;
  // Reads the route files of the data folder.
  TDorv_CartManager();
  ~TDorv_CartManager();
  TDorv_CartManager(const TDorv_CartManager&) = delete;
  TDorv_CartManager& operator=(const TDorv_CartManager&) = delete;

  int32_t FCount = 0;
  float FWalked = 0;
  std::array<std::unique_ptr<TDorv_Cart>, MaxCarts> FCarts;
  int32_t FSavedMapSize[4] = {};
  int32_t FUsed = 0;
  // The own rider looks at the interior of his vehicle.
  uint8_t FInsideView = 0;
  // The map control draws the elements of the loaded interior scene.
  uint8_t FInteriorDrawn = 0;
  // The last position of the vehicle the own character rides.
  int32_t FOwnCartX = 0, FOwnCartY = 0;
  uint8_t FBoardingPending = 0;

  // The route tables (carts_data.cpp).
  std::vector<TCartStationRecord> FStations;
  std::vector<TCartRouteRecord> FRoutes;  // record t - 1 describes route t
  std::array<TCartPaths, 7> FPaths;
  void LoadStations();
  void LoadPaths();
  int32_t FindStation(int32_t Code) const;  // 1-based, -1 none
  const TCartStationRecord* StationRecord(int32_t Code) const;
  const TCartRouteRecord* RouteRecord(int32_t Route) const;
  int32_t StationOfProgress(int32_t Progress, int32_t Route) const;
  int32_t ProgressOfStation(int32_t Station, int32_t Route, int32_t Progress) const;
  int32_t MapPointAfterStop(int32_t Route, int32_t Progress, int32_t Stop) const;

  // --- The registry and the messages (carts.cpp) ---------------------------
  void Tick();
  void AddToDrawList(int32_t ViewLeft, int32_t ViewTop);
  void Clear();
  // Message 185, sub-codes 0-11, the sub-code byte first.
  void HandleMessage(const std::string& Body);
  int32_t IndexOfCart(int32_t Id) const;
  TDorv_Cart* GetCart(int32_t Slot) const;
  // The passenger of seat 1-20 of the vehicle in Slot; 0 for an empty seat
  // or slot.
  int32_t GetPassenger(int32_t Slot, int32_t Seat) const;
  // The recipients of chat while riding: a count byte and the 4-byte ids of
  // the passengers of the own vehicle, seat by seat, but the own character
  // and those not on the map; the count byte 0 alone when he rides no known
  // vehicle.
  std::string BuildPassengerIds() const;
  void ViewOwnCart();
  void SetFerryView(int32_t Mode);
  void SeatPassengers();

  // --- Boarding and alighting (carts_board.cpp) -----------------------------
  // A member of the own team leads a follower (escorts do not ride).
  bool TeamHasFollower() const;
  // The alight button: asks while the own vehicle is docked.
  void AskAlight();
  void ConfirmAlight(bool OK);
  // 0x99 2 (alone) or 4 (a team, every member's seats listed).
  void SendAlight(int32_t Slot);
  // The own seat 1-20 in the vehicle, 21 when no seat holds him.
  int32_t OwnSeat(int32_t Slot) const;
  // The view-switch button's share of leaving the vehicle view: the
  // interior closes and the view goes back to the vehicle; false when the
  // interior was not shown.
  bool LeaveInsideView();

  // The steps of the messages.
  int32_t FindFreeSlot();
  // Finds the vehicle or makes it; -1 for an id of no route or a full
  // registry.
  int32_t AddCart(int32_t Id);
  void AddFromList(int32_t Id, int32_t Progress, const std::vector<TCartRider>& Riders);
  void AddOnMap(int32_t Id, int32_t Progress, const std::vector<TCartRider>& Riders);
  void AddArrived(int32_t Id, int32_t Station, const std::vector<TCartRider>& Riders);
  void DockAtStation(int32_t Slot, int32_t Station);
  // OwnSteps: the own rider's view and buttons go back to the map too.
  void AlightPassengers(int32_t Slot, const std::vector<TCartRider>& Riders, bool OwnSteps);
  void BoardPassengers(int32_t Slot, const std::vector<TCartRider>& Riders);
  void LeaveWithoutStation(int32_t Slot, const std::vector<int32_t>& Ids);
  void RemoveCart(int32_t Id);
  void ArrivalNotice(int32_t Slot) const;

  // --- Placement (carts_move.cpp) -----------------------------------------
  void PlaceByProgress(int32_t Slot, int32_t Progress);
  void PlaceAtStop(int32_t Slot, const TCartStationRecord& Station, int32_t Stop);
  void PlaceOnMapEntry(int32_t Slot);
  void PlaceBySchedule(int32_t Route, int32_t Slot, int32_t Progress);
  void PlaceOnSegment(int32_t Slot, int32_t Key, double Distance);
  int32_t FindDistanceBack(const std::vector<uint32_t>& List, double Distance);
  void SetOnWaypoint(int32_t Slot, const std::vector<uint32_t>& List, int32_t Index, int32_t Key);
  void SetEntrySegment(int32_t Slot, int32_t MapPoint);
};
extern std::unique_ptr<TDorv_CartManager> CartManager;

// The interior of the own vehicle is shown (false without the manager).
inline bool CartSceneShown() { return CartManager && CartManager->FInsideView; }
