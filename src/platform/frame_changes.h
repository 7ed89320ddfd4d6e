#pragma once
// Whether the next frame may differ from the last one drawn. The main timer
// draws a frame only when something marked a change since it last looked
// (TakeFrameChanges): an input or window event, a socket event, a received
// message, a read of the tick clock (while stepping or drawing), of the
// platform clock while a frame is drawn, a random number, or an explicit mark
// by code that changes what is shown without any of those. Marking is cheap
// and never wrong: a mark too many costs one frame drawn, a mark missing
// leaves a stale picture, so code in doubt marks.
#include <cstdint>

namespace frame_changes_detail {
extern bool Marked;
extern bool Drawing;
}  // namespace frame_changes_detail

void MarkFrameChanged();
// The frame will change by itself at tick-clock time At (a caret's next
// blink, the next minute of a clock), with nothing to mark it then: drawing
// code that shows time waits for its next step this way instead of reading
// the clock into a mark. The earliest moment given is kept.
void MarkFrameChangeAt(uint32_t At);
// Whether a change was marked since the last TakeFrameChanges.
inline bool FrameChangesMarked() { return frame_changes_detail::Marked; }

enum class FrameChanges : uint8_t {
  None,    // nothing since the last look
  Due,     // only a moment given to MarkFrameChangeAt has come
  Marked,  // a change was marked
};
// What happened since the last call at the tick-clock time Now, clearing the
// mark and a moment that has come.
FrameChanges TakeFrameChanges(uint32_t Now);

// Holds back the marks made while it lives: for code that reads the clock on
// every tick but changes what is shown only now and then. Its caller marks
// by comparing what the frame shows of it before and after.
class FrameChangesHeld {
public:
  FrameChangesHeld() : FSaved(frame_changes_detail::Marked) {}
  ~FrameChangesHeld() { frame_changes_detail::Marked = FSaved; }
  FrameChangesHeld(const FrameChangesHeld&) = delete;
  FrameChangesHeld& operator=(const FrameChangesHeld&) = delete;

private:
  bool FSaved;
};

// True while the main timer draws a frame.
inline bool FrameBeingDrawn() { return frame_changes_detail::Drawing; }

// Holds FrameBeingDrawn true from its making to End (or its end).
class FrameDrawingScope {
public:
  FrameDrawingScope() { frame_changes_detail::Drawing = true; }
  ~FrameDrawingScope() { End(); }
  FrameDrawingScope(const FrameDrawingScope&) = delete;
  FrameDrawingScope& operator=(const FrameDrawingScope&) = delete;
  void End() { frame_changes_detail::Drawing = false; }
};
