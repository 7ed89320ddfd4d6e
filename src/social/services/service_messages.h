#pragma once
// Message 185, the answers of the NPC service requests: its sub-code table.
// Sub-codes 0-11 go to the carts with the sub-code byte, 41-44 to the event
// pack, the master and apprentice rows to family/teaching_messages, the safe
// box's code window and the porter (34, 37, 40) to the bank; the other
// service rows are handled here.
#include <cstdint>

class ReceiveTable;

namespace Social {
void RegisterServiceMessages(ReceiveTable& Table);
}  // namespace Social

// The answer to the confession question of the NPC dialogues (its tag the
// asking player's id): -1 sends nothing, else 31 B3 02, the answer byte
// (1 OK, 2 Cancel) and the id.
void OnConfessionAnswer(bool OK, int32_t Id);
