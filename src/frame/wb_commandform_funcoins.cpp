// The fun-coin exchange menu: the server's prize table listed with the
// prices, the count asked within what the coins, the free places and the
// free load allow, and the exchange request.
#include <algorithm>
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "ui/wb_dialogs.h"

using namespace CommandMenu;

namespace {

constexpr int32_t MostPlaces = 400;
constexpr size_t RowBytes = 24;  // as long as the subtitle

const std::string& Subtitle() {
  static const std::string text = GB("奖品") + std::string(12, ' ') + GB("所需点数");
  return text;
}

// The name of a known item code; empty for a code the map does not know.
std::string KnownItemName(uint16_t Code) {
  int row = 0;
  const TItemRecord& record = GetItemRecord(Code, row);
  return row > 0 ? record.Name.Text() : std::string();
}

// The prize of a 1-based row; nullptr beyond the table.
const TExchangeItem* Prize(int32_t Row) {
  if (Row < 1 || Row > int32_t(ExchangeList.size())) return nullptr;
  return &ExchangeList[size_t(Row - 1)];
}

}  // namespace

std::string Twb_CommandForm::PrizeRowText(const std::string& Name, uint16_t Price) {
  const std::string price = std::to_string(Price);
  const size_t used = Name.size() + price.size();
  return Name + std::string(used < RowBytes ? RowBytes - used : 0, ' ') + price;
}

void Twb_CommandForm::ShowFunCoinExchange() {
  TDorv_Form* list = BeginList(250, 80, 263, 312, "lote02");
  if (!list) return;
  list->Title = GB("娱乐币兑换");
  list->TitleColor = 1397;
  list->LargeTitle = 1;
  list->TitleTop = 18;
  list->Header = Subtitle();
  list->HeaderLeft = 32;
  list->HeaderColor = 31;
  list->RowColor = 31;
  list->RowLeft = 32;
  list->CloseOnChoose = 1;
  for (const TExchangeItem& prize : ExchangeList)
    list->AddLine(PrizeRowText(KnownItemName(prize.Code), prize.Price));
  Twb_CommandForm* menu = this;
  list->OnChoose = [menu](int32_t Row) {
    if (CommandForm.get() == menu) menu->OnPrizeChosen(Row);
  };
  list->ShowList(2);
  list->SetLineHeight(21);
}

void Twb_CommandForm::OnPrizeChosen(int32_t Row) {
  const TExchangeItem* prize = Prize(Row);
  if (!prize || !OwnRole) return;
  const uint32_t coins = OwnRole->FFunCoins;
  if (coins < prize->Price) return Notice("兑换点数不足");
  // A price of 0 sets no limit of its own.
  int64_t most = prize->Price > 0 ? int64_t(coins / prize->Price) : INT64_MAX;
  const int64_t places = MostPlaces - OwnRole->CountUsedSlots(0);
  most = std::min(most, places);
  int64_t load = INT64_MAX;
  int row = 0;
  const uint8_t weight = GetItemRecord(prize->Code, row).Weight;
  if (row > 0 && weight > 0) load = (int64_t(OwnRole->GetMaxLoad()) - OwnRole->GetLoad()) / weight;
  most = std::min(most, load);
  if (places <= 0 || load <= 0) return Notice("空间或负重不足");
  most = std::min<int64_t>(most, 0xFFFF);
  if (!TextInputForm) return;
  TextInputForm->ShowRangedNumberInput(
      Row, GB("请输入要兑换的数量1..") + std::to_string(most), 0, int32_t(most),
      [this](bool OK, int32_t Number, int32_t R) { OnPrizeCountAnswer(OK, Number, R); },
      TDialogOwner(*this));
}

void Twb_CommandForm::OnPrizeCountAnswer(bool OK, int32_t Number, int32_t Row) {
  if (!OK || ExchangeList.empty()) return;
  const TExchangeItem* prize = Prize(Row);
  if (Number <= 0 || Number > 0xFFFF || !prize) return Notice("物品信息有误");
  if (!OwnRole || int64_t(Number) * prize->Price > int64_t(OwnRole->FFunCoins))
    return Notice("兑换点数不足");
  int itemRow = 0;
  GetItemRecord(prize->Code, itemRow);
  if (itemRow <= 0) return Notice("物品信息有误");
  if (MsgSender) MsgSender->SendFunCoinExchange(uint16_t(Row), uint16_t(Number));
}
