#pragma once
// The item table: one row per item of the game, loaded at start from
// "Dat\Item3.dat" and "Dat\Item4.dat", and the code map that turns the 16-bit
// item code of messages and requests into a row. Also the suit-stone table
// "Dat\SuitStone.dat" and the fixed item-code sets several features share.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record_bytes.h"

struct TItemLooks;

constexpr int ItemRecordSize = 566;
// Rows 0 to 30,000. Row 0 answers every code the map does not know.
constexpr int ItemTableRows = 30001;
// Records the two files may fill (row 0 included), leaving room for the
// three built-in rows.
constexpr int ItemFileCapacity = ItemTableRows - 3;
constexpr int ItemCodeMapSize = 65536;

// One row of the item table, 566 bytes in the files. Fields are listed in
// file order; the carried blocks belong to the features that read them.
struct TItemRecord {
  TShortString<20> Name;        // 0
  uint8_t Carried21[109] = {};  // 21..129; byte 46 is Carried21[25]
  uint16_t Code = 0;            // 130, the key of the code map
  uint8_t Byte132 = 0;          // 132
  uint8_t Kind = 0;             // 133
  int32_t Attr1Kind = 0;        // 134 (6205 is poison in the item hint)
  int32_t Attr1Value = 0;       // 138
  int32_t Attr2Kind = 0;        // 142
  int32_t Attr2Value = 0;       // 146
  int32_t Attr3Kind = 0;        // 150
  int32_t Attr3Value = 0;       // 154
  uint16_t ReqArt = 0;          // 158, 0 = none
  uint16_t ReqArtLevel = 0;     // 160
  uint8_t EquipSlot = 0;        // 162, 1..9; 0 = not worn
  uint8_t Byte163 = 0;          // 163
  uint8_t Byte164 = 0;          // 164
  uint8_t ReqGender = 0;        // 165: 0 any, 1 male, 2 female
  int32_t ReqBasicSkill =
      0;  // 166: units digit 1 = 16-bit, 2 = 32-bit value; tens and hundreds = entry 0..14
  uint16_t ReqBasicSkillMin = 0;  // 170
  uint8_t Byte172 = 0;            // 172
  uint8_t FullCharges = 0;        // 173, full charges or durability maximum
  uint16_t TaughtArt = 0;         // 174, the art a book teaches, or an antidote's mode 1..5
  uint8_t UseType = 0;            // 176, the item's category (also its transfer class)
  uint16_t OwnerSect = 0;         // 177, the sect a sect item belongs to
  int32_t Price = 0;              // 179, taels
  uint8_t Weight = 0;             // 183
  uint16_t PicNo = 0;             // 184, picture number of the item pictures
  TShortString<6> Look1;          // 186, first appearance code
  TShortString<255> Description;  // 193
  uint8_t Byte449 = 0;            // 449
  TShortString<5> PicName;        // 450, picture entry name ("gd071")
  int32_t PoisonGrade = 0;        // 456, or the antidote grade for antidotes
  TShortString<6> Look2;          // 460, second appearance code
  uint8_t UseCategory = 0;        // 467
  int32_t UseSubType = 0;         // 468
  uint8_t Carried472[94] = {};    // 472..565
};

// Reads one record of ItemRecordSize bytes as the files store it (still
// scrambled); the writer is its mirror.
void ReadItemRecord(const uint8_t* bytes, TItemRecord& Rec);
void WriteItemRecord(const TItemRecord& Rec, std::string& Out);
// Turns a record as read from an item file into its plain values: reversed
// text bytes back in order and the XOR-ed number fields restored.
void DescrambleItemRecord(TItemRecord& Rec);

// The item table (rows 0..ItemRowCount in use) and the code map.
extern TItemRecord ItemTable[ItemTableRows];
// After loading, the index of the last row in use.
extern uint16_t ItemRowCount;
// Row numbers indexed by item code; 0 = no row (row 0 answers).
using TItemCodeMap = uint16_t[ItemCodeMapSize];
extern TItemCodeMap ItemCodeMap;

// Loads both item files from the data folder, descrambles them, appends the
// three built-in rows and loads the suit-stone table. Missing files are
// skipped; reading stops when the table is full.
void LoadItemTables();
// Fills the code map from rows 1..ItemRowCount: a code takes the first row
// that has it, and any later row with a name.
void BuildItemCodeMap();

uint16_t GetItemRow(uint16_t Code);
// The appearance codes of rows 1..ItemRowCount, for the sprite composer.
std::vector<TItemLooks> ItemLooksRows();
const TItemRecord& GetItemRecord(uint16_t Code, int& Row);
// The name (GB) of an item code's row; row 0's name for a code the map does
// not know.
std::string ItemName(uint16_t Code);
// An item's name for the notices of a piece stored or taken out, at most 78
// bytes; ERangeError for a code whose row lies beyond the table.
std::string StoredItemName(uint16_t Code);
// The row of an item code; row 0 for a code the map does not know.
const TItemRecord& ItemRow(uint16_t Code);
// The highest row (last down to 1) whose name is exactly Name; 0 when none.
// The stalls' price inputs look names up so.
int FindItemRowByName(const std::string& Name);
// The lowest row (0 up to ItemRowCount) whose name is exactly Name; -1 when
// none. The auction lookup and the child's pick-up list look names up so.
int FindFirstItemRowByName(const std::string& Name);

class TItemRows;
// The item table as the item picture store and the editor read it (installed
// as ItemRows at start).
TItemRows& ItemTableRowsView();

// The suit-stone table, "Dat\SuitStone.dat": up to 100 records of 65 bytes.
constexpr int SuitStoneRecordSize = 65;
constexpr int SuitStoneCapacity = 100;
struct TSuitStoneRecord {
  uint16_t Code = 0;  // 0, the key; 0 ends the file's list
  uint8_t Carried2[2] = {};
  uint8_t MaxLevel = 0;  // 4, highest strengthening level the stone allows
  uint8_t Carried5[60] = {};
};
void ReadSuitStoneRecord(const uint8_t* bytes, TSuitStoneRecord& Rec);
void WriteSuitStoneRecord(const TSuitStoneRecord& Rec, std::string& Out);
extern TSuitStoneRecord SuitStones[SuitStoneCapacity];
extern int SuitStoneCount;

// 1-based index of the suit stone with that code, or -1.
int FindSuitStone(uint16_t Code);
// The suit records the server sends (169/209): 47 bytes each, keyed by
// their first two bytes (little-endian); at most 500 are kept.
constexpr int SuitRecordCapacity = 500, SuitRecordSize = 47;
// After the key (the piece's durability word), byte 2 counts the holes made
// in the piece and bytes 3-8 hold the stones set in its three slots (a code
// word each, 0 empty).
struct TSuitRecord {
  static constexpr int StoneSlots = 3;
  uint8_t Bytes[SuitRecordSize] = {};
  uint16_t Key() const { return uint16_t(Bytes[0] | Bytes[1] << 8); }
  uint8_t StoneCount() const { return Bytes[2]; }
  // The stone in slot 1..3; 0 for an empty slot or one outside them.
  uint16_t SlotStone(int Slot) const {
    if (Slot < 1 || Slot > StoneSlots) return 0;
    const int at = 3 + 2 * (Slot - 1);
    return uint16_t(Bytes[at] | Bytes[at + 1] << 8);
  }
};
extern TSuitRecord SuitRecords[SuitRecordCapacity];
extern int SuitRecordCount;
// 1-based index of the suit record with that key, or -1.
int FindSuitRecord(uint16_t Key);
// No item has the attribute these look up: not found, Value 0.
bool FindItemAttribute(uint16_t Code, int32_t& Value);
bool HasItemAttribute(uint16_t Code);

// Particular kind 1..6 of an item code, or -1 (kind 1: not for portable stalls).
int GetSpecialItemKind(uint16_t Code);
// Socket limit 1..8 of an equipment code with its grade 1..3; 0 and 0 else.
int GetEquipSocketInfo(uint16_t Code, int& Grade);
// Grade of the equipment choice items (37512-37515); 0 for other codes.
int GetEquipChoiceGrade(uint16_t Code);
