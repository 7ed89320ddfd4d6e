// The family lines of the item panel: packed durability layouts, the
// condition line and the indexes that must stay inside their tables.
#include <gtest/gtest.h>

#include "frame/wb_controlform.h"
#include "testkit/slot_machine_window.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/world_bodies.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

// Shows items with packed durability values in the item panel and compares the captions of its
// labels. Show passes code, durability, charges and an optional price to ShowItemInfo, and the
// item's family decides how the durability bits are read. One panel serves all Show calls of a
// test, so an expected empty caption can also prove that the text of an earlier item was cleared.
class FamilyLines : public ItemWindowsFixture {
protected:
  // The suit stone table and its count are globals; a record left in them would still match 61811
  // in a later test.
  ~FamilyLines() override {
    CloseOnlineSlotMachine();
    SuitStoneCount = 0;
    SuitStones[0] = TSuitStoneRecord();
  }
  Twb_ItemInfoForm& P() { return *ItemInfoForm; }
  // The default price of -1 is the view outside a shop; a real price changes some lines, such as
  // the use count.
  void Show(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Price = -1) {
    P().ShowItemInfo(Code, Durability, Charges, 400, 300, Price);
  }
};

TEST_F(FamilyLines, GunsCountLoadedAndRemainingShots) {
  Item(14901, 10).FullCharges = 30;
  // The value is 2068: the 5 stored from bit 2 is the loaded count.
  Show(14901, 2 * 1024 + 5 * 4, 30);
  EXPECT_EQ(P().LAttr2->FCaption, GB("已装填:") + "5" + GB("发"));
  EXPECT_EQ(P().LAttr3->FCaption, GB("还能发射") + "33" + GB("次"));
}

TEST_F(FamilyLines, SummonTokensNameTheSummonedPlayer) {
  Item(23045, 20);
  Show(23045, 0, 200);
  EXPECT_EQ(P().LAttr2->FCaption, GB("尚未指定召唤对象"));
  EXPECT_EQ(P().LUses->FCaption, GB("状况：极佳"));
  // C 2, D 5: player 65541, not in the directory.
  Show(23045, 5, 2);
  EXPECT_EQ(P().LAttr2->FCaption, GB("召唤:"));
  EXPECT_EQ(P().LAttr3->FCaption, GB("被召唤人不在线上"));
  PlayerManager->GetPlayer(PlayerManager->Add(65541))->SetName("Wu");
  Show(23045, 5, 2);
  EXPECT_EQ(P().LAttr3->FCaption, "  Wu");
}

TEST_F(FamilyLines, GemLinesByCountAndEffect) {
  Item(44001, 20).UseType = 11;
  // Durability holds three effects in its top nibbles, first to third, and the gem count from bit
  // 2. 0x4A6C gives effects 4, 10 and 6 with count 3, so three lines; 0x3114 has count 1, so its
  // second and third effects are ignored; 0x3110 has count 0 and shows nothing.
  struct Case {
    uint16_t D;
    std::string Lines[3];
  } cases[] = {
      {0x3114, {GB("人: 星加5"), "", ""}},
      {0x4A6C, {GB("人: 日加15"), GB("地: 攻加50"), GB("天: 日攻加20、日防加100")}},
      // Effects 0 and 14 have no row: their line stays empty.
      {0xE0FC, {"", "", GB("天: 攻加100")}},
      {0x3110, {"", "", ""}},
  };
  for (const Case& c : cases) {
    Show(44001, c.D, 0);
    EXPECT_EQ(P().LExtra1->FCaption, c.Lines[0]) << std::hex << c.D;
    EXPECT_EQ(P().LExtra2->FCaption, c.Lines[1]) << std::hex << c.D;
    EXPECT_EQ(P().LExtra3->FCaption, c.Lines[2]) << std::hex << c.D;
  }
}

TEST_F(FamilyLines, ConditionByChargesAndTheGameMasterForm) {
  Item(40100, 20).FullCharges = 200;
  // The text follows the share of the full 200 charges, and several cases sit on the edges: 200 is
  // the best grade, 199 already the second, 160 (80%) still the second, 159 the third, and 40
  // (20%) the last before the worst at 39.
  struct Case {
    uint8_t Charges;
    const char* Text;
    TColor565 Colour;
  } cases[] = {{200, "状况：极佳", 0x07FF}, {199, "状况：佳", 0x07FF},  {160, "状况：佳", 0x07FF},
               {159, "状况：良好", 0x07E0}, {80, "状况：普通", 0xFFFF}, {40, "状况：不佳", 0xFFE0},
               {39, "状况：快坏了", 0xF800}};
  for (const Case& c : cases) {
    Show(40100, 0, c.Charges);
    EXPECT_EQ(P().LUses->FCaption, GB(c.Text)) << int(c.Charges);
    EXPECT_EQ(P().LUses->FFontColor, c.Colour) << int(c.Charges);
  }
  Show(40100, 0, 0);
  EXPECT_EQ(P().LUses->FCaption, "");
  OwnRole->FGameMaster = 1;
  Show(40100, 0, 39);
  EXPECT_EQ(P().LUses->FCaption, GB("状况：快坏了") + "(39/200)");
}

TEST_F(FamilyLines, CountedItemsAndTheirShopForm) {
  Item(45018, 35).FullCharges = 10;
  Show(45018, 0, 4);
  EXPECT_EQ(P().LUses->FCaption, GB("可使用次数 ") + "4");
  // With a price the line shows the row's full 10 uses instead of the 4 left in the piece.
  Show(45018, 0, 4, 300);
  EXPECT_EQ(P().LUses->FCaption, GB("可使用次数 ") + "10");
  // 56001-56999 count one use whatever their charges.
  Item(56001, 35);
  Show(56001, 0, 9);
  EXPECT_EQ(P().LUses->FCaption, GB("可使用次数 ") + "1");
}

TEST_F(FamilyLines, CoatedWeaponsShowPoisonOnlyToThoseWhoKnowIt) {
  Item(11001, 1);
  Item(21001, 21);
  const uint16_t coat = 1 << 12 | 3 << 8 | 5 << 2;  // poison 1, 3 doses, level 5
  OwnRole->FBasicSkills[8].Level = 49;
  OwnRole->FBasicSkills[9].Level = 49;
  Show(11001, coat, 0);
  EXPECT_EQ(P().LPoison1->FCaption, "");
  EXPECT_EQ(P().LPoison2->FCaption, "");
  // Skill 9 at 50 is enough on its own; skill 8 stays at 49.
  OwnRole->FBasicSkills[9].Level = 50;
  Show(11001, coat, 0);
  EXPECT_NE(P().LPoison1->FCaption.find(GB("抹了")), std::string::npos);
  EXPECT_EQ(P().LPoison2->FCaption, GB("剩余毒 ") + "3" + GB(" 次"));
  EXPECT_EQ(P().LPoison3->FCaption, GB("毒等级 ") + "5");
  EXPECT_EQ(P().LPoison2->FTop, P().LPoison1->FTop + 18);
  // Kind 21 has no dose line, so its level moves up to the second label.
  Show(21001, coat, 0);
  EXPECT_NE(P().LPoison1->FCaption.find(GB("施了")), std::string::npos);
  EXPECT_EQ(P().LPoison2->FCaption, GB("毒等级 ") + "5");
  // Poison 10 has no name: that line is empty, the others stay.
  Show(11001, 10 << 12 | 3 << 8 | 5 << 2, 0);
  EXPECT_EQ(P().LPoison1->FCaption, "");
  EXPECT_EQ(P().LPoison2->FCaption, GB("剩余毒 ") + "3" + GB(" 次"));
  // Levels above ten need at most 100.
  OwnRole->FBasicSkills[9].Level = 100;
  Show(11001, 2 << 12 | 1 << 8 | 40 << 2, 0);
  EXPECT_NE(P().LPoison1->FCaption, "");
}

TEST_F(FamilyLines, TicketStationsStayInsideTheirRoute) {
  Item(38001, 28);
  Item(38005, 28);
  Item(37999, 28);
  // The start station takes bits 3-7, the passengers bits 8-10 and the end station bits 11-15:
  // ticket(2, 3, 10) is 16 + 768 + 20480 = 21264.
  auto ticket = [](int Start, int People, int End) {
    return uint16_t(Start << 3 | People << 8 | End << 11);
  };
  Show(38001, ticket(2, 3, 10), 0);
  EXPECT_EQ(P().LAttr1->FCaption.rfind(GB("起站： "), 0), 0u);
  EXPECT_EQ(P().LAttr2->FCaption.rfind(GB("讫站： "), 0), 0u);
  EXPECT_EQ(P().LAttr3->FCaption, GB("搭乘人数： ") + "3");
  // Route 1 has 10 stations, route 5 three; index 0 is none.
  Show(38001, ticket(11, 1, 0), 0);
  EXPECT_EQ(P().LAttr1->FCaption, "");
  EXPECT_EQ(P().LAttr2->FCaption, "");
  // Each station is checked on its own: start 3 is the last of route 5 and shows, end 4 is past it
  // and stays empty.
  Show(38005, ticket(3, 1, 4), 0);
  EXPECT_NE(P().LAttr1->FCaption, "");
  EXPECT_EQ(P().LAttr2->FCaption, "");
  // Lower codes of kind 28 are no tickets.
  Show(37999, ticket(2, 3, 4), 0);
  EXPECT_EQ(P().LAttr3->FCaption, "");
}

TEST_F(FamilyLines, SetItemsDecodeBonusesAndActivation) {
  Item(23053, 20).FullCharges = 77;
  // A = 2 (胆识) value 3, B = 7 (根骨) value 0, activation 3 x 256 + 232.
  Show(23053, 2 << 12 | 3 << 9 | 7 << 5 | 0 << 2 | 3, 232);
  EXPECT_EQ(P().LExtra1->FCaption, GB("胆识:") + "+3");
  EXPECT_EQ(P().LExtra2->FCaption, GB("根骨:") + "-0");
  EXPECT_EQ(P().LExtra3->FCaption, GB("效果未启用"));
  // The charges count as full charges afterwards.
  EXPECT_EQ(P().LUses->FCaption, GB("状况：极佳"));
  // Attributes 8-15 have no name.
  Show(23053, 9 << 12 | 3 << 9 | 1 << 5 | 1 << 2, 0);
  EXPECT_EQ(P().LExtra1->FCaption, "");
  EXPECT_EQ(P().LExtra2->FCaption, GB("臂力:") + "+1");
  EXPECT_EQ(P().LExtra3->FCaption, GB("效果已启用"));
  Item(26098, 20);
  // This item keeps the whole activation value in the durability, so 1000 needs no help from the
  // charges.
  Show(26098, 1000, 0);
  EXPECT_EQ(P().LExtra1->FCaption, GB("效果未启用"));
}

TEST_F(FamilyLines, SuitStoneMarksAndEffect) {
  Item(61811, 20);
  SuitStones[0].Code = 61811;
  SuitStones[0].Carried2[1] = 3;  // effect kind 3
  SuitStones[0].MaxLevel = 3;
  SuitStones[0].Carried5[4] = 12;  // level 2
  SuitStoneCount = 1;
  // The durability is the stone's level. Level 2 of 3 gives two marks of one kind and one of the
  // other, and takes its percentage from Carried5[4].
  Show(61811, 2, 0);
  EXPECT_EQ(P().LExtra1->FCaption, GB("等级:」」「"));
  EXPECT_EQ(P().LExtra2->FCaption, GB("效果:闪避加") + "12%");
  Show(61811, 0, 0);
  EXPECT_EQ(P().LExtra2->FCaption, GB("效果:"));
  // Above the record's level count, or an unknown effect kind: empty.
  Show(61811, 4, 0);
  EXPECT_EQ(P().LExtra2->FCaption, "");
  SuitStones[0].Carried2[1] = 6;
  Show(61811, 2, 0);
  EXPECT_EQ(P().LExtra2->FCaption, "");
}

TEST_F(FamilyLines, AntidoteModes) {
  TItemRecord& r = Item(30500, 18);
  r.PoisonGrade = 3;
  r.TaughtArt = 2;
  Show(30500, 0, 0);
  EXPECT_EQ(P().LAttr2->FCaption, GB("解药等级：") + "3");
  EXPECT_EQ(P().LAttr3->FCaption, GB("解毒：只能解同级的毒"));
  // r refers to the live table row, so the next Show reads the new mode; 6 has no text and leaves
  // the line empty.
  r.TaughtArt = 6;
  Show(30500, 0, 0);
  EXPECT_EQ(P().LAttr3->FCaption, "");
}

TEST_F(FamilyLines, HouseDeedSizeAndUnknownAddress) {
  Item(40840, 20).FullCharges = 9;
  // The charges choose the house size here, so the uses line stays empty although the row has 9
  // full charges.
  Show(40840, 0, 4);
  EXPECT_EQ(P().LAttr2->FCaption, "");
  EXPECT_EQ(P().LAttr3->FCaption, GB("城镇小房子"));
  EXPECT_EQ(P().LUses->FCaption, "");
  Show(40840, 23105, 6);
  EXPECT_EQ(P().LAttr3->FCaption, "");
}

TEST_F(FamilyLines, SlotMachinePrizesAndAttributeItems) {
  Item(24034, 20);
  Item(20029, 20);
  // While the slot machine window is closed there is no prize value to show, so the line stays
  // empty.
  Show(24034, 0, 0);
  EXPECT_EQ(P().LAttr4->FCaption, "");
  OpenOnlineSlotMachine();
  Show(24034, 0, 0);
  EXPECT_EQ(P().LAttr4->FCaption, GB("悟性 +") + "6");
  Show(20029, 21016, 0);
  EXPECT_EQ(P().LAttr4->FCaption, GB("悟性 +") + "32");
  Show(20029, 21017, 0);
  EXPECT_EQ(P().LAttr4->FCaption, "");
}

TEST_F(FamilyLines, DescriptionAdditions) {
  Item(40916, 20).Description.Assign(GB("券"));
  Item(40322, 20).Description.Assign(GB("票"));
  Item(41014, 20).Description.Assign(GB("图"));
  // 1503 is day 15 x 100 + double-hour 3.
  Show(40916, 1503, 0);
  EXPECT_EQ(P().FText, GB("券") + GB("          场次：") + "15" + GB("日 寅时"));
  // Double-hour 13 has no name.
  Show(40916, 1513, 0);
  EXPECT_EQ(P().FText, GB("券") + GB("          场次：") + "15" + GB("日 时"));
  OwnRole->FLotteryValue = 215;
  // Three numbers of five bits each: 9 x 1024 + 17 x 32 + 30 = 9790. The draw number 215 comes
  // from the role, not from the item.
  Show(40322, 9 << 10 | 17 << 5 | 30, 0);
  EXPECT_EQ(P().FText, GB("第215戳票       号码:9 17 30"));
  // The low byte, 5, is the level shown; the 3 in the high byte does not appear in the text.
  Show(41014, 0x0305, 0);
  EXPECT_EQ(P().FText, GB("图 (5 级宝藏)"));
}

}  // namespace

// No message gives the rental stall item's countdowns: its panel shows no
// time left (the lines would read a time nobody sent).
TEST_F(FamilyLines, TheStallItemShowsNoTimeLeft) {
  Item(37148, 20);
  Show(37148, 0, 1);
  EXPECT_EQ(P().LAttr1->FCaption, "");
  EXPECT_EQ(P().LAttr2->FCaption, "");
}

// The guardian items show the companion's values of message 169 sub-code
// 110: wound against its most, attribute value and additional status.
TEST_F(FamilyLines, GuardianItemsShowTheCompanionsValuesTheServerSent) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  const auto companion = [&](int32_t Wound, int32_t Most, int32_t Attribute, uint8_t Status) {
    table.Dispatch(*StageCtrl, 169,
                   BodyBuilder().U8(110).I32(Wound).I32(Most).I32(Attribute).U8(Status).U8(1).U8(0).Text());
  };
  Item(63027, 20);
  companion(12, 300, 45, 3);
  // Durability 0 and charges 1 carry none of the values checked below; they come from the message
  // dispatched before.
  Show(63027, 0, 1);
  EXPECT_EQ(P().LWeapon[4]->FCaption, GB("受创值:    ") + "12/300");
  EXPECT_EQ(P().LWeapon[5]->FCaption, GB("属性值:    ") + "45");
  EXPECT_EQ(P().LWeapon[6]->FCaption, GB("附加状态:  内伤"));
  EXPECT_EQ(P().LWeapon[6]->FTop, 220);
  EXPECT_EQ(P().LWeapon[6]->FLeft, 30);
  // A status past the table names none.
  companion(12, 300, 45, 7);
  Show(63027, 0, 1);
  EXPECT_EQ(P().LWeapon[6]->FCaption, GB("附加状态:  "));
}
