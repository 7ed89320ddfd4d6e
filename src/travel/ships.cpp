/*
 * Keeps the player ships and computer ships in two slot tables, fed by records that add, move,
 * damage, sink and remove them. The manager's Tick then steps every ship, its effects and the own
 * ship's detection by computer ships. Ids up to 100000000 mean player ships and higher ones
 * computer ships, and nearly every entry point branches on that. Steering mostly sends a request,
 * and ApplyShipMove sets the velocity that the ticks follow. State 0 is at rest, 1 under way and 3
 * sinking. The manager, the ships and the ship panel reach each other through the globals
 * BoatManager and CtrlBoat, which may be null.
 */
#include "travel/ships.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "ui/wb_cursor.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Statics of one source file are destroyed in reverse order at exit, so the windows below go
// before the manager.
std::unique_ptr<TDorv_BoatManager> BoatManager;
std::unique_ptr<TDorv_CtrlBoat> CtrlBoat;
std::unique_ptr<TDorv_AllotWork> AllotWork;
std::unique_ptr<TDorv_BoatMenuTemp> BoatMenuTemp;

namespace {

// Sea positions run from 0 to 12799 across and 0 to 9599 down.
constexpr int32_t SeaWidth = 12800, SeaHeight = 9600;
// Bytes per table record, skipped bytes included: 54 is 1 + 21 + 2 + 5 * 4 + 3 * 2 + 4, and 31 is
// 4 + 23 + 2 + 2. A change to the fields read below must keep these sums.
constexpr int32_t ShipItemSize = 54, HarbourShipSize = 31;

// A length-prefixed name of at most Max bytes in a field of Max + 1.
std::string FieldName(RecordReader& R, size_t Max) {
  // The whole field is read before the name is cut, so the next field starts at the right place
  // even when the length byte is wrong: a length of 25 in a 20-byte field gives 20 bytes.
  const uint8_t length = R.U8();
  const std::string bytes = R.Text(Max);
  return bytes.substr(0, std::min<size_t>(length, Max));
}

// The ship's character id: the own man, when the ship is his.
bool OwnManIs(int32_t Id) {
  const Twb_Man* own = OwnMan();
  return own && own->FId == Id;
}

void SetManShip(int32_t ManId, int32_t ShipId) {
  // Nothing is kept for a man who is not loaded; the link is simply not made.
  if (!wb_Mans) return;
  if (Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(ManId))) man->FBoatId = ShipId;
}

// A movement step: the sum in single precision, rounded half to even;
// false when it leaves the integers (the step is not taken).
bool StepCoordinate(int32_t From, int32_t Velocity, int32_t& To) {
  // A velocity of 100 moves a ship from 1000 to 1012.59, which becomes 1013. Because each step is
  // rounded, the result depends on stepping exactly once per 100 ms.
  const float sum = float(From) + float(Velocity) * 0.1259f;
  const float rounded = std::nearbyint(sum);
  // The test is written as a negation around strict bounds so that whatever passes fits the
  // integer cast below.
  if (!(rounded > -2147483648.0f && rounded < 2147483647.0f)) return false;
  To = int32_t(rounded);
  return true;
}

}  // namespace

std::vector<TShipItemRecord> ReadShipItemTable(const std::string& Bytes) {
  std::vector<TShipItemRecord> table;
  if (Bytes.size() < 4) return table;
  RecordReader r(Bytes);
  // The declared count is held to the whole records present, so a short or damaged file cannot
  // read past its end: 166 bytes that declare 10 records give (166 - 4) / 54 = 3. A negative count
  // gives none.
  const int64_t declared = r.I32();
  const int64_t fits = int64_t(Bytes.size() - 4) / ShipItemSize;
  const int64_t count = std::clamp<int64_t>(declared, 0, fits);
  table.reserve(size_t(count));
  for (int64_t i = 0; i < count; ++i) {
    TShipItemRecord rec;
    rec.Code = r.U8();
    rec.Name = FieldName(r, 20);
    rec.NewDurability = r.U8();
    r.Skip(1);
    for (int k = 0; k < 5; ++k) {
      rec.MaterialItem[k] = r.U16();
      rec.MaterialCount[k] = r.U8();
      r.Skip(1);
    }
    for (int k = 0; k < 3; ++k) {
      rec.LifeSkill[k] = r.U8();
      rec.LifeSkillLevel[k] = r.U8();
    }
    // The byte is signed: 251 means a power of -5.
    rec.Power = int8_t(r.U8());
    rec.HullKind = r.U8();
    rec.Capacity = r.U8();
    r.Skip(1);
    table.push_back(std::move(rec));
  }
  return table;
}

std::vector<THarbourShipRecord> ReadHarbourShipTable(const std::string& Bytes) {
  std::vector<THarbourShipRecord> table;
  // This table has no count in front, so the size decides: 100 bytes give 3 records and the last 7
  // bytes are ignored. MaxHarbourShips caps the result.
  const size_t count =
      std::min<size_t>(Bytes.size() / HarbourShipSize, size_t(TDorv_BoatManager::MaxHarbourShips));
  RecordReader r(Bytes);
  table.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    THarbourShipRecord rec;
    rec.Id = r.I32();
    rec.Name = FieldName(r, 22);
    rec.X = r.U16();
    rec.Y = r.U16();
    table.push_back(std::move(rec));
  }
  return table;
}

// ---------------------------------------------------------------------------
// The manager
// ---------------------------------------------------------------------------

TDorv_BoatManager::TDorv_BoatManager() {
  // A missing file leaves its table empty. The lookups then return -1, and computer ships get an
  // empty name.
  const std::string items = DataFolder + "dat\\ShipItem.dat";
  if (Files::FileExists(items)) ShipItems = ReadShipItemTable(Files::ReadAll(items));
  const std::string harbour = DataFolder + "dat\\SerShip.Dat";
  if (Files::FileExists(harbour)) HarbourShips = ReadHarbourShipTable(Files::ReadAll(harbour));
}

TDorv_BoatManager::~TDorv_BoatManager() {
  // The ships clear the own-ship reference as they go.
  for (auto& ship : Ships) ship.reset();
  for (auto& ship : NpcShips) ship.reset();
  DropFacilities();
}

int32_t TDorv_BoatManager::FindFreeBoatSlot() const {
  // The lowest free slot is taken, which keeps the used slots together below BoatHigh.
  for (int32_t i = 0; i < MaxBoats; ++i)
    if (!Ships[size_t(i)]) return i;
  return -1;
}

int32_t TDorv_BoatManager::FindFreeNpcBoatSlot() const {
  for (int32_t i = 0; i < MaxNpcBoats; ++i)
    if (!NpcShips[size_t(i)]) return i;
  return -1;
}

TDorv_Boat* TDorv_BoatManager::GetBoat(int32_t Slot) const {
  // Slot -1 gives nullptr, so GetBoat(IndexOfBoat(id)) is the usual lookup and needs just one null
  // check for an unknown id.
  return Slot >= 0 && Slot < MaxBoats ? Ships[size_t(Slot)].get() : nullptr;
}

int32_t TDorv_BoatManager::IndexOfBoat(int32_t Id) const {
  for (int32_t i = 0; i < MaxBoats; ++i)
    if (Ships[size_t(i)] && Ships[size_t(i)]->Id == Id) return i;
  return -1;
}

TDorv_NpcBoat* TDorv_BoatManager::GetNpcBoat(int32_t Slot) const {
  // As with GetBoat, the -1 of a failed search passes through as nullptr.
  return Slot >= 0 && Slot < MaxNpcBoats ? NpcShips[size_t(Slot)].get() : nullptr;
}

int32_t TDorv_BoatManager::IndexOfNpcBoat(int32_t Id) const {
  for (int32_t i = 0; i < MaxNpcBoats; ++i)
    if (NpcShips[size_t(i)] && NpcShips[size_t(i)]->Id == Id) return i;
  return -1;
}

int32_t TDorv_BoatManager::FindShipItem(uint8_t Code) const {
  // The search runs from the end, so the last of several records with the same code wins.
  for (size_t i = ShipItems.size(); i-- > 0;)
    if (ShipItems[i].Code == Code) return int32_t(i);
  return -1;
}

int32_t TDorv_BoatManager::IndexOfHarbourShip(int32_t Id) const {
  for (size_t i = 0; i < HarbourShips.size(); ++i)
    if (HarbourShips[i].Id == Id) return int32_t(i);
  return -1;
}

uint8_t TDorv_BoatManager::CurrentShipKind() const { return OwnShip ? OwnShip->Kind : 0; }

bool TDorv_BoatManager::IsOwnShipMoving() const {
  return OwnShip && (OwnShip->VelocityX != 0 || OwnShip->VelocityY != 0);
}

bool TDorv_BoatManager::IsNearView(int32_t X, int32_t Y) const {
  // The area reaches 800 left, 1200 right and 600 up and down from the view's corner. With the
  // view at (1000, 1000) it takes x from 200 to 2199 and y from 400 to 1599.
  const int32_t cx = MapViewLeft(), cy = MapCtrl ? MapCtrl->FViewTop : 0;
  return X >= cx - 800 && X < cx + 1200 && Y >= cy - 600 && Y < cy + 600;
}

int32_t TDorv_BoatManager::AddBoat(int32_t Id, uint8_t Kind, const std::string& Name, int32_t X, int32_t Y,
                                   int32_t Hull, int32_t MaxHull) {
  // An id already in the table makes no second ship and is not moved: the own ship gets its hull
  // values and OwnShip set again, and another ship just has its man's link renewed. The slot is
  // returned, or -1 when the table is full or the kind is refused.
  int32_t slot = IndexOfBoat(Id);
  if (slot < 0) {
    slot = FindFreeBoatSlot();
    if (slot < 0) return -1;
    std::unique_ptr<TDorv_Boat> ship;
    // The constructor throws for a kind outside 1 to 8. Building the ship before the counters
    // change leaves them right when it does.
    try {
      ship = std::make_unique<TDorv_Boat>(Kind);
    } catch (const std::invalid_argument&) {
      return -1;
    }
    ++BoatCount;
    // No ship stands at or above BoatHigh, so loops can stop there. Since the lowest free slot is
    // used, the mark grows by one at most.
    if (slot == BoatHigh) ++BoatHigh;
    ship->Id = Id;
    ship->Name = Name;
    ship->X = ship->StepX = X;
    ship->Y = ship->StepY = Y;
    ship->Hull = Hull;
    ship->MaxHull = MaxHull;
    ship->Visible = 1;
    // The reference is taken before the move, because ship is empty afterwards.
    TDorv_Boat& added = *ship;
    Ships[size_t(slot)] = std::move(ship);
    UpdateBoatPicture(added, Hull, MaxHull);
    // A player's ship carries its captain's player id, so the same number names both the man and
    // the ship.
    SetManShip(Id, Id);
    if (Id == OwnShipId) OwnShip = &added;
  } else if (Id == OwnShipId) {
    OwnShip = Ships[size_t(slot)].get();
    OwnShip->Hull = Hull;
    OwnShip->MaxHull = MaxHull;
  } else {
    SetManShip(Id, Id);
  }
  return slot;
}

int32_t TDorv_BoatManager::PlaceNpcBoat(int32_t Id, int32_t Hull, int32_t X, int32_t Y, int32_t Target,
                                        bool FullHull) {
  // The kind is the id's last digit; a kind no computer ship has is refused
  // before anything is counted.
  const int32_t kind = ((Id % 10) + 10) % 10;
  // The double remainder above keeps a negative id in 0 to 9. An id ending in 3 is kind 3, while
  // one ending in 0, 7, 8 or 9 is refused.
  if (kind < 1 || kind > 6) return -1;
  const int32_t slot = FindFreeNpcBoatSlot();
  if (slot < 0) return -1;
  auto ship = std::make_unique<TDorv_NpcBoat>(uint8_t(kind));
  ++NpcBoatCount;
  if (slot == NpcBoatHigh) ++NpcBoatHigh;
  const int32_t harbour = IndexOfHarbourShip(Id);
  ship->Id = Id;
  ship->Name = harbour >= 0 ? HarbourShips[size_t(harbour)].Name : std::string();
  ship->X = ship->StartX = ship->DestX = X;
  ship->Y = ship->StartY = ship->DestY = Y;
  ship->Visible = 1;
  // Strength follows the kind: kind 3 has a full hull of 1500 and (3 + 1) / 2 = 2 guns, kind 6 has
  // 3000 and 3 guns.
  ship->MaxHull = 500 * kind;
  ship->Hull = FullHull ? ship->MaxHull : Hull;
  ship->GunCount = uint8_t((kind + 1) / 2);
  TDorv_NpcBoat& placed = *ship;
  NpcShips[size_t(slot)] = std::move(ship);
  // The order matters. GetDetectRect reads the ship from its slot when there is no harbour record,
  // so the ship must already be stored, and BuildPatrolAreas divides the HomeRect set just before
  // it.
  placed.DetectRect = GetDetectRect(harbour, slot);
  placed.HomeRect = GetHomeRect(X, Y);
  placed.BuildPatrolAreas();
  // A ship that arrives with a target starts under way; one without a target waits at rest.
  placed.State = Target != 0 ? 1 : 0;
  placed.Target = Target;
  UpdateNpcBoatPicture(placed, placed.Hull, placed.MaxHull);
  return slot;
}

int32_t TDorv_BoatManager::AddNpcBoat(const std::string& Record) {
  // The fields are read in the order they lie in the record: id, hull, x, y and target, 14 bytes
  // in all.
  RecordReader r(Record);
  const int32_t id = r.I32();
  const int32_t hull = r.U16();
  const int32_t x = r.U16(), y = r.U16();
  const int32_t target = r.I32();
  return PlaceNpcBoat(id, hull, x, y, target, false);
}

int32_t TDorv_BoatManager::AddNpcBoatAtHome(const std::string& Record) {
  RecordReader r(Record);
  const int32_t id = r.I32();
  const int32_t harbour = IndexOfHarbourShip(id);
  // The position comes from the harbour table, and an id not listed there is placed at (0, 0). The
  // hull of 0 passed below has no effect, because FullHull replaces it.
  const int32_t x = harbour >= 0 ? HarbourShips[size_t(harbour)].X : 0;
  const int32_t y = harbour >= 0 ? HarbourShips[size_t(harbour)].Y : 0;
  return PlaceNpcBoat(id, 0, x, y, 0, true);
}

TRect TDorv_BoatManager::GetHomeRect(int32_t X, int32_t Y) {
  // The home area is 500 by 400 around the point, cut at the sea's edges. For (100, 5000) it is 0
  // to 350 across and 4800 to 5200 down; at x = 12600 the right side would be 12850 and becomes
  // 12750.
  TRect r{std::max(0, X - 250), std::max(0, Y - 200), X + 250, Y + 200};
  if (X + 250 >= SeaWidth) r.Right = 12750;
  if (Y + 200 >= SeaHeight) r.Bottom = 9550;
  return r;
}

TRect TDorv_BoatManager::GetDetectRect(int32_t HarbourIndex, int32_t NpcSlot) const {
  // A ship with a harbour record watches the water around its harbour, wherever it has sailed; any
  // other watches around its current position. Both reach 850 across and 600 up and down, cut at
  // the sea's edges.
  if (HarbourIndex >= 0 && size_t(HarbourIndex) < HarbourShips.size()) {
    const int32_t x = HarbourShips[size_t(HarbourIndex)].X, y = HarbourShips[size_t(HarbourIndex)].Y;
    return {x < 850 ? 0 : x - 850, y < 600 ? 0 : y - 600, x >= 11950 ? 12750 : x + 850,
            y >= 9000 ? 9550 : y + 600};
  }
  const TDorv_NpcBoat* ship = GetNpcBoat(NpcSlot);
  if (!ship) return {};
  const int32_t x = ship->X, y = ship->Y;
  return {std::max(0, x - 850), std::max(0, y - 600), x + 850 > 12799 ? 12750 : x + 850,
          y + 600 > 9599 ? 9550 : y + 600};
}

void TDorv_BoatManager::ApplyShipMove(const std::string& Record) {
  RecordReader r(Record);
  const int32_t id = r.I32();
  // Velocities travel as unsigned values shifted by 30000: 30100 means 100 and 29900 means -100.
  const int32_t vx = int32_t(r.U16()) - 30000, vy = int32_t(r.U16()) - 30000;
  r.Skip(2);
  const int32_t x = r.U16(), y = r.U16();
  const int32_t destX = r.U16(), destY = r.U16();
  const uint8_t direction = r.U8();
  // The check stands before any ship is touched, so a bad record changes nothing. The direction is
  // used below as the index into CompassDialIndex.
  if (direction > 7) throw ERangeError("ship direction " + std::to_string(direction));
  TSeaShip* ship = nullptr;
  TDorv_Boat* player = nullptr;
  if (id <= 100000000)
    ship = player = GetBoat(IndexOfBoat(id));
  else
    ship = GetNpcBoat(IndexOfNpcBoat(id));
  // A sinking ship takes no more orders, so a late move record cannot set it sailing again.
  if (!ship || ship->State == 3) return;
  ship->VelocityX = vx;
  ship->VelocityY = vy;
  ship->X = x;
  ship->Y = y;
  if (player) {
    // Tick steps a player ship from StepX and StepY and copies them to X and Y, so without these
    // two lines the next step would jump back to the old place.
    player->StepX = x;
    player->StepY = y;
  }
  ship->DestX = destX;
  ship->DestY = destY;
  ship->State = 1;
  // The step clock starts now, so the first step follows 100 ms later.
  ship->MoveTime = TickClock;
  ship->Direction = direction;
  if (id == OwnShipId && CtrlBoat) CtrlBoat->FFacing = CompassDialIndex[direction];
  // A destination with a zero coordinate leaves the heading as it was.
  if (player && destX != 0 && destY != 0)
    player->Heading = int16_t(player->BearingTo(direction, x, y, destX, destY));
}

void TDorv_BoatManager::SetShipMoving(int32_t Id, uint8_t Flag) {
  TSeaShip* ship = Id <= 100000000 ? static_cast<TSeaShip*>(GetBoat(IndexOfBoat(Id)))
                                   : static_cast<TSeaShip*>(GetNpcBoat(IndexOfNpcBoat(Id)));
  // Any flag other than 1 puts the ship at rest.
  if (ship) ship->State = Flag == 1 ? 1 : 0;
}

void TDorv_BoatManager::SetHull(int32_t Id, int32_t Hull) {
  if (Id <= 100000000) {
    if (TDorv_Boat* ship = GetBoat(IndexOfBoat(Id))) {
      ship->Hull = Hull;
      UpdateBoatPicture(*ship, Hull, ship->MaxHull);
    }
    if (Id == OwnShipId && CtrlBoat) {
      // The panel holds 16 bits, so the hull is clamped instead of wrapping: -1 shows as 0 and
      // 70000 as 65535. The panel is updated even when the own ship is not in the table.
      CtrlBoat->FDurability = uint16_t(std::clamp(Hull, 0, 0xFFFF));
      CtrlBoat->FDurabilityShown = CtrlBoat->FDurability;
    }
  } else if (TDorv_NpcBoat* ship = GetNpcBoat(IndexOfNpcBoat(Id))) {
    ship->Hull = Hull;
    UpdateNpcBoatPicture(*ship, Hull, ship->MaxHull);
  }
}

namespace {

// The picture of a ship of a kind by its hull; false when the kind keeps
// its picture.
bool HullPicture(uint8_t Kind, int32_t Hull, int32_t MaxHull, uint32_t& Picture, bool& Damaged) {
  Damaged = false;
  if (Kind == 7) return false;
  // A hull of -1 asks for the wreck, and kinds 5 and 6 have a different wreck picture from the
  // rest.
  if (Hull == -1) {
    Picture = Kind == 5 || Kind == 6 ? 41094 : 41095;
    return true;
  }
  // The ratio of the two 16-bit values, in single precision, against 0.3.
  const float ratio = float(double(uint16_t(Hull)) / double(uint16_t(MaxHull)));
  static const uint32_t healthy[9] = {0, 20601, 20602, 20603, 20604, 20605, 20606, 0, 20601};
  static const uint32_t damaged[9] = {0, 20609, 20609, 20608, 20608, 20607, 20607, 0, 20609};
  // Exactly 30 percent still counts as healthy: 450 of 1500 in single precision is slightly above
  // the double 0.3. 449 of 1500 counts as damaged.
  Damaged = !(double(ratio) > 0.3);
  Picture = Kind <= 8 ? (Damaged ? damaged : healthy)[Kind] : Picture;
  return true;
}

// The picture number itself marks a wreck, so a new wreck picture must be added here as well as in
// HullPicture.
bool IsWreck(uint32_t Picture) { return Picture == 41094 || Picture == 41095; }

}  // namespace

void TDorv_BoatManager::UpdateBoatPicture(TDorv_Boat& Ship, int32_t Hull, int32_t MaxHull) {
  // A wreck keeps its picture whatever hull arrives later. The second test prevents a division by
  // zero in HullPicture, which uses just the low 16 bits: a MaxHull of 65536 counts as 0 too.
  if (IsWreck(Ship.Picture) || uint16_t(MaxHull) == 0) return;
  if (Hull == -1) Ship.Direction = Ship.Frame = Ship.FrameCount = 0;
  bool damaged = false;
  HullPicture(Ship.Kind, Hull, MaxHull, Ship.Picture, damaged);
  // Deck fires belong to the own ship alone, and a wreck leaves their state untouched.
  if (Hull == -1 || &Ship != OwnShip) return;
  if (!damaged) {
    // The fires are cleared once, when the hull rises above the limit again, and not at every
    // later hull message.
    if (OwnShipDamaged) ClearDeckFires();
    OwnShipDamaged = 0;
    DeckFiresShown = 0;
  } else {
    OwnShipDamaged = 1;
  }
}

void TDorv_BoatManager::UpdateNpcBoatPicture(TDorv_NpcBoat& Ship, int32_t Hull, int32_t MaxHull) {
  // The same rules as for player ships, but without deck fires.
  if (IsWreck(Ship.Picture) || uint16_t(MaxHull) == 0) return;
  if (Hull == -1) Ship.Direction = Ship.Frame = Ship.FrameCount = 0;
  bool damaged = false;
  HullPicture(Ship.Kind, Hull, MaxHull, Ship.Picture, damaged);
}

void TDorv_BoatManager::SinkShip(int32_t Id, int32_t X, int32_t Y) {
  if (Id <= 100000000) {
    TDorv_Boat* ship = GetBoat(IndexOfBoat(Id));
    if (!ship) return;
    ship->X = ship->StepX = X;
    // The wreck is placed 70 pixels below the reported point, and the step position moves along
    // with it.
    ship->Y = ship->StepY = Y + 70;
    ship->Frame = 0;
    ship->FrameCount = 1;
    // State 3 ends movement and frame animation in the ship's Tick and makes ApplyShipMove ignore
    // it.
    ship->State = 3;
    ship->MoveTime = TickClock;
    UpdateBoatPicture(*ship, -1, ship->MaxHull);
    // A computer ship that was after this player lets go of the sunk ship.
    ReleaseNpcTarget(Id);
    return;
  }
  TDorv_NpcBoat* ship = GetNpcBoat(IndexOfNpcBoat(Id));
  if (!ship) return;
  ship->X = X;
  ship->Y = Y + 70;
  ship->Frame = 0;
  ship->FrameCount = 1;
  ship->State = 3;
  // Unlike a player's ship, a computer ship also notes when it began to sink.
  ship->MoveTime = ship->SinkTime = TickClock;
  UpdateNpcBoatPicture(*ship, -1, ship->MaxHull);
}

void TDorv_BoatManager::RemoveShip(int32_t Id) {
  if (Id <= 100000000) {
    const int32_t slot = IndexOfBoat(Id);
    if (slot < 0) return;
    // When this is the own ship, its destructor clears OwnShip. The high mark then drops past the
    // empty slots at the end: with slots 0 to 2 in use, removing 1 leaves it at 3, and removing 2
    // after that brings it to 1.
    Ships[size_t(slot)].reset();
    --BoatCount;
    while (BoatHigh > 0 && !Ships[size_t(BoatHigh - 1)]) --BoatHigh;
    return;
  }
  const int32_t slot = IndexOfNpcBoat(Id);
  if (slot < 0) return;
  NpcShips[size_t(slot)].reset();
  --NpcBoatCount;
  while (NpcBoatHigh > 0 && !NpcShips[size_t(NpcBoatHigh - 1)]) --NpcBoatHigh;
}

void TDorv_BoatManager::SetNpcTarget(int32_t NpcId, int32_t PlayerId) {
  TDorv_NpcBoat* ship = GetNpcBoat(IndexOfNpcBoat(NpcId));
  // An unknown or sinking ship takes no target.
  if (!ship || ship->State == 3) return;
  ship->Target = PlayerId;
  ship->State = 1;
}

void TDorv_BoatManager::ReleaseNpcTarget(int32_t PlayerId) {
  // Stops at the first computer ship that has this target, so one call sends one message at most.
  // In message 63 a last byte of 2 lets the target go, and 1 takes it.
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (!ship || ship->Target != PlayerId) continue;
    if (MsgSender)
      MsgSender->SendShipCommand(63, Twb_MsgSender::IntToLEBytes4(ship->Id) + char(2));
    ship->Target = 0;
    return;
  }
}

void TDorv_BoatManager::ClearShips() {
  // The ship the own role is aboard survives the clearing; all computer ships go.
  const int32_t kept = OwnRole ? OwnRole->FBoatId : 0;
  for (int32_t i = 0; i < BoatHigh; ++i) {
    auto& ship = Ships[size_t(i)];
    if (ship && ship->Id != kept) ship.reset();
  }
  if (kept != 0) {
    OwnShip = GetBoat(IndexOfBoat(kept));
    // The kept ship starts a new count of distance sailed, and the view returns from the deck.
    SailedDistance = 0;
    if (OnDeck && StageCtrl) StageCtrl->ToggleInsideView();
  }
  for (auto& ship : NpcShips) ship.reset();
  NpcBoatCount = 0;
  NpcBoatHigh = 0;
}

void TDorv_BoatManager::SendSailTo(int32_t X, int32_t Y) {
  if (MsgSender)
    MsgSender->SendShipCommand(46, Twb_MsgSender::WordToLEBytes2(X) + Twb_MsgSender::WordToLEBytes2(Y));
}

void TDorv_BoatManager::OnSetSailAnswer(bool OK) {
  if (!MsgSender) return;
  if (OK && CtrlBoat) {
    // The captain's default jobs go out before the answer. With no jobs message 15 is left out,
    // but 18 is sent either way, with 1 for yes and 2 for no.
    const std::vector<TJobEntry> jobs = CtrlBoat->BuildDefaultJobs();
    if (!jobs.empty()) MsgSender->SendShipCommand(15, JobEntriesBytes(jobs));
  }
  MsgSender->SendShipCommand(18, std::string(1, char(OK ? 1 : 2)));
}

void TDorv_BoatManager::LeaveShip() {
  // The ship view ends first; the panel clears its crew's aboard marks as
  // it closes.
  if (OnDeck && StageCtrl) StageCtrl->ToggleInsideView();
  OnDeck = 0;
  AtSea = 0;
  FOwnShip = 0;
  if (CtrlBoat) CtrlBoat->ClosePanel();
  // The id is needed to find the ship, so it may be zeroed only after this call.
  RemoveShip(OwnShipId);
  OwnShipId = 0;
  if (OwnRole) OwnRole->FBoatId = 0;
  if (Twb_Man* own = OwnMan()) own->FBoatId = 0;
}

void TDorv_BoatManager::OnSceneLoaded() {
  const int32_t roleShip = OwnRole ? OwnRole->FBoatId : 0;
  Twb_Man* own = OwnMan();
  if (TDorv_Boat* ship = GetBoat(IndexOfBoat(roleShip))) {
    ship->State = 1;
    if (own) {
      // The ship is brought to the own man, whose position is the current one after a scene
      // change. From then on the ship's Tick carries the man.
      ship->X = ship->StepX = own->GetX();
      ship->Y = ship->StepY = own->FPosY;
    }
  }
  if (own) own->FBoatId = OwnShipId;
  SeaAreaName = SeaZoneName();
  // A reload still marked as running would otherwise last into the new scene.
  if (CtrlBoat) CtrlBoat->FLoading = 0;
}

void TDorv_BoatManager::SteerOwnShip(int32_t X, int32_t Y) {
  // Only the captain steers; for anyone else aboard the call does nothing.
  if (!OwnShip || !OwnManIs(OwnShipId)) return;
  OwnShip->SteerTo(X, Y);
  if (!CtrlBoat) return;
  if (SailedDistance >= 800) return;
  const double dx = double(X) - CtrlBoat->FAnchorX, dy = double(Y) - CtrlBoat->FAnchorY;
  // Distance is the sum of the straight legs between chosen points, not the way really sailed, and
  // stops at 800. From (1000, 1000) to (1300, 1400) adds 500; going on to (1300, 1800) adds 400
  // and gives 800.
  SailedDistance = std::min(800.0f, float(SailedDistance + std::sqrt(dx * dx + dy * dy)));
  CtrlBoat->FAnchorX = X;
  CtrlBoat->FAnchorY = Y;
}

namespace {

bool InRect(const TRect& R, int32_t X, int32_t Y) {
  // Left and top belong to the area, right and bottom do not, so a point on a shared border lies
  // in one area alone.
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

}  // namespace

void TDorv_BoatManager::UpdateNpcAggro() {
  // Without the own ship there is nothing to detect.
  if (!OwnShip) return;
  const int32_t ownId = OwnMan() ? OwnMan()->FId : 0;
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (!ship) continue;
    const bool inside = InRect(ship->DetectRect, OwnShip->X, OwnShip->Y);
    // The new target is written at once, so a ship that stays in range is reported one time and
    // not at every check. Ships after another player are left alone.
    if (ship->Target == 0) {
      if (!inside) continue;
      if (MsgSender) MsgSender->SendShipCommand(63, Twb_MsgSender::IntToLEBytes4(ship->Id) + char(1));
      ship->Target = OwnShip->Id;
    } else if (ship->Target == ownId && !inside) {
      if (MsgSender) MsgSender->SendShipCommand(63, Twb_MsgSender::IntToLEBytes4(ship->Id) + char(2));
      ship->Target = 0;
    }
  }
}

void TDorv_BoatManager::MarkNpcChases() {
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (!ship || ship->Target == 0) continue;
    const TDorv_Boat* target = GetBoat(IndexOfBoat(ship->Target));
    // The mark is set but not cleared here. It makes ChooseDestination head for the target instead
    // of a patrol area.
    if (target && InRect(ship->DetectRect, target->X, target->Y)) ship->Chasing = 1;
  }
}

std::string TDorv_BoatManager::CollectHitPlayerShips(int32_t X, int32_t Y) const {
  // The box is 1000 by 800 around the point. The result is four bytes per ship, the own ship
  // included, and empty when none is inside.
  const TRect area{X - 500, Y - 400, X + 500, Y + 400};
  std::string ids;
  for (int32_t i = 0; i < BoatHigh; ++i) {
    const TDorv_Boat* ship = Ships[size_t(i)].get();
    if (ship && InRect(area, ship->X, ship->Y)) ids += Twb_MsgSender::IntToLEBytes4(ship->Id);
  }
  return ids;
}

std::string TDorv_BoatManager::CollectHitShips(int32_t X, int32_t Y) const {
  const TRect area{X - 500, Y - 400, X + 500, Y + 400};
  std::string ids;
  for (int32_t i = 0; i < BoatHigh; ++i) {
    const TDorv_Boat* ship = Ships[size_t(i)].get();
    // Unlike CollectHitPlayerShips, this leaves out the own ship and adds the computer ships.
    if (ship && ship->Id != OwnShipId && InRect(area, ship->X, ship->Y))
      ids += Twb_MsgSender::IntToLEBytes4(ship->Id);
  }
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    const TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (ship && InRect(area, ship->X, ship->Y)) ids += Twb_MsgSender::IntToLEBytes4(ship->Id);
  }
  return ids;
}

void TDorv_BoatManager::Tick() {
  // A ship whose step fails is left for this tick; the others go on.
  for (int32_t i = 0; i < BoatHigh; ++i)
    if (TDorv_Boat* ship = Ships[size_t(i)].get()) {
      try {
        ship->Tick();
      } catch (const std::exception&) {
      }
    }
  UpdateProjectiles();
  TickFacilities();
  if (Raining)
    for (auto& tile : Rain)
      if (tile) tile->Animate();
  for (int32_t i = 0; i < NpcBoatHigh; ++i) {
    TDorv_NpcBoat* ship = NpcShips[size_t(i)].get();
    if (!ship) continue;
    // Removal may lower NpcBoatHigh during the loop. The other ships keep their slots and the
    // bound is read again each time, so none is skipped.
    if (ship->Remove) {
      RemoveShip(ship->Id);
      continue;
    }
    try {
      ship->Tick();
    } catch (const std::exception&) {
    }
  }
  if (FiresActive)
    for (int32_t i = 0; i < FireHigh; ++i)
      if (Fires[size_t(i)] && Fires[size_t(i)]->Finished) {
        // FireHigh stays where it is, so an emptied slot below it must be tested for null.
        Fires[size_t(i)].reset();
        --FireCount;
      }
  const uint32_t now = TickClock;
  // While shaking, the view is pushed by up to about 50 pixels each way every 100 ms; the eleventh
  // push ends it. Unsigned subtraction keeps these time tests right when the clock wraps.
  if (Shaking && now - ShakeTime > 100) {
    const int32_t dx = Random(100) - 50, dy = Random(100) - 50;
    if (MapCtrl) {
      MapCtrl->FViewLeft += dx;
      MapCtrl->FViewTop += dy;
    }
    ShakeTime = now;
    if (++ShakeCount >= 11) {
      ShakeCount = 0;
      Shaking = 0;
    }
  }
  // On the deck the cursor shows where a hot spot lies under the mouse; the
  // ground keeps the spot as the fishing spot under the mouse, so that its
  // own cursor step and the work started there see it.
  if (OnDeck && MouseCursor) {
    // Only shapes 20 and 21 are swapped for each other, so a cursor set for another purpose is
    // left alone.
    if (MouseCursor->FShape == 20 && IsMouseOnDeckSpot()) {
      MouseCursor->SetShape(21);
      if (MirtDraw) MirtDraw->FWorkSpotKind = 2;
    } else if (MouseCursor->FShape == 21 && !IsMouseOnDeckSpot()) {
      MouseCursor->SetShape(20);
      if (MirtDraw) MirtDraw->FWorkSpotKind = -1;
    }
  }
  const Twb_Man* own = OwnMan();
  // Detection runs at most every 4 seconds, and only for a captain whose ship is not kind 7. Other
  // people aboard do not report it a second time.
  if (OwnRole && OwnRole->FBoatId != 0 && own && OwnShipId == own->FId && OwnShip && OwnShip->Kind != 7 &&
      now - AggroTime > 4000) {
    UpdateNpcAggro();
    MarkNpcChases();
    AggroTime = now;
  }
}

// ---------------------------------------------------------------------------
// The ships
// ---------------------------------------------------------------------------

int TSeaShip::SizeClass() const {
  // The class picks the row in the wake and bow tables. Kinds 1, 2, 7 and 8 share the smallest, 0.
  if (Kind == 3 || Kind == 4) return 1;
  if (Kind == 5 || Kind == 6) return 2;
  return 0;
}

bool TSeaShip::SetKind(uint8_t NewKind, uint8_t MaxKind) {
  // A refused kind leaves the ship unchanged. The tables below have nine entries with element 0
  // unused, so MaxKind must not exceed 8.
  if (NewKind < 1 || NewKind > MaxKind) return false;
  Kind = NewKind;
  static const uint16_t intervals[9] = {0, 400, 400, 500, 500, 600, 600, 400, 500};
  static const uint32_t pictures[9] = {0, 20601, 20602, 20603, 20604, 20605, 20606, 20602, 20601};
  static const int16_t wakes[3][4] = {{214, 114, 110, 55}, {220, 224, 110, 120}, {270, 224, 135, 130}};
  FrameInterval = intervals[Kind];
  Picture = pictures[Kind];
  const int16_t* wake = wakes[SizeClass()];
  WakeWidth = wake[0];
  WakeHeight = wake[1];
  WakeOffsetX = wake[2];
  WakeOffsetY = wake[3];
  return true;
}

void TSeaShip::SetState(uint8_t NewState) {
  // The frame restarts only on a real change, so repeated steering does not make the animation
  // stutter.
  if (NewState == State) return;
  State = NewState;
  Frame = 0;
}

void TSeaShip::GetBowPoint(int32_t& BowX, int32_t& BowY) const {
  static const int16_t bows[3][8][2] = {
      {{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}},
      {{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}},
      {{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}},
  };
  // The mask keeps the direction within the eight entries. A small ship at (1000, 500) with
  // direction 2 has its bow at (960, 500).
  const int16_t* bow = bows[SizeClass()][Direction & 7];
  BowX = X + bow[0];
  BowY = Y + bow[1];
}

bool TSeaShip::BowOnLand() const {
  int32_t bx = 0, by = 0;
  GetBowPoint(bx, by);
  // A bow at or beyond the sea's edge does not count as land, and no tile is looked up there.
  // Otherwise the ship's own position is tested as well as the bow.
  if (bx <= 0 || by <= 0 || bx >= SeaWidth || by >= SeaHeight || !MirtDraw) return false;
  return MirtDraw->IsLandTile(bx, by) || MirtDraw->IsLandTile(X, Y);
}

void TSeaShip::Animate(bool Frames, bool Wake) {
  const uint32_t now = TickClock;
  if (Frames && FrameInterval != 0 && now - FrameTime > FrameInterval) {
    // The two counters end differently: with a count of 4, Frame runs from 0 to 3 but SubFrame
    // from 0 to 4.
    if (++Frame >= FrameCount) Frame = 0;
    FrameTime = now;
  }
  if (Wake && now - SubFrameTime > 150) {
    if (++SubFrame > SubFrameCount) SubFrame = 0;
    SubFrameTime = now;
  }
}

TDorv_Boat::TDorv_Boat(uint8_t NewKind) {
  // AddBoat relies on this exception to refuse a kind before it counts the ship.
  if (!SetKind(NewKind, 8)) throw std::invalid_argument("ship kind " + std::to_string(NewKind));
}

TDorv_Boat::~TDorv_Boat() {
  // Clearing the pointer here keeps OwnShip from outliving its ship, whichever way the ship is
  // removed. BoatManager is null while its own reset() destroys the manager, hence the first test.
  if (BoatManager && BoatManager->OwnShip == this) BoatManager->OwnShip = nullptr;
}

void TDorv_Boat::Tick() {
  // The blast check uses the man's position and ends once Exploded is set.
  if (OwnManIs(Id) && Exploded == 0) {
    const Twb_Man* own = OwnMan();
    CheckBlast(own->GetX(), own->FPosY);
  }
  if (OwnManIs(Id) && SceneCtrl && SceneCtrl->FMapNo == 9857 && Side < 2) UpdateGates();
  if (State == 1) {
    // Arrival means meeting the destination exactly; a step that passes it does not stop the ship.
    if (StepX == DestX && StepY == DestY) {
      State = 0;
      return;
    }
    if (TickClock - MoveTime >= 100) {
      int32_t nx = 0, ny = 0;
      // A step that overflows ends this ship's tick.
      if (!StepCoordinate(StepX, VelocityX, nx) || !StepCoordinate(StepY, VelocityY, ny)) return;
      StepX = nx;
      StepY = ny;
      // Adding 100 instead of taking the current time keeps the remainder. After a delay of 250
      // ms, this tick and the next take one step each and 50 ms are left over.
      MoveTime += 100;
      X = StepX;
      Y = StepY;
    }
    if (OwnManIs(Id)) {
      Twb_Man* own = OwnMan();
      // The captain's man is carried along, so whatever goes by his position follows the ship.
      own->SetX(X);
      own->SetY(Y);
    }
    if (X < 0) {
      X = 0;
      State = 0;
    }
    if (Y < 0) {
      Y = 0;
      State = 0;
    }
    // On land the ship loses its speed but stays in state 1 until a new move record gives it
    // another velocity.
    if (BowOnLand()) VelocityX = VelocityY = 0;
    // The own ship sails out of the rain.
    if (BoatManager && BoatManager->Raining && BoatManager->OwnShip == this) {
      const TRect& r = BoatManager->RainRect;
      if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom) BoatManager->StopSeaRain();
    }
  }
  if (State == 3) return;
  Animate(true, true);
}

void TDorv_Boat::SteerTo(int32_t ToX, int32_t ToY) {
  if (Hidden) return;
  // The new point is only compared here. DestX and DestY change when the move record arrives in
  // ApplyShipMove.
  const bool sameDest = ToX == DestX && ToY == DestY;
  PrevDestX = DestX;
  PrevDestY = DestY;
  SetState(1);
  const uint8_t direction = DirectionToPoint(X, Y, ToX, ToY);
  if (!BoatManager || Id != BoatManager->OwnShipId || sameDest) return;
  const int32_t bearing = BearingTo(direction, X, Y, ToX, ToY);
  // Small corrections are not sent: from heading 90, a bearing of 92 is dropped and 93 is sent.
  // Heading changes only when a message is due, so small changes add up until they count.
  if (std::abs(Heading - bearing) <= 2) return;
  Heading = int16_t(bearing);
  if (MsgSender)
    MsgSender->SendShipCommand(16, Twb_MsgSender::WordToLEBytes2(uint16_t(bearing)) +
                                       Twb_MsgSender::WordToLEBytes2(uint16_t(ToX)) +
                                       Twb_MsgSender::WordToLEBytes2(uint16_t(ToY)) + char(direction));
  // The captain under way: his panel's anchor button offers to anchor.
  if (CtrlBoat && OwnManIs(Id)) {
    CtrlBoat->FAnchored = 1;
    CtrlBoat->FButtonHints[2] = GB("停泊");
  }
}

TDorv_NpcBoat::TDorv_NpcBoat(uint8_t NewKind) {
  // Computer ships stop at kind 6. PlaceNpcBoat tests the same range first, so the two limits must
  // change together.
  if (!SetKind(NewKind, 6)) throw std::invalid_argument("computer ship kind " + std::to_string(NewKind));
}

bool TDorv_NpcBoat::IsInHomeRect(int32_t PX, int32_t PY) const {
  return PX >= HomeRect.Left && PX < HomeRect.Right && PY >= HomeRect.Top && PY < HomeRect.Bottom;
}

void TDorv_NpcBoat::ClampArea(TRect& A) {
  if (A.Left < 0) A.Left = 0;
  if (A.Top < 0) A.Top = 0;
  // A side of 12800 becomes 12750 while 12799 stays. An area beyond the edge can come out
  // inverted, which PatrolCoordinate allows for.
  if (A.Right > 12799) A.Right = 12750;
  if (A.Bottom > 9599) A.Bottom = 9550;
}

void TDorv_NpcBoat::BuildPatrolAreas() {
  // The home area is cut into 4 by 4 cells, 125 by 100 for a full one of 500 by 400, and the
  // twelve outer cells are kept.
  const int32_t w = HomeRect.Width() / 4, h = HomeRect.Height() / 4;
  auto cell = [&](int32_t column, int32_t row) {
    TRect r{HomeRect.Left + column * w, HomeRect.Top + row * h, HomeRect.Left + (column + 1) * w,
            HomeRect.Top + (row + 1) * h};
    ClampArea(r);
    return r;
  };
  // The order gives the areas their numbers: 1 to 4 the top row, 5 and 6 the sides of the second
  // row, 7 and 8 those of the third, 9 to 12 the bottom. PatrolAreaGraph refers to these numbers,
  // so the order must not change.
  size_t n = 0;
  for (int32_t c = 0; c < 4; ++c) Areas[n++] = cell(c, 0);
  Areas[n++] = cell(0, 1);
  Areas[n++] = cell(3, 1);
  Areas[n++] = cell(0, 2);
  Areas[n++] = cell(3, 2);
  for (int32_t c = 0; c < 4; ++c) Areas[n++] = cell(c, 3);
}

int32_t TDorv_NpcBoat::ChooseFiringAngle(int32_t TX, int32_t TY) const {
  static const char spreads[] = "1131112111";
  // Eight of the ten entries fire at the angle found, one 10 lower and one 10 higher, so some
  // shots miss.
  const char spread = spreads[Random(10)];
  const double dx = double(X) - TX, dy = double(Y) - TY;
  const int64_t distance = std::llrint(std::sqrt(dx * dx + dy * dy));
  const auto& row = NpcFiringRangeTable[DirectionToPoint(X, Y, TX, TY)];
  for (int32_t a = 15; a <= 44; ++a)
    if (row[size_t(a - 15)] <= distance && distance < row[size_t(a - 14)]) {
      const int32_t angle = spread == '2' ? a - 10 : spread == '3' ? a + 10 : a;
      return std::clamp(angle, 15, 85);
    }
  return -1;
}

namespace {

// A whole number strictly between Low and High, drawn as the patrol does;
// the middle when no whole number lies between them (an area narrower than
// 2 pixels, or one inverted by clamping).
int32_t PatrolCoordinate(int32_t Low, int32_t High) {
  if (High - Low < 2) return Low + (High - Low) / 2;
  int32_t v = 0;
  // A draw that lands on High is repeated. Between 100 and 225 the result is 101 to 224.
  do v = Low + 1 + Random(High - Low);
  while (!(Low < v && v < High));
  return v;
}

}  // namespace

bool TDorv_NpcBoat::ChooseDestination() {
  if (Chasing) {
    const TDorv_Boat* target = BoatManager ? BoatManager->GetBoat(BoatManager->IndexOfBoat(Target)) : nullptr;
    if (!target) return false;
    // Close to its target the ship aims 100 beyond it, so that it sails past instead of stopping
    // on top: from x = 1000 with the target at 1050 it heads for 1150.
    if (std::abs(target->X - X) < 100 && std::abs(target->Y - Y) < 100) {
      DestX = target->X >= X ? target->X + 100 : target->X - 100;
      DestY = target->Y < Y ? target->Y - 100 : target->Y + 100;
    } else {
      DestX = target->X;
      DestY = target->Y;
    }
    return true;
  }
  // A ship with no valid area yet starts as if in area 12. The graph then offers five choices for
  // the next one.
  const uint8_t area = Area >= 1 && Area <= 12 ? Area : 12;
  const uint8_t next = PatrolAreaGraph[size_t(area - 1)][size_t(Random(5))];
  const TRect& r = Areas[size_t(next - 1)];
  DestX = PatrolCoordinate(r.Left, r.Right);
  DestY = PatrolCoordinate(r.Top, r.Bottom);
  Area = next;
  // Restarts the 4 seconds that Tick waits before it chooses again.
  DestTime = TickClock;
  return true;
}

void TDorv_NpcBoat::SailTo(int32_t ToX, int32_t ToY) {
  // The course is set here at once and then announced, but the velocity is not; that comes with a
  // move record.
  DestX = ToX;
  DestY = ToY;
  StartX = X;
  StartY = Y;
  SetState(1);
  Direction = DirectionToPoint(X, Y, ToX, ToY);
  Heading = int16_t(BearingTo(Direction, X, Y, ToX, ToY));
  if (MsgSender)
    MsgSender->SendShipCommand(60, Twb_MsgSender::IntToLEBytes4(Id) + Twb_MsgSender::WordToLEBytes2(uint16_t(Heading)) +
                                       Twb_MsgSender::WordToLEBytes2(uint16_t(ToX)) +
                                       Twb_MsgSender::WordToLEBytes2(uint16_t(ToY)) + char(Direction));
}

void TDorv_NpcBoat::PickTargets() {
  int32_t t = 0;
  auto aim = [&](const TDorv_Boat& ship) {
    for (int32_t g = 0; g < GunCount && g < 3; ++g) {
      // Each gun gets the ship's position at this moment, so a target that sails on before the
      // later guns fire can escape them.
      TargetX[t][g] = ship.X;
      TargetY[t][g] = ship.Y;
    }
    ++t;
  };
  if (BoatManager) {
    // The chosen target comes first and is skipped in the loop, so it is never aimed at twice. Up
    // to two more player ships inside the detection area fill the other places.
    if (const TDorv_Boat* first = BoatManager->GetBoat(BoatManager->IndexOfBoat(Target))) aim(*first);
    for (int32_t i = 0; i < BoatManager->BoatHigh && t < 3; ++i) {
      const TDorv_Boat* ship = BoatManager->GetBoat(i);
      if (ship && ship->Id != Target && InRect(DetectRect, ship->X, ship->Y)) aim(*ship);
    }
  }
  Volley = 1;
  VolleyDone = 0;
  PickTime = TickClock;
}

void TDorv_NpcBoat::FireVolley() {
  // One call fires one gun at up to three targets. Volley counts from 1, so a ship with 2 guns
  // needs two calls before VolleyDone is set.
  const int32_t g = Volley - 1;
  if (Volley <= GunCount && g < 3)
    for (int32_t t = 0; t < 3; ++t) {
      // A target of (0, 0) marks an empty place.
      if (TargetX[t][g] == 0 && TargetY[t][g] == 0) continue;
      const int32_t angle = ChooseFiringAngle(TargetX[t][g], TargetY[t][g]);
      if (angle == -1) continue;
      if (MsgSender)
        MsgSender->SendShipCommand(62, Twb_MsgSender::IntToLEBytes4(Id) +
                                           Twb_MsgSender::WordToLEBytes2(uint16_t(TargetX[t][g])) +
                                           Twb_MsgSender::WordToLEBytes2(uint16_t(TargetY[t][g])) +
                                           char(uint8_t(angle)) + char(3));
      // Emptying the place keeps a later volley from firing at the same spot again.
      TargetX[t][g] = TargetY[t][g] = 0;
    }
  ++Volley;
  if (Volley > GunCount) VolleyDone = 1;
  FireTime = TickClock;
}

void TDorv_NpcBoat::Tick() {
  const uint32_t now = TickClock;
  const Twb_Man* own = OwnMan();
  // Only the client whose player is the target chooses courses and fires for this ship, so the
  // orders come from one place. Every client still moves and animates it.
  const bool ownTarget = own && Target != 0 && Target == own->FId;
  if (State == 1) {
    if (now - MoveTime >= 100) {
      int32_t nx = 0, ny = 0;
      if (!StepCoordinate(X, VelocityX, nx) || !StepCoordinate(Y, VelocityY, ny)) return;
      X = nx;
      Y = ny;
      MoveTime += 100;
    }
    if (X < 0) {
      X = 0;
      State = 0;
    }
    if (Y < 0) {
      Y = 0;
      State = 0;
    }
    const bool blocked = BowOnLand();
    if (blocked) VelocityX = VelocityY = 0;
    if (now - DestTime > 4000 && ownTarget) {
      // A ship stopped by land turns back to its harbour, unless its destination already shares a
      // coordinate with it.
      if (blocked) {
        const int32_t harbour = BoatManager ? BoatManager->IndexOfHarbourShip(Id) : -1;
        if (harbour >= 0) {
          const THarbourShipRecord& home = BoatManager->HarbourShips[size_t(harbour)];
          if (home.X != DestX && home.Y != DestY) {
            SailTo(home.X, home.Y);
            DestTime = now;
          }
        }
      } else if (!IsInHomeRect(X, Y) || (VelocityX == 0 && VelocityY == 0)) {
        if (ChooseDestination()) SailTo(DestX, DestY);
      }
    }
  }
  if (State == 3) return;
  Animate(true, false);
  if (ownTarget) {
    // Aiming every 8 seconds starts a new round, and the guns then fire more than a second apart,
    // so even three guns are finished before the next aim.
    if (now - PickTime > 8000) PickTargets();
    if (VolleyDone == 0 && now - FireTime > 1000) FireVolley();
  }
  Animate(false, true);
}
