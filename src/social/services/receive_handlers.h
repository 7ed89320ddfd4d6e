#pragma once
// The receive handlers of the social services: the combined-technique
// partner messages, receive code 179 (RecvPartnerMessage).
#include <cstdint>

class ReceiveTable;

namespace Social {
void RegisterServiceHandlers(ReceiveTable& Table);
// The answer to a partner invitation: 0x90 sub-code 2 with the inviter and
// 1 (OK) or 2.
void OnPartnerInviteAnswer(bool OK);
}  // namespace Social
