#pragma once
// Fixtures of the tile-map ground for tests, benchmarks and sample data: the
// ground file (LZSS-packed with its header), the land bitmap, the object
// definitions (pic\Comt2.Pos with Pic\S02.pak) and 8-bit picture sheets,
// among them sheets whose 48-pixel blocks carry their own coordinates.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/Mirt_Draw.h"

struct GroundFileFields {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t StepX = 1;
  int32_t StepY = 1;
  std::vector<TGroundTile> Tiles;  // Width x Height, column by column
  std::array<std::vector<TGroundPlacement>, 4> Lists;
  std::vector<uint8_t> CellBits = std::vector<uint8_t>(CellBitsSize);

  GroundFileFields(int32_t W, int32_t H) : Width(W), Height(H), Tiles(size_t(W) * size_t(H)) {}
  TGroundTile& At(int32_t Col, int32_t Row) { return Tiles[size_t(Col) * size_t(Height) + size_t(Row)]; }
  void Block(int32_t CellX, int32_t CellY);
};

// The unpacked ground file.
std::string BuildGroundFile(const GroundFileFields& Fields);
// Packed for a ground archive: LZSS with the header carrying HeaderSize
// (the unpacked length when not given); Header false leaves the header out.
std::string PackGroundEntry(const std::string& Unpacked, std::optional<int32_t> HeaderSize = {},
                            bool Header = true);

// The 38,400-byte land bitmap with the given tiles set.
std::string BuildLandBits(const std::vector<TPoint>& LandTiles);

struct ObjectDefinitionFields {
  uint32_t Id = 0;
  std::string FileName;  // "Tree.bmp": the picture name is the part before the "."
  int32_t Picture = -1;
  uint16_t Width = 0, Height = 0;
  uint16_t AnchorX = 0, AnchorY = 0;
  uint8_t FrameCount = 255;
  int8_t DelayAdjust = 0;
  // Stored in place of the true offset into S02.pak (to build damaged files).
  std::optional<int32_t> Offset;
};
ObjectDefinitionFields ObjectDefinition(uint32_t Id, const std::string& FileName, int32_t Picture,
                                        uint16_t Width, uint16_t Height, uint16_t AnchorX = 0,
                                        uint16_t AnchorY = 0, uint8_t FrameCount = 255,
                                        int8_t DelayAdjust = 0);
struct ObjectDefinitionFiles {
  std::string Pos;  // pic\Comt2.Pos
  std::string Pak;  // Pic\S02.pak
};
ObjectDefinitionFiles BuildObjectDefinitions(const std::vector<ObjectDefinitionFields>& Records);

// An 8-bit run-length entry of Width x Height pixels with up to 256 colours;
// raises std::invalid_argument for more.
std::string BuildPic8FromPixels(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels);

// A sheet whose 48-pixel block (c, r) shows SheetRowColour(r) except its
// top-right quarter, which shows SheetColColour(c); at most 247 rows of blocks.
std::string BuildCoordinateSheet(int32_t Width, int32_t Height);
inline uint16_t SheetRowColour(int32_t Row) { return uint16_t(0x1000 + Row); }
inline uint16_t SheetColColour(int32_t Col) { return uint16_t(0x2000 + Col); }

// pic\Mirt_J.mrg holding only the ground's default texture "Dirt1", which
// the ground loads when the world begins: fixtures of the world stage write
// it so that no missing-picture box comes up.
std::string DefaultGroundTextureArchive();
