// The trade windows a battle's start closes: the auction when message 209
// comes, then the bank, the pick-up box and the shop when the battle starts.
#include "battle/battle_modes.h"
#include "chat/notice.h"
#include "scene/wb_scene.h"
#include "shell/battle_mode_owners.h"
#include "shell/wb_stage.h"
#include "trade/auction.h"
#include "trade/bank.h"
#include "trade/shop.h"
#include "ui/wb_menu_type.h"

void Trade::RegisterBattleModes(TBattleModes& Modes) {
  Modes.RegisterStart({"auction", TBattleStartPoint::AfterPractice, [] {
                         // With no auction window there is nothing to close, so neither the flag
                         // nor the notice goes out.
                         if (!VW_SellsMainForm) return;
                         if (StageCtrl) StageCtrl->FSellsForcedClose = 1;
                         // The flag is set before Close runs, so it already stands while the
                         // auction window shuts.
                         Notice("PK中..玩家拍卖物品不会遗失..");
                         TVW_SellsMainForm::Close();
                       }, {}});
  Modes.RegisterStart({"bank", TBattleStartPoint::AfterChat, [] {
                         if (VW_BankHandle) VW_BankHandle->CloseAll();
                       }, {}});
  Modes.RegisterStart({"pick-up box", TBattleStartPoint::AfterChat, [] {
                         if (BackHandle) BackHandle->Close();
                       }, {}});
  Modes.RegisterStart({"shop", TBattleStartPoint::AfterChat, [] {
                         // MirtStore decides for the whole step: when it is empty, the form and
                         // the scene effect are left as they are.
                         if (!MirtStore) return;
                         MirtStore.reset();
                         if (MirtStoreForm && MenuHandler) {
                           // The modal state has to go first, while MirtStoreForm still holds the
                           // form; the next line moves the pointer away.
                           MenuHandler->SetModal(false, MirtStoreForm.get());
                           MenuHandler->ReleaseForm(std::move(MirtStoreForm));
                         }
                         // Without a MenuHandler the hand-over above is skipped, and this frees
                         // the form instead.
                         MirtStoreForm.reset();
                         if (SceneCtrl) SceneCtrl->EndEffect();
                       }, {}});
}
