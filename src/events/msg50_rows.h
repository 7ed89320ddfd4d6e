#pragma once
// The rows of message 50's event table (sub-codes 12 and up), one handler
// per sub-code, each reading the body after the sub-code. Shared by the
// dispatcher and the files of the rows' groups.
#include <cstdint>

class TMsg50Body;
class Twb_StageCtrl;

using TMsg50Row = void (*)(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The quiz contest (msg50_quiz.cpp): 12, 13, 14, 15, 17, 45.
void QuizQuestion(Twb_StageCtrl& Stage, TMsg50Body& Body);
void QuizVerdict(Twb_StageCtrl& Stage, TMsg50Body& Body);
void QuizResults(Twb_StageCtrl& Stage, TMsg50Body& Body);
void QuizPoints(Twb_StageCtrl& Stage, TMsg50Body& Body);
void QuizSignUpReply(Twb_StageCtrl& Stage, TMsg50Body& Body);
void QuizEventFlag(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The event NPCs (msg50_event_npcs.cpp): 18, 19, 20, 21, 90, 92.
void EventNpcPlaces(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SeasonalNpcsHidden(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SeasonalNpcsShown(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MarkerSpotValues(Twb_StageCtrl& Stage, TMsg50Body& Body);
void NpcWhereabouts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void RoamingNpcSpot(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The character's values (msg50_values.cpp): 23, 24, 25, 38, 39, 42, 43,
// 44, 70, 82, 93, 109, 110, 111, 117, 118, 123, 130.
void TrainingArtList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void LearnedArts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleTally(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PartnerSlots(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpoilsGold(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ContestFlagOn(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpecialSkillValues(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpecialSkillPointsLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtLimit(Twb_StageCtrl& Stage, TMsg50Body& Body);
void EffectInUseFlag(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerBlock(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayerEventStates(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayerEventState(Twb_StageCtrl& Stage, TMsg50Body& Body);
void GamePointsReport(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtGained(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtExperienceGained(Twb_StageCtrl& Stage, TMsg50Body& Body);
void DeletionDate(Twb_StageCtrl& Stage, TMsg50Body& Body);
void LightEffects(Twb_StageCtrl& Stage, TMsg50Body& Body);

// Attribute weapons and results (msg50_rewards.cpp): 16, 72, 74, 75, 77,
// 78, 83, 94, 95, 100, 105-108, 114, 125.
void ExchangeGifts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PrizeClaimReply(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrWeaponStored(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrWeaponsOfPlayers(Twb_StageCtrl& Stage, TMsg50Body& Body);
void WieldedAttrWeapon(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrSettingResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrWeaponRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body);
void VirtualItemList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MallPurchaseResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardPrizeList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrEquipmentStored(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrEquipmentOfPlayers(Twb_StageCtrl& Stage, TMsg50Body& Body);
void WieldedAttrEquipment(Twb_StageCtrl& Stage, TMsg50Body& Body);
void AttrEquipmentRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body);
void OfferingList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ExchangeResult(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The match server (msg50_match.cpp): 56, 58, 59, 62, 63, 64, 66, 67,
// 68, 69, 71.
void PlayersMatchData(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayersMatchScores(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchRanking(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchChatLine(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerSectNames(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerArts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchModeOn(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchServerMove(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchRankingPage(Twb_StageCtrl& Stage, TMsg50Body& Body);
void MatchServerWaitEnd(Twb_StageCtrl& Stage, TMsg50Body& Body);
void DropSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The cross-server game tables (msg50_tables.cpp): 47-55, 57, 60, 61, 65.
void TableDetail(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerJoined(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatOpen(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatSide(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TablePlayerRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableStateOption(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableCreated(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableList(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatReady(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableSeatNotReady(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TableCounts(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The sect battles and battle modes (msg50_sect_battle.cpp): 22, 31-37,
// 40, 41, 46, 79, 81, 84-88, 91.
void EventBattle(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleMatches(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleCampChoice(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleJoined(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleMemberLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleField(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SectBattleClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayerLeftBattle(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleTooFew(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleFullOrStarted(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterMarksSet(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterAmount(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FightersPaired(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterMarksCleared(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TournamentPopup(Twb_StageCtrl& Stage, TMsg50Body& Body);
void FighterEventBytes(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleEventState(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleEngineSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The luck games (msg50_luck.cpp): 96-99, 101-104, 112, 113, 115, 116,
// 119-121.
void SlotMachineOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineSpin(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineDouble(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SlotMachineNotice(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardOpened(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardHole(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PokeBoardClosed(Twb_StageCtrl& Stage, TMsg50Body& Body);
void OnlineLabaContents(Twb_StageCtrl& Stage, TMsg50Body& Body);
void OnlineLabaResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxContents(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxResult(Twb_StageCtrl& Stage, TMsg50Body& Body);
void TreasureBoxStakeRaised(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BoxOpeningRanking(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleExperienceHigh(Twb_StageCtrl& Stage, TMsg50Body& Body);

// One of the 260 event places (Row 1-260), unmasked; all zero outside.
struct TEventPlace {
  int32_t Map = 0, X = 0, Y = 0;
};
TEventPlace EventPlace(int32_t Row);
inline constexpr int32_t EventPlaceCount = 260;
