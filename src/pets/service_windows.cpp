#include "pets/service_windows.h"

std::unique_ptr<Ttul_PetForm> PetForm;
std::unique_ptr<Ttul_PetStoreForm> Tul_PetStoreForm;
std::unique_ptr<Tpelk_SelSkillForm> Pelk_SelSkillForm;
std::unique_ptr<TGorp_SharkMenu> Gorp_SharkMenu;
std::unique_ptr<TGorp_SharkRaceMenu> Gorp_SharkRaceMenu;
std::unique_ptr<TB_DevilForm> B_DevilForm;
std::unique_ptr<TZov_God_Angel> Zov_God_Angel;
