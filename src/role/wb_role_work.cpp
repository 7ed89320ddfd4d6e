// Automatic work with a tool at a spot of the map and compounding with a
// tool on a workshop character.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "chat/notice.h"
#include "engine/wb_range.h"
#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/key_owners.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/vehicle_state.h"
#include "ui/cursor_tools.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_man.h"

namespace {

// While FWorkState has this value, WorkAtTarget and WorkStep start nothing new.
constexpr uint8_t kStepRunning = 5;
constexpr int32_t kWorkSpotCursor = 21, kWorkingCursor = 22;
constexpr int32_t kCompoundCursor = 23, kCompoundNpcCursor = 24;

// Without a cursor the shape is 0, which matches none of the work or compounding shapes above.
int32_t CursorShape() { return MouseCursor ? MouseCursor->FShape : 0; }
void SetCursorShape(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetShape(Shape);
}
bool OnOpenMap() { return SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::OpenMap; }

int32_t MouseScreenX() { return MenuHandler ? MenuHandler->FMouseX : 0; }
int32_t MouseScreenY() { return MenuHandler ? MenuHandler->FMouseY : 0; }

// The map point under the mouse.
void MouseMapPoint(int32_t& X, int32_t& Y) {
  // The mouse is known in screen points; adding the view's corner gives the map point. Mouse 100
  // with a view that starts at 400 means map 500.
  X = MouseScreenX() + (MapCtrl ? MapCtrl->FViewLeft : 0);
  Y = MouseScreenY() + (MapCtrl ? MapCtrl->FViewTop : 0);
}

// Also false when MirtWork does not exist, so callers handle that like a refused start.
bool TryWork(int32_t X, int32_t Y, const Twb_Role& R) {
  return MirtWork && MirtWork->StartWork(X, Y, R.FWorkToolCharges, R.FWorkToolDurability,
                                         uint16_t(R.FWorkTool));
}

}  // namespace

// Gives the automatic mode, 1 to 4, or 0 for a tool that has none. Callers take 0 as a reason to
// leave the current mode or tool alone.
uint8_t Twb_Role::AutoWorkModeOfTool(uint32_t Tool) {
  const int32_t t = int32_t(Tool);
  if (InList(t, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 1;
  if (InList(t, {45001, 45002, 45018, 45033, 45037, 45405, 45425})) return 2;
  if (InList(t, {45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (InList(t, {45010, 45023, 45035, 45039, 45403, 45423})) return 4;
  return 0;
}

// Stores the nearest spot the tool can reach. On false the work fields keep their earlier values,
// so the result has to be tested before they are used.
bool Twb_Role::FindWorkSpot(uint32_t Tool) {
  const Twb_Man* own = OwnMan();
  TWorkSpot spot;
  // The width is tested before the cast, since 65537 would otherwise be cut to 1 and be looked up
  // as another tool.
  if (!own || !MirtDraw || Tool > 0xFFFF ||
      !MirtDraw->NearestWorkSpot(own->FPosX, own->FPosY, ToolReach(Tool), uint16_t(Tool), spot))
    return false;
  FWorkPosX = uint16_t(std::clamp(spot.X, 0, 0xFFFF));
  FWorkPosY = uint16_t(std::clamp(spot.Y, 0, 0xFFFF));
  FWorkStep = uint8_t(spot.Kind);
  return true;
}

// Gives back the piece held for work. The state has to be the one it is held in: 17 for farm spot
// items, 4 for the rest. FWorkTool and its values stay set, which lets RestartAction take the same
// piece again.
void Twb_Role::ReleaseWorkTool() {
  const uint8_t state = IsFarmSpotItem(uint16_t(FWorkTool)) ? 17 : 4;
  ReleaseItem(uint16_t(FWorkTool), uint16_t(FWorkToolDurability), FWorkToolCharges, state);
  FWorkSkill = 0;
}

void Twb_Role::ReleaseCompoundTool() {
  ReleaseItem(uint16_t(FWorkTool2), uint16_t(FWorkTool2Durability), FWorkTool2Charges, 4);
}

namespace {

// The first free piece of the code, durability and charges takes State,
// keeping the shop's price mark; else, for a pick that a bar slot started,
// the slot's linked piece that the cancelled pick put back on the bar
// (state 20: the restored pick has blanked its slot again). False when
// there is neither.
bool TakePiece(Twb_Role& Role, uint16_t Code, uint16_t Durability, uint8_t Charges, uint8_t State) {
  if (Role.HoldItem(Code, Durability, Charges, State)) return true;
  const int bag = Twb_Role::BagOfItem(Code);
  // With no cursor, 255 stands for no bar slot and fails the range test below.
  const uint8_t bar = MouseCursor ? MouseCursor->FShortcutSlot : 255;
  if (bag != 3 || bar >= Twb_Role::ShortcutSlots) return false;
  const TShortcutSlot& entry = Role.FShortcuts[bar];
  if (!entry.Linked || entry.Bag3Slot >= Twb_Role::BagPlaces) return false;
  TBagSlot& linked = Role.FBag3[entry.Bag3Slot];
  // The bar entry may point at a slot whose content has changed, so the piece is compared in full
  // before it is taken.
  if (!SamePiece(linked, Code, Durability, Charges) || (linked.State & 0x7F) != 20) return false;
  linked.State = uint8_t((linked.State & 0x80) | State);
  return true;
}

}  // namespace

// Takes the tool of a cancelled pick again from the values the release left behind. Shapes 20 and
// 21 mean the work tool, 23 and 24 the compounding tool. The work skill is set again when the
// piece could really be taken.
void Twb_Role::RestartAction(int32_t Shape) {
  if (Shape == 20 || Shape == 21) {
    if (FWorkTool == 0) return;
    const uint8_t state = IsFarmSpotItem(uint16_t(FWorkTool)) ? 17 : 4;
    if (TakePiece(*this, uint16_t(FWorkTool), uint16_t(FWorkToolDurability), FWorkToolCharges, state))
      SetWorkSkill(uint16_t(FWorkTool));
  } else if ((Shape == 23 || Shape == 24) && FWorkTool2 != 0) {
    TakePiece(*this, uint16_t(FWorkTool2), uint16_t(FWorkTool2Durability), FWorkTool2Charges, 4);
  }
}

// Handles the click that ends a work pick. It checks the object under the mouse, the tool, the
// map, the cursor shape and the distance, in that order, before it tries to start.
void Twb_Role::WorkAtTarget() {
  if (MenuHandler && dynamic_cast<const TDorv_ItemNpc*>(MenuHandler->FHovered.MapObject()))
    return;
  const int32_t tool = int32_t(FWorkTool);
  if (InList(tool, {45014, 45026, 45214, 45269, 45321, 45408, 45428}) && MirtWork) {
    const int32_t area = MirtWork->FindWorkArea(0, 0, 4);
    // Only an area of the table (1-20) is tested.
    if (area >= 1 && area <= TMirt_Work::MarkedAreaCount && MirtWork->FMarkedAreas[area - 1]) {
      // Mode 3 takes 45408 or 45428, mode 2 takes 45214, 45269 or 45321; in another mode each tool
      // of the list above fits.
      const uint8_t mode = HighLevelSkill ? HighLevelSkill->FWorkMode : 0;
      const bool fits = mode == 3   ? InList(tool, {45408, 45428})
                        : mode == 2 ? InList(tool, {45214, 45269, 45321})
                                    : true;
      if (!fits) return Notice("锄头工具不符");
    }
  }
  if (!OnOpenMap()) return ReleaseWorkTool();
  const int32_t shape = CursorShape();
  // The cursor never changed to the spot shape, so there is nothing to work on and the piece goes
  // back.
  if (shape == kWorkCursor) {
    ReleaseWorkTool();
    FWorkState = 0;
    return;
  }
  if (shape != kWorkSpotCursor) return;
  int32_t x = 0, y = 0;
  MouseMapPoint(x, y);
  const bool atSea = VehicleState().AtSea();
  const Twb_Man* own = OwnMan();
  // At sea the distance is not tested. The reach test takes screen points, while the start below
  // takes the map points.
  if (!atSea && (!own || !own->IsPointInToolReach(MouseScreenX(), MouseScreenY()))) {
    Notice("距离太远，无法工作");
    FWorkState = 0;
    return ReleaseWorkTool();
  }
  // A further click during running work changes nothing and leaves the tool held.
  if (FWorkState == kStepRunning) return;
  if (!TryWork(x, y, *this)) {
    ReleaseWorkTool();
    FWorkState = 0;
    return;
  }
  // A farm spot item is remembered as the seed and the method ends here, so the cursor, mode and
  // running state below are not touched. StartAutoWork(1) later looks for the seed in
  // FWorkMaterial1.
  if (IsFarmSpotItem(uint16_t(FWorkTool))) {
    FWorkMaterial1 = int16_t(FWorkTool);
    if (StageCtrl) StageCtrl->FResume.Seed = uint16_t(FWorkTool);
    return;
  }
  FWorkState = kStepRunning;
  SetCursorShape(kWorkingCursor);
  if (const uint8_t mode = AutoWorkModeOfTool(FWorkTool)) FAutoWorkMode = mode;
  FWorkPosX = uint16_t(x);
  FWorkPosY = uint16_t(y);
  FWorkStep = uint8_t(MirtDraw ? MirtDraw->FWorkSpotKind : 0);
  FWorkArea = MirtDraw ? MirtDraw->FLastHitObject : 0;
  FBusyMode = 2;
  // Comes after the fields are filled, because it copies them as they are now.
  RememberAutoWork();
  Notice("自动做技能启动");
}

// Copies the running work into the stage's resume record. The seed is left as it is, since
// WorkAtTarget writes it when a farm spot item is used.
void Twb_Role::RememberAutoWork() const {
  if (!StageCtrl) return;
  TResumeActivity& resume = StageCtrl->FResume;
  resume.Kind = TResumeActivity::KindOfWorkMode(FAutoWorkMode);
  resume.Tool = uint16_t(FWorkTool);
  resume.SpotX = FWorkPosX;
  resume.SpotY = FWorkPosY;
  resume.SpotKind = FWorkStep;
  resume.Area = FWorkArea;
}

void Twb_Role::ResumeAutoWork(const TResumeActivity& Resume) {
  // Set first: a kind with no work mode gives 0, and the method ends before it touches the tool or
  // the spot.
  FAutoWorkMode = TResumeActivity::WorkModeOfKind(Resume.Kind);
  if (FAutoWorkMode == 0) return;
  FWorkTool = Resume.Tool;
  FWorkPosX = Resume.SpotX;
  FWorkPosY = Resume.SpotY;
  FWorkStep = Resume.SpotKind;
  FWorkArea = Resume.Area;
  FBusyMode = 2;
  SetWorkTarget();
  // Farming goes on with the seed it planted; the other work with the tool.
  if (FAutoWorkMode == 1 && Resume.Seed != 0) {
    FWorkMaterial1 = int16_t(Resume.Seed);
    StartAutoWork(1);
  } else {
    StartAutoWork(2);
  }
}

// Looks for the code in bag 3 or 4 and takes the first match whatever its state. A bag 4 piece is
// marked 17 here, a bag 3 piece is not. On false both outputs are unchanged.
bool Twb_Role::FindWorkItem(uint16_t Code, uint16_t& Durability, uint8_t& Charges) {
  const int bag = BagOfItem(Code);
  if (bag != 3 && bag != 4) return false;
  TBagSlot* slots = GetBag(bag);
  for (int place = 0; place < FBagTop[bag - 1]; ++place) {
    TBagSlot& slot = slots[place];
    if (slot.ItemId == 0 || uint16_t(slot.ItemId) != Code) continue;
    if (bag == 4) slot.State = uint8_t((slot.State & 0x80) | 17);
    Durability = slot.Durability;
    Charges = slot.Charges;
    return true;
  }
  return false;
}

// Picks the piece for the next round: Kind 1 takes the seed from FWorkMaterial1, Kind 2 the tool.
// True means the piece was found and a step was tried, not that the work began.
bool Twb_Role::StartAutoWork(int32_t Kind) {
  if (FAutoWorkMode < 1 || FAutoWorkMode > 4) return false;
  uint16_t piece = 0;
  if (Kind == 1) {
    FWorkMaterial2 = int16_t(FWorkTool);
    piece = uint16_t(FWorkMaterial1);
  } else if (Kind == 2) {
    // A listed tool replaces FWorkMaterial2; with another item in FWorkTool the tool remembered
    // earlier is used.
    if (AutoWorkModeOfTool(FWorkTool) != 0) FWorkMaterial2 = int16_t(FWorkTool);
    piece = uint16_t(FWorkMaterial2);
    // Still 5 from the last round, this would make WorkStep return at once.
    FWorkState = 0;
  } else {
    return false;
  }
  uint16_t durability = 0;
  uint8_t charges = 0;
  if (!FindWorkItem(piece, durability, charges)) {
    // Ends the whole run. With false, ContinueAutoWork never calls back into this method, so the
    // two can't loop.
    ContinueAutoWork(false);
    return false;
  }
  HoldAutoWorkItem(piece, int16_t(durability), charges);
  if (MirtDraw) MirtDraw->FWorkSpotKind = FWorkStep;
  // WorkStep starts work in this cursor shape, so it has to be set before the call.
  SetCursorShape(kWorkSpotCursor);
  WorkStep();
  return true;
}

void Twb_Role::WorkStep() {
  const bool scene = SceneCtrl && (SceneCtrl->FSceneMode == TSceneMode::OpenMap ||
                                   SceneCtrl->FSceneMode == TSceneMode::MiniGame);
  if (!scene) return ReleaseWorkTool();
  const int32_t shape = CursorShape();
  if (shape == kWorkSpotCursor) {
    if (FWorkState == kStepRunning) return;
    if (TryWork(FWorkPosX, FWorkPosY, *this)) {
      // A farm spot item does not enter the running state, so the next round is not held up by it.
      if (!IsFarmSpotItem(uint16_t(FWorkTool))) {
        SetCursorShape(kWorkingCursor);
        FWorkState = kStepRunning;
      }
    } else {
      ReleaseWorkTool();
      FWorkState = 0;
    }
  } else if (shape == kWorkCursor) {
    ReleaseWorkTool();
    FWorkState = 0;
  }
}

// Starts the next round, or ends the run and clears what belongs to it. Mode 1 needs both a seed
// and a tool in the bags; the other modes need the tool in FWorkTool.
void Twb_Role::ContinueAutoWork(bool GoOn) {
  if (FAutoWorkMode == 0) return;
  bool notice = false;
  if (!GoOn) {
    notice = true;
  } else if (FAutoWorkMode == 1) {
    // Running out of seed ends the run without a notice, while a missing tool in mode 1 shows one.
    if (FWorkMaterial1 != 0 && CountItem(uint16_t(FWorkMaterial1)) > 0) {
      if (FWorkMaterial2 != 0 && CountItem(uint16_t(FWorkMaterial2)) > 0) {
        StartAutoWork(1);
        return;
      }
      notice = true;
    }
  } else if (FWorkTool != 0 && CountItem(uint16_t(FWorkTool)) > 0) {
    StartAutoWork(2);
    return;
  }
  if (notice) Notice("取消自动");
  // With the mode at 0, a further call returns at the top and the ending does not run twice.
  FAutoWorkMode = 0;
  FWorkPosX = FWorkPosY = 0;
  FWorkMaterial1 = FWorkMaterial2 = 0;
  FWorkArea = 0;
  FBusyMode = 0;
  if (StageCtrl) StageCtrl->ClearResumeActivity();
  FWorkSkill = 0;
  // This is the cursor's own state, not the role's. It is cleared before command 3 is sent, so one
  // run sends it once.
  if (MouseCursor && MouseCursor->FWorkState != 0) {
    MouseCursor->FWorkState = 0;
    SendWorkCommand(3);
  }
}

// Notes the piece before the pick begins, since both the pick and its cancellation find the tool
// through these three fields.
void Twb_Role::BeginCompound(uint16_t Code, int16_t Durability, uint8_t Charges) {
  FWorkTool2 = Code;
  FWorkTool2Durability = Durability;
  FWorkTool2Charges = Charges;
  if (!MouseCursor) return;
  MouseCursor->LoadSecondCursors(Code);
  MouseCursor->SetShape(kCompoundCursor);
  MouseCursor->BeginTargetPick([] {
    // The pick ends later, so the role is looked up at that time instead of being kept from here.
    if (OwnRole) OwnRole->ComposeAtTarget();
  });
}

// Ends the compounding pick: the tool and the character under the mouse decide which composition
// window opens. When the cursor is not on a character or the distance is too great, the tool goes
// back.
void Twb_Role::ComposeAtTarget() {
  ComposeWindowsHidden = false;  // the pick is made, whatever it finds
  if (CursorShape() != kCompoundNpcCursor) return ReleaseCompoundTool();
  const Twb_Man* own = OwnMan();
  if (!own || !own->IsPointInToolReach2(MouseScreenX(), MouseScreenY())) {
    ReleaseCompoundTool();
    return Notice("距离太远，无法合成物品");
  }
  const int32_t tool = FWorkTool2;
  // Stays 0 when the hovered object is not a Twb_NPC, and 0 is in none of the lists below.
  int32_t npc = 0;
  if (MenuHandler)
    if (const auto* hovered = dynamic_cast<const Twb_NPC*>(MenuHandler->FHovered.MapObject()))
      npc = hovered->FNpcId;
  int32_t group = 0;
  if (InList(tool, {45013, 45025})) {
    // These three characters lead to the choice form, filled for 41002 whichever was clicked. With
    // the same tools, another character opens group 41001 directly.
    if (InList(npc, {41002, 41008, 41026})) {
      // Made at the first use and added to the menu once; later picks fill and show the same form.
      if (!ComChooseForm1) {
        ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
        if (MenuHandler) MenuHandler->AddForm(ComChooseForm1.get());
      }
      ComChooseForm1->FillClasses(41002);
      if (MenuHandler) MenuHandler->ShowForm(ComChooseForm1.get());
      return;
    }
    group = 41001;
  } else if (InList(tool, {45003, 45004, 45019})) {
    group = 41010;
  } else if (InList(tool, {45009, 45022})) {
    group = 41011;
  } else if (tool == 45012) {
    group = 41037;
  } else {
    return;
  }
  OpenComposition(int16_t(group));
}

// Each entry covers two shapes, the pick and its hover form, so cancelling in either runs the
// release. The callbacks test OwnRole when they run, as it exists from the world entry on.
void Character::RegisterCursorTools(TCursorTools& Tools) {
  // A cancelled work or compounding pick gives the held piece back.
  Tools.Register(kWorkCursor, kWorkSpotCursor, {"work tool", nullptr, [] {
                   if (OwnRole) OwnRole->ReleaseWorkTool();
                 }});
  Tools.Register(kCompoundCursor, kCompoundNpcCursor, {"compounding tool", nullptr, [] {
                   if (OwnRole) OwnRole->ReleaseCompoundTool();
                 }});
}
