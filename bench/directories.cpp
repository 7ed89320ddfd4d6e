// The cached sect and organisation names of 2800 player records rewritten
// from full directories (700 sects, 700 organisations), by the one pass
// over each directory beside the plain look-up of every player's id (both
// give the same names).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

struct Directories {
  Directories() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    while (FactionManager->FUsed < Twb_FactionManager::kCapacity) {
      const int32_t slot = FactionManager->Add(int16_t(100 + FactionManager->FUsed));
      FactionManager->GetFaction(slot)->FName = "s" + std::to_string(slot);
    }
    for (int32_t i = 0; i < Twb_OrgManager::kCapacity; ++i)
      OrgManager->GetOrg(OrgManager->Add(int16_t(i + 1)))->FName = "o" + std::to_string(i);
    for (int32_t i = 0; i < Twb_PlayerManager::kCapacity; ++i) {
      Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->Add(i + 1));
      // Ids spread over the whole directory, some absent.
      player.FSectId = uint16_t(100 + (i * 7) % 760);
      player.FOrgId = uint16_t(1 + (i * 11) % 760);
    }
  }
};

Directories& Fixture() {
  static Directories* d = new Directories;
  return *d;
}

// The plain loop: each player's names looked up by scanning the directory.
void RefreshByScan() {
  for (int32_t i = 0; i < PlayerManager->FUsed; ++i)
    if (Twb_Player* player = PlayerManager->GetPlayer(i)) {
      player->SetSectName(Twb_ManManager::GetSectName(player->FSectId));
      player->SetOrgName(Twb_ManManager::GetOrgName(player->FOrgId));
    }
}

void BM_RefreshNames(benchmark::State& State) {
  Fixture();
  RefreshByScan();
  std::vector<std::string> scanned;
  for (int32_t i = 0; i < PlayerManager->FUsed; ++i)
    scanned.push_back(PlayerManager->GetPlayer(i)->FSectName + "|" + PlayerManager->GetPlayer(i)->FOrgName);
  wb_Mans->RefreshSectNames();
  wb_Mans->RefreshOrgNames();
  for (int32_t i = 0; i < PlayerManager->FUsed; ++i)
    if (PlayerManager->GetPlayer(i)->FSectName + "|" + PlayerManager->GetPlayer(i)->FOrgName != scanned[size_t(i)]) {
      State.SkipWithError("the one pass and the scan differ");
      return;
    }
  for (auto _ : State) {
    wb_Mans->RefreshSectNames();
    wb_Mans->RefreshOrgNames();
  }
  State.SetItemsProcessed(State.iterations() * 2 * Twb_PlayerManager::kCapacity);
}
BENCHMARK(BM_RefreshNames);

void BM_RefreshNamesByScan(benchmark::State& State) {
  Fixture();
  for (auto _ : State) RefreshByScan();
  State.SetItemsProcessed(State.iterations() * 2 * Twb_PlayerManager::kCapacity);
}
BENCHMARK(BM_RefreshNamesByScan);

}  // namespace

BENCHMARK_MAIN();
