/*
 * Moves an animated sprite around a shark screen, clips it at the area's edges and draws it.
 * SetLayout, Launch or Place fix the size, position and goal; Tick then advances the frame and
 * hands the owner's area to one motion method. That method moves FPosX, FPosY and the goal, and
 * derives from them the drawing corner and the source rectangle, which Draw reads later. Time
 * comes from TickClock and the mouse from MenuHandler, while the pixels go to BackBuffer.
 */
#include "games/luck/Gorp_GameUnit.h"

#include <cmath>

#include "engine/rounding.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

bool PointIn(int32_t X, int32_t Y, const TRect& R) {
  // Right and Bottom are outside, so with an area of 97 to 703 an X of 703 is already out.
  return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

// The position moved by Step, held to the int32 range (a goal far away
// never wraps a position round).
int32_t Moved(int32_t Position, int64_t Step) { return ClampToInt32(int64_t(Position) + Step); }

// Works in 64 bits, so the difference of two int32 positions can be negated without overflow.
int64_t Magnitude(int64_t V) { return V < 0 ? -V : V; }

}  // namespace

std::string SharkPictureName(int32_t Colour) {
  static constexpr const char* Names[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  return Colour >= 1 && Colour <= 4 ? Names[Colour - 1] : "";
}

// On false Area is left as it was, so callers test the result before reading it.
bool TGorp_GameUnit::AreaOf(TGorp_UnitOwner Owner, TRect& Area) {
  switch (Owner) {
    case TGorp_UnitOwner::Training: Area = MakeRect(85, 0, 715, 470); return true;
    case TGorp_UnitOwner::Catching:
    case TGorp_UnitOwner::Race: Area = MakeRect(97, 12, 703, 458); return true;
    default: return false;
  }
}

TGorp_GameUnit::TGorp_GameUnit(const std::string& PictureName, TGorp_UnitOwner Owner, uint8_t FrameCount)
    : FOwner(Owner), FFrameCount(FrameCount) {
  // An empty name leaves FPicture null, which Draw skips.
  if (!PictureName.empty()) FPicture = LoadMem8bitPicture(SharkGameArchive, PictureName);
  FFrameTime = TickClock;
}

TGorp_GameUnit::~TGorp_GameUnit() = default;

// X and Y are the top left corner, while the position becomes the centre: 268, 243 with width 123
// and height 50 gives 329, 268. The goal starts on the position, so a follower rests until its
// goal is changed. Height comes before Width here.
void TGorp_GameUnit::SetLayout(int32_t X, int32_t Y, uint8_t Kind, int32_t Speed, int32_t Height, int32_t Width) {
  FX = X;
  FY = Y;
  FWidth = Width;
  FHeight = Height;
  FSrcRect = MakeRect(0, 0, Width, Height);
  FPosX = X + Width / 2;
  FPosY = Y + Height / 2;
  FGoalX = FPosX;
  FGoalY = FPosY;
  FSpeed = Speed;
  FKind = Kind;
  // Borrowed from FPicture, so it must be renewed whenever FPicture is replaced, as Place does.
  if (Kind == ukScroll) FPicture2 = FPicture.get();
  FVisible = 1;
}

void TGorp_GameUnit::Launch(int32_t X, int32_t Y, int32_t Speed) {
  FX = X;
  FY = Y;
  FPosX = X;
  FPosY = Y;
  TRect a;
  if (FOwner == TGorp_UnitOwner::Training && AreaOf(FOwner, a)) {
    // The goal starts one width short of the right edge, so Pass wraps it to the left edge just
    // when the whole sprite has slid in.
    FGoalX = a.Right - FWidth;
  } else if (FOwner == TGorp_UnitOwner::Race) {
    FPosX = X + FWidth / 2;
    // With the goal on the same row, a racer's steps are purely horizontal.
    FGoalY = FPosY;
  }
  FSpeed = Speed;
  FVisible = 1;
  FStopped = 0;
}

void TGorp_GameUnit::Place(int32_t X, int32_t Y, const std::string& PictureName, int32_t Speed, int32_t Height,
                           int32_t Width) {
  FX = X;
  FY = Y;
  FWidth = Width;
  FHeight = Height;
  FPosX = X;
  FPosY = Y;
  TRect a;
  if (AreaOf(FOwner, a)) {
    if (FOwner == TGorp_UnitOwner::Catching)
      FGoalY = a.Bottom - Height;
    else
      FGoalX = a.Right - Width;
  }
  // Noted before FPicture is replaced, because the assignment frees the picture FPicture2 points
  // to.
  const bool second = FPicture2 == FPicture.get() && FPicture2;
  FPicture = PictureName.empty() ? nullptr : LoadMem8bitPicture(SharkGameArchive, PictureName);
  if (second) FPicture2 = FPicture.get();
  FSpeed = Speed;
  FVisible = 1;
  FSrcRect = MakeRect(0, 0, Width, Height);
  FStopped = 0;
}

void TGorp_GameUnit::Tick() {
  // Tested before the frame advances; otherwise the modulo below would take the last frame back to
  // 0.
  if (FKind == ukOnce && FFrameCount > 0 && FFrame == FFrameCount - 1) return;
  const uint32_t now = TickClock;
  // The unsigned difference stays right when the clock wraps. A late tick still advances a single
  // frame.
  if (now - FFrameTime > FFrameInterval && FFrameCount > 0) {
    FFrame = uint8_t((FFrame + 1) % FFrameCount);
    FFrameTime = now;
  }
  // Stands after the frame code, as does the stop test, so a waiting or stopped unit goes on
  // animating.
  if ((FKind == ukSwim || FKind == ukJump) && now - FStepTime < StepMs) return;
  if (FStopped) return;
  TRect a;
  if (!AreaOf(FOwner, a)) return;
  const bool training = FOwner == TGorp_UnitOwner::Training, catching = FOwner == TGorp_UnitOwner::Catching,
             race = FOwner == TGorp_UnitOwner::Race;
  switch (FKind) {
    case ukScroll: if (training || race) Scroll(a); break;
    case ukPass: if (training || race) Pass(a); break;
    case ukFollow: if (training || catching) Follow(a); break;
    case ukFall: if (training || catching) Fall(a); break;
    case ukFollowX: if (catching) FollowX(a); break;
    case ukSwim: if (race) Swim(a); break;
    case ukJump: if (race) Jump(a); break;
    default: break;
  }
}

// FPosX and FGoalX are the leading edges of two copies. With width 630, area 97 to 703 and both
// edges at 406, the first copy shows columns 309 to 630 at x 85 and the second columns 0 to 297 at
// 406. Past 715 the goal restarts at 85, while FPosX runs on.
void TGorp_GameUnit::Scroll(const TRect& A) {
  FPosX = Moved(FPosX, FSpeed);
  FGoalX = Moved(FGoalX, FSpeed);
  const int32_t w = FWidth, h = FHeight;
  if (FGoalX > A.Right + 12) FGoalX = A.Left - 12;
  if (FGoalX < FPosX) {
    FX = FGoalX;
    FSrcRect = FPosX > A.Right + 12 ? MakeRect(0, 0, A.Right - FGoalX, h) : MakeRect(0, 0, w, h);
  } else {
    FX = A.Left - 12;
    FSrcRect = MakeRect(ClampToInt32(int64_t(w) - (int64_t(FPosX) - FX)), 0, w, h);
  }
  // Fills the gap left of the first copy with the picture's last columns: at FX 103, columns 624
  // to 630 go to x 97.
  if (FX > A.Left - 12) {
    FX2 = A.Left;
    FSrcRect2 = MakeRect(w - FX + A.Left, 0, w, h);
  } else if (FX == A.Left - 12) {
    FX2 = FGoalX;
    FSrcRect2 = MakeRect(0, 0, A.Right - FX2, h);
  }
}

// FPosX is the leading edge; FGoalX becomes the drawn left edge once it has wrapped. With width 28
// and area 85 to 715, a leading edge at 89 shows columns 24 to 28 at x 85, and beyond 743 the unit
// is hidden.
void TGorp_GameUnit::Pass(const TRect& A) {
  FPosX = Moved(FPosX, FSpeed);
  FGoalX = Moved(FGoalX, FSpeed);
  const int32_t w = FWidth, h = FHeight;
  if (int64_t(FPosX) > int64_t(A.Right) + w) FVisible = 0;
  if (FGoalX > A.Right) FGoalX = A.Left;
  if (FGoalX < FPosX) {
    FX = FGoalX;
    FSrcRect = FPosX > A.Right ? MakeRect(0, 0, A.Right - FGoalX, h) : MakeRect(0, 0, w, h);
  } else {
    FX = A.Left;
    FSrcRect = MakeRect(ClampToInt32(int64_t(w) - (int64_t(FPosX) - A.Left)), 0, w, h);
  }
}

bool TGorp_GameUnit::StepToward(double Numerator, int64_t& Sx, int64_t& Sy) const {
  const int64_t dx = int64_t(FGoalX) - FPosX, dy = int64_t(FGoalY) - FPosY;
  // Also keeps the division below from a zero distance.
  if (dx == 0 && dy == 0) return false;
  const double distance = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
  // The distance cancels out, so the step's length is Numerator / 2000 however far the goal is.
  // Speed 600 gives 9000 / 2000 = 4.5, truncated to 4 along one axis.
  const float f = float(Numerator / (distance * 2000.0));
  Sx = SaturatingTrunc(double(dx) * double(f));
  Sy = SaturatingTrunc(double(dy) * double(f));
  return true;
}

void TGorp_GameUnit::Follow(const TRect& A) {
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1, my = MenuHandler ? MenuHandler->FMouseY : -1;
  // The window runs from 5 px left of the centre to 4 px right of it. Without a MenuHandler this
  // stop is skipped.
  if (MenuHandler && mx >= int64_t(FPosX) - 5 && mx < int64_t(FPosX) + 5 && my >= FY && my < int64_t(FY) + FHeight) {
    FGoalX = FPosX;
    FGoalY = FPosY;
    return;
  }
  int64_t sx = 0, sy = 0;
  if (!StepToward(15.0 * FSpeed, sx, sy)) return;
  const int32_t w2 = FWidth / 2, h2 = FHeight / 2;
  FPosX = Moved(FPosX, sx);
  FPosY = Moved(FPosY, sy);
  if (FPosX < A.Left + w2) FPosX = A.Left + w2;
  if (FPosX > A.Right - w2) FPosX = A.Right - w2;
  if (FPosY < A.Top + h2 + 45) FPosY = A.Top + h2 + 45;
  if (FPosY > A.Bottom - h2 - 70) FPosY = A.Bottom - h2 - 70;
  FX = FPosX - w2;
  FY = FPosY - h2;
}

void TGorp_GameUnit::Fall(const TRect& A) {
  // A resting item keeps the rectangle it has; at the top edge the code below would clip it to
  // nothing.
  if (FSpeed == 0) return;
  FPosY = Moved(FPosY, FSpeed);
  FGoalY = Moved(FGoalY, FSpeed);
  const int32_t w = FWidth, h = FHeight;
  if (int64_t(FPosY) > int64_t(A.Bottom) + h) FVisible = 0;
  if (FGoalY > A.Bottom) FGoalY = A.Top;
  if (FGoalY < FPosY) {
    FY = FGoalY;
    FSrcRect = FPosY > A.Bottom ? MakeRect(0, 0, w, A.Bottom - FGoalY) : MakeRect(0, 0, w, h);
  } else {
    FY = A.Top;
    FSrcRect = MakeRect(0, ClampToInt32(int64_t(h) - (int64_t(FPosY) - A.Top)), w, h);
  }
}

void TGorp_GameUnit::FollowX(const TRect& A) {
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0;
  if (Magnitude(int64_t(mx) - FPosX) < 5) {
    FGoalX = FPosX;
    FGoalY = FPosY;
    return;
  }
  int64_t sx = 0, sy = 0;
  if (!StepToward(15.0 * FSpeed, sx, sy)) return;
  const int32_t w2 = FWidth / 2, h2 = FHeight / 2;
  FPosX = Moved(FPosX, sx);
  FPosY = Moved(FPosY, sy);
  if (FPosX < A.Left + w2) FPosX = A.Left + w2;
  if (FPosX > A.Right - w2) FPosX = A.Right - w2;
  if (FPosY < A.Top + h2) FPosY = A.Top + h2;
  if (FPosY > A.Bottom - 12 - h2) FPosY = A.Bottom - 12 - h2;
  FX = FPosX - w2;
  FY = FPosY - h2;
}

void TGorp_GameUnit::Swim(const TRect& A) {
  // Stamped before the goal test, so a racer at its goal also waits 30 ms between looks.
  FStepTime = TickClock;
  const int64_t dx = int64_t(FGoalX) - FPosX, dy = int64_t(FGoalY) - FPosY;
  int64_t sx = 0, sy = 0;
  if (!StepToward(double(FSpeedFactor) * FSpeedScale, sx, sy)) return;
  // Keeps a huge step from passing the goal. The one-pixel minimum follows it and takes its sign
  // from dx, so an axis already at its goal stays put.
  if (Magnitude(sx) > Magnitude(dx)) sx = dx;
  if (FSpeedFactor >= 10000 && sx == 0) sx = (dx > 0) - (dx < 0);
  if (Magnitude(sy) > Magnitude(dy)) sy = dy;
  FPosX = Moved(FPosX, sx);
  FPosY = Moved(FPosY, sy);
  const int32_t w = FWidth, h = FHeight, w2 = w / 2;
  FSrcRect = MakeRect(0, 0, w, h);
  if (FPosX >= A.Right - w2 && FPosX < A.Right + w2) {
    // At FPosX 660 with width 123 and Right 703, 7 columns are cut and the drawing ends at 715.
    FSrcRect.Right = ClampToInt32(int64_t(w) - (int64_t(FPosX) + w2 - A.Right - 11));
    if (FSrcRect.Right > w) FSrcRect.Right = w;
  }
  FX = Moved(FPosX, -w2);
  FY = Moved(FPosY, -(h / 2));
  if (int64_t(FPosX) < int64_t(A.Left) + w2 + 12) {
    FX = A.Left;
    // At FPosX 120 with Left 97, the columns from 38 on are drawn at x 97.
    FSrcRect = MakeRect(ClampToInt32(int64_t(w2) - (int64_t(FPosX) - A.Left)), 0, w, h);
    if (FSrcRect.Left < 0) FSrcRect.Left = 0;
  }
  FVisible = PointIn(FX, FY, A) ? 1 : 0;
}

void TGorp_GameUnit::Jump(const TRect& A) {
  FStepTime = TickClock;
  // FPosY and FY are not touched, so a jump keeps its row.
  FPosX = FGoalX;
  const int32_t w = FWidth, h = FHeight, w2 = w / 2;
  FSrcRect = MakeRect(0, 0, w, h);
  FX = Moved(FPosX, -w2);
  if (int64_t(FPosX) < int64_t(A.Left) + w2) {
    FX = A.Left;
    FSrcRect = MakeRect(ClampToInt32(int64_t(w2) - (int64_t(FPosX) - A.Left)), 0, w, h);
  }
  FVisible = PointIn(FX, FY, A) ? 1 : 0;
}

void TGorp_GameUnit::Paint() {
  if (FVisible) Draw();
}

void TGorp_GameUnit::Draw() {
  if (FOwner == TGorp_UnitOwner::None || !BackBuffer || !BackBuffer->Bits) return;
  // The source rectangles are relative to one frame; this moves them along the strip, to column
  // 369 for frame 3 of width 123.
  const int64_t shift = int64_t(FFrame) * FWidth;
  // A rectangle emptied or turned over at an edge (a racer far past the
  // left edge) draws nothing rather than a part of another frame.
  const auto draw = [&](const Twb_Mem8bit* Picture, int32_t X, const TRect& Part) {
    if (!Picture || !Picture->Bits || Part.Right <= Part.Left || Part.Bottom <= Part.Top) return;
    const TRect source = MakeRect(ClampToInt32(Part.Left + shift), Part.Top, ClampToInt32(Part.Right + shift), Part.Bottom);
    BackBuffer->DrawRect(X, FY, *Picture, source, true);
  };
  draw(FPicture.get(), FX, FSrcRect);
  if (FPicture2) draw(FPicture2, FX2, FSrcRect2);
}
