// Feeds the fuzz bytes to the study window as a study reply text. Whatever
// the text, the window's four own lists stay of one length with the count,
// the rows shown and the scroll position inside them, and a text that is
// not five numbers each followed by "@" changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "role/wb_role.h"
#include "skills/windows/StudyWugon.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool FiveNumbers(const std::string& Text) {
  size_t numbers = 0, digits = 0;
  for (const char c : Text) {
    if (c == '@') {
      if (digits == 0) return false;
      ++numbers;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  return numbers == 5 && digits == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FLearnPoints = 77;
  OwnRole->FJing = 66;
  for (int i = 0; i < 49; ++i) OwnRole->FArts[i] = TWugonSlot{0, 1, 1, uint16_t(2000 + i)};
  TDorv_StudyWugon window;
  for (int32_t id : {1001, 8015, 55555, 8003}) window.AddTeachArt(id, 100);
  window.Open(0);
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  window.ApplyStudyReply(text);
  const size_t count = window.FOwnIds.size();
  Check(window.FOwnNames.size() == count && window.FOwnLevels.size() == count &&
        window.FOwnProficiency.size() == count && size_t(window.FOwnCount) == count);
  Check(window.FOwnRowsShown >= 0 && window.FOwnRowsShown <= 8 &&
        size_t(window.FOwnRowsShown) <= count);
  Check(window.FOwnTop >= 0 && (count <= 8 || size_t(window.FOwnTop) <= count - 1));
  Check(window.FOwnSel < int32_t(count));
  if (!FiveNumbers(text)) Check(OwnRole->FLearnPoints == 77 && OwnRole->FJing == 66);
  OwnRole.reset();
  return 0;
}
