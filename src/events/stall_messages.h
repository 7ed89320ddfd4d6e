#pragma once
// The handlers of message 189 for the placed objects of other systems: the
// work areas (sub-code 2) and the stall places (sub-codes 26 and 27, 46 and
// 47). Body is the message after its code, the sub-code first. Readers of
// the server's bytes: a negative id, a style outside 1-10, more than five
// advert lines or a record cut short ends the message.
#include <string>

class Twb_StageCtrl;

void HandleWorkServiceMessage(Twb_StageCtrl& Stage, const std::string& Body);
void HandleStallMessage(Twb_StageCtrl& Stage, const std::string& Body);
void HandleStallListMessage(Twb_StageCtrl& Stage, const std::string& Body);
// The own stall's messages: the B stall's sub-codes 21-25, 28, 29, 31-33
// and the K stall's 41-45, 48, 49, 51-54 and 56 (stall_messages.cpp).
void HandleMsg189PortableStall(Twb_StageCtrl& Stage, const std::string& Body);
void HandleMsg189RentalStall(Twb_StageCtrl& Stage, const std::string& Body);
