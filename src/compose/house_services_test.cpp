// The services that share message 188 with the houses: the porter, the
// logistics centre and its bank, the treasure box, life-skill training, the
// owl and the servants, players' marks, sect merging and the timed effects.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/B_Weather.h"
#include "scene/WishLight.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/StudyWugon.h"
#include "social/org/npc_talk.h"
#include "testkit/data_folder.h"
#include "testkit/chat_window.h"
#include "testkit/effect_fixture.h"
#include "testkit/house_bodies.h"
#include "testkit/scoped_item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/bank.h"
#include "trade/playertrade.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using Strings = std::vector<std::string>;

// A storage entry: item code, a kept word, count.
std::string Entry(uint16_t Code, uint16_t Count) { return Le16(Code) + Le16(7) + Le16(Count); }
// A list as the messages carry it: the number of rows, then one entry per row. The number is taken
// from Rows itself, so a test can't send a count that disagrees with the entries; {{45001, 12},
// {28007, 3}} starts with 2.
std::string Entries(const std::vector<std::pair<uint16_t, uint16_t>>& Rows) {
  std::string s = Le16(uint16_t(Rows.size()));
  for (const auto& [code, count] : Rows) s += Entry(code, count);
  return s;
}
// A name in a fixed field of 17 bytes: the length, then the text, then zeros to the end. The text
// has 16 bytes at most; "Li" gives 2, 'L', 'i' and 14 zeros.
std::string ShortName(const std::string& Name) {
  std::string s(17, '\0');
  s[0] = char(Name.size());
  std::memcpy(&s[1], Name.data(), Name.size());
  return s;
}
// A name that takes only the room it needs: one length byte, then the text without padding. The
// length has to fit in that byte.
std::string LenText(const std::string& Text) { return char(Text.size()) + Text; }

// Runs bodies through the real handler table and looks at what they leave in the global windows
// and in OwnRole. Those globals outlive a single test, so the constructor makes the ones nearly
// every test needs and the destructor empties them again.
class HouseServices : public EffectFixture {
protected:
  HouseServices() {
    RegisterAllHandlers(Table);
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MessageForm = std::make_unique<Twb_MessageForm>();
    AnnouncedWeather = {};
    // The four codes get rows 250 to 253. Items, like the other members, is built before this body
    // runs, so the table is in place when the rows are written.
    uint16_t row = 250;
    for (uint16_t code : {28007, 45001, 45010, 45423}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Kind = 20;  // a bag-3 item
      ItemTable[row].Name.Assign("item" + std::to_string(code));
      ++row;
    }
  }
  // This body runs before the members and the base fixture are torn down, so the windows go while
  // these still exist. Some of the pointers are filled only by single tests; resetting an empty
  // one does nothing.
  ~HouseServices() override {
    WishLightHandler.reset();
    EditWishMsg.reset();
    WeatherManager.reset();
    AnnouncedWeather = {};
    Dorv_NpcTalk.reset();
    Pelk_JewelBox.reset();
    Dorv_TextInputForm.reset();
    MessageForm.reset();
    OKCancelForm.reset();
    TextInputForm.reset();
    Dorv_Form.reset();
    HighLevelSkill.reset();
    GameSet.reset();
  }
  // The sub number is the first byte of the body. An exception from the handler passes through to
  // the test, which is what the EXPECT_THROW checks rely on.
  void Send(uint8_t Sub, const std::string& Rest) { Table.Dispatch(*StageCtrl, 188, char(Sub) + Rest); }
  // Sent as the drain does: a message that stops is dropped, what it did
  // before stays.
  void Drain(uint8_t Sub, const std::string& Rest) {
    try {
      Send(Sub, Rest);
    } catch (const std::exception&) {
    }
  }
  // Copies the queued notices and empties the queue, so each check sees just what came since the
  // one before. A test that leaves notices untaken would find them in its next comparison.
  Strings TakeNotices() {
    Strings texts = Notices();
    QueuedNotices().clear();
    return texts;
  }
  // The text expected for a row: the name padded with spaces to 24 bytes, then "x " and the count.
  // A nine-byte name gets 15 spaces; a name longer than 24 bytes is kept whole, since the width is
  // never less than its size.
  static std::string Row(uint16_t Code, int Count) {
    std::string name = ItemName(Code);
    name.resize(std::max<size_t>(name.size(), 24), ' ');
    return name + GB("x ") + std::to_string(Count);
  }
  ScopedDataFolder Data;
  ScopedItemTable Items;
  ReceiveTable Table;
};

TEST_F(HouseServices, EveryServiceBodyIsReadWhole) {
  wb_Mans->AddMan(7001);
  PlayerManager->Add(7001);
  for (const std::string& body : HouseServiceBodies()) {
    // Names the failing sub number. The cast to uint8_t keeps numbers from 128 up positive where
    // char is signed.
    SCOPED_TRACE(int(uint8_t(body[0])));
    // These bodies already begin with their sub number, so they go to the table directly and not
    // through Send, which would put another one in front.
    EXPECT_NO_THROW(Table.Dispatch(*StageCtrl, 188, body));
  }
}

// --- Storage and delivery ----------------------------------------------------

TEST_F(HouseServices, ThePorterBringsByTheItem) {
  // Count is what the bag must gain as well as what the notice must say. 45002 is not among the
  // codes the fixture sets up: the notice still comes, with 0, and the bag stays as it was.
  struct Case {
    uint16_t Code;
    int32_t Count;
  } cases[] = {{28007, 5}, {45001, 3}, {45423, 3}, {45002, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    const int32_t before = OwnRole->CountItem(c.Code);
    Send(45, Le16(c.Code));
    EXPECT_EQ(TakeNotices(), Strings{GB("脚夫帮你送来") + std::to_string(c.Count) + GB("个") + ItemName(c.Code)});
    EXPECT_EQ(OwnRole->CountItem(c.Code) - before, c.Count);
  }
  // The five of 28007 went on the shortcut bar too.
  EXPECT_GT(OwnRole->CountShortcutItem(28007), 0);
}

TEST_F(HouseServices, TheOwnLogisticsCentreIsShownRowByRow) {
  Send(46, Le16(0));
  // An empty list gives a notice in place of a window, so the form must stay hidden.
  EXPECT_EQ(TakeNotices(), Strings{GB("物流中心没有任何物品")});
  EXPECT_FALSE(Dorv_Form->FVisible);

  Send(46, Entries({{45001, 12}, {28007, 3}}));
  EXPECT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Title, GB("物流中心所有物品"));
  EXPECT_EQ(Dorv_Form->Rows, (Strings{Row(45001, 12), Row(28007, 3)}));
  // RowValues runs parallel to Rows and holds the item code of each, in the order of the message.
  EXPECT_EQ(Dorv_Form->RowValues, (std::vector<int32_t>{45001, 28007}));
  EXPECT_TRUE(TakeNotices().empty());

  // More entries than the centre holds stop before a row is shown.
  Dorv_Form->Close();
  std::vector<std::pair<uint16_t, uint16_t>> many(501, {45001, 1});
  EXPECT_THROW(Send(46, Entries(many)), std::exception);
  // The form was closed just before, because it was still showing the earlier rows and would have
  // been visible whatever this message did.
  EXPECT_FALSE(Dorv_Form->FVisible);
}

TEST_F(HouseServices, AMoveIntoTheLogisticsCentreTakesTheQuantityOffTheChosenRow) {
  // The message fills both the rows on screen and FBankItems. Rows are chosen by numbers from 1
  // while the containers count from 0, so choosing 2 below means index 1.
  Send(48, Entries({{45010, 4}, {45001, 10}}));
  ASSERT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择欲存放物品"));
  // An item the centre does not take is refused; the player chooses the
  // second row and enters 3.
  ItemTable[GetItemRow(45010)].UseType = 12;
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(TakeNotices(), Strings{GB("此物品不能放入物流中心")});
  Dorv_Form->OnChoose(2);
  // The upper limit in the prompt is the count of the chosen row, here 10.
  EXPECT_EQ(TextInputForm->FPrompt, GB("您将存入") + ItemName(45001) + GB("  请输入数量 1..10"));
  TextInputForm->FEditor->FText = "3";
  TextInputForm->OKClick();
  // OK only records the quantity. The row changes when the server's answer, 47, arrives.
  EXPECT_EQ(HighLevelSkill->FMoveQuantity, 3);
  // The answer says no more than success or failure, so the handler has to take the row and the
  // quantity from what was remembered at the choice: 10 - 3 leaves 7, in the window and in
  // FBankItems alike.
  Send(47, std::string(1, char(1)));
  EXPECT_EQ(Dorv_Form->Rows[1], Row(45001, 7));
  EXPECT_EQ(HighLevelSkill->FBankItems[1].Count, 7);
  EXPECT_EQ(TakeNotices(), Strings{GB("已成功把指定的物品放入物流中心")});
  // A failure gives its notice and takes nothing off; the count is still 7 in the check below.
  Send(47, std::string(1, char(0)));
  EXPECT_EQ(TakeNotices(), Strings{GB("把指定的物品放入物流中心失败")});

  // A count that would fall below 0 and a row outside the bank's 100 stop.
  HighLevelSkill->FMoveQuantity = 8;
  // 7 - 8 would be -1. The handler must find this out before it writes, for the count has to be 7
  // afterwards.
  EXPECT_THROW(Send(47, std::string(1, char(1))), std::exception);
  EXPECT_EQ(HighLevelSkill->FBankItems[1].Count, 7);
  StageCtrl->StoredRow = 101;
  EXPECT_THROW(Send(47, std::string(1, char(1))), std::exception);
}

TEST_F(HouseServices, AnotherPlayersCentreKeepsItsOwnerAndAnswersIntoItsRow) {
  // The body is the owner's id, his name with its length, then the entries. The id is kept for
  // later use.
  Send(51, Le32(7001) + LenText("Li") + Entries({{45001, 2}}));
  EXPECT_EQ(HighLevelSkill->FLogisticsOwnerId, 7001u);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择欲提领物品"));
  Dorv_Form->OnRightChoose(1);
  EXPECT_EQ(StageCtrl->StoredRow, 1);
  // Set directly here, without the quantity window. Taking 2 from 2 leaves a row that shows 0; it
  // is not removed from the list.
  HighLevelSkill->FMoveQuantity = 2;
  Send(52, std::string(1, char(1)));
  EXPECT_EQ(Dorv_Form->Rows[0], Row(45001, 0));
  EXPECT_EQ(TakeNotices(), Strings{GB("已成功把物品放入钱庄")});
  // An empty list must also clear the goods kept from the message before, or they would still
  // count as this owner's.
  Send(51, Le32(7001) + LenText("Li") + Le16(0));
  EXPECT_EQ(TakeNotices(), Strings{GB("此人的物流中心没有任何物品")});
  EXPECT_TRUE(HighLevelSkill->FOtherLogisticsItems.empty());
}

TEST_F(HouseServices, GiversAreListedUpToTwentyAndOfferTheirGoods) {
  Send(50, Le16(3) + ShortName("Li") + ShortName("Wang") + ShortName("Zhao"));
  EXPECT_EQ(Dorv_Form->Rows, (Strings{"Li", "Wang", "Zhao"}));
  EXPECT_EQ(HighLevelSkill->FAuthorisers.size(), 3u);
  // The second giver pressed (the list closes first), then his goods asked
  // for.
  Dorv_Form->Close();
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Dorv_Form->Rows, (Strings{GB("领取物品"), GB("删除授权人")}));
  TakeRequests();
  // The menu's rows have replaced the names, so the giver chosen before must have been remembered.
  // The request is two bytes and his name, with neither length nor padding.
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(TakeRequests(), Strings{std::string("\x9E\x2D", 2) + "Wang"});

  Send(50, Le16(0));
  EXPECT_EQ(TakeNotices(), Strings{GB("没有任何人授权给你")});
  // One name more than the twenty allowed.
  std::string names = Le16(21);
  for (int i = 0; i < 21; ++i) names += ShortName("N");
  EXPECT_THROW(Send(50, names), std::exception);
}

TEST_F(HouseServices, TheOwnUsersAskANameOrShowTheList) {
  const std::string five = LenText("a") + LenText("b") + LenText("c") + LenText("d") + LenText("e");
  // FDepositMode decides what the same message 53 leads to: 1 asks for a new name if there is a
  // free place, 3 shows the list. With five names in use, mode 1 gives only the notice.
  HighLevelSkill->FDepositMode = 1;
  Send(53, five);
  EXPECT_EQ(TakeNotices(), Strings{GB("授权人数已达上限")});
  EXPECT_FALSE(Dorv_TextInputForm);
  Send(53, LenText("a"));
  ASSERT_TRUE(Dorv_TextInputForm);
  EXPECT_EQ(Dorv_TextInputForm->FKind, 6);
  // While the name is asked for, another list asks nothing more.
  HighLevelSkill->FDepositMode = 2;
  // The address is compared because a window made anew would look the same, yet would lose what
  // the player had typed.
  TDorv_TextInputForm* asking = Dorv_TextInputForm.get();
  Send(53, LenText("a"));
  EXPECT_EQ(Dorv_TextInputForm.get(), asking);
  EXPECT_EQ(HighLevelSkill->FLogisticsUsers[0], "a");
  // The list: five rows, the empty places too.
  HighLevelSkill->FDepositMode = 3;
  // The message has no count; names run to the end of the body. Two names fill two of the five
  // rows, and a sixth throws.
  Send(53, LenText("a") + LenText("b"));
  EXPECT_EQ(Dorv_Form->Rows, (Strings{"a", "b", "", "", ""}));
  EXPECT_THROW(Send(53, five + LenText("f")), std::exception);
}

TEST_F(HouseServices, TheTreasureBoxClosesOnItsAnswerAndOnlyThen) {
  Send(80, Le16(45001) + char(2));  // no box open: the notice alone
  EXPECT_EQ(TakeNotices(), Strings{GB("已成功放置") + "2" + GB("聋") + ItemName(45001)});
  Pelk_JewelBox = std::make_unique<Tpelk_JewelBox>();
  // The answer destroys the window and doesn't merely hide it: the pointer is empty afterwards.
  Send(81, Le16(45001) + char(1));
  EXPECT_FALSE(Pelk_JewelBox);
  EXPECT_EQ(TakeNotices(), Strings{GB("已成功提领") + "1" + GB("聋") + ItemName(45001)});
}

// --- Marks, skills and servants -------------------------------------------------

TEST_F(HouseServices, LifeSkillTrainingStopsByLevelAndJing) {
  // FTrainHigh shifts the level at which training stops: 75 is refused with 0 but accepted with 1,
  // where 100 is refused. The last case fails on both grounds and expects both notices, the
  // level's first.
  struct Case {
    uint8_t Level;
    uint16_t Jing;
    uint8_t TrainHigh;
    Strings Notices;
  } cases[] = {
      {75, 50, 0, {GB("修练技能等级不符")}},
      {75, 50, 1, {}},
      {100, 50, 1, {GB("修练技能等级不符")}},
      {75, 30, 0, {GB("修练技能等级不符"), GB("精不足 无法修炼")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Level) * 1000 + c.Jing);
    HighLevelSkill->FTrainHigh = c.TrainHigh;
    HighLevelSkill->FPracticeTime = 5;
    // The body is the skill, its level, four bytes of experience and two of Jing. All are stored
    // even when training stops; a stop shows in the notices and in FPracticeTime, which falls from
    // 5 to 0.
    Send(54, std::string{char(2), char(c.Level)} + Le32(900) + Le16(c.Jing));
    EXPECT_EQ(OwnRole->FLifeSkills[2].Level, c.Level);
    EXPECT_EQ(OwnRole->FLifeSkills[2].Exp, 900);
    EXPECT_EQ(OwnRole->FJing, c.Jing);
    EXPECT_EQ(TakeNotices(), c.Notices);
    EXPECT_EQ(HighLevelSkill->FPracticeTime, c.Notices.empty() ? 5u : 0u);
  }
  // Skill 11 lies outside the list and throws.
  EXPECT_THROW(Send(54, std::string{char(11), char(5)} + Le32(0) + Le16(50)), std::exception);
  // Without the advanced-skill state nothing is trained.
  HighLevelSkill.reset();
  // 44, 54 and 55 must all return quietly when the state is gone. The level remains 75 from the
  // last case, so the 1 sent here was not stored.
  Send(54, std::string{char(2), char(1)} + Le32(0) + Le16(50));
  Send(44, "");
  Send(55, Le16(45001));
  EXPECT_EQ(OwnRole->FLifeSkills[2].Level, 75);
}

// The servant could not be paid: the furnace's chain stops, so no finish
// request goes once the run time is over, and the cursor is freed.
TEST_F(HouseServices, ADismissedServantStopsTheFurnacesChain) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  MouseCursor->SetShape(89);
  MouseCursor->SetLocked(true);
  GoldStoveForm = std::make_unique<Tpelk_GoldStoveForm>();
  HighLevelSkill->FServantHired = 1;
  HighLevelSkill->FStoveRemaining = 144;
  GoldStoveForm->FRunStart = TickClock;
  // Drops what the setup may have sent, so that the empty list at the end speaks for the servant's
  // message and the tick alone.
  TakeRequests();
  Send(57, "");
  EXPECT_EQ(TakeNotices(), Strings{GB("钱不够 仆人已解雇, 需重设炼炉状态")});
  EXPECT_EQ(HighLevelSkill->FServantHired, 0);
  // A start of 0 means no run is under way, and this is what keeps Tick from sending the finish
  // request.
  EXPECT_EQ(GoldStoveForm->FRunStart, 0u);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_FALSE(MouseCursor->FLocked);
  TickClock += 600000;
  GoldStoveForm->Tick();
  EXPECT_TRUE(TakeRequests().empty());
  // Without the furnace window only the servant and the cursor change.
  GoldStoveForm.reset();
  HighLevelSkill->FServantHired = 1;
  Send(57, "");
  EXPECT_EQ(HighLevelSkill->FServantHired, 0);
  // The fixture's destructor does not reset the cursor, so the test does it.
  MouseCursor.reset();
}

TEST_F(HouseServices, TheOwlShowsWithWholeIdsOnly) {
  Twb_Man* other = wb_Mans->GetMan(wb_Mans->AddMan(7001));
  // The body is a row of four-byte ids up to its end. After 7001 come only three bytes, the
  // beginning of 1001, the own character (0x03E9, low byte first).
  Send(59, Le32(7001) + std::string("\xE9\x03\x00", 3));
  EXPECT_EQ(other->FEffectFlag, 1);
  EXPECT_EQ(wb_Mans->MyRole->FEffectFlag, 0);  // the short tail is not read
  // The own flag is set although the own id never arrived whole, so it does not depend on the
  // list.
  EXPECT_EQ(OwnRole->FOwlFlag, 1);
  Send(58, Le32(7001));
  EXPECT_EQ(other->FEffectFlag, 0);
}

TEST_F(HouseServices, AMastersKindChoosesTheFollowerAndZeroSendsBothAway) {
  Twb_Man* other = wb_Mans->GetMan(wb_Mans->AddMan(7001));
  Send(62, Le32(7001) + Le32(12));
  Send(62, Le32(7001) + Le32(59001));
  EXPECT_TRUE(other->FFollower3);  // the third stays beside the fourth
  EXPECT_TRUE(other->FFollower4);
  // A kind above 65535 stops before the record is applied.
  EXPECT_THROW(Send(62, Le32(1001) + Le32(70000)), std::exception);
  // Kind 0 takes both followers away in one message.
  Send(62, Le32(7001) + Le32(0));
  EXPECT_FALSE(other->FFollower3);
  EXPECT_FALSE(other->FFollower4);
  EXPECT_TRUE(TakeNotices().empty());  // the notice is the own man's alone
}

TEST_F(HouseServices, ANumberedTalkOpensUnlessMartialArtsArePractised) {
  // The number is bounded: 251 throws before a window is made.
  EXPECT_THROW(Send(61, std::string{char(251), char(1)}), std::exception);
  EXPECT_FALSE(Dorv_NpcTalk);
  Send(61, std::string{char(3), char(2)});
  ASSERT_TRUE(Dorv_NpcTalk);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 8);
}

TEST_F(HouseServices, MeridiansAndRebirthMarkPlayersAndTheOwnCharacter) {
  PlayerManager->Add(7001);
  // Another player's id marks his record and leaves OwnRole alone. The own id, 1001 in the next
  // message, changes both.
  Send(63, Le32(7001) + Le32(4444));
  EXPECT_EQ(FindPlayerById(7001)->FMarkA, 1);
  EXPECT_EQ(OwnRole->FVeinsFreed, 0);
  Send(96, Le32(1001));
  EXPECT_EQ(FindPlayerById(1001)->FMarkB, 1);
  EXPECT_EQ(OwnRole->FTransmigrated, 1);
}

TEST_F(HouseServices, TheOwnPracticePointsShowOnTheMerchantWindow) {
  // The window is made only after the message, so the points must be kept outside it and fetched
  // by Refresh.
  Send(92, Le16(321));
  Twb_InfoForm2 window;
  window.Refresh();
  EXPECT_EQ(window.FValues[2][0]->FCaption, "321");
}

TEST_F(HouseServices, TradePointsWaitWhileTheStudyWindowIsOpen) {
  PlayerTradeHandle = std::make_unique<TVW_PlayerTradeHandle>();
  StudyWugon = std::make_unique<TDorv_StudyWugon>();
  // With the study window open the points stay at 0 and nothing throws.
  Send(93, Le32(1001) + Le16(9));
  EXPECT_EQ(PlayerTradeItemForm->FMyPoints, 0);
  StudyWugon.reset();
  // Sent a second time; the test doesn't rely on the first message having been kept.
  Send(93, Le32(1001) + Le16(9));
  EXPECT_EQ(PlayerTradeItemForm->FMyPoints, 9);
  PlayerTradeHandle.reset();
  PlayerTradeItemForm.reset();
}

// --- Sect merging ----------------------------------------------------------------

TEST_F(HouseServices, AMergeInvitationIsAskedOnlyWhileTheSettingAllowsIt) {
  // The prompt begins with the inviter's name, so he must be known and named first.
  PlayerManager->GetPlayer(PlayerManager->Add(7001))->SetName("Li");
  GameSet = std::make_unique<Twb_GameSet>();
  Send(67, Le32(7001));  // off by default: dropped, no answer
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_TRUE(TakeRequests().empty());
  GameSet->Option(28) = 1;
  Send(67, Le32(7001));
  EXPECT_EQ(OKCancelForm->FPrompt, "Li" + GB("邀你合并门派"));
  // Cancelling is an answer too and goes to the server; the last byte, 2, is the refusal.
  OKCancelForm->CancelClick();
  EXPECT_EQ(TakeRequests(), Strings{std::string("\x9E\x3B\x02", 3)});
}

TEST_F(HouseServices, AMergeRenamesTheOwnSectAndRemovesTheOldOne) {
  FactionManager->AddSect(1, 300, "Old");
  FactionManager->AddSect(2, 301, "New");
  Twb_Player* own = FindPlayerById(1001);
  ASSERT_TRUE(own);
  own->FSectId = 299;  // not the old sect: still renamed from the directory
  Send(72, Le16(777));  // the vote opens even for a sect not held
  EXPECT_EQ(OwnRole->FMergeVoteOpen, 1);
  // The first sect is the one that remains, the second the one removed. The own sect, 299, is
  // neither, so its id stays and only the name is read again; the vote is closed in any case.
  Send(70, Le16(301) + Le16(300));
  EXPECT_EQ(OwnRole->FMergeVoteOpen, 0);
  EXPECT_EQ(own->FSectId, 299);
  EXPECT_EQ(own->FSectName, Twb_ManManager::GetSectName(299));
  EXPECT_LT(FactionManager->IndexOf(300), 0);
  own->FSectId = 301;
  // The first merge removed 300, so it is added again before 301 can merge into it. This time the
  // own sect is the one that goes, and both id and name change.
  FactionManager->AddSect(1, 300, "Old");
  Send(70, Le16(300) + Le16(301));
  EXPECT_EQ(own->FSectId, 300);
  EXPECT_EQ(own->FSectName, "Old");
}

// --- Timed effects ----------------------------------------------------------------

TEST_F(HouseServices, DefencePillsMoveTheirTotals) {
  Tpelk_HighLevelSkill& s = *HighLevelSkill;
  // The body is the pill, then 1 for on or 2 for off. The total starts at 0 and is not held there,
  // so it goes to -200.
  Send(91, std::string{char(2), char(2)});  // off without on: still taken
  EXPECT_EQ(s.FBonus[Tpelk_HighLevelSkill::MoonDefence], -200);
  EXPECT_EQ(TakeNotices(), Strings{Tpelk_HighLevelSkill::PillNotice(2, false)});
  Send(91, std::string{char(1), char(1)});
  EXPECT_EQ(s.FBonus[Tpelk_HighLevelSkill::SunDefence], 200);
  // Pill n uses slot n - 1, which keeps the tick at which it was taken.
  EXPECT_EQ(s.FPillSlots[0], 700000u);
  Send(91, std::string{char(4), char(1)});  // pill 4 changes no total
  EXPECT_EQ(s.FPillSlots[3], 700000u);
  EXPECT_EQ(s.FBonus[Tpelk_HighLevelSkill::IceDefence], 0);
  // Pills run from 1 to 4, so both neighbours of the range throw.
  EXPECT_THROW(Send(91, std::string{char(5), char(1)}), std::exception);
  EXPECT_THROW(Send(91, std::string{char(0), char(1)}), std::exception);
}

TEST_F(HouseServices, EffectsTwoToFiveExcludeEachOtherWithoutEndNotices) {
  Tpelk_HighLevelSkill::TEffectItemSlot* slots = HighLevelSkill->FEffectItemSlots;
  Send(95, std::string{char(2), char(1)});
  Send(95, std::string{char(7), char(1)});
  TakeNotices();
  // The clock is moved so that a start tick tells which message set it: 700000 for the first two,
  // 800000 for the third.
  TickClock = 800000;
  Send(95, std::string{char(3), char(1)});
  EXPECT_EQ(slots[1].StartTick, 0u);
  EXPECT_EQ(slots[2].StartTick, 800000u);
  EXPECT_EQ(slots[6].StartTick, 700000u);  // outside the four: untouched
  EXPECT_EQ(TakeNotices(), Strings{Tpelk_HighLevelSkill::EffectNotice(3, true)});
  // Given a value so that the clearing can be seen: ending an effect empties the item code as well
  // as the start tick.
  slots[6].ItemCode = 5;
  Send(95, std::string{char(7), char(2)});
  EXPECT_EQ(slots[6].StartTick, 0u);
  EXPECT_EQ(slots[6].ItemCode, 0);
  EXPECT_THROW(Send(95, std::string{char(18), char(1)}), std::exception);
}

TEST_F(HouseServices, TheDoubleStudyEndIsADateFromNow) {
  // The eight bytes of the double as they lie in memory.
  auto days = [](double Value) {
    std::string s(8, '\0');
    std::memcpy(s.data(), &Value, 8);
    return s;
  };
  const double before = EncodeDateTime(CurrentClock().Now());
  Send(98, days(3));
  const double until = HighLevelSkill->FEffectExpiry;
  EXPECT_GE(until, before + 3);
  // The handler reads the clock a little later than the test did; 0.01 day, or 14.4 minutes,
  // leaves room for that.
  EXPECT_LT(until, before + 3.01);
  EXPECT_EQ(HighLevelSkill->FEffectItemSlots[12].StartTick, 700000u);
  EXPECT_EQ(TakeNotices(), Strings{GB("自修加倍丹(大)期限至") + DateTimeToDisplayText(until)});
  // Not a number, infinite or past the calendar: nothing changes.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    // Three different bad values: every ordered comparison with NaN is false, so a plain range
    // check can let it through, and 1e300 is finite, so a check for infinity alone would miss it.
    // The expiry stored before must survive each of them.
    EXPECT_THROW(Send(98, days(bad)), std::exception);
    EXPECT_EQ(HighLevelSkill->FEffectExpiry, until);
  }
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(HouseServices, TokenTimeInHoursAndMinutes) {
  // 125 minutes are 2 hours and 5 minutes.
  Send(99, std::string(1, char(2)) + Le16(125));
  EXPECT_EQ(TakeNotices(), Strings{Tpelk_HighLevelSkill::TokenName(2) + GB("效果剩余约2小时5分")});
  // An empty body, token 3 and token 0 are all passed over without a notice or an exception.
  Send(99, "");
  Send(99, std::string(1, char(3)) + Le16(60));
  Send(99, std::string(1, char(0)) + Le16(60));
  EXPECT_TRUE(TakeNotices().empty());
}

}  // namespace
