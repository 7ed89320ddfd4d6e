/*
 * Presses rows of the menus and the market at screen points and checks the request bytes, notices
 * and windows that follow. Market lists and changes go through the stage's dispatch as message
 * bodies, so parsing is covered together with the window. Sent and Notices hand over what has
 * gathered since their last call, which is why some tests call Sent just to drop earlier requests.
 * A request starts with 9C, followed by its sub-code in hexadecimal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/harbour_fixture.h"
#include "testkit/ship_files.h"
#include "testkit/shipyard_bodies.h"
#include "testkit/wire_frames.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

class ShipyardMenu : public HarbourFixture {
protected:
  // OpenShipyardMenu ignores the call while a window is open, so a test must have closed the last
  // menu to get the kind it asks for. The reference holds only until that window closes.
  TDorv_MainSelForm& Menu(uint8_t Kind, uint8_t SubKind) {
    OpenShipyardMenu(Kind, SubKind);
    return *Dorv_MainSelForm;
  }
  // A press on row Row of a menu of kind 1 or 2.
  void ClickRow(int32_t Row) {
    const TDorv_MainSelForm& m = *Dorv_MainSelForm;
    // 140 lies inside the pressable strip from 135 to 223, and 4 pixels down lies inside the
    // 16-pixel row.
    Click(m.FLeft + 140, m.FTop + m.RowTop(Row) + 4);
  }
  // Sub-code 68 opens the market with its list; the tests below use 69 to add a ship and 6A to
  // remove one.
  void Market(const std::string& Records) { StageCtrl->Dispatch(186, Hex("68") + Records); }
  // A press on the market's shown row Row.
  void ClickMarketRow(int32_t Row) { Click(280 + 60, 15 + 100 + 21 * Row + 4); }
};

TEST_F(ShipyardMenu, RowsLieAtTheirSubKindsSpacing) {
  struct Case {
    uint8_t Kind, SubKind;
    std::vector<int32_t> Offsets;
  } cases[] = {{2, 5, {135, 173, 211, 249, 287}}, {2, 4, {135, 230}}, {1, 2, {135, 198, 261}}};
  for (const Case& c : cases) {
    TDorv_MainSelForm& m = Menu(c.Kind, c.SubKind);
    EXPECT_EQ(m.FRows.size(), c.Offsets.size());
    for (size_t i = 0; i < c.Offsets.size(); ++i) {
      // The window stands at 280, 45. The four edges of a row are probed: x 135 and 223 and the
      // first and sixteenth pixel line hit, while one pixel further out on any side gives -1.
      EXPECT_EQ(m.RowAt(280 + 135, 45 + c.Offsets[i]), int32_t(i)) << int(c.SubKind);
      EXPECT_EQ(m.RowAt(280 + 223, 45 + c.Offsets[i] + 15), int32_t(i)) << int(c.SubKind);
      EXPECT_EQ(m.RowAt(280 + 134, 45 + c.Offsets[i]), -1);
      EXPECT_EQ(m.RowAt(280 + 224, 45 + c.Offsets[i]), -1);
      EXPECT_EQ(m.RowAt(280 + 135, 45 + c.Offsets[i] - 1), -1);
      EXPECT_EQ(m.RowAt(280 + 135, 45 + c.Offsets[i] + 16), -1);
    }
    // Without this the next case would get the old window back.
    m.Close();
  }
}

TEST_F(ShipyardMenu, TheShipyardRowsCloseTheMenuAndAsk) {
  Menu(1, 2);
  ClickRow(1);
  EXPECT_EQ(Sent(), Strings{Hex("9C 09")});
  EXPECT_FALSE(Dorv_MainSelForm);
  Menu(1, 2);
  ClickRow(2);
  // 16 is sub-code 22 in hexadecimal.
  EXPECT_EQ(Sent(), Strings{Hex("9C 16")});
  Menu(1, 2);
  ClickRow(0);
  EXPECT_FALSE(Dorv_MainSelForm);
  ASSERT_TRUE(DoNewBoat);
  EXPECT_EQ(Modal(), DoNewBoat.get());
  // The new-ship row opens its window without asking the server.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ShipyardMenu, TakingAShipOutIsRefusedForThePetFirstAndClosesEitherWay) {
  OwnRole->FCurPet = 1;
  // Pet and mercenary are both set, so the notice shows which check comes first. Clearing the pet
  // then brings up the mercenary's refusal.
  OwnRole->FCurMercenary = 2;
  Menu(2, 3);
  ClickRow(0);
  EXPECT_EQ(Notices(), Strings{GB("宠物不能带上船")});
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Dorv_MainSelForm);
  OwnRole->FCurPet = 0;
  Menu(2, 3);
  ClickRow(0);
  EXPECT_EQ(Notices(), Strings{GB("佣兵不能带上船")});
  OwnRole->FCurMercenary = 0;
  // Sub-kind 5 has the same first row as sub-kind 3 and must act alike.
  Menu(2, 5);
  ClickRow(0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Sent(), Strings{Hex("9C 0B")});
}

TEST_F(ShipyardMenu, BuyingAShipNeedsMoneyAndFishingThenAsksTheName) {
  // One coin below the price, and further down one fishing level below the needed 5, to test both
  // limits at their edge.
  OwnRole->FMoney = 199999;
  SetFishing(5);
  Menu(2, 3);
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("钱不够")});
  EXPECT_TRUE(Dorv_MainSelForm);
  OwnRole->FMoney = 200000;
  SetFishing(4);
  // Pressed again without reopening, because a refusal leaves the menu standing.
  ClickRow(1);
  EXPECT_EQ(Notices(), Strings{GB("捕鱼技能不足")});
  SetFishing(5);
  ClickRow(1);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Modal(), TextInputForm.get());
  ASSERT_TRUE(Dorv_MainSelForm) << "the menu stays open while the name is asked";
  // An empty name closes the menu silently.
  AnswerInput("");
  EXPECT_FALSE(Dorv_MainSelForm);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Notices().empty());

  Menu(2, 3);
  ClickRow(1);
  AnswerInput("A B");  // no blanks in names
  EXPECT_EQ(Notices(), Strings{GB("请输入适当的文字")});
  EXPECT_FALSE(Dorv_MainSelForm);
  Menu(2, 3);
  ClickRow(1);
  AnswerInput("Boat");
  // 33 is sub-code 51; the name follows as plain bytes with no length before it.
  EXPECT_EQ(Sent(), Strings{Hex("9C 33 42 6F 61 74")});
}

TEST_F(ShipyardMenu, TheHarbourServicesAndTheConsignMenu) {
  struct Case {
    uint8_t SubKind;
    int32_t Row;
    const char* Request;
  } cases[] = {{3, 2, "9C 1B"}, {3, 3, "9C 18"}, {5, 3, "9C 18"}, {4, 0, "9C 18"}, {4, 1, "9C 16"}};
  for (const Case& c : cases) {
    Menu(2, c.SubKind);
    ClickRow(c.Row);
    EXPECT_EQ(Sent(), Strings{Hex(c.Request)}) << int(c.SubKind) << " " << c.Row;
    EXPECT_FALSE(Dorv_MainSelForm);
  }
  // On board, the supply of sub-kind 4 opens the own ship's supply.
  CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
  Menu(2, 4);
  ClickRow(0);
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(SeaSupply);
  EXPECT_EQ(SeaSupply->FMode, 4);
  // The consign row closes the menu and shows the consign choice.
  Menu(2, 5);
  ClickRow(4);
  EXPECT_FALSE(Dorv_MainSelForm);
  EXPECT_TRUE(List.Shown);
  EXPECT_EQ(List.Rows.size(), 2u);
}

TEST_F(ShipyardMenu, TheMarketListsAddsRemovesAndLeaves) {
  // A market without ships still opens and becomes modal.
  Market("");
  ASSERT_TRUE(Dorv_MainSelForm);
  EXPECT_TRUE(Dorv_MainSelForm->FRows.empty());
  EXPECT_EQ(Modal(), Dorv_MainSelForm.get());
  Dorv_MainSelForm->Close();
  // 45 is sub-code 69, sent as the market closes.
  EXPECT_EQ(Sent(), Strings{Hex("9C 45")});

  // A name over 16 bytes is not cut in the row.
  Market(ShipMarketRecord(7, 1, 12000, "Swift") + ShipMarketRecord(9, 6, 900000, "AVeryLongShipName1"));
  TDorv_MainSelForm& m = *Dorv_MainSelForm;
  ASSERT_EQ(m.FRows.size(), 2u);
  // The name fills 16 bytes with two blanks after it. The kind name takes 4 of its 10 bytes and
  // the price 5 of its 10, which leaves 6 + 5 = 11 blanks between them.
  EXPECT_EQ(m.FRows[0], "Swift             " + GB("小艇") + "           12000");
  EXPECT_EQ(m.FRows[1].substr(0, 20), "AVeryLongShipName1  ");
  EXPECT_EQ(m.FNameLengths, (std::vector<int32_t>{5, 18}));
  StageCtrl->Dispatch(186, Hex("69") + ShipMarketRecord(3, 2, 500, "Gull"));
  StageCtrl->Dispatch(186, Hex("6A 63"));  // no ship 99
  EXPECT_EQ(m.FIds, (std::vector<int32_t>{7, 9, 3}));
  StageCtrl->Dispatch(186, Hex("6A 09"));
  // Removing the middle ship must take the same place out of every list, as the prices and name
  // lengths below confirm.
  EXPECT_EQ(m.FIds, (std::vector<int32_t>{7, 3}));
  EXPECT_EQ(m.FPrices, (std::vector<int32_t>{12000, 500}));
  EXPECT_EQ(m.FNameLengths, (std::vector<int32_t>{5, 4}));
  // A press on a row asks for the ship's parts and keeps the list.
  ClickMarketRow(1);
  // Ship 3 moved up to row 1 when ship 9 left, so the press must send id 3 with sub-code 68.
  EXPECT_EQ(Sent(), Strings{Hex("9C 44 03")});
  EXPECT_EQ(m.FSelected, 1);
  EXPECT_EQ(m.FChosenName, "Gull");
  EXPECT_TRUE(Dorv_MainSelForm);
}

TEST_F(ShipyardMenu, BadMarketRecordsEndTheListKeepingTheRowsBefore) {
  // A good record placed behind a bad one: were the bad one merely skipped, id 3 would show up in
  // the list.
  const std::string next = ShipMarketRecord(3, 1, 10, "C");
  for (const std::string& bad : {ShipMarketRecord(2, 9, 10, "X") + next, ShipMarketRecord(2, 0, 10, "X") + next,
                                 ShipMarketRecord(2, 1, -1, "X") + next, ShipMarketRecord(2, 1, 10, "XYZ").substr(0, 8)}) {
    // The bad records have a kind above 8, a kind below 1, a negative price, and a name cut to one
    // of its three bytes.
    Market(ShipMarketRecord(1, 1, 10, "A") + bad);
    ASSERT_TRUE(Dorv_MainSelForm);
    EXPECT_EQ(Dorv_MainSelForm->FIds, std::vector<int32_t>{1});
    EXPECT_EQ(Modal(), Dorv_MainSelForm.get());
    Dorv_MainSelForm->Close();
    Sent();
  }
}

TEST_F(ShipyardMenu, TheNewNameIsCheckedAgainstTheChangedMarketAndCutTo16) {
  Market(ShipMarketRecord(7, 1, 12000, "Swift") + ShipMarketRecord(9, 2, 500, "Gull"));
  TDorv_MainSelForm& m = *Dorv_MainSelForm;
  ClickMarketRow(1);
  Sent();
  ASSERT_TRUE(m.ChosenRowUnchanged());
  m.NewNameAnswer(true, "ABCDEFGHIJKLMNOPQRS");
  // Sub-code 67, ship 9, an old name of 4 bytes, then the first 16 of the 19 letters given.
  EXPECT_EQ(Sent(), Strings{Hex("9C 43 09 04") + "Gull" + "ABCDEFGHIJKLMNOP"});
  EXPECT_EQ(Modal(), &m);
  m.NewNameAnswer(true, "   ");
  EXPECT_TRUE(Sent().empty());
  m.NewNameAnswer(false, "");
  EXPECT_EQ(List.FRetakes, 1);

  // The chosen row goes and another ship takes its place; then the last
  // row goes too, leaving the chosen index outside the rows.
  StageCtrl->Dispatch(186, Hex("6A 09"));
  // The newcomer has the same name and lands in the same row, so only its id tells it from the
  // chosen ship.
  StageCtrl->Dispatch(186, Hex("69") + ShipMarketRecord(4, 2, 500, "Gull"));
  EXPECT_FALSE(m.ChosenRowUnchanged());
  StageCtrl->Dispatch(186, Hex("6A 04"));
  EXPECT_FALSE(m.ChosenRowUnchanged());
  m.NewNameAnswer(true, "Boat");
  EXPECT_EQ(Notices(), Strings{GB("船已售出")});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ShipyardMenu, PartNamesComeFromThePartTableReadNoFurtherThanItsBytes) {
  // Both parts carry code 20, so the lookup shows that the first one in the table wins.
  TShipItemRecord a, b;
  a.Code = 20;
  a.Name = GB("长炮");
  b.Code = 20;
  b.Name = GB("后炮");
  // The file claims a thousand records and holds two.
  Files::ForceDirectories(DataFolder + "dat");
  Files::WriteAllAtomic(DataFolder + "dat\\ShipItem.dat", ShipItemFileBytes({a, b}, 1000));
  // Opening the market loads the part table, so the file has to be written before this.
  Market("");
  TDorv_MainSelForm& m = *Dorv_MainSelForm;
  EXPECT_EQ(m.FShipItems.size(), 2u);
  EXPECT_EQ(m.LookupShipItemName(20), GB("长炮"));
  EXPECT_EQ(m.LookupShipItemName(21), "");
}

}  // namespace
