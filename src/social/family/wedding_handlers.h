#pragma once
// The wedding messages, receive code 174 (RecvWedding): bookings, gifts,
// invitations, proposals, marriage and divorce, the spouse's and partner's
// names and the introducer bonus.
class ReceiveTable;

namespace Social {
void RegisterWeddingHandlers(ReceiveTable& Table);
}  // namespace Social
