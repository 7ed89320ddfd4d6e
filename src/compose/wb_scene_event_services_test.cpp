// NPC services 100-237: campaigns, challenges, raised weapons, team entries
// and the '1' family requests (exact bytes), their refusals and colours.
#include <gtest/gtest.h>

#include <functional>

#include "contests/service_windows.h"
#include "events/confession.h"
#include "events/service_windows.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "world/wb_org.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/service_fixture.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// Runs the numbered NPC services against a prepared world and checks two outcomes: the request
// bytes sent and the notices shown. Check drives the table tests: for each case it resets, applies
// the case's setup, calls the service and compares both lists whole. The other tests call the
// service step by step where the state between two calls, a window or a notice's colour matters.
class EventServices : public ServiceFixture {
public:
  // Puts back only the state listed here. The player's FSectId, the NPCs and StageCtrl's weapon
  // records keep what an earlier case wrote, so a case that depends on one of them must set it
  // itself.
  void Reset() {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1001);
    GroupManager->Clear();
    // 1200 is the lowest passing value for services 124 and 140, whose cases refuse 1199.
    StageCtrl->FOnlineTime = 1200;
    SceneCtrl->FMapNo = 1201;
    wb_Mans->MyRole->FPlayer->FOrgId = 0;
    // Reading drains both queues, so the next check sees only what its own service call produced.
    Sent();
    TakeNotices();
  }
  struct Case {
    const char* Name;
    int32_t Number;
    // Runs after Reset and before the service. The Npc calls in a table have already run by then,
    // since the whole table is built before Check starts.
    std::function<void(EventServices&)> Setup;
    Strings Requests;
    std::vector<const char*> NoticeTexts;
    TEffectSource Source = {};
  };
  void Check(const std::vector<Case>& Cases) {
    for (const Case& c : Cases) {
      Reset();
      if (c.Setup) c.Setup(*this);
      // A refusal also answers 1, so only the requests and notices below tell a refusal from a
      // success.
      EXPECT_EQ(Service(c.Number, c.Source), 1) << c.Name;
      // The whole list is compared: an empty Requests asserts that nothing at all was sent.
      EXPECT_EQ(Sent(), c.Requests) << c.Name;
      Strings notices;
      for (const char* text : c.NoticeTexts) notices.push_back(GB(text));
      EXPECT_EQ(TakeNotices(), notices) << c.Name;
    }
  }
  void Money(uint32_t Amount) { OwnRole->FMoney = Amount; }
  void Weapon(int16_t Item, uint16_t Serial) {
    OwnRole->FEquipment[6].ItemId = Item;
    // Durability carries the weapon's serial here. Services 143 and 183 look it up as the two-byte
    // key at the start of a weapon record.
    OwnRole->FEquipment[6].Durability = Serial;
  }
};

TEST_F(EventServices, CampaignsWaitFiveMinutesAChargeInColourTwoAndNeed25Hours) {
  Reset();
  // The last argument is the number of charges left. Three charges make 3 x 5 = 15 minutes of
  // waiting, and the two below make 10.
  Give(51869, 1, 3);
  EXPECT_EQ(Service(124), 1);
  EXPECT_TRUE(Sent().empty());
  // The queue is read directly because TakeNotices yields only the texts and this check needs the
  // colour too.
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("已开启过此战役,尚需等待 15分,方可在启动"));
  EXPECT_EQ(QueuedNotices()[0].Colour, 2);
  Reset();
  Give(51870, 1, 2);
  Service(124);
  EXPECT_EQ(TakeNotices(), Strings{GB("已开启过此战役,尚需等待 10分,方可在启动")});
  Reset();
  StageCtrl->FOnlineTime = 1199;
  Service(124);
  EXPECT_EQ(TakeNotices(), Strings{GB("上线时数,需大于25小时才能开启此战役")});
  EXPECT_TRUE(Sent().empty());
  Reset();
  RandSeed = 0;
  Service(124);
  const Strings sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Target 0, the bytes 1 1 0 14 0 0, battle 819100, the seed, two words 0.
  EXPECT_EQ(sent[0].substr(0, 44), "30 00 00 00 00 01 01 00 0E 00 00 9C 7F 0C 00");
  // A byte prints as two digits and a space, so the 15 leading bytes take 15 x 3 - 1 = 44
  // characters and the four trailing ones 11. What stands between them, the seed, is not compared.
  EXPECT_EQ(sent[0].substr(sent[0].size() - 11), "00 00 00 00");
}

TEST_F(EventServices, RequestsAndRefusalsOfTheEventEntries) {
  Check({
      {"112 team", 112, [](EventServices& t) { t.Team(1, true); }, {}, {"组队状况下,不能使用此指令"}},
      {"112 money", 112, [](EventServices& t) { t.Money(999); }, {}, {"金钱不足"}},
      {"112", 112, [](EventServices& t) { t.Money(1000); }, {"31 08"}, {}},
      {"117", 117, nullptr, {"31 15"}, {}},
      {"121 player sect 300", 121,
       [](EventServices&) { wb_Mans->MyRole->FPlayer->FSectId = 300; }, {"9B 08 2C 00 00 00"}, {}},
      {"121 sect 50", 121, [](EventServices&) { wb_Mans->MyRole->FPlayer->FSectId = 50; },
       {"9B 08 65 00 00 00"}, {}},
      {"140 online", 140, [](EventServices&) { StageCtrl->FOnlineTime = 1199; }, {},
       {"『参赛资格不符』"}},
      {"140", 140, [](EventServices& t) { t.Money(100000); }, {"31 30"}, {}},
      {"143 no raised weapon", 143, nullptr, {}, {"请先装备属性武器"}},
      {"143 money", 143,
       [](EventServices& t) {
         // Neither the material nor a matching record is set up here, yet only the money notice is
         // expected: money is checked before both.
         t.Weapon(15901, 777);
         t.Money(299999);
       },
       {}, {"金钱不足"}},
      {"143 no material", 143,
       [](EventServices& t) {
         t.Weapon(15906, 777);
         t.Money(300000);
       },
       {}, {"所需原料不足"}},
      {"143 record 3", 143,
       [](EventServices& t) {
         t.Weapon(15901, 777);
         t.Money(300000);
         t.Give(44015, 1, 0, 18);
         // The key is stored low byte first: 777 is 0x0309, so the record begins 09 03, and the
         // request ends with the same two bytes.
         StageCtrl->FOwnAttrWeapons[2][0] = 777 & 0xFF;  // record 3, key 777
         StageCtrl->FOwnAttrWeapons[2][1] = 777 >> 8;
       },
       {"31 39 09 03"}, {}},
      {"143 no record matches", 143,
       [](EventServices& t) {
         // Reset does not clear FOwnAttrWeapons, so this serial must differ from the 777 written
         // by the case before. Without a matching record the service sends nothing and gives no
         // notice.
         t.Weapon(15901, 778);
         t.Money(300000);
         t.Give(44015, 1, 0, 18);
       },
       {}, {}},
      {"176 in a team", 176, [](EventServices& t) { t.Team(1, false); }, {}, {"不可组队"}},
      {"176 battle experience", 176, [](EventServices&) { OwnRole->FBattleExpLow = 4999998; }, {},
       {"实战不足500万"}},
      {"176 fame", 176,
       [](EventServices&) {
         OwnRole->FBattleExpLow = 4999999;
         OwnRole->FFame = 49998;
       },
       {}, {"名声不足5万"}},
      {"176", 176,
       [](EventServices& t) {
         // Experience and fame stand at their lowest passing values; the two cases above are
         // refused with one less, 4999998 and 49998.
         OwnRole->FBattleExpLow = 4999999;
         OwnRole->FFame = OwnRole->FWorldExp = 49999;
         t.Money(249999);
       },
       {"31 5F"}, {}},
      {"183 no ancient weapon", 183, nullptr, {}, {"请先装备上古武器"}},
      {"183", 183,
       [](EventServices& t) {
         t.Weapon(16000, 0x0102);
         // Record 20: key 0x0102, item code 16000 at byte 6.
         uint8_t* record = StageCtrl->FAttrWeapons[19];
         // The item code is also stored low byte first: 16000 is 0x3E80, so bytes 6 and 7 hold 80
         // 3E. The request carries only the key, 02 01.
         record[0] = 0x02, record[1] = 0x01, record[6] = 16000 & 0xFF, record[7] = 16000 >> 8;
       },
       {"31 75 02 01"}, {}},
      {"199 on 15949", 199, [](EventServices&) { SceneCtrl->FMapNo = 15949; }, {"31 B4 04"}, {}},
      {"199 elsewhere", 199, nullptr, {}, {}},
      {"217 online", 217, [](EventServices&) { StageCtrl->FOnlineTime = 575; }, {}, {"上线时数不足"}},
      {"217 no team", 217, nullptr, {}, {"你尚未组队无法报名"}},
      {"217 not leader", 217, [](EventServices& t) { t.Team(6, false); }, {}, {"你不是队长"}},
      {"217 five members", 217, [](EventServices& t) { t.Team(5, true); }, {}, {"组队人数未满七人"}},
      {"217 no event item", 217, [](EventServices& t) { t.Team(6, true); }, {}, {"你身上没有此活动物品"}},
      {"217", 217,
       [](EventServices& t) {
         // Team counts the members besides the own character: 6 makes the seven the service asks
         // for, while 5 is refused above. The second argument makes the own character the leader.
         t.Team(6, true);
         t.Give(58946, 1, 0, 18);
       },
       {"31 B0"}, {}},
      {"222 charges go at once", 222,
       [](EventServices& t) {
         // Neither experience nor money is set: with charges left on the item the request goes out
         // without them, and even in a team.
         t.Team(1, true);
         t.Give(64637, 1, 4);
       },
       {"31 B6 01"}, {}},
      {"222 online", 222,
       [](EventServices& t) {
         // Experience and money are supplied so that the online time is the requirement that
         // fails.
         OwnRole->FBattleExpLow = 5000000;
         t.Money(50000);
         StageCtrl->FOnlineTime = 0;
       },
       {}, {"上线时间不足25小时"}},
      {"232", 232, [](EventServices&) { OwnRole->FBattleExpLow = 49999999; }, {}, {"实战经验不足"}},
  });
}

// Refreshing the meridians asks for the inner force (entry 5), the lightness
// (7), dodging (12) and parrying (13) at level 120; the skills beside them
// do not count.
TEST_F(EventServices, RefreshingTheMeridiansAsksForTheFourBasicSkillsAt120) {
  const auto qualified = [](EventServices&) {
    OwnRole->FBattleExpLow = 20000000;
    OwnRole->FFame = 500;
    OwnRole->FWorldExp = 500;
    for (int entry : {5, 7, 12, 13}) OwnRole->FBasicSkills[entry].Level = 120;
  };
  // Gives a setup that meets every requirement except one skill. The order matters: qualified
  // writes 120 to all four skills, so the 119 has to come after it.
  const auto below = [qualified](int Entry) {
    return [qualified, Entry](EventServices& t) {
      qualified(t);
      OwnRole->FBasicSkills[Entry].Level = 119;
    };
  };
  Check({
      {"118 qualified, the neighbours at 0", 118, qualified, {"9E 38"}, {}},
      {"118 inner force", 118, below(5), {}, {"基本内功等级不足 无法舒精活脉"}},
      {"118 lightness", 118, below(7), {}, {"基本身法等级不足 无法舒精活脉"}},
      {"118 dodging", 118, below(12), {}, {"基本内功等级不足 无法舒精活脉"}},
      {"118 parrying", 118, below(13), {}, {"基本内功等级不足 无法舒精活脉"}},
      {"118 fame", 118,
       [qualified](EventServices& t) {
         qualified(t);
         OwnRole->FFame = 499;
       },
       {}, {"名声不足 无法舒精活脉"}},
  });
}

TEST_F(EventServices, ServicesOfTheSourceNpc) {
  // Service 126 answers by the NPC's code: 59009 sends 02, 59013 sends 04, and another code or no
  // source sends nothing. Service 198 goes by the NPC's map instance: 2 and 1 have a request of
  // their own, 3 has none.
  Check({
      {"126 59009", 126, nullptr, {"31 0C 02"}, {}, Npc(300, 59009, "甲")},
      {"126 59013", 126, nullptr, {"31 0C 04"}, {}, Npc(301, 59013, "乙")},
      {"126 another", 126, nullptr, {}, {}, Npc(302, 59011, "丙")},
      {"126 no source", 126, nullptr, {}, {}},
      // Nothing in the client gives an NPC its map instance: the cases set it.
      {"198 outside", 198, [](EventServices&) { NPCManager->FindByNumber(303)->FMapId = 2; }, {"31 8A 02"},
       {}, Npc(303, 60918, "丁")},
      {"198 inside", 198,
       [](EventServices&) {
         // FindByNumber can be used without a null check because the Npc call at the end of this
         // entry ran while the table was built.
         NPCManager->FindByNumber(303)->FMapId = 1;
         SceneCtrl->FMapNo = 15935;
       },
       {"31 B4 03 01"}, {}, Npc(303, 60918, "丁")},
      {"198 instance 3", 198, [](EventServices&) { NPCManager->FindByNumber(303)->FMapId = 3; }, {}, {},
       Npc(303, 60918, "丁")},
  });
  Reset();
  Service(128, Npc(310, 59024, "戊"));
  const Strings sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The layout is that of service 124's battle request, with 03 in place of 0E. The battle number
  // is low byte first: 57021 is 0xDEBD, sent as BD DE 00 00.
  EXPECT_EQ(sent[0].substr(0, 44), "30 00 00 00 00 01 01 00 03 00 00 BD DE 00 00") << "battle 57021";
}

// The forge's list: its second row, "强化天勤武器", opens the inlay window
// in mode 2.
TEST_F(EventServices, TheForgesStrengtheningRowOpensTheInlayWindow) {
  EXPECT_EQ(Service(214), 1);
  ASSERT_TRUE(Dorv_Form->Shown);
  // The click goes through the list's own mouse handling, so the row's position and the action
  // bound to it are tested together. The 2 pixels added move the point inside the row.
  const TPoint p = Dorv_Form->RowPoint(1, 1);
  Dorv_Form->MouseDown(0, p.X + 2, p.Y + 2);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Gorp_Inlay);
  EXPECT_EQ(Gorp_Inlay->FMode, 2);
  EXPECT_TRUE(Gorp_Inlay->FVisible);
}

TEST_F(EventServices, TheWarKindShopOpensOnlyOnMap17011) {
  Reset();
  EXPECT_EQ(Service(156), 1);
  EXPECT_FALSE(DotaStore);
  // The shop goes by the own man's NowMap. SceneCtrl's FMapNo stays at the 1201 set by Reset and
  // does not keep it closed.
  wb_Mans->MyRole->NowMap = 17011;
  EXPECT_EQ(Service(156), 1);
  ASSERT_TRUE(DotaStore);
  EXPECT_EQ(MenuHandler->FModalForm, DotaStore.get());
  EXPECT_TRUE(MenuHandler->IsRegistered(DotaStore.get()));
}

TEST_F(EventServices, ThePreparedRequestGoesAsItStandsAndAnEmptyOneIsNotSent) {
  Reset();
  ControlForm = std::make_unique<Twb_ControlForm>();
  EXPECT_EQ(Service(223), 1);
  EXPECT_TRUE(Sent().empty());
  // The hex escape ends at 50 because x is not a hex digit; a following digit or a letter from a
  // to f would be read into it. The string is thus five bytes: 31 50 78 79 7A.
  ControlForm->FPendingRequest = "1\x50xyz";
  EXPECT_EQ(Service(223), 1);
  EXPECT_EQ(Sent(), Strings{"31 50 78 79 7A"});
}

TEST_F(EventServices, RestNoticesNameTheOwnCharacter) {
  Reset();
  wb_Mans->MyRole->FPlayer->SetName(GB("阿飞"));
  // With a charge left on this item the service only shows the rest notice and sends nothing.
  Give(64020, 1, 1);
  Service(154);
  EXPECT_EQ(TakeNotices(),
            Strings{GB("阿飞 休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下")});
  EXPECT_TRUE(Sent().empty());
  Reset();
  Service(192);
  EXPECT_EQ(Sent(), Strings{"D1 01 04"});
}

TEST_F(EventServices, TheSharedListIsSetUpForTheSeaHeadquartersAndThePills) {
  Reset();
  // No handled message sets the sea-battle flag yet: the test sets it.
  CommandForm->FSeaBattle = 1;
  Service(132);
  EXPECT_EQ(TakeNotices(), Strings{GB("你码帮帮忙!外面打得火热,您跑来里面乘凉...")});
  // Reset left the organisation at 0, so with the battle flag cleared the membership check is the
  // one that refuses.
  CommandForm->FSeaBattle = 0;
  Service(132);
  EXPECT_EQ(TakeNotices(), Strings{GB("你不是海上总坛组织人员")});
  // Membership means that the player's organisation is listed in FHqOrgIds, so both sides are set
  // to 9.
  wb_Mans->MyRole->FPlayer->FOrgId = 9;
  OrgManager->FHqOrgIds[8] = 9;
  Service(132);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Mode, 2);
  EXPECT_EQ(Dorv_Form->BackPicture, "cwugon2");
  EXPECT_EQ(Dorv_Form->Title, GB("海上总坛"));
  // The title green in the large font at its usual top, the rows blue from x 40.
  EXPECT_EQ((std::vector<int32_t>{Dorv_Form->TitleColor, Dorv_Form->RowColor, Dorv_Form->TitleTop,
                                  Dorv_Form->RowLeft, Dorv_Form->LargeTitle}),
            (std::vector<int32_t>{1344, 31, 30, 40, 1}));
  EXPECT_EQ(Dorv_Form->Rows.back(), GB("4.设定收购金额"));
  EXPECT_TRUE(Dorv_Form->OnChoose) << "the sea headquarters' choice";
  Dorv_Form->Close();

  // Zero of each pill is given first, so only the two given after the loop count as carried. The
  // names pill1 to pill5 come from the code less 37308.
  for (uint16_t pill = 37309; pill <= 37313; ++pill) {
    Give(pill, 0, 0, 18);
    ItemTable[ItemCodeMap[pill]].Name.Assign("pill" + std::to_string(pill - 37308));
  }
  Give(37310, 1, 0, 18);
  Give(37312, 1, 0, 18);
  Service(216);
  // Service 216 lists the pills not carried: 37310 and 37312 are pill2 and pill4, which leaves 1,
  // 3 and 5. Service 215 below lists all five and leaves the tag at 0.
  EXPECT_EQ(Dorv_Form->Rows, (Strings{"pill1", "pill3", "pill5"}));
  EXPECT_EQ(Dorv_Form->ListTag, 4) << "the last carried one";
  EXPECT_EQ(Dorv_Form->Title, GB("选择要转换的五行内丹"));
  Dorv_Form->Close();
  Service(215);
  EXPECT_EQ(Dorv_Form->Rows.size(), 5u);
  EXPECT_EQ(Dorv_Form->ListTag, 0);
  Dorv_Form->Close();
  // An active effect in this slot stops the service before it opens the list, so the form closed
  // above must still be hidden.
  wb_Mans->MyRole->FFlashEffects[4].Active = 1;
  Service(216);
  EXPECT_EQ(TakeNotices(), Strings{GB("请先卸劲")});
  EXPECT_FALSE(Dorv_Form->FVisible);
}

TEST_F(EventServices, TheConfessionBoardAsksTheServiceDeskTwice) {
  Reset();
  // What an earlier visit received is gone until the desk answers again:
  // viewing the ranking meanwhile finds nothing.
  ConfessionBoardCount = 3;
  // The counts start above zero so that the checks below prove the service clears them when it
  // asks, before any answer arrives.
  ConfessionListCount = 5;
  Service(208);
  EXPECT_EQ(Sent(), (Strings{"31 AA 01", "31 AA 03"}));
  EXPECT_EQ(ConfessionBoardCount, 0);
  EXPECT_EQ(ConfessionListCount, 0);
  EXPECT_EQ(Dorv_Form->Rows.size(), 4u);
  EXPECT_EQ(Dorv_Form->LineHeight, 30);
  EXPECT_EQ(Dorv_Form->TextTop, 70);
  TakeNotices();
  // The choice is called directly, with no answer from the desk in between, so it works on the
  // cleared counts.
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前没有任何告白")});
}

}  // namespace
