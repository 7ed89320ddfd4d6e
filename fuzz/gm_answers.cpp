// The game masters' answers fed arbitrary bodies: the first byte picks the
// message (140, 141, 156 or 172), the rest is the body. Whatever arrives,
// the attribute and locked-player windows hold at most their bounded lines,
// their count follows the lines, and the rows shown stay inside the list.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/TVW_LockForm.h"
#include "ui/wb_menu_type.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckList(const TGmListForm& Form) {
  Check(Form.FLines.size() <= TGmListForm::MostLines);
  Check(Form.FCount == int32_t(Form.FLines.size()));
  Check(Form.FTopRow >= 0 && Form.FRows >= 0 && Form.FRows <= TGmListForm::VisibleRows);
  Check(Form.FTopRow + Form.FRows <= Form.FCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static ReceiveTable* table = [] {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    static ReceiveTable t;
    RegisterAllHandlers(t);
    return &t;
  }();
  static const uint8_t codes[4] = {140, 141, 156, 172};
  const uint8_t code = codes[Data[0] % 4];
  // 172 is the player record only: its other sub-codes are the horses'.
  std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  if (code == 172) body.insert(0, 1, '\x01');
  try {
    table->Dispatch(*StageCtrl, code, body);
  } catch (const std::exception&) {
  }
  if (VW_ShowAtrForm) CheckList(*VW_ShowAtrForm);
  if (VW_LockForm) CheckList(*VW_LockForm);
  return 0;
}
