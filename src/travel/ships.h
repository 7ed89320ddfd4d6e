#pragma once
// The boat manager, as far as the game-master overlay and the input routing
// use it: the current sea zone (name and map position), the camera position
// and the sail command; the boats on the map at their least. The ship panel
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
int32_t SeaNumeralIndex(const std::string& Text);
// The numeral of 1..10 (GB), empty outside.
std::string SeaNumeral(int32_t Value);
// Whether a point of the current map lies in its harbour rectangle; false
// on maps without one.
bool IsInHarbourZone(int32_t X, int32_t Y);
// The display name of the current sea area (GB); empty for maps it does not
// name.
std::string GetSeaAreaName();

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

  uint8_t FFollow = 0;     // the own boat follows another
  int32_t OwnShipId = 0;   // the ship the own character belongs to, 0 none
  // 1 while the own ship is out at sea.
  uint8_t AtSea = 0;
  uint8_t FOwnBoatType = 0;  // type 7 keeps the creatures from noticing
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
  // The sea request that walks the own crew on the deck; at its least the
  // point is kept.
  void SendSailTo(int32_t X, int32_t Y) {
    FSentSailX = X;
    FSentSailY = Y;
  }
  int32_t FSentSailX = -1, FSentSailY = -1;
  // Adds the ships near the view to the map control's draw list; the
  // layer drawn over every object.
  void CollectDrawList(int32_t, int32_t) {}
  void PaintUpperLayer(int32_t, int32_t) {}
  // The kind of the current ship (7: a kind without the ship services of
  // the map scripts) and its sea-area flag, which SetShipArea sets.
  uint8_t FShipKind = 0;
  uint8_t FAreaFlag = 0;
  void SetShipArea() { FAreaFlag = 1; }
  // The captain of the own party's ship (a character id, 0 none).
  int32_t FCaptainId = 0;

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
  float SailedDistance = 0;    // steered by the captain, at most 800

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
  // The scene load on a sailing ship: the own ship takes the own
  // character's position.
  void OnSceneLoaded();
  // The rectangle a computer ship of a harbour record (-1: its own
  // position) watches; the rectangle around a first position it patrols.
  TRect GetDetectRect(int32_t HarbourIndex, int32_t NpcSlot) const;
  static TRect GetHomeRect(int32_t X, int32_t Y);
  // The per-tick work.
  void Tick();

private:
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
  uint8_t Frame = 0, SubFrame = 0, FrameCount = 4, SubFrameCount = 1;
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
  int32_t StepX = 0, StepY = 0;
  // Movement and animation.
  void Tick();
  // The captain steers.
  void SteerTo(int32_t ToX, int32_t ToY);
  void Click() {}
  void MapPress(int32_t, int32_t) override { Click(); }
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
  // By target 0..2 and gun 0..2 the point aimed at ((0, 0) none).
  int32_t TargetX[3][3] = {}, TargetY[3][3] = {};
};

// The projectiles of the ship cannons, made on the first shot.
class TDorv_AmmuManager {};
extern std::unique_ptr<TDorv_AmmuManager> AmmuManager;

// Exists on sea maps only.
extern std::unique_ptr<TDorv_BoatManager> BoatManager;

// The sea view runs (false without the boat directory).
inline bool SeaModeOn() { return BoatManager && BoatManager->AtSea; }
