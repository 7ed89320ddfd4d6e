// The child rows of message 191 as the receive table dispatches them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/dorv_form.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "social/family/view_child.h"
#include "testkit/chat_window.h"
#include "testkit/list_window_double.h"
#include "testkit/child_bodies.h"
#include "testkit/child_world.h"
#include "testkit/scoped_item_table.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t Spouse = 2002, Other = 3003;
constexpr uint16_t Tool = 45010;

class ChildMessages : public ::testing::Test {
protected:
  ChildMessages() {
    MakeChatWindow();
    InstallGameSeams();
    RegisterAllHandlers(Table);
    const uint16_t row = 250;
    ItemCodeMap[Tool] = row;
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Tool;
    ItemTable[row].Kind = 5;
    World.PutMan(Spouse, 300, 300);
    World.PutMan(Other, 500, 300);
    OwnRole->FSpouseId = Spouse;
    Own = Actor(ChildWorld::OwnId);
    Kid = Actor(Other);
    QueuedNotices().clear();
  }
  ~ChildMessages() override { FreeChatWindow(); }
  static TDorv_ChildMan* Actor(int32_t ManId) {
    return ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ManId)));
  }
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 191, Body); }
  static std::vector<std::string> Notices() {
    std::vector<std::string> out;
    for (const auto& n : QueuedNotices()) out.push_back(n.Text);
    QueuedNotices().clear();
    return out;
  }
  static Twb_Player& Player(int32_t Id) { return *PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)); }
  // The tool put on or taken off by the child of ManId.
  static std::string Equip(uint8_t Sub, int32_t ManId, uint8_t Slot) {
    return ChildEquipBody(Sub, TDorv_ChildMan::ChildIdOf(ManId), {Tool, 9, 3}, Slot);
  }

  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ScopedItemTable Items;
  ChildWorld World;
  ReceiveTable Table;
  TDorv_ChildMan* Own = nullptr;
  TDorv_ChildMan* Kid = nullptr;
};

}  // namespace

TEST_F(ChildMessages, BirthAndPregnancy) {
  // Not pregnant herself: the spouse's mark goes.
  Player(Spouse).FPregnant = 1;
  Player(ChildWorld::OwnId).FPregnant = 1;
  Receive(ChildByteBody(61, 1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("恭喜你生了一个胖嘟嘟的儿子")});
  EXPECT_EQ(Player(Spouse).FPregnant, 0);
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 1);
  OwnRole->FPregnantSince = 45000.5;
  Receive(ChildByteBody(61, 3));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 0);
  EXPECT_EQ(OwnRole->FPregnantSince, 0);

  // Dates that are none give an empty text, never a fault.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                     -700000.0}) {
    Receive(ChildDatesBody(62, {bad}));
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("之后,才能再怀孕")}) << bad;
  }
  Receive(ChildDatesBody(62, {45000.0}));
  const std::vector<std::string> dated = Notices();
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_GT(dated[0].size(), GB("之后,才能再怀孕").size());
  Receive(ChildDatesBody(95, {std::nan(""), 45001.0}));
  EXPECT_EQ(OwnRole->FPregnantSince, 45001.0);

  // A count beyond the ids present: only the whole ids are read.
  Receive(PregnantIdsBody(99, 5, {Spouse, Other}) + "\x01\x02");
  EXPECT_EQ(Player(Spouse).FPregnant, 1);
  EXPECT_EQ(Player(Other).FPregnant, 1);
  Receive(PregnantIdsBody(100, 9, {Other}));
  EXPECT_EQ(Player(Other).FPregnant, 0);
  EXPECT_EQ(Player(Spouse).FPregnant, 1);

  // A negative id ends the list: the ids before it are applied, those after it not.
  Receive(PregnantIdsBody(99, 3, {ChildWorld::OwnId, -1, Other}));
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 1);
  EXPECT_EQ(Player(Other).FPregnant, 0);
  Receive(PregnantIdsBody(100, 3, {Spouse, -5, ChildWorld::OwnId}));
  EXPECT_EQ(Player(Spouse).FPregnant, 0);
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 1);
}

// Day numbers that no calendar date has (the year 10000 on, before the year
// 1, not a number) show as no date, never as a conversion out of range: in
// the list window of the pregnancy dates (63) and in the attribute window's
// status rows of the own dates (95). A real date still shows.
TEST_F(ChildMessages, DatesOutsideTheCalendarShowAsNoDate) {
  const double day = EncodeDateTime(LocalTime{2024, 3, 5, 8, 7, 9});
  for (double bad : {1e300, 1e12, -1e12, PastLastCalendarDay, std::numeric_limits<double>::quiet_NaN(),
                     -std::numeric_limits<double>::infinity()}) {
    TListWindowDouble list;
    Receive(ChildDatesBody(63, {bad, day}));
    EXPECT_EQ(list.Rows, (std::vector<std::string>{GB("怀孕开始的时间_"), "", "", GB("预产期_"),
                                                     "2024/3/5 , 08:07:09"}))
        << bad;
    Receive(ChildDatesBody(95, {bad, bad}));
    EXPECT_EQ(InfoWindow::StatusText(104, "", ""), GB("(,开始怀孕)")) << bad;
    EXPECT_EQ(InfoWindow::StatusText(105, "", ""), GB("(可怀孕时间:)")) << bad;
  }
  Receive(ChildDatesBody(95, {day, day}));
  EXPECT_EQ(InfoWindow::StatusText(104, "", ""), GB("(2024/3/5,08:07,开始怀孕)"));
}

TEST_F(ChildMessages, ModesAndWork) {
  // Mode 4 for another player's child: its mode, no work animation.
  Receive(ChildModeBody(Kid->Id, 4));
  EXPECT_EQ(Kid->Mode, 4);
  EXPECT_EQ(Kid->Working, 0);
  Receive(ChildModeBody(Own->Id, 4));
  EXPECT_EQ(Own->Working, 1);

  ChildManager->FWorkKind = 1;
  Receive(ChildIdBody(79, Own->Id));
  EXPECT_EQ(Own->Working, 0);
  EXPECT_EQ(Own->Mode, 7);
  EXPECT_EQ(ChildManager->FWorkKind, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("工具或种子用完，小孩停止做技能")});
  Receive(ChildIdBody(79, Kid->Id));
  EXPECT_EQ(Kid->Mode, 7);
  EXPECT_TRUE(Notices().empty());

  Receive(ChildIdBody(77, Kid->Id));
  EXPECT_EQ(Kid->Mode, 0);
  EXPECT_EQ(wb_Mans->FindMan(Other)->FHasChild, 1);
}

TEST_F(ChildMessages, AChildBackFromItsTripRidesItsParentsCart) {
  Receive(ChildModeBody(Kid->Id, 5));
  ASSERT_EQ(Kid->Mode, 5);
  wb_Mans->FindMan(Other)->FCartId = 5;
  Receive(ChildIdBody(77, Kid->Id));
  EXPECT_EQ(Kid->Mode, 0);
  EXPECT_EQ(Kid->CartId, 5);
}

TEST_F(ChildMessages, EquipmentOfTheOwnChildAndOfOthers) {
  Kid->Shown[0].Code = Tool;
  Kid->Shown[1].Code = Tool;
  Receive(Equip(72, Other, 2));
  EXPECT_EQ(Kid->Shown[0].Code, Tool);
  EXPECT_EQ(Kid->Shown[1].Code, Tool);
  Receive(Equip(72, Other, 3));
  EXPECT_EQ(Kid->Shown[1].Code, 0);
  Receive(Equip(71, Other, 6));
  EXPECT_EQ(Kid->Shown[2].Code, Tool);

  Receive(Equip(71, ChildWorld::OwnId, 1));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, Tool);
  EXPECT_EQ(Own->Shown[0].Code, Tool);
  // A slot outside 1-9 touches no equipment slot.
  Receive(Equip(72, ChildWorld::OwnId, 12));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, Tool);
  EXPECT_EQ(ChildManager->CountItem(1, Tool, 0, 0), 1);
  Receive(Equip(72, ChildWorld::OwnId, 1));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, 0);
  EXPECT_EQ(ChildManager->CountItem(1, Tool, 0, 0), 2);
}

TEST_F(ChildMessages, TheOwnChildsBagAndNotices) {
  Receive(ChildBareBody(69));
  EXPECT_TRUE(Notices().empty());
  OwnRole->AddItem(Tool, 9, 3, 0);
  OwnRole->AddItem(Tool, 9, 3, 0);
  const int held = OwnRole->CountItem(Tool);
  Receive(ChildPiecesBody(69, {{Tool, 9, 3}, {Tool, 9, 3}}) + "\x07");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("放置物品成功")});
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 3), 2);
  EXPECT_EQ(OwnRole->CountItem(Tool), held - 2);
  Receive(ChildPiecesBody(70, {{Tool, 9, 3}}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("取出物品成功")});
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 3), 1);
  Receive(ChildPieceChargesBody({Tool, 9, 3}, 1));
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 1), 1);
  Receive(ChildPieceBody(93, {Tool, 9, 1}));
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 1), 0);

  struct Case {
    std::string Body;
    const char* Notice;  // nullptr: none
  } cases[] = {
      {ChildByteBody(103, 1), "设定资源放置钱庄 完成"},
      {ChildByteBody(103, 3), nullptr},
      {ChildByteBody(90, 1), "设定技能要保留的资源 完成"},
      {ChildByteBody(90, 0), nullptr},
      {ChildBareBody(97), "小孩空间或负重不足"},
      {ChildGivenAwayBody(10, 20), "已成功将小孩送给系统"},
  };
  for (const Case& c : cases) {
    Receive(c.Body);
    EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << int(uint8_t(c.Body[0]));
  }
  EXPECT_EQ(ChildManager->FKeepAll, 0);
  // Giving the child away: fame and money, and the good and evil value only
  // when the body carries it.
  EXPECT_EQ(OwnRole->FFame, 10u);
  EXPECT_EQ(OwnRole->FMoney, 20u);
  Receive(ChildGivenAwayBody(11, 21, -300));
  EXPECT_EQ(OwnRole->FGoodEvil, -300);
  Receive(ChildGivenAwayBody(12, 22));
  EXPECT_EQ(OwnRole->FGoodEvil, -300);
  EXPECT_EQ(OwnRole->FMoney, 22u);
  Notices();

  Receive(NameChildBody(0x0102));
  EXPECT_EQ(StageCtrl->FChildNumber, 0x0102);
  Receive(ChildNamedBody(Kid->Id, GB("小明")));
  EXPECT_EQ(Kid->Name.Text(), GB("小明"));
}

// 191/74 as a hostile server sent it: 64 KB of records of 65,535 pieces
// each. The section takes what fits and each record ends at its first
// refused piece (trying every piece against the full section froze the
// client); a later record of another section still adds its pieces.
TEST_F(ChildMessages, GatheredPiecesIntoAFullSectionEndAtTheFirstRefusal) {
  constexpr uint16_t Goods = 30001;
  ItemCodeMap[Goods] = 251;
  ItemTable[251] = TItemRecord{};
  ItemTable[251].Code = Goods;
  ItemTable[251].Kind = 20;
  std::string body = std::string{char(74), 0};
  for (int i = 0; i < 16000; ++i) body += Hex("D2 AF FF FF");  // 45010 x 65535
  body += Hex("31 75 02 00");                                   // 30001 x 2
  Receive(body);
  EXPECT_EQ(ChildManager->CountBagItems(Tool, ItemTable[250].FullCharges), 310);
  EXPECT_EQ(ChildManager->CountBagItems(Goods, ItemTable[251].FullCharges), 2);
}

TEST_F(ChildMessages, TheSkillListAnswerOpensPageTwoUnlessAChildMenuIsOpen) {
  std::string skills = ChildSkillsBody({{1, 5, 16}, {}, {}, {}});
  Receive(skills);
  ASSERT_TRUE(ChildMenu);
  EXPECT_EQ(ChildMenu->FPageMode, 2);
  EXPECT_EQ(ChildManager->FWorkSkills[0].Level, 5);
  ChildMenu.reset();
  ASSERT_TRUE(OpenChildMenuPage(7));
  skills[2] = 6;
  Receive(skills);
  EXPECT_EQ(ChildMenu->FPageMode, 7);
  EXPECT_EQ(ChildManager->FWorkSkills[0].Level, 6);  // stored all the same
  ChildMenu.reset();
}

// The nursery's choice in the list window leaves its row in the window's tag;
// the answer (67) shows the card in that mode and 84 fills its visits.
TEST_F(ChildMessages, TheNurseryChoiceGivesTheCardItsMode) {
  Dorv_Form = std::make_unique<TDorv_Form>();
  ServerListWindow = Dorv_Form.get();
  const auto choose = [](uint8_t List, int32_t Row) {
    OpenServerListPopup(255, List, std::string());
    ASSERT_TRUE(Dorv_Form->FVisible);
    const TPoint p = Dorv_Form->RowPoint(Row - 1, Row - 1);
    Dorv_Form->MouseDown(0, p.X + 1, p.Y + 1);
    EXPECT_FALSE(Dorv_Form->FVisible) << "the list closes on a choice";
  };
  const std::string children = ChildCardListBody({
      {.Id = 5, .Stage = 5, .Flag = 1, .Name = "Big", .FatherIntimacy = 16, .MotherIntimacy = 16},
      {.Id = 6, .Stage = 2, .Name = "Small"},
      {.Id = 7, .Stage = 5, .Name = "Tall", .FatherIntimacy = 16, .MotherIntimacy = 16},
      {.Id = 8, .Sex = 2, .Stage = 1, .Name = "Baby"},
  });

  // The midwife's second service is the nursery.
  OpenServerListPopup(255, 110, std::string());
  const TPoint nursery = Dorv_Form->RowPoint(1, 1);
  Dorv_Form->MouseDown(0, nursery.X + 1, nursery.Y + 1);
  ASSERT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Title, GB("育婴中心"));
  Dorv_Form->Close();

  // With the own child along a second one cannot be fetched.
  choose(116, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("一次只能带一个")});
  EXPECT_TRUE(World.ChildRequests().empty());

  choose(116, 1);
  EXPECT_EQ(Dorv_Form->FTag, 1);
  EXPECT_EQ(World.ChildRequests(), std::vector<std::string>{"\xA4\x06"});
  Receive(children);
  ASSERT_TRUE(ViewChild);
  ASSERT_EQ(ViewChild->FChildren.size(), 2u) << "visit mode shows the minor children";
  EXPECT_EQ(ViewChild->FChildren[0].Id, 6);
  EXPECT_EQ(ViewChild->FChildren[1].Id, 8);
  Receive(ChildVisitListBody({{6, 0.0, 45000.5}}));
  EXPECT_EQ(ViewChild->FFatherVisit, GB("没有探视过"));
  EXPECT_FALSE(ViewChild->FMotherVisit.empty());
  // A second list finds the card open and leaves it.
  Receive(ChildCardListBody({{.Id = 9, .Stage = 1, .Name = "Other"}}));
  EXPECT_EQ(ViewChild->FChildren.size(), 2u);
  ViewChild->Close();
  ASSERT_FALSE(ViewChild);
  Receive(ChildVisitListBody({{6, 0.0, 0.0}}));
  EXPECT_FALSE(ViewChild) << "visits without a card make none";

  // Without the own child: leaving it is refused, fetching one asked for.
  ChildManager->RemoveChild(Own->Id);
  ASSERT_FALSE(ChildManager->FOwnChild);
  Notices();
  choose(116, 3);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("小孩必须带在身边")});
  choose(116, 2);
  EXPECT_EQ(Dorv_Form->FTag, 2);
  Receive(children);
  EXPECT_FALSE(ViewChild) << "take-back mode lists the grown-ups instead";
  ASSERT_TRUE(Dorv_Form->FVisible);
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{"Big", "Tall"}));
  EXPECT_EQ(Dorv_Form->FTag, 2) << "the list keeps the tag";
  const auto pick = [](int32_t Row) {
    const TPoint p = Dorv_Form->RowPoint(Row - 1, Row - 1);
    Dorv_Form->MouseDown(0, p.X + 1, p.Y + 1);
  };
  pick(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{"Big" + GB("已被接回")});
  OpenServerListPopup(255, 117, ChildTakeBackListText(ReadChildCardList(children.substr(1))));
  pick(2);
  EXPECT_EQ(World.ChildRequests().back(), std::string("\xA4\x07\x07\x00", 4));
  // An id no two bytes hold asks for nobody rather than for another child.
  const size_t asked = World.ChildRequests().size();
  OpenServerListPopup(255, 117, "@#@0@#@70007@#@Huge");
  pick(1);
  EXPECT_EQ(World.ChildRequests().size(), asked);

  ServerListWindow = nullptr;
  Dorv_Form.reset();
}
