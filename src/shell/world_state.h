#pragma once
// The world's directories, tables and windows that the receive handlers of
// the world fill: made when the world stage is entered, freed when it is
// left.
void CreateWorldState();
void FreeWorldState();
