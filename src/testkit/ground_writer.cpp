/*
 * Turns plain field structures into the binary data of the tile-map ground and into pictures to go
 * with it, all returned in memory. BuildGroundFile gives the unpacked bytes that PackGroundEntry
 * then compresses. BuildObjectDefinitions fills two files side by side, an index of ids and
 * offsets and the records it points to. Coordinate sheets go through BuildPic8FromPixels, which
 * collects its palette from the pixels.
 */
#include "testkit/ground_writer.h"

#include <stdexcept>

#include "platform/record_bytes.h"
#include "testkit/lzss_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

void GroundFileFields::Block(int32_t CellX, int32_t CellY) {
  // Eight neighbouring columns share a byte, the leftmost in the high bit: cell (10, 3) is bit
  // 0x20 of byte CellBitsRows + 3. Both coordinates must lie within the map.
  CellBits[size_t(CellX / 8) * CellBitsRows + size_t(CellY)] |= uint8_t(0x80 >> (CellX % 8));
}

std::string BuildGroundFile(const GroundFileFields& F) {
  std::string out;
  RecordWriter w(out);
  w.U16(uint16_t(F.Width));
  w.U16(uint16_t(F.Height));
  // The steps are stored with 128 added, so -1 becomes 127 and 1 becomes 129; values from -128 to
  // 127 fit.
  w.U8(uint8_t(F.StepX + 128));
  w.U8(uint8_t(F.StepY + 128));
  for (const TGroundTile& t : F.Tiles) {
    w.U8(t.Kind);
    w.U8(t.EdgeStyle);
    w.U8(t.Fixed);
    w.U8(t.Mountain);
    w.U8(t.Coast);
  }
  for (const auto& list : F.Lists) {
    // An empty list still writes its count of 0, which keeps the four lists apart.
    w.I32(int32_t(list.size()));
    for (const TGroundPlacement& p : list) {
      w.U32(p.Id);
      w.I32(p.Col);
      w.I32(p.Row);
    }
  }
  w.U32(0);
  w.U32(0);
  w.Bytes(F.CellBits.data(), F.CellBits.size());
  return out;
}

std::string PackGroundEntry(const std::string& Unpacked, std::optional<int32_t> HeaderSize,
                            bool Header) {
  const std::vector<uint8_t> stream =
      LzssPackGreedy(std::vector<uint8_t>(Unpacked.begin(), Unpacked.end()));
  // HeaderSize may differ from the true length, to build an entry whose header is wrong; without a
  // header it has no effect.
  const std::vector<uint8_t> packed =
      Header ? LzssWithHeader(stream, HeaderSize.value_or(int32_t(Unpacked.size()))) : stream;
  return std::string(packed.begin(), packed.end());
}

// The bit order is the reverse of GroundFileFields::Block, low bit first: tile (10, 3) sets 0x04
// in byte MaxMapRows + 3.
std::string BuildLandBits(const std::vector<TPoint>& LandTiles) {
  std::string bits(LandBitsSize, '\0');
  for (const TPoint& t : LandTiles)
    bits[size_t(t.X / 8) * MaxMapRows + size_t(t.Y)] |= char(1 << (t.X % 8));
  return bits;
}

ObjectDefinitionFields ObjectDefinition(uint32_t Id, const std::string& FileName, int32_t Picture,
                                        uint16_t Width, uint16_t Height, uint16_t AnchorX,
                                        uint16_t AnchorY, uint8_t FrameCount, int8_t DelayAdjust) {
  ObjectDefinitionFields f;
  f.Id = Id;
  f.FileName = FileName;
  f.Picture = Picture;
  f.Width = Width;
  f.Height = Height;
  f.AnchorX = AnchorX;
  f.AnchorY = AnchorY;
  f.FrameCount = FrameCount;
  f.DelayAdjust = DelayAdjust;
  return f;
}

ObjectDefinitionFiles BuildObjectDefinitions(const std::vector<ObjectDefinitionFields>& Records) {
  ObjectDefinitionFiles files;
  RecordWriter pos(files.Pos), pak(files.Pak);
  for (const ObjectDefinitionFields& r : Records) {
    pos.U32(r.Id);
    // The size of Pak is where this record is about to start, so the index entry has to be written
    // before the record's own bytes.
    pos.I32(r.Offset.value_or(int32_t(files.Pak.size())));
    // The name slot is a length byte and 99 bytes of text, cut or zero-padded. The replacement
    // swaps equal lengths, so the slot stays at 100 bytes: "Tree.bmp" gives 8, the text and 91
    // zeros.
    std::string name(100, '\0');
    name[0] = char(std::min<size_t>(r.FileName.size(), 99));
    name.replace(1, size_t(uint8_t(name[0])), r.FileName.substr(0, 99));
    pak.Bytes(name.data(), 100);
    pak.I32(r.Picture);
    pak.U16(r.Width);
    pak.U16(r.Height);
    pak.U16(r.AnchorX);
    pak.U16(r.AnchorY);
    pak.U8(0);  // reserved
    pak.U8(0);
    pak.U8(r.FrameCount);
    pak.U8(0);
    pak.U8(uint8_t(r.DelayAdjust));
    pak.U8(0);
    pak.U8(0);
    pak.I32(0);
    pak.U8(0);
    // One byte per cell, then one per tile of the object.
    const size_t cells = size_t(r.Height / 48 * 3) * size_t(r.Width / 48 * 3);
    // Only whole 48-pixel blocks count, each worth nine cells and one tile: a 96 x 48 object adds
    // 18 + 2 = 20 zero bytes, one narrower than 48 adds none.
    const size_t tiles = size_t(r.Height / 48) * size_t(r.Width / 48);
    files.Pak.append(cells + tiles, '\0');
  }
  return files;
}

std::string BuildPic8FromPixels(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels) {
  // Maps each 16-bit colour to its palette place, -1 while unseen. Places follow first appearance,
  // so pixels A, B, A give indexes 0, 1, 0, and only a 257th distinct colour raises.
  std::vector<int16_t> index(65536, -1);
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  std::vector<uint8_t> indexes(Pixels.size());
  for (size_t i = 0; i < Pixels.size(); ++i) {
    int16_t& slot = index[Pixels[i]];
    if (slot < 0) {
      if (f.Palette.size() == 256) throw std::invalid_argument("more than 256 colours");
      slot = int16_t(f.Palette.size());
      f.Palette.push_back(Pixels[i]);
    }
    indexes[i] = uint8_t(slot);
  }
  f.Packed = PackPic8Rows(indexes, Width, Height);
  return BuildPic8Entry(f);
}

std::string BuildCoordinateSheet(int32_t Width, int32_t Height) {
  std::vector<uint16_t> px(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      // Pixel (130, 50) lies in block (2, 1) at (34, 2), the top-right quarter, and shows 0x2002;
      // pixel (100, 50) is in the same block's left half and shows 0x1001.
      const bool corner = y % 48 < 24 && x % 48 >= 24;
      px[size_t(y) * size_t(Width) + size_t(x)] =
          corner ? SheetColColour(x / 48) : SheetRowColour(y / 48);
    }
  return BuildPic8FromPixels(Width, Height, px);
}

std::string DefaultGroundTextureArchive() {
  MrgWriter archive;
  archive.Add("Dirt1", BuildJpegEntry(480, 384, 3));
  return archive.Build();
}
