/*
 * Builds picture entries and archives for tests and ties item codes to them. ItemArchiveBuilder
 * only collects entries in memory; Write hands the list to WriteDataArchive, which checks the
 * names before it makes the file. ScopedItemRow fills the global item tables for as long as it
 * lives. A test that gives the same picture number to the row and to the builder gets a row and
 * entries that belong together.
 */
#include "testkit/picture_cache_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/item_rows.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/locale_compare.h"
#include "platform/record_bytes.h"
#include "shell/tables/item_table.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

std::string Numbered(const char* Prefix, uint16_t PicNo) {
  char name[16];
  // Number 7 with the prefix bm gives bm00007. The largest number, 65535, just fills the five
  // digits, so a two-letter prefix fits the buffer.
  std::snprintf(name, sizeof name, "%s%05d", Prefix, int(PicNo));
  return name;
}

}  // namespace

std::string BuildCachePicEntry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels,
                               std::optional<int32_t> ByteSize) {
  std::string out;
  RecordWriter w(out);
  w.I32(Width);
  w.I32(Height);
  // Neither this size nor the dimensions are checked against the number of pixels that follow.
  w.I32(ByteSize.value_or(Width * Height * 2));
  for (const uint16_t p : Pixels) w.U16(p);
  return out;
}

std::vector<uint16_t> PatternPixels(int32_t Width, int32_t Height, uint16_t Seed, bool Holes) {
  std::vector<uint16_t> p(size_t(Width) * Height);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      // The sum is cut to 16 bits and depends on the arguments alone, so each run gives the same
      // pixels. With Seed 1 the first pixel is 7920 and its right neighbour 7957.
      uint16_t v = uint16_t(Seed * 7919u + uint32_t(y) * 613u + uint32_t(x) * 37u + 1u);
      // A sum cut to 0 becomes 1, which keeps 0 for the holes alone.
      if (v == 0) v = 1;
      if (Holes && (x + y) % 5 == 0) v = 0;
      p[size_t(y) * Width + x] = v;
    }
  return p;
}

void WriteDataArchive(const std::string& RelativePath, const ArchiveEntries& Entries) {
  // The client takes an archive naming an entry twice (letter case aside) as
  // missing, so such an archive is never written: the name's second writer
  // is told at once, not a player who finds the game's pictures gone.
  std::vector<const std::string*> names;
  // Pointers are sorted instead of the entries, because the archive takes the entries in the order
  // given.
  for (const auto& entry : Entries) names.push_back(&entry.first);
  std::sort(names.begin(), names.end(),
            [](const std::string* a, const std::string* b) { return LocaleCompareIgnoreCase(*a, *b) < 0; });
  // Equal names stand side by side after the sort, so comparing neighbours finds a repeat.
  // Starting at 1 also covers an empty list.
  for (size_t i = 1; i < names.size(); ++i)
    if (LocaleCompareIgnoreCase(*names[i - 1], *names[i]) == 0)
      throw std::invalid_argument(RelativePath + ": the entry " + *names[i] + " is written twice");
  const std::string path = DataFolder + RelativePath;
  MrgWriter w;
  w.ShareEqualData = true;
  for (const auto& [name, data] : Entries) w.Add(name, data);
  w.Write(path);
}

std::string ItemIconName(uint16_t PicNo) { return Numbered("bm", PicNo); }
std::string ItemLargeName(uint16_t PicNo) { return Numbered("jg", PicNo); }

ItemArchiveBuilder& ItemArchiveBuilder::Icon(uint16_t PicNo, const std::vector<uint16_t>& Pixels,
                                             int32_t Size) {
  // Size goes into the entry's header only; Pixels are written as they are, whatever their number.
  FEntries.emplace_back(ItemIconName(PicNo), BuildPic16Entry(Size, Size, Pixels));
  return *this;
}

ItemArchiveBuilder& ItemArchiveBuilder::Ground(const std::string& Name,
                                               const std::vector<uint16_t>& Pixels,
                                               int32_t Size) {
  FEntries.emplace_back(Name, BuildPic16Entry(Size, Size, Pixels));
  return *this;
}

ItemArchiveBuilder& ItemArchiveBuilder::Large(uint16_t PicNo, int32_t Size) { return Large(PicNo, BuildJpegEntry(Size, Size, 3)); }

ItemArchiveBuilder& ItemArchiveBuilder::Large(uint16_t PicNo, const std::string& Jpeg) {
  FEntries.emplace_back(ItemLargeName(PicNo), Jpeg);
  return *this;
}

ScopedItemRow::ScopedItemRow(uint16_t Code, uint16_t Row, uint16_t PicNo,
                             const std::string& PicName)
    : FCode(Code), FRow(Row) {
  ItemRows = &ItemTableRowsView();  // as the program installs it at start
  ItemCodeMap[Code] = Row;
  // Only these three fields are set; the row's others keep what they held.
  ItemTable[Row].Code = Code;
  ItemTable[Row].PicNo = PicNo;
  ItemTable[Row].PicName.Assign(PicName);
}

// The map entry and the row are blanked, not put back to earlier contents, so two live objects
// must not share a Code or a Row.
ScopedItemRow::~ScopedItemRow() {
  ItemCodeMap[FCode] = 0;
  ItemTable[FRow] = TItemRecord{};
}
