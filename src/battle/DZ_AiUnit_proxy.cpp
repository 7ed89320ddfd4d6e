// The auto-battle proxy (kind 38179) that plays a player's character, and
// the wild horses (kinds 40116-40122) that a battle event sends fleeing.
#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "platform/gb_text.h"

namespace {

// Checked before a cell record is read, because a fighter's cell may hold values past the grid.
bool OnGrid(int32_t X, int32_t Y) { return InRange(X, 0, TDZ_Fight::kGridMax) && InRange(Y, 0, TDZ_Fight::kGridMax); }

// The drawing position of a fighter on cell (X, Y) of the view.
void DrawAt(const TDZ_Fight& Fight, Human& F, int32_t X, int32_t Y) {
  // Off the grid the previous drawing position stays.
  if (!OnGrid(X, Y)) return;
  const TCellRd& cell = Fight.Cell(X, Y);
  F.FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  F.FScreenY = cell.FPixelY - 91 - Fight.FViewY;
}

bool IsWildHorse(int32_t Kind) { return InRange(Kind, 40116, 40122); }

}  // namespace

void LinkCompanionToOwner(int32_t Index) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& p = fight.FFighters2[Index];
  if (p.FCharId != kProxyKind) return;
  for (int32_t o = 0; o < fight.FSlotCount1 && o < TDZ_Fight::kCampSlots; ++o) {
    Human& owner = fight.FFighters1[o];
    // The owner is recognised by its character id; the first match in camp 1 is taken. Without a
    // match the proxy's owner index and cell are left as they were.
    if (owner.FCharId != p.FLinkId) continue;
    // Both directions are stored: MoveAttachedCompanion goes from owner to proxy,
    // SetOwnBattleActor from proxy to owner.
    p.FOwnerIndex = o;
    owner.FCompanionIndex = Index;
    p.FCellX = owner.FCellX;
    p.FCellY = owner.FCellY;
    break;
  }
  Human& own = fight.FFighters1[0];
  // One of the pair must be off the grid, or two fighters would stand on the same cell. The own
  // proxy takes the own fighter's place, while another player's proxy is hidden behind its owner.
  if (p.FLinkId == own.FId) {
    p.FState = own.FState;
    p.FMoveRange = own.FMoveRange;
    own.FOffGrid = 1;
  } else {
    p.FOffGrid = 1;
  }
}

void MoveAttachedCompanion(int32_t Index) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& fight = *DZ_Fight;
  const Human& o = fight.FFighters1[Index];
  const int32_t c = o.FCompanionIndex;
  // The kind is checked as well as the range, so a companion that is no proxy is left alone.
  if (!InRange(c, 0, TDZ_Fight::kCampSlots - 1) || fight.FFighters2[c].FCharId != kProxyKind) return;
  Human& p = fight.FFighters2[c];
  p.FCellX = o.FCellX;
  p.FCellY = o.FCellY;
  p.FFacing = o.FFacing;
  DrawAt(fight, p, p.FCellX, p.FCellY);
  p.FAction = 1;
  // The proxy counts as not yet arrived after being put on the new cell.
  p.FArrived = 0;
}

void SetOwnBattleActor(int32_t Index) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& f = *DZ_Fight;
  Human& proxy = f.FFighters2[Index];
  Human& own = f.FFighters1[0];
  // Tested and used before FLinkId is cleared at the end, since the link is what tells the own
  // proxy from others.
  if (proxy.FLinkId == own.FId) {
    proxy.FOffGrid = 1;
    own.FOffGrid = 0;
    // The own fighter carries on with the proxy's readiness, so the change of actor neither gains
    // nor loses a turn.
    own.FReadiness = proxy.FReadiness;
    own.FCellX = proxy.FCellX;
    own.FCellY = proxy.FCellY;
    own.FFacing = proxy.FFacing;
    own.FHomeX = proxy.FHomeX;
    own.FHomeY = proxy.FHomeY;
    // A cell past the grid has no record to stand on.
    if (OnGrid(own.FCellX, own.FCellY)) {
      DrawAt(f, own, own.FCellX, own.FCellY);
      f.OccupyCells(1, own.FCellX, 0, own.FCamp, own.FCellY);
    }
  }
  // Clears both ends of the link. Otherwise the owner would still point at this record, and
  // MoveAttachedCompanion would keep dragging it along.
  if (InRange(proxy.FOwnerIndex, 0, TDZ_Fight::kCampSlots - 1)) f.FFighters1[proxy.FOwnerIndex].FCompanionIndex = -1;
  proxy.FOwnerIndex = -1;
  proxy.FLinkId = 0;
}

void OwnFollowsProxy(int32_t Index) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& fight = *DZ_Fight;
  const Human& p = fight.FFighters2[Index];
  Human& own = fight.FFighters1[0];
  // Drawing and home position change together and just for a cell on the grid; the cell and facing
  // below are copied in any case. The link and both FOffGrid values stay, so the proxy goes on
  // playing.
  if (OnGrid(p.FCellX, p.FCellY)) {
    DrawAt(fight, own, p.FCellX, p.FCellY);
    own.FHomeX = own.FScreenX;
    own.FHomeY = own.FScreenY;
  }
  own.FCellX = p.FCellX;
  own.FCellY = p.FCellY;
  own.FFacing = p.FFacing;
}

void CancelAutoBattle() {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const Human& own = f.FFighters1[0];
  // A confused fighter keeps its proxy, and without an active proxy there is nothing to end, so no
  // notice appears.
  if (own.FStatus[kConfusion] != 0 || !f.FProxyActive) return;
  const int32_t proxy = own.FCompanionIndex;
  if (!InRange(proxy, 0, TDZ_Fight::kCampSlots - 1) || f.FFighters2[proxy].FCharId != kProxyKind) return;
  // Just the flag falls here. The link and the places on the grid are undone by SetOwnBattleActor.
  f.FProxyActive = 0;
  Notice(GB("自动功能取消"));
}

void HorseFleeTarget(int32_t Index, uint8_t& Handled, int32_t& X, int32_t& Y) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& h = fight.FFighters2[Index];
  // On refusal nothing is written, not even Handled, so the caller must set it to 0 beforehand.
  if (!h.FFleeing || !IsWildHorse(h.FCharId) || h.FFled) return;
  X = h.FFleeX;
  Y = h.FFleeY;
  h.FDestX = uint8_t(X);
  h.FDestY = uint8_t(Y);
  if (OnGrid(h.FCellX, h.FCellY)) {
    // Without the view origin, as the flight has always been drawn.
    const TCellRd& cell = fight.Cell(h.FCellX, h.FCellY);
    h.FScreenX = cell.FPixelX - 81;
    h.FScreenY = cell.FPixelY - 91;
  }
  h.FBehaviourMode = 7;
  // The remembered target is dropped, so that it does not compete with the escape cell.
  h.FTargetIndex = -1;
  Handled = 1;
}

void CheckHorseEscaped(int32_t Index) {
  if (!DZ_Fight || !InRange(Index, 0, TDZ_Fight::kCampSlots - 1)) return;
  TDZ_Fight& fight = *DZ_Fight;
  Human& h = fight.FFighters2[Index];
  // A non-zero FLinkId marks an owned horse, which stays in the battle even on an escape cell.
  if (!h.FFleeing || !IsWildHorse(h.FCharId) || h.FLinkId != 0) return;
  // The bounds come first because the cell indexes the terrain array directly. The value 1 in
  // layer 2 marks an escape cell.
  if (h.FCellX > TDZ_Fight::kGridMax || h.FCellY > TDZ_Fight::kGridMax || fight.FTerrain[h.FCellX][h.FCellY][2] != 1)
    return;
  Notice(h.FName.Str() + GB("逃跑"));
  h.FFleeing = 0;
  // FFled keeps HorseFleeTarget from sending the horse off again, even if FFleeing were set once
  // more.
  h.FFled = 1;
  // Cleared before the recounts, so that they run with the horse already gone.
  h.FPresent = 0;
  fight.RecountActorSlots();
  fight.CountCampMembers();
  fight.FCamp1Moved = 1;
  fight.FDecisionDue = 1;
  fight.FCampsDirty = 1;
}
