#pragma once
// What the global hot keys ask of the stage before the registered keys
// (ui/hot_keys.h) are tested: whether keys are taken at all and whether the
// opening picture is up. The game installs one as HotKeyGame; without it
// the key goes the generic path.
#include <cstdint>

class THotKeyGame {
public:
  virtual ~THotKeyGame() = default;
  // No stage controller, or the client moves to the match server.
  virtual bool KeysBlocked() = 0;
  // The stage number: 0 opening picture, 3 the game world.
  virtual int32_t Stage() = 0;
  // Any key leaves the opening picture.
  virtual void LeaveOpening() = 0;
};

extern THotKeyGame* HotKeyGame;
