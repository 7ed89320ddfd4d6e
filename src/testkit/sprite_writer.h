#pragma once
// Builds the sprite data of the role archives for tests, benchmarks and
// sample data: sprite entries (".cp": frame count, palette, frame records,
// each frame LZSS-packed), role palette files (".pal") and marker frames
// whose colours tell which direction and frame was drawn; and the plain
// frame expansion the frame buffer is checked and measured against.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"

class Tmainrole;
struct TItemLooks;

// One frame of a sprite entry: its record and its Width x Height palette
// indexes. Packed, when set, is stored in place of the packed pixels (to
// build damaged frames); DataEnd, when set, in place of the true frame end.
struct CpFrameFixture {
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  std::vector<uint8_t> Pixels;
  std::optional<std::vector<uint8_t>> Packed;
  std::optional<int32_t> DataEnd;
};

// A sprite entry of the given frames (direction 0 first). FrameCount, when
// set, is stored in place of the number of frames.
std::string BuildCpEntry(const std::vector<uint16_t>& Palette,
                         const std::vector<CpFrameFixture>& Frames,
                         std::optional<int32_t> FrameCount = std::nullopt);

// Eight directions of FramesPerDirection frames of W x H pixels at the given
// offsets. Frame g (= direction x FramesPerDirection + frame) is filled with
// palette index g + 1, whose colour is MarkerColour(Base, g); index 0 is
// transparent.
std::string MarkerCpEntry(int32_t FramesPerDirection, uint16_t W, uint16_t H, int16_t OffsetX,
                          int16_t OffsetY, uint16_t Base);
inline uint16_t MarkerColour(uint16_t Base, int32_t G) { return uint16_t(Base + G + 1); }
// The palette of MarkerCpEntry.
std::vector<uint16_t> MarkerPalette(uint16_t Base);

// One record of a role palette file: a name such as "G1MA01" and six colour
// variants of 256 colours (shorter variants are padded with 0).
struct RolePaletteFixture {
  std::string Name;
  std::array<std::vector<uint16_t>, 6> Colours;
};
std::string RolePaletteFileBytes(const std::vector<RolePaletteFixture>& Records);

// A frame converted the plain way: each pixel's palette colour, then its
// tint-table colour when Tint is 1..40, and 0 where the mesh leaves a gap
// ((X + Y + row + column) even). Tables is the composer's tint tables.
void ExpandFramePlain(int32_t X, int32_t Y, bool Mesh, int32_t W, int32_t H,
                      const uint8_t* FrameData, const uint16_t* Palette, int32_t Tint,
                      const uint16_t (*Tables)[65536], uint16_t* Out);
std::vector<uint16_t> ExpandFramePlain(int32_t X, int32_t Y, bool Mesh, int32_t W, int32_t H,
                                       const uint8_t* FrameData, const uint16_t* Palette,
                                       int32_t Tint, const uint16_t (*Tables)[65536]);

// A data folder for the sprite composer: the three required palette files
// (empty unless written), "Dat\Item3.dat", and role archives built from the
// entries added. The item appearance codes given are what the composer
// reads; the previous source comes back afterwards.
class SpriteDataFolder {
public:
  SpriteDataFolder();
  ~SpriteDataFolder();
  SpriteDataFolder(const SpriteDataFolder&) = delete;
  SpriteDataFolder& operator=(const SpriteDataFolder&) = delete;

  // Adds an entry to an archive (a client path such as "role\boy01.mrg").
  void AddEntry(const std::string& Archive, const std::string& Name, const std::string& Entry);
  // Writes a file of the data folder (palettes, for example).
  void WriteFile(const std::string& Name, const std::string& Bytes);
  void SetItemLooks(const std::vector<TItemLooks>& Rows);
  // Writes the archives and makes the composer, with budgets large enough
  // for every fixture.
  std::unique_ptr<Tmainrole> MakeComposer();
  std::string Path() const { return FData.Path(); }

private:
  ScopedDataFolder FData;
  std::map<std::string, MrgWriter> FArchives;
  std::function<std::vector<TItemLooks>()> FPreviousLooks;
};

// Drawn sprites for the sample data and for pictures to look at. A person of
// 32 x 64 pixels standing on the drawing point, FramesPerDirection frames of
// a walking swing in each of the eight directions (direction 4 faces the
// viewer): its body (palette of skin, hair and Hair's colour), its ground
// shadow, and a clothes layer whose indexes 1..8 take the colours of a role
// palette record (SampleClothesPalette, six variants of one cloth).
std::string SampleBodyEntry(int32_t FramesPerDirection, uint16_t Hair);
std::string SampleShadowEntry();
std::string SampleClothesEntry(int32_t FramesPerDirection);
RolePaletteFixture SampleClothesPalette(const std::string& Name);
// A four-legged creature of 48 x 32 pixels standing on the drawing point of
// the creature drawing, and the standard ground shadow picture (65005).
std::string SampleCreatureEntry(int32_t FramesPerDirection, uint16_t Fur);
std::string SampleCreatureShadowEntry();
