#pragma once
// The layout editors of the headquarters (scene mode 7) and the home
// grounds (scene mode 9) and the objects on those maps: the shape files,
// the headquarters drawer with its building registry and picture cache.
// The house drawer is home_furniture.h's, the house-plot handler
// home_handle.h's; the building grid both editors answer is
// scene/building_grid.h's.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "housing/home_handle.h"
#include "scene/building_grid.h"
#include "ui/map_object.h"

class ReadOnlyFile;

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

// One building of a headquarters layout: its battle identity (the NPC kind
// that stands for it), its kind 1..162 (0 a free slot), its anchor cell,
// layer (0 floor, 1 standing, 2 upper) and battle state (0 intact, 1-2
// rubble, 3 damaged, 4 heavily damaged), and its footprint (CellX - Width
// + 1 .. CellX by CellY - Depth + 1 .. CellY) and drawing height in steps
// of 32 pixels.
struct BuildingRecord {
  uint16_t NpcId = 0, Kind = 0, CellX = 0, CellY = 0;
  uint8_t Layer = 0, State = 0;
  int32_t Width = 0, Depth = 0, Height = 0;
};

// One row of a headquarters category table: kinds FirstKind ..
// FirstKind + Variants - 1 and how many more the server still allows.
struct BuildingCategory {
  uint16_t FirstKind = 0, Variants = 0, Available = 0;
};

// A rectangle of cells, all four bounds inclusive.
struct TCellRect {
  int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
};

struct DrawEntry;  // home_furniture.h: one picture part in a draw list
class Twb_Mem8bit;
class Twb_MrgFile;

// The drawer and editor of headquarters maps (96xx grounds, 97xx halls):
// the kind being placed and its layout record, the three category tables,
// the block grid of 300 x 300 diamond cells, the view, the layer grid and
// the three draw lists, and the arranging mode's press state. Until a
// headquarters scene is loaded the grid has no extent and every cell is
// blocked.
class TMirt_KDraw : public TLayoutEditor {
public:
  static constexpr int32_t Cells = 300, DrawListSize = 2500, GridColumns = 38, GridRows = 301;
  static constexpr int32_t RowsA = 11, RowsB = 9, RowsC = 42, FilledRowsC = 34;
  // Creates the registry and the picture cache, reads the layout files
  // when the picture table is in the data folder.
  TMirt_KDraw();
  ~TMirt_KDraw() override;

  // --- Zones and the active table ----------------------------------------
  // A headquarters battle: kind 11, 13 or 15, or 12 on battle maps
  // 9601-9603.
  static bool InHeadquartersBattle();
  // The own man's map (0 without one).
  static int32_t OwnMap();
  // 0 table A (battles, 9601-9605), 1 table B (9606-9699), 2 table C (97xx),
  // -1 none.
  static int32_t ActiveTable();
  static bool IsAltarMap(int32_t Map) { return Map >= 9606 && Map <= 9613; }
  // The CellX an altar map's buildings may not pass.
  static int32_t AltarLimit(int32_t Map);
  static bool IsGuardian(int32_t Kind) { return (Kind >= 93 && Kind <= 97) || (Kind >= 160 && Kind <= 162); }
  // The rows of table T (0 A, 1 B, 2 C) and their count.
  BuildingCategory* Table(int32_t T, int32_t& Rows);
  static std::string CategoryName(int32_t T, int32_t Row);
  void InitCategories();
  void SetCategoryOf(int32_t Kind);
  int32_t CategoryBase(int32_t Kind) const;
  int32_t VariantCount(int32_t FirstKind) const;
  BuildingCategory TableA[RowsA]{}, TableB[RowsB]{}, TableC[RowsC]{};

  // --- The selection and its layout record ---------------------------------
  TKindShapeFiles Shapes;
  void LoadLayoutFiles();
  // Kind's record into the selection's layout; a kind the file does not
  // hold (or a damaged record) leaves it empty.
  void ReadLayout(int32_t Kind);
  void SelectBuildingKind(int32_t Kind);
  static uint8_t LayerOfClass(uint8_t Class);
  int16_t SelectedKind = 0, CategoryKind = 0;
  uint8_t VariantOffset = 0;
  bool Placing = false;
  bool IsPlacing() const override { return Placing; }
  uint8_t Class = 0, FootprintWidth = 0, FootprintDepth = 0, PartCount = 0;
  std::array<TKindShapeFiles::TLayoutPart, TKindShapeFiles::MaxParts> Parts{};
  // The cabinet last opened was a locked one.
  bool BoxLocked = false;

  // --- Placing ----------------------------------------------------------------
  void PlaceStoredAt(int32_t CellX, int32_t CellY);
  void PlaceWorkingAt(int32_t CellX, int32_t CellY);
  void AddObjectParts(int32_t CellX, int32_t CellY, int32_t Slot);
  void PlaceAt(int32_t CellX, int32_t CellY);
  bool CanPlace(int32_t CellX, int32_t CellY);
  bool OverlapsObject(int32_t CellX, int32_t CellY, uint8_t Class) const;
  bool OnWallA(int32_t CellX, int32_t CellY) const;
  bool OnWallB(int32_t CellX, int32_t CellY) const;
  bool FootprintOnWallA(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth) const;
  bool FootprintOnWallB(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth) const;
  void RotateSelection() override;
  void CollectObjectsAt(int32_t CellX, int32_t CellY);
  // The buildings of the live list whose footprint holds cell (CellX,
  // CellY), into HitList (HitCount of them, -1 after the last).
  void CollectLiveObjectsAt(int32_t CellX, int32_t CellY);
  void DeleteAt(int32_t CellX, int32_t CellY);
  void PickUpAt(int32_t CellX, int32_t CellY);
  int32_t HitList[101];
  int32_t HitCount = 0;
  // The arranging view's presses: a left press waits for the scene tick;
  // a fresh press may put a picked-up building down.
  bool PressPending = false, PressFresh = true, LastCanPlace = false;
  void PressScene() override;
  void ReleaseScene() override;
  // The scene tick in the arranging view: a pending press by work mode.
  void ProcessClick() override;
  // The layout sent on finishing (0x93 0x05, the map, a triple per
  // building), and whether a working slot's building is sent.
  void SendLayout();
  bool IsSentBuilding(int32_t Slot) const;

  // --- Geometry, view and block grid -------------------------------------------
  void PixelToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const override;
  void CellToPixel(int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) const override;
  bool IsCellBlocked(int32_t CellX, int32_t CellY) const override;
  // 0 until a headquarters scene is loaded.
  int32_t MapWidth() const override { return GridWidth; }
  int32_t MapHeight() const override { return GridHeight; }
  void SetCellBlocked(int32_t CellX, int32_t CellY, bool Blocked);
  void FillGrid(bool Blocked);
  void ScreenToCell(int32_t SX, int32_t SY, int32_t& CellX, int32_t& CellY) const;
  void UpdateViewCell();
  void SetMousePos(int32_t X, int32_t Y) override;
  void EdgeScroll();
  void Scroll(int32_t Direction) override;
  // The scene, rectangles and stored layout of headquarters map Map.
  void LoadHeadquartersScene(int32_t Map);
  void RebuildBlockGrid();
  void RebuildEditBlockGrid();
  void ApplyFixedCells();
  void ApplyFixedCellsLiving();
  std::array<uint8_t, GridColumns * GridRows> BlockGrid{};
  bool ShowBlockedCells = false, SceneLoaded = false;
  int32_t LoadedMap = 0;
  int32_t ViewX = 0, ViewY = 0, ViewCellX = 0, ViewCellY = 0, MouseX = 0, MouseY = 0;
  TCellRect PlacementArea, WalkArea;
  int32_t GridWidth = 0, GridHeight = 0;

  // --- Drawing -------------------------------------------------------------------
  struct TLayerCell {
    uint16_t Picture = 0;
    int32_t Slot = 0;
  };
  TLayerCell& LayerAt(int32_t CellX, int32_t CellY, int32_t Layer);
  const TLayerCell* LayerAtOrNull(int32_t CellX, int32_t CellY, int32_t Layer) const;
  std::vector<TLayerCell> LayerGrid;  // [CellX][CellY][layer]
  std::vector<DrawEntry> DrawLists[3];
  void AddDrawEntry(uint16_t Picture, int32_t CellX, bool Sort, int32_t Slot, int32_t List, int32_t CellY);
  void SortDrawList(int32_t List);
  void ClearDrawLists();
  // The living view: ground, floor entries, the standing entries in view
  // for the map control; the base point and draw of one standing entry.
  void PaintMap(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces) override;
  void PieceBase(int32_t Index, int32_t& X, int32_t& Y) const override;
  void DrawBuilding(int32_t ViewLeft, int32_t ViewTop, int32_t Index) override {
    DrawBuilding(ViewLeft, ViewTop, 0, 0, Index);
  }
  // One part; walls join their neighbours.
  void DrawPart(int32_t ViewX, int32_t ViewY, uint8_t State, int32_t Slot, int32_t ModeHigh, int32_t ModeLow,
                uint16_t Picture, uint8_t Layer, int32_t CellY, int32_t CellX);
  // A standing entry at battle state S: whole, rubble, or damaged.
  // The damaged picture of part P of a building with NPC id NpcId at battle
  // state S (3 or 4) and its shift on screen; 0 when that part shows nothing.
  static uint16_t DamagedPicture(uint16_t NpcId, int32_t S, uint16_t P, int32_t& Dx, int32_t& Dy);
  void DrawStandingAt(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, const DrawEntry& E,
                      const BuildingRecord& B);
  void DrawAllLists(int32_t ViewX, int32_t ViewY);
  void PaintEdit() override;
  void PaintCursor();
  void PaintBlockedCells();
  uint8_t FrameCounter = 0;
  uint16_t PhaseIndex = 0;
  std::array<uint8_t, 1024> PhaseTable{};
  // "Mark12": rows 33..65 the blocked mark, 66..98 delete, 99..131 pick up.
  std::unique_ptr<Twb_Mem8bit> MarkPicture;
  // The effect pictures "7" .. "39" of pic\Tenth.mrg (null where missing).
  std::array<std::unique_ptr<Twb_Mem8bit>, 33> EffectPictures;

  // --- The battle's view of the buildings -------------------------------------
  // The battle draws the standing entries and after them the upper ones
  // among its fighters: N of that list is entry Index of draw list List.
  int32_t BattleEntryCount() const;
  const DrawEntry* BattleEntry(int32_t N, int32_t& List, int32_t& Index) const;
  // The map control's and the battle's draw of standing entry Entry, with
  // the battle's draw modes.
  void DrawBuilding(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Entry);
  // Upper entry Entry while its building stands whole and in view; the
  // picture of the last upper entry of Slot drawn standing at a cell (none
  // when the slot has no upper entry).
  void DrawUpperEntry(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Entry);
  void DrawUpperEntryOf(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t CellY,
                        int32_t CellX, int32_t Slot);
  uint16_t UpperPictureOf(int32_t Slot) const;
  // A struck building: standing entry Entry flashes red on the odd frames
  // of its hit, its upper picture over it; the ground pictures of Slot.
  void DrawBuildingHit(int32_t Entry, int32_t ViewX, int32_t ViewY, int32_t HitFrame);
  void DrawBuildingTile(int32_t ViewX, int32_t ViewY, int32_t Slot);
  // The tower effects of the sieges: the picture's strips at the part's
  // screen point; counters B and C and the third, with their last steps.
  void DrawWarEffects(uint16_t Picture, int32_t X, uint8_t State, int32_t Y);
  uint8_t WarCounterB = 0, WarCounterC = 0, WarCounterD = 0;
  uint32_t WarStepB = 0, WarStepC = 0;
};

// A clickable building of a headquarters map (beds, cabinets, guardians).
class TMirt_NPCModule : public TMapObject {
public:
  explicit TMirt_NPCModule(int16_t K) : Kind(K) {}
  int16_t Kind = 0;
  void Click();
  static void OnRestAnswer(bool Ok);
  // The hovered guardian's name over it.
  void DrawLabel();
  void PaintLabel() override { DrawLabel(); }
  bool LabelsItself() const override { return true; }
  void MapPress(int32_t, int32_t) override { Click(); }
};

// The buildings of the headquarters maps: the stored layout of each of the
// 28 zones (list 0 the live list of headquarters battles), the working
// list of the arranging mode and its backup, the clickable objects.
class TMirt_KBuildingNPC {
public:
  static constexpr int32_t ZoneCount = 28, ListSize = 1500, WorkingLimit = 1400;
  TMirt_KBuildingNPC();
  ~TMirt_KBuildingNPC();
  int32_t LabelX = 0, LabelY = 0;
  std::array<std::unique_ptr<TMirt_NPCModule>, 163> Modules;
  std::vector<std::array<BuildingRecord, ListSize>> ZoneLists;
  int32_t ZoneCounts[ZoneCount] = {};
  std::array<BuildingRecord, ListSize> WorkingList{}, BackupList{};
  int32_t WorkingCount = 0, BackupCount = 0;
  // The zone shown: (map mod 100) x 2, + 1 on the 97xx halls.
  int32_t CurrentZone = 0;
  static int32_t ZoneOfMap(int32_t Map);
  // ZoneOfMap, or during a headquarters battle (battle map mod 100) x 2.
  static int32_t ZoneNow(int32_t Map);
  void LoadZoneBuildings(int32_t Zone);
  void SetBuildingState(int32_t Slot, uint8_t State);
  void PlaceBuilding(uint8_t Kind, uint8_t CellX, uint8_t CellY);
  void PlaceWorking(uint8_t Kind, uint8_t CellX, uint8_t CellY);
  // The slot taken, -1 when the list is full (no parts are entered then).
  int32_t AddStored(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer, uint16_t CellY);
  int32_t AddWorking(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer, uint16_t CellY);
  void RemoveWorking(int32_t Slot);
  int32_t KindAt(int32_t Slot) const;
  static uint16_t NpcIdOfKind(int32_t Kind);
  static int32_t HeightOfKind(int32_t Kind);
  void PlaceFixedBuildings();
  void ClearZoneBuildings();
  void ShowStored();
  void ShowWorking();
  void BeginEditing();
  void SaveBackup();
  void UndoToBackup();
  std::array<BuildingRecord, ListSize>& Zone();
};
extern std::unique_ptr<TMirt_KBuildingNPC> HqBuildings;

// The building pictures of the headquarters: 50 slots in strict rotation,
// loaded from pic\KComMrg3, KComMrg2, KComMrg and KComMrg4 in that order;
// which building is drawn see-through; the cell of the last guardian
// sprite drawn.
class TKMirt_CachePic {
public:
  static constexpr int32_t SlotCount = 50;
  static constexpr size_t MaxDecoded = 512;
  TKMirt_CachePic();
  ~TKMirt_CachePic();
  int32_t Slot(uint16_t Picture);
  const Twb_Mem8bit& SlotPicture(int32_t S) const;
  // One part at its cell; the building slot when drawn see-through, else -1.
  int32_t DrawPart(int32_t ViewX, int32_t ViewY, uint8_t State, int32_t Slot, int32_t ModeHigh, int32_t ModeLow,
                   uint16_t Picture, uint8_t Layer, int32_t CellY, int32_t CellX);
  static void PictureOffset(int32_t Picture, int32_t& Dx, int32_t& Dy);
  static bool IsSeeThroughPicture(int32_t Picture);
  uint8_t NextSlot = 0;
  int32_t SeeThroughSlot = -1;
  bool SeeThroughActive = false;
  std::array<uint16_t, SlotCount> SlotPictureNumbers{};
  int32_t LastSpriteX = 0, LastSpriteY = 0;
  std::array<std::unique_ptr<Twb_MrgFile>, 4> Archives;

private:
  std::array<std::shared_ptr<const Twb_Mem8bit>, SlotCount> FSlotPictures;
  std::vector<std::pair<uint16_t, std::shared_ptr<const Twb_Mem8bit>>> FDecoded;
};
extern std::unique_ptr<TKMirt_CachePic> HouseCachePic;
// The house drawer has its own header, on the shared editor above.
#include "housing/home_furniture.h"
class TZOV_KDraw;
extern std::unique_ptr<TMirt_KDraw> HqLayout;
extern std::unique_ptr<TZOV_KDraw> HomeLayout;

// Installs the two drawers above as the building grids of the scene modes
// (BuildingLayout) and the housing's answers to the scene
// (scene/housing_maps.h); the seams do at start, and each drawer, the
// picture cache and the plots' handler on being made.
void InstallHousingLayouts();
void InstallHousingSceneMaps();

// The territory menu of a headquarters building kind; installed by the
// game seams, nothing before.
extern void (*HeadquartersBuildingClick)(uint16_t Kind);

// Asks the server to start arranging the headquarters map the own man
// stands on (0x93 0x04 and the map); elsewhere only a notice.
void RequestHQLayoutEdit();
