/*
 * Holds the fixed sect and book tables with the lookups over them. A sect's code is turned into a
 * 1-based index by its position in SectPostRows, and that index less one picks the name, so both
 * arrays must keep the same order. Book codes are matched against inclusive runs instead of single
 * entries. In these lookups 0 or an empty string means no match. SectItemLists stays empty until
 * InitSectItemLists has run.
 */
#include "shell/tables/sect_constants.h"

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"

const uint8_t SectPostRows[SectCount] = {25, 36, 32, 26, 33, 21, 22, 10, 11,
                                      12, 15, 19, 23, 27, 14, 13, 101};

std::vector<uint16_t> SectItemLists[SectItemListRows];

// Code 36 stands at position 1 and gives 2. The result is never a raw array position, so callers
// subtract one before indexing.
int GetSectIndex(int Code) {
  if (Code == 0) return 0;
  for (int i = 0; i < SectCount; ++i)
    if (SectPostRows[i] == Code) return i + 1;
  return 0;
}

std::string GetSectName(int Code) {
  const int index = GetSectIndex(Code);
  return index == 0 ? std::string() : GB(SectNames[index - 1]);
}

// Takes the 1-based entry, not the sect's code, and puts a space between the characters of the
// name.
std::string GetSectTitle(int Entry) {
  if (Entry < 1 || Entry > 16) return std::string();
  const std::string name = GB(SectNames[Entry - 1]);
  std::string title;
  for (size_t i = 0; i < name.size();) {
    // In GB text a byte from 0x80 up starts a two-byte character, which must not be split by a
    // space. A name of two such characters grows from 4 bytes to 5. A lead byte at the very end is
    // taken alone, so the copy stays within the string.
    const size_t width = static_cast<uint8_t>(name[i]) >= 0x80 && i + 1 < name.size() ? 2 : 1;
    if (!title.empty()) title += ' ';
    title += name.substr(i, width);
    i += width;
  }
  return title;
}

// Groups are blocks of 100 servers: 1 to 100 give 1, 101 gives 2 and 400 gives 4.
int GetServerGroup(int ServerNo) {
  if (ServerNo < 1 || ServerNo > 400) return 0;
  return (ServerNo - 1) / 100 + 1;
}

bool IsEquipSlotNumber(int N) { return N >= 1 && N <= 9; }

void InitSectItemLists() {
  static const std::vector<uint16_t> lists[17] = {
      {},
      {24064, 24116},
      {24067, 24119},
      {24069, 24121},
      {24070, 24122, 24127},
      {24068, 24120},
      {24108, 24123},
      {24109, 24124},
      {24060, 24112},
      {24061, 24113},
      {24062, 24114},
      {24065, 24117},
      {24066, 24118},
      {24063, 24115},
      {24110, 24125},
      {24111, 24126},
      {24128, 24129},
  };
  // Clearing every row first makes a repeated call give the same result and leaves the rows
  // outside 1 to 16 empty.
  for (auto& list : SectItemLists) list.clear();
  for (int sect = 1; sect <= 16; ++sect) SectItemLists[sect] = lists[sect];
}

namespace {

struct CodeRun {
  uint16_t First, Last;
};

// Both ends belong to the run, so a single code is written with First equal to Last.
const CodeRun UnexchangeableBooks[] = {
    {57003, 57003}, {57027, 57027}, {57031, 57032}, {57034, 57035}, {57037, 57039},
    {57055, 57060}, {57087, 57089}, {57092, 57093}, {57113, 57113}, {57122, 57122},
    {57130, 57130}, {57137, 57137}, {57159, 57160}, {57163, 57163},
};

// Each run of source codes maps in order onto the books from Target on.
struct BookRun {
  uint16_t First, Last, Target;
};

// The target advances with the source: 57703 to 57714 map to 57007 to 57018. Codes between runs,
// such as 57857 and 57861, have no book.
const BookRun CompoundBooks[] = {
    {33553, 33557, 57237}, {33624, 33635, 57242}, {33742, 33742, 57254}, {33788, 33813, 57255},
    {57701, 57701, 57001}, {57702, 57702, 57004}, {57703, 57714, 57007}, {57715, 57720, 57021},
    {57721, 57721, 57040}, {57722, 57722, 57043}, {57723, 57724, 57045}, {57725, 57726, 57048},
    {57727, 57729, 57051}, {57730, 57730, 57062}, {57731, 57732, 57065}, {57733, 57734, 57068},
    {57735, 57735, 57071}, {57736, 57736, 57074}, {57737, 57737, 57169}, {57738, 57745, 57075},
    {57746, 57748, 57084}, {57749, 57750, 57094}, {57751, 57752, 57097}, {57753, 57754, 57101},
    {57755, 57759, 57104}, {57760, 57761, 57111}, {57762, 57765, 57114}, {57766, 57768, 57119},
    {57769, 57769, 57123}, {57770, 57772, 57170}, {57773, 57777, 57124}, {57778, 57781, 57131},
    {57782, 57782, 57136}, {57783, 57783, 57138}, {57784, 57785, 57140}, {57786, 57791, 57143},
    {57792, 57792, 57150}, {57793, 57797, 57152}, {57798, 57798, 57158}, {57799, 57800, 57161},
    {57801, 57802, 57164}, {57803, 57803, 57168}, {57804, 57804, 57002}, {57805, 57806, 57005},
    {57807, 57808, 57019}, {57809, 57811, 57028}, {57812, 57812, 57033}, {57813, 57813, 57036},
    {57814, 57815, 57041}, {57816, 57816, 57044}, {57817, 57817, 57047}, {57818, 57818, 57050},
    {57819, 57819, 57064}, {57820, 57820, 57067}, {57821, 57821, 57070}, {57822, 57823, 57072},
    {57824, 57825, 57090}, {57826, 57826, 57173}, {57827, 57827, 57096}, {57828, 57828, 57103},
    {57829, 57830, 57109}, {57831, 57835, 57174}, {57836, 57836, 57129}, {57837, 57837, 57139},
    {57838, 57838, 57142}, {57839, 57839, 57149}, {57840, 57854, 57179}, {57855, 57855, 57151},
    {57856, 57856, 57157}, {57858, 57860, 57194}, {57862, 57900, 57198},
};

}  // namespace

int IsUnexchangeableBook(uint16_t Code) {
  for (const CodeRun& r : UnexchangeableBooks)
    if (Code >= r.First && Code <= r.Last) return 1;
  return 0;
}

// Adds the code's distance from the start of its run to the target: 57705 gives 57007 + 2 = 57009.
// A code in no run gives 0.
uint16_t GetCompoundBook(uint16_t Code) {
  for (const BookRun& r : CompoundBooks)
    if (Code >= r.First && Code <= r.Last)
      return static_cast<uint16_t>(r.Target + (Code - r.First));
  return 0;
}

std::unique_ptr<TGorp_ForTeststr> Gorp_ForTeststr;

// Kind 1 opens the file if it exists and reads nothing from it; the object lives for that one
// statement. Kind 2 writes the file with empty contents, so what it held is lost. Other kinds do
// nothing.
void TGorp_ForTeststr::TouchLoginDataFile(int Kind) {
  const std::string path = DataFolder + "prlfile\\login.dat";
  if (Kind == 1) {
    if (Files::FileExists(path)) ReadOnlyFile file(path);
  } else if (Kind == 2) {
    Files::WriteAllAtomic(path, std::string());
  }
}
