// Receive handlers of chat, mail and notices.
#include <string>

#include "chat/important_mes.h"
#include "chat/mirt_editmailform.h"
#include "chat/notice_message.h"
#include "chat/top_ten_boards.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void Chat::RegisterHandlers(ReceiveTable& Table) {
  RegisterFamily190(Table.Subcodes(190));
  // Message 93: chat splits it; the owners of the other sub-codes register
  // theirs (the two-byte ones in a second-level table they split).
  SubcodeTable& message93 = Table.Split(93, "DispatchNoticeMessage");
  message93.Split(3, "RecvNoticeMessage")
      .Register(2, 2, "RecvMoveRefused", NoticeHandler(RecvMoveRefused, 2));
  message93.Register(5, 5, "RecvTableNotice", NoticeHandler(RecvTableNotice, 1));
  message93.Register(7, 7, "RecvTableSystemMessage", NoticeHandler(RecvTableSystemMessage, 1));
  message93.Split(10, "RecvNoticeMessage")
      .Register(1, 1, "RecvSparInvite", NoticeHandler(RecvSparInvite, 2));
  Table.Register(57, "OnCode57",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { RecvTopTenList(Body); });
  // 188 'B': the important-notice strip's new standing text, all the rest.
  Table.Subcodes(188).Register('B', 'B', "ShowImportantText",
                               [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
                                 if (ImportantMes) ImportantMes->ShowImportantText(BodyRest(Body, 1));
                               });
}
