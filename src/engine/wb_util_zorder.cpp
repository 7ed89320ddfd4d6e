/*
 * Edits and searches a vector of control pointers in which position is stacking height, so taking
 * out or raising an entry shifts the ones above it down by one and makes indices kept by callers
 * stale.
 */
#include <algorithm>

#include "engine/wb_util_zorder.h"
#include "platform/errors.h"

Twb_GrBasic* Twb_ZOrderList::Items(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FList[static_cast<size_t>(Index)];
}

int32_t Twb_ZOrderList::Add(Twb_GrBasic* Control) {
  FList.push_back(Control);
  return Count() - 1;
}

int32_t Twb_ZOrderList::Remove(Twb_GrBasic* Control) {
  const int32_t index = IndexOf(Control);
  if (index >= 0) FList.erase(FList.begin() + index);
  return index;
}

void Twb_ZOrderList::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
  FList.erase(FList.begin() + Index);
}

void Twb_ZOrderList::BringToFront(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  // A left rotation by one over the tail: A B C with Index 0 becomes B C A. For the last index
  // nothing moves.
  std::rotate(FList.begin() + Index, FList.begin() + Index + 1, FList.end());
}

int32_t Twb_ZOrderList::IndexOf(const Twb_GrBasic* Control) const {
  const auto it = std::find(FList.begin(), FList.end(), Control);
  return it == FList.end() ? -1 : static_cast<int32_t>(it - FList.begin());
}
