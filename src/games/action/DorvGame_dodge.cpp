// Dodging (kind 3): seven throwers walk about a courtyard and throw missiles
// that fly down and to the right; the hero follows the mouse and must not be
// hit before the 60-second counter runs out.
#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/wb_tpu_chin.h"

namespace {

// The throwers' path points: throwers 0-2 walk between points 0-19, 3-5
// between 20-40, thrower 6 between 41-54.
constexpr int32_t DodgePathPoints[55][2] = {
    {316, 90},  {374, 66},  {429, 31},  {480, 1},   {503, -38}, {589, -68}, {481, -90}, {293, 27},  {455, -46},
    {187, 92},  {380, -53}, {350, -86}, {358, -2},  {291, -44}, {205, 47},  {163, 65},  {229, -19}, {171, 38},
    {217, 24},  {179, 143}, {285, 112}, {117, 68},  {61, 34},   {25, 65},   {99, 25},   {144, 24},  {120, 45},
    {100, 112}, {49, 1},    {133, 97},  {65, 64},   {26, 29},   {29, 156},  {72, 159},  {25, 122},  {102, 137},
    {191, 73},  {68, 95},   {148, 113}, {228, 105}, {-72, 360}, {49, 143},  {31, 171},  {77, 145},  {-30, 190},
    {-39, 188}, {38, 184},  {-65, 240}, {52, 170},  {29, 146},  {-72, 300}, {-54, 280}, {53, 117},  {78, 123},
    {127, 137}};

constexpr uint32_t DodgeWalkMs = 50, DodgeThrowMs = 60, DodgeHeroMs = 40, DodgeFallMs = 100, DodgeHoldMs = 2000,
                   DodgeResultMs = 3000, DodgeSecondMs = 1000;
constexpr int32_t DodgeThrowers = 7;

// A random path point of thrower I's group.
int32_t DodgePathPointOf(int32_t I) {
  // Numbers below the group's start are drawn again: Random(41) gives 0-40, and dropping those
  // under 20 leaves 20-40 with equal chances. The bounds must match the grouping of
  // DodgePathPoints.
  int32_t p = 0;
  if (I <= 2) return Random(20);
  if (I <= 5) {
    do p = Random(41);
    while (p < 20);
    return p;
  }
  do p = Random(55);
  while (p < 41);
  return p;
}

// A new target of thrower I from its group whose X and Y both differ from
// (NotX, NotY), and the walk towards it from where the thrower stands.
void DodgeAimThrower(TThrower& T, int32_t I, int32_t NotX, int32_t NotY) {
  int32_t p = 0;
  do p = DodgePathPointOf(I);
  while (DodgePathPoints[p][0] == NotX || DodgePathPoints[p][1] == NotY);
  T.TargetX = DodgePathPoints[p][0];
  T.TargetY = DodgePathPoints[p][1];
  // The 54 is half of the 108-pixel walk cell, so the line leads the middle of the picture to the
  // point. From (316, 90) to (480, 1) the direction is 480 - 316 - 54 = 110 and 1 - 90 - 54 =
  // -143.
  T.DirX = T.TargetX - T.X - 54;
  T.DirY = T.TargetY - T.Y - 54;
  // TEnemyFight::Step works out the place anew from this start and the time since WalkStart, so
  // rounding does not add up over the ticks. Start, direction and time must change together, or
  // the thrower would jump.
  T.StartX = T.X;
  T.StartY = T.Y;
  T.WalkStart = TickClock;
}

// The distance along a direction after Elapsed ms at speed factor Speed,
// before it is split over the axes.
double DodgeTravelled(uint32_t Elapsed, int32_t Speed) { return double(Elapsed) * Speed * 0.007; }

// A sprite at game-area (X, Y), cut to the game area.
void DodgeSprite(const std::unique_ptr<Twb_Mem8bit>& Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  DrawInGameArea(Sheet.get(), X + GameAreaLeft, Y + GameAreaTop, Cell);
}

int32_t DodgeCounter() { return EnemyFight ? EnemyFight->Counter : 0; }
bool HeroHit() { return FightPlayer && FightPlayer->Hit; }

}  // namespace

// --- The missiles ---------------------------------------------------------------------

TArrow::TArrow() {
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Sprites = LoadKeyedPicture(sheets.get(), "Dodge01");
  // Before the first throw the missiles lie unpainted beside their throwers, yet TPlayer::Paint
  // already tests the hero against them. The throwers must have their places before this runs.
  for (TThrower& t : ThrownObjects) {
    t.ShotX = t.X + 20;
    t.ShotY = t.Y + 15;
  }
  CreateTime = TickClock;
}

TArrow::~TArrow() = default;

void TArrow::Launch(TThrower& T) {
  // The flight is measured from LaunchX and LaunchY, so the thrower's further walk does not bend
  // it. Throwing starts the throw frames in TEnemyFight::Paint.
  T.ShotX = T.LaunchX = T.X + 20;
  T.ShotY = T.LaunchY = T.Y + 15;
  T.Throwing = true;
  T.ThrowTime = T.ShotStart = TickClock;
}

void TArrow::Step() {
  const int32_t counter = DodgeCounter();
  if (counter <= 0) return;
  // The first throw comes after 2000 ms or once the counter is down to 60, whichever is earlier.
  if (TickClock - CreateTime < DodgeHoldMs && counter > 60) return;
  if (!Started) {
    Started = true;
    for (TThrower& t : ThrownObjects) Launch(t);
  }
  for (TThrower& t : ThrownObjects) {
    if (t.ShotWaiting) {
      t.ShotWaiting = false;
      Launch(t);
      continue;
    }
    // The same distance goes on both axes, which gives a 45-degree path. Thrown from (336, 105), a
    // missile is out at distance 375, where X is 711. The next Step then launches it again.
    const int32_t d = TravelDistance(TickClock - t.ShotStart, Speed);
    t.ShotX = t.LaunchX + d;
    t.ShotY = t.LaunchY + d;
    if (t.ShotX > 710 || t.ShotY > 480) t.ShotWaiting = true;
  }
}

void TArrow::Paint() {
  if (!Started) return;
  for (const TThrower& t : ThrownObjects)
    if (!t.ShotWaiting) DodgeSprite(Sprites, t.ShotX, t.ShotY, MakeRect(295, 140, 383, 185));
}

// --- The throwers ---------------------------------------------------------------------

TEnemyFight::TEnemyFight() : Background(std::make_unique<Twb_PlainPic>()), DecodeBuffer(GameDecodeBufferSize) {
  LoadGameBackground("pic\\DorvGB.mrg", "Dodge", *Background, DecodeBuffer.data(), DecodeBuffer.size());
  Background->SetColorKeyed(true);
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Sprites = LoadKeyedPicture(sheets.get(), "Dodge01");
  NumberBoard = std::make_unique<TDorv_Number>();
  NumberBoard->Left = 86;
  NumberBoard->Top = 16;
  Randomize();
  ThrownObjects.resize(DodgeThrowers);
  for (int32_t i = 0; i < DodgeThrowers; ++i) {
    TThrower& t = ThrownObjects[size_t(i)];
    const int32_t start = DodgePathPointOf(i);
    t.X = DodgePathPoints[start][0];
    t.Y = DodgePathPoints[start][1];
    DodgeAimThrower(t, i, t.X, t.Y);
    t.ThrowCount = 0;
    t.Throwing = false;
  }
  WalkTime = CountTime = TickClock;
  // Created last, because TArrow's constructor reads the throwers' places.
  Shots = std::make_unique<TArrow>();
}

TEnemyFight::~TEnemyFight() { NumberBoard.reset(); }

void TEnemyFight::Step() {
  // EndTime keeps the hero's creation time until TPlayer::Paint renews it on a hit or a win. That
  // Paint has to run between the counter reaching 0 and the next Step, or the old time could end
  // the game at once with MiniGameWon not yet set.
  if ((Counter <= 0 || HeroHit()) && FightPlayer && TickClock - FightPlayer->EndTime > DodgeResultMs) {
    AskMiniGameEnd();
    return;
  }
  if (HeroHit()) return;
  for (size_t i = 0; i < ThrownObjects.size(); ++i) {
    TThrower& t = ThrownObjects[i];
    // Passing the point on one axis is enough. An axis with direction 0 takes no part, so a
    // thrower with both at 0 stands still.
    const bool reached = (t.DirX > 0 && t.X >= t.TargetX) || (t.DirX < 0 && t.TargetX >= t.X) ||
                         (t.DirY > 0 && t.Y >= t.TargetY) || (t.DirY < 0 && t.TargetY >= t.Y);
    if (reached) DodgeAimThrower(t, int32_t(i), t.TargetX, t.TargetY);
  }
  for (TThrower& t : ThrownObjects) {
    const double v = DodgeTravelled(TickClock - t.WalkStart, Speed);
    t.X = t.StartX + StepAlongAxis(t.DirX, t.DirY, v);
    t.Y = t.StartY + StepAlongAxis(t.DirY, t.DirX, v);
  }
  if (Shots) Shots->Step();
}

void TEnemyFight::DrawThrower(const TThrower& T, const TRect& Source) { DodgeSprite(Sprites, T.X, T.Y, Source); }

void TEnemyFight::Paint() {
  const uint32_t now = TickClock;
  if (BackBuffer && BackBuffer->Bits && Background && Background->Bits)
    BackBuffer->Draw(GameAreaLeft, GameAreaTop, *Background, false);
  if (Counter < 61 && NumberBoard) NumberBoard->Draw(Counter);
  if (now - WalkTime > DodgeWalkMs) {
    WalkFrame = WalkFrame >= 6 ? 1 : WalkFrame + 1;
    WalkTime = now;
  }
  const TRect walk = MakeRect(108 * (WalkFrame - 1), 0, 108 * WalkFrame, 108);
  if (HeroHit()) {
    // One sort by Y is enough, since Step moves no thrower after a hit. Lower ones are drawn later
    // and cover those behind; the stable sort keeps equal Y in index order.
    if (DrawOrder.empty()) {
      for (int32_t i = 0; i < int32_t(ThrownObjects.size()); ++i) DrawOrder.push_back(i);
      std::stable_sort(DrawOrder.begin(), DrawOrder.end(), [](int32_t A, int32_t B) {
        return ThrownObjects[size_t(A)].Y < ThrownObjects[size_t(B)].Y;
      });
    }
    for (const int32_t i : DrawOrder)
      if (size_t(i) < ThrownObjects.size()) DrawThrower(ThrownObjects[size_t(i)], walk);
  } else {
    for (TThrower& t : ThrownObjects) {
      // A throw takes four steps, more than 60 ms apart. ThrowCount 1, 2, 3 shows frames 1, 2, 2;
      // the fourth step puts count and frame back to 0 and ends the throw, so the walk picture
      // returns in the same Paint. The sound goes with all four.
      if (t.Throwing && now - t.ThrowTime > DodgeThrowMs) {
        ++t.ThrowCount;
        if (t.ThrowCount > 3) {
          t.ThrowCount = 0;
          t.Throwing = false;
        }
        t.ThrowFrame = uint8_t(t.ThrowCount < 3 ? t.ThrowCount : 2);
        t.ThrowTime = now;
        PlayGameSound("sg05");
      }
      if (!t.Throwing) {
        DrawThrower(t, walk);
      } else if (t.ThrowFrame > 0) {
        // Before its first throw frame a throwing thrower has no picture:
        // that frame's cell would lie left of the sheet.
        DrawThrower(t, MakeRect(144 * (t.ThrowFrame - 1), 108, 144 * t.ThrowFrame, 216));
      }
    }
  }
  // The counter falls in Paint, so ticks without drawing do not run it down. CountTime becomes now
  // instead of moving on by 1000, so a long pause costs one count.
  if (now - CountTime > DodgeSecondMs && Counter > 0 && !HeroHit()) {
    --Counter;
    CountTime = now;
  }
  if (!HeroHit() && Counter > 0 && Shots) Shots->Paint();
}

// --- The hero -------------------------------------------------------------------------

TPlayer::TPlayer() {
  std::unique_ptr<Twb_MrgFile> sheets = Twb_MrgFile::OpenOptional("pic\\DorvGame.mrg");
  Sprites = LoadKeyedPicture(sheets.get(), "Dodge02");
  // Somewhere below the diagonal the throwers keep above.
  do {
    // At X = 400 the line lies at 560 - 300 = 260, so Y may be 261 to 399. Below X = 216 no Y
    // fits, which is why the outer loop draws X again too.
    do X = Random(640);
    while (!(X > 0 && X < 670));
    do Y = Random(480);
    while (!(Y > 0 && Y < 400));
  } while (!(560 - (3 * X) / 4 < Y));
  PrevX = X;
  PrevY = Y;
  PaintTime = WalkTime = FallTime = EndTime = TickClock;
}

TPlayer::~TPlayer() = default;

void TPlayer::Step(int32_t MouseX, int32_t MouseY) {
  if (DodgeCounter() < 1 || Hit) return;
  const int32_t tx = std::clamp(MouseX, 135, 600);
  // The floor of 435 is applied after the diagonal and wins over it: tx = 400 allows Y from 270,
  // but at tx = 135 the diagonal gives 469 and ty becomes 435. std::clamp would not do, as its
  // lower bound may not exceed the upper.
  int32_t ty = std::max(MouseY, 570 - (3 * tx) / 4);
  ty = std::min(ty, 435);
  PrevX = X;
  PrevY = Y;
  // The way covers the time since the last Paint and is added to the present place. A second Step
  // before the next Paint would walk the same time again.
  const double v = DodgeTravelled(TickClock - PaintTime, Speed);
  DX = tx - PrevX - HalfW;
  DY = ty - PrevY - HalfH;
  X = PrevX + StepAlongAxis(DX, DY, v);
  Y = PrevY + StepAlongAxis(DY, DX, v);
  // Arrival. Some of the y tests measure with HalfW, as the game always did.
  if ((DX > 0 && tx < X + HalfW) || (DX < 0 && tx > X + HalfW)) {
    X = tx - HalfW;
    if ((DY > 0 && ty < Y + HalfH) || (DY < 0 && ty > Y + HalfW)) Y = ty - HalfH;
  }
  if (DX == 0) {
    if (DY < 0 && ty != Y + HalfW) --Y;
    if (DY > 0 && Y + HalfH - ty > 1) Y = ty - HalfH;
    if (DY < 0 && Y + HalfW < ty + 1) Y = ty - HalfH;
  }
}

void TPlayer::Paint() {
  const uint32_t now = TickClock;
  const int32_t counter = DodgeCounter();
  if (now - WalkTime > DodgeHeroMs) {
    WalkFrame = WalkFrame >= 6 ? 1 : uint16_t(WalkFrame + 1);
    WalkTime = now;
  }
  if (Hit) {
    if (now - FallTime > DodgeFallMs && FallFrame < 3) {
      ++FallFrame;
      FallTime = now;
    }
    if (FallFrame == 3 && Pending) {
      PlayGameSound("sg01");
      Pending = false;
    }
    if (FallFrame > 0) DodgeSprite(Sprites, X, Y, MakeRect(144 * (FallFrame - 1), 216, 144 * FallFrame, 360));
  } else {
    // The walk frames are not cut to the game area.
    if (Sprites && Sprites->Bits && BackBuffer && BackBuffer->Bits)
      BackBuffer->DrawRect(X + GameAreaLeft, Y + GameAreaTop, *Sprites, MakeRect(108 * (WalkFrame - 1), 0, 108 * WalkFrame, 108),
                           true);
    for (const TThrower& t : ThrownObjects) {
      // One point near the lower right corner of the 88 by 45 missile picture is tested against a
      // box inside the hero's cell. With the hero at (100, 200) a missile hits while ShotX is
      // 51-79 and ShotY 192-240.
      const int32_t px = t.ShotX + 86, py = t.ShotY + 44;
      if (px >= X + 37 && px < X + 66 && py >= Y + 36 && py < Y + 85) {
        Hit = true;
        MiniGameWon = 0;
        PlayGameSound("sg11");
        EndTime = now;
        break;
      }
    }
  }
  if (ChineseRenderer && BackBuffer && BackBuffer->Bits) {
    const char* text = Hit ? "Loser!" : counter <= 0 ? "Winner!" : nullptr;
    if (text) ChineseRenderer->DrawTextLargeToPic(364, 404, 0, 0xFFE0, 0xF800, 300, 20, text, *BackBuffer, true);
  }
  // The hit test has run before this, so a hit found in the same Paint rules out the win. Pending
  // lets the result be settled once.
  if (counter <= 0 && !Hit && Pending) {
    PlayGameSound("sg17");
    MiniGameWon = 1;
    Pending = false;
    EndTime = now;
  }
  if (EnemyFight) DrawBackgroundRim(EnemyFight->Background.get());
  PaintTime = now;
}
