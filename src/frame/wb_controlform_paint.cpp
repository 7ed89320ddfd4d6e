// Drawing of the control panel: gauges, icons, bar frames, clock, location
// line and calendar, event counters and score lines, and the hover texts.
#include <algorithm>
#include <cstdio>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "shell/tables/role_tables.h"
#include "engine/game_clock.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/date_time_text.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// Draws the control panel each frame and answers the mouse over it. PaintAndHitTest is the entry:
// it calls Paint for the frames, gauges, clock and calendar, then paints the child controls, then
// adds hover texts so that they lie on top. Both passes call ReadGauges on their own, so bars and
// numbers follow the same rule for role or battle values. Paint hands over to PaintEventScores
// while a battle exists, and that method picks its lines by battle kind and then battle number.
// Drawing also changes state: it places buttons, requests the clock's next frame and clears
// expired event texts.
constexpr TColor565 White = 0xFFFF;
// Serves as the background behind the command page number, not as a text colour.
constexpr TColor565 DarkText = 2113;

// One gauge: the value, its maximum and the text before the numbers.
struct TGauge {
  // 64 bits wide, so that value times bar width cannot overflow: 2000000000 * 136 is already past
  // 32 bits.
  int64_t Value;
  int64_t Maximum;
  // Kept as written in the source; GB() is applied when the number text is built.
  const char* Label;
};

// The headquarters battles, whose gauges show the own fighter's battle values.
bool HeadquartersGauges() {
  return DZ_Fight && (DZ_Fight->FBattleKind == 11 || DZ_Fight->FBattleKind == 13 ||
                      DZ_Fight->FBattleKind == 15);
}

// Gauges in drawing order: jing, qi, shen, neili. In a headquarters battle
// jing and shen are full; qi is the own fighter's life against its maximum
// (against 1000 in kind 15); neili is its neili against 1000 (kind 11), against
// the neili its campaign role starts with (kind 13), or full (kind 15).
void ReadGauges(TGauge (&Gauges)[4]) {
  // Without a role every gauge reads 0 of 0, which GaugeWidth turns into an empty bar.
  const Twb_Role* role = OwnRole.get();
  Gauges[0] = {role ? role->FJing : 0, role ? role->FMaxJing : 0, "精 "};
  Gauges[1] = {role ? role->FQi : 0, role ? role->FMaxQi : 0, "气 "};
  Gauges[2] = {role ? role->FShen : 0, role ? role->FMaxShen : 0, "神 "};
  Gauges[3] = {role ? role->FNeili : 0, role ? role->FMaxNeili : 0, "内力 "};
  // A true result also proves that DZ_Fight exists, so the lines below use it without another
  // check.
  if (!HeadquartersGauges()) return;
  const uint8_t kind = DZ_Fight->FBattleKind;
  const Human& own = DZ_Fight->FFighters1[0];
  // Equal value and maximum give a full bar; the number text then reads 1000/1000.
  Gauges[0].Value = Gauges[0].Maximum = 1000;
  Gauges[2].Value = Gauges[2].Maximum = 1000;
  Gauges[1].Value = own.FLife;
  // In kind 15 a life of 250 fills 250 * 136 / 1000 = 34 columns, whatever FMaxLife holds.
  Gauges[1].Maximum = kind == 15 ? 1000 : own.FMaxLife;
  if (kind == 15) {
    Gauges[3].Value = Gauges[3].Maximum = 1000;
    return;
  }
  Gauges[3].Value = own.FNeili;
  // Role numbers outside 1 to 23 have no entry to use here and get maximum 0, which draws an empty
  // bar instead of dividing by zero. With a starting value of 2000, a neili of 500 fills 34 of 136
  // columns.
  if (kind == 11)
    Gauges[3].Maximum = 1000;
  else
    Gauges[3].Maximum = own.FRoleNo >= 1 && own.FRoleNo <= 23 ? Eminent_Fight[own.FRoleNo].BattleValue : 0;
}

void Text(int32_t X, int32_t Y, const std::string& S, TColor565 Colour, TColor565 Back = 0,
          bool Transparent = true, int32_t FontSize = 0) {
  // One line each: the wrap width is the screen's, so nothing wraps.
  DrawControlText(FontSize, X, Y, 0, Colour, Back, 800, FontSize == 2 ? 24 : 15, S, Transparent);
}

// Gives Fallback when there is no picture store, the number is negative or the store has no slot
// for the picture.
int32_t PictureWidth(int32_t Picture, int32_t Fallback) {
  const TCachePicSlot* slot = CachePicDB && Picture >= 0 ? CachePicDB->PictureSlot(Picture) : nullptr;
  return slot ? slot->Width : Fallback;
}

// The rightmost W columns of the picture at (X, Y).
void DrawGauge(int32_t Picture, int32_t X, int32_t Y, int32_t W, int32_t H) {
  if (Picture < 0 || W <= 0) return;
  // Loading the picture tells its width.
  DrawMenuPictureRect(Picture, X, Y, TRect{0, 0, 0, 0}, true);
  // If the width is still unknown, W itself is used, so the source rectangle starts at column 0.
  // For a 136-wide picture and W = 34 the source is columns 102 to 135, drawn from X on.
  const int32_t width = PictureWidth(Picture, W);
  DrawMenuPictureRect(Picture, X, Y, TRect{width - W, 0, width, H}, true);
}

// Gives 0 when the second note window does not exist, so callers need no null check.
int32_t NoteForm2Top() { return NoteForm2 ? NoteForm2->FTop : 0; }

// The right and bottom edges are outside, so zones that share an edge, such as the up and down
// arrows at T - 88, never both match.
bool Inside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

}  // namespace

// Columns of a bar Width wide, rounded down: 250 of 1000 in 136 gives 34, and 1 of 1000 gives 0.
// The early returns keep the result within 0 to Width and keep a zero maximum out of the division.
int32_t Twb_ControlForm::GaugeWidth(int64_t Value, int64_t Maximum, int32_t Width) {
  if (Maximum <= 0 || Value <= 0) return 0;
  if (Value >= Maximum) return Width;
  return int32_t(Value * Width / Maximum);
}

// Each number is padded on the left to five characters, so 7 and 12345 give "    7,12345". Longer
// numbers are not cut: 100000 keeps its six digits.
std::string Twb_ControlForm::CoordinatesText(int32_t X, int32_t Y) {
  const auto padded = [](int32_t V) {
    std::string s = std::to_string(V);
    return s.size() < 5 ? std::string(5 - s.size(), ' ') + s : s;
  };
  return padded(X) + "," + padded(Y);
}

// Splits a count of ke into month, day, double-hour and ke; whole years drop out through the first
// remainder. With 2880 ke to a month, 96 to a day and 8 to a double-hour, 23427 is month index 8,
// day index 4, hour 0 and ke 3. Month and day are shown one higher, as 9 and 5, while ke is shown
// as counted.
std::string Twb_ControlForm::CalendarText(int64_t GameTime) {
  static const char* const Hours[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                        "午", "未", "申", "酉", "戌", "亥"};
  // A negative time would give negative remainders and an index before the start of Hours, so it
  // counts as 0.
  const int64_t t = GameTime < 0 ? 0 : GameTime;
  const int64_t month = t % KePerYear / KePerMonth, day = t % KePerMonth / KePerDay,
                hour = t % KePerDay / KePerDoubleHour, ke = t % KePerDoubleHour;
  // One-digit months and days get an extra space, which keeps the text the same length through the
  // year.
  std::string s = (month + 1 < 10 ? " " : "") + std::to_string(month + 1) + GB("月");
  s += (day + 1 < 10 ? "  " : " ") + std::to_string(day + 1) + GB("日");
  s += " " + GB(Hours[hour]) + GB("时");
  s += " " + std::to_string(ke) + GB("刻");
  return s;
}

void Twb_ControlForm::Paint() {
  const int32_t L = FLeft, T = FTop;
  PlaceBarControls();
  // Set on every paint from the fold flag, so the button stays with the frame drawn for that
  // state.
  FGaugeFoldButton->SetBounds(20, FGaugeFolded ? -58 : -166, 19, 19);

  TGauge gauges[4];
  ReadGauges(gauges);
  const Twb_Role* role = OwnRole.get();
  const bool state23 = role && role->FStates[23] != 0;
  const bool state27 = role && role->FStates[27] != 0;
  // Pictures by gauge: jing, qi, shen, neili.
  const int32_t big[4] = {FPictures.BigGauges[2], FPictures.BigGauges[3], FPictures.BigGauges[0],
                          FPictures.BigGauges[1]};
  const int32_t small[4] = {FPictures.SmallGauges[2], FPictures.SmallGauges[3],
                            FPictures.SmallGauges[0], FPictures.SmallGauges[1]};
  // Replaces only the qi picture. State 23 wins when both are set, and -1 keeps the normal
  // picture.
  const int32_t qiState = state23 ? FPictures.Alternatives[0] : state27 ? FPictures.Alternatives[7] : -1;

  if (!FGaugeFolded) {
    DrawMenuPicture(FPictures.Yu009, L, T - 108, true);
    DrawMenuPicture(FPictures.Yu010, L, T - 174, true);
    static const int32_t IconX[7] = {5, 28, 50, 71, 94, 115, 138};
    for (int k = 0; k < 7; ++k) DrawMenuPicture(FPictures.Icons[k], L + IconX[k], T - 131, true);
    for (int k = 0; k < 4; ++k) DrawMenuPicture(FPictures.Yu022, L + 8, T - 100 + 23 * k, true);
    // Unfolded gauges are stacked 23 pixels apart, from T - 97 down to T - 28. PaintAndHitTest
    // repeats these positions for its number plates and hover zones, so both must change together.
    for (int k = 0; k < 4; ++k) {
      const int32_t picture = k == 1 && qiState >= 0 ? qiState : big[k];
      DrawGauge(picture, L + 13, T - 97 + 23 * k, GaugeWidth(gauges[k].Value, gauges[k].Maximum, 136), 15);
    }
  } else {
    DrawMenuPicture(FPictures.Yu010, L, T - 66, true);
    for (int k = 0; k < 4; ++k) DrawMenuPicture(FPictures.Yu023, L + 2 + 39 * k, T - 27, true);
    static const int32_t SmallX[4] = {6, 46, 85, 124};
    // Folded gauges stand side by side, at most 31 wide; their hover zones are listed separately
    // in PaintAndHitTest.
    for (int k = 0; k < 4; ++k) {
      const int32_t picture = k == 1 && qiState >= 0 ? qiState : small[k];
      DrawGauge(picture, L + SmallX[k], T - 24, GaugeWidth(gauges[k].Value, gauges[k].Maximum, 31), 18);
    }
  }

  // How far the location line moves down with the folded bar: its frame top goes from T - 139 to T
  // - 53, which is 86.
  int32_t a = 0;
  if (FBarFolded) {
    DrawMenuPicture(FPictures.Yu002, L + 162, T - 53, true);
    DrawMenuPicture(FPictures.Yu001, L + 162, T - 22, true);
    a = 86;
  } else {
    DrawMenuPicture(FPictures.Yu002, L + 162, T - 139, true);
    DrawMenuPicture(FPictures.Yu003, L + 162, T - 108, true);
    DrawMenuPicture(FPictures.Yu001, L + 162, T - 22, true);
    const int32_t page = GameSet ? GameSet->FCommandPage : 1;
    Text(L + 169, T - 96, std::to_string(page), White, DarkText, false);
  }

  // State 0 means the second note window is shown; the clock then hangs on that window's top edge
  // instead of the panel's. The hover test for the clock makes the same choice.
  const int32_t clockTop = FNoteForm2State == 0 ? NoteForm2Top() : T;
  DrawMenuPicture(FPictures.Yu008, L + 548, clockTop - 66, true);
  LocalTime now;
  {
    // The clock shows minutes: the next frame that needs drawing for it is
    // at the next whole minute.
    FrameChangesHeld held;
    now = CurrentClock().Now();
  }
  // At 20 seconds and 250 ms this is 40 * 1000 - 250 = 39750 ms. The lower limit of 1 keeps the
  // requested frame in the future even if the clock reports second 60.
  const int toNextMinute = std::max(1, (60 - now.Second) * 1000 - now.Millisecond);
  MarkFrameChangeAt(TickClock.Peek() + uint32_t(toNextMinute));
  Text(L + 690, clockTop - 42, FormatDateTime("hh:mm", EncodeDateTime(now)), White);

  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Besides the role's flag, the stage must confirm the character, and the bar must be unfolded
  // because the lines lie over its area.
  if (own && OwnRole && OwnRole->FGameMaster && StageCtrl && StageCtrl->IsGmCharacter(0) &&
      !FBarFolded && SceneCtrl) {
    Text(192, T - 90, std::to_string(SceneCtrl->FMapNo), 0xF800, White, false);
    const std::string scene = SceneHandle ? SceneHandle->FSceneName : std::string();
    Text(192, T - 70, GB("驹:") + scene, 0xF800, White, false);
  }

  const int32_t lineY = T + a - 130;
  Text(L + 174, lineY, FLocationText, White);
  if (own) {
    // The character's position is relative to the scene's world offset; without a scene the bare
    // position is shown.
    const int32_t dx = SceneCtrl ? SceneCtrl->FWorldX : 0, dy = SceneCtrl ? SceneCtrl->FWorldY : 0;
    Text(L + 234, lineY, CoordinatesText(own->GetX() + dx, own->GetY() + dy), White);
  }
  if (SceneCtrl) {
    // The scene's date fields count from 0, so they add up directly to the ke count that
    // CalendarText splits again.
    const int64_t t = int64_t(SceneCtrl->FYear) * KePerYear + int64_t(SceneCtrl->FMonth) * KePerMonth +
                      int64_t(SceneCtrl->FDay) * KePerDay + int64_t(SceneCtrl->FDoubleHour) * KePerDoubleHour +
                      SceneCtrl->FKe;
    Text(L + 386, lineY, CalendarText(t), White);
  }

  static const char* const Creatures[5] = {"", "盗贼", "妖物", "黄金猪", "鬼怪"};
  // Kinds 1 to 3 also need FEventShown, while the kind 4 branch below does not look at it. The
  // range check also keeps the index inside Creatures.
  if (FEventShown && FEventKind >= 1 && FEventKind <= 3)
    Text(570, FNoteForm2State == 0 ? T - 100 : T - 60,
         GB("剩余") + GB(Creatures[FEventKind]) + GB("：") + std::to_string(FEventRemaining), 0xFC00,
         0, true, 2);
  else if (FEventKind == 4) {
    Text(570, T - 60, GB("剩余") + GB(Creatures[4]) + GB("：") + std::to_string(FEventRemaining),
         0xFC00, 0, true, 2);
    // A game master also sees how many NPCs the map holds alive.
    if (OwnRole && OwnRole->FGameMaster && NPCManager)
      Text(570, T - 40, std::to_string(NPCManager->FLiveCount), 0xFC00, 0, true, 2);
  }

  if (DZ_Fight) PaintEventScores();
}

void Twb_ControlForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t L = FLeft, T = FTop;
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  // Claimed before the children are painted with the same handler, so the panel's own claim comes
  // first and a child's can follow it. The zone is in fixed screen coordinates.
  if (!FBarFolded && Inside(mx, my, 190, 537, 518, 569)) Handler.FHovered = this;
  PaintChildren(Handler);

  if (!FBarFolded) {
    // Pages below 10 get a leading zero, so page 7 reads "07".
    const int32_t page = GameSet ? GameSet->FShortcutPage : 1;
    Text(L + 166, T - 50, (page < 10 ? "0" : "") + std::to_string(page), White);
    // The left and right zones overlap between T - 46 and T - 42; the order of the tests gives
    // that strip to the left arrow.
    if (Inside(mx, my, 528, T - 63, 545, T - 42)) Text(548, my, "Ctrl+" + GB("←"), 0xFFE0);
    else if (Inside(mx, my, 528, T - 46, 570, T - 26)) Text(548, my, "Ctrl+" + GB("→"), 0xFFE0);
    else if (Inside(mx, my, 528, T - 105, 545, T - 88)) Text(548, my, "Ctrl+" + GB("↑"), 0xFFE0);
    else if (Inside(mx, my, 528, T - 88, 570, T - 68)) Text(548, my, "Ctrl+" + GB("↓"), 0xFFE0);
  }

  const bool second = FNoteForm2State == 0;
  const int32_t N = NoteForm2Top();
  // Beside the second window the zone is only 14 pixels high; on the panel it reaches down to the
  // panel's top edge.
  const bool overClock = second ? Inside(mx, my, L + 690, N - 42, L + 730, N - 28)
                                : Inside(mx, my, L + 690, T - 42, L + 730, T + 1);
  if (overClock) {
    // The scene counts years from 0, the text from 1; without a scene it shows year 1.
    const int32_t year = SceneCtrl ? SceneCtrl->FYear + 1 : 1;
    Text(L + 580, (second ? N : T) - 42,
         FormatDateTime(GB("yyyy'年'm'月'd'日'"), ServerDate) + GB("青岚") +
             std::to_string(year) + GB("年"),
         White);
  }
  if (second && Form1) Text(L + 765, N - 42, Form1->FImeName, White);

  if (!FGaugeFolded && OwnRole && Inside(mx, my, 0, T - 133, 160, T - 115)) {
    const Twb_Role& r = *OwnRole;
    struct TIcon {
      int32_t From, To;
      std::string Text;
    };
    const TIcon icons[7] = {
        {7, 23, GB("饮食 ") + std::to_string(r.FSatiety)},
        {28, 46, GB("饮水 ") + std::to_string(r.FThirst)},
        {50, 67, GB("金钱 ") + std::to_string(r.FMoney)},
        {72, 89, GB("状态 ") + GetStateText()},
        {94, 111, GB("善恶 ") + std::to_string(r.FGoodEvil)},
        {117, 133, GB("学点 ") + std::to_string(r.FLearnPoints)},
        {138, 156, GB("实战 ") + std::to_string(r.GetBattleExp())},
    };
    for (int k = 0; k < 7; ++k) {
      // The ranges leave gaps between the icons, so at x = 25, for example, no text appears.
      if (mx < icons[k].From || mx >= icons[k].To) continue;
      // The state text can join several states in one line and needs a wider plate than the single
      // numbers.
      const int32_t width = k == 3 ? 450 : 120;
      FillControlRect(TRect{icons[k].From, T - 149, icons[k].From + width, T - 134}, 31);
      Text(icons[k].From, T - 149, icons[k].Text, White);
    }
  }

  TGauge gauges[4];
  ReadGauges(gauges);
  static const TColor565 Backs[4] = {1344, 43008, 44384, 21};
  const int32_t textWidth = HeadquartersGauges() ? 120 : 160;
  const auto gaugeText = [&](int k, int32_t X, int32_t Y) {
    const std::string text = GB(gauges[k].Label) + std::to_string(gauges[k].Value) + "/" +
                             std::to_string(gauges[k].Maximum);
    FillControlRect(TRect{X, Y, X + textWidth, Y + 15}, Backs[k]);
    Text(X, Y, text, White);
  };
  if (!FGaugeFolded) {
    for (int k = 0; k < 4; ++k) {
      const int32_t y = T - 97 + 23 * k;
      // With the setting on, the numbers stand fixed over the bars. Otherwise only the gauge under
      // the mouse shows its number, one text line above the pointer.
      if (FShowGaugeNumbers)
        gaugeText(k, 13, y);
      else if (Inside(mx, my, 13, y, 149, y + 15))
        gaugeText(k, mx, my - 15);
    }
  } else if (!FShowGaugeNumbers) {
    static const int32_t From[4] = {6, 44, 83, 123}, To[4] = {37, 76, 116, 156};
    for (int k = 0; k < 4; ++k)
      if (Inside(mx, my, From[k], T - 25, To[k], T - 4)) gaugeText(k, mx, my);
  }
}

// The kind picks the branch, and kinds 5, 14 and 28 also check the battle number; a pair that
// matches nothing draws nothing.
void Twb_ControlForm::PaintEventScores() {
  if (!DZ_Fight) return;
  constexpr TColor565 Yellow = 0xFFE0, Red = 0xF800, Orange = 0xFC00, Cyan = 0x07FF;
  const uint8_t kind = DZ_Fight->FBattleKind;
  // Without DZ the number is 0, which lies in none of the ranges and cases below.
  const int32_t code = DZ ? DZ->FBattleNumber : 0;
  // Start times are subtracted from this in unsigned arithmetic, so elapsed times stay right when
  // the tick counter wraps.
  const uint32_t now = TickClock.Peek();
  const auto line = [](int32_t Rank, const std::string& Name, int32_t Value) {
    char buffer[96];
    // snprintf cuts a line that is too long for the buffer and still ends it with a zero.
    std::snprintf(buffer, sizeof buffer, "%d. %s: %d", int(Rank), Name.c_str(), int(Value));
    return std::string(buffer);
  };
  // The own kill score and the ranked kill lines of the role (ranks 1-5
  // whose count is not 0).
  const auto killLines = [&](int32_t X, int32_t Y) {
    if (!OwnRole) return;
    Text(700, 14, GB("人斩值:") + std::to_string(OwnRole->FKillScore), Yellow);
    for (int n = 1; n <= 5; ++n) {
      const auto& rank = OwnRole->FKillRanking[n];
      // A rank keeps its own row even when an earlier one is skipped: rank 3 stands at Y + 28 with
      // or without rank 2.
      if (rank.Kills != 0) Text(X, Y + 14 * (n - 1), line(n, rank.Name, rank.Kills), Yellow);
    }
  };

  if (kind == 5 && code >= 9606 && code <= 9613) {
    killLines(600, 200);
  } else if (kind == 14) {
    switch (code) {
    case 211200:
      Text(460, 14, GB("累积击杀的NPC数量:") + std::to_string(FKillCounter), Orange, 0, true, 2);
      break;
    case 211400: {
      // The mask at the lookup keeps the index within these four entries; an index of 5 would read
      // entry 1, which is 1260.
      static const int32_t Thresholds[4] = {0, 1260, 900, 540};
      Text(460, 14,
           GB("累积分数:") + std::to_string(FScore) + " " + GB("≥") +
               std::to_string(Thresholds[FThresholdIndex & 3]),
           Yellow, 0, true, 2);
      // The marks are the places the boss's mode lights (its third list).
      if (FEventPhase && FSelectedRow >= 1 && FSelectedRow <= 20)
        for (int j = 1; j <= 8; ++j)
          if (FEventCellsC[j - 1].Lit) Text(160 + 40 * j, 160, std::to_string(j), Yellow);
      // Counts whole seconds from the phase start and stays at 12 until the phase opens.
      if (!FEventPhaseOpen)
        Text(430, 240, std::to_string(std::min<uint32_t>((now - FEventPhaseStart) / 1000, 12)), Red);
      break;
    }
    case 251200:
    case 251301:
      Text(580, 14, GB("击杀数量:") + std::to_string(DZ_Fight->FKillCountShown), Red);
      break;
    case 1713300:
      // Once its time is over the text is reset to empty, so later frames skip this block until a
      // new text is set.
      if (!FTimedText.Text.empty()) {
        if (now - FTimedText.Start < FTimedText.Seconds * 1000)
          Text(255, 14, FTimedText.Text, Yellow, 0, true, 2);
        else
          FTimedText = TZov_StrTime{};
      }
      if (FEventState == 2) {
        const uint32_t seconds = (now - FGlowTime) / 1000;
        // Seconds 0 to 10 are shown. From 11000 ms on, this drawing step itself ends state 2 and
        // clears the cells, so the change waits for a paint in this battle.
        if (seconds > 10) {
          FEventState = 0;
          for (TEventCell& cell : FEventCellsD) cell = TEventCell{};
        } else {
          Text(430, 240, std::to_string(seconds), Red);
        }
      }
      break;
    case 1713400:
      Text(260, 14,
           GB("成功护送:") + std::to_string(DZ ? DZ->FEventCount1 : 0) + GB("位村民逃离"), Yellow,
           0, true, 2);
      Text(580, 14, GB("「被杀死村民数量」:") + std::to_string(DZ ? DZ->FEventCount2 : 0), Red);
      break;
    case 1736404:
      Text(700, 14, GB("蔫寄计:") + std::to_string(DZ ? DZ->FEventCount3 : 0), Yellow);
      break;
    case 1736603:
      Text(634, 14, GB("目前捡取火把:") + std::to_string(DZ ? DZ->FEventValues[1] : 0) + "/30",
           Yellow);
      break;
    default:
      break;
    }
  } else if (kind == 23 || kind == 31) {
    static const int32_t X[3] = {120, 350, 580};
    static const TColor565 Colours[3] = {Yellow, Orange, Cyan};
    for (int c = 0; c < 3; ++c)
      Text(X[c], 14, FCamps[c].Name + ":" + std::to_string(FCamps[c].Score), Colours[c]);
  } else if (kind == 25) {
    killLines(650, 200);
    // Unlike the kill ranks, these lines close up: row advances only for a sect that is drawn, so
    // skipped entries leave no gap.
    if (OwnRole)
      for (int j = 1, row = 0; j <= 5; ++j) {
        const auto& sect = OwnRole->FSectKillRanking[j];
        if (sect.Kills == 0) continue;
        Text(650, 350 + 14 * row++, Twb_ManManager::GetSectName(sect.Sect) + ": " +
                                        std::to_string(sect.Kills), Yellow);
      }
  } else if (kind == 26) {
    // Rows 1 and 3 share the left columns at heights 6 and 22; row 2 stands to the right of row 1.
    static const int32_t X[3][3] = {{10, 156, 246}, {420, 566, 656}, {10, 156, 246}};
    static const int32_t Y[3] = {6, 6, 22};
    for (int r = 0; r < 3; ++r) {
      const TPKLand_KF_type& row = FScoreRows[r];
      // A row is skipped only if it has neither a level nor a name; either one alone still draws
      // it.
      if (row.Level <= 0 && row.Name.empty()) continue;
      Text(X[r][0], Y[r], row.Name, Yellow);
      Text(X[r][1], Y[r], GB("等级:") + std::to_string(row.Level), Yellow);
      Text(X[r][2], Y[r], GB("熟练度:") + std::to_string(row.Proficiency), Yellow);
    }
  } else if (kind == 28 && code >= 1739000 && code <= 1739600) {
    static const char* const Places[3] = {"第1名:", "第2名:", "第3名:"};
    // The heights are 5, 21 and 37, and the own score at 53 continues the same step of 16. A place
    // without a name shows the vacancy text instead of a score.
    for (int n = 1; n <= 3; ++n) {
      const TRankLine& rank = FRanking[n - 1];
      Text(10, 16 * n - 11,
           GB(Places[n - 1]) + (rank.Name.empty() ? GB("从缺")
                                                  : rank.Name + "(" + std::to_string(rank.Score) + ")"),
           Yellow);
    }
    Text(10, 53, GB("自 己:") + std::to_string(FOwnRankScore), Yellow);
  } else if (kind == 29) {
    // The height follows the bird button, so the line moves along when that button is placed
    // elsewhere.
    Text(596, FBirdLookButton->FTop + 550,
         GB("剩余圣诞树:") + std::to_string(DZ ? DZ->FLiveCount : 0), Orange, 0, true, 2);
  }
}
