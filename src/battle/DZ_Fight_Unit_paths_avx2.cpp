// The AVX2 form of the capped counter sum of the move range; used only when
// the processor reports AVX2.
#include <immintrin.h>

#include <cstdint>

// Declared in DZ_Fight_Unit.h, which is not included here: its inline
// functions must not be compiled with AVX2.
uint32_t SumCountersAvx2(const uint16_t* Counters, int32_t Count);
uint32_t SumCountersSse2(const uint16_t* Counters, int32_t Count);

// Sixteen counters a step, as the SSE2 form does with eight.
uint32_t SumCountersAvx2(const uint16_t* Counters, int32_t Count) {
  if (Count < 16) return SumCountersSse2(Counters, Count);
  auto load = [Counters](int32_t At) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Counters + At));
  };
  // Two chains of additions, so that one need not wait for the other.
  __m256i acc = _mm256_setzero_si256(), acc2 = _mm256_setzero_si256();
  int32_t i = 0;
  for (; i + 32 <= Count; i += 32) {
    acc = _mm256_adds_epu16(acc, load(i));
    acc2 = _mm256_adds_epu16(acc2, load(i + 16));
  }
  acc = _mm256_adds_epu16(acc, acc2);
  if (i + 16 <= Count) {
    acc = _mm256_adds_epu16(acc, load(i));
    i += 16;
  }
  if (i < Count) {
    const __m256i lanes = _mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i done = _mm256_cmpgt_epi16(_mm256_set1_epi16(short(i - (Count - 16))), lanes);
    acc = _mm256_adds_epu16(acc, _mm256_andnot_si256(done, load(Count - 16)));
  }
  __m128i half = _mm_adds_epu16(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 8));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 4));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 2));
  return uint32_t(_mm_extract_epi16(half, 0));
}
