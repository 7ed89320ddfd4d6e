// The open NPC shop's data object: its goods, the two lists, the totals,
// the load check, the purchase request and the quantity questions of the
// right press.
#include "trade/shop.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "ui/wb_dialogs.h"

std::unique_ptr<TMirt_Store> MirtStore;

namespace {

// Packs a goods record into 8 little-endian bytes: item id, durability, price. Item 1001 with
// durability 50 at price 100 becomes E9 03 32 00 64 00 00 00.
std::string ShopGoodsRecord(const TMirt_StoreGoods& Goods) {
  return Twb_MsgSender::WordToLEBytes2(Goods.ItemId) + Twb_MsgSender::WordToLEBytes2(Goods.Durability) +
         Twb_MsgSender::IntToLEBytes4(Goods.Price);
}

// Packs a bag piece into 9 bytes: the goods layout with one byte of charges before the price. The
// price is the slot's offered StorePrice, so a new price list changes what is sent.
std::string ShopSaleRecord(const TBagSlot& Slot) {
  return Twb_MsgSender::WordToLEBytes2(uint16_t(Slot.ItemId)) + Twb_MsgSender::WordToLEBytes2(Slot.Durability) +
         char(Slot.Charges) + Twb_MsgSender::IntToLEBytes4(Slot.StorePrice);
}

// Removes entry Index of a list of Count entries, the later ones moving
// down; the removed entry, 0 when there was none.
int32_t RemoveListEntry(std::array<int32_t, TMirt_Store::ListSize>& List, int32_t& Count, int32_t Index) {
  // An entry of 0 is empty, so an index at or past Count is refused here too and Count stays as it
  // is.
  if (Count <= 0 || Index < 0 || Index >= TMirt_Store::ListSize || List[size_t(Index)] == 0) return 0;
  const int32_t removed = List[size_t(Index)];
  // Closing the gap leaves the last entry doubled, hence the clear after it. With Index 11 nothing
  // is copied and the clear alone removes the entry.
  std::copy(List.begin() + Index + 1, List.end(), List.begin() + Index);
  List.back() = 0;
  --Count;
  return removed;
}

// "本次交易金额共" n x price "两，确定吗？": the amount in 64 bits.
std::string AmountQuestion(int32_t N, int32_t Price) {
  // N is widened before the multiplication: 2 pieces at 2000000000 give 4000000000, which 32
  // signed bits cannot hold.
  return GB("本次交易金额共") + std::to_string(int64_t(N) * Price) + GB("两，确定吗？");
}

}  // namespace

TMirt_Store::TMirt_Store() : FLife(TDialogOwner::Token()) {}

// Turns the role's bag number, counted from 1, into the 0-based value that FBag holds.
int32_t TMirt_Store::GetBagOfKind(uint8_t Kind) {
  switch (Twb_Role::BagOfKind(Kind)) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 3;
  }
}

void TMirt_Store::AddGoods(uint16_t ItemId, uint16_t Durability, int32_t Price) {
  // A record at price 0 would be overwritten by the next one; one at the
  // end would stand behind the count as goods at no price. It is not kept.
  if (FGoodsCount >= MaxGoods || Price == 0) return;
  FGoods[size_t(FGoodsCount)] = TMirt_StoreGoods{ItemId, Durability, Price};
  ++FGoodsCount;
}

// The bound is the array's size, not FGoodsCount, so an index behind the last goods gives an empty
// record with ItemId 0. Callers with a 1-based list entry pass entry - 1; an empty entry becomes
// -1 and gives null.
const TMirt_StoreGoods* TMirt_Store::Goods(int32_t Index) const {
  return Index >= 0 && Index < MaxGoods ? &FGoods[size_t(Index)] : nullptr;
}

bool TMirt_Store::IsTooHeavy(int32_t N) {
  const TMirt_StoreGoods* goods = Goods(N - 1);
  if (!goods || !OwnRole) return true;
  // Listed pieces are not in the bag yet, so their weights come on top of the current load. A load
  // of 10 and a new piece of weight 5 make 15, refused at a capacity of 10; reaching the capacity
  // exactly is allowed.
  int64_t load = ItemRow(goods->ItemId).Weight + int64_t(OwnRole->GetLoad());
  for (int32_t entry : FBuyList)
    if (const TMirt_StoreGoods* listed = Goods(entry - 1); entry != 0 && listed)
      load += ItemRow(listed->ItemId).Weight;
  if (load <= OwnRole->GetMaxLoad()) return false;
  Notice(GB("空间或负重不足"));
  return true;
}

void TMirt_Store::AddToBuyList(int32_t N) {
  if (FBuyCount >= ListSize) return;
  const TMirt_StoreGoods* goods = Goods(N - 1);
  // The load test comes last because it tells the player when it refuses; a full list or empty
  // goods are refused silently.
  if (!goods || goods->ItemId == 0 || IsTooHeavy(N)) return;
  FBuyList[size_t(FBuyCount++)] = N;
}

void TMirt_Store::RemoveFromBuyList(int32_t Index) { RemoveListEntry(FBuyList, FBuyCount, Index); }

// Points into the role's own bag, so a change of State through it changes the bag. GetBag counts
// from 1, FBag from 0.
TBagSlot* TMirt_Store::ShopSlot(int32_t Slot) const {
  if (!OwnRole || Slot < 0 || Slot >= Twb_Role::BagPlaces) return nullptr;
  TBagSlot* slots = OwnRole->GetBag(FBag + 1);
  return slots && FBag >= 0 && FBag <= 3 ? &slots[Slot] : nullptr;
}

void TMirt_Store::AddToSellList(int32_t S) {
  if (FSellCount >= ListSize) return;
  TBagSlot* slot = ShopSlot(S - 1);
  // The exact comparison also keeps a slot from being listed twice: once chosen, its state is 0x80
  // + 16 = 144 and no longer matches.
  if (!slot || slot->ItemId == 0 || slot->StorePrice == 0 || slot->State != OfferedState) return;
  slot->State |= ChosenMark;
  FSellList[size_t(FSellCount++)] = S;
}

void TMirt_Store::RemoveFromSellList(int32_t Index) {
  const int32_t removed = RemoveListEntry(FSellList, FSellCount, Index);
  // Only the chosen bit is cleared, so 144 becomes 128 and the piece can be chosen again.
  if (TBagSlot* slot = removed != 0 ? ShopSlot(removed - 1) : nullptr) slot->State &= uint8_t(~ChosenMark);
}

void TMirt_Store::ClearBuyList() {
  FBuyList.fill(0);
  FBuyCount = 0;
  FBuyTotal = 0;
}

void TMirt_Store::ClearSellList() {
  // The entries move down after each removal, so index 0 is taken every time. The slots must get
  // their marks back before the fill wipes the slot numbers, and while FBag still names the bag
  // they came from.
  for (int32_t n = FSellCount; n > 0; --n) RemoveFromSellList(0);
  FSellList.fill(0);
  FSellCount = 0;
  FSellTotal = 0;
}

// Adding and removing do not touch the total; the sum is made anew from the list and must be
// called after a change.
void TMirt_Store::SumBuyList() {
  FBuyTotal = 0;
  for (int32_t entry : FBuyList)
    if (const TMirt_StoreGoods* goods = Goods(entry - 1); entry != 0 && goods) FBuyTotal += goods->Price;
}

void TMirt_Store::SumSellList() {
  FSellTotal = 0;
  for (int32_t entry : FSellList)
    if (const TBagSlot* slot = entry != 0 ? ShopSlot(entry - 1) : nullptr) FSellTotal += slot->StorePrice;
}

void TMirt_Store::SendBuyList() {
  if (!FReady) return;
  std::string records;
  for (int32_t entry : FBuyList)
    if (const TMirt_StoreGoods* goods = Goods(entry - 1); entry != 0 && goods) records += ShopGoodsRecord(*goods);
  // The list itself is kept here; only the prices are declared outdated. An empty list still sends
  // a request, which after a sale keeps the exchange going until new prices are asked for.
  FPricesReady = false;
  if (MsgSender) MsgSender->SendStoreTrade0A(records);
}

// Returns a copy, so changing it does not reach the bag.
TBagSlot TMirt_Store::GetBagSlot(int32_t Bag, int32_t Index) {
  if (!OwnRole || Bag < 1 || Bag > 4 || Index < 0 || Index >= Twb_Role::BagPlaces) return TBagSlot{};
  return OwnRole->GetBag(Bag)[Index];
}

int32_t TMirt_Store::GetBagItemCount(int32_t Bag) {
  if (!OwnRole || Bag < 1 || Bag > 4) return 0;
  // The clamp lets the sale loops below use ShopSlot without a null test: with no role or a wrong
  // bag the count is 0 and they do not run.
  return std::clamp(OwnRole->FBagTop[Bag - 1], 0, Twb_Role::BagPlaces);
}

void TMirt_Store::WindowModalAgain() {
  if (MenuHandler && MirtStoreForm) MenuHandler->SetModal(true, MirtStoreForm.get());
}

// --- Quantity purchase -------------------------------------------------------------

void TMirt_Store::AskBuyQuantity(int32_t GoodsIndex) {
  // The dialogs hand back only the answer and a number, so the later steps find the goods again
  // through this index.
  FPickedIndex = GoodsIndex;
  const TMirt_StoreGoods* goods = Goods(GoodsIndex);
  if (!goods || goods->ItemId == 0 || goods->Price <= 0 || !OwnRole) return;
  const uint8_t weight = ItemRow(goods->ItemId).Weight;
  if (weight == 0) return;
  // The tests above keep both divisors from being 0. With 1000 money, price 250, weight 5,
  // capacity 200 and empty bags, the limits are 4, 40 and 300, so 4 pieces may go.
  const int64_t byMoney = OwnRole->FMoney / uint32_t(goods->Price);
  const int64_t byWeight = (int64_t(OwnRole->GetMaxLoad()) - OwnRole->GetLoad()) / weight;
  const int64_t bySlots = SlotLimit - OwnRole->CountUsedSlots(1);
  FMaxPieces = int32_t(std::min({byMoney, byWeight, bySlots}));
  if (FMaxPieces < 1) return Notice(GB("空间或负重不足"));
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入要购买〈") + ItemName(goods->ItemId) + GB("〉的数量(1~") +
                                     std::to_string(FMaxPieces) + ")",
                                 0, [this](bool OK, int32_t N) { BuyQuantityEntered(OK, N); }, TDialogOwner(FLife));
}

// Second step of the purchase: a cancelled or refused number hands the modal state back to the
// window, a good one goes on to the amount question. N travels as the dialog's tag and returns in
// BuyPiecesConfirmed.
void TMirt_Store::BuyQuantityEntered(bool OK, int32_t N) {
  const TMirt_StoreGoods* goods = Goods(FPickedIndex);
  if (!OK || !goods) return WindowModalAgain();
  if (N <= 0) {
    Notice(GB("请输入大于1的正整数"));
    return WindowModalAgain();
  }
  if (N > FMaxPieces) {
    Notice(GB("空间或负重不足"));
    return WindowModalAgain();
  }
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(N, AmountQuestion(N, goods->Price),
                              [this](bool Yes, int32_t Tag) { BuyPiecesConfirmed(Yes, Tag); }, TDialogOwner(FLife));
}

void TMirt_Store::BuyPiecesConfirmed(bool OK, int32_t N) {
  const TMirt_StoreGoods* goods = Goods(FPickedIndex);
  if (OK && goods && N >= 1 && N <= FMaxPieces && MsgSender) {
    std::string records;
    // The request has no count field: three pieces are sent as three equal records. The buy list
    // takes no part in this.
    for (int32_t i = 0; i < N; ++i) records += ShopGoodsRecord(*goods);
    MsgSender->SendStoreTrade0A(records);
  }
  WindowModalAgain();
}

// --- Quantity sale -----------------------------------------------------------------

void TMirt_Store::AskSellQuantity(int32_t Slot) {
  FPickedIndex = Slot;
  const TBagSlot* picked = ShopSlot(Slot);
  if (!picked || picked->ItemId == 0 || picked->StorePrice == 0 || picked->State != OfferedState) return;
  // Only the pieces that may be chosen count: a piece on the shortcut bar,
  // not offered or already chosen would be refused and stay marked.
  const int32_t top = GetBagItemCount(FBag + 1);
  FMaxPieces = 0;
  for (int32_t s = 0; s < top; ++s) {
    const TBagSlot* slot = ShopSlot(s);
    // Adds 1 for a match. Only the item id is compared, so pieces of other durability or price
    // count as well.
    FMaxPieces += slot->ItemId == picked->ItemId && slot->State == OfferedState;
  }
  if (FMaxPieces < 1) return Notice(GB("空间或负重不足"));
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入要卖掉〈") + ItemName(uint16_t(picked->ItemId)) + GB("〉的数量(1~") +
                                     std::to_string(FMaxPieces) + ")",
                                 0, [this](bool OK, int32_t N) { SellQuantityEntered(OK, N); }, TDialogOwner(FLife));
}

void TMirt_Store::SellQuantityEntered(bool OK, int32_t N) {
  const TBagSlot* picked = ShopSlot(FPickedIndex);
  if (!OK || !picked) return WindowModalAgain();
  if (N <= 0) {
    Notice(GB("请输入大于1的正整数"));
    return WindowModalAgain();
  }
  if (N > FMaxPieces) {
    Notice(GB("数字已超过上限"));
    return WindowModalAgain();
  }
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(N, AmountQuestion(N, picked->StorePrice),
                              [this](bool Yes, int32_t Tag) { SellPiecesConfirmed(Yes, Tag); }, TDialogOwner(FLife));
}

void TMirt_Store::SellPiecesConfirmed(bool OK, int32_t N) {
  const TBagSlot* picked = ShopSlot(FPickedIndex);
  if (OK && picked && N >= 1 && MsgSender) {
    const int16_t id = picked->ItemId;
    const int32_t top = GetBagItemCount(FBag + 1);
    std::string records;
    // The slots are searched again from 0 at this point, so the pressed slot is not necessarily
    // among those sold. Chosen, shortcut and unoffered pieces are passed over, and fewer than N
    // are sent when fewer are left.
    for (int32_t s = 0, taken = 0; s < top && taken < N; ++s) {
      TBagSlot* slot = ShopSlot(s);
      if (slot->ItemId != id || slot->State != OfferedState) continue;
      records += ShopSaleRecord(*slot);
      // Marked as chosen, the piece cannot be put up for sale a second time.
      slot->State |= ChosenMark;
      ++taken;
    }
    if (!records.empty()) MsgSender->SendStoreTrade32(records);
  }
  WindowModalAgain();
}
