// Feature commands (effect type 27): the requests of each sub-command and
// argument (exact bytes), the hire list, the trap, the timed cursor action
// and the refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/MovingPic.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "social/services/mercenary_form.h"
#include "testkit/service_fixture.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/feature_commands_fixture.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// Each row gives a label, the sub-command, its argument, an optional set-up, the exact requests
// and the notices. A row with both lists empty pins an argument that has no visible effect.
// Numbers go out low byte first: in "49 with 1" the bytes E9 03 00 00 are the own man's id 1001.
// In "10 with 300" only the low byte of 300 (0x12C) appears, as 2C 00 00 00.
TEST_F(FeatureCommands, RequestsOfTheSubCommandsByArgument) {
  Check({
      {"2 bids of zone 3", 2, 3, nullptr, {"92 01 03"}, {}},
      {"4 no organisation", 4, 3, nullptr, {}, {"你不是组织成员"}},
      {"4", 4, 3, [](FeatureCommands&) { wb_Mans->MyRole->FPlayer->FOrgId = 9; }, {"94 08"}, {}},
      {"10 with 300", 10, 300, nullptr, {"9B 08 2C 00 00 00"}, {}},
      {"33 with 1", 33, 1, nullptr, {"A3 12 7F E3 00 00 C8 01"}, {}},
      {"33 with 4", 33, 4, nullptr, {"A3 12 7F E3 00 00 C8 1E"}, {}},
      {"33 with 6", 33, 6, nullptr, {"A3 12 7F E3 00 00 C8 20"}, {}},
      {"33 with 7", 33, 7, nullptr, {"A3 12"}, {}},
      {"33 with 3", 33, 3, nullptr, {}, {}},
      {"36 with 1", 36, 1, nullptr, {"9E 2A"}, {}},
      {"36 with 4", 36, 4, nullptr, {"9E 2C"}, {}},
      {"36 with 5", 36, 5, nullptr, {"9E 28"}, {}},
      {"36 with 7", 36, 7, nullptr, {}, {}},
      {"37 with 1", 37, 1, nullptr, {"31 1C 01"}, {}},
      {"37 with 4", 37, 4, nullptr, {"31 1C 06"}, {}},
      {"37 with 5", 37, 5, nullptr, {}, {}},
      {"39 with 1", 39, 1, nullptr, {}, {}},
      {"39 waiting", 39, 2, [](FeatureCommands& t) { t.Give(51858, 1, 1); }, {},
       {"已开启过此战役,尚需等待 5分,方可在启动"}},
      {"44 not the sea headquarters", 44, 1, nullptr, {}, {"你不是海上总坛组织人员"}},
      {"44 sea headquarters", 44, 1,
       [](FeatureCommands&) {
         wb_Mans->MyRole->FPlayer->FOrgId = 9;
         // The holders are stored from index 0, so index 8 is the ninth headquarters, the one at
         // sea. The player's organisation must equal this entry, or the row would end in the
         // refusal of the row before.
         OrgManager->FHqOrgIds[8] = 9;
       },
       {"9E 46"}, {}},
      {"44 war not begun", 44, 2, nullptr, {}, {"总坛攻防战尚未开始"}},
      {"44 no organisation", 44, 2, [](FeatureCommands&) { CommandForm->FSeaBattle = 1; }, {},
       {"没有组织无法进入海上攻防战"}},
      {"45 with 2", 45, 2, nullptr, {"A6 08 02"}, {}},
      {"45 with 4", 45, 4, nullptr, {}, {}},
      {"48 with 7", 48, 7, nullptr, {"9E 55 07"}, {}},
      {"48 with 8", 48, 8, nullptr, {}, {}},
      {"49 with 2", 49, 2, nullptr, {}, {}},
      {"49 with 1", 49, 1, nullptr, {"31 AE 03 E9 03 00 00 58 02 00 00 01 00"}, {}},
      {"50 no token", 50, 1, nullptr, {}, {"身上无拉霸卷"}},
      {"50 online", 50, 2, [](FeatureCommands&) { StageCtrl->FOnlineTime = 1199; }, {}, {"上线时数不足"}},
      {"50 money", 50, 2, [](FeatureCommands&) { OwnRole->FMoney = 88887; }, {}, {"金钱不足"}},
      {"51 with 2", 51, 2, nullptr, {"31 C0 02"}, {}},
      {"51 money", 51, 1, [](FeatureCommands&) { OwnRole->FMoney = 19999; }, {}, {"金钱不足"}},
      {"52 no box", 52, 1, nullptr, {}, {"身上无聚宝盒"}},
      {"52 with 2 short", 52, 2,
       [](FeatureCommands& t) {
         // The box has to be carried, otherwise the command stops earlier with the notice about
         // the missing box and the money is not what refuses.
         t.Give(33250, 1, 0, 18);
         OwnRole->FMoney = 399999;
       },
       {}, {"金钱不足"}},
      {"52 with 3", 52, 3,
       [](FeatureCommands& t) {
         t.Give(33250, 1, 0, 18);
         // With the box and enough money the argument itself becomes the last byte of the request.
         OwnRole->FMoney = 800000;
       },
       {"31 C1 03"}, {}},
  });
}

// The holders' entry into the sea headquarters war goes through the
// request builder, which asks the command menu's war-entry lock.
TEST_F(FeatureCommands, TheHeadquartersWarEntryIsRefusedWhileTheWarEntryLockIsSet) {
  InstallGameSeams();
  // Both rows hold the sea headquarters with organisation 9 and differ only in the lock, so the
  // lock alone decides between the notice and the request.
  Check({
      {"44 locked", 44, 1,
       [](FeatureCommands&) {
         wb_Mans->MyRole->FPlayer->FOrgId = 9;
         OrgManager->FHqOrgIds[8] = 9;
         CommandForm->FWarEntryLock = 1;
       },
       {}, {"不是总坛组织人员或开战时间无法进入"}},
      {"44 unlocked", 44, 1,
       [](FeatureCommands&) {
         wb_Mans->MyRole->FPlayer->FOrgId = 9;
         OrgManager->FHqOrgIds[8] = 9;
         // Cleared explicitly because the row before sets it.
         CommandForm->FWarEntryLock = 0;
       },
       {"9E 46"}, {}},
  });
}

TEST_F(FeatureCommands, TheExpressStoragePermissionIsSetBeforeItsPlayersAreAskedFor) {
  // The arguments map to modes that do not follow from them by a fixed offset: 2 gives 1, 3 gives
  // 2, but 6 gives 3. The request is the same for all three, so the stored mode is what tells them
  // apart.
  const std::pair<int32_t, uint8_t> cases[] = {{2, 1}, {3, 2}, {6, 3}};
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  for (const auto& [argument, mode] : cases) {
    Reset();
    Command(36, argument);
    EXPECT_EQ(HighLevelSkill->FDepositMode, mode);
    EXPECT_EQ(Sent(), Strings{"9E 2F"});
  }
  HighLevelSkill.reset();
}

TEST_F(FeatureCommands, SubCommand37WithAnUnknownArgumentEndsAndLeavesTheNextEffect) {
  Reset();
  // The added effect is filled in through the returned pointer, in the queue itself. NumB is the
  // sub-command and NumA its argument.
  TMirt_Effect* head = SceneCtrl->AddEffect({});
  head->FType = 27;
  head->NumB = 37;
  head->NumA = 5;
  TMirt_Effect* next = SceneCtrl->AddEffect({});
  next->FType = 14;
  next->NumB = 77;
  // One run may take only the head. An unknown argument has to end its own effect without
  // swallowing the one behind it.
  SceneCtrl->RunEffect();
  // Asserted, because the lines below read the front of the queue.
  ASSERT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_EQ(SceneCtrl->FEffects.front()->FType, 14);
  EXPECT_EQ(SceneCtrl->FEffects.front()->NumB, 77);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
}

TEST_F(FeatureCommands, TheHireListCopiesTheTenMercenariesInOrder) {
  Reset();
  EXPECT_EQ(Command(1, 0), 1);
  ASSERT_TRUE(MercenaryForm);
  EXPECT_EQ(MercenaryForm->FRequestedPage, 1);
  EXPECT_EQ(MercenaryForm->FPage, 1);
  EXPECT_TRUE(MercenaryForm->FVisible);
  // Asserted before entries 0 and 9 are read. Checking the first and last, with kinds 43001 and
  // 43010, pins both the order and the ends of the ten.
  ASSERT_EQ(MercenaryForm->FEntries.size(), 10u);
  const Ttul_Mercenary& first = MercenaryForm->FEntries[0];
  EXPECT_EQ(first.Kind, 43001);
  EXPECT_EQ(first.Name, GB("秦玉"));
  EXPECT_EQ(first.Level, 2);
  EXPECT_EQ((std::vector<int32_t>{first.Experience, first.Qi, first.MaxQi, first.Price}),
            (std::vector<int32_t>{48, 200, 200, 3000}));
  const Ttul_Mercenary& last = MercenaryForm->FEntries[9];
  EXPECT_EQ(last.Kind, 43010);
  EXPECT_EQ(last.Name, GB("余清离"));
  EXPECT_EQ(last.Level, 27);
  EXPECT_EQ((std::vector<int32_t>{last.Experience, last.Qi, last.MaxQi, last.Price}),
            (std::vector<int32_t>{81648, 1450, 1450, 21000}));
  // The places count from 1. With all four in use the same command answers with a notice instead
  // of offering the list.
  for (int place = 1; place <= 4; ++place) OwnRole->FMercenaries[place].InUse = 1;
  Command(1, 0);
  EXPECT_EQ(TakeNotices(), Strings{GB("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!")});
}

TEST_F(FeatureCommands, ATrapOfTheTenKindsHidesItsNpcAndAnotherKindLeavesItShown) {
  Reset();
  const TEffectSource source = Npc(300, 41234, "机关");
  Twb_NPC* npc = NPCManager->FindByNumber(300);
  npc->FPosX = 640;
  npc->FPosY = 480;
  // These run first, while the NPC is still shown, because an accepted kind hides it. 2 and 13 lie
  // just outside the accepted arguments 3 to 12.
  for (int32_t argument : {2, 13, -5}) {
    Command(47, argument, source);
    EXPECT_FALSE(MovinGjiguan) << argument;
    EXPECT_EQ(npc->FVisible, 1) << argument;
  }
  Command(47, 12, source);
  ASSERT_TRUE(MovinGjiguan);
  // The kind is the argument less 2, so 12 gives the tenth.
  EXPECT_EQ(MovinGjiguan->FKind, 10);
  EXPECT_EQ(MovinGjiguan->FX, 640);
  // The trap picture takes over the NPC's own position, set above to values that could not be
  // defaults of the command's arguments.
  EXPECT_EQ(MovinGjiguan->FY, 480);
  EXPECT_EQ(npc->FVisible, 0);
  // Dropped so that the next check cannot see the picture of the accepted trap.
  MovinGjiguan.reset();
  // Argument 3 is within the range, so it is the NPC that makes this one fail.
  Command(47, 3, Npc(301, 41244, "路人"));
  EXPECT_FALSE(MovinGjiguan) << "not a trap NPC";
}

TEST_F(FeatureCommands, TheTimedCursorActionWaitsOnTheAnimatedCursor) {
  InstallGameSeams();  // the cursor's game side marks the scene's timed action
  Reset();
  EXPECT_EQ(Command(12, 8), 2);
  EXPECT_EQ(SceneCtrl->FTimedAction, 1);
  EXPECT_EQ(SceneCtrl->FTimedActionTime, TickClock);
  // The argument is in seconds and the cursor counts milliseconds: 8 becomes 8000.
  EXPECT_EQ(MouseCursor->FTimedDuration, 8000);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  // Seconds whose milliseconds a 32-bit count cannot hold are held to it.
  for (const auto& [seconds, ms] : {std::pair<int32_t, int32_t>{INT32_MAX, INT32_MAX}, {-3000000, INT32_MIN}}) {
    Command(12, seconds);
    // -3000000 seconds would be -3000000000 ms, below the lowest 32-bit value, so the result stops
    // at INT32_MIN instead of wrapping round to a positive time.
    EXPECT_EQ(MouseCursor->FTimedDuration, ms) << seconds;
  }
}

TEST_F(FeatureCommands, TheReservedRangeAndMerchantsReachOnlyTheirSubCommands) {
  Reset();
  wb_Mans->MyRole->FId = 100;
  Command(10, 300);
  // The same command with the same argument sends a request for an ordinary id in the table above,
  // so the silence comes from the id 100.
  EXPECT_TRUE(Sent().empty());
  Command(2, 3);
  EXPECT_EQ(Sent(), Strings{"92 01 03"});
  // The id goes back to an ordinary one, leaving the look as the only reason for a refusal below.
  wb_Mans->MyRole->FId = 1001;
  wb_Mans->MyRole->SetLook(140);
  // Without an organisation sub-command 4 would be refused anyway. With 9 it would normally send
  // 94 08.
  wb_Mans->MyRole->FPlayer->FOrgId = 9;
  Command(4, 3);
  EXPECT_TRUE(Sent().empty());
  Command(2, 3);
  EXPECT_EQ(Sent(), Strings{"92 01 03"});
}

TEST_F(FeatureCommands, TheJoinSideAndToolGroupListsAreSetUp) {
  Reset();
  // The war must have begun and the player must belong to an organisation, or a notice appears in
  // place of the list of sides.
  CommandForm->FSeaBattle = 1;
  wb_Mans->MyRole->FPlayer->FOrgId = 9;
  Command(44, 2);
  EXPECT_EQ(Dorv_Form->Rows, (Strings{GB("1.加入攻方"), GB("2.加入守方"), GB("3.取消")}));
  EXPECT_EQ(Dorv_Form->Title, GB("总坛攻防战时间已到，欲加入何方？"));
  EXPECT_TRUE(Dorv_Form->OnChoose) << "the war side's choice";
  // The set-up's colours and layout bytes are the title's and the rows'.
  EXPECT_EQ(Dorv_Form->TitleColor, 21);
  EXPECT_EQ(Dorv_Form->RowColor, 31);
  EXPECT_EQ(Dorv_Form->TitleTop, 40);
  EXPECT_EQ(Dorv_Form->RowLeft, 40);
  Dorv_Form->Close();
  // Argument 3 opens a list and sends nothing, unlike 1, 4, 6 and 7 of this sub-command. The same
  // form is used again, so its picture, colours and layout must all be replaced.
  EXPECT_EQ(Command(33, 3), 1);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Dorv_Form->BackPicture, "get003");
  EXPECT_EQ(Dorv_Form->TitleColor, 65028);
  EXPECT_EQ(Dorv_Form->RowColor, 65535);
  EXPECT_EQ(Dorv_Form->TitleTop, 22);
  EXPECT_EQ(Dorv_Form->RowLeft, 45);
  EXPECT_EQ(Dorv_Form->LargeTitle, 0);
  EXPECT_EQ(Dorv_Form->Mode, 2);
  // The bar at x 361, its arrows at 362, then moved 2 left and the up
  // arrow and the rows 28 higher.
  const TDorv_ScrollBar& bar = *Dorv_Form->ScrollBar;
  EXPECT_EQ(bar.FUpButton->FLeft, 360);
  // Lifted by 28 from 70, as the rows are from 90 to 62. The down arrow shifts only sideways.
  EXPECT_EQ(bar.FUpButton->FTop, 42);
  EXPECT_EQ(bar.FDownButton->FLeft, 360);
  EXPECT_EQ(bar.FDownButton->FTop, 313);
  EXPECT_EQ(bar.FThumb->FLeft, 360) << "the thumb follows the up arrow";
  EXPECT_EQ(Dorv_Form->TextTop, 62);
}

TEST_F(FeatureCommands, TheLeaderBidsForAZoneThroughTheNumberInput) {
  Reset();
  Command(3, 4);
  EXPECT_EQ(TakeNotices(), Strings{GB("非帮主")});
  wb_Mans->MyRole->FPlayer->FOrgId = 6;
  // The member entry pairs the own man's id 1001 with rank 1, which is what turns the refusal
  // above into the price question.
  OrgManager->GetOrg(OrgManager->Add(6))->FMembers[0] = {1001, 1};  // the leader
  Command(3, 4);
  // The headquarters number is kept here between the command and the confirmed price, since the
  // input form supplies only the amount.
  EXPECT_EQ(OrgManager->FBidHq, 4);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要竞标的价钱"));
  TextInputForm->FEditor->FText = "5000";
  TextInputForm->OKClick();
  // After the command bytes comes headquarters 04, then the price in eight bytes: 5000 is 0x1388,
  // so it starts 88 13.
  EXPECT_EQ(Sent(), Strings{"92 02 04 88 13 00 00 00 00 00 00"});
  // A headquarters NPC's talk asks the server for the dialogue of its
  // headquarters, which the guard's answers then join.
  Command(4, 6);
  EXPECT_EQ(OrgManager->FBidHq, 6);
}

}  // namespace
