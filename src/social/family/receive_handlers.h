#pragma once
// The child rows of message 191: pregnancy and birth, naming and giving a
// child away, the child lists and locations, the own child's record, modes,
// work, equipment, bag and settings.
class SubcodeTable;

namespace Social {
// Registers those rows in message 191's sub-code table.
void RegisterChildHandlers(SubcodeTable& Message191);
}  // namespace Social
