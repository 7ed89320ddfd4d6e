#include "chat/gift_windows.h"

std::unique_ptr<Ttul_GiveFlowerForm> GiveFlowerForm;
std::unique_ptr<Ttul_AirLightForm> AirLightForm;
