// The game's side of the mouse cursor: what a pick, a work step or an
// action's end does in the scene, the character, the ships and the command
// window. Operations whose game objects are not built yet keep the
// cursor's own answer (nothing done, no).

#include "events/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/game_seams.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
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
  int32_t MapCode() override { return SceneCtrl ? SceneCtrl->FMapNo : -1; }
  bool SeaSafeRect(int32_t Map, int32_t& Left, int32_t& Top, int32_t& Right,
                   int32_t& Bottom) override {
    return TLMT_SeaZoneEdit::SafeRect(Map, Left, Top, Right, Bottom);
  }
  bool ClickHoveredPlacedObject(const THoveredRef& Hovered) override {
    auto* object = dynamic_cast<TDorv_ItemNpc*>(Hovered.MapObject());
    if (!object) return false;
    object->Click();
    return true;
  }
  // The item put on another character (shapes 70 and 71) leaves the bar
  // entry of its use and one piece of the bags.
  void ClearShortcut(uint8_t Entry) override {
    if (OwnRole && Entry < Twb_Role::ShortcutSlots) OwnRole->ClearShortcut(Entry);
  }
  void RemoveItem(uint16_t Code) override {
    if (!OwnRole) return;
    int row = 0;
    OwnRole->RemoveItem(Code, 0, GetItemRecord(Code, row).FullCharges, 0);
  }
  void ClearShipAiming() override {
    if (CtrlBoat) CtrlBoat->FAiming = 0;
  }
  bool ShipCannon(int32_t& BoatId, uint8_t& WeaponKind, uint8_t& Byte1, uint8_t& Byte2) override {
    if (!CtrlBoat || !BoatManager) return false;
    BoatId = BoatManager->FBoatId;
    WeaponKind = CtrlBoat->FWeaponKind;
    Byte1 = CtrlBoat->FShotByte1;
    Byte2 = CtrlBoat->FShotByte2;
    return true;
  }
  void EnsureAmmuManager() override {
    if (!AmmuManager) AmmuManager = std::make_unique<TDorv_AmmuManager>();
  }
  // The picks the command window re-arms after each click: the intimacy
  // target (shape 61) and the summoning gift's target (shape 101).
  std::function<void()> CommandWindowPick(bool Second) override {
    if (Second)
      return [] {
        if (CommandForm) CommandForm->GiftTargetPicked();
      };
    return [] {
      if (CommandForm) CommandForm->AffectionTargetPicked();
    };
  }
  void RefreshShortcut(uint8_t Slot) override {
    if (OwnRole) OwnRole->RefreshShortcut(Slot);
  }
  void StampBusyTime() override {
    if (SceneCtrl) SceneCtrl->FTimedActionTime = TickClock;
  }
  void SetWorkBusy(bool Busy) override {
    if (SceneCtrl) SceneCtrl->FTimedAction = Busy ? 1 : 0;
  }
  // Only the end of the work (3) is the own character's: the end request.
  void SetWorkState(int32_t State) override {
    if (State == 3 && OwnRole) OwnRole->SendWorkCommand(3);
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
