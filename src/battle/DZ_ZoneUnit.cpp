// The safe and buffer areas of headquarters battles: the two row predicates
// and the zone rules that shape the own fighter's move range and tell the
// player why a cell is refused. The server decides every move; these rules
// only guide the clicks.
#include "battle/DZ_ZoneUnit.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "platform/gb_text.h"

namespace {

// The safe threshold of a headquarters map in battle kind 5: rows above it
// are the safe area.
struct TSafeRow {
  int32_t MapA, MapB, Threshold;
};
constexpr TSafeRow kSafeRows[] = {
    {9606, 9606, 148}, {9607, 9607, 152}, {9608, 9608, 150}, {9612, 9612, 150},
    {9609, 9609, 151}, {9613, 9613, 151}, {9610, 9611, 146},
};
constexpr int32_t kOrdinarySafeThreshold = 89;
// The buffer band is the two rows in front of the safe area.
constexpr int32_t kBufferBand = 2;

// The safe threshold of the current battle; false when it has no areas.
bool SafeThreshold(int32_t& Threshold) {
  if (!DZ_Fight) return false;
  const TDZ_Fight& f = *DZ_Fight;
  const uint8_t kind = f.FBattleKind;
  if (kind != 5 && kind != 11 && kind != 13 && kind != 15) return false;
  if (InRange(f.FMapId, 9606, 9613)) {
    if (kind != 5) return false;
    for (const TSafeRow& r : kSafeRows)
      if (InRange(f.FMapId, r.MapA, r.MapB)) {
        Threshold = r.Threshold;
        return true;
      }
    return false;
  }
  Threshold = kOrdinarySafeThreshold;
  return true;
}

bool CellOnGrid(int32_t X, int32_t Y) {
  return InRange(X, 0, TDZ_Fight::kGridMax) && InRange(Y, 0, TDZ_Fight::kGridMax);
}

}  // namespace

bool InSafeArea(int32_t X) {
  int32_t t = 0;
  return SafeThreshold(t) && X > t;
}

bool InBufferArea(int32_t X) {
  int32_t t = 0;
  return SafeThreshold(t) && X > t - kBufferBand;
}

void RestrictMoveCell(int32_t X, int32_t Y) {
  if (!DZ_Fight || !CellOnGrid(X, Y)) return;
  TDZ_Fight& f = *DZ_Fight;
  if (f.FBattleKind != 5 && f.FBattleKind != 11 && f.FBattleKind != 13) return;
  const Human& own = f.FFighters1[0];
  TCellRd& cell = f.Cell(X, Y);
  // The attackers and the tally holder stay out of the buffer band.
  if ((own.FCamp == 1 || own.FTallyHolder) && !InBufferArea(own.FCellX) && InBufferArea(X) &&
      cell.InMoveRange) {
    cell.InMoveRange = 0;
    f.FZoneNoticePending = 1;
  }
  // The defenders do not step back into the safe area once out of it.
  if (own.FCamp != 1 && !InSafeArea(own.FCellX) && InSafeArea(X) && cell.InMoveRange) {
    cell.InMoveRange = 0;
    f.FZoneNoticePending = 1;
  }
}

void NotifyZoneOnMove(int32_t X, int32_t Y) {
  if (!DZ_Fight || !CellOnGrid(X, Y)) return;
  TDZ_Fight& f = *DZ_Fight;
  if (f.FBattleKind != 5 && f.FBattleKind != 15) return;
  const Human& own = f.FFighters1[0];
  const uint8_t command = f.FCmd.FCommand;
  if ((command == 1 || command == 18) && f.Cell(X, Y).InMoveRange && InSafeArea(own.FCellX) && !InSafeArea(X))
    Notice("你已离开安全区域,将不再受到保护");
  if (f.FBattleKind == 5 && (own.FCamp == 1 || own.FTallyHolder) && InBufferArea(X) && command == 1 &&
      f.FZoneNoticePending) {
    f.FZoneNoticePending = 0;
    if (own.FCamp != 1 && own.FTallyHolder && !InSafeArea(X) && InBufferArea(X))
      Notice("持有虎符者无法进入缓冲区域");
    else
      Notice("无法进入安全区域");
  }
  if (own.FCamp != 1 && InSafeArea(X) && command == 1 && f.FZoneNoticePending) {
    f.FZoneNoticePending = 0;
    Notice("无法进入安全区域");
  }
}

void NotifyZoneOnAim(int32_t X) {
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const uint8_t kind = f.FBattleKind, command = f.FCmd.FCommand;
  if (kind != 5 && kind != 11 && kind != 13 && kind != 15) return;
  const bool aimed = InRange(command, 2, 6) || command == 27;
  if (InSafeArea(X) && aimed && f.FRangeNoticePending) {
    f.FRangeNoticePending = 0;
    Notice("安全区域范围攻击无效");
  }
}
