#include "games/action/Fim_FastBlade.h"

std::unique_ptr<TFim_FastBlade> FastBlade;
