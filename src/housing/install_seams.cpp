// What the housing answers in the game's seams: the headquarters cabinet's
// lock, which the cabinet's requests name.
#include "housing/KDraw.h"
#include "shell/game_seams.h"

void Housing::InstallSeams() {
  HeadquartersBoxLocked = [] { return HqLayout && HqLayout->BoxLocked; };
}
