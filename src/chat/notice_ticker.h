#pragma once
// The notice ticker the chat window, the second message window and the
// important-notice strip share: a queue of texts scrolled from right to
// left one character cell at a time, each behind a lead-in of blanks.
#include <cstdint>
#include <string>
#include <vector>

struct TTickerNotice {
  std::string Text;  // GB
  int Colour = 0;    // 0..4
  int32_t Lead = 0;  // blanks scrolled in before the text
};

// The lead-in of a text queued behind Queue, whose first entry has Pos
// bytes scrolled out, on a line of LineChars cells: it starts at least six
// cells after the texts before it and never inside the visible line.
int32_t TickerLeadIn(const std::vector<TTickerNotice>& Queue, int32_t Pos, int32_t LineChars);

// One step of the first entry: a single-byte character (or lead-in blank)
// after Delay ms, a double-byte one after twice that, moved out whole. The
// entry is dropped once it is out; answers whether one was.
bool StepTicker(std::vector<TTickerNotice>& Queue, int32_t& Pos, uint32_t& Stamp, uint32_t Delay);

// What the line shows: each entry's part and its x in pixels (8 a cell)
// from the line's start, up to LineChars cells.
struct TTickerPart {
  int32_t X;
  std::string Text;
  int Colour;
};
std::vector<TTickerPart> TickerParts(const std::vector<TTickerNotice>& Queue, int32_t Pos,
                                     int32_t LineChars);
