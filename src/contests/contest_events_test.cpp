// Spar challenges and their outcomes, the event role slots and marks and
// the horse race, driven through the 169 dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "contests/service_windows.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/contest_bodies.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The sub-code is byte 0 of the body, so payload offsets in the handlers start at 1: for 33 the
// inviter's id lies in bytes 1 to 4.
std::string Body169(uint8_t SubCode, const std::string& Payload = {}) { return char(SubCode) + Payload; }

// Works on the global forms and managers, so what a test opens or fills must be undone or rebuilt
// before the next one. Players 7 and 1001 are known by name, 1001 being the own man; 99 is left
// unknown on purpose.
class ContestEvents : public ServiceFixture {
protected:
  ContestEvents() {
    Contests::RegisterHandlers(Table);
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    MenuHandler->AddForm(Dorv_OKCancelForm.get());
    PlayerRecord(7).SetName("Ann");
    PlayerRecord(1001).SetName("Hero");
    wb_Mans->MyRole->FPlayer = &PlayerRecord(1001);
    // Taking the sent frames empties the list, so a test compares only the frames it caused
    // itself.
    Sent();
  }
  ~ContestEvents() override {
    // The menu handler was given a bare pointer, so the form leaves it before the form is
    // destroyed.
    MenuHandler->RemoveForm(Dorv_OKCancelForm.get());
    Dorv_OKCancelForm.reset();
    // Only an offer by 21 makes this window. Left standing, it would keep the next test's offer
    // from opening one.
    if (Zov_SelectNpcRole) MenuHandler->RemoveForm(Zov_SelectNpcRole.get());
    Zov_SelectNpcRole.reset();
  }
  // Goes through the table instead of calling a handler, so the registration of each sub-code used
  // is tested too.
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  // Slot s (1-10): its id and state.
  std::pair<int32_t, int32_t> Slot(size_t S) const {
    // Slots are 8 bytes, counted here from 1: slot 2 has its id in bytes 8 to 11 and its state in
    // 12 to 15.
    int32_t id = 0, state = 0;
    std::memcpy(&id, &SceneCtrl->FBattleList1[8 * (S - 1)], 4);
    std::memcpy(&state, &SceneCtrl->FBattleList1[8 * (S - 1) + 4], 4);
    return {id, state};
  }
  // Mark m (1-80): its id and kind.
  std::pair<int32_t, int32_t> Mark(size_t M) const {
    // Marks are 10 bytes, so their numbers are not all aligned and have to be copied out. Bytes 8
    // and 9 of a mark are not looked at here.
    int32_t id = 0, kind = 0;
    std::memcpy(&id, &SceneCtrl->FBattleList2[10 * (M - 1)], 4);
    std::memcpy(&kind, &SceneCtrl->FBattleList2[10 * (M - 1) + 4], 4);
    return {id, kind};
  }
  ReceiveTable Table;
};

}  // namespace

// --- sparring ----------------------------------------------------------------------------

TEST_F(ContestEvents, ASparChallengeAsksWithTheCountdown) {
  SceneCtrl->FMapNo = 2807;
  // Starts at the team value, so the 0 expected below can only come from the handler.
  CommandForm->FSparKind = 1;
  // The player's own team challenge waits with only its Cancel button,
  // moved, when the challenge comes.
  Dorv_OKCancelForm->ShowCountdown(1, "wait", 60, [](bool, int32_t) {});
  Dorv_OKCancelForm->FOKButton->SetVisible(false);
  Dorv_OKCancelForm->FCancelButton->SetLeft(100);
  Receive(Body169(33, ContestId(7)));
  TDorv_OKCancelForm& dialog = *Dorv_OKCancelForm;
  EXPECT_TRUE(dialog.FOKButton->FVisible && dialog.FCancelButton->FVisible) << "the challenge can be answered";
  EXPECT_EQ(dialog.FCancelButton->FLeft, 107) << "Cancel back in its own place, beside OK";
  EXPECT_EQ(dialog.FPrompt, "Ann" + GB("邀请你单人切磋") + GB("，需扣除一张生死帖"));
  EXPECT_EQ(dialog.FOKButton->FLeft, 100);
  EXPECT_EQ(dialog.FStartCount, 60);
  EXPECT_EQ(CommandForm->FSparKind, 0);
  dialog.OKClick();
  // The inviter's id 7 stands low byte first, and the last byte is 01 for OK; the Cancel further
  // down gives 02.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 15 07 00 00 00 01"});
  EXPECT_EQ(dialog.FOKButton->FLeft, 100) << "a second click of the answer still lands on OK";
  // A team spar from someone without a team of the own: the name alone,
  // answered with the team sub-code.
  SceneCtrl->FMapNo = 1000;
  Receive(Body169(35, ContestId(7)));
  EXPECT_EQ(dialog.FPrompt, "Ann");
  dialog.CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 18 07 00 00 00 02"});
  // An unknown inviter is not asked.
  dialog.FPrompt.clear();
  // An unknown inviter ends the handling before the dialog is touched, so the prompt just cleared
  // stays empty.
  Receive(Body169(33, ContestId(99)));
  EXPECT_TRUE(dialog.FPrompt.empty());
}

TEST_F(ContestEvents, AMerchantIsNotAskedButTheSparKindIsSet) {
  wb_Mans->MyRole->SetLook(140);
  CommandForm->FSparKind = 1;
  // The handler stores the spar kind before it looks for a merchant, so the kind turns from 1 to 0
  // although no countdown is shown.
  Receive(Body169(33, ContestId(7)));
  EXPECT_TRUE(Dorv_OKCancelForm->FPrompt.empty());
  EXPECT_EQ(CommandForm->FSparKind, 0);
}

TEST_F(ContestEvents, OutcomesNoteAndEndTheOwnChallengesWait) {
  // The outcome table has rows 1 to 9, so 0 and 10 lie just outside it and give no notice. Row 5
  // is one of those without the player's name.
  struct Case {
    uint8_t Outcome;
    std::vector<std::string> Notices;
  } cases[] = {
      {0, {}},
      {1, {"Ann" + GB("不同意切磋")}},
      {5, {GB("对方状态忙碌中,稍后再试")}},
      {7, {"Ann" + GB("没有生死帖，不能进行生死擂台")}},
      {10, {}},
  };
  for (const Case& c : cases) {
    Receive(Body169(34, ContestId(7) + char(c.Outcome)));
    EXPECT_EQ(TakeNotices(), c.Notices) << int(c.Outcome);
  }
  // With the own challenge waiting (its OK hidden), the outcome answers the
  // countdown's OK and the wait closes once the press has shown its time.
  bool answered = false;
  Dorv_OKCancelForm->ShowCountdown(0, "wait", 60, [&answered](bool OK, int32_t) { answered = OK; });
  Dorv_OKCancelForm->FOKButton->SetVisible(false);
  // With 0 here the handler would stop after its notice and never press OK.
  StageCtrl->FDuelWait = 1;
  // Outcome 8 is a cancelled duel, yet the callback gets true: the press on OK only serves to end
  // the countdown.
  Receive(Body169(36, ContestId(7) + char(8)));
  EXPECT_TRUE(answered);
  EXPECT_EQ(StageCtrl->FDuelWait, 0);
  // The callback has already run, but the form is still to close; that takes the clock moving on
  // and a frame being run.
  TickClock += 300;
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_OKCancelForm->FVisible) << "the wait is gone, its count will send nothing";
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Ann" + GB("取消比武")});
}

// --- event roles -------------------------------------------------------------------------

TEST_F(ContestEvents, ARoleOfferFillsTheSlotsAndOpensTheChoiceOnce) {
  // The record with id 0 is written but not counted, so one named role remains and the window is
  // shown with 1.
  Receive(Body169(21, RoleSlotRecords({{7, 3}, {0, 0}})));
  ASSERT_TRUE(Zov_SelectNpcRole);
  const Tzov_SelectNpcRole* shown = Zov_SelectNpcRole.get();
  EXPECT_EQ(MenuHandler->FModalForm, shown);
  EXPECT_EQ(Zov_SelectNpcRole->FIndividual, 1);
  EXPECT_EQ(Slot(1), std::make_pair(7, 3));
  // While it is open an offer only updates the slots.
  Receive(Body169(21, RoleSlotRecords({{8, 1}, {9, 2}})));
  EXPECT_EQ(Zov_SelectNpcRole.get(), shown);
  EXPECT_EQ(Slot(2), std::make_pair(9, 2));
  // 22: an unknown id is passed over, a known one changes its state.
  Receive(Body169(22, RoleSlotRecords({{55, 9}, {9, 4}})));
  EXPECT_EQ(Slot(2), std::make_pair(9, 4));
}

TEST_F(ContestEvents, AnEleventhRoleEndsTheOfferBeforeTheWindow) {
  std::string records;
  for (int32_t id = 1; id <= 11; ++id) records += RoleSlotRecords({{id, 1}});
  Receive(Body169(21, records));
  // Ten records are already stored when the eleventh ends the handling with -1, which also keeps
  // the window from opening.
  EXPECT_EQ(Slot(10).first, 10);
  EXPECT_FALSE(Zov_SelectNpcRole);
  // 24 clears the slots before its records, and opens nothing.
  Receive(Body169(24, std::string(1, '\0') + RoleSlotRecords({{20, 2}})));
  EXPECT_EQ(Slot(1), std::make_pair(20, 2));
  // Slot 2 held id 2 from the offer before, so 0 shows that the slots were cleared.
  EXPECT_EQ(Slot(2).first, 0);
  EXPECT_FALSE(Zov_SelectNpcRole);
}

TEST_F(ContestEvents, ATakenRoleIsNotedByItsName) {
  Receive(Body169(23, "\x07"));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("选择 ") + GB(ZOV_NpcMartial[7].Name1) + GB("失败,已有人使用")});
  // 0x25 is 37, one past the last role row 36, so nothing is noted.
  Receive(Body169(23, "\x25"));
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(ContestEvents, RoleMarksStoreKindsAndKeepEightyRecords) {
  // Kinds 41 and 42 are stored as 22 and 23, while others such as 9 are kept as they come.
  Receive(Body169(37, RoleMarkRecords({{1001, 41, 1, 2}, {5, 42, 0, 0}, {6, 9, 0, 0}})));
  EXPECT_EQ(Mark(1), std::make_pair(1001, 22));
  EXPECT_EQ(Mark(2), std::make_pair(5, 23));
  EXPECT_EQ(Mark(3), std::make_pair(6, 9));
  // A known id is replaced in place.
  Receive(Body169(37, RoleMarkRecords({{5, 3, 0, 0}})));
  EXPECT_EQ(Mark(2), std::make_pair(5, 3));
  // 81 new ids: the 80 records fill, the rest is dropped.
  std::string records;
  for (int32_t id = 100; id < 181; ++id) records += RoleMarkRecords({{id, 1, 0, 0}});
  Receive(Body169(37, records));
  // Marks 1 to 3 are taken by 1001, 5 and 6, which leaves 77 free: ids 100 to 176 fill marks 4 to
  // 80 and the last four find no place.
  EXPECT_EQ(Mark(80).first, 176);
  // 38: the own event mark, only when a mark names the own man.
  Receive(Body169(38, "\x34\x12"));
  EXPECT_EQ(OwnRole->FEventMark, 0x1234);
  SceneCtrl->FBattleList2.fill(0);
  // The length is given because the zero byte would otherwise end the literal after one character.
  Receive(Body169(38, std::string("\x01\x00", 2)));
  EXPECT_EQ(OwnRole->FEventMark, 0x1234);
}

// --- the horse race ----------------------------------------------------------------------

TEST_F(ContestEvents, ServerHorsesStandUnderTwoIdsAndTheFieldCostsEnergy) {
  const int32_t ids[7] = {100000000, 100000001, 123456789, 100000003, 100000004, 100000005, 100000006};
  // 0x51 is sub-code 81, put in front by hand instead of through Body169.
  std::string body = "\x51";
  // The horse byte is sent one higher than it is stored: n + 1 here becomes kind n in the table.
  for (int n = 0; n < 7; ++n) body += ContestId(ids[n]) + char(n + 2) + char(n + 1);
  OwnRole->FRaceEnergy = 250;
  Receive(body);
  for (int n = 0; n < 7; ++n) {
    // The handler counts places from 1, so index 0 is an odd place and gets 100020708.
    EXPECT_EQ(OwnRole->FRaceFigures[n].Id, n % 2 ? 100020709 : 100020708) << n;
    EXPECT_EQ(OwnRole->FRaceFigures[n].HorseKind, n) << n;
    EXPECT_EQ(OwnRole->FRaceFigures[n].Speed, n + 2) << n;
  }
  EXPECT_EQ(OwnRole->FRaceRunning, 1);
  // Energy below the cost of 300 is left alone, so the unsigned value cannot wrap; exactly 300
  // goes down to 0.
  EXPECT_EQ(OwnRole->FRaceEnergy, 250u);
  OwnRole->FRaceEnergy = 300;
  Receive(body);
  EXPECT_EQ(OwnRole->FRaceEnergy, 0u);
}

TEST_F(ContestEvents, TheRaceFieldGivesTheOwnRacerTheHorseHisPlateNames) {
  Twb_Man& own = *wb_Mans->MyRole;
  own.NowMap = 6457;
  OwnRole->FRaceMode = 1;
  // The own id is below the server horses' range, so this entry keeps it and the plate can find
  // the racer. The kinds are given as stored: the 5 of the last racer comes back as 5.
  Receive(RaceFieldBody({{own.FId, 3, 2}, {100000000, 1, 0}, {100000000, 1, 0}, {100000000, 1, 0},
                         {100000000, 1, 0}, {100000000, 1, 0}, {100000000, 1, 5}}));
  Twb_Man::TPlateLines plate;
  own.NamePlateLines(0, 0, plate);
  EXPECT_EQ(plate.Race, GB("乌孙马"));
  EXPECT_EQ(OwnRole->FRaceFigures[6].HorseKind, 5);
}

TEST_F(ContestEvents, TheOwnSpeedChangeNotesSprintOrTheNormalPace) {
  // A level equal to the stored one already counts as the normal pace; only a higher one is a
  // sprint. Without an entry the 9 is never stored, so level 1 is compared with 0 and sprints.
  struct Case {
    bool Entry;
    uint8_t Stored, Level;
    const char* Text;
    uint8_t Sprint;
  } cases[] = {
      {true, 5, 5, "恢复一般速度", 0},
      {true, 5, 6, "加速冲刺", 1},
      {false, 9, 1, "加速冲刺", 1},  // no entry of the own man: level 0
      {false, 9, 0, "恢复一般速度", 0},
  };
  for (const Case& c : cases) {
    // Clears the entry of the case before, which would otherwise still be found for 1001.
    OwnRole->FRaceFigures[0] = {};
    if (c.Entry) OwnRole->FRaceFigures[0] = {1001, c.Stored, 0};
    OwnRole->FRaceSpeed = 4;
    Receive(Body169(84, ContestId(1001) + char(c.Level)));
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Hero" + GB(c.Text)}) << int(c.Level);
    EXPECT_EQ(OwnRole->FRaceSprint, c.Sprint);
  }
}

TEST_F(ContestEvents, TheLeadersAreNamedAndTheOwnRankOnlyWithinSeven) {
  // The three leaders cover each way to a name: a server horse takes the role name of its place, 7
  // is a known player, and the unknown 99 leaves nothing after "3.".
  const std::string leaders = ContestId(100000000) + ContestId(7) + ContestId(99);
  const std::string text = GB("赛马目前领先名次:") + " 1." + GB(ZOV_NpcMartial[1].Name1) + " 2.Ann 3.";
  Receive(Body169(85, leaders + char(0)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{text});
  // Ranks 0 and 8 lie on either side of 1 to 7, so only the leaders are noted.
  Receive(Body169(85, leaders + char(8)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{text});
  Receive(Body169(85, leaders + char(3)));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{text, GB("您目前排名第三")}));
}

TEST_F(ContestEvents, TheRefusalsNameTheNextOpening) {
  // 1 March 2010, 08:05:09.
  const double when = 40238.0 + (8 * 3600 + 5 * 60 + 9) / 86400.0;
  // The date is sent as a double of days: 40238 is the day, and the fraction 29109 / 86400 is the
  // time 08:05:09.
  Receive(Body169(80, ContestDateTime(when)));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("启动与加入时间不对"),
                                                     GB("马匹正在休息中..下次开启时间为: 2010/3/1 , 08:05:09")}));
  // 39 shares the handler with 80 but lacks the words about the resting horses.
  Receive(Body169(39, ContestDateTime(when)));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("启动与加入时间不对"),
                                                     GB("下次开启时间为: 2010/3/1 , 08:05:09")}));
}
