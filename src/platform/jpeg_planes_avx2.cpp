// The AVX2 build of the plane conversion: 32 pixels a step, 16 at a time in
// one register of sixteen 16-bit lanes, and 16 a step near a row's end. Called only after PlaneRowAvx2 has seen AVX2.
#include <immintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/jpeg_planes.h"

void ConvertPlaneRowAvx2Unchecked(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out);

// Each build's names apart, should the two ever share a unit.
namespace {
namespace avx2 {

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

// (X x Factor + half) >> 16 from the product's two halves.
inline __m256i RoundedProduct(__m256i X, __m256i Factor) {
  return _mm256_add_epi16(_mm256_mulhi_epi16(X, Factor), _mm256_srli_epi16(_mm256_mullo_epi16(X, Factor), 15));
}

inline void Store16(uint8_t* Out, __m128i V) { _mm_storeu_si128(reinterpret_cast<__m128i*>(Out), V); }

// Sixteen pixels of luma Y and upsampled chroma Cb, Cr (16-bit lanes, in
// order) converted and stored as 48 bytes at Out.
void Convert16(__m256i Y, __m256i Cb, __m256i Cr, uint8_t* Out) {
  const __m256i centre = _mm256_set1_epi16(128);
  const __m256i cb = _mm256_sub_epi16(Cb, centre), cr = _mm256_sub_epi16(Cr, centre);
  const __m256i b = _mm256_add_epi16(
      _mm256_add_epi16(Y, _mm256_add_epi16(cb, cb)), RoundedProduct(cb, _mm256_set1_epi16(BlueRest)));
  const __m256i r = _mm256_add_epi16(_mm256_add_epi16(Y, cr), RoundedProduct(cr, _mm256_set1_epi16(RedRest)));
  const __m256i g = _mm256_add_epi16(Y, Term(cb, _mm256_slli_epi16(cr, 1), PairsOf(GreenBlue, GreenRed)));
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

__m256i Luma16(const uint8_t* P) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P)));
}

void Step(const TPlaneRow& Row, int32_t X, uint8_t* Out) {
  __m128i cbLo, cbHi, crLo, crHi;
  Upsample16(Row.BlueNear, Row.BlueFar, X, cbLo, cbHi);
  Upsample16(Row.RedNear, Row.RedFar, X, crLo, crHi);
  Convert16(Luma16(Row.Luma + X), _mm256_set_m128i(cbHi, cbLo), _mm256_set_m128i(crHi, crLo), Out);
}

// 3 x Near + Far for chroma columns C .. C + 15.
__m256i Vertical16(const uint8_t* Near, const uint8_t* Far, int32_t C) {
  const __m256i n = Luma16(Near + C);
  return _mm256_add_epi16(_mm256_add_epi16(n, _mm256_add_epi16(n, n)), Luma16(Far + C));
}

// The upsampled chroma of 32 pixels from the even column X, as Upsample16
// makes it for 16. Chroma columns X / 2 - 1 .. X / 2 + 16 must lie in the row.
void Upsample32(const uint8_t* Near, const uint8_t* Far, int32_t X, __m256i& Lo, __m256i& Hi) {
  const int32_t c = X / 2;
  const __m256i here = Vertical16(Near, Far, c);
  const __m256i here3 = _mm256_add_epi16(here, _mm256_add_epi16(here, here));
  const __m256i even = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(here3, Vertical16(Near, Far, c - 1)), _mm256_set1_epi16(8)), 4);
  const __m256i odd = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_add_epi16(here3, Vertical16(Near, Far, c + 1)), _mm256_set1_epi16(7)), 4);
  // The in-lane unpacks give pixels 0-7 and 16-23, then 8-15 and 24-31.
  const __m256i a = _mm256_unpacklo_epi16(even, odd), b = _mm256_unpackhi_epi16(even, odd);
  Lo = _mm256_permute2x128_si256(a, b, 0x20);
  Hi = _mm256_permute2x128_si256(a, b, 0x31);
}

void Step32(const TPlaneRow& Row, int32_t X, uint8_t* Out) {
  __m256i cbLo, cbHi, crLo, crHi;
  Upsample32(Row.BlueNear, Row.BlueFar, X, cbLo, cbHi);
  Upsample32(Row.RedNear, Row.RedFar, X, crLo, crHi);
  Convert16(Luma16(Row.Luma + X), cbLo, crLo, Out);
  Convert16(Luma16(Row.Luma + X + 16), cbHi, crHi, Out + 48);
}

}  // namespace avx2
}  // namespace

void ConvertPlaneRowAvx2Unchecked(const TPlaneRow& Row, int32_t Left, int32_t Right, uint8_t* Out) {
  avx2::ConvertRow(Row, Left, Right, Out, 32, [&Row](int32_t X, uint8_t* O) { avx2::Step32(Row, X, O); },
             [&Row](int32_t X, uint8_t* O) { avx2::Step(Row, X, O); });
}
