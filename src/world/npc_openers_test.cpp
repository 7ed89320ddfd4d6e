// The windows a character press opens: an opener runs with the pressed
// character, an unregistered key opens nothing, a key is owned once, and the
// client's openers are listed with their owners.
#include "world/npc_openers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "shell/handler_listing.h"
#include "world/wb_npc.h"

// Drives TNpcOpeners through local instances, then checks the client's own registrations through
// the handler listing. Register ties a callable to a window key, and Open runs it with a pressed
// character or a talk's end, returning false when the key has none. A talk opener may bring a
// second callable that IsOpen asks whether its window is up.
TEST(NpcOpeners, AnOpenerRunsWithThePressedCharacterAndAKeyIsOwnedOnce) {
  TNpcOpeners openers;
  std::vector<uint16_t> opened;
  // The owner is set before Register, and the row listed at the end carries it as its last word.
  openers.SetOwner("contests");
  openers.Register(TNpcOpener::MatchServer, "match", [&](const Twb_NPC& Npc) { opened.push_back(Npc.FNpcId); });
  Twb_NPC npc;
  npc.FNpcId = 41246;
  EXPECT_TRUE(openers.Open(TNpcOpener::MatchServer, npc));
  EXPECT_FALSE(openers.Open(TNpcOpener::LanternQuestion, npc)) << "nobody registered it";
  EXPECT_EQ(opened, std::vector<uint16_t>{41246});
  EXPECT_THROW(openers.Register(TNpcOpener::MatchServer, "again", [](const Twb_NPC&) {}), Exception);
  // The refused second registration left no trace: one row, still under the first name.
  EXPECT_EQ(openers.List(), std::vector<std::string>{"0 match contests"});
}

TEST(NpcOpeners, ATalkOpenerRunsWithTheTalksEndAndAnUnregisteredWindowIsNotUp) {
  TNpcOpeners openers;
  std::vector<int32_t> opened;
  bool up = false;
  EXPECT_FALSE(openers.IsOpen(TNpcOpener::StoryContest)) << "nobody registered it";
  EXPECT_FALSE(openers.Open(TNpcOpener::StoryContest, TTalkEnd{}));
  openers.Register(TNpcOpener::StoryContest, "story", [&](const TTalkEnd& End) {
    opened.push_back(End.Remaining);
    // The opener sets the flag that its query reads, so IsOpen turns true through the query's
    // answer.
    up = true;
  }, [&] { return up; });
  openers.Register(TNpcOpener::MerchantShop, "shop", [](const TTalkEnd&) {});
  EXPECT_FALSE(openers.IsOpen(TNpcOpener::StoryContest));
  EXPECT_TRUE(openers.Open(TNpcOpener::StoryContest, TTalkEnd{1000, 150, 3}));
  EXPECT_TRUE(openers.IsOpen(TNpcOpener::StoryContest));
  EXPECT_FALSE(openers.IsOpen(TNpcOpener::MerchantShop)) << "an opener without a query is never up";
  // The second value of the talk's end, 150, arrives as Remaining, and the opener ran once.
  EXPECT_EQ(opened, std::vector<int32_t>{150});
  EXPECT_THROW(openers.Register(TNpcOpener::StoryContest, "again", [](const TTalkEnd&) {}), Exception);
}

TEST(NpcOpeners, TheClientsOpenersAreListedWithTheirOwners) {
  const std::string listing = ListAllHandlers();
  EXPECT_NE(listing.find("npc opener 0 match server window contests\n"), std::string::npos);
  EXPECT_NE(listing.find("npc opener 1 lantern question events\n"), std::string::npos);
  EXPECT_NE(listing.find("npc openers: 4 registered\n"), std::string::npos);
}
