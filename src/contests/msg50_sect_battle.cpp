// The sect battles and the battle modes among message 50's rows: the event
// battles, the match choice and the sect battle screen, the fighters'
// event marks, the tournament pop-up and the battle engine's switch.
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "contests/msg50_rows.h"
#include "contests/service_windows.h"
#include "engine/wb_util_bytes.h"
#include "net/wb_msgsender.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "ui/wb_menu_controls.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"

namespace {

// The group of event kinds 1 to 4; EventBattle counts up from it.
constexpr int32_t FirstEventGroup = 12021;

// The camp byte of a sect battle message, 1-3.
int32_t CampNumber(TMsg50Body& Body) {
  const uint8_t camp = Body.Byte();
  // Callers use camp - 1 as an index into the three camps' members and buttons, so nothing outside
  // 1-3 may get through.
  if (camp < 1 || camp > 3) throw ERangeError("sect battle camp out of range");
  return camp;
}

// The mark byte of a fighter mark, 1-4.
int32_t MarkNumber(TMsg50Body& Body) {
  const uint8_t mark = Body.Byte();
  // As with the camps, mark - 1 indexes the mark arrays, here 0 to 3.
  if (mark < 1 || mark > 4) throw ERangeError("fighter mark out of range");
  return mark;
}

// Gives an empty name for id 0, for a man not on the map and when there is no map list;
// PlayerLeftBattle then shows no notice.
std::string NameOnMap(int32_t Id) {
  const Twb_Man* man = wb_Mans && Id != 0 ? wb_Mans->FindMan(Id) : nullptr;
  return man ? man->GetName() : std::string();
}

// Both callers return early while the window exists, so a battle already on display keeps its
// members and countdown.
Tzov_FamousFight& MakeBattleWindow() { return MadeAndRegistered(Zov_FamousFight); }

void StartCountdown(Tzov_FamousFight& Window, uint8_t Match, uint16_t Seconds) {
  Window.Match = Match;
  Window.CountdownTick = TickClock;
  Window.Seconds = Seconds;
}

// The fighters of the first list the marks walk: the active ones up to the
// fighter count, which is a byte while the list holds 250 records. None
// (count 0) stops the message; no battle: nullptr.
struct TFighters {
  Human* First = nullptr;
  int32_t Count = 0;
};
TFighters MarkedFighters() {
  if (!DZ_Fight) return {};
  // A count of 255 is cut to the 250 records of the list, which keeps the walks below inside it.
  const int32_t count = std::min<int32_t>(DZ_Fight->FSlotCount1, TDZ_Fight::kCampSlots);
  if (count == 0) throw ERangeError("fighter marks without fighters");
  return {DZ_Fight->FFighters1, count};
}

// A fighter's two ids: FCharId is the player's id for a player fighter,
// FId the fighter's own id.
Human* ByPlayer(const TFighters& F, int32_t Player) {
  // Slots not present are passed over even if their id matches, and the first match wins.
  for (int32_t i = 0; i < F.Count; ++i)
    if (F.First[i].FPresent && F.First[i].FCharId == Player) return &F.First[i];
  return nullptr;
}
Human* ByFighter(const TFighters& F, int32_t Fighter) {
  for (int32_t i = 0; i < F.Count; ++i)
    if (F.First[i].FPresent && F.First[i].FId == Fighter) return &F.First[i];
  return nullptr;
}

}  // namespace

void EventBattle(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t kind = Body.Byte();
  if (kind < 1 || kind > 24 || !MsgSender) return;
  // Four kinds to a group, 12021 to 12026.
  const uint8_t params[6] = {1, 1, 0, 3, 0, 0};
  // Integer division makes the groups: kinds 1 to 4 give 12021, kind 5 gives 12022 and kind 24
  // gives 12026.
  MsgSender->SendStartBattle(0, params, FirstEventGroup + (kind - 1) / 4, Random(99999), 0, 0);
}

void SectBattleMatches(Twb_StageCtrl&, TMsg50Body& Body) {
  // While the choice window is open, a further match list is dropped unread.
  if (Zov_SelFamousFight_Num) return;
  MadeAndRegistered(Zov_SelFamousFight_Num).LoadMatches(Body.Rest());
}

void SectBattleOpened(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  if (result == 2) Notice(GB("名门之战场次已满"));
  if (result == 3) Notice(GB("不合法"));
  // Match and seconds are read only after this check: refusals need neither, and a repeated
  // opening must not restart the countdown of a window already there.
  if (result != 1 || Zov_FamousFight) return;
  const uint8_t match = Body.Byte();
  const uint16_t seconds = Body.Word();
  Notice(GB("名门之战成功开启"));
  Tzov_FamousFight& window = MakeBattleWindow();
  // The own player opened this battle. The camp choice makes the same window without setting an
  // opener.
  window.OpenerId = Stage.FOwnId;
  StartCountdown(window, match, seconds);
  window.Show();
  ClearShortcutPages();
}

void SectBattleCampChoice(Twb_StageCtrl&, TMsg50Body& Body) {
  if (Zov_FamousFight) return;
  const uint8_t match = Body.Byte();
  const uint16_t seconds = Body.Word();
  Notice(GB("请选择欲加入的阵营"));
  Tzov_FamousFight& window = MakeBattleWindow();
  StartCountdown(window, match, seconds);
  while (!Body.AtEnd()) {
    // The id is read in a statement of its own because C++ leaves the order of argument evaluation
    // open; inside the call, the camp byte could be read first.
    const int32_t id = Body.Int32();
    window.PlaceMember(id, CampNumber(Body));
  }
  window.Show();
}

void SectBattleJoined(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  if (!Zov_FamousFight) return;
  Tzov_FamousFight& window = *Zov_FamousFight;
  const uint8_t result = Body.Byte();
  if (result == 2) Notice(GB("此阵营人数已满"));
  if (result == 3) Notice(GB("此场次已开战"));
  if (result != 1) return;
  const int32_t id = Body.Int32();
  const int32_t camp = CampNumber(Body);
  // The message carries only an id, so the name for the notice is looked up in the camp where
  // PlaceMember has just seated him.
  if (window.PlaceMember(id, camp))
    for (const Tzov_FamousFight::TMember& member : window.Members[camp - 1])
      if (member.Id == id) {
        Notice(member.Name + GB("已加入"));
        break;
      }
  // Another player's join ends here; the own choice of camp stays open.
  if (id != Stage.FOwnId) return;
  // The own join is confirmed: the other camps and the join button go.
  for (int32_t other = 1; other <= 3; ++other) {
    // The turn of the own camp goes to the join button instead. After joining camp 2, the buttons
    // of camps 1 and 3 and the join button vanish, and camp 2's button stays. The casts give the
    // two branches one common type.
    Twb_GrBasic* button = other == camp ? static_cast<Twb_GrBasic*>(window.FJoinButton)
                                        : static_cast<Twb_GrBasic*>(window.FCampButtons[other - 1]);
    button->SetVisible(false);
    button->SetBounds(0, 0, 0, 0);
  }
  ClearShortcutPages();
}

void SectBattleMemberLeft(Twb_StageCtrl&, TMsg50Body& Body) {
  const int32_t id = Body.Int32();
  if (!Zov_FamousFight) return;
  // The first seat holding him in each camp.
  for (auto& camp : Zov_FamousFight->Members)
    for (Tzov_FamousFight::TMember& member : camp)
      if (member.Id == id) {
        // The notice comes first because the next line wipes the name. The break leaves only this
        // camp's loop, so the remaining camps are still searched.
        Notice(member.Name + GB("已离开"));
        member = {};
        break;
      }
}

void SectBattleField(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t field = Body.Word();
  if (!Zov_FamousFight) return;
  // Any other field number changes nothing and gives no notice.
  if (field == 1750) {
    Notice(GB("开启人将战场变更为三叉林"));
    Zov_FamousFight->BattleField = 1;
  } else if (field == 1751) {
    Notice(GB("开启人将战场变更为冰 原"));
    Zov_FamousFight->BattleField = 2;
  }
}

void SectBattleClosed(Twb_StageCtrl&, TMsg50Body&) {
  // The notice is shown even when no battle window is open.
  Notice(GB("场次关闭"));
  if (Zov_FamousFight) Zov_FamousFight->Close();
}

void PlayerLeftBattle(Twb_StageCtrl&, TMsg50Body& Body) {
  const std::string name = NameOnMap(Body.Int32());
  if (!name.empty()) Notice(name + GB("离开战斗"));
}

void BattleTooFew(Twb_StageCtrl&, TMsg50Body&) { Notice(GB("人数不足，或不合理")); }

void BattleFullOrStarted(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  if (result == 1) Notice(GB("此战役上限人数已满"));
  if (result == 2) Notice(GB("此场次已开战"));
}

void FighterMarksSet(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const TFighters fighters = MarkedFighters();
  if (!fighters.First) return;
  while (!Body.AtEnd()) {
    // All 13 bytes of a record are read before the fighter is looked up, so skipping an unknown
    // player leaves the body at the start of the next record.
    const int32_t player = Body.Int32();
    const int32_t mark = MarkNumber(Body);
    const uint16_t value1 = Body.Word();
    const int32_t amount = Body.Int32();
    const uint16_t value2 = Body.Word();
    Human* f = ByPlayer(fighters, player);
    if (!f) continue;
    f->FEventMarks[mark - 1] = 1;
    // The battle keeps its own copy of the own player's marks. The command buttons are set up
    // after that copy has changed.
    if (player == Stage.FOwnId) {
      DZ_Fight->FOwnMarks[mark - 1] = 1;
      DZ_Fight->SetupCommandButtons();
    }
    // Marks 1 and 2 carry the value fields too, but those are read and dropped, and the fighter's
    // stored values stay.
    if (mark >= 3) {
      f->FMarkValue1 = value1;
      f->FMarkAmount = amount;
      f->FMarkValue2 = value2;
    }
  }
}

void FighterAmount(Twb_StageCtrl&, TMsg50Body& Body) {
  const TFighters fighters = MarkedFighters();
  if (!fighters.First) return;
  const int32_t fighter = Body.Int32();
  const int32_t amount = Body.Int32();
  Human* f = ByFighter(fighters, fighter);
  if (!f) return;
  // Only a fall counts as a drop, and it needs the old amount, so it is worked out before the last
  // line overwrites that: from 100 to 70, FDrop becomes 30. A rise or an equal amount leaves the
  // former drop as it was.
  if (amount < f->FMarkAmount) {
    f->FDropFlag = 0;
    f->FDrop = f->FMarkAmount - amount;
  }
  f->FMarkAmount = amount;
}

void FightersPaired(Twb_StageCtrl&, TMsg50Body& Body) {
  const TFighters fighters = MarkedFighters();
  if (!fighters.First) return;
  const int32_t a = Body.Int32();
  const int32_t b = Body.Int32();
  const int32_t value = Body.Int32();
  bool foundA = false, foundB = false;
  // One walk finds both fighters in whatever order they stand and stops once both are found. If a
  // and b are the same id, one fighter matches both tests.
  for (int32_t i = 0; i < fighters.Count && !(foundA && foundB); ++i) {
    Human& f = fighters.First[i];
    if (!f.FPresent) continue;
    if (f.FId == a) {
      f.FPairFlag = 1;
      foundA = true;
    }
    // Only b receives the value. The check on foundB keeps it with the first match while the walk
    // still looks for a.
    if (f.FId == b && !foundB) {
      f.FPairFlag = 1;
      f.FPairValue = value;
      foundB = true;
    }
  }
}

void FighterMarksCleared(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const TFighters fighters = MarkedFighters();
  if (!fighters.First) return;
  while (!Body.AtEnd()) {
    const int32_t player = Body.Int32();
    const int32_t mark = MarkNumber(Body);
    const uint8_t kind = Body.Byte();
    Human* f = ByPlayer(fighters, player);
    if (!f) continue;
    // The fighter's mark goes for every kind; the kind decides what goes with it. Kind 1 also
    // clears the own player's copy in the battle, kind 2 also zeroes the first value and the
    // amount but not FMarkValue2.
    f->FEventMarks[mark - 1] = 0;
    if (kind == 1 && player == Stage.FOwnId) {
      DZ_Fight->FOwnMarks[mark - 1] = 0;
      DZ_Fight->SetupCommandButtons();
    }
    if (kind == 2) f->FMarkValue1 = 0, f->FMarkAmount = 0;
  }
}

void FighterEventBytes(Twb_StageCtrl&, TMsg50Body& Body) {
  const TFighters fighters = MarkedFighters();
  if (!fighters.First) return;
  while (!Body.AtEnd()) {
    // These records name the fighter's own id, not the player's id that the mark messages use.
    const int32_t fighter = Body.Int32();
    const uint8_t value = Body.Byte();
    if (Human* f = ByFighter(fighters, fighter)) f->FEventByte = value;
  }
}

void BattleEventState(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t value = Body.Byte();
  if (DZ_Fight) DZ_Fight->FEventState = value;
}

void TournamentPopup(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t page = Body.Byte();
  // Checked before the window is made, so a bad page opens nothing. The limit also keeps 251 +
  // page within a byte: page 4 gives 255.
  if (page > 4) throw ERangeError("tournament page out of range");
  Tzov_Pop_5& popup = MadeAndRegistered(Pop5);
  popup.ShowPage(0, uint8_t(251 + page));
  // Pages 0 and 4 read nothing further and leave the lines as they were.
  if (page == 1) {
    // Any eight bytes: a value that is no date shows an empty text.
    popup.FDateText = FormatDateTime("yyyy'/'m'/'d' , 'hh:mm:ss'", Str8ToDouble(Body.Bytes(8)));
    popup.FLines.clear();
    popup.AddLine(Body.Rest());
  } else if (page == 2) {
    // The old lines go first, since AddLine appends and a second message would otherwise add to
    // the first.
    popup.FLines.clear();
    while (!Body.AtEnd()) popup.AddLine(Body.LenText());
  } else if (page == 3) {
    popup.FTimesHeld = Body.Word();
    popup.FEdition = Body.Word();
    popup.FLines.clear();
    popup.AddLine(GB("比赛已举办 ") + std::to_string(popup.FTimesHeld) + GB(" 届"));
    popup.AddLine(GB(" 第 ") + std::to_string(popup.FEdition) + GB(" 届 比赛成绩"));
    // Places are not sent but counted from 1 in order of arrival, so the first text becomes "   1
    // " and the name.
    for (int32_t k = 1; !Body.AtEnd(); ++k) popup.AddLine("   " + std::to_string(k) + " " + Body.LenText());
  }
}

// The scripted battles of maps 19002 and 19003 load their scene alone (0,
// 1); 3 gets the fixed reply "1" 9 5, the bytes of a quiz answer 5.
void BattleEngineSwitch(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t value = Body.Byte();
  // Other values, 2 among them, do nothing.
  if (DZ && (value == 0 || value == 1)) DZ->FSceneOnly = value;
  if (value == 3 && MsgSender) MsgSender->SendQuizAnswer(5);
}
