// Stall, work and repair requests (family 0xA0): personal stalls, ground
// items, work at resource spots, advanced-skill repair, the radar and the
// gold stove.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {

constexpr uint8_t FirstStallSubCode = 1, LastStallSubCode = 50;
constexpr uint8_t RepairMarker = 0x01;

}  // namespace

void Twb_MsgSender::SendStallCommand(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < FirstStallSubCode || SubCode > LastStallSubCode) return;
  Queue(Request::StallCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendWork01(const std::string& Payload) {
  Queue(Request::Work01.Head() + Payload);
}
void Twb_MsgSender::SendRadar(const std::string& Payload) {
  Queue(Request::Radar.Head() + Payload);
}
void Twb_MsgSender::SendWork03(const std::string& Payload) {
  Queue(Request::Work03.Head() + Payload);
}

void Twb_MsgSender::SendDoWork(uint8_t Kind1, uint8_t Kind2, uint16_t Value1, uint16_t Value2,
                               uint16_t Value3, uint8_t Tool, uint8_t SubCode) {
  const uint8_t subCode = SubCode != 0 ? SubCode : Request::DoWork.SubCode;
  Queue(Request::StallCommand.Head(subCode) + char(Kind1) + char(Kind2) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + WordToLEBytes2(Value3) + char(Tool));
}

void Twb_MsgSender::SendWork06(const std::string& Payload) {
  Queue(Request::Work06.Head() + Payload);
}
void Twb_MsgSender::SendWorkAreaQuery(uint16_t AreaId) {
  Queue(Request::WorkAreaQuery.Head() + WordToLEBytes2(AreaId));
}
void Twb_MsgSender::SendWork08(const std::string& Payload) {
  Queue(Request::Work08.Head() + Payload);
}
void Twb_MsgSender::SendWork0B(const std::string& Payload) {
  Queue(Request::Work0B.Head() + Payload);
}
void Twb_MsgSender::SendRepair0C(const std::string& Payload) {
  Queue(Request::Repair0C.Head() + Payload);
}
void Twb_MsgSender::SendRepair0D(const std::string& Payload) {
  Queue(Request::Repair0D.Head() + Payload);
}
void Twb_MsgSender::SendRepairNeedItems(const std::string& Payload) {
  Queue(Request::RepairNeedItems.Head() + Payload);
}

void Twb_MsgSender::SendRepair0F(uint16_t Value1, uint16_t Value2, uint8_t Byte) {
  Queue(Request::Repair0F.Head() + char(RepairMarker) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + char(Byte));
}

void Twb_MsgSender::SendRepair10(int32_t Value) {
  Queue(Request::Repair10.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendRepair11(const std::string& Payload) {
  Queue(Request::Repair11.Head() + Payload);
}

void Twb_MsgSender::SendGoldStoveStart(uint16_t Item) {
  Queue(Request::GoldStoveStart.Head() + WordToLEBytes2(Item));
}

void Twb_MsgSender::SendGoldStove1E() { Queue(Request::GoldStove1E.Head()); }

void Twb_MsgSender::SendWork1F() { Queue(Request::Work1F.Head()); }
