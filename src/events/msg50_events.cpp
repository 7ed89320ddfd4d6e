#include "events/msg50_events.h"

#include <algorithm>
#include <array>

#include "events/msg50_body.h"
#include "events/msg50_rows.h"

#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/wb_util_bytes.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "world/wb_player.h"

namespace {
constexpr size_t MaxHostLength = 15;
bool Blocked(int32_t Id) {
  if (!GameSet) return false;
  const auto& blocked = GameSet->FBlockIds;
  return std::find(blocked.begin(), blocked.end(), std::to_string(Id)) != blocked.end();
}

// A chat line of the match server: sender, channel (1 all, 2 table, 3 team,
// 4 whisper), text. Lines of the own man, of senders the directory does not
// know and of blocked ones are dropped; whisperers join the whisper history.
void MatchChatLine(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const std::string head = Body.Bytes(5);
  const int32_t sender = ReadInt32(head.substr(0, 4));
  const uint8_t channel = static_cast<uint8_t>(head[4]);
  std::string text = Body.Rest();
  static const struct {
    const char* Tag;
    uint8_t Kind;
  } channels[4] = {{"<全>", 1}, {"<桌>", 7}, {"<队>", 5}, {"<密>", 3}};
  if (channel < 1 || channel > 4 || sender == Stage.FOwnId || !NoteForm) return;
  const bool master = MatchChatMasterIdRange.Contains(sender);
  std::string name;
  if (master) {
    name = "GM" + std::to_string(sender);
  } else {
    const Twb_Player* player = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(sender)) : nullptr;
    if (!player || Blocked(sender)) return;
    name = player->GetDisplayName();
  }
  std::string label;
  if (OwnRole && OwnRole->FGameMaster) {
    const std::string shown = Twb_StageCtrl::MaskText(name);
    label = OwnRole->FId <= ChatOwnIdBound ? std::to_string(sender) + " " + shown : shown;
  }
  text = Twb_ControlForm::StripDirtyWords(text, Twb_ControlForm::UpperCopy(text));
  // The sender's home-server tag is not kept with the men yet: it stays
  // empty, as for a sender who is not on the map.
  const std::string line = master ? GB(channels[channel - 1].Tag) + "GM:" + label + ": " + text
                                  : GB(channels[channel - 1].Tag) + " " + label + ": " + text;
  // The history keeps the directory's name, so that a partner chosen from
  // it is found again by name.
  if (channel == 4 && TalkerPop) TalkerPop->AddTalker(sender, name);
  NoteForm->AddChatLine(line, channels[channel - 1].Kind, sender, true);
}

void MatchServerMove(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const std::string marker = Body.Bytes(4);
  // The marker goes back to the server with the next login's client
  // information, which refuses a negative one: such a move would stall
  // that login, so it is not taken.
  if (ReadInt32(marker) < 0) return;
  if (Form1) Form1->FMatchMarker = ReadInt32(marker);
  Stage.FHost = Body.Rest().substr(0, MaxHostLength);
  Stage.FMatchWait = 1;
  if (Commute) {
    Commute->FMovePending = false;
    Commute->FGameSocket->Close();
  }
}

void MatchServerWaitEnd(Twb_StageCtrl& Stage, TMsg50Body&) { Stage.FMatchWait = 0; }

// Whether the scripted battles of maps 19002 and 19003 load their scene
// alone; other values leave it.
void BattleSceneOnly(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t value = Body.Byte();
  if (DZ && (value == 0 || value == 1)) DZ->FSceneOnly = value;
}

// Dropping items: 1 switches it off, 2 on again; other values leave it.
void DropSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint8_t value = Body.Byte();
  if (value == 1) Stage.FDropLocked = 1;
  if (value == 2) Stage.FDropLocked = 0;
}

// The event table: one row per handled sub-code, the rest ignored. The
// cross-server tables, the rest of the match server, the sect battles and
// the luck games have no rows yet.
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
  rows[62] = MatchChatLine;
  rows[67] = MatchServerMove;
  rows[69] = MatchServerWaitEnd;
  rows[70] = ArtLimit;
  rows[71] = DropSwitch;
  rows[72] = PrizeClaimReply;
  rows[74] = AttrWeaponStored;
  rows[75] = AttrWeaponsOfPlayers;
  rows[77] = WieldedAttrWeapon;
  rows[78] = AttrSettingResult;
  rows[82] = EffectInUseFlag;
  rows[83] = AttrWeaponRemoved;
  rows[90] = NpcWhereabouts;
  rows[91] = BattleSceneOnly;
  rows[92] = RoamingNpcSpot;
  rows[93] = ServerBlock;
  rows[94] = VirtualItemList;
  rows[95] = MallPurchaseResult;
  rows[100] = PokeBoardPrizeList;
  rows[105] = AttrEquipmentStored;
  rows[106] = AttrEquipmentOfPlayers;
  rows[107] = WieldedAttrEquipment;
  rows[108] = AttrEquipmentRemoved;
  rows[109] = PlayerBadges;
  rows[110] = PlayerBadge;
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
