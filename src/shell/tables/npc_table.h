#pragma once
// The NPC tables: one row per non-player character the server names by a
// 16-bit id, loaded at start from "Dat\Npc3.Dat" (table A) and "Dat\Npc4.Dat"
// (table B). B adds to and overrides A: after the merge A holds the rows of
// both files sorted by id, B the rows of the second file alone.
#include <cstdint>
#include <string>

#include "platform/record_bytes.h"

constexpr int NpcRecordSize = 237;
// Row 0 holds a file's first record and is never descrambled nor searched;
// rows 1 to 10,000 hold the NPCs.
constexpr int NpcTableRows = 10001;
constexpr int NpcMaxCount = NpcTableRows - 1;

struct TNpcLongEntry {
  uint32_t Value = 0;
  uint8_t Byte = 0;
};

// One row of the NPC tables, 237 bytes in the files, fields in file order.
struct TNpcRecord {
  uint16_t Id = 0;        // 0, the sort key
  TShortString<20> Name;  // 2, the speaker's name of the talk windows
  uint16_t Portrait = 0;  // 23, interface picture "s<number>"; 0 = none
  uint16_t Figure = 0;    // 25, figure drawn through the sprite composer
  uint16_t Word27 = 0;
  int32_t Int29 = 0;
  uint16_t Word33 = 0;
  uint16_t Word35 = 0;
  int32_t Int37 = 0;
  uint16_t Word41 = 0;
  int32_t Int43 = 0;
  uint8_t Bytes47[8] = {};  // 47..54
  uint16_t Word55 = 0;
  int32_t Int57 = 0;
  int32_t Int61 = 0;
  int32_t Int65 = 0;
  int32_t Int69 = 0;
  int32_t Int73 = 0;
  uint16_t Word77 = 0;
  uint8_t Bytes79[4] = {};  // 79..82
  uint16_t Word83 = 0;
  int32_t Int85 = 0;
  uint16_t Word89 = 0;
  uint16_t Word91 = 0;
  uint16_t Words93[15] = {};     // 93..122
  uint32_t Longs123[16] = {};    // 123..186
  TNpcLongEntry Entries187[10];  // 187..236, 5 bytes each
};

void ReadNpcRecord(const uint8_t* bytes, TNpcRecord& Rec);
void WriteNpcRecord(const TNpcRecord& Rec, std::string& Out);
// Restores the reversed name bytes and the XOR-ed number fields of a record
// as the NPC files store it.
void DescrambleNpcRecord(TNpcRecord& Rec);

// Table A (both files merged) and table B (the second file), each with the
// index of its last row in use.
extern TNpcRecord NpcTableA[NpcTableRows];
extern TNpcRecord NpcTableB[NpcTableRows];
extern uint16_t NpcCountA;
extern uint16_t NpcCountB;
// Rows of table A indexed by NPC id; 0 = no row.
extern uint16_t NpcIdMap[65536];

// Mode 0: table A from the "3" file, table B from the "4" file, then B merged
// into A. Mode 1: table A only. Mode 2: table B only, names trimmed of their
// first byte. A file missing from the data folder is looked for in the
// working folder; missing or damaged files are reported in a message box and
// the start goes on.
void LoadNpcTables(int Mode);
// Merges rows 1..NpcCountB of B into the sorted table A: an id A holds is
// overwritten, a new id is inserted in order. Rows that would raise A above
// NpcMaxCount are dropped.
void MergeNpcTables();
// NpcIdMap[id of row r] = r for the rows 1..NpcCountA of A (later rows win).
void BuildNpcIdMap();
// The row of table A with that id, 0 when there is none.
int FindNpcRecord(uint16_t Id);
// The NpcIdMap row of an NPC kind a message names (0 = no row): a kind the
// map cannot hold (outside 0..65535) is a range error that ends the
// message before anything is placed.
uint16_t NpcRowOfKind(int32_t Kind);
