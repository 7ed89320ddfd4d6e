#pragma once
// The mini-game kinds 0-64 as the scene's mini-game mode plays them: for each
// kind, how its game objects are made into their slots, stepped, painted,
// fed with the mouse and the keys, and freed. The scene keeps the order of
// its own steps (entering and leaving the mode, the end's evaluation) and
// reaches every game through this table alone.
#include <cstdint>

#include "scene/scene_modes.h"

// The row of Kind; an empty row for a kind without a game.
const TMiniGameKind& MiniGameKindOf(int32_t Kind);

// The highest kind a game exists for.
constexpr int32_t LastMiniGameKind = 64;
