/*
 * Drives the order window with simulated clicks, mouse moves, frames and name answers, and checks
 * the notices, the bytes sent and the kind shown or chosen. The fixture opens a fresh window for
 * each test. A test sets money, items and levels before it clicks, because the requirements are
 * tested inside the click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/harbour_fixture.h"
#include "testkit/wire_frames.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

class NewShipOrder : public HarbourFixture {
protected:
  void SetUp() override {
    // The base goes first, since the lines below use MenuHandler.
    HarbourFixture::SetUp();
    DoNewBoat = std::make_unique<TDorv_DoNewBoat>(1);
    MenuHandler->AddForm(DoNewBoat.get());
    DoNewBoat->Open();
  }
  TDorv_DoNewBoat& W() { return *DoNewBoat; }
  // The middle of kind Kind's row.
  void ClickKind(int32_t Kind) {
    const size_t i = size_t(Kind - 1);
    // 90 and 26 repeat the row top and spacing set in Open, and 4 lands inside the row: kind 3 is
    // clicked at 90 + 52 + 4 = 146 below the window's top.
    Click(W().FLeft + W().FRowLeft[i] + 4, W().FTop + 90 + 26 * (Kind - 1) + 4);
  }
};

TEST_F(NewShipOrder, TheSmallestBoatPassesWithExactlyWhatItTakes) {
  OwnRole->FMoney = 50000;
  GiveItems(44155, 10);
  SetFishing(20);
  ClickKind(1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Modal(), TextInputForm.get());
  AnswerInput("Boat");
  EXPECT_EQ(Sent(), Strings{Hex("9C 01 01 42 6F 61 74")});
  EXPECT_EQ(CommandForm->FPendingValue, 1);
  EXPECT_FALSE(DoNewBoat);
  EXPECT_TRUE(BuildShip);
}

TEST_F(NewShipOrder, TheFirstLackIsTold) {
  // Each case is one short in a single value and exact in the others, which pins both the limit
  // and the notice.
  struct Case {
    uint32_t Money;
    uint8_t Fishing, Craft;
    const char* Notice;
  } cases[] = {
      {149999, 40, 10, "钱不够"},
      {150000, 39, 10, "捕鱼技能等级不足"},
      {150000, 40, 9, "工匠技能等级不足"},
  };
  // Given once, as a refused order uses nothing up.
  GiveItems(44153, 20);
  GiveItems(44152, 10);
  GiveItems(44019, 20);
  for (const Case& c : cases) {
    OwnRole->FMoney = c.Money;
    OwnRole->FLifeSkills[CraftSkill].Level = c.Craft;
    SetFishing(c.Fishing);
    ClickKind(3);
    EXPECT_EQ(Notices(), Strings{GB(c.Notice)}) << c.Notice;
    EXPECT_EQ(W().FChosen, -1);
  }
}

TEST_F(NewShipOrder, AMissingMaterialIsNamed) {
  OwnRole->FMoney = 150000;
  GiveItems(44153, 20);
  GiveItems(44152, 10);
  // One short of the 20 that kind 3 takes.
  GiveItems(44019, 19);
  SetFishing(40);
  OwnRole->FLifeSkills[CraftSkill].Level = 10;
  ClickKind(3);
  EXPECT_EQ(Notices(), Strings{W().FMatters[3].Material3Name + GB("数量不够")});
}

TEST_F(NewShipOrder, ThePanelFollowsTheMouseUntilAKindIsChosen) {
  H.Move(10, 10);
  // FShown follows the mouse in the frame, not in the move.
  H.Frame();
  EXPECT_EQ(W().FShown, -1);
  H.Move(W().FLeft + W().FRowLeft[1] + 4, W().FTop + 90 + 26 + 4);
  H.Frame();
  EXPECT_EQ(W().FShown, 2);
  H.Move(10, 10);
  H.Frame();
  EXPECT_EQ(W().FShown, -1);
}

TEST_F(NewShipOrder, ARefusedNameKeepsTheKindAndCancelClearsIt) {
  OwnRole->FMoney = 800000;
  GiveItems(44151, 40);
  GiveItems(44169, 20);
  GiveItems(44016, 30);
  SetFishing(70);
  OwnRole->FLifeSkills[CraftSkill].Level = 40;
  ClickKind(6);
  AnswerInput("A B");  // no blanks in names
  EXPECT_EQ(Notices(), Strings{GB("请输入适当的文字")});
  H.Move(10, 10);
  H.Frame();
  EXPECT_EQ(W().FChosen, 6);
  EXPECT_EQ(W().FShown, 6) << "the panel stays on the chosen kind";
  // An empty name sends nothing and keeps the order open.
  W().NameAnswer(true, "");
  EXPECT_TRUE(Sent().empty());

  // A click on another kind tests that kind, not the one shown before.
  ClickKind(1);
  // Money and fishing level suffice for kind 1, but item 44155 was not given.
  EXPECT_EQ(Notices(), Strings{W().FMatters[1].Material1Name + GB("数量不够")});
  ClickKind(6);
  AnswerInput("Junk");
  EXPECT_EQ(Sent(), Strings{Hex("9C 01 06") + "Junk"});

  // The order sent above closed the window, so the cancel needs a new one.
  DoNewBoat = std::make_unique<TDorv_DoNewBoat>(1);
  MenuHandler->AddForm(DoNewBoat.get());
  DoNewBoat->Open();
  ClickKind(6);
  AnswerInput("", false);
  EXPECT_EQ(W().FChosen, -1);
  EXPECT_EQ(Modal(), DoNewBoat.get());
}

}  // namespace
