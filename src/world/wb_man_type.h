#pragma once
// What most callers need of the characters on the map without the whole of
// wb_man.h: the classes' names, the manager's global and the own character.
#include <memory>

class Twb_Man;
class Twb_ManManager;

extern std::unique_ptr<Twb_ManManager> wb_Mans;

// The own player's character on the map; null before the world is entered
// and while the manager is absent.
Twb_Man* OwnMan();
