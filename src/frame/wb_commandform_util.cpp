/*
 * Gives the command menu's handlers their common steps: asking about the own role and the object
 * under the mouse, opening the shared prompts and starting a battle. The global objects reached
 * through pointers are tested first, so without them a query gives 0, false or nullptr and an
 * action skips that step. Answers come back later through member pointers of Twb_CommandForm,
 * bound to the menu that existed when the helper was called.
 */
#include "frame/wb_commandform_util.h"

#include <algorithm>

#include "battle/DZ_Unit.h"
#include "frame/dorv_form.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_stage.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace CommandMenu {

int32_t OwnId() { return OwnRole ? OwnRole->FId : 0; }
bool InWideStaffRange() { return WideStaffIdRange.Contains(OwnId()); }
bool InReservedIdRange() { return ReservedIdRange.Contains(OwnId()); }

Twb_Group* OwnTeam() {
  const Twb_Man* own = OwnMan();
  return own ? own->FGroup : nullptr;
}

bool Bag3Holds(uint16_t Item) {
  if (!OwnRole) return false;
  const int32_t top = OwnRole->BagLength(3);
  // Both sides are compared as 16-bit values, and the search stops at the first match. An Item of
  // 0 would match a counted slot whose id is 0.
  for (int32_t i = 0; i < top; ++i)
    if (uint16_t(OwnRole->FBag3[i].ItemId) == Item) return true;
  return false;
}

bool ContestRunning() { return StageCtrl && StageCtrl->FInContest; }

namespace {
template <typename T>
T* Picked() {
  // The cast gives nullptr both for no object and for an object of another class, so callers need
  // one test only.
  return MenuHandler ? dynamic_cast<T*>(MenuHandler->FHovered.MapObject()) : nullptr;
}
}  // namespace

Twb_Man* PickedMan() { return Picked<Twb_Man>(); }
Twb_NPC* PickedNpc() { return Picked<Twb_NPC>(); }
Twb_Car* PickedCar() { return Picked<Twb_Car>(); }
Twb_Hunter* PickedHunter() { return Picked<Twb_Hunter>(); }

int32_t CursorShape() { return MouseCursor ? MouseCursor->FShape : 0; }

void PickTarget(int32_t Shape, void (Twb_CommandForm::*Picked)()) {
  if (!MouseCursor) return;
  MouseCursor->SetShape(Shape);
  Twb_CommandForm* menu = CommandForm.get();
  MouseCursor->BeginTargetPick([menu, Picked] {
    // The click comes later, so the captured pointer is compared with the current CommandForm
    // before it is used.
    if (menu && CommandForm.get() == menu) (menu->*Picked)();
  });
}

void EndCursorMode() {
  if (MouseCursor) MouseCursor->CancelMode();
}

void Confirm(int32_t Tag, const std::string& PromptGb,
             void (Twb_CommandForm::*Answer)(bool, int32_t)) {
  if (!OKCancelForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  OKCancelForm->ShowConfirm(
      Tag, PromptGb, [menu, Answer](bool OK, int32_t T) { (menu->*Answer)(OK, T); },
      TDialogOwner(*menu));
}

void AskText(const std::string& PromptGb,
             void (Twb_CommandForm::*Answer)(bool, const std::string&)) {
  if (!TextInputForm || !CommandForm) return;
  Twb_CommandForm* menu = CommandForm.get();
  TextInputForm->ShowTextInput(
      PromptGb, [menu, Answer](bool OK, const std::string& Text) { (menu->*Answer)(OK, Text); },
      TDialogOwner(*menu));
}

void StartPreparedBattle(int32_t Target, uint8_t StartKind, uint8_t StartFlag, uint8_t TargetKind,
                         uint8_t SideA, uint8_t SideB, int32_t Second, bool EndCursorModes) {
  if (Twb_Man* own = OwnMan()) own->StopMove();
  if (EndCursorModes) EndCursorMode();
  // The preparation raises its own copy of a non-player target; the
  // request carries the target as picked.
  int32_t prepared = Target;
  if (SceneCtrl) SceneCtrl->PrepareBattle(prepared, StartKind, StartFlag, TargetKind, SideA, SideB);
  if (!MsgSender) return;
  uint8_t setUp[6] = {};
  int32_t number = 0, seed = 0;
  // Read only after PrepareBattle, which fills these fields. Without a battle controller the
  // request still goes out, with six zero bytes, number 0 and seed 0.
  if (DZ) {
    const uint8_t values[6] = {DZ->FReqFlag,   DZ->FReqOption,  DZ->FReqTargetIsPlayer,
                               DZ->FBattleKind, DZ->FReqSubKind, DZ->FReqMode};
    std::copy(std::begin(values), std::end(values), setUp);
    number = DZ->FBattleNumber;
    seed = DZ->FBattleSeed;
  }
  // Any negative Second selects the battle number: with number 12, Second -1 sends 12, while
  // Second 0 sends 0.
  MsgSender->SendStartBattle(Target, setUp, Second < 0 ? number : Second, seed, 0, 0);
}

TDorv_Form* BeginList(int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                      const char* Picture) {
  // The window is made and registered once, then reused by later lists.
  if (!Dorv_Form) {
    Dorv_Form = std::make_unique<TDorv_Form>();
    if (MenuHandler) MenuHandler->AddForm(Dorv_Form.get());
  }
  // A visible list keeps its bounds and picture, so callers must test the result. The window
  // returned is still hidden here.
  if (Dorv_Form->FVisible) return nullptr;
  Dorv_Form->SetBounds(Left, Top, Width, Height);
  Dorv_Form->BackPicture = Picture;
  return Dorv_Form.get();
}

}  // namespace CommandMenu
