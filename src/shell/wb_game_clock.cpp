// The tick clock, the server date and the keep-alive sender.
#include <cmath>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/frame_changes.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"

double TickClockBase = 0;
double ServerDate = 0;
uint32_t ServerDateStamp = 0;
std::unique_ptr<TPing> Ping;

uint32_t ComputeTickClock() {
  const double now = EncodeDateTime(CurrentClock().Now());
  if (!(now > TickClockBase)) return 1000;
  // Rounded half to even, then kept to 32 bits: the count wraps after about
  // 49.7 days, as every reader of the clock expects.
  const long long ms = std::llrint((now - TickClockBase) * 86400000.0);
  return uint32_t(uint64_t(ms));
}

void AdvanceServerDate() {
  if (ServerDate == 0) return;
  const uint32_t seconds = (TickClock.Peek() - ServerDateStamp) / 1000;
  if (seconds < 1) return;
  MarkFrameChanged();  // the date may show
  ServerDateStamp = TickClock.Peek();
  ServerDate = (ServerDate * 86400.0 + double(seconds)) / 86400.0;
}

uint32_t SystemTickCount() { return uint32_t(CurrentClock().MonotonicMs()); }

void TPing::Start() {
  FLastSent = SystemTickCount();
}

bool TPing::Tick() {
  if (!FEnabled) return false;
  const uint32_t now = SystemTickCount();
  if (now - FLastSent < KeepAliveInterval) return false;
  FLastSent = now;
  if (Commute) Twb_MsgSender::SendKeepAlive(*Commute);
  return true;
}
