// The fighter step of the depth-sorted drawing: for one fighter entry of
// the depth list, the slot effects' frames, the team scores of kind 11, the
// choice of the body drawer by fighter type and the jump's lift.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "world/wb_man.h"

void TDZ::DrawDepthFighter(int32_t Entry) {
  if (!DZ_Fight || Entry < 0 || Entry >= TDZ_Fight::kDrawEntries) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t c = fight.FDrawList[Entry].FRef;
  // The all-fighters list holds at most 250 used slots.
  if (c < 0 || c >= TDZ_Fight::kCampSlots) return;
  const Human& r = fight.FAllFighters[c];
  Human& effects = fight.FFighters1[c];
  // 1. The slot effects advance every 100 ms: A cycles 20-30, B1 0-28 and
  // B2 0-21.
  if (TickClock - effects.FFxTime > 100) {
    if (effects.FFxOnA && ++effects.FFxFrameA == 31) effects.FFxFrameA = 20;
    if (effects.FFxOnB) {
      if (++effects.FFxFrameB1 == 29) effects.FFxFrameB1 = 0;
      if (++effects.FFxFrameB2 == 22) effects.FFxFrameB2 = 0;
    }
    effects.FFxTime = TickClock;
  }
  // 2. The team scores of kind 11, over the own fighter.
  const int32_t ownManId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  if (fight.FBattleKind == 11 && r.FCharId == ownManId && ownManId) {
    const int32_t ours = r.FCamp == 1 ? FScoreA : FScoreB, theirs = r.FCamp == 1 ? FScoreB : FScoreA;
    TMyImage::DrawBattleText(1, 60, 20, GB("我方分数:") + std::to_string(ours), 15, 0xFFE0);
    TMyImage::DrawBattleText(1, 60, 40, GB("敌方分数:") + std::to_string(theirs), 15, 0xF800);
  }
  // 3. Only present fighters whose live camp record is present.
  Human* live = nullptr;
  if (r.FListCamp == 2) {
    const int32_t k = r.FListIndex;
    live = k >= 0 && k < TDZ_Fight::kCampSlots ? &fight.FFighters2[k] : nullptr;
  } else {
    live = &fight.FFighters1[c];
  }
  if (!r.FPresent || !live || !live->FPresent) return;
  const bool monster = r.FCharId >= 50001 && r.FCharId <= 50005;
  // 4. Far outside the view only the large sea monsters are drawn.
  const int32_t sx = r.FHomeX + fight.FViewX, sy = r.FHomeY + fight.FViewY;
  if (!TDZ_Fight::IsPointInView(sx, sy) && !monster) return;
  // 5. The anchor: the foot point, lower for the 40xxx creatures.
  const bool npc = r.FId > 100000000;
  const int32_t x = sx + 130;
  const int32_t y = sy + (npc && r.FCharId / 1000 == 40 && r.FCharId != 40022 ? 120 : 100);
  // 6. The body by fighter type. Of the dead only the large sea monsters
  // are drawn, while they fade (their drawing lowers the fade).
  if (r.FDead) {
    if (!npc || !monster) return;
    live->FAction = 0;
    if (r.FFadeAlpha == 0) live->FFadeAlpha = 250;
    if (r.FFadeAlpha > 10) DrawFighter(2, c, r.FFacing, r.FDrawFrame, y, x);
    return;
  }
  if (r.FId == 0 || r.FNotDrawn) return;
  const int32_t t = r.FCharId;
  if (npc) {
    if (t >= 40000 && t <= 40999) {
      DrawFighter(1, c, r.FFacing, r.FDrawFrame, y, x);
    } else if ((t == 38179 && r.FLinkId == fight.FFighters1[0].FId) || t == 38520) {
      DrawDoubleFighter(r.FOwnerIndex, c, r.FFacing, r.FDrawFrame, y, x);
    } else {
      DrawFighter(monster ? 2 : 1, c, r.FFacing, r.FDrawFrame, y, x);
    }
  } else {
    DrawFighter(0, c, r.FFacing, r.FDrawFrame, y, x);
  }
}
