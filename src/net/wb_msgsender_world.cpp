// The request the world's chat handler sends.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendProbeAnswer() { Queue(Request::ProbeAnswer.Head()); }
