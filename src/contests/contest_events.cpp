// The sub-codes of 169 that invite to a spar, offer event roles, mark them
// and run the horse race. The body a handler gets starts with its sub-code;
// a payload cut short ends the handling at the first missing field.
#include <string>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "contests/service_windows.h"
#include "engine/wb_util_bytes.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/date_time_text.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

// The ring map: a spar there costs a life-and-death ticket.
constexpr uint16_t DeathRingMap = 2807;
// Server horses carry ids from here on; in the race table they stand
// under two fixed ids, the first for the odd places.
constexpr int32_t FirstServerRacer = 100000000;
constexpr int32_t OddPlaceHorse = 100020708, EvenPlaceHorse = 100020709;
constexpr uint32_t RaceEnergyCost = 300;
constexpr size_t RoleSlots = 10, RoleMarks = 80;
constexpr size_t SlotBytes = 8, MarkBytes = 10;
constexpr uint8_t RoleKindA = 41, RoleKindB = 42;

const Twb_Player* KnownPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

std::string KnownName(int32_t Id) {
  const Twb_Player* player = KnownPlayer(Id);
  return player ? player->GetName() : std::string();
}

Twb_Man* ManOnMap(int32_t Id) { return wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(Id)) : nullptr; }

// The role name of row 1-36 of the role table.
std::string RoleName(int32_t Row) { return Row >= 1 && Row <= 36 ? GB(ZOV_NpcMartial[Row].Name1) : std::string(); }

int32_t ReadSlotInt(const uint8_t* At) { return int32_t(uint32_t(At[0]) | uint32_t(At[1]) << 8 | uint32_t(At[2]) << 16 | uint32_t(At[3]) << 24); }

void WriteSlotInt(uint8_t* At, int32_t Value) {
  const uint32_t v = uint32_t(Value);
  for (int i = 0; i < 4; ++i) At[i] = uint8_t(v >> (8 * i));
}

// --- sparring ----------------------------------------------------------------------------

// 33 and 35: [inviter:4], a single or a team spar offered by a known
// player; the answer goes back by the stage controller.
void OnSparChallenge(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const int32_t inviter = BodyId(Body, 1);
  const Twb_Player* player = KnownPlayer(inviter);
  if (!player) return;
  std::string prompt = player->GetName();
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (sub == 33) {
    prompt += GB("邀请你单人切磋");
    if (SceneCtrl && SceneCtrl->FMapNo == DeathRingMap) prompt += GB("，需扣除一张生死帖");
    if (CommandForm) CommandForm->FSparKind = 0;
  } else {
    if (own && own->FGroupId != 0) {
      const Twb_Group* team = GroupManager ? GroupManager->FOwnGroup : nullptr;
      prompt += GB(team && team->FCount >= 1 ? "邀请你团体切磋" : "邀请你单人切磋");
    }
    if (CommandForm) CommandForm->FSparKind = 1;
  }
  if (own && IsMerchantCode(own->GetLook())) return;
  if (!Dorv_OKCancelForm) return;
  Dorv_OKCancelForm->ShowCountdown(inviter, prompt, 60, [](bool OK, int32_t Tag) {
    if (StageCtrl) StageCtrl->AnswerTournamentInvite(OK, Tag);
  });
  Dorv_OKCancelForm->FOKButton->SetLeft(100);
  if (Dorv_Form && Dorv_Form->Shown) Dorv_Form->Close();
}

struct TSparOutcome {
  uint8_t Outcome;
  bool Named;
  const char* Text;
};
constexpr TSparOutcome SparOutcomes[] = {
    {1, true, "不同意切磋"},  {2, true, "不在线上"},       {3, true, "切磋叫战开关关闭"},
    {4, true, "取消切磋"},    {5, false, "对方状态忙碌中,稍后再试"}, {6, false, "开战"},
    {7, true, "没有生死帖，不能进行生死擂台"}, {8, true, "取消比武"}, {9, true, "不同意比武"},
};

// 34 and 36: [player:4][outcome], the answer to the own challenge; it also
// ends the countdown the challenge waits in.
void OnSparOutcome(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  const std::string name = KnownName(BodyId(Body, 1));
  const uint8_t outcome = BodyByte(Body, 5);
  for (const TSparOutcome& row : SparOutcomes)
    if (row.Outcome == outcome) Notice((row.Named ? name : std::string()) + GB(row.Text));
  if (Stage.FDuelWait == 0) return;
  if (Dorv_OKCancelForm) Dorv_OKCancelForm->FOKButton->MouseDown(0, 0, 0);
  Stage.FDuelWait = 0;
}

// --- event roles -------------------------------------------------------------------------

// Writes [id:4][state] records from Offset into slots 1, 2, ...; the id
// count that is not 0, or -1 when a negative id or an eleventh record ended
// the handling.
int32_t WriteRoleSlots(const std::string& Body, size_t Offset) {
  if (!SceneCtrl) return -1;
  const size_t records = BodyRecords(Body, Offset, 5);
  int32_t named = 0;
  for (size_t i = 0; i < records; ++i) {
    const int32_t id = BodyInt32(Body, Offset + 5 * i);
    if (id < 0 || i >= RoleSlots) return -1;
    uint8_t* slot = &SceneCtrl->FBattleList1[SlotBytes * i];
    WriteSlotInt(slot, id);
    WriteSlotInt(slot + 4, BodyByte(Body, Offset + 5 * i + 4));
    if (id != 0) ++named;
  }
  return named;
}

// 21: the roles offered; the role choice opens when it is not open.
void OnRoleOffer(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t named = WriteRoleSlots(Body, 1);
  if (named < 0 || Zov_SelectNpcRole) return;
  MadeAndRegistered(Zov_SelectNpcRole).Show(named == 1 ? 1 : 0);
}

// 22: [id:4][state] records change the state of the slot holding the id.
void OnRoleStates(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!SceneCtrl) return;
  const size_t records = BodyRecords(Body, 1, 5);
  for (size_t i = 0; i < records; ++i) {
    const int32_t id = BodyInt32(Body, 1 + 5 * i);
    for (size_t s = 0; s < RoleSlots; ++s) {
      uint8_t* slot = &SceneCtrl->FBattleList1[SlotBytes * s];
      if (ReadSlotInt(slot) != id) continue;
      WriteSlotInt(slot + 4, BodyByte(Body, 1 + 5 * i + 4));
      break;
    }
  }
}

// 23: [role], the role chosen was taken.
void OnRoleTaken(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t role = BodyByte(Body, 1);
  if (role >= 1 && role <= 36) Notice(GB("选择 ") + RoleName(role) + GB("失败,已有人使用"), 2);
}

// 24: [unused] and the records of a new offer, without the window.
void OnRoleOfferAgain(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  BodyByte(Body, 1);
  if (!SceneCtrl) return;
  SceneCtrl->FBattleList1.fill(0);
  WriteRoleSlots(Body, 2);
}

// 37: [id:4][kind][B][C] records of the role marks.
void OnRoleMarks(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!SceneCtrl) return;
  auto& marks = SceneCtrl->FBattleList2;
  const size_t records = BodyRecords(Body, 1, 7);
  for (size_t i = 0; i < records; ++i) {
    const size_t at = 1 + 7 * i;
    const int32_t id = BodyInt32(Body, at);
    uint8_t kind = BodyByte(Body, at + 4);
    kind = kind == RoleKindA ? 22 : kind == RoleKindB ? 23 : kind;
    uint8_t* record = nullptr;
    for (size_t m = 0; id != 0 && m < RoleMarks && !record; ++m)
      if (ReadSlotInt(&marks[MarkBytes * m]) == id) record = &marks[MarkBytes * m];
    for (size_t m = 0; m < RoleMarks && !record; ++m)
      if (ReadSlotInt(&marks[MarkBytes * m]) == 0) record = &marks[MarkBytes * m];
    if (record) {
      WriteSlotInt(record, id);
      WriteSlotInt(record + 4, kind);
      record[8] = BodyByte(Body, at + 5);
      record[9] = BodyByte(Body, at + 6);
    }
    // In a role battle the own mark goes to the first camp's fighter.
    if (!DZ_Fight || DZ_Fight->FBattleKind != 13 || !OwnRole) continue;
    for (int32_t f = 0; f < DZ_Fight->FSlotCount1 && f < 2 * TDZ_Fight::kCampSlots; ++f)
      if (DZ_Fight->FAllFighters[f].FId == id) {
        DZ_Fight->FAllFighters[f].FRoleMark = OwnRole->FEventMark;
        break;
      }
  }
}

// 38: [value:2], the own event mark, when a role mark names the own man.
void OnOwnRoleMark(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint16_t value = BodyWord(Body, 1);
  if (!SceneCtrl || !OwnRole) return;
  for (size_t m = 0; m < RoleMarks; ++m)
    if (ReadSlotInt(&SceneCtrl->FBattleList2[MarkBytes * m]) == OwnManId()) {
      OwnRole->FEventMark = value;
      return;
    }
}

// --- the horse race ----------------------------------------------------------------------

// 81: seven [id:4][speed][horse kind + 1] records, the field of racers.
void OnRaceField(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!OwnRole) return;
  Twb_Role& role = *OwnRole;
  for (int n = 1; n <= 7; ++n) {
    const size_t at = 1 + 6 * size_t(n - 1);
    const int32_t id = BodyInt32(Body, at);
    const uint8_t speed = BodyByte(Body, at + 4), horse = uint8_t(BodyByte(Body, at + 5) - 1);
    Twb_Role::TRaceFigure& entry = role.FRaceFigures[n - 1];
    if (id >= FirstServerRacer) {
      entry.Id = n % 2 ? OddPlaceHorse : EvenPlaceHorse;
      entry.Speed = speed;
      entry.HorseKind = horse;
    } else if (Twb_Man* man = ManOnMap(id)) {
      entry.Id = id;
      entry.Speed = speed;
      entry.HorseKind = horse;
      man->UpdateMoveClock();
      man->SetSpeedLevel(speed);
    }
    role.FRaceRunning = 1;
    role.FRaceFinished = 0;
  }
  if (role.FRaceEnergy >= RaceEnergyCost) role.FRaceEnergy -= RaceEnergyCost;
}

// 82: [token], the sprint token.
void OnSprintToken(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t token = BodyByte(Body, 1);
  if (OwnRole) OwnRole->FRaceSpeed = token;
}

// 83: [lane], the race starts on that lane.
void OnRaceLane(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t lane = BodyByte(Body, 1);
  if (!OwnRole) return;
  OwnRole->FMarkerArea = lane;
  OwnRole->FRaceRunning = 1;
  OwnRole->FFigureFlag1 = OwnRole->FFigureFlag2 = 1;
  OwnRole->FRaceSprint = 0;
}

// 84: [id:4][level], a racer's speed. The own racer without an entry of
// his own counts as having had level 0.
void OnRaceSpeed(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint8_t level = BodyByte(Body, 5);
  if (id >= FirstServerRacer) return;
  Twb_Man* man = ManOnMap(id);
  if (!man || !OwnRole) return;
  const Twb_Role::TRaceFigure* entry = OwnRole->RaceEntryOf(id);
  const uint8_t stored = entry ? entry->Speed : 0;
  if (man == wb_Mans->MyRole) {
    if (stored >= level) {
      OwnRole->FRaceSprint = 0;
      Notice(man->GetName() + GB("恢复一般速度"));
    } else {
      OwnRole->FRaceSprint = 1;
      OwnRole->FRaceSpeed = 0;
      Notice(man->GetName() + GB("加速冲刺"));
    }
  }
  man->UpdateMoveClock();
  man->SetSpeedLevel(level);
}

// 85: three leaders' ids and the own rank 1-7.
void OnRaceLeaders(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  std::string text = GB("赛马目前领先名次:");
  for (int n = 1; n <= 3; ++n) {
    const int32_t id = BodyInt32(Body, 1 + 4 * size_t(n - 1));
    text += " " + std::to_string(n) + ".";
    text += id >= FirstServerRacer ? RoleName(n) : KnownName(id);
  }
  const uint8_t rank = BodyByte(Body, 13);
  Notice(text);
  static const char* const RankWords[7] = {"一", "二", "三", "四", "五", "六", "七"};
  if (rank >= 1 && rank <= 7) Notice(GB("您目前排名第") + GB(RankWords[rank - 1]), 2);
}

// 86: [id:4][from x:2][from y:2][to x:2][to y:2], another racer's move.
void OnRacerMove(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const int32_t id = BodyInt32(Body, 1);
  const uint16_t fx = BodyWord(Body, 5), fy = BodyWord(Body, 7), tx = BodyWord(Body, 9), ty = BodyWord(Body, 11);
  if (id >= FirstServerRacer || id == OwnManId()) return;
  if (Twb_Man* man = ManOnMap(id)) man->MoveFromTo(fx, fy, tx, ty);
}

// 39, 71 and 80: [date:8], a timed activity (80 the horse race) cannot be
// started or joined before its next opening.
void OnNotOpenYet(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const double when = Str8ToDouble(BodyBytes(Body, 1, 8));
  Notice("启动与加入时间不对");
  Notice((sub == 80 ? GB("马匹正在休息中..") : std::string()) + GB("下次开启时间为: ") +
         FormatDateTime("yyyy'/'m'/'d' , 'hh:mm:ss'", when));
}

}  // namespace

void RegisterContestEvents(SubcodeTable& Table) {
  Table.Register(21, 21, "OnRoleOffer", OnRoleOffer);
  Table.Register(22, 22, "OnRoleStates", OnRoleStates);
  Table.Register(23, 23, "OnRoleTaken", OnRoleTaken);
  Table.Register(24, 24, "OnRoleOfferAgain", OnRoleOfferAgain);
  Table.Register(33, 33, "OnSparChallenge", OnSparChallenge);
  Table.Register(34, 34, "OnSparOutcome", OnSparOutcome);
  Table.Register(35, 35, "OnSparChallenge", OnSparChallenge);
  Table.Register(36, 36, "OnSparOutcome", OnSparOutcome);
  Table.Register(37, 37, "OnRoleMarks", OnRoleMarks);
  Table.Register(38, 38, "OnOwnRoleMark", OnOwnRoleMark);
  Table.Register(39, 39, "OnNotOpenYet", OnNotOpenYet);
  Table.Register(71, 71, "OnNotOpenYet", OnNotOpenYet);
  Table.Register(80, 80, "OnNotOpenYet", OnNotOpenYet);
  Table.Register(81, 81, "OnRaceField", OnRaceField);
  Table.Register(82, 82, "OnSprintToken", OnSprintToken);
  Table.Register(83, 83, "OnRaceLane", OnRaceLane);
  Table.Register(84, 84, "OnRaceSpeed", OnRaceSpeed);
  Table.Register(85, 85, "OnRaceLeaders", OnRaceLeaders);
  Table.Register(86, 86, "OnRacerMove", OnRacerMove);
}
