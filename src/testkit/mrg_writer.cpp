/*
 * Collects named byte strings and lays them out as one archive: an eight-byte header, the index,
 * the name text and the data area. Those last three can each follow a different order, so Build
 * ties them together through the entries' positions in FEntries. Build works the bytes out anew on
 * each call, so entries and layout settings may change until it or Write is called.
 */
#include "testkit/mrg_writer.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/files.h"
#include "platform/locale_compare.h"

namespace {

// Stores the low 32 bits, lowest byte first: 0x1234 becomes 34 12 00 00.
void PutInt32(std::string& out, int64_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

}  // namespace

void MrgWriter::Add(const std::string& name, const std::string& data) {
  FEntries.push_back({name, data});
}

std::vector<std::pair<std::string, std::string>> MrgWriter::Entries() const {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(FEntries.size());
  for (const Entry& e : FEntries) entries.emplace_back(e.Name, e.Data);
  return entries;
}

// Counts the entries that sort before this one. Equal names go by the order added, so no two
// entries share a rank and Build fills each slot of byRank once.
size_t MrgWriter::RankOf(size_t added) const {
  size_t rank = 0;
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const int c = LocaleCompareIgnoreCase(FEntries[i].Name, FEntries[added].Name);
    if (c < 0 || (c == 0 && i < added)) ++rank;
  }
  return rank;
}

std::string MrgWriter::Build() const {
  std::vector<size_t> order = NameOrder;
  if (order.empty()) {
    order.resize(FEntries.size());
    std::iota(order.begin(), order.end(), size_t{0});
  }
  if (order.size() != FEntries.size()) throw std::invalid_argument("NameOrder must list every entry");

  std::string names;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) names += LineBreak;
    names += FEntries.at(order[i]).Name;
  }
  // With no entries there is no Tail either, and the name text stays empty.
  if (!order.empty()) names += Tail;

  // Data in the order added; index records in the order of their names' ranks.
  std::vector<int64_t> offsets(FEntries.size());
  std::string data;
  std::unordered_map<std::string_view, int64_t> stored;
  for (size_t i = 0; i < FEntries.size(); ++i) {
    const std::string_view bytes = FEntries[i].Data;
    if (ShareEqualData && !bytes.empty()) {
      // Offsets count from the start of the data area: data "ab", "cd", "ab" gives 0, 2, 0 and
      // four stored bytes.
      const auto [at, added] = stored.try_emplace(bytes, static_cast<int64_t>(data.size()));
      offsets[i] = at->second;
      if (!added) continue;
    } else {
      offsets[i] = static_cast<int64_t>(data.size());
    }
    data += bytes;
  }
  std::vector<size_t> byRank(FEntries.size());
  for (size_t i = 0; i < FEntries.size(); ++i) byRank[RankOf(i)] = i;

  std::string out;
  PutInt32(out, static_cast<int64_t>(FEntries.size()));
  PutInt32(out, static_cast<int64_t>(names.size()));
  // Size, offset and cursor take 4 bytes each and the closing zero 1, the 13 bytes
  // IndexRecordOffset counts on.
  for (size_t added : byRank) {
    PutInt32(out, static_cast<int64_t>(FEntries[added].Data.size()));
    PutInt32(out, offsets[added]);
    PutInt32(out, StoredCursor);
    out += '\0';
  }
  out += names;
  out += data;
  return out;
}

// The folder is made first: the sample-data makers run side by side, and
// none may count on another having made a folder they share.
void MrgWriter::Write(const std::string& path) const {
  const size_t slash = path.find_last_of("\\/");
  if (slash != std::string::npos && slash > 0) Files::ForceDirectories(path.substr(0, slash));
  Files::WriteAllAtomic(path, Build());
}
