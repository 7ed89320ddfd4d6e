#pragma once
// Converting a row of kept JPEG planes (luma at full size, blue and red
// chroma halved both ways) to blue-green-red bytes, exactly as libjpeg's
// smoothing upsampler and its YCbCr tables make them. The plain loop is the
// reference; the SSE2 and AVX2 loops (16 pixels a step) give the same bytes
// and are chosen at run time.
#include <cstdint>

// libjpeg's YCbCr to RGB factors (jdcolor.c) in 16 fraction bits: 1.402,
// 1.772, 0.71414 and 0.34414 rounded.
constexpr int32_t PlaneFixBits = 16;
constexpr int32_t PlaneFixCrRed = 91881;
constexpr int32_t PlaneFixCbBlue = 116130;
constexpr int32_t PlaneFixCrGreen = 46802;
constexpr int32_t PlaneFixCbGreen = 22554;

// One output row's inputs: its luma row, and the two chroma rows of each
// plane its chroma comes from (the nearer one and the one the vertical
// filter weighs 1 : 3 against it).
struct TPlaneRow {
  const uint8_t* Luma = nullptr;
  const uint8_t* BlueNear = nullptr;
  const uint8_t* BlueFar = nullptr;
  const uint8_t* RedNear = nullptr;
  const uint8_t* RedFar = nullptr;
  int32_t ChromaWidth = 0;  // columns in a chroma row, (picture width + 1) / 2
};

// Writes pixels Left .. Right - 1 (picture columns) of Row to Out, 3 bytes
// each. Left >= 0 and Right <= 2 x ChromaWidth.
using TPlaneRowFn = void (*)(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);

void ConvertPlaneRowRef(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);
void ConvertPlaneRowSse2(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);
// The AVX2 loop, nullptr when the processor lacks AVX2.
TPlaneRowFn PlaneRowAvx2();
// The fastest loop this processor runs.
TPlaneRowFn ActivePlaneRow();
