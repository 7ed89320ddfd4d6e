// The battle start message 209 fed arbitrary bodies, then the ground
// preparation of the first tick; the battle ends after the inputs whose
// option byte (10) is odd, the others leave their state to the next start
// (a fresh 39 MB state per input would leave little time for the rest).
// Input: the 24-byte body (a shorter input is left to the receive
// dispatcher, which refuses the short body before the handler), then the
// corners X1, Y1, X2, Y2 of the scene's battle fields (int16 each) and one
// byte for every cell of the fields' grids. The scene loader keeps the
// fields it is given whatever the name, so every slot the map number names
// is there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool ready = [] {
    // The scene's archives are made in a data folder of the fuzzer's own,
    // not in whatever folder it runs in.
    static ScopedDataFolder data;
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    DZ = std::make_unique<TDZ>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    Commute = std::make_unique<Twb_Commute>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    SceneHandle = std::make_unique<TVW_SceneHandle>();
    std::atexit([] {
      DZ_Fight.reset();
      SceneHandle.reset();
      MsgSender.reset();
      Commute.reset();
      OwnRole.reset();
      DZ.reset();
      SceneCtrl.reset();
      StageCtrl.reset();
    });
    return true;
  }();
  (void)ready;
  if (Size < 24) return 0;
  const std::string body(reinterpret_cast<const char*>(Data), 24);
  size_t pos = 24;
  auto next16 = [&]() -> int16_t {
    if (pos + 2 > Size) return 0;
    const int16_t v = int16_t(uint16_t(Data[pos] | Data[pos + 1] << 8));
    pos += 2;
    return v;
  };
  TVW_SceneHandle& scene = *SceneHandle;
  scene.FBattleFields.assign(10, TSceneBattleField{});
  scene.FBattleFieldCount = 10;
  TSceneBattleField& first = scene.FBattleFields[0];
  first.X1 = next16();
  first.Y1 = next16();
  first.X2 = next16();
  first.Y2 = next16();
  for (int a = 0; a < SceneMaxFieldCells && pos < Size; ++a)
    for (int b = 0; b < SceneMaxFieldCells && pos < Size; ++b, ++pos)
      std::memset(first.Cells[a][b], Data[pos], 4);
  for (TSceneBattleField& field : scene.FBattleFields) field = first;
  StageCtrl->OnBattleStart(body);
  DZ->FFightersReceived = 1;
  DZ->UpdateBattle();
  DZ->UpdateBattle();
  if (Data[10] & 1) DZ->EndBattle();
  Commute->FPriorityQueue.clear();
  Commute->FThrottledQueue.clear();
  return 0;
}
