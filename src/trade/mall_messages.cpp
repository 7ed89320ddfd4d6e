/*
 * Handles three server answers by parsing the body and passing the result to a window. The
 * exchange list and the catalogue are parsed by the role's FSyncInfo, the recharge result through
 * NetReader. A catalogue also makes the mall window on first need and opens it.
 */
#include "trade/mall_messages.h"

#include "chat/notice_message.h"
#include "frame/wb_commandform.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/role_sync_info.h"
#include "trade/mall.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

void RecvCoinExchangeList(const std::string& Rest) {
  if (OwnRole) OwnRole->FSyncInfo.ReadExchangeList(Rest);
  if (CommandForm) CommandForm->ShowFunCoinExchange();
}

void RecvMallCatalogue(const std::string& Rest) {
  if (OwnRole) OwnRole->FSyncInfo.ReadMallCatalogue(Rest);
  if (!Gorp_store) {
    Gorp_store = std::make_unique<TGorp_store>();
    if (MenuHandler) MenuHandler->AddForm(Gorp_store.get());
  }
  // Every catalogue builds the page tables, also for a window an opener
  // made before the first catalogue came.
  Gorp_store->PrepareCatalogue();
  // Comes after the page tables, since opening picks the bulletin page from them.
  Gorp_store->Open();
}

void RecvCardRechargeResult(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t result = NetReader.ReadByte();
  const uint32_t points = NetReader.ReadLongWord();
  const std::string card = NetReader.ReadString();
  static const char* const Texts[9] = {
      nullptr, "卡片资料错误，请重新输入", "卡号或密码错误", "卡已使用过", "卡片资料错误，请重新输入",
      "充值失败", "非指定卡号", "卡号类别错误", "操作太快"};
  std::string text;
  // Codes 1 to 8 index Texts; from 9 on nothing is shown.
  if (result == 0)
    text = FormatNoticeNumber("卡片<%s>充值完成！共充值了%lld点", card, points);
  else if (result < 9)
    text = GB(Texts[result]);
  else
    return;
  if (MessageForm) MessageForm->ShowText(text);
}
