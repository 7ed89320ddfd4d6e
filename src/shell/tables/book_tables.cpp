/*
 * Answers two book questions by scanning arrays that the preprocessor fills from .def lists.
 */
#include "shell/tables/book_tables.h"

bool IsUnbindableManual(uint16_t Code) {
  // The closing 0 keeps the array non-empty for an empty list; the loop skips it, so code 0 never
  // matches.
  static constexpr uint16_t kUnbindable[] = {
#define UNBINDABLE_MANUAL(code) code,
#include "shell/tables/unbindable_manuals.def"
#undef UNBINDABLE_MANUAL
      0};
  for (const uint16_t c : kUnbindable)
    if (c != 0 && c == Code) return true;
  return false;
}

uint16_t GetCanonManual(uint16_t Code) {
  struct TCanonManual {
    uint16_t Canon, Manual;
  };
  static constexpr TCanonManual kCanons[] = {
#define CANON_MANUAL(canon, manual) {canon, manual},
#include "shell/tables/canon_manuals.def"
#undef CANON_MANUAL
  };
  if (Code == 0) return 0;
  for (const TCanonManual& r : kCanons)
    if (r.Canon == Code) return r.Manual;
  return 0;
}
