#include "travel/seazone.h"

std::unique_ptr<TLMT_SeaZoneEdit> SeaZoneEdit;
std::unique_ptr<TSea_Build> SeaBuild;

void TLMT_SeaZoneEdit::Close() {
  if (SeaZoneEdit.get() == this) SeaZoneEdit.reset();
}

void TSea_Build::Close() {
  if (SeaBuild.get() == this) SeaBuild.reset();
}

bool TLMT_SeaZoneEdit::SafeRect(int32_t Map, int32_t& Left, int32_t& Top, int32_t& Right,
                                int32_t& Bottom) {
  struct TRow {
    int32_t Map, Left, Top, Right, Bottom;
  };
  static const TRow rows[] = {
#define SEA_SAFE_RECT(map, left, top, right, bottom) {map, left, top, right, bottom},
#include "travel/seazone_safe.def"
#undef SEA_SAFE_RECT
  };
  for (const TRow& row : rows)
    if (row.Map == Map) {
      Left = row.Left, Top = row.Top, Right = row.Right, Bottom = row.Bottom;
      return true;
    }
  return false;
}
