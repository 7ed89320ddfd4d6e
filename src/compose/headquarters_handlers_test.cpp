// Message 180 (the bids, the layout result, the zone's buildings) and the
// two headquarters list windows: the bidding list and the war news of
// message 173 sub-code 10.
#include <gtest/gtest.h>
#include <memory>

#include <string>
#include <tuple>
#include <vector>

#include "housing/KDraw.h"
#include "housing/hq_windows.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "scene/wb_scene.h"
#include "social/org/headquarters_handlers.h"
#include "social/org/headquarters_news.h"
#include "testkit/chat_window.h"
#include "testkit/headquarters_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "trade/bank.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

using namespace HeadquartersBodies;

// The own character 1 in organisation 5 ("Five"); organisation 6 is "Six".
class HeadquartersMessages : public ::testing::Test {
protected:
  // The global managers are made before anything is written into them: the two organisation names
  // go in through OrgManager, so that part must stay after its creation.
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MakeChatWindow();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(1);
    PlayerRecord(1).FOrgId = 5;
    OrgManager->GetOrg(OrgManager->Add(5))->FName = "Five";
    OrgManager->GetOrg(OrgManager->Add(6))->FName = "Six";
  }
  // The two windows are freed first, while MenuHandler still exists, because it may have them
  // registered; the managers then go in the reverse of the order in which SetUp made them.
  void TearDown() override {
    Dorv_OrgCompetePrice.reset();
    Dorv_OrgsNews.reset();
    OwnRole.reset();
    PlayerManager.reset();
    OrgManager.reset();
    MenuHandler.reset();
    StageCtrl.reset();
    FreeChatWindow();
  }
  // Dispatches one message and then flushes the menu queues, so window changes that a handler only
  // queued have taken effect before a case checks them.
  void Receive(uint8_t Code, const std::string& Body) {
    Table.Dispatch(*StageCtrl, Code, Body);
    MenuHandler->FlushQueues();
  }
  // Gives an empty string when nothing is queued, since back() on an empty container is undefined;
  // a missing notice then shows up as a failed comparison.
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  ReceiveTable Table;
};

TEST_F(HeadquartersMessages, BidListOpensOnceAndKeepsItsRows) {
  // The three sums cover positive, negative and zero; all are listed as sent, and each name gets
  // its row number counted from 1, so the first row reads "1_Five".
  Receive(180, BidList(3, {{"Five", 1500}, {"Six", -20}, {"Zero", 0}}));
  ASSERT_TRUE(Dorv_OrgCompetePrice);
  EXPECT_TRUE(MenuHandler->IsRegistered(Dorv_OrgCompetePrice.get()));
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_OrgCompetePrice.get());
  EXPECT_EQ(Dorv_OrgCompetePrice->FTitle, GB("「") + HeadquartersName(3) + GB("」竞标情况"));
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn1, (std::vector<std::string>{"1_Five", "2_Six", "3_Zero"}));
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn2, (std::vector<std::string>{"1500", "-20", "0"}));

  // The address alone would not prove that the window was kept, as a new one could be allocated in
  // the same place. The row count settles it: the second list has one bid, yet three rows remain.
  const TDorv_OrgCompetePrice* open = Dorv_OrgCompetePrice.get();
  Receive(180, BidList(4, {{"Other", 1}}));
  EXPECT_EQ(Dorv_OrgCompetePrice.get(), open);
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn1.size(), 3u);

  Dorv_OrgCompetePrice->FCloseButton->OnClick(0);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_OrgCompetePrice);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

TEST_F(HeadquartersMessages, BidListEndsAtACutRecordAndFillsNothingForABadIndex) {
  std::string cut = BidList(2, {{"Five", 7}, {"Six", 9}});
  // Three bytes less leave the second record incomplete while the first stays whole, so reading
  // stops after "Five".
  cut.resize(cut.size() - 3);
  Receive(180, cut);
  ASSERT_TRUE(Dorv_OrgCompetePrice);
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn1, std::vector<std::string>{"1_Five"});
  // Freed by hand, because a window that is still open would ignore the next bid list and keep its
  // row.
  Dorv_OrgCompetePrice.reset();

  // Headquarters 9 lies outside the named range 1 to 8. The window object is still made, but it
  // gets no rows and does not become the modal form.
  Receive(180, BidList(9, {{"Five", 7}}));
  ASSERT_TRUE(Dorv_OrgCompetePrice);
  EXPECT_TRUE(Dorv_OrgCompetePrice->FColumn1.empty());
  EXPECT_NE(MenuHandler->FModalForm, Dorv_OrgCompetePrice.get());
}

// Only 1-12 carry anything: a bid list under another sub-code opens nothing.
TEST_F(HeadquartersMessages, SubCodesOutsideOneToTwelveAreDropped) {
  for (uint8_t sub : {0, 13, 255}) {
    EXPECT_EQ(Table.Below(180)->Entry(sub).Name, "Ignored") << int(sub);
    std::string body = BidList(3, {{"Five", 1500}});
    // The first byte of the body is the sub-code. Changing only that byte leaves a well-formed bid
    // list behind it, so nothing but the sub-code can be why no window opens.
    body[0] = char(sub);
    Receive(180, body);
  }
  EXPECT_FALSE(Dorv_OrgCompetePrice);
  EXPECT_TRUE(QueuedNotices().empty());
}

TEST_F(HeadquartersMessages, BidResultsAndOvertakenBidsAreNoticed) {
  const std::string name = HeadquartersName(3);
  Receive(180, BidResult(3, 0, 1500));
  EXPECT_EQ(LastNotice(), GB("竞标「") + name + GB("」失败，目前最高标价：1500"));
  Receive(180, BidResult(3, 1, -2));
  EXPECT_EQ(LastNotice(), GB("竞标「") + name + GB("」成功，目前最高标价：-2"));
  // Five thousand million does not fit in 32 bits, so this fails if the refunded sum is narrowed
  // anywhere between the message and the text.
  Receive(180, BidOvertaken(3, 5000000000LL));
  EXPECT_EQ(LastNotice(), GB("组织竞标「") + name + GB("」被取代，退回标价钱：5000000000"));
  const size_t notices = QueuedNotices().size();
  // Numbers 0 and 9 have no headquarters name, and then no notice is queued. The count is compared
  // because the text of the last notice would not reveal an extra one further back.
  Receive(180, BidResult(0, 1, 1));
  Receive(180, BidOvertaken(9, 1));
  EXPECT_EQ(QueuedNotices().size(), notices);
}

TEST(HeadquartersNames, NumbersOutsideOneToEightHaveNoName) {
  for (int32_t n : {0, 9, -1}) EXPECT_EQ(HeadquartersName(n), "") << n;
  for (int32_t n = 1; n <= 8; ++n) EXPECT_FALSE(HeadquartersName(n).empty()) << n;
  EXPECT_NE(HeadquartersName(1), HeadquartersName(8));
}

TEST_F(HeadquartersMessages, LayoutResultNoticesAndAsksAgainOnRefusal) {
  Receive(180, LayoutResult(1));
  EXPECT_EQ(LastNotice(), GB("布置总坛成功"));
  const size_t notices = QueuedNotices().size();
  // Code 2 is the refusal. It queues two notices in a fixed order: the failure at index notices,
  // then the answer to the repeated request, which is therefore the last one.
  Receive(180, LayoutResult(2));
  // The arranging is asked again; off the headquarters maps that is a notice.
  ASSERT_EQ(QueuedNotices().size(), notices + 2);
  EXPECT_EQ(QueuedNotices()[notices].Text, GB("布置总坛失败"));
  EXPECT_EQ(LastNotice(), GB("在总坛内才能布置"));
  Receive(180, std::string{char(12)});
  EXPECT_EQ(LastNotice(), GB("您已经成功提出"));
}

TEST_F(HeadquartersMessages, ZoneBuildingsArePlacedAfreshAndACutRecordIsDropped) {
  // A headquarters of its own: one an earlier case left (in another zone,
  // with that zone's fixed buildings) is not this one's.
  HqBuildings.reset();
  HqLayout = std::make_unique<TMirt_KDraw>();
  // The two bytes added at the end start another record but are too few to complete it.
  Receive(180, ZoneBuildings({{93, 3, 4}, {12, 5, 6}}) + std::string{char(7), char(1)});
  std::vector<std::tuple<int, int, int>> placed;
  // The message's buildings in its order; the zone's fixed banners follow,
  // and the cut record is nowhere.
  for (const BuildingRecord& r : HqBuildings->Zone())
    if (r.Kind != 0 && r.Kind != 42) placed.emplace_back(r.Kind, r.CellX, r.CellY);
  EXPECT_EQ(placed, (std::vector<std::tuple<int, int, int>>{{93, 3, 4}, {12, 5, 6}}));
  // TearDown of the fixture does not free these two globals, so the case does it itself to keep
  // its zone out of later cases.
  HqLayout.reset();
  HqBuildings.reset();
}

TEST(WarEndTime, GameTimeInKeReadsAsMonthDayDoubleHourAndKe) {
  // Zero gives an empty text rather than the first day of the year.
  EXPECT_EQ(TDorv_OrgsNews::FormatWarEnd(0), "");
  // A day has 96 ke, a double hour 8 and a month 2880, which is 30 days. The sum is 9066: three
  // full months give month 4, four full days give day 5, five full double hours give the sixth, 巳,
  // and 2 ke remain.
  EXPECT_EQ(TDorv_OrgsNews::FormatWarEnd(2880 * 3 + 96 * 4 + 8 * 5 + 2), GB("4月5日巳时2刻"));
  // 34560 is twelve months, so the year drops out and 95 is left: 11 x 8 + 7, the twelfth double
  // hour and ke 7 of the first day.
  EXPECT_EQ(TDorv_OrgsNews::FormatWarEnd(34560 + 95), GB("1月1日亥时7刻"));
  // A negative count wraps downwards: one ke before the year's start.
  EXPECT_EQ(TDorv_OrgsNews::FormatWarEnd(-1), GB("12月30日亥时7刻"));
}

TEST_F(HeadquartersMessages, NewsWithoutAWarListsTheAllies) {
  // The second ally slot is empty and must be skipped without leaving a blank row, so four slots
  // give three rows. With no name in A there is no war row, although B is filled.
  Receive(173, WarNews(NewsRecord({"Ally1", "", "Ally2", "Ally3"}, "", "Six", "", 0)));
  ASSERT_TRUE(Dorv_OrgsNews);
  EXPECT_EQ(Dorv_OrgsNews->FColumn1, (std::vector<std::string>{"Ally1", "Ally2", "Ally3"}));
  EXPECT_EQ(Dorv_OrgsNews->FColumn2, std::vector<std::string>(3, GB("挡幅")));
  EXPECT_EQ(Dorv_OrgsNews->FRowCount, 3);
  EXPECT_EQ(Dorv_OrgsNews->FVisibleRows, 3);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_OrgsNews.get());
}

TEST_F(HeadquartersMessages, NewsRowsOfEachSide) {
  // A declares war on B, and B asks C for help. Column1 and Column2 are the expected first row; an
  // empty Column1 stands for no row at all.
  struct Case {
    const char* A;
    const char* B;
    const char* C;
    std::string Column1, Column2;
  };
  // The end time sent in these cases is 0, which formats to nothing, so each war text ends right
  // after this label.
  const std::string z = GB("，战争结束时间：");
  // The own organisation "Five" appears as attacker, as defender and as the one asked for help,
  // and the wording changes with its place. In the last case it takes no part, so the war is not
  // listed.
  const Case cases[] = {
      {"Five", "Six", "", "Six(" + GB("被宣战") + ")", GB("本组织向") + "Six" + GB("宣战") + z},
      {"Five", "Six", "Help", "Six(" + GB("被宣战") + ")",
       GB("本组织向") + "Six" + GB("宣战") + "_" + GB("而") + "Six" + GB("向") + "Help" + GB("求援") + z},
      {"Six", "Five", "Help", "Six(" + GB("宣战") + ")",
       "Six" + GB("向我方宣战") + "_" + GB("本组织向") + "Help" + GB("求援") + z},
      {"Six", "Help", "Five", "Six(" + GB("求援") + ")",
       "Six" + GB("向") + "Help" + GB("宣战") + "_" + "Help" + GB("向我方求援") + z},
      {"Six", "Help", "", "", ""},
  };
  for (const Case& c : cases) {
    Receive(173, WarNews(NewsRecord({}, c.A, c.B, c.C, 0)));
    ASSERT_TRUE(Dorv_OrgsNews);
    // Taken anew in each pass: a news message frees the open window and makes another, so a
    // reference kept from the pass before would dangle.
    const std::vector<std::string>& col1 = Dorv_OrgsNews->FColumn1;
    if (c.Column1.empty()) {
      EXPECT_TRUE(col1.empty()) << c.A;
      continue;
    }
    ASSERT_FALSE(col1.empty()) << c.A << c.B << c.C;
    EXPECT_EQ(col1[0], c.Column1);
    EXPECT_EQ(Dorv_OrgsNews->FColumn2[0], c.Column2);
  }
}

TEST_F(HeadquartersMessages, ALongWarRowIsFollowedByBlankRowsBeforeTheAllies) {
  // B is the own organisation, A 4 bytes: column 2 is 30 bytes (240 pixels).
  Receive(173, WarNews(NewsRecord({"Ally1"}, "Abcd", "Five", "", 0)));
  ASSERT_TRUE(Dorv_OrgsNews);
  // Four bytes of name, ten for the declaration of war and sixteen for the end time label make 30,
  // at two bytes for each Chinese character.
  EXPECT_EQ(Dorv_OrgsNews->FColumn2[0].size(), 30u);
  EXPECT_EQ(Dorv_OrgsNews->FColumn1, (std::vector<std::string>{"Abcd(" + GB("宣战") + ")", "", "Ally1"}));
  // Names of 22 bytes are cut where the running text passes its caps.
  const std::string a22(22, 'a'), c22(22, 'c'), z = GB("，战争结束时间：");
  Receive(173, WarNews(NewsRecord({}, a22, "Five", c22, 2880 * 3 + 96 * 4 + 8 * 5 + 2)));
  // Column 1 is held to 21 bytes while the name and bracket are added, so one letter and the
  // opening bracket are lost. The label and closing bracket are still appended after that.
  EXPECT_EQ(Dorv_OrgsNews->FColumn1[0], std::string(21, 'a') + GB("宣战") + ")");
  // After the 22 letters the two-byte 向 no longer fits and is dropped, but the next piece is
  // added. The text then stands at 39 bytes (22 + 8 + 1 + 8), and 20 of the 22 letters of C
  // follow, up to 59.
  EXPECT_EQ(Dorv_OrgsNews->FColumn2[0], std::string(22, 'a') + GB("我方宣战") + "_" + GB("本组织向") +
                                            std::string(20, 'c') + GB("求援") + z + GB("4月5日巳时2刻"));
}

TEST_F(HeadquartersMessages, ANewNewsMessageFreesTheOpenWindowAndAShortRecordReadsZeroFilled) {
  Receive(173, WarNews(NewsRecord({"Ally1"}, "", "", "", 0)));
  ASSERT_TRUE(Dorv_OrgsNews);
  // The token expires with the window it came from. Comparing addresses would not do, as the new
  // window may be allocated where the old one was.
  const std::weak_ptr<const void> firstLife = Dorv_OrgsNews->LifeToken();
  // One window leaves and one enters, so an unchanged count shows that the freed one did not stay
  // behind in the form list.
  const int32_t forms = MenuHandler->FForms.Count();
  // Only the first ally's slot arrives.
  Receive(173, WarNews(NewsRecord({"Ally2"}, "", "", "", 0).substr(0, 21)));
  EXPECT_TRUE(firstLife.expired());
  EXPECT_EQ(MenuHandler->FForms.Count(), forms) << "the window manager lets go of the freed window";
  ASSERT_TRUE(Dorv_OrgsNews);
  EXPECT_TRUE(MenuHandler->IsRegistered(Dorv_OrgsNews.get()));
  EXPECT_EQ(Dorv_OrgsNews->FColumn1, std::vector<std::string>{"Ally2"});
}

TEST_F(HeadquartersMessages, NewsStaysEmptyWhenTheOwnOrganisationIsUnknown) {
  // Organisation 7 was never added to OrgManager. The news window is still made, but it stays
  // empty and is not modal, and its close button must work all the same.
  PlayerRecord(1).FOrgId = 7;
  Receive(173, WarNews(NewsRecord({"Ally1"}, "", "", "", 0)));
  ASSERT_TRUE(Dorv_OrgsNews);
  EXPECT_TRUE(Dorv_OrgsNews->FColumn1.empty());
  EXPECT_NE(MenuHandler->FModalForm, Dorv_OrgsNews.get());
  Dorv_OrgsNews->FCloseButton->OnClick(0);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_OrgsNews);
}

TEST_F(HeadquartersMessages, TwelveBidsScrollToTheLastRowWithOneDownPress) {
  std::vector<Bid> bids;
  for (int i = 0; i < 12; ++i) bids.push_back({"O" + std::to_string(i), i});
  Receive(180, BidList(1, bids));
  TDorv_OrgCompetePrice& list = *Dorv_OrgCompetePrice;
  // Twelve rows with eleven in view leave only two scroll positions, so a single step carries the
  // thumb over its whole track, from 100 to 305, and a second press changes nothing.
  EXPECT_EQ(list.FVisibleRows, 11);
  EXPECT_EQ(list.FThumb->FTop, 100);
  list.FDownButton->OnMouseDown();
  EXPECT_EQ(list.FTopRow, 1);
  EXPECT_EQ(list.FThumb->FTop, 305);
  list.FDownButton->OnMouseDown();
  EXPECT_EQ(list.FTopRow, 1);
  // A press on the track above the thumb goes up a row; a press on the
  // last view row selects row 12.
  list.MouseDown(0, list.FLeft + 525, list.FTop + 200);
  EXPECT_EQ(list.FTopRow, 0);
  list.FDownButton->OnMouseDown();
  // Rows start 110 pixels below the window's top and are 20 high, so this point lies in view row
  // 10. With the top row at 1 that is index 11, the twelfth bid.
  list.MouseDown(0, list.FLeft + 100, list.FTop + 110 + 20 * 10 + 5);
  EXPECT_EQ(list.FSelected, 11);
  // This point is above the first row, and a press there keeps the selection instead of clearing
  // it.
  list.MouseDown(0, list.FLeft + 100, list.FTop + 50);
  EXPECT_EQ(list.FSelected, 11);
}

}  // namespace

// Sub-codes 5, 7 and 9-11 with the scene, the own man and the bank.
class HeadquartersZones : public HeadquartersMessages {
protected:
  // The base goes first, since it sets up the seams, handlers and managers. The man added here has
  // number 1, the same as OwnRole.
  void SetUp() override {
    HeadquartersMessages::SetUp();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
  }
  // The windows, the bank and the scene go before the base frees MenuHandler and the other
  // managers. BankPieceCount is a plain global, so it is set back to 0 by hand or it would carry
  // over into the next case.
  void TearDown() override {
    ZoneStoreForm.reset();
    ZoneWorkForm.reset();
    BoxSelectMenu.reset();
    VW_BankHandle.reset();
    BankPieceCount = 0;
    wb_Mans.reset();
    SceneCtrl.reset();
    HeadquartersMessages::TearDown();
  }
  // Returns an empty list while the form does not exist, so a storage window that failed to open
  // gives a failed comparison and not a null access.
  static std::vector<int> StoredKinds() {
    std::vector<int> kinds;
    if (ZoneStoreForm)
      for (const TMirt_ZoneStoreForm::TEntry& e : ZoneStoreForm->Entries) kinds.push_back(e.Kind);
    return kinds;
  }
};

TEST_F(HeadquartersZones, ArrangingEntersLayoutModeOnlyFromTheHeadquartersAndNamesAnotherArranger) {
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  Receive(180, LayoutStarted({{'A', 30}}));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
  // The same message that left the open map alone switches to editing here, because only the scene
  // mode differs.
  SceneCtrl->FSceneMode = TSceneMode::HqMap;
  Receive(180, LayoutStarted({{'A', 30}, {'B', 2}}));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqLayoutEditing);

  PlayerRecord(7).FName = "Tiger";
  const size_t notices = QueuedNotices().size();
  Receive(180, LayoutByOther(8));  // nobody the directory knows
  EXPECT_EQ(QueuedNotices().size(), notices);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqLayoutEditing);
  // The directory knows character 7, so the notice names him and editing falls back to the plain
  // headquarters map. The unknown 8 before did neither.
  Receive(180, LayoutByOther(7));
  EXPECT_EQ(LastNotice(), "Tiger" + GB("正在布置总坛"));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqMap);
}

TEST_F(HeadquartersZones, StorageListsTheOwnMapsMaterialsWithoutTheHiddenKindsOnHeadquartersMaps) {
  // The same four records are sent for two maps. Map 9601 lists them all, while 9606 leaves out
  // kinds 12 and 85 and keeps 95 and 96 in their order.
  const std::vector<Material> materials = {{12, 1, 2}, {95, 3, 4}, {96, 5, 6}, {85, 7, 8}};
  wb_Mans->MyRole->SetMapId(9601);
  Receive(180, ZoneStorage(9601, materials));
  EXPECT_EQ(StoredKinds(), (std::vector<int>{12, 95, 96, 85}));
  ASSERT_EQ(ZoneStoreForm->Entries.size(), 4u);
  EXPECT_EQ(ZoneStoreForm->Entries[1].Count, 3);
  EXPECT_EQ(ZoneStoreForm->Entries[1].Used, 4);
  // Another map's storage leaves the own map's as it is.
  Receive(180, ZoneStorage(9606, {{95, 9, 9}}));
  EXPECT_EQ(StoredKinds(), (std::vector<int>{12, 95, 96, 85}));
  wb_Mans->MyRole->SetMapId(9606);
  Receive(180, ZoneStorage(9606, materials));
  EXPECT_EQ(StoredKinds(), (std::vector<int>{95, 96}));
  // At most 71 entries; a cut record is dropped.
  std::string many = ZoneStorage(9606, std::vector<Material>(80, {95, 1, 1}));
  Receive(180, many + std::string{char(95), char(1)});
  EXPECT_EQ(ZoneStoreForm->Entries.size(), TMirt_ZoneStoreForm::MaxEntries);
}

TEST_F(HeadquartersZones, BoxRefusalsAndContents) {
  Receive(180, BoxMenu(1));
  EXPECT_EQ(LastNotice(), GB("你无权使用此柜"));
  const size_t notices = QueuedNotices().size();
  // Code 0 grants the box, so it adds no notice, unlike the refusal with code 1.
  Receive(180, BoxMenu(0));
  EXPECT_EQ(QueuedNotices().size(), notices);

  // Refused, and both records still listed.
  Receive(180, BoxContents(1, {{24036, 11, 2, 3}, {44039, 12, 4, 5}}));
  ASSERT_EQ(QueuedNotices().size(), notices + 1);
  EXPECT_EQ(LastNotice(), GB("你无权使用此柜"));
  ASSERT_TRUE(VW_BankHandle);
  EXPECT_EQ(VW_BankHandle->FStackCount, 2);
  EXPECT_EQ(VW_BankHandle->FStacks[1].ItemId, 44039);
  EXPECT_EQ(VW_BankHandle->FStacks[1].Durability, 12);
  EXPECT_EQ(VW_BankHandle->FStacks[1].Charges, 4);
  EXPECT_EQ(VW_BankHandle->FStacks[1].Count, 5);
  // The total adds up the Count fields, 3 + 5, and not the number of stacks or their charges.
  EXPECT_EQ(BankPieceCount, 8);
  ASSERT_TRUE(VW_BankReciveObjForm);
  EXPECT_EQ(VW_BankReciveObjForm->FList->FRows.size(), 2u);
  EXPECT_TRUE(MenuHandler->IsRegistered(VW_BankReciveObjForm.get()));
  EXPECT_EQ(MenuHandler->FModalForm, VW_BankReciveObjForm.get());

  // An empty box takes the other box's list down with it.
  Receive(180, BoxContents(0, {}));
  MenuHandler->FlushQueues();
  EXPECT_EQ(LastNotice(), GB("您没有任何物品"));
  EXPECT_EQ(VW_BankHandle->FStackCount, 0);
  EXPECT_EQ(BankPieceCount, 0);
  // The form object outlives the empty list; it is only cleared, hidden and unregistered, so a
  // check for a null pointer would not tell that it is closed.
  ASSERT_TRUE(VW_BankReciveObjForm);
  EXPECT_TRUE(VW_BankReciveObjForm->FList->FRows.empty());
  EXPECT_FALSE(MenuHandler->IsRegistered(VW_BankReciveObjForm.get()));
  EXPECT_FALSE(VW_BankReciveObjForm->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

// The cabinet's store row, with the bank installed, opens the bank's
// stored-items window and takes the menu down.
TEST_F(HeadquartersZones, TheCabinetsStoreRowOpensTheBanksStoredItemsWindow) {
  GetBankHandle();
  Receive(180, BoxMenu(0));
  ASSERT_TRUE(BoxSelectMenu);
  TMirt_ListBox7& list = *BoxSelectMenu->List;
  // MouseDown takes screen coordinates, so the origin of the list's parent has to be added to the
  // list's own position.
  const TPoint o = list.ParentOrigin();
  list.MouseDown(0, o.X + list.FLeft + 4, o.Y + list.FTop + 15);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(BoxSelectMenu);
  ASSERT_TRUE(VW_BankItemForm);
  EXPECT_TRUE(VW_BankItemForm->FVisible);
  EXPECT_TRUE(MenuHandler->IsRegistered(VW_BankItemForm.get()));
}

TEST_F(HeadquartersZones, ABoxOfMoreThanItsSlotsKeepsTheFirstOnes) {
  std::vector<BoxItem> items(TVW_BankHandle::StackLimit + 5, {100, 0, 2, 1});
  // The last item gets a code of its own, so an overflow written into the final slot would show
  // there as 200 in place of 100.
  items.back().Code = 200;
  Receive(180, BoxContents(0, items));
  ASSERT_TRUE(VW_BankHandle);
  EXPECT_EQ(VW_BankHandle->FStackCount, TVW_BankHandle::StackLimit);
  // Every item sent has a count of 1, so the pieces equal the stacks kept; counting the five
  // surplus items as well would give a larger number.
  EXPECT_EQ(BankPieceCount, TVW_BankHandle::StackLimit);
  EXPECT_EQ(VW_BankHandle->FStacks[TVW_BankHandle::StackLimit - 1].ItemId, 100);
}

TEST_F(HeadquartersZones, ADepositNamesThePendingItemAndTakesOnePieceFromTheBags) {
  Receive(180, std::string(1, char(11)));  // no bank: nothing pending
  // The pending byte is the piece's charges: the piece of charges 4 goes,
  // not the one in state 4 before it.
  OwnRole->FBag1[0] = TBagSlot{int16_t(7), 2, 0, 1, 4, 0};
  OwnRole->FBag1[1] = TBagSlot{int16_t(7), 2, 4, 1, 0, 0};
  OwnRole->FBagTop[0] = 2;
  VW_BankHandle = std::make_unique<TVW_BankHandle>();
  // These match the first three values of the second bag slot. The message itself is a single
  // byte, so the piece to take can only be found through this pending item.
  VW_BankHandle->FPendingItem = {7, 2, 4};
  Receive(180, std::string(1, char(11)));
  EXPECT_EQ(LastNotice(), GB("您已经成功存入") + ItemName(7));
  EXPECT_EQ(OwnRole->FBag1[0].ItemId, 7);
  EXPECT_EQ(OwnRole->FBag1[1].ItemId, 0);
}
