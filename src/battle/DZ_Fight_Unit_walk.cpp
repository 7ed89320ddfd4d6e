// Fighters walking toward their cells: the walk step, the jump arc, the
// arrival, the own move start, the player fighters' pass of the battle step
// with the copies of the own character's values, and the computer-controlled
// fighters' pass.
#include <cmath>
#include <cstdlib>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "shell/tables/role_tables.h"
#include "battle/war_tables.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"

namespace {

bool WithinArrival(const Human& F) {
  return std::abs(F.FHomeX - F.FScreenX) <= 10 && std::abs(F.FHomeY - F.FScreenY) <= 10;
}

// One axis of the walk: toward Target by Step, a step that overshoots is
// taken back.
void WalkAxis(int32_t& Position, int32_t Target, int32_t Step) {
  if (Target > Position) Position += Step;
  if (Position > Target) Position -= Step;
}

bool IsTallyObject(uint16_t Kind) {
  return (Kind >= 40421 && Kind <= 40425) || (Kind >= 33731 && Kind <= 33733);
}

// The item-effect stopwatches of battle kinds 11 and 13, in the order they
// are examined: the item's name and its duration in kind 13 off the
// headquarters maps (30000 ms everywhere else).
struct TItemEffect {
  const char* Name;
  uint32_t Kind13Ms;
};
constexpr TItemEffect kItemEffects[3] = {
    {"狂暴丹", 60000}, {"铁甲丸", 60000}, {"不平衡慢跑鞋", 120000}};

}  // namespace

Human* TDZ_Fight::ListFighter(int32_t List, int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return nullptr;
  if (List == 1) return &FFighters1[Index];
  if (List == 2) return &FFighters2[Index];
  return nullptr;
}

void TDZ_Fight::WalkStep(int32_t List, int32_t Index) {
  Human* f = ListFighter(List, Index);
  if (!f) return;
  const int32_t dx = std::abs(f->FWaypointX - f->FHomeX), dy = std::abs(f->FWaypointY - f->FHomeY);
  int32_t rx = 0, ry = 0;
  if (dx < dy)
    rx = dy / (dx + 1);
  else if (dy < dx)
    ry = dx / (dy + 1);
  WalkAxis(f->FHomeX, f->FWaypointX, 8 / (rx + 1) + 1);
  WalkAxis(f->FHomeY, f->FWaypointY, 8 / (ry + 1) + 1);
}

void TDZ_Fight::JumpStep(int32_t List, int32_t Index) {
  Human* f = ListFighter(List, Index);
  if (!f || !f->FMoveStyle) return;
  const long double ex = f->FScreenX - f->FHomeX, ey = f->FScreenY - f->FHomeY;
  f->FMoveLeft = int32_t(std::nearbyint(std::sqrt(ex * ex + ey * ey)));
  const long double distance = f->FMoveDistance;
  long double h = std::nearbyint(
      (0.5L - std::fabs(f->FMoveLeft / (distance + 0.001L) - 0.5L)) * distance * 1.7L);
  if (h < 0 || h > 255) h = 0;
  if (f->FMoveStyle == 1)
    h = std::nearbyint(h - 0.007L * std::pow(h, 1.8L)) + 130;
  else if (f->FMoveStyle == 2)
    h = std::nearbyint(h - 0.003L * std::pow(h, 2.3L)) + 150;
  if (h < -10) h = -10;
  f->FJumpHeight = int32_t(h);
}

void TDZ_Fight::SettleArrival(Human& F) {
  F.FArrived = 1;
  F.FMoveStyle = 0;
  if (F.FAction == 1) F.FAction = 0;
  // A cell off the grid (the server's) has no place: the fighter stays.
  if (F.FCellX > kGridMax || F.FCellY > kGridMax) return;
  const TCellRd& cell = Cell(F.FCellX, F.FCellY);
  F.FHomeX = F.FMoveFromX = cell.FPixelX - 81 - FViewX;
  F.FHomeY = F.FMoveFromY = cell.FPixelY - 91 - FViewY;
  TriggerTraps(F.FCellX, F.FCellY, F.FCamp);
}

void TDZ_Fight::StartOwnMove(uint8_t X, uint8_t Y) {
  Human& own = FFighters1[0];
  if (own.FArrived != 1 || X > FGridMax || Y > FGridMax) return;
  const TCellRd& from = Cell(own.FCellX, own.FCellY);
  const TCellRd& to = Cell(X, Y);
  own.FFacing = BattleDirection8(from.FPixelX, from.FPixelY, own.FFacing, to.FPixelY, to.FPixelX);
  own.FScreenX = to.FPixelX - 81 - FViewX;
  own.FScreenY = to.FPixelY - 91 - FViewY;
  ReleaseCells(1, own.FCellX, 0, own.FCamp, own.FCellY);
  MarkRangeCells(1, 0);
  own.FPrevCellX = own.FCellX;
  own.FPrevCellY = own.FCellY;
  own.FCellX = X;
  own.FCellY = Y;
  OccupyCells(1, X, 0, own.FCamp, Y);
  own.FArrived = 0;
  FCamp1Moved = 1;
}

void TDZ_Fight::PickUpOwnCell() {
  const Human& own = FFighters1[0];
  const TCellRd& cell = Cell(own.FCellX, own.FCellY);
  const uint16_t kind = cell.ObjectKind;
  const uint8_t battle = FBattleKind;
  if (battle == 23 || battle == 28 || battle == 31) DZSendRequest(228, 0, 0);
  if ((battle == 11 || battle == 13 || battle == 15) && IsTallyObject(kind)) DZSendRequest(228, 0, 0);
  if (battle == 19) PickUpIntoHeroSlot(own, cell);
  if (battle == 5 && IsTallyObject(kind)) {
    if (FBuildingDestroyed)
      Notice(GB("胜败已定,无法捡拾虎符"));
    else if (OwnRole && OwnRole->CountUsedSlots(0) < 300)
      DZSendRequest(228, 0, 0);
    else
      Notice(GB("空间不足"));
    return;
  }
  if (battle == 11 || battle == 13 || battle == 15 || battle == 19 || battle == 23 || battle == 28 ||
      battle == 31)
    return;
  // Everywhere else the item's weight decides; the four pieces 58027-58030
  // are never picked up by stepping on them.
  const bool reserved = kind >= 58027 && kind <= 58030;
  int row = 0;
  const TItemRecord& item = GetItemRecord(kind, row);
  const bool fits = OwnRole && OwnRole->GetLoad() + item.Weight <= OwnRole->GetMaxLoad();
  if (!reserved && fits) DZSendRequest(228, 0, 0);
  if ((!reserved && !fits) || (reserved && battle == 12 && OnHeadquartersMap(FMapId)))
    Notice(GB("负重不足,无法捡拾"));
}

void TDZ_Fight::PickUpIntoHeroSlot(const Human& Own, const TCellRd& Spot) {
  const int32_t ownId = OwnCharacterId();
  for (int32_t h = 1; h <= DotaHeroSlotCount; ++h) {
    const TDotaHeroSlot& hero = DotaHeroSlots[h];
    if (hero.PlayerId != ownId) continue;
    for (const TDotaSlotItem& item : hero.Items) {
      if (item.ItemCode != 0) continue;
      if (MsgSender) MsgSender->SendWarPickUp(Spot.ObjectKind, Own.FCellX, Own.FCellY, Spot.ObjectCharges);
      return;
    }
    return;
  }
}

void TDZ_Fight::SyncOwnLife() {
  if (!OwnRole || FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15 || FBattleKind == 19)
    return;
  Human& own = FFighters1[0];
  if (own.FLife != OwnRole->FQi) own.FLife = OwnRole->FQi;
  if (OwnRole->FNeili < own.FNeili) {
    own.FNeili = OwnRole->FNeili;
  } else if (own.FHealed == 0 && OwnRole->FNeili > own.FNeili) {
    // A rise while the flash of the last one runs waits for it to end.
    own.FHealed = 1;
    own.FNeili = OwnRole->FNeili;
  }
}

void TDZ_Fight::SyncOwnStates() {
  if (!OwnRole) return;
  Human& own = FFighters1[0];
  for (int32_t k = 1; k <= 27; ++k) {
    if (own.FStatus[k] != OwnRole->FStates[k]) own.FStatus[k] = OwnRole->FStates[k];
    if (k != 10 || own.FStatus[10] == 0 || FProxyActive) continue;
    if (!IsOwnStateReady()) {
      FLifeUpdated = 1;  // tried again in the next step
      continue;
    }
    own.FSavedCamp = own.FCamp;
    own.FCamp = 3;
    DZSendRequest(214, 0, 0);
    own.FActionDone = 11;
    FProxyActive = 1;
    DZSendRequest(222, 0, 0);
    if (FCmd.FCommand) CancelCommand();
    EndCommandState(true);
  }
}

void TDZ_Fight::EndItemEffects() {
  if (FBattleKind != 11 && FBattleKind != 13) return;
  const bool longer = FBattleKind == 13 && !OnHeadquartersMap(FMapId);
  for (int32_t i = 0; i < 3; ++i) {
    TGTime*& watch = FExtraTimers[i];
    if (!watch || watch->ElapsedMs() < (longer ? kItemEffects[i].Kind13Ms : 30000)) continue;
    Notice(watch->FText + GB("使用") + GB(kItemEffects[i].Name) + GB("结束"));
    delete watch;
    watch = nullptr;
  }
}

void TDZ_Fight::OwnFighterStep() {
  Human& own = FFighters1[0];
  FFollowDX = own.FHomeX;
  FFollowDY = own.FHomeY;
  if (own.FArrived == 0) {
    FollowPath(1, 0);
    WalkStep(1, 0);
    JumpStep(1, 0);
    if (WithinArrival(own)) {
      own.FArrived = 1;
      if (FBattleKind == 19) {
        if (MsgSender) MsgSender->SendWarArrival(own.FCellX, own.FCellY);
      }
      if (Cell(own.FCellX, own.FCellY).ObjectKind != 0) PickUpOwnCell();
      SettleArrival(own);
      own.FMoveLeft = 0;
      UpdateBuildingSeeThrough();
      FCamp1Moved = 1;
      const uint8_t k = FBattleKind;
      if (k != 5 && k != 11 && k != 13 && k != 15 && k != 19) FDecisionDue = 1;
    }
  }
  if (own.FArrived == 1) OwnStandingStep();
  FFollowDX -= own.FHomeX;
  FFollowDY -= own.FHomeY;
}

void TDZ_Fight::OwnStandingStep() {
  Human& own = FFighters1[0];
  // The range is tested first: it is filled one step after the centring.
  if (FViewStage == 1) {
    MarkRangeCells(0, 0);
    CalcMoveRange(own.FCellX, own.FCellY, own.FCamp, false, own.FMoveRange);
    FViewStage = 2;
  }
  if (FViewStage == 0) {
    if (FSubKind != 6) {
      FMouseX = 400;
      FMouseY = 300;
    }
    CenterCamera(own.FHomeX, own.FHomeY);
    FViewStage = 1;
  }
  if (IsHeadquartersGroup(FBattleKind, FMapId) && FSubKind == 6 &&
      FWatchCentred == 0) {
    if (FTimer0->ElapsedMs() < 3000)
      CenterCamera(own.FHomeX, own.FHomeY);
    else
      FWatchCentred = 1;
  }
  if (FLifeUpdated) {
    FLifeUpdated = 0;
    SyncOwnLife();
    SyncOwnStates();
  }
  const bool talk = DZ && DZ->FTalkActive;
  if (IsOwnStateReady() && FCmd.FMenuOpen == 0 && FCmd.FCommand == 0 && FSubKind != 6 && !talk)
    FOwnTurn = 1;
  const int32_t companion = own.FCompanionIndex;
  if (companion >= 0 && companion < kCampSlots && FFighters2[companion].FCharId == kProxyKind) {
    FOwnTurn = 0;
    if (FProxyActive == 0 && FFighters2[companion].FAction == 0) DZSendRequest(226, 0, 0);
  }
  RepeatCommands();
}

bool TDZ_Fight::ReissueCommand(uint8_t Level, uint8_t Command, uint8_t Row) {
  if (Command == 0 || Command > 34) return false;
  FCmd.FMenuLevel = 1;
  FCmd.FHoverButton = Command;
  RunCommand(false);
  // A command whose list opens takes its remembered row; one chosen from the
  // button alone leaves the list open for the player.
  if (FCmd.FMenuLevel == 2 && Level == 2 && FCmd.FCommand == Command) {
    FCmd.FHoverChoice = Row;
    ChooseListEntry();
  }
  return FCmd.FCommand == Command && FCmd.FMenuOpen == 0;
}

void TDZ_Fight::RepeatCommands() {
  if (!IsOwnStateReady() || FCmd.FMenuOpen == 0) return;
  // The remembered command is chosen again and waits for the player's cell.
  // The flag stays set while it runs (the view is not pulled back to the own
  // fighter) and is cleared after: a refused row must not retry every step.
  if (FCmd.FRepeatDue) {
    ReissueCommand(FCmd.FRepeatSaved[0], FCmd.FRepeatSaved[1], FCmd.FRepeatSaved[2]);
    FCmd.FRepeatDue = 0;
    MarkRangeCells(0, 0);
  }
  if (!FRepeating || FCmd.FMenuOpen == 0) return;
  const uint8_t command = FRepeatChoices[0];
  Human& own = FFighters1[0];
  const uint8_t hoverX = FHoverCellX, hoverY = FHoverCellY;
  bool committed = false;
  if (ReissueCommand(FRepeatLevel, command, FRepeatChoices[1]) && command != 1) {
    FHoverCellX = FRepeatCellX;
    FHoverCellY = FRepeatCellY;
    ActOnCell();
    committed = own.FAction != 0;
    FHoverCellX = hoverX;
    FHoverCellY = hoverY;
  }
  MarkRangeCells(3, 0);
  // The saved cell no longer in reach (or the command refused): the
  // repetition ends rather than leave a chosen command without marks.
  if (!committed) {
    CancelRepeat();
    if (FCmd.FCommand) CancelCommand();
  }
}

void TDZ_Fight::PlayerFightersStep() {
  const Human& own = FFighters1[0];
  if (own.FPresent && !own.FDead) OwnFighterStep();
  for (int32_t i = 1; i < FSlotCount1 && i < kCampSlots; ++i) {
    Human& f = FFighters1[i];
    if (!f.FPresent || f.FDead || f.FArrived != 0) continue;
    f.FAction = 1;
    FollowPath(1, i);
    WalkStep(1, i);
    JumpStep(1, i);
    if (WithinArrival(f)) {
      SettleArrival(f);
      FCamp1Moved = 1;
    }
  }
  if (FBattleKind == 15 && OwnRole && OwnRole->FTimedEffect[0] == 8) {
    const uint32_t start = uint32_t(uint8_t(OwnRole->FTimedEffect[1])) |
                           uint32_t(uint8_t(OwnRole->FTimedEffect[2])) << 8 |
                           uint32_t(uint8_t(OwnRole->FTimedEffect[3])) << 16 |
                           uint32_t(uint8_t(OwnRole->FTimedEffect[4])) << 24;
    if ((TickClock - start) / 1000 >= 90) {
      FFighters1[0].FMoveRange = 4;
      std::fill(std::begin(OwnRole->FTimedEffect), std::end(OwnRole->FTimedEffect), 0);
    }
  }
  EndItemEffects();
  if (FBattleKind == 13) {
    int32_t role = 0;
    uint16_t value = 0;
    if (FindCampaignRole(FFighters1[0].FCharId, role, value) && role >= 1 && role <= 23)
      FFighters1[0].FMoveRange = Eminent_Fight[role].Speed;
  }
}

void TDZ_Fight::ComputerFightersStep() {
  if (DZ && DZ->FTalkActive) return;
  // A goal cell in either end rule: a fighter's arrival may end the battle.
  const bool goals = (FEndRules[0][7] && FEndRules[0][8]) || (FEndRules[1][7] && FEndRules[1][8]);
  for (int32_t i = 0; i < FSlotCount2 && i < kCampSlots; ++i) {
    Human& f = FFighters2[i];
    if (!f.FPresent || f.FDead) continue;
    if (f.FArrived == 0) {
      FollowPath(2, i);
      WalkStep(2, i);
      JumpStep(2, i);
      if (WithinArrival(f)) {
        SettleArrival(f);
        if (goals) {
          FCheckNow = 1;
          CheckBattleResult();
        }
        FCamp2Moved = 1;
      }
    }
    if (f.FArrived == 0) continue;
    CheckHorseEscaped(i);
    if (!f.FPresent) continue;
    // The gates of a turn, in this order (the draw lets about 40 through).
    if (!Commute || !Commute->FConnected || (StageCtrl && StageCtrl->FTradeBusy)) continue;
    if (FGmView || FEndCountdown) continue;
    if (Random(FSlotCount2) >= 40) continue;
    if (f.FStatus[3] != 0 || f.FStatus[6] != 0 || f.FStatus[9] != 0) continue;
    const int32_t n = f.FCharId;
    if ((n >= 44009 && n <= 44013) || (n >= 44019 && n <= 44021)) continue;
    if ((n == 60236 || n == 60237) && f.FLife < 2) continue;
    // A fighter of the scripted events of kind 19 holds the rest back.
    if (FBattleKind == 19 && (f.FScripted1 == 1 || f.FScripted2 == 1 || f.FScripted3 == 1)) return;
    RunNpcTurn(i);
    FaceNearestEnemy(i);
  }
}
