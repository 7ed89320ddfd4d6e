// The AVX2 build of the plane conversion: 16 pixels a step in one register of
// sixteen 16-bit lanes. Called only after PlaneRowAvx2 has seen AVX2.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/jpeg_planes.h"

void ConvertPlaneRowAvx2Unchecked(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);

namespace {

#include "platform/jpeg_planes_simd.inc"

// (Pair x Factors + Half) >> 16 for the eight pixels of Pair's 32-bit lanes.
inline __m256i Scaled(__m256i Pair, __m256i Factors) {
  const __m256i half = _mm256_set1_epi32(1 << (PlaneFixBits - 1));
  return _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(Pair, Factors), half), PlaneFixBits);
}

inline __m256i PairsOf(int16_t Low, int16_t High) {
  return _mm256_set1_epi32(int32_t(uint32_t(uint16_t(High)) << 16 | uint16_t(Low)));
}

// The in-lane unpacks pair pixels 0-3 and 8-11, then 4-7 and 12-15; the
// in-lane pack puts them back in order.
inline __m256i Term(__m256i A, __m256i B, __m256i Factors) {
  return _mm256_packs_epi32(Scaled(_mm256_unpacklo_epi16(A, B), Factors),
                            Scaled(_mm256_unpackhi_epi16(A, B), Factors));
}

inline void Store16(uint8_t* Out, __m128i V) { _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), V); }

void Step(const TPlaneRow& Row, int32_t X, uint8_t* Out) {
  __m128i cbLo, cbHi, crLo, crHi;
  Upsample16(Row.BlueNear, Row.BlueFar, X, cbLo, cbHi);
  Upsample16(Row.RedNear, Row.RedFar, X, crLo, crHi);
  const __m256i centre = _mm256_set1_epi16(128);
  const __m256i cb = _mm256_sub_epi16(_mm256_set_m128i(cbHi, cbLo), centre);
  const __m256i cr = _mm256_sub_epi16(_mm256_set_m128i(crHi, crLo), centre);
  const __m256i y =
      _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Row.Luma + X)));
  const __m256i b = _mm256_add_epi16(y, Term(cb, _mm256_slli_epi16(cb, 2), PairsOf(BlueLow, BlueHigh)));
  const __m256i r = _mm256_add_epi16(y, Term(cr, _mm256_slli_epi16(cr, 2), PairsOf(RedLow, RedHigh)));
  const __m256i g = _mm256_add_epi16(y, Term(cb, _mm256_slli_epi16(cr, 1), PairsOf(GreenBlue, GreenRed)));
  // Lane k holds pixels 8k .. 8k + 7 throughout: blue and red bytes, green
  // bytes, then blue-green pairs and red-0 pairs, then blue, green, red, 0.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i br = _mm256_packus_epi16(b, r), g0 = _mm256_packus_epi16(g, zero);
  const __m256i bg = _mm256_unpacklo_epi8(br, g0), r0 = _mm256_unpackhi_epi8(br, zero);
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i first = _mm256_shuffle_epi8(_mm256_unpacklo_epi16(bg, r0), pack);   // 0-3, 8-11
  const __m256i second = _mm256_shuffle_epi8(_mm256_unpackhi_epi16(bg, r0), pack);  // 4-7, 12-15
  // In order, each store's spare 4 bytes are overwritten by the next.
  Store16(Out, _mm256_castsi256_si128(first));
  Store16(Out + 12, _mm256_castsi256_si128(second));
  Store16(Out + 24, _mm256_extracti128_si256(first, 1));
  const __m128i last = _mm256_extracti128_si256(second, 1);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(Out + 36), last);
  const int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(last, 8));
  std::memcpy(Out + 44, &tail, 4);
}

}  // namespace

void ConvertPlaneRowAvx2Unchecked(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out) {
  ConvertRowBy16(Row, Left, Right, Out, [&Row](int32_t X, uint8_t* O) { Step(Row, X, O); });
}
