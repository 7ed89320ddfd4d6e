/*
 * Links the sub-codes of message 50 from 12 on to their row functions and starts the right one for
 * a received body. A table indexed by sub-code is built at compile time, and registration copies
 * its filled entries into the sub-code table over a placeholder. A received body does not use the
 * local table: it goes through the stage's receive table, where rows registered elsewhere are
 * found too. Registration must therefore come before the first message.
 */
#include "events/msg50_events.h"

#include <array>

#include "events/msg50_rows.h"

#include "platform/errors.h"
#include "shell/msg50_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

namespace {

constexpr uint8_t FirstEventSubCode = 12;

// This folder's rows: one per handled sub-code; the other folders' rows of
// message 50 are registered by their owners.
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
  rows[23] = TrainingArtList;
  rows[24] = LearnedArts;
  rows[25] = BattleTally;
  rows[38] = PartnerSlots;
  rows[39] = SpoilsGold;
  rows[42] = ContestFlagOn;
  rows[43] = SpecialSkillValues;
  rows[44] = SpecialSkillPointsLeft;
  rows[45] = QuizEventFlag;
  rows[70] = ArtLimit;
  rows[72] = PrizeClaimReply;
  rows[74] = AttrWeaponStored;
  rows[75] = AttrWeaponsOfPlayers;
  rows[77] = WieldedAttrWeapon;
  rows[78] = AttrSettingResult;
  rows[82] = EffectInUseFlag;
  rows[83] = AttrWeaponRemoved;
  rows[90] = NpcWhereabouts;
  rows[92] = RoamingNpcSpot;
  rows[93] = ServerBlock;
  rows[94] = VirtualItemList;
  rows[95] = MallPurchaseResult;
  rows[100] = PokeBoardPrizeList;
  rows[105] = AttrEquipmentStored;
  rows[106] = AttrEquipmentOfPlayers;
  rows[107] = WieldedAttrEquipment;
  rows[108] = AttrEquipmentRemoved;
  rows[109] = PlayerEventStates;
  rows[110] = PlayerEventState;
  rows[111] = GamePointsReport;
  rows[114] = OfferingList;
  rows[117] = ArtGained;
  rows[118] = ArtExperienceGained;
  rows[123] = DeletionDate;
  rows[125] = ExchangeResult;
  rows[130] = LightEffects;
  return rows;
}();

}  // namespace

void RegisterMsg50EventRows(SubcodeTable& Message50) {
  // A sub-code from 12 on that no folder's row takes keeps the dispatcher's
  // name and is ignored; the rows take their places over it.
  Message50.Placeholder(FirstEventSubCode, 255, "HandleMsg50Events");
  // The counter is a size_t because a uint8_t would wrap from 255 to 0 and never reach the table
  // size of 256.
  for (size_t sub = FirstEventSubCode; sub < Msg50Rows.size(); ++sub)
    if (const TMsg50Row row = Msg50Rows[sub])
      Message50.Register(uint8_t(sub), uint8_t(sub), "HandleMsg50Events", Msg50RowHandler(row));
}

void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body) {
  if (Body.empty()) throw ERangeError("message 50 without its sub-code");
  // The cast matters where char is signed: sub-code 130 would otherwise compare as -126 and be
  // dropped.
  if (static_cast<uint8_t>(Body[0]) < FirstEventSubCode || !Stage.FReceiveTable) return;
  Stage.FReceiveTable->Subcodes(50).Dispatch(Stage, 50, Body);
}
