// Requests of the password confirmation and the organisation answers.
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

void Twb_MsgSender::SendDeleteRole(uint8_t Value, const std::string& First,
                                   const std::string& Password, const std::string& Text) {
  Queue(std::string{'j', char(Value)} + ByteLenString(First) + ByteLenString(Password) + Text);
}

void Twb_MsgSender::SendActivityPasswordConfirm(const std::string& First,
                                                const std::string& Password) {
  Queue(std::string("\x98\x0D", 2) + ByteLenString(First) + ByteLenString(Password));
}

void Twb_MsgSender::SendServicePasswordConfirm(const std::string& First,
                                               const std::string& Password) {
  Queue(std::string("\x99\x13", 2) + ByteLenString(First) + ByteLenString(Password));
}

void Twb_MsgSender::SendStallCommand(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > 50) return;
  Queue(std::string{char(0xA0), char(SubCode)} + Payload);
}

void Twb_MsgSender::SendFamilyA3(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > 20) return;
  Queue(std::string{char(0xA3), char(SubCode)} + Payload);
}

void Twb_MsgSender::SendChildCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(std::string{char(0xA4), char(SubCode)} + Payload);
}

void Twb_MsgSender::SendListChoice(const std::string& RowBytes) { Queue(":" + RowBytes); }

void Twb_MsgSender::SendOrgCommand02(const std::string& Payload) {
  Queue(std::string("O\x02", 2) + Payload);
}

void Twb_MsgSender::SendOrgMerge(uint8_t SubCode, int32_t OrgId, const std::string& Text) {
  switch (SubCode) {
    case 0x04: Queue("O\x04" + Text); break;
    case 0x05: Queue("O\x05" + IntToLEBytes4(OrgId) + Text); break;
    case 0x06: Queue("O\x06" + IntToLEBytes4(OrgId)); break;
    default: break;
  }
}
