// Stall, work and repair requests (family 0xA0): personal stalls, ground
// items, work at resource spots, advanced-skill repair, the radar and the
// gold stove.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

// Both limits are inclusive: sub-codes 1 and 50 are sent, while 0 and 51 queue nothing.
constexpr uint8_t FirstStallSubCode = 1, LastStallSubCode = 50;

}  // namespace

void Twb_MsgSender::SendStallCommand(uint8_t SubCode, const std::string& Payload) {
  // An out-of-range sub-code is dropped without an exception or a notice, so a caller gets no sign
  // that nothing was queued.
  if (SubCode < FirstStallSubCode || SubCode > LastStallSubCode) return;
  // Head(SubCode) puts the caller's sub-code in place of the table's own. The payload follows as
  // it stands, with no length in front: 50 and "p" give A0 32 70.
  Queue(Request::StallCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendWork01(const std::string& Payload) {
  Queue(Request::Work01.Head() + Payload);
}
void Twb_MsgSender::SendRadar(uint16_t Area, uint8_t Choice) {
  Queue(Request::RadarChoice.Head() + WordToLEBytes2(Area) + char(Choice));
}
void Twb_MsgSender::SendWork03(const std::string& Payload) {
  Queue(Request::Work03.Head() + Payload);
}

// Sub-code 0 stands for the default held in Request::DoWork, which goes out as 04; another value
// replaces it, so 9 gives A0 09. The fields after the head keep the same order and widths in both
// cases.
void Twb_MsgSender::SendDoWork(uint8_t Kind1, uint8_t Kind2, uint16_t Value1, uint16_t Value2,
                               uint16_t Value3, uint8_t Tool, uint8_t SubCode) {
  const uint8_t subCode = SubCode != 0 ? SubCode : Request::DoWork.SubCode;
  Queue(Request::StallCommand.Head(subCode) + char(Kind1) + char(Kind2) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + WordToLEBytes2(Value3) + char(Tool));
}

void Twb_MsgSender::SendWork06(const std::string& Payload) {
  Queue(Request::Work06.Head() + Payload);
}
void Twb_MsgSender::SendWork07(uint16_t AreaId) {
  Queue(Request::WorkAreaQuery.Head() + WordToLEBytes2(AreaId));
}
void Twb_MsgSender::SendWork08(const std::string& Payload) {
  Queue(Request::Work08.Head() + Payload);
}
void Twb_MsgSender::SendWork0B(const std::string& Payload) {
  Queue(Request::Work0B.Head() + Payload);
}
namespace {
// Builds the five item bytes that four of the repair requests share, so a change here alters them
// all. Code 61003 (0xEE4B), key 9 and charge 1 become 4B EE 09 00 01.
std::string RepairItem(uint16_t Code, uint16_t Key, uint8_t Charges) {
  return Twb_MsgSender::WordToLEBytes2(Code) + Twb_MsgSender::WordToLEBytes2(Key) + char(Charges);
}
}  // namespace

void Twb_MsgSender::SendRepair0C(uint16_t Code, uint16_t Key, uint8_t Charges,
                                        uint16_t Recipe) {
  // The recipe comes after the item bytes, not before them: 0x0607 ends the request as 07 06.
  Queue(Request::RepairPlaceItem.Head() + RepairItem(Code, Key, Charges) + WordToLEBytes2(Recipe));
}
void Twb_MsgSender::SendRepair0D(uint16_t Code, uint16_t Key, uint8_t Charges) {
  Queue(Request::RepairAddCrystal.Head() + RepairItem(Code, Key, Charges));
}
void Twb_MsgSender::SendRepairNeedItems(uint16_t Code, uint16_t Key, uint8_t Charges) {
  Queue(Request::RepairRemoveCrystal.Head() + RepairItem(Code, Key, Charges));
}
void Twb_MsgSender::SendRepair0F(uint8_t Action, uint16_t Code, uint16_t Key,
                                        uint8_t Charges) {
  // Unlike the other item requests, this one has its action byte between the head and the item.
  Queue(Request::RepairGivenItem.Head() + char(Action) + RepairItem(Code, Key, Charges));
}
void Twb_MsgSender::SendRepair10(int32_t Amount) {
  // The amount takes four bytes, low byte first: 70000 is 0x00011170 and goes out as 70 11 01 00.
  Queue(Request::RepairMoney.Head() + IntToLEBytes4(Amount));
}
void Twb_MsgSender::SendRepair11(uint8_t Answer) {
  Queue(Request::RepairAnswer.Head() + char(Answer));
}

void Twb_MsgSender::SendGoldStoveStart(uint16_t Recipe) {
  Queue(Request::GoldStoveStart.Head() + WordToLEBytes2(Recipe));
}

void Twb_MsgSender::SendGoldStove1E() { Queue(Request::GoldStoveFinish.Head()); }

void Twb_MsgSender::SendWork1F() { Queue(Request::Work1F.Head()); }
