#pragma once
// The trade's sub-codes of messages 181 and 184 (the shell splits both):
// the auction search and its ranks, and the check-in code's entry.
class ReceiveTable;

namespace Trade {
void RegisterEventSubcodes(ReceiveTable& Table);
}  // namespace Trade
