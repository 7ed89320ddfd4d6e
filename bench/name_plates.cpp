// The lines of 2000 name plates a frame (the display name's edge repair,
// sect line with post title, organisation, life-skill badge, nickname and
// plate colours): one set of lines reused for every plate with the repaired
// name kept by each record, beside the rebuild of every plate's texts each
// frame (a fresh set of lines, the name repaired again). Both give the same
// lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/wb_gameset.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

constexpr int Plates = 2000;

// 2000 men of mixed sects (table sects and founded ones), 40 organisations
// with 20-byte names, nicknames, badges and good/evil values; a third of
// the names start with a blank or end in one of the plate's edge codes.
struct Plated {
  Plated() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->Option(9) = 1;  // life-skill badges shown
    wb_Mans = std::make_unique<Twb_ManManager>();
    for (int32_t i = 0; i < 40; ++i)
      OrgManager->GetOrg(OrgManager->Add(int16_t(i + 1)))->FName = "Organisation" + std::to_string(10000000 + i);
    for (int32_t i = 0; i < Plates; ++i) {
      Twb_Man& man = *wb_Mans->GetMan(wb_Mans->AddMan(5000 + i));
      man.SetX(i % 800);
      man.SetY(200 + i % 300);
      man.FGoodEvil = (i % 5 - 2) * 300;
      man.FPkValue = i % 17 == 0;
      man.FCraftBadge = uint8_t(i % 111);
      Twb_Player& player = *man.FPlayer;
      std::string name = "Fighter" + std::to_string(1000 + i);
      if (i % 3 == 1) name = " " + name;
      if (i % 3 == 2) name += "\xA1\x40";
      player.SetName(name);
      if (i % 4 == 0) player.SetNickname("Swift" + std::to_string(i));
      player.FSectId = uint16_t(i % 2 ? 10 + i % 32 : 101);
      player.SetSectName("Sect");
      player.SetSectTitle("Elder");
      player.FOrgId = uint16_t(i % 41);
    }
  }
};

Plated& Fixture() {
  static Plated* fixture = new Plated;
  return *fixture;
}

bool SameLines(const Twb_Man::TPlateLines& A, const Twb_Man::TPlateLines& B) {
  if (A.Count != B.Count) return false;
  for (int i = 0; i < A.Count; ++i) {
    const Twb_Man::TPlateLine &a = A.Lines[i], &b = B.Lines[i];
    if (a.X != b.X || a.Y != b.Y || a.Colour != b.Colour || a.Back != b.Back || a.Picture != b.Picture ||
        (a.Text == nullptr) != (b.Text == nullptr) || (a.Text && *a.Text != *b.Text))
      return false;
  }
  return true;
}

// The plain way: every plate's texts made afresh, the name repaired again.
void RebuildPlate(Twb_Man& Man) {
  Twb_Man::TPlateLines fresh;
  Man.FPlayer->FPlateNameOf.clear();
  Man.NamePlateLines(0, 0, fresh);
  benchmark::DoNotOptimize(fresh.Count);
}

void BM_PlateLinesRebuilt(benchmark::State& State) {
  Fixture();
  for (auto _ : State)
    for (int i = 0; i < Plates; ++i) RebuildPlate(*wb_Mans->GetMan(i));
  State.SetItemsProcessed(State.iterations() * Plates);
}
BENCHMARK(BM_PlateLinesRebuilt)->Unit(benchmark::kMicrosecond);

void BM_PlateLines(benchmark::State& State) {
  Fixture();
  Twb_Man::TPlateLines plate, fresh;
  for (int i = 0; i < Plates; ++i) {
    Twb_Man& man = *wb_Mans->GetMan(i);
    man.NamePlateLines(0, 0, plate);
    man.FPlayer->FPlateNameOf.clear();
    man.NamePlateLines(0, 0, fresh);
    if (!SameLines(plate, fresh) || man.GetDisplayName() != Twb_Man::RepairDisplayName(man.FPlayer->FName)) {
      State.SkipWithError("the kept and the rebuilt plates differ");
      return;
    }
  }
  for (auto _ : State)
    for (int i = 0; i < Plates; ++i) {
      wb_Mans->GetMan(i)->NamePlateLines(0, 0, plate);
      benchmark::DoNotOptimize(plate.Count);
    }
  State.SetItemsProcessed(State.iterations() * Plates);
}
BENCHMARK(BM_PlateLines)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
