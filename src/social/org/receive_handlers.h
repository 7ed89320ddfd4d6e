#pragma once
// The receive handlers of teams and organisations: messages 42-46, the rows
// of 47, 78-92, 133 and the rows of 173.
class ReceiveTable;

namespace Social {
// Fills the codes of teams and organisations; 47 and 173 must already be
// split (Social::RegisterHandlers splits them).
void RegisterOrgHandlers(ReceiveTable& Table);
}  // namespace Social
