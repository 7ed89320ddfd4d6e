// Character action and feature requests (single codes).
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendLoginReply74(uint8_t Value, const std::string& Payload) {
  Queue(Request::LoginReply74.Head() + static_cast<char>(Value) + Payload);
}

void Twb_MsgSender::SendSwitch76(uint8_t Value) {
  Queue(Request::Switch76.Head() + static_cast<char>(Value));
}

void Twb_MsgSender::SendMonthFeeConversion(uint8_t Step) {
  Queue(Request::MonthFeeConversion.Head() + static_cast<char>(Step));
}
