// The command-menu commands of the housing: the house's status and tax,
// the headquarters layout edit.
#include <memory>

#include "chat/notice.h"
#include "engine/wb_range.h"
#include "frame/command_table.h"
#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Without an own character the map number stays 0, which lies in neither range, so the command is
// refused just as it is for a character standing elsewhere.
void HouseStatus() {
  const Twb_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  if (!InRanges({{23001, 23946}, {24001, 24644}}, map))
    return Notice("目前你不在家里面或没有任何房子 无法使用此指令");
  const int32_t ownId = OwnRole ? OwnRole->FId : 0;
  const int32_t owner = HomeHandle ? HomeHandle->FOwnerId : 0;
  const int32_t renter = HomeHandle ? HomeHandle->FTenantId : 0;
  // While the house is let only the tenant passes, and the owner is refused like anyone else; the
  // owner id is compared only when the tenant id is 0.
  if (renter != 0) {
    if (renter != ownId) return Notice("此屋已出租...你不是租贷人 无法使用此指令");
  } else if (owner != ownId) {
    return Notice("你不是屋主 无法使用此指令");
  }
  // Built on first use and kept for later calls. HomeAttForm owns the window and MenuHandler gets
  // a plain pointer, so it is added only here, once per creation.
  if (!HomeAttForm) {
    HomeAttForm = std::make_unique<Tpelk_homeAttForm>();
    if (MenuHandler) MenuHandler->AddForm(HomeAttForm.get());
  }
  HomeAttForm->Show();
}

}  // namespace

void Housing::RegisterCommands(TCommandTable& Table) {
  Table.Register(2022, "house status", [](Twb_CommandForm&) { HouseStatus(); });
  Table.Register(2023, "house tax", [](Twb_CommandForm&) {
    if (MsgSender) MsgSender->RequestHouseInfo();
    if (HomeHandle) HomeHandle->FTaxMenuPending = 1;
  });
  // After the menu's refusals and cursor.
  Table.Register(5024, "arrange headquarters", [](Twb_CommandForm&) { RequestHQLayoutEdit(); });
}
