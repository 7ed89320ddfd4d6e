// The requests the receive handlers of the world send: supply, ship, sect,
// tournament and practice requests and the jail list.
#include "net/wb_msgsender.h"

namespace {
std::string Sub(uint8_t Code, uint8_t SubCode) { return std::string{char(Code), char(SubCode)}; }
}  // namespace

void Twb_MsgSender::SendOptionSwitch(uint8_t Option, uint8_t Value) {
  Queue(std::string{'$', char(Option), char(Value)});
}

void Twb_MsgSender::SendProbeAnswer() { Queue(std::string{'a', '\x0F'}); }

void Twb_MsgSender::SendFamily9E27(uint8_t Choice) { Queue(Sub(0x9E, 0x27) + char(Choice)); }

void Twb_MsgSender::SendStartSkillPractice(const std::string& Payload) {
  Queue(Sub(0x9E, 0x31) + Payload);
}

void Twb_MsgSender::SendOwlCommand(uint8_t Value) { Queue(Sub(0x9E, 0x33) + char(Value)); }

void Twb_MsgSender::SendHireBookBoy(uint8_t Choice) { Queue(Sub(0x9E, 0x37) + char(Choice)); }

void Twb_MsgSender::SendStartBookPractice(const std::string& Payload) {
  Queue(Sub(0x9E, 0x59) + Payload);
}

void Twb_MsgSender::SendGoldStoveStart(uint16_t Item) {
  Queue(Sub(0xA0, 0x1D) + WordToLEBytes2(Item));
}

void Twb_MsgSender::SendFamily94(uint8_t SubCode, const std::string& Payload) {
  if (SubCode == 0 || SubCode > 0x17) return;
  Queue(Sub(0x94, SubCode) + Payload);
}

void Twb_MsgSender::SendTournamentCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Sub(0x9B, SubCode) + Payload);
}

void Twb_MsgSender::SendShipCommand(uint8_t SubCode, const std::string& Payload) {
  if (SubCode >= 1 && SubCode <= 70) Queue(Sub(0x9C, SubCode) + Payload);
  if (OnShipRequest) OnShipRequest();
}

void Twb_MsgSender::SendFactionCommand(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > 40) return;
  Queue(Sub(0xA1, SubCode) + Payload);
}

void Twb_MsgSender::RequestJailList(uint16_t Index) {
  Queue(Sub(0x8B, 0x01) + WordToLEBytes2(Index));
}

void Twb_MsgSender::SendServiceCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Sub(0x99, SubCode) + Payload);
}
