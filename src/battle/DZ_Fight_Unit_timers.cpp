// The battle's stopwatches, wait gates and the one-second announcement.
// They read the monotonic clock: a wall clock set back (by the user or a
// time sync) must not hold a gate shut until it catches up again.
#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "platform/clock.h"
#include "platform/gb_text.h"

namespace {

uint64_t NowMs() { return CurrentClock().MonotonicMs(); }

}  // namespace

TGTime::TGTime() { Start(); }

void TGTime::Start() {
  FStart = NowMs();
  FStep = 1;
  FFrame = 0;
}

uint32_t TGTime::ElapsedMs() const {
  const uint64_t now = NowMs();
  if (now < FStart) return 1000000;
  return uint32_t(now - FStart);
}

void TGTime::Step() {
  FStart = NowMs();
  FFrame += FStep;
  if (FFrame == 3000) FFrame = 0;
}

KTime::KTime() : FStart(NowMs()) {}

int32_t KTime::ElapsedMs() const { return int32_t(NowMs() - FStart); }

void KTime::MarkStart() {
  if (FIdle != 1) return;
  FMark = ElapsedMs();
  FIdle = 0;
}

bool KTime::IsDue(int32_t Ms) {
  if (int64_t(ElapsedMs()) - FMark < Ms) return false;
  FIdle = 1;
  return true;
}

TJumpTimeText::TJumpTimeText() : FTime(std::make_unique<TGTime>()) {}

void TJumpTimeText::Clear() {
  FActive = 0;
  FKind = 0;
  FSeconds = 0;
  FTime->Start();
}

void TJumpTimeText::Start(uint8_t Kind, int32_t Seconds) {
  FActive = 1;
  FKind = Kind;
  FSeconds = Seconds;
  FTime->Start();
}

bool TJumpTimeText::IsShown() {
  if (FSeconds <= 0 || FKind == 0 || FActive != 1) return false;
  if (FTime->ElapsedMs() <= 1000) return true;
  Clear();
  return false;
}

std::string TJumpTimeText::GetText() const {
  if (FKind != 1) return std::string();
  return GB("模拟比武再过 ") + TvwTime_New::FormatDurationShort(false, int64_t(FSeconds) * 1000) +
         GB(" 即将结束");
}
