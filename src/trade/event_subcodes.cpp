// The trade's sub-codes of messages 181 and 184: where an auction item
// asked for is sold, the paid search, the ranks of the own auction items
// and the bonus window's check-in code.
#include "trade/event_subcodes.h"

#include <string>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "trade/auction.h"
#include "trade/bonus.h"
#include "ui/form_slot.h"

namespace {

// 181 sub-code 26: [channel 1-10][item name]: where the item asked for is
// sold.
void OnAuctionFound(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  static const char* const Channels[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  const uint8_t channel = BodyByte(Body, 1);
  if (channel < 1 || channel > 10) return;
  ChatLine(GB("拍卖讯息：你所查询的「") + BodyRest(Body, 2) + GB("」物品，目前在第") + GB(Channels[channel - 1]) +
               GB("频道拍卖"),
           14);
}

// 181 sub-code 27: [result][money]: the auction search was set and paid
// for.
void OnAuctionSearchSet(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 1) != 1) return Notice("设定查询拍卖物品失败");
  constexpr uint8_t MoneyAttribute = 60;
  const int32_t money = BodyInt32(Body, 2);
  if (OwnRole) OwnRole->UpdateAttribute(MoneyAttribute, money);
  Notice("设定查询拍卖物品成功，等候系统佳音");
}

// 184 sub-code 13: the check-in code's entry; a second one while the
// window is open is dropped.
void OnCheckInCode(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Dorv_Bonus) return;
  constexpr int32_t CheckInMode = 3;
  MadeAndRegistered(Dorv_Bonus).Open(CheckInMode, BodyRest(Body, 1));
}

}  // namespace

void Trade::RegisterEventSubcodes(ReceiveTable& Table) {
  SubcodeTable& message181 = Table.Subcodes(181);
  message181.Register(26, 26, "HandleSocialEventMessage", OnAuctionFound);
  message181.Register(27, 27, "HandleSocialEventMessage", OnAuctionSearchSet);
  // The ranks of the own auction items in the channel queues.
  message181.Register(32, 32, "OnLuckGameMessage",
                      [](Twb_StageCtrl&, uint8_t, const std::string& Body) { ReadMyItemRanks(Body, 1); });
  Table.Subcodes(184).Register(13, 13, "TDorv_Bonus.Open", OnCheckInCode);
}
