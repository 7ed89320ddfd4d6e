#pragma once
// The game's side of the seams the lower floors declare: the transport's
// pacing answer, the request builder's game effects, the picture cache's
// extra pictures, the item store's rows and the toolkit's game windows. The
// program installs them once at start (InitGameUnit); tests that run game
// code over the lower floors install them the same way. Installing again
// changes nothing.
void InstallGameSeams();

class TCursorGame;
// The game's side of the mouse cursor (game_seams_cursor.cpp).
TCursorGame& GameCursorSeam();

class THotKeyGame;
// The game's side of the global hot keys (wb_stage_hotkeys.cpp).
THotKeyGame& GameHotKeySeam();
