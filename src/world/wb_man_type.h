#pragma once
// What most callers need of the characters on the map without the whole of
// wb_man.h: the classes' names, the manager's global, the own character and
// the check of names.
#include <cstdint>
#include <memory>

class Twb_Man;
class Twb_ManManager;

extern std::unique_ptr<Twb_ManManager> wb_Mans;

// The own player's character on the map; null before the world is entered
// and while the manager is absent.
Twb_Man* OwnMan();
// The own character's id and map, 0 without it.
int32_t OwnManId();
int32_t OwnManMap();

// A figure or look code (Twb_Man::GetFigure, GetLook) that plays a merchant:
// 11-18 and 138-145.
constexpr bool IsMerchantCode(int32_t Code) {
  return (Code >= 11 && Code <= 18) || (Code >= 138 && Code <= 145);
}

// True for one of the 60 double-byte characters that names may not hold
// (the pair of bytes First, Second).
bool IsForbiddenPair(uint8_t First, uint8_t Second);
