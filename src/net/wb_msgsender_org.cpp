// Organisation, work and escort requests.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

// The limit counts bytes, not characters, and a name of exactly OrgNameMostBytes still goes out. A
// longer one is dropped without an error: 16 bytes are sent, 17 are not.
void Twb_MsgSender::SendCreateOrg(const std::string& Name) {
  if (Name.size() > OrgNameMostBytes) return;
  Queue(Request::CreateOrg.Head() + Name);
}

void Twb_MsgSender::SendOrgNominate(int32_t PlayerId) {
  Queue(Request::OrgNominate.Head() + IntToLEBytes4(PlayerId));
}

void Twb_MsgSender::SendOrgAbdicate(int32_t PlayerId) {
  Queue(Request::OrgAbdicate.Head() + IntToLEBytes4(PlayerId));
}

void Twb_MsgSender::SendOrgRecruit(int32_t PlayerId) {
  Queue(Request::OrgRecruit.Head() + IntToLEBytes4(PlayerId));
}

// The name has no length byte and runs to the end of the request, so it must stay the last field.
// An id of 0 with a name is a valid form for a member known only by name.
void Twb_MsgSender::SendExpelOrgMember(int32_t MemberId, const std::string& Name) {
  Queue(Request::ExpelOrgMember.Head() + IntToLEBytes4(MemberId) + Name);
}

void Twb_MsgSender::SendOrgInviteAnswer(uint8_t Answer, int32_t Inviter) {
  Queue(Request::OrgInviteAnswer.Head() + char(Answer) + IntToLEBytes4(Inviter));
}

// A negative amount returns before anything is queued. 70000 is 0x00011170 and goes out as 70 11
// 01 00. The head is I 01; donating shares the letter and differs in the second byte, I 02.
void Twb_MsgSender::SendOrgWithdraw(int32_t Amount) {
  if (!NonNegative({Amount})) return;
  Queue(Request::OrgWithdraw.Head() + IntToLEBytes4(Amount));
}

void Twb_MsgSender::SendOrgDonate(int32_t Amount) {
  if (!NonNegative({Amount})) return;
  Queue(Request::OrgDonate.Head() + IntToLEBytes4(Amount));
}

// The rank sits between the id and the name because the name has no length and must end the
// request. The name may be empty when the id is enough.
void Twb_MsgSender::SendOrgSetRank(int32_t MemberId, uint8_t Rank, const std::string& Name) {
  Queue(Request::OrgSetRank.Head() + IntToLEBytes4(MemberId) + char(Rank) + Name);
}

void Twb_MsgSender::SendOrgSetTitle(int32_t MemberId, const std::string& Title) {
  Queue(Request::OrgSetTitle.Head() + IntToLEBytes4(MemberId) + Title);
}

void Twb_MsgSender::SendOrgRules(const std::string& Rules) {
  Queue(Request::OrgRules.Head() + Rules);
}

// The kind is the second byte of the head, not a field after it: kind 4 gives Q 04.
void Twb_MsgSender::RequestOrgInfo(uint8_t Kind) { Queue(Request::OrgInfo.Head(Kind)); }

void Twb_MsgSender::SendOrgVote(uint8_t Kind) { Queue(Request::OrgVote.Head(Kind)); }

// Mode goes into the head, and the bag slot always adds five bytes: item and durability low byte
// first, then charges. Mode 1, kind 2, area 7, item 0x1234, durability 2, charges 5 gives Z 01 02
// 07 34 12 02 00 05. Stopping sends the same length filled with zeros.
void Twb_MsgSender::SendWork(uint8_t Mode, uint8_t Kind, uint8_t Area, int16_t ItemId, uint16_t Durability, uint8_t Charges) {
  Queue(Request::Work.Head(Mode) + char(Kind) + char(Area) + BagSlotFields(ItemId, Durability, Charges));
}

void Twb_MsgSender::SendSowing(uint8_t Area, uint16_t Seed) {
  Queue(Request::Sowing.Head() + char(Area) + WordToLEBytes2(Seed));
}

void Twb_MsgSender::SendTending(uint8_t Area, uint8_t Step, int16_t ItemId, uint16_t Durability, uint8_t Charges) {
  Queue(Request::Tending.Head() + char(Area) + char(Step) + BagSlotFields(ItemId, Durability, Charges));
}

void Twb_MsgSender::SendEscortJobKind(uint8_t Kind) {
  Queue(Request::EscortJobKind.Head() + char(Kind));
}

void Twb_MsgSender::SendEscortGoods(int16_t ItemId, uint16_t Durability, uint8_t Charges) {
  Queue(Request::EscortGoods.Head() + BagSlotFields(ItemId, Durability, Charges));
}

void Twb_MsgSender::SendEscortQuery() { Queue(Request::EscortQuery.Head()); }

// The recipient needs a length byte because more fields follow it. A name of 256 bytes does not
// fit that byte, and ByteLenString raises ERangeError before Queue is reached.
void Twb_MsgSender::SendEscortConsign(const std::string& Recipient, int16_t ItemId, uint16_t Durability, uint8_t Charges,
                                      uint8_t Count) {
  Queue(Request::EscortConsign.Head() + ByteLenString(Recipient) + BagSlotFields(ItemId, Durability, Charges) +
        char(Count));
}

void Twb_MsgSender::SendEscortReceive(const std::string& Entries) {
  // With no entry chosen the bare head is not sent.
  if (Entries.empty()) return;
  Queue(Request::EscortReceive.Head() + Entries);
}
