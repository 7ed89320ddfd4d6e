// The end of a mini-game: the scene comes back, the result the game left
// in MiniGameWon is judged (a report to the server for games of a type 18
// effect, the won or lost event of the map script for the others), the
// game object is freed, the effect that started it ends and the cursor
// action the game interrupted comes back.
#include <algorithm>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/important_mes.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "engine/wb_range.h"
#include "scene/Mirt_EventClass.h"
#include "frame/wb_commandform.h"
#include "frame/wb_sysbutton.h"
#include "scene/scene_modes.h"
#include "scene/housing_maps.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint32_t JudgeInterval = 10000;

enum class TSectNote {
#define SECT_NOTE(Kind, Name) Kind,
#define SECT_SENTENCE(Kind, Text)
#include "scene/minigame_sect_notes.def"
#undef SECT_NOTE
#undef SECT_SENTENCE
};
const char* const SectSkillNames[] = {
#define SECT_NOTE(Kind, Name) Name,
#define SECT_SENTENCE(Kind, Text)
#include "scene/minigame_sect_notes.def"
#undef SECT_NOTE
#undef SECT_SENTENCE
};
enum class TSentence {
#define SECT_NOTE(Kind, Name)
#define SECT_SENTENCE(Kind, Text) Kind,
#include "scene/minigame_sect_notes.def"
#undef SECT_NOTE
#undef SECT_SENTENCE
};
const char* const Sentences[] = {
#define SECT_NOTE(Kind, Name)
#define SECT_SENTENCE(Kind, Text) Text,
#include "scene/minigame_sect_notes.def"
#undef SECT_NOTE
#undef SECT_SENTENCE
};

void NumberNotice(const char* Utf8, int64_t Number, const char* Tail = "") {
  Notice(GB(Utf8) + std::to_string(Number) + GB(Tail));
}

void SkillNote(TSectNote Skill, int64_t Amount) {
  Notice(GB(SectSkillNames[int(Skill)]) + GB("熟练度加") + std::to_string(Amount));
}

void Sentence(TSentence Which) { Notice(GB(Sentences[int(Which)])); }

// The game-master's winning value of a kind; -1 keeps the game's own.
int32_t GameMasterResult(int32_t Kind) {
  if (InList(Kind, {3, 9, 14, 16, 17, 19, 22, 23, 25, 27, 28, 30, 31, 32})) return 1;
  if (Kind == 26) return 10;
  if (Kind == 46) return 7;
  if (Kind == 49) return 20;
  return -1;
}

// The judging of one ended game: its result, the head effect's type and
// row, and where the report, the continuation and the notes go.
class TJudge {
public:
  TJudge(int32_t Result, uint8_t Type, int32_t EffectNo, bool Judged, bool HasEffect)
      : R(Result), FType(Type), FEffectNo(EffectNo), FJudged(Judged), FHasEffect(HasEffect) {}
  int32_t R;
  uint8_t FType;
  int32_t FEffectNo;
  bool FJudged, FHasEffect;

  // Whether the kind's judging runs: only for a game the head effect
  // started, and for the kinds that need it only after the interval.
  bool Runs(bool NeedsInterval) const { return FHasEffect && (FJudged || !NeedsInterval); }
  // The result report; the value is a byte on the wire, so it is held to
  // 0-255 whatever the game left.
  void Report(uint8_t Kind, int64_t Value) const {
    if (!MsgSender || DZ_Fight || (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle)) return;
    MsgSender->SendMiniGameResult(Kind, uint8_t(std::clamp<int64_t>(Value, 0, 255)));
  }
  void Continue(int32_t Outcome) const {
    if (EventPack) EventPack->RunWarFollowUp(Outcome, FEffectNo);
  }
  void ServerOrScript(uint8_t Kind, int32_t Value) const {
    if (FType == 18)
      Report(Kind, Value);
    else
      Continue(Value);
  }
  // "As kind 3": the server scores games of a type 18 effect by itself.
  void ScriptOnly(int32_t Value) const {
    if (FType != 18) Continue(Value);
  }
};

void JudgeDrinking(const TJudge& J) {
  if (J.R == 1) {
    if (J.FType != 18) return J.Continue(1);
    J.Report(4, 1);
    Notice(GB("基本内功熟练度加10，酒醉度加最大的一半"));
  } else {
    if (J.FType != 18) return J.Continue(0);
    J.Report(4, 0);
    Notice(GB("酒量尚需练习"));
  }
}

void JudgeHitting(const TJudge& J, uint16_t Sect) {
  static constexpr int32_t Amounts[] = {3, 8, 12, 17, 25};
  if (!InList(J.R, {3, 5, 7, 9, 11})) {
    J.Report(1, 0);
    Notice(GB("能力太差尚待加强"));
    return;
  }
  const int32_t step = (J.R - 1) / 2;  // 1 to 5
  const int32_t amount = Amounts[step - 1];
  J.Report(1, step);
  if (Sect == 19) SkillNote(TSectNote::Footwork, amount);
  if (Sect == 25) NumberNotice("基本暗器熟练度加", amount);
  if (Sect == 36) NumberNotice("搏击格斗熟练度加", amount);
}

void JudgeJumping(const TJudge& J, uint16_t Sect) {
  int32_t amount = 0;
  if (J.R == 1) {
    J.ServerOrScript(3, 1);
    if (Sect == 11 || Sect == 15) amount = 15;
    if (Sect == 12 || Sect == 19) amount = 12;
    if (Sect == 32 || Sect == 33 || Sect == 36) amount = 10;
  } else {
    J.ServerOrScript(3, 0);
    if (Sect == 11 || Sect == 19) amount = 3;
    if (InList(Sect, {12, 15, 32, 33, 36})) amount = 2;
  }
  if (Sect == 11 || Sect == 12 || Sect == 15) SkillNote(TSectNote::Footwork, amount);
  if (Sect == 19) NumberNotice("基本轻功熟练度加", amount);
  if (Sect == 32) SkillNote(TSectNote::Stepping, amount);
  if (Sect == 33) NumberNotice("基本身法熟练度加", amount);
  if (Sect == 36) SkillNote(TSectNote::DanceStep, amount);
}

void JudgeBirds(const TJudge& J) {
  static constexpr int32_t Birds[] = {9, 18, 27, 36}, Values[] = {10, 20, 30, 40},
                           Amounts[] = {5, 20, 50, 100};
  for (int i = 0; i < 4; ++i)
    if (J.R == Birds[i]) {
      J.Report(6, Values[i]);
      SkillNote(TSectNote::Palm, Amounts[i]);
      return;
    }
  J.Report(6, 0);
  Sentence(TSentence::Ashamed);
}

void JudgePaper(const TJudge& J) {
  if (J.FType == 18) J.Report(2, J.R >= 1 && J.R <= 10 ? J.R : 0);
  if (J.R != 0)
    SkillNote(TSectNote::Saber, int64_t(J.R) * 10);
  else
    Sentence(TSentence::Ashamed);
}

void JudgePoison(const TJudge& J) {
  if (J.R <= 0) return Sentence(TSentence::Jeer);
  const int32_t value = std::min(J.R, 127);
  J.Report(5, value);
  NumberNotice("毒术熟练度加", value >= 10 ? value : 5);
}

void JudgeEagle(const TJudge& J, uint16_t Sect) {
  if (J.FType != 18) return J.Continue(J.R < 9 ? 0 : 1);
  const int32_t r = J.R > 8 ? 9 : J.R;
  J.Report(7, r);
  if (Sect == 10) SkillNote(TSectNote::Tumbling, int64_t(r) * 10);
  if (Sect == 23) SkillNote(TSectNote::Lightness, int64_t(r) * 10);
}

// The kind's evaluation; the freeing of its objects follows by the kind
// table.
void Judge(int32_t Kind, TJudge& J) {
  const uint16_t sect = OwnRole ? OwnRole->GetSectId() : 0;
  const TMiniGameKind& row = SceneModes().Kind(TSceneMode::MiniGame, Kind);
  // What the evaluation of some kinds reads of the game object itself.
  const int64_t own = row.ObjectResult ? row.ObjectResult() : 0;
  switch (Kind) {
    case 1:
      if (J.Runs(true)) JudgeDrinking(J);
      break;
    case 2:
      if (J.Runs(true)) JudgeHitting(J, sect);
      break;
    case 3: case 14: case 47: case 48: case 52: case 60: case 15: case 16: case 17:
      if (J.Runs(true)) J.ScriptOnly(J.R);
      break;
    case 4:
      if (J.Runs(true)) JudgeJumping(J, sect);
      break;
    case 5:
      if (J.Runs(true)) JudgeBirds(J);
      break;
    case 6:
      if (J.Runs(true)) JudgePaper(J);
      break;
    case 7:
      if (J.Runs(true)) JudgePoison(J);
      break;
    case 8:
      if (J.Runs(true)) JudgeEagle(J, sect);
      break;
    case 9:
      if (J.Runs(true)) {
        J.R = own == 1 || (OwnRole && OwnRole->FGameMaster) ? 1 : 0;
        if (J.FType == 18 || J.R != 1)
          J.Report(8, J.R);
        else
          J.Continue(1);
      }
      break;
    case 11:
      if (J.Runs(true)) {
        const int64_t v = std::clamp<int64_t>(own, 0, 255);
        J.Report(10, v);
        NumberNotice("基本内功熟练度上升", v * 10, "点");
      }
      break;
    case 12:
      if (J.Runs(true)) {
        J.Report(11, J.R);
        NumberNotice("基本身法熟练度加", J.R);
        Notice(GB("门派技能熟练度加50"));
      }
      break;
    case 13:
      if (J.Runs(true)) {
        J.Report(9, J.R);
        SkillNote(TSectNote::Palm, int64_t(J.R) * 10);
        Notice(GB("门派技能熟练度加50"));
      }
      break;
    case 18:
      if (J.Runs(false)) J.ScriptOnly(J.R);
      break;
    case 19:
      if (J.Runs(true)) {
        J.R = own == 1 ? 1 : 0;
        J.ScriptOnly(J.R);
      }
      break;
    case 20:
      if (J.Runs(true)) {
        // The duel's own answer: 0 is a win or a draw.
        J.R = own == 0 ? 1 : 0;
        MiniGameWon = J.R;
        J.ScriptOnly(J.R);
      }
      break;
    case 21: case 22: case 23: case 27: case 28: case 29: case 30: case 31: case 32:
    case 24: case 33: case 34: case 35:
      if (J.Runs(false)) J.ScriptOnly(J.R);
      break;
    case 25:
      if (J.Runs(false)) J.ScriptOnly(J.R != 0 ? 1 : 0);
      break;
    case 26:
      if (J.Runs(false)) J.ScriptOnly(J.R == 10 ? 1 : 0);
      break;
    case 46:
      if (J.Runs(false)) J.ScriptOnly(J.R > 6 ? 1 : 0);
      break;
    case 49:
      if (J.Runs(false) && J.FType == 26) J.Continue(J.R < 25 ? 0 : 1);
      break;
    case 53:
      if (J.Runs(true) && J.FType != 18) J.Continue(own > 9 ? 1 : 0);
      break;
    case 54:
      if (J.Runs(true) && J.FType != 18) J.Continue(own > 19 ? 1 : 0);
      break;
    default: break;
  }
}

void RestoreInterruptedAction() {
  if (!MouseCursor) return;
  Twb_Cursor& cursor = *MouseCursor;
  switch (cursor.FActionMode) {
    case 1:
      if (DrillWugon && !DrillWugon->FVisible) {
        DrillWugon->SetVisible(true);
        if (!DrillWugon->FIdle) {
          cursor.LoadDataCursor(45, "cursor\\cur36_02.ani");
          cursor.SetShape(45);
          cursor.SetLocked(true);
        }
      }
      break;
    case 2:
      if (OwnRole && OwnRole->FWorkState == 5) {
        if (OwnRole->FAutoWorkMode == 1) cursor.ApplyShape(22);
        if (OwnRole->FAutoWorkMode >= 2 && OwnRole->FAutoWorkMode <= 4) {
          OwnRole->StartAutoWork(2);
          cursor.ApplyShape(22);
        }
      }
      break;
    case 3:
      if (cursor.FShape == 47) {
        cursor.ApplyShape(47);
      } else if (GoldStoveForm) {
        cursor.ApplyShape(89);
        GoldStoveForm->SetVisible(true);
      }
      break;
    default: break;
  }
  cursor.FActionMode = 0;
}

}  // namespace

void Twb_SceneCtrl::EndMiniGame() {
  FMiniGameEndAsked = 0;
  FMiniGameRunning = 0;
  if ((CommandForm && CommandForm->FLocalPlay) || HousingMaps().BoardGamePlaying()) {
    CloseMiniGame();
    WeatherManager.reset();
    return;
  }
  // A quiz keeps the world running: a battle or a map change may have
  // come first, and the scene then stays in that mode.
  if (FSceneMode == TSceneMode::MiniGame) FSceneMode = FSavedMode;
  const bool judged = TickClock - FMiniGameEndTime >= JudgeInterval;
  for (auto& button : SysButtons)
    if (button) button->FVisible = true;
  if (ImportantMes && MenuHandler) MenuHandler->ShowForm(ImportantMes.get());
  if (NoteForm) NoteForm->FDisplayMode = 1;
  const int32_t kind = int32_t(FMiniGameKind);
  if (OwnRole && OwnRole->FGameMaster) {
    const int32_t forced = GameMasterResult(kind);
    if (forced >= 0) MiniGameWon = forced;
  }
  // Only the effect that started the game is judged and ended; after a
  // scene change it is gone and nothing is reported or continued.
  const bool hasEffect = FMiniGameFromEffect && !FEffects.empty() && FEffectGeneration == FMiniGameEffect;
  const TMirt_Effect* head = hasEffect ? FEffects.front().get() : nullptr;
  TJudge j(MiniGameWon, head ? head->FType : 0, head ? head->Index : -1, judged, hasEffect);
  Judge(kind, j);
  const TMiniGameKind& row = SceneModes().Kind(TSceneMode::MiniGame, kind);
  if (row.Free) row.Free();
  if (kind >= 57 && kind <= 59) {
    if (MsgSender) MsgSender->SendFamily8A(std::string(1, '\x13'));
    return;
  }
  const bool quiet = InRange(kind, 36, 45) || kind == 49 || kind == 55 || kind == 56 || InRange(kind, 61, 64);
  if (!quiet && j.FType != 18 && MsgSender) MsgSender->SendFamily8A(std::string(1, '\x13'));
  if (FMiniGameFromEffect)
    EndEffectOf(FMiniGameEffect);
  else
    EndEffect();
  FMiniGameFromEffect = 0;
  FMiniGameEndTime = TickClock;
  if (MsgSender) MsgSender->SendOptionSwitch(5, 1);
  RestoreInterruptedAction();
}

