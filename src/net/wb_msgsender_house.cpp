// House, storage and life-skill requests (family 0x9E): the house, the
// headquarters view, the porter, the express storage, the advanced life
// skills, the owl, the book boy, pills, the stone maker and the
// headquarters war.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"

namespace {

// The values double as the bytes sent, so changing one changes the request as well as the check.
constexpr uint8_t FirstMode = 1, SecondMode = 2;

// Shared by SendHouse08 and SendLifeSkill2B, so a mode added here is accepted by both.
bool IsListedMode(uint8_t Mode) { return Mode == FirstMode || Mode == SecondMode; }

}  // namespace

// An unlisted mode is dropped without a notice, so the caller can't tell it from a sent one. Mode
// 2 gives 9E 08 02.
void Twb_MsgSender::SendHouse08(uint8_t Mode) {
  if (IsListedMode(Mode)) Queue(Request::House08.Head() + char(Mode));
}

// The note appears as soon as the request is queued, without waiting for an answer and without
// asking whether there is a porter. With no game object the request goes out and only the note is
// left out.
void Twb_MsgSender::SendCancelPorter() {
  Queue(Request::CancelPorter.Head());
  if (MsgSenderGame) MsgSenderGame->Notice(GB("脚夫功能已取消"));
}

// The mode byte comes before the payload: mode 1 with "p" gives 9E 2B 01 70. An unlisted mode
// drops the payload as well.
void Twb_MsgSender::SendLifeSkill2B(uint8_t Mode, const std::string& Payload) {
  if (IsListedMode(Mode)) Queue(Request::LifeSkill2B.Head() + char(Mode) + Payload);
}

// Serves two sub codes, the entry (0x46, 'F') and the side (0x47, 'G'); another sub code queues
// nothing and shows nothing.
void Twb_MsgSender::SendHeadquartersWar(uint8_t SubCode, const std::string& Payload) {
  if (SubCode == Request::HeadquartersWarEntry.SubCode) {
    // The lock holds back the entry only. Without a game object there is no lock to ask, and the
    // entry is sent.
    if (MsgSenderGame && MsgSenderGame->HeadquartersWarLocked())
      return MsgSenderGame->Notice(GB("不是总坛组织人员或开战时间无法进入"));
    // The payload is left out on purpose of the layout: the entry is the two head bytes, whatever
    // the caller passed.
    Queue(Request::HeadquartersWarEntry.Head());
  } else if (SubCode == Request::HeadquartersWarSide.SubCode) {
    // Sent even while the entry is locked, with the payload right after the head.
    Queue(Request::HeadquartersWarSide.Head() + Payload);
  }
}

// The general form, for a sub code chosen at run time. It puts the sub code into the head and
// checks nothing, so the mode rule of SendHouse08 and the entry lock of SendHeadquartersWar do not
// apply to requests built here.
void Twb_MsgSender::SendFamily9E(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::Family9E.Head(SubCode) + Payload);
}

// This and the other payload senders below share one pattern: two head bytes, 9E and the sub code,
// then the payload unchanged. No length is written and an empty payload is not refused, so the
// head can go out alone. The caller owns the payload's layout.
void Twb_MsgSender::SendHouse01(const std::string& Payload) {
  Queue(Request::House01.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E02(const std::string& Payload) {
  Queue(Request::Family9E02.Head() + Payload);
}
// The senders without parameters queue the two head bytes and nothing else, here 9E 03.
void Twb_MsgSender::SendHouse03() { Queue(Request::House03.Head()); }
void Twb_MsgSender::SendHouse04(const std::string& Payload) {
  Queue(Request::House04.Head() + Payload);
}
void Twb_MsgSender::SendHouse05(const std::string& Payload) {
  Queue(Request::House05.Head() + Payload);
}
void Twb_MsgSender::SendHouse06() { Queue(Request::House06.Head()); }
void Twb_MsgSender::SendHouse07() { Queue(Request::House07.Head()); }
void Twb_MsgSender::SendHouse09(const std::string& Payload) {
  Queue(Request::House09.Head() + Payload);
}
void Twb_MsgSender::SendHouse0A(const std::string& Payload) {
  Queue(Request::House0A.Head() + Payload);
}
void Twb_MsgSender::SendHouse0B(const std::string& Payload) {
  Queue(Request::House0B.Head() + Payload);
}
void Twb_MsgSender::SendHouse0C(const std::string& Payload) {
  Queue(Request::House0C.Head() + Payload);
}
void Twb_MsgSender::SendHouse0D() { Queue(Request::House0D.Head()); }
void Twb_MsgSender::SendHouse0F(const std::string& Payload) {
  Queue(Request::House0F.Head() + Payload);
}
// The headquarters views share the sub code series with the house requests: this one is 0x10,
// between House0F and House11.
void Twb_MsgSender::SendHeadquartersView10() { Queue(Request::HeadquartersView10.Head()); }
void Twb_MsgSender::SendHouse11(const std::string& Payload) {
  Queue(Request::House11.Head() + Payload);
}
void Twb_MsgSender::SendHouse12(const std::string& Payload) {
  Queue(Request::House12.Head() + Payload);
}
void Twb_MsgSender::SendHouse13(const std::string& Payload) {
  Queue(Request::House13.Head() + Payload);
}
void Twb_MsgSender::SendHeadquartersView14() { Queue(Request::HeadquartersView14.Head()); }
void Twb_MsgSender::SendHouse15(const std::string& Payload) {
  Queue(Request::House15.Head() + Payload);
}
void Twb_MsgSender::SendHouse16(const std::string& Payload) {
  Queue(Request::House16.Head() + Payload);
}
void Twb_MsgSender::SendHouse17(const std::string& Payload) {
  Queue(Request::House17.Head() + Payload);
}
// Sub code 0x18, which fills the place between House17 and House19.
void Twb_MsgSender::RequestHouseInfo() { Queue(Request::HouseInfo.Head()); }
void Twb_MsgSender::SendHouse19(const std::string& Payload) {
  Queue(Request::House19.Head() + Payload);
}
void Twb_MsgSender::SendHouse1A(const std::string& Payload) {
  Queue(Request::House1A.Head() + Payload);
}
void Twb_MsgSender::SendHouse1B(const std::string& Payload) {
  Queue(Request::House1B.Head() + Payload);
}
void Twb_MsgSender::SendHouse1C() { Queue(Request::House1C.Head()); }
void Twb_MsgSender::SendHouse1D() { Queue(Request::House1D.Head()); }
void Twb_MsgSender::SendHouse1E(const std::string& Payload) {
  Queue(Request::House1E.Head() + Payload);
}
void Twb_MsgSender::SendHouse1F(const std::string& Payload) {
  Queue(Request::House1F.Head() + Payload);
}
void Twb_MsgSender::SendHouse20(const std::string& Payload) {
  Queue(Request::House20.Head() + Payload);
}
// This sender and the next three differ only in their sub code, 0x21 to 0x24.
void Twb_MsgSender::SendHeadquartersView21() { Queue(Request::HeadquartersView21.Head()); }
void Twb_MsgSender::SendHeadquartersView22() { Queue(Request::HeadquartersView22.Head()); }
void Twb_MsgSender::SendHeadquartersView23() { Queue(Request::HeadquartersView23.Head()); }
void Twb_MsgSender::SendHeadquartersView24() { Queue(Request::HeadquartersView24.Head()); }
// Sub code 0x25; the next one, 0x26, is SendCancelPorter, which stands apart above because it also
// shows a note.
void Twb_MsgSender::RequestPorterInfo() { Queue(Request::PorterInfo.Head()); }
// The choice is sent as it is, with no range check: 7 gives 9E 27 07.
void Twb_MsgSender::SendFamily9E27(uint8_t Choice) { Queue(Request::Family9E27.Head() + char(Choice)); }
void Twb_MsgSender::RequestDepositedItems() { Queue(Request::DepositedItems.Head()); }
void Twb_MsgSender::SendLifeSkill29(const std::string& Payload) {
  Queue(Request::LifeSkill29.Head() + Payload);
}
// Sub code 0x2A carries no item list; the matching collection in the next method is 0x2C. The 0x2B
// between them is SendLifeSkill2B, which has a mode check.
void Twb_MsgSender::SendDepositItems() { Queue(Request::DepositItems.Head()); }
void Twb_MsgSender::SendCollectDepositedItems() { Queue(Request::CollectDepositedItems.Head()); }
void Twb_MsgSender::SendFamily9E2D(const std::string& Payload) {
  Queue(Request::Family9E2D.Head() + Payload);
}
void Twb_MsgSender::SendLifeSkill2E(const std::string& Payload) {
  Queue(Request::LifeSkill2E.Head() + Payload);
}
void Twb_MsgSender::RequestDepositPlayers() { Queue(Request::DepositPlayers.Head()); }
void Twb_MsgSender::SendLifeSkill30(const std::string& Payload) {
  Queue(Request::LifeSkill30.Head() + Payload);
}
void Twb_MsgSender::SendStartSkillPractice(const std::string& Payload) {
  Queue(Request::StartSkillPractice.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E32() { Queue(Request::Family9E32.Head()); }
// Nothing here measures time: calling this or SendEffectTimeUp at the right moment, and once, is
// up to the caller.
void Twb_MsgSender::SendPillTimeUp() { Queue(Request::PillTimeUp.Head()); }
void Twb_MsgSender::SendEffectTimeUp() { Queue(Request::EffectTimeUp.Head()); }
// The command (0x33) carries a value byte, while the query that follows (0x34) is a bare head.
void Twb_MsgSender::SendOwlCommand(uint8_t Value) { Queue(Request::OwlCommand.Head() + char(Value)); }
void Twb_MsgSender::SendOwlQuery() { Queue(Request::OwlQuery.Head()); }
void Twb_MsgSender::SendFamily9E35() { Queue(Request::Family9E35.Head()); }
void Twb_MsgSender::SendFamily9E36(uint8_t Value) { Queue(Request::Family9E36.Head() + char(Value)); }
// The choice byte goes out unchecked, as in SendFamily9E27.
void Twb_MsgSender::SendHireBookBoy(uint8_t Choice) { Queue(Request::HireBookBoy.Head() + char(Choice)); }
void Twb_MsgSender::SendFamily9E38() { Queue(Request::Family9E38.Head()); }
void Twb_MsgSender::SendFamily9E39() { Queue(Request::Family9E39.Head()); }
void Twb_MsgSender::SendFamily9E3A(const std::string& Payload) {
  Queue(Request::Family9E3A.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E3B(const std::string& Payload) {
  Queue(Request::Family9E3B.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E3C(const std::string& Payload) {
  Queue(Request::Family9E3C.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E3D() { Queue(Request::Family9E3D.Head()); }
void Twb_MsgSender::SendFamily9E3E(const std::string& Payload) {
  Queue(Request::Family9E3E.Head() + Payload);
}
void Twb_MsgSender::SendLifeSkill3F(const std::string& Payload) {
  Queue(Request::LifeSkill3F.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E40() { Queue(Request::Family9E40.Head()); }
void Twb_MsgSender::SendFamily9E41(const std::string& Payload) {
  Queue(Request::Family9E41.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E42(const std::string& Payload) {
  Queue(Request::Family9E42.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E43(const std::string& Payload) {
  Queue(Request::Family9E43.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E45(const std::string& Payload) {
  Queue(Request::Family9E45.Head() + Payload);
}
// Sub code 0x48; the two before it, 0x46 and 0x47, are built by SendHeadquartersWar.
void Twb_MsgSender::SendFamily9E48() { Queue(Request::Family9E48.Head()); }
void Twb_MsgSender::SendFamily9E49(const std::string& Payload) {
  Queue(Request::Family9E49.Head() + Payload);
}
void Twb_MsgSender::SendPillEffect(const std::string& Payload) {
  Queue(Request::PillEffect.Head() + Payload);
}
// The request table names this pair CrystalRefine, so look there for the stone maker's codes: 0x4D
// opens it and 0x4E carries the slots.
void Twb_MsgSender::SendStoneMakerOpen() { Queue(Request::CrystalRefineStart.Head()); }
// All three values are written even when one is zero, so the request is always eight bytes long.
// For 36031, 36051 and 0 the bytes after the head are BF 8C, D3 8C and 00 00.
void Twb_MsgSender::SendStoneMaker(uint16_t Slot1, uint16_t Slot2, uint16_t Slot3) {
  Queue(Request::CrystalRefine.Head() + WordToLEBytes2(Slot1) + WordToLEBytes2(Slot2) +
        WordToLEBytes2(Slot3));
}
void Twb_MsgSender::SendFamily9E4F(const std::string& Payload) {
  Queue(Request::Family9E4F.Head() + Payload);
}
// Sub code 0x50, in the middle of the numbered 9E requests; the payload alone says what is used.
void Twb_MsgSender::SendUseSpecialItem(const std::string& Payload) {
  Queue(Request::UseSpecialItem.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E51(const std::string& Payload) {
  Queue(Request::Family9E51.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E52(const std::string& Payload) {
  Queue(Request::Family9E52.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E53(const std::string& Payload) {
  Queue(Request::Family9E53.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E54(const std::string& Payload) {
  Queue(Request::Family9E54.Head() + Payload);
}
void Twb_MsgSender::SendFamily9E55(const std::string& Payload) {
  Queue(Request::Family9E55.Head() + Payload);
}
void Twb_MsgSender::SendLifeSkill58(const std::string& Payload) {
  Queue(Request::LifeSkill58.Head() + Payload);
}
// Sub code 0x59. The similarly named SendStartSkillPractice is 0x31, a different request with the
// same shape.
void Twb_MsgSender::SendStartBookPractice(const std::string& Payload) {
  Queue(Request::StartBookPractice.Head() + Payload);
}
