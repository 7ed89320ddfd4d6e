#pragma once
// What every game object of the scene's mini-game mode may call on the scene.

// Asks the scene to end the running mini-game; the scene ends it at its next
// tick, so no game object is freed while one of its own operations runs.
void AskMiniGameEnd();
