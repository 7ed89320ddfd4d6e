#include "events/msg50_events.h"

#include <algorithm>
#include <array>

#include "events/msg50_body.h"
#include "events/msg50_rows.h"

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"

namespace {

// The event table: one row per handled sub-code, the rest ignored.
constexpr std::array<TMsg50Row, 256> Msg50Rows = [] {
  std::array<TMsg50Row, 256> rows{};
  rows[12] = QuizQuestion;
  rows[13] = QuizVerdict;
  rows[14] = QuizResults;
  rows[15] = QuizPoints;
  rows[16] = ExchangeGifts;
  rows[17] = QuizSignUpReply;
  rows[18] = EventNpcPlaces;
  rows[19] = SeasonalNpcsHidden;
  rows[20] = SeasonalNpcsShown;
  rows[21] = MarkerSpotValues;
  rows[22] = EventBattle;
  rows[23] = TrainingArtList;
  rows[24] = LearnedArts;
  rows[25] = BattleTally;
  rows[31] = SectBattleMatches;
  rows[32] = SectBattleOpened;
  rows[33] = SectBattleCampChoice;
  rows[34] = SectBattleJoined;
  rows[35] = SectBattleMemberLeft;
  rows[36] = SectBattleField;
  rows[37] = SectBattleClosed;
  rows[38] = PartnerSlots;
  rows[39] = SpoilsGold;
  rows[40] = PlayerLeftBattle;
  rows[41] = BattleTooFew;
  rows[42] = ContestFlagOn;
  rows[43] = SpecialSkillValues;
  rows[44] = SpecialSkillPointsLeft;
  rows[45] = QuizEventFlag;
  rows[46] = BattleFullOrStarted;
  rows[47] = TableDetail;
  rows[48] = TablePlayerJoined;
  rows[49] = TablePlayerLeft;
  rows[50] = TableSeatOpen;
  rows[51] = TableSeatSide;
  rows[52] = TablePlayerRemoved;
  rows[53] = TableStateOption;
  rows[54] = TableCreated;
  rows[55] = TableClosed;
  rows[56] = PlayersMatchData;
  rows[57] = TableList;
  rows[58] = PlayersMatchScores;
  rows[59] = MatchRanking;
  rows[60] = TableSeatReady;
  rows[61] = TableSeatNotReady;
  rows[62] = MatchChatLine;
  rows[63] = ServerSectNames;
  rows[64] = ServerArts;
  rows[65] = TableCounts;
  rows[66] = MatchModeOn;
  rows[67] = MatchServerMove;
  rows[68] = MatchRankingPage;
  rows[69] = MatchServerWaitEnd;
  rows[70] = ArtLimit;
  rows[71] = DropSwitch;
  rows[72] = PrizeClaimReply;
  rows[74] = AttrWeaponStored;
  rows[75] = AttrWeaponsOfPlayers;
  rows[77] = WieldedAttrWeapon;
  rows[78] = AttrSettingResult;
  rows[79] = FighterMarksSet;
  rows[81] = FighterAmount;
  rows[82] = EffectInUseFlag;
  rows[83] = AttrWeaponRemoved;
  rows[84] = FightersPaired;
  rows[85] = FighterMarksCleared;
  rows[86] = TournamentPopup;
  rows[87] = FighterEventBytes;
  rows[88] = BattleEventState;
  rows[90] = NpcWhereabouts;
  rows[91] = BattleEngineSwitch;
  rows[92] = RoamingNpcSpot;
  rows[93] = ServerBlock;
  rows[94] = VirtualItemList;
  rows[95] = MallPurchaseResult;
  rows[96] = SlotMachineOpened;
  rows[97] = SlotMachineSpin;
  rows[98] = SlotMachineDouble;
  rows[99] = SlotMachineNotice;
  rows[100] = PokeBoardPrizeList;
  rows[101] = PokeBoardOpened;
  rows[102] = PokeBoardHole;
  rows[103] = PokeResult;
  rows[104] = PokeBoardClosed;
  rows[105] = AttrEquipmentStored;
  rows[106] = AttrEquipmentOfPlayers;
  rows[107] = WieldedAttrEquipment;
  rows[108] = AttrEquipmentRemoved;
  rows[109] = PlayerEventStates;
  rows[110] = PlayerEventState;
  rows[111] = GamePointsReport;
  rows[112] = OnlineLabaContents;
  rows[113] = OnlineLabaResult;
  rows[114] = OfferingList;
  rows[115] = TreasureBoxContents;
  rows[116] = TreasureBoxResult;
  rows[117] = ArtGained;
  rows[118] = ArtExperienceGained;
  rows[119] = TreasureBoxStakeRaised;
  rows[120] = BoxOpeningRanking;
  rows[121] = BattleExperienceHigh;
  rows[123] = DeletionDate;
  rows[125] = ExchangeResult;
  rows[130] = LightEffects;
  return rows;
}();

}  // namespace

void TMsg50Body::Need(size_t Count) const {
  if (Left() < Count) throw ERangeError("message 50 event cut short");
}

uint8_t TMsg50Body::Byte() {
  Need(1);
  return static_cast<uint8_t>(FData[FPos++]);
}

uint16_t TMsg50Body::Word() {
  Need(2);
  const uint16_t value = uint16_t(uint8_t(FData[FPos]) | uint16_t(uint8_t(FData[FPos + 1])) << 8);
  FPos += 2;
  return value;
}

int32_t TMsg50Body::Int32() {
  const int32_t value = ReadInt32(Bytes(4));
  if (value < 0) throw ERangeError("message 50 event with a negative number");
  return value;
}

std::string TMsg50Body::Bytes(size_t Count) {
  Need(Count);
  std::string bytes = FData.substr(FPos, Count);
  FPos += Count;
  return bytes;
}

std::string TMsg50Body::UpTo(size_t Count) { return Bytes(std::min(Count, Left())); }

std::string TMsg50Body::LenText() { return Bytes(Byte()); }

std::string TMsg50Body::Rest() { return UpTo(Left()); }

void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body) {
  if (Body.empty()) throw ERangeError("message 50 without its sub-code");
  const TMsg50Row row = Msg50Rows[static_cast<uint8_t>(Body[0])];
  if (!row) return;
  TMsg50Body body(Body);
  row(Stage, body);
}
