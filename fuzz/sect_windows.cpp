// Feeds the fuzz bytes to the sect windows. The first byte picks: the member
// window's data (master or view mode) or the feature window opened in a mode
// followed by presses of its add and remove buttons. Whatever the bytes, the
// member window reads whole member records only, with names of at most 16
// bytes and titles of at most 8, and builds eight post rows; the feature
// window never makes or loses a point, keeps every value between its start
// and its start plus the points spent, and shows its add buttons exactly
// while points are left and a remove button exactly while its value is
// raised.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/wb_newrole.h"
#include "social/sect/my_faction_feature.h"
#include "social/sect/my_faction_member.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckMembers(uint8_t Mode, const std::string& Data) {
  TDorv_MyFactionMember window(Mode);
  window.Open(Data);
  const size_t head = TSectStatusRecord::Bytes + TDorv_MyFactionMember::HolderNamesBytes + 2;
  const size_t room = Data.size() > head ? (Data.size() - head) / TSectMemberRecord::Bytes : 0;
  Check(window.FMembers.size() <= room);
  for (const TSectMemberRecord& m : window.FMembers) Check(m.Name.size() <= 16 && m.Title.size() <= 8);
  if (window.FMode == 1) {
    Check(window.FPostRows.size() == 8);
    Check(window.FMemberRows.size() == window.FMembers.size());
  } else {
    Check(window.FMemberRows.size() == window.FMembers.size() + 10);
  }
}

void CheckFeatures(const TDorv_MyFactionFeature& W) {
  int32_t spent = 0;
  for (int32_t k = 0; k < TDorv_MyFactionFeature::Features; ++k) {
    const int32_t raised = W.FValues[k] - W.FStartValues[k];
    Check(raised >= 0);
    spent += raised;
    Check(bool(W.FRemoveButtons[k]->FVisible) == (raised > 0));
    Check(bool(W.FAddButtons[k]->FVisible) == (W.FPoints > 0));
  }
  Check(W.FPoints + spent == W.FStartPoints);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const std::string rest(reinterpret_cast<const char*>(Data) + 2, Size - 2);
  if (Data[0] % 2 == 0) {
    CheckMembers(Data[1] % 2 == 0 ? 1 : 2, rest);
    return 0;
  }
  TDorv_MyFactionFeature window;
  // Mode 0 reads its points and values from the front of the bytes; the
  // bytes after them are the presses: bit 7 removes, the low bits name the
  // feature (1-10; others press nothing).
  const uint8_t mode = Data[1];
  window.Open(mode, rest);
  const size_t presses = mode == 0 ? 21 : 0;
  for (size_t i = presses; i < rest.size(); ++i) {
    const uint8_t press = uint8_t(rest[i]);
    const int32_t feature = press & 0x7F;
    if (press & 0x80)
      window.RemovePoint(feature);
    else
      window.AddPoint(feature);
    CheckFeatures(window);
  }
  CheckFeatures(window);
  return 0;
}
