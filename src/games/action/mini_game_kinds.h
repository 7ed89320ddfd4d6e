#pragma once
// The mini-game kinds 0-64 as the scene's mini-game mode plays them: for each
// kind, how its game objects are made into their slots, stepped, painted,
// fed with the mouse and the keys, and freed. The scene keeps the order of
// its own steps (entering and leaving the mode, the end's evaluation) and
// reaches every game through this table alone.
#include <cstdint>

class Surface;

struct TMiniGameKind {
  // Makes the kind's objects (the arguments the kind gives worked out here).
  void (*Create)(int32_t Kind) = nullptr;
  // Per tick and per frame; the mouse point in screen coordinates, each row
  // converting it to what its game takes.
  void (*Step)(int32_t MouseX, int32_t MouseY) = nullptr;
  void (*Paint)(int32_t MouseX, int32_t MouseY) = nullptr;
  // Presses, the left release, moves and keys (screen coordinates).
  void (*LeftPress)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*RightPress)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*LeftRelease)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*Move)(uint8_t Shift, int32_t X, int32_t Y) = nullptr;
  void (*KeyDown)(uint16_t Key, uint8_t Shift) = nullptr;
  void (*KeyUp)(uint16_t Key, uint8_t Shift) = nullptr;
  // The game takes Esc itself: in the mini-game mode the key then reaches
  // KeyDown in place of folding the interface.
  bool TakesEscape = false;
  // Drawn over the finished frame on the display surface.
  void (*SecondLayer)(Surface& Target) = nullptr;
  // What the end's evaluation reads of the object itself, for the kinds
  // whose evaluation reads it rather than MiniGameWon alone: the needle
  // tattoo's win (1 or 0), fishing's score with its catches (kind 11 counts
  // each catch three times), the fruit count, the duel's GetResult (-1
  // without an object).
  int64_t (*ObjectResult)() = nullptr;
  // Frees the kind's objects, clears their slots and empties their lists.
  void (*Free)() = nullptr;

  // A kind without a game object (0, 10, 40-45, above 64).
  bool Empty() const { return Create == nullptr; }
};

// The row of Kind; an empty row for a kind without a game.
const TMiniGameKind& MiniGameKindOf(int32_t Kind);

// The highest kind a game exists for.
constexpr int32_t LastMiniGameKind = 64;
