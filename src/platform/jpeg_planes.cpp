/*
 * Converts a row in plain scalar code and picks the quickest converter at run time.
 * ConvertPlaneRowRef upsamples a pixel's two chroma values, looks up their colour terms, adds luma
 * and clamps. The tables and the processor check are function-local statics, set up on first use,
 * so callers need no initialising call.
 */
#include "platform/jpeg_planes.h"

void ConvertPlaneRowAvx2Unchecked(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);

namespace {

// libjpeg's tables for YCbCr to RGB (jdcolor.c), 16 fraction bits.
struct ColourTables {
  int CrRed[256], CbBlue[256], CrGreen[256], CbGreen[256];
  ColourTables() {
    constexpr int32_t Half = int32_t(1) << (PlaneFixBits - 1);
    for (int i = 0; i < 256; ++i) {
      const int32_t x = i - 128;
      CrRed[i] = int((PlaneFixCrRed * x + Half) >> PlaneFixBits);
      CbBlue[i] = int((PlaneFixCbBlue * x + Half) >> PlaneFixBits);
      // Green keeps its fraction bits until both terms are summed, so it rounds once and Half sits
      // in one table only. For cb = cr = 0, (5990656 + 2919680) >> 16 gives 135.
      CrGreen[i] = -PlaneFixCrGreen * x;
      CbGreen[i] = -PlaneFixCbGreen * x + Half;
    }
  }
};

const ColourTables& Colours() {
  static const ColourTables tables;
  return tables;
}

uint8_t Clamp255(int V) { return uint8_t(V < 0 ? 0 : V > 255 ? 255 : V); }

}  // namespace

// Chroma upsampled by libjpeg's smoothing filter (each sample weighted
// 3 : 1 with its nearer neighbour in both directions, the edges repeating),
// then converted by its tables.
void ConvertPlaneRowRef(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out) {
  const int32_t cw = Row.ChromaWidth;
  auto upsample = [cw](const uint8_t* Near, const uint8_t* Far, int32_t X) {
    const int32_t c = X / 2;
    const int here = Near[c] * 3 + Far[c];
    if ((X & 1) == 0) {
      if (c == 0) return (here * 4 + 8) >> 4;
      // Weights 9, 3, 3 and 1 total 16. The bias is 8 here and 7 for odd pixels, so ties
      // alternate: columns of 10 beside 20 make 12.5, giving 13 here but 12 there.
      return (here * 3 + Near[c - 1] * 3 + Far[c - 1] + 8) >> 4;
    }
    if (c == cw - 1) return (here * 4 + 7) >> 4;
    return (here * 3 + Near[c + 1] * 3 + Far[c + 1] + 7) >> 4;
  };
  const ColourTables& t = Colours();
  for (int32_t x = Left; x < Right; ++x, Out += 3) {
    const int y = Row.Luma[x];
    const int cb = upsample(Row.BlueNear, Row.BlueFar, x), cr = upsample(Row.RedNear, Row.RedFar, x);
    Out[0] = Clamp255(y + t.CbBlue[cb]);
    Out[1] = Clamp255(y + ((t.CbGreen[cb] + t.CrGreen[cr]) >> PlaneFixBits));
    Out[2] = Clamp255(y + t.CrRed[cr]);
  }
}

TPlaneRowFn PlaneRowAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has ? &ConvertPlaneRowAvx2Unchecked : nullptr;
}

TPlaneRowFn ActivePlaneRow() {
  static const TPlaneRowFn best = PlaneRowAvx2() ? PlaneRowAvx2() : &ConvertPlaneRowSse2;
  return best;
}
