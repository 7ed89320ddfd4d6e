#pragma once
// Scene records of the scene data archives (dat\WSG*.dat) for tests,
// benchmarks and sample data: the ground name, the size, the packed block
// bits, the elements of layers 2 to 5 and the battle fields.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SceneElementFields {
  uint16_t Interval = 0;
  std::string Name;
  uint16_t Width = 0, Height = 0;
  uint16_t X = 0, Y = 0;
  uint16_t Spare = 0;
  int16_t SortRow = 0;
  uint8_t AnimMode = 0;
  uint8_t FrameCount = 1;
  uint8_t FootWidth = 0, FootHeight = 0;  // the mask's bytes are written as 1
};

struct SceneBattleFieldFields {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  uint8_t CellCount = 0;
  // CellCount x CellCount cells, j outer; missing cells are written as 0.
  std::vector<std::array<uint8_t, 4>> Cells;
};

struct SceneRecordFields {
  std::string GroundName;
  uint16_t Width = 0, Height = 0;
  uint16_t Rows = 0, Cols = 0;
  std::vector<std::pair<int32_t, int32_t>> Blocked;  // (row, column)
  std::array<std::vector<SceneElementFields>, 4> Layers;  // layers 2 to 5
  std::vector<SceneBattleFieldFields> Fields;
  // Stored in place of the true counts (to build damaged records).
  std::optional<std::array<uint16_t, 4>> Counts;
  std::optional<uint8_t> FieldCount;

  void Block(int32_t Row, int32_t Col) { Blocked.emplace_back(Row, Col); }
};

std::string BuildSceneRecord(const SceneRecordFields& Fields);
// A scene of Rows x Cols free cells on the ground GroundName, with no
// elements and no battle fields.
SceneRecordFields FreeScene(const std::string& GroundName, uint16_t Rows, uint16_t Cols);
// A scene data archive holding, for each map, a free scene of the largest
// size, so that entering it anywhere moves nobody.
std::string FreeSceneArchive(const std::vector<int32_t>& Maps);
// The scene "1234" of the sample battles (the map 123405 and the scripted
// map 5601 name its slot 5): a free scene on the ground GroundName with six
// battle fields, the first five empty. Field 5 spans (0, 0)-(700, 380); its
// cells (x, y) 0..12 lie on the map with step cost 1; (3, 3) is a side-1
// start cell, (9, 8), (9, 9) and (9, 10) side-2 start cells, (1, 1) and
// (11, 11) escape cells.
SceneRecordFields SampleBattleScene(const std::string& GroundName);
// The scene maps the world-stage fixtures and the gateway scenarios enter.
extern const std::vector<int32_t> FixtureSceneMaps;
// Bytes of one packed block-bit row of Cols columns.
size_t ScenePackedRowSize(uint16_t Cols);
