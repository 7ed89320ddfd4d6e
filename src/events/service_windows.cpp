/*
 * Gives the five shared window pointers their storage; each starts null, meaning no such window
 * exists.
 */
#include "events/service_windows.h"

std::unique_ptr<TGorp_Inlay> Gorp_Inlay;
std::unique_ptr<TGorp_LogoutStudy> Gorp_LogoutStudy;
std::unique_ptr<TDorv_Treasure> Dorv_Treasure;
std::unique_ptr<TGorp_SelBallForm> Gorp_SelBallForm;
std::unique_ptr<TGorp_BallForm> Gorp_BallForm;
