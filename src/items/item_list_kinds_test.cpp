// The feature windows the item list pop-ups' rows open, as the client
// composes them: each with its owner.
#include <gtest/gtest.h>

#include <string>

#include "shell/handler_listing.h"

TEST(ItemListKinds, TheClientsEntriesAreListedWithTheirOwners) {
  const std::string listing = ListAllHandlers();
  for (const char* line : {"list kind 11/1 pet shop pets\n", "list kind 11/5 pet goods shop trade\n",
                           "list kind 25/2 storage window trade\n", "list kinds: 3 registered\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line;
}
