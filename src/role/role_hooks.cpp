/*
 * Gives the hooks defaults that do nothing or answer false, so they can be called before a feature
 * installs its own.
 */
#include "role/role_hooks.h"

int32_t AssistantEnabled = 0;
uint16_t PaymentOptions = 0;
void (*EnterSwitchesRead)() = [] {};
bool (*PetLifeSkillWindowMade)() = [] { return false; };
void (*StallEntryChanged)(const TStallEntry&, bool, bool) = [](const TStallEntry&, bool, bool) {};
