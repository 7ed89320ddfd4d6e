#pragma once
// What several of the battle's tests share: the ids of the own character and
// of another player, the open map of the movement tests and the writer of a
// message's four-byte fields.
#include <cstdint>
#include <string>
#include <vector>

// The own character (the own man's and the role's id) and another player.
constexpr int32_t kOwnId = 1001;
constexpr int32_t kOtherId = 1002;

// An open 20 x 20 map: every cell on the map, no side (battle_fixture.h's
// terrain rows).
inline const std::vector<std::string> kOpen(20, "....................");

// A four-byte field of a message or request, little-endian.
inline std::string Le4(int32_t V) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = char(uint32_t(V) >> (8 * i));
  return s;
}
