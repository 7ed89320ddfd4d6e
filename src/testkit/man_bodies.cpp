/*
 * Fills a zeroed 90-byte record at fixed offsets; Name must end before byte 45, where the figure
 * goes.
 */
#include "testkit/man_bodies.h"

std::string AppearanceRecord(uint16_t X, uint16_t Y, const std::string& Name, uint8_t Figure) {
  std::string r(90, '\0');
  r[0] = char(X & 0xFF);
  r[1] = char(X >> 8);
  r[2] = char(Y & 0xFF);
  r[3] = char(Y >> 8);
  r[4] = 4;  // facing down
  r[5] = char(Name.size());
  r.replace(6, Name.size(), Name);
  r[45] = char(Figure);
  r[46] = char(Figure);
  return r;
}
