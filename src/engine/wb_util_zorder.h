#pragma once
// The z-order list of the window toolkit's controls and windows.
// Implemented in wb_util_zorder.cpp.
#include <cstdint>
#include <vector>

// ---------------------------------------------------------------------------
// Z-order list (wb_util_zorder.cpp)
// ---------------------------------------------------------------------------

class Twb_GrBasic;

// Controls in stacking order, bottom first: index 0 is drawn first and lies
// lowest, the last index lies on top. The list does not own the controls.
// A control added twice appears twice; searches act on its first occurrence.
class Twb_ZOrderList {
public:
  std::vector<Twb_GrBasic*> FList;

  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // nullptr for an Index outside 0 .. Count - 1.
  Twb_GrBasic* Items(int32_t Index) const;
  // Appends Control on top and returns its index.
  int32_t Add(Twb_GrBasic* Control);
  // Removes the first occurrence; its former index, or -1 (nothing changes).
  int32_t Remove(Twb_GrBasic* Control);
  // Raises EStringListError for an Index outside 0 .. Count - 1.
  void Delete(int32_t Index);
  // Moves the entry to the top keeping the order of the others; an Index
  // outside the list is ignored.
  void BringToFront(int32_t Index);
  int32_t IndexOf(const Twb_GrBasic* Control) const;
};
