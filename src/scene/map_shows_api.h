#pragma once
// The map shows the core and the other folders start while the events own
// them: the text fireworks of a wish or a script, and the riddle lanterns'
// end. The owner installs its calls at the composition point
// (InstallAllMapShows); the table is filled at its first use. A call left
// unset starts nothing.
#include <cstdint>
#include <string>

struct TMapShowsApi {
  // Launches a firework that writes Text at X, Y (map pixels) in Style and
  // Colour; 0 when every launcher is busy.
  int32_t (*StartCharFirework)(uint8_t Style, int32_t X, int32_t Y, uint8_t Colour,
                               const std::string& Text) = nullptr;
  // Ends the riddle lanterns: frees them with their handler.
  void (*EndRiddleLanterns)() = nullptr;
  // Steps and draws the text fireworks in flight, once a frame.
  void (*StepCharFireworks)() = nullptr;
};

// The client's map shows, installed at the first call.
const TMapShowsApi& MapShows();

// Defined at the composition point: every owner's calls.
void InstallAllMapShows(TMapShowsApi& Api);

namespace Events { void InstallMapShows(TMapShowsApi& Api); }  // src/events
