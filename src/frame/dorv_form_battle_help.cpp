// The own child's battle help of the shared list window (255/113): row 1
// opens the child menu's pick-up page, row 3 asks the inner-force level at
// which the child hands the player restoring items.
#include <string>

#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "social/family/child_menu.h"
#include "social/family/children.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint8_t kNeiliThresholdRequest = 21;

}  // namespace

void TDorv_Form::NeiliMinimumAnswer(bool OK, int32_t Value) {
  // 0 leaves the minimum as it is.
  if (!OK || Value == 0) return;
  if (Value < 0 || !OwnRole || Value > OwnRole->FMaxNeili) {
    if (NoteForm) NoteForm->AddNotice(GB("数量过多"), 0);
    return;
  }
  std::string payload;
  RecordWriter(payload).I32(Value);
  if (MsgSender) MsgSender->SendChildCommand(kNeiliThresholdRequest, payload);
  if (ChildManager) ChildManager->FNeiliThreshold = Value;
}

void TDorv_Form::BattleSupportChoice(int32_t Row) {
  if (Row == 1) {
    // One child menu at a time, as every other opener keeps it.
    OpenChildMenuPage(8);
  } else if (Row == 3 && TextInputForm) {
    TextInputForm->ShowNumberInput(GB("设定补内力的最低值"), 0,
                                   [this](bool OK, int32_t Value) { NeiliMinimumAnswer(OK, Value); },
                                   TDialogOwner(*this));
  }
}
