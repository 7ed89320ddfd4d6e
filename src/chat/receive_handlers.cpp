// Receive handlers of chat, mail and notices. Not built yet: the notice
// family has its named placeholder.
#include <string>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mail.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Chat::RegisterHandlers(ReceiveTable& Table) {
  Table.Placeholder(93, "DispatchNoticeMessage");
  Table.Register(62, "HandleMailList", HandleMailList);
  Table.Register(70, "HandleMailLetter", HandleMailLetter);
  Table.Register(63, "HandleMailNotice", HandleMailNotice);
  Table.Register(152, "HandleOrganisationMail", HandleOrganisationMail);
  SubcodeTable& results = Table.Subcodes(26);
  results.Register(3, 5, "HandleResultMessage", HandleResultMessage);
  results.Register(7, 9, "HandleResultMessage", HandleResultMessage);
}
