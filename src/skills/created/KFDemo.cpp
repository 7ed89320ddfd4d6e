#include "skills/created/KFDemo.h"

std::unique_ptr<TZOV_KFDemo> KFDemo;
std::unique_ptr<TDorv_BuildLight> BuildLight;
