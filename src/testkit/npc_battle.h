#pragma once
// A battle for the computer-controlled fighters' tests: an open 20 x 20 map
// (FGridMax 20) laid out on screen, this client the host and connected,
// the own fighter (id 1001) in camp 1 at (5, 5), and camp-2 fighters added
// on one NPC row with their behaviour set up. Requests stay queued; the
// generator is seeded and put back afterwards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDZ_Fight;
struct Human;
class BattleFixture;
class ScopedRequestBuilder;
class ScopedTestClock;
class TestClock;

class NpcBattle {
  // Made before the battle state that F names, freed after it.
  std::unique_ptr<ScopedTestClock> FClock;
  std::unique_ptr<ScopedRequestBuilder> FRequests;
  std::unique_ptr<BattleFixture> FBattle;
  uint32_t FSavedSeed;

public:
  static constexpr int32_t OwnId = 1001;
  static constexpr int NpcRow = 12;
  explicit NpcBattle(uint8_t Kind = 1, int32_t Map = 0, uint32_t Seed = 1);
  ~NpcBattle();
  NpcBattle(const NpcBattle&) = delete;
  NpcBattle& operator=(const NpcBattle&) = delete;

  TDZ_Fight& F;
  Human& Own();
  TestClock& Clock();
  // A standing, ready camp-2 fighter of Kind at (X, Y), move range 4, life
  // 100 of 100, behaviour from InitNpcAI (then Reach, when given).
  Human& Creature(int32_t Index, int32_t Kind, uint8_t X, uint8_t Y, int Reach = -1);
  // A present camp-1 fighter (a player) at (X, Y).
  Human& Player(int32_t Index, int32_t Id, uint8_t X, uint8_t Y, uint8_t Camp = 1);
  // The merged list from both camps (as the battle step builds it).
  void Merge();
  std::vector<std::string> Sent() const;
  // The codes of the queued requests, in order.
  std::vector<int> SentCodes() const;
  void ClearSent();
};
