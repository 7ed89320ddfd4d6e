// Character action and feature requests (single codes): study and drill,
// internal force, crafting, item use, rest, mini-game results, map events,
// the top-ten boards, dice, lottery, transmigration, organisation merging,
// the friend chat and the customer-service desk.
#include <algorithm>

#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

namespace {

// Upper end of the range check in SendCommandText88: sub-codes 1 to 5 pass, while 0 and anything
// from 6 up send nothing.
constexpr uint8_t LastCommandText88SubCode = 5;
// SendFaceOff appends its mode byte for 1 to 3 only. Any other mode still sends the request, one
// byte shorter.
constexpr uint8_t LastFaceOffMode = 3;
// These are the SubCode values callers pass to SendHeadquartersBid. They choose which request
// entry supplies the head and are not appended as a byte of their own.
constexpr uint8_t HeadquartersBidQuery = 0x01, HeadquartersBidPlace = 0x02;
// The service-desk request that announces the kind of a confession letter.
constexpr uint8_t ConfessionLetterRequest = 0x02;

// The sum of all bytes, as the server checks the map-event requests.
std::string ChecksumOf(const std::string& Body) {
  // The cast in the loop matters because char may be signed: byte FF has to add 255, not -1. The
  // sum is unsigned, so overflow simply wraps. For the bytes 01 00 FF the sum is 256, which goes
  // out low byte first as 00 01 00 00.
  uint32_t sum = 0;
  for (const char byte : Body) sum += static_cast<uint8_t>(byte);
  return IntToLEBytes4(static_cast<int32_t>(sum));
}

// Writes eight bytes, lowest first, so 258 becomes 02 01 followed by six zero bytes. The cast to
// unsigned comes before the shift so that negative values are shifted as plain bits; -1 gives
// eight FF bytes.
std::string Int64ToLEBytes8(int64_t Value) {
  std::string out;
  for (int i = 0; i < 8; ++i) out += char(static_cast<uint64_t>(Value) >> (8 * i));
  return out;
}

// The count byte and the ids, 4 bytes each, of at most MostIdsInRequest ids.
std::string CountedIds(const std::vector<int32_t>& Ids) {
  // Ids past the limit are dropped silently from the end. The same count drives both the leading
  // byte and the loop, so the two cannot disagree. Since the count travels in one byte,
  // MostIdsInRequest must not exceed 255.
  const size_t count = std::min(Ids.size(), Twb_MsgSender::MostIdsInRequest);
  std::string out(1, char(count));
  for (size_t i = 0; i < count; ++i) out += IntToLEBytes4(Ids[i]);
  return out;
}

// Joins the values at two bytes each with no count in front, so a caller whose list needs a length
// must write it itself, as SendMapEvent does for its first list. An empty list adds nothing.
std::string Words(const std::vector<uint16_t>& Values) {
  std::string out;
  for (const uint16_t value : Values) out += WordToLEBytes2(value);
  return out;
}

// What follows the seven choice bytes of the transmigration request.
std::string TransmigrationTrailer(uint8_t Choice) {
  // Choice 1 adds no byte at all. 2 is sent as 1 and 5 as 2, while 6 to 12 are sent one lower, so
  // 6 becomes 5 and 12 becomes 11. The remaining values, such as 0, 3, 4 and 13, go out unchanged.
  switch (Choice) {
    case 1: return std::string();
    case 2: return std::string(1, '\x01');
    case 5: return std::string(1, '\x02');
    default:
      if (Choice >= 6 && Choice <= 12) return std::string(1, char(Choice - 1));
      return std::string(1, char(Choice));
  }
}

}  // namespace

void Twb_MsgSender::SendFriendChat(const std::vector<int32_t>& FriendIds,
                                   const std::string& LinkBlock, const std::string& Text) {
  // Without a friend to address nothing is sent. SendLocalChat has no such check.
  if (FriendIds.empty()) return;
  Queue(Request::FriendChat.Head() + CountedIds(FriendIds) + LinkBlock + Text);
}

void Twb_MsgSender::SendLocalChat(const std::vector<int32_t>& Recipients,
                                  const std::string& LinkBlock, const std::string& Text) {
  // An empty recipient list still sends the message, with a count byte of 0. Neither LinkBlock nor
  // Text gets a length here, so the caller must pass a link block whose end can be told from its
  // own contents.
  Queue(Request::LocalChat.Head() + CountedIds(Recipients) + LinkBlock + Text);
}

void Twb_MsgSender::SendCraftItem(uint16_t RecipeId, uint16_t Value1, uint16_t Value2,
                                  uint8_t Byte) {
  Queue(Request::CraftItem.Head() + WordToLEBytes2(RecipeId) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2) + char(Byte));
}

void Twb_MsgSender::SendFamily25(int32_t Value) {
  Queue(Request::Family25.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendOptionSwitch(uint8_t Option, uint8_t Value) {
  Queue(Request::OptionSwitches.Head() + char(Option) + char(Value));
}

void Twb_MsgSender::SendEffect3B() { Queue(Request::Effect3B.Head()); }

void Twb_MsgSender::SendOrgCommand02(const std::string& Payload) {
  Queue(Request::OrgCommand02.Head() + Payload);
}

void Twb_MsgSender::SendOrgMerge(uint8_t SubCode, int32_t OrgId, const std::string& Text) {
  // Each sub-code uses different arguments: by name sends only Text, with password sends OrgId and
  // then Text, and by id sends only OrgId. An argument the chosen form does not use is ignored,
  // and an unknown sub-code sends nothing.
  switch (SubCode) {
    case Request::OrgMergeByName.SubCode: Queue(Request::OrgMergeByName.Head() + Text); break;
    case Request::OrgMergeWithPassword.SubCode:
      Queue(Request::OrgMergeWithPassword.Head() + IntToLEBytes4(OrgId) + Text);
      break;
    case Request::OrgMergeById.SubCode:
      Queue(Request::OrgMergeById.Head() + IntToLEBytes4(OrgId));
      break;
    default: break;
  }
}

void Twb_MsgSender::RequestOrgMemberList() { Queue(Request::OrgMemberList.Head()); }

void Twb_MsgSender::SendFamily54() { Queue(Request::OrganisationMail.Head()); }

void Twb_MsgSender::SendFamily55(const std::string& Letter) {
  Queue(Request::OrganisationLetter.Head() + Letter);
}

void Twb_MsgSender::RequestTopTenList(uint8_t Kind) {
  Queue(Request::TopTenList.Head() + char(Kind));
}

void Twb_MsgSender::SendInnRest() { Queue(Request::InnRest.Head()); }
void Twb_MsgSender::SendRest04() { Queue(Request::Rest04.Head()); }
void Twb_MsgSender::SendRest05() { Queue(Request::Rest05.Head()); }
void Twb_MsgSender::SendRest06() { Queue(Request::Rest06.Head()); }

void Twb_MsgSender::SendStudyArt(uint16_t ArtId, uint16_t Value1, uint16_t Value2) {
  // The request is dropped silently when no game object is set or its study window is closed, so
  // callers get no sign that nothing was sent.
  if (!MsgSenderGame || !MsgSenderGame->StudyArtWindowOpen()) return;
  Queue(Request::StudyArt.Head() + WordToLEBytes2(ArtId) + WordToLEBytes2(Value1) +
        WordToLEBytes2(Value2));
}

void Twb_MsgSender::SendUseItem5F(int16_t ItemId, uint16_t Value, uint8_t Byte) {
  Queue(Request::UseItem5F.Head() + WordToLEBytes2(ItemId) + WordToLEBytes2(Value) + char(Byte));
}

void Twb_MsgSender::SendRoleValues60(uint16_t Value1, uint16_t Value2, uint8_t Byte) {
  Queue(Request::RoleValues60.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2) +
        char(Byte));
}

void Twb_MsgSender::SendUseInnerForce(uint8_t Kind, int32_t Target) {
  // A Target of 0 means no target: the four bytes are left out rather than sent as zeros, so the
  // request ends after Kind.
  Queue(Request::UseInnerForce.Head() + char(Kind) +
        (Target != 0 ? IntToLEBytes4(Target) : std::string()));
}

void Twb_MsgSender::SendDrillArt(uint16_t ArtId, uint8_t Value) {
  // DrillWindow fills these two through its parameters. The starting values matter when no game
  // object is set, because the call is then skipped and drillValue is still sent below as 0.
  uint16_t drillValue = 0;
  bool leaveAfter = false;
  // True only if the game object exists, so the later branches that test window can use
  // MsgSenderGame without another null check.
  const bool window = MsgSenderGame && MsgSenderGame->DrillWindow(drillValue, leaveAfter);
  if (window && leaveAfter) {
    // The player leaves the game with this drill: the connection is closed
    // after the request, and the lost connection is not retried. The request
    // goes out at once: a closed socket would leave it in the queue.
    Queue(Request::DrillArtLeave.Head() + WordToLEBytes2(ArtId));
    FConnection.SendQueuedNow();
    MsgSenderGame->PrepareQuit();
    FConnection.Disconnect();
    return;
  }
  // The ordinary drill carries Value and drillValue; the leaving form above sends neither, only
  // the art id.
  Queue(Request::DrillArt.Head() + WordToLEBytes2(ArtId) + char(Value) +
        WordToLEBytes2(drillValue));
  // The window is closed only after a drill with a non-zero value from it. With 0 it stays open.
  if (window && drillValue != 0) MsgSenderGame->CloseDrillWindow();
}

void Twb_MsgSender::SendDeleteRole(uint8_t Value, const std::string& First,
                                   const std::string& Password, const std::string& Text) {
  // First and Password pass through ByteLenString so that their ends can be found. Text goes last
  // without a length and runs to the end of the request.
  Queue(Request::DeleteRole.Head() + char(Value) + ByteLenString(First) + ByteLenString(Password) +
        Text);
}

void Twb_MsgSender::SendMapEvent(uint16_t Map, uint16_t Event, int32_t Value,
                                 const std::vector<uint16_t>& First,
                                 const std::vector<uint16_t>& Second) {
  // The limit and the count byte apply to First only. Second follows in full without a count, so
  // its length shows only from where the request ends. With two values in First and three in
  // Second, the count is 2 and ten bytes of words follow it.
  const size_t count = std::min(First.size(), MostIdsInRequest);
  // Thirteen bytes precede the lists: two for Map, two for Event, eight for Value and one for the
  // count. Value is widened with its sign, so -1 fills all eight bytes with FF.
  const std::string body = WordToLEBytes2(Map) + WordToLEBytes2(Event) + Int64ToLEBytes8(Value) +
                           char(count) +
                           Words(std::vector<uint16_t>(First.begin(), First.begin() + count)) +
                           Words(Second);
  // The checksum stands before the body and covers the body alone, not the head. A field added to
  // the request must go into body, or the sum will not include it.
  Queue(Request::MapEvent.Head() + ChecksumOf(body) + body);
}

void Twb_MsgSender::SendPlayerQuery6D(const std::string& Payload) {
  Queue(Request::PlayerQuery6D.Head() + Payload);
}

void Twb_MsgSender::SendMiniGameResult(uint8_t Game, uint8_t Result) {
  // A result is dropped while a battle runs. Unlike SendStudyArt, a missing game object does not
  // stop the request.
  if (MsgSenderGame && MsgSenderGame->InBattle()) return;
  Queue(Request::MiniGameResult.Head() + char(Game) + char(Result));
}

void Twb_MsgSender::SendChallengeReport(const int32_t (&Values)[3], uint8_t Lost) {
  // Each 32-bit value is cut to its low two bytes, so 70000 would go out as 4464. Callers must
  // keep the values between 0 and 65535.
  Queue(Request::ChallengeReport.Head() + WordToLEBytes2(Values[0]) + WordToLEBytes2(Values[1]) +
        WordToLEBytes2(Values[2]) + char(Lost));
}

void Twb_MsgSender::SendEventEffect(uint16_t Map, uint16_t Event, uint16_t Effect) {
  // Built like SendMapEvent, with the sum over the body only. Map 1, event 2 and effect 300 give
  // the bytes 01 00 02 00 2C 01, whose sum is 48.
  const std::string body = WordToLEBytes2(Map) + WordToLEBytes2(Event) + WordToLEBytes2(Effect);
  Queue(Request::EventEffect.Head() + ChecksumOf(body) + body);
}

void Twb_MsgSender::SendReport(uint8_t Kind) { Queue(Request::Report.Head() + char(Kind)); }

void Twb_MsgSender::SendLoginReply74(uint8_t Value, const std::string& Payload) {
  Queue(Request::LoginReply74.Head() + char(Value) + Payload);
}

void Twb_MsgSender::SendFamily75(int32_t Value) {
  Queue(Request::Family75.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendSwitch76(uint8_t Value) { Queue(Request::Switch76.Head() + char(Value)); }

void Twb_MsgSender::SendFamily77() { Queue(Request::Family77.Head()); }
void Twb_MsgSender::SendFamily7A() { Queue(Request::Family7A.Head()); }

void Twb_MsgSender::SendDiceGameMode(uint8_t Mode) {
  Queue(Request::DiceGameMode.Head() + char(Mode));
}

void Twb_MsgSender::SendDiceBet(const std::string& Payload) {
  Queue(Request::DiceBet.Head() + Payload);
}

void Twb_MsgSender::SendMonthFeeConversion(uint8_t Step) {
  Queue(Request::MonthFeeConversion.Head() + char(Step));
}

// Shares its head with SendMonthFeeConversion but adds no step byte, so Payload must hold
// everything that follows the head.
void Twb_MsgSender::SendMonthFeeText(const std::string& Payload) {
  Queue(Request::MonthFeeConversion.Head() + Payload);
}

void Twb_MsgSender::SendFamily80(uint16_t Value1, uint16_t Value2, uint8_t Byte, int32_t Value3) {
  Queue(Request::Family80.Head() + WordToLEBytes2(Value1) + WordToLEBytes2(Value2) + char(Byte) +
        IntToLEBytes4(Value3));
}

void Twb_MsgSender::SendManValues82(const std::vector<uint16_t>& Values) {
  Queue(Request::ManValues82.Head() + Words(Values));
}

void Twb_MsgSender::SendManValues83(const std::vector<uint16_t>& Values) {
  Queue(Request::ManValues83.Head() + Words(Values));
}

void Twb_MsgSender::SendEventNpcPrize(uint16_t Id, uint16_t X, uint16_t Y) {
  Queue(Request::EventNpcPrize.Head() + WordToLEBytes2(Id) + WordToLEBytes2(X) + WordToLEBytes2(Y));
}

// The field order differs from SendEventNpcPrize: here the map leads and the id comes last, there
// the id leads and no map is sent.
void Twb_MsgSender::SendEventNpcReward(uint16_t Map, uint16_t X, uint16_t Y, uint16_t Id) {
  Queue(Request::EventNpcReward.Head() + WordToLEBytes2(Map) + WordToLEBytes2(X) +
        WordToLEBytes2(Y) + WordToLEBytes2(Id));
}

void Twb_MsgSender::SendWarNpcCommand(uint8_t Place, uint8_t Value) {
  Queue(Request::WarNpcCommand.Head() + char(Place) + char(Value));
}

// Builds the request and returns it without queueing, so sending it is up to the caller. The
// fields match SendEventNpcPrize; only the head differs.
std::string Twb_MsgSender::EventNpcPending(uint16_t Id, uint16_t X, uint16_t Y) {
  return Request::EventNpcPending.Head() + WordToLEBytes2(Id) + WordToLEBytes2(X) +
         WordToLEBytes2(Y);
}

void Twb_MsgSender::SendLotteryPick(uint8_t B1, uint8_t B2, uint8_t B3) {
  Queue(Request::LotteryPick.Head() + char(B1) + char(B2) + char(B3));
}

void Twb_MsgSender::SendFamily85() { Queue(Request::Family85.Head()); }

void Twb_MsgSender::SendTeamDiceBet(uint8_t Value1, int32_t Value2) {
  Queue(Request::TeamDice.Head() + char(Value1) + IntToLEBytes4(Value2));
}

// Uses the same head as SendTeamDiceBet but stops after one byte, where the bet adds a four-byte
// value.
void Twb_MsgSender::SendTeamDice(uint8_t Value) { Queue(Request::TeamDice.Head() + char(Value)); }

void Twb_MsgSender::SendCommandText88(uint8_t SubCode, const std::string& Payload) {
  if (SubCode < 1 || SubCode > LastCommandText88SubCode) return;
  Queue(Request::CommandText88.Head(SubCode) + Payload);
}

// Unlike SendCommandText88, this puts SubCode into the head without a range check, so the caller
// must pass a valid one.
void Twb_MsgSender::SendCommandText89(uint8_t SubCode, uint8_t Byte, const std::string& Payload) {
  Queue(Request::CommandText89.Head(SubCode) + char(Byte) + Payload);
}

void Twb_MsgSender::SendFamily8C() { Queue(Request::Family8C.Head()); }

void Twb_MsgSender::SendTransmigration(const uint8_t (&Choices)[7], uint8_t Choice) {
  // The explicit length of 7 keeps choices that are 0; building the string from the pointer alone
  // would stop at the first zero byte. The array parameter accepts exactly seven elements.
  Queue(Request::Transmigration.Head() + std::string(reinterpret_cast<const char*>(Choices), 7) +
        TransmigrationTrailer(Choice));
}

void Twb_MsgSender::SendUseAreaItem(uint8_t Mode, uint16_t ItemId, uint16_t Value, uint8_t Byte,
                                    int32_t X, int32_t Y, uint8_t Random, uint8_t Effect,
                                    const std::vector<int32_t>& InView, const std::string& Text) {
  // Sixteen bytes of fixed fields come before the counted ids. The count marks where the ids end,
  // so Text can follow without a length. Ids beyond MostIdsInRequest are left out.
  Queue(Request::UseAreaItem.Head() + char(Mode) + WordToLEBytes2(ItemId) + WordToLEBytes2(Value) +
        char(Byte) + IntToLEBytes4(X) + IntToLEBytes4(Y) + char(Random) + char(Effect) +
        CountedIds(InView) + Text);
}

void Twb_MsgSender::SendFamily8F(int32_t Value) {
  Queue(Request::Family8F.Head() + IntToLEBytes4(Value));
}

void Twb_MsgSender::SendFamily90(uint8_t Value1, int32_t Value2) {
  Queue(Request::Family90.Head() + char(Value1) + IntToLEBytes4(Value2));
}

// One of three forms under the same head: this one sends six bytes after it, SendFamily90 five and
// SendFamily90C one.
void Twb_MsgSender::SendFamily90B(uint8_t Value1, int32_t Value2, uint8_t Byte) {
  Queue(Request::Family90.Head() + char(Value1) + IntToLEBytes4(Value2) + char(Byte));
}

void Twb_MsgSender::SendFamily90C(uint8_t Value) { Queue(Request::Family90.Head() + char(Value)); }

void Twb_MsgSender::SendFaceOff(uint8_t Value1, uint8_t Value2, uint8_t Mode) {
  std::string request = Request::FaceOff.Head() + char(Value1) + char(Value2);
  if (Mode >= 1 && Mode <= LastFaceOffMode) request += char(Mode);
  Queue(request);
}

void Twb_MsgSender::SendHeadquartersBid(uint8_t SubCode, uint8_t Index, int64_t Price) {
  // A query sends only the index and ignores Price; a bid adds the price as eight bytes. Other
  // sub-codes send nothing.
  if (SubCode == HeadquartersBidQuery)
    Queue(Request::HeadquartersBidQuery.Head() + char(Index));
  else if (SubCode == HeadquartersBidPlace)
    Queue(Request::HeadquartersBid.Head() + char(Index) + Int64ToLEBytes8(Price));
}

void Twb_MsgSender::SendFamily9A(int32_t Value) {
  Queue(Request::Family9A.Head() + IntToLEBytes4(Value));
}

// The byte after this head selects the action. The inner pill methods below share the head with 3,
// 4, 5, 6 and 8, so the numbers must stay distinct.
void Twb_MsgSender::SendQuizItemStart() { Queue(Request::QuizItemStart.Head() + char(2)); }

void Twb_MsgSender::SendQuizAnswer(uint8_t Answer) { Queue(Request::QuizAnswer.Head() + char(Answer)); }

void Twb_MsgSender::SendQuizPointsQuery() { Queue(Request::QuizPointsQuery.Head()); }

void Twb_MsgSender::SendQuizPrizeExchange(uint16_t Cost, uint16_t Count) {
  Queue(Request::QuizPrizeExchange.Head() + WordToLEBytes2(Cost) + WordToLEBytes2(Count));
}

void Twb_MsgSender::SendQuizQuit() { Queue(Request::QuizQuit.Head()); }

void Twb_MsgSender::SendCancelDeletion() { Queue(Request::CancelDeletion.Head()); }

void Twb_MsgSender::SendTableKick(uint8_t Seat) { Queue(Request::TableKick.Head() + char(2) + char(Seat)); }

void Twb_MsgSender::SendKingFound(const std::string& Password) {
  // At most the first eight bytes of the password are sent. A shorter one goes out as it is,
  // without padding, and an empty one adds nothing.
  Queue(Request::KingFound.Head() + Password.substr(0, 8));
}

void Twb_MsgSender::SendKingJoin(uint8_t Team, const std::string& Password) {
  // The password is cut to eight bytes exactly as in SendKingFound, so a longer one is shortened
  // the same way when founding and joining.
  Queue(Request::KingJoin.Head() + char(Team) + Password.substr(0, 8));
}

void Twb_MsgSender::SendKingLeave(uint8_t Team) { Queue(Request::KingLeave.Head() + char(Team)); }

void Twb_MsgSender::SendKingPrizeWithdraw(uint16_t ItemCode, uint16_t Amount) {
  Queue(Request::KingPrizeWithdraw.Head() + char(1) + WordToLEBytes2(ItemCode) + WordToLEBytes2(Amount));
}

void Twb_MsgSender::SendTournamentCoins() { Queue(Request::TournamentCoins.Head()); }

void Twb_MsgSender::SendTournamentRecord(uint8_t Board) { Queue(Request::TournamentRecord.Head() + char(Board)); }

void Twb_MsgSender::SendTournamentQuery(uint8_t Kind) { Queue(Request::TournamentQuery.Head() + char(Kind)); }

void Twb_MsgSender::SendTournamentEdition(uint16_t Edition) {
  // Kind 3 is followed by the edition number. SendTournamentQuery with 3 would send the same head
  // and kind but no edition.
  Queue(Request::TournamentQuery.Head() + char(3) + WordToLEBytes2(Edition));
}

void Twb_MsgSender::SendPickTarget(int32_t Id) {
  Queue(Request::PickTarget.Head() + char(1) + IntToLEBytes4(Id));
}

void Twb_MsgSender::SendConfessionAnswer(bool Accept, int32_t Id) {
  // Shares its head with SendPickTarget; the first byte, 1 there and 2 here, tells them apart. A
  // refusal is sent as 2, not 0.
  Queue(Request::PickTarget.Head() + char(2) + char(Accept ? 1 : 2) + IntToLEBytes4(Id));
}

void Twb_MsgSender::SendInnerPillTrain(uint16_t Points) {
  Queue(Request::QuizItemStart.Head() + char(3) + WordToLEBytes2(Points));
}

void Twb_MsgSender::SendInnerPillStore(uint16_t Points) {
  Queue(Request::QuizItemStart.Head() + char(4) + WordToLEBytes2(Points));
}

void Twb_MsgSender::SendInnerPillGather() { Queue(Request::QuizItemStart.Head() + char(5)); }

void Twb_MsgSender::SendInnerPillRelease() { Queue(Request::QuizItemStart.Head() + char(6)); }

void Twb_MsgSender::SendInnerPillStrengthen(uint16_t Pearl) {
  Queue(Request::QuizItemStart.Head() + char(8) + WordToLEBytes2(Pearl));
}

void Twb_MsgSender::SendOfflinePracticeArt(uint16_t ArtId) {
  Queue(Request::OfflinePracticeArt.Head() + WordToLEBytes2(ArtId));
}

void Twb_MsgSender::SendZodiacBet(uint8_t Sign) { Queue(Request::ZodiacBet.Head() + char(1) + char(Sign)); }

void Twb_MsgSender::SendArtCapRequest() { Queue(Request::ArtCaps.Head()); }

void Twb_MsgSender::SendArtPointAllocation(const std::string& SubCodeAndPoints) {
  // Sub-code and points arrive already joined in one string and are neither checked nor given a
  // length here.
  Queue(Request::ArtPointAllocation.Head() + SubCodeAndPoints);
}

void Twb_MsgSender::SendAutoPracticeChoice(uint16_t Art0, uint16_t Art1, uint16_t Art2) {
  Queue(Request::AutoPracticeChoice.Head() + WordToLEBytes2(Art0) + WordToLEBytes2(Art1) +
        WordToLEBytes2(Art2));
}

void Twb_MsgSender::SendSpecialSkillPoint(uint8_t Row) {
  Queue(Request::SpecialSkillPoint.Head() + char(Row));
}

void Twb_MsgSender::SendGambleBet(uint8_t Bet) { Queue(Request::GambleBet.Head() + char(Bet)); }

void Twb_MsgSender::SendFunCoinExchange(uint16_t Row, uint16_t Count) {
  Queue(Request::FunCoinExchange.Head() + WordToLEBytes2(Row) + WordToLEBytes2(Count));
}

void Twb_MsgSender::SendPanelModes(uint8_t Reinforce, uint8_t Active) {
  Queue(Request::PanelModes.Head() + char(Reinforce) + char(Active));
}

void Twb_MsgSender::SendConfirm() {
  Queue(Request::Confirm.Head() + IntToLEBytes4(int32_t(NextRequestSequence())));
}

void Twb_MsgSender::SendGiveBackResistPoints(uint8_t Resistance) {
  Queue(Request::GiveBackResistPoints.Head() + char(Resistance));
}

void Twb_MsgSender::SendServiceDeskRequest(uint8_t Kind) {
  // Sends one byte after the head. A confession letter also needs its kind, which
  // SendServiceDesk02 adds.
  Queue(Request::ServiceDesk.Head() + char(Kind));
}

void Twb_MsgSender::SendServiceDesk02(uint8_t Kind) {
  // The fixed first byte is the request kind, and the parameter is the kind of letter. They are
  // separate values, so a Kind of 2 sends 2 twice.
  Queue(Request::ServiceDesk.Head() + char(ConfessionLetterRequest) + char(Kind));
}
