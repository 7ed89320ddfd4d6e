/*
 * Builds lottery message bodies and data blocks as little-endian byte strings. The append helpers
 * write the numbers, and each builder lays its fields out in a fixed order; LottoClaimsBody also
 * reuses LottoPrizeCounts for its entries. Lists of groups and claims carry no count of their own,
 * while the winners' payload has a fixed size.
 */
#include "testkit/lotto_bodies.h"

#include <algorithm>

namespace {

void AppendWord(std::string& Out, uint16_t V) {
  Out += char(V & 0xFF);
  Out += char(V >> 8);
}

void AppendInt32(std::string& Out, uint32_t V) {
  for (int i = 0; i < 4; ++i) Out += char((V >> (8 * i)) & 0xFF);
}

}  // namespace

std::string LottoPrizeCounts(const std::array<uint32_t, 8>& Slots) {
  std::string out;
  for (const uint32_t slot : Slots) AppendInt32(out, slot);
  return out;
}

std::string LottoPurchaseBody(uint8_t SubCode, uint16_t Count, uint32_t Money,
                              const std::vector<std::array<uint8_t, 6>>& Groups) {
  std::string out(1, char(SubCode));
  AppendWord(out, Count);
  AppendInt32(out, Money);
  // Sub-code 32 alone has two zero bytes before the groups, so two groups take 7 + 2 + 12 = 21
  // bytes.
  if (SubCode == 32) out += std::string(2, '\0');
  for (const auto& group : Groups) out.append(group.begin(), group.end());
  return out;
}

std::string LottoDrawBody(uint16_t Draw, const std::array<uint8_t, 7>& Result) {
  std::string out("\x25\x04", 2);
  AppendWord(out, Draw);
  out.append(Result.begin(), Result.end());
  return out;
}

std::string LottoClaimsBody(const std::vector<uint8_t>& Kinds) {
  std::string out = std::string(1, char(39)) + std::string(6, '\0');
  // Each kind adds 33 bytes, its own byte and eight 32-bit counts, after a 7-byte head.
  for (const uint8_t kind : Kinds) out += char(kind) + LottoPrizeCounts();
  return out;
}

std::string LottoMultipliersBody(const std::array<int32_t, 4>& Values) {
  std::string out(1, char(42));
  for (const int32_t v : Values) AppendInt32(out, uint32_t(v));
  return out;
}

std::string LottoWinnersPayload(const std::vector<std::pair<std::string, uint16_t>>& Winners) {
  std::string out;
  // Ten 19-byte records are written whatever the input: missing winners become zeros and those
  // past the tenth are left out. "Wang" with 300 stores 4, the name, 12 zeros, then 0x2C 0x01.
  for (size_t i = 0; i < 10; ++i) {
    std::string record(19, '\0');
    if (i < Winners.size()) {
      const std::string& name = Winners[i].first;
      record[0] = char(name.size());
      record.replace(1, std::min<size_t>(name.size(), 16), name.substr(0, 16));
      record[17] = char(Winners[i].second & 0xFF);
      record[18] = char(Winners[i].second >> 8);
    }
    out += record;
  }
  return out;
}

std::string LottoPoolBytes(int64_t Total, const std::array<int64_t, 4>& Pools,
                           const std::array<uint32_t, 4>& Winners) {
  std::string out;
  auto int64 = [&out](int64_t V) {
    // The unsigned cast keeps the shift well defined for negative values. The whole block is 8 + 4
    // * 12 = 56 bytes.
    for (int i = 0; i < 8; ++i) out += char((uint64_t(V) >> (8 * i)) & 0xFF);
  };
  int64(Total);
  for (size_t t = 0; t < 4; ++t) {
    int64(Pools[t]);
    AppendInt32(out, Winners[t]);
  }
  return out;
}
