// The fixed work areas of the maps, the gathering timer and the farm plots.
#include <algorithm>

#include "chat/notice.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/vehicle_state.h"
#include "ui/wb_cursor.h"
#include "world/wb_npc.h"

std::unique_ptr<TMirt_Work> MirtWork;

namespace {

void SetCursorShape(int32_t Shape) {
  if (MouseCursor) MouseCursor->SetShape(Shape);
}

// The own character's work state and the map drawing's work flag.
void ClearWorkFlags() {
  if (OwnRole) OwnRole->FWorkState = 0;
  if (MirtDraw) MirtDraw->FWorkHover = 0;
}

// Group is the work kind 1 to 3, and both numbers count from 1; the constructor takes 1 off for
// the array.
struct TWorkRect {
  int Group, Area;
  TRect Rect;
};
// Each WORK_RECT line of the included list becomes one entry. Its numbers must stay within the
// group sizes, as the constructor uses them as indexes unchecked.
constexpr TWorkRect kWorkRects[] = {
#define WORK_RECT(Group, Area, L, T, R, B) {Group, Area, {L, T, R, B}},
#include "skills/advanced/work_areas.def"
#undef WORK_RECT
};

// The life skill record (any grade) of Skill at level 100.
bool HasMasterLevel(uint8_t Skill) { return Tpelk_HighLevelSkill::HasHighSkillLevel(20, Skill, 100); }

}  // namespace

TMirt_Work::TMirt_Work() {
  for (const TWorkRect& r : kWorkRects) FRects[r.Group - 1][r.Area - 1] = r.Rect;
}

// Kinds 1 to 3 are the tools for wood, fish and ore and equal the spot kinds. 4 is a seed and 5 a
// hoe, both used on spots of kind 4. 0 means the item does no work.
int32_t TMirt_Work::ToolKind(uint16_t Item) {
  const int32_t c = Item;
  auto in = [c](int32_t Lo, int32_t Hi) { return c >= Lo && c <= Hi; };
  if (InList(c, {45010, 45023, 45035, 45039, 45403, 45423})) return 1;
  if (InList(c, {45001, 45002, 45018, 45033, 45037, 45405, 45425})) return 2;
  if (InList(c, {45007, 45021, 45034, 45038, 45401, 45421})) return 3;
  if (in(16121, 16125) || in(44201, 44205) || c == 44211 || in(44218, 44222) || in(44226, 44229) ||
      c == 44231 || in(55001, 55003) || in(55028, 55048) || in(59601, 59630) ||
      in(59634, 59663) || in(59667, 59696))
    return 4;
  if (InList(c, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428})) return 5;
  return 0;
}

bool TMirt_Work::HasWorkEnergy() { return Tpelk_HighLevelSkill::HasWorkEnergy(); }

// For farm plots the number comes from automatic work or from the object last hit, not from the
// position. For the other types only the areas belonging to the current map are tried, and the
// lowest one containing the point wins; -1 means none.
int32_t TMirt_Work::FindWorkArea(int32_t X, int32_t Y, int32_t Type) const {
  if (Type == 4) {
    if (OwnRole && OwnRole->FAutoWorkMode == 1) return OwnRole->FWorkArea;
    return MirtDraw ? MirtDraw->FLastHitObject : -1;
  }
  if (Type < 1 || Type > 3) return -1;
  const int32_t m = OwnMapNo();
  // Five areas per thousand of the map number: map 3012 gives (3 - 1) * 5 + 1 = 11, so 11 to 15.
  // The special maps below replace this, and the two lines that test Type must come last to win.
  int32_t first = (m / 1000 - 1) * 5 + 1, count = 5;
  if (m == 9122 || m == 9123) first = 41;
  if (m == 9000) first = 42;
  if (m == 9140) first = 51;
  if (m == 9141) first = 58;
  if (m == 9151 || m == 9851 || m == 9852) first = 43, count = 8;
  if (m == 9350 || m == 9351 || m == 9352) first = 50, count = 10;
  if (m == 9122 && Type == 1) first = 57;
  if (m == 9123 && Type == 3) first = 60;
  const int32_t size = GroupSizes[Type - 1];
  for (int32_t a = first; a < first + count; ++a) {
    // Below map 1000 the default run starts at 0 or below: those indexes
    // are no areas.
    if (a < 1 || a > size) continue;
    if (FRects[Type - 1][a - 1].Contains(X, Y)) return a;
  }
  return -1;
}

uint8_t TMirt_Work::AreaState(int32_t Kind, int32_t Number) const {
  if (Kind < 1 || Kind > 3 || Number < 1 || Number > GroupSizes[Kind - 1]) return 0;
  return FAreaFlags[Kind - 1][Number - 1];
}

bool TMirt_Work::StartWork(int32_t X, int32_t Y, uint8_t Charges, int16_t Durability,
                           uint16_t Tool) {
  // Stored before the checks, so a refused start still leaves the kind of the spot behind.
  FWorkKind = MirtDraw ? MirtDraw->FWorkSpotKind : -1;
  if (FWorkKind == -1) return false;
  const int32_t k = ToolKind(Tool);
  if (k == 0) return false;
  // True means too tired; it then also shows the notice and calls ContinueAutoWork(false). It is
  // therefore asked last, after the tool has been found to fit.
  const auto lacksEnergy = [] {
    if (HasWorkEnergy()) return false;
    if (OwnRole) OwnRole->ContinueAutoWork(false);
    Notice("(精力不足)好..累..喔....");
    return true;
  };
  if (k <= 3) {
    if (k != FWorkKind || lacksEnergy()) return false;
    FWorkArea = FindWorkArea(X, Y, k);
    if (k == 2 && VehicleState().AtSea()) FWorkArea = 0;
    // Areas 56 and 59 ask for skill 1 or 6 at level 100 in any grade; FMasterArea opens 59 without
    // it.
    if ((k == 1 && FWorkArea == 56 && !HasMasterLevel(1)) ||
        (k == 3 && FWorkArea == 59 && !HasMasterLevel(6) && !FMasterArea)) {
      Notice("等级不足 无法在此工作区工作");
      return false;
    }
    Notice(k == 1 ? "砍树..." : k == 2 ? "钓鱼..." : "挖矿...");
    // StopWork sets this back to 1.
    if (StageCtrl) StageCtrl->FResume.Stopped = 0;
    if (MsgSender)
      MsgSender->SendWork(1, uint8_t(k), uint8_t(FWorkArea), int16_t(Tool), uint16_t(Durability),
                          Charges);
    return true;
  }
  if (FWorkKind != 4) return false;
  if (k == 4) {
    if (lacksEnergy()) return false;
    FWorkArea = FindWorkArea(X, Y, 4);
    Notice("播种...");
    // Only a request: the plot is filled when SetAreaWorker is called with the seed.
    if (MsgSender) MsgSender->SendSowing(uint8_t(FWorkArea), Tool);
    return true;
  }
  // A hoe needs a plot that holds a seed. FWorkArea changes only after that check, so a refusal
  // keeps the old area, and energy is not asked for.
  const int32_t plot = FindWorkArea(X, Y, 4);
  if (plot < 1 || plot > PlotCount || FFarmPlots[plot - 1].Item == 0) return false;
  FWorkArea = plot;
  Notice("耕种...");
  if (MsgSender) MsgSender->SendTending(uint8_t(plot), 1, int16_t(Tool), uint16_t(Durability), Charges);
  return true;
}

// Shape 22 is the cursor of running work. Any other shape means the work was broken off, so it is
// stopped and ContinueAutoWork(true) is called.
void TMirt_Work::WorkTick(uint16_t Tool, int16_t Durability, uint8_t Charges) {
  if (MouseCursor && MouseCursor->FShape != 22) {
    ClearWorkFlags();
    StopWork();
    if (OwnRole) OwnRole->ContinueAutoWork(true);
    return;
  }
  AdvanceWork(Tool, Durability, Charges);
}

void TMirt_Work::AdvanceWork(uint16_t Tool, int16_t Durability, uint8_t Charges) {
  // Farm plots leave here, before the energy check, and keep their own timing.
  if (FWorkKind == 4) {
    return OwnPlotTick(Tool, Durability, Charges);
  }
  if (!HasWorkEnergy()) {
    Notice("(精力不足)好..累..喔....");
    if (OwnRole && MouseCursor) OwnRole->RefreshShortcut(uint8_t(MouseCursor->FShortcutSlot));
    StopWork();
    if (OwnRole) OwnRole->ContinueAutoWork(false);
    return;
  }
  const uint32_t t = TickClock;
  // 0 means that no period is running; the first tick starts one without any carry.
  if (FWorkStart == 0) FWorkStart = t, FWorkCarry = 0;
  const uint32_t e = t - FWorkStart + FWorkCarry;
  if (FWorkKind < 1 || FWorkKind > 3) return;
  if (e <= 8000) return;
  // The excess counts towards the next period: at 8300 ms the request goes out and 300 is kept.
  // The cap keeps a long stall from piling up; 15000 ms leaves 2000 and not 7000.
  FWorkCarry = std::min<uint32_t>(e - 8000, 2000);
  FWorkStart = t;
  if (ToolKind(Tool) == FWorkKind && MsgSender)
    MsgSender->SendWork(2, uint8_t(FWorkKind), uint8_t(FWorkArea), int16_t(Tool),
                        uint16_t(Durability), Charges);
}

// Ends the timing and tells the server, but keeps FWorkKind and FWorkArea.
void TMirt_Work::StopWork() {
  if (StageCtrl) StageCtrl->FResume.Stopped = 1;
  SetCursorShape(0);
  ClearWorkFlags();
  if (MsgSender) MsgSender->SendWork(3, 0, 0, 0, 0, 0);
  FWorkStart = FWorkCarry = 0;
}

// Advances the plots other than the one being worked, which OwnPlotTick handles. A plot at stage 1
// with timer 0 is sown but waiting; MarkAreaDone sets the timer to 1 and so lets it grow.
void TMirt_Work::PlotTick() {
  const uint32_t t = TickClock;
  if (FPlotLast == 0) FPlotLast = t, FPlotCarry = 0;
  for (int32_t n = 1; n <= PlotCount; ++n) {
    TFarmPlot& p = FFarmPlots[n - 1];
    if (n == FWorkArea || p.Item == 0 || p.Stage == 0 || (p.Stage == 1 && p.Timer == 0)) continue;
    // The carry passes from one plot to the next within a tick.
    const uint32_t d = t - FPlotLast + FPlotCarry;
    p.Timer = d;
    // One stage per 4000 ms: 9000 gives two stages and leaves 1000 in both the carry and the
    // timer. The later cap at 255 keeps the sum within the byte.
    const uint32_t g = std::min<uint32_t>(d / 4000, 200);
    FPlotCarry = d % 4000;
    p.Stage = uint8_t(std::min<uint32_t>(p.Stage + g, 255));
    if (g != 0) p.Timer %= 4000;
    // A plot ends once it is more than 1000 ms into stage 5. Stage 0 then makes later ticks skip
    // it, while its item stays.
    if (p.Stage > 5 || (p.Stage == 5 && p.Timer > 1000)) p.Stage = 0;
  }
  FPlotLast = t;
}

void TMirt_Work::OwnPlotTick(uint16_t Tool, int16_t Durability, uint8_t Charges) {
  if (FWorkArea < 1 || FWorkArea > PlotCount) return;
  TFarmPlot& p = FFarmPlots[FWorkArea - 1];
  if (p.Item == 0) return;
  const uint32_t t = TickClock;
  if (FWorkStart == 0) FWorkStart = t, FWorkCarry = 0;
  const uint32_t e = t - FWorkStart + FWorkCarry;
  // Only a hoe tends a farm plot.
  if (ToolKind(Tool) != FWorkKind + 1) return;
  const uint32_t g = e / 4000;
  FWorkCarry = e % 4000;
  if (FWorkCarry > 6000) FWorkCarry = 0;
  p.Stage = uint8_t(std::min<uint32_t>(p.Stage + g, 255));
  p.Timer = e;
  if (g != 0) p.Timer %= 4000;
  // Still growing. The time so far is in the carry, so restarting from this tick loses nothing:
  // 4500 ms at stage 2 gives stage 3 with 500 carried on.
  if (p.Stage < 5 || (p.Stage == 5 && p.Timer <= 1000)) {
    FWorkStart = t;
    return;
  }
  // Finished. The request needs FWorkArea, so it goes out before the area and the plot are
  // cleared.
  p.Stage = 0;
  if (MsgSender)
    MsgSender->SendTending(uint8_t(FWorkArea), 2, int16_t(Tool), uint16_t(Durability), Charges);
  p.Item = 0;
  p.Timer = 0;
  FWorkArea = 0;
  SetCursorShape(0);
  ClearWorkFlags();
  FWorkStart = FWorkCarry = 0;
}

void TMirt_Work::SetAreaFlag(int32_t Group, int32_t Area, uint16_t Value) {
  if (Group < 1 || Group > 3 || Area < 1 || Area > GroupSizes[Group - 1]) return;
  FAreaFlags[Group - 1][Area - 1] = Value != 0;
  // Any nonzero value is stored as 1 and ends here; clearing a flag also drops the work cursor and
  // the hover state.
  if (Value != 0) return;
  SetCursorShape(0);
  ClearWorkFlags();
}

void TMirt_Work::SetAreaWorker(int32_t Worker, int32_t Plot, uint16_t Item) {
  if (Plot < 1 || Plot > PlotCount) return;
  TFarmPlot& p = FFarmPlots[Plot - 1];
  p.Item = Item;
  p.Stage = 1;
  // Plots sown by others are only recorded. The steps below concern the own character, who takes
  // over the plot and pays with a seed.
  if (!OwnRole || Worker != OwnRole->FId) return;
  FWorkArea = Plot;
  if (MirtDraw) MirtDraw->FWorkHover = 0;
  // The first free bag-4 piece of the seed is taken.
  TBagSlot* bag = OwnRole->GetBag(4);
  for (int i = 0; i < Twb_Role::BagPlaces; ++i) {
    // Codes are compared as unsigned 16-bit values. Item 0 is ruled out, or it would match places
    // whose code is 0.
    if (uint16_t(bag[i].ItemId) != Item || Item == 0) continue;
    bag[i].State = 17;
    int row = 0;
    OwnRole->RemoveItem(Item, 0, GetItemRecord(Item, row).FullCharges, 17);
    break;
  }
}

// Nonzero is what counts here: it releases a stage 1 plot that PlotTick has been skipping.
void TMirt_Work::MarkAreaDone(int32_t Plot) {
  if (Plot >= 1 && Plot <= PlotCount) FFarmPlots[Plot - 1].Timer = 1;
}

// The timer starts over with the new stage, and stage 0 also empties the plot.
void TMirt_Work::SetAreaState(int32_t Plot, uint8_t Stage) {
  if (Plot < 1 || Plot > PlotCount) return;
  TFarmPlot& p = FFarmPlots[Plot - 1];
  p.Stage = Stage;
  p.Timer = 0;
  if (Stage == 0) p.Item = 0;
}

void TMirt_Work::SetPlot(int32_t Plot, uint8_t Stage, uint16_t Item, uint8_t Seconds) {
  if (Plot < 1 || Plot > PlotCount) return;
  TFarmPlot& p = FFarmPlots[Plot - 1];
  // A planted plot whose timer is above 30000000 ms keeps its state, and the new values are
  // ignored.
  if (p.Timer > 30000000 && p.Item != 0) return;
  p.Stage = Stage;
  p.Item = Item;
  p.Timer = uint32_t(Seconds) * 1000;
}

// -1 is the value StartWork refuses as no work spot.
void TMirt_Work::ResetWorkKind() {
  FWorkKind = -1;
  FWorkStart = 0;
}

void TMirt_Work::HandleGatherResult(uint16_t Item, uint8_t Count, int32_t Experience,
                                    uint8_t Level, uint8_t Skill) {
  if (!OwnRole) return;
  if (Count != 0) {
    const bool working = OwnRole->FAutoWorkMode != 0 || (MouseCursor && MouseCursor->FWorkState == 2);
    const std::vector<uint16_t>* chosen = GameSet ? &GameSet->FUsableResources : nullptr;
    // The gathered item goes out in a service command instead of the bag only if the setting is
    // on, work is running and the item is among the chosen ones. GameSet is tested first because
    // chosen is null without it.
    if (GameSet && GameSet->AutoHandleGathered() && working &&
        std::find(chosen->begin(), chosen->end(), Item) != chosen->end()) {
      int row = 0;
      if (MsgSender)
        MsgSender->SendServiceCommand("#" + Twb_MsgSender::WordToLEBytes2(Item) +
                                      Twb_MsgSender::WordToLEBytes2(0) +
                                      char(GetItemRecord(Item, row).FullCharges) +
                                      Twb_MsgSender::WordToLEBytes2(Count));
    } else {
      OwnRole->AdjustItemCount(Item, Count, 0);
    }
  }
  // Each skill has two neighbouring attributes: for skill 6 the level is 202 and the experience
  // 203. They are set even when nothing was gathered.
  OwnRole->SetAttribute(190 + 2 * Skill, Level);
  OwnRole->SetAttribute(191 + 2 * Skill, Experience);
}
