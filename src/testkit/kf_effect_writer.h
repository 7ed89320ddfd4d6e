#pragma once
// Builds the martial-art effect entries of dat\KKF*.dat and the effect
// pictures of pic\KongFu*.mrg for tests, benchmarks and sample data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KFPictureRecordFields {
  int16_t OffsetX = 0;
  int16_t OffsetY = 0;
  uint8_t Present = 1;
  std::string Name;  // the picture's decimal number
  uint16_t PictureIndex = 0;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // Stored in place of the name's length (to build damaged entries).
  std::optional<uint8_t> NameLength;
};

struct KFFrameFields {
  std::vector<KFPictureRecordFields> Pictures;
  uint8_t SubRecords = 0;  // that many 77-byte sub-records of a fixed pattern
};

struct KFEffectEntryFields {
  uint8_t OpeningFrames = 0;
  uint8_t PathKind = 0;
  // LastFrame is the frame count minus one unless set.
  std::vector<KFFrameFields> Frames;
  std::optional<uint8_t> LastFrame;
  int16_t Interval = 35;
  std::string Sound1, Sound2;
  int16_t SoundFrame1 = -1, SoundFrame2 = -1;
  std::optional<uint8_t> Sound1Length;
};
std::string BuildKFEffectEntry(const KFEffectEntryFields& Fields);

// One frame holding one picture record that shows the whole Size x Size
// frame j of a vertical strip named Name.
KFFrameFields StripFrame(const std::string& Name, int32_t Size, int32_t J);

// An 8-bit picture entry (its first int32 the width) of Frames square
// frames of Size pixels stacked vertically: frame f is a disc of Colour
// whose radius grows with f on a key-colour (0) ground.
std::string BuildKFStripPicture(int32_t Size, int32_t Frames, uint16_t Colour);
