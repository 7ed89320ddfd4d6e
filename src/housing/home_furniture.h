#pragma once
// The furniture of house floors: the drawer of house interiors (its diamond
// grid of 300 x 300 cells, the category table, the kind being placed, the
// draw lists and the block grid), the registry of placed furniture with its
// clickable objects, and the home work and storage windows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "housing/KDraw.h"
#include "ui/map_object.h"

class Twb_Mem8bit;
class Twb_MrgFile;

// The picture cache of the furniture: 50 slots holding pictures of
// pic\HomeObj.mrg (entry "t" and the picture kind in five digits), given
// out in cyclic order, the oldest first; and which piece is drawn
// see-through. Decoded pictures are kept behind the slots, so a picture the
// cycle gives back is not decoded again.
class TZOV_KBuildingNPC;

class TKZOV_CachePic {
public:
  static constexpr int32_t SlotCount = 50;
  static constexpr size_t MaxDecoded = 512;
  TKZOV_CachePic();
  ~TKZOV_CachePic();
  static std::string PictureName(int32_t Kind);
  // The slot holding picture kind Kind, loading it into the next slot when
  // none does; a picture the archive lacks leaves that slot's picture.
  int32_t Slot(uint16_t Kind);
  // The picture of slot S (an empty one before any load).
  const Twb_Mem8bit& SlotPicture(int32_t S) const;
  uint8_t NextSlot = 0;
  int32_t SeeThroughSlot = -1;
  bool SeeThrough = false;
  std::array<int32_t, SlotCount> SlotKinds{};
  std::unique_ptr<Twb_MrgFile> Archive;

private:
  std::array<std::shared_ptr<const Twb_Mem8bit>, SlotCount> FSlotPictures;
  std::vector<std::pair<uint16_t, std::shared_ptr<const Twb_Mem8bit>>> FDecoded;
};

// One placed piece: kind 1..77 (0 an empty slot), its anchor cell (the
// footprint's corner of largest cx and cy), layer 1 standing or 0 floor, and
// its footprint extents along cx and cy.
struct FurnitureRecord {
  uint16_t Kind = 0, CellX = 0, CellY = 0;
  uint8_t Layer = 0;
  int32_t Width = 0, Depth = 0;
};

// One entry of the furniture category table.
struct FurnitureCategory {
  uint16_t FirstKind = 0, Variants = 0;
  int16_t Available = 0;
};

// One picture part of a piece in a draw list: its picture, its cell, the
// owning slot and the keys it is drawn by.
struct DrawEntry {
  uint16_t Picture = 0;
  int32_t CellX = 0, CellY = 0;
  int32_t Owner = 0;
  int32_t SortKey = 0, XKey = 0;
};

class TZOV_KDraw : public TLayoutEditor {
public:
  static constexpr int32_t Cells = 300, MaxObjects = 120, CategoryCount = 22, DrawListSize = 2500;
  static constexpr int32_t MaxParts = 51, WalkColumns = 38, WalkRows = 301;
  TZOV_KDraw();
  ~TZOV_KDraw() override;

  // --- Floors ---------------------------------------------------------------
  // A house floor map (23xxx or 24xxx) and its layout index: (N mod 100) x 2,
  // + 1 on 24xxx maps; -1 for any other map or an index past the 120
  // layouts the registry keeps.
  static int32_t LayoutIndexOf(int32_t Map);
  // The room kind of a house style (0 for style 0 and styles above 20).
  static uint8_t RoomKindOfStyle(int32_t Style);
  // The room, the scene, the grid size and the living picture of floor Map.
  void LoadHomeScene(uint16_t Map);
  int32_t FloorMap = 0;
  std::string SceneName;

  // --- Categories and the selection ---------------------------------------
  void InitCategories();
  // First kind of the category of Kind (1..77), 0 for other kinds.
  static int32_t CategoryBase(int32_t Kind);
  // The table entry (0..21) of Kind, -1 for other kinds.
  static int32_t CategoryEntryOf(int32_t Kind);
  // The name of Kind's category, empty for other kinds.
  static std::string CategoryName(int32_t Kind);
  int32_t CategoryBaseAtHome(int32_t Kind) const;
  int32_t VariantCount(int32_t FirstKind) const;
  void SetCategoryOf(int32_t Kind);
  void SelectBuildingKind(int32_t Kind);
  void RotateSelection() override;
  int16_t SelectedKind = 0;
  uint16_t SelectedCategory = 0;
  uint8_t Variant = 0;
  std::array<FurnitureCategory, CategoryCount> Categories{};

  // --- The layout files -----------------------------------------------------
  // The picture records of pic\Zov_Kbjs.pkb and the kind records of
  // pic\Zov_Kcbs.pkb (same formats and masks as the headquarters files).
  void LoadLayoutFiles();
  void ReadLayout(int32_t Kind);
  uint8_t LayoutClass = 0, FootprintX = 0, FootprintY = 0, PartCount = 0;
  std::array<TKindShapeFiles::TLayoutPart, MaxParts> Parts{};
  TKindShapeFiles Shapes;

  // --- Placing --------------------------------------------------------------
  bool CanPlace(int32_t CellX, int32_t CellY);
  // Width x Depth is the footprint tested: CanPlace keeps the one it began
  // with when it turns the selection.
  bool OverlapsObject(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth, uint8_t Class) const;
  void PlaceAt(int32_t CellX, int32_t CellY);
  void AddObjectParts(int32_t CellX, int32_t CellY, int32_t Slot);
  void PlaceStoredAt(int32_t CellX, int32_t CellY);
  void CollectObjectsAt(int32_t CellX, int32_t CellY);
  void ClearHits();
  void AddHit(int32_t Slot);
  void DeleteAt(int32_t CellX, int32_t CellY);
  void PickUpAt(int32_t CellX, int32_t CellY);
  // The scene tick in the arranging view: a pending press by work mode.
  void ProcessClick() override;
  void SendLayout();
  void RequestArrange(uint8_t Entry);
  int32_t HitCount = 0;
  std::array<int32_t, MaxObjects> Hits{};
  int32_t BuyingStalls = 0, SellingStalls = 0;
  // Press state of the arranging view: the cursor is active; a left press
  // waits for the tick; a fresh press may drop a held piece.
  bool Placing = false, ClickPending = false, Armed = true, LastCanPlace = false;
  bool IsPlacing() const override { return Placing; }
  // The window manager's reach: a left press over the scene, its release,
  // a right press.
  void PressScene() override;
  void ReleaseScene() override;

  // --- The view -------------------------------------------------------------
  void ScreenToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const;
  void SetMousePos(int32_t X, int32_t Y) override;
  void EdgeScroll();
  void Scroll(int32_t Direction) override;
  void UpdateViewCell();
  int32_t GridWidth = 1536, GridHeight = 1024;
  int32_t ViewX = 0, ViewY = 0, ViewCellX = 0, ViewCellY = 0, MouseX = 0, MouseY = 0;
  uint8_t FrameCounter = 0;
  // Animation phases 0..99, drawn at creation.
  std::array<uint8_t, 1024> AnimBytes{};

  // --- The block grid -------------------------------------------------------
  void PixelToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const override;
  void CellToPixel(int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) const override;
  bool IsCellBlocked(int32_t CellX, int32_t CellY) const override;
  int32_t MapWidth() const override { return GridWidth; }
  int32_t MapHeight() const override { return GridHeight; }
  void SetCellBlocked(int32_t CellX, int32_t CellY, int32_t Value);
  void FillWalkGrid(bool Blocked);
  void RebuildBlockGridStored();
  void RebuildBlockGrid();
  void ApplyFixedCellsLiving();
  void ApplyFixedCellsEditing();
  std::array<uint8_t, WalkColumns * WalkRows> WalkGrid{};
  bool ShowBlockedCells = false;
  // Room rectangle of cells, all inclusive: cx Left..Right by cy Top..Bottom.
  struct TRoomRect {
    int32_t Left = 0, Top = 0, Right = -1, Bottom = -1;
  } RoomRect;
  uint8_t RoomKind = 0;
  uint8_t DoorState = 0;

  // --- Draw lists and drawing ------------------------------------------------
  // A part added at its place by depth: sort key, then x key, then the
  // order of adding.
  void AddDrawEntry(uint8_t Layer, uint16_t Picture, int32_t CellX, int32_t CellY, int32_t Owner);
  void ClearDrawLists();
  std::vector<DrawEntry> FloorList, StandingList;
  // The living view's paint: the ground, the floor list, the standing
  // entries' indexes for the map control to merge with the characters, the
  // closed door; the base point and the draw of one standing entry.
  void PaintMap(int32_t ViewLeft, int32_t ViewTop, std::vector<int32_t>& Pieces) override;
  void PieceBase(int32_t Index, int32_t& X, int32_t& Y) const override;
  void DrawBuilding(int32_t ViewLeft, int32_t ViewTop, int32_t Index) override;
  // The arranging view's paint: edge scroll, ground, both lists, the cursor
  // and the blocked-cell marks.
  void PaintEdit() override;
  void DrawAllLists();
  void PaintCursor();
  void PaintBlockedCells();
  // One part of picture kind Kind at cell (CellX, CellY): tinted dark red
  // with Colour 1 while arranging; in the living view hit-tested for the
  // clickable module of Owner and see-through in front of the own man.
  void DrawPart(int32_t ViewLeft, int32_t ViewTop, int32_t Owner, int32_t Colour, uint16_t Kind, uint8_t Layer,
                int32_t CellX, int32_t CellY);
  // The pixels a picture kind is moved by when drawn.
  static void PictureOffset(int32_t Kind, int32_t& Dx, int32_t& Dy);
  std::unique_ptr<TKZOV_CachePic> Cache;
  // "Mark12": rows 33..65 the blocked mark, 66..98 delete, 99..131 pick up.
  std::unique_ptr<Twb_Mem8bit> MarkPicture;
  // The closed doors of the first floors (pic\Scene6.mrg).
  std::array<std::unique_ptr<Twb_Mem8bit>, 4> DoorPictures;
  uint16_t AnimCursor = 0;

  // The furniture kind of slot Slot (0..119) of the stored layout in use.
  int32_t FurnitureKind(int32_t Slot) const;

private:
  // The house number r and the floor of FloorMap.
  int32_t HouseNumber() const { return FloorMap % 100; }
  bool FirstFloor() const { return FloorMap % 2 == 1; }
  bool TownFloor() const { return FloorMap / 1000 == 24; }
  // Every cell blocked but the room's.
  void OpenRoomOnly();
  // The registry this drawer made (the global HomeBuildings until another
  // drawer makes its own).
  TZOV_KBuildingNPC* FRegistry = nullptr;
};

// The clickable object of slot Slot of the floor shown.
class TZOV_NPCModule : public TMapObject {
public:
  TZOV_NPCModule() = default;
  int16_t Slot = 0;
  bool Clickable = false;
  void Click();
  void RightClick();
  static void OnRestAnswer(bool Ok);
  static void OnRestPaidAnswer(bool Ok);
  static void OnGamePaidAnswer(bool Ok);
  // The category name of the piece over it, yellow.
  void DrawLabel();
  void PaintLabel() override { DrawLabel(); }
  bool LabelsItself() const override { return true; }
  // A left press counts only in the living view (scene mode 8).
  void MapPress(int32_t X, int32_t Y) override;
  void MapRightPress() override { RightClick(); }
};

class TZOV_KBuildingNPC {
public:
  static constexpr int32_t Slots = TZOV_KDraw::MaxObjects;
  TZOV_KBuildingNPC();
  int32_t CurrentLayout = 0;
  std::array<TZOV_NPCModule, Slots> Modules;
  std::array<int32_t, Slots> StoredCounts{};
  int32_t WorkingCount = 0, BackupCount = 0;
  std::vector<std::array<FurnitureRecord, Slots>> StoredLayouts;
  std::array<FurnitureRecord, Slots> WorkingList{}, BackupList{};
  struct TSnapshot {
    uint16_t Kind = 0, CellX = 0, CellY = 0;
  };
  std::array<TSnapshot, Slots> Snapshot{};
  int32_t SnapshotCount = 0;

  // The stored layout of the own man's map (the current one off a house).
  std::array<FurnitureRecord, Slots>& OwnLayout();
  int32_t OwnLayoutIndex() const;
  // The slot used, -1 when all 120 are in use.
  int32_t AddStored(uint16_t Kind, uint16_t CellX, uint16_t CellY, uint8_t Layer, int32_t Width, int32_t Depth);
  int32_t AddWorking(uint16_t Kind, uint16_t CellX, uint16_t CellY, int32_t Width, int32_t Depth);
  void RemoveWorking(int32_t Slot);
  void PlaceStored(uint8_t Kind, uint8_t CellX, uint8_t CellY);
  void PlaceWorking(uint8_t Kind, uint8_t CellX, uint8_t CellY);
  void ClearStored();
  void ShowStored();
  void ShowWorking();
  void BeginEditing();
  void CommitLayout();
  void CountPlaced();
  void SaveBackup();
  void UndoToBackup();
  void SyncStoredCount();
  void UpdateModules();
  void SnapshotStored();
  // The floor entry: the snapshot of the layout re-added, then shown.
  void EnterFloor(uint16_t Map);

private:
  int32_t FAddedSinceClear = 0;
};
extern std::unique_ptr<TZOV_KBuildingNPC> HomeBuildings;
