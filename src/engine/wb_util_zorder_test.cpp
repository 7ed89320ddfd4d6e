/*
 * Checks the z-order list through its public calls with fake control pointers: duplicates, lookups
 * outside the range, raising an entry and deleting by index. Order copies the list out through
 * Count and Items, so the tests can compare the whole stacking at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/wb_util_zorder.h"
#include "platform/errors.h"

namespace {

// Stand-ins for controls: the list only stores and compares the pointers.
struct Controls {
  // Four ints give four distinct addresses. No test adds number 3, so it serves as the control
  // that is not found.
  int storage[4] = {};
  Twb_GrBasic* operator[](int i) { return reinterpret_cast<Twb_GrBasic*>(&storage[i]); }
};

std::vector<Twb_GrBasic*> Order(const Twb_ZOrderList& list) {
  std::vector<Twb_GrBasic*> out;
  for (int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Items(i));
  return out;
}

TEST(ZOrderListTest, AddRemoveAndIndexOf) {
  Controls c;
  Twb_ZOrderList list;
  EXPECT_EQ(list.Add(c[0]), 0);
  EXPECT_EQ(list.Add(c[1]), 1);
  EXPECT_EQ(list.Add(c[0]), 2);  // a second occurrence
  EXPECT_EQ(list.IndexOf(c[0]), 0);
  EXPECT_EQ(list.IndexOf(c[3]), -1);

  EXPECT_EQ(list.Remove(c[3]), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Remove(c[0]), 0);  // the first occurrence goes
  EXPECT_EQ(Order(list), (std::vector<Twb_GrBasic*>{c[1], c[0]}));
}

TEST(ZOrderListTest, ItemsOutsideTheListAreNull) {
  Controls c;
  Twb_ZOrderList list;
  EXPECT_EQ(list.Items(0), nullptr);
  list.Add(c[0]);
  list.Add(c[1]);
  EXPECT_EQ(list.Items(-1), nullptr);
  EXPECT_EQ(list.Items(2), nullptr);
  EXPECT_EQ(list.Items(1), c[1]);
}

TEST(ZOrderListTest, BringToFrontKeepsTheOrderOfTheOthers) {
  Controls c;
  struct Case {
    int32_t index;
    std::vector<int> expected;
  };
  // A new list 0, 1, 2 is built for each case, so the moves do not add up. Index 2 is already on
  // top; -1 and 3 lie just outside.
  for (const Case& k : {Case{0, {1, 2, 0}}, Case{1, {0, 2, 1}}, Case{2, {0, 1, 2}},
                        Case{-1, {0, 1, 2}}, Case{3, {0, 1, 2}}}) {
    Twb_ZOrderList list;
    for (int i = 0; i < 3; ++i) list.Add(c[i]);
    list.BringToFront(k.index);
    std::vector<Twb_GrBasic*> expected;
    for (int i : k.expected) expected.push_back(c[i]);
    EXPECT_EQ(Order(list), expected) << "index " << k.index;
  }
}

TEST(ZOrderListTest, DeleteMovesTheUpperEntriesDownAndChecksTheIndex) {
  Controls c;
  Twb_ZOrderList list;
  for (int i = 0; i < 3; ++i) list.Add(c[i]);
  list.Delete(1);
  EXPECT_EQ(Order(list), (std::vector<Twb_GrBasic*>{c[0], c[2]}));
  // Index 2 was valid before the deletion; with two entries left it is the first one past the end.
  EXPECT_THROW(list.Delete(2), EStringListError);
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
