// Message family 190 through the receive dispatcher.
#include <gtest/gtest.h>
#include "shell/tables/npc_table.h"

#include "chat/chat_lists.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/place_names.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/skill_windows.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Runs message 190 through the real dispatcher with the own character 1001 in the world and checks
// what each sub-code leaves behind. A test builds a body, Receive190 puts the sub-code in front of
// it, and the outcome is read from three places: the notices, the outgoing requests, and the state
// of the role, men and windows. TakeNotices and TakeRequests hand over only what came since their
// last call, so each check covers the messages just before it. Inside one test the state carries
// on from step to step, so the order of the steps matters.
class Family190 : public StageFixture {
protected:
  // The queues are emptied and the notices counted last, because entering the world can itself add
  // to both; a test then starts from nothing. Player 2002 gets a name here since the expected
  // texts begin with it.
  void SetUp() override {
    StageFixture::SetUp();
    EnterWorld();
    Stage->FOwnId = 1001;
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    PlayerRecord(2002).FName = "Ann";
    Commute->FThrottledQueue.clear();
    Commute->FPriorityQueue.clear();
    FNotices = QueuedNotices().size();
  }
  // Both windows are globals and would outlive the test that opened them, so they are destroyed
  // before the base fixture takes the world down.
  void TearDown() override {
    StudyWugon.reset();
    Dorv_StopListen.reset();
    StageFixture::TearDown();
  }
  void Receive190(uint8_t Sub, const std::string& Data) {
    Stage->Dispatch(190, std::string(1, char(Sub)) + Data);
  }
  // The notices added since the last call.
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> texts;
    // The notice queue is not emptied; only the mark FNotices moves on, so notices already taken
    // are passed over.
    for (size_t i = FNotices; i < QueuedNotices().size(); ++i)
      texts.push_back(QueuedNotices()[i].Text);
    FNotices = QueuedNotices().size();
    return texts;
  }
  // Throttled requests come first and priority ones after them, so the result is ordered by queue
  // and not by time of sending. Both queues are left empty.
  std::vector<std::string> TakeRequests() {
    std::vector<std::string> requests(Commute->FThrottledQueue.begin(),
                                      Commute->FThrottledQueue.end());
    requests.insert(requests.end(), Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end());
    Commute->FThrottledQueue.clear();
    Commute->FPriorityQueue.clear();
    return requests;
  }
  // Index of the first notice that TakeNotices has not handed out yet.
  size_t FNotices = 0;
};

// The body is player id, map, X and Y. Depending on the map, the mark keeps the sent place or is
// put at -2000 on both axes, and the notice names a region, a village or neither.
TEST_F(Family190, PlayerSearchKeepsThePlaceByMap) {
  struct Case {
    uint16_t Map;
    int32_t KeptX;
    std::string Where;
  } cases[] = {
      {9810, -2000, GB("行踪  但此人正在海外 位置将不会显示于地图")},
      {10404, -2000, GB("行踪  但此人正在海外 位置将不会显示于地图")},
      {9502, 300, GB("行踪  此人正在") + GB(RegionNames[4]) + GB("的耕种区")},
      {9520, 300, GB("行踪  此人正在") + GB(VillageNames[11]) + GB("的耕种区")},
      {9522, 300, GB("行踪  位置将显示于地图(用绿点表示)")},
  };
  for (const Case& c : cases) {
    Receive190(17, BodyBuilder().I32(2002).U16(c.Map).I32(300).I32(400));
    EXPECT_EQ(SceneCtrl->FMarkMap, c.Map);
    EXPECT_EQ(SceneCtrl->FMarkX, c.KeptX) << c.Map;
    // Y has no column of its own: it is -2000 exactly when X is, else the 400 that was sent.
    EXPECT_EQ(SceneCtrl->FMarkY, c.KeptX == -2000 ? -2000 : 400);
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你已成功找到") + "Ann" + c.Where});
  }
  // An id of 0 means nobody was found; no map or position has to follow it.
  Receive190(17, BodyBuilder().I32(0));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("搜寻不到此人的下落")});
  // A found player cut short changes nothing; a negative position ends it.
  EXPECT_THROW(Receive190(17, BodyBuilder().I32(2002).U16(5).I32(1)), std::exception);
  // This body has its full length, so it is the -1 for X that makes it throw.
  EXPECT_THROW(Receive190(17, BodyBuilder().I32(2002).U16(5).I32(-1).I32(1)), std::exception);
  // 9522 is left from the last good case. Both bad bodies name map 5, so a mark written before the
  // checks would show here.
  EXPECT_EQ(SceneCtrl->FMarkMap, 9522);
  EXPECT_TRUE(TakeNotices().empty());
}

// Three conditions refuse the request without asking: riding a cart, state 9 and a following pet.
// Each is undone before the next is set, so each notice has one cause.
TEST_F(Family190, EmbraceRequestIsRefusedOrAsked) {
  OwnRole->FCartId = 7;
  Receive190(11, BodyBuilder().I32(2002));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Ann" + GB("邀你恩爱，但你在马车上")});
  // 0A is sub-code 10 of the answer and 02 the refusal, the same bytes that declining the question
  // would send.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A3 0A 02")});
  EXPECT_TRUE(Dorv_OKCancelForm->FPrompt.empty());

  OwnRole->FCartId = 0;
  OwnRole->FStates[9] = 31;
  Receive190(11, BodyBuilder().I32(2002));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Ann" + GB("邀你恩爱，但你昏迷中")});
  OwnRole->FStates[9] = 0;
  OwnRole->FCurPet = 1;  // a pet follows
  Receive190(11, BodyBuilder().I32(2002));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Ann" + GB("邀你恩爱，但你身边携带非相关者")});
  OwnRole->FCurPet = 0;
  // Drops the answers to the last two refusals, so that the check after OKClick sees the accepting
  // answer alone.
  TakeRequests();

  Receive190(11, BodyBuilder().I32(2002));
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("是否答应") + "Ann" + GB("恩爱请求"));
  // The tag carries the asking player's id along with the question.
  EXPECT_EQ(Dorv_OKCancelForm->FAnswerTag, 2002);
  EXPECT_EQ(Dorv_OKCancelForm->FRemaining, 10);
  Dorv_OKCancelForm->OKClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A3 0A 01")});
  // An unknown player is not asked about.
  Dorv_OKCancelForm->FPrompt.clear();
  Receive190(11, BodyBuilder().I32(5555));
  EXPECT_TRUE(Dorv_OKCancelForm->FPrompt.empty());
}

// Loading and unloading each replace the gun by another item code, both in the bags and in the
// selected slot. The body is the new code, the new value and a byte of charges.
TEST_F(Family190, GunLoadAndUnload) {
  ScopedItemKinds kinds{{58214, 1}, {900, 1}, {901, 1}, {902, 1}};
  OwnRole->AddItem(58214, 0, 200, 0);
  OwnRole->AddItem(900, 4, 1, 0);  // the gun in the selected slot
  CommandForm->FSelectedSlot = {900, 4, 1, 0, 20};
  // The value holds both numbers of the notice. 0x2C14 fits low byte 0x14 / 4 = 5 shots left and
  // high byte 0x2C / 4 = 11 loaded; the 0x0008 used for unloading gives 2 and 0 in the same way.
  Receive190(9, BodyBuilder().U16(901).U16(0x2C14).U8(3));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("装弹成功 目前剩余弹发") + "5" +
                                                   GB(" 已装过弹发") + "11"});
  EXPECT_EQ(OwnRole->CountItem(58214), 0);
  EXPECT_EQ(OwnRole->CountItem(900), 0);
  EXPECT_EQ(OwnRole->CountItem(901), 1);
  // A reference, so the checks after unloading read the changed slot and not a copy from before.
  const Twb_CommandForm::TSlotRecord& slot = CommandForm->FSelectedSlot;
  EXPECT_EQ(slot.Item, 901);
  EXPECT_EQ(slot.Value, 0x2C14);
  EXPECT_EQ(slot.Charges, 3);
  EXPECT_EQ(slot.ShotsLeft, 5);
  EXPECT_EQ(slot.Ammunition, 9);
  Receive190(10, BodyBuilder().U16(902).U16(0x0008).U8(3));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("取弹成功 目前剩余弹发") + "2" +
                                                   GB(" 已装过弹发") + "0"});
  EXPECT_EQ(OwnRole->CountItem(58214), 1);
  EXPECT_EQ(OwnRole->CountItem(902), 1);
  // Unloading brings a piece of 58214 back to the bags but leaves the slot's Ammunition as loading
  // set it.
  EXPECT_EQ(slot.Ammunition, 9);
  // Too short: nothing happens.
  EXPECT_THROW(Receive190(9, BodyBuilder().U16(903).U16(1)), std::exception);
  EXPECT_EQ(slot.Item, 902);
  EXPECT_TRUE(TakeNotices().empty());
}

// Records of 9 bytes, two ids and an action, are applied in order: 1 prepares the flight of the
// first one named, 2 joins the pair, 3 ends it.
TEST_F(Family190, EmbraceActionsOfPairs) {
  Twb_Man* ann = wb_Mans->GetMan(wb_Mans->AddMan(2002));
  Twb_Man* cy = wb_Mans->GetMan(wb_Mans->AddMan(3003));
  Twb_Man* own = wb_Mans->MyRole;
  Receive190(15, BodyBuilder().I32(2002).I32(1001).U8(1).I32(1001).I32(2002).U8(1).Text());
  EXPECT_TRUE(ann->FEffectFlags & 2);  // her flight is prepared
  EXPECT_EQ(ann->FFlight.PicturesShown, 1);
  EXPECT_EQ(MouseCursor->FShape, 61);
  EXPECT_EQ(CommandForm->FPickingTarget, 1);
  EXPECT_TRUE(own->FEffectFlags & 2);  // the second record prepares his
  // Both already fly: joining them changes nothing.
  Receive190(15, BodyBuilder().I32(2002).I32(1001).U8(2));
  EXPECT_EQ(own->FFlight.Active, 0);
  // The question about A is cancelled when the pair ends.
  bool answered = true;
  // The flag starts out true, so only a callback that really ran with a refusal can turn it false.
  // The question is tagged 2002, the first id of the record that ends the pair.
  OKCancelForm->ShowConfirm(2002, "?", [&](bool OK, int32_t) { answered = OK; });
  Receive190(15, BodyBuilder().I32(2002).I32(1001).U8(3));
  EXPECT_FALSE(answered);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("对方结束爱的请求")});
  EXPECT_EQ(ann->FFlight.Descending, 1);
  EXPECT_EQ(own->FFlight.Descending, 1);
  // Clears the flight left from above; otherwise the flag tested next could be the old one.
  wb_Mans->ClearFlight(wb_Mans->IndexOf(2002));
  // A man aboard a ship while the own one is ashore ends the handling: the
  // records after it are not applied.
  ann->FBoatId = 1;
  // The second record alone would prepare 3003. That its flag stays clear shows that handling
  // stopped, rather than one record being skipped.
  Receive190(15, BodyBuilder().I32(2002).I32(3003).U8(1).I32(3003).I32(1001).U8(1).Text());
  EXPECT_FALSE(ann->FEffectFlags & 2);
  EXPECT_FALSE(cy->FEffectFlags & 2);
  // Aboard the same ship the pair goes on.
  own->FBoatId = 1;
  own->FShipId = ann->FShipId = 4;
  // Neither of the two has a prepared flight now, so this join does start both, unlike the earlier
  // one.
  Receive190(15, BodyBuilder().I32(2002).I32(3003).U8(2));
  EXPECT_EQ(ann->FFlight.Active, 1);
  EXPECT_EQ(cy->FFlight.Active, 1);
}

// Sub-code 12 brings the partner's answer (1 yes, 2 no), 13 asks the own player about a child, and
// 14 reports the partner's choice (1 yes, 0 no).
TEST_F(Family190, CoupleAnswersAndChild) {
  Receive190(12, BodyBuilder().I32(2002).U8(2));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"Ann" + GB("感到很抱歉，无法接受你的请求")});
  Receive190(12, BodyBuilder().I32(2002).U8(1));
  EXPECT_EQ(MouseCursor->FShape, 54);
  EXPECT_TRUE(MouseCursor->FLocked);
  Receive190(13, "");
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("是否要小孩？"));
  Dorv_OKCancelForm->CancelClick();
  // The question came as sub-code 13, but its answer leaves as 0C, which is 12, with 02 for
  // Cancel.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A3 0C 02")});
  Receive190(14, BodyBuilder().I32(2002).U8(1));
  Receive190(14, BodyBuilder().I32(2002).U8(0));
  Receive190(14, BodyBuilder().I32(5555).U8(1));  // unknown: no notice
  EXPECT_EQ(TakeNotices(),
            (std::vector<std::string>{"Ann" + GB("回答要小孩"), "Ann" + GB("回答不要小孩")}));
}

// The copied book's study window names the character's NPC master, which
// the attribute update (66) gives.
TEST_F(Family190, TheCopiedBookNamesTheNpcMaster) {
  // The NPC table is global, so the row and the count are kept here and put back by the last two
  // lines.
  const TNpcRecord savedRow = NpcTableA[1];
  const uint16_t savedCount = NpcCountA;
  NpcTableA[1] = TNpcRecord();
  NpcTableA[1].Id = 41000;
  NpcTableA[1].Name.Assign(GB("师父"));
  // With a count of 1, row 1 is the whole table.
  NpcCountA = 1;
  OwnRole->UpdateAttribute(66, 41000);
  Receive190(1, BodyBuilder().U16(8001).Text());
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FMasterName, GB("师父"));
  // A book that arrives while the window is open is ignored, so the window has to go before the
  // second one is sent.
  StudyWugon.reset();
  OwnRole->UpdateAttribute(66, 0);
  Receive190(1, BodyBuilder().U16(8001).Text());
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FMasterName, "");
  NpcTableA[1] = savedRow;
  NpcCountA = savedCount;
}

// Covers the study window of sub-code 1 and the list editor of sub-codes 4 and 5. Both keep their
// first content while open.
TEST_F(Family190, StudyWindowAndChatListEditor) {
  Receive190(1, "");
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("未记录武功无法开启抄本")});
  EXPECT_FALSE(StudyWugon);
  // The odd byte is no art; the book's server ids enter the list exchanged.
  Receive190(1, BodyBuilder().U16(8001).U16(8014).U8(7).Text());
  ASSERT_TRUE(StudyWugon);
  // 8001 stays as it is while 8014 becomes 8015; the single byte 7 after them is too short for an
  // id.
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{8001, 8015}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{100, 100}));
  EXPECT_EQ(StudyWugon->FMode, 2);
  EXPECT_TRUE(StudyWugon->FVisible);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("24 05 02")});  // busy
  Receive190(1, BodyBuilder().U16(8003));
  EXPECT_EQ(StudyWugon->FTeachCount, 2);
  // A book offers at most the 50 arts a character holds.
  StudyWugon.reset();
  BodyBuilder many;
  for (int i = 0; i < 60; ++i) many.U16(uint16_t(1001 + i));
  Receive190(1, many.Text());
  ASSERT_TRUE(StudyWugon);
  ASSERT_EQ(StudyWugon->FTeachIds.size(), 50u);
  // Ids run from 1001, so the fiftieth and last one kept is 1050.
  EXPECT_EQ(StudyWugon->FTeachIds.back(), 1050);

  // Without an open editor, sub-code 5 does not create one.
  Receive190(5, "x");
  EXPECT_FALSE(Dorv_StopListen);
  Receive190(4, "\x04list");
  ASSERT_TRUE(Dorv_StopListen);
  EXPECT_EQ(Dorv_StopListen->FPage, 3);
  EXPECT_EQ(Dorv_StopListen->FNames, std::vector<std::string>{"list"});
  Receive190(4, "\x05again");  // ignored while the editor is open
  EXPECT_EQ(Dorv_StopListen->FNames, std::vector<std::string>{"list"});
  Receive190(5, "x");  // too short for kind and result
  EXPECT_EQ(Dorv_StopListen->FNames, std::vector<std::string>{"list"});
}

// Sub-code 2 also takes the own sect's pieces of category 3 from the bags;
// another sect's stay.
TEST_F(Family190, TheEventEndTakesTheOwnSectsCategoryThreePieces) {
  ScopedItemKinds kinds{{11001, 5}, {11002, 5}};
  for (const auto& [code, sect] : {std::pair<uint16_t, uint16_t>{11001, 15}, {11002, 9}}) {
    ItemTable[ItemCodeMap[code]].UseType = 3;
    ItemTable[ItemCodeMap[code]].OwnerSect = sect;
    OwnRole->AddItem(code, 1, 1, 0);
  }
  // The sect is taken from the own player record. Set to 15, it matches the owner of 11001 but not
  // that of 11002, whose owner is 9.
  PlayerRecord(OwnRole->FId).FSectId = 15;
  Receive190(2, "");
  EXPECT_EQ(OwnRole->CountItem(11001), 0);
  EXPECT_EQ(OwnRole->CountItem(11002), 1);
}

// One long run over the sub-codes that change bags, arts and flags. Later steps use what earlier
// ones left, such as the art that sub-code 3 lowers.
TEST_F(Family190, ItemsStatesAndNotices) {
  ScopedItemKinds kinds{{58184, 1}, {57950, 1}, {33728, 1}, {58190, 1},
                        {58204, 1}, {700, 1},   {701, 1}};
  for (uint16_t item : {58184, 57950, 33728}) OwnRole->AddItem(item, 0, 0, 0);
  OwnRole->AddItem(58190, 0, 0, 20);  // on the shortcut bar: kept
  OwnRole->FArts[3].Id = 8001;
  Receive190(2, "");
  EXPECT_EQ(OwnRole->CountItem(58184) + OwnRole->CountItem(57950) + OwnRole->CountItem(33728), 0);
  EXPECT_EQ(OwnRole->CountItem(58190), 1);
  // Sub-code 2 also closes gaps among the arts: the one put at index 3 is found at index 0.
  EXPECT_EQ(OwnRole->FArts[0].Id, 8001);

  OwnRole->FArts[0].Level = 10;
  Receive190(3, "");
  EXPECT_EQ(OwnRole->FArts[0].Level, 8);

  OwnRole->AddItem(58204, 0, 0, 20);
  OwnRole->AddItem(58204, 0, 0, 0);
  Receive190(19, "");
  // Each message takes one piece, the one in the bags before the one on the shortcut bar; the
  // second message then takes that too.
  EXPECT_EQ(OwnRole->CountShortcutItem(58204), 1);
  Receive190(19, "");
  EXPECT_EQ(OwnRole->CountItem(58204), 0);

  Receive190(50, BodyBuilder().U16(700).U16(3).U8(1));
  Receive190(51, BodyBuilder().U16(701).U16(3).U8(1));
  EXPECT_EQ(OwnRole->CountItem(700) + OwnRole->CountItem(701), 2);
  // Both messages add their item, yet together they post a single notice.
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("武防镶嵌成功")});

  // The cases run in this order on one flag, and Lifelong is its value afterwards. The failed
  // attempt in the last case posts a notice but leaves the flag at 1.
  struct Case {
    uint8_t Sub;
    std::string Data;
    uint8_t Lifelong;
    const char* Notice;
  } cases[] = {
      {20, "\x01", 1, "设定终身NPC门派成功"}, {52, "", 0, nullptr},
      {21, "", 1, nullptr},                 {20, "\x02", 1, "设定终身NPC门派失败"},
  };
  for (const Case& c : cases) {
    Receive190(c.Sub, c.Data);
    EXPECT_EQ(OwnRole->FLifelongDisciple, c.Lifelong) << int(c.Sub);
    EXPECT_EQ(TakeNotices(), c.Notice ? std::vector<std::string>{GB(c.Notice)}
                                      : std::vector<std::string>{});
  }
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FBreadFlag = HighLevelSkill->FWaterFlag = HighLevelSkill->FProficiencyBonus = 1;
  Receive190(27, "");
  Receive190(28, "");
  Receive190(25, "");
  EXPECT_EQ(HighLevelSkill->FBreadFlag + HighLevelSkill->FWaterFlag + HighLevelSkill->FProficiencyBonus, 0);
  HighLevelSkill.reset();
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("法国面包饱食度时效已过"),
                                                     GB("矿泉水饮水度时效已过"),
                                                     GB("你的熟练度加倍加成状态 已经结束了")}));
  // Sub-codes without an operation, and an empty body, change nothing.
  Receive190(30, "abc");
  Receive190(7, "");
  // An empty body lacks even the sub-code, so the dispatcher throws.
  EXPECT_THROW(Stage->Dispatch(190, ""), std::exception);
  EXPECT_TRUE(TakeNotices().empty());
  // Nothing was taken from the request queues earlier in this test, so this covers all the
  // messages above: none of them sent a request.
  EXPECT_TRUE(TakeRequests().empty());
}

}  // namespace
