// Message 50's game table rows: the table store, the own table's seats and
// the list and camp windows they drive.
#include <gtest/gtest.h>

#include "contests/WCGForm.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "testkit/match_bodies.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// The own man 1001 and 乙 (2002) on the map; table 3 is 2002's, table 5
// the own man's.
class Tables : public Msg50Fixture {
protected:
  // Two creators are stored up front because a detail message is accepted only for a table already
  // in the store. Records 1 and 2 stay free, which decides where new tables land.
  Tables() {
    Other = Man(2002, "乙");
    Other->FMatchScore1 = 7;
    Other->FMatchRank = 3;
    Other->FServerTag = "ServerB";
    Man(1001, "甲")->FServerTag = "ServerA";
    Stage().FTables.At(3).Creator = 2002;
    Stage().FTables.At(5).Creator = 1001;
  }
  // Both windows are globals and would otherwise stay open into the next test.
  ~Tables() override {
    WCGSelParty.reset();
    WCGForm.reset();
  }
  static Twb_StageCtrl& Stage() { return *StageCtrl; }
  // Puts a man on the map together with a player record, since notices and seat views take their
  // names from there. Name is converted to GB, the encoding the tests compare in.
  static Twb_Man* Man(int32_t Id, const char* Name) {
    Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(Id));
    man->FPlayer = &PlayerRecord(Id);
    man->FPlayer->FName = GB(Name);
    return man;
  }
  static Twb_Man& Own() { return *wb_Mans->MyRole; }
  // The own man at table 5 with the camp window open.
  void SitAtOwnTable(uint8_t Camp2 = 0) {
    Receive(Msg50Body(47).Bytes(MatchTableRecord(1001, "ServerA", "t", 2, 16,
                                                 {{1, 1001, 1, 0, 0}, {2, 2002, 1, 0, Camp2}})));
    // A fatal failure leaves only this helper, not the test that called it.
    ASSERT_TRUE(WCGSelParty);
    // Entering the table may leave notices and requests behind; they are dropped so that tests can
    // compare exact lists.
    TakeNotices();
    TakeRequests();
  }
  // Sets FVisible directly instead of calling Open. Call it after SitAtOwnTable when the list
  // should stay visible, because the detail message hides it.
  void OpenList() {
    WCGForm = std::make_unique<TZov_WCGForm>();
    MenuHandler->AddForm(WCGForm.get());
    WCGForm->FVisible = true;
  }
  Twb_Man* Other = nullptr;
};

}  // namespace

TEST_F(Tables, DetailOfAStoredTableSeatsTheOwnManAndOpensTheCampWindow) {
  // Creator 3003 is in no record, so the message must neither seat the own man nor add a table.
  Receive(Msg50Body(47).Bytes(MatchTableRecord(3003, "x", "y", 1, 16)));
  EXPECT_FALSE(WCGSelParty) << "a creator not stored opens nothing";
  EXPECT_EQ(Own().FTableIndex, 0);
  EXPECT_EQ(Stage().FTables.Find(3003), 0);

  // The list is opened first so that the detail message has something to hide.
  OpenList();
  // Cut before the second seat's camp byte: the rest reads 0.
  Receive(Msg50Body(47).Bytes(
      MatchTableRecord(2002, "ServerB", "Tbl", 2, 16, {{1, 2002, 1, 1, 0}, {2, 1001, 1, 0, 1}}, 1).substr(0, 54)));
  // The index is that of the record already holding creator 2002, not a newly taken one.
  EXPECT_EQ(Own().FTableIndex, 3);
  const TMatchTable& table = Stage().FTables.At(3);
  EXPECT_EQ(table.Name, "Tbl");
  EXPECT_EQ(table.State, 1);
  EXPECT_EQ(table.Seat[1].Id, 1001);
  EXPECT_EQ(table.Seat[1].Camp, 0) << "cut off";
  ASSERT_TRUE(WCGSelParty);
  EXPECT_TRUE(MenuHandler->IsRegistered(WCGSelParty.get()));
  EXPECT_FALSE(WCGForm->FVisible);
  EXPECT_EQ(WCGSelParty->Seats[1].Name, GB("乙"));
  EXPECT_EQ(WCGSelParty->Seats[1].Wins, 7);
  // The window shows a shortened tag: "ServerB" becomes "Serve".
  EXPECT_EQ(WCGSelParty->Seats[1].ServerTag, "Serve");
  EXPECT_EQ(WCGSelParty->Mode, 1);
}

TEST_F(Tables, SeatsJoinLeaveAndConfirm) {
  SitAtOwnTable();
  // Seat 4 is Seat[3] in the store and Seats[4] in the window, and both are checked.
  Receive(Msg50Body(48).Int32(2002).Byte(4));
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Id, 2002);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("乙加入了此桌")});
  EXPECT_EQ(WCGSelParty->Seats[4].Rank, 3);
  // Confirms the seat first, so that the 0 expected after the player leaves really shows a reset.
  Receive(Msg50Body(60).Int32(2002).Byte(4));
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Confirmed, 1);
  Receive(Msg50Body(51).Byte(4).Byte(2));
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Camp, 1);
  Receive(Msg50Body(51).Byte(4).Byte(3));  // no such side
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Camp, 1);
  Receive(Msg50Body(49).Int32(2002).Byte(4));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("乙已离开此桌")});
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Id, 0);
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Confirmed, 0);
  EXPECT_TRUE(WCGSelParty->Seats[4].Name.empty());
  EXPECT_EQ(Stage().FTables.At(5).Seat[3].Camp, 1) << "the camp byte stays";
  // The values 17 and 0 lie just outside the seat range 1-16 on either side.
  for (const std::string& body : {std::string(Msg50Body(48).Int32(2002).Byte(17)),
                                  std::string(Msg50Body(48).Int32(2002).Byte(0))})
    EXPECT_THROW(Receive(body), ERangeError);
}

TEST_F(Tables, TheOwnManLeavingWithTheListOpenClosesTheCampWindowAndShowsTheListRebuilt) {
  SitAtOwnTable();
  OpenList();
  // Hidden by hand, as entering a table would do, so that leaving has to make it visible again.
  WCGForm->FVisible = false;
  Receive(Msg50Body(49).Int32(1001).Byte(1));
  EXPECT_FALSE(WCGSelParty);
  EXPECT_EQ(Own().FTableIndex, 0);
  EXPECT_TRUE(WCGForm->FVisible);
  // The tables themselves outlive the own man's leaving; only his seat and his index are cleared.
  EXPECT_EQ(WCGForm->HostIds.size(), 2u) << "tables 3 and 5";
  // His index is 0 now, so a seat message finds no table to act on.
  EXPECT_THROW(Receive(Msg50Body(60).Int32(2002).Byte(2)), ERangeError) << "no own table any more";
}

TEST_F(Tables, OnlyTheCreatorAsksToRemoveACampOnePlayer) {
  struct Case {
    int32_t Creator;
    uint8_t Camp;
    std::vector<std::string> Requests;
  } cases[] = {
      {1001, 0, {std::string("\x31\x24\x02\x02", 4)}},
      {1001, 1, {}},
      {2002, 0, {}},  // not the creator
  };
  for (const Case& c : cases) {
    // Seats both players anew, since the case before emptied seat 2. The detail message is sent
    // under creator 1001.
    SitAtOwnTable(c.Camp);
    // Changed only after sitting down, because the detail message would write 1001 back.
    Stage().FTables.At(5).Creator = c.Creator;
    Receive(Msg50Body(52).Int32(2002).Byte(2));
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("乙已被逐出此桌")});
    EXPECT_EQ(TakeRequests(), c.Requests) << c.Creator << " " << int(c.Camp);
    // Restored so that the next round's detail message finds table 5 again.
    Stage().FTables.At(5).Creator = 1001;
  }
}

TEST_F(Tables, CreatedListedCountedAndClosedTables) {
  OpenList();
  // The name has 23 characters and is cut to 16.
  Receive(Msg50Body(54).Int32(2002).Byte(1).Bytes("NewTable-longer-than-16"));
  // 2002 now holds records 1 and 3, and Find gives the lower one. The count and closing messages
  // below therefore act on record 1.
  EXPECT_EQ(Stage().FTables.Find(2002), 1) << "the first free record";
  const TMatchTable& created = Stage().FTables.At(1);
  EXPECT_EQ(created.Creator, 2002);
  EXPECT_EQ(created.Name, "NewTable-longer-");
  EXPECT_EQ(created.Display, "ServerB");
  EXPECT_EQ(created.Seat[0].Id, 2002);
  EXPECT_EQ(created.Limit, 16);
  // Tables 1, 3 and 5.
  EXPECT_EQ(WCGForm->HostIds.size(), 3u);
  // The store stays unchanged, because a creator missing from the map gives no Display.
  Receive(Msg50Body(54).Int32(4004).Byte(1).Bytes("x"));  // not on the map
  EXPECT_EQ(Stage().FTables.Find(4004), 0);
  Receive(Msg50Body(54).Int32(2002).Byte(2));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("创立游戏失败...")});

  Receive(Msg50Body(65).Int32(2002).Byte(9).Byte(12));
  EXPECT_EQ(Stage().FTables.At(1).Players, 9);
  EXPECT_EQ(Stage().FTables.At(1).Limit, 12);

  // Another player's table goes silently; the own one with its notice.
  Receive(Msg50Body(55).Int32(2002));
  EXPECT_EQ(Stage().FTables.At(1).Creator, 0);
  EXPECT_TRUE(TakeNotices().empty());
  SitAtOwnTable();
  Receive(Msg50Body(55).Int32(1001));
  // The notice joins the table's Display, a dash and the creator's name.
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("ServerA-甲关闭了此桌或战役已开始")});
  EXPECT_FALSE(WCGSelParty);
  EXPECT_EQ(Own().FTableIndex, 0);
  EXPECT_EQ(Stage().FTables.At(5).Creator, 0);
}

TEST_F(Tables, ListEntriesAddToTheStoreAndAFullStoreDropsThem) {
  // Records 3 and 5 have creators already, so leaving out 400 makes it the only free record.
  for (int32_t i = 1; i <= TMatchTableStore::Count; ++i)
    if (i != 3 && i != 5 && i != 400) Stage().FTables.At(i).Creator = 90000 + i;
  // The first entry takes record 400 and the second finds no room, so it is dropped without an
  // error.
  Receive(Msg50Body(57).Word(2).Bytes(TableListEntry(7001, "S1", "first", 3, 16) + TableListEntry(7002, "S2", "second", 1, 8)));
  EXPECT_EQ(Stage().FTables.Find(7001), 400);
  EXPECT_EQ(Stage().FTables.At(400).Name, "first");
  EXPECT_EQ(Stage().FTables.At(400).Players, 3);
  EXPECT_EQ(Stage().FTables.Find(7002), 0);
  // A freed record is found again.
  Stage().FTables.Free(20);
  Receive(Msg50Body(57).Word(1).Bytes(TableListEntry(7003, "S", "third", 1, 16)));
  EXPECT_EQ(Stage().FTables.Find(7003), 20);
  // A cut entry stops the list after the whole ones.
  Stage().FTables.Free(21);
  Stage().FTables.Free(22);
  // The count says two, but only two bytes follow the first entry. That entry is stored in 21
  // before the throw, and 22 stays free.
  EXPECT_THROW(Receive(Msg50Body(57).Word(2).Bytes(TableListEntry(7004, "S", "4", 1, 16) + "\x01\x02")),
               ERangeError);
  EXPECT_EQ(Stage().FTables.Find(7004), 21);
  EXPECT_EQ(Stage().FTables.At(22).Creator, 0);
}
