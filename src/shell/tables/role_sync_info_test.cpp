/*
 * Feeds hand-built message bodies to the readers of the two lists and checks the global lists they
 * fill, then checks the bytes of the two requests. The parsed lists are globals that outlive each
 * TRole_SyncInfo, so every check follows the read that set its contents.
 */
#include "shell/tables/role_sync_info.h"

#include <gtest/gtest.h>

#include "net/wb_netcommon.h"

namespace {

// Low byte first, as the reader expects words: 11001 (0x2AF9) becomes F9 2A.
std::string U16(uint16_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

}  // namespace

TEST(SyncLists, ExchangeList) {
  TRole_SyncInfo sync;
  sync.ReadExchangeList("");  // no body: nothing
  EXPECT_FALSE(sync.FExchangeListReceived);

  sync.ReadExchangeList(U16(2) + U16(11001) + U16(500) + U16(12001) + U16(7));
  EXPECT_TRUE(sync.FExchangeListReceived);
  ASSERT_EQ(GetExchangeListCount(), 2);
  EXPECT_EQ(ExchangeList[1].Code, 12001);
  EXPECT_EQ(ExchangeList[1].Price, 7);

  // Count 0 empties the list; a count above the body reads what is there.
  sync.ReadExchangeList(U16(0));
  EXPECT_EQ(GetExchangeListCount(), 0);
  // Five bytes follow the count and an entry takes four, so 60000 is cut to 5 / 4 = 1 and the "x"
  // is left over.
  sync.ReadExchangeList(U16(60000) + U16(1) + U16(2) + "x");
  ASSERT_EQ(GetExchangeListCount(), 1);
  EXPECT_EQ(ExchangeList[0].Price, 2);

  // Reset clears the received flags but leaves the global lists alone.
  sync.Reset();
  EXPECT_FALSE(sync.FExchangeListReceived);
}

TEST(SyncLists, MallCatalogue) {
  TRole_SyncInfo sync;
  // The reader must consume all 40 bytes although it keeps 30, or the series count behind the name
  // would be read from the wrong place.
  const std::string longName(40, 'n');
  const std::string body = std::string(1, '\x02') +                       // two brackets
                           WordLenString(longName) + U16(1) +             // bracket 1, one series
                           WordLenString("series") + U16(2) +             // two items
                           U16(31001) + U16(10) + U16(31002) + U16(20) +  //
                           WordLenString("second") + U16(0);              // bracket 2, no series
  sync.ReadMallCatalogue(body);
  EXPECT_TRUE(sync.FMallCatalogueReceived);
  ASSERT_EQ(MallCatalogue.size(), 2u);
  EXPECT_EQ(MallCatalogue[0].Name.Text(), longName.substr(0, 30));
  ASSERT_EQ(MallCatalogue[0].Series.size(), 1u);
  EXPECT_EQ(MallCatalogue[0].Series[0].Name.Text(), "series");
  ASSERT_EQ(MallCatalogue[0].Series[0].Items.size(), 2u);
  EXPECT_EQ(MallCatalogue[0].Series[0].Items[1].Code, 31002);
  EXPECT_EQ(MallCatalogue[0].Series[0].Items[1].Value, 20);
  EXPECT_EQ(MallCatalogue[1].Name.Text(), "second");

  // Counts of 255 x 65535 x 65535 over a short body stay within the body.
  sync.ReadMallCatalogue(std::string(1, '\xFF') + U16(0) + U16(0xFFFF) + U16(0) + U16(0xFFFF) +
                         U16(5) + U16(6));
  // Twelve bytes follow the first one, so 255 brackets are cut to 3. The first bracket takes four
  // bytes and its series four more, which leaves room for one item (5, 6). Both outer loops then
  // stop, with one bracket, one series and one item.
  ASSERT_FALSE(MallCatalogue.empty());
  size_t entries = 0;
  for (const TGorp_Bracket& b : MallCatalogue)
    for (const TGorp_Series& s : b.Series) entries += 1 + s.Items.size();
  EXPECT_LE(entries + MallCatalogue.size(), 12u);
}

TEST(SyncLists, Requests) {
  std::string message;
  TRole_SyncInfo::BuildExchangeListRequest(message);
  EXPECT_EQ(message, "\xC1\x06\x01");
  TRole_SyncInfo::BuildMallCatalogueRequest(message);
  EXPECT_EQ(message, "\xC1\x06\x02");
}
