#pragma once
// Fixtures of the picture caches: interface picture entries of the menu
// archives (TCachePicFileEntry), item archives with "bm%05d" icons,
// "jg%05d" large JPEG pictures and named ground pictures, the mask archive,
// and item table rows that point at them.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An interface picture entry: int32 Width, Height, ByteSize (Width x Height x 2
// unless given, to build damaged entries), then the pixels.
std::string BuildCachePicEntry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels,
                               std::optional<int32_t> ByteSize = std::nullopt);
// Width x Height non-zero pixels that vary with the place and Seed; with Holes,
// every pixel whose x + y is a multiple of 5 is 0.
std::vector<uint16_t> PatternPixels(int32_t Width, int32_t Height, uint16_t Seed,
                                    bool Holes = false);

using ArchiveEntries = std::vector<std::pair<std::string, std::string>>;
// Writes an archive of the entries (in that order) to DataFolder +
// RelativePath, making its folder first; for example "pic\menu2.mrg".
// Entries of equal data share their bytes in the file. Raises
// std::invalid_argument, writing nothing, when two entries' names are equal
// ignoring case: the client would take such an archive as missing.
void WriteDataArchive(const std::string& RelativePath, const ArchiveEntries& Entries);

// The entry names of an item's pictures by its picture number.
std::string ItemIconName(uint16_t PicNo);   // "bm" + 5 digits
std::string ItemLargeName(uint16_t PicNo);  // "jg" + 5 digits

// The entries of an item archive.
class ItemArchiveBuilder {
public:
  // A 36 x 36 icon (a raw 16-bit picture entry); other sizes build wrong entries.
  ItemArchiveBuilder& Icon(uint16_t PicNo, const std::vector<uint16_t>& Pixels,
                           int32_t Size = 36);
  // A 36 x 36 ground picture under the item's picture entry name.
  ItemArchiveBuilder& Ground(const std::string& Name, const std::vector<uint16_t>& Pixels,
                             int32_t Size = 36);
  // A 120 x 120 JPEG picture of the test pattern, or the JPEG entry given.
  ItemArchiveBuilder& Large(uint16_t PicNo, int32_t Size = 120);
  ItemArchiveBuilder& Large(uint16_t PicNo, const std::string& Jpeg);
  void Write(const std::string& RelativePath) const { WriteDataArchive(RelativePath, FEntries); }

private:
  ArchiveEntries FEntries;
};

// Puts an item table row for Code in place (code map, picture number and
// picture entry name) and takes it out again when it goes.
class ScopedItemRow {
public:
  ScopedItemRow(uint16_t Code, uint16_t Row, uint16_t PicNo, const std::string& PicName);
  ~ScopedItemRow();
  ScopedItemRow(const ScopedItemRow&) = delete;
  ScopedItemRow& operator=(const ScopedItemRow&) = delete;

private:
  uint16_t FCode;
  uint16_t FRow;
};
