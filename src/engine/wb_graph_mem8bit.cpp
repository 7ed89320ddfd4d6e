// Pictures loaded from 8-bit run-length entries, expanded at once to 16 bits.
#include <algorithm>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/record_bytes.h"

bool Twb_Mem8bit::IsKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const {
  return Twb_MemSur::IsKeyColorAt(X, Y, Key);
}

bool Twb_Mem8bit::UnpackRows(const uint8_t* Packed, int32_t PackedSize,
                             const TColor565* Palette, int32_t PaletteWords) {
  const uint8_t* p = Packed;
  const uint8_t* const end = Packed + std::max(PackedSize, 0);
  if (Width == 0) return true;
  for (int32_t y = 0; y < Height; ++y) {
    TColor565* row = ScanLine(y);
    int32_t x = 0;
    while (x < Width) {
      if (p == end) return false;  // the row is cut short
      const int32_t count = *p++;
      if (count == 0) {
        // The rest of the row as literal indexes.
        const int32_t n = Width - x;
        if (end - p < n) return false;
        for (int32_t k = 0; k < n; ++k) {
          if (p[k] >= PaletteWords) return false;
          row[x + k] = Palette[p[k]];
        }
        p += n;
        x = Width;
      } else {
        if (p == end || count > Width - x) return false;  // a run must end in its row
        const uint8_t index = *p++;
        if (index >= PaletteWords) return false;
        std::fill_n(row + x, count, Palette[index]);
        x += count;
      }
    }
  }
  return true;
}

namespace {

int32_t ReadArchiveInt32(Twb_MrgFile& Archive, int32_t Index) {
  uint8_t b[4];
  Archive.Read(Index, b, 4);
  return RecordReader(b, sizeof b).I32();
}

}  // namespace

void Twb_Mem8bit::LoadFromMrg(Twb_MrgFile& Archive, int32_t Index) {
  FreePixels();
  EntryValue1 = EntryValue2 = 0;
  // Every size below is checked against what is left of the entry before it
  // is used, so a damaged entry is refused instead of read past its end.
  const int32_t size = Archive.GetSize(Index);
  if (size < 0) return;  // invalid index
  int64_t left = int64_t(size) - Archive.GetPosition(Index);
  if (left < Pic8HeaderSize) return;
  const int32_t w = ReadArchiveInt32(Archive, Index);
  const int32_t h = ReadArchiveInt32(Archive, Index);
  const int32_t value1 = ReadArchiveInt32(Archive, Index);
  const int32_t value2 = ReadArchiveInt32(Archive, Index);
  const int32_t paletteSize = ReadArchiveInt32(Archive, Index);
  left -= Pic8HeaderSize;
  if (w < 0 || h < 0 || w > MaxPictureWidth || paletteSize < 0 || paletteSize > Pic8MaxPaletteSize ||
      left < int64_t(paletteSize) + 4)
    return;
  TColor565 palette[Pic8MaxPaletteSize / 2] = {};
  uint8_t paletteBytes[Pic8MaxPaletteSize];
  Archive.Read(Index, paletteBytes, paletteSize);
  const int32_t paletteWords = paletteSize / 2;
  RecordReader paletteFields(paletteBytes, size_t(paletteSize));
  for (int32_t i = 0; i < paletteWords; ++i) palette[i] = TColor565(paletteFields.U16());
  const int32_t packedSize = ReadArchiveInt32(Archive, Index);
  left -= int64_t(paletteSize) + 4;
  if (packedSize < 0 || packedSize > left) return;
  // Each row of a non-empty width needs at least two bytes per 255 pixels,
  // which bounds the pixels an entry of this size can describe.
  if (w > 0 && int64_t(h) * 2 * ((int64_t(w) + 254) / 255) > packedSize) return;
  std::vector<uint8_t> packed(size_t(packedSize) + 1);
  Archive.Read(Index, packed.data(), packedSize);

  AllocPixels(w, h);
  if (!UnpackRows(packed.data(), packedSize, palette, paletteWords)) {
    FreePixels();
    return;
  }
  EntryValue1 = value1;
  EntryValue2 = value2;
}

std::unique_ptr<Twb_Mem8bit> LoadKeyedPicture(Twb_MrgFile* Archive, const std::string& Name) {
  auto picture = std::make_unique<Twb_Mem8bit>();
  if (Archive) {
    const int32_t index = Archive->IndexOf(Name);
    Archive->Seek(index, 0);
    picture->LoadFromMrg(*Archive, index);
  }
  picture->SetColorKeyed(true);
  picture->SetKeyColor(0);
  return picture;
}
