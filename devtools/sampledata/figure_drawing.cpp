#include "figure_drawing.h"

#include <algorithm>
#include <cmath>

namespace sample_figures {

uint16_t Rgb(int R, int G, int B) {
  R = std::clamp(R, 0, 255), G = std::clamp(G, 0, 255), B = std::clamp(B, 0, 255);
  return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
}

namespace {

constexpr double Pi = 3.14159265358979;

// Palette indexes of a body entry.
constexpr uint8_t Clear = 0, Skin = 1, HairC = 2, Eye = 3, Line = 4, Under = 5, Shade = 6, Coat = 7, Mane = 8,
                  Saddle = 9;
// Palette indexes of a clothes layer (the role palette colours them).
constexpr uint8_t Cloth = 1, ClothDark = 2, Trim = 3, ClothLine = 4;

// The working canvas: the ground point stands at (GroundX, GroundY).
constexpr int32_t CanvasW = 112, CanvasH = 120, GroundX = 56, GroundY = 108;

struct Canvas {
  std::vector<uint8_t> P = std::vector<uint8_t>(size_t(CanvasW) * CanvasH, 0);
  int32_t L = CanvasW, T = CanvasH, R = 0, B = 0;  // the drawn box
  void Set(int32_t X, int32_t Y, uint8_t C) {
    if (X < 1 || X >= CanvasW - 1 || Y < 1 || Y >= CanvasH - 1) return;
    P[size_t(Y) * CanvasW + X] = C;
    L = std::min(L, X), T = std::min(T, Y), R = std::max(R, X + 1), B = std::max(B, Y + 1);
  }
  uint8_t At(int32_t X, int32_t Y) const {
    return X < 0 || X >= CanvasW || Y < 0 || Y >= CanvasH ? 0 : P[size_t(Y) * CanvasW + X];
  }
  void Ellipse(double Cx, double Cy, double Rx, double Ry, uint8_t C) {
    for (int32_t y = int32_t(Cy - Ry) - 1; y <= int32_t(Cy + Ry) + 1; ++y)
      for (int32_t x = int32_t(Cx - Rx) - 1; x <= int32_t(Cx + Rx) + 1; ++x) {
        const double dx = (x + 0.5 - Cx) / Rx, dy = (y + 0.5 - Cy) / Ry;
        if (dx * dx + dy * dy <= 1) Set(x, y, C);
      }
  }
  // A limb: every pixel within Radius of the segment.
  void Capsule(double X0, double Y0, double X1, double Y1, double Radius, uint8_t C) {
    const double vx = X1 - X0, vy = Y1 - Y0, len2 = std::max(vx * vx + vy * vy, 1e-9);
    for (int32_t y = int32_t(std::min(Y0, Y1) - Radius) - 1; y <= int32_t(std::max(Y0, Y1) + Radius) + 1; ++y)
      for (int32_t x = int32_t(std::min(X0, X1) - Radius) - 1; x <= int32_t(std::max(X0, X1) + Radius) + 1;
           ++x) {
        const double px = x + 0.5 - X0, py = y + 0.5 - Y0;
        const double t = std::clamp((px * vx + py * vy) / len2, 0.0, 1.0);
        const double dx = px - t * vx, dy = py - t * vy;
        if (dx * dx + dy * dy <= Radius * Radius) Set(x, y, C);
      }
  }
  // A trapezoid from a top edge (Y0, half width W0) to a bottom edge.
  void Trapezoid(double Cx0, double Y0, double W0, double Cx1, double Y1, double W1, uint8_t C) {
    for (int32_t y = int32_t(Y0); y < int32_t(Y1); ++y) {
      const double t = (y + 0.5 - Y0) / std::max(Y1 - Y0, 1.0);
      const double cx = Cx0 + (Cx1 - Cx0) * t, w = W0 + (W1 - W0) * t;
      for (int32_t x = int32_t(std::floor(cx - w)); x < int32_t(std::ceil(cx + w)); ++x) Set(x, y, C);
    }
  }
};

// The outline: every clear pixel beside a drawn one.
void AddOutline(Canvas& C, uint8_t Colour) {
  const int32_t l = std::max(C.L - 1, 1), t = std::max(C.T - 1, 1);
  const int32_t r = std::min(C.R + 1, CanvasW - 1), b = std::min(C.B + 1, CanvasH - 1);
  std::vector<size_t> edge;
  for (int32_t y = t; y < b; ++y)
    for (int32_t x = l; x < r; ++x)
      if (C.At(x, y) == Clear && (C.At(x - 1, y) || C.At(x + 1, y) || C.At(x, y - 1) || C.At(x, y + 1)))
        edge.push_back(size_t(y) * CanvasW + x);
  for (size_t i : edge) C.Set(int32_t(i % CanvasW), int32_t(i / CanvasW), Colour);
}

// The whole figure turned by Angle round its ground point (positive leans
// to the right of the picture).
Canvas Rotated(const Canvas& In, double Angle) {
  if (std::fabs(Angle) < 1e-6) return In;
  Canvas out;
  const double c = std::cos(Angle), s = std::sin(Angle);
  for (int32_t y = 1; y < CanvasH - 1; ++y)
    for (int32_t x = 1; x < CanvasW - 1; ++x) {
      const double dx = x + 0.5 - GroundX, dy = y + 0.5 - GroundY;
      const int32_t sx = int32_t(std::floor(GroundX + c * dx + s * dy));
      const int32_t sy = int32_t(std::floor(GroundY - s * dx + c * dy));
      if (const uint8_t v = In.At(sx, sy)) out.Set(x, y, v);
    }
  return out;
}

// The frame of the drawn box, placed so that the ground point falls on the
// drawing point: DrawY is how far above the drawing point the reader puts
// the frame's anchor row (56 for the man figures, 52 for creatures).
CpFrameFixture Cropped(const Canvas& C, int32_t DrawY) {
  CpFrameFixture f;
  if (C.R <= C.L) {
    f.Width = 1, f.Height = 1, f.Pixels = {0};
    return f;
  }
  f.Width = uint16_t(C.R - C.L), f.Height = uint16_t(C.B - C.T);
  f.OffsetX = int16_t(C.L - GroundX), f.OffsetY = int16_t(C.T - GroundY + DrawY);
  f.Pixels.reserve(size_t(f.Width) * f.Height);
  for (int32_t y = C.T; y < C.B; ++y)
    for (int32_t x = C.L; x < C.R; ++x) f.Pixels.push_back(C.At(x, y));
  return f;
}

// Where a direction looks: its sideways part (-1 left .. 1 right) and its
// depth (1 towards the viewer, -1 away; direction 4 faces the viewer).
double Sideways(int32_t Direction) { return std::sin(Direction * Pi / 4 - Pi); }
double Depth(int32_t Direction) { return -std::cos(Direction * Pi / 4); }

}  // namespace

FigurePose PoseOf(int32_t Action, int32_t F, int32_t N) {
  FigurePose p;
  const double cycle = std::sin(2 * Pi * F / N), once = std::sin(Pi * F / std::max(N - 1, 1));
  switch (Action) {
    case 1:
      p.LegSwing = cycle, p.ArmSwing = -cycle, p.Bob = std::fabs(cycle) > 0.7 ? 1 : 0;
      break;
    case 2:
      p.Spread = 1, p.Raise = 0.3 + 0.05 * cycle, p.Bob = F % 4 < 2 ? 1 : 0;
      break;
    case 3:
      p.Spread = 0.6, p.Reach = once, p.Tilt = 0.15 * once, p.LegSwing = 0.6 * once;
      break;
    case 4:
      p.Spread = 0.8, p.Raise = once, p.Tilt = 0.25 * once;
      break;
    case 5:
      p.Tilt = -0.35 * once, p.ArmSwing = 0.8 * once;
      break;
    case 6:
      p.Tilt = -std::min(1.0, 1.5 * F / std::max(N - 1, 1)) * Pi / 2, p.Raise = 0.3;
      break;
    case 8:
      p.Riding = true, p.HorseStep = cycle, p.Bob = std::fabs(cycle) > 0.5 ? 1 : 0;
      break;
    case 9:
      p.Riding = true, p.Bob = F % 8 < 4 ? 0 : 1;
      break;
    default:  // 7 standing: breathing
      p.ArmSwing = 0.08 * cycle, p.Bob = F % 8 < 4 ? 0 : 1;
      break;
  }
  return p;
}

namespace {

// A horse facing the direction, Scale times the size a rider's picture
// sits on; its back height comes back.
double DrawHorse(Canvas& C, int32_t Direction, double Step, double Scale = 1) {
  const double side = Sideways(Direction), depth = Depth(Direction), s = Scale;
  const double len = (8 + 14 * std::fabs(side)) * s, backY = GroundY - 30 * s;
  const double cx = GroundX;
  // Legs: the near pair and the far pair, swinging against each other.
  for (int32_t k = -1; k <= 1; k += 2) {
    const double hx = cx + k * len * 0.7, swing = k * Step * 4 * s * std::fabs(side);
    C.Capsule(hx - 2 * s, backY + 6 * s, hx - 2 * s + swing, GroundY - 1, 2 * s, Mane);
    C.Capsule(hx + 2 * s, backY + 6 * s, hx + 2 * s - swing, GroundY - 1, 2 * s, Coat);
  }
  C.Ellipse(cx, backY + 4 * s, len, 9 * s, Coat);
  // The tail behind, the neck and head towards the facing.
  const double hx = cx + side * (len + 4 * s), hy = backY + (-10 + (depth < 0 ? 6 : 0)) * s;
  C.Capsule(cx - side * len, backY, cx - side * (len + 5 * s), backY + 14 * s, 2.5 * s, Mane);
  if (depth < 0.9 || std::fabs(side) > 0.1) {
    C.Capsule(cx + side * len * 0.7, backY, hx, hy, 4 * s, Coat);
    C.Ellipse(hx + side * 3 * s, hy, (4 + 2 * std::fabs(side)) * s, 4 * s, Coat);
    C.Capsule(cx + side * len * 0.6, backY - 4 * s, hx, hy - 4 * s, 1.5 * s, Mane);
  } else {  // facing the viewer: the head in front of the chest
    C.Ellipse(cx, backY + 2 * s, 5 * s, 8 * s, Coat);
    C.Ellipse(cx, backY - 6 * s, 3 * s, 3 * s, Mane);
  }
  C.Ellipse(cx, backY - 1 * s, 7 * s, 4 * s, Saddle);
  return backY - 2 * s;
}

struct Geometry {
  double Cx, Ground, Side, Depth, Height, HeadR, NeckY, ShoulderY, HipY, TorsoW;
};

// Draws the figure's parts: the body (skin, hair, the plain under-clothes)
// or, for a clothes layer, the clothes alone.
void DrawPerson(Canvas& C, const FigureLook& L, int32_t Direction, const FigurePose& P, bool Clothes) {
  Geometry g{};
  g.Side = Sideways(Direction), g.Depth = Depth(Direction);
  g.Cx = GroundX;
  g.Height = L.Height;
  g.Ground = GroundY - P.Bob;
  double seat = 0;
  if (P.Riding) {
    // The riding looks bring their horse; the others sit on the mount the
    // client draws under them, its saddle where this one's is.
    seat = Clothes || !L.OwnHorse ? GroundY - 32 : DrawHorse(C, Direction, P.HorseStep);
    // The hips sit on the saddle: the figure as if standing with its legs in the horse.
    g.Ground = seat + L.Height * 0.47 - P.Bob;
  }
  g.HeadR = L.Height * 0.12;
  g.NeckY = g.Ground - L.Height + 2 * g.HeadR;
  g.ShoulderY = g.NeckY + 2;
  g.HipY = g.Ground - L.Height * 0.47;
  const double turn = std::fabs(g.Side);
  g.TorsoW = (L.Height * 0.12) * L.Build * (1 - 0.35 * turn);
  const double legR = std::max(2.0, L.Height * 0.035 * L.Build), armR = std::max(1.6, L.Height * 0.028 * L.Build);
  const uint8_t legColour = Clothes ? ClothDark : Under, torsoColour = Clothes ? Cloth : Skin;
  const uint8_t armColour = Clothes ? Cloth : Skin;

  // Legs: apart in front view, one before the other seen from the side.
  const double hipHalf = g.TorsoW * 0.5 * (1 - 0.6 * turn) + 0.5;
  for (int32_t k = -1; k <= 1; k += 2) {
    const double hx = g.Cx + k * hipHalf;
    double fx, fy;
    if (P.Riding) {
      fx = hx + k * 3 * (1 - turn) + g.Side * 5, fy = seat + L.Height * 0.3;
      if (!Clothes && turn > 0.3 && k * g.Side > 0) continue;  // the far leg hides behind the horse
    } else {
      const double swing = k * P.LegSwing;
      fx = hx + k * P.Spread * 4 * (1 - 0.5 * turn) + swing * 6 * g.Side;
      fy = g.Ground - 1 - std::max(0.0, swing) * 2 * (1 - turn);
    }
    C.Capsule(hx, g.HipY, fx, fy, legR, legColour);
    if (!Clothes) C.Ellipse(fx + g.Side * 1.5, fy, legR + 1, 1.5, Line);  // shoe
  }
  // Torso; women's clothes flare into a skirt.
  C.Trapezoid(g.Cx, g.ShoulderY, g.TorsoW, g.Cx, g.HipY + 2, g.TorsoW * 0.85, torsoColour);
  if (Clothes) {
    if (L.Robe && !P.Riding)
      C.Trapezoid(g.Cx, g.HipY, g.TorsoW * 0.95, g.Cx, g.HipY + L.Height * 0.38, g.TorsoW * 1.45, Cloth);
    else if (L.Female && !P.Riding)
      C.Trapezoid(g.Cx, g.HipY, g.TorsoW * 0.85, g.Cx, g.HipY + L.Height * 0.3, g.TorsoW * 1.3, Cloth);
    else
      C.Trapezoid(g.Cx, g.HipY, g.TorsoW * 0.85, g.Cx, g.HipY + L.Height * 0.12, g.TorsoW * 1.0, Cloth);
    C.Trapezoid(g.Cx, g.HipY - 2, g.TorsoW * 0.9, g.Cx, g.HipY + 1, g.TorsoW * 0.88, Trim);  // belt
    // The collar's edge towards the viewer.
    if (g.Depth > -0.3) C.Capsule(g.Cx - g.TorsoW * 0.5, g.ShoulderY, g.Cx + g.Side, g.ShoulderY + 6, 0.8, Trim);
  }
  // Arms: each hangs from its shoulder and swings, raises or thrusts.
  const double armLen = L.Height * 0.36;
  for (int32_t k = -1; k <= 1; k += 2) {
    const double sx = g.Cx + k * (g.TorsoW + armR * 0.5) * (1 - 0.5 * turn), sy = g.ShoulderY + armR;
    // The angle from hanging down, towards the arm's own side.
    double a = 0.12 + P.Raise * 2.6;
    double dx = std::sin(a) * k, dy = std::cos(a);
    const bool leading = g.Side * k > 0 || (turn < 0.3 && k > 0);
    if (P.Reach > 0 && leading) {
      const double r = P.Reach * Pi / 2;
      dx = std::sin(r) * (turn < 0.3 ? k : (g.Side > 0 ? 1 : -1)), dy = std::cos(r);
      if (turn < 0.3) dy += 0.3 * P.Reach * g.Depth;
    }
    dx += k * P.ArmSwing * 0.5 * g.Side * k;  // swings along the facing
    const double hx = sx + dx * armLen, hy = sy + dy * armLen;
    if (Clothes) {
      C.Capsule(sx, sy, sx + (hx - sx) * 0.75, sy + (hy - sy) * 0.75, armR + 0.5, armColour);  // sleeve
    } else {
      C.Capsule(sx, sy, hx, hy, armR, armColour);
      C.Ellipse(hx, hy, armR + 0.6, armR + 0.6, Shade);  // hand
    }
  }
  if (Clothes) return;
  // Head and hair; the face only when seen.
  const double hx = g.Cx + g.Side * 1.5, hy = g.NeckY - g.HeadR;
  C.Capsule(g.Cx, g.NeckY - 1, g.Cx, g.ShoulderY + 1, g.HeadR * 0.4, Skin);
  if (L.HairStyle == 1 && g.Depth >= 0)  // long hair falls behind the back
    C.Trapezoid(hx, hy, g.HeadR, hx - g.Side * 2, g.ShoulderY + L.Height * 0.12, g.HeadR * 1.1, HairC);
  C.Ellipse(hx, hy, g.HeadR, g.HeadR * 1.1, Skin);
  if (L.HairStyle != 4) {  // a shaven head shows its skin all round
    C.Ellipse(hx - g.Side * 1.5, hy - g.HeadR * 0.45, g.HeadR * 1.05, g.HeadR * 0.7, HairC);
    if (g.Depth < -0.3) C.Ellipse(hx, hy, g.HeadR * 1.02, g.HeadR * 1.08, HairC);  // the back of the head
  }
  switch (L.HairStyle) {
    case 0: C.Ellipse(hx - g.Side, hy - g.HeadR * 1.2, g.HeadR * 0.45, g.HeadR * 0.4, HairC); break;
    case 1:
      if (g.Depth < 0)
        C.Trapezoid(hx, hy, g.HeadR, hx, g.ShoulderY + L.Height * 0.14, g.HeadR * 1.15, HairC);
      break;
    case 3:
      C.Ellipse(hx - g.HeadR * 0.9, hy - g.HeadR * 0.9, g.HeadR * 0.4, g.HeadR * 0.4, HairC);
      C.Ellipse(hx + g.HeadR * 0.9, hy - g.HeadR * 0.9, g.HeadR * 0.4, g.HeadR * 0.4, HairC);
      break;
    case 4:  // the monk's marks on the crown
      if (g.Depth > -0.3)
        for (int32_t k = -1; k <= 1; ++k) C.Set(int32_t(hx + k * 2), int32_t(hy - g.HeadR * 0.7), Shade);
      break;
    case 5:  // a wide-brimmed hat in the outline's colour, a beard under the chin
      C.Ellipse(hx, hy - g.HeadR * 0.75, g.HeadR * 1.7, g.HeadR * 0.35, Line);
      C.Ellipse(hx, hy - g.HeadR * 1.1, g.HeadR * 0.75, g.HeadR * 0.55, Line);
      if (g.Depth > -0.3)
        C.Trapezoid(hx + g.Side * 2, hy + g.HeadR * 0.5, g.HeadR * 0.55, hx + g.Side * 3, hy + g.HeadR * 1.6,
                    g.HeadR * 0.15, HairC);
      break;
    default: break;
  }
  if (g.Depth > -0.3) {
    const double ex = hx + g.Side * g.HeadR * 0.45, ey = hy + g.HeadR * 0.1;
    if (turn < 0.8) C.Set(int32_t(ex - g.HeadR * 0.4), int32_t(ey), Eye);
    C.Set(int32_t(ex + g.HeadR * 0.4 * (turn < 0.8 ? 1 : g.Side)), int32_t(ey), Eye);
  }
}

Canvas PersonFrame(const FigureLook& Look, int32_t Direction, const FigurePose& P, bool Clothes) {
  Canvas c;
  DrawPerson(c, Look, Direction, P, Clothes);
  // The lean turns towards the facing seen sideways; straight at or away
  // from the viewer, a fall goes to the picture's right.
  const double side = Sideways(Direction);
  const double lean = std::fabs(side) > 0.3 ? (side > 0 ? 1 : -1) : (P.Tilt < 0 ? -0.6 : 0.3);
  c = Rotated(c, P.Tilt * lean);
  AddOutline(c, Clothes ? ClothLine : Line);
  return c;
}

std::vector<uint16_t> BodyPalette(const FigureLook& L) {
  const uint16_t skin = L.Skin;
  const int r = (skin >> 11) << 3, g = ((skin >> 5) & 63) << 2, b = (skin & 31) << 3;
  return {0,           skin,           L.Hair,           Rgb(20, 12, 12), L.Outline,
          L.Under,     Rgb(r * 7 / 8, g * 7 / 8, b * 7 / 8), Rgb(150, 96, 56), Rgb(64, 40, 24),
          Rgb(150, 30, 30)};
}

// A creature picture has one palette: the clothes take a free index after
// the body's.
std::vector<uint16_t> DressedPalette(const FigureLook& Look) {
  auto palette = BodyPalette(Look);
  palette.push_back(Look.Cloth ? Look.Cloth
                               : Rgb(((Look.Under >> 11) << 3) + 90, (((Look.Under >> 5) & 63) << 2) + 60,
                                     ((Look.Under & 31) << 3) + 40));
  return palette;
}
constexpr uint8_t DressedCloth = 10;  // the index DressedPalette gives the clothes

// The body with its clothes over it, in the indexes of DressedPalette.
Canvas DressedFrame(const FigureLook& Look, int32_t Direction, const FigurePose& P) {
  Canvas body = PersonFrame(Look, Direction, P, false);
  const Canvas clothes = PersonFrame(Look, Direction, P, true);
  for (int32_t y = clothes.T; y < clothes.B; ++y)
    for (int32_t x = clothes.L; x < clothes.R; ++x) {
      const uint8_t c = clothes.At(x, y);
      if (c == Cloth || c == Trim) body.Set(x, y, DressedCloth);
      else if (c == ClothDark) body.Set(x, y, Under);
    }
  return body;
}

}  // namespace

int32_t FigureFrames(int32_t Figure, int32_t Action) {
  if (Action == 1 || Action >= 7) return 8;
  return Figure == 1 || Figure == 2 || Figure == 128 ? 15 : 12;
}

FigureLook LookOfFigure(int32_t Figure) {
  FigureLook l;
  const bool female = Figure >= 128;
  const int32_t n = female ? (Figure >= 146 ? Figure - 146 + 8 : Figure - 128) : (Figure >= 20 ? Figure - 20 + 9 : Figure - 1);
  static const int Hair[8][3] = {{40, 28, 20}, {20, 18, 18},   {120, 72, 32}, {150, 150, 156},
                                 {90, 40, 24}, {200, 170, 90}, {60, 60, 90},  {130, 30, 30}};
  static const int Skins[5][3] = {{240, 196, 156}, {222, 170, 126}, {196, 142, 100}, {250, 214, 184}, {170, 120, 84}};
  static const int Lines[6][3] = {{40, 24, 16}, {16, 24, 64}, {64, 16, 16}, {16, 48, 24}, {48, 16, 64}, {8, 8, 8}};
  static const int Unders[5][3] = {{60, 60, 70}, {90, 70, 50}, {40, 50, 80}, {80, 40, 40}, {50, 70, 50}};
  const int* h = Hair[(n * 3 + (female ? 1 : 0)) % 8];
  const int* s = Skins[(n * 2 + 1) % 5];
  const int* o = Lines[n % 6];
  const int* u = Unders[(n + 2) % 5];
  l.Hair = Rgb(h[0], h[1], h[2]);
  l.Skin = Rgb(s[0], s[1], s[2]);
  l.Outline = Rgb(o[0], o[1], o[2]);
  l.Under = Rgb(u[0], u[1], u[2]);
  l.Female = female;
  // Men 56..64 high and broad or slim; women 52..60 and slimmer (no taller
  // than the frames the battle's cells were laid out for).
  l.Height = female ? 52 + (n * 3) % 9 : 56 + (n * 5) % 9;
  l.Build = female ? 0.8 + 0.05 * (n % 3) : 0.9 + 0.07 * (n % 4);
  l.HairStyle = female ? (n % 2 ? 3 : 1) : (n % 3 == 2 ? 2 : 0);
  l.OwnHorse = (Figure >= 20 && Figure <= 25) || (Figure >= 146 && Figure <= 151);
  return l;
}

std::string FigureBodyEntry(const FigureLook& Look, int32_t Action, int32_t Frames) {
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f)
      frames.push_back(Cropped(PersonFrame(Look, d, PoseOf(Action, f, Frames), false), 56));
  return BuildCpEntry(BodyPalette(Look), frames);
}

std::string FigureClothesEntry(const FigureLook& Look, int32_t Action, int32_t Frames) {
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f)
      frames.push_back(Cropped(PersonFrame(Look, d, PoseOf(Action, f, Frames), true), 56));
  return BuildCpEntry({}, frames);  // the role palette colours it
}

std::string FigureShadowEntry(bool Riding) {
  Canvas c;
  if (Riding)
    c.Ellipse(GroundX, GroundY - 2, 24, 6, 1);
  else
    c.Ellipse(GroundX, GroundY - 2, 14, 4.5, 1);
  const CpFrameFixture frame = Cropped(c, 56);
  return BuildCpEntry({0, Rgb(16, 16, 24)}, std::vector<CpFrameFixture>(8, frame));
}

RolePaletteFixture FigureClothesPalette(const std::string& Name, int32_t Seed) {
  // Six variants per record: the cloth, its shade, its trim, its outline.
  static const int Cloths[10][3] = {{64, 96, 176}, {176, 48, 40}, {56, 136, 64},  {200, 168, 64},  {120, 72, 152},
                                    {220, 220, 210}, {40, 140, 150}, {150, 90, 40}, {210, 110, 150}, {90, 90, 100}};
  RolePaletteFixture p{Name, {}};
  for (int v = 0; v < 6; ++v) {
    const int* c = Cloths[(Seed + v * 3) % 10];
    const int* t = Cloths[(Seed + v * 3 + 5) % 10];
    p.Colours[v] = {0, Rgb(c[0], c[1], c[2]), Rgb(c[0] * 2 / 3, c[1] * 2 / 3, c[2] * 2 / 3),
                    Rgb(t[0], t[1], t[2]), Rgb(c[0] / 4, c[1] / 4, c[2] / 4)};
  }
  return p;
}

std::string PersonCreatureEntry(const FigureLook& Look, int32_t Motion, int32_t Frames) {
  // The creature motions in the man actions: 1 walk, 2 stand (the battle
  // stance), 3 attack; 5 and 6 walk and stand again.
  const int32_t action = Motion == 1 || Motion == 5 ? 1 : Motion == 3 ? 3 : 7;
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f) frames.push_back(Cropped(DressedFrame(Look, d, PoseOf(action, f, Frames)), 52));
  const std::vector<uint16_t> palette = DressedPalette(Look);
  return BuildCpEntry(palette, frames);
}

FigureColours PersonColours(const FigureLook& Look, int32_t Direction, const FigurePose& Pose) {
  const Canvas c = DressedFrame(Look, Direction, Pose);
  const std::vector<uint16_t> palette = DressedPalette(Look);
  FigureColours out;
  out.Width = CanvasW, out.Height = CanvasH, out.GroundX = GroundX, out.GroundY = GroundY;
  out.Pixels.resize(c.P.size());
  for (size_t i = 0; i < c.P.size(); ++i)
    out.Pixels[i] = c.P[i] ? uint32_t(0x10000) | palette[c.P[i] < palette.size() ? c.P[i] : 0] : 0;
  return out;
}

namespace {

// The swing of a creature's motion at frame F of N: the legs' step, how far
// it springs up and forward (attacking) and the tail's sway.
struct CreatureStep {
  double Step = 0, Spring = 0, Sway = 0;
};

CreatureStep CreatureStepOf(int32_t Motion, int32_t F, int32_t N) {
  CreatureStep s;
  const double cycle = std::sin(2 * Pi * F / N), once = std::sin(Pi * F / std::max(N - 1, 1));
  s.Sway = std::sin(2 * Pi * F / N + 1);
  if (Motion == 1) s.Step = cycle;
  else if (Motion == 3) s.Spring = once, s.Step = 0.8 * once;
  else s.Step = 0, s.Sway *= 0.5;
  return s;
}

}  // namespace

std::string CatCreatureEntry(uint16_t Fur, uint16_t Stripes, int32_t Motion, int32_t Frames) {
  // Skin the fur, HairC the stripes, tail tip and ears' insides, Under the belly.
  const std::vector<uint16_t> palette = {0, Fur, Stripes, Rgb(230, 210, 60), Rgb(28, 20, 12), Rgb(236, 226, 204)};
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f) {
      const CreatureStep st = CreatureStepOf(Motion, f, Frames);
      const double side = Sideways(d), depth = Depth(d), turn = std::fabs(side);
      const double len = 5 + 11 * turn + 3 * st.Spring * turn;  // half the body's length
      const double cx = GroundX + side * 3 * st.Spring, bodyY = GroundY - 13 - 5 * st.Spring;
      Canvas c;
      const double hx = cx + side * (len + 3), hy = bodyY - 6 + (depth < -0.3 ? -2 : 0);
      auto head = [&] {
        c.Ellipse(hx, hy, 5.5, 4.8, Skin);
        for (int32_t k = -1; k <= 1; k += 2) {  // the pointed ears
          const double ex = hx + k * 3 * (1 - 0.5 * turn) - side;
          c.Trapezoid(ex, hy - 10, 0.4, ex, hy - 3, 2.4, Skin);
          c.Set(int32_t(ex), int32_t(hy - 6), HairC);
        }
        if (depth > -0.3) {
          const double ex = hx + side * 2;
          if (turn < 0.8) c.Set(int32_t(ex - 2), int32_t(hy), Eye);
          c.Set(int32_t(ex + (turn < 0.8 ? 2 : side * 2)), int32_t(hy), Eye);
          c.Set(int32_t(hx + side * 4), int32_t(hy + 2), Line);  // the nose
        }
      };
      if (depth < -0.3) head();  // walking away: the head behind the body
      // The tail curls up from the hind end, swaying.
      const double tx = cx - side * len, ty = bodyY - 2;
      const double tipX = tx - side * 6 + (1 - turn) * 5 * st.Sway, tipY = bodyY - 13 - 2 * st.Sway;
      c.Capsule(tx, ty, (tx + tipX) / 2 - side * 2, (ty + tipY) / 2 + 2, 1.8, Skin);
      c.Capsule((tx + tipX) / 2 - side * 2, (ty + tipY) / 2 + 2, tipX, tipY, 1.6, HairC);
      // Legs: the near and far pair, stepping against each other.
      for (int32_t k = -1; k <= 1; k += 2)
        for (int32_t pair = -1; pair <= 1; pair += 2) {
          const double lx = cx + k * len * 0.7 + pair * 2.5 * (1 - turn);
          const double swing = k * pair * st.Step * 4 * (0.3 + turn) + side * 4 * st.Spring * (k > 0 ? 1 : -0.5);
          c.Capsule(lx, bodyY + 2, lx + swing, GroundY - 1 - 3 * st.Spring * (k * side > 0 ? 1 : 0), 1.7,
                    pair < 0 ? HairC : Skin);
        }
      c.Ellipse(cx, bodyY, len + 2, 5.5, Skin);
      c.Ellipse(cx, bodyY + 3, len, 2.5, Under);
      for (int32_t k = -2; k <= 2; ++k)  // stripes over the back
        c.Capsule(cx + k * (len / 3), bodyY - 5, cx + k * (len / 3) - side, bodyY - 1, 0.8, HairC);
      if (depth >= -0.3) head();
      AddOutline(c, Line);
      frames.push_back(Cropped(c, 52));
    }
  return BuildCpEntry(palette, frames);
}

namespace {

// A horse's frames at Scale, their anchor DrawY rows above the drawing point.
std::string HorseFrames(uint16_t CoatColour, uint16_t ManeColour, int32_t Motion, int32_t Frames, double Scale,
                        int32_t DrawY) {
  std::vector<uint16_t> palette(10, 0);
  palette[Line] = Rgb(24, 16, 10);
  palette[Coat] = CoatColour;
  palette[Mane] = ManeColour;
  palette[Saddle] = Rgb(120, 28, 28);
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t f = 0; f < Frames; ++f) {
      Canvas c;
      DrawHorse(c, d, CreatureStepOf(Motion, f, Frames).Step, Scale);
      AddOutline(c, Line);
      frames.push_back(Cropped(c, DrawY));
    }
  return BuildCpEntry(palette, frames);
}

// The client draws a mount at three-quarter size under its rider's
// full-size picture: at 4/3 the size of the horse a riding look's picture
// brings, it comes out that size and its saddle under the rider's seat.
constexpr double MountScale = 4.0 / 3;

}  // namespace

std::string HorseCreatureEntry(uint16_t CoatColour, uint16_t ManeColour, int32_t Motion, int32_t Frames) {
  return HorseFrames(CoatColour, ManeColour, Motion, Frames, 1, 52);
}

std::string MountEntry(uint16_t CoatColour, uint16_t ManeColour, int32_t Motion, int32_t Frames) {
  if (Motion == 1 || Motion == 2) return HorseFrames(CoatColour, ManeColour, Motion, Frames, MountScale, 52);
  // Motions 5 and 6: the shadow under the body, as long as the body seen
  // from the direction.
  std::vector<CpFrameFixture> frames;
  for (int32_t d = 0; d < 8; ++d) {
    Canvas c;
    const double len = (8 + 14 * std::fabs(Sideways(d))) * MountScale;
    c.Ellipse(GroundX, GroundY - 2, len + 6, 5, 1);
    frames.insert(frames.end(), size_t(Frames), Cropped(c, 52));
  }
  return BuildCpEntry({0, Rgb(16, 16, 24)}, frames);
}

}  // namespace sample_figures
