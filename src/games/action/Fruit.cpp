#include "games/action/Fruit.h"

std::unique_ptr<CFruit> Fruit;
