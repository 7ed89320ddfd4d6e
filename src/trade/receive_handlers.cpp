// Receive handlers of trade, shops, stalls and the bank. Not built yet but the
// store prices (27): each code has its named placeholder.
#include <string>

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "chat/wb_noteform.h"
#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "trade/back_handle.h"
#include "trade/mall_messages.h"

namespace {

// Code 27: the open NPC shop's buying prices, one record [id:2]
// [durability:2][charges:1][price:4] per piece; the old marks go first.
void OnStorePrices(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  OwnRole->ClearStorePriceMarks();
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i)
    OwnRole->SetItemStorePrice(BodyWord(Body, 9 * i), BodyWord(Body, 9 * i + 2), BodyByte(Body, 9 * i + 4),
                               BodyInt32(Body, 9 * i + 5));
}

// Code 106: the tool-use answer; result 2 is a failure, which keeps the
// composition windows hidden until the next answer.
void OnCode106(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  ToolUseFailed = false;
  if (BodyByte(Body, 0) == 2) {
    ToolUseFailed = true;
    if (NoteForm) NoteForm->AddNotice(GB("使用工具失败"), 0);
  }
}

}  // namespace

void Trade::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& message93 = Table.Subcodes(93);
  // 93 1: the pick-up box reads on from the shared reader where it stands.
  SubcodeTable& pickUpBox = message93.Split(1, "RecvNoticeMessage");
  pickUpBox.Register(1, 1, "RunPickUpBox", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoticeStart(Body, 2);
    if (BackHandle) BackHandle->ReadList();
  });
  pickUpBox.Register(2, 2, "RunPickUpBox", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    Notice(GB("还未到刷新时间"));
  });
  pickUpBox.Register(3, 3, "RunPickUpBox", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    NoticeStart(Body, 2);
    if (BackHandle) BackHandle->ReadTakeResult();
  });
  SubcodeTable& mall = message93.Split(9, "RecvNoticeMessage");
  mall.Register(1, 1, "RecvCoinExchangeList", NoticeHandler(RecvCoinExchangeList, 2));
  mall.Register(2, 2, "RecvMallCatalogue", NoticeHandler(RecvMallCatalogue, 2));
  message93.Register(12, 12, "RecvCardRechargeResult", NoticeHandler(RecvCardRechargeResult, 1));

  Table.Register(27, "OnCode27", OnStorePrices);
  Table.Register(106, "OnCode106", OnCode106);
  for (int code : {9,   10,  31,  32,  33,  34,  35,  38,  39,  40,  52,
                   55,  56,  58,  60,  71,  72,  73,  74,  75,  76,  77,  100,
                   101, 102, 103, 105, 107, 108, 109, 136, 146, 178})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
}
