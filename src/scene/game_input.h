#pragma once
// The game's share of the input routing: its steps between the toolkit's
// (scene modes, the battle, cursor actions, the practice gates, map objects,
// the walk command), installed on the window manager by the game world
// stage, and what the presses on map objects read of the game's state.
#include <cstdint>

#include "world/wb_man_type.h"

class Twb_Man;
enum class TSceneMode : uint8_t;

// The scene mode, or NoScene while no scene controller exists.
TSceneMode SceneMode();
// A mode with a walkable map: the open map, a town scene, the headquarters
// or the home grounds.
bool IsMapMode(TSceneMode Mode);
// A scene load or a map effect runs.
bool SceneBusy();
// No map-script event runs (or there is no event pack).
bool EventPackIdle();
// The own character's unconscious counter, 0 without one.
int32_t OwnUnconscious();
// A notice of the routing in the chat window (Utf8 is turned into GB).
void ShowRoutingNotice(const char* Utf8);

// Installs the game's steps on the window manager (entering the world
// stage); RemoveGameInput takes them off again (leaving it).
void InstallGameInput();
void RemoveGameInput();
