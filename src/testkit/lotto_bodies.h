#pragma once
// Bodies of message 151's lotto sub-codes, built field by field
// (little-endian), for the tests and benchmarks of the lotto.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The 32-byte prize counts: eight uint32 slots.
std::string LottoPrizeCounts(const std::array<uint32_t, 8>& Slots = {});
// 31 or 32: count, money, (32: two skipped bytes), then the groups.
std::string LottoPurchaseBody(uint8_t SubCode, uint16_t Count, uint32_t Money,
                              const std::vector<std::array<uint8_t, 6>>& Groups);
// 37 kind 4: the draw and its seven numbers (the special one last).
std::string LottoDrawBody(uint16_t Draw, const std::array<uint8_t, 7>& Result);
// 39: six skipped bytes, then a claim record (kind, prize counts) per kind.
std::string LottoClaimsBody(const std::vector<uint8_t>& Kinds);
// 42: the four prize-item multipliers.
std::string LottoMultipliersBody(const std::array<int32_t, 4>& Values);
// 38's payload of list kind 6: ten winner records (name length byte, 16
// name bytes, count:2); the names given first, empty records after.
std::string LottoWinnersPayload(const std::vector<std::pair<std::string, uint16_t>>& Winners);
// A 56-byte prize pool: the total, then pool:8 and winning groups:4 of the
// four tiers.
std::string LottoPoolBytes(int64_t Total, const std::array<int64_t, 4>& Pools,
                           const std::array<uint32_t, 4>& Winners);
