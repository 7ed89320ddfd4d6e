/*
 * Draws small 16-bit pictures in memory, such as portraits, buttons, game pieces and dice, and
 * packs finished pictures into entry bytes. One pixel value, Clear, marks transparency. It is kept
 * apart from real colours because Colour replaces it with Black and Blend refuses to mix it.
 * Curved shapes pass an inside test to Cover, which hands each pixel's covered share to Blend,
 * while text goes through Render to a coverage map that Letter blends in the same way. Text shares
 * one font face that opens on first use, so CloseFonts must come after the last text is drawn or
 * measured.
 */
#include "table_drawing.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/jpeg.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"

#include "figure_drawing.h"
#include "outline_font.h"

namespace table_drawing {

namespace {

// Pixels hold five bits of red, six of green and five of blue, from the top bit down. Scaling by
// 255 / 31 makes the largest value reach exactly 255. Packing the result again in Colour restores
// the same bits: 16 expands to 131, and 131 >> 3 is 16.
int32_t Red(uint16_t C) { return (C >> 11) * 255 / 31; }
int32_t Green(uint16_t C) { return ((C >> 5) & 63) * 255 / 63; }
int32_t Blue(uint16_t C) { return (C & 31) * 255 / 31; }

}  // namespace

uint16_t Colour(int32_t R, int32_t G, int32_t B) {
  R = std::clamp(R, 0, 255), G = std::clamp(G, 0, 255), B = std::clamp(B, 0, 255);
  const uint16_t c = uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3));
  // A computed colour that happens to equal the transparent marker would leave a hole in the
  // picture, so it becomes Black.
  return c == Clear ? Black : c;
}

// Share 0 gives A and 1 gives B. Neither may be Clear, since its bits would be mixed as if they
// were a colour.
uint16_t Mix(uint16_t A, uint16_t B, double Share) {
  const auto mixed = [Share](int32_t a, int32_t b) { return int32_t(std::lround(a + (b - a) * Share)); };
  return Colour(mixed(Red(A), Red(B)), mixed(Green(A), Green(B)), mixed(Blue(A), Blue(B)));
}

// Positive amounts move towards white and negative ones towards black, so 0.25 goes a quarter of
// the way to white and -0.3 goes 0.3 of the way to black.
uint16_t Shade(uint16_t C, double Amount) {
  return Amount >= 0 ? Mix(C, Colour(255, 255, 255), Amount) : Mix(C, Black, -Amount);
}

Picture::Picture(int32_t Width, int32_t Height, uint16_t Fill)
    : FWidth(Width), FHeight(Height), FPixels(size_t(Width) * size_t(Height), Fill) {}

// Reading outside the picture gives Clear and Set ignores such positions, so drawing code can run
// past the edges without clipping first.
uint16_t Picture::At(int32_t X, int32_t Y) const {
  return X < 0 || Y < 0 || X >= FWidth || Y >= FHeight ? Clear : FPixels[size_t(Y) * size_t(FWidth) + size_t(X)];
}

void Picture::Set(int32_t X, int32_t Y, uint16_t C) {
  if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight) FPixels[size_t(Y) * size_t(FWidth) + size_t(X)] = C;
}

// Lays C over the pixel in proportion to Share. Outside the picture At gives Clear, so the call
// ends in a Set that does nothing.
void Picture::Blend(int32_t X, int32_t Y, uint16_t C, double Share) {
  if (Share <= 0) return;
  const uint16_t under = At(X, Y);
  // Transparency has no in-between values, so a pixel where either side is Clear is taken whole
  // from half coverage up and left alone below it. Shapes drawn on a transparent ground therefore
  // get hard edges.
  if (under == Clear || C == Clear) {
    if (Share >= 0.5) Set(X, Y, C);
    return;
  }
  Set(X, Y, Share >= 1 ? C : Mix(under, C, Share));
}

// Right and Bottom are exclusive, and the range is clipped before looping. C may be Clear, which
// erases the area.
void Picture::Fill(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t C) {
  for (int32_t y = std::max(Top, 0); y < std::min(Bottom, FHeight); ++y)
    for (int32_t x = std::max(Left, 0); x < std::min(Right, FWidth); ++x) Set(x, y, C);
}

void Picture::Frame(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t C) {
  Bevel(Left, Top, Right, Bottom, C, C);
}

void Picture::Bevel(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Light, uint16_t Dark,
                    int32_t Thickness) {
  for (int32_t k = 0; k < Thickness; ++k) {
    // Right and Bottom are exclusive, hence the extra 1. Each pass draws a one-pixel outline k
    // pixels further in.
    const int32_t l = Left + k, t = Top + k, r = Right - 1 - k, b = Bottom - 1 - k;
    for (int32_t x = l; x <= r; ++x) Set(x, t, Light), Set(x, b, Dark);
    // Columns come after rows and so decide the shared corners: bottom left ends up Light and top
    // right Dark.
    for (int32_t y = t; y <= b; ++y) Set(l, y, Light), Set(r, y, Dark);
  }
}

// Shapes are drawn with their edge pixels blended by how much of the pixel
// they cover, from four by four samples.
namespace {

// Asks In about sample points in continuous coordinates, where pixel x spans x to x + 1. The box
// given only limits the search and must enclose the shape, or parts of it are cut off.
template <typename Inside>
void Cover(Picture& P, double Left, double Top, double Right, double Bottom, uint16_t C, Inside In) {
  for (int32_t y = int32_t(std::floor(Top)) - 1; y <= int32_t(std::ceil(Bottom)); ++y)
    for (int32_t x = int32_t(std::floor(Left)) - 1; x <= int32_t(std::ceil(Right)); ++x) {
      // Sixteen samples are rounded to quarters: 1 hit rounds to nothing, 2 hits to 0.25, 8 to
      // 0.5, and 14 or more to full cover.
      int32_t hits = 0;
      for (int32_t sy = 0; sy < 4; ++sy)
        for (int32_t sx = 0; sx < 4; ++sx) hits += In(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
      if (hits == 0) continue;
      // Quarters only, so that the pictures keep within their palettes.
      P.Blend(x, y, C, std::round(hits / 4.0) / 4.0);
    }
}

}  // namespace

void Picture::RoundBox(double Left, double Top, double Right, double Bottom, double Radius, uint16_t C) {
  Cover(*this, Left, Top, Right, Bottom, C, [=](double x, double y) {
    if (x < Left || x > Right || y < Top || y > Bottom) return false;
    // The nearest point of the box shrunk by Radius. Away from the corners the distance to it is
    // at most Radius, so only the corners are rounded off. std::clamp needs its lower bound not
    // above the upper, so Radius may be at most half the shorter side.
    const double cx = std::clamp(x, Left + Radius, Right - Radius), cy = std::clamp(y, Top + Radius, Bottom - Radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= Radius * Radius;
  });
}

void Picture::Ellipse(double Cx, double Cy, double Rx, double Ry, uint16_t C) {
  Cover(*this, Cx - Rx, Cy - Ry, Cx + Rx, Cy + Ry, C, [=](double x, double y) {
    const double dx = (x - Cx) / Rx, dy = (y - Cy) / Ry;
    return dx * dx + dy * dy <= 1;
  });
}

// Compares squared distances, which spares a square root for each sample. R0 is the inner radius
// and R1 the outer.
void Picture::Ring(double Cx, double Cy, double R0, double R1, uint16_t C) {
  Cover(*this, Cx - R1, Cy - R1, Cx + R1, Cy + R1, C, [=](double x, double y) {
    const double d = (x - Cx) * (x - Cx) + (y - Cy) * (y - Cy);
    return d >= R0 * R0 && d <= R1 * R1;
  });
}

void Picture::Stroke(double X0, double Y0, double X1, double Y1, double Width, uint16_t C) {
  // The floor on the squared length keeps a stroke of no length from dividing by zero; it then
  // comes out as a round dot of diameter Width.
  const double r = Width / 2, vx = X1 - X0, vy = Y1 - Y0, len2 = std::max(vx * vx + vy * vy, 1e-9);
  Cover(*this, std::min(X0, X1) - r, std::min(Y0, Y1) - r, std::max(X0, X1) + r, std::max(Y0, Y1) + r, C,
        [=](double x, double y) {
          // t is the place along the line nearest the sample, 0 at the start and 1 at the end.
          // Clamping it gives the stroke round ends that reach half a width past both points.
          const double t = std::clamp(((x - X0) * vx + (y - Y0) * vy) / len2, 0.0, 1.0);
          const double dx = x - X0 - t * vx, dy = y - Y0 - t * vy;
          return dx * dx + dy * dy <= r * r;
        });
}

void Picture::Polygon(const std::vector<std::pair<double, double>>& Corners, uint16_t C) {
  if (Corners.size() < 3) return;
  double l = Corners[0].first, r = l, t = Corners[0].second, b = t;
  for (const auto& [x, y] : Corners) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  Cover(*this, l, t, r, b, C, [&Corners](double x, double y) {
    bool in = false;
    // Counts the edges crossed by a ray running right from the sample; an odd count means inside.
    // j trails i and starts at the last corner, which closes the outline. Where the outline
    // overlaps itself, an even count leaves a hole.
    for (size_t i = 0, j = Corners.size() - 1; i < Corners.size(); j = i++) {
      const auto [xi, yi] = Corners[i];
      const auto [xj, yj] = Corners[j];
      // The first test holds only when the edge's ends lie on different sides of y, so the
      // division never meets a level edge, and a corner shared by two edges is not counted twice.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  });
}

void Picture::Paste(const Picture& Other, int32_t X, int32_t Y) {
  for (int32_t y = 0; y < Other.FHeight; ++y)
    for (int32_t x = 0; x < Other.FWidth; ++x)
      if (const uint16_t c = Other.At(x, y); c != Clear) Set(X + x, Y + y, c);
}

// Width and height change places. In a picture 3 wide and 2 high, the top left pixel goes to (1,
// 0), the top right, when turned clockwise, and to (0, 2), the bottom left, otherwise.
Picture Picture::Turned(bool Clockwise) const {
  Picture out(FHeight, FWidth);
  for (int32_t y = 0; y < FHeight; ++y)
    for (int32_t x = 0; x < FWidth; ++x)
      if (Clockwise) out.Set(FHeight - 1 - y, x, At(x, y));
      else out.Set(y, FWidth - 1 - x, At(x, y));
  return out;
}

void Picture::Gradient(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t TopC, uint16_t BottomC,
                       int32_t Steps) {
  const int32_t rows = std::max(Bottom - Top, 1);
  for (int32_t y = Top; y < Bottom; ++y) {
    // Rows fall into flat bands, which limits the colours used. With 10 rows and 4 steps the bands
    // are 0, 0, 0, 1, 1, 2, 2, 2, 3, 3; the first is TopC and the last exactly BottomC.
    const int32_t step = std::min(Steps - 1, (y - Top) * Steps / rows);
    Fill(Left, y, Right, y + 1, Mix(TopC, BottomC, Steps > 1 ? double(step) / (Steps - 1) : 0));
  }
}

void Picture::Grain(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Line, int32_t Seed) {
  // Long, gently waving lines, as wood's grain runs.
  uint32_t state = uint32_t(Seed) * 2654435761u + 1;
  // A small generator seeded only by Seed, so equal arguments give the same grain on every run.
  // Its lowest bits repeat after short cycles, so they are shifted away. Adding or reordering
  // calls changes every later value, and with it the picture.
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 8; };
  const int32_t lines = std::max(1, (Bottom - Top) / 6);
  for (int32_t k = 0; k < lines; ++k) {
    const double y0 = Top + double(next() % uint32_t(std::max(Bottom - Top, 1)));
    // The swing is 1.0 to 3.9 pixels and one full wave takes 40 to 119 pixels. The loop below
    // skips about one pixel in seven, which breaks up the line.
    const double wave = 1.0 + double(next() % 30) / 10, period = 40.0 + double(next() % 80);
    for (int32_t x = Left; x < Right; ++x)
      if (next() % 7 != 0) Set(x, int32_t(y0 + wave * std::sin(x / period * 6.2832)), Line);
  }
}

// Reduces the picture to a palette and one index byte per pixel. Index 0 is Clear, which leaves
// 255 places for colours.
std::string Picture::Entry8() const {
  std::map<uint16_t, int64_t> counts;
  for (const uint16_t c : FPixels)
    if (c != Clear) ++counts[c];
  // The palette: every colour, or, past 255, each bucket of colours equal
  // in their higher bits as the bucket's most frequent colour.
  std::map<uint16_t, uint16_t> toKept;
  // Each round ignores one more low bit of every channel. Round 0 keeps all colours apart, and
  // round 5 leaves a single bit of green, at most two buckets, so some round always fits.
  for (int32_t drop = 0; drop <= 5; ++drop) {
    std::map<uint16_t, std::pair<int64_t, uint16_t>> buckets;
    // For drop 1 this is 0xF7DE: the lowest bit of red, green and blue is cleared and the others
    // stay in place.
    const uint16_t mask = uint16_t(((0x1F >> drop) << (11 + drop)) | ((0x3F >> drop) << (5 + drop)) | ((0x1F >> drop) << drop));
    for (const auto& [c, n] : counts) {
      auto& best = buckets[uint16_t(c & mask)];
      // A new bucket starts at count 0, so its first colour always enters. The map runs in
      // ascending order and the test is strict, so on a tie the lower colour value stays and the
      // result is repeatable.
      if (n > best.first) best = {n, c};
    }
    if (buckets.size() > 255) continue;
    for (const auto& [c, n] : counts) toKept[c] = buckets[uint16_t(c & mask)].second;
    break;
  }
  // Clear must come first, because the index bytes below start at 0 and transparent pixels are
  // never written.
  std::vector<uint16_t> palette{Clear};
  std::map<uint16_t, uint8_t> index;
  for (const auto& [c, kept] : toKept)
    if (!index.count(kept)) {
      // Taken before the push, the palette's size is the position the colour is about to get. At
      // most 255 colours are kept, so it fits a byte.
      index[kept] = uint8_t(palette.size());
      palette.push_back(kept);
    }
  std::vector<uint8_t> indexes(FPixels.size(), 0);
  for (size_t i = 0; i < FPixels.size(); ++i)
    if (FPixels[i] != Clear) indexes[i] = index[toKept[FPixels[i]]];
  Pic8EntryFields fields;
  fields.Width = FWidth;
  fields.Height = FHeight;
  fields.Palette = palette;
  fields.Packed = PackPic8Rows(indexes, FWidth, FHeight);
  return BuildPic8Entry(fields);
}

std::string Picture::CacheEntry() const { return BuildCachePicEntry(FWidth, FHeight, FPixels); }

// JPEG has no transparency, so Clear pixels are written as whatever colour their bits spell.
// Pictures meant for this should be filled completely.
std::string Picture::JpegEntry(int32_t Quality) const {
  std::vector<uint8_t> rgb;
  rgb.reserve(FPixels.size() * 3);
  for (const uint16_t c : FPixels) {
    rgb.push_back(uint8_t(Red(c)));
    rgb.push_back(uint8_t(Green(c)));
    rgb.push_back(uint8_t(Blue(c)));
  }
  return EncodeJpeg(rgb.data(), FWidth, FHeight, 3, Quality);
}

namespace {

// Owns the FreeType library and the one face used for all text. If either cannot be opened, the
// program ends with a message, so code that gets past the constructor has a usable face.
struct Fonts {
  FT_Library Library = nullptr;
  FT_Face Handle = nullptr;
  Fonts() {
    if (FT_Init_FreeType(&Library) || FT_New_Face(Library, SampleOutlineFont, 0, &Handle)) {
      std::fprintf(stderr, "cannot open the outline font %s\n", SampleOutlineFont);
      std::exit(1);
    }
  }
  ~Fonts() { Close(); }
  void Close() {
    // The face goes before the library it belongs to. Clearing both handles afterwards lets the
    // destructor run harmlessly after an explicit Close.
    if (Handle) FT_Done_Face(Handle);
    if (Library) FT_Done_FreeType(Library);
    Handle = nullptr, Library = nullptr;
  }
};

// Built on the first call and never built again, so a closed face stays closed. FreeType keeps the
// loaded glyph inside the face, so only one thread may draw text at a time.
Fonts& OpenFonts() {
  static Fonts fonts;
  return fonts;
}

// Expects well-formed UTF-8 and does not validate it; a sequence cut off by the end of the text
// yields the bits read so far. For 帅, the bytes E5 B8 85 give 5, then 0x178, then 0x5E05.
std::u32string DecodeUtf8(const std::string& Text) {
  std::u32string out;
  for (size_t i = 0; i < Text.size();) {
    const uint8_t b = uint8_t(Text[i]);
    const int32_t extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
    for (int32_t k = 1; k <= extra && i + size_t(k) < Text.size(); ++k) c = (c << 6) | (uint8_t(Text[i + size_t(k)]) & 0x3F);
    out.push_back(c);
    i += size_t(extra) + 1;
  }
  return out;
}

// The smoothed coverage of a line of text, with its inked box.
struct Coverage {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Alpha;
  // The ink box includes its right and bottom edges, so InkRight below InkLeft means there is no
  // ink.
  int32_t InkLeft = 0, InkTop = 0, InkRight = -1, InkBottom = -1;
  uint8_t At(int32_t X, int32_t Y) const {
    return X < 0 || Y < 0 || X >= Width || Y >= Height ? 0 : Alpha[size_t(Y) * size_t(Width) + size_t(X)];
  }
};

// Draws the line into a map of its own with room to spare; callers place it by its ink box.
// Characters the font lacks, or that fail to load or render, are skipped and take no space.
Coverage Render(const std::string& Text, const TextStyle& Style) {
  const FT_Face face = OpenFonts().Handle;
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(Style.Size));
  const std::u32string chars = DecodeUtf8(Text);
  // Room on every side for strokes that overhang their cell and for the halo. Size 20 with a halo
  // of 2 gives 14, so three characters get a map of 94 by 68 with the baseline at row 34.
  const int32_t margin = Style.Size / 2 + Style.HaloWidth + 2;
  Coverage cover;
  cover.Width = int32_t(chars.size()) * (Style.Size + 2) + 2 * margin;
  cover.Height = Style.Size * 2 + 2 * margin;
  cover.Alpha.assign(size_t(cover.Width) * size_t(cover.Height), 0);
  const int32_t baseline = margin + Style.Size;
  int32_t pen = margin;
  for (const char32_t ch : chars) {
    const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(ch));
    if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) continue;
    // Thickening works on outlines only, so it must come before rendering turns the glyph into a
    // bitmap. The strength is in 64ths of a pixel: size 20 gives 60, just under one pixel. The
    // advance is not widened.
    if (Style.Font == Face::CjkBold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
      FT_Outline_Embolden(&face->glyph->outline, FT_Pos(Style.Size * 3));
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned c = 0; c < bm.width; ++c) {
        const int32_t x = pen + face->glyph->bitmap_left + int32_t(c), y = baseline - face->glyph->bitmap_top + int32_t(r);
        if (x < 0 || y < 0 || x >= cover.Width || y >= cover.Height) continue;
        uint8_t& a = cover.Alpha[size_t(y) * size_t(cover.Width) + size_t(x)];
        // Neighbouring glyphs may overlap, and keeping the larger value stops one from wiping out
        // the other's edge.
        a = std::max(a, bm.buffer[int32_t(r) * bm.pitch + int32_t(c)]);
      }
    // Advances are in 64ths of a pixel; the fraction is dropped.
    pen += int32_t(face->glyph->advance.x >> 6);
  }
  // Starting at the far edges lets the first inked pixel set the box. Without any, InkRight stays
  // -1, which callers read as empty. Fainter coverage, from 32 to 63, is still painted as a
  // quarter but does not shift the centring.
  cover.InkLeft = cover.Width, cover.InkTop = cover.Height;
  for (int32_t y = 0; y < cover.Height; ++y)
    for (int32_t x = 0; x < cover.Width; ++x)
      if (cover.At(x, y) >= 64) {
        cover.InkLeft = std::min(cover.InkLeft, x), cover.InkRight = std::max(cover.InkRight, x);
        cover.InkTop = std::min(cover.InkTop, y), cover.InkBottom = std::max(cover.InkBottom, y);
      }
  return cover;
}

// Coverage in quarters, so that the pictures keep within their palettes.
double Quarters(uint8_t Alpha) { return std::round(Alpha / 255.0 * 4) / 4; }

}  // namespace

void Letter(Picture& On, const std::string& Text, double Cx, double Cy, const TextStyle& Style) {
  const Coverage cover = Render(Text, Style);
  if (cover.InkRight < cover.InkLeft) return;
  // Centres the visible ink rather than the advance widths. Ink in columns 10 to 29 has its middle
  // at 20, so with Cx 50 everything moves 30 to the right and covers 40 to 59.
  const int32_t dx = int32_t(std::lround(Cx - (cover.InkLeft + cover.InkRight + 1) / 2.0));
  const int32_t dy = int32_t(std::lround(Cy - (cover.InkTop + cover.InkBottom + 1) / 2.0));
  // The whole halo is laid down before any ink, so no letter's halo covers its neighbour.
  if (Style.Halo != Clear) {
    const int32_t h = Style.HaloWidth;
    for (int32_t y = 0; y < cover.Height; ++y)
      for (int32_t x = 0; x < cover.Width; ++x) {
        // The strongest coverage within the halo's radius, which grows the letters outwards. The
        // limit h * h + h rounds the shape: at 2 it admits an offset of (2, 1) but not (2, 2).
        uint8_t near = 0;
        for (int32_t oy = -h; oy <= h; ++oy)
          for (int32_t ox = -h; ox <= h; ++ox)
            if (ox * ox + oy * oy <= h * h + h) near = std::max(near, cover.At(x + ox, y + oy));
        On.Blend(x + dx, y + dy, Style.Halo, Quarters(near));
      }
  }
  for (int32_t y = 0; y < cover.Height; ++y)
    for (int32_t x = 0; x < cover.Width; ++x) On.Blend(x + dx, y + dy, Style.Ink, Quarters(cover.At(x, y)));
}

void LetterLines(Picture& On, const std::vector<std::string>& Lines, double Cx, double Cy, double LineStep,
                 const TextStyle& Style) {
  // Cy is the middle of the whole block: three lines at a step of 20 around 100 are centred on 80,
  // 100 and 120. Each line is centred on its own ink, so baselines need not be evenly spaced.
  const double first = Cy - LineStep * (double(Lines.size()) - 1) / 2;
  for (size_t i = 0; i < Lines.size(); ++i) Letter(On, Lines[i], Cx, first + LineStep * double(i), Style);
}

// Measures the ink alone, without any halo, and gives 0 by 0 when nothing is visible.
std::pair<int32_t, int32_t> LetterSize(const std::string& Text, const TextStyle& Style) {
  const Coverage cover = Render(Text, Style);
  return {std::max(0, cover.InkRight - cover.InkLeft + 1), std::max(0, cover.InkBottom - cover.InkTop + 1)};
}

// Text must not be drawn or measured after this, as the face is not opened again.
void CloseFonts() { OpenFonts().Close(); }

// Measures are fractions of Size, and parts are painted from back to front, so the order of the
// calls decides what covers what.
Picture Portrait(int32_t Figure, int32_t Size, uint16_t Ground, bool EyesShut) {
  const sample_figures::FigureLook look = sample_figures::LookOfFigure(Figure);
  const double s = Size, cx = s / 2, headY = s * 0.44, headRx = s * 0.2, headRy = s * 0.25;
  // A zero in the look stands for not set and takes the default colour.
  const uint16_t skin = look.Skin ? look.Skin : Colour(240, 200, 160), hair = look.Hair ? look.Hair : Black;
  const uint16_t robe = look.Under ? Shade(look.Under, 0.25) : Colour(80, 80, 120);
  Picture p(Size, Size);
  p.RoundBox(0, 0, s, s, s * 0.14, Ground);
  // Long hair falls behind the head and shoulders.
  if (look.HairStyle == 1) p.Ellipse(cx, headY + s * 0.12, headRx * 1.35, headRy * 1.3, hair);
  p.Ellipse(cx, s * 1.02, s * 0.4, s * 0.3, robe);
  p.Polygon({{cx - s * 0.12, s * 0.74}, {cx, s * 0.9}, {cx + s * 0.12, s * 0.74}}, Shade(skin, -0.1));
  p.Fill(int32_t(cx - s * 0.06), int32_t(headY + headRy * 0.7), int32_t(cx + s * 0.06 + 1), int32_t(s * 0.78), skin);
  p.Ellipse(cx, headY, headRx, headRy, skin);
  // The hair over the crown, and the style's own part.
  if (look.HairStyle != 4) {
    // The part of a slightly larger head above the brow line.
    const double rx = headRx * 1.12, ry = headRy * 1.06, brow = headY - headRy * 0.32;
    // Hair is set on whole pixels, tested at their centres, and stops at the brow row. At size 100
    // the head's centre is at 44 and the brow at 36, so the last hair row is 35.
    for (int32_t y = int32_t(headY - ry) - 1; y < int32_t(brow); ++y)
      for (int32_t x = int32_t(cx - rx) - 1; x <= int32_t(cx + rx) + 1; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - headY) / ry;
        if (dx * dx + dy * dy <= 1) p.Set(x, y, hair);
      }
  }
  if (look.HairStyle == 0) p.Disc(cx, headY - headRy * 1.15, s * 0.07, hair);
  if (look.HairStyle == 3) {
    p.Disc(cx - headRx * 1.05, headY - headRy * 0.8, s * 0.075, hair);
    p.Disc(cx + headRx * 1.05, headY - headRy * 0.8, s * 0.075, hair);
  }
  if (look.HairStyle == 5) {
    p.Fill(int32_t(cx - headRx * 1.3), int32_t(headY - headRy * 0.75), int32_t(cx + headRx * 1.3 + 1),
           int32_t(headY - headRy * 0.55), Shade(robe, -0.3));
    // Hair colour over the chin; the mouth is drawn later and so stays visible on top of it.
    p.Ellipse(cx, headY + headRy * 0.85, headRx * 0.55, headRy * 0.35, hair);
  }
  // Eyes, brows and mouth.
  const double eyeY = headY + headRy * 0.05, eyeDx = headRx * 0.42, eyeR = std::max(0.9, s * 0.028);
  const uint16_t line = look.Outline ? look.Outline : Black;
  for (const double side : {-1.0, 1.0}) {
    if (EyesShut) p.Stroke(cx + side * eyeDx - eyeR, eyeY, cx + side * eyeDx + eyeR, eyeY, std::max(1.0, s * 0.03), line);
    else p.Disc(cx + side * eyeDx, eyeY, eyeR, line);
    // Smaller portraits go without brows, which would run into the eyes.
    if (s >= 40) p.Stroke(cx + side * eyeDx - eyeR * 1.6, eyeY - s * 0.05, cx + side * eyeDx + eyeR * 1.6, eyeY - s * 0.055,
                          s * 0.025, hair);
  }
  const uint16_t mouth = look.Female ? Colour(200, 60, 60) : Shade(skin, -0.45);
  p.Stroke(cx - headRx * 0.3, headY + headRy * 0.52, cx + headRx * 0.3, headY + headRy * 0.52, std::max(1.0, s * 0.03),
           mouth);
  return p;
}

void ButtonFace(Picture& On, int32_t Left, int32_t Top, int32_t Width, int32_t Height, const std::string& Caption,
                Press State) {
  const uint16_t face = State == Press::Greyed ? Colour(150, 140, 128)
                        : State == Press::Lit  ? Colour(250, 204, 96)
                        : State == Press::Pressed ? Colour(176, 122, 52)
                                                  : Colour(222, 168, 72);
  // The dark box drawn first shows as a rim 1.5 pixels wide around the face laid over it.
  const double l = Left, t = Top, r = Left + Width, b = Top + Height, radius = std::min(Width, Height) * 0.18;
  On.RoundBox(l, t, r, b, radius, Colour(64, 36, 14));
  On.RoundBox(l + 1.5, t + 1.5, r - 1.5, b - 1.5, radius - 1, face);
  // The light strip sits at the top of a raised button and at the bottom of a pressed one, whose
  // caption also moves down a pixel.
  if (State != Press::Pressed) On.Fill(Left + 4, Top + 3, Left + Width - 4, Top + 5, Shade(face, 0.35));
  else On.Fill(Left + 4, Top + Height - 5, Left + Width - 4, Top + Height - 3, Shade(face, 0.25));
  // As large as the box allows: the height, or the width shared by the
  // caption's characters (three bytes each in UTF-8, one for Latin).
  int32_t characters = 0;
  // Counts every byte that does not continue a UTF-8 character, which gives characters rather than
  // bytes.
  for (const char c : Caption) characters += (uint8_t(c) & 0xC0) != 0x80 ? 1 : 0;
  TextStyle style;
  // An 80 by 30 button with two characters gets min(18, 35) = 18. The size never falls below 9,
  // even if a long caption then outgrows the button.
  style.Size = std::max(9, std::min(Height * 3 / 5, (Width - 10) / std::max(characters, 1)));
  style.Ink = State == Press::Greyed ? Colour(96, 92, 88) : Colour(88, 20, 8);
  style.Font = Face::CjkBold;
  Letter(On, Caption, Left + Width / 2.0, Top + Height / 2.0 + (State == Press::Pressed ? 1 : 0), style);
}

Picture ChessPiece(int32_t Width, int32_t Height, int32_t Kind) {
  static const char* const names[15] = {"", "帅", "仕", "相", "俥", "傌", "炮", "兵",
                                        "将", "士", "象", "车", "马", "砲", "卒"};
  // Kinds 1 to 7 are the red side and 8 to 14 the black, in the order of the names. Any other kind
  // gives a piece without a character.
  const bool red = Kind <= 7;
  const uint16_t ink = red ? Colour(196, 24, 20) : Colour(24, 24, 28);
  const double cx = Width / 2.0, cy = Height / 2.0, r = std::min(Width, Height) / 2.0 - 1;
  Picture p(Width, Height);
  p.Disc(cx, cy + r * 0.06, r, Colour(120, 76, 36));        // the side, under the face
  p.Disc(cx, cy - r * 0.02, r * 0.96, Colour(238, 204, 146));  // the face
  p.Ring(cx, cy - r * 0.02, r * 0.74, r * 0.8, ink);
  TextStyle style;
  style.Size = int32_t(std::lround(r * 1.12));
  style.Ink = ink;
  style.Font = Face::CjkBold;
  Letter(p, Kind >= 1 && Kind <= 14 ? names[Kind] : "", cx, cy - r * 0.02, style);
  return p;
}

// Uses the same centre, radius and disc offsets as ChessPiece, so a piece keeps its outline when
// turned over; change them together.
Picture PieceBack(int32_t Width, int32_t Height) {
  const double cx = Width / 2.0, cy = Height / 2.0, r = std::min(Width, Height) / 2.0 - 1;
  Picture p(Width, Height);
  p.Disc(cx, cy + r * 0.06, r, Colour(110, 70, 32));
  p.Disc(cx, cy - r * 0.02, r * 0.96, Colour(196, 150, 92));
  p.Ring(cx, cy - r * 0.02, r * 0.55, r * 0.62, Colour(150, 104, 56));
  return p;
}

Picture DieFace(int32_t Width, int32_t Height, int32_t Face) {
  Picture p(Width, Height);
  p.RoundBox(0, 0, Width, Height, Width * 0.2, Colour(90, 80, 70));
  p.RoundBox(1, 1, Width - 1, Height - 1, Width * 0.18, Colour(250, 248, 240));
  // Pip centres as fractions of the face inside the one-pixel rim, with the row chosen by the
  // number shown. Shorter rows are filled up with zeros, so only the first Face entries may be
  // drawn.
  static const double places[7][6][2] = {
      {},
      {{0.5, 0.5}},
      {{0.28, 0.28}, {0.72, 0.72}},
      {{0.26, 0.26}, {0.5, 0.5}, {0.74, 0.74}},
      {{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}},
      {{0.26, 0.26}, {0.74, 0.26}, {0.5, 0.5}, {0.26, 0.74}, {0.74, 0.74}},
      {{0.28, 0.22}, {0.72, 0.22}, {0.28, 0.5}, {0.72, 0.5}, {0.28, 0.78}, {0.72, 0.78}}};
  // Any other number gives a blank die, and the check keeps the table lookup within its rows.
  if (Face < 1 || Face > 6) return p;
  // The single pip is larger: on a 40-pixel die its radius is 6.8 against 3.8 for the others.
  const double r = std::min(Width, Height) * (Face == 1 ? 0.17 : 0.095);
  for (int32_t k = 0; k < Face; ++k)
    p.Disc(1 + places[Face][k][0] * (Width - 2), 1 + places[Face][k][1] * (Height - 2), r,
           Face == 1 || Face == 4 ? Colour(210, 20, 20) : Colour(20, 20, 30));
  return p;
}

}  // namespace table_drawing
