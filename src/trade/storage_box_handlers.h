#pragma once
// The boxes in the bank's windows: message 180's sub-codes 10-12 (the
// headquarters storage box) and 188's 79-81 (the treasure box), registered by
// the trade's receive handlers.
class ReceiveTable;

namespace Trade {
void RegisterStorageBoxHandlers(ReceiveTable& Table);
}
