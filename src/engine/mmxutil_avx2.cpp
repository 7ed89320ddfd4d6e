// The AVX2 build of the pixel kernels' row loops (sixteen pixels a step).
// This file alone is compiled with AVX2 enabled; it is used only when the
// processor reports AVX2.
#include <immintrin.h>

#include <cstddef>

#include "engine/mmxutil_kernels.h"

namespace {

struct Avx2 {
  using V = __m256i;
  static constexpr int32_t N = 16;
  static constexpr uint32_t AllLanes = 0xFFFFFFFFu;
  static V Load(const uint16_t* P) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(P));
  }
  static void Store(uint16_t* P, V A) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(P), A); }
  static V Set1(uint16_t X) { return _mm256_set1_epi16(short(X)); }
  static V And(V A, V B) { return _mm256_and_si256(A, B); }
  static V Or(V A, V B) { return _mm256_or_si256(A, B); }
  static V AndNot(V A, V B) { return _mm256_andnot_si256(A, B); }  // ~A & B
  static V Add(V A, V B) { return _mm256_add_epi16(A, B); }
  static V Sub(V A, V B) { return _mm256_sub_epi16(A, B); }
  static V AddsU(V A, V B) { return _mm256_adds_epu16(A, B); }
  static V Mullo(V A, V B) { return _mm256_mullo_epi16(A, B); }
  static V Min(V A, V B) { return _mm256_min_epi16(A, B); }
  static V MaxS(V A, V B) { return _mm256_max_epi16(A, B); }
  static V CmpEq(V A, V B) { return _mm256_cmpeq_epi16(A, B); }
  template <int K> static V Srl(V A) { return _mm256_srli_epi16(A, K); }
  template <int K> static V Sll(V A) { return _mm256_slli_epi16(A, K); }
  static V Select(V M, V A, V B) { return _mm256_blendv_epi8(B, A, M); }
  static uint32_t MoveMask(V M) { return uint32_t(_mm256_movemask_epi8(M)); }
  static V OddLanes() {
    return _mm256_setr_epi16(0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1, 0, -1);
  }
  // Rows of fewer than sixteen pixels: the SSE2 loops, eight pixels a step
  // (the compiler ends every AVX2 function with vzeroupper, so no transition
  // stall falls between them).
  static const TRowKernels& Narrower() { return Sse2RowKernels(); }
};

#include "engine/mmxutil_simd.inc"

// Eight pixels a step: each 128-bit half takes four pixels (12 bytes), a
// byte shuffle spreads them over 32-bit words, shifts and masks form the
// 5-6-5 words, and a pack joins two steps. A step reads 4 bytes past its 24,
// so the loop stops early enough to stay inside the source.
void Avx2Bgr24To565(const uint8_t* S, uint16_t* D, int32_t N) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i blue = _mm256_set1_epi32(0x1F), green = _mm256_set1_epi32(0x7E0),
                red = _mm256_set1_epi32(0xF800);
  auto eight = [&](const uint8_t* P) {
    const __m256i bytes = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(P))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(P + 12)), 1);
    const __m256i x = _mm256_shuffle_epi8(bytes, spread);
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(x, 3), blue),
                        _mm256_and_si256(_mm256_srli_epi32(x, 5), green)),
        _mm256_and_si256(_mm256_srli_epi32(x, 8), red));
  };
  int32_t k = 0;
  // Sixteen pixels read 48 bytes plus 4 past them: stop while 2 more remain.
  for (; k + 18 <= N; k += 16, S += 48) {
    const __m256i packed = _mm256_packus_epi32(eight(S), eight(S + 24));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(D + k),
                        _mm256_permute4x64_epi64(packed, 0xD8));
  }
  Kernels<Avx2>::Bgr24To565(S, D + k, N - k);
}

TRowKernels MakeTable() {
  TRowKernels table = Kernels<Avx2>::Table("avx2");
  table.Bgr24To565 = Avx2Bgr24To565;
  return table;
}

}  // namespace

// Built on first use, so no AVX2 instruction runs before the processor check.
const TRowKernels& Avx2RowKernelsUnchecked() {
  static const TRowKernels table = MakeTable();
  return table;
}
