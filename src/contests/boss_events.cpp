// The boss events of 169 (121-138, 140-148, 181, 182): the boss's values,
// the four lists of marked places, the boss's skill line and the notices of
// its skills and invincible phases. The control panel keeps the state; the
// battle lights the places of the lists on the event's battle maps
// (FEventCellsA on 211200, B and C on 211400 by the boss mode, D on
// 1713300) and shows the skill line on 1713300. The body a handler gets
// starts with its sub-code; a payload cut short ends the handling at the
// first missing field, earlier changes staying.
#include <cstdint>
#include <string>

#include "chat/notice.h"
#include "contests/contest_messages.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"

namespace {

#include "contests/boss_texts.def"

using TPlaceList = Twb_ControlForm::TEventCell[15];

// How long the panel shows a skill line, in seconds.
constexpr uint32_t SkillTextSeconds = 2;

void ClearPlaces(TPlaceList& List) {
  for (Twb_ControlForm::TEventCell& place : List) place = {};
}

// A place already listed is lit again; a new one takes the first free
// record; with none free it is dropped.
void AddPlace(TPlaceList& List, uint8_t A, uint8_t B) {
  for (Twb_ControlForm::TEventCell& place : List)
    if (place.Column == A && place.Row == B) {
      place.Lit = 1;
      return;
    }
  for (Twb_ControlForm::TEventCell& place : List)
    if (place.Column == 0 && place.Row == 0) {
      place = {A, B, 1};
      return;
    }
}

void ShowSkillText(Twb_ControlForm& Panel, const char* Text) {
  Panel.FTimedText.Text = GB(Text);
  Panel.FTimedText.Seconds = SkillTextSeconds;
  Panel.FTimedText.Start = TickClock;
}

// 121-123: the boss's values A (byte), B (byte) and C (16-bit).
void OnBossValue(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (!ControlForm) return;
  if (sub == 121) ControlForm->FKillCounter = BodyByte(Body, 1);
  if (sub == 122) ControlForm->FThresholdIndex = BodyByte(Body, 1);
  if (sub == 123) ControlForm->FScore = BodyWord(Body, 1);
}

// 124: [mode] a new boss phase; mode 1 makes the boss active with a new
// random number 1-20.
void OnBossMode(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t mode = BodyByte(Body, 1);
  if (!ControlForm) return;
  Twb_ControlForm& panel = *ControlForm;
  panel.FEventPhaseOpen = 0;
  ClearPlaces(panel.FEventCellsA);
  ClearPlaces(panel.FEventCellsB);
  ClearPlaces(panel.FEventCellsC);
  panel.FEventPhase = mode;
  if (mode != 1) return;
  panel.FEventPhaseOpen = 1;
  panel.FSelectedRow = uint8_t(1 + Random(20));
}

// 125, 134 and 137: [a][b] pairs to the end. 125 adds them to the first
// list; 134 and 137 fill the fourth afresh, each pair showing the list in
// display kind 1 or 2.
void OnPlacePairs(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (!ControlForm) return;
  Twb_ControlForm& panel = *ControlForm;
  if (sub != 125) {
    ClearPlaces(panel.FEventCellsD);
    panel.FEventState = 0;
  }
  const size_t n = BodyRecords(Body, 1, 2);
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = BodyByte(Body, 1 + 2 * i), b = BodyByte(Body, 2 + 2 * i);
    if (sub == 125) {
      AddPlace(panel.FEventCellsA, a, b);
      continue;
    }
    AddPlace(panel.FEventCellsD, a, b);
    panel.FEventState = panel.FGlowSide = sub == 134 ? 1 : 2;
    panel.FGlowTime = TickClock;
  }
}

// 126-128: [a][b] one place: 126 frees it in the first list, 127 clears
// the first and third lists and lists it in the second, 128 lists it in
// the third.
void OnPlace(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  const uint8_t a = BodyByte(Body, 1), b = BodyByte(Body, 2);
  if (!ControlForm) return;
  Twb_ControlForm& panel = *ControlForm;
  if (sub == 126) {
    for (Twb_ControlForm::TEventCell& place : panel.FEventCellsA)
      if (place.Column == a && place.Row == b) {
        place = {};
        return;
      }
    return;
  }
  if (sub == 127) {
    ClearPlaces(panel.FEventCellsA);
    ClearPlaces(panel.FEventCellsC);
    AddPlace(panel.FEventCellsB, a, b);
    return;
  }
  AddPlace(panel.FEventCellsC, a, b);
}

// 129: the second list goes and the boss rests; the first stamp counts
// from now.
void OnBossRests(Twb_StageCtrl&, uint8_t, const std::string&) {
  if (!ControlForm) return;
  ClearPlaces(ControlForm->FEventCellsB);
  ControlForm->FEventPhaseStart = TickClock;
  ControlForm->FEventPhaseOpen = 0;
}

// 133, 135, 136, 140, 141: a boss uses a skill; 135 also clears the
// fourth list.
void OnBossSkill(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  if (!ControlForm) return;
  Twb_ControlForm& panel = *ControlForm;
  switch (sub) {
    case 133: return ShowSkillText(panel, BOSS_SKILL_TEXT_A);
    case 135:
      ClearPlaces(panel.FEventCellsD);
      panel.FEventState = 0;
      return ShowSkillText(panel, BOSS_SKILL_TEXT_D);
    case 136: return ShowSkillText(panel, BOSS_SKILL_TEXT_B);
    case 140: return ShowSkillText(panel, BOSS_SKILL_TEXT_E);
    case 141: return ShowSkillText(panel, BOSS_SKILL_TEXT_C);
  }
}

// 138: the boss's second stamp, which nothing counts from.
void OnBossStamp(Twb_StageCtrl&, uint8_t, const std::string&) {}

// 142-148, 181, 182: the notices of the bosses' skills and invincibility.
void OnBossNotice(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = BodyByte(Body, 0);
  static const char* const Notices[] = {"玄武施展气疗术", "朱雀施展重生术", "白虎施展狂怒吼",
                                        "青龙施展金钟铁甲", "麒麟施展定身术", "风怪无敌开始",
                                        "风怪无敌时间结束"};
  if (sub >= 142 && sub <= 148) return Notice(Notices[sub - 142], 1);
  Notice(GB(BOSS_NAME) + GB(sub == 181 ? "无敌开始" : "无敌时间结束"), 1);
}

}  // namespace

void RegisterBossEvents(SubcodeTable& Table) {
  Table.Register(121, 123, "OnBossValue", OnBossValue);
  Table.Register(124, 124, "OnBossMode", OnBossMode);
  Table.Register(125, 125, "OnPlacePairs", OnPlacePairs);
  Table.Register(126, 128, "OnPlace", OnPlace);
  Table.Register(129, 129, "OnBossRests", OnBossRests);
  Table.Register(133, 133, "OnBossSkill", OnBossSkill);
  Table.Register(134, 134, "OnPlacePairs", OnPlacePairs);
  Table.Register(135, 136, "OnBossSkill", OnBossSkill);
  Table.Register(137, 137, "OnPlacePairs", OnPlacePairs);
  Table.Register(138, 138, "OnBossStamp", OnBossStamp);
  Table.Register(140, 141, "OnBossSkill", OnBossSkill);
  Table.Register(142, 148, "OnBossNotice", OnBossNotice);
  Table.Register(181, 182, "OnBossNotice", OnBossNotice);
}
