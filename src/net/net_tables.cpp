/*
 * Expands the shared data file twice, into a code table and a marker table, and lets the compiler
 * check the size and order of both. The lookups rely on those checks: they compute an index
 * directly instead of searching. ChooseMarkerPlace yields a row and column that MarkerAt accepts.
 */
#include "net/net_tables.h"

#include "platform/errors.h"
#include "platform/record_bytes.h"

namespace {
struct CodeEntry {
  uint8_t Code;
  uint8_t Wire;
};
// Only NET_CODE produces entries here; the empty NET_REQUEST and NET_SUBREQUEST stay defined for
// the second include below.
constexpr CodeEntry kCodes[] = {
#define NET_CODE(code, wire) {code, wire},
#define NET_MARKER(row, column, shortForm, longForm)
#define NET_REQUEST(name, code)
#define NET_SUBREQUEST(name, code, subCode)
#include "net/protocol_tables.def"
#undef NET_CODE
#undef NET_MARKER
};

struct MarkerEntry {
  int Row;
  int Column;
  std::string_view Short;
  std::string_view Long;
};
// The sizeof lengths leave out the closing null but keep any zero byte inside a marker.
constexpr MarkerEntry kMarkers[] = {
#define NET_CODE(code, wire)
#define NET_MARKER(row, column, shortForm, longForm) \
  {row, column, std::string_view(shortForm, sizeof(shortForm) - 1), \
   std::string_view(longForm, sizeof(longForm) - 1)},
#include "net/protocol_tables.def"
#undef NET_CODE
#undef NET_MARKER
#undef NET_REQUEST
#undef NET_SUBREQUEST
};

static_assert(sizeof kCodes / sizeof kCodes[0] == 255, "one wire code per request code 1..255");
static_assert(sizeof kMarkers / sizeof kMarkers[0] == kMarkerRows * kMarkerColumns,
              "one marker pair per row and column");

// The data file lists the entries in order; check that once at compile time.
constexpr bool CodesInOrder() {
  for (int i = 0; i < 255; ++i)
    if (kCodes[i].Code != i + 1) return false;
  return true;
}
constexpr bool MarkersInOrder() {
  for (int i = 0; i < kMarkerRows * kMarkerColumns; ++i) {
    const MarkerEntry& m = kMarkers[i];
    // Entries run row by row: index 112 must be row 1, column 2.
    if (m.Row != i / kMarkerColumns || m.Column != i % kMarkerColumns) return false;
    // Column 0 needs exactly 2 bytes; 0 here means the 3 to 6 range applies.
    const size_t want = m.Column == 0 ? 2 : 0;
    if (m.Short.size() != m.Long.size()) return false;
    if (want ? m.Short.size() != want : (m.Short.size() < 3 || m.Short.size() > 6)) return false;
  }
  return true;
}
static_assert(CodesInOrder(), "substitution entries out of order");
static_assert(MarkersInOrder(), "marker entries out of order or of a wrong length");
}  // namespace

uint8_t SubstituteCode(uint8_t Code) {
  // Code 0 has no entry, and Code - 1 would index before the table.
  return Code == 0 ? 0 : kCodes[Code - 1].Wire;
}

std::string_view MarkerAt(int Form, int Row, int Column) {
  // Without the column check, row 0, column 110 would silently read row 1, column 0.
  if (Row < 0 || Row >= kMarkerRows || Column < 0 || Column >= kMarkerColumns)
    throw ERangeError("marker place out of range");
  const MarkerEntry& m = kMarkers[Row * kMarkerColumns + Column];
  if (Form == 1) return m.Short;
  if (Form == 2) return m.Long;
  throw ERangeError("marker form out of range");
}

void ChooseMarkerPlace(const uint8_t Seed[4], int& Row, int& Column) {
  // Bytes D2 04 00 00 give 1234, so row 4 and column 123 mod 110 = 13.
  const uint32_t seed = RecordReader(Seed, 4).U32();
  Row = static_cast<int>(seed % kMarkerRows);
  Column = static_cast<int>((seed / kMarkerRows) % kMarkerColumns);
}
