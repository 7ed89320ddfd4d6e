// Receive handlers of trade, shops, stalls and the bank: the NPC shop's
// goods, prices and results (9, 10, 27, 52); the bank registers its own
// (38, 39, 40, 136).
#include <string>

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "chat/wb_noteform.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/talk_form.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "trade/auction.h"
#include "trade/bank.h"
#include "trade/bonus.h"
#include "trade/event_subcodes.h"
#include "trade/jobs.h"
#include "trade/mall_messages.h"
#include "trade/playertrade.h"
#include "trade/shop.h"
#include "trade/stall_messages.h"
#include "trade/stall_windows.h"
#include "trade/storage_box_handlers.h"
#include "ui/wb_menu_type.h"

namespace {

// The refusal of a shop's trade while its prices change.
constexpr const char* PricesChanging = "物价更改中,无法交易";

// Code 9: the goods of the shop just asked for, or a refusal (first byte 1
// or 2). The goods follow the first byte as [id:2][durability:2][price:4];
// a negative price ends the list.
void OnShopGoods(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t lead = BodyByte(Body, 0);
  if (lead == 1) return Notice(GB(PricesChanging));
  if (lead == 2) return Notice(GB("善恶度不符,无法交易"));
  if (!MirtStore) return;
  const size_t n = BodyRecords(Body, 1, 8);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 1 + 8 * i;
    const int32_t price = BodyInt32(Body, at + 4);
    if (price < 0 || MirtStore->FGoodsCount >= TMirt_Store::MaxGoods) return;
    MirtStore->AddGoods(BodyWord(Body, at), BodyWord(Body, at + 2), price);
  }
}

// Code 27: the open NPC shop's buying prices, one record [id:2]
// [durability:2][charges:1][price:4] per piece; the old marks go first and
// a negative price ends the list. The first list of a shop opens its window.
void OnShopPrices(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  OwnRole->ClearStorePriceMarks();
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    const int32_t price = BodyInt32(Body, 9 * i + 5);
    if (price < 0) break;
    OwnRole->SetItemStorePrice(BodyWord(Body, 9 * i), BodyWord(Body, 9 * i + 2), BodyByte(Body, 9 * i + 4), price);
  }
  // Without a shop there are no goods to lay a window out with: the bag's
  // marks are all that changes.
  if (!MirtStore) return;
  if (!MirtStoreForm && MenuHandler) {
    MirtStoreForm = std::make_unique<TMirt_Store_Form>();
    MenuHandler->AddForm(MirtStoreForm.get());
    MirtStoreForm->SetVisible(true);
    MenuHandler->FocusControl(MirtStoreForm.get());
    MenuHandler->SetModal(true, MirtStoreForm.get());
  }
  if (MsgSender) MsgSender->SendOptionSwitch(TMirt_Store::TradingOption, TMirt_Store::TradingBusy);
  MirtStore->FPricesReady = true;
}

// Code 10: the purchase's result, [status:1][id:2][durability:2][money:4]
// per piece; a bought piece comes with its full charges. The prices are
// asked for again.
void OnShopBuyResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 9 * i;
    const uint8_t status = BodyByte(Body, at);
    if (status == 2) {
      Notice(GB(PricesChanging));
    } else if (status == 3) {
      Notice(GB("钱不够"));
    } else if (OwnRole) {
      const uint16_t id = BodyWord(Body, at + 1);
      OwnRole->AddItem(id, BodyWord(Body, at + 3), ItemRow(id).FullCharges, 0);
      // A negative amount is no money: the old one stays.
      if (const int32_t money = BodyInt32(Body, at + 5); money >= 0) OwnRole->FMoney = uint32_t(money);
    }
  }
  if (!MirtStore) return;
  MirtStore->FReady = 1;
  MirtStore->ClearBuyList();
  if (MsgSender) MsgSender->SendShopCancel();
  if (MirtStoreForm) MirtStoreForm->UpdateBagRows();
}

// Code 52: the sale's result, [status:1][id:2][durability:2][charges:1]
// [money:4] per piece; the sold pieces were chosen (state 16). The purchase
// of the buy list follows.
void OnShopSellResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  bool pricesChanged = false;
  const size_t n = BodyRecords(Body, 0, 10);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 10 * i;
    const uint8_t status = BodyByte(Body, at);
    if (status == 2) {
      Notice(GB(PricesChanging));
      pricesChanged = true;
    } else if (status == 3) {
      Notice(GB("东西不足,无法交易"));
    } else if (OwnRole && OwnRole->RemoveItem(BodyWord(Body, at + 1), BodyWord(Body, at + 3),
                                             BodyByte(Body, at + 5), TMirt_Store::ChosenMark)) {
      if (const int32_t money = BodyInt32(Body, at + 6); money >= 0) OwnRole->FMoney = uint32_t(money);
    }
  }
  if (pricesChanged && MsgSender) MsgSender->SendShopCancel();
  if (!MirtStore) return;
  MirtStore->FReady = 1;
  MirtStore->ClearSellList();
  MirtStore->SendBuyList();
}

// Message 26, the answers about the escort agency's and the post office's
// jobs (11-22) and the shop's refused purchase (39). Each notice comes
// after the state the answer changes.
constexpr size_t JobGoodsBodySize = 7;  // 14: charges, item code, durability, count

void HideJobDialogue() {
  if (!TalkForm) return;
  TalkForm->SetVisible(false);
  if (MenuHandler) MenuHandler->SetModal(false, TalkForm.get());
}

// The escort agency's handler is done with its job.
void CloseEscortJob() { VW_BodyGaurdHandle.reset(); }

const char* JobResultText(uint8_t Sub) {
  switch (Sub) {
    case 11: return "您送错地方了";
    case 12: return "无法领取";
    case 14: return "托镖成功";
    case 15: return "托镖失败,对方镖物满";
    case 16: return "您没有任何物品";
    case 17: return "托镖失败,您的钱不够";
    case 18: return "托镖失败,没有这个玩家";
    case 19: return "托镖失败,Server储存槽已满";
    case 20: return "您的身上已经有打工物品";
    case 21: return "您送错镖局了";
    case 22: return "您的押金不够喔";
    default: return nullptr;
  }
}

void OnJobResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  switch (sub) {
    case 11:
      // Both jobs may be open; the escort is the one the answer is about.
      HideJobDialogue();
      if (VW_BodyGaurdHandle)
        VW_BodyGaurdHandle.reset();
      else
        VW_PostOfficeHandle.reset();
      break;
    case 12: case 20: case 21: CloseEscortJob(); break;
    case 14:
      if (Body.size() < JobGoodsBodySize) return;
      if (OwnRole)
        OwnRole->RemoveItems(BodyWord(Body, 2), BodyWord(Body, 4), BodyByte(Body, 1), 0, BodyByte(Body, 6));
      break;
    case 15:
      if (TalkForm && TalkForm->FVisible) HideJobDialogue();
      CloseEscortJob();
      break;
    default:  // 16-19, 22
      HideJobDialogue();
      CloseEscortJob();
      break;
  }
  if (const char* text = JobResultText(sub)) Notice(GB(text), 0);
}

void OnShopRefusedResult(Twb_StageCtrl&, uint8_t, const std::string&) {
  // The refused purchase brings no price list: the shop may be closed
  // again.
  if (MirtStore) {
    MirtStore->FReady = 1;
    MirtStore->FPricesReady = true;
  }
  if (OwnRole && OwnRole->FAutoWorkMode == 1) OwnRole->ContinueAutoWork(false);
  Notice(GB("空间或负重不足"), 0);
}

}  // namespace

void Trade::RegisterHandlers(ReceiveTable& Table) {
  // The house and horse messages and the furniture ask the player trade
  // through the trade state.
  InstallTradeState();
  RegisterStorageBoxHandlers(Table);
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

  Table.Register(9, "OnShopGoods", OnShopGoods);
  Table.Register(10, "OnShopBuyResult", OnShopBuyResult);
  Table.Register(27, "OnShopPrices", OnShopPrices);
  Table.Register(52, "OnShopSellResult", OnShopSellResult);
  Table.Register(31, "OnTradeRequest", OnTradeRequest);
  Table.Register(32, "OnTradeItemMessage", OnTradeItemMessage);
  Table.Register(33, "OnTradeMoney", OnTradeMoney);
  Table.Register(34, "OnTradeDone", OnTradeDone);
  Table.Register(35, "OnTradeEvent", OnTradeEvent);
  RegisterBankHandlers(Table);
  RegisterIntroducerHandlers(Table);
  RegisterEventSubcodes(Table);
  Table.Register(55, "OnSellsChannel", OnSellsChannel);
  Table.Register(56, "OnSellsResult", OnSellsResult);
  Table.Register(58, "OnSellsBid", OnSellsBid);
  Table.Register(60, "OnSellsCounter", OnSellsCounter);
  Table.Register(71, "OnWorkItemGot", OnWorkItemGot);
  Table.Register(72, "OnJobReward", OnJobReward);
  Table.Register(73, "OnEscortGoodsList", OnEscortGoodsList);
  Table.Register(74, "OnEscortConsigned", OnEscortConsigned);
  Table.Register(75, "OnEscortGoodsTaken", OnEscortGoodsTaken);
  Table.Register(76, "OnJobItemGot", OnJobItemGot);
  Table.Register(77, "OnJobList", OnJobList);
  Table.Register(107, "OnJobFailed", OnJobFailed);
  Table.Register(100, "OnGatherResult", OnGatherResult);
  Table.Register(101, "OnWorkFlagValues", OnWorkFlagValues);
  Table.Register(102, "OnPlantResult", OnPlantResult);
  Table.Register(103, "OnAreaStates", OnAreaStates);
  Table.Register(105, "OnToolWear", OnToolWear);
  Table.Register(106, "OnToolUseResult", OnToolUseResult);
  Table.Register(108, "OnAreaTimers", OnAreaTimers);
  Table.Register(109, "OnWorkFlags", OnWorkFlags);
  Table.Register(146, "OnCardTopUpResult", OnCardTopUpResult);
  Table.Register(178, "OnAlmsResult", OnAlmsResult);
  // The card market's rows of 169 (the contests split it).
  SubcodeTable& message169 = Table.Subcodes(169);
  message169.Register(CardOffersSubCode, CardOffersSubCode, "OnCardOffers", OnCardOffers);
  message169.Register(CardSaleSubCode, CardPurchaseSubCode, "OnCardResult", OnCardResult);
  // The stalls' rows of 189 (the shell splits it).
  SubcodeTable& message189 = Table.Subcodes(189);
  message189.Register(21, 33, "HandleMsg189PortableStall", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleMsg189PortableStall(Stage, Body);
  });
  message189.Register(41, 58, "HandleMsg189RentalStall", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    HandleMsg189RentalStall(Stage, Body);
  });
  // The jobs' and the shop's rows of 26 (the shell splits it).
  SubcodeTable& results = Table.Subcodes(26);
  results.Register(11, 12, "OnJobResult", OnJobResult);
  results.Register(14, 22, "OnJobResult", OnJobResult);
  results.Register(39, 39, "OnShopRefusedResult", OnShopRefusedResult);
}
