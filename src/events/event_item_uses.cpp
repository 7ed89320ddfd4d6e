// The events' item-use rows: the quiz pills' question window (37309-37313),
// the study window of 37368, the fixed treasure place of 58100; and the card
// system the kind-44 items open.
#include <memory>
#include <string>

#include "events/Gorp_NormalForm.h"
#include "events/card_system.h"
#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "items/item_use_table.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "ui/form_slot.h"
#include "ui/wb_menu_type.h"

namespace {

// The quiz pills: the question window (kind 4 with the item 62803 in the
// inventory, else 3), focused and modal; the pill data follows. False on
// the match server, where nothing opens.
bool AskQuizPillQuestion() {
  if (Commute && Commute->FUseMatchSocket) return false;
  TGorp_NormalForm::Close();
  NormalForm = std::make_unique<TGorp_NormalForm>(ItemForm && ItemForm->FHasItem62803 ? 4 : 3);
  if (MenuHandler) MenuHandler->AddForm(NormalForm.get());
  NormalForm->ShowQuestion(std::string());
  if (MsgSender) MsgSender->SendQuizItemStart();
  return true;
}

bool UseQuizPill(const TInventoryUse& P) {
  if (AskQuizPillQuestion()) P.Hide();
  return true;
}

bool UseStudyItem(const TInventoryUse& P) {
  MadeAndRegistered(Gorp_LogoutStudy).Open();
  P.Hide();
  return true;
}

// 58100: the treasure prompt of the fixed place, map 9806 at 8736, 2304.
bool UseTreasurePlaceItem(const TInventoryUse& P) {
  if (!Dorv_Treasure) {
    if (CommandForm) CommandForm->FUseItemCode = int16_t(P.Slot);
    ShowTreasurePrompt(Twb_MsgSender::WordToLEBytes2(9806) + Twb_MsgSender::WordToLEBytes2(8736) +
                           Twb_MsgSender::WordToLEBytes2(2304),
                       1);
  }
  P.Hide();
  return true;
}

TItemUse WindowRow(std::string Name, uint16_t First, uint16_t Last,
                   std::function<bool(const TInventoryUse&)> Inventory) {
  TItemUse use;
  use.Name = std::move(Name);
  use.Owner = "events";
  use.First = First;
  use.Last = Last;
  use.Stage = TItemUseStage::FeatureWindows;
  use.Inventory = std::move(Inventory);
  return use;
}

}  // namespace

void Events::RegisterItemUses(TItemUseTable& Table) {
  TItemUse quiz = WindowRow("quiz pill question", 37309, 37313, UseQuizPill);
  quiz.BarStage = TShortcutStage::Windows;
  quiz.Bar = [](const TShortcutUse&) {
    AskQuizPillQuestion();
    return TShortcutEnd::Done;
  };
  Table.Register(std::move(quiz));
  Table.Register(WindowRow("logout study window", 37368, 37368, UseStudyItem));
  Table.Register(WindowRow("treasure place prompt", 58100, 58100, UseTreasurePlaceItem));
  Table.Hooks.OpenCardSystem = OpenCardSystem;
}
