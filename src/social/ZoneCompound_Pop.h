#pragma once
// The territory menu of the headquarters, at its least: the entry the
// ancient weapon upgrade opens from.
#include <cstdint>

class Tzov_ZoneCompound_Pop {
public:
  // Entry 5 opens the attribute upgrade window (nothing while it is open);
  // the other entries do nothing yet.
  static void ChooseEntry(int32_t Entry);
};
