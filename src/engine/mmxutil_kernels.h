#pragma once
// The row loops behind the pixel kernels, in three builds: the plain
// reference (the behaviour), SSE2 and AVX2. The kernels of mmxutil.h run the
// active set, chosen once by the processor; tests and benchmarks switch sets
// to compare them. Every row function reads and writes exactly N pixels.
#include <cstdint>

struct TRowKernels {
  const char* Name;
  void (*Keyed565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key);
  void (*Keyed555)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key);
  void (*Additive565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key);
  // A is at most 256.
  void (*Alpha565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t A, uint16_t Key);
  // F is at most 256.
  void (*Bright565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t F, uint16_t Key);
  void (*ColorAdd565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, uint16_t Color);
  // Pixel k is on the mesh when k + Phase is even.
  void (*Mesh565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, int32_t Phase);
  void (*MeshColorAdd565)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key,
                          uint16_t Color, int32_t Phase);
  void (*Max)(const uint16_t* S, uint16_t* D, int32_t N);
  void (*MaxDoubled)(const uint16_t* S, uint16_t* D, int32_t N);
  void (*Light565)(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N, uint16_t Color);
  void (*Light555)(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N, uint16_t Color);
  void (*Fill)(uint16_t* D, int32_t N, uint16_t Value);
  // Pixel k gets Pattern[(k + Phase) mod 4].
  void (*Pattern4)(uint16_t* D, int32_t N, const uint16_t* Pattern, int32_t Phase);
  // N pixels of 3 bytes (blue, green, red) to 5-6-5; reads exactly 3 x N bytes.
  void (*Bgr24To565)(const uint8_t* S, uint16_t* D, int32_t N);
  // With t = S where M = Key, else M: D = t unless t is 0.
  void (*ThroughMask565)(const uint16_t* S, const uint16_t* M, uint16_t* D, int32_t N,
                         uint16_t Key);
  // Keyed565 and Mesh565 over H rows of W pixels, S and D advancing SrcPitch
  // and DstPitch bytes a row; row r of the mesh takes the phase (r + Phase)
  // mod 2. The row loop runs inside the set: a glyph or a sprite layer is
  // many short rows, and a call through the table for each would cost as
  // much as its pixels.
  void (*Keyed565Rect)(const uint16_t* S, int32_t SrcPitch, uint16_t* D, int32_t DstPitch,
                       int32_t W, int32_t H, uint16_t Key);
  void (*Mesh565Rect)(const uint16_t* S, int32_t SrcPitch, uint16_t* D, int32_t DstPitch,
                      int32_t W, int32_t H, uint16_t Key, int32_t Phase);
};

const TRowKernels& ReferenceRowKernels();
const TRowKernels& Sse2RowKernels();
// nullptr when the processor has no AVX2.
const TRowKernels* Avx2RowKernels();
// The set the kernels run now.
const TRowKernels& ActiveRowKernels();
// Makes Kernels the active set (the processor's best with nullptr); returns
// the set that was active.
const TRowKernels& UseRowKernels(const TRowKernels* Kernels);
