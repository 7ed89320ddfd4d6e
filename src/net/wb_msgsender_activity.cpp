// Activity requests (family 0x98): item effects, casino and board tables,
// mini-games and map-script effects.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

namespace {

// Sub-codes the server does not take from the general form.
bool RefusedActivity(uint8_t SubCode) {
  // The ranges include both ends: 29 and 90 pass while 30 and 89 are refused, and 193 is the
  // highest code that passes. The mahjong actions, 41 and 43 to 53, fall inside 30 to 89, which is
  // why SendMahjongCommand queues its request itself.
  return SubCode == 0 || SubCode == 1 || SubCode == 7 || SubCode == 13 ||
         (SubCode >= 30 && SubCode <= 89) || (SubCode >= 164 && SubCode <= 170) ||
         SubCode == 176 || SubCode >= 194;
}

// Sub-codes that go without their payload.
bool BareActivity(uint8_t SubCode) { return SubCode >= 4 && SubCode <= 6; }

constexpr uint8_t MahjongTableAction = 0x29;  // ')': no payload
// The range includes both ends. 0x2A lies between the table action and this range and belongs to
// neither, so it is not sent.
constexpr uint8_t MahjongFirstPayloadAction = 0x2B, MahjongLastPayloadAction = 0x35;
constexpr uint8_t MahjongMarker = 0x03;

// Appending one value at a time keeps zero bytes, which a C string conversion would cut off.
std::string Bytes(std::initializer_list<uint8_t> Values) {
  std::string out;
  for (const uint8_t value : Values) out += char(value);
  return out;
}

}  // namespace

// A refused code returns silently, so the caller gets no sign that nothing was queued. Codes 4 to
// 6 are sent, but any payload given with them is dropped.
void Twb_MsgSender::SendActivityCommand(uint8_t SubCode, const std::string& Payload) {
  if (RefusedActivity(SubCode)) return;
  Queue(Request::ActivityCommand.Head(SubCode) + (BareActivity(SubCode) ? std::string() : Payload));
}

void Twb_MsgSender::SendLanternWish(int32_t PlayerId, uint16_t Value, const std::string& Name) {
  // A name that is too long cancels the whole wish instead of being cut; one of exactly
  // LanternNameBytes still goes. The size counts bytes, not characters.
  if (Name.size() > LanternNameBytes) return;
  std::string name = Name;
  // After the check above this can only lengthen the name, so the field has a fixed width and
  // needs no length byte.
  name.resize(LanternNameBytes, ' ');
  Queue(Request::LanternWish.Head() + IntToLEBytes4(PlayerId) + WordToLEBytes2(Value) + name);
}

void Twb_MsgSender::SendMahjongCommand(uint8_t Action, uint8_t Table, const std::string& Payload) {
  const bool withPayload =
      Action >= MahjongFirstPayloadAction && Action <= MahjongLastPayloadAction;
  // Tests the action before anything is built, so an unknown one queues nothing.
  if (Action != MahjongTableAction && !withPayload) return;
  Queue(Request::ActivityCommand.Head(Action) + Bytes({MahjongMarker, Table}) +
        (withPayload ? Payload : std::string()));
}

void Twb_MsgSender::SendActivityPasswordConfirm(const std::string& First,
                                                const std::string& Password) {
  // Each text is wrapped separately, because joined raw they would leave no sign of where First
  // ends.
  Queue(Request::ActivityPasswordConfirm.Head() + ByteLenString(First) + ByteLenString(Password));
}

// Like the other chess piece senders below, this appends the payload as given, with no length and
// no check, so the caller must supply the complete body.
void Twb_MsgSender::SendChessPiece3C(const std::string& Payload) {
  Queue(Request::ChessPiece3C.Head() + Payload);
}
void Twb_MsgSender::SendChessPiece3D(const std::string& Payload) {
  Queue(Request::ChessPiece3D.Head() + Payload);
}
void Twb_MsgSender::SendChessPiece3E(const std::string& Payload) {
  Queue(Request::ChessPiece3E.Head() + Payload);
}
void Twb_MsgSender::SendChessPiece3F(const std::string& Payload) {
  Queue(Request::ChessPiece3F.Head() + Payload);
}
void Twb_MsgSender::SendChessPiece41(const std::string& Payload) {
  Queue(Request::ChessPiece41.Head() + Payload);
}
void Twb_MsgSender::SendChessPiece42(const std::string& Payload) {
  Queue(Request::ChessPiece42.Head() + Payload);
}

void Twb_MsgSender::SendUseActivityItem(const std::string& Payload) {
  Queue(Request::UseActivityItem.Head() + Payload);
}

void Twb_MsgSender::SendActivityItemOnTarget(const std::string& Payload) {
  Queue(Request::ActivityItemOnTarget.Head() + Payload);
}

void Twb_MsgSender::SendStudyArtAA() { Queue(Request::StudyArtAA.Head()); }

// The Go and GoBang senders write their arguments as single bytes in parameter order, so
// reordering parameters changes the request.
void Twb_MsgSender::SendGoMove(uint8_t B1, uint8_t B2) {
  Queue(Request::GoMove.Head() + Bytes({B1, B2}));
}
void Twb_MsgSender::SendGoMark(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4) {
  Queue(Request::GoMark.Head() + Bytes({B1, B2, B3, B4}));
}
void Twb_MsgSender::SendGoResult(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5) {
  Queue(Request::GoResult.Head() + Bytes({B1, B2, B3, B4, B5}));
}
void Twb_MsgSender::SendGoAnswer(uint8_t B1, uint8_t B2) {
  Queue(Request::GoAnswer.Head() + Bytes({B1, B2}));
}
void Twb_MsgSender::SendGoBangMove(uint8_t B1, uint8_t B2) {
  Queue(Request::GoBangMove.Head() + Bytes({B1, B2}));
}
void Twb_MsgSender::SendGoBangMark(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4) {
  Queue(Request::GoBangMark.Head() + Bytes({B1, B2, B3, B4}));
}
void Twb_MsgSender::SendGoBangResult(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4,
                                     uint8_t B5) {
  Queue(Request::GoBangResult.Head() + Bytes({B1, B2, B3, B4, B5}));
}
void Twb_MsgSender::SendGoBangFinal(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5,
                                    uint8_t B6) {
  Queue(Request::GoBangFinal.Head() + Bytes({B1, B2, B3, B4, B5, B6}));
}

void Twb_MsgSender::SendCatchManResult(uint16_t Result) {
  // Goes through the general form, so its sub-code must stay outside the refused and payload-free
  // sets or the result would be lost.
  SendActivityCommand(Request::CatchManResult.SubCode, WordToLEBytes2(Result));
}
