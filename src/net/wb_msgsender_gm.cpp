// The game-master requests (code 's').
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendGmCommand(int32_t Target, uint8_t Command) {
  Queue(std::string(1, 's') + IntToLEBytes4(Target) + static_cast<char>(Command));
}
