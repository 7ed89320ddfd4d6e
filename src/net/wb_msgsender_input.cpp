// The requests the window manager's input routing sends.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendMatchServerNpc() { Queue(Request::MatchServerNpc.Head()); }

void Twb_MsgSender::SendRaceMarkerPress() { Queue(Request::RaceMarkerPress.Head()); }
