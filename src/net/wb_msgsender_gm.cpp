// The game-master requests (code 's').
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendGmCommand(int32_t Target, uint8_t Command) {
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + static_cast<char>(Command));
}
