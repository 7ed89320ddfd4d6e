#pragma once
// Small services the whole client shares: timers and duration texts, text and
// number helpers, the identity number check and system information. Each group
// is implemented in its own CommonUtils_<topic>.cpp.
#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Timers and clocks (CommonUtils_timers.cpp)
// ---------------------------------------------------------------------------

// Milliseconds since 30 December 1899 00:00 of the local wall clock.
int64_t LocalClockMs();
// LocalClockMs() - Start; negative when the wall clock was set back past Start.
int64_t MsSince(int64_t Start);

// A repeat gate: on each tick call Start, then HasElapsed(N); the work it
// guards runs at most once every N ms. Counts on the monotonic clock, so a
// change of the wall clock never stalls it.
class TvwTime {
public:
  TvwTime();
  // Milliseconds since construction, 32 bits (wraps after about 49.7 days).
  uint32_t Elapsed() const;
  // Begins an interval when the gate is ready; otherwise does nothing.
  void Start();
  // True once N ms have passed since the last effective Start (or since
  // construction); makes the gate ready for the next Start.
  bool HasElapsed(uint32_t N);

private:
  uint64_t FCreated;    // monotonic ms at construction
  uint64_t FStart = 0;  // ms after construction of the last effective Start
  bool FReady = true;
};

// A stopwatch on LocalClockMs, restarted explicitly. A fresh or reset one has
// start 0, so HasElapsed is true for any N until Restart.
class TvwTime_New {
public:
  TvwTime_New() { Reset(); }
  void Reset() { FStart = 0; }
  void Restart();
  int64_t Elapsed() const;
  bool HasElapsed(uint32_t N) const;

  // "1天1时1分1秒": the non-zero parts of a duration, milliseconds dropped; a
  // negative duration gives an empty text. ShowMs appends a milliseconds
  // part ("5毫秒") when Ms is not whole seconds. GB bytes.
  static std::string FormatDuration(bool ShowMs, int64_t Ms);
  // As FormatDuration, but minutes and seconds only when there are neither
  // days nor hours: "1天1时", "1分1秒".
  static std::string FormatDurationShort(bool ShowMs, int64_t Ms);

private:
  int64_t FStart;
};

// "1天1小时1分" of a count of seconds; seconds are not shown. GB bytes.
std::string SecondsToDhmText(int32_t Seconds);



// ---------------------------------------------------------------------------
// Text and number helpers (CommonUtils_text.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// Identity number check (CommonUtils_identity.cpp)
// ---------------------------------------------------------------------------



// ---------------------------------------------------------------------------
// System information (CommonUtils_sysinfo.cpp)
// ---------------------------------------------------------------------------


