/*
 * Lists the six-number groups a wheel stands for, on the calling thread or on a worker.
 * WheelGroups turns a mode and its numbers into an enumerator, whose Next yields one group per
 * call. The worker's Execute gathers these into batches and pushes them into a bounded queue,
 * which Take empties from the other side. The queue's lock guards the groups and the finished
 * mark, while the stop flag is atomic and belongs to the worker.
 */
#include "games/luck/lotto_wheel.h"

#include <algorithm>
#include <utility>

uint64_t CountCombinations(uint8_t N, uint8_t K) {
  if (N == 0 || K == 0 || K > N) return 0;
  if (K == N) return 1;
  const uint64_t small = std::min<uint64_t>(K, N - K), large = std::max<uint64_t>(K, N - K);
  // Multiplying and dividing step by step keeps every partial result a
  // binomial coefficient, exact in 64 bits for every byte-sized N up to the
  // sizes the windows ask (N at most 49).
  uint64_t result = 1;
  // For 14 over 4, small is 4 and large 10, so the result runs 11, 66, 286, 1001.
  for (uint64_t i = 1; i <= small; ++i) result = result * (large + i) / i;
  return result;
}

std::string LottoGroupText(const TLottoGroup& Group) {
  std::string text;
  // Six numbers of two digits and five separators of two characters make 22.
  text.reserve(22);
  for (size_t i = 0; i < Group.size(); ++i) {
    if (i > 0) text += " ,";
    text += char('0' + Group[i] / 10 % 10);
    text += char('0' + Group[i] % 10);
  }
  return text;
}

TLottoGroupEnumerator::TLottoGroupEnumerator(std::vector<uint8_t> Prefix, std::vector<uint8_t> First,
                                             uint8_t FirstTake, std::vector<uint8_t> Second,
                                             uint8_t SecondTake)
    : FPrefix(std::move(Prefix)), FFirst(std::move(First)), FSecond(std::move(Second)) {
  // Sizes that do not add up to six end the enumeration here, so Next never writes past the
  // group's sixth entry.
  FDone = FPrefix.size() + FirstTake + SecondTake != 6 || FirstTake > FFirst.size() ||
          SecondTake > FSecond.size();
  for (uint8_t i = 0; i < FirstTake; ++i) FFirstAt.push_back(i);
  for (uint8_t i = 0; i < SecondTake; ++i) FSecondAt.push_back(i);
}

bool TLottoGroupEnumerator::Advance(std::vector<uint8_t>& Positions, size_t Count) {
  const size_t k = Positions.size();
  for (size_t j = k; j-- > 0;) {
    // Position j can rise to Count - k + j, leaving room for those behind it. With 7 numbers, 0 1
    // 2 3 4 6 has its last position at the limit, so the fifth moves and the next is 0 1 2 3 5 6.
    if (Positions[j] < Count - k + j) {
      ++Positions[j];
      for (size_t m = j + 1; m < k; ++m) Positions[m] = uint8_t(Positions[m - 1] + 1);
      return true;
    }
  }
  return false;
}

bool TLottoGroupEnumerator::Next(TLottoGroup& Group) {
  if (FDone) return false;
  // The first call uses the starting positions as they are. An empty second subset cannot advance,
  // so each later call then steps the first.
  if (FStarted && !Advance(FSecondAt, FSecond.size())) {
    // The inner subsets start over under the next outer one.
    for (size_t i = 0; i < FSecondAt.size(); ++i) FSecondAt[i] = uint8_t(i);
    if (!Advance(FFirstAt, FFirst.size())) {
      FDone = true;
      return false;
    }
  }
  FStarted = true;
  size_t at = 0;
  for (const uint8_t n : FPrefix) Group[at++] = n;
  for (const uint8_t p : FFirstAt) Group[at++] = FFirst[p];
  for (const uint8_t p : FSecondAt) Group[at++] = FSecond[p];
  return true;
}

TLottoGroupEnumerator WheelGroups(uint8_t Mode, const std::vector<uint8_t>& Numbers1,
                                  const std::vector<uint8_t>& Numbers2, uint8_t UseCount) {
  switch (Mode) {
    case 2: return TLottoGroupEnumerator({}, Numbers1, 6, {}, 0);
    case 3:
      // Two priority numbers leave four to take; more than six take none and fail the
      // constructor's sum.
      return TLottoGroupEnumerator(Numbers1, Numbers2, uint8_t(6 - std::min<size_t>(6, Numbers1.size())),
                                   {}, 0);
    case 4:
      if (UseCount <= 6) return TLottoGroupEnumerator({}, Numbers1, UseCount, Numbers2, uint8_t(6 - UseCount));
      break;
    default: break;
  }
  return TLottoGroupEnumerator({}, {}, 0, {}, 0);  // no group
}

bool TLottoGroupQueue::Push(const std::vector<TLottoGroup>& Batch, const std::atomic<bool>& Stop) {
  std::unique_lock<std::mutex> lock(FLock);
  // A batch larger than the whole queue is let in once the queue is empty.
  FRoom.wait(lock, [&] {
    return Stop.load() || FGroups.empty() || FGroups.size() + Batch.size() <= MaxGroups;
  });
  if (Stop.load()) return false;
  FGroups.insert(FGroups.end(), Batch.begin(), Batch.end());
  return true;
}

void TLottoGroupQueue::Finish() {
  const std::lock_guard<std::mutex> lock(FLock);
  FFinished = true;
}

void TLottoGroupQueue::WakeProducer() {
  // Taking the lock orders the wake after a producer's test of its flag.
  { const std::lock_guard<std::mutex> lock(FLock); }
  FRoom.notify_all();
}

void TLottoGroupQueue::Take(std::vector<TLottoGroup>& Out, size_t Max, bool& Finished) {
  Out.clear();
  {
    const std::lock_guard<std::mutex> lock(FLock);
    const size_t n = std::min(Max, FGroups.size());
    Out.assign(FGroups.begin(), FGroups.begin() + std::ptrdiff_t(n));
    FGroups.erase(FGroups.begin(), FGroups.begin() + std::ptrdiff_t(n));
    Finished = FFinished && FGroups.empty();
    // The mark is reported once and cleared, so it cannot end a later expansion early.
    if (Finished) FFinished = false;
  }
  FRoom.notify_all();
}

void TLottoGroupQueue::Clear() {
  {
    const std::lock_guard<std::mutex> lock(FLock);
    FGroups.clear();
    FFinished = false;
  }
  // A worker waiting in Push may append its batch after this, so it has to be stopped before the
  // queue is cleared for good.
  FRoom.notify_all();
}

TB_AddComposeNums::~TB_AddComposeNums() { Stop(); }

void TB_AddComposeNums::Start() {
  if (FThread.joinable()) return;
  FThread = std::thread([this] { Execute(); });
}

void TB_AddComposeNums::Stop() {
  // The flag comes before the wake and the wake before the join; otherwise a worker waiting on a
  // full queue would sleep on and the join would never return.
  FStop.store(true);
  FQueue.WakeProducer();
  if (FThread.joinable()) FThread.join();
}

void TB_AddComposeNums::Execute() {
  TLottoGroupEnumerator groups = WheelGroups(FMode, FNumbers1, FNumbers2, FUseCount);
  std::vector<TLottoGroup> batch;
  batch.reserve(BatchGroups);
  TLottoGroup group{};
  while (!FStop.load(std::memory_order_relaxed) && groups.Next(group)) {
    batch.push_back(group);
    if (batch.size() < BatchGroups) continue;
    // Leaving without Finish keeps a cut-off expansion from looking complete.
    if (!FQueue.Push(batch, FStop)) return;
    batch.clear();
  }
  if (FStop.load()) return;
  // The last batch is usually short: 47190 groups make 184 full batches and one of 86.
  if (!batch.empty() && !FQueue.Push(batch, FStop)) return;
  FQueue.Finish();
}
