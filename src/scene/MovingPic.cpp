/*
 * Steps and draws three kinds of moving picture, each held in a global pointer. Every Paint first
 * advances its object if enough time has passed, then draws it, so a call between steps repeats
 * the last place or frame. Fog places get the battle offset added when drawn; arrows and the trap
 * are held in map coordinates and have the view corner subtracted. The two Start functions create
 * a volley or trap only while none exists, and PaintMovingPictures paints both and frees each once
 * its FAlive is 0. The fog has no such flag and is not part of that pass.
 */
#include "scene/MovingPic.h"

#include "battle/DZ_Fight_Unit.h"
#include "engine/CommonUtils.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "world/wb_npc.h"

std::unique_ptr<Tpelk_MovingPic> MovingPic;
std::unique_ptr<Tpelk_MovingArrow> MovingArrow;
std::unique_ptr<Tpelk_MovinGjiguan> MovinGjiguan;

namespace {

constexpr int32_t SurfaceWidth = 800, SurfaceHeight = 600;
constexpr uint32_t FogStepMs = 100, ArrowStepMs = 10, TrapStepMs = 560;
constexpr int32_t TrapFrames = 4;

// The archive; empty when the data folder has no room for it or it is spoiled.
std::unique_ptr<Twb_MrgFile> OpenArchive(const char* Name) { return Twb_MrgFile::OpenOptional(Name); }

void DrawSlot(const TMovingSlot& Slot, int32_t X, int32_t Y) {
  if (BackBuffer && Slot.Picture) BackBuffer->Draw(X, Y, *Slot.Picture, true);
}

// The battle view offset the fog is placed and drawn by.
void BattleOffset(int32_t& X, int32_t& Y) {
  X = DZ_Fight ? DZ_Fight->FViewX : 0;
  Y = DZ_Fight ? DZ_Fight->FViewY : 0;
}

struct TArrowStart {
  int32_t X, Y, StepX, StepY;
  const char* Picture;
};
// Row k belongs to slot k for the volley's whole life: the constructor takes its start and
// picture, Paint its step. Starts are relative to the view corner; row 0 is at (183, 105) from it
// after three steps.
constexpr TArrowStart Arrows[8] = {
    {0, 0, 61, 35, "FlyEr"},     {800, 0, -58, 41, "FlyEr2"},   {0, 600, 67, -39, "FlyEr3"},
    {800, 600, -55, -46, "FlyEr4"}, {0, 200, 61, 35, "FlyEr"},   {800, 200, -58, 41, "FlyEr2"},
    {0, 400, 67, -39, "FlyEr3"}, {800, 400, -55, -46, "FlyEr4"},
};

constexpr const char* TrapPictures[10] = {"jiguan11", "jiguan1", "jiguan22", "jiguan2", "jiguan33",
                                          "jiguan3",  "jiguan44", "jiguan4", "jiguan55", "jiguan5"};

}  // namespace

// --- Fog -------------------------------------------------------------------------

Tpelk_MovingPic::Tpelk_MovingPic() : FTimer(std::make_unique<TvwTime>()) {
  // The archive is closed when the constructor returns; the slots keep only the pictures.
  const auto archive = OpenArchive("pic\\ItemNpc3.mrg");
  constexpr const char* Names[4] = {"BFog1", "BFog2", "SFog1", "SFog2"};
  int32_t ox, oy;
  BattleOffset(ox, oy);
  for (size_t k = 0; k < FSlots.size(); ++k) {
    FSlots[k].Picture = LoadKeyedPicture(archive.get(), Names[k]);
    FSlots[k].X = Random(1200) + ox - 200;
    FSlots[k].Y = Random(800) + oy - 200;
  }
}

Tpelk_MovingPic::~Tpelk_MovingPic() = default;

void Tpelk_MovingPic::Paint() {
  FTimer->Start();
  if (FTimer->HasElapsed(FogStepMs))
    for (TMovingSlot& s : FSlots) {
      s.X -= 5;
      s.Y -= 2;
    }
  // A bank gone past the left or top comes back at 700 or more across and 350 or more down,
  // upstream of its leftward and upward drift.
  for (TMovingSlot& s : FSlots)
    if (s.X < -400 || s.Y < -300) {
      s.X = Random(800) + SurfaceWidth - 100;
      s.Y = Random(400) + SurfaceHeight - 250;
    }
  int32_t ox, oy;
  BattleOffset(ox, oy);
  for (const TMovingSlot& s : FSlots) DrawSlot(s, s.X + ox, s.Y + oy);
}

// --- Arrows ----------------------------------------------------------------------

Tpelk_MovingArrow::Tpelk_MovingArrow() : FTimer(std::make_unique<TvwTime>()) {
  const auto archive = OpenArchive("pic\\ItemNpc5.mrg");
  const int32_t left = MapViewLeft(), top = MapViewTop();
  for (size_t k = 0; k < FSlots.size(); ++k) {
    FSlots[k].Picture = LoadKeyedPicture(archive.get(), Arrows[k].Picture);
    // The view corner is added once, here, so a view that scrolls later leaves the arrows on their
    // course over the map.
    FSlots[k].X = left + Arrows[k].X;
    FSlots[k].Y = top + Arrows[k].Y;
  }
}

Tpelk_MovingArrow::~Tpelk_MovingArrow() = default;

void Tpelk_MovingArrow::Paint() {
  FTimer->Start();
  if (FTimer->HasElapsed(ArrowStepMs))
    for (size_t k = 0; k < FSlots.size(); ++k) {
      FSlots[k].X += Arrows[k].StepX;
      FSlots[k].Y += Arrows[k].StepY;
    }
  // One arrow past the limit ends all eight. With the view corner at (0, 0) the last row is first:
  // after 11 steps its Y is 400 - 11 * 46 = -106, below -80.
  for (const TMovingSlot& s : FSlots)
    if (s.X < -100 || s.Y < -80) FAlive = 0;
  const int32_t left = MapViewLeft(), top = MapViewTop();
  for (const TMovingSlot& s : FSlots) DrawSlot(s, s.X - left, s.Y - top);
}

// --- Trap ------------------------------------------------------------------------

int32_t Tpelk_MovinGjiguan::FrameHeightOf(uint8_t Kind) { return Kind == 5 || Kind == 6 ? 46 : 50; }

// Keeps the character's number instead of a pointer, because the character may leave the map while
// the trap runs.
Tpelk_MovinGjiguan::Tpelk_MovinGjiguan(uint8_t Kind, int32_t X, int32_t Y, int32_t NpcId)
    : FKind(Kind), FX(X), FY(Y), FNpcId(NpcId) {
  const auto archive = OpenArchive("pic\\ItemNpc5.mrg");
  FPicture = Kind >= 1 && Kind <= 10 ? LoadKeyedPicture(archive.get(), TrapPictures[Kind - 1])
                                     : std::make_unique<Twb_Mem8bit>();
}

Tpelk_MovinGjiguan::~Tpelk_MovinGjiguan() = default;

void Tpelk_MovinGjiguan::Paint() {
  const uint32_t now = TickClock;
  // The unsigned difference stays right when the tick count wraps. FLastStep starts at 0, so with
  // the clock already past 560 the first paint moves straight to frame 1.
  if (now - FLastStep > TrapStepMs) {
    FLastStep = now;
    ++FFrame;
    if (FFrame >= TrapFrames) {
      // Holds the last frame, since this call still draws: frame 4 would lie below the four in the
      // strip.
      FFrame = TrapFrames - 1;
      FAlive = 0;
      // The trap character it was made for comes back, if it is still on
      // the map.
      Twb_NPC* npc = NPCManager && FNpcId != 0 ? NPCManager->FindByNumber(FNpcId) : nullptr;
      if (npc) npc->SetVisible(true);
    }
  }
  const int32_t h = FrameHeightOf(FKind);
  // Frames are stacked downwards: kind 5, frame 2 takes rows 92 to 138.
  FSourceRect = {0, FFrame * h, FrameWidth, (FFrame + 1) * h};
  if (BackBuffer && FPicture)
    BackBuffer->DrawRect(FX - MapViewLeft(), FY - MapViewTop(), *FPicture, FSourceRect, true);
}

// --- Who starts and ends them ------------------------------------------------------

void StartArrowVolley() {
  if (!MovingArrow) MovingArrow = std::make_unique<Tpelk_MovingArrow>();
}

void StartMechanismTrap(int32_t Kind, Twb_NPC& Npc) {
  // Replacing a running trap would lose the number by which its hidden character is shown again.
  if (MovinGjiguan || Kind < 1 || Kind > 10) return;
  // Where the character stands now, not the point it wanders around.
  MovinGjiguan = std::make_unique<Tpelk_MovinGjiguan>(uint8_t(Kind), Npc.FPosX, Npc.FPosY, Npc.FNumber);
  Npc.SetVisible(false);
}

void PaintMovingPictures() {
  if (MovingArrow) {
    MovingArrow->Paint();
    if (!MovingArrow->FAlive) MovingArrow.reset();
  }
  if (MovinGjiguan) {
    MovinGjiguan->Paint();
    if (!MovinGjiguan->FAlive) MovinGjiguan.reset();
  }
}
