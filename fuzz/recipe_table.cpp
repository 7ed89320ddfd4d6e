// Feeds the fuzz bytes to the reader of the composition recipe table
// ("dat\cmpnent.dat"). The table may hold no more records than the bytes
// have whole room for, nor more than its 17,000; every product's index must
// name the last record that makes it, as the plain scan of the records finds.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "items/ComPos.h"
#include "platform/message_box.h"
#include "testkit/data_folder.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

TMirt_ComPos& Table() {
  static ScopedDataFolder folder;
  static ScopedMessageRecorder quiet;  // the missing file's box at creation
  static TMirt_ComPos* table = new TMirt_ComPos();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TMirt_ComPos& t = Table();
  t.LoadFromBytes(Data, Size);
  const size_t whole = Size / RecipeRecordSize;
  Check(size_t(t.Count()) == (whole < size_t(RecipeCapacity) ? whole : size_t(RecipeCapacity)));
  std::vector<uint16_t> last(65536, 0);
  for (int32_t n = 1; n <= t.Count(); ++n) {
    const TComPosRecipe& r = t.Recipe(n);
    const uint8_t* at = Data + size_t(n - 1) * RecipeRecordSize;
    Check(r.ProductCode == uint16_t(at[0] | at[1] << 8));
    if (r.ProductCode != 0) last[r.ProductCode] = uint16_t(n);
  }
  for (uint32_t p = 0; p < 65536; ++p) Check(t.IndexOf(uint16_t(p)) == last[p]);
  Check(t.Recipe(0).ProductCode == 0 && t.Recipe(t.Count() + 1).ProductCode == 0);
  return 0;
}
