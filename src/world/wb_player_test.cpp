/*
 * Checks the player directory from outside: how slots are filled and freed, how ids and names are
 * looked up, how entries are parsed, and how a record is tied to its character. The fixture puts a
 * fresh manager in the global PlayerManager for each test, and the tests reach it through Dir().
 * Add answers a slot index, which GetPlayer and ReadEntry take, while Remove and IndexOf work on
 * ids.
 */
#include <gtest/gtest.h>

#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

struct Directory : ::testing::Test {
  void SetUp() override { PlayerManager = std::make_unique<Twb_PlayerManager>(); }
  void TearDown() override {
    // Characters point at directory records through FPlayer, so they go before the directory does.
    wb_Mans.reset();
    PlayerManager.reset();
  }
  Twb_PlayerManager& Dir() { return *PlayerManager; }
};

// An entry after its id: name, nickname, figure, look, sect, organisation,
// party.
std::string Entry(const std::string& Name, const std::string& Nickname = "n") {
  std::string e;
  e += char(Name.size());
  e += Name;
  e += char(Nickname.size());
  e += Nickname;
  // The explicit length 8 keeps the zero bytes; without it the string would end after the look, 6.
  e += std::string("\x05\x06\x00\x00\x00\x00\x09\x00", 8);
  return e;
}

}  // namespace

TEST_F(Directory, HolesAreFilledAndTheUsedCountTrimmedFromTheTop) {
  for (int32_t id : {10, 11, 12}) Dir().Add(id);
  Dir().Remove(11);
  // Slot 2 still holds 12, so the hole in slot 1 lowers FCount but not FUsed.
  EXPECT_EQ(Dir().FUsed, 3);
  EXPECT_EQ(Dir().FCount, 2);
  EXPECT_EQ(Dir().GetPlayer(1), nullptr);
  EXPECT_EQ(Dir().GetPlayer(3), nullptr);
  EXPECT_EQ(Dir().GetPlayer(-1), nullptr);
  EXPECT_EQ(Dir().Add(13), 1);
  Dir().Remove(12);
  Dir().Remove(13);
  // Removing 12 frees the top slot; removing 13 from slot 1 then leaves only slot 0 in use.
  EXPECT_EQ(Dir().FUsed, 1);
  Dir().Remove(99);  // absent: nothing
  EXPECT_EQ(Dir().FCount, 1);
}

TEST_F(Directory, AddKeepsDuplicatesAndLookUpsAnswerTheFirst) {
  EXPECT_EQ(Dir().Add(7), 0);
  EXPECT_EQ(Dir().Add(7), 1);
  EXPECT_EQ(Dir().IndexOf(7), 0);
  // The two 7s hold slots 0 and 1, so this fills the rest and the next Add finds no room.
  for (int i = 2; i < Twb_PlayerManager::kCapacity; ++i) Dir().Add(100 + i);
  EXPECT_EQ(Dir().Add(1), -1);
}

TEST_F(Directory, EntriesCutLongTextsAndConsumeThemWhole) {
  std::string body = Entry(std::string(20, 'a'), std::string(18, 'b')) + Entry("ABC");
  const int first = Dir().Add(1);
  Dir().ReadEntry(first, body);
  const int second = Dir().Add(2);
  Dir().ReadEntry(second, body);
  // The second entry parses only if all 20 and 18 bytes were consumed, not just the 16 kept.
  EXPECT_TRUE(body.empty());
  const Twb_Player& a = *Dir().GetPlayer(first);
  EXPECT_EQ(a.FName, std::string(16, 'a'));
  EXPECT_EQ(a.FNickname, std::string(16, 'b'));
  EXPECT_EQ(a.FFigure, 5);
  EXPECT_EQ(a.FLook, 6);
  EXPECT_EQ(a.FPartyId, 9);
  EXPECT_EQ(a.FSectName, "");  // sect 0 and organisation 0: no names
  EXPECT_EQ(a.FOrgName, "");
  EXPECT_EQ(Dir().IndexOfName("abc"), second);
  EXPECT_EQ(Dir().IndexOfName("abd"), -1);
  // A truncated entry takes nothing.
  std::string cut = Entry("xyz").substr(0, 9);
  // Nine of 14 bytes remain: both texts are whole and the fixed tail is short, so nothing may be
  // stored before the entire entry is read.
  EXPECT_ANY_THROW(Dir().ReadEntry(first, cut));
  EXPECT_EQ(cut.size(), 9u);
  EXPECT_EQ(Dir().GetPlayer(first)->FName, std::string(16, 'a'));
}

TEST_F(Directory, DisplayNamesTurnA140IntoA1B7) {
  struct Case {
    std::string Name, Shown;
  } cases[] = {{"\xA1\x40\x41", "\xA1\xB7\x41"}, {"ab\xA1", ""}, {"ab", "ab"}};
  for (const Case& c : cases) {
    Twb_Player p;
    p.FName = c.Name;
    EXPECT_EQ(p.GetDisplayName(), c.Shown);
  }
}

TEST_F(Directory, TheTitleHoldersLookIsSavedOnceAndPutBack) {
  const int holder = Dir().Add(40);
  Dir().GetPlayer(holder)->FLook = 3;
  Dir().FWorldTitleIds[0] = 40;
  Dir().ChangeTitleHolder(1);
  Dir().GetPlayer(holder)->FLook = 5;
  // Same holder again: saving now would overwrite the real look 3 with 5.
  Dir().ChangeTitleHolder(1);
  EXPECT_EQ(Dir().FSavedLook, 3);
  EXPECT_EQ(Dir().FChangedId, 40);
  Dir().ChangeTitleHolder(0);
  EXPECT_EQ(Dir().GetPlayer(holder)->FLook, 3);
  EXPECT_EQ(Dir().FChangedId, 0);
}

TEST_F(Directory, ARemovedRecordIsLetGoByItsCharacter) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  // No Add(8) is needed first: the new character already comes with a record.
  Twb_Man* man = wb_Mans->GetMan(wb_Mans->AddMan(8));
  ASSERT_NE(man->FPlayer, nullptr);
  Dir().Remove(8);
  EXPECT_EQ(man->FPlayer, nullptr);
  EXPECT_EQ(man->GetName(), "");
}

TEST_F(Directory, TheIdIndexAnswersAsTheScanWithDuplicatesAndHoles) {
  // Ids held twice, removals from the front and the middle, holes refilled.
  for (int32_t id : {5, 6, 5, 7, 6, 8}) Dir().Add(id);
  Dir().Remove(5);  // the first 5 goes: the second is the lowest now
  Dir().Remove(7);
  Dir().Add(9);     // into the hole of the first 5
  Dir().Add(5);     // into the hole of 7, above the 5 still held
  // Slots now hold 9, hole, 5, 5, 6, 8, so the lowest 5 is in slot 2.
  Dir().Remove(6);
  for (int32_t id = 0; id <= 10; ++id) EXPECT_EQ(Dir().IndexOf(id), Dir().IndexOfScan(id)) << id;
  EXPECT_EQ(Dir().IndexOf(5), 2);
  Dir().Remove(5);
  Dir().Remove(5);
  EXPECT_EQ(Dir().IndexOf(5), -1);
  EXPECT_EQ(Dir().IndexOfScan(5), -1);
}
