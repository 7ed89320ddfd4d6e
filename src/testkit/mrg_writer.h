#pragma once
// Builds resource archives (.mrg) for tests and sample data: the header, the
// index (records in name order, as the reader expects), the name text and the
// data area. Entry data is stored in the order the entries were added, so the
// data area's order differs from the index order whenever the names were not
// added sorted.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MrgWriter {
public:
  // Adds an entry. Names equal ignoring case are not refused, so tests can
  // build archives the reader must reject.
  void Add(const std::string& name, const std::string& data);

  // How the name text is laid out.
  // The order in which the name text lists the entries, as indexes into the
  // order they were added; empty lists them as added.
  std::vector<size_t> NameOrder;
  // What separates two names: "\r\n", "\r" or "\n".
  std::string LineBreak = "\r\n";
  // What follows the last name: "", a line break, or "\0" and anything after it.
  std::string Tail = "\r\n";
  // The value stored as each index record's cursor.
  int32_t StoredCursor = 0;
  // Entries whose data equals an earlier entry's point at that entry's bytes
  // instead of storing them again: the reader finds each entry by its own
  // offset and size, so sharing changes nothing it reads, and the sample
  // data's pictures under several names are stored once.
  bool ShareEqualData = false;

  // The entries as added: name and data.
  std::vector<std::pair<std::string, std::string>> Entries() const;

  // The archive's bytes.
  std::string Build() const;
  // Writes the archive to a client path; raises EInOutError.
  void Write(const std::string& path) const;

  // The rank of an added entry in the index (its name's place in sorted order).
  size_t RankOf(size_t added) const;
  // The file offset of the index record of rank `rank`.
  static size_t IndexRecordOffset(size_t rank) { return 8 + 13 * rank; }

private:
  struct Entry {
    std::string Name;
    std::string Data;
  };
  std::vector<Entry> FEntries;
};
