#pragma once
// The sub-code tables of messages 181 and 184, filled by this folder's
// registration (Games::RegisterHandlers).
class SubcodeTable;

namespace Games {
void RegisterMessage181(SubcodeTable& Message181);
void RegisterMessage184(SubcodeTable& Message184);
// Message 184's board-game hall and chess table sub-codes (hall_messages.cpp).
void RegisterHallMessages(SubcodeTable& Message184);
}  // namespace Games
