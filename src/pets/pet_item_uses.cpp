// The companions' item-use rows: the little ghost of 45030, the guardian
// gods' window of 37186-37191, and the shark race's exclusive mode that
// keeps the shortcut bar still.
#include <string>

#include "chat/notice.h"
#include "items/item_use_table.h"
#include "pets/ghost_window.h"
#include "pets/god_windows.h"
#include "pets/shark_rooms.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"

namespace {

// The little ghost's first name is asked on its window.
void AskGhostName(TB_DevilForm& Window) {
  if (TextInputForm)
    TextInputForm->ShowTextInput(
        GB("请输入小鬼的名称(最大五个中文字或十个英文字)"),
        [&Window](bool OK, const std::string& Name) { Window.OnNameEntered(OK, Name); },
        TDialogOwner(Window));
}

// 45030 from the inventory: a raised imp whose window is idle is shown
// again with the food of its stage; otherwise a basic poison level below 20
// refuses (the inventory stays), else the imp window is made when missing
// and its first name asked. In a battle the press goes on.
bool UseImpItem(const TInventoryUse& P) {
  if (InBattle()) return false;
  if (B_DevilForm && B_DevilForm->FUnnamed == 0) {
    B_DevilForm->FillFoodGrid();
    B_DevilForm->ShowModal();
    P.Hide();
    return true;
  }
  if (OwnRole->FBasicSkills[8].Level < 20) {
    Notice("基毒等级未达二十级，不能饲养小鬼");
    return true;
  }
  AskGhostName(OpenGhostPetWindow());
  P.Hide();
  return true;
}

// 45030 from the bar: the little ghost is raised (named) or shown again
// with the food of its stage; in a battle the rules by kind go on.
TShortcutEnd UseGhostFromBar(const TShortcutUse&) {
  if (InBattle()) return TShortcutEnd::KindBranch;
  if (!B_DevilForm || B_DevilForm->FUnnamed != 0) {
    if (OwnRole->FBasicSkills[8].Level < 20) {
      Notice("基毒等级未达二十级，不能饲养小鬼");
      return TShortcutEnd::Done;
    }
    AskGhostName(OpenGhostPetWindow());
    return TShortcutEnd::Done;
  }
  B_DevilForm->FillFoodGrid();
  B_DevilForm->ShowModal();
  return TShortcutEnd::Done;
}

// 37186-37191: the window of the guardian god of the item, when a shrine
// holds it and no ritual runs; no shrine of it passes the press on.
bool UseGuardianGodItem(const TInventoryUse& P) {
  if (InBattle()) {
    Notice("战斗中不能使用此物品");
    return true;
  }
  const int32_t shrine = ShrineOf(uint8_t(P.Code - 37185));
  if (shrine == 0) return false;
  if (StageCtrl->FShrines[shrine - 1].RitualTime != 0) {
    Notice("守护神寄祀中...");
  } else {
    StageCtrl->FCurShrine = uint8_t(shrine);
    MadeAndRegistered(Zov_God_Angel).Show();
  }
  P.Hide();
  return true;
}

}  // namespace

void Pets::RegisterItemUses(TItemUseTable& Table) {
  TItemUse ghost;
  ghost.Name = "little ghost";
  ghost.Owner = "pets";
  ghost.First = ghost.Last = 45030;
  ghost.Stage = TItemUseStage::Crafting;
  ghost.Inventory = UseImpItem;
  ghost.BarStage = TShortcutStage::Windows;
  ghost.Bar = UseGhostFromBar;
  Table.Register(std::move(ghost));
  TItemUse gods;
  gods.Name = "guardian god window";
  gods.Owner = "pets";
  gods.First = 37186;
  gods.Last = 37191;
  gods.Stage = TItemUseStage::GuardianGods;
  gods.Inventory = UseGuardianGodItem;
  Table.Register(std::move(gods));
  Table.Hooks.InExclusiveMode = [] { return Gorp_SharkRaceMenu && Gorp_SharkRaceMenu->InExclusiveMode(); };
}
