#pragma once
// Gives the toolkit's lists what they show of the game: the suggestion
// sources of the text input, the shared list window and what the list
// pop-ups read. Called once with the core windows.
void InstallListSources();
