// The end of a fighter's battle: a fighter leaves the field (230), the own
// character's escape is answered (249), and the end countdown of a contest
// battle starts (244).
#include <string>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"

namespace {

// Camp-1 record Index leaves; a leaving own fighter with Watch stays as a
// watcher of camp 0 off the grid. True when the scene goes back to the map.
bool CampOneLeaves(TDZ_Fight& Fight, int32_t Index, bool Watch) {
  Human& f = Fight.FFighters1[Index];
  if (DZ && f.FId == OwnCharacterId()) DZ->FHuman = std::make_unique<Human>(f);
  if (f.FFormationArt != 0) Fight.ClearFighterFormation(Index);
  if (f.FCamp == Fight.FFighters1[0].FCamp && f.FDead == 0) Fight.ClearArtMarks(Index);
  Fight.RecordFallenFighter(1, Index);
  f.FPresent = 0;
  if (Index == 0) Fight.FPaused = 1;
  // The cells are freed for the camp the fighter stood with, before a
  // watcher's change to camp 0.
  Fight.ReleaseCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
  if (Watch && Index == 0) {
    f.FPresent = 1;
    Fight.FPaused = 0;
    f.FOffGrid = 1;
    f.FCamp = 0;
    Fight.FSubKind = 6;
    DZSetResultCode(Fight, 0);
    Fight.FLastResultCode = 0;
    Fight.FTimer2->Start();
  }
  f.FTallyHolder = f.FMarked28 = 0;
  f.FScreenX = f.FScreenY = 0;
  f.FCellX = f.FCellY = 0;
  f.FHomeX = f.FHomeY = 0;
  f.FSpecialRole = 0;
  Fight.FCheckNow = 1;
  const uint8_t kind = Fight.FBattleKind;
  return OwnRole && f.FId == OwnRoleId() && Fight.FSubKind == 6 &&
         (kind == 6 || kind == 10 || kind == 18 || kind == 32);
}

void CampTwoLeaves(TDZ_Fight& Fight, int32_t Index) {
  Human& f = Fight.FFighters2[Index];
  Fight.RecordFallenFighter(2, Index);
  f.FPresent = 0;
  int32_t& mercenarySlot = Fight.FFighters1[0].FMercenarySlot;
  if (mercenarySlot == Index) mercenarySlot = -1;
  Fight.ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
  if (f.FCharId == kProxyKind) SetOwnBattleActor(Index);
  f.FScreenX = f.FScreenY = 0;
  f.FCellX = f.FCellY = 0;
  f.FHomeX = f.FHomeY = 0;
}

}  // namespace

void DZOnFighterLeaves(TDZ_Fight& Fight, const std::string& Body) {
  int32_t camp = 0;
  Human* f = DZFindFighter(Fight, DZReadInt32(DZField(Body, 0, 4)), camp);
  bool backToMap = false;
  if (f && camp == 1) backToMap = CampOneLeaves(Fight, int32_t(f - Fight.FFighters1), Body.size() > 4);
  if (f && camp == 2) CampTwoLeaves(Fight, int32_t(f - Fight.FFighters2));
  Fight.RecountActorSlots();
  Fight.CountCampMembers();
  Fight.FCamp1Moved = Fight.FDecisionDue = Fight.FCampsDirty = 1;
  // Last: the return frees the battle state.
  if (backToMap && SceneCtrl) SceneCtrl->ReturnToMap();
}

void DZOnEscapeAnswer(TDZ_Fight& Fight, const std::string& Body) {
  const uint8_t result = DZReadByte(Body, 0);
  if (result == 0) Fight.FEscaped = 0;
  if (result == 1) Fight.FEscaped = 1;
  if (Fight.FEscaped) {
    DZSetResultCode(Fight, 6);
    Fight.FCheckNow = 1;
    Fight.CheckBattleResult();
    return;
  }
  const Human& own = Fight.FFighters1[0];
  const bool onGrid = own.FCellX <= TDZ_Fight::kGridMax && own.FCellY <= TDZ_Fight::kGridMax;
  const bool escapeCell = onGrid && (Fight.FTerrain[own.FCellX][own.FCellY][2] == 1 ||
                                     IsPairListedCell(own.FCellX, own.FCellY, Fight.FBattleKind, 2));
  const char* text = escapeCell ? "逃离失败"
                     : OwnRole && OwnRoleReadiedArts()[7] >= 20 ? "使用轻功逃离失败"
                                                                 : "此处非逃离点";
  Notice(GB(text));
  if (own.FActionDone == 7 || own.FActionDone == 8) DZSendRequest(222, 0, 0);
}

void DZOnEndCountdown(TDZ_Fight& Fight, const std::string& Body) {
  Fight.FEndBanner = DZReadByte(Body, 0);
  if (Fight.FEndCountdown == 0) {
    Fight.FEndCountdown = 1;
    if (Fight.FResultCode == 0) Fight.FTimer2->Start();
  }
  Fight.FListsDirty = 0;
}
