// Home box, horse, card-lottery, sea-building and mail-box requests
// (families 0x9D, 0x9F, 0xA2, 0xA5, 0xC7), and the request the caller built
// whole.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// The byte sent is not the mode itself: mode 0 is sent as 2, mode 1 as 1.
constexpr uint8_t CardChoiceMode0 = 0x02, CardChoiceMode1 = 0x01;

}  // namespace

// Mode is compared with the sub codes of the two open requests and is not sent as a byte of its
// own. A mode that matches neither queues nothing.
void Twb_MsgSender::SendHomeBoxOpen(uint8_t Mode) {
  if (Mode == Request::HomeBoxOpen1.SubCode) Queue(Request::HomeBoxOpen1.Head());
  if (Mode == Request::HomeBoxOpen4.SubCode) Queue(Request::HomeBoxOpen4.Head());
}

// The sub code is the caller's choice and goes into the head unchecked. The payload follows as it
// is, with no length in front.
void Twb_MsgSender::SendHomeBoxText(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::HomeBox.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendHomeBoxCode(uint8_t SubCode) { Queue(Request::HomeBox.Head(SubCode)); }

void Twb_MsgSender::SendHomeBoxPair(uint8_t SubCode, uint8_t Byte) {
  Queue(Request::HomeBox.Head(SubCode) + char(Byte));
}

void Twb_MsgSender::SendHomeBoxItem(uint8_t SubCode, uint8_t Byte1, uint16_t Value1,
                                    uint16_t Value2, uint8_t Byte2) {
  // Six bytes follow the head: one byte, two 16-bit values with the low byte first, and one byte.
  Queue(Request::HomeBox.Head(SubCode) + char(Byte1) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + char(Byte2));
}

// Gives the same bytes as SendHomeBoxPair for the same arguments; a change to the layout of one
// does not reach the other.
void Twb_MsgSender::SendHomeBoxPair2(uint8_t SubCode, uint8_t Byte) {
  Queue(Request::HomeBox.Head(SubCode) + char(Byte));
}

void Twb_MsgSender::SendHouseItem9D(const std::string& Payload) {
  // The head is taken without a sub code here, so an empty payload would leave a request with
  // nothing but that head; it is dropped instead.
  if (Payload.empty()) return;
  Queue(Request::HomeBox.Head() + Payload);
}

// Unlike SendHouseItem9D, an empty payload is not held back: the head then goes out alone.
void Twb_MsgSender::SendHorseCommand01(const std::string& Payload) {
  Queue(Request::HorseCommand01.Head() + Payload);
}

void Twb_MsgSender::SendHorseRide(uint8_t Kind) { Queue(Request::HorseRide.Head() + char(Kind)); }

void Twb_MsgSender::SendHorseCommand03() { Queue(Request::TakeHorse.Head()); }
void Twb_MsgSender::SendHorseCommand04() { Queue(Request::StableHorse.Head()); }
void Twb_MsgSender::SendHorseCommand05() { Queue(Request::HorseCommand05.Head()); }

void Twb_MsgSender::SendHorseWindow(uint8_t Value) {
  Queue(Request::HorseWindow.Head() + char(Value));
}

// The four values follow the head in parameter order, eight bytes in all, so swapping two
// arguments changes the meaning without changing the length.
void Twb_MsgSender::SendFollowerPosition(uint16_t Value1, uint16_t Value2, uint16_t Value3,
                                         uint16_t Value4) {
  Queue(Request::FollowerPosition.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2) +
        WordToLEBytes2(Value3) + WordToLEBytes2(Value4));
}

void Twb_MsgSender::SendFamily9F(const std::string& Payload) {
  // Same rule as in SendHouseItem9D: no payload, no request.
  if (Payload.empty()) return;
  Queue(Request::Family9F.Head() + Payload);
}

void Twb_MsgSender::RequestBallCards() { Queue(Request::BallCards.Head()); }

void Twb_MsgSender::SendChangeGift(const std::string& Payload) {
  Queue(Request::ChangeGift.Head() + Payload);
}

void Twb_MsgSender::SendChooseWord(uint8_t Value) {
  Queue(Request::ChooseWord.Head() + char(Value));
}

// The value takes four bytes and the mode one. For a mode other than 0 or 1 the request is still
// queued, but it ends after the value.
void Twb_MsgSender::SendCardChoice(int32_t Value, uint8_t Mode) {
  std::string request = Request::CardChoice.Head() + IntToLEBytes4(Value);
  if (Mode == 0) request += char(CardChoiceMode0);
  if (Mode == 1) request += char(CardChoiceMode1);
  Queue(request);
}

void Twb_MsgSender::SendChangeWord(const std::string& Payload) {
  Queue(Request::ChangeWord.Head() + Payload);
}

// Shares the lottery family with the senders around it, but takes the sub code from the caller and
// has no payload.
void Twb_MsgSender::SendChangeWordCode(uint8_t SubCode) {
  Queue(Request::CardLottery.Head(SubCode));
}

// The amount takes four bytes, low byte first: 300 becomes 2C 01 00 00. SendItemExchange below
// writes its id in two, 2C 01.
void Twb_MsgSender::SendChangeWordValue(int32_t Amount) {
  Queue(Request::ChangeWordValue.Head() + IntToLEBytes4(Amount));
}

void Twb_MsgSender::SendItemExchange(uint16_t RecipeId) {
  Queue(Request::ItemExchange.Head() + WordToLEBytes2(RecipeId));
}

void Twb_MsgSender::SendCardSetReward(uint16_t SetId) {
  Queue(Request::CardSetReward.Head() + WordToLEBytes2(SetId));
}

void Twb_MsgSender::SendCardAdd(uint16_t SetId, uint8_t Slot) {
  Queue(Request::CardAdd.Head() + WordToLEBytes2(SetId) + char(Slot));
}

// The payload has to arrive already encoded; the Lotto senders that take a number do the encoding
// themselves.
void Twb_MsgSender::SendLotto15(const std::string& Payload) {
  Queue(Request::Lotto15.Head() + Payload);
}
void Twb_MsgSender::SendLotto16(uint16_t Value) {
  Queue(Request::Lotto16.Head() + WordToLEBytes2(Value));
}
void Twb_MsgSender::SendLotto17(const std::string& Payload) {
  Queue(Request::Lotto17.Head() + Payload);
}
void Twb_MsgSender::SendLotto18(const std::string& Payload) {
  Queue(Request::Lotto18.Head() + Payload);
}
void Twb_MsgSender::SendLotto19(const std::string& Payload) {
  Queue(Request::Lotto19.Head() + Payload);
}

void Twb_MsgSender::SendLottoPrizes(uint16_t Value1, uint16_t Value2) {
  Queue(Request::LottoPrizes.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2));
}

void Twb_MsgSender::SendLotto1B(uint16_t Value) {
  Queue(Request::Lotto1B.Head() + WordToLEBytes2(Value));
}
void Twb_MsgSender::SendLotto1D(uint16_t Value) {
  Queue(Request::Lotto1D.Head() + WordToLEBytes2(Value));
}
// Seven bytes follow the head: two for the draw, one for the kind and one for each row in array
// order. The array type fixes the number of rows at four, so no count is sent.
void Twb_MsgSender::SendLottoClaim(uint16_t Draw, uint8_t Kind, const std::array<uint8_t, 4>& Rows) {
  std::string request = Request::LottoClaim.Head() + WordToLEBytes2(Draw);
  request += char(Kind);
  for (uint8_t row : Rows) request += char(row);
  Queue(request);
}
// The codes follow each other, two bytes each, without a count, so their number shows only in the
// length: three codes give six bytes after the head. An empty list sends the head alone.
void Twb_MsgSender::SendPrizePicks(const std::vector<uint16_t>& Codes) {
  std::string request = Request::PrizePicks.Head();
  for (uint16_t code : Codes) request += WordToLEBytes2(code);
  Queue(request);
}

void Twb_MsgSender::SendSeaBuildingA5(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::SeaBuildingA5.Head(SubCode) + Payload);
}

// The letter is appended byte for byte, so it must already be in the encoding the server expects.
void Twb_MsgSender::SendMailBox03(const std::string& Letter) {
  Queue(Request::ServiceDeskLetter.Head() + Letter);
}
void Twb_MsgSender::SendMailBox04(const std::string& Text) {
  Queue(Request::ServiceChat.Head() + Text);
}

// No head is added: the message must begin with its own request code. An empty message is dropped.
void Twb_MsgSender::SendRaw(const std::string& Message) {
  if (!Message.empty()) Queue(Message);
}
