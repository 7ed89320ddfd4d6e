#pragma once
// The layout editors of the headquarters (scene mode 7) and the home
// grounds (scene mode 9) and the objects on those maps, at their least: the
// state and calls of the input routing. Placing and the objects' menus
// belong to their own work. The house-plot handler is home_handle.h's.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "housing/home_handle.h"
#include "ui/map_object.h"

class ReadOnlyFile;

// What both layout editors share.
class TLayoutEditor {
public:
  uint8_t FActive = 0;
  uint8_t FPlacing = 0;
  uint8_t FReleased = 0;
  void Place() {}
  void CancelPlace() { FPlacing = 0; }
  void FollowMouse(int32_t, int32_t) {}
  // 1 up, 2 down, 3 left, 4 right.
  void MoveView(int32_t) {}
  // The release after a placing press.
  void EndPlacing() {
    FPlacing = 0;
    FReleased = 1;
  }
  // The layout of map Map and its zone state; at their least nothing is
  // blocked.
  void LoadMap(int32_t Map) { FMap = Map; }
  int32_t FMap = 0;
  // The map's size in pixels, the view's bounds; at their least the
  // building grid's extent.
  virtual int32_t MapWidth() const { return GridCells * CellPixels; }
  virtual int32_t MapHeight() const { return GridCells * CellPixels; }

  // The building grid of 300 x 300 cells (u, v). At their least the
  // conversions use square cells of CellPixels with a cell's point at its
  // centre, and the blocked cells are those a layout marks (none until the
  // layouts are built); cells outside the grid are blocked.
  static constexpr int32_t GridCells = 300;
  static constexpr int32_t CellPixels = 32;
  // The house drawer answers these on its own diamond grid.
  virtual ~TLayoutEditor() = default;
  virtual void PixelToCell(int32_t X, int32_t Y, int32_t& U, int32_t& V) const;
  virtual void CellToPixel(int32_t U, int32_t V, int32_t& X, int32_t& Y) const;
  // Asked with (v, u).
  virtual bool IsCellBlocked(int32_t V, int32_t U) const;
  void SetCellBlocked(int32_t U, int32_t V, bool Blocked);
  // A map pixel on a blocked cell (pixels outside the grid are); the
  // pixel moved to its cell's point.
  bool IsPixelBlocked(int32_t X, int32_t Y) const;
  void SnapToCell(int32_t& X, int32_t& Y) const;
  // The floor of the view and the indices (below 2500) of the placed pieces
  // in view; the base point of piece Index; its draw. Nothing is placed at
  // their least.
  virtual void DrawFloor(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces);
  virtual void PieceBase(int32_t Index, int32_t& X, int32_t& Y) const;
  virtual void DrawBuilding(int32_t ViewLeft, int32_t ViewTop, int32_t Index);
  // A little-endian field of the layout files.
  static uint32_t LittleEndian(const uint8_t* P, int Bytes);

private:
  std::vector<uint8_t> FBlockedCells;  // GridCells x GridCells by v, then u, once one is marked
};

// The shape files of the building or furniture kinds: the picture table (at
// most 2001 records of 9 bytes: picture kind, anchor, frames, base height)
// and the layout file (a count of kind records, their sizes, the records),
// which stays open so that selecting a kind reads only its record. The
// headquarters and the house drawers read their own pair of files through
// it.
class TKindShapeFiles {
public:
  struct TPictureRecord {
    uint16_t Number = 0;
    uint8_t Anchor = 0, Frames = 0, BaseHeight = 0;
  };
  struct TLayoutPart {
    uint16_t Picture = 0;
    int32_t Dx = 0, Dy = 0;
  };
  static constexpr int32_t MaxPictures = 2001, MaxKinds = 1000, MaxParts = 51;
  // One kind's record: class and footprint unmasked, its picture parts.
  struct TKindLayout {
    uint8_t Class = 0, Width = 0, Depth = 0, PartCount = 0;
    std::array<TLayoutPart, MaxParts> Parts{};
  };
  TKindShapeFiles();
  ~TKindShapeFiles();
  TKindShapeFiles(TKindShapeFiles&&) noexcept;
  TKindShapeFiles& operator=(TKindShapeFiles&&) noexcept;
  // Reads the picture table whole and the layout file's header; a missing
  // or short file leaves what was read, and without the layout file no
  // kind has a record.
  void Load(const std::string& PictureFile, const std::string& LayoutFile);
  // Kind's record; false (and Out empty) for a kind the file does not hold
  // or a record past the file's end.
  bool Read(int32_t Kind, TKindLayout& Out) const;
  // The record of picture kind Number (record 0 when none names it; a
  // default record before the table is read).
  const TPictureRecord& Picture(uint16_t Number) const;
  std::vector<TPictureRecord> PictureTable;
  std::vector<uint16_t> PictureIndex;  // picture number to its record, once read
  std::vector<int64_t> KindOffsets;    // the file offset of each kind record

private:
  std::unique_ptr<ReadOnlyFile> FLayoutFile;
};

class TMirt_KDraw : public TLayoutEditor {
public:
  // Reads the layout files when the picture table is in the data folder.
  TMirt_KDraw();
  ~TMirt_KDraw();

  // The building kinds' shapes: "pic\\mirt_Kbjs.pkb" and "pic\\mirt_Kcbs.pkb".
  TKindShapeFiles Shapes;
  // Reads kind Kind's record into the selection's layout; a kind the file
  // does not hold (or a damaged record) leaves it empty.
  void ReadLayout(int32_t Kind);
  void SelectBuildingKind(int32_t Kind);
  // Adds the selected kind at its anchor cell to the stored layout with its
  // footprint (at least the anchor cell) and the layer of its class.
  void PlaceStoredAt(int32_t CellX, int32_t CellY);
  // The layer a class puts its buildings on: 1 standing (classes 0-3), 2
  // upper (4 and 5), 0 floor (the others).
  static uint8_t LayerOfClass(uint8_t Class);
  int16_t SelectedKind = 0;
  uint8_t Class = 0, FootprintWidth = 0, FootprintDepth = 0, PartCount = 0;
  std::array<TKindShapeFiles::TLayoutPart, TKindShapeFiles::MaxParts> Parts{};

  // Rebuilds the blocked cells from the placed buildings; at its least
  // counted.
  void RebuildBlockGrid() { ++FBlockGridBuilds; }
  int32_t FBlockGridBuilds = 0;

  // The headquarters building list a battle draws: each building's map
  // position, the battle object tied to it and its state (2 destroyed).
  struct TListedBuilding {
    int32_t X = 0, Y = 0;
    int32_t Object = 0;
    uint8_t State = 0;
  };
  std::vector<TListedBuilding> FBuildingList;
  // A building of the list for the view origin with its frame and tint, its
  // damaged look at hit frame HitFrame, and its ground tile on the cell of
  // battle object Object. At their least they count what they are asked to
  // draw (and keep the hit frame last asked).
  using TLayoutEditor::DrawBuilding;
  void DrawBuilding(int32_t ViewX, int32_t ViewY, int32_t Frame, int32_t Tint, int32_t Building) {
    (void)ViewX, (void)ViewY, (void)Frame, (void)Tint, (void)Building;
    ++FBuildingsDrawn;
  }
  void DrawBuildingHit(int32_t Building, int32_t ViewX, int32_t ViewY, int32_t HitFrame) {
    (void)Building, (void)ViewX, (void)ViewY;
    ++FHitsDrawn;
    FLastHitFrame = HitFrame;
  }
  void DrawBuildingTile(int32_t Object, int32_t Row, int32_t Col) {
    (void)Object, (void)Row, (void)Col;
    ++FTilesDrawn;
  }
  int32_t FBuildingsDrawn = 0, FHitsDrawn = 0, FTilesDrawn = 0, FLastHitFrame = 0;
  // The buildings of the live list whose footprint holds cell (CellX,
  // CellY), into HitList (HitCount of them, -1 after the last).
  void CollectLiveObjectsAt(int32_t CellX, int32_t CellY);
  int32_t HitList[101];
  int32_t HitCount = 0;
  // The value of the trap that sprang last; the battle clears it.
  uint8_t TrapValue = 0;
};

// One building of a headquarters layout: its battle identity (the NPC kind
// that stands for it), its kind 1..162 (0 a free slot), its anchor cell,
// layer and battle state, and its footprint (CellX - Width + 1 .. CellX by
// CellY - Depth + 1 .. CellY) and drawing height.
struct BuildingRecord {
  uint16_t NpcId = 0, Kind = 0, CellX = 0, CellY = 0;
  uint8_t Layer = 0, State = 0;
  int32_t Width = 0, Depth = 0, Height = 0;
};

// The buildings of a headquarters map, at their least: the stored layout of
// each zone (list 0 is the live list of headquarters battles) and what is
// placed and cleared, kept in order.
class TMirt_KBuildingNPC {
public:
  static constexpr int32_t ZoneCount = 28, ListSize = 1500;
  TMirt_KBuildingNPC();
  std::vector<std::array<BuildingRecord, ListSize>> ZoneLists;
  int32_t ZoneCounts[ZoneCount] = {};
  // The zone of the headquarters map shown: (map mod 100) x 2, + 1 on the
  // 97xx halls.
  int32_t CurrentZone = 0;
  static int32_t ZoneOfMap(int32_t Map);
  // Copies stored list Zone (0..27) into list 0.
  void LoadZoneBuildings(int32_t Zone);
  // State of slot Slot (0..1499) in list 0, in the current zone's list and
  // in the battle's drawing list.
  void SetBuildingState(int32_t Slot, uint8_t State);
  struct TPlaced {
    uint8_t Kind, A, B;  // building kind and its two grid coordinates
  };
  // Places a building of kind Kind at cell (A, B) into the stored layout:
  // selects the kind in the headquarters drawing when it is not selected,
  // then places it there (TMirt_KDraw::PlaceStoredAt); without that drawing
  // the building covers its anchor cell on the standing layer.
  void PlaceBuilding(uint8_t Kind, uint8_t A, uint8_t B);
  // Adds a building to the first free slot of the current zone's list and
  // the same slot of list 0; the slot, or 0 when the list is full.
  int32_t AddStored(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer,
                    uint16_t CellY);
  // The NPC kind that stands for building kind Kind in battles (0 none).
  static uint16_t NpcIdOfKind(int32_t Kind);
  // The current zone's fixed buildings: the banner line of an even zone
  // outside headquarters battles, then the guardian and the fixed buildings
  // of its map; the zone's count then follows list 0.
  void PlaceFixedBuildings();
  // Empties the current zone's list and list 0, and every count.
  void ClearZoneBuildings();
  std::vector<TPlaced> FPlaced;

private:
  // Kind Kind at cell (A, B) through the headquarters drawing's layout.
  void PlaceKindAt(uint16_t Kind, int32_t A, int32_t B);
};
extern std::unique_ptr<TMirt_KBuildingNPC> HqBuildings;

// The picture cache of the house drawing, at its least: its anchor point
// (none while both are 0), which the scene's box test reads.
class TKMirt_CachePic {
public:
  int32_t FAnchorX = 0, FAnchorY = 0;
};
extern std::unique_ptr<TKMirt_CachePic> HouseCachePic;
// The house drawer stands in its own header, on the shared editor above.
#include "housing/home_furniture.h"
class TZOV_KDraw;
extern std::unique_ptr<TMirt_KDraw> HqLayout;
extern std::unique_ptr<TZOV_KDraw> HomeLayout;

enum class TSceneMode : uint8_t;
// The building grid of scene mode Mode: the home's on the home grounds,
// else the headquarters'; null while that drawer does not exist.
const TLayoutEditor* BuildingLayout(TSceneMode Mode);

// A building object of a headquarters map.
class TMirt_NPCModule : public TMapObject {
public:
  TMirt_NPCModule() = default;
  uint16_t FKind = 0;  // the building kind
  // A building of kind 93-97 or 160-162 opens the territory menu for its
  // kind (HeadquartersBuildingClick).
  void Press();
  void MapPress(int32_t, int32_t) override { Press(); }
};
// The territory menu of a headquarters building kind; installed by the
// game seams, nothing before.
extern void (*HeadquartersBuildingClick)(uint16_t Kind);

// The headquarters layout editing asked for by the command menu; at its
// least the requests are counted.
void RequestHQLayoutEdit();
extern int32_t HQLayoutEditRequests;
