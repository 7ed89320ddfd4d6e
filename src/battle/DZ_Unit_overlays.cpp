// The fighter overlays: what is written or marked above each fighter near
// the view, after the depth-sorted scene: an observer's identifiers, the
// stealth mark, the name line, the gain text, the ends of the kind-28
// effects, the readiness and life gauges, the counter and the win and lose
// marks.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/staff_ids.h"
#include "world/wb_man.h"

namespace {

bool IsNpcId(int32_t Id) { return Id > 100000000; }

void Text(const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour, uint8_t Mode = 1) {
  TMyImage::DrawBattleText(Mode, X, Y, Gb, 15, Colour);
}

// A text centred on X: 4 pixels a byte to the left.
void Centred(const std::string& Gb, int32_t X, int32_t Y, uint16_t Colour) {
  Text(Gb, X - 4 * int32_t(Gb.size()), Y, Colour);
}

// The names of the timed effects of battle kind 28 (1-6).
const char* const kKind28Effects[7] = {"", "无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};

}  // namespace

void TDZ::DrawOverlays() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (fight.FSuspendDrawing) return;
  const Human& own = fight.FFighters1[0];
  const int32_t ownManId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  const bool observer = BattleObserverIdRange.Contains(own.FId);
  const uint8_t kind = fight.FBattleKind;
  const int32_t count = std::min<int32_t>(fight.FSlotCount, 2 * TDZ_Fight::kCampSlots);
  for (int32_t i = 0; i < count; ++i) {
    Human& r = fight.FAllFighters[i];
    if (!r.FPresent) continue;
    const int32_t px = r.FHomeX + fight.FViewX, py = r.FHomeY + fight.FViewY;
    if (!TDZ_Fight::IsPointInView(px, py)) continue;
    const bool npc = IsNpcId(r.FId);
    const int32_t cx = px + 130;
    const bool low = npc && r.FCharId / 1000 == 40 && r.FCharId != 40022;
    const int32_t by = py - (r.FMoveStyle ? r.FJumpHeight : 0) + (low ? 120 : 100);
    int32_t ly = by;
    if (low) {
      const int32_t row = r.FCellX + 1, col = r.FCellY + 1;
      const bool crowded = row <= TDZ_Fight::kGridMax && col <= TDZ_Fight::kGridMax &&
                           fight.Cell(row, col).FOccupancy[1] >= 99;
      ly = crowded ? by - 10 : by + 30;
    }
    const bool filter = fight.FTargetIdInput < 2 || fight.FTargetIdInput == r.FId;
    const bool visible = (r.FHideMode == 0 && r.FHidden2 == 0) || r.FCharId == ownManId || own.FSeeHidden == 1;
    const bool gaugeRule = r.FHidesGauges == 0 || own.FSeesHiddenGauges == 1;
    const bool summoned = npc && (r.FCharId == 38179 || r.FCharId == 38520) && !r.FNotDrawn;
    // An owner index outside the list counts as none.
    const Human* owner =
        r.FOwnerIndex >= 0 && r.FOwnerIndex < 2 * TDZ_Fight::kCampSlots ? &fight.FAllFighters[r.FOwnerIndex] : nullptr;
    const uint16_t side = GetSideColour(r.FCamp);
    const bool shown = !r.FDead && r.FId != 0 && !r.FNotDrawn && filter;
    // 1. An observer sees the ids.
    if (shown && observer) {
      if (!npc) Centred("ID:" + std::to_string(r.FId), cx, ly - 73, 0x07E0);
      else if (summoned && owner) Centred("ID:" + std::to_string(owner->FId), cx, ly - 73, 0x07E0);
    }
    if (shown) {
      // 2. The own player's stealth.
      if ((r.FHideMode == 1 || r.FHidden2 == 1) && r.FCharId == ownManId) Text(GB("隐身中"), cx - 20, ly - 35, 0x001F);
      // 3. The name line.
      if (visible) {
        const std::string name = r.FName.Str();
        if (kind == 19 && npc && r.FCharId >= 60328 && r.FCharId <= 60332) {
          Centred(name, cx - 48, ly - 151, side);
        } else if (kind == 19 && npc) {
          if (gaugeRule) Centred(name, cx, ly - 131, side);
        } else if (kind == 26 && !npc) {
          Text(GB("蒙面人"), cx - 24, ly - 131, side);
        } else {
          Centred(name, cx, ly - 131, side);
        }
        // 6. The gain text climbs 5 pixels a frame once 200 ms have passed.
        if (FGainOn && !npc && r.FCharId == FGainFighterId) {
          Text("+" + FGainText, cx - 4 * int32_t(FGainText.size()) - 10, ly - 50 - 5 * FGainStep, side, 4);
          if (TickClock - FGainStart > 200 && ++FGainStep >= 25) {
            FGainOn = 0;
            FGainStep = 0;
          }
        }
      }
    }
    // 8. The timed effects of kind 28 end after 30 s.
    if (kind == 28) {
      for (int32_t j = 1; j <= 6; ++j) {
        if (!FBuffTimes[j] || TickClock - FBuffTimes[j] <= 30000) continue;
        FBuffTimes[j] = 0;
        if (NoteForm) NoteForm->AddNotice(GB(kKind28Effects[j]) + GB("效果结束"), 0);
      }
    }
    // 15. The readiness gauge.
    if (filter && !r.FNotDrawn && visible && !(npc && (r.FCharId == 42102 || (r.FCharId >= 60028 && r.FCharId <= 60043)))) {
      if (npc && r.FCharId >= 60328 && r.FCharId <= 60332) DrawBattleGauge(43, 0, cx - 48, ly - 20, r.FReadiness);
      else if (!npc || gaugeRule) DrawBattleGauge(43, 0, cx, ly, r.FReadiness);
    }
    // 16. The life gauge (the dead keep it).
    if (filter) {
      if (summoned && owner && r.FCharId == 38179) DrawBattleGauge(owner->FMaxLife, 1, cx, ly, owner->FLife);
      else if (summoned && owner) DrawBattleGauge(owner->FMaxLife, 1, cx, ly, r.FLife);
      else if (npc && r.FCharId >= 60328 && r.FCharId <= 60332) DrawBattleGauge(r.FMaxLife, 1, cx - 48, ly - 20, r.FLife);
      else if ((npc && gaugeRule) || (!npc && !r.FNotDrawn && visible)) DrawBattleGauge(r.FMaxLife, 1, cx, ly, r.FLife);
    }
    // 20. The counter rises 30 steps: its damage, or the word.
    if (!r.FNotDrawn && !r.FDead && r.FCounterRise > 0) {
      const int32_t x = r.FHomeX + fight.FViewX + 120, y = r.FHomeY - r.FCounterRise + fight.FViewY + 60;
      if (r.FCounterValue > 0) Text("-" + std::to_string(r.FCounterValue), x, y, 0x07E0, 5);
      else Text(GB("反击"), x, y, 0xFFFF, 5);
      if (r.FCounterRise >= 30) r.FCounterRise = 0, r.FCounterValue = 0;
    }
    // 21. The win and lose marks blink 5 of every 7 clock steps.
    if (fight.FResultShown == 1 && uint32_t(fight.FBattleClock) % 7 <= 4) {
      const uint16_t mode = fight.FResultCode;
      const bool known = mode == 1 || mode == 11 || mode == 22 || mode == 101 || mode == 111 || mode == 222;
      if (r.FLife <= 1 || known) {
        const bool ownSide = r.FCamp == fight.FOwnSide;
        const bool lost = r.FLife <= 1 || (mode == 1 && r.FId == own.FId) ||
                          ((mode == 11 || mode == 111) && ownSide) || ((mode == 22 || mode == 222) && !ownSide);
        const bool won = r.FLife > 1 && (((mode == 11 || mode == 111) && !ownSide) || ((mode == 22 || mode == 222) && ownSide));
        if (lost) Text(GB("负"), cx - 8, ly - 115, 0xFFFF);
        else if (won) Text(GB("胜"), cx - 8, ly - 115, 0xFFFF);
      }
    }
  }
}
