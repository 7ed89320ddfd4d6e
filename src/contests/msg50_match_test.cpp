// Message 50's match server rows: players' match values, the ranking
// history, the home servers' sect names and arts, the match chat's tags and
// the match mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/match_bodies.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Adds a second man, 2002, to the map beside the own role, so rows that look men up by id have
// another target. The ranking window and the match-socket flag are globals: the destructor puts
// them back, or one test's window and mode would reach the next.
class Match : public Msg50Fixture {
protected:
  Match() {
    Other = wb_Mans->GetMan(wb_Mans->AddMan(2002));
    Other->FPlayer = &PlayerRecord(2002);
    Other->FPlayer->FName = GB("乙");
  }
  ~Match() override {
    WCGHistoryForm.reset();
    Commute->FUseMatchSocket = false;
  }
  static Twb_StageCtrl& Stage() { return *StageCtrl; }
  // The rows come without their count word. Each test writes the count itself, so it can differ
  // from the number of rows that follow.
  static std::string Rows(int32_t Count) {
    std::string rows;
    for (int32_t i = 1; i <= Count; ++i) rows += RankingRowBytes(i, "Srv", i, "P" + std::to_string(i), 10, 2);
    return rows;
  }
  Twb_Man* Other = nullptr;
};

}  // namespace

TEST_F(Match, PlayersMatchDataGoesToTheMenOnTheMap) {
  // A preset value, so that a refused server number shows as an unchanged field.
  Other->FZoneIndex = 9;
  // The last entry is cut after 17 of its 34 bytes. Id, scores and rank fill the first 16, so byte
  // 17 is the low byte of the server word: 12 with a zero high byte still reads as 12, and the
  // zeroed tag slot gives an empty name.
  Receive(Msg50Body(56).Word(3).Bytes(MatchEntry(4004, 1, 1, 1, 5, "gone") +  // not on the map
                                      MatchEntry(2002, 11, 22, 33, 201, "ServerB") +
                                      MatchEntry(1001, 5, 6, 7, 12, "Home").substr(0, 17)));
  EXPECT_EQ(Other->FMatchScore1, 11);
  EXPECT_EQ(Other->FMatchScore2, 22);
  EXPECT_EQ(Other->FMatchRank, 33);
  EXPECT_EQ(Other->FZoneIndex, 9) << "server 201 is none: the old one stays";
  EXPECT_EQ(Other->FServerTag, "ServerB");
  const Twb_Man& own = *wb_Mans->MyRole;
  EXPECT_EQ(own.FMatchRank, 7);
  EXPECT_EQ(own.FZoneIndex, 12) << "its low byte came";  // the high byte was cut: read as 0
  EXPECT_EQ(own.FServerTag, "");

  // Sub-code 58 has no count: 14-byte records run to the end of the body. The rank is a word here,
  // not the four bytes of sub-code 56.
  Receive(Msg50Body(58).Int32(2002).Int32(100).Int32(200).Word(65535));
  EXPECT_EQ(Other->FMatchScore1, 100);
  EXPECT_EQ(Other->FMatchRank, 65535) << "the word widened";
  // Eight bytes are no whole record. Unlike sub-code 56, nothing is padded and the read throws.
  EXPECT_THROW(Receive(Msg50Body(58).Int32(2002).Int32(1)), ERangeError);
}

TEST_F(Match, RankingPageAndRowsFollowTheRowCount) {
  struct Case {
    uint16_t Count;
    uint8_t Page;
    size_t Rows;  // board rows on page 0, table rows kept for the query on page 1
  } cases[] = {{150, 0, 100}, {199, 0, 100}, {200, 1, 200}, {0, 0, 0}};
  // Counts above 199 switch to page 1, so 199 and 200 stand on either side of the limit. A count
  // of 150 keeps all its rows in the stage's store while the board labels only 100.
  for (const Case& c : cases) {
    Receive(Msg50Body(59).Word(c.Count).Bytes(Rows(c.Count)));
    ASSERT_TRUE(WCGHistoryForm);
    EXPECT_EQ(Stage().FRanking.size(), c.Count);
    EXPECT_EQ(WCGHistoryForm->Page, c.Page) << c.Count;
    EXPECT_EQ(WCGHistoryForm->Labels.size(), c.Rows) << c.Count;
  }
  Receive(Msg50Body(59).Word(1).Bytes(RankingRowBytes(5, "ServerLong", 0, "Name", 3, 4)));
  EXPECT_EQ(WCGHistoryForm->Labels[0], "Serve  Name");
  EXPECT_EQ(WCGHistoryForm->Ranks[0], 1) << "the board ranks its rows itself";
  EXPECT_THROW(Receive(Msg50Body(59).Word(1001)), ERangeError);
  EXPECT_EQ(Stage().FRanking.size(), 1u) << "a count above the store stops before clearing";
}

TEST_F(Match, ARankingPageShowsOnlyTheWholeRowsThatCame) {
  // Five rows are announced, but three whole ones and three stray bytes arrive; the stray bytes
  // must not become a row.
  Receive(Msg50Body(68).Word(5).Bytes(Rows(3) + "\x01\x02\x03"));
  ASSERT_TRUE(WCGHistoryForm);
  EXPECT_EQ(WCGHistoryForm->Page, 2);
  EXPECT_EQ(WCGHistoryForm->Labels.size(), 3u);
  // The count is refused before the window loads anything, so the three earlier labels stay.
  EXPECT_THROW(Receive(Msg50Body(68).Word(1001).Bytes(Rows(2))), ERangeError);
  EXPECT_EQ(WCGHistoryForm->Labels.size(), 3u);
}

TEST_F(Match, SectNamesAndArtsOfAHomeServer) {
  Msg50Body names(63);
  names.Word(7).Word(0);
  // A slot is a length byte and eight characters, of which the length 3 keeps three: sect 101
  // gives "S1x", sect 240 gives "S40".
  for (int32_t sect = 101; sect <= 240; ++sect) names.Byte(3).Bytes(("S" + std::to_string(sect % 100) + "xxxxxxx").substr(0, 8));
  Receive(names);
  EXPECT_EQ(Stage().GetServerSectName(7, 101), "S1x");
  EXPECT_EQ(Stage().GetServerSectName(7, 240), "S40");
  EXPECT_THROW(Receive(Msg50Body(names).Byte(0).Bytes(std::string(8, 'z'))), ERangeError) << "beyond sect 240";
  // Slots go by position, counted from sect 101, so a body with one slot rewrites that sect alone.
  Receive(Msg50Body(63).Word(7).Word(0).Byte(0).Bytes(std::string(8, 'q')));
  EXPECT_EQ(Stage().GetServerSectName(7, 101), "") << "an empty slot stores an empty name";
  EXPECT_THROW(Receive(Msg50Body(63).Word(201).Word(0)), ERangeError);

  // Builds one bare art record of 24 bytes; substr drops the leading sub-code byte that the body
  // builder puts in front.
  const auto art = [](uint16_t Id) {
    return Msg50Body(0).Word(Id).Bytes(std::string(7, '\0')).Byte(4).Bytes("Fist" + std::string(10, '\0')).Str().substr(1);
  };
  Receive(Msg50Body(64).Word(7).Word(0).Bytes(art(9000) + art(10002) + art(12400)));
  ASSERT_EQ(Stage().FOwnerArts.count(7), 1u);
  const std::vector<TCreatedArtRecord>& arts = Stage().FOwnerArts[7];
  // An art's index is its id less 10001, so 10002 sits at 1 and 12400 in the last of 2400 places.
  EXPECT_EQ(arts[1].Id, 10002);
  EXPECT_EQ(arts[1].Name.Text(), "Fist");
  EXPECT_EQ(arts.back().Id, 12400);
  EXPECT_EQ(std::count_if(arts.begin(), arts.end(), [](const TCreatedArtRecord& r) { return r.Id != 0; }), 2)
      << "art 9000 is skipped";
  EXPECT_THROW(Receive(Msg50Body(64).Word(7).Word(0).Bytes(art(12401))), ERangeError);
  EXPECT_THROW(Receive(Msg50Body(64).Word(0).Word(0).Bytes(art(10001))), ERangeError);

  // A new login clears the stores.
  Stage().ClearLoginTables();
  EXPECT_TRUE(Stage().FOwnerArts.empty());
  EXPECT_EQ(Stage().GetServerSectName(7, 240), "");
}

TEST_F(Match, ChatLinesCarryTheSendersShortenedServerTag) {
  Other->FServerTag = "ServerB";
  // Channel 2 picks the table tag. The own role is no game master here, so the sender's name stays
  // out and only the space before the colon remains.
  Receive(Msg50Body(62).Int32(2002).Byte(2).Bytes("hi"));
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<桌>Serve : hi"));
}

TEST_F(Match, MatchModeAloneIsRefusedButTheTimedEffectsEndEitherWay) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FEffectItemSlots[16].StartTick = 7;
  Receive(Msg50Body(66));  // no move ordered
  EXPECT_FALSE(Commute->FUseMatchSocket);
  EXPECT_EQ(HighLevelSkill->FEffectItemSlots[16].StartTick, 0u);
  HighLevelSkill->FEffectItemSlots[16].StartTick = 7;
  Commute->FUseMatchSocket = true;  // arrived there
  Receive(Msg50Body(66));
  EXPECT_TRUE(Commute->FUseMatchSocket);
  EXPECT_EQ(HighLevelSkill->FEffectItemSlots[16].StartTick, 0u);
  // The skill object is a global made by this test alone, so it is dropped again.
  HighLevelSkill.reset();
}
