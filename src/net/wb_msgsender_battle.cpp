// The battle commands that go out as requests of other families.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {
std::string Byte(uint8_t Value) { return std::string(1, char(Value)); }
}  // namespace

void Twb_MsgSender::SendPeaceMode(uint8_t Mode) { Queue(Request::PeaceMode.Head() + Byte(Mode)); }

void Twb_MsgSender::SendSpecialRangeCommand(uint8_t Command) {
  Queue(Request::SpecialRangeCommand.Head() + Byte(Command));
}

void Twb_MsgSender::SendSpecialWeaponCommand(uint8_t Command) {
  Queue(Request::SpecialWeaponCommand.Head() + Byte(Command));
}

void Twb_MsgSender::SendSiegeRam(uint8_t X, uint8_t Y) {
  Queue(Request::SiegeRam.Head() + Byte(X) + Byte(Y));
}

void Twb_MsgSender::SendSiegeBomb() { Queue(Request::SiegeBomb.Head()); }

void Twb_MsgSender::SendCampaignEscape() { Queue(Request::CampaignEscape.Head()); }
