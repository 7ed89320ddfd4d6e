// The sect command menu: who may use which command, the founding conditions
// and the wait for the apprentices, the page kept over closing, the merge
// vote; message 124, leaving a sect.
#include "social/sect/my_faction_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "testkit/sect_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Drives the sect command menu through its own handlers and compares the notices shown and the
// request bytes sent with what is expected. The fixture opens the menu and gives the sect a master
// other than the own character, so a test starts without master rights and sets up the standing it
// needs. Reading the sent requests or the last notice also uses them up, so a later check sees
// just what came after it. A command that goes through may give the menu up; tests that go on
// afterwards open it again first.
class SectMenu : public SectFixture {
protected:
  SectMenu() {
    CommandForm->OpenSectMenu();
    FactionManager->GetFaction(FactionManager->IndexOf(Sect))->FMasterId = 2;
  }
  TDorv_MyFactionForm& Menu() { return *Dorv_MyFactionForm; }
  // The own character meets all thirteen founding conditions.
  void MeetFoundingConditions() {
    // 24,000 ke of 75 s are 1,800,000 s, exactly 500 hours. The values below sit on their limits
    // in the same way, so that taking 1 off fame, experience, a level, money or support makes the
    // founding fail.
    StageCtrl->FOnlineTime = 24000;
    Twb_Role& role = *OwnRole;
    role.FFame = role.FWorldExp = 3000;
    role.FBattleExpLow = 8000000;
    role.FBasicSkills[5].Level = 80;
    role.FTierThreeSkills[1].Level = role.FTierThreeSkills[2].Level = 80;
    role.FArts[0].Id = 10001;
    role.FMoney = 5000000;
    // Ten apprentices, ids 100 to 109. Id 0 marks an empty place, so clearing one entry leaves
    // nine and fails the count.
    for (int k = 0; k < 10; ++k) role.FApprentices[k].PlayerId = 100 + k;
    role.FApprenticeSupport = 150;
  }
};

TEST_F(SectMenu, OnlyPlayerSectsUseTheCommandsButFounding) {
  // Sect 0 is no sect and 98 is the last number refused here; 99 below is accepted, which fixes
  // the lower end of the player-founded sects.
  for (const uint16_t sect : {0, 98}) {
    JoinSect(OwnId, sect);
    for (const int32_t code : {102, 201, 301, 311}) {
      Menu().RunCommand(code);
      EXPECT_EQ(LastNotice(), GB("你不是任何自创门派的弟子")) << sect << " " << code;
    }
  }
  EXPECT_TRUE(Sent().empty());
  // Sect 99 needs a record in the directory before the own character joins it. Player 3 as its
  // master keeps the own character a plain member, who may still ask for the status.
  Twb_Faction& ninetyNine = *FactionManager->GetFaction(FactionManager->Add(99));
  ninetyNine.FMasterId = 3;
  JoinSect(OwnId, 99);
  Menu().RunCommand(301);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 09")});
  EXPECT_TRUE(Dorv_MyFactionForm);  // the status answer opens over it
}

// Each case: the own character's standing, a command, and its notice or
// its request.
TEST_F(SectMenu, CommandsCheckJailMasterPostsAndTrainees) {
  struct TCase {
    const char* What;
    std::function<void(SectMenu&)> Setup;
    int32_t Code;
    const char* Notice;     // UTF-8; empty: no refusal
    const char* Request;    // hex; empty: none
  };
  const auto master = [](SectMenu&) {
    FactionManager->GetFaction(FactionManager->IndexOf(Sect))->FMasterId = OwnId;
  };
  const auto jailed = [](SectMenu&) { wb_Mans->MyRole->NowMap = 1206; };
  // Posts lie in pairs, two holders to a command: index 3 is the second holder of command 2 (3 / 2
  // + 1 = 2). It shows that the second holder has the same right as the first, and no right to the
  // commands of other posts.
  const auto officer2 = [](SectMenu&) {
    FactionManager->GetFaction(FactionManager->IndexOf(Sect))->FOfficerIds[3] = OwnId;
  };
  const auto trainee = [](SectMenu&) { FactionManager->FOwnTrainee = 1; };
  // The first two rows differ in the command alone: jail stops a master's rules (102) but not his
  // abdication (104). A row with neither notice nor request, such as the mail, passes the checks
  // without sending anything at once.
  const std::vector<TCase> cases = {
      {"jailed master abdicates", [&](SectMenu& T) { master(T), jailed(T); }, 104, "", "A1 24"},
      {"jailed master's rules", [&](SectMenu& T) { master(T), jailed(T); }, 102, "在狱中无法执行指令", ""},
      {"jailed member", jailed, 301, "在狱中无法执行指令", ""},
      {"member's master command", nullptr, 103, "你不是掌门人", ""},
      {"post 2 holder's mail", officer2, 202, "", ""},
      {"post 2 holder's titles", officer2, 201, "无权使用此指令", ""},
      {"post 2 holder's amnesty", officer2, 203, "无权使用此指令", ""},
      {"post 2 holder's items", officer2, 204, "无权使用此指令", ""},
      {"master's amnesty", master, 203, "", "A1 17"},
      {"trainee recalls", trainee, 305, "见习生无法使用此指令", ""},
      {"trainee nominates", trainee, 306, "见习生无法使用此指令", ""},
      {"trainee counts", trainee, 308, "见习生无法使用此指令", ""},
      {"formal member recalls", nullptr, 305, "", "A1 15"},
      {"formal member joins again", nullptr, 309, "你已经是正式门派人员了", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The rows share one fixture, so what an earlier row changed (sect, trainee flag, map, master,
    // posts) is put back before the row's own setup runs.
    JoinSect(OwnId, Sect);
    FactionManager->FOwnTrainee = 0;
    wb_Mans->MyRole->NowMap = 1000;
    Twb_Faction& sect = *FactionManager->GetFaction(FactionManager->IndexOf(Sect));
    sect.FMasterId = 2;
    std::fill(std::begin(sect.FOfficerIds), std::end(sect.FOfficerIds), 0);
    // A command that went through in the row before may have closed the menu, and Menu()
    // dereferences the pointer unchecked.
    if (!Dorv_MyFactionForm) CommandForm->OpenSectMenu();
    if (c.Setup) c.Setup(*this);
    Menu().RunCommand(c.Code);
    EXPECT_EQ(LastNotice(), GB(c.Notice));
    // Taken once into a variable, because reading the requests empties them for the next row.
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(sent, *c.Request ? std::vector<std::string>{Hex(c.Request)} : std::vector<std::string>{});
  }
}

TEST_F(SectMenu, ATraineeMayAskToJoinFormally) {
  JoinSect(OwnId, Sect);
  FactionManager->FOwnTrainee = 1;
  Menu().RunCommand(309);
  ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  // The menu is hidden, not destroyed, while the question is open: the answer still has to reach
  // it, and it closes after sending.
  EXPECT_FALSE(Menu().FVisible);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 1D")});
  EXPECT_FALSE(Dorv_MyFactionForm);
}

TEST_F(SectMenu, FoundingChecksItsConditionsInOrder) {
  struct TCase {
    std::function<void(Twb_Role&)> Break;
    const char* Notice;
  };
  // The rows stand in the order of the checks. Each starts from a character who meets the
  // conditions and breaks a single one, so its notice can come from that check alone.
  const std::vector<TCase> cases = {
      {[](Twb_Role&) { FactionManager->FOwnFounded = 1; }, "你已经开创过门派了喔"},
      // 23,952 ke of 75 s are 499 hours.
      {[](Twb_Role&) { StageCtrl->FOnlineTime = 23952; }, "你在线时间还不够喔！"},
      {[](Twb_Role&) { wb_Mans->MyRole->FPlayer->FSectId = 3; }, "你已经有门派或师承了！"},
      {[](Twb_Role& R) { R.FFame = 2999; }, "名声不足"},
      {[](Twb_Role& R) { R.FWorldExp = 2999; }, "江湖历练不足"},
      {[](Twb_Role& R) { R.FBattleExpLow = 7999999; }, "实战经验不足"},
      {[](Twb_Role& R) { R.FBasicSkills[5].Level = 79; }, "基本内功等级不足"},
      {[](Twb_Role& R) { R.FTierThreeSkills[1].Level = 79; }, "闪躲踪跃等级不足"},
      {[](Twb_Role& R) { R.FTierThreeSkills[2].Level = 79; }, "拆招卸力等级不足"},
      {[](Twb_Role& R) { R.FArts[0].Id = 9999; }, "创立门派至少需自创一套武功"},
      {[](Twb_Role& R) { R.FMoney = 4999999; }, "门派设立金需500万"},
      {[](Twb_Role& R) { R.FApprentices[0].PlayerId = 0; }, "徒弟人数不足"},
      {[](Twb_Role& R) { R.FApprenticeSupport = 149; }, "徒弟支持度不足"},
  };
  JoinSect(OwnId, 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Notice);
    MeetFoundingConditions();
    // MeetFoundingConditions touches neither the founded flag nor the sect, which the first and
    // third rows change, so both are reset here.
    FactionManager->FOwnFounded = 0;
    wb_Mans->MyRole->FPlayer->FSectId = 0;
    c.Break(*OwnRole);
    Menu().RunCommand(101);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB(c.Notice)});
    EXPECT_TRUE(Sent().empty());
  }
  // Two conditions fail: only the first is told.
  MeetFoundingConditions();
  // Fame is the fourth condition and money the eleventh, so the notice is about fame.
  OwnRole->FFame = 0;
  OwnRole->FMoney = 0;
  Menu().RunCommand(101);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("名声不足")});
  // The play time is counted in 64 bits: a huge count still passes.
  MeetFoundingConditions();
  // 0x7FFFFFFF ke times 75 s is 161,061,273,525 s, far beyond 32 bits; a 32-bit product would
  // overflow.
  StageCtrl->FOnlineTime = 0x7FFFFFFF;
  EXPECT_EQ(SectFoundingRefusal(), "");
}

TEST_F(SectMenu, FoundingWaitsSixtySecondsForTheApprentices) {
  JoinSect(OwnId, 0);
  MeetFoundingConditions();
  // The clock is set before the command, since the 60-second wait is measured from the moment the
  // question opens.
  TickClock = 1000;
  Menu().RunCommand(101);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_MyFactionForm);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 1F")});
  ASSERT_TRUE(Dorv_OKCancelForm->FVisible);
  EXPECT_EQ(Dorv_OKCancelForm->FShowCount, 1);
  EXPECT_FALSE(Dorv_OKCancelForm->FOKButton->FVisible);
  EXPECT_FALSE(Dorv_OKCancelForm->FCancelButton->FVisible);
  // The wait is checked when the dialog is painted, so the test moves the clock and paints by
  // hand: after 59,000 ms nothing is sent, after 60,001 ms the closing request goes out.
  TickClock = 1000 + 59000;
  Dorv_OKCancelForm->PaintAndHitTest(*MenuHandler);
  EXPECT_TRUE(Sent().empty());
  TickClock = 1000 + 60001;
  Dorv_OKCancelForm->PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 21")});
}

TEST_F(SectMenu, TheMenuReopensOnThePageItWasClosedOn) {
  TDorv_MyFactionForm& menu = Menu();
  EXPECT_EQ(menu.FPage, 1);
  menu.MouseDown(0, menu.FLeft + 200, menu.FTop + 70);  // the third tab
  EXPECT_EQ(menu.FPage, 3);
  // The page's first entry, "门派状况", at the left of the first row.
  EXPECT_EQ(menu.HitEntry(menu.FLeft + 60, menu.FTop + 101), 301);
  EXPECT_EQ(menu.HitEntry(menu.FLeft + 170, menu.FTop + 311), 0);  // 3 has 11 entries
  // The reference menu must not be used after this; the checks below go through the command menu
  // and a newly opened form.
  menu.Close();
  EXPECT_EQ(CommandForm->FSectMenuPage, 3);
  CommandForm->OpenSectMenu();
  EXPECT_EQ(Menu().FPage, 3);
}

// The vote is open from the message that opens it (188/72) until the merge
// (188/70).
TEST_F(SectMenu, TheMergeVoteAnswersOneOrTwo) {
  JoinSect(OwnId, Sect);
  Menu().RunCommand(311);
  EXPECT_EQ(LastNotice(), GB("无并派状态 无法投票"));
  // 0x48 is sub-code 72, followed by sect 121 as a little-endian uint16. The explicit length 2
  // keeps the zero byte, which would otherwise end the string. The refusal before left the menu
  // open, so it can be used again.
  Receive(188, Hex("48") + std::string("\x79\x00", 2));
  TakeNotices();
  Menu().RunCommand(311);
  OKCancelForm->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9E 3C 02")});
  EXPECT_FALSE(Dorv_MyFactionForm);
  // 0x46 is sub-code 70 with the sects 122 and 120. It ends the vote, so the same command is
  // refused again.
  Receive(188, Hex("46") + std::string("\x7A\x00\x78\x00", 4));
  CommandForm->OpenSectMenu();
  Menu().RunCommand(311);
  EXPECT_EQ(LastNotice(), GB("无并派状态 无法投票"));
}

TEST_F(SectMenu, DonationsAndNominations) {
  JoinSect(OwnId, Sect);
  JoinSect(3, Sect);
  JoinSect(4, 7);
  OwnRole->FMoney = 100;
  // Money 100 is the limit: 101 is refused, while the full 100 may be given and is sent as 64 00
  // 00 00, little-endian.
  Menu().OnDonateAmount(true, 101);
  EXPECT_EQ(LastNotice(), GB("金钱不足"));
  CommandForm->OpenSectMenu();
  Menu().OnDonateAmount(true, 100);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 10 64 00 00 00")});
  // Nominations only while the sect has no master.
  CommandForm->OpenSectMenu();
  // Unlike the refusals above, this one closes the menu too.
  Menu().RunCommand(306);
  EXPECT_EQ(LastNotice(), GB("掌门尚在，勿轻举妄动"));
  EXPECT_FALSE(Dorv_MyFactionForm);
  FactionManager->ClearMaster(Sect);
  const std::vector<std::pair<const char*, const char*>> names = {
      {"P9", "此人不在线上"}, {"p4", "此人非本门派"}, {"p3", ""}};
  for (const auto& [name, notice] : names) {
    CommandForm->OpenSectMenu();
    Menu().OnNomineeName(true, name);
    EXPECT_EQ(LastNotice(), GB(notice)) << name;
  }
  // One request for the three names: those refused for being offline or in another sect sent
  // nothing, and player 3 goes out by id, not by name.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 1B 03 00 00 00")});
}

// Message 124: leaving a sect.
TEST_F(SectMenu, LeavingHalvesOrClearsAsTheSubCodeSays) {
  JoinSect(OwnId, Sect);
  OwnRole->FBasicSkills[0].Level = 100;
  // Sub-code 4 halves the skill (100 to 50) but leaves the sect number as it is.
  Receive(124, Hex("04"));
  EXPECT_EQ(OwnRole->FBasicSkills[0].Level, 50);
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, Sect);
  EXPECT_EQ(LastNotice(), GB("你已经脱离门派"));
  OwnRole->FLevel = 3;
  // Sub-code 5 does the opposite: the skill stays at 50, while sect and level are cleared.
  Receive(124, Hex("05"));
  EXPECT_EQ(OwnRole->FBasicSkills[0].Level, 50);
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->FSectId, 0);
  EXPECT_EQ(wb_Mans->MyRole->FPlayer->GetSectName(), "");
  EXPECT_EQ(OwnRole->FLevel, 0);
  Receive(124, Hex("02"));
  EXPECT_EQ(LastNotice(), GB("无法背叛门派"));
}
