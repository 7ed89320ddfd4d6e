/*
 * Draws pictures in memory as rows of packed colours in which a zero pixel is clear, then turns
 * them into 5-6-5 pixels, a palette picture or JPEG bytes. The shapes, words and figures reach the
 * pixels through Set, which drops whatever falls outside the picture, so callers may draw partly
 * off the edge. Figures arrive as 5-6-5 colours from PersonColours and are resampled to the wanted
 * height; words come from one FreeType face that is opened on first use and shared by all later
 * calls. Painting is in call order, later shapes covering earlier ones, so an outline or speckle
 * touches only what has been drawn before it.
 */
#include "game_art.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "outline_font.h"
#include "platform/jpeg.h"
#include "testkit/picture_writer.h"

namespace sample_art {

namespace {

// Sits just above the 24 colour bits, so a drawn black pixel is 0x1000000 and differs from a clear
// one, which is 0.
constexpr uint32_t DrawnFlag = 0x1000000;

// Clamping each channel keeps an overshoot from Mix or a caller from spilling into the
// neighbouring channel or the flag.
uint32_t Pack(Colour C) {
  return DrawnFlag | uint32_t(std::clamp(C.R, 0, 255)) << 16 | uint32_t(std::clamp(C.G, 0, 255)) << 8 |
         uint32_t(std::clamp(C.B, 0, 255));
}
Colour Unpack(uint32_t V) { return {int(V >> 16 & 255), int(V >> 8 & 255), int(V & 255)}; }

// Keeps the top 5, 6 and 5 bits of the channels. Very dark colours such as (7, 3, 7) come out as
// 0, the same value as a clear pixel, so Pixels565 replaces that result.
uint16_t To565(Colour C) {
  return uint16_t((std::clamp(C.R, 0, 255) >> 3) << 11 | (std::clamp(C.G, 0, 255) >> 2) << 5 |
                  (std::clamp(C.B, 0, 255) >> 3));
}

// The outline font, opened once.
struct Font {
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  Font() {
    if (FT_Init_FreeType(&Library) || FT_New_Face(Library, SampleOutlineFont, 0, &Face))
      throw std::runtime_error(std::string("cannot open the outline font ") + SampleOutlineFont);
  }
  // The face belongs to the library, so it has to be released first.
  ~Font() {
    if (Face) FT_Done_Face(Face);
    if (Library) FT_Done_FreeType(Library);
  }
};
// The static is built on the first call, so a program that never lays out words never needs the
// font file. When the constructor throws, the next call tries again.
Font& TheFont() {
  static Font font;
  return font;
}

// The lead byte gives the length and the first bits, and each following byte adds six more. For E4
// BD A0: 4, then 4 << 6 | 0x3D = 0x13D, then 0x13D << 6 | 0x20 = 0x4F60. A sequence cut off by the
// end of the string yields the bits read so far.
std::u32string Decode(const std::string& Utf8) {
  std::u32string out;
  for (size_t i = 0; i < Utf8.size();) {
    const uint8_t c = uint8_t(Utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + size_t(k) < Utf8.size(); ++k) v = v << 6 | (uint8_t(Utf8[i + size_t(k)]) & 0x3F);
    out.push_back(v);
    i += size_t(n);
  }
  return out;
}

// A bitmap twice as large, its edges kept sharp and its slopes smoothed
// (the EPX rule).
std::vector<uint32_t> Doubled(const std::vector<uint32_t>& S, int32_t W, int32_t H) {
  std::vector<uint32_t> D(size_t(W) * H * 4);
  // Reads past the border repeat the nearest edge pixel, so border pixels need no special case.
  const auto at = [&](int32_t X, int32_t Y) {
    return S[size_t(std::clamp(Y, 0, H - 1)) * W + size_t(std::clamp(X, 0, W - 1))];
  };
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      // a is above, b right, c left and d below. A corner of the new 2 by 2 block takes a
      // neighbour's value only when the two neighbours touching that corner are equal and the
      // opposite ones differ from them. No new colours arise, and clear pixels (0) take part like
      // any other value.
      const uint32_t p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
      uint32_t q[4] = {p, p, p, p};
      if (c == a && c != d && a != b) q[0] = a;
      if (a == b && a != c && b != d) q[1] = b;
      if (d == c && d != b && c != a) q[2] = c;
      if (b == d && b != a && d != c) q[3] = d;
      const size_t o = size_t(y) * 2 * size_t(W) * 2 + size_t(x) * 2;
      D[o] = q[0], D[o + 1] = q[1], D[o + size_t(W) * 2] = q[2], D[o + size_t(W) * 2 + 1] = q[3];
    }
  return D;
}

}  // namespace

// T is not clamped and the result is cut towards zero: 0 to 255 at 0.5 gives 127. Values beyond
// the ends are caught later in Pack.
Colour Mix(Colour A, Colour B, double T) {
  return {int(A.R + (B.R - A.R) * T), int(A.G + (B.G - A.G) * T), int(A.B + (B.B - A.B) * T)};
}
// A negative Amount darkens.
Colour Lighter(Colour C, int Amount) {
  return {std::clamp(C.R + Amount, 0, 255), std::clamp(C.G + Amount, 0, 255), std::clamp(C.B + Amount, 0, 255)};
}

// A hash of position and seed, not a random sequence, so the same pixel gets the same grain on
// each run. The unsigned arithmetic wraps by design, also for negative coordinates. The low ten
// bits, 0 to 1023, are spread over -1 to 1.
double Grain(int32_t X, int32_t Y, uint32_t Seed) {
  uint32_t h = uint32_t(X) * 374761393u + uint32_t(Y) * 668265263u + Seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return double((h ^ (h >> 16)) & 1023) / 511.5 - 1;
}

// Blends the Grain values at the four corners of a cell Scale units wide, giving 0 to 1. The 3t² -
// 2t³ easing is flat at the cell borders, so no creases show there. Using floor instead of a cast
// keeps cells the same size across zero. Scale must not be 0.
double Smooth(double X, double Y, double Scale, uint32_t Seed) {
  const double fx = X / Scale, fy = Y / Scale;
  const int32_t ix = int32_t(std::floor(fx)), iy = int32_t(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const auto v = [&](int32_t A, int32_t B) { return (Grain(A, B, Seed) + 1) / 2; };
  const double top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * sx;
  const double bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

Picture::Picture(int32_t Width, int32_t Height) : W(Width), H(Height), P(size_t(Width) * size_t(Height), 0) {}
// The parameter hides the method of the same name, hence this->.
Picture::Picture(int32_t Width, int32_t Height, Colour Fill) : Picture(Width, Height) { this->Fill(Fill); }

bool Picture::Drawn(int32_t X, int32_t Y) const {
  return X >= 0 && X < W && Y >= 0 && Y < H && P[size_t(Y) * W + X] != 0;
}
// A clear pixel reads as black, so callers that care about the difference ask Drawn first.
Colour Picture::At(int32_t X, int32_t Y) const {
  return X >= 0 && X < W && Y >= 0 && Y < H ? Unpack(P[size_t(Y) * W + X]) : Colour{};
}
void Picture::Set(int32_t X, int32_t Y, Colour C) {
  if (X >= 0 && X < W && Y >= 0 && Y < H) P[size_t(Y) * W + X] = Pack(C);
}
// A pixel is either clear or fully drawn and cannot store partial cover. Over a clear pixel the
// colour is therefore set whole from 0.5 up and dropped below that; over a drawn one it is mixed
// in.
void Picture::Blend(int32_t X, int32_t Y, Colour C, double Alpha) {
  if (X < 0 || X >= W || Y < 0 || Y >= H || Alpha <= 0) return;
  if (!Drawn(X, Y)) {
    if (Alpha >= 0.5) Set(X, Y, C);
    return;
  }
  Set(X, Y, Mix(At(X, Y), C, std::min(Alpha, 1.0)));
}
void Picture::Clear(int32_t X, int32_t Y) {
  if (X >= 0 && X < W && Y >= 0 && Y < H) P[size_t(Y) * W + X] = 0;
}

void Picture::Fill(Colour C) { std::fill(P.begin(), P.end(), Pack(C)); }

// Edges are rounded and the right and bottom ones excluded, so two rectangles sharing an edge
// value meet without gap or overlap. L = 0.4 and R = 2.6 fill columns 0 to 2.
void Picture::Rect(double L, double T, double R, double B, Colour C) {
  for (int32_t y = std::max(0, int32_t(std::lround(T))); y < std::min(H, int32_t(std::lround(B))); ++y)
    for (int32_t x = std::max(0, int32_t(std::lround(L))); x < std::min(W, int32_t(std::lround(R))); ++x) Set(x, y, C);
}

void Picture::Gradient(double L, double T, double R, double B, Colour Top, Colour Bottom) {
  for (int32_t y = std::max(0, int32_t(T)); y < std::min(H, int32_t(B)); ++y) {
    // The divisor is one less than the height so that the last row reaches Bottom exactly: from T
    // = 10 to B = 20, row 19 gives 9 / 9. The lower limit of 1 avoids dividing by zero on a single
    // row.
    const Colour c = Mix(Top, Bottom, (y - T) / std::max(B - T - 1, 1.0));
    for (int32_t x = std::max(0, int32_t(L)); x < std::min(W, int32_t(R)); ++x) Set(x, y, c);
  }
}

void Picture::Ellipse(double Cx, double Cy, double Rx, double Ry, Colour C) {
  if (Rx <= 0 || Ry <= 0) return;
  // The box is a pixel larger on each side because the casts cut towards zero; the test on pixel
  // centres decides. Centre 2 with radius 2 covers columns 0 to 3.
  for (int32_t y = int32_t(Cy - Ry) - 1; y <= int32_t(Cy + Ry) + 1; ++y)
    for (int32_t x = int32_t(Cx - Rx) - 1; x <= int32_t(Cx + Rx) + 1; ++x) {
      const double dx = (x + 0.5 - Cx) / Rx, dy = (y + 0.5 - Cy) / Ry;
      if (dx * dx + dy * dy <= 1) Set(x, y, C);
    }
}

// Width is measured inwards from R, so R stays the outer radius whatever the thickness.
void Picture::Ring(double Cx, double Cy, double R, double Width, Colour C) {
  for (int32_t y = int32_t(Cy - R) - 1; y <= int32_t(Cy + R) + 1; ++y)
    for (int32_t x = int32_t(Cx - R) - 1; x <= int32_t(Cx + R) + 1; ++x) {
      const double d = std::hypot(x + 0.5 - Cx, y + 0.5 - Cy);
      if (d <= R && d >= R - Width) Set(x, y, C);
    }
}

void Picture::Capsule(double X0, double Y0, double X1, double Y1, double Radius, Colour C) {
  // The tiny minimum keeps the division valid when both ends coincide; the shape is then a plain
  // disc.
  const double vx = X1 - X0, vy = Y1 - Y0, len2 = std::max(vx * vx + vy * vy, 1e-9);
  for (int32_t y = int32_t(std::min(Y0, Y1) - Radius) - 1; y <= int32_t(std::max(Y0, Y1) + Radius) + 1; ++y)
    for (int32_t x = int32_t(std::min(X0, X1) - Radius) - 1; x <= int32_t(std::max(X0, X1) + Radius) + 1; ++x) {
      const double px = x + 0.5 - X0, py = y + 0.5 - Y0;
      // t is the nearest place along the segment. Clamping it to 0..1 measures pixels beyond an
      // end from that end, which makes the ends round.
      const double t = std::clamp((px * vx + py * vy) / len2, 0.0, 1.0);
      const double dx = px - t * vx, dy = py - t * vy;
      if (dx * dx + dy * dy <= Radius * Radius) Set(x, y, C);
    }
}

// Fills by the even-odd rule, one row at a time, so areas where the outline overlaps itself twice
// stay empty.
void Picture::Polygon(const std::vector<std::pair<double, double>>& Points, Colour C) {
  if (Points.size() < 3) return;
  double top = Points[0].second, bottom = top;
  for (const auto& p : Points) top = std::min(top, p.second), bottom = std::max(bottom, p.second);
  for (int32_t y = std::max(0, int32_t(top)); y <= std::min(H - 1, int32_t(bottom)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < Points.size(); ++i) {
      const auto& a = Points[i];
      const auto& b = Points[(i + 1) % Points.size()];
      // Counting a corner on one side only (<=) gives an even number of crossings even when a row
      // passes exactly through a corner. It also skips level edges, whose height would be a zero
      // divisor.
      if ((a.second <= sy) != (b.second <= sy))
        xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
    }
    std::sort(xs.begin(), xs.end());
    // A pixel is filled when its centre lies in the span, left end included and right end not.
    // Crossings at 1.2 and 3.7 fill pixels 1 to 3.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int32_t x = std::max(0, int32_t(std::ceil(xs[i] - 0.5))); x < std::min(W, int32_t(std::ceil(xs[i + 1] - 0.5)));
           ++x)
        Set(x, y, C);
  }
}

// W0 and W1 are half widths, measured to each side of the centres.
void Picture::Trapezoid(double Cx0, double Y0, double W0, double Cx1, double Y1, double W1, Colour C) {
  Polygon({{Cx0 - W0, Y0}, {Cx0 + W0, Y0}, {Cx1 + W1, Y1}, {Cx1 - W1, Y1}}, C);
}

void Picture::Border(double L, double T, double R, double B, double Width, Colour C) {
  Rect(L, T, R, T + Width, C);
  Rect(L, B - Width, R, B, C);
  Rect(L, T, L + Width, B, C);
  Rect(R - Width, T, R, B, C);
}

void Picture::Speckle(double L, double T, double R, double B, int Amount, uint32_t Seed) {
  // Pixels are changed by the same step in all three channels, which varies brightness and leaves
  // clear pixels clear.
  for (int32_t y = std::max(0, int32_t(T)); y < std::min(H, int32_t(B)); ++y)
    for (int32_t x = std::max(0, int32_t(L)); x < std::min(W, int32_t(R)); ++x)
      if (Drawn(x, y)) Set(x, y, Lighter(At(x, y), int(Grain(x, y, Seed) * Amount)));
}

void Picture::Outline(Colour C, int32_t L, int32_t T, int32_t R, int32_t B) {
  // A negative right or bottom stands for the picture's own edge.
  if (R < 0) R = W;
  if (B < 0) B = H;
  // The edge is collected before any of it is painted; painting during the scan would make fresh
  // outline pixels count as drawn and let the outline spread. Neighbours outside the rectangle are
  // ignored, so art in an adjoining cell gets no outline here.
  std::vector<std::pair<int32_t, int32_t>> edge;
  for (int32_t y = T; y < B; ++y)
    for (int32_t x = L; x < R; ++x)
      if (!Drawn(x, y) &&
          ((x > L && Drawn(x - 1, y)) || (x + 1 < R && Drawn(x + 1, y)) || (y > T && Drawn(x, y - 1)) ||
           (y + 1 < B && Drawn(x, y + 1))))
        edge.emplace_back(x, y);
  for (const auto& [x, y] : edge) Set(x, y, C);
}

// Clear source pixels leave the target as it was.
void Picture::Draw(const Picture& Source, int32_t X, int32_t Y, int Bright) {
  for (int32_t y = 0; y < Source.H; ++y)
    for (int32_t x = 0; x < Source.W; ++x)
      if (Source.Drawn(x, y)) Set(X + x, Y + y, Bright ? Lighter(Source.At(x, y), Bright) : Source.At(x, y));
}

Picture Picture::Mirrored() const {
  Picture m(W, H);
  // Copies the packed values themselves, so clear pixels stay clear.
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) m.P[size_t(y) * W + x] = P[size_t(y) * W + (W - 1 - x)];
  return m;
}

// The part of the rectangle beyond the picture stays clear, and L and T may be negative.
Picture Picture::Cut(int32_t L, int32_t T, int32_t Width, int32_t Height) const {
  Picture c(Width, Height);
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x)
      if (Drawn(L + x, T + y)) c.Set(x, y, At(L + x, T + y));
  return c;
}

void Picture::Person(const sample_figures::FigureLook& Look, int32_t Direction,
                     const sample_figures::FigurePose& Pose, double GroundX, double GroundY, double Tall) {
  const sample_figures::FigureColours f = sample_figures::PersonColours(Look, Direction, Pose);
  std::vector<uint32_t> bits = f.Pixels;
  int32_t w = f.Width, h = f.Height, k = 1;
  const double scale = Tall / Look.Height;
  // Doubles while at least 1.8 times enlargement remains, so the final nearest-pixel sampling has
  // little left to stretch. With Tall 352 and a look height of 88, scale is 4: two doublings give
  // k = 4 and a step of 1.
  while (scale / k >= 1.8 && k < 8) {
    bits = Doubled(bits, w, h);
    w *= 2, h *= 2, k *= 2;
  }
  const double step = k / scale;  // source pixels per picture pixel
  const double gx = f.GroundX * k, gy = f.GroundY * k;
  // The ground point of the figure lands on (GroundX, GroundY). The bounds carry a spare pixel for
  // rounding, and samples outside the source are skipped below.
  const int32_t l = int32_t(GroundX - gx / step) - 1, t = int32_t(GroundY - gy / step) - 1;
  const int32_t r = int32_t(GroundX + (w - gx) / step) + 1, b = int32_t(GroundY + (h - gy) / step) + 1;
  for (int32_t y = std::max(0, t); y < std::min(H, b); ++y)
    for (int32_t x = std::max(0, l); x < std::min(W, r); ++x) {
      const int32_t sx = int32_t(std::floor(gx + (x + 0.5 - GroundX) * step));
      const int32_t sy = int32_t(std::floor(gy + (y + 0.5 - GroundY) * step));
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
      const uint32_t v = bits[size_t(sy) * w + sx];
      if (!v) continue;
      const uint16_t c = uint16_t(v & 0xFFFF);
      // Repeats each channel's top bits in the low ones so that full strength becomes 255 (31
      // gives 248 | 7) and not 248.
      Set(x, y, {(c >> 11) << 3 | (c >> 13), ((c >> 5) & 63) << 2 | ((c >> 9) & 3), (c & 31) << 3 | ((c >> 2) & 7)});
    }
}

namespace {

// Calls Ink(x, y, coverage 0 .. 1) for every inked pixel of the words laid
// out from (X, Y); answers the width.
template <class F>
int32_t LayWords(const std::u32string& Text, double X, double Y, int32_t Size, F Ink) {
  FT_Face face = TheFont().Face;
  // The face is shared, so its size must be set for each run of words.
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(Size));
  // FreeType's metrics are in 64ths of a pixel. Half of the line height beyond Size is taken off
  // so that the text sits centred in a band Size tall: ascender 21, height 29 and Size 20 put the
  // baseline at Y + 21 - 4.
  const int32_t baseline = int32_t(Y) + int32_t(face->size->metrics.ascender >> 6) -
                           std::max(0, int32_t((face->size->metrics.height >> 6) - Size) / 2);
  double pen = X;
  for (const char32_t ch : Text) {
    const FT_UInt index = FT_Get_Char_Index(face, FT_ULong(ch));
    // A glyph that fails to load is left out and takes no width.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT)) continue;
    const FT_GlyphSlot g = face->glyph;
    for (unsigned r = 0; r < g->bitmap.rows; ++r)
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        const uint8_t v = g->bitmap.buffer[int(r) * g->bitmap.pitch + int(c)];
        if (v) Ink(int32_t(pen) + g->bitmap_left + int32_t(c), baseline - g->bitmap_top + int32_t(r), v / 255.0);
      }
    // The pen keeps its fraction between glyphs, so rounding does not build up along the line.
    pen += double(g->advance.x) / 64;
  }
  return int32_t(std::ceil(pen - X));
}

}  // namespace

int32_t Picture::WordsWidth(const std::string& Utf8, int32_t Size) {
  // Runs the very layout that Words draws with, so the measured width agrees with the drawn one.
  return LayWords(Decode(Utf8), 0, 0, Size, [](int32_t, int32_t, double) {});
}

void Picture::Words(const std::string& Utf8, double X, double Y, int32_t Size, Colour Ink, bool Centre,
                    const Colour* Edge) {
  const std::u32string text = Decode(Utf8);
  if (Centre) X -= WordsWidth(Utf8, Size) / 2.0;
  // The edge goes down first as a square stamp around each inked pixel, one pixel thick up to Size
  // 23 and two from 24. The ink pass then covers its middle, and the soft glyph rims blend with
  // the edge colour.
  if (Edge) {
    const int32_t e = std::max(1, Size / 12);
    LayWords(text, X, Y, Size, [&](int32_t x, int32_t y, double a) {
      if (a < 0.3) return;
      for (int32_t dy = -e; dy <= e; ++dy)
        for (int32_t dx = -e; dx <= e; ++dx) Set(x + dx, y + dy, *Edge);
    });
  }
  LayWords(text, X, Y, Size, [&](int32_t x, int32_t y, double a) { Blend(x, y, Ink, a); });
}

std::vector<uint16_t> Pixels565(const Picture& Source) {
  std::vector<uint16_t> out(size_t(Source.Width()) * Source.Height());
  for (int32_t y = 0; y < Source.Height(); ++y)
    for (int32_t x = 0; x < Source.Width(); ++x)
      if (Source.Drawn(x, y)) {
        const uint16_t c = To565(Source.At(x, y));
        // In the result 0 means clear, so a drawn colour that packs to 0 becomes 0x0821, the
        // lowest step in each channel.
        out[size_t(y) * Source.Width() + x] = c ? c : 0x0821;
      }
  return out;
}

std::string Pic8(const Picture& Source) {
  std::vector<uint16_t> px = Pixels565(Source);
  // Merge colours by dropping their low bits until the palette holds them.
  for (int shift = 1;; ++shift) {
    std::unordered_set<uint16_t> colours(px.begin(), px.end());
    colours.erase(0);
    // Clear pixels are not counted; at most 255 other colours may remain.
    if (colours.size() <= 255) break;
    // Each round clears one more low bit per channel. The loop must end: at shift 3 only 2, 3 and
    // 2 bits are left, at most 128 colours.
    const uint16_t keep = uint16_t(((0x1F << shift) & 0x1F) << 11 | ((0x3F << shift) & 0x3F) << 5 | ((0x1F << shift) & 0x1F));
    for (uint16_t& p : px)
      if (p) {
        p &= keep;
        // Masking can bring a dark drawn pixel down to 0, which would turn it clear.
        if (!p) p = 0x0821;
      }
  }
  const int32_t w = Source.Width();
  return BuildPic8Painted(w, Source.Height(), [&](int32_t X, int32_t Y) { return px[size_t(Y) * w + X]; });
}

// JPEG has no transparency, so clear pixels come out black.
std::string Jpeg(const Picture& Source, int32_t Quality) {
  std::vector<uint8_t> rgb(size_t(Source.Width()) * Source.Height() * 3);
  for (int32_t y = 0; y < Source.Height(); ++y)
    for (int32_t x = 0; x < Source.Width(); ++x) {
      const Colour c = Source.At(x, y);
      uint8_t* p = &rgb[(size_t(y) * Source.Width() + x) * 3];
      p[0] = uint8_t(c.R), p[1] = uint8_t(c.G), p[2] = uint8_t(c.B);
    }
  return EncodeJpeg(rgb.data(), Source.Width(), Source.Height(), 3, Quality);
}

sample_figures::FigureLook Person(int32_t Number, Colour Cloth, bool Female) {
  // The remainders keep a non-negative Number within figures LookOfFigure knows: 128 to 135 for
  // women, 1 to 9 for men. Number 4 gives man figure 5, in a robe since 4 % 3 is 1.
  sample_figures::FigureLook look = sample_figures::LookOfFigure(Female ? 128 + Number % 8 : 1 + Number % 9);
  look.Height = 88;
  // A Cloth dark enough to pack to 0 counts as unset, and the clothes colour then comes from
  // Under.
  look.Cloth = To565(Cloth);
  look.Robe = Number % 3 == 1;
  return look;
}

sample_figures::FigurePose Stand() { return sample_figures::PoseOf(7, 0, 8); }
sample_figures::FigurePose Walk(int32_t F, int32_t N) { return sample_figures::PoseOf(1, F, N); }
// This pose and the next two start from the resting defaults and change only what they name;
// Amount runs from 0 to 1.
sample_figures::FigurePose Raised(double Amount) {
  sample_figures::FigurePose p;
  p.Raise = Amount;
  return p;
}
sample_figures::FigurePose Reaching(double Amount) {
  sample_figures::FigurePose p;
  p.Reach = Amount, p.Spread = 0.5;
  return p;
}
// Positive leans forward, negative back.
sample_figures::FigurePose Leaning(double Radians) {
  sample_figures::FigurePose p;
  p.Tilt = Radians;
  return p;
}

}  // namespace sample_art
