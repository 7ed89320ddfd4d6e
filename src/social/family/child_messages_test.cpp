// The child rows of message 191 as the receive table dispatches them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "events/dorv_form.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "social/family/view_child.h"
#include "testkit/chat_window.h"
#include "testkit/child_bodies.h"
#include "testkit/child_world.h"
#include "testkit/scoped_item_table.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t Spouse = 2002, Other = 3003;
constexpr uint16_t Tool = 45010;

std::string Le32(int32_t V) {
  std::string out;
  for (int k = 0; k < 4; ++k) out += char((uint32_t(V) >> (8 * k)) & 0xFF);
  return out;
}
std::string Le16(uint16_t V) { return std::string{char(V & 0xFF), char(V >> 8)}; }
std::string Date(double V) {
  std::string out(8, '\0');
  std::memcpy(out.data(), &V, 8);
  return out;
}
std::string Sub(uint8_t Code) { return std::string(1, char(Code)); }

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
  static std::string Piece(int32_t ManId, uint16_t Code, uint8_t Slot) {
    return Le32(TDorv_ChildMan::ChildIdOf(ManId)) + Le16(Code) + Le16(9) + char(3) + char(Slot);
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
  Receive(Sub(61) + char(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("恭喜你生了一个胖嘟嘟的儿子")});
  EXPECT_EQ(Player(Spouse).FPregnant, 0);
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 1);
  OwnRole->FPregnantSince = 45000.5;
  Receive(Sub(61) + char(3));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Player(ChildWorld::OwnId).FPregnant, 0);
  EXPECT_EQ(OwnRole->FPregnantSince, 0);

  // Dates that are none give an empty text, never a fault.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                     -700000.0}) {
    Receive(Sub(62) + Date(bad));
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("之后,才能再怀孕")}) << bad;
  }
  Receive(Sub(62) + Date(45000.0));
  const std::vector<std::string> dated = Notices();
  ASSERT_EQ(dated.size(), 1u);
  EXPECT_GT(dated[0].size(), GB("之后,才能再怀孕").size());
  Receive(Sub(95) + Date(std::nan("")) + Date(45001.0));
  EXPECT_EQ(OwnRole->FPregnantSince, 45001.0);

  // A count beyond the ids present: only the whole ids are read.
  Receive(Sub(99) + Le16(5) + Le32(Spouse) + Le32(Other) + "\x01\x02");
  EXPECT_EQ(Player(Spouse).FPregnant, 1);
  EXPECT_EQ(Player(Other).FPregnant, 1);
  Receive(Sub(100) + Le16(9) + Le32(Other));
  EXPECT_EQ(Player(Other).FPregnant, 0);
  EXPECT_EQ(Player(Spouse).FPregnant, 1);
}

TEST_F(ChildMessages, ModesAndWork) {
  // Mode 4 for another player's child: its mode, no work animation.
  Receive(Sub(76) + Le32(Kid->Id) + char(4));
  EXPECT_EQ(Kid->Mode, 4);
  EXPECT_EQ(Kid->Working, 0);
  Receive(Sub(76) + Le32(Own->Id) + char(4));
  EXPECT_EQ(Own->Working, 1);

  ChildManager->FWorkKind = 1;
  Receive(Sub(79) + Le32(Own->Id));
  EXPECT_EQ(Own->Working, 0);
  EXPECT_EQ(Own->Mode, 7);
  EXPECT_EQ(ChildManager->FWorkKind, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("工具或种子用完，小孩停止做技能")});
  Receive(Sub(79) + Le32(Kid->Id));
  EXPECT_EQ(Kid->Mode, 7);
  EXPECT_TRUE(Notices().empty());

  Receive(Sub(77) + Le32(Kid->Id));
  EXPECT_EQ(Kid->Mode, 0);
  EXPECT_EQ(wb_Mans->FindMan(Other)->FHasChild, 1);
}

TEST_F(ChildMessages, EquipmentOfTheOwnChildAndOfOthers) {
  Kid->Shown[0].Code = Tool;
  Kid->Shown[1].Code = Tool;
  Receive(Sub(72) + Piece(Other, Tool, 2));
  EXPECT_EQ(Kid->Shown[0].Code, Tool);
  EXPECT_EQ(Kid->Shown[1].Code, Tool);
  Receive(Sub(72) + Piece(Other, Tool, 3));
  EXPECT_EQ(Kid->Shown[1].Code, 0);
  Receive(Sub(71) + Piece(Other, Tool, 6));
  EXPECT_EQ(Kid->Shown[2].Code, Tool);

  Receive(Sub(71) + Piece(ChildWorld::OwnId, Tool, 1));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, Tool);
  EXPECT_EQ(Own->Shown[0].Code, Tool);
  // A slot outside 1-9 touches no equipment slot.
  Receive(Sub(72) + Piece(ChildWorld::OwnId, Tool, 12));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, Tool);
  EXPECT_EQ(ChildManager->CountItem(1, Tool, 0, 0), 1);
  Receive(Sub(72) + Piece(ChildWorld::OwnId, Tool, 1));
  EXPECT_EQ(ChildManager->FEquipment[1].Code, 0);
  EXPECT_EQ(ChildManager->CountItem(1, Tool, 0, 0), 2);
}

TEST_F(ChildMessages, TheOwnChildsBagAndNotices) {
  Receive(Sub(69));
  EXPECT_TRUE(Notices().empty());
  OwnRole->AddItem(Tool, 9, 3, 0);
  OwnRole->AddItem(Tool, 9, 3, 0);
  const int held = OwnRole->CountItem(Tool);
  Receive(Sub(69) + Le16(Tool) + Le16(9) + char(3) + Le16(Tool) + Le16(9) + char(3) + "\x07");
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("放置物品成功")});
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 3), 2);
  EXPECT_EQ(OwnRole->CountItem(Tool), held - 2);
  Receive(Sub(70) + Le16(Tool) + Le16(9) + char(3));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("取出物品成功")});
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 3), 1);
  Receive(Sub(98) + Le16(Tool) + Le16(9) + char(3) + char(1));
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 1), 1);
  Receive(Sub(93) + Le16(Tool) + Le16(9) + char(1));
  EXPECT_EQ(ChildManager->CountBagItems(Tool, 1), 0);

  struct Case {
    std::string Body;
    const char* Notice;  // nullptr: none
  } cases[] = {
      {Sub(103) + char(1), "设定资源放置钱庄 完成"},
      {Sub(103) + char(3), nullptr},
      {Sub(90) + char(1), "设定技能要保留的资源 完成"},
      {Sub(90) + char(0), nullptr},
      {Sub(97), "小孩空间或负重不足"},
      {Sub(66) + Le32(10) + Le32(20), "已成功将小孩送给系统"},
  };
  for (const Case& c : cases) {
    Receive(c.Body);
    EXPECT_EQ(Notices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << int(uint8_t(c.Body[0]));
  }
  EXPECT_EQ(ChildManager->FKeepAll, 0);

  Receive(Sub(85) + Le16(0x0102));
  EXPECT_EQ(StageCtrl->FChildNumber, 0x0102);
  Receive(Sub(65) + Le32(Kid->Id) + GB("小明"));
  EXPECT_EQ(Kid->Name.Text(), GB("小明"));
}

TEST_F(ChildMessages, TheSkillListAnswerOpensPageTwoUnlessAChildMenuIsOpen) {
  std::string skills = Sub(73) + std::string("\x01\x05\x10\x00\x00\x00", 6) + std::string(18, '\0');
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
  EXPECT_EQ(Dorv_Form->FTitle, GB("育婴中心"));
  Dorv_Form->CloseList();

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
  EXPECT_EQ(Dorv_Form->FLines, (std::vector<std::string>{"Big", "Tall"}));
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

  ServerListWindow = nullptr;
  Dorv_Form.reset();
}
