// The fighters of the special battles (rings, boss fights, event battles)
// as code 169 gives them: the server decides their life, poison, titles,
// state marks and the named stopwatches of the battle. Every handler here
// needs a battle. The body a handler gets starts with its sub-code; a
// payload cut short ends the handling at the first missing field.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "shell/tables/role_tables.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t FirstNpcId = 100000000, NpcIndexStep = 100000;
constexpr uint8_t PaceStopwatchKind = 13;  // the battle kind whose slot-3 stopwatch quickens the pace
constexpr int32_t PointLimit = 1000;
constexpr int32_t PoisonStrength = 200;
constexpr int32_t PoisonStopwatch = 4;

bool CodeWithin(int32_t Value, int32_t Low, int32_t High) { return Value >= Low && Value <= High; }

// The first-camp fighter with this id, null when none among the used slots.
Human* CampOne(TDZ_Fight& Fight, int32_t Id) {
  const int32_t i = Fight.FindCamp1Fighter(Id);
  return i >= 0 ? &Fight.FFighters1[i] : nullptr;
}

// Named stopwatch 1-4.
TGTime*& Stopwatch(TDZ_Fight& Fight, int32_t Slot) { return Fight.FExtraTimers[Slot - 1]; }

void RestartStopwatch(TDZ_Fight& Fight, int32_t Slot, const std::string& Name) {
  TGTime*& watch = Stopwatch(Fight, Slot);
  delete watch;
  watch = new TGTime();
  watch->FText = Name;
}

// 28 and 40: [id:4][slot]: named stopwatch 1-3 starts anew under the name
// of the character on the map; 40's third one quickens the pace of kind 13.
void OnNamedStopwatch(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t slot = BodyByte(Body, 5);
  if (!DZ_Fight) return;
  TDZ_Fight& f = *DZ_Fight;
  const Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(id)) : nullptr;
  if (man && slot >= 1 && slot <= 3) RestartStopwatch(f, slot, man->GetName());
  if (sub == 40 && slot == 3 && f.FBattleKind == PaceStopwatchKind)
    SetPace(f, uint8_t(f.FFighters1[0].FMoveRange + 4));
}

// 29 and 41: [value:2] the own fighter's points, 29 at most 1000.
void OnOwnPoints(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const int32_t value = BodyWord(Body, 1);
  if (!DZ_Fight) return;
  if (Human* own = CampOne(*DZ_Fight, OwnCharacterId()))
    own->FNeili = sub == 29 ? std::min(value, PointLimit) : value;
}

// A fighter's new life: hurt or healed, the fall, the greatest life kept
// up. Only a living fighter's flags change.
void ApplyLife(Human& F, int32_t Life) {
  if (Life < F.FLife) F.FHurt = 1;
  if (Life > F.FLife) F.FHealed = 1;
  F.FLifeDelta = F.FLife - Life;
  F.FLife = Life;
  F.FMaxLife = std::max(F.FMaxLife, Life);
  F.FLifeChanged = 1;
}

void CampOneLife(TDZ_Fight& Fight, int32_t Id, int32_t Life) {
  const int32_t i = Fight.FindCamp1Fighter(Id);
  if (i < 0) return;
  Human& f = Fight.FFighters1[i];
  if (f.FLife >= 1) {
    ApplyLife(f, Life);
    Fight.CheckFighterDeath(i, 1);
  }
  Fight.FLifeUpdated = 1;
  f.FLife = Life;
}

void MergedLife(TDZ_Fight& Fight, int32_t Id, int32_t Life) {
  for (Human& f : Fight.FAllFighters)
    if (f.FId == Id) {
      f.FLife = Life;
      return;
    }
}

// 30: records [id:4][life:2] of camp-1 fighters.
void OnCampOneLives(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  const size_t n = BodyRecords(Body, 1, 6);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + 6 * i);
    const int32_t life = BodyWord(Body, 5 + 6 * i);
    CampOneLife(*DZ_Fight, id, life);
    MergedLife(*DZ_Fight, id, life);
  }
}

// The greatest life the server's boss kinds have in these battles; 0 keeps
// the fighter's own.
int32_t BossGreatestLife(int32_t Code) {
  if (Code == 58058 || Code == 58059) return 600000;
  if (Code == 58066) return 350000;
  if (Code == 58067 || Code == 58072) return 300000;
  if (CodeWithin(Code, 58068, 58071)) return 320000;
  if (CodeWithin(Code, 58088, 58097)) return 15000;
  if (Code == 58128 || Code == 58129) return 90000;
  if (Code == 58130) return 70000;
  if (CodeWithin(Code, 58131, 58135)) return 50000;
  return 0;
}

// The boss kinds whose behaviour is set up anew with each life the server
// sends.
bool ResetsBehaviour(int32_t Code) {
  return Code == 58058 || Code == 58059 || CodeWithin(Code, 58066, 58072) || CodeWithin(Code, 58088, 58097) ||
         CodeWithin(Code, 58130, 58135);
}

void CampTwoLife(TDZ_Fight& Fight, int32_t Id, int32_t Life) {
  const int32_t index = (Id % FirstNpcId) / NpcIndexStep, code = Id % NpcIndexStep;
  // An index past the camp is the message's end, as everywhere in 169.
  if (index >= TDZ_Fight::kCampSlots) throw ERangeError("camp-2 index out of range");
  Human& f = Fight.FFighters2[index];
  if (!f.FPresent || f.FCharId != code) return;
  if (const int32_t greatest = BossGreatestLife(code)) f.FMaxLife = greatest;
  if (ResetsBehaviour(code)) {
    f.FAiReset = 1;
    InitNpcAI(index);
    std::memcpy(f.FBehaviour, Fight.FBehaviourBlocks[index], sizeof f.FBehaviour);
  }
  if (f.FLife < 1) return;
  ApplyLife(f, Life);
  Fight.CheckFighterDeath(index, 2);
}

// 42: records [id:4][life:4] of both camps.
void OnFighterLives(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!DZ_Fight) return;
  const size_t n = BodyRecords(Body, 1, 8);
  for (size_t i = 0; i < n; ++i) {
    const int32_t id = BodyInt32(Body, 1 + 8 * i), life = BodyInt32(Body, 5 + 8 * i);
    if (id < FirstNpcId) CampOneLife(*DZ_Fight, id, life);
    else if (id > FirstNpcId) CampTwoLife(*DZ_Fight, id, life);
    MergedLife(*DZ_Fight, id, life);
  }
}

// 31 and 43: records [id:4][kind]: a camp-1 fighter poisoned by a role's
// art (31 the grand duel's roles, 43 the camp event's) or cured.
void OnPoison(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const size_t n = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < n; ++i) {
    Human* f = CampOne(fight, BodyInt32(Body, 1 + 5 * i));
    const uint8_t kind = BodyByte(Body, 5 + 5 * i);
    if (!f) continue;
    const std::string name = f->FName.Str();
    if (kind == 0) {
      f->FPoisonValue = f->FPoisonLevel = 0;
      TGTime*& watch = Stopwatch(fight, PoisonStopwatch);
      delete watch;
      watch = nullptr;
      Notice((name + GB("中毒状态已解除")).substr(0, 34));
      continue;
    }
    // The stopwatch's name tells the poison's strength, 4 the strongest.
    const char* strength = nullptr;
    if (sub == 31) strength = kind == 28 ? "4" : kind == 29 ? "3" : kind == 31 ? "2" : kind == 32 ? "1" : nullptr;
    else strength = kind == 20 ? "4" : kind == 21 ? "3" : nullptr;
    if (!strength) continue;
    f->FPoisonValue = f->FPoisonLevel = PoisonStrength;
    RestartStopwatch(fight, PoisonStopwatch, strength);
    const char* art = sub == 31 ? ZOV_NpcMartial[kind].Name2 : Eminent_Fight[kind].ArtName;
    Notice((name + GB("中了")).substr(0, 24) + GB(art));
  }
}

// 45: [id:4][action] a camp-1 fighter's timed state starts (1) or ends (2).
void OnTimedState(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t action = BodyByte(Body, 5);
  Human* f = DZ_Fight ? CampOne(*DZ_Fight, id) : nullptr;
  if (!f) return;
  if (action == 1) {
    f->FStateStart = 1;
    f->FStateCounter = 21;
  } else if (action == 2) {
    f->FStateEnd = 1;
    f->FStateValues[0] = f->FStateValues[1] = 0;
  }
}

// 118: [id:4][action] a camp-1 fighter's shield 6 on (1) or off (2).
void OnShieldMark(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t action = BodyByte(Body, 5);
  Human* f = DZ_Fight ? CampOne(*DZ_Fight, id) : nullptr;
  if (!f) return;
  if (action == 1) {
    f->FShieldKind = 6;
    f->FShieldLift = 1;
  } else if (action == 2) {
    f->FShieldKind = 0;
    f->FShieldLift = 0;
  }
}

// 119: [first:4][second:4][kind]: shield 3 goes to the first player's
// fighters, shields 1, 2, 4, 5 and 7 to the second's.
void OnShieldMarks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t first = BodyInt32(Body, 1), second = BodyInt32(Body, 5);
  const uint8_t kind = BodyByte(Body, 9);
  if (!DZ_Fight) return;
  const bool toFirst = kind == 3;
  const bool toSecond = kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7;
  if (!toFirst && !toSecond) return;
  TDZ_Fight& fight = *DZ_Fight;
  for (int32_t i = 0; i < fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = fight.FFighters1[i];
    if (!f.FPresent || f.FId != (toFirst ? first : second)) continue;
    f.FShieldKind = kind;
    f.FShieldLift = 1;
  }
}

// The titles 1-8 the server gives a fighter.
constexpr const char* Titles[8] = {"狂暴", "超狂暴", "铁甲", "超铁甲", "无敌", "无状态", "隐身", "恢复"};

// 191: [id:4][title] a player fighter's title over his head.
void OnTitle(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t title = BodyByte(Body, 5);
  if (!DZ_Fight || id >= FirstNpcId || title < 1 || title > 8) return;
  Human* f = CampOne(*DZ_Fight, id);
  if (!f) return;
  f->FArtNameStep = 1;
  f->FArtNameText.Set(GB(Titles[title - 1]));
  f->FArtNameX = f->FScreenX + 120;
  f->FArtNameY = f->FScreenY + 30;
}

// 196 and 197: the states of every player fighter (196, the own
// character's too) or every server fighter (197) end.
void OnStatesCleared(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const bool players = BodyByte(Body, 0) == 196;
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const auto clear = [players](Human& F) {
    if (F.FPresent && (players ? F.FId < FirstNpcId : F.FId > FirstNpcId))
      std::fill(std::begin(F.FStatus), std::end(F.FStatus), int16_t(0));
  };
  for (Human& f : fight.FAllFighters) clear(f);
  for (Human& f : players ? fight.FFighters1 : fight.FFighters2) clear(f);
  if (players && OwnRole) std::fill(std::begin(OwnRole->FStates), std::end(OwnRole->FStates), int16_t(0));
}

}  // namespace

void RegisterFighterUpdates(SubcodeTable& Table) {
  Table.Register(28, 28, "OnNamedStopwatch", OnNamedStopwatch);
  Table.Register(29, 29, "OnOwnPoints", OnOwnPoints);
  Table.Register(30, 30, "OnCampOneLives", OnCampOneLives);
  Table.Register(31, 31, "OnPoison", OnPoison);
  Table.Register(40, 40, "OnNamedStopwatch", OnNamedStopwatch);
  Table.Register(41, 41, "OnOwnPoints", OnOwnPoints);
  Table.Register(42, 42, "OnFighterLives", OnFighterLives);
  Table.Register(43, 43, "OnPoison", OnPoison);
  Table.Register(45, 45, "OnTimedState", OnTimedState);
  Table.Register(118, 118, "OnShieldMark", OnShieldMark);
  Table.Register(119, 119, "OnShieldMarks", OnShieldMarks);
  Table.Register(191, 191, "OnTitle", OnTitle);
  Table.Register(196, 197, "OnStatesCleared", OnStatesCleared);
}

void SetPace(TDZ_Fight& Fight, uint8_t Pace) {
  Fight.FFighters1[0].FMoveRange = Pace;
  Fight.FActionValue = static_cast<long double>(Random(1000)) / 10000 + Pace;
}
