/*
 * Declares the handlers to which message 50's sub-codes lead, all with one signature so that a
 * table can hold them alike. A handler gets the stage and a body that its reads move forward, so
 * the order of the reads is the layout of the message. What it learns goes into the stage, the own
 * role, the open windows or a notice. The lookup of event places at the end is shared in the same
 * way.
 */
#pragma once
// This folder's rows of message 50's events (sub-codes 12 and up), one
// handler per sub-code, each reading the body after the sub-code. Shared by
// the folder's row table and the files of the rows' groups.
#include <cstdint>

#include "shell/msg50_body.h"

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
// Replaces the whole list: arts missing from a short body are cleared, so one art cannot be sent
// alone.
void LearnedArts(Twb_StageCtrl& Stage, TMsg50Body& Body);
void BattleTally(Twb_StageCtrl& Stage, TMsg50Body& Body);
// Merges by partner id; a partner the body leaves out keeps his slot.
void PartnerSlots(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpoilsGold(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ContestFlagOn(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpecialSkillValues(Twb_StageCtrl& Stage, TMsg50Body& Body);
void SpecialSkillPointsLeft(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtLimit(Twb_StageCtrl& Stage, TMsg50Body& Body);
void EffectInUseFlag(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ServerBlock(Twb_StageCtrl& Stage, TMsg50Body& Body);
void PlayerEventStates(Twb_StageCtrl& Stage, TMsg50Body& Body);
// Takes a single player and state, where the handler above reads pairs until the body ends.
void PlayerEventState(Twb_StageCtrl& Stage, TMsg50Body& Body);
void GamePointsReport(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtGained(Twb_StageCtrl& Stage, TMsg50Body& Body);
void ArtExperienceGained(Twb_StageCtrl& Stage, TMsg50Body& Body);
void DeletionDate(Twb_StageCtrl& Stage, TMsg50Body& Body);
void LightEffects(Twb_StageCtrl& Stage, TMsg50Body& Body);

// Attribute weapons and results (msg50_rewards.cpp): 16, 72, 74, 75, 77,
// 78, 83, 94, 95, 100, 105-108, 114, 125.
void ExchangeGifts(Twb_StageCtrl& Stage, TMsg50Body& Body);
// Result 1 opens the list window instead of giving a notice.
void PrizeClaimReply(Twb_StageCtrl& Stage, TMsg50Body& Body);
// The handlers named AttrWeapon work on the store of 24-byte records, those named AttrEquipment on
// the one of 25-byte records; the logic is shared, and only sizes and offsets differ.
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
// Reads nothing from the body; the list window opens with an empty text.
void OfferingList(Twb_StageCtrl& Stage, TMsg50Body& Body);
// Results count from 0 here, so 0 is success, while a mall purchase counts from 1 and says nothing
// for 0.
void ExchangeResult(Twb_StageCtrl& Stage, TMsg50Body& Body);

// One of the 260 event places (Row 1-260), unmasked; all zero outside.
struct TEventPlace {
  int32_t Map = 0, X = 0, Y = 0;
};
// Rows start at 1, so a loop over the places runs from 1 through EventPlaceCount inclusive.
TEventPlace EventPlace(int32_t Row);
inline constexpr int32_t EventPlaceCount = 260;
