#include "skills/advanced/HighLevelSkill.h"

std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;
std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;
std::unique_ptr<TMirt_Work> MirtWork;
