#pragma once
// The confession service, at its least until the NPC services are built:
// the confession board the mail send looks answers up in, the count of the
// service's second list and the answer that opens a confession letter.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t ConfessionBoardEntries = 100;
constexpr size_t ConfessionEntrySize = 563;

// One board entry as received: the poster's name (ShortString at 8), the
// name of the person addressed (ShortString at 272) and a flag (byte 281).
struct TConfessionEntry {
  uint8_t Bytes[ConfessionEntrySize] = {};
  std::string PosterName() const;
  std::string AddressedName() const;
  uint8_t Flag() const { return Bytes[281]; }
};

extern TConfessionEntry ConfessionBoard[ConfessionBoardEntries];
// Entries of the service's second list (28 bytes each).
extern int32_t ConfessionListCount;

// The board zeroed, then filled with the whole 563-byte entries of a
// code-189 body (at most 100).
void LoadConfessionBoard(const std::string& Body);
// An entry posted by Poster to Addressed with its flag set.
bool ConfessionBoardLists(const std::string& Poster, const std::string& Addressed);
// Posting a confession: refused with a notice without item 37280, with
// item 64588 or with 99,999 money or less; otherwise the confession letter
// opens.
void ConfessionServiceAnswer();
