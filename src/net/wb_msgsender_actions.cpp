// Character action and feature requests (single codes).
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendLoginReply74(uint8_t Value, const std::string& Payload) {
  Queue("t" + std::string(1, static_cast<char>(Value)) + Payload);
}

void Twb_MsgSender::SendSwitch76(uint8_t Value) {
  Queue("v" + std::string(1, static_cast<char>(Value)));
}

void Twb_MsgSender::SendMonthFeeConversion(uint8_t Step) {
  Queue("\x7F" + std::string(1, static_cast<char>(Step)));
}
