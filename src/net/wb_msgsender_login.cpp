// Login, chat and movement requests.
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendChannelSwitches(const std::string& Pairs) { Queue("*" + Pairs); }

void Twb_MsgSender::SendOptionSwitches(const std::string& Pairs) { Queue("$" + Pairs); }
