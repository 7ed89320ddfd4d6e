// Requests built with the message field writer: the extended family 193
// and the point-card top-up.
#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

namespace {

// What the server asks of every automatic compounding request.
constexpr int64_t AutoCompoundValue = 0x7A4C91D3;
// And of every move to a listed place.
constexpr int64_t MoveMapValue = 0x5E27A4C1;
// Both limits count bytes, are themselves allowed and apply to the card's number and password
// alike: 10 and 20 pass, 9 and 21 do not.
constexpr size_t CardTextShortest = 10;
constexpr size_t CardTextLongest = 20;

bool CardTextFits(const std::string& Text) {
  return Text.size() >= CardTextShortest && Text.size() <= CardTextLongest;
}

// The writer starts a request with its code and sub-code.
void BeginRequest(const TSubRequestCode& Head) {
  // The requests here share one writer, so whatever the last one left must go first or it would
  // lead the new message.
  NetWriter.Clear();
  NetWriter.WriteCode(Head.Code);
  NetWriter.WriteCode(Head.SubCode);
}

// Without a Commute the request is dropped and the caller is not told.
void QueueWritten() {
  if (Commute) Commute->QueueMessage(NetWriter.GetData());
}

}  // namespace

// Queues nothing, whatever the arguments; the card requests that do go out are the free functions
// below.
void Twb_MsgSender::SendCardTopUp(const std::string&, const std::string&, uint8_t) {}

void SendDailyLoginClaim() {
  BeginRequest(Request::DailyLoginClaim);
  NetWriter.WriteByte(2);
  QueueWritten();
}

// Item 0x0102 gives C1 03 03, the fixed value as D3 91 4C 7A, then 02 01.
void SendAutoCompound(uint16_t Item) {
  BeginRequest(Request::AutoCompound);
  NetWriter.WriteByte(3);
  NetWriter.WriteLongWord(AutoCompoundValue);
  NetWriter.WriteWord(Item);
  QueueWritten();
}

// A fixed byte and the fixed value come before the place, the map word and the two coordinates, 21
// bytes in all.
void SendMoveMapRequest(int32_t Place, uint16_t Map, int32_t X, int32_t Y) {
  BeginRequest(Request::MoveMapPlace);
  NetWriter.WriteByte(2);
  NetWriter.WriteLongWord(MoveMapValue);
  NetWriter.WriteInteger(Place);
  NetWriter.WriteWord(Map);
  NetWriter.WriteInteger(X);
  NetWriter.WriteInteger(Y);
  QueueWritten();
}

void SendAccountRefresh() {
  BeginRequest(Request::AccountRefresh);
  QueueWritten();
}

void SendCardCode(const std::string& CardNumber, const std::string& CardPassword) {
  // Checked before the writer is touched, so a refused card leaves no partial message. The texts
  // then go out behind two-byte lengths, ten characters as 0A 00.
  if (!CardTextFits(CardNumber) || !CardTextFits(CardPassword)) return;
  BeginRequest(Request::CardCode);
  NetWriter.WriteString(CardNumber);
  NetWriter.WriteString(CardPassword);
  NetWriter.WriteByte(0);
  QueueWritten();
}

void SendPointCardTopUp(const std::string& CardNumber, const std::string& CardPassword,
                        uint8_t Kind) {
  if (!CardTextFits(CardNumber) || !CardTextFits(CardPassword)) return;
  NetWriter.Clear();
  // This request has a code but no sub-code, so it cannot start through BeginRequest.
  NetWriter.WriteCode(Request::PointCardTopUp.Code);
  NetWriter.WriteString(CardNumber);
  NetWriter.WriteString(CardPassword);
  NetWriter.WriteByte(Kind);
  QueueWritten();
}

void SendSparInvite(int32_t Target) {
  // Zero is refused as well as negative ids.
  if (Target == 0 || !Twb_MsgSender::NonNegative({Target})) return;
  BeginRequest(Request::SparInvite);
  NetWriter.WriteByte(1);
  NetWriter.WriteInteger(Target);
  QueueWritten();
}

void SendSparInviteAnswer(int32_t Inviter, uint8_t Answer) {
  if (Inviter == 0 || !Twb_MsgSender::NonNegative({Inviter})) return;
  // Invite and answer both go out as C1 07; the next byte tells them apart, 1 for the invite and 2
  // for the answer.
  BeginRequest(Request::SparInviteAnswer);
  NetWriter.WriteByte(2);
  NetWriter.WriteInteger(Inviter);
  NetWriter.WriteByte(Answer);
  QueueWritten();
}
