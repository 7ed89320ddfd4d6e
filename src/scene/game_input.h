#pragma once
// The game's share of the input routing: what the presses on map objects
// and the game's routing steps read of the game's state.
#include <cstdint>

class Twb_Man;

// The scene mode, or -1 while no scene controller exists (before the game
// world stage): no mode then, which is not the open map (mode 0).
int SceneMode();
// A scene load or a map effect runs.
bool SceneBusy();
// No map-script event runs (or there is no event pack).
bool EventPackIdle();
// The own man, or nullptr.
Twb_Man* OwnMan();
// The own character's unconscious counter, 0 without one.
int32_t OwnUnconscious();
// A notice of the routing in the chat window (Utf8 is turned into GB).
void ShowRoutingNotice(const char* Utf8);
