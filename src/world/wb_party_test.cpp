/*
 * Checks the party directory against a player directory: replacing a party, moving members up,
 * reusing slots, and what each step does to the FPartyId of the players concerned. The fixture's
 * nine players already carry party id 5, so a link that is cleared shows as 0.
 */
#include "world/wb_party.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/wb_player.h"

namespace {

// A party directory beside a player directory holding players 1 to 9, each
// in party 5.
struct Parties : ::testing::Test {
  void SetUp() override {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PartyManager = std::make_unique<Twb_PartyManager>();
    for (int32_t id = 1; id <= 9; ++id) Player(id)->FPartyId = 5;
  }
  void TearDown() override {
    // The parties go first, so the player directory still exists while they are freed.
    PartyManager.reset();
    PlayerManager.reset();
  }
  // Adds the player when he is absent, so a call after his removal would make a fresh record with
  // FPartyId 0.
  static Twb_Player* Player(int32_t Id) {
    const int slot = PlayerManager->IndexOf(Id);
    return PlayerManager->GetPlayer(slot >= 0 ? slot : PlayerManager->Add(Id));
  }
  static Twb_Party& Party(uint16_t Id) { return *PartyManager->GetParty(PartyManager->Add(Id)); }
  static std::vector<int32_t> Members(const Twb_Party& P) {
    return std::vector<int32_t>(P.FMembers, P.FMembers + P.FMemberCount);
  }
};

}  // namespace

TEST_F(Parties, ASecondPartyWithTheSameIdReplacesTheFirstAndItsLinks) {
  Twb_Party& first = Party(5);
  first.SetLeaderAndName(Player(1), "Old");
  first.AddMember(*Player(2));
  Twb_Party& second = Party(5);
  second.SetLeaderAndName(Player(3), "New name longer than twenty bytes");
  EXPECT_EQ(PartyManager->FCount, 1);
  EXPECT_EQ(PartyManager->GetParty(PartyManager->IndexOf(5)), &second);
  // The cut at 20 bytes falls right after "than".
  EXPECT_EQ(second.FName, "New name longer than");
  EXPECT_EQ(second.FMemberCount, 0);
  // The old party's leader and member lost their party id.
  EXPECT_EQ(Player(1)->FPartyId, 0);
  EXPECT_EQ(Player(2)->FPartyId, 0);
  EXPECT_EQ(Player(3)->FPartyId, 5);
}

TEST_F(Parties, RemovingAMemberMovesTheLaterOnesUpAndASeventhIsRefused) {
  Twb_Party& party = Party(5);
  for (int32_t id : {2, 3, 4, 5}) party.AddMember(*Player(id));
  party.RemoveMember(3);
  EXPECT_EQ(Members(party), (std::vector<int32_t>{2, 4, 5}));
  EXPECT_EQ(party.FMembers[3], 0);
  EXPECT_EQ(Player(3)->FPartyId, 0);
  EXPECT_EQ(Player(4)->FPartyId, 5);
  party.RemoveMember(8);  // not a member: nobody changes
  // Player 8 has party id 5 from SetUp without being in the member list, so the id alone must not
  // count as membership.
  EXPECT_EQ(Player(8)->FPartyId, 5);
  for (int32_t id : {6, 7, 8, 9}) party.AddMember(*Player(id));
  // Three members plus 6, 7 and 8 fill the six places, and 9 is dropped.
  EXPECT_EQ(Members(party), (std::vector<int32_t>{2, 4, 5, 6, 7, 8}));
}

TEST_F(Parties, HolesAreFilledTheUsedCountShrinksAndAFullDirectoryRefuses) {
  for (uint16_t id : {10, 11, 12}) Party(id);
  PartyManager->Remove(11);
  // The ids took slots 0, 1 and 2; the hole at 1 lies below a held slot, so the used count stays
  // 3.
  EXPECT_EQ(PartyManager->FUsed, 3);
  EXPECT_EQ(PartyManager->GetParty(1), nullptr);
  EXPECT_EQ(PartyManager->Add(13), 1);
  PartyManager->Remove(12);
  PartyManager->Remove(13);
  EXPECT_EQ(PartyManager->FUsed, 1);
  EXPECT_EQ(PartyManager->FCount, 1);
  // Slot 0 still holds party 10, so one party less than the capacity fills the rest.
  for (int i = 1; i < Twb_PartyManager::kCapacity; ++i) Party(uint16_t(100 + i));
  EXPECT_EQ(PartyManager->Add(99), -1);
  EXPECT_EQ(PartyManager->FCount, Twb_PartyManager::kCapacity);
}

TEST_F(Parties, AFreedPlayerRecordIsNeverReachedThroughHisParty) {
  Twb_Party& party = Party(5);
  party.SetLeaderAndName(Player(1), "P");
  party.AddMember(*Player(2));
  // The party still names both players when their records are freed, so the calls below must not
  // follow a kept pointer.
  PlayerManager->Remove(2);
  PlayerManager->Remove(1);
  party.RemoveMember(2);  // runs clean under the address sanitizer
  PartyManager->Remove(5);
  EXPECT_EQ(PartyManager->FCount, 0);
  // A leader missing from the player directory leaves the party without one.
  Party(6).SetLeaderAndName(nullptr, "Q");
  EXPECT_EQ(PartyManager->GetParty(PartyManager->IndexOf(6))->FLeaderId, 0);
}
