// The command-menu commands of the tools: the top-up and the assistant.
#include "chat/notice.h"
#include "frame/command_table.h"
#include "net/wb_netcommon.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_stage.h"
#include "tools/account/wb_ctrl_expand.h"
#include "tools/assistant/plug_in.h"

namespace {

// Servers of group 4 top up through the stored-value card window (the one
// the second money button opens) when their option allows it; the other
// groups choose between a point card and the mobile payment pages.
void TopUp() {
  if (!StageCtrl) return;
  if (GetServerGroup(StageCtrl->FServerNo) != 4) return OpenSelectRecharge();
  if (!HasAllBits16(PaymentOptions, 8)) return Notice("充值功能暂时未开放");
  ActivateMonthCardForm();
}

}  // namespace

void Tools::RegisterCommands(TCommandTable& Table) {
  Table.Register(8008, "top-up", [](Twb_CommandForm&) { TopUp(); });
  Table.Register(8036, "assistant", [](Twb_CommandForm&) {
    if (Form3) Form3->ToggleVisible(true);
  });
}
