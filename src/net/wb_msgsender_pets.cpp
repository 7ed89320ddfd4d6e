// Pet and mercenary requests (family 0x97).
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// Written after the 04 sub-code by list mode 0, so that request opens with 97 04 02, the same
// bytes as SendPetChoice04(2).
constexpr uint8_t PetListFirstAction = 0x02;
// These values are both the modes the caller passes and the bytes put on the wire, so changing one
// changes the protocol.
constexpr uint8_t QPetBuy = 0x01, QPetOpen = 0x02;

}  // namespace

void Twb_MsgSender::SendPetSelect(uint8_t Index, const std::string& Payload) {
  Queue(Request::PetSelect.Head() + RequestByte(Index) + Payload);
}

void Twb_MsgSender::SendPetCommand02() { Queue(Request::PetCommand02.Head()); }
void Twb_MsgSender::SendPetCommand03() { Queue(Request::PetCommand03.Head()); }

void Twb_MsgSender::SendPetChoice04(uint8_t Choice) {
  Queue(Request::PetChoice04.Head() + RequestByte(Choice));
}

void Twb_MsgSender::SendPetChoice05(uint8_t PetSlot) {
  Queue(Request::PetChoice05.Head() + RequestByte(PetSlot));
}

// The two modes send different requests. Mode 0 with value 0x0102 and payload x gives 97 04 02 02
// 01 and then x. Mode 1 ignores the payload and keeps only the low byte of the value, so 0x0107
// gives 97 06 07. Other modes send nothing.
void Twb_MsgSender::SendPetListCommand(uint8_t Mode, uint16_t Value, const std::string& Payload) {
  if (Mode == 0)
    Queue(Request::PetChoice04.Head() + RequestByte(PetListFirstAction) + WordToLEBytes2(Value) + Payload);
  else if (Mode == 1)
    Queue(Request::PetListCommand.Head() + RequestByte(uint8_t(Value)));
}

// Only buying carries the kind: mode 1, kind 9 gives 97 07 01 09, while opening gives 97 07 02
// whatever the kind. Other modes send nothing.
void Twb_MsgSender::SendQPetShop(uint8_t Mode, uint8_t Kind) {
  if (Mode == QPetBuy) Queue(Request::QPetShop.Head() + RequestByte(QPetBuy) + RequestByte(Kind));
  if (Mode == QPetOpen) Queue(Request::QPetShop.Head() + RequestByte(QPetOpen));
}

void Twb_MsgSender::SendPetName(const std::string& Name) {
  // An empty name is dropped here; the length of a longer one is not checked.
  if (Name.empty()) return;
  Queue(Request::PetName.Head() + Name);
}

void Twb_MsgSender::SendCollectQPet() { Queue(Request::CollectQPet.Head()); }
void Twb_MsgSender::SendFosterQPet() { Queue(Request::FosterQPet.Head()); }

void Twb_MsgSender::SendPetListSlot(uint8_t PetSlot) {
  Queue(Request::PetListSlot.Head() + RequestByte(PetSlot));
}

void Twb_MsgSender::SendPetSlot0C(uint8_t PetSlot) {
  Queue(Request::PetSlot0C.Head() + RequestByte(PetSlot));
}

void Twb_MsgSender::SendPetValue0D(uint16_t Value) {
  Queue(Request::PetValue0D.Head() + WordToLEBytes2(Value));
}

void Twb_MsgSender::SendPetCommand0E() { Queue(Request::PetCommand0E.Head()); }

void Twb_MsgSender::SendPetValue0F(uint16_t Value) {
  Queue(Request::PetValue0F.Head() + WordToLEBytes2(Value));
}

void Twb_MsgSender::SendPetCommand10() { Queue(Request::PetCommand10.Head()); }
void Twb_MsgSender::SendPetCommand11() { Queue(Request::PetCommand11.Head()); }

// The pairs arrive already encoded and are appended unchanged. An empty string means that no
// points changed, and then no request goes out.
void Twb_MsgSender::SendPetPoints(const std::string& Pairs) {
  if (Pairs.empty()) return;
  Queue(Request::PetPoints.Head() + Pairs);
}

void Twb_MsgSender::SendHealQPet() { Queue(Request::HealQPet.Head()); }
void Twb_MsgSender::SendRestQPet() { Queue(Request::RestQPet.Head()); }

void Twb_MsgSender::SendPetTarget(int32_t ManId) {
  Queue(Request::PetTarget.Head() + IntToLEBytes4(ManId));
}

void Twb_MsgSender::SendPetTrade(uint8_t Step) { Queue(Request::PetTrade.Head() + RequestByte(Step)); }

void Twb_MsgSender::SendPetTradeItems(uint8_t Kind, const std::string& Payload) {
  Queue(Request::PetTradeItems.Head() + RequestByte(Kind) + Payload);
}

// The value is signed and negative numbers are sent as they are: -2 becomes FE FF FF FF.
void Twb_MsgSender::SendPetFeed(int32_t Value) {
  Queue(Request::PetFeed.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendPetCommand19() { Queue(Request::PetCommand19.Head()); }

void Twb_MsgSender::RequestMercenaryInfo() { Queue(Request::MercenaryInfo.Head()); }

void Twb_MsgSender::SendPetSkillChoice(const std::string& Payload) {
  Queue(Request::PetSkillChoice.Head() + Payload);
}

// The sub-code decides which argument counts: 1C and 1D send the text and ignore the value, 1F and
// 20 send the value and ignore the text. 1E, which lies between them, is the life-skill request
// and is dropped here like any other code.
void Twb_MsgSender::SendPetBankCommand(uint8_t SubCode, const std::string& Text, int32_t Value) {
  using Kept = TMsgSenderGame::TKeptText;
  switch (SubCode) {
    case Request::PetBankText1.SubCode:
    case Request::PetBankText2.SubCode:
      // The text is kept under a separate key for each sub-code, so that the answer can be matched
      // to it. Without a game object the request still goes out, but nothing is kept.
      if (MsgSenderGame)
        MsgSenderGame->KeepSentText(
            SubCode == Request::PetBankText1.SubCode ? Kept::PetBank1 : Kept::PetBank2, Text);
      Queue(Request::PetFamily.Head(SubCode) + Text);
      break;
    case Request::PetBankValue1F.SubCode:
    case Request::PetBankValue20.SubCode:
      Queue(Request::PetFamily.Head(SubCode) + IntToLEBytes4(Value));
      break;
    default: break;
  }
}

// The action decides the fields: 1 to 4 carry text, 5 carries value and text, 6 the value alone.
// Action 5 with value 9 and text ls gives 97 1E 05 09 00 00 00 and then ls.
void Twb_MsgSender::SendPetLifeSkill(uint8_t Action, int32_t Value, const std::string& Text) {
  if (Action < 1 || Action > 6) return;
  std::string request = Request::PetLifeSkill.Head() + RequestByte(Action);
  // The value has to go in before the text, which has no length byte and runs to the end of the
  // request.
  if (Action >= 5) request += IntToLEBytes4(Value);
  // Action 6 sends no text, so it must not overwrite the text kept from an earlier action either.
  if (Action <= 5) {
    request += Text;
    if (MsgSenderGame) MsgSenderGame->KeepSentText(TMsgSenderGame::TKeptText::PetLifeSkill, Text);
  }
  Queue(request);
}

void Twb_MsgSender::SendPetCommand21() { Queue(Request::PetCommand21.Head()); }
void Twb_MsgSender::SendPetCommand22() { Queue(Request::PetCommand22.Head()); }
void Twb_MsgSender::SendPetCommand23() { Queue(Request::PetCommand23.Head()); }

// 2C and 2E are sent as a bare head and ignore the other arguments. Only 2D uses them, with the
// two bytes after the payload: payload p, bytes 1 and 2 give 97 2D, p, 01 02. Other sub-codes send
// nothing.
void Twb_MsgSender::SendPetItem(uint8_t SubCode, const std::string& Payload, uint8_t Byte1,
                                uint8_t Byte2) {
  if (SubCode == Request::PetItem2C.SubCode || SubCode == Request::PetItem2E.SubCode)
    Queue(Request::PetFamily.Head(SubCode));
  else if (SubCode == Request::PetItem2D.SubCode)
    Queue(Request::PetItem2D.Head() + Payload + RequestByte(Byte1) + RequestByte(Byte2));
}

// The sub-code is passed on without a check, unlike in SendPetItem, so choosing a valid one is up
// to the caller.
void Twb_MsgSender::SendPetCode(uint8_t SubCode) { Queue(Request::PetFamily.Head(SubCode)); }

void Twb_MsgSender::SendRaisedPetText(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::PetFamily.Head(SubCode) + Payload);
}

// The sub-code is the second parameter but goes into the head, cut to one byte. First 0x0102,
// sub-code 0x2B, third 0x0304, flag 5 gives 97 2B 02 01 04 03 05.
void Twb_MsgSender::SendRaisedPetValues(uint16_t First, uint16_t SubCode, uint16_t Third,
                                        uint8_t Flag) {
  Queue(Request::PetFamily.Head(uint8_t(SubCode)) + WordToLEBytes2(First) + WordToLEBytes2(Third) +
        RequestByte(Flag));
}
