// The confession board: whole entries only, the names the mail send
// compares, and the service's refusal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/mirt_editmailform.h"
#include "events/confession.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/chat_window.h"

namespace {

std::string Entry(const std::string& Poster, const std::string& Addressed, uint8_t Flag) {
  std::string entry(ConfessionEntrySize, '\0');
  entry[8] = char(Poster.size());
  entry.replace(9, Poster.size(), Poster);
  entry[272] = char(Addressed.size());
  entry.replace(273, Addressed.size(), Addressed);
  entry[281] = char(Flag);
  return entry;
}

}  // namespace

TEST(ConfessionBoard, OnlyWholeEntriesAndTheirNamesCount) {
  LoadConfessionBoard(Entry("jy", "Hero", 1) + Entry("zz", "Hero", 0) + std::string(100, 'x'));
  EXPECT_TRUE(ConfessionBoardLists("jy", "Hero"));
  EXPECT_FALSE(ConfessionBoardLists("zz", "Hero"));  // its flag is 0
  EXPECT_FALSE(ConfessionBoardLists("jy", "Her"));
  EXPECT_EQ(ConfessionBoard[2].Flag(), 0);
  // A length byte beyond its field is cut where the next field begins.
  std::string longName = Entry("a", "b", 1);
  longName[272] = char(200);
  LoadConfessionBoard(longName);
  EXPECT_EQ(ConfessionBoard[0].AddressedName().size(), 8u);
  LoadConfessionBoard("");
  EXPECT_EQ(ConfessionBoard[0].PosterName(), "");
}

TEST(ConfessionBoard, TheServiceRefusesWithoutTheMoney) {
  MakeChatWindow();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FMoney = 99999;
  ConfessionServiceAnswer();
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("您的条件不符合，请参考月老的刊登告白教学。"));
  EXPECT_FALSE(ConfessionMailForm);
  OwnRole.reset();
  FreeChatWindow();
}
