#pragma once
// The world's tables and windows that the receive handlers of the world
// fill (the scene controller makes the world's managers): made when the world stage is entered, freed when it is
// left.
void CreateWorldState();
void FreeWorldState();
