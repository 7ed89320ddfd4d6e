// Requests of the password confirmation and the organisation answers.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

void Twb_MsgSender::SendDeleteRole(uint8_t Value, const std::string& First,
                                   const std::string& Password, const std::string& Text) {
  Queue(Request::DeleteRole.Head() + char(Value) + ByteLenString(First) + ByteLenString(Password) + Text);
}

void Twb_MsgSender::SendActivityPasswordConfirm(const std::string& First,
                                                const std::string& Password) {
  Queue(Request::ActivityPasswordConfirm.Head() + ByteLenString(First) + ByteLenString(Password));
}

void Twb_MsgSender::SendServicePasswordConfirm(const std::string& First,
                                               const std::string& Password) {
  Queue(Request::ServicePasswordConfirm.Head() + ByteLenString(First) + ByteLenString(Password));
}

void Twb_MsgSender::SendServerMove(const std::string& PasswordFields,
                                   const std::string& Address) {
  Queue(Request::ServerMove.Head() + PasswordFields + Address);
}

void Twb_MsgSender::SendStallCommand(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > 50) return;
  Queue(Request::StallCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendFamilyA3(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > 20) return;
  Queue(Request::FamilyA3.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendChildCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::ChildCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendOrgCommand02(const std::string& Payload) {
  Queue(Request::OrgCommand02.Head() + Payload);
}

void Twb_MsgSender::SendOrgMerge(uint8_t SubCode, int32_t OrgId, const std::string& Text) {
  switch (SubCode) {
    case Request::OrgMergeByName.SubCode: Queue(Request::OrgMergeByName.Head() + Text); break;
    case Request::OrgMergeWithPassword.SubCode:
      Queue(Request::OrgMergeWithPassword.Head() + IntToLEBytes4(OrgId) + Text);
      break;
    case Request::OrgMergeById.SubCode: Queue(Request::OrgMergeById.Head() + IntToLEBytes4(OrgId)); break;
    default: break;
  }
}
