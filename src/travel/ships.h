#pragma once
// The boat manager and the boats on the map: the current sea zone (name and
// map position), the camera position, the ships of the ship messages, their
// movement, shots and effects, the deck and the sea requests. The ship panel
// and the crew job window are in ship_windows.h.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/map_object.h"

class TDorv_Boat;
class TDorv_NpcBoat;
class TDorv_Ammunition;
class TDorv_AmmuFire;
class TDorv_BoatFire;
class TDorv_SeaRain;
class Tpelk_SeaZoneEqu;
class Tpelk_SeaZoneMark;
class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;

// ---------------------------------------------------------------------------
// Sea geometry and the sea's constant tables (ships_geometry.cpp). Sea
// positions are pixels of the 12800 x 9600 sea map; direction codes run
// counter-clockwise from north (0 north, 2 west, 4 south, 6 east); compass
// bearings are whole degrees clockwise from north.
// ---------------------------------------------------------------------------

// The harbour rectangle of a sea map (left and top inside, right and bottom
// outside).
struct TSeaHarbourRect {
  int32_t Map, Left, Top, Right, Bottom;
};
extern const std::array<TSeaHarbourRect, 5> SeaHarbourRects;
// Winding-rule inside test of a point in a polygon: a point is inside when
// the edges wind around it a non-zero number of times.
template <size_t N>
bool InsidePolygon(const int32_t (&Points)[N][2], int32_t PX, int32_t PY) {
  int32_t winding = 0;
  for (size_t i = 0; i < N; ++i) {
    const int64_t x1 = Points[i][0], y1 = Points[i][1];
    const int64_t x2 = Points[(i + 1) % N][0], y2 = Points[(i + 1) % N][1];
    const int64_t cross = (x2 - x1) * (PY - y1) - (PX - x1) * (y2 - y1);
    if (y1 <= PY) {
      if (y2 > PY && cross > 0) ++winding;
    } else if (y2 <= PY && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}
// 100 x tan(k degrees) for k = 1..89 (entry 0 unused, entry 90 the end).
extern const std::array<uint16_t, 91> SeaTangentTable;
// By direction code, the gun-angle distance brackets of the computer ships
// (angle 15 + column).
extern const std::array<std::array<uint16_t, 31>, 8> NpcFiringRangeTable;
// By 30-degree sector of the shot, the heavy gun's shell speed for gun
// angles 15..45.
extern const std::array<std::array<uint16_t, 31>, 12> HeavyGunSpeedTable;
// For patrol area 1..12 (row 0 is area 1), the five areas it may sail to.
extern const std::array<std::array<uint8_t, 5>, 12> PatrolAreaGraph;
// The ship panel's compass picture of a direction code.
extern const std::array<uint8_t, 8> CompassDialIndex;
// -sin(i degrees) for i = 0..360, filled by FillSineTable.
extern std::array<double, 361> SeaSineTable;
void FillSineTable();

// The whole-degree bearing from (X1, Y1) to (X2, Y2); Direction is the
// direction code from the first point to the second. 0 for a point straight
// above or below.
int32_t CompassBearing(uint8_t Direction, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
// 1..10 for the numerals one..ten (GB), 0 for any other text.
int32_t ChineseNumeralIndex(const std::string& Text);
// The numeral of 1..10 (GB), empty outside.
std::string SeaNumeral(int32_t Value);
// Whether a point of the current map lies in its harbour rectangle; false
// on maps without one.
bool IsInSeaSafeZone(int32_t X, int32_t Y);
// The display name of the current sea area (GB); empty for maps it does not
// name.
std::string SeaZoneName();
// The harbour table of going aboard: the sea map a ship from Map enters and
// the point it is placed at; all three 0 for a map without a harbour.
void GetSeaEntryPoint(uint16_t Map, int32_t& X, int32_t& Y, uint32_t& SeaMap);

// A row of the ship part table dat\ShipItem.dat (54 bytes a record).
struct TShipItemRecord {
  uint8_t Code = 0;
  std::string Name;  // GB, at most 20 bytes
  uint8_t NewDurability = 0;
  uint16_t MaterialItem[5] = {};
  uint8_t MaterialCount[5] = {};
  uint8_t LifeSkill[3] = {};
  uint8_t LifeSkillLevel[3] = {};
  int8_t Power = 0;
  uint8_t HullKind = 0;
  uint8_t Capacity = 0;
};
// The names of ship kinds 1-8 and of the eight sea supply kinds (food,
// sailors, then the six shell kinds), at index kind - 1; UTF-8 for GB().
inline constexpr const char* ShipTypeNames[8] = {"小艇", "快艇", "虎级战船", "龙级战船",
                                                 "楼船", "铁甲大战船", "幽灵快艇", "爆炸船"};
inline constexpr const char* SeaSupplyNames[8] = {"粮食", "水手", "雷火弹", "迅雷弹",
                                                  "火鸟弹", "天弓弹", "火炎弹", "霹雳弹"};
// A ship offered in the harbours, from dat\SerShip.Dat (31 bytes a record).
struct THarbourShipRecord {
  int32_t Id = 0;
  std::string Name;  // GB, at most 22 bytes
  uint16_t X = 0, Y = 0;
};
// The readers of the two ship tables; a count or length past the bytes is
// clamped to what the bytes hold.
std::vector<TShipItemRecord> ReadShipItemTable(const std::string& Bytes);
std::vector<THarbourShipRecord> ReadHarbourShipTable(const std::string& Bytes);

// Everything that floats on the sea maps: the players' ships and the
// computer ships, from the server's ship messages, moved between them.
class TDorv_BoatManager {
public:
  static constexpr int32_t MaxBoats = 2400, MaxNpcBoats = 50, MaxHarbourShips = 500;
  // Reads the ship tables from the data folder (a missing file leaves its
  // table empty).
  TDorv_BoatManager();
  ~TDorv_BoatManager();

  bool FInSeaZone = false;  // a sea zone is current
  std::string SeaAreaName;  // GB: the name of the current sea area
  int32_t FZoneX = 0, FZoneY = 0;
  int32_t FCameraX = 0, FCameraY = 0;

  int32_t OwnShipId = 0;   // the ship the own character belongs to, 0 none
  // 1 while the own ship is out at sea.
  uint8_t AtSea = 0;
  // 1 while the player is aboard his ship and its deck scene is shown: the
  // children then walk and draw on the deck, and clicks walk the deck.
  uint8_t OnDeck = 0;
  // The own character commands his own ship: the captain's panel stands in
  // for the bottom control panel (and gives way to it during a battle).
  uint8_t FOwnShip = 0;
  // The own character's ship (nullptr none); a freed ship clears it.
  TDorv_Boat* OwnShip = nullptr;
  // The captain steers the own ship to a map point.
  void SteerOwnShip(int32_t X, int32_t Y);
  // The sea request (156/46) with the deck point the own character or the
  // own child walks to; it does not move the own ship.
  void SendSailTo(int32_t X, int32_t Y);
  // Adds the visible ships near the view to the map control's draw list
  // (the normal map mode only).
  void AddToDrawList(int32_t CameraX, int32_t CameraY);
  // The kind of the own ship (7, the ghost ship, keeps the creatures from
  // noticing and has no ship services of the map scripts); 0 with none.
  uint8_t CurrentShipKind() const;
  // The sea-area flag of the current ship, which SetShipArea sets.
  uint8_t FAreaFlag = 0;
  void SetShipArea() { FAreaFlag = 1; }

  // The player ships (slots 0..2399) and the computer ships (0..49), each
  // with one past its highest used slot.
  std::array<std::unique_ptr<TDorv_Boat>, MaxBoats> Ships;
  std::array<std::unique_ptr<TDorv_NpcBoat>, MaxNpcBoats> NpcShips;
  int32_t BoatCount = 0, BoatHigh = 0, NpcBoatCount = 0, NpcBoatHigh = 0;
  std::vector<TShipItemRecord> ShipItems;
  std::vector<THarbourShipRecord> HarbourShips;
  uint8_t OwnShipDamaged = 0, DeckFiresShown = 0;
  uint8_t Shaking = 0, ShakeCount = 0;
  uint32_t ShakeTime = 0, AggroTime = 0;
  std::string CaptainName;     // GB: the directory name of the own ship's captain
  // Steered by the captain, at most 800; the sea encounter check needs 800
  // and sets it back to 0.
  float SailedDistance = 0;

  int32_t FindFreeBoatSlot() const;
  int32_t FindFreeNpcBoatSlot() const;
  // The player ship of a slot (nullptr outside 0..2399 or for an empty
  // one); the slot of a ship id, -1 none.
  TDorv_Boat* GetBoat(int32_t Slot) const;
  int32_t IndexOfBoat(int32_t Id) const;
  TDorv_NpcBoat* GetNpcBoat(int32_t Slot) const;
  int32_t IndexOfNpcBoat(int32_t Id) const;
  // The last part record of a code; the first harbour ship of an id; -1
  // none.
  int32_t FindShipItem(uint8_t Code) const;
  int32_t IndexOfHarbourShip(int32_t Id) const;
  bool IsOwnShipMoving() const;
  // Whether a map point lies near enough the view to be heard.
  bool IsNearView(int32_t X, int32_t Y) const;

  // The ship messages. Each returns the slot, -1 when none is free.
  int32_t AddBoat(int32_t Id, uint8_t Kind, const std::string& Name, int32_t X, int32_t Y, int32_t Hull,
                  int32_t MaxHull);
  // A computer ship from its 14-byte record, or its 4-byte id at its
  // harbour position.
  int32_t AddNpcBoat(const std::string& Record);
  int32_t AddNpcBoatAtHome(const std::string& Record);
  // A 19-byte movement record of one ship.
  void ApplyShipMove(const std::string& Record);
  void SetShipMoving(int32_t Id, uint8_t Flag);
  void SetHull(int32_t Id, int32_t Hull);
  void SinkShip(int32_t Id, int32_t X, int32_t Y);
  void RemoveShip(int32_t Id);
  void SetNpcTarget(int32_t NpcId, int32_t PlayerId);
  void ReleaseNpcTarget(int32_t PlayerId);
  // Every 4 s: the computer ships whose detection rectangle the own ship
  // enters take it as their target, those it leaves let go; those whose
  // target came into their rectangle chase it.
  void UpdateNpcAggro();
  void MarkNpcChases();
  // The 4-byte ids of the ships within 500 x 400 of a landing point: the
  // other players' ships, then the computer ships; the players' ships only,
  // the own one included.
  std::string CollectHitShips(int32_t X, int32_t Y) const;
  std::string CollectHitPlayerShips(int32_t X, int32_t Y) const;
  // A ship's picture from its hull; Hull -1 for a sinking ship.
  void UpdateBoatPicture(TDorv_Boat& Ship, int32_t Hull, int32_t MaxHull);
  void UpdateNpcBoatPicture(TDorv_NpcBoat& Ship, int32_t Hull, int32_t MaxHull);
  // Frees every ship but the own character's (a map change, or the own
  // time on the ship ended).
  void ClearShips();
  // The own character leaves his ship.
  void LeaveShip();
  // The answer to "确定要出海吗？": OK sets sail (request 18 with 1), Cancel
  // calls the departure off (18 with 2).
  void OnSetSailAnswer(bool OK);
  // The scene load on a sailing ship: the own ship takes the own
  // character's position.
  void OnSceneLoaded();
  // The rectangle a computer ship of a harbour record (-1: its own
  // position) watches; the rectangle around a first position it patrols.
  TRect GetDetectRect(int32_t HarbourIndex, int32_t NpcSlot) const;
  static TRect GetHomeRect(int32_t X, int32_t Y);
  // The per-tick work.
  void Tick();

  // --- Shells and effects (ships_shells.cpp) ---
  static constexpr int32_t MaxFires = 1000, MaxProjectiles = 1000;
  std::array<std::unique_ptr<TDorv_AmmuFire>, MaxFires> Fires;
  std::array<std::unique_ptr<TDorv_Ammunition>, MaxProjectiles> Projectiles;
  int32_t FireCount = 0, FireHigh = 0, ProjectileCount = 0, ProjectileHigh = 0;
  uint8_t FiresActive = 0;
  int32_t FindFreeFireSlot() const;
  int32_t FindFreeProjectileSlot() const;
  // A ship fires: the shell from its gun and the muzzle flash.
  void FireFromShip(int32_t ShipId, int32_t TargetX, int32_t TargetY, uint32_t ProjectileId, uint8_t Kind,
                    int32_t Angle, uint8_t Report, uint8_t ShooterClass);
  // The explosion, fire and wreckage of a hit on a ship of ShipKind, and
  // its sound near the view.
  void ShowHitEffects(uint32_t Id, uint8_t ShipKind, int32_t X, int32_t Y, int32_t ShipId, uint8_t HitKind);
  // An effect fixed at (X, Y), or following the ship ShipId; the slot, -1
  // when none is free or the kind is unknown.
  int32_t AddFire(uint32_t Id, uint8_t Kind, int32_t X, int32_t Y, int32_t ShipId);
  int32_t AddProjectile(uint32_t Id, uint8_t Kind, int32_t Angle, int32_t StartX, int32_t StartY,
                        int32_t TargetX, int32_t TargetY, uint8_t Report, uint8_t NpcShooter,
                        uint8_t ShooterClass);
  // Frees every projectile of a tag.
  void RemoveProjectiles(uint32_t Id);
  // The tick's flight of every projectile; a landed shell leaves its slot.
  void UpdateProjectiles();
  // FireHigh down to one past the highest used effect slot.
  void TrimFireCount();
  // The projectiles and the effects over the map.
  void DrawProjectiles();
  void DrawFires(int32_t CameraX, int32_t CameraY);
  void DrawEffects(int32_t CameraX, int32_t CameraY);
  // The frames of an effect kind, decoded once and shared by every effect
  // of the kind (an empty picture when the archive or the entry is absent).
  std::shared_ptr<const Twb_Mem8bit> EffectPicture(uint8_t Kind);

  // --- The sea headquarters' facilities (seazone_facilities.cpp) ---
  static constexpr int32_t MaxFacilities = 1000;
  // Facilities 0..FacilityCount-1, from the last facility list.
  std::array<std::unique_ptr<Tpelk_SeaZoneEqu>, MaxFacilities> Facilities;
  int32_t FacilityCount = 0;
  std::unique_ptr<Tpelk_SeaZoneMark> ZoneMark;
  // Set when a facility gets an effect: the tick and the draw then go over
  // the facilities' effect slots.
  uint8_t FacilityEffects = 0;
  // The facility of a 1-based message number, nullptr outside the loaded
  // ones.
  Tpelk_SeaZoneEqu* FacilityOfNumber(uint32_t Number) const;
  void DropFacilities();
  // The facilities' frames, their own shells and effects, each tick.
  void TickFacilities();
  // The facilities' shells; their effects and the mark's number.
  void DrawFacilityShots() const;
  void DrawFacilityEffects(int32_t CameraX, int32_t CameraY);

  // --- The deck (ships_shells.cpp) ---
  static constexpr int32_t MaxDeckFires = 28;
  std::array<std::unique_ptr<TDorv_BoatFire>, MaxDeckFires> DeckFires;
  // The deck flames, while the own ship is damaged (ships_effects.cpp).
  void DrawDeckFires(int32_t CameraX, int32_t CameraY);

  // --- Rain (ships_effects.cpp) ---
  static constexpr int32_t RainTiles = 15;
  std::array<std::unique_ptr<TDorv_SeaRain>, RainTiles> Rain;
  uint8_t Raining = 0;
  TRect RainRect{};
  // Rain within 1000 px of the own ship, in 15 tiles over the screen; and
  // its end.
  void StartSeaRain();
  void StopSeaRain();
  // The two glow pictures of the flames (270 x 224 light factors), made on
  // first use.
  const Twb_PlainPic& GlowPicture(uint8_t Index);
  // The archive of the effect pictures, opened on first use (nullptr when
  // absent).
  Twb_MrgFile* ShipArchive();
  // Rain picture 0..4 ("rain01".."rain05"), decoded once for every tile.
  std::shared_ptr<const Twb_Mem8bit> RainPicture(uint8_t Index);
  // A flame of the deck scene in the first free slot; nothing when full.
  void AddDeckFire(uint32_t Id, uint8_t Kind, int32_t X, int32_t Y);
  // The flames of the damaged own ship's deck, by its kind; and their end.
  void ShowDeckFires();
  void ClearDeckFires();
  // The mouse, in map points, lies on one of the deck's hot spots of the
  // own ship's kind.
  bool IsMouseOnDeckSpot() const;
  // The crew goes on the own ship's deck when the ship has just sailed out
  // while fishing waits to go on (ship kinds 1-6); a damaged ship burns.
  void GoOnDeck();
  // The deck scene of a ship kind: the crew placed on it, its layout
  // loaded and the vehicle button shown.
  void EnterDeckView(uint8_t Kind);
  // The stage controller leaves the deck scene back to the sea; false when
  // the deck was not shown.
  bool LeaveDeckView();

  // The wake of a size class (0 small .. 2 large) and wake frame, read
  // from pic\BWFire.mrg on first use; nullptr when absent.
  std::shared_ptr<const Twb_PlainPic> WakePicture(int SizeClass, uint8_t SubFrame);

private:
  std::array<std::shared_ptr<const Twb_Mem8bit>, 22> FEffectPictures;
  std::array<std::shared_ptr<const Twb_PlainPic>, 6> FWakePictures;
  bool FWakesLoaded = false;
  std::array<std::unique_ptr<Twb_PlainPic>, 2> FGlowPictures;
  std::array<std::shared_ptr<const Twb_Mem8bit>, 5> FRainPictures;
  std::unique_ptr<Twb_MrgFile> FShipArchive, FShipArchive2;
  int32_t PlaceNpcBoat(int32_t Id, int32_t Hull, int32_t X, int32_t Y, int32_t Target, bool FullHull);
};

// A ship on the sea map: a player's ship (kinds 1..8) or a computer ship
// (kinds 1..6). Kinds 1, 2, 7 and 8 are small, 3 and 4 medium, 5 and 6
// large.
class TSeaShip : public TMapObject {
public:
  int32_t Id = 0;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  uint32_t MoveTime = 0, FrameTime = 0, SubFrameTime = 0;
  uint8_t State = 0;  // 0 idle, 1 moving, 3 sinking
  uint8_t Direction = 7;
  uint8_t Frame = 0, SubFrame = 0, FrameCount = 4;
  static constexpr uint8_t SubFrameCount = 1;
  uint16_t FrameInterval = 0;
  uint8_t Visible = 0;
  uint32_t Picture = 0;
  uint8_t Kind = 0;
  int16_t WakeWidth = 0, WakeHeight = 0, WakeOffsetX = 0, WakeOffsetY = 0;
  std::string Name;  // GB
  int32_t Hull = 0;
  int32_t MaxHull = 0;
  int16_t Heading = 45;
  int32_t VelocityX = 0, VelocityY = 0;

  // 0 small, 1 medium, 2 large.
  int SizeClass() const;
  // Stores a new state and restarts the frame.
  void SetState(uint8_t NewState);
  void GetBowPoint(int32_t& BowX, int32_t& BowY) const;
  int32_t BearingTo(uint8_t Dir, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const {
    return CompassBearing(Dir, X1, Y1, X2, Y2);
  }

protected:
  // The kind's tables; false for a kind outside 1..MaxKind.
  bool SetKind(uint8_t NewKind, uint8_t MaxKind);
  // The bow or the ship on land (inside the sea map).
  bool BowOnLand() const;
  void Animate(bool Frames, bool Wake);
  // The sprite, hit-tested, then the wake; Style is the sprite style.
  void PaintShip(int32_t CameraX, int32_t CameraY, int32_t Style);
  void DrawWake(int32_t CameraX, int32_t CameraY) const;
  void DrawShipName(int32_t CameraX, int32_t CameraY, uint16_t Colour) const;
};

class TDorv_Boat : public TSeaShip {
public:
  // Refuses a kind outside 1..8 (std::invalid_argument).
  explicit TDorv_Boat(uint8_t Kind);
  ~TDorv_Boat() override;
  int32_t PrevDestX = 0, PrevDestY = 0;
  uint8_t Hidden = 0;    // neither drawn nor steered
  uint8_t Side = 0;      // the side in the two-sided sea battle of map 9857
  uint8_t Exploded = 0;  // the explosive ship reported its hit
  uint8_t InFort = 0;    // 1 while the ship lies in a fort of the sea headquarters
  uint16_t FortNumber = 0;  // the fort it asked to enter (1-based), 0 none
  int32_t StepX = 0, StepY = 0;
  // Movement and animation.
  void Tick();
  // The captain steers.
  void SteerTo(int32_t ToX, int32_t ToY);
  // The own ship pressed: the crew goes on deck.
  void Click();
  void MapPress(int32_t, int32_t) override { Click(); }
  // The ship and its wake into the scene picture; hovered under the mouse.
  void Paint(int32_t CameraX, int32_t CameraY);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Paint(ViewLeft, ViewTop); }
  void DrawName(int32_t CameraX, int32_t CameraY);
  void PaintLabel() override;
  // The explosive ship reports the first ship or facility it touches.
  void CheckBlast(int32_t PX, int32_t PY);
  // The two gates of the sea headquarters' water: 1 or 2 when a point lies
  // in one of their polygons, else 0.
  static int32_t GateRegionAt(int32_t PX, int32_t PY);
  // The captain's client on the headquarters' map: a gate shows itself
  // opening while a ship lies in its water.
  void UpdateGates();
};

class TDorv_NpcBoat : public TSeaShip {
public:
  // Refuses a kind outside 1..6 (std::invalid_argument).
  explicit TDorv_NpcBoat(uint8_t Kind);
  int32_t StartX = 0, StartY = 0;
  int32_t Target = 0;  // the player it attacks, whose client runs it
  TRect HomeRect{}, DetectRect{};
  std::array<TRect, 12> Areas{};
  uint8_t Area = 12;
  uint32_t FireTime = 0, PickTime = 0, DestTime = 0, SinkTime = 0;
  uint8_t Chasing = 0, Remove = 0;
  int32_t FlagPicture = -1;  // the flag over the ship, found on first draw
  uint8_t GunCount = 1, Volley = 1, VolleyDone = 0;
  // Right and bottom outside.
  bool IsInHomeRect(int32_t PX, int32_t PY) const;
  // The 12 outer cells of a 4 x 4 grid on the home rectangle.
  void BuildPatrolAreas();
  static void ClampArea(TRect& Area);
  // The gun angle for a target point, -1 when no bracket holds it.
  int32_t ChooseFiringAngle(int32_t TX, int32_t TY) const;
  // The next destination: the chased ship, else a point of a neighbouring
  // patrol area; false when the chased ship is gone.
  bool ChooseDestination();
  // Sails to a point and reports it.
  void SailTo(int32_t ToX, int32_t ToY);
  // Up to three target ships for every gun: the attacked player's first,
  // then others in the detection rectangle.
  void PickTargets();
  // The next gun shoots at each of its targets in range.
  void FireVolley();
  void Tick();
  void Paint(int32_t CameraX, int32_t CameraY);
  void PaintOnMap(int32_t ViewLeft, int32_t ViewTop) override { Paint(ViewLeft, ViewTop); }
  void DrawName(int32_t CameraX, int32_t CameraY);
  void PaintLabel() override;
  // By target 0..2 and gun 0..2 the point aimed at ((0, 0) none).
  int32_t TargetX[3][3] = {}, TargetY[3][3] = {};
};

// A shell in flight: a ballistic arc in the tilted sea view (mode 1) or a
// lobbed shot along a sine arc (mode 4); mode 0 once it has landed.
class TDorv_Ammunition {
public:
  // Prepares the flight; a heavy-gun shot (class 4) outside angles 15..45
  // is refused (std::invalid_argument).
  TDorv_Ammunition(uint8_t Kind, int32_t Angle, int32_t StartX, int32_t StartY, int32_t TargetX,
                   int32_t TargetY, uint8_t ShooterClass);
  uint32_t Tag = 0;
  int32_t X = 0, Y = 0, Height = 0;
  int32_t StartX = 0, StartY = 0, TargetX = 0, TargetY = 0;
  int32_t GroundStartX = 0, GroundStartY = 0, GroundTargetX = 0, GroundTargetY = 0;
  uint32_t LaunchTime = 0;
  int32_t Speed = 0;
  uint32_t FrameTime = 0;
  uint8_t Mode = 1, Direction = 0, Frame = 0, FrameCount = 4;
  int16_t FrameInterval = 100;
  uint8_t Kind = 0;
  int32_t Picture = -1, Picture2 = -1;
  double HorizontalSpeed = 0, VerticalSpeed = 0, LaunchSpeed = 0;
  float Altitude = 0, Gravity = 0;
  int32_t LandingY = 0;
  uint8_t Falling = 0;
  int32_t StartSide = 0;
  int32_t LineX1 = 0, LineX2 = 0, LineY1 = 0, LineY2 = 0;
  uint8_t Reported = 0;
  int32_t ShadowX = 0, ShadowY = 0;
  int16_t FrameRowTop = 0, FrameRowBottom = 0;
  uint8_t Report = 0, NpcShooter = 0, ManHitMode = 0;
  float Distance = 0;
  int32_t ArcHeight = 0;

  void SetFrameRows();
  void SetBallistics(int32_t Angle, uint8_t ShooterClass);
  void SetHeavyGunBallistics(int32_t Angle);
  void SetReferenceLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // 1 or -1 by the side of the reference line; 7 on it or when the sum
  // overflows.
  int32_t SideOfLine(int32_t PX, int32_t PY) const;
  // Advances the flight; a landing of mode 1 sends its report.
  void Update();
  void Draw(int32_t CameraX, int32_t CameraY) const;

private:
  void SendLandingReport() const;
};

// An animated effect blended additively: a flash, an explosion, fire,
// splashes, wreckage; fixed or following a ship.
class TDorv_AmmuFire {
public:
  // A kind outside 1..21 is refused (std::invalid_argument).
  TDorv_AmmuFire(uint8_t Kind, std::shared_ptr<const Twb_Mem8bit> Picture);
  uint8_t Kind = 0;
  uint32_t Tag = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameTime = 0, CycleTime = 0;
  uint8_t Frame = 0, Cycle = 0, LastFrame = 0;
  std::shared_ptr<const Twb_Mem8bit> Picture;
  uint8_t Finished = 0;
  int32_t Anchor = -1;
  int32_t OffsetX = 0, OffsetY = 0;
  uint8_t OnNpcShip = 0;
  // The man the burst follows (0 none), looked up at each step, and the
  // facility (0-based) whose effect it is (-1 none).
  int32_t ManId = 0;
  int32_t Owner = -1;
  // The followed man's index on the map, -1 when he is not there.
  int32_t ManIndex() const;
  // The frame step; wreckage ends in eight splashes.
  void Animate();
  // Animates, then blends the current frame into the scene picture.
  void Draw(int32_t CameraX, int32_t CameraY);
  // The projectile manager's bursts: animates, then adds the current frame
  // onto the frame surface, over the light map's shade.
  void DrawToSurface(int32_t CameraX, int32_t CameraY);
  // The current frame added onto the frame surface at the screen point
  // (ScreenX, ScreenY), cut to the scene area above the control panel.
  void BlitToSurface(int32_t ScreenX, int32_t ScreenY) const;
  // The archive entry of a kind and its frame size and last frame (an empty
  // entry for kinds without a picture).
  struct TKindRow {
    const char* Entry;
    uint16_t Width, Height;
    uint8_t LastFrame;
    const char* Archive;
  };
  static const TKindRow& Row(uint8_t Kind);
  // The picture of a kind whose archive is none of the ship manager's two,
  // from that archive opened for the load; nullptr for the ship kinds.
  static std::shared_ptr<const Twb_Mem8bit> PictureOfOwnArchive(uint8_t Kind);

private:
  // The current frame's rectangle in the strip.
  TRect FrameRect() const;
};

// A flame on the deck of the damaged own ship (kind 1 small, 2 large), at a
// point of the deck scene, lighting its surroundings.
class TDorv_BoatFire {
public:
  // Kinds other than 1 and 2 are refused (std::invalid_argument). The frames
  // come from the boat manager's archive (none without it).
  TDorv_BoatFire(uint8_t NewKind, int32_t AtX, int32_t AtY);
  uint8_t Kind = 1;
  uint32_t Tag = 0;
  int32_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameTime = 0, GlowTime = 0;
  uint8_t Frame = 0, Glow = 0, FrameCount = 0;
  std::shared_ptr<const Twb_Mem8bit> Picture;
  uint8_t Finished = 0;
  // The first frame and the frame it loops back to.
  uint8_t LoopFrame() const { return Kind == 1 ? 4 : 8; }
  // Every 100 ms the next frame (after the frame count back to the loop
  // frame), every 250 ms the other glow.
  void Animate();
  // The frame added onto the scene picture, then the glow.
  void Draw(int32_t CameraX, int32_t CameraY);
  // The glow into the light map, clipped to the screen.
  void DrawGlow(int32_t CameraX, int32_t CameraY);
};

// A tile of falling rain at a screen point: five pictures every 60 ms.
class TDorv_SeaRain {
public:
  static constexpr uint8_t LastFrame = 4;
  // The pictures "rain01".."rain05" of the boat manager's archive.
  TDorv_SeaRain();
  int32_t X = 0, Y = 0;
  uint32_t FrameTime = 0;
  uint8_t Frame = 0;
  std::array<std::shared_ptr<const Twb_Mem8bit>, 5> Pictures;
  void Animate();
  void Draw();
};

// A bar that fills in a given number of seconds (the captain's reload and
// the shipyard's parts).
class TDorv_TimeBar {
public:
  uint16_t BarColor = 0, BackColor = 0;
  TRect OuterRect{}, BarRect{};
  uint32_t StartTime = 0, Elapsed = 0;
  int16_t Duration = 0;
  uint8_t Kind = 0;
  int32_t Width = 0, Shown = 1;
  int32_t Picture = -1, Picture2 = -1;
  int32_t StartRight = 0;
  double Rate = 0;
  uint8_t Full = 0;
  void Setup(uint8_t NewKind, const TRect& NewBarRect, const TRect& NewOuterRect, uint16_t NewBackColor,
             uint16_t NewBarColor, int16_t Seconds);
  void Update();
  void Draw();
};

// The range table of thrown shots: for each bearing 0..359 the distances
// reached at the elevations 15..45.
using TRangeTable = std::array<std::array<uint16_t, 31>, 360>;
// dat\snowlen.dat: up to 360 records of 124 bytes (a length byte, then 31
// three-character decimal fields, blank-padded, split by one character). A
// record cut short or a field that is not a number 0..65535 ends the reading;
// rows not read stay 0.
void ReadRangeTable(const std::string& Bytes, TRangeTable& Table);

// The objects that fly across a map and the bursts they leave: the thrown
// snowballs of the scene and the shells of the sea headquarters. One global
// instance serves the scene (made on first use, freed by Clear at a scene
// change); each battery of the sea headquarters owns one for its shells.
class TDorv_AmmuManager {
public:
  static constexpr int32_t MaxShots = 1000, MaxBursts = 1000;
  // Reads the range table and fills the projectiles' sine table.
  TDorv_AmmuManager();
  ~TDorv_AmmuManager();
  // One past the highest used slot; the live counts.
  int32_t BurstHigh = 0, ShotHigh = 0, BurstCount = 0, ShotCount = 0;
  // Set by a new burst, cleared by the drawing when every burst is gone.
  uint8_t BurstsPresent = 0;
  std::array<std::unique_ptr<TDorv_Ammunition>, MaxShots> Shots;
  std::array<std::unique_ptr<TDorv_AmmuFire>, MaxBursts> Bursts;
  TRangeTable FRangeTable{};

  // A thrown shot (flight 1) or a falling one (flight 4) from the start to
  // the target; Owner 1 or 2 when the own player threw it. The slot, -1 when
  // all are used or the elevation is refused.
  int32_t AddShot(uint32_t Key, uint8_t Kind, uint8_t Owner, int32_t StartX, int32_t StartY, int32_t TargetX,
                  int32_t TargetY, int32_t Elevation);
  int32_t AddFallingShot(uint32_t Key, uint8_t Kind, uint8_t Owner, int32_t StartX, int32_t StartY,
                         int32_t TargetX, int32_t TargetY, int32_t Elevation);
  // A burst at (X, Y), following the man ManId (0 none) at that offset; the
  // slot, -1 when all are used or the kind is unknown.
  int32_t AddBurst(uint32_t Key, uint8_t Kind, int32_t HitValue, int32_t ManId, int32_t X, int32_t Y);
  void RemoveShot(uint32_t Key);
  void RemoveBurst(uint32_t Key);
  // Frees the global instance (a scene change).
  static void Clear();
  // The flights; a landed shot leaves its slot.
  void Tick();
  void DrawShots() const;
  // The bursts; a finished one leaves its slot.
  void DrawBursts(int32_t CameraX, int32_t CameraY);
  // The elevation 15..45 that carries a throw from the hand to the target,
  // -1 when the range row gives none.
  int32_t ElevationFor(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) const;
  // The bearing 0..359 of the target, clockwise from screen up; Octant is
  // the direction from the first point to the second.
  static int32_t BearingOf(uint8_t Octant, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  // The 30-degree sector 1..11 of a bearing (16..45 is 1), 0 otherwise.
  static uint8_t BearingSector(int32_t Bearing);
  // The 4-byte id of the first man in view whose body point lies in the
  // 200 x 200 square around (X, Y); four zero bytes when none.
  static std::string FindTargetNear(int32_t X, int32_t Y);
  // The mini-game's throw (thrower id, key, target x, y) and burst (key,
  // x + 30000, y + 30000, man id) messages.
  void ThrowMessage(const std::string& Body);
  void BurstMessage(const std::string& Body);

private:
  int32_t Store(std::unique_ptr<TDorv_Ammunition> Shot);
  void FreeShotSlot(int32_t Slot);
  void FreeBurstSlot(int32_t Slot);
};
// The global instance, made on first use.
TDorv_AmmuManager& UsedAmmuManager();
extern std::unique_ptr<TDorv_AmmuManager> AmmuManager;

// Exists on sea maps only.
extern std::unique_ptr<TDorv_BoatManager> BoatManager;

// The sea view runs (false without the boat directory).
inline bool SeaModeOn() { return BoatManager && BoatManager->AtSea; }
