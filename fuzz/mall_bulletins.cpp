// Feeds the fuzz bytes to the reader of the mall's bulletin file
// (dat\GorpBulletin.dat). No more bulletins or lines than its bounds, and no
// title or line longer than its place.
#include <cstddef>
#include <cstdint>
#include <string>

#include "trade/mall.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<TGorp_Bulletin> bulletins = TGorp_store::ReadBulletins(text);
  if (bulletins.size() > TGorp_store::MaxBulletins) __builtin_trap();
  for (const TGorp_Bulletin& b : bulletins) {
    if (b.Title.size() > TGorp_store::BulletinTitleBytes || b.Lines.size() > TGorp_store::MaxBulletinLines)
      __builtin_trap();
    for (const std::string& line : b.Lines)
      if (line.size() > TGorp_store::BulletinLineBytes) __builtin_trap();
  }
  return 0;
}
