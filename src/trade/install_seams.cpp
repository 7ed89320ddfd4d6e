// What the trade answers in the game's seams: the player trade window's
// close only asks; the server's cancel closes it. The portable stall's
// stocking window follows the own character's stall entries, and the
// player's activities aborted close the stall and auction windows. The
// escort agency answers the command menu's checks of a cart robbery, and the
// headquarters cabinet's menu opens the bank's window of the stored items.
#include "role/role_hooks.h"
#include "shell/game_seams.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "trade/auction.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "trade/playertrade.h"
#include "trade/stall_windows.h"

void Trade::InstallSeams() {
  BankItemWindowOpener = [] { GetBankHandle().OpenItemWindow(); };
  ClosedByServer = [](const Twb_GrBasic& Window) {
    return dynamic_cast<const TVW_PlayerTradeItemForm*>(&Window) != nullptr;
  };
  // The K stocking window follows the store entry by entry; the B window
  // reads it again only when shown.
  StallEntryChanged = [](const TStallEntry& Entry, bool ReturnToGrid, bool OnlyWhenShown) {
    if (K_StallInOutItemForm && (!OnlyWhenShown || K_StallInOutItemForm->FVisible))
      K_StallInOutItemForm->RefreshEntry(Entry, ReturnToGrid);
  };
  AbortCloseStallWindows = [] {
    TB_StallInOutItemForm::Close();
    TB_SetItemPriceForm::Close();
    TB_InputPriceForm::Close();
    // The buying window closes whether or not the sign window is up; the
    // sign window stays.
    TB_StallTradeForm::Close();
  };
  EscortCartHovered = [] { return TVW_BodyGaurdHandle::CheckValuableJob(1) == 2; };
  EscortExpReached = [](int64_t Value) { return TVW_BodyGaurdHandle::CompareBattleExp(Value) != 0; };
  AbortCloseAuction = [] {
    if (VW_SellsMainForm) {
      if (StageCtrl) StageCtrl->FSellsForcedClose = 1;
      TVW_SellsMainForm::Close();
    }
  };
}
