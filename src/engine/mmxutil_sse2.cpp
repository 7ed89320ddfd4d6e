// The SSE2 build of the pixel kernels' row loops (eight pixels a step).
#include <emmintrin.h>

#include <cstddef>

#include "engine/mmxutil_kernels.h"

namespace {

// Supplies the 128-bit operations from which the shared row loops are instantiated, then hands the
// resulting table of row functions out by reference. Loads and stores are the unaligned forms,
// because a row may start at any pixel.
struct Sse2 {
  using V = __m128i;
  static constexpr int32_t N = 8;
  // MoveMask yields two bits per 16-bit lane, so eight full lanes give 0xFFFF; lane 0 alone gives
  // 0x0003.
  static constexpr uint32_t AllLanes = 0xFFFF;
  static V Load(const uint16_t* P) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P)); }
  static void Store(uint16_t* P, V A) { _mm_storeu_si128(reinterpret_cast<__m128i*>(P), A); }
  static V Set1(uint16_t X) { return _mm_set1_epi16(short(X)); }
  static V And(V A, V B) { return _mm_and_si128(A, B); }
  static V Or(V A, V B) { return _mm_or_si128(A, B); }
  static V AndNot(V A, V B) { return _mm_andnot_si128(A, B); }  // ~A & B
  static V Add(V A, V B) { return _mm_add_epi16(A, B); }
  static V Sub(V A, V B) { return _mm_sub_epi16(A, B); }
  static V AddsU(V A, V B) { return _mm_adds_epu16(A, B); }
  static V Mullo(V A, V B) { return _mm_mullo_epi16(A, B); }
  // Signed compare: channel values shifted right by 6 are at most 1023, so they never look
  // negative.
  static V Min(V A, V B) { return _mm_min_epi16(A, B); }
  static V MaxS(V A, V B) { return _mm_max_epi16(A, B); }
  static V CmpEq(V A, V B) { return _mm_cmpeq_epi16(A, B); }
  template <int K> static V Srl(V A) { return _mm_srli_epi16(A, K); }
  template <int K> static V Sll(V A) { return _mm_slli_epi16(A, K); }
  // Blends bit by bit, so each lane of M must be all ones (takes A) or all zeros (takes B).
  static V Select(V M, V A, V B) { return _mm_or_si128(_mm_and_si128(M, A), _mm_andnot_si128(M, B)); }
  static uint32_t MoveMask(V M) { return uint32_t(_mm_movemask_epi8(M)); }
  static V OddLanes() { return _mm_setr_epi16(0, -1, 0, -1, 0, -1, 0, -1); }
  // Rows of fewer than eight pixels: the plain loops.
  static const TRowKernels& Narrower() { return ReferenceRowKernels(); }
};

#include "engine/mmxutil_simd.inc"

const TRowKernels Table = Kernels<Sse2>::Table("sse2");

}  // namespace

const TRowKernels& Sse2RowKernels() { return Table; }
