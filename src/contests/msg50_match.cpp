// The match server among message 50's rows: the move there and its input
// block, the players' match values and server tags, the ranking history,
// the chat lines, the home servers' sect names and self-created arts, the
// match mode and the action lock.
#include <algorithm>
#include <string>

#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "contests/msg50_rows.h"
#include "engine/wb_util_bytes.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr size_t MaxHostLength = 15;
constexpr size_t MatchEntrySize = 34;
constexpr size_t MatchScoreSize = 14;
constexpr int32_t FirstServerArt = 10001, LastServerArt = 12400;
constexpr int32_t HomeServers = 200;
constexpr int32_t FirstServerSect = 101, LastServerSect = 240;

int32_t EntryInt32(const std::string& Bytes, size_t At) { return ReadInt32At(Bytes, int32_t(At) + 1); }

bool Blocked(int32_t Id) {
  if (!GameSet) return false;
  const auto& blocked = GameSet->FBlockIds;
  return std::find(blocked.begin(), blocked.end(), std::to_string(Id)) != blocked.end();
}

Twb_Man* MatchManOnMap(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

TZov_WCGHistoryForm& RankingWindow() { return MadeAndRegistered(WCGHistoryForm); }

}  // namespace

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
  // The sender's home-server tag, empty when he is not on the map.
  const Twb_Man* man = master ? nullptr : MatchManOnMap(sender);
  const std::string tag = man ? Twb_StageCtrl::ShortenName(man->FServerTag) : std::string();
  const std::string line = master ? GB(channels[channel - 1].Tag) + "GM:" + label + ": " + text
                                  : GB(channels[channel - 1].Tag) + tag + " " + label + ": " + text;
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

// The item-action lock: 1 on, 2 off; other values leave it.
void DropSwitch(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint8_t value = Body.Byte();
  if (value == 1) Stage.FActionLock = 1;
  if (value == 2) Stage.FActionLock = 0;
}

// The timed effects of the advanced skills end, and the match mode comes on.
// The mode belongs to the move: on the match server already, or once a move
// was ordered (which closed the game connection). Alone it would have the
// next tick log in on the match socket while the game connection stays open
// and unread, so that nothing the player does reaches a server again: then
// the mode is refused and the game goes on where it is.
void MatchModeOn(Twb_StageCtrl&, TMsg50Body&) {
  if (HighLevelSkill)
    for (Tpelk_HighLevelSkill::TEffectItemSlot& slot : HighLevelSkill->FEffectItemSlots) slot = {};
  if (!Commute || !(Commute->FUseMatchSocket || (Form1 && Form1->MatchMoveOrdered()))) return;
  Commute->FUseMatchSocket = true;
}

void PlayersMatchData(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t count = Body.Word();
  for (uint16_t i = 0; i < count && !Body.AtEnd(); ++i) {
    // The last entry may be cut: its missing bytes read as 0.
    std::string entry = Body.UpTo(MatchEntrySize);
    entry.resize(MatchEntrySize, '\0');
    const int32_t id = EntryInt32(entry, 0);
    if (id < 0) throw ERangeError("match data with a negative player");
    Twb_Man* man = MatchManOnMap(id);
    if (!man) continue;
    man->FMatchScore1 = EntryInt32(entry, 4);
    man->FMatchScore2 = EntryInt32(entry, 8);
    man->FMatchRank = EntryInt32(entry, 12);
    const uint16_t server = ReadWord16At(entry, 17);
    if (server >= 1 && server <= HomeServers) man->FZoneIndex = server;
    man->FServerTag = ReadShortSlot(entry.data() + 18, 15);
  }
}

void PlayersMatchScores(Twb_StageCtrl&, TMsg50Body& Body) {
  while (!Body.AtEnd()) {
    const std::string record = Body.Bytes(MatchScoreSize);
    const int32_t id = EntryInt32(record, 0);
    if (id < 0) throw ERangeError("match scores with a negative player");
    Twb_Man* man = MatchManOnMap(id);
    if (!man) continue;
    man->FMatchScore1 = EntryInt32(record, 4);
    man->FMatchScore2 = EntryInt32(record, 8);
    man->FMatchRank = ReadWord16At(record, 13);
  }
}

void MatchRanking(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint16_t count = Body.Word();
  if (count > RankingRows) throw ERangeError("ranking longer than its store");
  Stage.FRanking.clear();
  for (uint16_t i = 0; i < count; ++i)
    Stage.FRanking.push_back(TRankingRow::Read(Body.Bytes(TRankingRow::WireSize).data()));
  const bool long_ = count > 199;
  RankingWindow().Load(long_ ? 1 : 0, long_ ? RankingRows : 100);
}

void MatchRankingPage(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t count = Body.Word();
  if (count > RankingRows) throw ERangeError("ranking page longer than a ranking");
  RankingWindow().LoadList(count, Body.Rest());
}

void ServerSectNames(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint16_t server = Body.Word();
  if (server < 1 || server > HomeServers) throw ERangeError("sect names of no home server");
  Body.Word();  // not used
  for (int32_t sect = FirstServerSect; !Body.AtEnd(); ++sect) {
    if (sect > LastServerSect) throw ERangeError("sect names beyond the last sect");
    const std::string slot = Body.Bytes(9);
    Stage.SetServerSectName(server, sect, ReadShortSlot(slot.data(), 8));
  }
}

void ServerArts(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint16_t server = Body.Word();
  if (server < 1 || server > HomeServers) throw ERangeError("arts of no home server");
  Body.Word();  // not used
  while (!Body.AtEnd()) {
    const std::string record = Body.Bytes(CreatedArtRecordSize);
    const uint16_t art = ReadWord16(record);
    if (art <= 10000) continue;  // not a self-created art
    if (art > LastServerArt) throw ERangeError("art beyond the self-created ones");
    std::vector<TCreatedArtRecord>& arts = Stage.FOwnerArts[server];
    arts.resize(LastServerArt - FirstServerArt + 1);
    RecordReader reader(record);
    arts[size_t(art - FirstServerArt)] = ReadCreatedArtRecord(reader);
  }
}
