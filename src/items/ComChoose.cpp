#include "items/ComChoose.h"

std::unique_ptr<TMirt_ComChooseForm1> ComChooseForm1;
std::unique_ptr<TMirt_ComChooseForm2> ComChooseForm2;

