#pragma once
// The receive handlers of the social services: the combined-technique
// partner messages (179, RecvPartnerMessage), the results of message 26,
// the mail messages 62, 63, 70 and the short-message results of 151.
#include <cstdint>

class ReceiveTable;

namespace Social {
// Registers 179, 62, 63 and 70, and fills 26 and 151's rows 1-10 (both
// split by the shell).
void RegisterServiceHandlers(ReceiveTable& Table);
// The answer to a partner invitation: 0x90 sub-code 2 with the inviter and
// 1 (OK) or 2.
void OnPartnerInviteAnswer(bool OK);
}  // namespace Social
