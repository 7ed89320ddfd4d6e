// The role choice windows and the spoils shop, opened as the map scripts,
// the bride contest's NPC and the contest messages open them, pressed where
// the player presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "shell/tables/role_tables.h"
#include "contests/service_windows.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Drives the role windows the way a player does and checks the two things that leave them, the
// packets sent and the notices shown. A test opens a window by a command, a service or directly,
// and the window then lives in a global slot that is empty once it has closed. Presses go through
// MenuHandler, which needs a painted frame to know what is under the mouse, while OK, Cancel and
// Buy are pressed on the button objects themselves. Sent() and TakeNotices() hand over what has
// gathered and empty it, so a bare call discards earlier traffic before the step under test.
constexpr int32_t UpArrowX = 650, UpArrowY = 150, DownArrowY = 390;

class RoleChoice : public ServiceFixture {
protected:
  // The clock starts at a fixed value so that time limits can be tested by setting TickClock; the
  // closing Sent() drops whatever the setup sent.
  RoleChoice() {
    TickClock = 100000;
    GameSet = std::make_unique<Twb_GameSet>();
    Sent();
  }
  // The windows sit in global slots that outlive the fixture, so each is emptied here or the next
  // test would start with one still open.
  ~RoleChoice() override {
    GameSet.reset();
    EminentFight_SelectNpc.reset();
    Zov_SelectNpcRole.reset();
    Zov_FamousSelNpc.reset();
    Zov_Famous_BuyItem.reset();
  }
  // A press at a screen point as the window manager hands it on: the frame
  // finds what lies under the mouse, then the press goes there.
  void Press(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    Frame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  void Frame() {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    // Windows given up for disposal are freed at this flush, which is why tests run a Frame before
    // checking that a slot is empty.
    MenuHandler->FlushQueues();
  }
  // The middle of row r (1-9) of a role window's page.
  static std::pair<int32_t, int32_t> Row(const TRoleChoiceForm& Window, int32_t R) {
    // Rows are 25 pixels apart and the 8 moves the point inside the row: row 1 is pressed at FTop
    // + 113, row 9 at FTop + 313.
    return {Window.FLeft + 84, Window.FTop + 80 + 25 * R + 8};
  }
  void PressRow(const TRoleChoiceForm& Window, int32_t R) {
    const auto at = Row(Window, R);
    Press(at.first, at.second);
  }
};

}  // namespace

TEST_F(RoleChoice, PageArrowsGoRoundAndOnlyRowsOfThePageCanBeChosen) {
  Command(38, 2);
  ASSERT_TRUE(EminentFight_SelectNpc);
  TEminentFight_SelectNpc& camp = *EminentFight_SelectNpc;
  EXPECT_EQ(MenuHandler->FModalForm, &camp);
  EXPECT_EQ(camp.FCamp, 2);
  Press(UpArrowX, UpArrowY);
  // The window opens on page 1, so one step up wraps to the last page: 21 roles at nine a page
  // make three.
  EXPECT_EQ(camp.FPage, 3);
  // Page 3 of the camp event holds rows 19-21: its rows 4-9 do not exist.
  for (int32_t r = 4; r <= 9; ++r) {
    PressRow(camp, r);
    EXPECT_EQ(camp.FChosen, 1) << r;
  }
  PressRow(camp, 3);
  // The role is nine for each earlier page plus the row, here 2 * 9 + 3 = 21.
  EXPECT_EQ(camp.FChosen, 21);
  Press(UpArrowX, DownArrowY);
  EXPECT_EQ(camp.FPage, 1);
  // A press past a row's name is not on the row.
  const auto at = Row(camp, 1);
  // The row's width follows its name, 16 pixels for each byte from FLeft + 80, and this point lies
  // 2 pixels beyond. A hit would have changed the choice from 21 to 1.
  Press(camp.FLeft + 80 + 16 * int32_t(camp.RoleName(1).size()) + 2, at.second);
  EXPECT_EQ(camp.FChosen, 21);

  Zov_SelectNpcRole = std::make_unique<Tzov_SelectNpcRole>();
  MenuHandler->AddForm(Zov_SelectNpcRole.get());
  Zov_SelectNpcRole->Show(0);
  Press(UpArrowX, UpArrowY);
  // The grand duel has 36 roles, so the same step up from page 1 lands on page 4.
  EXPECT_EQ(Zov_SelectNpcRole->FPage, 4);
}

TEST_F(RoleChoice, CampEventAndBrideContestSendTheirRoles) {
  Command(38, 2);
  PressRow(*EminentFight_SelectNpc, 1);
  Press(UpArrowX, DownArrowY);
  PressRow(*EminentFight_SelectNpc, 1);
  EXPECT_EQ(EminentFight_SelectNpc->FChosen, 10);
  Sent();
  EminentFight_SelectNpc->FOKButton->MouseDown(0, 0, 0);
  // Row 1 of page 2 is role 10, sent as 0A, and the 02 after it matches the camp the window was
  // opened for.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 1A 0A 02 01"});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("加入了《") + GB(EventCampNames[2]) + GB("》")});
  Frame();
  EXPECT_FALSE(EminentFight_SelectNpc);

  Service(123);
  ASSERT_TRUE(EminentFight_SelectNpc);
  // The same window class serves the bride contest, whose rows begin at role 22, so row 2 below
  // gives 23.
  EXPECT_EQ(EminentFight_SelectNpc->FChosen, 22);
  EXPECT_EQ(EminentFight_SelectNpc->FMode, 1);
  Press(UpArrowX, UpArrowY);
  EXPECT_EQ(EminentFight_SelectNpc->FPage, 1) << "the bride contest has one page";
  Sent();
  EminentFight_SelectNpc->FOKButton->MouseDown(0, 0, 0);
  // The role byte here is 29 hex, 41, although FChosen is 22: this mode does not send the row
  // number as the camp event does.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 1A 29 01 02"});
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("您扮演 ") + GB(Eminent_Fight[22].Name)});

  Service(123);
  PressRow(*EminentFight_SelectNpc, 2);
  EXPECT_EQ(EminentFight_SelectNpc->FChosen, 23);
  EminentFight_SelectNpc->FCancelButton->MouseDown(0, 0, 0);
  Frame();
  EXPECT_FALSE(EminentFight_SelectNpc);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleChoice, GrandDuelSendsEveryPressAndClosesAfterItsLimit) {
  Zov_SelectNpcRole = std::make_unique<Tzov_SelectNpcRole>();
  MenuHandler->AddForm(Zov_SelectNpcRole.get());
  Tzov_SelectNpcRole& duel = *Zov_SelectNpcRole;
  duel.Show(1);
  Press(UpArrowX, DownArrowY);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 0F 00"}) << "an arrow before any choice sends 0";
  Press(UpArrowX, UpArrowY);  // page 1
  Press(UpArrowX, UpArrowY);  // page 4: rows 28-36
  PressRow(duel, 7);
  EXPECT_EQ(duel.FChosen, 34);
  // Row 7 of page 4 is role 27 + 7 = 34. It becomes the choice but is refused with a notice, so
  // both packets come from the two arrow presses.
  EXPECT_EQ(Sent(), (std::vector<std::string>{"9B 0F 00", "9B 0F 00"})) << "the arrow presses repeat the choice";
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("个人赛不能使用此角色")});
  PressRow(duel, 1);
  // Role 28 is 1C in hex.
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 0F 1C"});

  // A slot names a role only in 1-36: a player on role 37 takes nothing.
  const auto slot = [](int32_t K, int32_t Id, int32_t Role) {
    // Each slot takes eight bytes, the character's id and then his role, both with the low byte
    // first: 2002 is stored as D2 07 00 00.
    uint8_t* at = &SceneCtrl->FBattleList1[size_t(8 * K)];
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(uint32_t(Id) >> (8 * i)), at[4 + i] = uint8_t(uint32_t(Role) >> (8 * i));
  };
  wb_Mans->AddMan(2002);
  slot(0, 2002, 37);
  slot(1, wb_Mans->MyRole->FId, 28);
  Frame();
  EXPECT_TRUE(duel.FTaken.empty()) << "role 37 is no role; the own slot takes nothing";
  // Both slots now hold role 28, but only the other player's makes it taken. The next press on it
  // gives a notice, and the one packet found afterwards is the arrow's or row's repeat of 1C.
  slot(0, 2002, 28);
  Frame();
  EXPECT_EQ(duel.FTaken, std::vector<std::string>{"28"});
  TakeNotices();
  PressRow(duel, 1);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("此角色已有人使用")});
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 0F 1C"});

  TickClock = duel.FOpenTick + 45000;
  Frame();
  EXPECT_TRUE(Zov_SelectNpcRole) << "at 45 s the window shows 00 and stays";
  // The window outlasts the 45th second and goes in the 46th, so the two checks hold the limit
  // from both sides.
  TickClock = duel.FOpenTick + 46000;
  Frame();
  EXPECT_FALSE(Zov_SelectNpcRole);
  EXPECT_EQ(Sent(), std::vector<std::string>{"9B 13"});
}

TEST_F(RoleChoice, SectBattleRolesCostSpoils) {
  Command(37, 3);
  ASSERT_TRUE(Zov_FamousSelNpc);
  Tzov_FamousSelNpc& shop = *Zov_FamousSelNpc;
  Press(UpArrowX, UpArrowY);
  PressRow(shop, 2);
  ASSERT_EQ(shop.FChosen, 20);
  // One short of the price must be refused and leave the window open; the exact price further down
  // must be enough.
  OwnRole->FSpoils = Famous_NpcMartial[20].Price - 1;
  Sent();
  shop.FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("战利金金额不足")});
  EXPECT_TRUE(Sent().empty());
  Frame();
  ASSERT_TRUE(Zov_FamousSelNpc);
  OwnRole->FSpoils = Famous_NpcMartial[20].Price;
  // No MouseUp followed the first press, so the test puts the button's state back itself before
  // pressing again.
  shop.FOKButton->FState = 0;
  shop.FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 1C 02 A3 E2"});
  Frame();
  EXPECT_FALSE(Zov_FamousSelNpc);
}

TEST_F(RoleChoice, SpoilsShopBuysWhatTheSpoilsPayFor) {
  Give(28202, 0);
  Command(37, 2);
  ASSERT_TRUE(Zov_Famous_BuyItem);
  Tzov_Famous_BuyItem& shop = *Zov_Famous_BuyItem;
  shop.FBuyButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(Sent().empty()) << "nothing is chosen yet";
  // Row 6 is the second of the right column; its box starts at its name.
  shop.FItemNames[5] = "abcdefghijkl";
  Press(shop.FLeft + 270, shop.FTop + 53 + 35 * 2 + 4);
  ASSERT_EQ(shop.FSelected, 6);
  Press(shop.FLeft + 5, shop.FTop + 5);
  EXPECT_EQ(shop.FSelected, 6) << "a press elsewhere keeps the choice";

  // The item costs 300, so 299 and 300 test both sides of the price.
  OwnRole->FSpoils = 299;
  shop.FBuyButton->FState = 0;
  shop.FBuyButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("战利金金额不足")});
  Frame();
  ASSERT_TRUE(Zov_Famous_BuyItem);
  OwnRole->FSpoils = 300;
  shop.FBuyButton->FState = 0;
  shop.FBuyButton->MouseDown(0, 0, 0);
  // The last two bytes are the item id, low byte first: 28202 is 6E2A in hex.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 1C 03 2A 6E"});
  bool onBar = false;
  for (const auto& page : GameSet->FShortcutPages)
    for (const auto& entry : page) onBar = onBar || entry.ItemId == 28202;
  EXPECT_TRUE(onBar) << "the item goes on the bar before the server answers";
  Frame();
  EXPECT_FALSE(Zov_Famous_BuyItem);
}
