#pragma once
// A battle for a test: the battle controller (made when missing) starts a
// battle of a kind on a map and ends it again when the fixture goes, as the
// 209 and 8 messages do. The terrain comes from an ASCII map, one string a
// grid row y, one character a cell x:
//   '#' off the map   '.' on the map, no side   '1'..'3' side or zone code
//   'e' an escape cell (on the map, no side)    'b' blocked (cost 99)
// Cells beyond the strings stay off the map.
#include <cstdint>
#include <string>
#include <vector>

class TDZ_Fight;
struct Human;

class BattleFixture {
public:
  explicit BattleFixture(uint8_t Kind = 1, int32_t Map = 0,
                         const std::vector<std::string>& Terrain = {});
  ~BattleFixture();
  BattleFixture(const BattleFixture&) = delete;
  BattleFixture& operator=(const BattleFixture&) = delete;

  TDZ_Fight& Fight();
  // A present fighter of camp 1 (Camp 1 by default) or camp 2 at (X, Y);
  // the camp's used slot count grows to cover it.
  Human& CampOne(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp = 1);
  Human& CampTwo(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp = 2);

private:
  bool FMadeController = false;
};

// Sets the terrain of the battle state from an ASCII map (see above).
void SetBattleTerrain(TDZ_Fight& Fight, const std::vector<std::string>& Rows);

// The bytes of "FightDat\\RandomTab.Dat": 256 x 256 bytes, row-major, drawn
// from the program's generator with Seed (the generator's seed is put back
// afterwards), except the diagonal that the battle's draws read: entry
// (x, x) is x, so a draw of index i takes (i + random index) mod 256.
std::string RandomTableBytes(uint32_t Seed);
