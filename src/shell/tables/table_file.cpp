/*
 * Reads fixed-size records in chunks and hands them one by one to a callback. ReadCountedRecords
 * takes the count from the file's head, bounds it with WholeRecords and lets ReadRecordRun do the
 * reading.
 */
#include "shell/tables/table_file.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/record_bytes.h"

int64_t WholeRecords(const ReadOnlyFile& File, int64_t Offset, size_t RecordSize) {
  if (File.Size() <= Offset) return 0;
  // The division drops a cut-off last record: 39 bytes with offset 4 and size 10 give 3.
  return (File.Size() - Offset) / static_cast<int64_t>(RecordSize);
}

void ReadRecordRun(const ReadOnlyFile& File, int64_t Offset, size_t RecordSize, int Count,
                   const std::function<void(const uint8_t*, int)>& Each) {
  constexpr int chunkRecords = 256;
  // The buffer is reused for every chunk, so Each must copy what it wants to keep.
  std::vector<uint8_t> chunk(RecordSize * static_cast<size_t>(std::min(Count, chunkRecords)));
  for (int done = 0; done < Count;) {
    // A Count of 600 is read as 256, 256 and 88 records.
    const int n = std::min(chunkRecords, Count - done);
    File.ReadAt(Offset + static_cast<int64_t>(done) * static_cast<int64_t>(RecordSize),
                chunk.data(), RecordSize * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) Each(chunk.data() + RecordSize * static_cast<size_t>(i), done + i);
    done += n;
  }
}

int ReadCountedRecords(const std::string& Path, size_t RecordSize,
                       const std::function<void(const uint8_t*, int)>& Each) {
  ReadOnlyFile file(Path);
  if (file.Size() < 4) return 0;
  uint8_t head[4];
  file.ReadAt(0, head, sizeof head);
  const int32_t declared = RecordReader(head, sizeof head).I32();
  const int count =
      static_cast<int>(std::clamp<int64_t>(declared, 0, WholeRecords(file, 4, RecordSize)));
  ReadRecordRun(file, 4, RecordSize, count, Each);
  return count;
}
