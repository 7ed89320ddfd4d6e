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
// The picture table: one 9-byte record per picture (centred, still, base
// height 0).
std::string HqPictureTableBytes(const std::vector<uint16_t>& Pictures);
