/*
 * Checks the sect directory through its public calls: slot reuse, officers, the readers of
 * messages 67 and 47, post titles and the fixed name table. The tests go through the global
 * managers, which the fixture builds anew for each test, because sect calls such as SetOfficer and
 * Remove also work on the player records. Message bodies are put together field by field, so a
 * test can hand the readers a length, count or id that does not fit.
 */
#include "world/wb_faction.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "testkit/world_bodies.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// A sect record of message 67; NameLength may claim more bytes than the
// 8-byte field holds.
std::string SectRecordBytes(int32_t Master, uint16_t Id, const std::string& Name, size_t NameLength,
                       const int32_t (&Officers)[8]) {
  // The claimed length is written on its own, apart from the text, while the name is padded with
  // zeros and cut to 8 bytes. The record therefore always comes to 4 + 2 + 1 + 8 + 32 = 47 bytes,
  // whatever NameLength says.
  BodyBuilder body;
  body.I32(Master).U16(Id).U8(uint32_t(NameLength)).Bytes((Name + std::string(8, '\0')).substr(0, 8));
  for (int32_t officer : Officers) body.I32(officer);
  return body.Text();
}

// Owns the global managers for one test. wb_Mans is left empty unless a test creates it, and is
// reset here so that it does not reach the next test.
class SectDirectory : public ::testing::Test {
protected:
  SectDirectory() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    FactionManager = std::make_unique<Twb_FactionManager>();
  }
  ~SectDirectory() override {
    FactionManager.reset();
    PlayerManager.reset();
    wb_Mans.reset();
  }
  // Adds a player record and puts it straight into a sect by id, without asking the directory, so
  // the sect need not exist yet.
  static Twb_Player& Player(int32_t Id, uint16_t Sect = 0) {
    Twb_Player& player = *PlayerManager->GetPlayer(PlayerManager->Add(Id));
    player.FSectId = Sect;
    return player;
  }
  // Gives nullptr for a sect that is not held, since IndexOf then returns -1. Tests dereference it
  // only for ids they expect to be present.
  static const Twb_Faction* Sect(int16_t Id) { return FactionManager->GetFaction(FactionManager->IndexOf(Id)); }
};

}  // namespace

TEST_F(SectDirectory, StartsWithTheBuiltInSectsAndRefillsTheLowestHole) {
  Twb_FactionManager& sects = *FactionManager;
  EXPECT_EQ(sects.FUsed, 42);
  EXPECT_EQ(sects.FCount, 42);
  for (int16_t id = 1; id <= 42; ++id) EXPECT_EQ(sects.IndexOf(id), id - 1);
  // Only the sects 10-37 have built-in names.
  EXPECT_EQ(Sect(9)->FName, "");
  EXPECT_EQ(Sect(38)->FName, "");
  EXPECT_NE(Sect(10)->FName, "");
  EXPECT_NE(Sect(37)->FName, Sect(10)->FName);
  EXPECT_EQ(sects.FContestSects[0].SectId, 10);
  EXPECT_EQ(sects.FContestSects[11].SectId, 101);

  // The first player added takes index 0, which is how the checks below find him again.
  Player(7, 5).SetSectName("x");
  // Sect 42 sits in the top slot 41, so the used count falls from 42 to 41. Sect 5 leaves a hole
  // at slot 4 below the top, so only the record count falls, to 40.
  sects.Remove(42);
  EXPECT_EQ(sects.FUsed, 41);
  sects.Remove(5);
  EXPECT_EQ(sects.FUsed, 41);
  EXPECT_EQ(sects.FCount, 40);
  EXPECT_EQ(PlayerManager->GetPlayer(0)->FSectId, 0);
  EXPECT_EQ(PlayerManager->GetPlayer(0)->GetSectName(), "");
  // The hole at slot 4 is filled first; with no hole left, the next sect goes to the used count,
  // 41, and both are back at 42.
  EXPECT_EQ(sects.Add(200), 4);
  EXPECT_EQ(sects.Add(201), 41);
  sects.Remove(999);  // absent: nothing
  EXPECT_EQ(sects.FCount, 42);
}

// Add does not look for duplicates, so the same id 500 can fill the 658 slots left after the 42
// built-in sects.
TEST_F(SectDirectory, AFullDirectoryTakesNoMoreSects) {
  while (FactionManager->FUsed < Twb_FactionManager::kCapacity) FactionManager->Add(500);
  EXPECT_EQ(FactionManager->Add(501), -1);
  FactionManager->AddSect(7, 501, "x");
  EXPECT_EQ(FactionManager->IndexOf(501), -1);
  // The record itself is whole, so the reader does not throw; it only finds no slot to put it in.
  FactionManager->ReadSectRecords(1, SectRecordBytes(7, 502, "y", 1, {}));
  EXPECT_EQ(FactionManager->IndexOf(502), -1);
}

TEST_F(SectDirectory, MastersAndOfficers) {
  // The 25-byte name is longer than a record keeps and must come back as its first 20 bytes.
  FactionManager->AddSect(70, 120, std::string(25, 'n'));
  EXPECT_EQ(Sect(120)->FName, std::string(20, 'n'));
  EXPECT_EQ(FactionManager->GetMaster(120), 70);
  EXPECT_EQ(FactionManager->GetMaster(121), -1);
  EXPECT_TRUE(FactionManager->IsMaster(120, 70));
  // A vacant master is stored as 0, so a missing sect must not make player 0 its master.
  EXPECT_FALSE(FactionManager->IsMaster(121, 0));
  // SetOfficer takes no sect id and finds the sect through the player's record, so the player must
  // be in sect 120 first.
  Player(71, 120);
  FactionManager->SetOfficer(4, 71);  // post 2, second holder
  FactionManager->SetOfficer(9, 71);  // no such slot
  EXPECT_TRUE(FactionManager->HoldsPost(120, 71, 2));
  EXPECT_FALSE(FactionManager->HoldsPost(120, 71, 1));
  EXPECT_THROW(FactionManager->HoldsPost(120, 71, 5), ERangeError);
  // Clearing the master keeps the sect: the answer is 0, not the -1 of a sect that is not held.
  FactionManager->ClearMaster(120);
  EXPECT_EQ(FactionManager->GetMaster(120), 0);
}

TEST_F(SectDirectory, SectRecordsAreReadWholeAndRefreshTheCachedNames) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  Twb_Player& member = Player(8, 130);
  const int32_t officers[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // A name length past the 8-byte field is cut to the field.
  FactionManager->ReadSectRecords(
      2, SectRecordBytes(70, 130, "ABCDEFGH", 12, officers) + SectRecordBytes(71, 131, "Hi", 2, {}));
  EXPECT_EQ(Sect(130)->FName, "ABCDEFGH");
  EXPECT_EQ(Sect(130)->FMasterId, 70);
  // The eighth officer is the last field of the record, so a wrong offset anywhere before it would
  // show here.
  EXPECT_EQ(Sect(130)->FOfficerIds[7], 8);
  EXPECT_EQ(Sect(131)->FName, "Hi");
  EXPECT_EQ(member.GetSectName(), "ABCDEFGH");
  // A count of 0 still rewrites the names.
  member.FSectId = 131;
  FactionManager->ReadSectRecords(0, "");
  EXPECT_EQ(member.GetSectName(), "Hi");
  // A record cut short ends the message: earlier records stay, no refresh.
  member.FSectId = 132;
  // The second record has 46 of its 47 bytes.
  const std::string cut = SectRecordBytes(72, 132, "Yo", 2, {}) + SectRecordBytes(73, 133, "No", 2, {}).substr(0, 46);
  EXPECT_THROW(FactionManager->ReadSectRecords(2, cut), ERangeError);
  EXPECT_EQ(Sect(132)->FName, "Yo");
  EXPECT_EQ(FactionManager->IndexOf(133), -1);
  // The member is now in sect 132, whose name was read, yet his cached name is still that of 131,
  // because the error came before the rewriting.
  EXPECT_EQ(member.GetSectName(), "Hi");
}

TEST_F(SectDirectory, PostHolderGroupsStopAtWhatTheyCannotPlace) {
  // Post1OfRow12 and Post2OfRow12 are the expected holders at [11][0] and [11][1]; ArtFirst is the
  // expected first-art title holder.
  struct Case {
    const char* Name;
    std::string Body;
    int32_t Post1OfRow12, Post2OfRow12, ArtFirst;
  };
  // Row 12 is sect 19; sect 20 has no row.
  const Case cases[] = {
      {"two groups", BodyBuilder().U8(2).U8(19).U8(2).I32(5).I32(6).U8(25).U8(1).I32(9).Text(), 5, 6, 0},
      {"the founded-art holder ends it",
       BodyBuilder().U8(2).U8(102).U8(1).I32(44).U8(19).U8(1).I32(5).Text(), 0, 0, 44},
      {"a sect without a row ends it", BodyBuilder().U8(2).U8(20).U8(1).I32(3).U8(19).U8(1).I32(5).Text(), 0, 0, 0},
      {"more than 7 holders end it", BodyBuilder().U8(1).U8(19).U8(8).I32(5).Text(), 0, 0, 0},
      {"a negative holder ends it", BodyBuilder().U8(1).U8(19).U8(2).I32(5).I32(-1).Text(), 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs empty post rows. The player manager lives on across the cases, so its title
    // holder is set back by hand.
    FactionManager = std::make_unique<Twb_FactionManager>();
    PlayerManager->FArtFirstId = 0;
    FactionManager->ReadPostHolders(c.Body);
    EXPECT_EQ(FactionManager->FPostHolders[11][0], c.Post1OfRow12);
    EXPECT_EQ(FactionManager->FPostHolders[11][1], c.Post2OfRow12);
    EXPECT_EQ(PlayerManager->FArtFirstId, c.ArtFirst);
  }
  // This sees the directory of the last case alone, whose body names only sect 19, so row 1 must
  // be vacant.
  EXPECT_EQ(FactionManager->FPostHolders[0][0], 0);
}

TEST_F(SectDirectory, PostTitlesFollowTheFirstRowAndTheHoldersFigure) {
  Twb_FactionManager& sects = *FactionManager;
  // Rows and posts count from 1 but are stored from 0, so row 12, post 2 is [11][1].
  sects.FPostHolders[11][1] = 50;  // sect 19, post 2
  sects.FPostHolders[0][1] = 51;   // sect 25, post 2
  // Sect 19 titles female holders apart, sect 25 does not.
  EXPECT_NE(sects.GetPostTitle(50, 130), "");
  EXPECT_NE(sects.GetPostTitle(50, 130), sects.GetPostTitle(50, 5));
  EXPECT_EQ(sects.GetPostTitle(51, 130), sects.GetPostTitle(51, 5));
  // Posts in two rows: the first row in table order wins.
  const std::string firstRowTitle = sects.GetPostTitle(51, 5);
  EXPECT_NE(firstRowTitle, "");
  // Player 50 now holds a post in row 1 as well as in row 12, and gets the title that player 51
  // had from row 1.
  sects.FPostHolders[0][1] = 50;
  EXPECT_EQ(sects.GetPostTitle(50, 5), firstRowTitle);
  // Sect 101 has no titles; player 0 never has one.
  sects.FPostHolders[16][0] = 52;
  EXPECT_EQ(sects.GetPostTitle(52, 5), "");
  EXPECT_EQ(sects.GetPostTitle(0, 5), "");
}

// Probes both edges: 9 and 42 lie just outside, 10 and 41 just inside. The range is wider than
// that of the directory's own built-in names, which end at 37.
TEST_F(SectDirectory, TheFixedNameTableCoversSects10To41) {
  EXPECT_EQ(Twb_FactionManager::GetTableSectName(9), "");
  EXPECT_EQ(Twb_FactionManager::GetTableSectName(42), "");
  const std::string first = Twb_FactionManager::GetTableSectName(10);
  EXPECT_NE(first, "");
  EXPECT_NE(Twb_FactionManager::GetTableSectName(41), first);
  EXPECT_TRUE(Twb_FactionManager::IsReservedSectName(first));
  EXPECT_FALSE(Twb_FactionManager::IsReservedSectName(GB("新门派")));
}
