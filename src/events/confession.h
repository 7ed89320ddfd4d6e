#pragma once
// The confession board's data: its ranking and its second list (message
// 189/63), the look-up the mail send makes before it answers a confession,
// and the service's answer that opens a confession letter.
#include <cstddef>
#include <cstdint>
#include <string>

class TDorv_Form;

constexpr size_t ConfessionBoardEntries = 100;
constexpr size_t ConfessionEntrySize = 563;

// One board entry as received: the poster's name (ShortString at 8), the
// name of the person addressed (ShortString at 272) and a flag (byte 281).
struct TConfessionEntry {
  uint8_t Bytes[ConfessionEntrySize] = {};
  std::string PosterName() const;
  std::string AddressedName() const;
  uint8_t Flag() const { return Bytes[281]; }
  // Cheers received (signed 32 at 0), the id (signed 32 at 4, 0 ends the
  // ranking), the letter (ShortString at 17), the addressed player's reply
  // (at 281, empty when none) and the letter's title (at 532).
  int32_t Popularity() const;
  int32_t Id() const;
  std::string Content() const;
  std::string Reply() const;
  std::string Title() const;
};

// The ranking as message 189/63 kind 1 sends it: value:4 at 0, key:4 at 4
// (the list shown ends at the first key 0), the rest as described above.
extern TConfessionEntry ConfessionBoard[ConfessionBoardEntries];
extern int32_t ConfessionBoardCount;

// The service's second list, kind 2: 28-byte entries, character id:4 at 0
// (0 ends the list), a name of up to 12 bytes after its length byte at 4, a
// text of up to 8 after its length byte at 17 and a word at 26.
constexpr size_t ConfessionListEntries = 1000;
constexpr size_t ConfessionListEntrySize = 28;
struct TConfessionListEntry {
  uint8_t Bytes[ConfessionListEntrySize] = {};
  int32_t Id() const;
  std::string Confessor() const;
  std::string Target() const;
  uint16_t Popularity() const;
};
extern TConfessionListEntry ConfessionList[ConfessionListEntries];
extern int32_t ConfessionListCount;

// The board zeroed, then filled with the whole 563-byte entries of the
// body after the kind. More than 100 entries end the message before
// anything changes (ERangeError).
void LoadConfessionBoard(const std::string& Body);
// The list zeroed, then filled with the body's 28-byte entries in reverse
// order (the last received first). More than 1000 entries end the message
// before anything changes (ERangeError).
void LoadConfessionList(const std::string& Body);
// An entry posted by Poster to Addressed with its flag set.
bool ConfessionBoardLists(const std::string& Poster, const std::string& Addressed);
// Posting a confession: refused with a notice without item 37280, with
// item 64588 or with 99,999 money or less; otherwise the confession letter
// opens.
void ConfessionServiceAnswer();

// The festival matchmaker's menu in the shared list window W
// (dorv_form_confession.cpp): 1 the ranking (its hovered row shows the whole
// confession), 2 post, 3 the list to cheer from, 4 delete; cheering and
// deleting ask a countdown and cost 10,000 money each.
void ConfessionMenuChoice(TDorv_Form& W, int32_t Row);
