// Sub-coded family requests: weddings and mini-game notices (0x8A), the
// headquarters zone (0x93), festivals and quizzes (0x94), tournaments
// (0x9B), ships (0x9C), factions (0xA1), the mixed family 0xA3, children
// (0xA4) and sea zones (0xA6).
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// The limits in this group are inclusive.
constexpr uint8_t LastHeadquartersSubCode = 15;
constexpr uint8_t LastFamily94SubCode = 0x17;
constexpr uint8_t LastShipSubCode = 70, LastFactionSubCode = 40, LastFamilyA3SubCode = 20;

// Zero is refused along with anything above the limit. What a refusal means is left to the caller:
// most then send nothing, but the headquarters command still sends its bare code.
bool ValidSubCode(uint8_t SubCode, uint8_t Last) { return SubCode >= 1 && SubCode <= Last; }

// The fields of the headquarters zone's request after its sub-code.
std::string HeadquartersFields(uint8_t SubCode, uint16_t Value, const std::string& Text) {
  // The caller passes both value and text whatever the sub-code, and the switch picks what goes
  // out. With value 5 and text "t", sub-code 3 gives 05 00, 5 gives 05 00 and "t", and 1 gives
  // nothing.
  switch (SubCode) {
    case 0x01: case 0x07: return std::string();
    case 0x03: case 0x04: case 0x06: return Twb_MsgSender::WordToLEBytes2(Value);
    case 0x05: case 0x08: return Twb_MsgSender::WordToLEBytes2(Value) + Text;
    case 0x0B: case 0x0C: {
      // With no game set the player counts as not resting, and the flag is 1.
      const bool resting = MsgSenderGame && MsgSenderGame->HeadquartersResting();
      // The flag is inverted, 0 for resting. The cast matters because an int cannot be joined to a
      // string.
      return char(resting ? 0x00 : 0x01) + Text;
    }
    default: return Text;  // 0x02, 0x09, 0x0A, 0x0D..0x0F
  }
}

// The fields of family 0x94 after its sub-code.
std::string Family94Fields(uint8_t SubCode, int32_t Value, uint8_t Byte, const std::string& Text) {
  // With value 7, byte 3 and text "ab", sub-code 1 gives 07 00 00 00, 2 adds 03 to that, and 0x10
  // gives 03 and "ab".
  switch (SubCode) {
    case 0x01: case 0x03: case 0x0C: case 0x17: return Twb_MsgSender::IntToLEBytes4(Value);
    case 0x02: return Twb_MsgSender::IntToLEBytes4(Value) + char(Byte);
    case 0x0A: case 0x0F: return std::string(1, char(Byte));
    case 0x0E: case 0x11: case 0x12: return Text;
    case 0x10: return char(Byte) + Text;
    // Sub-codes not listed above, such as 4, go out as the head alone and their arguments are
    // dropped. One that needs fields must get a case here.
    default: return std::string();
  }
}

}  // namespace

void Twb_MsgSender::SendFamily8A(const std::string& Payload) {
  // The payload brings its own sub-code as its first byte, so an empty one would leave a bare
  // family code.
  if (Payload.empty()) return;
  Queue(Request::Family8A.Head() + Payload);
}

void Twb_MsgSender::SendFamily8AText(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::Family8A.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendFamily8A06(int32_t Value) {
  Queue(Request::Family8A06.Head() + IntToLEBytes4(Value));
}

// Values 0x0102 and 3 with byte 4 give 8A 0A 02 01 03 00 04.
void Twb_MsgSender::SendFamily8AItem(uint16_t Value1, uint16_t Value2, uint8_t Byte) {
  Queue(Request::Family8AItem.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2) +
        char(Byte));
}

void Twb_MsgSender::SendFamily8A0B(int32_t Value) {
  Queue(Request::Family8A0B.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendFamily8A0C(int32_t Value, uint8_t Byte) {
  Queue(Request::Family8A0C.Head() + IntToLEBytes4(Value) + char(Byte));
}

void Twb_MsgSender::SendFamily8A0E(int32_t Value) {
  Queue(Request::Family8A0E.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendHeadquartersCommand(uint8_t SubCode, uint16_t Value,
                                            const std::string& Text) {
  if (!ValidSubCode(SubCode, LastHeadquartersSubCode)) {
    // Sub-codes 0 and 16 and above still send 93 on its own, without value or text.
    Queue(Request::HeadquartersCommand.Head());
    return;
  }
  Queue(Request::HeadquartersCommand.Head(SubCode) + HeadquartersFields(SubCode, Value, Text));
}

void Twb_MsgSender::SendFamily94(uint8_t SubCode, int32_t Value, uint8_t Byte,
                                 const std::string& Text) {
  // Here a sub-code out of range, 0 or 0x18 and up, queues nothing at all.
  if (!ValidSubCode(SubCode, LastFamily94SubCode)) return;
  Queue(Request::Family94.Head(SubCode) + Family94Fields(SubCode, Value, Byte, Text));
}

void Twb_MsgSender::SendTournamentCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::TournamentCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendShipCommand(uint8_t SubCode, const std::string& Payload) {
  if (ValidSubCode(SubCode, LastShipSubCode)) Queue(Request::ShipCommand.Head(SubCode) + Payload);
  // Runs after the request is queued, and also when the sub-code was refused, so a listener hears
  // of ship 71 though nothing went out. The hook may be unset.
  if (OnShipRequest) OnShipRequest();
}

void Twb_MsgSender::SendFactionCommand(uint8_t SubCode, const std::string& Payload) {
  if (ValidSubCode(SubCode, LastFactionSubCode)) Queue(Request::FactionCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendFamilyA3(uint8_t SubCode, const std::string& Payload) {
  if (ValidSubCode(SubCode, LastFamilyA3SubCode)) Queue(Request::FamilyA3.Head(SubCode) + Payload);
}

// The caller's Kind decides the family as well as the sub-code: a treasure choice starts 9B 38, a
// crystal hammer pair 31 7E. Fields must arrive already encoded.
void Twb_MsgSender::SendItemListChoice(const TSubRequestCode& Kind, const std::string& Fields) {
  Queue(Kind.Head() + Fields);
}

void Twb_MsgSender::SendGodFollow(uint8_t God) { Queue(Request::GodFollow.Head() + char(God)); }
void Twb_MsgSender::SendGodDismiss(uint8_t God) { Queue(Request::GodDismiss.Head() + char(God)); }
void Twb_MsgSender::SendGodPossess(uint8_t God) { Queue(Request::GodPossess.Head() + char(God)); }
void Twb_MsgSender::SendGodEndPossession() { Queue(Request::GodEndPossession.Head()); }
// Points is appended as it stands, so the caller has to encode it beforehand.
void Twb_MsgSender::SendGodPoints(uint8_t God, const std::string& Points) {
  Queue(Request::GodPoints.Head() + char(God) + Points);
}

// Unlike the faction and A3 requests, this one and the sea zone's take any sub-code.
void Twb_MsgSender::SendChildCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::ChildCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendSeaZoneCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::SeaZoneCommand.Head(SubCode) + Payload);
}
