// The boxes the bank's windows show. Message 180's sub-codes of the
// headquarters storage box: the box's contents, an item stored, an item
// taken out (the social folder splits the message). Message 188's of the
// treasure box: its contents, a piece put in or taken out.
#include "trade/storage_box_handlers.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_bounded.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "trade/bank.h"

namespace {

// 10: [not read][flag] then [code:2][key:2][bag][count] each, the contents
// of a storage box; flag 1 refuses, and the contents are still listed. The
// bank's slots keep the first SlotLimit records.
void OnStorageBoxContents(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (BodyByte(Body, 2) == 1) Notice("你无权使用此柜");
  TVW_BankHandle& bank = GetBankHandle();
  const size_t n = std::min(BodyRecords(Body, 3, 6), size_t(TVW_BankHandle::StackLimit));
  int32_t pieces = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = 3 + 6 * i;
    TVW_BankHandle::TStack& stack = bank.FStacks[i];
    stack.ItemId = BodyWord(Body, at);
    stack.Durability = BodyWord(Body, at + 2);
    stack.Charges = BodyByte(Body, at + 4);
    stack.Count = BodyByte(Body, at + 5);
    pieces += stack.Count;
  }
  bank.FStackCount = int32_t(n);
  BankPieceCount = pieces;
  if (BankPieceCount == 0) {
    // An empty box takes down the list of the box opened before it.
    Notice("您没有任何物品");
    bank.HideStoredItems();
  } else {
    bank.ShowStoredItems();
  }
}

// 11: the bank's pending item went into the box and leaves the bags.
void OnStorageBoxDeposit(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!VW_BankHandle) return;
  const TBankPiece item = VW_BankHandle->FPendingItem;
  std::string text = GB("您已经成功存入") + ItemName(item.ItemId);
  CutGbText(text, 78);
  Notice(text);
  // The pending piece's byte is the charges the fee was asked with: the
  // piece leaves the bags by its charges, in the plain state, as a bank
  // deposit does.
  if (OwnRole) OwnRole->RemoveItem(item.ItemId, item.Durability, item.Charges, 0);
}

// 79: the treasure box's contents; dropped while the box is open.
void OnTreasureBox(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Pelk_JewelBox) return;
  MadeAndRegistered(Pelk_JewelBox).Open(BodyRest(Body, 1));
}

// 80 and 81: an item put into or taken out of the treasure box, which
// closes.
void TreasureBoxMoved(const std::string& Body, const char* Text) {
  const uint16_t code = BodyWord(Body, 1);
  const uint8_t count = BodyByte(Body, 3);
  Notice(GB(Text) + std::to_string(count) + GB("聋") + StoredItemName(code));
  if (Pelk_JewelBox) Pelk_JewelBox->Close();
}
void OnTreasureBoxPut(Twb_StageCtrl&, uint8_t, const std::string& Body) { TreasureBoxMoved(Body, "已成功放置"); }
void OnTreasureBoxTaken(Twb_StageCtrl&, uint8_t, const std::string& Body) { TreasureBoxMoved(Body, "已成功提领"); }

}  // namespace

void Trade::RegisterStorageBoxHandlers(ReceiveTable& Table) {
  SubcodeTable& headquarters = Table.Subcodes(180);
  headquarters.Register(10, 10, "RecvHeadquarters", OnStorageBoxContents);
  headquarters.Register(11, 11, "RecvHeadquarters", OnStorageBoxDeposit);
  headquarters.Register(12, 12, "RecvHeadquarters", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    Notice("您已经成功提出");
  });
  SubcodeTable& message188 = Table.Subcodes(188);
  message188.Register(79, 79, "OnTreasureBox", OnTreasureBox);
  message188.Register(80, 80, "OnTreasureBoxPut", OnTreasureBoxPut);
  message188.Register(81, 81, "OnTreasureBoxTaken", OnTreasureBoxTaken);
}
