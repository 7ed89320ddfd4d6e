#pragma once
// Fixed data several features share: the sect codes and names, the server
// groups, the per-sect item lists and the skill-book sets; and the login
// marker file "prlfile\login.dat".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int SectCount = 17;
// The sect codes in table order; the entry number is the position + 1 (the
// post row of the sect directory's titled posts).
extern const uint8_t SectPostRows[SectCount];
// The sect names in the same order, UTF-8 in the source (see GetSectName).
extern const char* const SectNames[SectCount];

// Entry number 1..17 of a sect code; 0 for code 0 or an unknown code.
int GetSectIndex(int Code);
// The GB name of the code's entry; empty for an unknown code.
std::string GetSectName(int Code);
// The sect title of entry 1..16 (the name with a blank between its
// characters, as the top-ten lists show it); empty outside.
std::string GetSectTitle(int Entry);
// 1 for servers 1-100, 2 for 101-200, 3 for 201-300, 4 for 301-400, else 0.
int GetServerGroup(int ServerNo);
bool IsEquipSlotNumber(int N);

// Item codes of each sect's list, rows 1..19 (rows 0 and 17..19 empty),
// filled at start.
constexpr int SectItemListRows = 20;
extern std::vector<uint16_t> SectItemLists[SectItemListRows];
void InitSectItemLists();

// 1 for the skill books that may not be exchanged, else 0.
int IsUnexchangeableBook(uint16_t Code);
// The treasure book compounded from a book or fragment code, 0 when none.
uint16_t GetCompoundBook(uint16_t Code);

// The login window's marker file "prlfile\login.dat" in the data folder.
class TGorp_ForTeststr {
public:
  // Kind 1: opens the file for reading and closes it when it exists.
  // Kind 2: creates it empty or empties it; raises EInOutError when it
  // cannot (no "prlfile" folder). Other kinds do nothing.
  void TouchLoginDataFile(int Kind);
};
// Made at the first surface initialisation and kept for the program's life.
extern std::unique_ptr<TGorp_ForTeststr> Gorp_ForTeststr;
