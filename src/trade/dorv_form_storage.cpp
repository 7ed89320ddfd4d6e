// The strongbox's withdrawal list (185/36) of the shared list window, whose
// rows open the strongbox's code window: a left click for one piece, a
// right click after asking how many; the list stays open behind the
// questions and gets the modal state back after a refusal.
#include <string>

#include "chat/notice.h"
#include "frame/dorv_form.h"
#include "shell/wb_stage.h"
#include "trade/bank.h"
#include "ui/wb_dialogs.h"

namespace {

using TStoredItemRecord = Twb_StageCtrl::TStoredItemRecord;

// Entry Row (1-based) of a stored list; nullptr outside it.
TStoredItemRecord* EntryOf(std::vector<TStoredItemRecord>& List, int32_t Row) {
  if (Row < 1 || size_t(Row) > List.size()) return nullptr;
  return &List[size_t(Row - 1)];
}

// The strongbox's code window, made and registered once, in Mode.
void OpenStrongBox(uint8_t Mode) {
  if (!Pelk_ApplyStrongBox) {
    Pelk_ApplyStrongBox = std::make_unique<Tpelk_ApplyStrongBox>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_ApplyStrongBox.get());
  }
  Pelk_ApplyStrongBox->Open(Mode);
}

void StrongboxAmountAnswer(TDorv_Form& W, bool OK, int32_t Amount) {
  if (!StageCtrl) return;
  StageCtrl->StoredAmount = Amount;
  const TStoredItemRecord* e = EntryOf(StageCtrl->FWithdrawList, StageCtrl->StoredRow);
  if (!OK || Amount <= 0 || !e) {
    W.HoverHighlight = 1;
    return W.RetakeModal();
  }
  if (Amount > e->Count) {
    Notice(StoredTakeTooMany(e->Name));
    W.HoverHighlight = 1;
    return W.RetakeModal();
  }
  OpenStrongBox(2);
}

}  // namespace

void StrongboxTakeChoice(TDorv_Form& W, int32_t Row) {
  if (!StageCtrl) return;
  const int32_t entry = StageCtrl->WithdrawEntryOfRow(Row);
  if (!EntryOf(StageCtrl->FWithdrawList, entry)) return;
  OpenStrongBox(1);
  StageCtrl->StoredRow = entry;
  W.HoverHighlight = 0;
}

void StrongboxTakeAmount(TDorv_Form& W, int32_t Row) {
  if (!StageCtrl || !TextInputForm) return;
  const int32_t entry = StageCtrl->WithdrawEntryOfRow(Row);
  const TStoredItemRecord* e = EntryOf(StageCtrl->FWithdrawList, entry);
  if (!e) return;
  TextInputForm->ShowNumberInput(
      StoredTakePrompt(e->Name, e->Count), 0, [&W](bool OK, int32_t Value) { StrongboxAmountAnswer(W, OK, Value); },
      TDialogOwner(W));
  StageCtrl->StoredRow = entry;
  W.HoverHighlight = 0;
}
