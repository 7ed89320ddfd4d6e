// The move to another server, confirmed with the password.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

void Twb_MsgSender::SendServerMove(const std::string& PasswordFields,
                                   const std::string& Address) {
  Queue(Request::ServerMove.Head() + PasswordFields + Address);
}
