// Item, team and battle requests.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"

namespace {

// The bound is inclusive: SendNpcTarget sends 40000 and drops 40001.
constexpr int32_t HighestTargetNpc = 40000;
// Limits an emote to 255 ids of four bytes, so at most 1020 bytes follow its six leading bytes.
constexpr size_t MostMenInView = 255;
constexpr uint8_t HighestInfoKind = 10;
// The battle mode of watching: the one start a reserved own id may ask for.
constexpr uint8_t WatchMode = 6;

}  // namespace

// Packs five bytes, low byte first: item 0x1234, durability 300 and 7 charges give 34 12 2C 01 07.
// Use, drop and equip share this layout, so a change here alters all three requests.
std::string Twb_MsgSender::BagSlotFields(int16_t ItemId, uint16_t Durability, uint8_t Charges) {
  return WordToLEBytes2(ItemId) + WordToLEBytes2(Durability) + char(Charges);
}

// Target has no sign check here, so a negative value is queued as well.
void Twb_MsgSender::SendUseItem(int16_t ItemId, uint16_t Durability, uint8_t Charges, uint8_t Count,
                                int32_t Target) {
  Queue(Request::UseItem.Head() + BagSlotFields(ItemId, Durability, Charges) + char(Count) + IntToLEBytes4(Target));
}

// Name goes last and without a length, so a field added after it could not be told from the name.
void Twb_MsgSender::SendRenameItem(uint16_t Code, const std::string& Name) {
  Queue(Request::RenameItem.Head() + WordToLEBytes2(Code) + Name);
}

void Twb_MsgSender::SendBoxChoice(uint16_t Code, uint8_t Index) {
  Queue(Request::BoxChoice.Head() + WordToLEBytes2(Code) + char(Index));
}

// X and Y arrive as 32-bit values but take two bytes each: 258 goes out as 02 01.
void Twb_MsgSender::SendDropItem(int16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t X,
                                 int32_t Y) {
  Queue(Request::DropItem.Head() + BagSlotFields(ItemId, Durability, Charges) + WordToLEBytes2(X) + WordToLEBytes2(Y));
}

// Uses the same head as SendDropItem, but the caller supplies everything after it; nothing is
// checked or reordered here.
void Twb_MsgSender::SendDropPayload(const std::string& Payload) {
  Queue(Request::DropItem.Head() + Payload);
}

void Twb_MsgSender::SendPickUpItem(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X,
                                   uint16_t Y) {
  Queue(Request::PickUpItem.Head() + WordToLEBytes2(Code) + WordToLEBytes2(Value) + char(Kind) +
        WordToLEBytes2(X) + WordToLEBytes2(Y));
}

void Twb_MsgSender::SendEquip(uint8_t EquipSlot, int16_t ItemId, uint16_t Durability, uint8_t Charges) {
  Queue(Request::Equip.Head() + char(EquipSlot) + BagSlotFields(ItemId, Durability, Charges));
}

void Twb_MsgSender::SendUnequip(uint8_t EquipSlot) {
  Queue(Request::Unequip.Head() + char(EquipSlot));
}

void Twb_MsgSender::RequestShopList(uint16_t ShopId) {
  Queue(Request::ShopList.Head() + WordToLEBytes2(ShopId));
}

void Twb_MsgSender::SendShopCancel() { Queue(Request::ShopCancel.Head()); }

// The two strings are joined with nothing between them, "ab" and "cd" becoming "abcd", so any
// boundary has to be inside the strings already.
void Twb_MsgSender::SendMail(const std::string& Recipients, const std::string& Letter) {
  Queue(Request::Letter.Head() + Recipients + Letter);
}

void Twb_MsgSender::SendBirdButton() { Queue(Request::MailList.Head()); }

void Twb_MsgSender::SendListChoice(uint8_t Index) {
  Queue(Request::ListChoice.Head() + static_cast<char>(Index));
}

void Twb_MsgSender::SendMailListChoice(const std::string& RowBytes) {
  Queue(Request::DeleteLetters.Head() + RowBytes);
}

void Twb_MsgSender::SendStoreTrade32(const std::string& Payload) {
  Queue(Request::StoreTrade32.Head() + Payload);
}

void Twb_MsgSender::SendStoreTrade0A(const std::string& Payload) {
  Queue(Request::StoreTrade0A.Head() + Payload);
}

void Twb_MsgSender::SendEffect56() { Queue(Request::Effect56.Head()); }

void Twb_MsgSender::SendCreateTeam(const std::string& Name) {
  Queue(Request::CreateTeam.Head() + Name);
}

void Twb_MsgSender::SendDisbandTeam() { Queue(Request::DisbandTeam.Head()); }

// A negative id returns quietly, with no exception and nothing queued; zero passes.
void Twb_MsgSender::SendExpelTeamMember(int32_t ManId) {
  if (!NonNegative({ManId})) return;
  Queue(Request::ExpelTeamMember.Head() + IntToLEBytes4(ManId));
}

void Twb_MsgSender::SendLeaveTeam() { Queue(Request::LeaveTeam.Head()); }

void Twb_MsgSender::SendTeamInvite(int32_t ManId) {
  if (!NonNegative({ManId})) return;
  Queue(Request::TeamInvite.Head() + IntToLEBytes4(ManId));
}

// The answer byte comes before the id: answer 0 to inviter 1000 ends in 00 E8 03 00 00.
void Twb_MsgSender::SendTeamInviteAnswer(uint8_t Answer, int32_t Inviter) {
  if (!NonNegative({Inviter})) return;
  Queue(Request::TeamInviteAnswer.Head() + char(Answer) + IntToLEBytes4(Inviter));
}

void Twb_MsgSender::SendChallengeAnswer(uint8_t Answer, int32_t Challenger) {
  if (!NonNegative({Challenger})) return;
  Queue(Request::ChallengeAnswer.Head() + char(Answer) + IntToLEBytes4(Challenger));
}

// Only Target is checked for its sign; the ids of InView are copied as they come.
void Twb_MsgSender::SendEmote(int32_t Target, uint8_t Emote, const std::vector<int32_t>& InView) {
  if (!NonNegative({Target})) return;
  std::string request = Request::Emote.Head() + IntToLEBytes4(Target) + char(Emote);
  // The ids carry no count. Of 300 men the first 255 go out and the rest are dropped without an
  // error.
  for (size_t i = 0; i < InView.size() && i < MostMenInView; ++i)
    request += IntToLEBytes4(InView[i]);
  Queue(request);
}

// One request serves men and NPCs: an NPC is asked for by adding NpcInfoIdBase to its number, so
// NPC 12 becomes 100000012.
void Twb_MsgSender::RequestCharacterInfo(int32_t Id) {
  Queue(Request::CharacterInfo.Head() + IntToLEBytes4(Id));
}

void Twb_MsgSender::SendNpcTarget(int32_t Npc) {
  if (Npc > HighestTargetNpc || !NonNegative({Npc})) return;
  Queue(Request::NpcTarget.Head() + IntToLEBytes4(Npc));
}

void Twb_MsgSender::SendInnerForceLevel(uint8_t Level) {
  Queue(Request::InnerForceLevel.Head() + char(Level));
}

// The game may replace Class according to the art; while no game is set, the caller's value goes
// out unchanged.
void Twb_MsgSender::SendSelectMartialArt(uint8_t Class, uint16_t ArtId) {
  if (MsgSenderGame) Class = MsgSenderGame->SelectedArtClass(Class, ArtId);
  Queue(Request::SelectMartialArt.Head() + char(Class) + WordToLEBytes2(ArtId));
}

// SendBattleInfoQuery uses the same request code with its kind as the sub-code, so the two share
// one range of sub-codes.
void Twb_MsgSender::SendCreateArtCommand(uint8_t SubCode, const std::string& Payload) {
  Queue(Request::CreateArtCommand.Head(SubCode) + Payload);
}

void Twb_MsgSender::SendBattleInfoQuery(uint8_t Kind, int32_t Value) {
  // Thrown before anything is cleared or queued, so a bad kind leaves the stored answers alone.
  if (Kind > HighestInfoKind) throw ERangeError("battle information kind above 10");
  std::string request = Request::CreateArtCommand.Head(Kind);
  // Only kinds 2 and 3 carry Value, in four and two bytes. Kind 0 with value 99 is just 96 00.
  if (Kind == 2) request += IntToLEBytes4(Value);
  if (Kind == 3) request += WordToLEBytes2(Value);
  // Cleared before queueing, so the old answer is gone by the time the request waits. It also runs
  // for queries that the next line does not send.
  if (MsgSenderGame) MsgSenderGame->ClearBattleInfoAnswer(Kind);
  // Kinds 4 to 10 only clear their slot. A kind 2 query with a negative value is also cleared but
  // not sent.
  if (Kind <= 3 && (Kind != 2 || NonNegative({Value}))) Queue(request);
}

void Twb_MsgSender::SendStartBattle(int32_t Target, const uint8_t (&Params)[6], int32_t Id1,
                                    int32_t Id2, uint16_t Value1, uint16_t Value2) {
  // A nonzero Value1 replaces the target by 0. This comes before the sign check, so target -1 with
  // Value1 of 1 is still sent.
  const int32_t target = Value1 != 0 ? 0 : Target;
  // Id2 is left out of the check: -1 is allowed there and goes out as FF FF FF FF.
  if (!NonNegative({target, Id1})) return;
  // The sixth parameter byte is the battle mode. With no game set, nobody can report a reserved id
  // and the request goes on.
  if (Params[5] != WatchMode && MsgSenderGame && MsgSenderGame->OwnIdReserved()) return;
  std::string request = Request::StartBattle.Head();
  request += IntToLEBytes4(target);
  // The array reference in the signature guarantees exactly six bytes, copied unchanged. The whole
  // request is always 23 bytes long.
  request.append(reinterpret_cast<const char*>(Params), 6);
  request += IntToLEBytes4(Id1) + IntToLEBytes4(Id2) + WordToLEBytes2(Value1) +
             WordToLEBytes2(Value2);
  Queue(request);
}

// Only the last decimal digit of Scene is sent: 9607 becomes 07.
void Twb_MsgSender::SendGmHqScene(int32_t Scene, uint16_t Seconds) {
  Queue(Request::GmHqScene.Head() + char(Scene % 10) + WordToLEBytes2(Seconds));
}
