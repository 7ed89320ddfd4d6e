#pragma once
// The screen's cursor table: numbered slots, each holding a cursor read from
// a Windows cursor file (static or animated), and the slot shown over the
// window. Slot 0, and any slot without a cursor, shows the system arrow;
// slot HiddenCursor shows no pointer at all.
// With an SDL video device the shown slot becomes an SDL colour cursor,
// animated by the tick; without one (tests) the table keeps the same state
// without showing anything.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/cursor_files.h"

// What the table shows over the window.
enum class TShownPointer : uint8_t { Arrow, Hidden, Cursor };

class CursorTable {
public:
  // The slot that hides the pointer, for games that draw their own.
  static constexpr int32_t HiddenCursor = -1;

  CursorTable();
  ~CursorTable();
  CursorTable(const CursorTable&) = delete;
  CursorTable& operator=(const CursorTable&) = delete;

  // Reads the cursor file at Path (a client path, resolved without regard
  // to letter case) into Slot, replacing what the slot held. A file that
  // cannot be read or parsed leaves the slot empty; false then.
  bool Load(int32_t Slot, const std::string& Path);
  bool HasCursor(int32_t Slot) const;
  // The path given to the last Load of Slot (empty when never loaded), and
  // the number of Load calls since the table was made.
  std::string FileOf(int32_t Slot) const;
  int32_t LoadCount() const { return FLoadCount; }
  const TCursorAnimation* Animation(int32_t Slot) const;

  // Shows Slot's cursor from its first step (the system arrow for slot 0 or
  // an empty slot, no pointer for HiddenCursor).
  void Apply(int32_t Slot);
  int32_t Applied() const { return FApplied; }
  // What the last Apply or animation step put over the window (kept
  // without a video device too).
  TShownPointer Shown() const { return FShown; }
  // Steps the shown animation to the tick clock's time Now (ms).
  void Animate(uint32_t Now);
  // The step of the shown animation now showing.
  int32_t ShownStep() const { return FStep; }

private:
  struct Native;
  struct TSlot {
    std::string File;
    std::unique_ptr<TCursorAnimation> Cursor;
    std::unique_ptr<Native> Shown;  // SDL cursors of the frames, made when first shown
  };
  void ShowStep();

  std::map<int32_t, TSlot> FSlots;
  int32_t FLoadCount = 0;
  int32_t FApplied = 0;
  int32_t FStep = 0;
  TShownPointer FShown = TShownPointer::Arrow;
  bool FStepStarted = false;
  uint32_t FStepStart = 0;
};
