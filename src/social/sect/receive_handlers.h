#pragma once
// The receive handlers of player-founded sects: the sect rows of message 191
// (sub-codes 1-8 and 10-51) and message 124, leaving a sect.
class ReceiveTable;

namespace Social {
// Fills the sect rows of 191 (which must already be split) and 124.
void RegisterSectHandlers(ReceiveTable& Table);
}  // namespace Social
