// The vehicles' movement along their waypoints and their placement by the
// run progress and the timetable.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/B_Weather.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "travel/carts.h"
#include "travel/carts_tables.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

int32_t Sign(double Value) { return Value > 0 ? 1 : Value < 0 ? -1 : 0; }

// FCartId 0 means on foot, so it is ruled out before the ids are compared.
bool RiddenByOwn(const TDorv_Cart& Cart) { return OwnRole && OwnRole->FCartId != 0 && OwnRole->FCartId == Cart.FId; }

uint16_t CurrentMap() { return SceneCtrl ? SceneCtrl->FMapNo : 0; }

// The minute of the day a run leaves its first stop.
int32_t DepartureMinute(int32_t Route, int32_t Run) {
  // Run 3 leaves at minute 360 on routes 1 and 2, at 390 on routes 3 and 4, and at 240 on the
  // later routes.
  if (Route <= 2) return uint16_t(Run * 120);
  if (Route <= 4) return uint16_t(Run * 120 + 30);
  return uint16_t(Run * 60 + 60);
}

}  // namespace

// Splits the plane into eight sectors of 45 degrees; 0.41421 is the tangent of 22.5, the slope of
// their borders. The result counts from 0 for up through 2 for left, 4 for down and 6 for right.
// For a move right and down by equal amounts s1, s2 and s3 are -1 and s4 is 1, so r is 1 and the
// result 5. Two equal points give 4.
uint8_t TDorv_Cart::DirectionTo(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  const double c = 0.41421;
  const double u = double(FromX) - ToX, v = double(ToY) - FromY;
  const int32_t s1 = Sign(c * u - v), s2 = Sign(u - c * v), s3 = Sign(u + c * v), s4 = Sign(c * u + v);
  int32_t r = 0;
  if (s4 >= 0 && s3 < 0) r = 1;
  if (s1 <= 0 && s4 < 0) r = 2;
  if (s2 <= 0 && s1 > 0) r = 3;
  if (s3 <= 0 && s2 > 0) r = 4;
  if (s4 <= 0 && s3 > 0) r = 5;
  if (s1 >= 0 && s4 > 0) r = 6;
  if (s2 >= 0 && s1 < 0) r = 7;
  return uint8_t((r + 4) % 8);
}

void TDorv_Cart::MoveTo(uint32_t Point) {
  // The new leg starts at the old target, not at the last drawn position, so rounding doesn't add
  // up along the path.
  FX = FTargetX;
  FY = FTargetY;
  FTargetX = int32_t(Point & 0xFFFF);
  FTargetY = int32_t(Point >> 16);
  FStartX = FX;
  FStartY = FY;
  FDirection = DirectionTo(FStartX, FStartY, FTargetX, FTargetY);
  // Tick measures the leg from this moment; time spent past the old target isn't carried over.
  FMoveStart = TickClock;
}

bool TDorv_Cart::NextPoint() {
  const std::vector<uint32_t>* list = FindSegmentPath(FFromPoint * 100 + FToPoint);
  if (!list) return false;
  // FStep counts waypoints from 1, hence the index FStep - 1. Once it passes the list's end the
  // segment is done, and the false result makes Tick stop the vehicle.
  ++FStep;
  if (FStep >= 1 && size_t(FStep - 1) < list->size()) {
    MoveTo((*list)[size_t(FStep - 1)]);
    return true;
  }
  ArriveAtPoint(FToPoint);
  return false;
}

void TDorv_Cart::ArriveAtPoint(int32_t Point) {
  if (!RiddenByOwn(*this)) return;
  // The own vehicle stops at a map's edge: the scene waits for the map
  // change (its busy period ends the wait).
  if (!CartIsStationPoint(FRoute, Point) && MouseCursor) MouseCursor->SetActionCursor(2, 55, "cursor\\cur40_02.ani");
  // Routes 1 and 2 only mark the interior as not drawn, routes 3 and 4 go back to the outside view
  // and lose both buttons, and the others get just the weather update below.
  if (CartManager && FRoute <= 2) {
    CartManager->FInteriorDrawn = 0;
  } else if (CartManager && FRoute <= 4) {
    CartManager->FInsideView = 0;
    CartManager->ViewOwnCart();
    if (CartSwitchButton) CartSwitchButton->SetVisible(false);
    if (CartLeaveButton) CartLeaveButton->SetVisible(false);
  }
  UpdateMapWeather(CurrentMap());
  if (WeatherManager) WeatherManager->FMapHasWeather = MapHasWeather(CurrentMap());
}

void TDorv_Cart::Tick() {
  const uint32_t now = TickClock;
  const uint32_t elapsed = now - FMoveStart;
  if (FMoving == 1) {
    int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
    // The placing methods set start and target to the same point, so the first step after them
    // comes here to fetch a waypoint.
    if (dx == 0 && dy == 0) {
      if (!NextPoint()) {
        FMoving = 0;
        return;
      }
      dx = FTargetX - FStartX;
      dy = FTargetY - FStartY;
    }
    const float len = std::sqrt(float(int64_t(dx) * dx + int64_t(dy) * dy));
    // A leg of no length is reached at once. A position past the target is
    // kept for this step's view and snapped onto the target below; with
    // speeds of at most 850 and a 32-bit elapsed time it stays within 32 bits.
    double x = FTargetX, y = FTargetY;
    if (len > 0) {
      const int32_t speedX = int32_t(uint32_t(dx) * uint32_t(FSpeed)), speedY = int32_t(uint32_t(dy) * uint32_t(FSpeed));
      // The position is worked out from the leg's start and the time passed, not added up per
      // frame, so the frame rate doesn't change the speed. At speed 700 a level leg gains 700 *
      // 1000 / 2000 = 350 pixels in 1000 ms.
      x = double(int64_t(speedX) * int64_t(elapsed)) / (double(len) * 2000.0) + FStartX;
      y = double(int64_t(speedY) * int64_t(elapsed)) / (double(len) * 2000.0) + FStartY;
    }
    int32_t X = int32_t(x), Y = int32_t(y);
    // Vehicles stand on even diagonals of the map.
    if ((X + Y) % 2 == 1) X += 1;
    FX = X;
    FY = Y;
    if (RiddenByOwn(*this) && CartManager) {
      // In the inside view the map view and the man stay where they are, while FOwnCartX and
      // FOwnCartY below still follow the vehicle.
      if (!CartManager->FInsideView) {
        if (MapCtrl) {
          MapCtrl->FViewLeft = FX - 400;
          MapCtrl->FViewTop = FY - 270;
        }
        if (Twb_Man* own = OwnMan()) own->PlaceAt(FX, FY, own->FDirection);
      }
      CartManager->FOwnCartX = FX;
      CartManager->FOwnCartY = FY;
    }
    // Each axis snaps by itself once the target lies between start and position: from 1000 to
    // 1350, an X of 1360 becomes 1350. An axis without movement fits at once, so the leg ends when
    // the other arrives.
    if ((FTargetX >= FStartX && FTargetX <= FX) || (FTargetX <= FStartX && FTargetX >= FX)) FX = FTargetX;
    if ((FTargetY >= FStartY && FTargetY <= FY) || (FTargetY <= FStartY && FTargetY >= FY)) FY = FTargetY;
    if (FX == FTargetX && FY == FTargetY && !NextPoint()) FMoving = 0;
  }
  if (FFrameInterval > 0 && now - FFrameTime > FFrameInterval) {
    FFrameTime = now;
    if (++FFrame >= FFrameCount) FFrame = 0;
  }
}

void TDorv_CartManager::PlaceByProgress(int32_t Slot, int32_t Progress) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart || Progress < 1) return;
  // Odd progress docks the vehicle and even progress puts it on the way: 3 stands at stop 2, 4 has
  // left stop 2 and keeps that stop's station.
  if (Progress % 2 == 1) {
    const int32_t stop = (Progress + 1) / 2;
    const int32_t station = StationOfProgress(Progress, cart->FRoute);
    const TCartStationRecord* record = StationRecord(station);
    // Checked before anything is written, so a stop without a record or entry leaves the vehicle
    // as it was.
    if (!record || !CartStopEntry(cart->FRoute, stop)) return;
    PlaceAtStop(Slot, *record, stop);
    // With the target on the dock itself, a later start of movement makes Tick ask for a waypoint
    // instead of finishing an old leg.
    cart->FTargetX = cart->FStartX = cart->FX;
    cart->FTargetY = cart->FStartY = cart->FY;
    cart->FMoving = 0;
    cart->FStation = uint8_t(station);
    cart->FDocked = 1;
    cart->FMoveStart = TickClock;
  } else {
    cart->FStation = uint8_t(StationOfProgress(Progress - 1, cart->FRoute));
    cart->FDocked = 0;
    PlaceBySchedule(cart->FRoute, Slot, Progress);
  }
}

void TDorv_CartManager::PlaceAtStop(int32_t Slot, const TCartStationRecord& Station, int32_t Stop) {
  TDorv_Cart* cart = GetCart(Slot);
  const TCartSegmentFacing* entry = cart ? CartStopEntry(cart->FRoute, Stop) : nullptr;
  if (!entry) return;
  // When CartFixedDock has no place of its own for the stop, routes 1 and 5 use the station's
  // first dock pair and the others the second.
  if (!CartFixedDock(cart->FRoute, Stop, cart->FX, cart->FY)) {
    const int32_t pair = cart->FRoute == 1 || cart->FRoute == 5 ? 0 : 1;
    cart->FX = Station.DockX[pair];
    cart->FY = Station.DockY[pair];
  }
  // The key holds both ends of the segment as from * 100 + to, so 203 leads from point 2 to point
  // 3; NextPoint joins them again.
  cart->FFromPoint = uint8_t(entry->Key / 100);
  cart->FToPoint = uint8_t(entry->Key % 100);
  cart->FDirection = entry->Facing;
}

void TDorv_CartManager::PlaceOnMapEntry(int32_t Slot) {
  TDorv_Cart* cart = GetCart(Slot);
  const TCartRouteRecord* route = cart ? RouteRecord(cart->FRoute) : nullptr;
  if (!route) return;
  // Map points count from 1 here, and the search starts at the progress so that earlier visits to
  // the same map are passed over.
  for (int32_t j = std::max<int32_t>(cart->FProgress, 1); size_t(j) <= route->MapPoints.size(); ++j) {
    const TCartMapPoint& point = route->MapPoints[size_t(j - 1)];
    if (point.Map != CurrentMap()) continue;
    // A map point past the route's entries has no segment to go on.
    if (!CartMapEntry(cart->FRoute, j)) return;
    cart->FX = cart->FTargetX = cart->FStartX = point.X;
    cart->FY = cart->FTargetY = cart->FStartY = point.Y;
    cart->FMoving = 1;
    SetEntrySegment(Slot, j);
    ++cart->FProgress;
    cart->FMoveStart = TickClock;
    return;
  }
}

void TDorv_CartManager::SetEntrySegment(int32_t Slot, int32_t MapPoint) {
  TDorv_Cart* cart = GetCart(Slot);
  const TCartSegmentFacing* entry = cart ? CartMapEntry(cart->FRoute, MapPoint) : nullptr;
  if (!entry) return;
  cart->FFromPoint = uint8_t(entry->Key / 100);
  cart->FToPoint = uint8_t(entry->Key % 100);
  cart->FDirection = entry->Facing;
}

void TDorv_CartManager::PlaceBySchedule(int32_t Route, int32_t Slot, int32_t Progress) {
  TDorv_Cart* cart = GetCart(Slot);
  const TCartRouteRecord* route = RouteRecord(Route);
  if (!cart || !route) return;
  const int32_t departure = DepartureMinute(Route, cart->FRun);
  const int32_t key = CartPlacementSegment(CurrentMap(), Route, Progress);
  if (key == 0) return;
  const int32_t next = CartNextSegmentKey(Route, key);
  // The segment's end sets which time counts: the arrival at the next stop if it ends at a station
  // or has no successor, otherwise the time of the map point that starts the next segment.
  // Progress 4 gives stop 4 / 2 + 1 = 3.
  int32_t arrivalStop = 0;
  if ((Route == 5 || Route == 6) && CurrentMap() == 9804 && Progress == 4)
    arrivalStop = 2;
  else if (CartIsStationPoint(Route, key % 100) || next == 0)
    arrivalStop = Progress / 2 + 1;
  int64_t time = -1;
  if (arrivalStop != 0) {
    if (size_t(arrivalStop) <= route->Stops.size()) time = route->Stops[size_t(arrivalStop - 1)].Arrival;
  } else {
    for (size_t j = 0; j < route->MapPoints.size(); ++j) {
      const TCartSegmentFacing* entry = CartMapEntry(Route, int32_t(j) + 1);
      if (entry && entry->Key == next) {
        time = route->MapPoints[j].Time;
        break;
      }
    }
  }
  // A time outside the timetable's range places nothing.
  if (time < 0 || time > 65535) return;
  const int32_t minute = SceneCtrl ? SceneCtrl->GetDayMinute() : 0;
  // The minutes left until that time become pixels still to go: speed 700 with 10 minutes left
  // gives about 15217. A time already past makes this negative.
  const double distance = double(cart->FSpeed) * double(departure + time - minute) * 5 / 2.3;
  PlaceOnSegment(Slot, key, distance);
}

void TDorv_CartManager::PlaceOnSegment(int32_t Slot, int32_t Key, double Distance) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart) return;
  // FindDistanceBack adds to this member, so it has to start from zero for each placement.
  FWalked = 0;
  const std::vector<uint32_t>* list = cart->FindSegmentPath(Key);
  if (!list || list->empty()) return;
  SetOnWaypoint(Slot, *list, FindDistanceBack(*list, Distance), Key);
}

int32_t TDorv_CartManager::FindDistanceBack(const std::vector<uint32_t>& List, double Distance) {
  const int32_t n = int32_t(List.size());
  // A path shorter than the distance keeps this middle waypoint.
  int32_t result = (n - 1) / 2;
  for (int32_t i = n - 1; i >= 1; --i) {
    const double dx = double(List[size_t(i)] & 0xFFFF) - double(List[size_t(i - 1)] & 0xFFFF);
    const double dy = double(List[size_t(i)] >> 16) - double(List[size_t(i - 1)] >> 16);
    FWalked += float(std::sqrt(dx * dx + dy * dy));
    // With waypoints at X 0, 100, 200 and 300 and a distance of 150, the sum is 100 at i = 3 and
    // 200 at i = 2, so index 2 is taken. A distance of zero or less gives the last waypoint.
    if (double(std::trunc(FWalked)) >= Distance) {
      result = i;
      break;
    }
  }
  return result;
}

void TDorv_CartManager::SetOnWaypoint(int32_t Slot, const std::vector<uint32_t>& List, int32_t Index, int32_t Key) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart || Index < 0 || size_t(Index) >= List.size()) return;
  cart->FX = cart->FTargetX = cart->FStartX = int32_t(List[size_t(Index)] & 0xFFFF);
  cart->FY = cart->FTargetY = cart->FStartY = int32_t(List[size_t(Index)] >> 16);
  cart->FMoving = 1;
  cart->FFromPoint = uint8_t(Key / 100);
  cart->FToPoint = uint8_t(Key % 100);
  // FStep counts from 1, so this names the waypoint the vehicle stands on, and NextPoint goes on
  // to the one after it.
  cart->FStep = uint8_t(Index + 1);
  cart->FMoveStart = TickClock;
}
