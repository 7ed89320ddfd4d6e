// The battle view: scrolling by keys and screen edges, following the own
// fighter, centring requests, the clamp to the map and the screen shake.
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "platform/random.h"

namespace {

// Commands whose effect area follows the hover cell.
bool IsAreaCommand(uint8_t Command) {
  switch (Command) {
    case 2: case 3: case 4: case 5: case 6: case 17: case 19: case 20: case 22: case 23: case 24:
    case 25: case 27:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Moving the view left raises FViewX, the map's offset on screen. Held keys scroll by 60 and
// return, so the mouse edges (30 a step) count only when no key flag is set. A step may overshoot
// an edge; UpdateView's clamp trims it.
void TDZ_Fight::ScrollView(int32_t Margin) {
  if (FScrollLeft || FScrollRight || FScrollUp || FScrollDown) {
    if (FScrollLeft && FViewX <= Margin) FViewX += 60;
    if (FScrollRight && FViewX + FMapWidth >= 800) FViewX -= 60;
    if (FScrollUp && FViewY <= 0) FViewY += 60;
    if (FScrollDown && FViewY + FMapHeight >= 565) FViewY -= 60;
    return;
  }
  if (FMouseX <= 1 && FViewX <= Margin) FViewX += 30;
  if (FMouseX >= 797 && FViewX + FMapWidth >= 800) FViewX -= 30;
  if (FMouseY <= 1 && FViewY <= 0) FViewY += 30;
  if (FMouseY >= 597 && FViewY + FMapHeight >= 565) FViewY -= 30;
}

void TDZ_Fight::UpdateView() {
  // In kinds 4 and 9 the map's left edge may be pulled up to 200 pixels into the screen.
  const int32_t margin = FBattleKind == 4 || FBattleKind == 9 ? 200 : 0;
  if (!DZ || !DZ->FTalkActive) ScrollView(margin);
  // OwnFighterStep leaves old minus new position here, so a walk to the right is negative and is
  // added. The centring offsets below have the opposite sign and are subtracted.
  if ((FViewX + FMapWidth >= 800 && FFollowDX < 0) || (FViewX <= 0 && FFollowDX > 0)) FViewX += FFollowDX;
  if ((FViewY + FMapHeight >= 600 && FFollowDY < 0) || (FViewY <= 0 && FFollowDY > 0)) FViewY += FFollowDY;
  if ((FViewX + FMapWidth >= 800 && FCentreDX > 0) || (FViewX <= 0 && FCentreDX < 0)) FViewX -= FCentreDX;
  if ((FViewY + FMapHeight >= 600 && FCentreDY > 0) || (FViewY <= 0 && FCentreDY < 0)) FViewY -= FCentreDY;
  // The right and bottom edges come last: a small map keeps to them.
  if (FViewX > margin) FViewX = margin;
  if (FViewY > 0) FViewY = 0;
  // A map 700 wide ends at FViewX = 100, overriding the left limit above.
  if (FViewX + FMapWidth < 800) FViewX = 800 - FMapWidth;
  if (FViewY + FMapHeight < 565) FViewY = 565 - FMapHeight;
  FFollowDX = FFollowDY = FCentreDX = FCentreDY = 0;
  if (!FShake) return;
  // The shake comes after the clamp, so the view may pass an edge until the next call pulls it
  // back.
  FViewX += Random(20) - 10;
  FViewY += Random(20) - 10;
  UpdateHover();
}

void TDZ_Fight::UpdateHover() {
  MarkRangeCells(0, 0);
  if (FHoverCellX == FLastHoverX && FHoverCellY == FLastHoverY) return;
  const TCellRd& hover = Cell(FHoverCellX, FHoverCellY);
  FHoverMarkX = hover.FCursorX + FViewX + 48;
  FHoverMarkY = hover.FCursorY + FViewY + 16;
  if (IsAreaCommand(FCmd.FCommand)) MarkRangeCells(5, 0);
  UpdateTargetFlags();
  MarkHoveredBuildings();
  MarkHoveredObjects();
}

void TDZ_Fight::CenterCamera(int32_t X, int32_t Y) {
  if (IsHeadquartersKind(FBattleKind)) {
    if (FSubKind == 6) {
      const TCellRd& spot = Cell(90, 60);
      // FPixelX includes the view offset; taking it off gives the same map coordinates as FHomeX.
      X = spot.FPixelX - 81 - FViewX;
      Y = spot.FPixelY - 91 - FViewY;
      FMouseX = 400;
      FMouseY = 300;
    }
  } else {
    if (FSubKind == 6)
      for (int32_t i = 0; i < FSlotCount1 && i < kCampSlots; ++i) {
        const Human& f = FFighters1[i];
        if (!f.FPresent || f.FId != FWatchedId) continue;
        const TCellRd& cell = Cell(f.FCellX, f.FCellY);
        X = cell.FPixelX - 81 - FViewX;
        Y = cell.FPixelY - 91 - FViewY;
        FMouseX = f.FHomeX;
        FMouseY = f.FHomeY;
        break;
      }
    const int32_t ownId = OwnCharacterId();
    for (int32_t i = 0; i < FSlotCount2 && i < kCampSlots; ++i) {
      const Human& f = FFighters2[i];
      // Runs after the watched-fighter search, so a proxy linked to the own character wins over
      // it.
      if (!f.FPresent || f.FCharId != kProxyKind || f.FLinkId != ownId) continue;
      X = f.FHomeX;
      Y = f.FHomeY;
      break;
    }
  }
  // Only a request: UpdateView applies it once and clears it. With X = 919 and FViewX = -300 it is
  // 300; FViewX becomes -600 and the fighter's middle lands on 919 + 81 - 600 = 400.
  FCentreDX = X + 81 - 400 + FViewX;
  FCentreDY = Y + 91 - 300 + FViewY;
}
