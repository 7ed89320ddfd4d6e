#pragma once
// The delivery jobs' item groups, by item code: the parcels, the escort
// goods, the letters and the protection tokens. The agency's windows and the
// own character's bags and notices read them.
#include <cstdint>

enum class TJobItemGroup { None, Parcel, EscortGoods, Letter, Protection };
TJobItemGroup JobItemGroup(uint16_t Code);
