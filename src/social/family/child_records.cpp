/*
 * Keeps one record per child id, apart from the children on the map, and puts children on the map
 * from those records. Incoming walker and list records are stored through SlotFor, and GetKid
 * copies them out in the form ChildManager's UpdateChild takes. How far a walker has come is
 * worked out in PlaceWalker from its location code, the seconds walked and the time since Stamp,
 * so a record must be stored before its child can be placed. Id 0 marks an empty slot, and FUsed
 * bounds the scans.
 */
#include "social/family/child_records.h"

#include <algorithm>

#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_KidManager> KidManager;

// The order of the reads is the record's layout: each read starts where the last one ended, so
// moving or resizing one shifts the fields after it.
void TChildListRecord::Read(RecordReader& R) {
  Id = R.I32();
  Body = R.U8();
  Look = R.U8();
  for (uint16_t& code : Equipment) code = R.U16();
  R.Str(Name);
  Mode = R.U8();
  WorkItem = R.U16();
  WorkPlace = R.U8();
  X = R.U16();
  Y = R.U16();
  Disguise = R.U16();
}

// Same layout as the list record up to Mode, then the walk's own fields. WalkedSeconds is one
// byte, so it reaches 255 at most.
void TWalkerRecord::Read(RecordReader& R) {
  Id = R.I32();
  Body = R.U8();
  Look = R.U8();
  for (uint16_t& code : Equipment) code = R.U16();
  R.Str(Name);
  Mode = R.U8();
  LocationCode = R.U16();
  WalkedSeconds = R.U8();
  Figure = R.U16();
}

namespace {

// Records in these two modes are the ones PlaceWalkersOnMap shows and ExpireWalkers drops; a
// record in another mode stays until it is removed by id.
bool IsWalkerMode(uint8_t Mode) { return Mode == 5 || Mode == 6; }

// A city the children know how to walk in: route lines below 13 and in 98,
// a city path in the five big cities. Any other city keeps its walkers'
// records only.
bool IsWalkableCity(int32_t CityCode) {
  return (CityCode >= 0 && CityCode < 13) || CityCode == 98 || TChild_Route::CityPathOfCity(CityCode) >= 0;
}

// A walker's and a listed child's records share the child's body, look,
// equipment, name and mode.
template <class TRecord>
void CopyKidLook(TKidRecord& R, const TRecord& Record) {
  R.Body = Record.Body;
  R.Look = Record.Look;
  std::copy(std::begin(Record.Equipment), std::end(Record.Equipment), R.Equipment);
  R.Name = Record.Name;
  R.Mode = Record.Mode;
}

}  // namespace

// A hit at or past FUsed counts as absent, so callers may use the result on FRecords once they
// have ruled out -1.
int32_t TDorv_KidManager::IndexOfKid(int32_t Id) const {
  const int32_t index = FIndex.Find(Id);
  return index >= 0 && index < FUsed ? index : -1;
}

// A known id keeps its slot, so a repeated record updates in place. Id 0 is refused because it
// would make the claimed slot look empty.
int32_t TDorv_KidManager::SlotFor(int32_t Id) {
  if (Id == 0) return -1;
  int32_t index = IndexOfKid(Id);
  if (index >= 0) return index;
  index = FIndex.FirstEmpty(FUsed, [this](int32_t I) { return FRecords[I].Id == 0; });
  if (index >= Capacity) return -1;  // full: the record is dropped
  // No hole below FUsed was found, so the used range grows by one.
  if (index == FUsed) ++FUsed;
  FRecords[index].Id = Id;
  FIndex.Insert(Id, index);
  return index;
}

int32_t TDorv_KidManager::StoreWalker(const TWalkerRecord& Record) {
  const int32_t index = SlotFor(Record.Id);
  if (index < 0) return -1;
  TKidRecord& r = FRecords[index];
  CopyKidLook(r, Record);
  r.LocationCode = Record.LocationCode;
  r.WalkedSeconds = Record.WalkedSeconds;
  r.Figure = Record.Figure;
  // WalkedSeconds is true as of this moment; PlaceWalker adds the time that passes after it.
  r.Stamp = TickClock;
  return index;
}

// Leaves the location code, walked seconds and Stamp alone, so a list record does not disturb the
// timing of a walk already stored.
int32_t TDorv_KidManager::StoreKid(const TChildListRecord& Record) {
  const int32_t index = SlotFor(Record.Id);
  if (index < 0) return -1;
  TKidRecord& r = FRecords[index];
  CopyKidLook(r, Record);
  r.WorkItem = Record.WorkItem;
  r.WorkPlace = Record.WorkPlace;
  r.X = Record.X;
  r.Y = Record.Y;
  return index;
}

// Out is written only when the id is known; on -1 it keeps what the caller had in it.
int32_t TDorv_KidManager::GetKid(int32_t Id, TChildListRecord& Out) const {
  const int32_t index = IndexOfKid(Id);
  if (index < 0) return -1;
  const TKidRecord& r = FRecords[index];
  Out = TChildListRecord{};
  Out.Id = r.Id;
  Out.Body = r.Body;
  Out.Look = r.Look;
  std::copy(std::begin(r.Equipment), std::end(r.Equipment), Out.Equipment);
  Out.Name = r.Name;
  Out.Mode = r.Mode;
  Out.WorkItem = r.WorkItem;
  Out.X = r.X;
  Out.Y = r.Y;
  return index;
}

int32_t TDorv_KidManager::RemoveKid(int32_t Id) {
  const int32_t index = IndexOfKid(Id);
  if (index < 0) return -1;
  FIndex.Erase(Id);
  FIndex.SlotEmptied(index);
  // The other records keep their slots, and FUsed drops only past empty slots at its end. With
  // FUsed 5, removing slot 3 leaves it at 5; removing slot 4 next takes it to 3.
  FRecords[index] = TKidRecord{};
  while (FUsed > 0 && FRecords[FUsed - 1].Id == 0) --FUsed;
  return index;
}

void TDorv_KidManager::SetKidMode(int32_t Id, uint8_t Mode) {
  const int32_t index = IndexOfKid(Id);
  if (index >= 0) FRecords[index].Mode = Mode;
}

// A city path can run over several maps; one point on the current map is enough.
bool TDorv_KidManager::IsCityPathHere(int32_t City) const {
  if (!ChildRoute || City < 0 || City >= TChild_Route::CityCount || !SceneCtrl) return false;
  const TCityPath& path = ChildRoute->FCityPaths[City];
  for (int32_t i = 0; i < path.Count; ++i)
    if (path.Point[i].Map == SceneCtrl->FMapNo) return true;
  return false;
}

// Does nothing for a child already on the map, so it can be called again without setting a walker
// back.
void TDorv_KidManager::PlaceWalker(int32_t Index, int32_t CityCode) {
  if (Index < 0 || Index >= FUsed || !ChildManager || !ChildRoute) return;
  const TKidRecord& r = FRecords[Index];
  if (r.Id == 0 || ChildManager->IndexOfChild(r.Id) >= 0 || !IsWalkableCity(CityCode)) return;
  // Capped because the progress calls take a byte: 260 would wrap to 4 and put the child back near
  // its start. For example, 40 seconds walked and a Stamp 25500 ms old give 65.
  const uint32_t elapsed =
      std::min<uint32_t>(255, r.WalkedSeconds + uint32_t(TickClock - r.Stamp) / 1000);
  const int32_t path = TChild_Route::CityPathOfCity(CityCode);
  uint8_t found = 0, index = 0;
  if (TChild_Route::CityPathOfCode(r.LocationCode) >= 0) {
    // The code belongs to a city path, but this city has none to place the child on.
    if (path < 0) return;
    ChildRoute->CityPathProgress(uint8_t(path), uint8_t(elapsed), found, index);
  } else {
    ChildRoute->RouteProgress(r.LocationCode, uint8_t(elapsed), found, index);
  }
  if (!found) return;
  if (path >= 0 && !IsCityPathHere(path)) return;
  TChildListRecord record;
  GetKid(r.Id, record);
  TDorv_ChildMan* child = ChildManager->GetChild(ChildManager->UpdateChild(record));
  if (!child) return;
  if (path >= 0) {
    const TCityPath& points = ChildRoute->FCityPaths[path];
    // Only a point before the last leaves a leg to walk.
    if (index < points.LastIndex()) {
      child->CityPath = uint8_t(path);
      child->RoutePos = int8_t(index);
      child->StartCityPathAt();
    } else {
      // Walked to its end: it waits there unseen.
      const TCityPoint& last = points.Point[points.LastIndex()];
      child->PlaceAt(last.X, last.Y, child->Direction);
      child->Map = uint16_t(last.Map);
      child->Visible = 0;
    }
    return;
  }
  ChildRoute->GetRoute(r.LocationCode, child->Route);
  // Past this index the child is not started on the route but stands at its final point.
  if (index <= 17) {
    child->StartRouteAt(index);
  } else {
    const TRoutePoint& end = child->Route.Point[TChildRouteRecord::Points - 1];
    child->PlaceAt(end.X, end.Y, child->Direction);
  }
}

void TDorv_KidManager::LoadWalkerList(const std::string& Data) {
  const int32_t city = GetTownCode();
  RecordReader reader(Data);
  // A tail shorter than a whole record is left unread.
  while (reader.Remaining() >= TWalkerRecord::Bytes) {
    TWalkerRecord record;
    record.Read(reader);
    if (record.Id < 0) return;  // not a child id: the rest is not trusted
    // Done before the record is stored, so the parent is marked even when no slot is left.
    if (Twb_Player* parent = FindPlayerById(record.Id - TDorv_ChildMan::IdOffset)) parent->FHasChild = 1;
    const int32_t index = StoreWalker(record);
    if (index < 0) continue;
    const bool here = LocationInCity(record.LocationCode, city);
    const int32_t slot = ChildManager ? ChildManager->IndexOfChild(record.Id) : -1;
    // A child already on the map is updated in place, and PlaceWalker is not called. Figure 0
    // leaves its disguise fields as they are.
    if (TDorv_ChildMan* child = ChildManager ? ChildManager->GetChild(slot) : nullptr) {
      if (ChildRoute) ChildRoute->GetRoute(record.LocationCode, child->Route);
      child->Mode = record.Mode;
      if (record.Figure != 0) {
        child->Disguised = 1;
        child->Figure = record.Figure;
      }
      ChildManager->StartEffect(slot, here ? 1 : 3);
    } else if (here) {
      PlaceWalker(index, city);
    }
  }
}

// Only a child in mode 0 is shown beside its parent. A negative ManIndex means the caller does not
// know it, and it is looked up by id.
void TDorv_KidManager::ShowChildOfMan(int32_t ManId, int32_t ManIndex) {
  const Twb_Player* player = FindPlayerById(ManId);
  const int32_t index = IndexOfKid(TDorv_ChildMan::ChildIdOf(ManId));
  if (!player || index < 0 || player->FHasChild != 1 || FRecords[index].Mode != 0) return;
  if (!wb_Mans || !ChildManager) return;
  if (ManIndex < 0) ManIndex = wb_Mans->IndexOf(ManId);
  Twb_Man* man = wb_Mans->GetMan(ManIndex);
  if (!man) return;
  // The record takes the man's position first, because GetKid then hands that position to
  // UpdateChild.
  FRecords[index].X = uint16_t(man->FPosX);
  FRecords[index].Y = uint16_t(man->FPosY);
  TChildListRecord record;
  GetKid(FRecords[index].Id, record);
  if (ChildManager->UpdateChild(record) < 0) return;
  if (man->FCartId != 0) {
    ChildManager->BoardCart(ManIndex, -1);
  } else if (man->FBoatId != 0) {
    ChildManager->SetOnBoat(man->FId, 1);
    ChildManager->SetBoatPosition(man->FId, man->FPosX, man->FPosY);
  }
}

void TDorv_KidManager::PlaceWalkersOnMap() {
  const int32_t city = GetTownCode();
  for (int32_t i = 0; i < FUsed; ++i) {
    const TKidRecord& r = FRecords[i];
    if (r.Id != 0 && IsWalkerMode(r.Mode) && LocationInCity(r.LocationCode, city)) PlaceWalker(i, city);
  }
}

// Starts the walk from its beginning, whatever time has passed. Index is not checked here: the
// caller must pass a used slot.
void TDorv_KidManager::RestartWalk(int32_t Index, int32_t CityCode) {
  const TKidRecord& r = FRecords[Index];
  TDorv_ChildMan* child = ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(r.Id)) : nullptr;
  if (!child || !ChildRoute) return;
  const int32_t path = TChild_Route::CityPathOfCity(CityCode);
  if (path < 0) {
    ChildRoute->GetRoute(r.LocationCode, child->Route);
    child->RestartRoute();
  } else {
    child->CityPath = uint8_t(path);
    child->RoutePos = 0;
    child->StartCityPathAt();
  }
}

void TDorv_KidManager::SetWalkerLocation(int32_t Id, uint16_t LocationCode) {
  const int32_t index = IndexOfKid(Id);
  if (index < 0) return;
  TKidRecord& r = FRecords[index];
  const int32_t city = GetTownCode();
  TDorv_ChildMan* child = ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(Id)) : nullptr;
  // Stored before the city is tested, so a walker that leaves this city keeps a current record and
  // its lifetime counts from now.
  r.LocationCode = LocationCode;
  r.Stamp = TickClock;
  if (!LocationInCity(LocationCode, city)) {
    if (child) {
      // Changes the child on the map only; the record keeps its mode.
      child->Mode = 0;
      ChildManager->RemoveChild(Id);
    }
    return;
  }
  r.WalkedSeconds = 0;
  if (!child) {
    const int32_t path = TChild_Route::CityPathOfCity(city);
    if (!IsWalkableCity(city) || (path >= 0 && !IsCityPathHere(path)) || !ChildManager) return;
    TChildListRecord record;
    GetKid(Id, record);
    if (ChildManager->UpdateChild(record) < 0) return;
  }
  RestartWalk(index, city);
}

void TDorv_KidManager::ExpireWalkers() {
  // Records are not drawn: the clock is peeked, the frame left as it is.
  const uint32_t now = TickClock.Peek();
  for (int32_t i = 0; i < FUsed; ++i) {
    const TKidRecord& r = FRecords[i];
    // RemoveKid may lower FUsed during the loop, which the condition reads afresh. No record moves
    // to another slot, so none is skipped. The id is passed by value, since r is blanked inside
    // the call.
    if (r.Id != 0 && IsWalkerMode(r.Mode) && now - r.Stamp > WalkerLifetimeMs) RemoveKid(r.Id);
  }
}
