#include "social/services/receive_handlers.h"

#include "shell/receive_table.h"
#include "social/services/mail_notices.h"
#include "social/services/result_messages.h"

void Social::RegisterServiceHandlers(ReceiveTable& Table) {
  Table.Register(62, "RecvMailList", RecvMailList);
  Table.Register(63, "RecvMailNotice", RecvMailNotice);
  Table.Register(70, "RecvMailLetter", RecvMailLetter);
  Table.Subcodes(151).Register(1, 10, "RecvShortMessage", RecvShortMessage);
  Table.Subcodes(26).Register(0, 255, "RecvResult", RecvResult);
}
