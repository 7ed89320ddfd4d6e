/*
 * Scrolls a queue of notices through one line. The caller owns Queue, Pos and Stamp, which must
 * change together: QueueTickerNotice appends, StepTicker advances Pos and drops the finished first
 * entry, and TickerParts works out what is visible. Pos counts the cells scrolled out of the first
 * entry alone, its lead-in included.
 */
#include "chat/notice_ticker.h"

#include <algorithm>
#include <string_view>

#include "chat/note_text.h"
#include "engine/wb_bounded.h"
#include "platform/tick_clock.h"

int32_t TickerLeadIn(const std::vector<TTickerNotice>& Queue, int32_t Pos, int32_t LineChars) {
  int64_t queued = 0;
  for (const TTickerNotice& notice : Queue) queued += int64_t(notice.Text.size()) + notice.Lead;
  const int64_t remaining = queued - Pos;
  if (remaining >= LineChars) return 6;
  // On a line of 30 cells with one entry of Lead 30 and 10 bytes at Pos 20, 20 cells remain and
  // the lead-in is 10.
  return std::max<int32_t>(6, int32_t(LineChars - remaining));
}

void QueueTickerNotice(std::vector<TTickerNotice>& Queue, int32_t& Pos, uint32_t& Stamp,
                       const std::string& Text, int Colour, int32_t LineChars) {
  if (Queue.size() >= MaxTickerNotices) {
    // The oldest is the one scrolling: the next starts from its lead-in.
    TrimOldest(Queue, MaxTickerNotices - 1);
    Pos = 0;
    Stamp = TickClock;
  }
  if (Queue.empty()) {
    Pos = 0;
    Stamp = TickClock;
  }
  const std::string_view shown = GbPrefix(Text, MaxTickerTextBytes);
  // The lead-in depends on Queue and Pos, so it is worked out after the trimming and resets above
  // and before the push.
  const int32_t lead = TickerLeadIn(Queue, Pos, LineChars);
  Queue.push_back({std::string(shown), Colour, lead});
}

uint8_t TickerDelayFor(size_t Queued) {
  if (Queued < 5) return 100;
  if (Queued < 10) return 50;
  if (Queued < 15) return 20;
  if (Queued <= 20) return 10;
  return 0;
}

bool StepTicker(std::vector<TTickerNotice>& Queue, int32_t& Pos, uint32_t& Stamp, uint32_t Delay) {
  if (Queue.empty()) return false;
  const TTickerNotice& first = Queue.front();
  const int32_t length = first.Lead + int32_t(first.Text.size());
  const bool wide = Pos >= first.Lead && Pos < length &&
                    uint8_t(first.Text[size_t(Pos - first.Lead)]) >= 128;
  // The unsigned difference stays right when the tick count wraps past zero.
  const uint32_t waited = TickClock.Peek() - Stamp;
  if (!wide && waited > Delay) {
    Pos += 1;
    Stamp = TickClock.Peek();
  } else if (wide && waited > 2u * Delay) {
    Pos += 2;
    Stamp = TickClock.Peek();
  }
  // The frame drawn now shows this step; the next comes after the delay at
  // the earliest.
  MarkFrameChangeAt(Stamp + Delay + 1);
  if (Pos < length) return false;
  MarkFrameChanged();  // the next notice starts
  Queue.erase(Queue.begin());
  Pos = 0;
  return true;
}

std::vector<TTickerPart> TickerParts(const std::vector<TTickerNotice>& Queue, int32_t Pos,
                                     int32_t LineChars) {
  std::vector<TTickerPart> parts;
  int32_t x = 0;
  int32_t room = LineChars;
  for (size_t i = 0; i < Queue.size(); ++i) {
    const TTickerNotice& notice = Queue[i];
    std::string part;
    if (i == 0) {
      // The width is measured from the start of the text and the scrolled-out bytes are erased
      // afterwards: with room 30, Lead 6 and Pos 10 up to 34 bytes are kept, then 4 go.
      part = CutToWidth(notice.Text, room + Pos - notice.Lead);
      if (notice.Lead > Pos) {
        x = (notice.Lead - Pos) * 8;
      } else {
        part.erase(0, std::min(part.size(), size_t(Pos - notice.Lead)));
        x = 0;
      }
    } else {
      x += notice.Lead * 8;
      part = CutToWidth(notice.Text, room - notice.Lead);
    }
    const int32_t end = x + int32_t(part.size()) * 8;
    parts.push_back({x, std::move(part), notice.Colour});
    x = end;
    if (x >= LineChars * 8) break;
    room = LineChars - x / 8;
  }
  return parts;
}
