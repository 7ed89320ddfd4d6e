/*
 * Keeps a table sorted by cursor shape, which Register fills and Find searches by halves.
 */
#include "ui/cursor_tools.h"

#include <algorithm>

#include "platform/errors.h"

TCursorTools& CursorTools() {
  static TCursorTools tools;
  return tools;
}

// The whole range is checked before the first insert, so a clash leaves the table as it was: with
// 5 taken, registering 4 to 6 adds nothing.
void TCursorTools::Register(int32_t First, int32_t Last, TCursorTool Tool) {
  if (First > Last) throw ERangeError("empty range of cursor shapes for " + Tool.Name);
  for (int32_t shape = First; shape <= Last; ++shape)
    if (Find(shape))
      throw Exception("cursor shape " + std::to_string(shape) + " registered twice (" + Tool.Name +
                      ")");
  for (int32_t shape = First; shape <= Last; ++shape) {
    const auto at = std::upper_bound(FTools.begin(), FTools.end(), shape,
                                     [](int32_t S, const TEntry& E) { return S < E.Shape; });
    FTools.insert(at, TEntry{shape, Tool});
  }
}

// The result points into FTools, so it must not be kept across a later Register or Clear, which
// may move or destroy the entry.
const TCursorTool* TCursorTools::Find(int32_t Shape) const {
  const auto at = std::lower_bound(FTools.begin(), FTools.end(), Shape,
                                   [](const TEntry& E, int32_t S) { return E.Shape < S; });
  return at != FTools.end() && at->Shape == Shape ? &at->Tool : nullptr;
}

std::vector<std::string> TCursorTools::List() const {
  std::vector<std::string> lines;
  for (const TEntry& e : FTools) lines.push_back(std::to_string(e.Shape) + " " + e.Tool.Name);
  return lines;
}
