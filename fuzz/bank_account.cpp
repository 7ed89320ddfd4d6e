// Feeds the fuzz bytes to the bank's account message (40). Whatever the
// bytes, the stored stacks keep at most the table's 1001 records, in the
// order of their key texts with no two equal, and the piece count is the
// sum of their counts; only a range error leaves the handler.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/errors.h"
#include "platform/locale_compare.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "trade/bank.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Key(const TVW_BankHandle::TStack& Stack) {
  return std::to_string(Stack.ItemId) + "@" + std::to_string(Stack.Durability) + "@@" +
         std::to_string(Stack.Charges) + "@@@" + std::to_string(Stack.Count);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static Twb_StageCtrl stage;
  if (!OwnRole) OwnRole = std::make_unique<Twb_Role>();
  GetBankHandle().FMode = -1;
  try {
    stage.Dispatch(40, std::string(reinterpret_cast<const char*>(Data), Size));
  } catch (const ERangeError&) {
    // A body shorter than its balance: the drain drops the message.
  }
  const TVW_BankHandle& bank = *VW_BankHandle;
  Check(bank.FStackCount >= 0 && bank.FStackCount <= TVW_BankHandle::StackLimit);
  int64_t pieces = 0;
  for (int32_t i = 0; i < bank.FStackCount; ++i) {
    pieces += bank.FStacks[size_t(i)].Count;
    if (i > 0) Check(LocaleCompareIgnoreCase(Key(bank.FStacks[size_t(i - 1)]), Key(bank.FStacks[size_t(i)])) < 0);
  }
  Check(pieces == BankPieceCount);
  return 0;
}
