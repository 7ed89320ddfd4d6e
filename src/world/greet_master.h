#pragma once
// The greeting of the own character's master when the own man meets him on
// the map: once, until the command menu's greeting flag is cleared.

// The own man plays emote 27 toward his master, the emote request goes out
// with the men in view, and the command menu's greeting flag is set.
void GreetMaster();
