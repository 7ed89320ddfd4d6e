// The scene's share of every main-timer tick of the game world: the
// time-outs of a map change, the clock and light, regeneration, timed cursor
// actions, the effect queue, then the work of the scene mode.
#include <algorithm>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "engine/F_IniUnit.h"
#include "scene/Mirt_EventClass.h"
#include "scene/building_grid.h"
#include "scene/housing_maps.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/effect_services.h"
#include "scene/game_input.h"
#include "scene/wb_particles.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/created/BuildLight.h"
#include "skills/windows/DrillWugon.h"
#include "social/family/children.h"
#include "scene/map_object_kinds.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {

constexpr uint32_t ChangeTimeoutMs = 20000;
constexpr uint32_t InnRestMs = 15000;
constexpr uint32_t NoLimit = UINT32_MAX;

bool QuickWork() { return Form1 && Form1->FQuickWork; }

// Grows Value by Elapsed x Max / Duration, capped at Max (64-bit product).
template <typename T>
void Regenerate(T& Value, T Max, uint32_t Elapsed, uint32_t Duration) {
  if (Duration == 0 || Max <= 0) return;
  const int64_t grown = int64_t(Value) + int64_t(Elapsed) * Max / Duration;
  Value = T(std::min<int64_t>(grown, Max));
}

void RegenerateRole(uint32_t Elapsed, uint32_t Duration) {
  if (!OwnRole) return;
  Twb_Role& r = *OwnRole;
  Regenerate(r.FJing, r.FMaxJing, Elapsed, Duration);
  Regenerate(r.FQi, r.FMaxQi, Elapsed, Duration);
  Regenerate(r.FShen, r.FMaxShen, Elapsed, Duration);
  Regenerate(r.FNeili, r.FMaxNeili, Elapsed, Duration);
}

// The cursor follows the work spot under the mouse: no spot turns shape 21
// back to 20, a spot the tool in hand fits turns 20 into 21.
void UpdateWorkSpotCursor() {
  if (!MirtDraw || !MouseCursor) return;
  const int32_t kind = MirtDraw->FWorkSpotKind;
  if (kind == -1 && MouseCursor->FShape == 21) MouseCursor->SetShape(20);
  if (kind >= 1 && kind <= 4 && MouseCursor->FShape == 20 && OwnRole &&
      ToolFitsSpot(kind, OwnRole->FWorkTool))
    MouseCursor->SetShape(21);
}

// The gathering the player left for the game-table menu goes on during the
// game; the automatic farm work tends the own plot.
void AdvanceLeftWork() {
  if (!MouseCursor || MouseCursor->FActionMode != 2 || !OwnRole || OwnRole->FWorkState != 5 || !MirtWork)
    return;
  const Twb_Role& r = *OwnRole;
  if (r.FAutoWorkMode == 1) {
    MirtWork->FWorkKind = 4;
    MirtWork->OwnPlotTick(uint16_t(r.FWorkTool), r.FWorkToolDurability, r.FWorkToolCharges);
  } else {
    MirtWork->AdvanceWork(uint16_t(r.FWorkTool), r.FWorkToolDurability, r.FWorkToolCharges);
  }
}

// The view follows the own man; under way on a ship it follows what moves:
// the own man as a captain in harbour, his place on the deck while the crew
// is on deck, else the ship.
TPoint CameraPoint(const Twb_Man& Own) {
  const TPoint man{Own.GetX(), Own.GetY()};
  return VehicleState().ShipViewPoint(Own.FId, {Own.FLastDestX, Own.FLastDestY}).value_or(man);
}

void AdvanceFarmMap(uint16_t Map) {
  if (Map / 100 == 95 && MirtWork) MirtWork->PlotTick();
}

}  // namespace

uint32_t Twb_SceneCtrl::TimedActionLimit(int32_t Shape) {
  const bool quick = QuickWork();
  switch (Shape) {
    case 22: return MouseCursor && MouseCursor->FWorkState == 2 ? 8000 : NoLimit;
    case 47: return SpWugonOpen ? uint32_t(SpWugonProcessTime) : quick ? 180000 : 360000;
    case 48: return 2500;
    case 49: return 1500;
    case 53: return MouseCursor ? uint32_t(MouseCursor->FTimedDuration) : 5000;
    case 55:
    case 60: return 15000;
    case 63:
    case 78: return 8000;
    case 65:
      if (SpWugonOpen) return uint32_t(SpWugonProcessTime);
      if (quick) return 600000;
      // The essential oil chosen through the shared dialog speeds the reading up.
      return OKCancelForm && OKCancelForm->FLearnPointWaiver ? 120000 : 1200000;
    case 66: return 18000;
    case 67: return SpWugonOpen ? uint32_t(SpWugonProcessTime) : quick ? 450000 : 900000;
    case 102: return 10000;
    default: return 5000;
  }
}

void Twb_SceneCtrl::RegenerateTimed(uint32_t Start, uint32_t Duration) {
  RegenerateRole(TickClock - Start, Duration);
}

void Twb_SceneCtrl::Tick() {
  // The waits below show nothing until they end: each marks the frame as it
  // ends or while what it times shows (TickClock.Due and the marks).
  const uint32_t now = TickClock.Peek();
  if (ParticleSystem) ParticleSystem->Update();
  // Timed effects run out on the server's time, also while a map change or
  // a battle holds the rest of the tick back.
  if (EffectManager) EffectManager->Tick();
  if (FSceneChangePending && TickClock.Due(FPendingTime, ChangeTimeoutMs)) RechangeScene();
  // A missing arrival message is replaced by the client's own arrival.
  if (FAwaitArrival && TickClock.Due(FEnterTime, ChangeTimeoutMs) && StageCtrl)
    StageCtrl->OnMapArrival(std::string());
  if (FAwaitArrival || FSceneChangePending) return;
  if (FBattlePending && !DZ_Fight && TickClock.Due(FBattlePendingTime, ChangeTimeoutMs))
    FBattlePending = 0;
  if (EventPack && now - EventPack->FCheckTick >= TMirt_EventPack::InputHoldMs && EventPack->FInputHold != 0) {
    MarkFrameChanged();
    EventPack->FInputHold = 0;
  }
  if (EventPack && now - EventPack->FTriggerTime >= TMirt_EventPack::TriggerLockMs) EventPack->FTriggerLock = 0;
  UpdateClockAndLight();
  if (InnRestStarted && InnRestRunning) {
    MarkFrameChanged();  // the regeneration shows
    const uint32_t e = now - FRegenTime;
    RegenerateRole(e, InnRestMs);
    if (e > InnRestMs) InnRestRunning = 0;
  }
  if (FTimedAction && MouseCursor) {
    MarkFrameChanged();  // the action's progress shows
    const int32_t shape = MouseCursor->FShape;
    const uint32_t limit = TimedActionLimit(shape);
    const uint32_t e = now - FTimedActionTime;
    if (e > limit) {
      // The busy period is over; the cursor's time-up sends the completion
      // by shape and ends the action (or, looping, starts the next period).
      FTimedAction = 0;
      MouseCursor->ActionTimeUp();
    } else {
      MouseCursor->PracticeTick();
    }
    if (FTimedAction && e < limit && shape == 60) RegenerateTimed(FTimedActionTime, limit);
  }
  // The practice the player left for the game-table menu goes on: its row
  // is clicked again once the last practice came back.
  if (MouseCursor && MouseCursor->FActionMode == 1 && DrillWugon && DrillWugon->FIdle == 0)
    DrillWugon->MouseDown(0, DrillWugon->FClickX, DrillWugon->FClickY);
  if (FEffectBusy == 0 && FEffectCount >= 1) {
    MarkFrameChanged();
    RunEffect();
  }
  if (IsMapMode(FSceneMode))
    TickMapModes();
  else if (FSceneMode == TSceneMode::Battle) {
    if (DZ && DZ->UpdateBattle()) ReturnToMap();
  } else if (TLayoutEditor* editor = ArrangingEditor(FSceneMode)) {
    editor->ProcessClick();
  } else if (FSceneMode == TSceneMode::LightBuilder) {
    if (BuildLight) BuildLight->Tick();
  } else if (FSceneMode == TSceneMode::ShipBuilding) {
    MapObjectKinds().TickMode(FSceneMode);
  } else if (FSceneMode == TSceneMode::MiniGame) {
    MiniGameTick();
    if (GoldStoveForm) GoldStoveForm->Tick();
    if (HighLevelSkill && MouseCursor && MouseCursor->FActionMode == 3) HighLevelSkill->Tick();
    AdvanceLeftWork();
    AdvanceFarmMap(FMapNo);
    UpdateWorkSpotCursor();
  }
}

void Twb_SceneCtrl::TickMapModes() {
  if (wb_Mans) wb_Mans->Tick();
  if (ChildManager) ChildManager->Tick();
  if (NPCManager) NPCManager->Tick();
  if (HunterManager) HunterManager->Tick();
  MapObjectKinds().Tick(TMapTickPlace::AfterHunters);
  if (HighLevelSkill) HighLevelSkill->Tick();
  MapObjectKinds().Tick(TMapTickPlace::AfterHighLevelSkill);
  if (GoldStoveForm) GoldStoveForm->Tick();
  MapObjectKinds().Tick(TMapTickPlace::AfterGoldStove);
  if (ItemNpcManager) ItemNpcManager->Tick();
  Twb_Man* own = OwnMan();
  // Between maps there is no own man: nothing of his is looked at.
  if (!own) return;
  if (MapCtrl) {
    const TPoint view = CameraPoint(*own);
    MapCtrl->FollowRole(view.X, view.Y);
  }
  const Twb_Group* team = OwnTeam();
  if (team && team->FLeaderId != own->FId) return;
  HousingMaps().HideDoorLabel();
  std::vector<int32_t> objects;
  if (EventPack && MenuHandler && MapCtrl) {
    const bool underMouse =
        EventPack->FindObjectsAt(own->GetX(), own->GetY(), MenuHandler->FMouseX + MapCtrl->FViewLeft,
                                 MenuHandler->FMouseY + MapCtrl->FViewTop, objects) == 1;
    const bool idle = !underMouse || MenuHandler->FHovered.Control() ||
                      (OwnRole && OwnRole->FBusy != 0);
    if (MouseCursor) {
      if (idle && MouseCursor->FShape == 4) MouseCursor->SetShape(0);
      if (!idle && MouseCursor->FShape == 0) MouseCursor->SetShape(4);
    }
  }
  // Only the objects the own man stands on wait for the trigger lock; a
  // press on a character activates its object at once.
  if (EventPack && FEffectBusy == 0 && OwnRole && OwnRole->FCartId == 0 && EventPack->FTriggerLock == 0)
    for (size_t i = 0; i < objects.size(); ++i)
      if (EventPack->Happen(objects[i], {TEffectSource::EventObject, objects[i]})) break;
  // The gathering timer runs while the work cursor is on, and once more
  // after it went, to stop the work; not for a member who does not lead.
  if (MirtWork && OwnRole &&
      ((MouseCursor && MouseCursor->FShape == 22) || MirtWork->FWorkStart != 0))
    MirtWork->WorkTick(uint16_t(OwnRole->FWorkTool), OwnRole->FWorkToolDurability,
                       OwnRole->FWorkToolCharges);
  AdvanceFarmMap(FMapNo);
  UpdateWorkSpotCursor();
}
