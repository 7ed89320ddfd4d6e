#pragma once
// Bounds on what the server grows. A message the server may repeat at will
// (a notice, a death line, a list row) must not grow the client's memory
// without end: every container such a message appends to keeps a stated
// number of entries, the oldest going first, and every text it keeps is cut
// to what its place can ever show.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// Appends Entry to Entries (a vector or deque) and then drops the oldest
// entries from the front until at most MaxEntries are left; with MaxEntries 0
// nothing is kept.
template <class Container, class Value>
void PushBounded(Container& Entries, Value&& Entry, size_t MaxEntries) {
  if (MaxEntries == 0) {
    Entries.clear();
    return;
  }
  if (Entries.size() >= MaxEntries)
    Entries.erase(Entries.begin(), Entries.begin() + (Entries.size() - MaxEntries + 1));
  Entries.push_back(std::forward<Value>(Entry));
}

// Drops the oldest entries from the front of Entries until at most
// MaxEntries are left.
template <class Container>
void TrimOldest(Container& Entries, size_t MaxEntries) {
  if (Entries.size() > MaxEntries)
    Entries.erase(Entries.begin(), Entries.begin() + (Entries.size() - MaxEntries));
}

// The longest start of the GB text Text that holds at most MaxBytes bytes and
// ends on a character boundary: a double-byte character (first byte above
// 127) that would be split is left out whole.
std::string_view GbPrefix(std::string_view Text, size_t MaxBytes);
// Text cut in place to GbPrefix(Text, MaxBytes).
void CutGbText(std::string& Text, size_t MaxBytes);
