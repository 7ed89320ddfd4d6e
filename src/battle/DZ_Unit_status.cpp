// The battle's status texts in the back buffer: the own fighter's zodiac
// pictures, the staff overlay, the countdown notice and the top line (the
// spectator's line, the leave line with its countdown and the result panel,
// or the war countdown). The leave countdown's end reports the result.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_range.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "world/wb_man.h"

namespace {

// Both ends of each range count, so a mouse at (301, 21) is inside. The box is narrower than the
// 226-pixel frame AddBox places at x 290.
bool InLeaveBox(const TDZ_Fight& F) { return InRange(F.FMouseX, 301, 499) && InRange(F.FMouseY, 6, 21); }
bool InSpectatorBox(const TDZ_Fight& F) {
  return InRange(F.FMouseX, 316, 452) && InRange(F.FMouseY, 6, 21);
}

// The three-character place name of the first sect headquarters, which the
// war countdown of event kind 0 starts with.
const char* const kFirstHeadquartersName = "武当山";

// Indexed by FEndBanner. ComposeWarCountdown turns away values above 5 before the lookup, so a new
// entry needs that limit raised too.
const char* const kWarPrefixes[6] = {"总坛战再过 ", "总坛攻防战再过 ", "武林大会擂台战再过 ",
                                     " 门派竞技再过 ", "青岚玩家大对决再过 ", "跨伺服器擂台战再过 "};

// The seconds left of a countdown of Span ms after Elapsed ms (truncated
// towards zero, negative once it ran out).
int32_t SecondsLeft(int32_t Span, uint32_t Elapsed) { return int32_t((int64_t(Span) - int64_t(Elapsed)) / 1000); }

// Items are drawn in the order they are added, so a frame or panel has to go in before the text
// that lies on it.
void AddText(TBattleStatus& S, int32_t X, int32_t Y, const std::string& Text, uint16_t Colour) {
  S.Items.push_back({TBattleStatus::Text, X, Y, Text, Colour});
}
void AddBox(TBattleStatus& S) { S.Items.push_back({TBattleStatus::BoxFrame, 290, 1, {}, 0}); }

// Works on the last two digits of the code, so 122 is handled like 22. Only 11 and 22 count down;
// other results get three blanks after the line instead of the seconds.
void ComposeResultLine(TDZ_Fight& F, uint32_t T, TBattleStatus& S) {
  const int32_t r = F.FResultCode % 100;
  std::string count, pad = "   ";
  if (r == 11 || r == 22) {
    int32_t s = SecondsLeft(15000, T);
    // Tested before the clamp, because truncation makes 0 last almost two seconds: T = 14001 and T
    // = 15999 both give 0, and only T = 16000 gives -1 and asks for the report.
    if (s < 0) {
      S.ReportNow = true;
      s = 0;
    }
    count = std::to_string(s) + GB(" 秒");
    pad.clear();
  }
  const uint8_t kind = F.FBattleKind;
  if (r == 22 && T > 1000 && kind != 11 && kind != 13 && kind != 15 && kind != 17) {
    S.Items.push_back({TBattleStatus::ResultPanel, 306, 206, {}, 0});
    // The gains are the present totals less those stored in FStartLearnPoints and FStartBattleExp,
    // so points spent in battle show as negative: 20 now against 30 at the start gives -10.
    const int32_t points = OwnRole ? OwnRole->FLearnPoints : 0;
    const int64_t exp = OwnRole ? OwnRole->GetBattleExp() : 0;
    AddText(S, 335, 230, GB("得到学点: ") + std::to_string(points - int32_t(F.FStartLearnPoints)), 0xFFE0);
    AddText(S, 335, 250, GB("累积学点: ") + std::to_string(points), 0xFFE0);
    AddText(S, 335, 270, GB("得到实战经验: ") + std::to_string(exp - F.FStartBattleExp), 0xFFE0);
  }
  if (T > 1000) {
    if (InLeaveBox(F)) {
      AddBox(S);
      AddText(S, 300, 5, count + GB("点选滑鼠左键离开战场 ") + pad, 0x001F);
    } else {
      AddText(S, 300, 5, count + GB("按键盘任何键离开战场 ") + pad, 0xFFFF);
    }
  }
}

// Kinds 11, 13 and 15 count from 15 seconds, the others from 12: at T = 2500 kind 13 shows 12 and
// kind 1 shows 9. It stops at 0 and, unlike the leave countdown, never sets ReportNow.
void ComposeWarCountdown(const TDZ_Fight& F, uint32_t T, TBattleStatus& S) {
  const uint8_t kind = F.FBattleKind;
  int32_t s = SecondsLeft(kind == 11 || kind == 13 || kind == 15 ? 15000 : 12000, T);
  if (s < 0) s = 0;
  // Comes before the event check, so this line appears even for an event without a prefix.
  if (F.FBuildingDestroyed) {
    AddText(S, 300, 5, GB("圣兽毁灭,总坛攻防战结束 ") + std::to_string(s) + GB(" 秒"), 0xFFFF);
    return;
  }
  const uint8_t event = F.FEndBanner;
  if (event > 5) return;
  const std::string prefix = (event == 0 ? GB(kFirstHeadquartersName) : std::string()) + GB(kWarPrefixes[event]);
  AddText(S, 300, 5, prefix + std::to_string(s) + GB(" 秒即将结束"), 0xFFFF);
}

}  // namespace

// Only builds the list of items and the report flag; DrawBattleStatus does the drawing and
// reporting. EndElapsed is in milliseconds and serves both the leave and the war countdown.
TBattleStatus ComposeBattleStatus(TDZ_Fight& F, uint32_t EndElapsed) {
  TBattleStatus s;
  const Human& own = F.FFighters1[0];
  const uint8_t kind = F.FBattleKind;
  if (InRange(kind, 13, 15) && OwnRole && OwnRole->FGameMaster && own.FId == BattleDeveloperId) {
    auto n = [](int64_t V) { return std::to_string(V); };
    AddText(s, 20, 30, GB("总人数:") + n(F.FSlotCount), 0xFFFF);
    AddText(s, 20, 50, "(mx,my):" + n(F.FMouseX) + "," + n(F.FMouseY), 0xF800);
    AddText(s, 20, 70, "(j,i):" + n(F.FHoverCellX) + "," + n(F.FHoverCellY), 0xFFE0);
    AddText(s, 20, 90, GB("思考人:") + BoolText(F.FHostFlag != 0), 0xFFFF);
    AddText(s, 20, 110, GB("玩家数:") + n(F.FSlotCount1), 0xFFFF);
    AddText(s, 20, 130, GB("Npc 计:") + n(F.FSlotCount2), 0xFFFF);
    AddText(s, 20, 150, GB("阵营数:") + n(F.FMaxCamp), 0xFFFF);
    AddText(s, 20, 170, "(gx,gy):" + n(F.FViewX) + "," + n(F.FViewY), 0xFFFF);
  }
  if (F.FJumpText && F.FJumpText->IsShown() && F.FJumpText->FKind == 1) {
    const std::string text = F.FJumpText->GetText();
    if (!text.empty() && InLeaveBox(F)) AddBox(s);
    AddText(s, 300, 5, text, 0xFFFF);
  }
  const uint16_t code = F.FResultCode;
  // Spectating holds only while there is no result. Codes 6 and 33 get no leave line but can still
  // show the war countdown.
  if (F.FSubKind == 6 && code == 0) {
    const int32_t map = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : 0;
    if (InRange(map, 17011, 17090)) {
      AddText(s, 300, 5, GB("观战"), 0xFFFF);
    } else if (InSpectatorBox(F)) {
      AddBox(s);
      AddText(s, 300, 5, GB(" 点选滑鼠左键离开战场"), 0x001F);
    } else {
      AddText(s, 300, 5, GB("  按<F11> 键结束观战 "), 0xFFFF);
    }
  } else if (InRange(code, 1, 999) && code != 6 && code != 33) {
    // Kind 14 shows nothing here, and since the branch is taken it gets no war countdown and no
    // report either.
    if (kind != 14) ComposeResultLine(F, EndElapsed, s);
  } else if (F.FEndCountdown) {
    ComposeWarCountdown(F, EndElapsed, s);
  }
  return s;
}

void TMyImage::DrawBattleStatus() {
  if (!DZ_Fight || !DZ) return;
  TDZ_Fight& f = *DZ_Fight;
  TDZ& dz = *DZ;
  const Human& own = f.FFighters1[0];
  // The zodiac pictures; values from the battle messages that name no
  // picture draw nothing.
  if (own.FZodiacValue != 0) {
    // The range check lets the callers below pass computed entries without testing them first.
    auto set = [&](int32_t Entry) -> TMyImage* { return InRange(Entry, 1, 22) ? dz.FPicSet[Entry].get() : nullptr; };
    auto counter = [&](int32_t Entry) { return dz.FPicSet[Entry] ? int32_t(dz.FPicSet[Entry]->FFrameCounter) : 0; };
    if (own.FPlayOnceA == 0) {
      if (TMyImage* p = set(17)) p->DrawFrame(0, 0, 0, 0, 96, 30, 670, 140, true, 0);
      // Counts 0 to 15 pick entries 22 down to 7.
      if (own.FZodiacCount <= 15)
        if (TMyImage* p = set(22 - own.FZodiacCount)) p->DrawFrame(0, 0, 0, 0, 20, 30, 770, 140, true, 0);
    } else if (own.FPlayOnceA == 1) {
      // The last two digits are dropped: 412537 gives 4125 and so entry 7, and 4140 gives entry
      // 22. Whichever entry is drawn, its frame comes from the counter of entry 9.
      const int32_t v = own.FZodiacValue / 100;
      if (InRange(v, 4125, 4140))
        if (TMyImage* p = set(v - 4118)) p->DrawFrame(0, counter(9), 0, 0, 240, 120, 560, 100, true, 0);
    }
    const int32_t m = own.FPlayOnceB;
    if (InRange(m, 1, 10))
      if (TMyImage* p = set(m + 12)) p->DrawFrame(0, counter(10), 0, 0, 240, 120, 610, 100, true, 0);
  }
  // Without a timer the elapsed time is 0, which keeps the result line and panel hidden.
  const uint32_t elapsed = f.FTimer2 ? f.FTimer2->ElapsedMs() : 0;
  const TBattleStatus status = ComposeBattleStatus(f, elapsed);
  for (const TBattleStatus::TItem& item : status.Items) {
    switch (item.Kind) {
      case TBattleStatus::Text: DrawBattleText(1, item.X, item.Y, item.Text, 15, item.Colour); break;
      case TBattleStatus::BoxFrame:
        if (dz.FPicTable5a) dz.FPicTable5a->DrawFrame(0, 0, 0, 0, 226, 22, item.X, item.Y, true, 0);
        break;
      case TBattleStatus::ResultPanel:
        if (dz.FPicTable6a) {
          dz.FPicTable6a->DrawFrame(0, 0, 0, 0, 188, 74, item.X, item.Y, true, 0);
          // The panel is taller than its picture: rows 0-73 are followed by rows 38-107, so rows
          // 38-73 appear twice and the whole is 144 pixels high.
          dz.FPicTable6a->DrawFrame(0, 0, 0, 38, 188, 70, item.X, item.Y + 74, true, 0);
        }
        break;
    }
  }
  // The leave countdown ran out: the result goes at once, every frame until
  // it has gone.
  if (status.ReportNow && DZ_Fight) {
    f.FCheckNow = 1;
    f.CheckBattleResult();
  }
}
