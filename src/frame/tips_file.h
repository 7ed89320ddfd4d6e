#pragma once
// The tips file that the command window's tips page reads
// (wb_commandform_services.cpp).
#include <cstddef>
#include <string>
#include <vector>

// One tip of the tips file: its number, title and text (GB).
struct TTipRecord {
  static constexpr size_t Size = 559;  // bytes of a record in the file
  std::string Number, Title, Text;
};
// The tips of a tips file's bytes: a 16-bit value skipped, a 16-bit count,
// then the records; no more records than the bytes hold, each field cut
// to its own size.
std::vector<TTipRecord> ReadTipRecords(const std::string& Data);
