// The battle state's life cycle: creation, reset, the battle music, the
// start view and destruction.
#include <algorithm>
#include <cstring>
#include <new>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "engine/SarnSound.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/zeroed_blocks.h"
#include "role/wb_role_type.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "world/wb_man_type.h"

namespace {

// The piece that played when the battle music started; the music of the map
// comes back when the battle ends. Kept outside the battle state (defined
// before it, so it outlives a state freed at the program's end).
std::string MusicBeforeBattle;

}  // namespace

std::unique_ptr<TDZ_Fight> DZ_Fight;

namespace {

bool PlaysFight3(int32_t Kind) {
  switch (Kind) {
    case 3: case 5: case 6: case 7: case 9: case 10: case 11: case 12: case 13: case 15:
    case 18: case 19: case 22: case 23: case 24: case 25: case 26: case 28: case 29:
    case 31: case 32:
      return true;
    default:
      return false;
  }
}

constexpr int32_t kKeyItemOnLeave = 58494;

}  // namespace

void* TDZ_Fight::operator new(size_t Size) {
  // Fresh zero pages from the system: the 39 MB cost no clearing pass, and
  // on large pages the start's writes to the fighter lists fault a few
  // times instead of once per 4 KB page.
  void* memory = AllocateZeroedBlock(Size);
  if (!memory) throw std::bad_alloc();
  return memory;
}

void TDZ_Fight::operator delete(void* Memory, size_t Size) { FreeZeroedBlock(Memory, Size); }

bool IsRoleInBattle() {
  // The battle state itself decides, so the main tick keeps its battle
  // frame pace from the state's creation to its end.
  return DZ_Fight && DZ_Fight->FBattleKind != 11;
}

TDZ_Fight::TDZ_Fight() {
  FMultiplier = 1;
  // 1. Cleared by the allocation: FLastEffectArt, the values beside it and
  // FTransformItem.
  // 2. The companion control object and the owned stopwatches.
  FNpcCtrl = new TNpcCtrl;
  FTimer0 = new TGTime;
  FTimer1 = new TGTime;
  FTimer2 = new TGTime;
  FTimer3 = new TGTime;
  FTimer4 = new TGTime;
  FTimer5 = new TGTime;
  FKTime = new KTime;
  FJumpText = new TJumpTimeText;
  for (TableStructure& button : FButtons) button.FTime = new TGTime;
  FFighters1[0].FTimer = new TGTime;
  for (Human& fighter : FFighters2) fighter.FTimer = new TGTime;
  // 3.
  if (!DZ || !DZ->FKeepMusic) PlayBattleMusic(2);
  // 4.
  FEscortBattle = 0;
  // 5.
  Reset();
}

void TDZ_Fight::Reset() {
  FItemTextSent = 0;
  FPendingItemId = 0;
  FPendingValue = 0;
  std::memset(FTickCounters, 0, sizeof(FTickCounters));
  FSavedControlText.clear();
  FFighters1[0].FCharging = 0;
  FKillCountShown = 0;
  if (OwnRole && OwnRoleGameMaster() && StageCtrl && StageCtrl->IsGmCharacter(0) &&
      (!DZ || DZ->FReqMode != 6))
    FGmView = 1;
  // The whole lists, not only their first 400 bytes: a mark list is 1300.
  std::memset(FMarks1, 0, sizeof(FMarks1));
  std::memset(FMarks2, 0, sizeof(FMarks2));
  std::memset(FMarks3, 0, sizeof(FMarks3));
  std::memset(FMarkCounts, 0, sizeof(FMarkCounts));
}

void TDZ_Fight::PlayBattleMusic(int32_t Mode) {
  if (Mode == 2) {
    MusicBeforeBattle = CurrentMusicName;
    const int32_t kind = DZ ? DZ->FBattleKind : FBattleKind;
    PlayMusic(PlaysFight3(kind) ? "Fight3" : "Fight");
  } else if (Mode == 1) {
    const bool seaMap = SceneCtrl && SceneCtrl->FMapNo / 100 == 98;
    PlayMusic(seaMap ? "sea" : MusicBeforeBattle);
  }
}

void TDZ_Fight::StartView() {
  for (TGTime* timer : {FTimer0, FTimer1, FTimer2, FTimer3, FTimer4, FTimer5})
    if (timer) timer->Start();
  FViewX = 0;
  FViewY = 0;
  FViewLeft = FMapWidth / 2 - 96;
  FViewTop = -(FMapHeight / 2);
  const int32_t gridMax = TDZ::GridMaxForHeight(FMapHeight);
  // A map taller than the grid keeps the grid's own edge.
  FGridMax = uint8_t(gridMax < 0 ? kGridMax : gridMax);
  if (DZ) DZ->FBusy = 0;
}

namespace {

template <typename T>
void FreeAndClear(T*& Object) {
  delete Object;
  Object = nullptr;
}

}  // namespace

TDZ_Fight::~TDZ_Fight() {
  // 1. A holder of the key item with the role value reports it on leaving.
  if (FOwnRoleValue >= 10000 && OwnRole && OwnRoleCompareItemCount(kKeyItemOnLeave, 0, 1) &&
      MsgSender)
    MsgSender->SendCodeAndPayload('1', std::string(1, '\x0F'));  // "1" 0x0F
  // 2. The weather the battle start asked for is put back.
  if (SceneCtrl && SceneCtrl->FWeatherRestore != 0) {
    SceneCtrl->FWeatherSeason = SceneCtrl->FWeatherRestore == 1 ? 1 : 0;
    UpdateMapWeather(uint16_t(OwnManMap()));
    SceneCtrl->FWeatherRestore = 0;
  }
  // 3. The control panel's text that kind 14 swapped goes back.
  if (!FSavedControlText.empty() && ControlForm) ControlForm->FLocationText = FSavedControlText;
  // 4. The owned objects; nil ones (never made) are skipped.
  FreeAndClear(FNpcCtrl);
  for (TGTime** timer : {&FTimer0, &FTimer1, &FTimer2, &FTimer3, &FTimer4, &FTimer5})
    FreeAndClear(*timer);
  for (TGTime*& timer : FExtraTimers) FreeAndClear(timer);
  FreeAndClear(FKTime);
  FreeAndClear(FJumpText);
  for (TableStructure& button : FButtons) FreeAndClear(button.FTime);
  FreeAndClear(FFighters1[0].FTimer);
  for (Human& fighter : FFighters2) FreeAndClear(fighter.FTimer);
  for (Human& fighter : FFighters1) {
    FreeAndClear(fighter.FChargePic);
    FreeAndClear(fighter.FChargeTimer);
    FreeAndClear(fighter.FGunTimer);
  }
  for (Human& fighter : FFighters2) {
    FreeAndClear(fighter.FChargeTimer);
    FreeAndClear(fighter.FGunTimer);
  }
  // 5. The ability banners end with the battle, and its effects give their
  // slots back.
  TZOV_PureShow::Release();
  if (KFManager) KFManager->ClearEffectCount();
  // 6.
  if (!DZ || !DZ->FKeepMusic) PlayBattleMusic(1);
}

void TDZ_Fight::MergeActorLists() {
  // Each camp's used records are copied as one block, then marked with
  // their list and index.
  const int32_t n1 = std::min<int32_t>(FSlotCount1, kCampSlots);
  const int32_t n2 = std::min<int32_t>(FSlotCount2, kCampSlots);
  std::memcpy(static_cast<void*>(&FAllFighters[0]), &FFighters1[0], size_t(n1) * sizeof(Human));
  std::memcpy(static_cast<void*>(&FAllFighters[n1]), &FFighters2[0], size_t(n2) * sizeof(Human));
  for (int32_t i = 0; i < n1 + n2; ++i) {
    Human& merged = FAllFighters[i];
    merged.FListIndex = i < n1 ? i : i - n1;
    merged.FListCamp = i < n1 ? 1 : 2;
    // The camp record owns these; a copy would be left pointing at a
    // stopwatch the next state message frees.
    merged.FGunTimer = nullptr;
    merged.FChargeTimer = nullptr;
    merged.FChargePic = nullptr;
    merged.FTimer = nullptr;
  }
}

Human* TDZ_Fight::CampRecord(int32_t AllIndex) {
  if (AllIndex < 0 || AllIndex >= 2 * kCampSlots) return nullptr;
  const Human& merged = FAllFighters[AllIndex];
  const int32_t k = merged.FListIndex;
  if (k < 0 || k >= kCampSlots) return nullptr;
  if (merged.FListCamp == 1) return &FFighters1[k];
  if (merged.FListCamp == 2) return &FFighters2[k];
  return nullptr;
}

void TDZ_Fight::CountCampMembers() {
  if (FBattleKind == 5 || FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15) return;
  int32_t counts[3] = {};
  for (int i = 0; i < FSlotCount1 && i < kCampSlots; ++i) {
    const Human& f = FFighters1[i];
    if (!f.FPresent) continue;
    if (f.FCamp == 1) ++counts[0];
    if (f.FCamp == 2) ++counts[1];
    if (f.FCamp > 2) ++counts[2];
  }
  FCamp1Players = uint8_t(counts[0]);
  FCamp2Players = uint8_t(counts[1]);
  FCamp3Players = uint8_t(counts[2]);
}
