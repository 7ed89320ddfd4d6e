#include "battle/DZ_Unit.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "role/wb_role.h"

std::unique_ptr<TDZ> DZ;

TDZ::TDZ() = default;
TDZ::~TDZ() = default;

void TDZ::ReceiveBattleMessage(int32_t Code, const std::string& Body) {
  DZReceiveMessage(uint8_t(Code), Body);
}

int32_t TDZ::GridMaxForHeight(int32_t MapHeight) {
  const int32_t gridMax = MapHeight / 16;
  // The grid ends at 250: 251..255 would index past it as surely as 256.
  return gridMax < 0 || gridMax > 250 ? -1 : gridMax;
}

namespace {

uint8_t SlotPreset(uint8_t Kind, int32_t Map) {
  if (Kind == 5 || (Kind >= 11 && Kind <= 15) || Kind == 28 || Kind == 29) return 250;
  if (Kind == 3 && Map == 21208) return 55;
  if (Kind == 3 && ((Map >= 5601 && Map <= 5603) || (Map >= 16015 && Map <= 16017))) return 250;
  return 50;
}

}  // namespace

void TDZ::StartBattle() {
  FStartReceived = 0;
  FFightersReceived = 0;
  FFog = 0;
  FTalkPause = 0;
  FCoreCellY = FCoreCellX = 0;
  FCoreSettled = FCoreSightings = 0;
  FStartFailed = 0;
  if (!DZ_Fight) {
    try {
      DZ_Fight = std::make_unique<TDZ_Fight>();
    } catch (const std::bad_alloc&) {
      FStartFailed = 1;
      return;
    }
  }
  if (!FHuman) FHuman = std::make_unique<Human>();
  TDZ_Fight& fight = *DZ_Fight;
  // The controller's copies of the kind and the map are the battle's.
  fight.FBattleKind = FBattleKind;
  fight.FMapId = FBattleNumber;
  fight.FSlotCount = SlotPreset(FBattleKind, FBattleNumber);
  if (OwnRole) {
    fight.FOwnLearnPoints = OwnRole->FLearnPoints;
    fight.FOwnBattleExp = OwnRole->FBattleExp;
    fight.FOwnRoleValue = OwnRole->FBattleRoleValue;
  }
  fight.FMouseX = 400;
  fight.FMouseY = 300;
  fight.FPaused = 0;
  fight.StartView();
  fight.FEndCountdown = 0;
  fight.FBuildingDestroyed = 0;
  for (Human& f : fight.FFighters1) {
    f.FOwnerIndex = f.FCompanionIndex = f.FMercenarySlot = -1;
    f.FExtraValue = 0;
  }
  for (Human& f : fight.FFighters2) {
    f.FOwnerIndex = f.FCompanionIndex = f.FMercenarySlot = -1;
    f.FLinkId = 0;
    f.FFleeing = 0;
  }
  fight.MergeActorLists();
}

void TDZ::EndBattle() { DZ_Fight.reset(); }
