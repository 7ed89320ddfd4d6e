// The game's side of the mouse cursor: what a pick, a work step or an
// action's end does in the scene, the character and the command
// window.

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "items/wb_itemform.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"

namespace {

class GameOfCursor final : public TCursorGame {
public:
  // The compounding cursor shows 24 over a character that fits the tool.
  bool SecondHandTest() override { return OwnRole && OwnRole->IsToolForHoveredNpc(); }
  bool HasWorkEnergy() override { return Tpelk_HighLevelSkill::HasWorkEnergy(); }
  int32_t HoveredNpcNumber(const THoveredRef& Hovered) override {
    const auto* npc = dynamic_cast<const Twb_NPC*>(Hovered.MapObject());
    return npc ? npc->FNpcId : -1;
  }
  // The end of the own child's work-spot pick (shape 64), by a press or a
  // cancel: the ground stops testing spots for the child and forgets a spot
  // it hit (a hit kept past a cancel would send the child to that spot on
  // the next pick's first press); a press also ends the house editor's
  // placement.
  void ClearPlacements() override {
    ClearGroundPlacement();
    if (HousePlacementEnder) HousePlacementEnder();
  }
  void ClearGroundPlacement() override {
    if (!MirtDraw) return;
    MirtDraw->FChildHover = 0;
    MirtDraw->FChildHit = 0;
  }
  void MapViewOffset(int32_t& X, int32_t& Y) override {
    X = MapCtrl ? MapCtrl->FViewLeft : 0;
    Y = MapCtrl ? MapCtrl->FViewTop : 0;
  }
  // The practice cursor's time-up practises the last clicked row again,
  // unless a press elsewhere cancelled it.
  void PressPractice(bool) override {
    if (DrillWugon && !DrillWugon->FCancel)
      DrillWugon->MouseDown(0, DrillWugon->FClickX, DrillWugon->FClickY);
  }
  // The marriage choice picks the character the proposal goes to.
  std::function<void()> CommandWindowPick() override {
    return [] {
      if (CommandForm) CommandForm->ProposalTargetPicked();
    };
  }
  bool ClickHoveredPlacedObject(const THoveredRef& Hovered) override {
    auto* object = dynamic_cast<TDorv_ItemNpc*>(Hovered.MapObject());
    if (!object) return false;
    object->Click();
    return true;
  }
  // A bag-3 piece waits in the shared list window for the cursor's action.
  bool SharedListPending() override { return Dorv_Form && Dorv_Form->FPendingSlot != 0; }
  // The rest cursor's time is up: the inventory goes with the next frame.
  void HideInventory() override {
    if (ItemForm && MenuHandler) MenuHandler->HideForm(ItemForm.get());
  }
  void RefreshShortcut(uint8_t Slot) override {
    if (OwnRole) OwnRole->RefreshShortcut(Slot);
  }
  void RefreshShortcutIfBusy(uint8_t Slot) override {
    if (OwnRole) OwnRole->RefreshShortcutIfBusy(Slot);
  }
  void ClearShortcutOnShownPage(uint8_t Slot) override {
    if (OwnRole) OwnRole->ClearShortcutOnShownPage(Slot);
  }
  // The end of a pick clears the character's work target.
  void ClearTarget() override {
    if (OwnRole) OwnRole->ClearWorkTarget();
  }
  // The restored work pick tests the work spots under the mouse again.
  void SetGroundWorkCursor() override {
    if (MirtDraw) MirtDraw->FWorkHover = 1;
  }
  void RestartAction() override {
    if (OwnRole && MouseCursor) OwnRole->RestartAction(MouseCursor->FShape);
  }
  void StampBusyTime() override {
    if (SceneCtrl) SceneCtrl->FTimedActionTime = TickClock;
  }
  void SetWorkBusy(bool Busy) override {
    if (SceneCtrl) SceneCtrl->FTimedAction = Busy ? 1 : 0;
  }
  // The work request with the state as its command: 1 start, 2 the next
  // step, 3 the end.
  void SetWorkState(int32_t State) override {
    if (State >= 1 && State <= 3 && OwnRole) OwnRole->SendWorkCommand(uint8_t(State));
  }
  // A repeated step goes on at a spot the tool in hand fits beside the own
  // man.
  bool FindWorkSpot() override { return OwnRole && OwnRole->FindWorkSpot(OwnRole->FWorkTool); }
  void SetWorkTarget() override {
    if (OwnRole) OwnRole->SetWorkTarget();
  }
  // No step of the own character is under way any more.
  void ClearWorkFlag() override {
    if (OwnRole) OwnRole->FWorkState = 0;
  }
  void UseAreaItem(int16_t Item, int16_t Value, uint8_t Byte) override {
    if (CommandForm) CommandForm->UseAreaItem(uint16_t(Item), uint16_t(Value), Byte);
  }
  void EndEffect() override {
    if (SceneCtrl) SceneCtrl->EndEffect();
  }
  void FocusChatEditor() override {
    if (ControlForm && ControlForm->FVisible && ControlForm->FChatInput && MenuHandler)
      MenuHandler->FocusControl(ControlForm->FChatInput);
  }
  void StepAutoWork() override {
    if (HighLevelSkill && OwnRole)
      HighLevelSkill->StepAutoWork(HighLevelSkill->FResourceKind, HighLevelSkill->FWorkArea,
                                   OwnRole->FWorkToolCharges, OwnRole->FWorkToolDurability,
                                   int32_t(OwnRole->FWorkTool));
  }
  void StopAutoWork() override {
    if (HighLevelSkill && OwnRole)
      HighLevelSkill->StopAutoWork(HighLevelSkill->FResourceKind, HighLevelSkill->FWorkArea,
                                   OwnRole->FWorkToolCharges, OwnRole->FWorkToolDurability,
                                   int32_t(OwnRole->FWorkTool));
  }
  // The invitation's question keeps the inviter in the command window.
  int32_t TakePairPracticePartner() override {
    if (!CommandForm) return 0;
    const int32_t partner = CommandForm->FTargetId;
    CommandForm->FTargetId = 0;
    return partner;
  }
  void SetWorkMode(int32_t Mode) override {
    if (HighLevelSkill) HighLevelSkill->SetWorkMode(uint8_t(Mode));
  }
  // The automatic composition's next step, the shared list's pending bag-3
  // slot used first; false once the loop has ended.
  bool NextCompositionStep() override {
    if (!ComChooseForm2 || !ComChooseForm2->FAutoOn) return false;
    if (Dorv_Form && Dorv_Form->FPendingSlot != 0 && OwnRole)
      OwnRole->UseSlotItem(3, Dorv_Form->FPendingSlot, 0);
    ComChooseForm2->ComposeStep();
    return ComChooseForm2 && ComChooseForm2->FAutoOn;
  }
};

}  // namespace

TCursorGame& GameCursorSeam() {
  static GameOfCursor game;
  return game;
}
