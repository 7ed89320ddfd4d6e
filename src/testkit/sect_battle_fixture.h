#pragma once
// The sect battle's window open or closed, for the core's tests of what it
// refuses while the battle is on.

void OpenSectBattleWindow();
void CloseSectBattleWindow();
