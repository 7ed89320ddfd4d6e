#include "testkit/flash_writer.h"

namespace {

void PutInt32(std::string& B, size_t At, int32_t V) {
  for (int k = 0; k < 4; ++k) B[At + size_t(k)] = char(uint32_t(V) >> (8 * k));
}

void PutWord(std::string& B, size_t At, uint16_t V) {
  B[At] = char(V & 0xFF);
  B[At + 1] = char(V >> 8);
}

void PutShortString(std::string& B, size_t At, const std::string& S, size_t MaxLength) {
  const size_t n = S.size() < MaxLength ? S.size() : MaxLength;
  B[At] = char(n);
  B.replace(At + 1, n, S, 0, n);
}

}  // namespace

std::string BuildFlashPicRecord(const TFlashPicRecord& r) {
  std::string b(TFlashPicRecord::Size, '\0');
  PutInt32(b, 0, r.Id);
  b[4] = char(r.Enabled);
  PutShortString(b, 5, r.ArchiveName, 50);
  PutShortString(b, 56, r.EntryName, 50);
  b[107] = char(r.Kind);
  PutWord(b, 114, r.LoopFrame);
  PutWord(b, 116, r.Interval);
  b[118] = char(r.SizeSource);
  PutInt32(b, 119, r.FrameWidth);
  PutInt32(b, 123, r.FrameHeight);
  b[127] = char(r.Placement);
  PutInt32(b, 128, r.OffsetX);
  PutInt32(b, 132, r.OffsetY);
  b[136] = char(r.BattlePlacement);
  PutInt32(b, 137, r.BattleOffsetX);
  PutInt32(b, 141, r.BattleOffsetY);
  b[145] = char(r.GroundPlacement);
  PutInt32(b, 146, r.GroundOffsetX);
  PutInt32(b, 150, r.GroundOffsetY);
  PutShortString(b, 154, r.DisplayName, 128);
  return b;
}

std::string BuildFlashPicFile(const std::vector<TFlashPicRecord>& Records,
                              std::optional<int32_t> Count) {
  std::string b(4, '\0');
  PutInt32(b, 0, Count.value_or(int32_t(Records.size())));
  for (const TFlashPicRecord& r : Records) b += BuildFlashPicRecord(r);
  return b;
}
