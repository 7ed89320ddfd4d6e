#pragma once
// Reading runs of fixed-size records from the start-up table files, in
// chunks, never past what the file holds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class ReadOnlyFile;

// The number of whole records of RecordSize bytes after Offset.
int64_t WholeRecords(const ReadOnlyFile& File, int64_t Offset, size_t RecordSize);
// Calls Each with the bytes and the index of records 0..Count-1 read from
// Offset on. Raises EReadError when the file ends first.
void ReadRecordRun(const ReadOnlyFile& File, int64_t Offset, size_t RecordSize, int Count,
                   const std::function<void(const uint8_t*, int)>& Each);
// For files of an int32 record count followed by the records: the count,
// bounded by the whole records the file holds (0 for a negative count or a
// file too short for the count); Each is called for that many records.
int ReadCountedRecords(const std::string& Path, size_t RecordSize,
                       const std::function<void(const uint8_t*, int)>& Each);
