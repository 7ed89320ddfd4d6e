#pragma once
// The receive handlers of the social services: the results of message 26,
// the mail messages 62, 63, 70 and the short-message results of 151.
class ReceiveTable;

namespace Social {
// Fills 26 and 151's rows 1-10 (both split by the shell) and registers 62,
// 63 and 70.
void RegisterServiceHandlers(ReceiveTable& Table);
}  // namespace Social
