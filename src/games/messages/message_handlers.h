#pragma once
// The sub-code tables of messages 181 and 184 and the handlers of 116, 125
// and 177, filled by this folder's registration (Games::RegisterHandlers).
class ReceiveTable;
class SubcodeTable;

namespace Games {
void RegisterMessage181(SubcodeTable& Message181);
void RegisterMessage184(SubcodeTable& Message184);
void RegisterEventResults(ReceiveTable& Table);
// Message 184's board-game hall and chess table sub-codes (hall_messages.cpp).
void RegisterHallMessages(SubcodeTable& Message184);
}  // namespace Games
