// The trade's item-use rows: the bonus windows, the portable bank, escort
// and express menus, the stall's item windows, and the mall's price colour
// and the quick menu's bonus count that the item panels ask.
#include <functional>
#include <string>

#include "chat/notice.h"
#include "items/item_use_table.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "trade/bank.h"
#include "trade/bonus.h"
#include "trade/mall.h"
#include "trade/stall_windows.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"

namespace {

// The bonus window in Mode unless one is open.
void OpenBonusWindow(int32_t Mode, const std::string& Text) {
  if (!Dorv_Bonus) MadeAndRegistered(Dorv_Bonus).Open(Mode, Text);
}

std::function<bool(const TInventoryUse&)> BonusFromBag(int32_t Mode) {
  return [Mode](const TInventoryUse& P) {
    OpenBonusWindow(Mode, std::string());
    P.Hide();
    return true;
  };
}

// 58518 and 58519: the escort and express menus, outside battles.
bool UsePortableMenuItem(const TInventoryUse& P) {
  if (InBattle()) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  if (P.Code == 58518)
    MadeAndRegistered(VIBodyGuard).Open();
  else
    MadeAndRegistered(VIExpress).Open();
  P.Use();
  P.Hide();
  return true;
}

// 48012 and 48015: the portable bank.
bool UsePortableBankItem(const TInventoryUse& P) {
  if (OwnRole->FMoneyLocked == 1) {
    Notice("钱装上锁，请开通手机锁");
    return true;
  }
  if (SceneMap() == 1744 || SceneMap() == 1755) {
    Notice("特殊场景不能使用此物品");
    return true;
  }
  if (!InBattle()) {
    // The own man keeps the portable bank on and the slot of its item.
    if (Twb_Man* own = OwnMan()) {
      own->FBankItemOn = 1;
      own->FBankItemSlot = P.Slot;
    }
    MadeAndRegistered(VIBank).Open();
  }
  P.Hide();
  return true;
}

// 37148: the stall's item window; the press goes on.
bool UseStallItemWindow(const TInventoryUse& P) {
  MadeAndRegistered(K_StallInOutItemForm).Show();
  P.Hide();
  return false;
}

// 58257: the trader's item window, from trade level 1; the press goes on.
bool OpenTraderItemWindow() {
  if (OwnRole->FTradeLevel == 0) {
    Notice("商道等级不足");
    return false;
  }
  TB_StallInOutItemForm::Open();
  B_StallInOutItemForm->Show();
  return true;
}

}  // namespace

void Trade::RegisterItemUses(TItemUseTable& Table) {
  const auto row = [](std::string Name, uint16_t First, uint16_t Last, TItemUseStage Stage,
                            std::function<bool(const TInventoryUse&)> Inventory) {
    TItemUse use;
    use.Name = std::move(Name);
    use.Owner = "trade";
    use.First = First;
    use.Last = Last;
    use.Stage = Stage;
    use.Inventory = std::move(Inventory);
    return use;
  };
  TItemUse bonus = row("bonus window 58006", 58006, 58006, TItemUseStage::BonusWindows, BonusFromBag(5));
  bonus.BarStage = TShortcutStage::Windows;
  bonus.Bar = [](const TShortcutUse&) {
    OpenBonusWindow(5, std::string());
    return TShortcutEnd::Done;
  };
  Table.Register(std::move(bonus));
  Table.Register(row("bonus window 58116", 58116, 58116, TItemUseStage::BonusWindows, BonusFromBag(6)));
  Table.Register(row("bonus window 58136", 58136, 58136, TItemUseStage::BonusWindows, BonusFromBag(7)));
  Table.Register(row("portable bank 48012", 48012, 48012, TItemUseStage::FeatureWindows, UsePortableBankItem));
  Table.Register(row("portable bank 48015", 48015, 48015, TItemUseStage::FeatureWindows, UsePortableBankItem));
  Table.Register(row("stall item window", 37148, 37148, TItemUseStage::FeatureWindows, UseStallItemWindow));
  Table.Register(row("portable menus", 58518, 58519, TItemUseStage::FeatureWindows, UsePortableMenuItem));
  TItemUse trader = row("trader item window", 58257, 58257, TItemUseStage::FeatureWindows,
                        [](const TInventoryUse& P) {
                          if (!OpenTraderItemWindow()) return true;
                          P.Hide();
                          return false;
                        });
  trader.BarStage = TShortcutStage::Windows;
  trader.Bar = [](const TShortcutUse&) {
    return OpenTraderItemWindow() ? TShortcutEnd::KindBranch : TShortcutEnd::Done;
  };
  Table.Register(std::move(trader));
  Table.Hooks.MallShown = [] { return Gorp_store && Gorp_store->FVisible; };
  Table.Hooks.AskBonusCount = [](const std::string& Prompt) { OpenBonusWindow(4, Prompt); };
}
