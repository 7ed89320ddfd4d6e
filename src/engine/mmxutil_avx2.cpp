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
};

#include "engine/mmxutil_simd.h"

TRowKernels MakeTable() { return Kernels<Avx2>::Table("avx2"); }

}  // namespace

// Built on first use, so no AVX2 instruction runs before the processor check.
const TRowKernels& Avx2RowKernelsUnchecked() {
  static const TRowKernels table = MakeTable();
  return table;
}
