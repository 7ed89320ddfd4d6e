#pragma once
// The child rows of message 191 that hand lists and locations to the child
// records and actors: 82 (the children with their parents), 101 (the
// travelling children), 83 (a walker's next route) and 78 (a child gone).
class SubcodeTable;

namespace Social {
// Fills those rows of message 191's sub-code table over its placeholders.
void RegisterChildHandlers(SubcodeTable& Message191);
}  // namespace Social
