/*
 * Runs a battle from start to end and draws its frames. StartBattle resets the controller, creates
 * or reuses the shared state DZ_Fight and hands it the battle kind and map. UpdateBattle then
 * advances that state and, on the first tick only, does the setup particular to some battle kinds.
 * DrawBattleScene paints the layers in a fixed order and steps the scene afterwards. EndBattle
 * resets the flags and frees the state, so a null DZ_Fight means that no battle is running, and
 * the methods here test for it.
 */
#include "battle/DZ_Unit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <new>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/MyImage.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "chat/wb_noteform.h"
#include "battle/battle_modes.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/system_info.h"
#include "platform/tick_clock.h"
#include "role/wb_wugonform.h"
#include "role/wb_role.h"
#include "scene/MovingPic.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

std::unique_ptr<TDZ> DZ;

TDZ::TDZ() : FSceneObjects(std::make_unique<std::vector<TPTEntry>>()) {
  for (int32_t& slot : FSpecialFighters) slot = -1;
}
TDZ::~TDZ() = default;

// The code is narrowed to one byte, so only its low eight bits reach the handler: 257 would arrive
// as 1.
void TDZ::ReceiveBattleMessage(int32_t Code, const std::string& Body) {
  DZReceiveMessage(uint8_t(Code), Body);
}

// Divides the height into cells of 16 and gives -1 for a size the grid can't hold. Height 4000
// gives 250 and is accepted; 4016 gives 251 and is refused.
int32_t TDZ::GridMaxForHeight(int32_t MapHeight) {
  const int32_t gridMax = MapHeight / 16;
  // The grid ends at 250: 251..255 would index past it as surely as 256.
  return gridMax < 0 || gridMax > 250 ? -1 : gridMax;
}

namespace {

// Picks the starting FSlotCount from the battle kind, and for kind 3 from the map as well. Kind 3
// on map 21208 gets 55, on 5601 it gets 250, and on a map outside the listed ones 50.
uint8_t SlotPreset(uint8_t Kind, int32_t Map) {
  if (Kind == 5 || (Kind >= 11 && Kind <= 15) || Kind == 28 || Kind == 29) return 250;
  if (Kind == 3 && Map == 21208) return 55;
  if (Kind == 3 && ((Map >= 5601 && Map <= 5603) || (Map >= 16015 && Map <= 16017))) return 250;
  return 50;
}

}  // namespace

// FBattleKind and FBattleNumber must be set before the call, as both choose branches here and are
// copied into the battle state.
void TDZ::StartBattle() {
  // A spar battle ends the countdown of a spar invitation: its Cancel is
  // pressed.
  if (FBattleKind == 12 && StageCtrl && StageCtrl->FSparInvitePending) {
    if (Dorv_OKCancelForm && Dorv_OKCancelForm->FCancelButton)
      Dorv_OKCancelForm->FCancelButton->MouseDown(0, 0, 0);
    // Cleared even when there is no form to press, so the invitation can't stay pending into the
    // battle.
    StageCtrl->FSparInvitePending = 0;
  }
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The own man's battle-entry animation ends.
  if (own && own->FFightAnim) own->SetFightAnimation(0, 0);
  FGainStep = 0;
  CloseWindowsForBattle();
  FHqDone = FHqCount = 0;
  BattleModes().RunStart(TBattleStartPoint::Panels);
  if (own && own->FHorse) own->FHorse->RequestDismount();
  if (WugonForm) WugonForm->RefreshSkillList();
  FStartFailed = 0;
  // A state left from an earlier battle is reused, not rebuilt, which is why its fields are reset
  // one by one below. A new per-battle field needs its reset there too.
  if (!DZ_Fight) {
    try {
      DZ_Fight = std::make_unique<TDZ_Fight>();
    } catch (const std::bad_alloc&) {
      // The allocation comes before FInBattle is set, so a failed start returns without marking
      // the role as fighting. FStartFailed tells the caller.
      FStartFailed = 1;
      return;
    }
  }
  if (OwnRole) OwnRole->FInBattle = 1;
  if (!FHuman) FHuman = std::make_unique<Human>();
  FTalkActive = FStartReceived = FFightersReceived = 0;
  // Arms FirstTickSetup, which the next UpdateBattle runs once.
  FFirstTick = 1;
  FFogOn = 0;
  FHqObjectA = FHqObjectB = 0;
  LoadThirteenPictures();
  ClearEventCounters();
  TDZ_Fight& fight = *DZ_Fight;
  // The controller's copies of the kind and the map are the battle's.
  fight.FBattleKind = FBattleKind;
  fight.FMapId = FBattleNumber;
  fight.FListsDirty = 1;
  // A reused state starts without the last battle's id filter, art
  // selections waiting for the server, item layer and highest camp.
  fight.FTargetIdInput = 0;
  fight.FSpecialAttackDue = fight.FUniqueSkillDue = 0;
  fight.FShowGroundItems = 0;
  fight.FMaxCamp = 0;
  FScoreA = FScoreB = 0;
  FLiveCount = 0;
  std::fill(std::begin(FBuffTimes), std::end(FBuffTimes), 0u);
  fight.FSlotCount = SlotPreset(FBattleKind, FBattleNumber);
  // A sect battle takes no arts of other sects.
  if (FBattleKind == 10 && OwnRole) OwnRole->CheckReadiedArtsForSect();
  std::fill(std::begin(FZoneValues), std::end(FZoneValues), -1);
  FZoneValues[0] = 0;
  if (OwnRole) {
    // Taken before the first tick, so these are the values the player entered the battle with.
    fight.FStartLearnPoints = OwnRole->FLearnPoints;
    fight.FStartBattleExp = OwnRole->GetBattleExp();
    fight.FOwnRoleValue = OwnRole->FBattleTally;
  }
  fight.FMouseX = 400;
  fight.FMouseY = 300;
  fight.FPaused = 0;
  fight.StartView();
  fight.FEndCountdown = 0;
  fight.FBuildingDestroyed = 0;
  for (Human& f : fight.FFighters1) {
    // Index fields are reset to -1 and not 0, because slot 0 is a real fighter.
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

void TDZ::CloseWindowsForBattle() {
  // Each step on its own: a window that fails to close does not keep the
  // battle from starting.
  App::Guarded([] {
    // The chat window's second display mode is skipped in battle.
    if (NoteForm && NoteForm->FDisplayMode == 2) NoteForm->FShowBackground = false;
  });
  // The battle modes' hooks run at set points between the closing steps; moving a step changes
  // what a hook finds already closed.
  BattleModes().RunStart(TBattleStartPoint::AfterChat);
  App::Guarded([] { ReleaseCompositionForBattle(); });
  BattleModes().RunStart(TBattleStartPoint::AfterComposition);
}

void TDZ::ClearEventCounters() {
  FEventCount1 = FEventCount2 = 0;
  FEventCount3 = 0;
  std::fill(std::begin(FEventValues), std::end(FEventValues), 0);
}

void TDZ::LoadThirteenPictures() {
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(FDataPath + "pic\\Thirteen.mrg");
  for (int32_t k = 1; k <= 7; ++k) {
    // Slots 1 to 7 get a picture object even when the archive or the entry "Thirteen1s" to
    // "Thirteen7s" is absent, so a non-null slot doesn't prove that a picture was loaded.
    FPicThirteen[k] = std::make_unique<Twb_Mem8bit>();
    const int32_t index = archive ? archive->IndexOf("Thirteen" + std::to_string(k) + "s") : -1;
    if (index < 0) continue;
    // An unreadable picture is given up alone, and the loop goes on with the next one.
    try {
      archive->Seek(index, 0);
      FPicThirteen[k]->LoadFromMrg(*archive, index);
      FPicThirteen[k]->SetColorKeyed(true);
    } catch (const Exception&) {
    }
  }
}

// Returns true once the battle is over. The first-tick setup follows FrameUpdate, so it works on a
// state that has already been through one update.
bool TDZ::UpdateBattle() {
  PrepareBattleGround();
  // A paused battle state reads as the battle's end.
  const bool over = DZ_Fight && DZ_Fight->FrameUpdate() != 0;
  FirstTickSetup();
  return over;
}

void TDZ::FirstTickSetup() {
  if (!FFirstTick) return;
  // Dropped before the state is tested: without a DZ_Fight the setup is not tried again until
  // another StartBattle.
  FFirstTick = 0;
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  if (kind == 14 && fight.FMapId == 1739700) {
    // Marks at (column, row); the grid's first index is the row.
    for (const auto& [col, row] : {std::pair{35, 32}, {52, 53}, {51, 37}, {38, 51}})
      fight.UpdateCellMark(row, col, 2, 1, 0);
  } else if (kind == 14 && fight.FMapId == 1739900) {
    // Marks a block of 6 by 6 cells, each with its own random draw.
    for (int32_t col = 40; col <= 45; ++col)
      for (int32_t row = 37; row <= 42; ++row) fight.UpdateCellMark(row, col, 1, Random(42), 0);
    // Slot 5 stands for the whole set: when it is filled, the pictures are not loaded again.
    if (!FPicTwelveU[5]) LoadZodiacPictures();
  } else if (kind == 27 || kind == 28 || kind == 29 || kind == 31) {
    const Human& own = fight.FFighters1[0];
    fight.CenterCamera(own.FHomeX, own.FHomeY);
  }
}

void TDZ::EndBattle() {
  if (MenuHandler)
    for (auto& button : SysButtons)
      if (button) MenuHandler->ShowForm(button.get());
  // Runs while DZ_Fight still exists, so the modes' end hooks can read the final battle state.
  // Keep it ahead of the reset below.
  BattleModes().RunEnd();
  // The scene's share: no battle pending, its battle lists emptied.
  if (SceneCtrl) {
    SceneCtrl->FBattlePending = 0;
    SceneCtrl->FBattleList1.fill(0);
    SceneCtrl->FBattleList2.fill(0);
  }
  // Walking clicks wait a moment after the battle's end.
  if (MenuHandler) MenuHandler->FBattleEndTime = TickClock;
  if (OwnRole) OwnRole->FInBattle = 0;
  FHqObjectA = FHqObjectB = 0;
  FHqDone = FHqCount = 0;
  FFogOn = 0;
  MovingPic.reset();
  for (auto& picture : FPicThirteen) picture.reset();
  // The effects are cleared before the battle state is freed, and only when there was one.
  if (DZ_Fight && KFManager) KFManager->ClearKFEffects();
  DZ_Fight.reset();
  for (auto& mark : FWarMarks) std::fill(std::begin(mark), std::end(mark), 0);
  // The map-script effect that waited for the battle is over.
  if (SceneCtrl) SceneCtrl->EndEffect();
}

// A running battle never counts as short, since its state is already allocated. Otherwise physical
// and virtual memory are added, and a sum of 4000000 is just enough. The notice appears only for
// Notify 1.
bool TDZ::IsMemoryShort(uint8_t Notify) {
  if (DZ_Fight) return false;
  const SystemInfo& info = CurrentSystemInfo();
  const uint64_t free = info.FreePhysicalMemory() + info.FreeVirtualMemory();
  if (free >= 4000000) return false;
  if (Notify == 1) Notice(GB(" 所剩记忆体不足"));
  return true;
}

uint16_t TDZ::GetCallOutColour() const {
  static constexpr uint16_t kColours[4] = {0xF800, 0xFFFF, 0xFFE0, 0xFFFF};
  // Cycles red, white, yellow, white with the battle clock. The unsigned cast keeps the index
  // within 0 to 3; without a battle the colour is red.
  return kColours[DZ_Fight ? uint32_t(DZ_Fight->FBattleClock) % 4 : 0];
}

uint16_t TDZ::GetSideColour(uint8_t Side) const {
  const uint32_t clock = DZ_Fight ? uint32_t(DZ_Fight->FBattleClock) % 4 : 0;
  // In kind 5, side 2 flashes: two clock steps red, then two orange.
  if (Side == 2 && DZ_Fight && DZ_Fight->FBattleKind == 5) return clock < 2 ? 0xF800 : 0xFC00;
  switch (Side) {
    case 0: return 0x07FF;
    case 1: return 0xFFE0;
    case 2: return 0xFC00;
    // The own side is compared only for sides above 2; sides 0 to 2 keep their fixed colours even
    // when one of them is the player's.
    default: return DZ_Fight && Side == DZ_Fight->FOwnSide ? 0x07FF : 0x001F;
  }
}

// One gauge unit is MaxValue / 35 rounded, and at least 1 so that a small or zero maximum can't
// divide by zero. Maximum 1000 gives a unit of 29, so 500 draws 17. Maximum 50 gives a unit of 1,
// and 50 is capped at 35. Negative values count as 0.
int32_t BattleGaugeLength(int32_t MaxValue, int32_t Value) {
  const int32_t step = std::max<int32_t>(int32_t(std::nearbyint(MaxValue / 35.0)), 1);
  return std::min(std::max(Value, 0) / step, 35);
}

// Seven per step on a base of 5: 0 gives 5, 3 gives 26, and from 5 on it stays at 40.
int32_t ScaledGaugeLength(int32_t N) { return std::min(N * 35 / 5 + 5, 40); }

const char* BoolText(bool Value) { return Value ? "True" : "False"; }

// Styles 0 and 1 draw a single strip from FPicChip2; any other style draws a frame and a bar from
// FPicBar1. A missing picture draws nothing.
void TDZ::DrawBattleGauge(int32_t MaxValue, uint8_t Style, int32_t X, int32_t Y, int32_t Value) {
  const int32_t n = BattleGaugeLength(MaxValue, Value);
  if (Style == 0 || Style == 1) {
    if (FPicChip2) FPicChip2->DrawFrame(0, 0, 799, Style == 0 ? 11 : 15, n, 3, X - 18, Y - (Style == 0 ? 116 : 112), true, 0);
    return;
  }
  if (!FPicBar1) return;
  FPicBar1->DrawFrame(0, 0, 0, 9, 46, 10, X - 22, Y - 115, true, 0);
  // Drawn after the frame so that it lies on top, 5 pixels in and 2 down. The n + 1 leaves a
  // sliver visible at zero.
  FPicBar1->DrawFrame(0, 0, 5, 0, n + 1, 6, X - 17, Y - 113, true, 0);
}

void TDZ::DrawTalkBox() {
  if (FPicTalkWin2) FPicTalkWin2->DrawTalkBox();
}

// Later calls paint over earlier ones, so the order decides what covers what: ground and marks
// first, then the depth-sorted objects, then overlays, cursor and status.
void DrawBattleScene() {
  if (!DZ || !DZ_Fight) return;
  TDZ& dz = *DZ;
  dz.DrawBattleGround();
  dz.DrawKind4Backdrop();
  if (dz.FPicChip2) dz.FPicChip2->DrawMapMarks();
  dz.DrawCellMarks();
  dz.DrawGroundItems();
  // Has to come before DrawDepthSorted, which draws from the list.
  dz.BuildDrawList();
  dz.DrawKind19Bases();
  dz.DrawCellEffects();
  dz.DrawDepthSorted();
  dz.DrawMapDecorations();
  dz.DrawOverlays();
  dz.DrawBuildingHits();
  dz.DrawSceneTop();
  dz.DrawKind8BossEffects();
  if (dz.FPicChip2) {
    dz.FPicChip2->DrawCursorCell();
    dz.FPicChip2->DrawBattleStatus();
  }
  // Steps the scene only after its layers are drawn, so that they all show the same moment.
  dz.StepScene();
  // The fog battle's drifting banks.
  if (dz.FFogOn && MovingPic) MovingPic->Paint();
}
