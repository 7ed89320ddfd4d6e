// The consignment auction's handler and its messages: the picture of the
// four channels, the selection of the pieces to put up with their checks,
// the bid and price answers, the results applied to the bags and money.
#include "trade/auction.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "items/item_transfer.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"
#include "world/wb_player.h"

std::unique_ptr<TVW_SellsHandle> VW_SellsHandle;

namespace {

// An item-table row past the table ends a message.
constexpr uint16_t LastItemRow = 30000;

// The item-table name of Code; a row beyond the table is a range error,
// which ends the message being handled.
std::string AuctionItemName(uint16_t Code) {
  // Row 30000 still passes, 30001 throws.
  if (GetItemRow(Code) > LastItemRow) throw ERangeError("item row");
  return ItemName(Code);
}

// A non-negative int32 of a message; a negative one ends the message.
int32_t AuctionAmount(const std::string& Body, size_t Offset) {
  const int32_t value = BodyInt32(Body, Offset);
  if (value < 0) throw ERangeError("negative amount");
  return value;
}

// Channel numbers in messages run from 1 to 4 and index Channels directly. The handler's own
// Channel counts from 0, which is why its methods add 1.
uint8_t AuctionChannel(const std::string& Body, size_t Offset) {
  const uint8_t channel = BodyByte(Body, Offset);
  if (channel < 1 || channel > 4) throw ERangeError("auction channel");
  return channel;
}

// The player-directory name of Id, empty when the directory lacks it.
bool DirectoryName(int32_t Id, std::string& Name) {
  // Name is written only on success; on false the caller's string keeps what it held.
  if (!PlayerManager) return false;
  const int index = PlayerManager->IndexOf(Id);
  const Twb_Player* player = index >= 0 ? PlayerManager->GetPlayer(index) : nullptr;
  if (!player) return false;
  Name = player->GetName();
  return true;
}

// The auction window takes the modal state back.
void AuctionModalAgain() {
  if (VW_SellsMainForm) VW_SellsMainForm->ShowModal();
}

}  // namespace

// --- Handler -------------------------------------------------------------------------

TVW_SellsHandle::TVW_SellsHandle() : FLife(TDialogOwner::Token()) {
  // The server is asked for the auction as soon as the handler is made, and the window is shown
  // without waiting for the answer.
  if (MsgSender) MsgSender->SendAuctionOpen();
  ClearSelection();
  SelectedCount = 0;
  VW_SellsMainForm = std::make_unique<TVW_SellsMainForm>();
  if (MenuHandler) MenuHandler->AddForm(VW_SellsMainForm.get());
  VW_SellsMainForm->ShowModal();
  // The channels' auction item cells stand on their own, drawn by the
  // auction window last.
  for (int32_t i = 0; i < 4; ++i) {
    auto* cell = new TVW_SellsItemImage(nullptr, 2, i, 0);
    // The cells stand 167 apart: their left edges are 168, 335, 502 and 669.
    cell->SetBounds(168 + 167 * i, 98, 36, 36);
    cell->FTag = i;
    ItemImages[size_t(i)] = cell;
  }
}

// The handler owns the four cells and deletes them itself. Pieces still selected are given back to
// the bags; those already sent with a price are no longer in the places and are left alone.
TVW_SellsHandle::~TVW_SellsHandle() {
  for (TVW_SellsItemImage*& cell : ItemImages) {
    delete cell;
    cell = nullptr;
  }
  CancelSelection();
}

void TVW_SellsHandle::AskBid(uint8_t AChannel) {
  Channel = AChannel;
  // No question is asked for a channel without a current item, since there is nothing to bid on.
  if (Channel > 3 || Channels[size_t(Channel) + 1].Current.ItemCode == 0 || !TextInputForm) return;
  // The answer arrives later through a callback that holds a bare pointer to this handler; the
  // FLife token is passed along with the question.
  TextInputForm->ShowNumberInput(GB("请输入金额"), 0, [this](bool OK, int32_t N) { OnBidAnswer(OK, N); },
                                 TDialogOwner(FLife));
}

// The auction window becomes modal again first, whatever the answer, so a cancelled or refused bid
// also leads back to it.
void TVW_SellsHandle::OnBidAnswer(bool OK, int32_t Amount) {
  AuctionModalAgain();
  if (!OK || Channel > 3) return;
  // A bid must exceed the price by more than 100: at a price of 500, 600 is refused and 601 is
  // sent. The sum is made in 64 bits, because a price near the int32 limit would overflow.
  Amount = std::max(Amount, 0);
  // The highest bid so far plus 100 (the server checks every bid as well).
  if (int64_t(Amount) <= int64_t(Channels[size_t(Channel) + 1].Price) + 100) return Notice("您的喊价太低了");
  if (MsgSender) MsgSender->SendAuctionChoice(uint8_t(Channel + 1), Amount);
}

void TVW_SellsHandle::OpenSelection(uint8_t AChannel) {
  Channel = AChannel;
  if (!VW_SellsSelectObjForm || !MenuHandler) return;
  MenuHandler->ShowForm(VW_SellsSelectObjForm.get());
  MenuHandler->FocusControl(VW_SellsSelectObjForm.get());
  MenuHandler->SetModal(true, VW_SellsSelectObjForm.get());
}

void TVW_SellsHandle::CancelSelection() { ReleaseSelection(); }

// Gives each selected piece back and empties its place at once, so a second call finds nothing to
// release. This matters because both a cancelled price and the destructor come through here.
void TVW_SellsHandle::ReleaseSelection() {
  for (int32_t i = 0; i < Places; ++i) {
    TSellsObjType& place = Place(i);
    if (place.ItemCode == 0) continue;
    ReleaseReservedItem(place.ItemCode, uint16_t(place.Durability), place.Charges);
    place = TSellsObjType{};
  }
  SelectedCount = 0;
}

// An auction request carries one code, durability and charge value for all its pieces, so a
// further piece must match those already chosen. With nothing selected, any piece may start the
// batch.
bool TVW_SellsHandle::IsSameBatch(uint16_t Code, int16_t Durability, uint8_t Charges) {
  // The first occupied place, not [0,0]: once that piece is given back the
  // others still name the batch.
  for (int32_t i = 0; i < Places; ++i) {
    const TSellsObjType& place = Place(i);
    if (place.ItemCode == 0) continue;
    return place.ItemCode == Code && place.Durability == Durability && place.Charges == Charges;
  }
  return true;
}

// Empties the places without giving reserved pieces back; ReleaseSelection is the one that does
// both.
void TVW_SellsHandle::ClearSelection() {
  for (int32_t i = 0; i < Places; ++i) Place(i) = TSellsObjType{};
}

// Ends the selection one way or the other: a cancelled or unusable price returns the pieces, a
// good one sends them off as a single batch.
void TVW_SellsHandle::OnPriceAnswer(bool OK, int32_t Price) {
  AuctionModalAgain();
  if (!OK) return CancelSelection();
  // A negative price becomes 0 and so meets the same refusal as zero.
  Price = std::max(Price, 0);
  if (Price == 0 || Price >= PriceLimit) {
    Notice("数目不能太大或零");
    return CancelSelection();
  }
  int32_t count = 0;
  for (int32_t i = 0; i < Places; ++i) {
    TSellsObjType& place = Place(i);
    if (place.ItemCode == 0) continue;
    // The pieces stay reserved until the server's result.
    BatchCode = place.ItemCode;
    BatchDurability = place.Durability;
    BatchCharges = place.Charges;
    // The place is emptied without a release, so a later CancelSelection cannot return a piece the
    // server is already dealing with. OnSellsResult releases or removes it.
    place = TSellsObjType{};
    ++count;
  }
  BatchCount = uint8_t(count);
  // Without a selected piece there is nothing to offer, and no message goes out.
  if (count == 0) return;
  SelectedCount = 0;
  if (MsgSender)
    MsgSender->SendAuctionItem(uint8_t(Channel + 1), BatchCode, uint16_t(BatchDurability), BatchCharges, BatchCount,
                               Price);
}

// A second call keeps the existing handler, with its selection and channels, and sends no new
// opening request.
void OpenAuction() {
  if (!VW_SellsHandle) VW_SellsHandle = std::make_unique<TVW_SellsHandle>();
}

// --- Messages ------------------------------------------------------------------------

void OnSellsChannel(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  // Without a handler there are no channels to fill, so the message is dropped unread.
  if (!VW_SellsHandle) return;
  const uint8_t c = AuctionChannel(Body, 0);
  TChanelInfo& channel = VW_SellsHandle->Channels[c];
  const uint16_t code = BodyWord(Body, 1);
  const int16_t durability = int16_t(BodyWord(Body, 3));
  const uint8_t charges = BodyByte(Body, 5), number = BodyByte(Body, 6);
  const int32_t bidder = AuctionAmount(Body, 7);
  const uint8_t counter = BodyByte(Body, 11);
  const int32_t price = AuctionAmount(Body, 12);
  // The old picture is cleared only after the fixed fields are read, so a negative bidder or price
  // throws while the channel is still intact. The reset also empties the queue, so entries from a
  // longer earlier queue do not linger.
  channel = TChanelInfo{};
  channel.Current = TSellsObjType{code, durability, charges, number, {}};
  channel.Counter = counter;
  channel.Price = price;
  channel.Current.Name = AuctionItemName(code);
  // A bidder missing from the directory leaves the name empty, as the reset made it.
  DirectoryName(bidder, channel.BidderName);
  const bool refresh = number == 0 && VW_SellsMainForm && VW_SellsMainForm->RankPopVisible();
  // The queue starts at byte 16 with 6 bytes an item: code, durability, charges and number. The
  // second item therefore begins at byte 22.
  const size_t queued = BodyRecords(Body, 16, 6);
  for (size_t i = 0; i < queued; ++i) {
    // A sixth queued item ends the message: the five stay, no rank update.
    if (i >= channel.Queue.size()) return;
    const size_t at = 16 + 6 * i;
    TSellsObjType& item = channel.Queue[i];
    item.ItemCode = BodyWord(Body, at);
    item.Durability = int16_t(BodyWord(Body, at + 2));
    item.Charges = BodyByte(Body, at + 4);
    item.Number = BodyByte(Body, at + 5);
    item.Name = AuctionItemName(item.ItemCode);
  }
  if (refresh && VW_SellsMainForm && VW_SellsMainForm->RankPopVisible())
    VW_SellsMainForm->UpdateMyItemRanks(c, std::string());
}

// Byte 0 selects the outcome, and the small helpers below read the piece from fixed offsets when a
// case needs it. Cases that break go on to the forced-close check at the end; those that return
// skip it. No handler is required, because the results change the bags and money even when the
// auction is gone.
void OnSellsResult(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  auto pieceCode = [&] { return BodyWord(Body, 2); };
  // Runs the step once per piece: a count of 3 means three calls with the same code, durability
  // and charges.
  auto each = [&](auto Step) {
    const uint16_t code = BodyWord(Body, 2), durability = BodyWord(Body, 4);
    const uint8_t charges = BodyByte(Body, 6), count = BodyByte(Body, 7);
    for (int32_t i = 0; i < count; ++i) Step(code, durability, charges);
  };
  auto release = [&] {
    each([](uint16_t Code, uint16_t Durability, uint8_t Charges) { ReleaseReservedItem(Code, Durability, Charges); });
  };
  // Takes sold or stored pieces out of the bags. The reserved state is passed so that the pieces
  // put up for auction are meant, not equal ones the player still uses.
  auto removeReserved = [&] {
    each([](uint16_t Code, uint16_t Durability, uint8_t Charges) {
      if (OwnRole) OwnRole->RemoveItem(Code, Durability, Charges, TVW_SellsHandle::ReservedState);
    });
  };
  auto setMoney = [&](size_t Offset) {
    const int32_t money = AuctionAmount(Body, Offset);
    if (OwnRole) OwnRole->FMoney = uint32_t(money);
  };
  switch (sub) {
    case 1: {
      const uint8_t c = AuctionChannel(Body, 1);
      Notice(GB("您的") + AuctionItemName(pieceCode()) + GB("已经列入") + GB("第") + std::to_string(c) + GB("拍卖") +
             GB("频道"));
      return;
    }
    case 2:
      BodyByte(Body, 7);
      Notice("该频道的拍卖物品已满");
      release();
      return;
    case 3:
      release();
      Notice("您的钱不够喔");
      return;
    case 4: {
      const std::string name = AuctionItemName(pieceCode());
      // Read before anything changes, so a negative amount ends the message with money and bags
      // untouched.
      const int32_t money = AuctionAmount(Body, 8);
      Notice(GB("您的") + name + GB("已经") + GB("拍卖成功"));
      if (OwnRole) OwnRole->FMoney = uint32_t(money);
      removeReserved();
      break;
    }
    case 5:
      BodyByte(Body, 7);
      Notice("拍卖失败");
      release();
      // The waist bag came back: the inventory shows it again.
      if (pieceCode() == TVW_SellsHandle::WaistBag && ItemForm) ItemForm->ApplyLayout(1);
      break;
    case 6:
      BodyByte(Body, 7);
      Notice("拍卖失败您的物品将存放于镖局");
      // The unsold pieces go into storage, so they leave the bags here instead of being released.
      removeReserved();
      break;
    case 7:
      BodyByte(Body, 7);
      Notice("拍卖失败");
      removeReserved();
      break;
    case 8: {
      const uint8_t c = AuctionChannel(Body, 1);
      const std::string name = AuctionItemName(pieceCode());
      Notice(GB("您的") + name + GB("将在") + GB("第") + std::to_string(c) + GB("频道") + GB("拍卖"));
      if (VW_SellsMainForm && VW_SellsMainForm->RankPopVisible()) VW_SellsMainForm->UpdateMyItemRanks(c, name);
      return;
    }
    case 9: {
      const std::string name = AuctionItemName(pieceCode());
      setMoney(8);
      Notice(GB("您已经成功买到") + name);
      // The bought pieces go straight into the bags, one call for each.
      each([](uint16_t Code, uint16_t Durability, uint8_t Charges) {
        if (OwnRole) OwnRole->AddItem(Code, Durability, Charges, 0);
      });
      return;
    }
    case 10: {
      const std::string name = AuctionItemName(pieceCode());
      // These goods go to storage, so only the money changes and nothing is added to the bags.
      setMoney(8);
      Notice(GB("您已经成功买到") + name + GB("您的物品将存放于镖局"));
      return;
    }
    case 11:
      setMoney(8);
      Notice("您已经成功买到");
      return;
    default: return;
  }
  // Results 4-7 end a forced close: the handler kept for them goes.
  if (Stage.FSellsForcedClose) {
    // The flag is cleared before the handler is destroyed, so the forced close is finished once
    // and later counter messages are not held back by it.
    Stage.FSellsForcedClose = 0;
    VW_SellsHandle.reset();
  }
}

void OnSellsBid(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!VW_SellsHandle) return;
  const int32_t bidder = AuctionAmount(Body, 0);
  const uint8_t c = AuctionChannel(Body, 4);
  const int32_t price = AuctionAmount(Body, 5);
  TChanelInfo& channel = VW_SellsHandle->Channels[c];
  std::string name;
  // An unknown bidder leaves name, price and counter as they were; the three change together or
  // not at all.
  if (!DirectoryName(bidder, name)) return;
  channel.BidderName = name;
  channel.Price = price;
  // A new bid starts the channel's counter again from 0.
  channel.Counter = 0;
}

void OnSellsCounter(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  // During a forced close the handler only waits for its result, so counter updates are ignored.
  if (Stage.FSellsForcedClose || !VW_SellsHandle) return;
  const uint8_t c = AuctionChannel(Body, 0);
  VW_SellsHandle->Channels[c].Counter = BodyByte(Body, 1);
}

// Rebuilds the rank lists from records of 4 bytes: channel, item code in two bytes, rank. With an
// offset of 1 the third record starts at byte 9. The old lines are cleared first, so a message
// without records leaves the lists empty.
void ReadMyItemRanks(const std::string& Body, size_t Offset) {
  if (!VW_SellsMainForm) return;
  TVW_SellsMainForm& window = *VW_SellsMainForm;
  for (std::vector<std::string>& list : window.RankLists) list.clear();
  window.CombinedList.clear();
  const size_t n = BodyRecords(Body, Offset, 4);
  for (size_t i = 0; i < n; ++i) {
    const size_t at = Offset + 4 * i;
    // A record of another list is skipped; the later ones still count.
    const uint8_t c = BodyByte(Body, at);
    if (c < 1 || c > 4) continue;
    // An item row past the table throws here, unlike a foreign channel, and ends the message
    // before the ranks are shown.
    const std::string name = AuctionItemName(BodyWord(Body, at + 1));
    window.AddRankLine(c, TVW_SellsMainForm::RankLine(name, BodyByte(Body, at + 3)));
  }
  window.ShowMyItemRanks();
}
