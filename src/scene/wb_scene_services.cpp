// The small services of the scene controller: replaying events the server
// evaluated, the answers of the server's notices and of a few inputs, the
// actions a scene forbids, the sect contest rules, the own character's arts
// and items as the scripts ask for them, and text fireworks.
#include <cstdint>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/important_mes.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "scene/Mirt_EventClass.h"
#include "scene/map_shows_api.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "scene/scene_modes.h"
#include "scene/housing_maps.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_particles.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"

namespace {

// The position in this table is the action number that MapBlocksAction and IsActionBlocked use, so
// the order must not change. Entry 5 is only the start of its phrase: IsActionBlocked appends the
// skill name to it.
const char* const ActionWords[8] = {"组队", "PK", "切磋", "交易", "使用挪动仪", "使用", "抓拿公敌",
                                    "叫战"};

// The macro exists just for the include: it reduces the entry in the .def file to its name, which
// becomes the initializer. Undefining it afterwards keeps it from reaching later includes.
#define LIGHTNESS_SKILL_NAME(Name) Name
const char* const LightnessSkillName =
#include "scene/lightness_skill_name.def"
    ;
#undef LIGHTNESS_SKILL_NAME

#define CONTEST_SIGNUP_SECT(Name) Name
const char* const ContestSignUpSect =
#include "scene/contest_signup_sect.def"
    ;
#undef CONTEST_SIGNUP_SECT

// Takes an action number from 0 to 7. On map 17372, for example, actions 0, 1, 2 and 6 are blocked
// while 3 (trading) stays allowed; map 17369 blocks whatever is asked, so the range check is left
// to the caller.
bool MapBlocksAction(int32_t Map, int32_t Action) {
  if (Map >= 15935 && Map <= 15949) return Action == 5;
  if (Map == 17369) return true;
  if (Map >= 17370 && Map <= 17379) return Action == 0 || Action == 1 || Action == 2 || Action == 6;
  return false;
}

// The fixed contest battle of each sect; 0 for a sect without one.
int32_t SectContestBattle(uint16_t SectId) {
  switch (SectId) {
    case 10: return 24029;
    case 11: case 21: case 22: return 11415;
    case 12: return 55207;
    case 15: return 22021;
    case 19: return 21101;
    case 23: return 23104;
    case 25: return 46046;
    case 26: return 52041;
    case 32: return 32019;
    case 33: return 33101;
    case 36: return 36009;
    default: return 0;
  }
}

// Without a faction manager the sign-up counts as closed, so both contest checks below then apply
// their restrictions.
bool SignUpOpen() { return FactionManager && FactionManager->FContestOpen; }

// "a-b": two decimal numbers.
bool ParsePair(const std::string& Text, int32_t& A, int32_t& B) {
  // Splits at the first dash: "12-30" gives 12 and 30. "-5" and "5-" fail here, and "1-2-3" fails
  // later because its second part holds a dash. A and B are written only on success.
  const size_t dash = Text.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= Text.size()) return false;
  int64_t values[2] = {0, 0};
  const std::string parts[2] = {Text.substr(0, dash), Text.substr(dash + 1)};
  for (int i = 0; i < 2; ++i)
    for (const char c : parts[i]) {
      if (c < '0' || c > '9') return false;
      values[i] = values[i] * 10 + (c - '0');
      // Testing after each digit keeps the 64-bit value from overflowing however long the input
      // is, and makes the narrowing to int32_t below lossless.
      if (values[i] > INT32_MAX) return false;
    }
  A = int32_t(values[0]);
  B = int32_t(values[1]);
  return true;
}

}  // namespace

// The ending without judging, which EndMiniGame takes for local play and board games: MiniGameWon
// is not read and no effect is ended.
void Twb_SceneCtrl::CloseMiniGame() {
  FMiniGameEndAsked = 0;
  FMiniGameRunning = 0;
  FSceneMode = FSavedMode;
  for (auto& button : SysButtons)
    if (button) button->FVisible = true;
  if (ImportantMes && MenuHandler) MenuHandler->ShowForm(ImportantMes.get());
  if (NoteForm) NoteForm->FShowHistory = true;
  const TMiniGameKind& kind = SceneModes().Kind(TSceneMode::MiniGame, int32_t(FMiniGameKind));
  if (kind.Free) kind.Free();
  FMiniGameEndTime = TickClock;
  // Local play ends here, before the option switch is sent and the board game closed. The flag is
  // cleared so that the next game does not end as local play.
  if (CommandForm && CommandForm->FLocalPlay) {
    CommandForm->FLocalPlay = 0;
    return;
  }
  if (MsgSender) MsgSender->SendOptionSwitch(5, 1);
  HousingMaps().EndBoardGame();
}

// Called by MiniGameTick for a kind whose table row is empty. There is no game object, so the
// row's Free is not called.
void Twb_SceneCtrl::LeaveEmptyMiniGame() {
  FMiniGameRunning = 0;
  FSceneMode = FSavedMode;
  for (auto& button : SysButtons)
    if (button) button->FVisible = true;
  if (ImportantMes && MenuHandler) MenuHandler->ShowForm(ImportantMes.get());
  if (NoteForm) NoteForm->FDisplayMode = 1;
  // EndMiniGame measures its judging interval from this time, so leaving an empty game restarts
  // that interval too.
  FMiniGameEndTime = TickClock;
}

void Twb_SceneCtrl::ReplayServerEvent(int32_t Parameter) {
  if (!EventPack) return;
  const TMirt_EventPack& pack = *EventPack;
  for (const int32_t row : pack.FEffectIds) {
    // Rows come from the server: only those of the map's table are taken.
    const TMirt_Effect* effect = pack.Effects.At(row);
    if (!effect || row >= pack.Effects.Count) continue;
    AddEffect(pack.CurrentSource())->Assign(*effect, Parameter);
  }
}

// If no result is awaited, the answer merely releases FWaitCheck. Otherwise it selects the win or
// lose event to trigger.
void Twb_SceneCtrl::OnServerEventAnswer(bool Yes) {
  if (!EventPack) return;
  if (!EventPack->FWaitResult) {
    EventPack->FWaitCheck = 0;
    return;
  }
  // The result has come: the follow-up event queues its effects rather than
  // reporting them as events started while a result is awaited.
  EventPack->FWaitResult = 0;
  EventPack->TriggerEvent(Yes ? EventPack->FWinEvent : EventPack->FLoseEvent,
                          EventPack->CurrentSource());
}

void Twb_SceneCtrl::OnNoticeConfirm(bool OK, int32_t) {
  if (OK && MsgSender) {
    if (CommandForm && CommandForm->FTalkTargetId == Twb_CommandForm::MerchantTalkTarget) {
      MsgSender->SendFamilyA3(15, std::string(1, '\x01') + char(CommandForm->FUseItemSlot));
      // Cleared once the slot has been sent, so a later confirmation does not send the same
      // purchase again.
      CommandForm->FTalkTargetId = 0;
    }
    MsgSender->SendConfirm();
  }
  // Reached on refusal as well: either answer clears the waiting flags and ends the current
  // effect.
  if (EventPack) {
    EventPack->CloseFight = 0;
    EventPack->FWaitCheck = 0;
  }
  EndEffect();
}

// Not a pure query: a blocked action also shows the player a notice. The range test comes first
// because Action indexes ActionWords.
bool Twb_SceneCtrl::IsActionBlocked(int32_t Action) {
  if (Action < 0 || Action > 7 || !MapBlocksAction(FMapNo, Action)) return false;
  std::string word = GB(ActionWords[Action]);
  if (Action == 5) word += GB(LightnessSkillName);
  Notice(GB("此场景无法") + word, 0);
  return true;
}

bool Twb_SceneCtrl::IsClosedSectBattle(int32_t BattleNo) const {
  if (SignUpOpen() || !OwnRole) return false;
  const int32_t battle = SectContestBattle(OwnRole->GetSectId());
  // The zero test keeps a sect without a contest battle from matching a BattleNo of 0.
  return battle != 0 && battle == BattleNo;
}

bool Twb_SceneCtrl::IsClosedSectContestNpc(uint16_t SectId, const std::string& NpcName) const {
  if (SignUpOpen()) return false;
  if (SectId == 21) return NpcName == GB("门派比武");
  if (SectId == 22) return NpcName == GB(ContestSignUpSect) + GB("门派比武报名");
  return false;
}

void Twb_SceneCtrl::OnShipNameInput(bool OK, const std::string& Text) {
  // Trimming only decides whether the name is blank. The bytes are compared unsigned, since the
  // high bytes of Chinese text could otherwise be negative and pass for blanks.
  size_t first = 0, last = Text.size();
  while (first < last && uint8_t(Text[first]) <= ' ') ++first;
  while (last > first && uint8_t(Text[last - 1]) <= ' ') --last;
  if (OK && last > first && MsgSender) MsgSender->SendActivityCommand(12, Text);
}

void Twb_SceneCtrl::OnPickTarget() {
  if (!MenuHandler || !wb_Mans) return;
  const Twb_Man* man = dynamic_cast<const Twb_Man*>(MenuHandler->FHovered.MapObject());
  // The own character is no valid target, and the hovered one must still be found in the character
  // list by its id.
  if (!man || man == wb_Mans->MyRole || wb_Mans->IndexOf(man->FId) < 0) return;
  if (MsgSender) MsgSender->SendPickTarget(man->FId);
}

void Twb_SceneCtrl::OnHqSceneInput(bool OK, const std::string& Text) {
  int32_t scene = 0, seconds = 0;
  // Parsing comes last in the test, and both fields are set together, so rejected input leaves the
  // earlier pair untouched.
  if (!OK || DZ_Fight || !MenuHandler || !ParsePair(Text, scene, seconds)) return;
  MenuHandler->FHqScene = scene;
  MenuHandler->FHqSeconds = seconds;
}

// Returns -1 both when there is no own character and when the art is not learned.
int GetLearnedArtLevel(int16_t ArtId) {
  if (!OwnRole) return -1;
  const int count = OwnRole->FArtCount < Twb_Role::ArtCount ? OwnRole->FArtCount : Twb_Role::ArtCount;
  for (int i = 0; i < count; ++i)
    if (OwnRole->FArts[i].Id == uint16_t(ArtId)) return OwnRole->FArts[i].Level;
  return -1;
}

// Mode 1 asks for all the items, mode 2 for at least one. An empty list therefore gives true in
// mode 1 and false in mode 2; other modes give false.
bool HasItems(const std::vector<uint16_t>& ItemIds, int Mode) {
  if (!OwnRole || (Mode != 1 && Mode != 2)) return false;
  for (const uint16_t id : ItemIds) {
    const bool carried = OwnRole->CountItem(id) != 0;
    if (Mode == 1 && !carried) return false;
    if (Mode == 2 && carried) return true;
  }
  return Mode == 1;
}

void LaunchTextFirework(Twb_SceneCtrl&, int32_t X, int32_t Y, const std::string& Text) {
  const TMapShowsApi& shows = MapShows();
  // The hook may be unset or may refuse the text; the particle burst is added only after it has
  // accepted.
  if (!shows.StartCharFirework || !shows.StartCharFirework(1, X, Y, uint8_t(1 + Random(6)), Text)) return;
  if (ParticleSystem) ParticleSystem->AddFireworkBurst(X, Y, 8, 0);
}
