/*
 * The fixture drives the global battle controller DZ through a start and an end, and hands out
 * fighters from the state in DZ_Fight. Because both are globals, fixtures must not overlap.
 * Fighters are seated by writing their fields directly, with no check of the terrain, of shared
 * cells or of repeated ids.
 */
#include "testkit/battle_fixture.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/random.h"
#include "shell/battle_mode_owners.h"

BattleFixture::BattleFixture(uint8_t Kind, int32_t Map, const std::vector<std::string>& Terrain) {
  InstallBattleModes();  // the battle kinds and start hooks, as the client's start installs them
  // A controller that already exists is reused and outlives the fixture; only one made here is
  // freed in the destructor.
  if (!DZ) {
    DZ = std::make_unique<TDZ>();
    FMadeController = true;
  }
  // Kind and map are set before the start, and the terrain is written after it, into the state of
  // the running battle.
  DZ->FBattleKind = Kind;
  DZ->FBattleNumber = Map;
  DZ->StartBattle();
  SetBattleTerrain(*DZ_Fight, Terrain);
}

BattleFixture::~BattleFixture() {
  // The battle ends while the controller still exists; the test may have dropped the controller
  // itself.
  if (DZ) DZ->EndBattle();
  if (FMadeController) DZ.reset();
}

TDZ_Fight& BattleFixture::Fight() { return *DZ_Fight; }

namespace {

Human& Place(Human& F, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp) {
  F.FPresent = 1;
  F.FId = Id;
  F.FCellX = X;
  F.FCellY = Y;
  F.FCamp = Camp;
  F.FArrived = 1;
  return F;
}

}  // namespace

Human& BattleFixture::CampOne(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp) {
  TDZ_Fight& fight = Fight();
  // The count only grows: index 4 raises it to at least 5, and a lower index later leaves it. The
  // byte limits Index to 254.
  fight.FSlotCount1 = uint8_t(std::max<int32_t>(fight.FSlotCount1, Index + 1));
  return Place(fight.FFighters1[Index], Id, X, Y, Camp);
}

Human& BattleFixture::CampTwo(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp) {
  TDZ_Fight& fight = Fight();
  fight.FSlotCount2 = uint8_t(std::max<int32_t>(fight.FSlotCount2, Index + 1));
  return Place(fight.FFighters2[Index], Id, X, Y, Camp);
}

void SetBattleTerrain(TDZ_Fight& Fight, const std::vector<std::string>& Rows) {
  for (size_t y = 0; y < Rows.size() && y <= size_t(TDZ_Fight::kGridMax); ++y)
    for (size_t x = 0; x < Rows[y].size() && x <= size_t(TDZ_Fight::kGridMax); ++x) {
      // Terrain is indexed [x][y], while the strings are read [y][x].
      uint8_t* cell = Fight.FTerrain[x][y];
      const char c = Rows[y][x];
      // The four values are on map, side, escape and cost: '2' gives 1, 2, 0, 1, 'b' gives 1, 0,
      // 0, 99 and '#' gives four zeros.
      cell[0] = c != '#';
      cell[1] = c >= '1' && c <= '3' ? uint8_t(c - '0') : 0;
      cell[2] = c == 'e';
      cell[3] = c == '#' ? 0 : c == 'b' ? 99 : 1;
    }
}

std::string RandomTableBytes(uint32_t Seed) {
  // Saving the seed keeps the test's own sequence of draws unchanged by this call.
  const uint32_t saved = RandSeed;
  RandSeed = Seed;
  std::string bytes(256 * 256, '\0');
  for (char& b : bytes) b = char(Random(256));
  // Entry (x, x) lies at x * 256 + x, which is x * 257.
  for (size_t x = 0; x < 256; ++x) bytes[x * 257] = char(x);
  RandSeed = saved;
  return bytes;
}
