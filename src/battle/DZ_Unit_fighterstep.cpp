// The fighter step of the depth-sorted drawing: for one fighter entry of
// the depth list, the slot effects' frames, the team scores of kind 11, the
// choice of the body drawer by fighter type, then what belongs to the body:
// the ability banners, the own character's pill periods, a player's timed
// effect, the joint light, the two auras and the own fighter's flash.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "platform/gb_text.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "role/pill_timers.h"
#include "role/wb_role_type.h"
#include "skills/kungfu/ZOV_PureShow.h"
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
  // 3. Only present fighters whose live camp record is present, and none
  // while the battle holds its drawing back.
  Human* live = fight.CampRecord(c);
  if (fight.FSuspendDrawing || !r.FPresent || !live || !live->FPresent) return;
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
  // What belongs to the body is drawn for every fighter that got here.
  const int32_t t = r.FCharId;
  if (r.FDead) {
    if (npc && monster) {
      live->FAction = 0;
      if (r.FFadeAlpha == 0) live->FFadeAlpha = 250;
      if (r.FFadeAlpha > 10) DrawFighter(2, c, r.FFacing, r.FDrawFrame, y, x);
    }
  } else if (r.FId == 0 || r.FOffGrid) {
  } else if (npc) {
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
  DrawBodyEffects(c, x, y);
}

void TDZ::DrawBodyEffects(int32_t c, int32_t x, int32_t y) {
  TDZ_Fight& fight = *DZ_Fight;
  Human& r = fight.FAllFighters[c];
  const bool npc = r.FId > 100000000;
  const int32_t ownManId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  // 7. The banners of special abilities and inner arts.
  if (!npc && PureShow) {
    const int32_t a = r.FEffectA, b = r.FEffectE;
    if ((a >= 17 && a <= 19) || (a >= 21 && a <= 33) || (a >= 59 && a <= 62)) PureShow->Show(2, x, y, c);
    if ((b >= 34 && b <= 43) || b == 73) PureShow->Show(3, x, y, c);
  }
  // 8. The own character's pills and periods end as they do on the map.
  if (ownManId && r.FId == ownManId) wb_Mans->MyRole->CheckTimedPills();
  // 9. A player's sect-skill charge while its period runs: the charge
  // picture's 13 frames, one step per 50 ms at most; the own man reports
  // the period's end once.
  // The charge's stopwatch and picture are the camp record's.
  const Human* live = fight.CampRecord(c);
  KTime* charge = live ? live->FChargeTimer : nullptr;
  if (!npc && charge && charge->FPeriodOn) {
    KTime& timer = *charge;
    if (PillExpired(timer)) {
      if (r.FId == ownManId && MsgSender) MsgSender->SendEffectTimeUp();
      timer.FPeriodOn = 0;
    }
    if (timer.FFrame > 13) timer.FFrame = 0;
    timer.MarkStart();
    if (timer.IsDue(50) && ++timer.FFrame == 13) timer.FFrame = 0;
    const TKImage* picture = live->FChargePic;
    if (picture && picture->FPic && BackBuffer) {
      const int32_t top = 150 * timer.FFrame;
      BackBuffer->DrawAdditiveRect(x - 75, y - 120, *picture->FPic, TRect{0, top, 150, top + 150}, true);
    }
  }
  // 10. The jump lifts what follows.
  if (r.FMoveStyle) y -= r.FJumpHeight;
  // 11. The joint art's light.
  if (r.FJointLight && r.FJointArt && r.FAction != 1)
    DrawOverlayFrame(FPic217.get(), r.FActionFrame, 0, 0, 200, 200, x - 100, y - 150, true);
  // 12-13. The auras, a summoned fighter's from its owner.
  const Human* owner = nullptr;
  if (npc && r.FCharId == 38179 && !r.FOffGrid && r.FOwnerIndex >= 0 && r.FOwnerIndex < 2 * TDZ_Fight::kCampSlots)
    owner = &fight.FAllFighters[r.FOwnerIndex];
  const Human* sourceA = owner ? owner : r.FOffGrid ? nullptr : &r;
  if (sourceA && sourceA->FEffectF) {
    if (sourceA->FHoldState == 7)
      DrawOverlayFrame(FPic048.get(), sourceA->FEffectF, 0, 0, 150, 150, x - 80, y - 130, true);
    else if (sourceA->FHoldState != 8)
      DrawOverlayFrame(FPic092.get(), sourceA->FEffectF, 0, 0, 150, 150, x - 75, y - 110, true);
  }
  const Human* sourceB = owner ? (owner->FDead ? nullptr : owner) : (r.FOffGrid || r.FDead) ? nullptr : &r;
  if (sourceB) {
    if (sourceB->FEffectG)
      DrawOverlayFrame(FPic110.get(), sourceB->FEffectG, 0, 0, 160, 160, x - 80, y - 120, true);
    Human& own = fight.FFighters1[0];
    if (sourceB->FId == own.FId && OwnRole && OwnRoleNeili() > own.FNeiliPeak)
      own.FNeiliPeak = OwnRoleNeili();
  }
  // 14. The own fighter's flash plays frames 1-8 and holds the last.
  if (c == 0 && fight.FOwnFlashFrame) {
    DrawOverlayFrame(FPic003.get(), fight.FOwnFlashFrame, 0, 0, 150, 150, x - 70, y - 70, true);
    if (fight.FOwnFlashFrame < 8) ++fight.FOwnFlashFrame;
  }
}
