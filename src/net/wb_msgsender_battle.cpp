// The battle commands that go out as requests of other families.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"

namespace {
// Low byte first, so 0x1234 goes out as 34 12.
std::string Word(uint16_t Value) { return Twb_MsgSender::WordToLEBytes2(Value); }
}  // namespace

// Head() supplies the family code and the sub-code, and the argument follows: mode 2 gives 31 97
// 02. The mode is passed on unchecked.
void Twb_MsgSender::SendPeaceMode(uint8_t Mode) { Queue(Request::PeaceMode.Head() + RequestByte(Mode)); }

void Twb_MsgSender::SendSpecialRangeCommand(uint8_t Command) {
  Queue(Request::SpecialRangeCommand.Head() + RequestByte(Command));
}

void Twb_MsgSender::SendSpecialWeaponCommand(uint8_t Command) {
  Queue(Request::SpecialWeaponCommand.Head() + RequestByte(Command));
}

// Siege coordinates take one byte apiece, unlike the two-byte ones of the war requests below: (93,
// 7) gives 9B 23 5D 07.
void Twb_MsgSender::SendSiegeRam(uint8_t X, uint8_t Y) {
  Queue(Request::SiegeRam.Head() + RequestByte(X) + RequestByte(Y));
}

void Twb_MsgSender::SendSiegeBomb() { Queue(Request::SiegeBomb.Head()); }

void Twb_MsgSender::SendCampaignEscape() { Queue(Request::CampaignEscape.Head()); }

void Twb_MsgSender::SendSiegeAction(uint8_t X, uint8_t Y) {
  Queue(Request::SiegeAction.Head() + RequestByte(X) + RequestByte(Y));
}

void Twb_MsgSender::SendGateCrossing() { Queue(Request::GateCrossing.Head()); }

// The widths run one, two and four bytes. Skill 2, number 0x0102 and id 1001 give D1 06, then 02,
// 02 01 and E9 03 00 00.
void Twb_MsgSender::SendWarSkillChoice(uint8_t Skill, uint16_t Number, int32_t ManId) {
  Queue(Request::WarSkillChoice.Head() + RequestByte(Skill) + Word(Number) + IntToLEBytes4(ManId));
}

void Twb_MsgSender::SendWarArtAction(int32_t Id, uint16_t Art, uint16_t FromX, uint16_t FromY,
                                     uint16_t ToX, uint16_t ToY) {
  // No separators or lengths are written, so the order and widths of the fields are the format.
  // The request is always sixteen bytes: two of head, four of id and five words.
  Queue(Request::WarArtAction.Head() + IntToLEBytes4(Id) + Word(Art) + Word(FromX) + Word(FromY) +
        Word(ToX) + Word(ToY));
}

void Twb_MsgSender::SendWarAimAction(int32_t Id, uint16_t X, uint16_t Y, uint8_t Facing) {
  Queue(Request::WarAimAction.Head() + IntToLEBytes4(Id) + Word(X) + Word(Y) + RequestByte(Facing));
}

void Twb_MsgSender::SendWarMiniMapRow(uint8_t Row) { Queue(Request::WarMiniMapRow.Head() + RequestByte(Row)); }

void Twb_MsgSender::SendWarShopBuy(uint16_t Item) { Queue(Request::WarShopBuy.Head() + Word(Item)); }

// The one-byte place goes before the item: place 6 and item 0x1234 give D1 0D 06 34 12.
void Twb_MsgSender::SendWarShopSell(uint8_t Place, uint16_t Item) {
  Queue(Request::WarShopSell.Head() + RequestByte(Place) + Word(Item));
}

// The single byte comes last here, while the drop request below puts its place byte first. An X of
// 300 goes as 2C 01.
void Twb_MsgSender::SendWarPickUp(uint16_t Item, uint16_t X, uint16_t Y, uint8_t Arg) {
  Queue(Request::WarPickUp.Head() + Word(Item) + Word(X) + Word(Y) + RequestByte(Arg));
}

void Twb_MsgSender::SendWarArrival(uint16_t X, uint16_t Y) { Queue(Request::WarArrival.Head() + Word(X) + Word(Y)); }

void Twb_MsgSender::SendWarItemDrop(uint8_t Place, uint16_t Item, uint16_t X, uint16_t Y) {
  Queue(Request::WarItemDrop.Head() + RequestByte(Place) + Word(Item) + Word(X) + Word(Y));
}

void Twb_MsgSender::SendWarLearnSkill(uint8_t Skill) { Queue(Request::WarLearnSkill.Head() + RequestByte(Skill)); }
