/*
 * Encodes sprite frames and palettes as file bytes, expands frames with a plain loop, and fills a
 * data folder for a composer. The marker functions give each frame one colour of its own, so a
 * drawn pixel shows which frame it came from. SpriteDataFolder holds archive entries in memory
 * until MakeComposer writes them, so add entries before that call.
 */
#include "testkit/sprite_writer.h"

#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/record_bytes.h"
#include "testkit/lzss_writer.h"

std::string BuildCpEntry(const std::vector<uint16_t>& Palette,
                         const std::vector<CpFrameFixture>& Frames,
                         std::optional<int32_t> FrameCount) {
  std::string entry;
  RecordWriter w(entry);
  w.I32(FrameCount.value_or(static_cast<int32_t>(Frames.size())));
  for (size_t i = 0; i < 256; ++i) w.U16(i < Palette.size() ? Palette[i] : 0);
  std::string packedArea;
  std::vector<int32_t> ends;
  // Each frame's header holds the end of its data, but the headers come before the data, so
  // packing is done first. Ends count from the start of the packed area: packed sizes 10 and 6
  // give 10 and 16.
  for (const CpFrameFixture& f : Frames) {
    // Packed and DataEnd, when given, replace the computed values, so a test can build entries
    // that do not agree with their pixels.
    const std::vector<uint8_t> packed = f.Packed ? *f.Packed : LzssPackGreedy(f.Pixels);
    packedArea.append(packed.begin(), packed.end());
    ends.push_back(static_cast<int32_t>(packedArea.size()));
  }
  for (size_t i = 0; i < Frames.size(); ++i) {
    const CpFrameFixture& f = Frames[i];
    w.I16(f.OffsetX);
    w.I16(f.OffsetY);
    w.U16(f.Width);
    w.U16(f.Height);
    w.I32(f.DataEnd.value_or(ends[i]));
  }
  return entry + packedArea;
}

// Index 0 stays 0 and frame g's colour sits at index g + 1, which leaves room for 255 frames.
std::vector<uint16_t> MarkerPalette(uint16_t Base) {
  std::vector<uint16_t> palette(256, 0);
  for (int32_t g = 0; g < 255; ++g) palette[size_t(g) + 1] = MarkerColour(Base, g);
  return palette;
}

std::string MarkerCpEntry(int32_t FramesPerDirection, uint16_t W, uint16_t H, int16_t OffsetX,
                          int16_t OffsetY, uint16_t Base) {
  std::vector<CpFrameFixture> frames;
  // Frame g is filled with the byte g + 1, so FramesPerDirection can be 31 at most (248 frames);
  // with 32 the last frame would wrap to index 0.
  for (int32_t g = 0; g < 8 * FramesPerDirection; ++g) {
    CpFrameFixture f;
    f.OffsetX = OffsetX;
    f.OffsetY = OffsetY;
    f.Width = W;
    f.Height = H;
    f.Pixels.assign(size_t(W) * H, static_cast<uint8_t>(g + 1));
    frames.push_back(std::move(f));
  }
  return BuildCpEntry(MarkerPalette(Base), frames);
}

std::string RolePaletteFileBytes(const std::vector<RolePaletteFixture>& Records) {
  std::string out;
  RecordWriter w(out);
  for (const RolePaletteFixture& r : Records) {
    TShortString<6> name;
    name.Assign(r.Name);
    w.Str(name);
    // Each variant takes 256 colours, filled up with 0 or cut, so the records keep their layout.
    for (const auto& variant : r.Colours)
      for (size_t i = 0; i < 256; ++i) w.U16(i < variant.size() ? variant[i] : 0);
  }
  return out;
}

void ExpandFramePlain(int32_t X, int32_t Y, bool Mesh, int32_t W, int32_t H,
                      const uint8_t* FrameData, const uint16_t* Palette, int32_t Tint,
                      const uint16_t (*Tables)[65536], uint16_t* Out) {
  for (int32_t r = 0; r < H; ++r)
    for (int32_t c = 0; c < W; ++c) {
      uint16_t pixel = 0;
      // With Mesh only pixels with an odd sum are kept, and the rest are 0. X and Y are part of
      // the sum, so the pattern stays fixed on the screen as the frame moves. Testing != 0 also
      // works for negative sums, where the remainder is -1.
      if (!Mesh || (X + Y + r + c) % 2 != 0) {
        pixel = Palette[FrameData[size_t(r) * W + c]];
        // The tint maps the colour already taken from the palette. Tables is indexed by Tint
        // itself, so a tint of 40 needs 41 tables; outside 1-40 it is not read.
        if (Tint >= 1 && Tint <= 40) pixel = Tables[Tint][pixel];
      }
      Out[size_t(r) * W + c] = pixel;
    }
}

std::vector<uint16_t> ExpandFramePlain(int32_t X, int32_t Y, bool Mesh, int32_t W, int32_t H,
                                       const uint8_t* FrameData, const uint16_t* Palette,
                                       int32_t Tint, const uint16_t (*Tables)[65536]) {
  std::vector<uint16_t> out(size_t(W) * H);
  ExpandFramePlain(X, Y, Mesh, W, H, FrameData, Palette, Tint, Tables, out.data());
  return out;
}

// The global ItemLooksSource is saved before the body clears it, and the destructor puts it back
// for the next test.
SpriteDataFolder::SpriteDataFolder() : FPreviousLooks(ItemLooksSource) {
  for (const char* name : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"})
    WriteFile(name, "");
  WriteFile("Dat\\Item3.dat", "");
  Files::ForceDirectories(DataFolder + "pic");
  ItemLooksSource = nullptr;
}

SpriteDataFolder::~SpriteDataFolder() { ItemLooksSource = FPreviousLooks; }

void SpriteDataFolder::AddEntry(const std::string& Archive, const std::string& Name,
                                const std::string& Entry) {
  FArchives[Archive].Add(Name, Entry);
}

void SpriteDataFolder::WriteFile(const std::string& Name, const std::string& Bytes) {
  const std::string path = DataFolder + Name;
  // Everything before the last backslash is the folder, so a name such as "role\girl.pal" gets its
  // "role" folder made first.
  Files::ForceDirectories(path.substr(0, path.find_last_of('\\')));
  Files::WriteAllAtomic(path, Bytes);
}

void SpriteDataFolder::SetItemLooks(const std::vector<TItemLooks>& Rows) {
  // The function holds its own copy of the rows, so the caller's list may go away.
  ItemLooksSource = [Rows] { return Rows; };
}

std::unique_ptr<Tmainrole> SpriteDataFolder::MakeComposer() {
  // The archives are on disk before the composer is made. A second call writes them all again,
  // with any entries added since.
  for (const auto& [name, archive] : FArchives) {
    const std::string path = DataFolder + name;
    Files::ForceDirectories(path.substr(0, path.find_last_of('\\')));
    archive.Write(path);
  }
  auto role = std::make_unique<Tmainrole>();
  // All three limits are set to 64 * 1048576 = 67108864.
  role->FBodyLimit = role->FLayerLimit = role->FCreatureLimit = 64 << 20;
  return role;
}
