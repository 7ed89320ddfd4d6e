/*
 * Keeps the public vehicles in a table of slots and changes it as messages arrive. HandleMessage
 * takes the first byte of a body as its code, has the rest decoded into ids, stations and checked
 * riders, and passes these to a step that creates, docks, boards, empties or removes a vehicle.
 * Who rides where is held twice, by passenger id in the vehicle's FSeats and by vehicle id in
 * FCartId of the man and the own role, so the steps update both. A vehicle gets its station and
 * place before its riders alight, because alighting and the arrival notice read them.
 */
#include "travel/carts.h"

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/TVW_Scene.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "travel/carts_tables.h"
#include "travel/ship_windows.h"
#include "ui/toolkit_game.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TDorv_CartManager> CartManager;

namespace {

// Rider entries (id:4, seat:1) to the end of the body or, when Count is not
// negative, Count of them. An entry cut short, a negative id or a seat
// outside 1-20 ends the list; Spoiled then says that the message ends there.
std::vector<TCartRider> ReadRiders(RecordReader& R, int32_t Count, bool& Spoiled) {
  std::vector<TCartRider> riders;
  Spoiled = false;
  for (int32_t i = 0; Count < 0 || i < Count; ++i) {
    if (Count < 0 && R.Remaining() == 0) break;
    // An entry takes 5 bytes. With a count of 3 and 12 bytes left, two riders are returned and
    // Spoiled is set; without a count, the 2 leftover bytes are dropped and Spoiled stays false.
    if (R.Remaining() < 5) {
      Spoiled = Count >= 0;
      break;
    }
    TCartRider rider;
    rider.Id = R.I32();
    rider.Seat = R.U8();
    // The seat later indexes FSeats, which has 21 places, without another check, so this test
    // keeps those writes in bounds. Riders read before a bad entry are still returned.
    if (rider.Id < 0 || rider.Seat < 1 || rider.Seat > 20) {
      Spoiled = true;
      break;
    }
    riders.push_back(rider);
  }
  return riders;
}

void CartNotice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

void ShowCartButtons(bool Shown) {
  if (CartSwitchButton) CartSwitchButton->SetVisible(Shown);
  if (CartLeaveButton) CartLeaveButton->SetVisible(Shown);
}

// True also proves that OwnRole is not null, and callers write to OwnRole on the strength of it.
bool IsOwn(int32_t Id) { return OwnRole && Id == OwnRole->FId; }

// The man's child follows him into or out of a vehicle.
void TakeChildAlong(const Twb_Man& Man, int32_t Cart) {
  // The child manager is given the man's index in wb_Mans, not his id. Callers pass the vehicle's
  // id on boarding, 0 on leaving and -1 when the man is put on a seat position.
  if (Man.FHasChild && ChildManager && wb_Mans) ChildManager->BoardCart(wb_Mans->IndexOf(Man.FId), Cart);
}

// Puts a rider who is on the map on his seat of the interior scene.
void SeatOnMap(int32_t Id, int32_t CartId, int32_t Route, int32_t Seat) {
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(Id) : nullptr;
  if (!man) return;
  man->FCartId = CartId;
  int32_t x = 0, y = 0;
  // A route and seat without a position leave the man standing where he is, but he already counts
  // as a rider through FCartId.
  if (CartSeatPosition(Route, Seat, x, y)) man->PlaceAt(x, y, man->FDirection);
  TakeChildAlong(*man, -1);
}

}  // namespace

TDorv_Cart::TDorv_Cart() : FFrameTime(TickClock) {}

TDorv_CartManager::TDorv_CartManager() {
  LoadStations();
  LoadPaths();
}

TDorv_CartManager::~TDorv_CartManager() = default;

void TDorv_CartManager::Tick() {
  for (int32_t i = 0; i < FUsed; ++i) {
    // One vehicle's failure leaves the others moving.
    try {
      if (FCarts[size_t(i)]) FCarts[size_t(i)]->Tick();
    } catch (const std::exception&) {
    }
  }
}

void TDorv_CartManager::AddToDrawList(int32_t ViewLeft, int32_t ViewTop) {
  // Vehicles appear on the open map only; the other scene modes add nothing to the list.
  if (!MapCtrl || SceneMode() != TSceneMode::OpenMap) return;
  for (int32_t i = 0; i < FUsed; ++i) {
    TDorv_Cart* cart = FCarts[size_t(i)].get();
    // The margins let a vehicle whose own point lies just outside the view still be drawn. With
    // ViewLeft 1000, FX from 850 to 1949 passes.
    if (cart && cart->FX >= ViewLeft - 150 && cart->FX < ViewLeft + 950 && cart->FY >= ViewTop - 10 &&
        cart->FY < ViewTop + 640)
      MapCtrl->AddToDrawList(cart, 0, cart->FX, cart->FY);
  }
}

void TDorv_CartManager::Clear() {
  for (auto& cart : FCarts) cart.reset();
  // Both counters must fall together with the slots, since FindFreeSlot compares them to tell
  // whether there are gaps. The route tables and the view flags stay as they are.
  FCount = FUsed = 0;
}

// Slots below FUsed can be empty after a removal, so each is tested before its id is read.
// Vehicles do not move between slots, so an index holds until its vehicle is removed.
int32_t TDorv_CartManager::IndexOfCart(int32_t Id) const {
  for (int32_t i = 0; i < FUsed; ++i)
    if (FCarts[size_t(i)] && FCarts[size_t(i)]->FId == Id) return i;
  return -1;
}

// Accepts the -1 of IndexOfCart and returns null for it, as for an emptied slot, so lookups can be
// chained with a single null test.
TDorv_Cart* TDorv_CartManager::GetCart(int32_t Slot) const {
  return Slot >= 0 && Slot < FUsed ? FCarts[size_t(Slot)].get() : nullptr;
}

int32_t TDorv_CartManager::GetPassenger(int32_t Slot, int32_t Seat) const {
  const TDorv_Cart* cart = GetCart(Slot);
  return cart && Seat >= 1 && Seat <= 20 ? cart->FSeats[Seat] : 0;
}

std::string TDorv_CartManager::BuildPassengerIds() const {
  std::string ids;
  const int32_t slot = OwnRole ? IndexOfCart(OwnRole->FCartId) : -1;
  for (int32_t seat = 1; slot >= 0 && seat <= 20; ++seat) {
    const int32_t id = GetPassenger(slot, seat);
    if (id != 0 && !IsOwn(id) && wb_Mans && wb_Mans->FindMan(id)) ids += IntToLEBytes4(id);
  }
  // Each id adds 4 bytes, so three passengers give 12 / 4 = 3. At most 20 seats are read, which
  // keeps the count within one byte.
  return char(ids.size() / 4) + ids;
}

int32_t TDorv_CartManager::FindFreeSlot() {
  // Equal counters mean that no slot below FUsed is empty, so the table has to grow. With FUsed 5
  // and FCount 4 there is one gap, and the loop below finds it. The slot is counted here already,
  // so the caller must fill it at once.
  if (FCount == FUsed) {
    // The registry holds 100 vehicles; a further one is refused.
    if (FUsed >= MaxCarts) return -1;
    ++FCount;
    return FUsed++;
  }
  for (int32_t i = 0; i < FUsed; ++i)
    if (!FCarts[size_t(i)]) {
      ++FCount;
      return i;
    }
  return -1;
}

int32_t TDorv_CartManager::AddCart(int32_t Id) {
  // The id holds route and run: 307 is run 7 of route 3. Ids below 100 or from 700 up give a route
  // outside 1-6 and are refused.
  const int32_t route = Id / 100;
  // The route picks the picture, speed and names: an id of no route is no
  // vehicle.
  if (route < 1 || route > 6) return -1;
  // A known vehicle is reused with its seats, place and progress intact; only the values derived
  // from the id are written again below.
  int32_t slot = IndexOfCart(Id);
  if (slot < 0) {
    slot = FindFreeSlot();
    if (slot < 0) return -1;
    FCarts[size_t(slot)] = std::make_unique<TDorv_Cart>();
  }
  TDorv_Cart& cart = *FCarts[size_t(slot)];
  cart.FId = Id;
  cart.FRun = uint8_t(Id % 100);
  cart.FRoute = uint8_t(route);
  cart.FPicture = route <= 2 ? 42104 : route <= 4 ? 42106 : 20605;
  cart.FSpeed = route <= 2 ? 700 : route <= 4 ? 850 : 600;
  return slot;
}

void TDorv_CartManager::RemoveCart(int32_t Id) {
  const int32_t slot = IndexOfCart(Id);
  if (slot < 0) return;
  FCarts[size_t(slot)].reset();
  --FCount;
  // Trimming keeps the last slot below FUsed occupied. If slot 3 of five is empty and slot 4 is
  // removed, FUsed drops from 5 to 3, past both gaps, and equals FCount again. A removal further
  // down just leaves a gap.
  if (slot == FUsed - 1)
    while (FUsed > 0 && !FCarts[size_t(FUsed - 1)]) --FUsed;
}

void TDorv_CartManager::HandleMessage(const std::string& Body) {
  if (Body.empty()) return;
  RecordReader r(Body, 1);
  bool spoiled = false;
  switch (uint8_t(Body[0])) {
    case 1:
      // Each vehicle starts with 4 bytes: id (2), progress and rider count. After a spoiled rider
      // list the start of the next vehicle cannot be found, so reading stops, but the riders
      // already read are still added.
      while (!spoiled && r.Remaining() >= 4) {
        const int32_t id = r.U16(), progress = r.U8(), n = r.U8();
        const std::vector<TCartRider> riders = ReadRiders(r, n, spoiled);
        AddFromList(id, progress, riders);
      }
      break;
    case 2: {
      const int32_t id = r.U16(), station = r.U8();
      const std::vector<TCartRider> riders = ReadRiders(r, -1, spoiled);
      const int32_t slot = IndexOfCart(id);
      if (slot < 0) {
        AddArrived(id, station, riders);
        break;
      }
      // Docking comes first because it sets FStation, which chooses the alighting point, and may
      // clear FRunOpen, which chooses the wording of the notice.
      DockAtStation(slot, station);
      AlightPassengers(slot, riders, true);
      ArrivalNotice(slot);
      TDorv_Cart& cart = *FCarts[size_t(slot)];
      cart.FCountdown = 30;
      cart.FCountdownTime = cart.FMoveStart = TickClock;
      break;
    }
    case 3: {
      const int32_t id = r.U16(), station = r.U8();
      TDorv_Cart* cart = GetCart(IndexOfCart(id));
      if (!cart) break;
      cart->FMoving = 1;
      cart->FStation = uint8_t(station);
      // The movement clock restarts at departure, so the time spent docked does not count as
      // travel.
      cart->FMoveStart = TickClock;
      cart->FDocked = 0;
      FInteriorDrawn = 1;
      break;
    }
    case 4: {
      const int32_t id = r.U16();
      r.Skip(1);
      const int32_t slot = IndexOfCart(id);
      if (slot >= 0) BoardPassengers(slot, ReadRiders(r, -1, spoiled));
      break;
    }
    case 5: {
      const int32_t slot = IndexOfCart(r.U16());
      if (slot < 0) break;
      std::vector<int32_t> ids;
      // These entries are bare ids without seats, so LeaveWithoutStation has to search the seats
      // for them. A negative id ends the list, and the ids before it still leave.
      while (r.Remaining() >= 4) {
        const int32_t id = r.I32();
        if (id < 0) break;
        ids.push_back(id);
      }
      LeaveWithoutStation(slot, ids);
      break;
    }
    case 6: {
      const int32_t id = r.U16(), progress = r.U8();
      AddOnMap(id, progress, ReadRiders(r, -1, spoiled));
      break;
    }
    case 7:
      RemoveCart(r.U16());
      break;
    case 8:
      CartNotice(GB("马车空位不足"));
      break;
    case 9:
      // A refusal ends the wait for boarding just as success does in BoardPassengers.
      FBoardingPending = 0;
      CartNotice(GB("上车失败"));
      break;
    case 10:
      CartNotice(GB("下车失败"));
      break;
    case 11: {
      const uint8_t result = r.U8();
      if (result == 1) CartNotice(GB("买票成功"));
      if (result == 2) CartNotice(GB("买票失败"));
      break;
    }
    default:
      break;
  }
}

void TDorv_CartManager::AddFromList(int32_t Id, int32_t Progress, const std::vector<TCartRider>& Riders) {
  const int32_t slot = AddCart(Id);
  if (slot < 0) return;
  TDorv_Cart& cart = *FCarts[size_t(slot)];
  // The route tables translate the progress, so this relies on FRoute, which AddCart has just set.
  cart.FStation = uint8_t(StationOfProgress(Progress, cart.FRoute));
  cart.FProgress = uint8_t(MapPointAfterStop(cart.FRoute, Progress, 0));
  PlaceByProgress(slot, Progress);
  if (cart.IsFerry()) cart.FFrameInterval = 120;
  for (const TCartRider& rider : Riders) {
    // The seat is filled even when the man is not on the map; SeatPassengers can place him from it
    // later.
    cart.FSeats[rider.Seat] = rider.Id;
    SeatOnMap(rider.Id, Id, cart.FRoute, rider.Seat);
  }
  cart.FMoveStart = TickClock;
}

void TDorv_CartManager::AddOnMap(int32_t Id, int32_t Progress, const std::vector<TCartRider>& Riders) {
  const int32_t slot = AddCart(Id);
  if (slot < 0) return;
  TDorv_Cart& cart = *FCarts[size_t(slot)];
  cart.FStation = uint8_t(StationOfProgress(Progress, cart.FRoute));
  cart.FProgress = uint8_t(MapPointAfterStop(cart.FRoute, Progress, 0));
  // A new vehicle starts out docked, so one that enters the map under way has to be released
  // explicitly.
  cart.FDocked = 0;
  PlaceOnMapEntry(slot);
  if (cart.IsFerry()) cart.FFrameInterval = 120;
  for (const TCartRider& rider : Riders) {
    cart.FSeats[rider.Seat] = rider.Id;
    SeatOnMap(rider.Id, Id, cart.FRoute, rider.Seat);
    if (!IsOwn(rider.Id)) continue;
    // The own rider comes onto the map with his vehicle, looking at it from
    // outside.
    ShowCartButtons(false);
    FInsideView = 0;
    OwnRole->FCartId = uint16_t(Id);
    if (MapCtrl) {
      MapCtrl->FViewLeft = cart.FX - 400;
      MapCtrl->FViewTop = cart.FY - 270;
    }
    // This replaces the seat position that SeatOnMap gave the own man, because he is now shown at
    // the vehicle's place on the map.
    if (Twb_Man* own = OwnMan()) own->PlaceAt(cart.FX, cart.FY, own->FDirection);
    FInteriorDrawn = 1;
  }
  cart.FMoveStart = TickClock;
}

void TDorv_CartManager::AddArrived(int32_t Id, int32_t Station, const std::vector<TCartRider>& Riders) {
  const int32_t slot = AddCart(Id);
  if (slot < 0) return;
  TDorv_Cart& cart = *FCarts[size_t(slot)];
  cart.FStation = uint8_t(Station);
  if (cart.IsFerry()) cart.FFrameInterval = 120;
  // HandleMessage comes here only for an unknown vehicle, so FProgress is still 0 when the
  // station's progress is looked up.
  const int32_t progress = ProgressOfStation(Station, cart.FRoute, cart.FProgress);
  cart.FProgress = uint8_t(MapPointAfterStop(cart.FRoute, progress, 0));
  cart.FDocked = 1;
  PlaceByProgress(slot, progress);
  // The own rider's FCartId is cleared, but false leaves his buttons, view and passenger panel
  // untouched.
  AlightPassengers(slot, Riders, false);
  ArrivalNotice(slot);
  cart.FCountdown = 30;
  cart.FCountdownTime = cart.FMoveStart = TickClock;
}

void TDorv_CartManager::DockAtStation(int32_t Slot, int32_t Station) {
  TDorv_Cart* cart = GetCart(Slot);
  const TCartStationRecord* record = StationRecord(Station);
  // This test and the stop test below come before the first write, so a station without a record
  // or stop leaves the vehicle's state unchanged.
  if (!cart || !record) return;
  const int32_t progress = ProgressOfStation(Station, cart->FRoute, cart->FProgress);
  // Two progress values share a stop: 1 and 2 give stop 1, 3 and 4 give stop 2. Progress 0 would
  // give 0, but stops count from 1, so it is taken as the first.
  const int32_t stop = progress == 0 ? 1 : (progress + 1) / 2;
  if (!CartStopEntry(cart->FRoute, stop)) return;
  PlaceAtStop(Slot, *record, stop);
  // Start and target both become the docking place, so nothing remains of the segment travelled
  // before.
  cart->FTargetX = cart->FStartX = cart->FX;
  cart->FTargetY = cart->FStartY = cart->FY;
  cart->FMoving = 0;
  cart->FStep = 0;
  cart->FStation = uint8_t(Station);
  cart->FDocked = 1;
  cart->FProgress = uint8_t(MapPointAfterStop(cart->FRoute, 0, stop));
  // At the home station the run closes unless the new progress is 0; ArrivalNotice then announces
  // the end of the run instead of a stop.
  if (cart->FStation == CartHomeStation(cart->FRoute) && cart->FProgress != 0) cart->FRunOpen = 0;
}

void TDorv_CartManager::AlightPassengers(int32_t Slot, const std::vector<TCartRider>& Riders, bool OwnSteps) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart) return;
  const TCartStationRecord* station = StationRecord(cart->FStation);
  const int32_t pair = cart->FRoute == 1 || cart->FRoute == 4 || cart->FRoute == 5 ? 0 : 1;
  for (const TCartRider& rider : Riders) {
    if (IsOwn(rider.Id)) {
      if (OwnSteps && cart->IsFerry()) {
        // The saved map size must be back before the view is moved, since the ferry view set its
        // own limits.
        SetFerryView(2);
        if (const Twb_Man* own = OwnMan(); own && MapCtrl) {
          MapCtrl->FViewLeft = own->FPosX - 400;
          MapCtrl->FViewTop = own->FPosY - 300;
        }
      }
      OwnRole->FCartId = 0;
      if (OwnSteps) {
        ShowCartButtons(false);
        FInsideView = 0;
        ClosePassengerPanel();
      }
    }
    if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(rider.Id) : nullptr) {
      man->FCartId = 0;
      // A station without a record has no alighting point: the rider gets
      // off beside the vehicle, or stays where he is while it has no place.
      if (station)
        man->PlaceAt(station->AlightX[pair], station->AlightY[pair], man->FDirection);
      else if (cart->FX != 0 || cart->FY != 0)
        man->PlaceAt(cart->FX, cart->FY, man->FDirection);
      TakeChildAlong(*man, 0);
    }
    // The seat is freed by its number, whether or not the man was found on the map.
    cart->FSeats[rider.Seat] = 0;
  }
}

void TDorv_CartManager::LeaveWithoutStation(int32_t Slot, const std::vector<int32_t>& Ids) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart) return;
  for (int32_t id : Ids) {
    if (IsOwn(id)) {
      OwnRole->FCartId = 0;
      // Off a ferry without a station, the control panel comes back too.
      ClosePassengerPanel();
    }
    if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(id) : nullptr) {
      man->FCartId = 0;
      man->FKindFlags = 0;
      TakeChildAlong(*man, 0);
    }
    // With only an id to go by, every seat that holds it is cleared. The man keeps his position,
    // unlike in AlightPassengers.
    for (int32_t seat = 1; seat <= 20; ++seat)
      if (cart->FSeats[seat] == id) cart->FSeats[seat] = 0;
  }
}

void TDorv_CartManager::BoardPassengers(int32_t Slot, const std::vector<TCartRider>& Riders) {
  TDorv_Cart* cart = GetCart(Slot);
  if (!cart) return;
  for (const TCartRider& rider : Riders) {
    if (IsOwn(rider.Id)) {
      // AddCart lets in ids up to 699 only, so the narrowing to 16 bits loses nothing.
      OwnRole->FCartId = uint16_t(cart->FId);
      if (SceneHandle) SceneHandle->LoadScene(cart->FRoute <= 2 ? "0007" : cart->FRoute <= 4 ? "61" : "109");
      if (cart->IsFerry()) OpenPassengerPanel();
      FBoardingPending = 0;
    }
    if (Twb_Man* man = wb_Mans ? wb_Mans->FindMan(rider.Id) : nullptr) {
      man->FCartId = cart->FId;
      TakeChildAlong(*man, cart->FId);
    }
    cart->FSeats[rider.Seat] = rider.Id;
  }
}

void TDorv_CartManager::ArrivalNotice(int32_t Slot) const {
  const TDorv_Cart* cart = GetCart(Slot);
  const Twb_Man* own = OwnMan();
  if (!cart || !own || SceneMode() != TSceneMode::OpenMap) return;
  // Only a player near the vehicle is told: up to and including 500 pixels sideways and 400 up or
  // down.
  if (own->FPosX < cart->FX - 500 || own->FPosX > cart->FX + 500 || own->FPosY < cart->FY - 400 ||
      own->FPosY > cart->FY + 400)
    return;
  const std::string route = CartRouteName(cart->FRoute);
  // An open run is announced by its station's name, a closed one by its run number and the
  // terminus text.
  if (cart->FRunOpen)
    CartNotice(route + GB("的") + CartStationName(cart->FStation) +
               GB(cart->IsFerry() ? "已靠港，请把握时间上下船" : "已靠站，请把握时间上下车"));
  else
    CartNotice(route + GB("的第 ") + std::to_string(cart->FRun) + GB(cart->IsFerry() ? " 班船已到终点站" : " 班车已到终点站"));
}

void TDorv_CartManager::SeatPassengers() {
  const int32_t slot = OwnRole ? IndexOfCart(OwnRole->FCartId) : -1;
  const TDorv_Cart* cart = GetCart(slot);
  if (!cart) return;
  // Places every seated passenger who is on the map by the seats recorded earlier; empty seats
  // hold 0 and are skipped.
  for (int32_t seat = 1; seat <= 20; ++seat)
    if (cart->FSeats[seat] != 0) SeatOnMap(cart->FSeats[seat], cart->FId, cart->FRoute, seat);
}

void TDorv_CartManager::ViewOwnCart() {
  const TDorv_Cart* cart = GetCart(OwnRole ? IndexOfCart(OwnRole->FCartId) : -1);
  if (!cart) return;
  if (MapCtrl) {
    // Puts the vehicle 400 pixels from the left edge of the view and 270 from the top, as AddOnMap
    // does for the own rider.
    MapCtrl->FViewLeft = cart->FX - 400;
    MapCtrl->FViewTop = cart->FY - 270;
  }
  if (Twb_Man* own = OwnMan()) own->PlaceAt(cart->FX, cart->FY, own->FDirection);
}

void TDorv_CartManager::SetFerryView(int32_t Mode) {
  if (!MapCtrl) return;
  if (Mode == 1) {
    // The current size and limits are saved before they are overwritten. Entering mode 1 twice
    // without mode 2 between would save the ferry's values and lose those of the map.
    FSavedMapSize[0] = MapCtrl->FMapWidth;
    FSavedMapSize[1] = MapCtrl->FMapHeight;
    FSavedMapSize[2] = MapCtrl->FMaxLeft;
    FSavedMapSize[3] = MapCtrl->FMaxTop;
    MapCtrl->SetMapSize(1555, 1023);
    // The limits fit the offsets used below: 1555 - 2 x 400 = 755 and 1023 - 2 x 245 = 533.
    MapCtrl->FMaxLeft = 755;
    MapCtrl->FMaxTop = 533;
    if (const Twb_Man* own = OwnMan()) {
      MapCtrl->SetCenter(own->FPosX, own->FPosY);
      MapCtrl->FViewLeft = own->FPosX - 400;
      MapCtrl->FViewTop = own->FPosY - 245;
    }
  } else if (Mode == 2 && FSavedMapSize[0] != 0 && FSavedMapSize[1] != 0) {
    MapCtrl->SetMapSize(FSavedMapSize[0], FSavedMapSize[1]);
    MapCtrl->FMaxLeft = FSavedMapSize[2];
    MapCtrl->FMaxTop = FSavedMapSize[3];
  }
}
