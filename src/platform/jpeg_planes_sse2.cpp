// The SSE2 build of the plane conversion: 16 pixels a step, in two halves of
// eight 16-bit lanes.
#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/jpeg_planes.h"

// Each build's names apart, should the two ever share a unit.
namespace {
namespace sse2 {

#include "platform/jpeg_planes_simd.inc"

// (Pair x Factors + Half) >> 16 for the four pixels of Pair's 32-bit lanes.
inline __m128i Scaled(__m128i Pair, __m128i Factors) {
  const __m128i half = _mm_set1_epi32(1 << (PlaneFixBits - 1));
  return _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(Pair, Factors), half), PlaneFixBits);
}

// (X x Factor + half) >> 16 from the product's two halves.
inline __m128i RoundedProduct(__m128i X, __m128i Factor) {
  return _mm_add_epi16(_mm_mulhi_epi16(X, Factor), _mm_srli_epi16(_mm_mullo_epi16(X, Factor), 15));
}

// Blue, green and red (16-bit, not yet clamped) of eight pixels.
void Colour8(__m128i Y, __m128i Cb, __m128i Cr, __m128i& B, __m128i& G, __m128i& R) {
  const __m128i centre = _mm_set1_epi16(128);
  const __m128i cb = _mm_sub_epi16(Cb, centre), cr = _mm_sub_epi16(Cr, centre);
  const __m128i cr2 = _mm_slli_epi16(cr, 1);
  const __m128i green =
      _mm_setr_epi16(GreenBlue, GreenRed, GreenBlue, GreenRed, GreenBlue, GreenRed, GreenBlue, GreenRed);
  B = _mm_add_epi16(_mm_add_epi16(Y, _mm_add_epi16(cb, cb)), RoundedProduct(cb, _mm_set1_epi16(BlueRest)));
  R = _mm_add_epi16(_mm_add_epi16(Y, cr), RoundedProduct(cr, _mm_set1_epi16(RedRest)));
  G = _mm_add_epi16(Y, _mm_packs_epi32(Scaled(_mm_unpacklo_epi16(cb, cr2), green),
                                       Scaled(_mm_unpackhi_epi16(cb, cr2), green)));
}

// Four pixels of blue, green, red, 0 packed to their 12 bytes at the bottom.
inline __m128i Pack12(__m128i P) {
  const __m128i low = _mm_set_epi32(0, -1, 0, -1);
  const __m128i high = _mm_set_epi32(-1, int32_t(0xFF000000u), -1, int32_t(0xFF000000u));
  const __m128i six = _mm_or_si128(_mm_and_si128(P, low), _mm_and_si128(_mm_srli_epi64(P, 8), high));
  const __m128i first = _mm_set_epi32(0, 0, 0x0000FFFF, -1);
  const __m128i second = _mm_set_epi32(0, -1, int32_t(0xFFFF0000u), 0);
  return _mm_or_si128(_mm_and_si128(six, first), _mm_and_si128(_mm_srli_si128(six, 2), second));
}

inline void Store16(uint8_t* Out, __m128i V) { _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), V); }

inline void Store12(uint8_t* Out, __m128i V) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(Out), V);
  const int32_t last = _mm_cvtsi128_si32(_mm_srli_si128(V, 8));
  std::memcpy(Out + 8, &last, 4);
}

void Step(const TPlaneRow& Row, int32_t X, uint8_t* Out) {
  __m128i cbLo, cbHi, crLo, crHi;
  Upsample16(Row.BlueNear, Row.BlueFar, X, cbLo, cbHi);
  Upsample16(Row.RedNear, Row.RedFar, X, crLo, crHi);
  const __m128i zero = _mm_setzero_si128();
  const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row.Luma + X));
  __m128i bLo, gLo, rLo, bHi, gHi, rHi;
  Colour8(_mm_unpacklo_epi8(luma, zero), cbLo, crLo, bLo, gLo, rLo);
  Colour8(_mm_unpackhi_epi8(luma, zero), cbHi, crHi, bHi, gHi, rHi);
  const __m128i b = _mm_packus_epi16(bLo, bHi), g = _mm_packus_epi16(gLo, gHi), r = _mm_packus_epi16(rLo, rHi);
  const __m128i bg0 = _mm_unpacklo_epi8(b, g), bg1 = _mm_unpackhi_epi8(b, g);
  const __m128i r0 = _mm_unpacklo_epi8(r, zero), r1 = _mm_unpackhi_epi8(r, zero);
  // In order, each store's spare 4 bytes are overwritten by the next.
  Store16(Out, Pack12(_mm_unpacklo_epi16(bg0, r0)));
  Store16(Out + 12, Pack12(_mm_unpackhi_epi16(bg0, r0)));
  Store16(Out + 24, Pack12(_mm_unpacklo_epi16(bg1, r1)));
  Store12(Out + 36, Pack12(_mm_unpackhi_epi16(bg1, r1)));
}

}  // namespace sse2
}  // namespace

void ConvertPlaneRowSse2(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out) {
  auto step = [&Row](int32_t X, uint8_t* O) { sse2::Step(Row, X, O); };
  sse2::ConvertRow(Row, Left, Right, Out, 0, step, step);
}
