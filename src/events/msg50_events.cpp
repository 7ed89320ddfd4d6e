#include "events/msg50_events.h"

#include <algorithm>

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
#include "skills/windows/ZovDrillWugon.h"
#include "world/wb_player.h"

namespace {
constexpr uint8_t ArtCaps = 23;
constexpr uint8_t MatchChat = 62;
constexpr uint8_t SpecialSkillValues = 43;
constexpr uint8_t SpecialSkillPointsLeft = 44;
constexpr uint8_t MatchServerMove = 67;
constexpr uint8_t MatchServerWaitEnd = 69;
constexpr uint8_t DropSwitch = 71;
constexpr uint8_t BattleSceneOnly = 91;
constexpr uint8_t GamePointsReport = 111;
constexpr uint8_t GamePointsLineKind = 12;
constexpr size_t MaxHostLength = 15;
bool Blocked(int32_t Id) {
  if (!GameSet) return false;
  const auto& blocked = GameSet->FBlockIds;
  return std::find(blocked.begin(), blocked.end(), std::to_string(Id)) != blocked.end();
}

// A chat line of the match server: sender, channel (1 all, 2 table, 3 team,
// 4 whisper), text. Lines of the own man, of senders the directory does not
// know and of blocked ones are dropped; whisperers join the whisper history.
void ShowMatchChatLine(const Twb_StageCtrl& Stage, const std::string& Data) {
  if (Data.size() < 5) throw ERangeError("match chat line without its sender and channel");
  const int32_t sender = ReadInt32(Data.substr(0, 4));
  const uint8_t channel = static_cast<uint8_t>(Data[4]);
  std::string text = Data.substr(5);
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

}  // namespace

void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body) {
  if (Body.empty()) throw ERangeError("message 50 without its sub-code");
  switch (static_cast<uint8_t>(Body[0])) {
    case MatchServerMove: {
      if (Body.size() < 5) throw ERangeError("match-server move without its marker");
      const int32_t marker = ReadInt32(Body.substr(1, 4));
      // The marker goes back to the server with the next login's client
      // information, which refuses a negative one: such a move would stall
      // that login, so it is not taken.
      if (marker < 0) break;
      if (Form1) Form1->FMatchMarker = marker;
      Stage.FHost = Body.substr(5, MaxHostLength);
      Stage.FMatchWait = 1;
      if (Commute) {
        Commute->FMovePending = false;
        Commute->FGameSocket->Close();
      }
      break;
    }
    case ArtCaps:
      // Only the point window keeps the caps here; the offline self-study
      // window that also takes them does not exist yet.
      if (ZovDrillWugon) ZovDrillWugon->StoreCaps(Body.substr(1));
      break;
    case SpecialSkillValues:
      if (Body.size() < 1 + sizeof OwnRole->FResistPoints)
        throw ERangeError("special-skill values without their five bytes");
      if (OwnRole)
        for (size_t i = 0; i < sizeof OwnRole->FResistPoints; ++i)
          OwnRole->FResistPoints[i] = static_cast<uint8_t>(Body[1 + i]);
      break;
    case SpecialSkillPointsLeft:
      if (Body.size() < 3) throw ERangeError("special-skill points left without their word");
      if (OwnRole)
        OwnRole->FFreeResistPoints =
            uint16_t(uint8_t(Body[1]) | uint16_t(uint8_t(Body[2])) << 8);
      break;
    case MatchChat:
      ShowMatchChatLine(Stage, Body.substr(1));
      break;
    case MatchServerWaitEnd:
      Stage.FMatchWait = 0;
      break;
    case DropSwitch:
      // 1 switches dropping off, 2 on again; other values leave it.
      if (Body.size() < 2) throw ERangeError("drop switch without its byte");
      if (Body[1] == 1) Stage.FDropLocked = 1;
      if (Body[1] == 2) Stage.FDropLocked = 0;
      break;
    case BattleSceneOnly:
      // Whether the scripted battles of maps 19002 and 19003 load their
      // scene alone; other values leave it.
      if (Body.size() < 2) throw ERangeError("battle scene switch without its byte");
      if (DZ && (Body[1] == 0 || Body[1] == 1)) DZ->FSceneOnly = uint8_t(Body[1]);
      break;
    case GamePointsReport: {
      if (Body.size() < 5) throw ERangeError("game points report without its number");
      const int32_t points = ReadInt32(Body.substr(1, 4));
      // A negative count is no count: the old one stays.
      if (points < 0) break;
      if (OwnRole) OwnRole->FGamePoints = uint32_t(points);
      if (NoteForm)
        NoteForm->AddChatLine(GB("系统讯息: 剩下点数:") + std::to_string(points) + GB("    可玩期限：永久免费"),
                              GamePointsLineKind, -1, true);
      break;
    }
    default:
      break;
  }
}
