// The wheel's counts, group order and the worker's hand-over. Standard
// library and the wheel only: these tests also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "games/luck/lotto_wheel.h"

namespace {

std::vector<TLottoGroup> AllGroups(TLottoGroupEnumerator Groups) {
  std::vector<TLottoGroup> all;
  TLottoGroup group{};
  while (Groups.Next(group)) all.push_back(group);
  return all;
}

// What the frame tick does: takes batches until the finished mark; every
// take holds at most the queue's bound.
std::vector<TLottoGroup> DrainUntilFinished(TLottoGroupQueue& Queue) {
  std::vector<TLottoGroup> all, taken;
  bool finished = false;
  while (!finished) {
    Queue.Take(taken, SIZE_MAX, finished);
    EXPECT_LE(taken.size(), TLottoGroupQueue::MaxGroups);
    all.insert(all.end(), taken.begin(), taken.end());
    if (taken.empty() && !finished) std::this_thread::yield();
  }
  return all;
}

std::vector<uint8_t> Numbers(uint8_t First, uint8_t Count) {
  std::vector<uint8_t> numbers;
  for (uint8_t i = 0; i < Count; ++i) numbers.push_back(uint8_t(First + i));
  return numbers;
}

}  // namespace

TEST(LottoWheel, CountsOfSubsets) {
  struct Case {
    uint8_t N, K;
    uint64_t Count;
  };
  for (const Case& c : {Case{0, 6, 0}, Case{5, 0, 0}, Case{5, 6, 0}, Case{6, 6, 1}, Case{7, 6, 7},
                        Case{12, 6, 924}, Case{13, 6, 1716}, Case{14, 4, 1001}, Case{19, 3, 969},
                        Case{21, 3, 1330}, Case{49, 6, 13983816}, Case{255, 2, 32385}})
    EXPECT_EQ(CountCombinations(c.N, c.K), c.Count) << int(c.N) << " " << int(c.K);
}

TEST(LottoWheel, GroupText) {
  EXPECT_EQ(LottoGroupText({3, 12, 25, 31, 40, 49}), "03 ,12 ,25 ,31 ,40 ,49");
}

TEST(LottoWheel, SevenNumbersComeInLexicographicOrderOfPositions) {
  const std::vector<TLottoGroup> groups = AllGroups(WheelGroups(2, Numbers(1, 7), {}, 0));
  const std::vector<TLottoGroup> expected = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7},
                                             {1, 2, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7}, {1, 3, 4, 5, 6, 7},
                                             {2, 3, 4, 5, 6, 7}};
  EXPECT_EQ(groups, expected);
}

// The smart wheel puts the priority numbers first; the combination keeps
// each group in its chosen order, group 2's subsets inside group 1's.
TEST(LottoWheel, PriorityFirstAndCombinationOrder) {
  const std::vector<TLottoGroup> smart = AllGroups(WheelGroups(3, {7, 30}, {1, 2, 3, 4, 5}, 0));
  ASSERT_EQ(smart.size(), 5u);
  EXPECT_EQ(smart.front(), (TLottoGroup{7, 30, 1, 2, 3, 4}));
  EXPECT_EQ(smart.back(), (TLottoGroup{7, 30, 2, 3, 4, 5}));
  const std::vector<TLottoGroup> combination = AllGroups(WheelGroups(4, {9, 2, 5}, {40, 11, 33, 8, 20}, 1));
  const std::vector<TLottoGroup> expected = {{9, 40, 11, 33, 8, 20}, {2, 40, 11, 33, 8, 20}, {5, 40, 11, 33, 8, 20}};
  EXPECT_EQ(combination, expected);
  const std::vector<TLottoGroup> two = AllGroups(WheelGroups(4, {9, 2, 5}, {40, 11, 33, 8, 20}, 2));
  ASSERT_EQ(two.size(), 15u);
  EXPECT_EQ(two[0], (TLottoGroup{9, 2, 40, 11, 33, 8}));
  EXPECT_EQ(two[5], (TLottoGroup{9, 5, 40, 11, 33, 8}));
  EXPECT_TRUE(AllGroups(WheelGroups(4, {9}, {1, 2, 3}, 2)).empty());  // too few numbers
}

// The worker hands over exactly the main thread's groups, in their order,
// then the finished mark, through a queue that never holds more than its
// bound.
TEST(LottoWorker, HandsOverEveryGroupInOrder) {
  TLottoGroupQueue queue;
  TB_AddComposeNums worker(queue);
  worker.FMode = 4;
  worker.FNumbers1 = {9, 2, 5, 14, 20, 21, 22, 23, 24, 25, 26};
  worker.FNumbers2 = {40, 11, 33, 8, 30, 31, 32, 34, 35, 36, 37, 38, 39};
  worker.FUseCount = 3;
  worker.Start();
  const std::vector<TLottoGroup> handed = DrainUntilFinished(queue);
  worker.Stop();
  const std::vector<TLottoGroup> expected = AllGroups(WheelGroups(4, worker.FNumbers1, worker.FNumbers2, 3));
  EXPECT_EQ(expected.size(), 165u * 286u);
  EXPECT_EQ(handed, expected);
}

// A stop while the worker waits on a full queue wakes it; nothing reaches
// the queue after the stop and the clear.
TEST(LottoWorker, AStopWakesAWorkerWaitingOnAFullQueue) {
  TLottoGroupQueue queue;
  std::vector<TLottoGroup> taken;
  bool finished = false;
  {
    TB_AddComposeNums worker(queue);
    worker.FNumbers1 = Numbers(1, 49);
    worker.Start();
    // The queue fills up to its bound; the worker then waits for room.
    do {
      std::this_thread::yield();
      queue.Take(taken, 1, finished);
    } while (taken.empty());
    worker.Stop();
    queue.Clear();
    queue.Take(taken, SIZE_MAX, finished);
    EXPECT_TRUE(taken.empty());
    EXPECT_FALSE(finished);
  }
  // A worker dropped while it runs is stopped and waited for too.
  {
    TB_AddComposeNums worker(queue);
    worker.FNumbers1 = Numbers(1, 49);
    worker.Start();
  }
  queue.Clear();
  queue.Take(taken, SIZE_MAX, finished);
  EXPECT_TRUE(taken.empty());
}
