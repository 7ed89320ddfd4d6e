// The AVX2 form of the capped counter sum of the move range; used only when
// the processor reports AVX2.
#include <immintrin.h>

#include <cstdint>

// Declared in DZ_Fight_Unit.h, which is not included here: its inline
// functions must not be compiled with AVX2.
uint32_t SumCountersAvx2(const uint16_t* Counters, int32_t Count);
uint32_t SumCountersSse2(const uint16_t* Counters, int32_t Count);

namespace {

// Sixteen lanes set, then sixteen clear: the sixteen read from entry r mark
// the first 16 - r lanes.
constexpr int16_t kLeadingLanes[32] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};

}  // namespace

// Sixteen counters a load, as the SSE2 form does with eight, on four chains
// of additions so that none waits for another.
uint32_t SumCountersAvx2(const uint16_t* Counters, int32_t Count) {
  if (Count < 16) return SumCountersSse2(Counters, Count);
  auto load = [Counters](int32_t At) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Counters + At));
  };
  __m256i acc0 = _mm256_setzero_si256(), acc1 = acc0, acc2 = acc0, acc3 = acc0;
  int32_t i = 0;
  for (; i + 64 <= Count; i += 64) {
    acc0 = _mm256_adds_epu16(acc0, load(i));
    acc1 = _mm256_adds_epu16(acc1, load(i + 16));
    acc2 = _mm256_adds_epu16(acc2, load(i + 32));
    acc3 = _mm256_adds_epu16(acc3, load(i + 48));
  }
  for (; i + 16 <= Count; i += 16) acc0 = _mm256_adds_epu16(acc0, load(i));
  if (i < Count) {
    // The last sixteen counters, less the lanes already added.
    const __m256i done =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kLeadingLanes + (Count - i)));
    acc1 = _mm256_adds_epu16(acc1, _mm256_andnot_si256(done, load(Count - 16)));
  }
  acc0 = _mm256_adds_epu16(_mm256_adds_epu16(acc0, acc1), _mm256_adds_epu16(acc2, acc3));
  __m128i half = _mm_adds_epu16(_mm256_castsi256_si128(acc0), _mm256_extracti128_si256(acc0, 1));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 8));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 4));
  half = _mm_adds_epu16(half, _mm_srli_si128(half, 2));
  return uint32_t(_mm_extract_epi16(half, 0));
}
