#pragma once
// The loader of hand-made scenes: one scene record at a time from the scene
// data archives, its 20-pixel block grid, its ground picture, its elements in
// four layers (2 ground, 3 objects, 4 and 5 overlays) and its battle fields.
// Block queries for walking and placement, moving a point off blocked cells,
// the nearest battle field, drawing of the layers and the element rules of
// particular scenes (TVW_Scene_layers.cpp). Every storage is made with the
// object and reused by every load.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/Scene_Elm_Unit.h"
#include "scene/Scene_Ground_Unit.h"

class Twb_MrgFile;
struct TSceneRecordRead;

constexpr int32_t SceneCellSize = 20;
constexpr int32_t SceneMaxRows = 350;
constexpr int32_t SceneMaxCols = 343;
constexpr int32_t SceneGridSide = 350;
constexpr int32_t ScenePackedRowBytes = 43;
constexpr int32_t SceneLayerSlots = 200;
// The layer of the scene's standing objects, which its ground lists and sorts.
constexpr int32_t SceneObjectLayer = 3;
constexpr int32_t SceneMaxBattleFields = 10;
constexpr int32_t SceneMaxFieldCells = 251;
constexpr int32_t SceneEventMarkCount = 22;

// One battle field of a scene: its corners in map pixels and its square grid
// of four-byte cells, [j][k] in file order, which the battle grid copies at
// battle start.
struct TSceneBattleField {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t CellCount = 0;
  uint8_t Cells[SceneMaxFieldCells][SceneMaxFieldCells][4] = {};
};

// One entry of the object list: an object-layer index and its sort key (the
// bottom pixel row of its sort row).
struct TPTEntry {
  int32_t Index = 0;
  int32_t SortKey = 0;
};
using TPTarray = std::vector<TPTEntry>;

class TVW_SceneHandle {
public:
  // Opens the scene picture and data archives of the data folder, makes the
  // ground and the 4 x 200 elements.
  TVW_SceneHandle();
  ~TVW_SceneHandle();
  TVW_SceneHandle(const TVW_SceneHandle&) = delete;
  TVW_SceneHandle& operator=(const TVW_SceneHandle&) = delete;

  // Loads the scene Name: a scene number as decimal text, or a battle ground
  // "g<number>". Asking again for the loaded scene rereads nothing; a name
  // no archive holds (or whose record is damaged) keeps the shown scene.
  void LoadScene(const std::string& Name);
  // True outside the grid (and before the first load); otherwise whether the
  // cell (Row, Col) is blocked.
  bool IsCellBlocked(int32_t Row, int32_t Col) const;
  // Marks the cells under a statue picture (41378-41390) at (X, Y) as
  // blocked: the NPC statues' use of StampFootprint.
  void BlockStatueCells(int32_t Picture, int32_t X, int32_t Y);
  // Moves a point onto a free cell, searching rings around it.
  void FindFreeSpot(int32_t& X, int32_t& Y) const;
  // The battle field whose first corner is nearest to (X, Y); ties go to the
  // later field, 0 when there is none.
  int32_t NearestBattleField(int32_t X, int32_t Y) const;
  // Blocks the cells under an NPC of a large appearance (41378 to 41390).
  void StampFootprint(uint16_t Appearance, uint16_t X, uint16_t Y);
  // Whether (X, Y) lies within Range of the origin, on a house map whose
  // picture cache has an anchor.
  bool IsWithinBox(uint8_t Range, int32_t X, int32_t Y, int32_t OriginX, int32_t OriginY) const;
  // Replaces a scene number by the scene whose record serves it.
  static void MapSceneNumber(int32_t& SceneNumber);
  void ResetElements();
  void ResetBattleFields();

  // --- Layers and element rules (TVW_Scene_layers.cpp) ----------------------
  // The ground and the ground layer for the view at (ViewX, ViewY); the
  // objects near the view are appended to Objects and counted in Count.
  void DrawGround(int32_t ViewX, int32_t ViewY, int32_t& Count, TPTarray& Objects);
  // One object of layer 3 with the given cut and tint modes.
  void DrawObject(int32_t ViewX, int32_t ViewY, int32_t Index, uint8_t CutMode, uint8_t TintMode);
  // The overlay layers 4 and 5 (layer 5 only while objects are not shown).
  void DrawOverlay(int32_t ViewX, int32_t ViewY);
  void GetObjectInfo(int32_t ViewX, int32_t ViewY, int32_t Index, int32_t& DX, int32_t& DY,
                     std::string& Name, int32_t& Count) const;
  // Objects 0 to Last take the states the server sent for a house scene.
  void ApplyElementStates(const std::vector<int32_t>& States, int32_t Last);
  // On the event maps: places a stage object by its number and answers
  // whether its stage is marked; true for every other object.
  bool EventElementVisible(int32_t Index, int32_t Number);

  TElmHandle& Element(int32_t Layer, int32_t Index) { return *FElements[size_t(Layer - 2)][size_t(Index)]; }

  std::unique_ptr<TGroundHandle> FGround;
  std::string FGroundName;
  uint16_t FRows = 0;
  uint16_t FCols = 0;
  // [row][column]: 1 blocked, 0 free.
  std::vector<std::array<uint8_t, SceneGridSide>> FBlocks;
  std::vector<std::array<uint8_t, ScenePackedRowBytes>> FPackedBlocks;
  bool FSceneLoaded = false;
  std::string FSceneName;
  std::array<std::unique_ptr<Twb_MrgFile>, 12> FDataFiles;
  bool FShowObjects = true;
  uint8_t FCutMode = 0;
  uint8_t FTintMode = 0;
  int32_t FBattleFieldCount = 0;
  std::vector<TSceneBattleField> FBattleFields;
  uint16_t FSceneWidth = 0;
  uint16_t FSceneHeight = 0;
  // Layers 2 to 5 at [layer - 2]; 200 elements each, made with the object.
  std::array<std::array<std::unique_ptr<TElmHandle>, SceneLayerSlots>, 4> FElements;
  std::array<uint16_t, 4> FElementCount{};

private:
  // The bytes of record Padded from the first archive holding it (WSG99
  // first, WSG last); false when none does or it cannot be read.
  bool ReadRecordBytes(const std::string& Padded, std::string& Bytes) const;
  // Keeps a checked record: grid, elements and their pictures, battle fields.
  void CommitRecord(const TSceneRecordRead& Record, const std::string& Bytes, const std::string& Padded);
  void UnpackBlocks();
  void ApplyPostLoadRules();
  void ApplyForcedWeather();
};
extern std::unique_ptr<TVW_SceneHandle> SceneHandle;

