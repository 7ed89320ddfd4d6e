#pragma once
// The stall messages of family 189: the portable stall's sub-codes 21-33
// and the rental stall's 41-58 (the rental sub-code is the portable one
// plus 20 where both exist): the own stall's store, prices, lines and
// purchases, the stalls of other characters placed on the map (26, 46) and
// taken away (27, 47), a sold ware leaving the ground (30, 50) and the
// rental values of the control panel. Body is the message after its code,
// the sub-code first. A record cut short, a stall kind outside 1-10, a line
// number outside 1-5 or more than five lines ends the message; what came
// before stays.
#include <string>

class Twb_StageCtrl;

void HandleMsg189PortableStall(Twb_StageCtrl& Stage, const std::string& Body);
void HandleMsg189RentalStall(Twb_StageCtrl& Stage, const std::string& Body);
