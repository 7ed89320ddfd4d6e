#pragma once
// The notice ticker the chat window, the second message window and the
// important-notice strip share: a queue of texts scrolled from right to
// left one character cell at a time, each behind a lead-in of blanks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TTickerNotice {
  std::string Text;  // GB
  int Colour = 0;    // 0..4
  int32_t Lead = 0;  // blanks scrolled in before the text
};

// A ticker queue keeps the newest MaxTickerNotices notices, the oldest
// dropped first: above 20 queued the ticker already runs at its fastest, and
// a burst of the game's own notices (a login, a full bag) stays far below
// 50, so only a server repeating a notice at will ever reaches it.
constexpr size_t MaxTickerNotices = 50;
// A notice text is cut to MaxTickerTextBytes bytes (at a character
// boundary): the line shows about 30 cells at a time, and a text of a
// thousand would scroll for minutes before the next notice came in. With the
// count above a queue holds at most about 50 KB.
constexpr size_t MaxTickerTextBytes = 1024;

// Queues Text (cut to MaxTickerTextBytes) in Colour behind the notices of
// Queue, at its lead-in on a line of LineChars cells; an empty queue starts
// scrolling afresh (Pos 0, Stamp now). A full queue drops its oldest notice
// first, and the next one starts scrolling from its own lead-in.
void QueueTickerNotice(std::vector<TTickerNotice>& Queue, int32_t& Pos, uint32_t& Stamp,
                       const std::string& Text, int Colour, int32_t LineChars);

// The lead-in of a text queued behind Queue, whose first entry has Pos
// bytes scrolled out, on a line of LineChars cells: it starts at least six
// cells after the texts before it and never inside the visible line.
int32_t TickerLeadIn(const std::vector<TTickerNotice>& Queue, int32_t Pos, int32_t LineChars);

// One step of the first entry: a single-byte character (or lead-in blank)
// after Delay ms, a double-byte one after twice that, moved out whole. The
// entry is dropped once it is out; answers whether one was.
bool StepTicker(std::vector<TTickerNotice>& Queue, int32_t& Pos, uint32_t& Stamp, uint32_t Delay);

// The step delay once a notice is out, by the notices still queued: the
// longer the queue, the faster it scrolls (0: one step a frame).
uint8_t TickerDelayFor(size_t Queued);

// What the line shows: each entry's part and its x in pixels (8 a cell)
// from the line's start, up to LineChars cells.
struct TTickerPart {
  int32_t X;
  std::string Text;
  int Colour;
};
std::vector<TTickerPart> TickerParts(const std::vector<TTickerNotice>& Queue, int32_t Pos,
                                     int32_t LineChars);
