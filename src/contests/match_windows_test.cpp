// The cross-server game list, the room of the own game and the ranking,
// over the stage's game table and ranking as message 50 fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contests/WCGForm.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/match_bodies.h"
#include "testkit/own_man.h"
#include "testkit/service_fixture.h"
#include "testkit/temp_folder.h"
#include "text/_DGL_DirtyWord.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Fixture for tests whose windows, word filter, game table and ranking are all globals, so
// whatever a test leaves behind would reach the next one. A test fills StageCtrl by hand, opens a
// window over it, and checks the window's fields, the notices and the bytes sent.
class CrossWindows : public ServiceFixture {
protected:
  // Man 2002 is the one host whose name the windows can look up. ProgramFolder is turned to a
  // temporary folder so that server.ini is written there. The closing Sent() drains what setup may
  // have sent, because the tests compare whole lists of messages.
  CrossWindows() {
    Twb_Man* host = wb_Mans->GetMan(wb_Mans->AddMan(2002));
    host->FPlayer = &PlayerRecord(2002);
    host->FPlayer->SetName("Host");
    FSavedProgramFolder = ProgramFolder;
    ProgramFolder = FFolder.Path();
    Sent();
  }
  // This body runs before the members and the base fixture are destroyed, so the windows go while
  // the services still stand, and ProgramFolder is restored before FFolder goes.
  ~CrossWindows() override {
    WCGForm.reset();
    WCGSelParty.reset();
    WCGHistoryForm.reset();
    DirtyWordFilter.reset();
    StageCtrl->FTables.Clear();
    StageCtrl->FRanking.clear();
    ProgramFolder = FSavedProgramFolder;
  }
  TempFolder FFolder;
  std::string FSavedProgramFolder;
  // Overwrites the whole entry, so nothing of an earlier game stays in it, and returns a reference
  // into the table. A test can therefore change seats or state later, as if the server had updated
  // the game. By default the game has room: 1 player of 16.
  TMatchTable& Game(int32_t Index, int32_t Host, const std::string& Tag, uint8_t Players = 1, uint8_t Limit = 16) {
    TMatchTable& game = StageCtrl->FTables.At(Index);
    game = TMatchTable{};
    game.Creator = Host;
    game.Display = Tag;
    game.Name = "g" + std::to_string(Index);
    game.Players = Players;
    game.Limit = Limit;
    return game;
  }
  // The global owns the form and MenuHandler gets a plain pointer. Games added after this call
  // need a Refresh() before the list shows them.
  TZov_WCGForm& List() {
    WCGForm = std::make_unique<TZov_WCGForm>();
    MenuHandler->AddForm(WCGForm.get());
    WCGForm->Open();
    return *WCGForm;
  }
  // Runs one whole frame. Several tests end with it and no expectation after it: painting the
  // state just reached must simply get through.
  void Frame() {
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->FlushQueues();
  }
  // The pointer is placed and a frame painted before the click, so the click falls on the window
  // as it stands now, including seats changed since the last frame.
  void Press(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
    Frame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
};

}  // namespace

TEST_F(CrossWindows, GameListRowsJoinAndRefusals) {
  TZov_WCGForm& list = List();
  EXPECT_EQ(list.RowCount, 0);
  list.FJoinButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请创立新游戏...")});

  // Game 3 is full and its host is present; game 8 has room but nobody with number 9090 exists.
  // The expected labels drop "(3)" from the first tag and keep 9 bytes of the second.
  Game(3, 2002, "Alpha(3)", 16, 16);
  Game(8, 9090, "LongServerTag");
  list.Refresh();
  ASSERT_EQ(list.RowCount, 2);
  EXPECT_EQ(list.ServerLabels, (std::vector<std::string>{"Alpha", "LongServe"}));
  EXPECT_EQ(list.HostNames, (std::vector<std::string>{"Host", "LongServerTag"})) << "an absent host shows his tag";
  // MouseDown comes here without a MouseUp, so the button's FState is set back to 0 by hand before
  // each further press.
  list.FJoinButton->FState = 0;
  list.FJoinButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请选择欲加入的战役")});
  // Rows start 80 below the window's top and are 21 high; the extra 4 lands inside the row.
  Press(list.FLeft + 60, list.FTop + 80 + 4);
  ASSERT_EQ(list.Selected, 0);
  list.FJoinButton->FState = 0;
  list.FJoinButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("此战役上限人数已满")});
  EXPECT_TRUE(Sent().empty());
  Press(list.FLeft + 60, list.FTop + 80 + 21 + 4);
  list.FJoinButton->FState = 0;
  list.FJoinButton->MouseDown(0, 0, 0);
  // The join names the host, not table index 8: 9090 is hex 2382, sent low byte first as 82 23 00
  // 00. Sending it also clears the choice.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 21 82 23 00 00"});
  EXPECT_EQ(list.Selected, -1);

  // The table shrinks while the second row is chosen: the choice goes.
  Press(list.FLeft + 60, list.FTop + 80 + 21 + 4);
  StageCtrl->FTables.Free(8);
  list.Refresh();
  EXPECT_EQ(list.Selected, -1);
}

TEST_F(CrossWindows, TwentyGamesScrollToRowSixWithTheThumbAtItsEnd) {
  for (int32_t i = 1; i <= 20; ++i) Game(i, 5000 + i, "S");
  TZov_WCGForm& list = List();
  // With 20 games and 14 rows drawn, the last first row is 20 - 14 = 6, so the last four of the
  // ten presses must change nothing.
  for (int32_t i = 0; i < 10; ++i) {
    list.FDownButton->FState = 0;
    list.FDownButton->MouseDown(0, 0, 0);
  }
  EXPECT_EQ(list.FirstRow, 6);
  EXPECT_EQ(list.FThumb->FTop, 345);
  EXPECT_EQ(list.DrawnRows, 14);
  // Sixteen games go and four stay, fewer than a page, so the old first row 6 would lie past the
  // end.
  for (int32_t i = 5; i <= 20; ++i) StageCtrl->FTables.Free(i);
  list.Refresh();
  EXPECT_EQ(list.FirstRow, 0) << "the rows the table has now are shown";
  EXPECT_EQ(list.DrawnRows, 4);
  Frame();
}

TEST_F(CrossWindows, CreatingAGameAsksForAFilteredNameAndConfirms) {
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  DirtyWordFilter->Add("BAD");
  TZov_WCGForm& list = List();
  struct Case {
    const char* Name;
    std::string Text;
    bool Asked;
  } cases[] = {{"17 bytes", std::string(17, 'a'), false}, {"only filtered words", "BADBAD", false}, {"ab", "ab", true}};
  // The accepted name must come last, because the OK press below answers the question it opens.
  // While that question is up the list is hidden, and even then nothing has been sent.
  for (const Case& c : cases) {
    list.NameEntered(true, c.Text);
    EXPECT_EQ(list.FVisible == 0, c.Asked) << c.Name;
    EXPECT_TRUE(Sent().empty()) << c.Name;
  }
  ASSERT_EQ(OKCancelForm->FAnswerKey, "ab");
  OKCancelForm->FOKButton->MouseDown(0, 0, 0);
  Frame();
  // The name follows as its bare bytes, 61 62 for "ab", with no length or closing zero.
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 27 61 62"});
  EXPECT_TRUE(list.FVisible);
}

TEST_F(CrossWindows, TheRoomStartsOnlyWithBothCampsConfirmed) {
  TMatchTable& game = Game(5, 1001, "Own", 1, 16);
  wb_Mans->MyRole->FTableIndex = 5;
  // Judging by the notices below, the third value of a seat is the confirmation and the fourth the
  // camp, 0 for the first and 1 for the second.
  game.Seat[0] = {1001, 1, 1, 0};
  WCGSelParty = std::make_unique<TZov_WCGSelParty>();
  MenuHandler->AddForm(WCGSelParty.get());
  TZov_WCGSelParty& room = *WCGSelParty;
  room.Open();
  room.Reload();
  ASSERT_TRUE(room.IsHost);
  EXPECT_EQ(room.FStartButton->FLeft, 240);
  room.FStartButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("《阵营二》尚未有玩家加入..")});
  // There is no Reload() before the next press, so the start button has to judge the seats as they
  // are in the table at that moment.
  game.Seat[1] = {2002, 1, 0, 1};
  room.FStartButton->FState = 0;
  room.FStartButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("尚有人未确认,无法开启战役")});
  EXPECT_TRUE(Sent().empty());

  struct Mode {
    uint8_t Byte;
    std::string MapButton, StatusArea;
  } modes[] = {{12, "31 26 0A", "31 26 02"}, {2, "31 26 00", "31 26 0C"}};
  // State holds two choices: the units and an added 10. From 12 the map button sends 10 and the
  // status area 2; from 2 they send 0 and 12. Each keeps the other's part. The press does not
  // change State itself, or the second message would start from the first one's value.
  for (const Mode& m : modes) {
    game.State = m.Byte;
    room.FMapSizeButton->FState = 0;
    room.FMapSizeButton->MouseDown(0, 0, 0);
    Press(room.FLeft + 150, room.FTop + 412);
    EXPECT_EQ(Sent(), (std::vector<std::string>{m.MapButton, m.StatusArea})) << int(m.Byte);
  }

  // Seat 5 is the fifth row of the left column; its camp box.
  const auto campBox = [&](int32_t Seat) { Press(room.FLeft + 220, room.FTop + 65 + 40 * (Seat - 1)); };
  // The table counts seats from 0 and the room from 1, so Seat[4] is seat 5 in the messages.
  game.Seat[4] = {0, 1, 0, 0};
  room.Reload();
  campBox(5);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 24 02 05"});
  // The same box on a taken seat sends another message, with the player's number first: 2002 is
  // hex 07D2, so D2 07 00 00, then seat 05.
  game.Seat[4] = {2002, 1, 0, 0};
  campBox(5);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 25 D2 07 00 00 05"});
  campBox(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"31 23 02 01"}) << "the host's own seat only switches camp";
  Frame();
}

TEST_F(CrossWindows, ARoomOutsideTheTableShowsEmptySeatsAndSendsNothing) {
  wb_Mans->MyRole->FTableIndex = 0;
  WCGSelParty = std::make_unique<TZov_WCGSelParty>();
  MenuHandler->AddForm(WCGSelParty.get());
  WCGSelParty->Open();
  WCGSelParty->Reload();
  // The room was loaded with index 0 and is now pointed at 501 by hand, so the presses meet an
  // index that no load has checked.
  WCGSelParty->GameIndex = 501;
  Press(WCGSelParty->FLeft + 220, WCGSelParty->FTop + 65);
  WCGSelParty->FLeaveButton->MouseDown(0, 0, 0);
  WCGSelParty->FStartButton->MouseDown(0, 0, 0);
  WCGSelParty->FMapSizeButton->MouseDown(0, 0, 0);
  EXPECT_TRUE(Sent().empty());
  for (int32_t k = 1; k <= 16; ++k) EXPECT_TRUE(WCGSelParty->Seats[k].Name.empty()) << k;
}

TEST_F(CrossWindows, RankingPagesAndTheQuery) {
  for (int32_t i = 1; i <= 150; ++i) {
    TRankingRow row;
    row.Id = i % 30 == 0 ? 0 : i;  // every thirtieth row is free
    row.Server = "Server" + std::to_string(i % 3);
    row.Name = "P" + std::to_string(i);
    row.Rank = i;
    StageCtrl->FRanking.push_back(row);
  }
  WCGHistoryForm = std::make_unique<TZov_WCGHistoryForm>();
  MenuHandler->AddForm(WCGHistoryForm.get());
  TZov_WCGHistoryForm& ranking = *WCGHistoryForm;
  // Free rows are skipped and ranks counted afresh: rows 30, 60 and 90 drop out, so the hundredth
  // entry is P103 with rank 100, though its stored Rank is 103.
  ranking.Load(0, 100);
  ASSERT_EQ(ranking.Labels.size(), 100u);
  EXPECT_EQ(ranking.Ranks.front(), 1);
  EXPECT_EQ(ranking.Ranks.back(), 100);
  EXPECT_EQ(ranking.Labels[29], "Serve  P31") << "the free thirtieth row took no rank";
  EXPECT_EQ(ranking.FEditor->FWidth, 0);

  Files::WriteAllAtomic(ProgramFolder + "server.ini",
                        "Sv*6\nServer2*5\nServer1*1.2.3.4\nnostar\nS5*\nS6*\nS7*\nS8*\nS9*\nS10*\n");
  // FRanking[4] is P5 on Server2, since 5 % 3 is 2. The query page shows the stored rank, so this
  // 0 comes through as Ranks[4].
  StageCtrl->FRanking[4].Rank = 0;
  ranking.Load(1, 1000);
  EXPECT_EQ(ranking.ServerNames.size(), 10u);
  EXPECT_EQ(ranking.ServerNames[0], "Sv");
  EXPECT_EQ(ranking.ServerNames[1], "Serve") << "the first 5 bytes before the star";
  EXPECT_EQ(ranking.ServerNames[3], "") << "a line without a star";
  EXPECT_EQ(ranking.DrawnRows, 8);
  // Ten server lines with 8 drawn leave 10 - 8 = 2 as the last first row; the other three presses
  // must not pass it.
  for (int32_t i = 0; i < 5; ++i) {
    ranking.FDownButton->FState = 0;
    ranking.FDownButton->MouseDown(0, 0, 0);
  }
  EXPECT_EQ(ranking.FirstRow, 2);

  ranking.FQueryButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请选择伺服器")});
  ranking.Selected = 0;
  ranking.FEditor->SetText("P5");
  ranking.FQueryButton->FState = 0;
  ranking.FQueryButton->MouseDown(0, 0, 0);
  EXPECT_EQ(ranking.Found, -1) << "P5 is on no server labelled Sv";
  // Label 1 is "Serve", cut from Server2, and P5's server shortens to the same five bytes, so the
  // query matches on labels. Success clears both the choice and the typed name.
  ranking.Selected = 1;
  ranking.FQueryButton->FState = 0;
  ranking.FQueryButton->MouseDown(0, 0, 0);
  ASSERT_EQ(ranking.Found, 4);
  EXPECT_EQ(ranking.Ranks[4], 0) << "shown as 并未排上名次";
  EXPECT_EQ(ranking.Selected, -1);
  EXPECT_EQ(ranking.FEditor->FText, "");
  Frame();

  // An unreadable file: the page shows no server labels.
  Files::DeleteFile(ProgramFolder + "server.ini");
  ranking.Load(1, 1000);
  EXPECT_TRUE(ranking.ServerNames.empty());
  EXPECT_EQ(ranking.RowCount, 0);
  EXPECT_EQ(ranking.FirstRow, 0);
  Frame();
}

// The query page's shorter track does not stay with the window: a board
// loaded after it scrolls its 14 rows over the whole track again.
TEST_F(CrossWindows, ABoardAfterTheQueryPageDragsToItsLastRows) {
  for (int32_t i = 1; i <= 30; ++i) {
    TRankingRow row;
    row.Id = i;
    row.Name = "P" + std::to_string(i);
    StageCtrl->FRanking.push_back(row);
  }
  WCGHistoryForm = std::make_unique<TZov_WCGHistoryForm>();
  MenuHandler->AddForm(WCGHistoryForm.get());
  TZov_WCGHistoryForm& ranking = *WCGHistoryForm;
  // The query page is loaded first on purpose, so that its layout is there for the board to undo.
  ranking.Load(1, 1000);
  ranking.Load(0, 100);
  EXPECT_EQ(ranking.FDownButton->FTop, 350);
  Twb_ScrollButton& thumb = *ranking.FThumb;
  thumb.MouseDown(0, 0, thumb.FTop);
  // The drag goes far beyond the track, so the thumb must stop at its end, 320, and that end must
  // mean row 30 - 14 = 16.
  thumb.MouseDrag(0, 0, thumb.FTop + 1000);
  thumb.MouseUp(0, 0, 0);
  EXPECT_EQ(thumb.FTop, 320);
  EXPECT_EQ(ranking.FirstRow, 30 - 14);
  EXPECT_EQ(ranking.DrawnRows, 14);
  Frame();
  // Back on the query page, the name can be typed and queried again.
  ranking.Load(1, 1000);
  // The board sets the editor's width to 0, so the query page has to give it back its width on
  // every load.
  EXPECT_EQ(ranking.FEditor->FWidth, 150);
  EXPECT_EQ(ranking.FQueryButton->FWidth, 70);
}

TEST_F(CrossWindows, ARecordListReadsOnlyTheWholeRowsItHas) {
  WCGHistoryForm = std::make_unique<TZov_WCGHistoryForm>();
  MenuHandler->AddForm(WCGHistoryForm.get());
  const std::string rows = RankingRowBytes(1, "Srv", 3, "A", 1, 2) + RankingRowBytes(2, "Srv", 4, "B", 1, 2);
  // The three bytes after the two rows are too few for a third one and must be left out, not read
  // as a row.
  WCGHistoryForm->LoadList(5, rows + "xyz");
  EXPECT_EQ(WCGHistoryForm->Labels, (std::vector<std::string>{"Srv  A", "Srv  B"}));
  EXPECT_EQ(WCGHistoryForm->Ranks, (std::vector<int32_t>{3, 4}));
  Frame();
}
