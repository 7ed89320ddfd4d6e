// The feature windows of the list kinds' rows: a row's entry opens its
// window, another row of the kind opens nothing, and a row is owned once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "ui/server_lists.h"

TEST(ListKinds, ARowsEntryOpensItsWindowAndARowIsOwnedOnce) {
  TListKindTable table;
  int opened = 0;
  table.SetOwner("pets");
  table.Register(11, 1, "shop", [&] { ++opened; });
  EXPECT_TRUE(table.Open(11, 1));
  EXPECT_FALSE(table.Open(11, 5)) << "another row of the kind";
  EXPECT_FALSE(table.Open(25, 1)) << "another kind";
  EXPECT_EQ(opened, 1);
  EXPECT_THROW(table.Register(11, 1, "again", [] {}), Exception);
  table.Register(25, 1, "box", [] {});  // the same row of another kind is free
  EXPECT_EQ(table.List(), (std::vector<std::string>{"11/1 shop pets", "25/1 box pets"}));
}
