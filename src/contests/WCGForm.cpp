/*
 * Defines three global owning window pointers, each null until a window is assigned.
 */
#include "contests/WCGForm.h"

std::unique_ptr<Tzov_Warkind_19_Form> Warkind19Form;
std::unique_ptr<TZov_WCGSelParty> WCGSelParty;
std::unique_ptr<TZov_WCGForm> WCGForm;
