#pragma once
// A mini-game of the scene's mode 3 played on the test clock: the scene
// controller of EffectFixture with the window manager, the cursor, the
// system buttons and an 800 x 600 back buffer; sound effects and music on a
// silent device, the effects played recorded in order; presses, releases and
// keys handed to the scene as the window manager hands them in mode 3.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "testkit/effect_fixture.h"

class MiniGameHarness : public EffectFixture {
protected:
  MiniGameHarness();
  ~MiniGameHarness() override;

  // Enters mode 3 from the town with the game of Kind.
  void Start(int32_t Kind);
  // As Start, a game still running freed first as its kind frees it.
  void Restart(int32_t Kind);
  // One tick of Ms on the tick clock and the system clock alike: the
  // scene's tick, then the frame:
  // the back buffer cleared to black and the game painted into it.
  void Frame(uint32_t Ms = 20);
  // Frames of Ms each until Done holds (checked after each frame); false
  // when MaxFrames passed first. Longer frames reach a timed end in fewer
  // draws where nothing on the way is looked at.
  bool RunUntil(const std::function<bool()>& Done, int32_t MaxFrames = 20000, uint32_t Ms = 20);
  // Scene mode 3 still runs.
  bool Running() const;

  void Press(int32_t Button, int32_t X, int32_t Y);
  void Release(int32_t Button, int32_t X, int32_t Y);
  void Key(uint16_t Key);

  // The back buffer's pixel at (X, Y).
  uint16_t Pixel(int32_t X, int32_t Y) const;
  // Writes the back buffer as a PNG under the build folder.
  void WriteFrame(const std::string& Name) const;

  // The effects played since the start (upper-cased names, each play once,
  // throttled replays not counted).
  std::vector<std::string> FSounds;

  // The system clock (the games' millisecond timers), moved with the tick
  // clock.
  ScopedTestClock FClock;

private:
  void NoteSound();
  std::string FLastSoundName;
  uint32_t FLastSoundTime = 0;
  std::function<void()> FRestoreOpener;
};
