#pragma once
// What the stand-in objects share while their own work is not built (the
// game objects of the scene's mini-game mode, the feature handlers that NPC
// services open): every operation called on them is noted in order
// ("MouseDown 0 1 200 300"), so that the routing can be followed.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/wb_bounded.h"

class TGameCalls {
public:
  // The newest calls kept: a game object is drawn and ticked every frame,
  // so an unbounded note would grow for as long as its game runs; the
  // routing of one press or one service is a handful of calls.
  static constexpr size_t MostCalls = 64;

  void Note(const char* Name, std::initializer_list<int64_t> Values = {}) {
    std::string call = Name;
    for (const int64_t value : Values) call += " " + std::to_string(value);
    PushBounded(FCalls, std::move(call), MostCalls);
  }
  std::vector<std::string> FCalls;  // oldest first, at most MostCalls
};

// Asks the scene to end the running mini-game; the scene ends it at its next
// tick, so no game object is freed while one of its own operations runs.
void AskMiniGameEnd();
