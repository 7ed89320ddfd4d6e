#pragma once
// The shape files of the headquarters building kinds: the picture table
// pic\mirt_Kbjs.pkb and the layout file pic\mirt_Kcbs.pkb.
#include <cstdint>
#include <string>
#include <vector>

struct THqLayoutPart {
  uint16_t Picture = 0;
  int32_t Dx = 0, Dy = 0;
};
struct THqKindLayout {
  uint8_t Class = 0, Width = 1, Depth = 1;
  std::vector<THqLayoutPart> Parts;
};

// The layout file: record k describes kind k (Kinds[k]), its class and
// footprint masked as the file stores them.
std::string HqLayoutFileBytes(const std::vector<THqKindLayout>& Kinds);
// One record of the picture table; a bare number is a centred, still
// picture of base height 0.
struct THqPicture {
  THqPicture(uint16_t Number, uint8_t Anchor = 1, uint8_t Frames = 0, uint8_t Base = 0)
      : Number(Number), Anchor(Anchor), Frames(Frames), Base(Base) {}
  uint16_t Number;
  uint8_t Anchor, Frames, Base;
};
// The picture table: one 9-byte record per picture.
std::string HqPictureTableBytes(const std::vector<THqPicture>& Pictures);
