/*
 * Lays out flash picture records at fixed byte offsets and joins them behind a count.
 */
#include "testkit/flash_writer.h"

#include "platform/record_bytes.h"

namespace {

// Writes a length byte and then the characters, cut at MaxLength. B must already be long enough,
// and unused bytes keep their zeros. The field at 5 takes 1 + 50 bytes, so the next starts at 56.
void PutShortString(std::string& B, size_t At, const std::string& S, size_t MaxLength) {
  const size_t n = S.size() < MaxLength ? S.size() : MaxLength;
  B[At] = char(n);
  B.replace(At + 1, n, S, 0, n);
}

}  // namespace

std::string BuildFlashPicRecord(const TFlashPicRecord& r) {
  // Starting from zeros leaves the bytes no field covers, such as 108 to 113, at zero.
  std::string b(TFlashPicRecord::Size, '\0');
  StoreLE32(b, 0, uint32_t(r.Id));
  b[4] = char(r.Enabled);
  PutShortString(b, 5, r.ArchiveName, 50);
  PutShortString(b, 56, r.EntryName, 50);
  b[107] = char(r.Kind);
  StoreLE16(b, 114, r.LoopFrame);
  StoreLE16(b, 116, r.Interval);
  b[118] = char(r.SizeSource);
  StoreLE32(b, 119, uint32_t(r.FrameWidth));
  StoreLE32(b, 123, uint32_t(r.FrameHeight));
  b[127] = char(r.Placement);
  StoreLE32(b, 128, uint32_t(r.OffsetX));
  StoreLE32(b, 132, uint32_t(r.OffsetY));
  b[136] = char(r.BattlePlacement);
  StoreLE32(b, 137, uint32_t(r.BattleOffsetX));
  StoreLE32(b, 141, uint32_t(r.BattleOffsetY));
  b[145] = char(r.GroundPlacement);
  StoreLE32(b, 146, uint32_t(r.GroundOffsetX));
  StoreLE32(b, 150, uint32_t(r.GroundOffsetY));
  PutShortString(b, 154, r.DisplayName, 128);
  return b;
}

std::string BuildFlashPicFile(const std::vector<TFlashPicRecord>& Records,
                              std::optional<int32_t> Count) {
  std::string b(4, '\0');
  // A given Count changes only this header; the records written stay the same.
  StoreLE32(b, 0, uint32_t(Count.value_or(int32_t(Records.size()))));
  for (const TFlashPicRecord& r : Records) b += BuildFlashPicRecord(r);
  return b;
}
