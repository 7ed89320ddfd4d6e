#pragma once
// The master and apprentice messages: the rows of message 185 that carry
// teaching lists, introductions, offers and requests with their answers,
// warning letters, expulsion, the own master and apprentices, learning
// conditions, strengths of self-created arts, sect traits, study steps and
// the sect member lists; and messages 119 (items from the master) and 145
// (a mentor recommended).
class ReceiveTable;
class SubcodeTable;

namespace Social {
// Registers the master and apprentice rows (12-28, 30, 46, 47) of message
// 185's table.
void RegisterMasterRows(SubcodeTable& Services);
// Registers messages 119 and 145.
void RegisterMasterMessages(ReceiveTable& Table);
}  // namespace Social
