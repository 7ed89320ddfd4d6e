/*
 * Turns map objects into the bytes of an archive entry, packs them and writes the archive. The
 * record writer and the direct appends fill the same string, so the order of statements is the
 * field order. WriteMapObjectsEntry packs its input itself and must be given the unpacked bytes.
 */
#include "testkit/map_objects_writer.h"

#include <algorithm>

#include "engine/decode.h"
#include "engine/wb_file.h"
#include "platform/record_bytes.h"
#include "testkit/lzss_writer.h"
#include "testkit/mrg_writer.h"

std::string BuildMapObjects(const std::string& Title, const std::vector<MapObjectFields>& Objects) {
  std::string out;
  RecordWriter w(out);
  // The cut and the zero padding keep this field at 30 bytes: a 4-byte title gives length 4, its
  // bytes and 25 zeros. The cut counts bytes, so it can split a two-byte character.
  const std::string title = Title.substr(0, 29);
  w.U8(uint8_t(title.size()));
  out += title + std::string(29 - title.size(), '\0');
  w.I32(int32_t(Objects.size()));
  for (const MapObjectFields& o : Objects) {
    w.U16(o.Slot);
    w.I32(o.X);
    w.I32(o.Y);
    w.U8(o.Direction);
    w.U16(o.Id);
    const std::string name = o.Name.substr(0, 19);
    w.U8(uint8_t(name.size()));
    out += name + std::string(19 - name.size(), '\0');
    w.U16(0);  // tag
    w.U8(o.ObjType);
    w.I32(o.Width);
    w.I32(o.Height);
    w.U8(o.ByteA);
    w.I32(o.X2);
    w.I32(o.Y2);
    w.U8(o.Rate);
    w.I32(-1);  // spare
    out.append(reinterpret_cast<const char*>(o.Extra1), 5);
    out.append(reinterpret_cast<const char*>(o.Extra2), 5);
    w.U8(o.Flag);
    w.I32(int32_t(o.Events.size()));
    for (const int32_t e : o.Events) w.I32(e);
    // Only type 3 carries the 12-byte tail (twice 1 + 1 + 4).
    if (o.ObjType != 3) continue;
    w.U8(o.Key1);
    w.U8(o.Op1);
    w.I32(o.Value1);
    w.U8(o.Key2);
    w.U8(o.Op2);
    w.I32(o.Value2);
  }
  return out;
}

std::string PackMapObjects(const std::string& Unpacked) {
  const std::vector<uint8_t> stream =
      LzssPackGreedy(std::vector<uint8_t>(Unpacked.begin(), Unpacked.end()));
  std::string out;
  RecordWriter w(out);
  w.U32(LzssMagic);
  // The size before packing, not the stream's length.
  w.I32(int32_t(Unpacked.size()));
  out.append(reinterpret_cast<const char*>(stream.data()), stream.size());
  return out;
}

void WriteMapObjectsEntry(const std::string& Archive, const std::string& Entry, const std::string& Unpacked) {
  MrgWriter mrg;
  mrg.Add(Entry, PackMapObjects(Unpacked));
  mrg.Write(DataFolder + "pic\\" + Archive);
}
