#include "platform/frame_changes.h"

namespace frame_changes_detail {
// Set at start: the first frame is always drawn.
bool Marked = true;
bool Drawing = false;
}  // namespace frame_changes_detail

namespace {
bool g_hasDue = false;
uint32_t g_due = 0;
}  // namespace

void MarkFrameChanged() { frame_changes_detail::Marked = true; }

void MarkFrameChangeAt(uint32_t At) {
  // The clock wraps: "earlier" is measured from the moment kept.
  if (!g_hasDue || int32_t(At - g_due) < 0) g_due = At;
  g_hasDue = true;
}

FrameChanges TakeFrameChanges(uint32_t Now) {
  const bool marked = frame_changes_detail::Marked;
  frame_changes_detail::Marked = false;
  const bool due = g_hasDue && int32_t(Now - g_due) >= 0;
  if (due) g_hasDue = false;
  return marked ? FrameChanges::Marked : due ? FrameChanges::Due : FrameChanges::None;
}
