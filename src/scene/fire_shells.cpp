// The shells of the map control's firework bursts.
#include <cmath>
#include <numbers>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "scene/fire_shells.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "ui/wb_menu_type.h"

namespace {

struct TShellType {
  const char* Picture;
  int32_t Width, Height;
};
// Entry 0 is filler in this table and in ShellKinds: Clamped turns 0 and anything above 5 into 1,
// so both are read at 1 to 5 only.
constexpr TShellType ShellTypes[6] = {
    {"", 0, 0}, {"fre012", 36, 35}, {"fre013", 20, 22}, {"fre015", 20, 20}, {"fre014", 20, 30}, {"fre011", 42, 41},
};

struct TShellKind {
  uint8_t SpreadMax, Mode, Gravity;
  int32_t Height;
  uint8_t Divisor;
  int16_t StepBonus, Lift;
};
constexpr TShellKind ShellKinds[6] = {
    {1, 0, 0, 0, 2, 0, 0},       {5, 0, 0, 400, 2, 1, 1},  {20, 1, 1, 300, 2, 1, 1},
    {20, 0, 1, 200, 2, 1, 1},    {1, 0, 1, 200, 2, 15, 1}, {1, 0, 0, 400, 2, 5, 5},
};

constexpr uint32_t ShellStepMs = 30;
constexpr int32_t LastFrame = 15;

uint8_t Clamped(uint8_t Value) { return Value >= 1 && Value <= 5 ? Value : 1; }

}  // namespace

TDorv_Fire::TDorv_Fire(uint8_t Type, uint8_t Kind, int32_t X, int32_t Y) : FType(Clamped(Type)), FKind(Clamped(Kind)) {
  FPicture = CachePicDB ? CachePicDB->GetPicture(ShellTypes[FType].Picture) : -1;
  FX0 = X + Random(2);
  FY0 = Y + Random(10);
  FZ0 = Random(10);
  FAngle = uint16_t(Random(360));
  const TShellKind& k = ShellKinds[FKind];
  FSpreadMax = k.SpreadMax;
  FMode = k.Mode;
  FGravity = k.Gravity;
  FHeight = k.Height;
  FDivisor = k.Divisor;
  FStepBonus = k.StepBonus;
  FLift = k.Lift;
  FStep = Random(FSpreadMax);
}

void TDorv_Fire::Tick(int32_t Age) {
  if (TickClock - FLastTick <= ShellStepMs) return;
  PickFrame(Age);
  Move();
  UpdateFrameRect();
  FLastTick = TickClock;
}

void TDorv_Fire::PickFrame(int32_t Age) {
  FFrame = uint8_t(Random(LastFrame));
  // Above age 90 the last frame always shows; shortly before, it depends on the draw: at age 80 a
  // draw of 11 or more is needed.
  if (Age + Random(17) > 90) FFrame = LastFrame;
}

void TDorv_Fire::UpdateFrameRect() {
  const TShellType& t = ShellTypes[FType];
  // The frames lie side by side in the strip: frame 3 of type 1 spans 108 to 144.
  FSrcRect = {FFrame * t.Width, 0, (FFrame + 1) * t.Width, t.Height};
}

void TDorv_Fire::Bounce() {
  FY0 = FY;
  FX0 = FX;
  FT = 0;
  FAngle = uint16_t(Random(360));
  // Integer halving brings the step to 0 after a few landings (4, 2, 1, 0), and Move then leaves
  // the shell at rest.
  FStep /= 2;
  FLift = int16_t(FLift / 2);
}

void TDorv_Fire::Move() {
  // Besides keeping a resting shell still, this guards the divisions by FStep below.
  if (FStep == 0) return;
  FT += FStep;
  const double radians = FAngle * std::numbers::pi / 180.0;
  FX = FX0 + int32_t(std::trunc(std::cos(radians) * FT));
  FZ = FZ0 + int32_t(std::trunc(std::sin(radians) * FT));
  const double q = double(FZ - FZ0) / FDivisor;
  const double k = double(FLift) / FStep + 1;
  // The divisor is negative, so subtracting g pushes the shell down the screen: with step 5, FT 10
  // and gravity 1, 100 / -50 gives -2 and adds 2 to FY. At FT 12 mode 1 gets -2 where mode 0 gets
  // -2.88.
  const int64_t pull = int64_t(FT) * FT * FGravity, against = -2 * int64_t(FStep) * FStep;
  // Motion mode 1 divides the gravity term as integers, mode 0 as reals.
  const double g = FMode == 1 ? double(pull / against) : double(pull) / double(against);
  FY = int32_t(std::trunc(FY0 - FT * k - g + q));
  if (FMode == 0) {
    FAngle = uint16_t(FAngle + 5);
    const int32_t ground = int32_t(std::trunc(FY0 + q));
    if (FY <= ground) return;
    FY = ground;
    Bounce();
    return;
  }
  // In mode 1 the first landing lies FHeight pixels below the launch line, 300 for kind 2;
  // clearing FRising puts the later ones on the line itself.
  if (FRising == 1) {
    const int32_t burst = int32_t(std::trunc(FY0 + q + FHeight));
    if (FY < burst) return;
    FY = burst;
    Bounce();
    FRising = 0;
    return;
  }
  const int32_t ground = int32_t(std::trunc(FY0 + q));
  if (FY <= ground) return;
  FY = ground;
  Bounce();
}

void TDorv_Fire::Draw(int32_t ViewLeft, int32_t ViewTop) const {
  if (CachePicDB && BackSurface && FPicture >= 0)
    CachePicDB->DrawRect(FPicture, *BackSurface, FX - ViewLeft, FY - ViewTop, FSrcRect, true);
}
