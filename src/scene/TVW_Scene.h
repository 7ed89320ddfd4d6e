#pragma once
// The loader of hand-made scenes with a 20-pixel block map, at its least: it
// loads nothing, every block is free and the scene has no size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One battle field of a scene: its corners in map pixels and its square grid
// of four-byte cells, [j][k] in file order, which the battle grid copies at
// battle start.
struct TSceneBattleField {
  int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  int32_t CellCount = 0;
  uint8_t Cells[251][251][4] = {};
};

class TVW_SceneHandle {
public:
  // Loads the scene Name (a map number as decimal text).
  void LoadScene(const std::string& Name) { FName = Name; }
  // The home's element states, up to the highest index.
  void ApplyElementStates(const std::vector<int32_t>&, int32_t) {}
  // Moves a point on a blocked block to a free one; true when it moved.
  bool FindFreeSpot(int32_t& X, int32_t& Y) const {
    (void)X;
    (void)Y;
    return false;
  }
  // Whether the 20-pixel block at (Row, Col) is blocked; blocks outside the
  // scene are.
  bool IsCellBlocked(int32_t Row, int32_t Col) const {
    return Row < 0 || Col < 0 || Row * 20 >= FHeight || Col * 20 >= FWidth;
  }
  std::string FName;
  int32_t FWidth = 0, FHeight = 0;
  // The battle fields of the loaded scene (0 to 10); at its least the loader
  // reads none and whoever fills them sets the count.
  int32_t FBattleFieldCount = 0;
  std::unique_ptr<TSceneBattleField[]> FBattleFields{new TSceneBattleField[10]};
};
extern std::unique_ptr<TVW_SceneHandle> SceneHandle;
