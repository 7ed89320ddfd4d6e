#pragma once
// The lotto's wheel expansion: counting the six-number groups a wheel stands
// for, producing them in their fixed order, and the one worker thread that
// produces long expansions while the frames keep being drawn. Standard
// library only, so that its tests also build alone under ThreadSanitizer.
//
// The worker hands its groups to the main thread through TLottoGroupQueue:
// it appends whole batches under the lock, the frame tick takes them. The
// worker never touches a window; everything the number window shows is
// changed by the main thread as it takes the groups.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Six numbers in the order chosen or produced.
using TLottoGroup = std::array<uint8_t, 6>;

// The number of K-element subsets of N things: 0 when N or K is 0 or K is
// above N, computed exactly in 64 bits.
uint64_t CountCombinations(uint8_t N, uint8_t K);

// "03 ,12 ,25 ,31 ,40 ,49": each number in two digits, the first five
// followed by " ,".
std::string LottoGroupText(const TLottoGroup& Group);

// The groups of a wheel one at a time: the prefix, then a subset of First
// (FirstTake of its numbers), then a subset of Second (SecondTake); subsets
// go by positions in lexicographic order, the last position fastest, and the
// Second subsets vary inside each First subset. Allocates nothing per group.
class TLottoGroupEnumerator {
public:
  TLottoGroupEnumerator(std::vector<uint8_t> Prefix, std::vector<uint8_t> First, uint8_t FirstTake,
                        std::vector<uint8_t> Second, uint8_t SecondTake);
  // The next group into Group; false after the last (or for a wheel that
  // cannot make six numbers).
  bool Next(TLottoGroup& Group);

private:
  static bool Advance(std::vector<uint8_t>& Positions, size_t Count);
  std::vector<uint8_t> FPrefix, FFirst, FSecond;
  std::vector<uint8_t> FFirstAt, FSecondAt;  // chosen positions
  bool FStarted = false, FDone = false;
};

// The groups of a wheel by its mode, for the main thread and the worker
// alike: 2 the full wheel of the sorted Numbers1; 3 the smart wheel, the
// sorted priority Numbers1 followed by each subset of the usable Numbers2;
// 4 the combination, UseCount numbers of group Numbers1 followed by 6 -
// UseCount of group Numbers2. Any other mode has no group.
TLottoGroupEnumerator WheelGroups(uint8_t Mode, const std::vector<uint8_t>& Numbers1,
                                  const std::vector<uint8_t>& Numbers2, uint8_t UseCount);

// The hand-over from the worker to the main thread. Bounded: at most
// MaxGroups groups (about 200 KB) wait at a time; a worker that finds it
// full waits until the main thread takes some or the stop flag is set.
class TLottoGroupQueue {
public:
  static constexpr size_t MaxGroups = 32768;

  // Appends the batch whole (the worker). Waits while it does not fit;
  // false, appending nothing, once Stop is set.
  bool Push(const std::vector<TLottoGroup>& Batch, const std::atomic<bool>& Stop);
  // The finished mark behind the last group.
  void Finish();
  // Wakes a worker waiting in Push, to see its stop flag.
  void WakeProducer();
  // The main thread: moves up to Max groups, in queue order, into Out
  // (emptied first); Finished tells whether the finished mark was reached
  // with nothing left.
  void Take(std::vector<TLottoGroup>& Out, size_t Max, bool& Finished);
  // Drops whatever waits, the finished mark included.
  void Clear();

private:
  std::mutex FLock;
  std::condition_variable FRoom;
  std::deque<TLottoGroup> FGroups;
  bool FFinished = false;
};

// The expansion worker: made with its numbers, started once, asked to stop
// and waited for by its owner. It reads only its own fields, which the
// owner fills before Start and never changes afterwards.
class TB_AddComposeNums {
public:
  // Groups handed over per lock.
  static constexpr size_t BatchGroups = 256;

  explicit TB_AddComposeNums(TLottoGroupQueue& Queue) : FQueue(Queue) {}
  // Stops and waits for a running worker.
  ~TB_AddComposeNums();
  TB_AddComposeNums(const TB_AddComposeNums&) = delete;
  TB_AddComposeNums& operator=(const TB_AddComposeNums&) = delete;

  // Full wheel: the sorted numbers; smart wheel: the sorted priority
  // numbers; combination: group 1.
  std::vector<uint8_t> FNumbers1;
  // Smart wheel: the usable numbers ascending; combination: group 2.
  std::vector<uint8_t> FNumbers2;
  uint8_t FMode = 2;      // 2 full, 3 smart, 4 combination wheel
  uint8_t FUseCount = 0;  // combination: numbers taken from group 1

  // Runs Execute on a thread of its own.
  void Start();
  // Sets the stop flag, wakes the worker and waits until it has ended;
  // nothing after the group it was making reaches the queue.
  void Stop();
  // Produces the groups of FMode in their order, checking the stop flag
  // before each, then the finished mark.
  void Execute();

private:
  TLottoGroupQueue& FQueue;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};
