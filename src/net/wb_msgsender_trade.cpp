// Bank, player trade, auction, post office, bounty and jail requests. The
// player-trade requests and the bank query are written with the message
// field writer.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"

namespace {

// These values form the third byte of a player-trade request, after the code and the fixed
// sub-code: an invite starts 1C 01 01.
constexpr uint8_t TradeInvite = 0x01, TradeAction = 0x02, TradeItem = 0x03, TradeMoney = 0x04;

// The writer starts a player-trade request: the code and both sub-codes.
void BeginTrade(uint8_t Kind) {
  // NetWriter is one shared object and GetData does not empty it. Without this Clear, the bytes of
  // the previous request would stand in front of the new one.
  NetWriter.Clear();
  NetWriter.WriteCode(Request::PlayerTrade.Code);
  NetWriter.WriteByte(Request::PlayerTrade.SubCode);
  NetWriter.WriteByte(Kind);
}

}  // namespace

void Twb_MsgSender::SendBankMoney(uint8_t Direction, int32_t Amount) {
  Queue(Request::BankMoney.Head() + char(Direction) + IntToLEBytes4(Amount));
}

void Twb_MsgSender::SendBankMoneyWithText(uint8_t Mode, int32_t Amount, const std::string& Name) {
  // This uses the same head as SendBankMoney, with the text added at the end. No length is
  // written, so the text has to stay the last field: mode 2, amount 5 and "tx" give 21 02 05 00 00
  // 00 74 78.
  Queue(Request::BankMoney.Head() + char(Mode) + IntToLEBytes4(Amount) + Name);
}

void Twb_MsgSender::SendBankItemMove(uint8_t Direction, int16_t ItemId, uint16_t Count,
                                     uint8_t Charges, uint16_t Durability) {
  Queue(Request::BankItemMove.Head() + char(Direction) + WordToLEBytes2(ItemId) +
        WordToLEBytes2(Count) + char(Charges) + WordToLEBytes2(Durability));
}

void Twb_MsgSender::RequestBankAccount() {
  // With no game object the lock test is skipped and the request is queued. When money is locked
  // the player gets a notice and nothing is queued.
  if (MsgSenderGame && MsgSenderGame->MoneyLocked()) {
    MsgSenderGame->Notice(GB("钱装上锁，请开通手机锁"));
    return;
  }
  Queue(Request::BankAccount.Head());
}

void Twb_MsgSender::SendBankQuery(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  // BeginTrade is not used here, because this request has its own code and no sub-code, so the
  // writer must be cleared separately.
  NetWriter.Clear();
  NetWriter.WriteCode(Request::BankQuery.Code);
  NetWriter.WriteWord(ItemId);
  NetWriter.WriteWord(Durability);
  NetWriter.WriteByte(Charges);
  Queue(NetWriter.GetData());
}

void Twb_MsgSender::SendTradeInvite(int32_t PlayerId) {
  // The test comes before BeginTrade, so a barred invite leaves the shared writer untouched.
  // Unlike the bank lock, it shows no notice.
  if (MsgSenderGame && MsgSenderGame->OwnTradeInviteBarred()) return;
  BeginTrade(TradeInvite);
  NetWriter.WriteInteger(PlayerId);
  Queue(NetWriter.GetData());
}

void Twb_MsgSender::SendTradeStep(uint8_t Action) {
  BeginTrade(TradeAction);
  NetWriter.WriteByte(Action);
  Queue(NetWriter.GetData());
}

void Twb_MsgSender::SendTradeItem(uint8_t Slot, uint16_t Value1, uint16_t Value2, uint8_t Byte1,
                                  uint8_t Byte2) {
  BeginTrade(TradeItem);
  NetWriter.WriteByte(Slot);
  // The two words travel as one length-prefixed string, so a 16-bit 4 precedes them: 0x1234 and 2
  // become 04 00 34 12 02 00. Writing them with WriteWord would lose that length and shift the
  // fields that follow.
  NetWriter.WriteString(WordToLEBytes2(Value1) + WordToLEBytes2(Value2));
  NetWriter.WriteByte(Byte1);
  NetWriter.WriteByte(Byte2);
  Queue(NetWriter.GetData());
}

void Twb_MsgSender::SendTradeMoney(int32_t Amount) {
  BeginTrade(TradeMoney);
  NetWriter.WriteInteger(Amount);
  Queue(NetWriter.GetData());
}

void Twb_MsgSender::SendAuctionOpen() { Queue(Request::AuctionOpen.Head()); }

void Twb_MsgSender::SendAuctionClosed() { Queue(Request::AuctionClosed.Head()); }

void Twb_MsgSender::SendAuctionChoice(uint8_t Choice, int32_t Value) {
  Queue(Request::AuctionChoice.Head() + char(Choice) + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendAuctionItem(uint8_t Kind, uint16_t Value1, uint16_t Value2, uint8_t Byte1,
                                    uint8_t Byte2, int32_t Value3) {
  // Value3 is the only four-byte field and comes last, after the two single bytes.
  Queue(Request::AuctionItem.Head() + char(Kind) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + char(Byte1) + char(Byte2) + IntToLEBytes4(Value3));
}

void Twb_MsgSender::SendHireEntry(uint8_t Kind, int32_t EntryId) {
  Queue(Request::HireEntry.Head() + char(Kind) + IntToLEBytes4(EntryId));
}

void Twb_MsgSender::SendPostOfficeJob(uint16_t Value1, uint16_t Value2, uint8_t Byte) {
  Queue(Request::PostOfficeJob.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2) +
        char(Byte));
}

void Twb_MsgSender::SendBountyPost(const std::string& Text, int32_t Value) {
  // The text carries a one-byte length. A text over 255 bytes throws while the request is still
  // being put together, so Queue is not reached; an empty text is sent as the single byte 00.
  Queue(Request::BountyPost.Head() + ByteLenString(Text) + IntToLEBytes4(Value));
}

void Twb_MsgSender::RequestBountyList() { Queue(Request::BountyList.Head()); }

void Twb_MsgSender::RequestJailList(uint16_t Index) {
  // The three jail requests share code 8B and differ in their sub-code, 01 to 03. Index 2 gives 8B
  // 01 02 00.
  Queue(Request::JailList.Head() + WordToLEBytes2(Index));
}

void Twb_MsgSender::SendJailBail(uint16_t Value, int32_t PlayerId) {
  Queue(Request::JailBail.Head() + WordToLEBytes2(Value) + IntToLEBytes4(PlayerId));
}

void Twb_MsgSender::SendJailValue(int32_t Value) {
  Queue(Request::JailValue.Head() + IntToLEBytes4(Value));
}
