/*
 * Holds the fixed table of mercenaries for hire and finds a kind's row by a linear scan.
 */
#include "shell/tables/mercenary_kinds.h"

const TMercenaryKind Ttul_MercenaryKinds[MercenaryKindRows] = {
    {"秦玉", 43001, 3000, 2, 48, 200, 200},          {"本向", 43002, 5000, 4, 320, 300, 300},
    {"柳茜", 43003, 6000, 5, 600, 350, 350},         {"小碧", 43004, 7000, 7, 1568, 450, 450},
    {"清玄道人", 43005, 8000, 10, 4400, 600, 600},   {"无我", 43006, 10000, 12, 7488, 700, 700},
    {"黄娟", 43007, 13000, 16, 17408, 900, 900},     {"阿竹", 43008, 14000, 18, 24624, 1000, 1000},
    {"鹭儿", 43009, 20000, 25, 65000, 1350, 1350},   {"余清离", 43010, 21000, 27, 81648, 1450, 1450},
};

int MercenaryKindRow(int32_t Kind) {
  // Kind 43003 sits at index 2 and gives row 3; the added 1 keeps 0 free for an unknown kind.
  for (size_t i = 0; i < MercenaryKindRows; ++i)
    if (Ttul_MercenaryKinds[i].Kind == Kind) return int(i) + 1;
  return 0;
}
