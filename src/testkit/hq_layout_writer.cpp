/*
 * Serialises headquarters building shapes into the bytes of their two data files. The layout file
 * is built in two passes, records first and then the count, the size table and the records,
 * because the sizes must be known before the data. The picture table is a plain run of records
 * without a count.
 */
#include "testkit/hq_layout_writer.h"

namespace {

// Writes the low Bytes bytes, lowest first; Bytes may be at most 4, the width of Value.
void Put(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out += char(Value >> (8 * i) & 0xFF);
}

}  // namespace

std::string HqLayoutFileBytes(const std::vector<THqKindLayout>& Kinds) {
  std::vector<std::string> records;
  for (const THqKindLayout& k : Kinds) {
    std::string r;
    r += char(k.Class ^ 0xE9);
    r += std::string(20, '\0');
    Put(r, 0xA2E6, 4);
    Put(r, 0x57AF, 4);
    r += char(k.Width ^ 0xD9);
    r += char(k.Depth ^ 0xE8);
    r += '\0';
    r += char(k.Parts.size());
    for (const THqLayoutPart& p : k.Parts) {
      Put(r, p.Picture, 2);
      Put(r, uint32_t(p.Dx), 4);
      Put(r, uint32_t(p.Dy), 4);
      r += '\0';
    }
    // A record is 33 bytes plus 11 for each part, so two parts give 55.
    records.push_back(r);
  }
  std::string out;
  Put(out, uint32_t(records.size()), 2);
  for (const std::string& r : records) Put(out, uint32_t(r.size()), 4);
  for (const std::string& r : records) out += r;
  return out;
}

std::string HqPictureTableBytes(const std::vector<THqPicture>& Pictures) {
  std::string out;
  for (const THqPicture& p : Pictures) {
    Put(out, p.Number, 2);
    out += char(p.Anchor);
    out += char(p.Frames);
    out += char(p.Base);
    out += std::string(4, '\0');
  }
  return out;
}
