// Builds the sample interface pictures of a data folder, drawn in code with
// the sample fonts (which must be in the folder already) and the colours of
// sample_palette.h: the window frame sets, dialog backgrounds, the buttons
// with their captions or small icons, a tab
// (pic\menu.mrg), the world map's pictures, markers and arrows (pic\menu.mrg),
// the study and practice windows' pictures, the mail windows' pictures, the
// organisation windows' pictures, the
// control panel's pictures with the mail pigeon and the default command
// pages' pictures, the command menu with its cells, the system buttons and
// the system menu, the greeting card and the maze map, the NPC shop window
// and its tabs (pic\menu.mrg), the action cursors of the item uses, the practice
// cursor (cursor\cur36_02.ani) and the
// pictures drawn over characters (duel marker, faces, kind markers,
// organisation banner and emblems, pic\menu.mrg), the
// pictures all characters share (pic\king.mrg, Tenth.mrg, EP15.mrg,
// FlashPic01.mrg, KongFu.mrg, KongFu3.mrg, KongFu4.mrg, GorpFlash01.mrg) and
// the race's place markers (pic\Aspect.mrg); the sea's pictures: the ship
// wakes (pic\BWFire.mrg), the gunfire, hit and wreckage effects
// (pic\DorvShip.mrg, pic\DorvShip01.mrg), the shells "seaf64" and the
// computer ships' flag "seaf78", the sea-zone build window "seaedit", the
// sacred beast's window "seaf09" and its feeding form "seaf01" with their
// signs and buttons (pic\menu.mrg); the ship construction scene
// (pic\DorvBoat.mrg) and its parts panel's and making window's pictures
// "seaf15"-"seaf35s" and "btn001", "tbr001", "tbr002" (pic\menu.mrg); the
// three-number lottery's window "flw001" and the odd-or-even dice's choices
// "gbl001"-"gbl004" (pic\menu.mrg). The board, tile and card games' own
// archives come from make_sample_table_games.
//
// Usage: make_sample_pictures <data folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "testkit/cursor_writer.h"
#include "testkit/flash_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "testkit/ship_files.h"
#include "testkit/table_writers.h"
#include "text/wb_tpu_chin.h"

#include "sample_action_games.h"
#include "sample_palette.h"
#include "sample_pet_pictures.h"

namespace {

struct Canvas {
  int32_t W, H;
  std::vector<uint16_t> P;
  Canvas(int32_t Width, int32_t Height, uint16_t Fill = 0)
      : W(Width), H(Height), P(size_t(Width) * Height, Fill) {}
  void Set(int32_t X, int32_t Y, uint16_t C) {
    if (X >= 0 && X < W && Y >= 0 && Y < H) P[size_t(Y) * W + X] = C;
  }
  void Rect(int32_t L, int32_t T, int32_t R, int32_t B, uint16_t C) {
    for (int32_t y = T; y < B; ++y)
      for (int32_t x = L; x < R; ++x) Set(x, y, C);
  }
  // A raised bevel: light top and left, dark bottom and right.
  void Bevel(int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Light, uint16_t Dark) {
    for (int32_t x = L; x < R; ++x) Set(x, T, Light), Set(x, B - 1, Dark);
    for (int32_t y = T; y < B; ++y) Set(L, y, Light), Set(R - 1, y, Dark);
  }
  void Line(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1, uint16_t C) {
    const int32_t n = std::max(std::abs(X1 - X0), std::abs(Y1 - Y0));
    for (int32_t i = 0; i <= n; ++i)
      for (int32_t d = 0; d < 2; ++d)
        Set(X0 + (X1 - X0) * i / std::max(n, 1) + d, Y0 + (Y1 - Y0) * i / std::max(n, 1), C);
  }
  std::string Entry() const { return BuildCachePicEntry(W, H, P); }
};


// A dialog background: paper with a wooden border and a faint grain.
Canvas Panel(int32_t W, int32_t H) {
  Canvas c(W, H, Paper);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if ((x * 3 + y * 7) % 23 == 0) c.Set(x, y, PaperGrain);
  c.Rect(0, 0, W, 4, Wood);
  c.Rect(0, H - 4, W, H, Wood);
  c.Rect(0, 0, 4, H, Wood);
  c.Rect(W - 4, 0, W, H, Wood);
  c.Bevel(0, 0, W, H, WoodLight, WoodDark);
  c.Bevel(4, 4, W - 4, H - 4, WoodDark, WoodLight);
  return c;
}

// A dark lacquered panel in a wooden frame, for the windows that write
// their texts in light colours all over.
Canvas DarkPanel(int32_t W, int32_t H) {
  Canvas c(W, H, Rgb(44, 30, 26));
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if ((x * 5 + y * 3) % 29 == 0) c.Set(x, y, Rgb(52, 36, 30));
  c.Rect(0, 0, W, 4, Wood);
  c.Rect(0, H - 4, W, H, Wood);
  c.Rect(0, 0, 4, H, Wood);
  c.Rect(W - 4, 0, W, H, Wood);
  c.Bevel(0, 0, W, H, WoodLight, WoodDark);
  c.Bevel(4, 4, W - 4, H - 4, WoodDark, WoodLight);
  return c;
}

// A dark sunk well over the rectangle, for light texts on a paper panel.
void DarkBand(Canvas& C, int32_t L, int32_t T, int32_t R, int32_t B) {
  C.Rect(L, T, R, B, FieldWell);
  C.Bevel(L, T, R, B, WoodDark, WoodLight);
}

// The pixels of another picture (5-6-5, 0 clear) laid over the canvas at X, Y.
void Paste(Canvas& C, const std::vector<uint16_t>& Pixels, int32_t W, int32_t X, int32_t Y) {
  for (size_t i = 0; i < Pixels.size(); ++i)
    if (Pixels[i]) C.Set(X + int32_t(i % size_t(W)), Y + int32_t(i / size_t(W)), Pixels[i]);
}

// The sunk well of a 36 x 36 item cell whose top left is (L, T): the
// windows draw only the items, so the background shows where cells are.
void CellWell(Canvas& C, int32_t L, int32_t T) {
  C.Rect(L - 1, T - 1, L + 37, T + 37, FieldWell);
  C.Bevel(L - 1, T - 1, L + 37, T + 37, WoodDark, WoodLight);
}

// One frame piece: corners carry a knot, edges and the centre the wood.
Canvas FramePiece(bool Corner) {
  Canvas c(8, 8, Wood);
  c.Bevel(0, 0, 8, 8, WoodLight, WoodDark);
  if (Corner) c.Rect(2, 2, 6, 6, WoodLight);
  return c;
}

// Draws the GB text of UTF-8 Caption with the sample small font, centred in
// the box L, T, W x H; characters that do not fit are left off the end.
void DrawCaption(Canvas& C, int32_t L, int32_t T, int32_t W, int32_t H, const char* Caption, uint16_t Colour) {
  std::string gb = GB(Caption);
  while (!gb.empty() && Twb_Chinese::TextWidth(gb, 0) > W - 2)
    gb.erase(gb.size() - (uint8_t(gb.back()) >= 0x80 && gb.size() >= 2 ? 2 : 1));
  if (gb.empty()) return;
  Surface text(W, H);
  text.FillRect(text.Bounds(), 0);
  ChineseRenderer->DrawText((W - Twb_Chinese::TextWidth(gb, 0)) / 2, (H - 15) / 2, 0, Colour, 0, W, 15, gb, text,
                            true);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if (const uint16_t p = text.Pixel(x, y)) C.Set(L + x, T + y, p);
}

// The face of a button strip: two frames (normal, pressed) of W x H side by
// side, the pressed one darker and sunk.
Canvas ButtonFaces(int32_t W, int32_t H) {
  Canvas c(2 * W, H);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t l = f * W;
    c.Rect(l, 0, l + W, H, f ? ButtonPressed : ButtonFace);
    if (f)
      c.Bevel(l, 0, l + W, H, WoodDark, WoodLight);
    else
      c.Bevel(l, 0, l + W, H, WoodLight, WoodDark);
  }
  return c;
}

// A button strip of two frames of W x H carrying its caption; the pressed
// frame's caption sinks one pixel.
Canvas ButtonStrip(int32_t W, int32_t H, const char* Caption) {
  Canvas c = ButtonFaces(W, H);
  for (int32_t f = 0; f < 2; ++f) DrawCaption(c, f * W + f, f, W, H, Caption, Ink);
  return c;
}

// The small icons of buttons too small for a caption.
enum class Sign { Close, Left, Right, Up, Down, Plus, Minus, Gem, Plain };

// A button strip of two frames of W x H carrying a small icon.
Canvas SignStrip(int32_t W, int32_t H, Sign S) {
  Canvas c = ButtonFaces(W, H);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t cx = f * W + W / 2 + f, cy = H / 2 + f, r = std::max(2, std::min(W, H) / 3);
    switch (S) {
      case Sign::Close:
        c.Line(cx - r, cy - r, cx + r, cy + r, Ink);
        c.Line(cx - r, cy + r, cx + r, cy - r, Ink);
        break;
      case Sign::Plus:
      case Sign::Minus:
        c.Rect(cx - r, cy - 1, cx + r + 1, cy + 1, Ink);
        if (S == Sign::Plus) c.Rect(cx - 1, cy - r, cx + 1, cy + r + 1, Ink);
        break;
      case Sign::Left:
      case Sign::Right:
      case Sign::Up:
      case Sign::Down: {
        // A filled triangle whose tip points the button's way.
        const int32_t dx = S == Sign::Left ? -1 : S == Sign::Right ? 1 : 0;
        const int32_t dy = S == Sign::Up ? -1 : S == Sign::Down ? 1 : 0;
        for (int32_t i = 0; i <= r; ++i)
          for (int32_t j = -(r - i); j <= r - i; ++j) {
            const int32_t a = i - r / 2;
            c.Set(cx + dx * a + (dx ? 0 : j), cy + dy * a + (dy ? 0 : j), Ink);
          }
        break;
      }
      case Sign::Gem:
        for (int32_t y = -r; y <= r; ++y)
          for (int32_t x = -r; x <= r; ++x)
            if (std::abs(x) + std::abs(y) <= r) c.Set(cx + x, cy + y, std::abs(x) + std::abs(y) == r ? Ink : Gold);
        break;
      case Sign::Plain:
        break;
    }
  }
  return c;
}

// A tab of a tabbed window: two frames of W x H, frame 0 a tab at the back,
// frame 1 the selected tab in the colour of the page; the top corners are
// cut off (transparent).
Canvas TabStrip(int32_t W, int32_t H) {
  Canvas c(2 * W, H);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t l = f * W;
    c.Rect(l, 0, l + W, H, f ? Paper : Rgb(176, 150, 110));
    c.Bevel(l, 0, l + W, H + 1, WoodLight, WoodDark);
    for (int32_t i = 0; i < 3; ++i)
      for (int32_t j = 0; j < 3 - i; ++j) {
        c.Set(l + j, i, 0);
        c.Set(l + W - 1 - j, i, 0);
      }
  }
  return c;
}

// One flash picture: a ring of light growing over five 96 x 96 frames side
// by side (pic\flash.mrg), and its definition (dat\SingleFlashPic.dat).
void WriteFlashPictures() {
  constexpr int32_t W = 96 * 5, H = 96;
  std::vector<uint8_t> indexes(size_t(W * H), 0);
  for (int32_t f = 0; f < 5; ++f)
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < 96; ++x) {
        const double d = std::hypot(x - 47.5, y - 47.5), r = 14.0 + 7.0 * f;
        if (std::abs(d - r) < 4) indexes[size_t(y * W + f * 96 + x)] = uint8_t(1 + (std::abs(d - r) < 2));
      }
  Pic8EntryFields glow;
  glow.Width = W;
  glow.Height = H;
  glow.Value1 = 96;
  glow.Value2 = 96;
  glow.Palette = {0, Rgb(40, 60, 20), Rgb(120, 200, 60)};
  glow.Packed = PackPic8Rows(indexes, W, H);
  WriteDataArchive("pic\\flash.mrg", {{"glow", BuildPic8Entry(glow)}});
  TFlashPicRecord r;
  r.Id = 1;
  r.Enabled = 1;
  r.ArchiveName = "pic\\flash.mrg";
  r.EntryName = "glow";
  r.Kind = 1;
  r.Interval = 120;
  r.Placement = 2;
  r.OffsetY = -48;
  r.DisplayName = GB("光环");
  WriteFixtureFile(DataFolder + "dat\\SingleFlashPic.dat", BuildFlashPicFile({r}));
}

// A strip of Frames square frames of Size pixels: a ring of Colour growing
// from frame to frame, transparent (0) around it.
std::string RingStrip(int32_t Size, int32_t Frames, uint16_t Colour) {
  const int32_t w = Size * Frames;
  std::vector<uint8_t> indexes(size_t(w) * size_t(Size), 0);
  for (int32_t f = 0; f < Frames; ++f)
    for (int32_t y = 0; y < Size; ++y)
      for (int32_t x = 0; x < Size; ++x) {
        const double c = (Size - 1) / 2.0, r = Size * (0.2 + 0.25 * (f + 1) / Frames);
        const double d = std::abs(std::hypot(x - c, y - c) - r);
        if (d < Size / 24.0 + 1) indexes[size_t(y * w + f * Size + x)] = uint8_t(1 + (d < Size / 48.0 + 0.5));
      }
  Pic8EntryFields ring;
  ring.Width = w;
  ring.Height = Size;
  ring.Value1 = Size;
  ring.Value2 = Size;
  ring.Palette = {0, uint16_t(Colour >> 1 & 0x7BEF), Colour};
  ring.Packed = PackPic8Rows(indexes, w, Size);
  return BuildPic8Entry(ring);
}

// Frames square frames of Size pixels stacked one under the other: a ring
// of Colour growing from frame to frame, transparent (0) around it.
std::string StackedRings(int32_t Size, int32_t Frames, uint16_t Colour) {
  const int32_t h = Size * Frames;
  std::vector<uint8_t> indexes(size_t(Size) * size_t(h), 0);
  for (int32_t f = 0; f < Frames; ++f)
    for (int32_t y = 0; y < Size; ++y)
      for (int32_t x = 0; x < Size; ++x) {
        const double c = (Size - 1) / 2.0, r = Size * (0.1 + 0.35 * (f + 1) / Frames);
        const double d = std::abs(std::hypot(x - c, y - c) - r);
        if (d < Size / 30.0 + 1) indexes[size_t((f * Size + y) * Size + x)] = uint8_t(1 + (d < Size / 60.0 + 0.5));
      }
  Pic8EntryFields ring;
  ring.Width = Size;
  ring.Height = h;
  ring.Palette = {0, uint16_t(Colour >> 1 & 0x7BEF), Colour};
  ring.Packed = PackPic8Rows(indexes, Size, h);
  return BuildPic8Entry(ring);
}

// The race's place markers (pic\Aspect.mrg): Frames frames of W x H stacked
// one under the other, a pennant on a pole whose cloth waves from frame to
// frame; "Aspect_0" is the large one of two frames, "Aspect_1" to
// "Aspect_12" small ones of four, each of its own colour.
std::string MarkerFrames(int32_t W, int32_t H, int32_t Frames, uint16_t Colour) {
  std::vector<uint8_t> indexes(size_t(W) * size_t(H) * size_t(Frames), 0);
  for (int32_t f = 0; f < Frames; ++f) {
    uint8_t* frame = indexes.data() + size_t(f) * size_t(W) * size_t(H);
    const int32_t pole = W / 4;
    for (int32_t y = 4; y < H - 2; ++y) frame[size_t(y * W + pole)] = frame[size_t(y * W + pole + 1)] = 2;
    for (int32_t x = pole + 2; x < W - 4; ++x) {
      const int32_t wave = int32_t(std::lround(3 * std::sin((x + 6 * f) / 6.0)));
      for (int32_t y = 6 + wave; y < H / 2 + wave; ++y)
        if (y >= 0 && y < H) frame[size_t(y * W + x)] = 1;
    }
  }
  Pic8EntryFields marker;
  marker.Width = W;
  marker.Height = H * Frames;
  marker.Palette = {0, Colour, Rgb(90, 60, 30)};
  marker.Packed = PackPic8Rows(indexes, W, H * Frames);
  return BuildPic8Entry(marker);
}

void WriteAspectPictures() {
  ArchiveEntries markers{{"Aspect_0", MarkerFrames(162, 95, 2, Rgb(250, 60, 60))}};
  for (int n = 1; n <= 12; ++n)
    markers.emplace_back("Aspect_" + std::to_string(n),
                         MarkerFrames(102, 68, 4, Rgb(uint8_t(60 + 15 * n), 200, uint8_t(250 - 15 * n))));
  WriteDataArchive("pic\\Aspect.mrg", markers);
}

// The pictures all characters share: the title holders' badge and auras,
// the character effects, the glow and auras drawn over men and the flash
// effects, each a few frames of a coloured ring in its archive and entry.
void WriteSharedManPictures() {
  WriteDataArchive("pic\\king.mrg", {{"king", RingStrip(64, 4, Rgb(250, 210, 60))},
                                      {"kings", RingStrip(48, 4, Rgb(250, 210, 60))}});
  ArchiveEntries tenth;
  for (int n = 1; n <= 6; ++n) tenth.emplace_back(std::to_string(n), RingStrip(48 + 8 * n, 8, Rgb(200, 80 + 20 * n, 240)));
  // The headquarters' effect pictures: "24" .. "39" the sieges' tower
  // effects, strips of 17 frames.
  for (int n = 7; n <= 39; ++n)
    tenth.emplace_back(std::to_string(n), RingStrip(40 + 4 * (n % 8), n >= 24 ? 17 : 8,
                                                   Rgb(uint8_t(250 - 5 * n), uint8_t(60 + 4 * n), 40)));
  WriteDataArchive("pic\\Tenth.mrg", tenth);
  ArchiveEntries gods;
  for (int n = 1; n <= 6; ++n) gods.emplace_back("God_bmp" + std::to_string(n), RingStrip(64, 4, Rgb(255, 240, 40 * n)));
  WriteDataArchive("pic\\EP15.mrg", gods);
  ArchiveEntries effects;
  for (int i = 610; i <= 623; ++i) effects.emplace_back(std::to_string(i), RingStrip(64, 6, Rgb(60, 120 + 9 * (i - 610), 250)));
  WriteDataArchive("pic\\FlashPic01.mrg", effects);
  // KongFu, KongFu3 and KongFu4 are written here whole (the martial-art
  // effects' entries with them): the travel animation's lift (179) and its
  // small (002) and large (242) arrivals, and the third aura layer (117),
  // frames stacked.
  WriteDataArchive("pic\\KongFu.mrg", {{"002", StackedRings(150, 12, Rgb(120, 200, 255))},
                                        {"012", StackedRings(150, 13, 0x8A00)},
                                        {"014", StackedRings(150, 13, 0x2A0F)},
                                        {"076", RingStrip(96, 6, Rgb(120, 250, 120))},
                                        {"117", StackedRings(240, 24, Rgb(255, 220, 90))}});
  ArchiveEntries kongFu3;
  for (const char* name : {"169", "176", "184", "185", "187", "195", "217", "218", "238"})
    kongFu3.emplace_back(name, RingStrip(name[1] == '8' && name[2] == '4' ? 200 : 96, 4, Rgb(250, 90, 40)));
  // The light a child fades in and out in: 15 frames of 200 x 200, one under
  // the other.
  kongFu3.emplace_back("207", StackedRings(200, 15, Rgb(250, 90, 40)));
  kongFu3.emplace_back("179", StackedRings(150, 15, Rgb(230, 230, 255)));
  // The marker over a man: 14 frames of 150 x 150.
  kongFu3.emplace_back("199", StackedRings(150, 14, Rgb(255, 120, 200)));
  WriteDataArchive("pic\\KongFu3.mrg", kongFu3);
  WriteDataArchive("pic\\KongFu4.mrg", {{"242", StackedRings(180, 16, Rgb(255, 160, 60))}});
  ArchiveEntries flashes;
  for (int n = 1; n <= 7; ++n) {
    // Two frames of the effect's size keep the sample small.
    flashes.emplace_back("Flash0" + std::to_string(n), RingStrip(n == 7 ? 150 : 320, 2, Rgb(250, 250, 120 + 15 * n)));
  }
  WriteDataArchive("pic\\GorpFlash01.mrg", flashes);
}

// An effect of the sea: Frames frames of W x H one under the other, a ring
// growing from frame to frame.
std::string EffectStrip(int32_t W, int32_t H, int32_t Frames, uint16_t Colour) {
  std::vector<uint8_t> indexes(size_t(W) * size_t(H * Frames), 0);
  for (int32_t f = 0; f < Frames; ++f)
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const double cx = (W - 1) / 2.0, cy = (H - 1) / 2.0, r = std::min(W, H) * (0.1 + 0.35 * (f + 1) / Frames);
        const double d = std::hypot(x - cx, y - cy);
        if (d < r) indexes[size_t((f * H + y) * W + x)] = uint8_t(1 + (std::abs(d - r) < 3));
      }
  Pic8EntryFields strip;
  strip.Width = W;
  strip.Height = H * Frames;
  strip.Palette = {0, uint16_t(Colour >> 1 & 0x7BEF), Colour};
  strip.Packed = PackPic8Rows(indexes, W, H * Frames);
  return BuildPic8Entry(strip);
}

// A tile of sea rain (300 x 100): short slanted streaks, shifted down by
// the frame so the five frames fall.
std::string RainTile(int32_t Frame) {
  constexpr int32_t W = 300, H = 100;
  std::vector<uint8_t> indexes(size_t(W) * H, 0);
  for (int32_t k = 0; k < 60; ++k) {
    const int32_t x0 = (k * 97) % W, y0 = ((k * 53) % H + Frame * 20) % H;
    for (int32_t i = 0; i < 8; ++i) {
      const int32_t x = x0 - i / 2, y = (y0 + i) % H;
      if (x >= 0) indexes[size_t(y) * W + size_t(x)] = 1;
    }
  }
  Pic8EntryFields tile;
  tile.Width = W;
  tile.Height = H;
  tile.Palette = {0, Rgb(60, 70, 90)};
  tile.Packed = PackPic8Rows(indexes, W, H);
  return BuildPic8Entry(tile);
}

// The sea's pictures: the wakes of the three ship sizes in two frames (raw
// 16-bit pictures: a widening foam wedge behind the ship, in a colour below
// 0x8000, as the wake keeps the larger of the two pixels read signed), the effects of
// the ship archives at their sizes and frame counts, the shells (four
// 21-pixel frames in eight 17-pixel rows, the shadow in the last) and the
// computer ships' flag.
void WriteSeaPictures(ArchiveEntries& Menu) {
  // The sea-zone build window, the sacred beast's window and its feeding
  // form with their close signs and buttons.
  for (const auto& [name, w, h] : {std::tuple{"seaedit", 260, 350}, {"seaf09", 489, 331}, {"seaf01", 335, 436}})
    Menu.emplace_back(name, Panel(w, h).Entry());
  Menu.emplace_back("seaf08", SignStrip(23, 23, Sign::Close).Entry());
  Menu.emplace_back("seaf12", ButtonStrip(64, 28, "关闭").Entry());
  ArchiveEntries wakes;
  const struct {
    const char* Name;
    int32_t W, H;
  } sizes[] = {{"AFire", 270, 224}, {"BFire", 220, 224}, {"CFire", 214, 114}};
  for (const auto& size : sizes)
    for (int32_t frame = 1; frame <= 2; ++frame) {
      std::vector<uint16_t> pixels(size_t(size.W) * size_t(size.H), 0);
      for (int32_t y = size.H / 3; y < size.H; ++y)
        for (int32_t x = 0; x < size.W; ++x) {
          const int32_t spread = (size.H - y) * size.W / (2 * size.H);
          if (std::abs(x - size.W / 2) <= spread && (x + y + frame) % 3 != 0)
            pixels[size_t(y) * size_t(size.W) + size_t(x)] = Rgb(120, 220, 250);
        }
      wakes.emplace_back(std::string(size.Name) + std::to_string(frame), PlainPictureEntry(size.W, size.H, pixels));
    }
  WriteDataArchive("pic\\BWFire.mrg", wakes);
  WriteDataArchive("pic\\DorvShip.mrg", {{"Ammu01", EffectStrip(70, 50, 9, Rgb(255, 230, 120))},
                                          {"Ammu02", EffectStrip(230, 210, 15, Rgb(255, 140, 40))},
                                          {"Ammu03", EffectStrip(250, 210, 18, Rgb(255, 110, 30))},
                                          {"BigW", EffectStrip(78, 105, 6, Rgb(200, 230, 255))},
                                          {"MinW", EffectStrip(58, 85, 6, Rgb(200, 230, 255))},
                                          {"SmlW", EffectStrip(23, 48, 6, Rgb(200, 230, 255))},
                                          {"rain01", RainTile(0)},
                                          {"rain02", RainTile(1)},
                                          {"rain03", RainTile(2)},
                                          {"rain04", RainTile(3)},
                                          {"rain05", RainTile(4)}});
  WriteDataArchive("pic\\DorvShip01.mrg", {{"mwood", EffectStrip(248, 247, 6, Rgb(150, 100, 50))},
                                            {"bwood", EffectStrip(320, 320, 8, Rgb(150, 100, 50))},
                                            {"bfire3", EffectStrip(120, 180, 11, Rgb(255, 90, 20))},
                                            {"bfire5", EffectStrip(110, 110, 11, Rgb(255, 90, 20))}});
  Canvas shells(84, 136);
  for (int32_t row = 0; row < 7; ++row)
    for (int32_t f = 0; f < 4; ++f) {
      const int32_t r = 3 + f % 2;
      for (int32_t y = -r; y <= r; ++y)
        for (int32_t x = -r; x <= r; ++x)
          if (x * x + y * y <= r * r) shells.Set(f * 21 + 10 + x, row * 17 + 8 + y, Rgb(60 + 25 * row, 60, 60));
    }
  for (int32_t y = 124; y < 131; ++y)
    for (int32_t x = 5; x < 16; ++x) shells.Set(x, y, Rgb(16, 24, 40));
  Menu.emplace_back("seaf64", shells.Entry());
  Canvas flag(28, 40);
  flag.Rect(2, 0, 4, 40, Rgb(90, 60, 30));
  for (int32_t y = 2; y < 18; ++y) flag.Rect(4, y, 4 + (18 - std::abs(y - 10)), y + 1, Rgb(200, 30, 30));
  Menu.emplace_back("seaf78", flag.Entry());
}

// The captain's ship panel and its crew windows: the panel's background
// (800 x 158) with its cells of sails, facing, heading, wind and the shot
// flash, the label strip, the bars and covers, the command, heading and
// cannon buttons, the stations pop-up with its row frame and sail frames,
// the job window (the invitation aboard shares "ash001", the turn covers
// "seaf75" with the windows that have them already).
void WriteShipPanelPictures(ArchiveEntries& Menu) {
  Canvas back(800, 158, Rgb(40, 60, 90));
  back.Bevel(0, 0, 800, 158, WoodLight, WoodDark);
  back.Rect(358, 33, 434, 109, Rgb(30, 80, 130));
  back.Rect(232, 137, 568, 157, Rgb(20, 30, 50));
  Menu.emplace_back("seaf37", back.Entry());
  // Cells of 76 x 76: the compass ring, a bow mark per direction, an arrow.
  const auto cells = [](int32_t Columns, int32_t Rows, int32_t W, int32_t H, uint16_t Colour) {
    Canvas c(W * Columns, H * Rows);
    for (int32_t row = 0; row < Rows; ++row)
      for (int32_t col = 0; col < Columns; ++col) {
        const int32_t cx = col * W + W / 2, cy = row * H + H / 2, k = row * Columns + col;
        const double a = k * 3.14159265 / 8;
        c.Line(cx, cy, cx + int32_t(std::cos(a) * (W / 3)), cy - int32_t(std::sin(a) * (H / 3)), Colour);
        c.Rect(cx - 1, cy - 1, cx + 2, cy + 2, Colour);
      }
    return c;
  };
  Menu.emplace_back("seaf38", cells(3, 1, 76, 76, Rgb(230, 230, 230)).Entry());
  Menu.emplace_back("seaf39", cells(8, 1, 76, 76, Rgb(160, 110, 60)).Entry());
  Menu.emplace_back("seaf40", cells(8, 2, 76, 76, Rgb(250, 220, 60)).Entry());
  Menu.emplace_back("seaf41", cells(8, 2, 76, 76, Rgb(250, 120, 60)).Entry());
  Menu.emplace_back("seaf42", cells(4, 8, 76, 76, Rgb(120, 220, 250)).Entry());
  Menu.emplace_back("seaf43", cells(4, 1, 86, 83, Rgb(255, 200, 60)).Entry());
  Menu.emplace_back("seaf56", cells(8, 2, 22, 23, Rgb(240, 240, 240)).Entry());
  for (const char* name : {"seaf44", "seaf65"}) {
    Canvas labels(102, 80);
    const char* rows[5] = {"粮食", "弹药", "水手", "其他", "仰角"};
    for (int32_t r = 0; r < 5; ++r) DrawCaption(labels, 0, 16 * r, 40, 14, rows[r], Rgb(250, 230, 90));
    Menu.emplace_back(name, labels.Entry());
  }
  Canvas bars(170, 240, Rgb(50, 50, 60));
  bars.Rect(74, 126, 143, 133, Rgb(60, 200, 90));
  bars.Rect(74, 132, 143, 139, Rgb(220, 80, 60));
  bars.Rect(74, 138, 143, 145, Rgb(250, 230, 90));
  for (int32_t k = 0; k < 6; ++k) bars.Rect(70 + 26 * (k % 3) + 1, 26 * (k / 3) + 1, 70 + 26 * (k % 3) + 25, 26 * (k / 3) + 25, Rgb(200, 60 + 30 * k, 40));
  Menu.emplace_back("seaf45", bars.Entry());
  Canvas icons(18, 90, Rgb(60, 90, 140));
  for (int32_t k = 0; k < 5; ++k) icons.Bevel(0, 18 * k, 18, 18 * k + 18, WoodLight, WoodDark);
  Menu.emplace_back("seaf63", icons.Entry());
  Canvas position(18, 18, Rgb(90, 140, 60));
  position.Bevel(0, 0, 18, 18, WoodLight, WoodDark);
  Menu.emplace_back("seaf69", position.Entry());
  const struct {
    const char* Name;
    int32_t W, H;
    const char* Caption;
  } buttons[] = {{"seaf61", 36, 36, "搏"}, {"seaf62", 36, 36, "锚"}, {"seaf60", 36, 36, "帆"}, {"seaf59", 36, 36, "援"},
                 {"seaf58", 36, 36, "分"}, {"seaf57", 36, 36, "划"}, {"seaf73", 25, 25, "修"}, {"seaf70", 25, 25, "岸"},
                 {"seaf47", 35, 17, "发炮"}, {"seaf47s", 35, 17, "发炮"}, {"seaf76", 35, 17, "装弹"},
                 {"seaf52", 19, 19, "定"}, {"seaf53", 19, 19, "定"}, {"seaf54", 19, 19, "消"}};
  for (const auto& b : buttons) Menu.emplace_back(b.Name, ButtonStrip(b.W, b.H, b.Caption).Entry());
  Menu.emplace_back("seaf48", SignStrip(20, 17, Sign::Left).Entry());
  Menu.emplace_back("seaf49", SignStrip(20, 17, Sign::Right).Entry());
  Menu.emplace_back("seaf50", SignStrip(19, 19, Sign::Left).Entry());
  Menu.emplace_back("seaf51", SignStrip(19, 19, Sign::Right).Entry());
  Menu.emplace_back("seaf71", Canvas(19, 19, Rgb(30, 30, 40)).Entry());
  Menu.emplace_back("seaf55", Panel(435, 130).Entry());
  Canvas rowFrame(250, 28);
  rowFrame.Bevel(0, 0, 250, 28, WoodLight, WoodDark);
  Menu.emplace_back("seaf74", rowFrame.Entry());
  Menu.emplace_back("seaf07", Panel(330, 489).Entry());
}

// The construction scene's archive and the pictures of its parts panel and
// making window.
void WriteConstructionPictures(ArchiveEntries& Menu) {
  WriteDataArchive("pic\\DorvBoat.mrg", ConstructionPictures({12, 21, 22, 35, 40, 41, 150}));
  const auto frame = [](int32_t W, int32_t H, uint16_t Colour) {
    Canvas c(W, H);
    c.Bevel(0, 0, W, H, Colour, Colour);
    c.Bevel(1, 1, W - 1, H - 1, Colour, Colour);
    return c;
  };
  const auto arrow = [](int32_t W, int32_t H, bool Left) {
    Canvas c = ButtonFaces(W, H);
    for (int32_t f = 0; f < 2; ++f)
      for (int32_t y = H / 4; y < H - H / 4; ++y) {
        const int32_t reach = (H / 4) - std::abs(y - H / 2) + W / 3;
        for (int32_t x = 0; x < reach; ++x) c.Set(f * W + (Left ? W - W / 4 - x : W / 4 + x), y, Ink);
      }
    return c;
  };
  Menu.emplace_back("seaf21", ButtonStrip(55, 26, "完成").Entry());
  Menu.emplace_back("seaf22", frame(60, 60, Rgb(250, 230, 90)).Entry());
  Menu.emplace_back("seaf23", frame(60, 60, Rgb(240, 60, 60)).Entry());
  Menu.emplace_back("seaf25", arrow(10, 11, true).Entry());
  Menu.emplace_back("seaf26", arrow(10, 11, false).Entry());
  Menu.emplace_back("seaf27", arrow(16, 16, true).Entry());
  Menu.emplace_back("seaf28", arrow(16, 16, false).Entry());
  Menu.emplace_back("seaf29", arrow(28, 28, true).Entry());
  Menu.emplace_back("seaf30", arrow(28, 28, false).Entry());
  Canvas bin(32, 44, Rgb(90, 60, 40));
  bin.Bevel(0, 0, 32, 44, WoodLight, WoodDark);
  Menu.emplace_back("seaf31", bin.Entry());
  Canvas chat(440, 24, Rgb(30, 40, 60));
  chat.Bevel(0, 0, 440, 24, WoodLight, WoodDark);
  Menu.emplace_back("seaf33", chat.Entry());
  Menu.emplace_back("seaf15", arrow(39, 37, true).Entry());
  Menu.emplace_back("seaf16", arrow(39, 37, false).Entry());
  Menu.emplace_back("seaf20", ButtonStrip(23, 23, "X").Entry());
  for (const char* suffix : {"", "s"}) {
    Menu.emplace_back(std::string("seaf34") + suffix, ButtonStrip(64, 28, "雇用").Entry());
    Menu.emplace_back(std::string("seaf35") + suffix, ButtonStrip(64, 28, "制造").Entry());
  }
  Menu.emplace_back("btn001", arrow(20, 20, false).Entry());
  Canvas track(62, 12, Rgb(40, 30, 20));
  track.Bevel(0, 0, 62, 12, WoodDark, WoodLight);
  Menu.emplace_back("tbr002", track.Entry());
  Menu.emplace_back("tbr001", Canvas(48, 6, Rgb(80, 200, 90)).Entry());
}

// The world picture at world-map point (X, Y): sea, and land shaded by a
// few smooth waves, with a darker coast and rivers.
uint16_t WorldColour(int32_t X, int32_t Y) {
  const double x = X / 160.0, y = Y / 120.0;
  const double h = std::sin(x) * std::cos(y * 0.8) + 0.6 * std::sin(x * 0.37 + y * 0.53) +
                   0.3 * std::cos(x * 1.9 - y * 1.3) + 0.35;
  if (h < 0) return Rgb(40, 80, 150 + int(40 * std::max(-1.0, h)));
  if (h < 0.08) return Rgb(200, 184, 130);
  if (std::abs(std::sin(x * 2.3 + std::cos(y * 1.7) * 1.5)) < 0.03) return Rgb(60, 110, 180);
  const int g = 120 + int(60 * std::min(1.0, h));
  return Rgb(90 + int(50 * std::min(1.0, h)), g, 70);
}

// One 800 x 600 map picture of the world picture, its top-left corner at
// world-map point (X, Y).
Canvas WorldMapPicture(int32_t X, int32_t Y) {
  Canvas c(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) c.Set(x, y, WorldColour(X + x, Y + y));
  return c;
}

// A strip of two 12 x 12 marker frames, a dim one and the one drawn: a disc
// of Colour with a dark rim, transparent around it.
// The fighting animation over a busy creature ("fgt001"): six 80 x 60
// frames of two crossed blades turning.
Canvas FightStrip() {
  Canvas c(480, 60);
  for (int32_t f = 0; f < 6; ++f)
    for (int32_t k = 0; k < 2; ++k) {
      const double a = f * 3.14159265358979 / 6 + k * 3.14159265358979 / 2;
      const int32_t cx = f * 80 + 40, dx = int32_t(24 * std::cos(a)), dy = int32_t(24 * std::sin(a));
      c.Line(cx - dx, 30 - dy, cx + dx, 30 + dy, k ? Rgb(230, 230, 240) : Rgb(220, 60, 40));
    }
  return c;
}

Canvas MarkerStrip(uint16_t Colour) {
  Canvas c(24, 12);
  for (int32_t f = 0; f < 2; ++f)
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) {
        const int32_t d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
        if (d <= 100) c.Set(f * 12 + x, y, d > 64 ? Ink : f ? Colour : Rgb(128, 128, 128));
      }
  return c;
}

// An arrow button of the world map: two 25 x 25 frames (normal, pressed)
// with a triangle pointing by (Dx, Dy).
Canvas ArrowStrip(int32_t Dx, int32_t Dy) {
  return SignStrip(25, 25, Dx < 0 ? Sign::Left : Dx > 0 ? Sign::Right : Dy < 0 ? Sign::Up : Sign::Down);
}

// A pigeon strip: Frames cells of 132 x 158, the bird gliding in from the
// right and settling (or, Leaving, rising away), wings up and down in turn.
Canvas PigeonStrip(int32_t Frames, bool Leaving) {
  constexpr int32_t W = 132, H = 158;
  Canvas c(W * Frames, H);
  const uint16_t body = Rgb(236, 236, 236), shade = Rgb(150, 150, 160);
  for (int32_t f = 0; f < Frames; ++f) {
    const int32_t step = Leaving ? f : Frames - 1 - f;  // frames from the resting spot
    const int32_t cx = f * W + 66 + 6 * step, cy = 100 - 7 * step;
    for (int32_t y = -12; y <= 12; ++y)
      for (int32_t x = -20; x <= 20; ++x)
        if (x * x * 9 + y * y * 25 <= 3600) c.Set(cx + x, cy + y, body);
    for (int32_t y = -7; y <= 7; ++y)
      for (int32_t x = -7; x <= 7; ++x)
        if (x * x + y * y <= 49) c.Set(cx - 22 + x, cy - 12 + y, body);
    c.Set(cx - 25, cy - 14, Ink);
    c.Line(cx - 30, cy - 11, cx - 34, cy - 10, Rgb(230, 160, 40));
    const int32_t wing = (f % 2 == 0 && step > 0) ? -30 : 8;
    c.Line(cx - 6, cy - 4, cx + 10, cy + wing, shade);
    c.Line(cx + 4, cy - 4, cx + 20, cy + wing, shade);
    c.Line(cx + 18, cy, cx + 30, cy - 6, shade);
  }
  return c;
}

// The pictures drawn over characters: the duel marker "FGT002" (six 80 x 40
// frames of two blades crossing), the face animations "ptface1" and "ptface2" and the emote
// faces "fce001" to "fce005" (four 88 x 88 frames of a face whose mouth
// moves), the kind markers (three 64 x 64 frames of a bobbing diamond; two
// for "seaf68"), the top organisation's banner "org1st" and the eight
// headquarters emblems (20 x 20 shields).
void AddCharacterMarkPictures(ArchiveEntries& Menu) {
  Canvas duel(480, 40);
  for (int32_t f = 0; f < 6; ++f) {
    const int32_t cx = f * 80 + 40, spread = 8 + 2 * f;
    duel.Line(cx - spread, 4, cx + spread, 36, Rgb(230, 230, 240));
    duel.Line(cx + spread, 4, cx - spread, 36, Rgb(220, 60, 40));
  }
  Menu.emplace_back("FGT002", duel.Entry());
  const auto faces = [](uint16_t Skin) {
    Canvas c(352, 88);
    for (int32_t f = 0; f < 4; ++f) {
      const int32_t cx = f * 88 + 44;
      for (int32_t y = 8; y < 80; ++y)
        for (int32_t x = cx - 36; x < cx + 36; ++x)
          if ((x - cx) * (x - cx) + (y - 44) * (y - 44) <= 34 * 34) c.Set(x, y, Skin);
      c.Rect(cx - 16, 30, cx - 10, 38, Ink);
      c.Rect(cx + 10, 30, cx + 16, 38, Ink);
      c.Rect(cx - 14, 58 - f, cx + 14, 62 + f, Ink);
    }
    return c;
  };
  Menu.emplace_back("ptface1", faces(Rgb(250, 220, 160)).Entry());
  // The pet's face after an unhappy return: paler.
  Menu.emplace_back("ptface2", faces(Rgb(200, 200, 210)).Entry());
  for (int32_t n = 1; n <= 5; ++n)
    Menu.emplace_back("fce00" + std::to_string(n), faces(Rgb(250, uint8_t(240 - 40 * n), uint8_t(200 - 40 * n))).Entry());
  const struct {
    const char* Name;
    int32_t Frames;
    uint16_t Colour;
  } markers[] = {{"anm001", 3, Rgb(250, 80, 80)},   {"anm014", 3, Rgb(80, 200, 250)},
                 {"anm008", 3, Rgb(120, 250, 120)}, {"anm012", 3, Rgb(250, 200, 60)},
                 {"anm021", 3, Rgb(220, 120, 250)}, {"seaf68", 2, Rgb(60, 140, 250)},
                 {"anm022", 3, Rgb(250, 250, 250)}};
  for (const auto& m : markers) {
    Canvas c(64 * m.Frames, 64);
    for (int32_t f = 0; f < m.Frames; ++f)
      for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 40; ++x)
          if (std::abs(x - 20) + std::abs(y - 20) <= 18)
            c.Set(f * 64 + 12 + x, 8 + 6 * f + y, std::abs(x - 20) + std::abs(y - 20) >= 16 ? Ink : m.Colour);
    Menu.emplace_back(m.Name, c.Entry());
  }
  Canvas banner(80, 18, Rgb(230, 180, 40));
  banner.Bevel(0, 0, 80, 18, Rgb(255, 240, 160), Rgb(140, 90, 10));
  banner.Rect(34, 5, 46, 13, Rgb(200, 40, 30));
  Menu.emplace_back("org1st", banner.Entry());
  const char* const emblems[8] = {"god001", "god002", "god003", "god004", "god005", "xztg001", "xztd001", "xztw001"};
  for (int32_t k = 0; k < 8; ++k) {
    Canvas c(20, 20);
    const uint16_t colour = Rgb(uint8_t(60 + 24 * k), uint8_t(220 - 20 * k), uint8_t(120 + 16 * k));
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x)
        if (y < 10 || std::abs(x - 10) < 20 - y) c.Set(x, y, x == 0 || x == 19 || y == 0 ? Ink : colour);
    Menu.emplace_back(emblems[k], c.Entry());
  }
}

// The mail windows: the letter background with its recipient, subject and
// text fields, the heading picture, the buttons of both character sets,
// the list background with its list area, the footer and the thumb.
void AddMailPictures(ArchiveEntries& Menu) {
  const auto field = [](Canvas& C, int32_t L, int32_t T, int32_t W, int32_t H) {
    C.Rect(L, T, L + W, T + H, LightWell);
    C.Bevel(L, T, L + W, T + H, WoodDark, WoodLight);
  };
  Canvas letter = Panel(274, 315);
  field(letter, 87, 29, 132, 22);
  field(letter, 87, 61, 159, 22);
  // The text memo writes white: its field is dark.
  letter.Rect(30, 99, 235, 256, FieldWell);
  letter.Bevel(30, 99, 235, 256, WoodDark, WoodLight);
  letter.Rect(27, 30, 85, 82, Rgb(210, 190, 150));
  Canvas list = Panel(400, 345);
  list.Rect(37, 114, 362, 302, LightWell);
  list.Bevel(37, 114, 362, 302, WoodDark, WoodLight);
  Canvas heading(80, 52, Rgb(200, 170, 120));
  heading.Bevel(0, 0, 80, 52, WoodLight, WoodDark);
  heading.Rect(20, 14, 60, 38, Paper);
  heading.Line(20, 14, 40, 28, Ink);
  heading.Line(40, 28, 59, 14, Ink);
  for (const char* variant : {"", "s"}) {
    const std::string s = variant;
    Menu.emplace_back("bok006" + s, letter.Entry());
    Menu.emplace_back("bok015" + s, list.Entry());
    Menu.emplace_back("bok008" + s, heading.Entry());
    for (const auto& [name, caption] : {std::pair{"bok001", "回信"}, {"bok007", "寄出"}, {"bok009", "回信"},
                                         {"bok011", "写信"}, {"rea001", "信箱"}, {"bok002", "关闭"},
                                         {"bok010", "删除"}})
      Menu.emplace_back(name + s, ButtonStrip(48, 20, caption).Entry());
  }
  Canvas thumb(12, 12, ButtonFace);
  thumb.Bevel(0, 0, 12, 12, WoodLight, WoodDark);
  Menu.emplace_back("bok005", thumb.Entry());
  Canvas footer(238, 6, WoodLight);
  footer.Bevel(0, 0, 238, 6, WoodLight, WoodDark);
  Menu.emplace_back("rea002", footer.Entry());
}

// The organisation windows, in both character sets: the rules and rank list
// backgrounds (692 x 500) with dark fields where their white names and
// figures go, the invitation (610 x 450) with its member, figure and rule
// fields, the online member list (469 x 370, also "add025s"), the rule
// editor with its memo (353 x 217), the title and rank windows with their
// two editors (352 x 160) and their buttons; the rank choice pop-up shares
// the chat's "org009" (105 x 109); the editor's badge "myteam07"/"myteam08".
void AddOrgPictures(ArchiveEntries& Menu) {
  const auto inset = [](Canvas& C, int32_t L, int32_t T, int32_t W, int32_t H) {
    C.Rect(L, T, L + W, T + H, FieldWell);
    C.Bevel(L, T, L + W, T + H, WoodDark, WoodLight);
  };
  Canvas rules = Panel(692, 500);
  inset(rules, 262, 36, 152, 22);   // the organisation's name
  inset(rules, 40, 112, 612, 268);  // five rules of two lines
  Canvas ranks = Panel(692, 500);
  inset(ranks, 262, 36, 152, 22);
  inset(ranks, 466, 60, 156, 56);  // the three figures, right-aligned to 615
  const int32_t labels[][2] = {{266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268}, {194, 294},
                               {346, 294}, {42, 366},  {194, 366}, {346, 366}, {498, 366}, {42, 392},
                               {194, 392}, {346, 392}, {498, 392}};
  for (const auto& at : labels) inset(ranks, at[0] - 2, at[1] - 2, 144, 22);
  Canvas invitation = Panel(610, 450);
  inset(invitation, 233, 34, 152, 22);     // the name label at 237, 38
  inset(invitation, 114, 92, 266, 162);    // the ranked members
  inset(invitation, 420, 90, 130, 62);     // the figures
  inset(invitation, 50, 280, 500, 46);     // the rule shown
  Canvas online = Panel(469, 370);
  inset(online, 52, 80, 360, 206);
  Canvas editor = Panel(353, 217);
  inset(editor, 47, 55, 256, 104);
  Canvas nameAndValue = Panel(352, 160);
  inset(nameAndValue, 37, 79, 151, 21);
  inset(nameAndValue, 224, 79, 91, 21);
  Canvas badge(62, 40, Rgb(160, 40, 32));
  badge.Bevel(0, 0, 62, 40, Rgb(230, 120, 100), Rgb(90, 16, 8));
  badge.Rect(20, 10, 42, 30, Rgb(240, 200, 80));
  for (const char* variant : {"", "s"}) {
    const std::string s = variant;
    Menu.emplace_back("org001" + s, rules.Entry());
    Menu.emplace_back("org004" + s, ranks.Entry());
    Menu.emplace_back("org016" + s, editor.Entry());
    Menu.emplace_back("org012" + s, nameAndValue.Entry());
    Menu.emplace_back("org013" + s, nameAndValue.Entry());
    Menu.emplace_back("org017" + s, invitation.Entry());
    Menu.emplace_back("org031" + s, online.Entry());
    for (const auto& [name, caption] : {std::pair{"org002", "查看职位"}, {"org003", "修改规章"},
                                         {"org005", "查看规章"}, {"org006", "调整职位"}})
      Menu.emplace_back(name + s, ButtonStrip(148, 28, caption).Entry());
    Menu.emplace_back("org007" + s, ButtonStrip(48, 20, "确定").Entry());
    Menu.emplace_back("org014" + s, ButtonStrip(48, 20, "修改").Entry());
    Menu.emplace_back("org008" + s, ButtonStrip(48, 20, "取消").Entry());
    Menu.emplace_back("org015" + s, ButtonStrip(48, 20, "空白").Entry());
    Menu.emplace_back("org010" + s, SignStrip(16, 20, Sign::Down).Entry());
    Menu.emplace_back("org018" + s, ButtonStrip(59, 28, "接受").Entry());
    Menu.emplace_back("org019" + s, ButtonStrip(59, 28, "拒绝").Entry());
    Menu.emplace_back("org020" + s, SignStrip(12, 12, Sign::Up).Entry());
    Menu.emplace_back("org021" + s, SignStrip(12, 12, Sign::Down).Entry());
    Menu.emplace_back("org032" + s, ButtonStrip(36, 20, "上页").Entry());
    Menu.emplace_back("org033" + s, ButtonStrip(36, 20, "下页").Entry());
  }
  Menu.emplace_back("org009s", Panel(105, 109).Entry());
  Menu.emplace_back("add025s", online.Entry());
  Menu.emplace_back("myteam07", badge.Entry());
  Menu.emplace_back("myteam08", badge.Entry());
}

}  // namespace

// Digits of 3 x 5 dots, drawn Scale times larger: the labels of the command
// cells and the system buttons.
void DrawDigits(Canvas& C, int32_t X, int32_t Y, const std::string& Text, int32_t Scale,
                uint16_t Colour) {
  static const char* const Dots[10] = {"111101101101111", "010110010010111", "111001111100111",
                                       "111001111001111", "101101111001001", "111100111001111",
                                       "111100111101111", "111001001001001", "111101111101111",
                                       "111101111001111"};
  for (const char ch : Text) {
    if (ch < '0' || ch > '9') continue;
    for (int32_t i = 0; i < 15; ++i)
      if (Dots[ch - '0'][i] == '1')
        C.Rect(X + i % 3 * Scale, Y + i / 3 * Scale, X + (i % 3 + 1) * Scale,
               Y + (i / 3 + 1) * Scale, Colour);
    X += 4 * Scale;
  }
}

// A command cell: two 36 x 36 frames (normal, pressed) in a colour of its
// own, labelled with the digits of its name.
Canvas CommandCell(const std::string& Name) {
  Canvas c(72, 36);
  uint32_t hash = 5381;
  for (const char ch : Name) hash = hash * 33 + uint8_t(ch);
  const uint16_t colour = Rgb(96 + int(hash % 128), 96 + int(hash / 128 % 128), 96 + int(hash / 16384 % 128));
  for (int32_t f = 0; f < 2; ++f) {
    c.Rect(36 * f, 0, 36 * f + 36, 36, colour);
    c.Bevel(36 * f, 0, 36 * f + 36, 36, f ? WoodDark : WoodLight, f ? WoodLight : WoodDark);
    DrawDigits(c, 36 * f + 4 + f, 12 + f, Name, 2, Ink);
  }
  return c;
}

// A system button: Frames frames of W x H (normal, hover, pressed, then the
// blink frames), the blink frames growing lighter, labelled with Number.
Canvas SysButtonStrip(int32_t W, int32_t H, int32_t Frames, int32_t Number) {
  Canvas c(W * Frames, H);
  for (int32_t f = 0; f < Frames; ++f) {
    const int32_t l = f * W, light = f >= 3 ? 20 * (f - 2) : (f == 1 ? 40 : 0);
    c.Rect(l + 2, 2, l + W - 2, H - 2, Rgb(120 + light, 80 + light, 50 + light / 2));
    c.Bevel(l + 2, 2, l + W - 2, H - 2, f == 2 ? WoodDark : WoodLight, f == 2 ? WoodLight : WoodDark);
    DrawDigits(c, l + W / 2 - 3, H / 2 - 5, std::to_string(Number), 2, Paper);
  }
  return c;
}

// The pictures of the command menu, the system buttons and the system menu.
void AddFramePictures(ArchiveEntries& Menu) {
  Menu.emplace_back("frm001", Panel(523, 458).Entry());
  Menu.emplace_back("sys001", Panel(523, 458).Entry());
  Menu.emplace_back("ash004", Panel(300, 400).Entry());
  for (const char* tab : {"tab005", "tab006", "tab007", "tab008", "tab009", "tab021"}) {
    Menu.emplace_back(tab, TabStrip(56, 20).Entry());
    Menu.emplace_back(std::string(tab) + "s", TabStrip(56, 20).Entry());
  }
  // The cells' pictures: every name of the six tabs once.
  std::vector<std::string> cells;
  for (int32_t n : {3, 4, 5, 6, 7, 8, 10, 15, 16, 17, 19, 21, 22, 23, 24, 25, 26, 27, 28, 30, 31,
                    32, 33, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 79, 81, 82, 83, 84, 85,
                    86, 87, 88, 89, 90, 91, 92, 110, 112, 114, 117, 121, 122, 126, 127, 128, 131,
                    133, 134, 135, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148,
                    149, 151, 155, 156, 157, 158, 159, 161, 162, 164, 166, 167, 168, 169, 178,
                    179, 184, 185, 186, 187, 190, 191, 192, 193, 194, 195, 196}) {
    char name[8];
    std::snprintf(name, sizeof name, "btn%03d", n);
    cells.emplace_back(name);
  }
  for (int32_t n = 40; n <= 64; ++n) cells.push_back("btn0" + std::to_string(n));
  for (const char* name : {"btnN152", "btnN153", "btnN154", "ptbm", "kbtn001", "ExBonus",
                           "outfort", "move457"})
    cells.emplace_back(name);
  for (const std::string& name : cells) Menu.emplace_back(name, CommandCell(name).Entry());
  // The system buttons: nine frames each; the fold button three and its mark.
  for (int32_t i = 0; i < 5; ++i) {
    const int32_t h = i == 4 ? 65 : 61;
    Menu.emplace_back("yu03" + std::to_string(i + 1), SysButtonStrip(44, h, 9, i).Entry());
    Menu.emplace_back(i == 4 ? "yu040" : "yu03" + std::to_string(i + 6),
                      SysButtonStrip(44, h, 9, i).Entry());
  }
  Menu.emplace_back("yu013", SysButtonStrip(24, 24, 3, 5).Entry());
  Menu.emplace_back("yu012", Panel(42, 10).Entry());
  // The system menu's buttons, plain ("sys002" to "sys011") and simplified
  // ("add031s" to "add040s" in the same order).
  const char* const systemCaptions[10] = {"在线时间", "清除画面", "游戏资讯", "对话框",   "频道设定",
                                          "音效开关", "修改密码", "离开游戏", "音乐开关", "特殊设定"};
  for (int32_t n = 2; n <= 11; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "sys%03d", n);
    Menu.emplace_back(name, ButtonStrip(140, 30, systemCaptions[n - 2]).Entry());
    Menu.emplace_back("add0" + std::to_string(n + 29) + "s", ButtonStrip(140, 30, systemCaptions[n - 2]).Entry());
  }
}

// The greeting card and the maze map's eighteen pieces (each a tile of its
// own colour with its number in dots; the background "maze" is drawn with
// the world map's pictures).
void AddItemUsePictures(ArchiveEntries& Menu) {
  Canvas card = Panel(376, 251);
  card.Rect(20, 20, 356, 231, Rgb(200, 40, 40));
  card.Bevel(20, 20, 356, 231, Rgb(250, 200, 80), Rgb(120, 20, 20));
  Menu.emplace_back("Beatify", card.Entry());
  for (int32_t piece = 1; piece <= 18; ++piece) {
    Canvas tile(48, 80, uint16_t(((piece * 7 % 32) << 11) | ((63 - piece * 3) << 5) | (piece * 11 % 32)));
    for (int32_t dot = 0; dot < piece; ++dot) tile.Rect(4 + 8 * (dot % 5), 4 + 8 * (dot / 5), 9 + 8 * (dot % 5),
                                                          9 + 8 * (dot / 5), Paper);
    Menu.emplace_back("maze_" + std::to_string(piece), tile.Entry());
  }
}

// The child menu's put-on and take-out pages: one background with the two
// item grids' places sunk in.
void AddChildBagPagePictures(ArchiveEntries& Menu) {
  Canvas page = Panel(619, 418);
  page.Bevel(77, 121, 279, 306, WoodDark, WoodLight);
  page.Bevel(330, 121, 532, 306, WoodDark, WoodLight);
  Menu.emplace_back("home15", page.Entry());
}

// The house stall windows: the buying stall ("home10"), the keeper's and
// the visitor's selling stall ("home11", "home12"), the quantity input
// ("home13", "home13s"), the bookcase ("home14"), the goods list's frame
// ("home20", its inside clear) and the purchase total's ("home19"). The
// rows sit in dark wells, as their texts are light.
void AddHouseStallPictures(ArchiveEntries& Menu) {
  Canvas buying = Panel(571, 418);
  buying.Rect(80, 55, 345, 360, FieldWell);
  buying.Bevel(400, 85, 482, 328, WoodDark, WoodLight);
  Menu.emplace_back("home10", buying.Entry());
  Canvas keeper = Panel(625, 414);
  keeper.Bevel(81, 108, 283, 270, WoodDark, WoodLight);
  keeper.Rect(340, 55, 560, 360, FieldWell);
  Menu.emplace_back("home11", keeper.Entry());
  Canvas visitor = Panel(629, 417);
  visitor.Rect(85, 45, 305, 345, FieldWell);
  visitor.Bevel(445, 105, 527, 347, WoodDark, WoodLight);
  visitor.Rect(90, 355, 300, 390, FieldWell);
  Menu.emplace_back("home12", visitor.Entry());
  for (const char* name : {"home13", "home13s"}) {
    Canvas input = Panel(192, 192);
    input.Rect(12, 45, 150, 69, FieldWell);
    input.Rect(12, 115, 150, 139, FieldWell);
    Menu.emplace_back(name, input.Entry());
  }
  Canvas bookcase = Panel(527, 401);
  bookcase.Bevel(91, 97, 177, 219, WoodDark, WoodLight);
  bookcase.Bevel(199, 97, 407, 262, WoodDark, WoodLight);
  Menu.emplace_back("home14", bookcase.Entry());
  Canvas money(190, 36, 0);
  money.Rect(0, 0, 190, 36, FieldWell);
  money.Bevel(0, 0, 189, 35, WoodLight, WoodDark);
  Menu.emplace_back("home19", money.Entry());
  Canvas list(64, 280, 0);
  list.Bevel(0, 0, 63, 279, WoodLight, WoodDark);
  Menu.emplace_back("home20", list.Entry());
}

// The martial-art creation windows: the choice lists, the field boxes, the
// tile frame, the naming, listen, preview, replay and close buttons, the
// tile page arrows and the preview's panel.
void AddCreationPictures(ArchiveEntries& Menu) {
  Menu.emplace_back("cwugon5", Panel(220, 70).Entry());
  Menu.emplace_back("cwugon6", Panel(184, 120).Entry());
  Menu.emplace_back("cwugon29", Panel(184, 180).Entry());
  Canvas field(180, 30, LightWell);
  field.Bevel(0, 0, 180, 30, WoodDark, WoodLight);
  Menu.emplace_back("cwugon26", field.Entry());
  Canvas tileFrame(82, 82, 0);
  tileFrame.Bevel(0, 0, 82, 82, Rgb(255, 224, 64), Rgb(255, 224, 64));
  Menu.emplace_back("cwugon28", tileFrame.Entry());
  for (const auto& [name, caption] : {std::pair{"cwugon10", "重播"}, {"cwugon11", "命名"}, {"cwugon12", "命名"},
                                       {"cwugon13", "预览"}, {"cwugon14", "预览"}, {"cwugon17", "试听"},
                                       {"cwugon18", "试听"}})
    Menu.emplace_back(name, ButtonStrip(90, 25, caption).Entry());
  for (const char* button : {"cwugon19", "cwugon20"}) Menu.emplace_back(button, ButtonStrip(50, 25, "关闭").Entry());
  // The two pictures the choice window shows beside its lists.
  Menu.emplace_back("cwugon16", SignStrip(90, 25, Sign::Gem).Entry());
  Menu.emplace_back("cwugon25", SignStrip(48, 20, Sign::Gem).Entry());
  Menu.emplace_back("cwugon8", SignStrip(21, 31, Sign::Up).Entry());
  Menu.emplace_back("cwugon9", SignStrip(21, 31, Sign::Down).Entry());
}

// The chat windows' pictures: the speaker menu, the colour chooser (its
// palette a gradient whose pixel at (x, y) is ChooserPaletteColour, its 30
// swatches plain colours), the top-ten list, the flower window with its
// phrase list, the sky-lantern window with its theme and wish lists.
void AddChatGiftPictures(ArchiveEntries& Menu) {
  Menu.emplace_back("org009", Panel(105, 109).Entry());
  Canvas chooser = Panel(577, 412);
  for (int32_t y = 71; y < 230; ++y)
    for (int32_t x = 75; x < 277; ++x)
      chooser.Set(x, y, uint16_t((((x - 75) * 31 / 201) << 11) | (((y - 71) * 63 / 158) << 5) |
                                 (31 - (x - 75) * 31 / 201)));
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 6; ++r)
      chooser.Rect(310 + 40 * c, 70 + 40 * r, 343 + 40 * c, 103 + 40 * r,
                   uint16_t(((6 * c + r) << 11) | ((63 - 2 * r) << 5) | (31 - 6 * c)));
  chooser.Rect(72, 255, 150, 309, Ink);
  Menu.emplace_back("clr001", chooser.Entry());
  Menu.emplace_back("clr002", ButtonStrip(97, 30, "确定").Entry());
  Menu.emplace_back("clr003", ButtonStrip(97, 30, "取消").Entry());
  Canvas board = Panel(735, 407);
  board.Rect(60, 120, 240, 280, Rgb(72, 48, 32));
  board.Rect(280, 120, 460, 280, Rgb(72, 48, 32));
  Menu.emplace_back("ten001", board.Entry());
  for (const char* name : {"lvr001", "lvr001s"}) {
    Canvas flower = Panel(613, 237);
    flower.Rect(28, 88, 572, 192, LightWell);
    flower.Bevel(28, 88, 572, 192, WoodDark, WoodLight);
    Menu.emplace_back(name, flower.Entry());
  }
  for (const char* name : {"lvr002", "lvr002s"}) Menu.emplace_back(name, ButtonStrip(90, 25, "选择好友").Entry());
  for (const char* name : {"lvr003", "lvr003s"}) Menu.emplace_back(name, ButtonStrip(90, 25, "输入名字").Entry());
  Menu.emplace_back("lvr004", SignStrip(13, 13, Sign::Up).Entry());
  Menu.emplace_back("lvr005", SignStrip(13, 13, Sign::Down).Entry());
  Menu.emplace_back("lvr006", SignStrip(16, 20, Sign::Down).Entry());
  Canvas phrases(452, 95, Rgb(40, 24, 16));
  phrases.Bevel(0, 0, 452, 95, WoodLight, WoodDark);
  Menu.emplace_back("lvr007", phrases.Entry());
  Menu.emplace_back("lvr008", SignStrip(12, 12, Sign::Up).Entry());
  Menu.emplace_back("lvr009", SignStrip(12, 12, Sign::Down).Entry());
  for (const char* name : {"tnd001", "tnd001s"}) {
    Canvas lantern = Panel(640, 260);
    lantern.Rect(29, 117, 603, 201, LightWell);
    lantern.Bevel(29, 117, 603, 201, WoodDark, WoodLight);
    lantern.Rect(235, 64, 339, 94, Rgb(40, 24, 16));
    Menu.emplace_back(name, lantern.Entry());
  }
  Canvas title1(120, 30, Rgb(200, 60, 40));
  title1.Bevel(0, 0, 120, 30, WoodLight, WoodDark);
  Menu.emplace_back("tnd001s1", title1.Entry());
  Canvas title2(90, 40, Rgb(200, 140, 40));
  title2.Bevel(0, 0, 90, 40, WoodLight, WoodDark);
  Menu.emplace_back("tnd001s2", title2.Entry());
  Menu.emplace_back("tnd002", SignStrip(13, 12, Sign::Up).Entry());
  Menu.emplace_back("tnd003", SignStrip(13, 12, Sign::Down).Entry());
  Menu.emplace_back("tnd004", SignStrip(16, 18, Sign::Down).Entry());
  Canvas themes(86, 107, Rgb(40, 24, 16));
  themes.Bevel(0, 0, 86, 107, WoodLight, WoodDark);
  Menu.emplace_back("tnd005", themes.Entry());
  Canvas wishes(474, 107, Rgb(40, 24, 16));
  wishes.Bevel(0, 0, 474, 107, WoodLight, WoodDark);
  Menu.emplace_back("tnd006", wishes.Entry());
}

// The sect windows: the menu's entry plates and tabs, the member window and
// its feature panel and buttons (ash004, teach07 and amuse21 are drawn with
// the windows that share them).
void AddSectPictures(ArchiveEntries& Menu) {
  // The feature plates: the window writes each feature's name on its own.
  Menu.emplace_back("myteam06", SignStrip(88, 24, Sign::Plain).Entry());
  Menu.emplace_back("Life01", TabStrip(162, 34).Entry());
  // The member window's texts are yellow and white: a dark background.
  Canvas members(750, 408, NightWell);
  members.Bevel(0, 0, 750, 408, WoodLight, WoodDark);
  Menu.emplace_back("teach01", members.Entry());
  Menu.emplace_back("amuse22", Panel(300, 100).Entry());
  // The purchase buttons, which the wedding windows share.
  Menu.emplace_back("Buy002", ButtonStrip(56, 30, "保存").Entry());
  Menu.emplace_back("Buy003", ButtonStrip(56, 30, "重读").Entry());
  // The rules window: its titles, tabs and tab bar, the range boxes and the
  // tick boxes.
  for (const char* title : {"myteam03", "myteam04"}) Menu.emplace_back(title, Panel(114, 30).Entry());
  for (const char* tab : {"myteam01", "myteam02", "myteam09", "myteam10"})
    Menu.emplace_back(tab, TabStrip(148, 28).Entry());
  Menu.emplace_back("myteam05", Panel(322, 30).Entry());
  Menu.emplace_back("market06", Panel(80, 20).Entry());
  Canvas unticked(16, 16, Paper);
  unticked.Bevel(0, 0, 16, 16, WoodDark, WoodLight);
  Canvas ticked = unticked;
  ticked.Line(3, 8, 6, 12, Ink);
  ticked.Line(6, 12, 12, 3, Ink);
  Menu.emplace_back("ash009", unticked.Entry());
  Menu.emplace_back("ash010", ticked.Entry());
  // The chronicle's title panel. The background of the own stall, the help
  // pages, the pardon list, the child's bag and the ghost: paper for the
  // stall's dark blue titles and commands, its red and the lists' near-black
  // titles, a dark well for its white price and green count.
  Menu.emplace_back("teach04", Panel(230, 260).Entry());
  Canvas help = Panel(500, 379);
  help.Rect(8, 8, 492, 371, LightWell);  // light enough for the red lines too
  DarkBand(help, 272, 284, 494, 360);
  Menu.emplace_back("sghost01", help.Entry());
}

// The wedding windows: the gift window "mag001", the booking calendar
// "mag002" with its eight date columns of four rows, the proposal "mag008"
// and the invitation card "mag011" (each also in its "s" variant), and the
// booking window's OK and close buttons.
void AddWeddingPictures(ArchiveEntries& Menu) {
  Canvas gifts = Panel(567, 448);
  for (int32_t g = 0; g < 3; ++g) gifts.Bevel(92 + 68 * g, 101, 132 + 68 * g, 141, Wood, WoodLight);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r) gifts.Bevel(68 + 40 * c, 182 + 40 * r, 108 + 40 * c, 222 + 40 * r, Wood, WoodLight);
  Canvas calendar(739, 370, WoodDark);
  calendar.Bevel(0, 0, 739, 370, WoodLight, Wood);
  for (int32_t c = 0; c < 8; ++c)
    for (int32_t r = 0; r < 4; ++r)
      calendar.Bevel(102 + 72 * c, 122 + 42 * r, 170 + 72 * c, 166 + 42 * r, Wood, WoodLight);
  Canvas proposal(352, 255, Rgb(144, 32, 32));
  proposal.Bevel(0, 0, 352, 255, Rgb(224, 176, 64), Rgb(96, 16, 16));
  Canvas card(504, 261, Rgb(176, 24, 24));
  card.Bevel(0, 0, 504, 261, Rgb(240, 200, 80), Rgb(112, 16, 16));
  card.Bevel(36, 84, 180, 116, Rgb(240, 200, 80), Rgb(112, 16, 16));
  for (const char* suffix : {"", "s"}) {
    Menu.emplace_back(std::string("mag001") + suffix, gifts.Entry());
    Menu.emplace_back(std::string("mag002") + suffix, calendar.Entry());
    Menu.emplace_back(std::string("mag011") + suffix, card.Entry());
  }
  Menu.emplace_back("mag008", proposal.Entry());
}

// The NPC shop window (both character sets): the bag's and the goods' grids
// of 5 x 4 cells with their scroll tracks, the list of the tab shown (2 x 6
// cells), the dark wells of the total and the money with their captions;
// the buy and sell tabs; the stall buying window's item frame and strip.
void AddShopPictures(ArchiveEntries& Menu) {
  Canvas shop = Panel(737, 408);
  auto cell = [&shop](int32_t X, int32_t Y) {
    shop.Rect(X - 1, Y - 1, X + 37, Y + 37, FieldWell);
    shop.Bevel(X - 2, Y - 2, X + 38, Y + 38, WoodDark, WoodLight);
  };
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r) {
      cell(72 + 40 * c, 128 + 40 * r);
      cell(320 + 40 * c, 128 + 40 * r);
    }
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t r = 0; r < 6; ++r) cell(572 + 40 * c, 71 + 40 * r);
  for (const int32_t x : {275, 523}) {
    shop.Rect(x, 129, x + 20, 288, ButtonPressed);
    shop.Bevel(x, 129, x + 20, 288, WoodDark, WoodLight);
  }
  for (const auto& [x, y, caption] : {std::tuple{343, 74, "总价"}, std::tuple{154, 324, "银两"}}) {
    shop.Rect(x - 2, y - 2, x + 102, y + 18, DarkWell);
    shop.Bevel(x - 3, y - 3, x + 103, y + 19, WoodDark, WoodLight);
    DrawCaption(shop, x - 44, y, 40, 16, caption, Ink);
  }
  DrawCaption(shop, 72, 300, 196, 16, "身上物品", Ink);
  DrawCaption(shop, 320, 300, 196, 16, "商店货物", Ink);
  for (const char* suffix : {"", "s"}) {
    Menu.emplace_back(std::string("buy001") + suffix, shop.Entry());
    Menu.emplace_back(std::string("Buy004") + suffix, ButtonStrip(56, 30, "购买").Entry());
    Menu.emplace_back(std::string("Buy005") + suffix, ButtonStrip(56, 30, "出售").Entry());
  }
  // The stall's buying window: the frame around the offered item's picture
  // and the strip that parts its texts.
  Canvas vendor = Panel(130, 130);
  vendor.Rect(5, 5, 125, 125, FieldWell);
  vendor.Bevel(4, 4, 126, 126, WoodDark, WoodLight);
  Menu.emplace_back("vendor01", vendor.Entry());
  Canvas strip(297, 4, 0);
  strip.Rect(0, 0, 297, 4, WoodDark);
  Menu.emplace_back("vendor02", strip.Entry());
}

// The reward windows: the exchange and daily gift panels, the card window's
// panels, frames, stamps and buttons, the lottery character windows' panel,
// page arrows and trade buttons ("cser_1", "cser_3" and "Life07" stand
// with the card market's).
void AddRewardPictures(ArchiveEntries& Menu) {
  Menu.emplace_back("Card_BG", Panel(700, 500).Entry());
  Canvas inner(680, 480);
  inner.Bevel(0, 0, 680, 480, WoodDark, WoodLight);
  Menu.emplace_back("Card_Br1", inner.Entry());
  for (const char* header : {"Card_F1", "Card_F2", "Card_F3"}) {
    Canvas bar(280, 24, Wood);
    bar.Bevel(0, 0, 280, 24, WoodLight, WoodDark);
    Menu.emplace_back(header, bar.Entry());
  }
  Canvas rewards(130, 120, LightWell);
  rewards.Bevel(0, 0, 130, 120, WoodDark, WoodLight);
  Menu.emplace_back("Card_br3", rewards.Entry());
  Canvas box(42, 42, FieldWell);
  box.Bevel(0, 0, 42, 42, WoodDark, WoodLight);
  Menu.emplace_back("Box001", box.Entry());
  for (const auto& [name, colour] : {std::pair{"Card_R1", Gold}, std::pair{"Card_R2", WoodDark}}) {
    Canvas frame(42, 42);
    frame.Bevel(0, 0, 42, 42, colour, colour);
    frame.Bevel(1, 1, 41, 41, colour, colour);
    Menu.emplace_back(name, frame.Entry());
  }
  Canvas coin(36, 36);
  coin.Rect(8, 8, 28, 28, Gold);
  coin.Bevel(8, 8, 28, 28, WoodLight, WoodDark);
  Menu.emplace_back("Card_ic1", coin.Entry());
  Canvas tick(16, 16);
  for (int32_t i = 0; i < 5; ++i) tick.Rect(2 + i, 8 + i, 4 + i, 10 + i, Rgb(40, 160, 40));
  for (int32_t i = 0; i < 8; ++i) tick.Rect(6 + i, 12 - i, 8 + i, 14 - i, Rgb(40, 160, 40));
  Menu.emplace_back("Card_Tk", tick.Entry());
  Canvas stamp(60, 40);
  stamp.Bevel(0, 0, 60, 40, Rgb(200, 40, 40), Rgb(200, 40, 40));
  DrawCaption(stamp, 0, 0, 60, 40, "已领取", Rgb(200, 40, 40));
  Menu.emplace_back("Card_R3", stamp.Entry());
  Menu.emplace_back("Card_b1", SignStrip(34, 34, Sign::Plain).Entry());
  Menu.emplace_back("Card_b3", ButtonStrip(114, 35, "套组").Entry());
  Menu.emplace_back("Card_b4", ButtonStrip(114, 35, "附加效果").Entry());
  Menu.emplace_back("Card_b5", ButtonStrip(126, 35, "领取奖励").Entry());
  Canvas search(248, 34, FieldWell);
  search.Bevel(0, 0, 248, 34, WoodDark, WoodLight);
  Menu.emplace_back("Card_Br2", search.Entry());
  Menu.emplace_back("scr077", SignStrip(15, 15, Sign::Down).Entry());
  Menu.emplace_back("scr078", SignStrip(15, 15, Sign::Up).Entry());
  Canvas track(15, 200, FieldWell);
  track.Bevel(0, 0, 15, 200, WoodDark, WoodLight);
  Menu.emplace_back("scr079", track.Entry());
  Menu.emplace_back("lottery1", Panel(450, 468).Entry());
  Menu.emplace_back("lottery4", SignStrip(18, 16, Sign::Left).Entry());
  Menu.emplace_back("lottery5", SignStrip(18, 16, Sign::Right).Entry());
  Menu.emplace_back("ctg005", ButtonStrip(97, 30, "重设").Entry());
  for (const char* name : {"clrball6", "clrball7"}) Menu.emplace_back(name, ButtonStrip(70, 30, "确定").Entry());
  for (const char* name : {"clrball1", "clrball2"}) Menu.emplace_back(name, ButtonStrip(70, 30, "交易").Entry());
  Canvas money(160, 24, LightWell);
  money.Bevel(0, 0, 160, 24, WoodDark, WoodLight);
  Menu.emplace_back("clrball5", money.Entry());
}

// The consignment auction (both character sets): the auction window with
// its four channel columns and their item wells, the bid and put-up
// buttons; the item selection window with the bag grid and the 4 x 6
// selection places; the rank pop-up. The escort agency's goods window and
// its take button (the selection window's OK and cancel buttons and the job
// list's "get003" are drawn with the master and composition windows).
void AddAuctionPictures(ArchiveEntries& Menu) {
  Canvas auction = Panel(800, 548);
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t x = 105 + 167 * i;
    auction.Rect(x, 150, x + 155, 410, DarkWell);
    auction.Bevel(x - 1, 149, x + 156, 411, WoodDark, WoodLight);
    auction.Rect(167 + 167 * i, 97, 205 + 167 * i, 135, FieldWell);
    auction.Bevel(166 + 167 * i, 96, 206 + 167 * i, 136, WoodDark, WoodLight);
  }
  Canvas selection = Panel(549, 435);
  auto cell = [&selection](int32_t X, int32_t Y) {
    selection.Rect(X - 1, Y - 1, X + 37, Y + 37, FieldWell);
    selection.Bevel(X - 2, Y - 2, X + 38, Y + 38, WoodDark, WoodLight);
  };
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r) cell(66 + 40 * c, 210 + 40 * r);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 6; ++r) cell(320 + 40 * c, 80 + 40 * r);
  for (const char* suffix : {"", "s"}) {
    Menu.emplace_back(std::string("Frm008") + suffix, auction.Entry());
    Menu.emplace_back(std::string("saf003") + suffix, ButtonStrip(60, 24, "出价").Entry());
    Menu.emplace_back(std::string("saf004") + suffix, ButtonStrip(60, 24, "拍卖").Entry());
  }
  DarkBand(selection, 30, 376, 540, 412);  // the pet bag's yellow hint and pink load
  Menu.emplace_back("ivt001", selection.Entry());
  Menu.emplace_back("add012", Panel(250, 180).Entry());
  Canvas goods = Panel(411, 368);
  goods.Rect(38, 68, 358, 304, DarkWell);
  Menu.emplace_back("get001", goods.Entry());
  Menu.emplace_back("get002", ButtonStrip(50, 20, "领取").Entry());
}

// The own child's windows: the kids menu's entry strip (normal, hovered),
// the child card's background and inner panel, and the child portraits of look bytes 1 to 3 (boys "hbd10n") and
// 128 to 130 (girls "hgd10n").
void AddChildWindowPictures(ArchiveEntries& Menu) {
  Menu.emplace_back("Child01", SignStrip(93, 42, Sign::Plain).Entry());
  Canvas card(500, 399, Rgb(96, 160, 208));
  card.Bevel(0, 0, 500, 399, Rgb(200, 232, 255), Rgb(32, 80, 128));
  for (int32_t y = 0; y < 399; y += 40)
    for (int32_t x = (y / 40) % 2 * 20; x < 500; x += 40) card.Rect(x + 8, y + 8, x + 20, y + 20, Rgb(240, 200, 96));
  Menu.emplace_back("clrball3", card.Entry());
  Canvas yard(190, 200, Rgb(112, 184, 96));
  yard.Bevel(0, 0, 190, 200, Rgb(200, 240, 176), Rgb(48, 96, 40));
  Menu.emplace_back("clrball4", yard.Entry());
  for (int32_t n = 1; n <= 3; ++n) {
    for (const bool girl : {false, true}) {
      Canvas face(60, 70, girl ? Rgb(248, 200, 208) : Rgb(232, 196, 152));
      face.Rect(0, 0, 60, 14 + 4 * n, girl ? Rgb(96, 32, 48) : Rgb(40, 32, 24));
      face.Rect(16, 30, 22, 36, Ink);
      face.Rect(38, 30, 44, 36, Ink);
      face.Line(22, 52, 38, 52, Rgb(192, 64, 64));
      Menu.emplace_back((girl ? "hgd10" : "hbd10") + std::to_string(n), face.Entry());
    }
  }
}

// The advanced-skill windows: the repair, stove, refining, bullet and
// permit windows' backgrounds and buttons; the radar's background, its
// direction sheet (the centre mark, then the eight arrows), the three sweep
// sheets of six frames (a beam turning in the sheet's colour) and its
// greyed and live buttons.
// The quiz contest's window ("ash006", a board with four answer rows) and
// the prize tiers' boxes ("ash007", chosen "ash008").
void AddQuizPictures(ArchiveEntries& Menu) {
  Canvas board(500, 400, Rgb(232, 216, 168));
  board.Bevel(0, 0, 500, 400, Rgb(255, 244, 208), Rgb(120, 96, 48));
  board.Rect(16, 30, 484, 130, Rgb(248, 236, 196));
  for (int32_t i = 0; i < 4; ++i) board.Rect(32, 146 + 35 * i, 470, 178 + 35 * i, Rgb(244, 228, 184));
  Menu.emplace_back("ash006", board.Entry());
  for (const auto& [name, fill] : {std::pair{"ash007", Rgb(200, 200, 200)}, {"ash008", Rgb(240, 64, 48)}}) {
    Canvas box(12, 10, fill);
    box.Bevel(0, 0, 12, 10, Rgb(255, 255, 255), Rgb(64, 64, 64));
    Menu.emplace_back(name, box.Entry());
  }
}

// The area map's regions ("SMap002"-"SMap005" at their sizes: land with
// roads and town blocks) and its overlay "SMap001", a frame round the
// screen that leaves the region visible.
void AddAreaMapPictures(ArchiveEntries& Menu) {
  const struct {
    const char* Name;
    int32_t W, H;
    uint16_t Land;
  } regions[] = {{"SMap002", 1374, 600, Rgb(150, 180, 110)},
                 {"SMap003", 820, 600, Rgb(170, 170, 120)},
                 {"SMap004", 1100, 650, Rgb(120, 170, 150)},
                 {"SMap005", 1374, 600, Rgb(180, 160, 120)}};
  for (const auto& r : regions) {
    Canvas land(r.W, r.H, r.Land);
    for (int32_t x = 0; x < r.W; x += 137) land.Line(x, 0, x + 60, r.H - 1, Rgb(200, 190, 150));
    for (int32_t y = 40; y < r.H; y += 120) land.Line(0, y, r.W - 1, y + 30, Rgb(200, 190, 150));
    for (int32_t k = 0; k < 12; ++k) {
      const int32_t x = (k * 211) % (r.W - 60), y = (k * 97) % (r.H - 40);
      land.Rect(x, y, x + 40, y + 24, Rgb(140, 90, 60));
      land.Bevel(x, y, x + 40, y + 24, Rgb(200, 150, 110), Rgb(80, 50, 30));
    }
    Menu.emplace_back(r.Name, land.Entry());
  }
  Canvas overlay(800, 600);
  overlay.Rect(0, 0, 800, 12, Rgb(96, 64, 32));
  overlay.Rect(0, 588, 800, 600, Rgb(96, 64, 32));
  overlay.Rect(0, 0, 12, 600, Rgb(96, 64, 32));
  overlay.Rect(788, 0, 800, 600, Rgb(96, 64, 32));
  overlay.Bevel(12, 12, 788, 588, Rgb(200, 160, 96), Rgb(48, 32, 16));
  Menu.emplace_back("SMap001", overlay.Entry());
}

void AddAdvancedSkillPictures(ArchiveEntries& Menu) {
  const struct {
    const char* Name;
    int32_t W, H;
  } panels[] = {{"lote04", 317, 449}, {"lote02", 262, 360}, {"MDan1", 516, 326},
                {"advskl02", 84, 162}, {"advskl03", 126, 168}, {"advskl04", 200, 190},
                {"gstove", 214, 170}, {"gstove1", 242, 40}, {"life05", 302, 26},
                {"bullet05", 300, 140}, {"radar", 101, 102}};
  for (const auto& p : panels) Menu.emplace_back(p.Name, Panel(p.W, p.H).Entry());
  Canvas moneyField(102, 23, FieldWell);  // the money fields' yellow figures
  moneyField.Bevel(0, 0, 102, 23, WoodDark, WoodLight);
  Menu.emplace_back("seaf18", moneyField.Entry());
  for (const char* corner : {"bullet01", "bullet02", "bullet03", "bullet04"})
    Menu.emplace_back(corner, Panel(28, 28).Entry());
  Menu.emplace_back("gstove2", Canvas(230, 26, Rgb(40, 160, 60)).Entry());
  Menu.emplace_back("life06", Canvas(220, 14, Rgb(220, 120, 30)).Entry());
  for (const auto& [name, caption] : {std::pair{"pad015", "确定"}, {"pad016", "取消"}, {"advskl01", "取消"}})
    Menu.emplace_back(name, ButtonStrip(76, 30, caption).Entry());
  Menu.emplace_back("seaf46", ButtonStrip(35, 17, "付钱").Entry());
  // The shipyard and harbour windows: the menus, the market, the new ship
  // order with its strip of six ship pictures, the supply window and its
  // buttons (the ship list's "ash002" is the small list panel above; the
  // panels "seaf01" and "seaf09", the close sign "seaf08", the button
  // "seaf12" stand with the sea pictures, "seaf20" with the construction's).
  const struct {
    const char* Name;
    int32_t W, H;
  } harbour[] = {{"seaf06", 335, 436}, {"seaf10", 399, 507}, {"seaf17", 399, 507}};
  for (const auto& p : harbour) Menu.emplace_back(p.Name, Panel(p.W, p.H).Entry());
  Menu.emplace_back("seaf36", Canvas(6 * 170, 105, Rgb(150, 110, 60)).Entry());
  Menu.emplace_back("seaf11", ButtonStrip(64, 28, "确定").Entry());
  Menu.emplace_back("seaf13", SignStrip(15, 15, Sign::Plus).Entry());
  Menu.emplace_back("seaf14", SignStrip(15, 15, Sign::Minus).Entry());
  for (const char* button : {"MDanB", "MDanB_s"}) Menu.emplace_back(button, ButtonStrip(112, 36, "炼制").Entry());
  for (const char* button : {"gstove4", "gstove4s"}) Menu.emplace_back(button, ButtonStrip(90, 40, "开炉").Entry());
  for (const char* button : {"home03", "home03s"}) Menu.emplace_back(button, ButtonStrip(48, 20, "授权").Entry());
  for (const char* button : {"AppRes", "AppRes_s"}) Menu.emplace_back(button, ButtonStrip(40, 20, "申请").Entry());
  for (const char* button : {"CanSer", "CanSer_s"}) Menu.emplace_back(button, ButtonStrip(40, 20, "放弃").Entry());
  for (const char* grey : {"UnApp", "UnCan"}) Menu.emplace_back(grey, Canvas(40, 20, Rgb(128, 128, 128)).Entry());
  Canvas arrows(41 * 9, 41);
  arrows.Rect(16, 16, 25, 25, Rgb(255, 240, 80));
  static const int32_t Dir[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  for (int32_t d = 1; d <= 8; ++d)
    arrows.Line(41 * d + 20, 20, 41 * d + 20 + 16 * Dir[d - 1][0], 20 + 16 * Dir[d - 1][1],
                Rgb(255, 64, 32));
  Menu.emplace_back("radar01", arrows.Entry());
  const struct {
    const char* Name;
    uint16_t Colour;
  } sweeps[] = {{"radarR", Rgb(255, 48, 48)}, {"radarG", Rgb(48, 255, 48)}, {"radarY", Rgb(255, 240, 48)}};
  for (const auto& sweep : sweeps) {
    Canvas sheet(93 * 6, 94, Rgb(0, 32, 0));
    for (int32_t f = 0; f < 6; ++f)
      sheet.Line(93 * f + 46, 47, 93 * f + 46 + int32_t(40 * std::cos(f * 1.047)),
                 47 + int32_t(40 * std::sin(f * 1.047)), sweep.Colour);
    Menu.emplace_back(sweep.Name, sheet.Entry());
  }
}

// The house styles of the purchase page ("home07"): twenty cells of
// 170 x 113 in rows of 7, 7 and 6, each a house of its own colours on grass
// with its style number, so that browsing shows which style is current.
void AddHouseStylePictures(ArchiveEntries& Menu) {
  constexpr int32_t CellW = 170, CellH = 113;
  Canvas sheet(7 * CellW, 3 * CellH, Rgb(96, 160, 72));
  for (int32_t style = 1; style <= 20; ++style) {
    const int32_t row = style >= 15 ? 2 : style >= 8 ? 1 : 0;
    const int32_t column = style - (row == 2 ? 15 : row == 1 ? 8 : 1);
    const int32_t l = column * CellW, t = row * CellH;
    const uint16_t wall = Rgb(180 + 3 * style, 150 - 4 * style, 100 + 5 * style);
    const uint16_t roof = Rgb(120 - 3 * style, 40 + 6 * style, 40 + 4 * style);
    sheet.Bevel(l, t, l + CellW, t + CellH, WoodLight, WoodDark);
    sheet.Rect(l + 45, t + 50, l + 125, t + 100, wall);
    for (int32_t y = 0; y < 30; ++y)
      sheet.Rect(l + 75 - 3 * y / 2, t + 20 + y, l + 95 + 3 * y / 2, t + 21 + y, roof);
    sheet.Rect(l + 78, t + 72, l + 92, t + 100, WoodDark);
    DrawDigits(sheet, l + 8, t + 8, std::to_string(style), 2, Ink);
  }
  Menu.emplace_back("home07", sheet.Entry());
}

// The pet windows: the status window "pad001" with its fodder wells, its
// care buttons (both character sets), row and page arrows; the pet bag
// window's frame "pad023", purse "pad024" and side parts "seaf05" and pet
// scroll bar "seaf02"-"seaf04" (its OK and cancel are the shared "Saf001",
// "Saf002"); the
// errand window "pad027" with its strip of six mode labels "pad026"
// (traditional row on top, simplified below); the friend list "pelk001".
void AddPetWindowPictures(ArchiveEntries& Menu) {
  auto well = [](Canvas& C, int32_t X, int32_t Y) {
    C.Rect(X - 1, Y - 1, X + 37, Y + 37, FieldWell);
    C.Bevel(X - 2, Y - 2, X + 38, Y + 38, WoodDark, WoodLight);
  };
  // The pet stands on a meadow, its cyan name on a dark plaque under it.
  Canvas status = Panel(535, 421);
  Paste(status, sample_games::MeadowWell(210, 160), 210, 40, 50);
  status.Bevel(39, 49, 251, 211, WoodDark, WoodLight);
  DarkBand(status, 56, 184, 234, 212);
  status.Rect(270, 55, 480, 290, DarkWell);
  status.Bevel(269, 54, 481, 291, WoodDark, WoodLight);
  for (int32_t c = 0; c < 4; ++c)
    for (int32_t r = 0; r < 3; ++r) well(status, 58 + 40 * c, 225 + 40 * r);
  Menu.emplace_back("pad001", status.Entry());
  Menu.emplace_back("pad002", SignStrip(16, 20, Sign::Up).Entry());
  Menu.emplace_back("pad003", SignStrip(16, 20, Sign::Down).Entry());
  Menu.emplace_back("pad004", SignStrip(21, 18, Sign::Left).Entry());
  Menu.emplace_back("pad005", SignStrip(21, 18, Sign::Right).Entry());
  for (const char* suffix : {"", "s"})
    for (const auto& [name, caption] : {std::pair{"pad006", "责骂"}, {"pad007", "处罚"}, {"pad008", "抛弃"},
                                        {"pad022", "改名"}, {"pad010", "技能"}, {"pad011", "成长"},
                                        {"pet002", "背包"}, {"pet003", "动作"}})
      Menu.emplace_back(std::string(name) + suffix, ButtonStrip(48, 20, caption).Entry());
  // The frame spans the room left of the purse: the window draws its pet
  // standing at x 280, the frame's middle.
  Canvas frame = Panel(260, 140);
  Paste(frame, sample_games::MeadowWell(244, 124), 244, 8, 8);
  Menu.emplace_back("pad023", frame.Entry());
  Canvas purse(24, 32, Rgb(200, 150, 60));
  purse.Bevel(0, 0, 24, 32, Rgb(250, 210, 120), Rgb(110, 70, 20));
  Menu.emplace_back("pad024", purse.Entry());
  Menu.emplace_back("seaf05", Panel(40, 170).Entry());
  Menu.emplace_back("seaf02", SignStrip(20, 20, Sign::Up).Entry());
  Menu.emplace_back("seaf03", SignStrip(20, 20, Sign::Down).Entry());
  Canvas thumb(20, 20, WoodLight);
  thumb.Bevel(0, 0, 20, 20, Rgb(255, 244, 208), WoodDark);
  Menu.emplace_back("seaf04", thumb.Entry());
  Canvas errand = Panel(469, 465);
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      well(errand, 68 + 40 * c, 106 + 40 * r);
      well(errand, 276 + 40 * c, 106 + 40 * r);
    }
  Menu.emplace_back("pad027", errand.Entry());
  Canvas modes(6 * 22, 44, Rgb(232, 216, 168));
  static constexpr const char* ModeMarks[6] = {"买", "卖", "存", "修", "送", "寻"};
  for (int32_t row = 0; row < 2; ++row)
    for (int32_t m = 0; m < 6; ++m) {
      modes.Bevel(22 * m, 22 * row, 22 * m + 22, 22 * row + 22, WoodLight, WoodDark);
      DrawCaption(modes, 22 * m, 22 * row + 3, 22, 16, ModeMarks[m], Ink);
    }
  Menu.emplace_back("pad026", modes.Entry());
  // The well holds the pop-up's rows (from 22) and the work windows' list,
  // whose first row stands 10 below the top.
  Canvas friends = Panel(140, 296);
  friends.Rect(4, 8, 130, 190, DarkWell);
  Menu.emplace_back("pelk001", friends.Entry());
}

// The pet trade window "pad012" with its item wells, page arrows "pad013",
// "pad014" and the add-items button "pad23"; the pet shop "pad017" with its
// species wells; the little ghost's parts "sghost02" (its portrait frame),
// "sghost03" (two label plates, one above the other) and the hunger bar
// "sghost04".
void AddPetTradePictures(ArchiveEntries& Menu) {
  auto well = [](Canvas& C, int32_t X, int32_t Y) {
    C.Rect(X - 1, Y - 1, X + 37, Y + 37, FieldWell);
    C.Bevel(X - 2, Y - 2, X + 38, Y + 38, WoodDark, WoodLight);
  };
  Canvas trade = Panel(536, 425);
  trade.Rect(80, 70, 300, 200, DarkWell);
  trade.Rect(80, 205, 300, 320, DarkWell);
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t r = 0; r < 6; ++r) well(trade, 358 + 40 * c, 76 + 40 * r);
  Menu.emplace_back("pad012", trade.Entry());
  Menu.emplace_back("pad013", SignStrip(21, 17, Sign::Left).Entry());
  Menu.emplace_back("pad014", SignStrip(21, 17, Sign::Right).Entry());
  Menu.emplace_back("pad23", ButtonStrip(24, 38, "加").Entry());
  Canvas shop = Panel(536, 425);
  shop.Rect(300, 70, 490, 260, DarkWell);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r) well(shop, 45 + 40 * c, 133 + 40 * r);
  Menu.emplace_back("pad017", shop.Entry());
  Canvas portrait = Panel(130, 155);
  portrait.Rect(6, 6, 124, 149, DarkWell);
  Menu.emplace_back("sghost02", portrait.Entry());
  Canvas plates = Panel(175, 67);
  plates.Rect(4, 4, 171, 33, FieldWell);
  plates.Rect(4, 40, 171, 63, FieldWell);
  Menu.emplace_back("sghost03", plates.Entry());
  Canvas hunger(167, 22, Rgb(200, 60, 40));
  hunger.Bevel(0, 0, 167, 22, Rgb(250, 140, 110), Rgb(110, 20, 10));
  Menu.emplace_back("sghost04", hunger.Entry());
}

// The house attributes window's command buttons in both character sets (its
// background "pad001" and the list's arrows "pad002"-"pad005" are the pet
// status window's, "home03" stands with the permit list's, "home07" is the
// style sheet).
void AddHouseWindowPictures(ArchiveEntries& Menu) {
  const struct {
    const char* Name;
    const char* Caption;
  } buttons[] = {{"home01", "出租"}, {"home02", "卖屋"}, {"home04", "取消"},
                 {"home05", "房屋"}, {"home06", "缴贷"}, {"home08", "招牌"}, {"home09", "关门"}};
  for (const auto& b : buttons) {
    Menu.emplace_back(b.Name, ButtonStrip(48, 20, b.Caption).Entry());
    Menu.emplace_back(std::string(b.Name) + "s", ButtonStrip(48, 20, b.Caption).Entry());
  }
  Menu.emplace_back("Market14", ButtonStrip(48, 20, "开门").Entry());
  Menu.emplace_back("Market15", ButtonStrip(48, 20, "开门").Entry());
}

// The inner pill window's two backgrounds and buttons, the strengthening
// window's panel and level marks (dim, then lit, 19 x 20 each), and the
// zodiac draw's strip, ball faces and the twelve sign pictures.
void AddFeatureWindowPictures(ArchiveEntries& Menu) {
  Menu.emplace_back("Back001", Panel(401, 260).Entry());
  Menu.emplace_back("Back002", Panel(450, 300).Entry());
  const struct {
    const char* Name;
    const char* Caption;
  } pillButtons[] = {{"Btn201", "修炼"}, {"Btn202", "存蓄"}, {"Btn203", "聚集"},
                     {"Btn204", "卸除"}, {"Btn209", "定性珠"}, {"Btn210", "菩提珠"}};
  for (const auto& b : pillButtons) Menu.emplace_back(b.Name, ButtonStrip(77, 29, b.Caption).Entry());
  Menu.emplace_back("Suit001", Panel(402, 500).Entry());
  Canvas marks(38, 20, Rgb(96, 96, 96));
  marks.Rect(19, 0, 38, 20, Rgb(248, 200, 32));
  marks.Bevel(0, 0, 19, 20, Rgb(160, 160, 160), Rgb(48, 48, 48));
  marks.Bevel(19, 0, 38, 20, Rgb(255, 240, 160), Rgb(160, 96, 0));
  Menu.emplace_back("Suit002", marks.Entry());
  Canvas band(800, 101, Rgb(160, 24, 24));
  band.Bevel(0, 0, 800, 101, Rgb(248, 200, 64), Rgb(96, 8, 8));
  Menu.emplace_back("Band", band.Entry());
  for (const auto& [name, fill] : {std::pair{"Ball_Luc", Rgb(248, 200, 32)}, {"Ball_Bac", Rgb(232, 64, 32)}}) {
    Canvas ball(48, 48, Rgb(160, 24, 24));
    ball.Rect(8, 8, 40, 40, fill);
    ball.Bevel(8, 8, 40, 40, Rgb(255, 255, 255), Rgb(96, 8, 8));
    Menu.emplace_back(name, ball.Entry());
  }
  for (int32_t sign = 1; sign <= 12; ++sign) {
    Canvas year(40, 40, Rgb(248, 232, 176));
    DrawDigits(year, 6, 8, std::to_string(sign), 2, Rgb(160, 24, 24));
    year.Bevel(0, 0, 40, 40, Rgb(255, 255, 255), Rgb(120, 96, 48));
    Menu.emplace_back("Year_" + std::to_string(sign), year.Entry());
  }
}

// The home and headquarters work windows' lettered buttons, in both
// character sets (their background "pelk001" is the pet friend list's:
// names are told apart without case).
void AddHomeWorkPictures(ArchiveEntries& Menu) {
  const struct {
    const char* Name;
    int32_t Width;
    const char* Caption;
  } buttons[] = {{"Pelk002", 57, "确定"}, {"Pelk003", 57, "复原"}, {"Pelk004", 57, "删除"},
                 {"Pelk005", 57, "收起"}, {"Pelk006", 130, "格子"}};
  for (const auto& b : buttons) {
    Menu.emplace_back(b.Name, ButtonStrip(b.Width, 20, b.Caption).Entry());
    Menu.emplace_back(std::string(b.Name) + "s", ButtonStrip(b.Width, 20, b.Caption).Entry());
  }
  // The headquarters work window's scheme buttons on the altar maps (save,
  // load), with their second set.
  for (const auto& [name, caption] : {std::pair{"Btn_AR", "存档"}, std::pair{"Btn_AL", "读档"}}) {
    Menu.emplace_back(name, ButtonStrip(57, 20, caption).Entry());
    Menu.emplace_back(std::string(name) + "S", ButtonStrip(57, 20, caption).Entry());
  }
}

// The shark windows and the guardian god window: the care window with its
// six action buttons, scroll arrows, the four shark looks, the feeding frame
// and its 16-frame sheet (64 x 64 frames); the fish-fight room buttons (join
// and its blink, leave, start and ready with their blinks); the god window,
// its seven service buttons and the point window.
// The luck windows (within the sample data's size budget, the whole-area
// pictures of the bonus stage, the special box and the box overlay are
// left out: those windows draw no background there). The reel slot
// machine: its background with the three reel windows and the prize table
// ("Laba01") and its lever strip of five 49 x 257 frames, the knob lower in
// each ("Laba02", "Laba02n").
// The prize ring: background, the collect and choice strips (two 92 x 41
// frames), start button, lamp, marker, centre and two cell prizes. The
// online slot machine and the box pictures ("trbox01"-"trbox07"), the
// treasure boxes ("m10_001", "m10_003"-"m10_016"; the box ranking's "cser_1"-"cser_3"
// stand with the card market's) and the poke board ("HaPoke1", its header and mark in both sets).
Canvas Outline(int32_t W, int32_t H, uint16_t Colour, int32_t Thick) {
  Canvas c(W, H, 0);
  c.Rect(0, 0, W, Thick, Colour);
  c.Rect(0, H - Thick, W, H, Colour);
  c.Rect(0, 0, Thick, H, Colour);
  c.Rect(W - Thick, 0, W, H, Colour);
  return c;
}

void AddLuckPictures(ArchiveEntries& Menu) {
  Canvas back = DarkPanel(622, 450);  // the yellow title and the white legend
  for (int32_t k = 0; k < 3; ++k) {
    back.Rect(36 + 210 * k, 76, 164 + 210 * k, 204, Gold);
    back.Rect(40 + 210 * k, 80, 160 + 210 * k, 200, DarkWell);
  }
  back.Rect(16, 228, 606, 262, DarkWell);
  Menu.emplace_back("Laba01", back.Entry());
  for (const char* set : {"", "n"}) {
    Canvas lever(5 * 49, 257, 0);
    for (int32_t f = 0; f < 5; ++f) {
      const int32_t l = 49 * f, knob = 10 + 45 * f;
      lever.Rect(l + 21, knob + 20, l + 28, 236, Rgb(160, 160, 168));
      lever.Rect(l + 12, knob, l + 37, knob + 24, *set ? Rgb(60, 120, 240) : Rgb(230, 40, 40));
      lever.Rect(l + 4, 236, l + 45, 257, WoodDark);
    }
    Menu.emplace_back(std::string("Laba02") + set, lever.Entry());
  }
  Menu.emplace_back("LabaForm", Panel(522, 480).Entry());
  for (const auto& [name, caption] : {std::pair{"LabaB1", "领奖"}, {"LabaB2", "小"}, {"LabaB3", "大"}})
    Menu.emplace_back(name, ButtonStrip(92, 41, caption).Entry());
  Menu.emplace_back("LabaB4", ButtonStrip(20, 40, "").Entry());
  Menu.emplace_back("LabaB5", Outline(64, 64, Gold, 3).Entry());
  Menu.emplace_back("LabaB6", Outline(100, 49, Rgb(250, 80, 40), 3).Entry());
  Menu.emplace_back("LabaB8", Outline(40, 24, Gold, 2).Entry());
  for (const auto& [name, fill] : {std::pair{"Lab0", Rgb(90, 90, 90)}, {"Lab1", Gold}}) {
    Canvas prize(56, 56, fill);
    prize.Bevel(0, 0, 56, 56, WoodLight, WoodDark);
    Menu.emplace_back(name, prize.Entry());
  }
  for (const auto& [name, fill] : {std::pair{"trbox01", Wood}, {"trbox02", Gold}}) {
    Canvas box(166, 139, fill);
    box.Bevel(0, 0, 166, 139, WoodLight, WoodDark);
    box.Rect(70, 50, 96, 80, DarkWell);
    Menu.emplace_back(name, box.Entry());
  }
  Menu.emplace_back("trbox03", Panel(313, 264).Entry());
  Menu.emplace_back("trbox04", ButtonStrip(12, 24, "").Entry());
  Menu.emplace_back("trbox05", Outline(38, 38, Gold, 2).Entry());
  Menu.emplace_back("trbox06", ButtonStrip(35, 30, "").Entry());
  Menu.emplace_back("trbox07", ButtonStrip(70, 30, "领奖").Entry());
  Canvas boxBack(720, 600, DarkWell);
  boxBack.Rect(120, 120, 600, 480, Paper);
  boxBack.Bevel(120, 120, 600, 480, WoodLight, WoodDark);
  Menu.emplace_back("m10_001", boxBack.Entry());
  static const char* const BoxButtons[6] = {"开启", "加码开启", "再玩一次", "加码", "领奖", "自动开启"};
  for (int32_t b = 0; b < 6; ++b)
    for (int32_t n : {3 + b, 9 + b}) {
      char name[8];
      std::snprintf(name, sizeof name, "m10_0%02d", n);
      Menu.emplace_back(name, ButtonStrip(108, 34, BoxButtons[b]).Entry());
    }
  Menu.emplace_back("m10_015", Outline(120, 120, Gold, 4).Entry());
  Canvas strip(332, 139, Wood);
  strip.Rect(166, 0, 332, 139, Gold);
  strip.Bevel(0, 0, 166, 139, WoodLight, WoodDark);
  strip.Bevel(166, 0, 332, 139, WoodLight, WoodDark);
  Menu.emplace_back("m10_016", strip.Entry());
  Canvas poke = Panel(680, 520);
  for (int32_t i = 1; i <= 10; ++i)
    for (int32_t j = 1; j <= 10; ++j)
      poke.Rect(65 * i + 75 - 120, 40 * j + 56 - 10, 65 * i + 129 - 120, 40 * j + 94 - 10, ButtonFace);
  Menu.emplace_back("HaPoke1", poke.Entry());
  for (const char* set : {"", "s"}) {
    Canvas header(560, 50, 0);
    header.Rect(200, 0, 560, 50, Wood);
    DrawCaption(header, 200, 10, 200, 30, "戳戳乐 头奖", Gold);
    DrawCaption(header, 400, 10, 160, 30, "安慰奖", Gold);
    Menu.emplace_back(std::string("HaPoke2") + set, header.Entry());
    Canvas mark(54, 38, DarkWell);
    mark.Line(4, 4, 50, 34, Rgb(230, 40, 40));
    mark.Line(4, 34, 50, 4, Rgb(230, 40, 40));
    Menu.emplace_back(std::string("HaPoke6") + set, mark.Entry());
  }
}

void AddSharkAndGodPictures(ArchiveEntries& Menu) {
  // The shark's care window: the shark in its pool, its white name and
  // values on dark wells.
  Canvas care = Panel(534, 420);
  for (int32_t y = 35; y < 172; ++y)
    for (int32_t x = 84; x < 400; ++x) care.Set(x, y, Rgb(30 + (y - 35) / 8, 80 + (y - 35) / 3, 150 - (y - 35) / 4));
  care.Bevel(84, 35, 400, 172, WoodDark, WoodLight);
  DarkBand(care, 56, 174, 252, 202);
  DarkBand(care, 296, 182, 524, 354);
  Menu.emplace_back("GorpF005", care.Entry());
  const struct {
    const char* Name;
    const char* Caption;
  } actions[] = {{"GorpB011", "训练"}, {"GorpB012", "喂食"}, {"GorpB013", "游戏"},
                 {"GorpB014", "点数"}, {"GorpB015", "改名"}, {"GorpB016", "抛弃"}};
  for (const auto& a : actions) Menu.emplace_back(a.Name, ButtonStrip(72, 28, a.Caption).Entry());
  Menu.emplace_back("GorpB017U", SignStrip(20, 18, Sign::Up).Entry());
  Menu.emplace_back("GorpB017D", SignStrip(20, 18, Sign::Down).Entry());
  for (int32_t i = 0; i < 4; ++i) {
    Canvas shark(240, 120, 0);
    Paste(shark, sample_games::SharkPixels(i), 240, 0, 0);
    Menu.emplace_back("GorpS" + std::to_string(i + 1), shark.Entry());
  }
  Canvas feedFrame(74, 74, Rgb(40, 32, 24));
  feedFrame.Bevel(0, 0, 74, 74, WoodLight, WoodDark);
  Menu.emplace_back("GorpSF1", feedFrame.Entry());
  Canvas feeding(64 * 16, 64, 0);
  for (int32_t f = 0; f < 16; ++f) feeding.Rect(64 * f + 28 - f, 28 - f, 64 * f + 36 + f, 36 + f, Rgb(224, 160, 64));
  Menu.emplace_back("GorpSAni1", feeding.Entry());
  const struct {
    const char* Name;
    const char* Caption;
  } rooms[] = {{"amuse04", "加入"}, {"amuse05", "加入"}, {"amuse06", "离开"}, {"amuse07", "開始"},
               {"amuse08", "開始"}, {"amuse09", "开始"}, {"amuse10", "开始"}, {"GorpCk1", "準備"},
               {"GorpCk2", "準備"},  {"GorpCk1s", "准备"}, {"GorpCk2s", "准备"}};
  for (const auto& r : rooms) Menu.emplace_back(r.Name, ButtonStrip(48, 20, r.Caption).Entry());
  // The board-game hall: its background, the two- and four-seat tables, the
  // table under the mouse and the own table's mark, the information panel,
  // and the figures (two 26 x 26 frames side by side, the second blinking).
  Menu.emplace_back("amuse01", Panel(538, 507).Entry());
  for (const auto& [name, seats] : {std::pair{"amuse02", 2}, {"amuse03", 4}}) {
    Canvas table(102, 106, 0);
    table.Rect(26, 30, 76, 76, Wood);
    table.Bevel(26, 30, 76, 76, WoodLight, WoodDark);
    for (int32_t s = 0; s < seats; ++s) table.Rect(10 + 70 * (s % 2), 40 + (s / 2) * 26, 22 + 70 * (s % 2), 52 + (s / 2) * 26, WoodDark);
    Menu.emplace_back(name, table.Entry());
  }
  Canvas hover(106, 112, 0);
  hover.Bevel(0, 0, 106, 112, Rgb(250, 220, 60), Rgb(250, 220, 60));
  Menu.emplace_back("amuse11", hover.Entry());
  Canvas mark(106, 112, 0);
  mark.Bevel(0, 0, 106, 112, Rgb(250, 60, 60), Rgb(250, 60, 60));
  mark.Bevel(1, 1, 105, 111, Rgb(250, 60, 60), Rgb(250, 60, 60));
  Menu.emplace_back("amuse23", mark.Entry());
  Canvas info(196, 260, Rgb(24, 32, 64));
  info.Bevel(0, 0, 196, 260, WoodLight, WoodDark);
  Menu.emplace_back("add013", info.Entry());
  const char* figures[] = {"amuse12", "amuse13", "amuse14", "amuse15", "amuse16",
                           "amuse17", "amuse18", "amuse19", "amuse20"};
  for (int32_t i = 0; i < 9; ++i) {
    Canvas figure(52, 26, 0);
    const uint16_t coat = i < 5 ? Rgb(220, 90, uint8_t(120 + 20 * i)) : Rgb(60, uint8_t(80 + 30 * (i - 5)), 200);
    for (int32_t f = 0; f < 2; ++f) {
      figure.Rect(26 * f + 8, 2, 26 * f + 18, 12, Rgb(240, 200, 160));
      figure.Rect(26 * f + 5, 12, 26 * f + 21, 26, coat);
      if (f == 0) figure.Rect(26 * f + 10, 6, 26 * f + 16, 7, Rgb(20, 20, 20));
    }
    Menu.emplace_back(figures[i], figure.Entry());
  }
  Menu.emplace_back("m9_005", Panel(445, 410).Entry());
  Menu.emplace_back("m9_022", Panel(298, 354).Entry());
  const struct {
    const char* Name;
    int32_t Width;
    const char* Caption;
  } gods[] = {{"m9_006", 77, "供奉"}, {"m9_007", 77, "供花"}, {"m9_008", 77, "跟随"}, {"m9_009", 77, "送回"},
              {"m9_010", 77, "送回"}, {"m9_011", 77, "附體"}, {"m9_012", 77, "附体"}, {"m9_013", 77, "解除"},
              {"m9_014", 50, "配點"}, {"m9_015", 50, "配点"}};
  for (const auto& g : gods) Menu.emplace_back(g.Name, ButtonStrip(g.Width, 29, g.Caption).Entry());
}

// The carriage ticket window in both character sets, its list pop-up, drop
// arrow and buy button (its cancel button "Ctg005" is the lottery gifts'
// reset button), and the two vehicle buttons.
void AddCarriagePictures(ArchiveEntries& Menu) {
  for (const char* name : {"ctg001", "ctg001s"}) {
    Canvas c(738, 351, Rgb(168, 120, 64));
    c.Bevel(0, 0, 738, 351, WoodLight, WoodDark);
    // Dark fields: the window writes its choices, the journey and the price
    // in white, cyan and yellow.
    for (const int32_t x : {60, 280, 495}) {
      c.Rect(x, 145, x + 180, 175, DarkWell);
      c.Bevel(x, 145, x + 180, 175, WoodDark, WoodLight);
    }
    c.Rect(280, 208, 460, 236, DarkWell);
    c.Rect(280, 242, 640, 270, DarkWell);
    Menu.emplace_back(name, c.Entry());
  }
  Menu.emplace_back("Ctg002", Panel(129, 151).Entry());
  Menu.emplace_back("Ctg003", SignStrip(25, 25, Sign::Down).Entry());
  Menu.emplace_back("Ctg004", ButtonStrip(97, 30, "买票").Entry());
  // The vehicle buttons: the view switch and getting off.
  Menu.emplace_back("ctg006", ButtonStrip(36, 36, "内外").Entry());
  Menu.emplace_back("ctg007", ButtonStrip(36, 36, "下车").Entry());
}

// The digit strip of the jumping numbers (pic\FlashPic02.mrg, "613"): 15
// pixels wide, digit d in rows 30 + 15 d to 45 + 15 d, 8-bit.
void WriteJumpingDigits() {
  Canvas strip(15, 180);
  for (int32_t d = 0; d <= 9; ++d) DrawDigits(strip, 2, 31 + 15 * d, std::to_string(d), 2, Rgb(255, 220, 60));
  std::vector<uint8_t> indexes(strip.P.size(), 0);
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = strip.P[i] != 0 ? 1 : 0;
  Pic8EntryFields digits;
  digits.Width = strip.W;
  digits.Height = strip.H;
  digits.Palette = {0, Rgb(255, 220, 60)};
  digits.Packed = PackPic8Rows(indexes, strip.W, strip.H);
  WriteDataArchive("pic\\FlashPic02.mrg", {{"613", BuildPic8Entry(digits)}});
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_pictures <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  DataFolder = data;
  // The buttons' captions are drawn with the sample fonts.
  InitializeTextSurfaces(2);
  FontVariant = 0;
  LoadFonts();

  ArchiveEntries menu;
  // The frame sets of the window toolkit: the default set, style 2 and style 3.
  for (int32_t i = 1; i <= 8; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "brd%03d", i);
    menu.emplace_back(name, FramePiece(i % 2 == 1).Entry());
  }
  for (const int32_t i : {201, 202, 203, 204, 205, 206, 207, 208, 211, 301, 302, 303, 304, 305,
                          306, 307, 308, 309}) {
    const int32_t k = i % 100;
    menu.emplace_back("brd" + std::to_string(i), FramePiece(k <= 4).Entry());
  }
  // Dialog and list backgrounds in the sizes their windows have.
  const struct {
    const char* Name;
    int32_t W, H;
  } panels[] = {{"add001", 194, 195}, {"add002", 254, 240}, {"add003", 238, 200},
                {"add004", 196, 144}, {"add007", 254, 300}, {"add009", 194, 133},
                {"add006", 238, 150}};
  for (const auto& p : panels) menu.emplace_back(p.Name, Panel(p.W, p.H).Entry());
  // The materials window and the item card write cyan, yellow, white, green
  // and red: dark panels, the card's picture framed at (28, 28).
  menu.emplace_back("add010", DarkPanel(260, 350).Entry());
  Canvas card = DarkPanel(316, 288);
  card.Rect(22, 22, 154, 154, Gold);
  card.Rect(26, 26, 150, 150, DarkWell);
  menu.emplace_back("add014", card.Entry());
  menu.emplace_back("yes001", ButtonStrip(48, 20, "确定").Entry());
  menu.emplace_back("yes002", ButtonStrip(48, 20, "取消").Entry());
  // The odd-or-even dice's two choices, plain and selected, in both sets.
  for (const char* variant : {"", "s"})
    for (int32_t k = 1; k <= 4; ++k) {
      Canvas choice(70, 45, k % 2 ? ButtonFace : ButtonPressed);
      choice.Bevel(0, 0, 70, 45, WoodLight, WoodDark);
      DrawCaption(choice, 0, 0, 70, 45, k <= 2 ? "单" : "双", k % 2 ? Ink : Rgb(250, 230, 90));
      menu.emplace_back("gbl00" + std::to_string(k) + variant, choice.Entry());
    }
  menu.emplace_back("cls002", SignStrip(16, 16, Sign::Close).Entry());
  menu.emplace_back("fgt001", FightStrip().Entry());
  menu.emplace_back("tab001", TabStrip(64, 22).Entry());
  // The item grid's page tabs (simplified-character set), arrows, thumb and
  // the background its held track shows.
  for (const char* tab : {"tab001s", "tab002s", "tab003s", "tab004s"})
    menu.emplace_back(tab, TabStrip(56, 20).Entry());
  menu.emplace_back("scr001", SignStrip(18, 20, Sign::Up).Entry());
  menu.emplace_back("scr002", SignStrip(18, 20, Sign::Down).Entry());
  Canvas gridThumb(24, 20, ButtonFace);
  gridThumb.Bevel(0, 0, 24, 20, WoodLight, WoodDark);
  menu.emplace_back("scr003", gridThumb.Entry());
  menu.emplace_back("vscrBG1", Panel(27, 112).Entry());
  // The text input with suggestions: its panel, the suggestion list's panel,
  // the editor frame, the arrow that opens the list.
  menu.emplace_back("ash002", Panel(254, 240).Entry());
  menu.emplace_back("hsu001", Panel(140, 199).Entry());
  // The editors write yellow or white on the field: a dark well.
  Canvas field(158, 32, FieldWell);
  field.Bevel(0, 0, 158, 32, WoodDark, WoodLight);
  menu.emplace_back("yes003", field.Entry());
  menu.emplace_back("ivt005", SignStrip(17, 20, Sign::Down).Entry());
  // Scroll parts: arrows, thumbs and tracks of both scroll bar kinds.
  for (const auto& [arrow, sign] : {std::pair{"npg001", Sign::Up}, {"npg002", Sign::Down}, {"cwugon22", Sign::Up},
                                    {"cwugon23", Sign::Down}})
    menu.emplace_back(arrow, SignStrip(15, 15, sign).Entry());
  for (const auto& thumb : {std::pair<const char*, int32_t>{"scr005", 10}, {"cwugon24", 13}}) {
    Canvas c(thumb.second, thumb.second, ButtonFace);
    c.Bevel(0, 0, thumb.second, thumb.second, WoodLight, WoodDark);
    menu.emplace_back(thumb.first, c.Entry());
  }
  for (const auto& track : {std::pair<const char*, int32_t>{"ash011", 10}, {"cwugon21", 15}}) {
    const int32_t h = track.second == 10 ? 296 : 200;
    Canvas c(track.second, h, ButtonPressed);
    c.Bevel(0, 0, track.second, h, WoodDark, WoodLight);
    c.Rect(0, h - 2, track.second, h, WoodDark);
    menu.emplace_back(track.first, c.Entry());
  }
  // The world map: its nine map pictures at their world-map points, the spot
  // symbol, the own, place and traced-player markers, the four arrows.
  const struct {
    const char* Name;
    int32_t X, Y;
  } maps[] = {{"Map031", 0, 0},      {"Map027", -400, 0},  {"Map030", 800, 0},
              {"Map024", 1600, 0},   {"Map025", 0, -300},  {"Map028", 0, 600},
              {"Map026", 800, -300}, {"Map029", 800, -600}, {"Map032", 800, 600}};
  for (const auto& m : maps) menu.emplace_back(m.Name, WorldMapPicture(m.X, m.Y).Entry());
  Canvas spot(16, 16);
  for (int32_t i = 0; i < 16; ++i) spot.Rect(7 - i / 2, i, 9 + i / 2, i + 1, Rgb(180, 40, 40));
  spot.Bevel(0, 15, 16, 16, Ink, Ink);
  menu.emplace_back("Map018", spot.Entry());
  // The special-skill point window: its background, the body figure by
  // condition, the other two markers, the plus button, and the confirmation
  // panel's OK button.
  menu.emplace_back("inf007", Panel(523, 458).Entry());
  // The grill window: its background, the grid panel (its part 188,32 -
  // 392,200 is drawn), the scroll track, the slot frame; the advert bubbles
  // of stall places.
  menu.emplace_back("merc02", Panel(599, 422).Entry());
  menu.emplace_back("merc08", Panel(400, 220).Entry());
  menu.emplace_back("itmscrl", Panel(28, 170).Entry());
  menu.emplace_back("itmcell", Panel(44, 44).Entry());
  menu.emplace_back("vendor03", Panel(130, 60).Entry());
  menu.emplace_back("vendor04", Panel(130, 60).Entry());
  const struct {
    const char* Name;
    uint16_t Colour;
  } bodies[] = {{"inf001", Rgb(200, 60, 60)}, {"inf002", Rgb(200, 160, 60)},
                {"inf003", Rgb(90, 160, 90)}, {"inf008", Rgb(120, 120, 200)}};
  for (const auto& b : bodies) {
    Canvas body(80, 90);
    body.Rect(30, 0, 50, 20, b.Colour);
    body.Rect(22, 20, 58, 60, b.Colour);
    body.Rect(24, 60, 36, 90, b.Colour);
    body.Rect(44, 60, 56, 90, b.Colour);
    menu.emplace_back(b.Name, body.Entry());
  }
  menu.emplace_back("inf004", MarkerStrip(Rgb(240, 240, 240)).Entry());
  menu.emplace_back("inf009", MarkerStrip(Rgb(120, 200, 255)).Entry());
  menu.emplace_back("lottery2", SignStrip(11, 11, Sign::Plus).Entry());
  menu.emplace_back("flw002", ButtonStrip(48, 20, "确定").Entry());
  menu.emplace_back("inf005", MarkerStrip(Rgb(240, 40, 40)).Entry());
  menu.emplace_back("inf006", MarkerStrip(Rgb(250, 220, 60)).Entry());
  Canvas traced(12, 12);
  traced.Line(1, 1, 10, 10, Rgb(60, 160, 255));
  traced.Line(1, 10, 10, 1, Rgb(60, 160, 255));
  menu.emplace_back("fpoint", traced.Entry());
  menu.emplace_back("map011", ArrowStrip(-1, 0).Entry());
  menu.emplace_back("map012", ArrowStrip(1, 0).Entry());
  menu.emplace_back("map013", ArrowStrip(0, -1).Entry());
  menu.emplace_back("map014", ArrowStrip(0, 1).Entry());
  // The study window: its background (both character sets), the list arrows
  // and thumb, the picture over the own list; the practice window: its
  // background, the scroll track, arrows and the unused fourth scroll piece.
  for (const char* background : {"lrn004", "lrn004s"}) {
    Canvas study = Panel(735, 407);
    study.Rect(80, 148, 304, 352, Rgb(72, 48, 32));
    study.Rect(366, 148, 638, 352, Rgb(72, 48, 32));
    study.Rect(150, 52, 300, 90, Rgb(210, 190, 150));
    study.Rect(540, 50, 660, 140, Rgb(210, 190, 150));
    menu.emplace_back(background, study.Entry());
  }
  menu.emplace_back("lrn001", SignStrip(16, 16, Sign::Up).Entry());
  menu.emplace_back("lrn002", SignStrip(16, 16, Sign::Down).Entry());
  Canvas studyThumb(12, 20, ButtonFace);
  studyThumb.Bevel(0, 0, 12, 20, WoodLight, WoodDark);
  menu.emplace_back("lrn003", studyThumb.Entry());
  Canvas teach(270, 4, WoodLight);
  teach.Bevel(0, 0, 270, 4, WoodLight, WoodDark);
  menu.emplace_back("teach07", teach.Entry());
  // The master and apprentice windows: their background with the sect and
  // introduction boxes, the tabs, the save and reset buttons and the
  // condition editors' field (the safe-box list's "Get003" stands with the
  // composition window: names are told apart without case).
  // Their background "teach01" and box "teach04" are drawn with the sect
  // windows, which share them.
  for (const char* box : {"teach02", "teach02s"}) menu.emplace_back(box, Panel(210, 70).Entry());
  for (const char* tab : {"teach03", "teach08"}) menu.emplace_back(tab, TabStrip(88, 20).Entry());
  menu.emplace_back("pad020", ButtonStrip(74, 30, "保存").Entry());
  menu.emplace_back("pad021", ButtonStrip(74, 30, "重设").Entry());
  // (seaf18, the wider editors' field, stands with the sea pictures.)
  Canvas conditionField(72, 22, LightWell);
  conditionField.Bevel(0, 0, 72, 22, WoodDark, WoodLight);
  menu.emplace_back("seaf19", conditionField.Entry());
  Canvas practice = Panel(290, 300);
  practice.Rect(8, 76, 284, 272, Rgb(72, 48, 32));
  menu.emplace_back("add011", practice.Entry());
  Canvas track(10, 296, ButtonPressed);
  track.Bevel(0, 0, 10, 296, WoodDark, WoodLight);
  menu.emplace_back("scr004", track.Entry());
  menu.emplace_back("scr006", track.Entry());
  menu.emplace_back("scr007", SignStrip(12, 12, Sign::Up).Entry());
  menu.emplace_back("scr008", SignStrip(12, 12, Sign::Down).Entry());
  // The forgetting window (both character sets), its tabs, delete button,
  // tick boxes and list arrows, the level picker's button; the internal-force
  // window; the record list; the point window's OK button.
  for (const char* background : {"skl001", "skl001s"}) {
    Canvas forget = Panel(400, 345);
    forget.Rect(39, 116, 362, 302, Rgb(48, 60, 0));
    menu.emplace_back(background, forget.Entry());
  }
  for (const char* tab : {"skl002", "skl002s", "Skl003", "Skl003s"})
    menu.emplace_back(tab, TabStrip(80, 20).Entry());
  for (const auto& [name, caption] : {std::pair{"Skl004", "删除"}, {"Skl004s", "删除"}, {"flw003", "取消"},
                                       {"flw003s", "取消"}, {"log011", "确定"}, {"log011s", "确定"}})
    menu.emplace_back(name, ButtonStrip(48, 20, caption).Entry());
  Canvas ticks(23, 12, LightWell);
  ticks.Bevel(0, 0, 11, 12, WoodDark, WoodLight);
  ticks.Bevel(11, 0, 23, 12, WoodDark, WoodLight);
  ticks.Line(13, 6, 16, 10, Ink);
  ticks.Line(16, 10, 21, 2, Ink);
  menu.emplace_back("Skl007", ticks.Entry());
  menu.emplace_back("bok003", SignStrip(12, 12, Sign::Up).Entry());
  menu.emplace_back("bok004", SignStrip(12, 12, Sign::Down).Entry());
  menu.emplace_back("cwugon2", Panel(295, 326).Entry());
  menu.emplace_back("ash001", Panel(270, 350).Entry());
  // The own character's windows: the attribute windows' page arrows and
  // resistance buttons; the martial-arts window's backgrounds, tabs (both
  // character sets), arrows and entry marker; the appearance windows'
  // background, step buttons, slider thumb and carpets; the disguise list
  // and the castration warning.
  menu.emplace_back("arr201", SignStrip(36, 20, Sign::Left).Entry());
  menu.emplace_back("arr202", SignStrip(36, 20, Sign::Right).Entry());
  menu.emplace_back("lottery3", SignStrip(11, 11, Sign::Plus).Entry());
  for (int32_t i = 1; i <= 36; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "wug%03d", i);
    if (i <= 15 || i == 36) {
      Canvas page = Panel(523, 458);
      page.Rect(290, 170, 470, 330, Rgb(72, 48, 32));
      menu.emplace_back(name, page.Entry());
    } else if (i >= 21 && i <= 35) {
      menu.emplace_back(name, TabStrip(24, 24).Entry());
      menu.emplace_back(std::string(name) + "s", TabStrip(24, 24).Entry());
    }
  }
  for (const char* tab : {"wuspec", "wuonly"}) menu.emplace_back(tab, TabStrip(24, 24).Entry());
  menu.emplace_back("wug041", MarkerStrip(Rgb(240, 40, 40)).Entry());
  for (const char* background : {"frm002", "frm002s"}) menu.emplace_back(background, Panel(523, 458).Entry());
  // The inventory window: its two backgrounds (with and without the waist
  // bag), the other three bag tabs and the storage-bag button. The escort
  // agency's consignment window shows the bags on "frm004s" in the
  // simplified setting.
  // Each background shows the wells of its layout: the 5 x 4 grid below the
  // tabs (rows from 163, or from 150 with the waist bag), the eight
  // equipment slots (35 higher with the waist bag) and the waist bag's row.
  const auto inventory = [](bool WaistBag) {
    Canvas c = Panel(523, 458);
    const auto well = [&c](int32_t L, int32_t T) { CellWell(c, L, T); };
    const int32_t gridTop = WaistBag ? 150 : 163, lift = WaistBag ? 35 : 0;
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t k = 0; k < 5; ++k) well(81 + 40 * k, gridTop + 40 * r);
    static constexpr int32_t Equipment[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                                {327, 188}, {399, 177}, {398, 260}, {392, 300}};
    for (const auto& e : Equipment) well(e[0], e[1] - lift);
    if (WaistBag)
      for (int32_t j = 0; j < 7; ++j) well(119 + 40 * j, 335);
    return c;
  };
  menu.emplace_back("frm004", inventory(false).Entry());
  menu.emplace_back("frm004s", inventory(false).Entry());
  menu.emplace_back("Nfrm004", inventory(true).Entry());
  for (const char* tab : {"tab002", "tab003", "tab004"}) menu.emplace_back(tab, TabStrip(56, 20).Entry());
  menu.emplace_back("btn176", ButtonStrip(36, 36, "储物").Entry());
  // The item list pop-ups' layouts, the transfer window (its backgrounds,
  // poison-art tabs) and the storage bag window.
  menu.emplace_back("amuse21", Panel(353, 217).Entry());
  menu.emplace_back("child02", Panel(290, 340).Entry());
  menu.emplace_back("maze", Panel(464, 325).Entry());
  Canvas lotto = Panel(570, 449);
  DarkBand(lotto, 8, 402, 362, 432);  // under the white totals' labels
  menu.emplace_back("lote06", lotto.Entry());
  // The account windows' buttons: the stored-value card window's refresh and
  // its two card kinds, the registration's clear and submit, the top-up
  // method choice and the mobile payment window's refresh.
  menu.emplace_back("mcdfresh", ButtonStrip(66, 28, "刷新").Entry());
  menu.emplace_back("Mcd001", ButtonStrip(128, 64, "ATM").Entry());
  menu.emplace_back("Mcd003", ButtonStrip(128, 64, "MyCard").Entry());
  for (const auto& [name, caption] : {std::pair{"m9_001", "清除"}, {"m9_002", "送出"}, {"dianka", "点卡"},
                                      {"an_weixin", "微信"}, {"shuaxin", "刷新"}})
    menu.emplace_back(name, ButtonStrip(48, 20, caption).Entry());
  menu.emplace_back("an_zhifubao", ButtonStrip(65, 20, "支付宝").Entry());
  // The lotto number window: the boxes behind its count and amount, its
  // buttons in both character sets, and the ball strip (the blank ball,
  // then balls 1 to 49).
  Canvas total(100, 20, FieldWell);
  total.Bevel(0, 0, 100, 20, WoodDark, WoodLight);
  menu.emplace_back("lote03", total.Entry());
  for (const auto& [name, caption] : {std::pair{"lote13", "清除"}, {"lote14", "停止"}, {"lote15", "展开"},
                                      {"lote16", "购买"}})
    for (const char* s : {"", "s"}) menu.emplace_back(std::string(name) + s, ButtonStrip(86, 30, caption).Entry());
  // Round balls, each ten of a colour of their own, white numbers on them.
  Canvas balls(25 * 50, 24, 0);
  const uint16_t ballColours[5] = {Rgb(200, 40, 40), Rgb(40, 90, 200), Rgb(30, 140, 60), Rgb(190, 120, 20),
                                   Rgb(130, 50, 160)};
  for (int32_t n = 0; n < 50; ++n)
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 25; ++x) {
        const int32_t d = (2 * x - 24) * (2 * x - 24) + (2 * y - 23) * (2 * y - 23);
        if (d > 23 * 23) continue;
        const uint16_t face = n == 0 ? Paper : ballColours[((n - 1) / 10) % 5];
        balls.Set(25 * n + x, y, d > 20 * 20 ? WoodDark : face);
      }
  for (int32_t n = 1; n < 50; ++n) DrawCaption(balls, 25 * n, 0, 25, 24, std::to_string(n).c_str(), Rgb(255, 255, 255));
  menu.emplace_back("lote_k1", balls.Entry());
  // The lotto results window's buttons, and the draw: its window, the
  // machine (ten frames of a drum whose stripe turns), the rolling ball
  // (eight frames of a spot going round) and the landed ball.
  for (const auto& [name, caption] : {std::pair{"lote11", "兑奖"}, {"lote12", "查询"}})
    for (const char* s : {"", "s"}) menu.emplace_back(std::string(name) + s, ButtonStrip(86, 30, caption).Entry());
  menu.emplace_back("lote10", Panel(199, 172).Entry());
  Canvas machine(84 * 10, 63, 0);
  for (int32_t f = 0; f < 10; ++f) {
    const int32_t l = 84 * f, cx = l + 42, cy = 30;
    machine.Rect(l + 12, 6, l + 72, 56, ButtonFace);
    machine.Bevel(l + 12, 6, l + 72, 56, WoodLight, WoodDark);
    machine.Rect(l + 36, 56, l + 48, 63, Wood);
    const double a = f * 3.14159265 / 5;
    machine.Line(cx - int32_t(22 * std::cos(a)), cy - int32_t(22 * std::sin(a)), cx + int32_t(22 * std::cos(a)),
                 cy + int32_t(22 * std::sin(a)), Ink);
  }
  menu.emplace_back("lote07", machine.Entry());
  Canvas rolling(35 * 8, 35, 0);
  for (int32_t f = 0; f < 8; ++f) {
    for (int32_t y = 0; y < 35; ++y)
      for (int32_t x = 0; x < 35; ++x)
        if ((x - 17) * (x - 17) + (y - 17) * (y - 17) <= 15 * 15) rolling.Set(35 * f + x, y, Gold);
    const double a = f * 3.14159265 / 4;
    rolling.Rect(35 * f + 15 + int32_t(9 * std::cos(a)), 15 + int32_t(9 * std::sin(a)),
                 35 * f + 20 + int32_t(9 * std::cos(a)), 20 + int32_t(9 * std::sin(a)), Ink);
  }
  menu.emplace_back("lote09", rolling.Entry());
  Canvas landed(37, 24, 0);
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 37; ++x)
      if ((x - 18) * (x - 18) * 144 + (y - 12) * (y - 12) * 324 <= 324 * 144) landed.Set(x, y, Gold);
  menu.emplace_back("lote08", landed.Entry());
  menu.emplace_back("cwugon3", Panel(520, 361).Entry());
  menu.emplace_back("market03", Panel(202, 185).Entry());
  menu.emplace_back("Dota115", Panel(123, 85).Entry());  // the war shop's own items
  // The war display: its panel, the experience, neili and qi bars, the
  // command and ability-menu buttons, the cooldown strip and ready frame.
  menu.emplace_back("war19_01", Panel(800, 156).Entry());
  for (const auto& [name, colour] :
       {std::pair<const char*, uint16_t>{"war19_02", 0xFFE0}, {"war19_03", 0x001F}, {"war19_04", 0xF800}}) {
    Canvas bar = Panel(185, 17);
    bar.Rect(0, 0, 185, 17, colour);
    menu.emplace_back(name, bar.Entry());
  }
  for (const auto& [name, caption] : {std::pair{"Dota50", "攻"}, {"Dota114", "移"}, {"Dota53", "停"},
                                      {"Dota51", "能"}, {"Dota52", "全"}, {"Dota113", "消"}, {"Dota116", "备"}}) {
    Canvas button = Panel(36, 36);
    DrawCaption(button, 0, 0, 36, 36, caption, Ink);
    menu.emplace_back(name, button.Entry());
  }
  menu.emplace_back("Dota49", Panel(32 * 16 + 36, 36).Entry());
  // The trade window between two players (its two buttons are the rebirth
  // window's "Saf001", "Saf002"): its background, the money, points and
  // coins buttons and the number boxes.
  // The background shows the wells of the 5 x 4 bag grid and of the two
  // offers' 2 x 6 cells, own then partner.
  Canvas trade = Panel(549, 433);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 5; ++k) CellWell(trade, 56 + 40 * k, 134 + 40 * r);
  for (const int32_t offerLeft : {295, 404})
    for (int32_t k = 0; k < 2; ++k)
      for (int32_t r = 0; r < 6; ++r) CellWell(trade, offerLeft + 40 * k, 79 + 40 * r);
  for (const char* background : {"frm005", "frm005s"}) menu.emplace_back(background, trade.Entry());
  for (const char* money : {"sil001", "sil001s"}) menu.emplace_back(money, ButtonStrip(38, 23, "两").Entry());
  for (const char* points : {"TrainP", "TrainP_s"}) menu.emplace_back(points, ButtonStrip(76, 23, "点数").Entry());
  for (const char* coins : {"Gorp_Coin", "Gorp_Coins"}) menu.emplace_back(coins, ButtonStrip(76, 23, "娱乐币").Entry());
  menu.emplace_back("NumBx", Panel(96, 24).Entry());
  // The item mall: the screen, the bulletin frame, the featured panel, the
  // bulletin bar, the clerk, the buy and clear buttons, the five tabs, the
  // goods' buy button, the cart arrows and the page arrows.
  menu.emplace_back("GorpF001", Panel(800, 600).Entry());
  menu.emplace_back("GorpF002", Panel(350, 360).Entry());
  menu.emplace_back("GorpF003", Panel(110, 180).Entry());
  menu.emplace_back("GorpF004", Panel(331, 43).Entry());
  menu.emplace_back("GorpSman", Panel(120, 160).Entry());
  menu.emplace_back("GorpB001", ButtonStrip(102, 28, "购买").Entry());
  menu.emplace_back("GorpB002", ButtonStrip(102, 28, "清空").Entry());
  for (const char* tab : {"GorpB003", "GorpB004", "GorpB005", "GorpB006", "GorpB007"})
    menu.emplace_back(tab, TabStrip(74, 23).Entry());
  menu.emplace_back("GorpB008", ButtonStrip(86, 18, "放入购物车").Entry());
  menu.emplace_back("GorpB009U", SignStrip(20, 18, Sign::Up).Entry());
  menu.emplace_back("GorpB009D", SignStrip(20, 18, Sign::Down).Entry());
  menu.emplace_back("GorpB010L", SignStrip(20, 18, Sign::Left).Entry());
  menu.emplace_back("GorpB010R", SignStrip(20, 18, Sign::Right).Entry());
  // The repair box: its window, the list panel inside it, the tick of a
  // chosen piece and the page arrows.
  menu.emplace_back("market02", Panel(640, 414).Entry());
  menu.emplace_back("market04", Panel(290, 250).Entry());
  Canvas repairTick(16, 16);
  repairTick.Line(3, 8, 6, 12, Ink);
  repairTick.Line(6, 12, 13, 3, Ink);
  menu.emplace_back("seaf75", repairTick.Entry());
  menu.emplace_back("pad018", SignStrip(17, 20, Sign::Up).Entry());
  menu.emplace_back("pad019", SignStrip(17, 20, Sign::Down).Entry());
  // The piece windows' background (the territory and weapon upgrades, the
  // inlay, the holy beast): the wells of the bag grid at (64, 131) and of
  // the two one-cell slots at (110, 322) and (204, 322), where pieces drop.
  Canvas pieces = Panel(362, 482);
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t k = 0; k < 5; ++k) CellWell(pieces, 68 + 40 * k, 135 + 40 * r);
  for (int32_t slotLeft : {110, 204}) CellWell(pieces, slotLeft + 4, 326);
  menu.emplace_back("psn001", pieces.Entry());
  menu.emplace_back("psn002", Panel(180, 60).Entry());
  for (const char* tab : {"psn003", "psn004", "psn005", "psn006"})
    menu.emplace_back(tab, TabStrip(56, 20).Entry());
  menu.emplace_back("arr003", SignStrip(24, 16, Sign::Up).Entry());
  menu.emplace_back("arr004", SignStrip(24, 16, Sign::Down).Entry());
  menu.emplace_back("arr005", SignStrip(12, 12, Sign::Up).Entry());
  menu.emplace_back("arr006", SignStrip(12, 12, Sign::Down).Entry());
  menu.emplace_back("cfc001", Panel(410, 476).Entry());
  menu.emplace_back("new007", SignStrip(22, 22, Sign::Left).Entry());
  menu.emplace_back("new008", SignStrip(22, 22, Sign::Right).Entry());
  Canvas sliderThumb(12, 12, ButtonFace);
  sliderThumb.Bevel(0, 0, 12, 12, WoodLight, WoodDark);
  menu.emplace_back("new009", sliderThumb.Entry());
  for (int32_t i = 1; i <= 10; ++i) {
    Canvas carpet(120, 80, Rgb(uint8_t(60 + 18 * i), 40, uint8_t(200 - 15 * i)));
    carpet.Bevel(0, 0, 120, 80, WoodLight, WoodDark);
    menu.emplace_back("Venda" + std::to_string(i), carpet.Entry());
  }
  // The lists' frame (war news, bids, timetables, the air-light lists):
  // their texts are yellow and white, so a dark ground in a wooden frame.
  Canvas lists(599, 422, NightWell);
  lists.Rect(0, 0, 599, 4, Wood);
  lists.Rect(0, 418, 599, 422, Wood);
  lists.Rect(0, 0, 4, 422, Wood);
  lists.Rect(595, 0, 599, 422, Wood);
  lists.Bevel(0, 0, 599, 422, WoodLight, WoodDark);
  lists.Bevel(4, 4, 595, 418, WoodDark, WoodLight);
  menu.emplace_back("alf001", lists.Entry());
  // The card market: its background, the list's well, the scroll thumb and
  // the strip under each label. The well is also the whole background of
  // the item exchange window (500 x 399 with its three recipe rows and
  // their buttons), and fits inside "cser_1" where it is drawn at (24, 40).
  menu.emplace_back("cser_1", Panel(500, 450).Entry());
  Canvas cardList(476, 399, Rgb(40, 32, 24));
  cardList.Bevel(0, 0, 476, 399, WoodDark, WoodLight);
  menu.emplace_back("cser_3", cardList.Entry());
  Canvas cardThumb(15, 27, ButtonFace);
  cardThumb.Bevel(0, 0, 15, 27, WoodLight, WoodDark);
  menu.emplace_back("cser_2", cardThumb.Entry());
  menu.emplace_back("Life07", Canvas(86, 2, Rgb(64, 224, 64)).Entry());
  // The cross-server game list's and room's buttons (both character sets),
  // the room's seat strip, bottom panel, camp box and marks, seat frames
  // and the closed-seat cover; the sect battle's list arrow and match list,
  // its banners (both character sets) and battlefields.
  const struct {
    const char* Simplified;
    const char* Traditional;
    const char* Caption;
  } crossButtons[] = {{"cser_15", "cser_9", "加入"}, {"cser_16", "cser_10", "创立"}, {"cser_17", "cser_11", "离开"},
                      {"cser_20", "cser_12", "开始"}};
  for (const auto& b : crossButtons) {
    menu.emplace_back(b.Simplified, ButtonStrip(95, 32, b.Caption).Entry());
    menu.emplace_back(b.Traditional, ButtonStrip(95, 32, b.Caption).Entry());
  }
  menu.emplace_back("cser_7", SignStrip(18, 18, Sign::Plus).Entry());
  Canvas seatStrip(180, 35, Rgb(56, 44, 32));
  seatStrip.Bevel(0, 0, 180, 35, WoodLight, WoodDark);
  menu.emplace_back("cser_4", seatStrip.Entry());
  menu.emplace_back("cser_6", Panel(420, 40).Entry());
  Canvas campBox(23, 23, Rgb(24, 24, 24));
  campBox.Bevel(0, 0, 23, 23, WoodLight, WoodDark);
  menu.emplace_back("cser_8", campBox.Entry());
  menu.emplace_back("color_b1", Canvas(19, 19, Rgb(48, 96, 232)).Entry());
  menu.emplace_back("color_y2", Canvas(19, 19, Rgb(232, 208, 48)).Entry());
  for (const auto& frame : {std::pair<const char*, uint16_t>{"wcsel_r", Rgb(232, 48, 48)}, {"wcsel_b", Rgb(64, 128, 232)}}) {
    Canvas seatFrame(150, 35, 0);
    seatFrame.Bevel(0, 0, 150, 35, frame.second, frame.second);
    menu.emplace_back(frame.first, seatFrame.Entry());
  }
  menu.emplace_back("wcsel_c", Canvas(140, 28, Rgb(72, 72, 72)).Entry());
  menu.emplace_back("new010", SignStrip(18, 20, Sign::Down).Entry());
  menu.emplace_back("new011", Panel(40, 220).Entry());
  for (int32_t i = 1; i <= 4; ++i)
    for (const char* suffix : {"", "s"}) {
      Canvas banner(120, 40, Rgb(160, 40, 32));
      banner.Bevel(0, 0, 120, 40, WoodLight, WoodDark);
      menu.emplace_back("Famous" + std::to_string(i) + suffix, banner.Entry());
    }
  menu.emplace_back("Scene1750", Canvas(90, 60, Rgb(40, 120, 48)).Entry());
  menu.emplace_back("Scene1751", Canvas(90, 60, Rgb(200, 220, 240)).Entry());
  // The tournament prize form: its background (both character sets), the
  // confirm and cancel buttons and the two arrows of its scroll bar.
  for (const char* name : {"gif001", "gif001s"}) menu.emplace_back(name, Panel(511, 413).Entry());
  menu.emplace_back("gif002", ButtonStrip(97, 30, "确定").Entry());
  menu.emplace_back("gif003", ButtonStrip(97, 30, "取消").Entry());
  menu.emplace_back("gif004", SignStrip(16, 18, Sign::Up).Entry());
  menu.emplace_back("gif005", SignStrip(16, 18, Sign::Down).Entry());
  // The war news banner over the list (both character sets), the holy
  // beast window and its feeding button strip (two 86 x 30 frames, blank:
  // the beast windows write "喂 养" on it, the lotto window its tab names).
  for (const char* name : {"alf004", "alf004s"}) {
    Canvas banner(240, 36, Rgb(160, 40, 32));
    banner.Bevel(0, 0, 240, 36, WoodLight, WoodDark);
    banner.Rect(8, 16, 232, 20, Rgb(232, 200, 96));
    menu.emplace_back(name, banner.Entry());
  }
  menu.emplace_back("market01", Panel(522, 397).Entry());
  menu.emplace_back("lote01", ButtonFaces(86, 30).Entry());
  menu.emplace_back("cwugon1", Panel(274, 184).Entry());
  menu.emplace_back("flw002s", ButtonStrip(48, 20, "确定").Entry());
  // The rebirth window: its background, OK and reset, the step buttons.
  menu.emplace_back("bne001", Panel(411, 368).Entry());
  menu.emplace_back("Saf001", ButtonStrip(56, 30, "确定").Entry());
  menu.emplace_back("Saf002", ButtonStrip(56, 30, "重设").Entry());
  menu.emplace_back("new005", SignStrip(15, 15, Sign::Plus).Entry());
  menu.emplace_back("new006", SignStrip(15, 15, Sign::Minus).Entry());
  // The automatic practice choice: its background and OK button.
  menu.emplace_back("ash005", Panel(600, 400).Entry());
  menu.emplace_back("famark24", ButtonStrip(70, 30, "确定").Entry());
  // The chat window: a dark background under the bright chat colours and
  // its mode and clear button; the channel pop-up and the channel switches
  // window; the whisper-target entry with its name field, its buttons in
  // both character sets, and the whisper history.
  Canvas chat(280, 368, NightWell);
  chat.Bevel(0, 0, 280, 368, WoodLight, WoodDark);
  chat.Bevel(1, 1, 279, 367, WoodDark, WoodLight);
  menu.emplace_back("add015", chat.Entry());
  menu.emplace_back("scr009", SignStrip(12, 12, Sign::Close).Entry());
  menu.emplace_back("add016", Panel(90, 170).Entry());
  menu.emplace_back("add005", Panel(238, 210).Entry());
  Canvas talker = Panel(205, 142);
  talker.Rect(41, 56, 145, 80, LightWell);
  talker.Bevel(41, 56, 145, 80, WoodDark, WoodLight);
  menu.emplace_back("ivt002", talker.Entry());
  for (const char* ok : {"ivt003", "ivt003s"})
    menu.emplace_back(ok, ButtonStrip(48, 20, "确定").Entry());
  for (const char* cancel : {"ivt004", "ivt004s"})
    menu.emplace_back(cancel, ButtonStrip(48, 20, "取消").Entry());
  menu.emplace_back("ivt006", Panel(106, 200).Entry());
  // The composition window: its background and the Auto button (its page
  // arrows are scr001 and scr002 above). The background is dark inside its
  // frame: the list windows that share it (the storage box, the strongbox,
  // the tool groups, the bank's and the jobs' lists) and the composition
  // lists write white, yellow, green and red on it. The post office's and
  // the agency's job list (38, 44 to 358, 324) must cover the recipe
  // text's well.
  Canvas composer = Panel(420, 360);
  composer.Rect(5, 5, 415, 355, FieldWell);
  composer.Rect(40, 44, 176, 304, DarkWell);
  composer.Bevel(40, 44, 176, 304, WoodDark, WoodLight);
  composer.Rect(180, 154, 356, 304, NightWell);
  menu.emplace_back("Get003", composer.Entry());
  for (const char* automatic : {"ato001", "ato001s"})
    menu.emplace_back(automatic, ButtonStrip(48, 20, "自动").Entry());
  // The control panel: the frames of the gauge column and of the bars, the
  // clock, the gauge strips (one colour each, so the drawn width of a gauge
  // can be read off a frame), the icons, the fold, page and channel buttons,
  // the mail bird in its two looks, and the command pictures of the default
  // command pages.
  menu.emplace_back("yu001", Panel(360, 22).Entry());
  menu.emplace_back("yu002", Panel(360, 31).Entry());
  menu.emplace_back("yu003", Panel(360, 86).Entry());
  menu.emplace_back("yu008", Panel(250, 24).Entry());
  menu.emplace_back("yu009", Panel(162, 108).Entry());
  menu.emplace_back("yu010", Panel(162, 66).Entry());
  Canvas slot(146, 19, FieldWell);
  slot.Bevel(0, 0, 146, 19, WoodDark, WoodLight);
  menu.emplace_back("yu022", slot.Entry());
  Canvas smallSlot(37, 24, FieldWell);
  smallSlot.Bevel(0, 0, 37, 24, WoodDark, WoodLight);
  menu.emplace_back("yu023", smallSlot.Entry());
  // Gauges: yu014/yu018 shen, yu015/yu019 neili, yu016/yu020 jing,
  // yu017/yu021 qi; yu048 to yu057 the qi gauge's other looks.
  const uint16_t gaugeColours[4] = {Rgb(60, 120, 240), Rgb(240, 200, 40), Rgb(60, 200, 60),
                                    Rgb(220, 40, 40)};
  for (int k = 0; k < 4; ++k) {
    char big[8], small[8];
    std::snprintf(big, sizeof big, "yu%03d", 14 + k);
    std::snprintf(small, sizeof small, "yu%03d", 18 + k);
    menu.emplace_back(big, Canvas(136, 15, gaugeColours[k]).Entry());
    menu.emplace_back(small, Canvas(31, 18, gaugeColours[k]).Entry());
  }
  for (int n = 48; n <= 57; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", n);
    menu.emplace_back(name, Canvas(136, 15, Rgb(160, 40, 200)).Entry());
  }
  for (int n = 41; n <= 47; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", n);
    Canvas icon(18, 18, ButtonFace);
    icon.Bevel(0, 0, 18, 18, WoodLight, WoodDark);
    icon.Rect(5, 5, 13, 13, gaugeColours[n % 4]);
    menu.emplace_back(name, icon.Entry());
  }
  // The panel's small buttons: the bar's fold, the bird's look, the chat
  // window's mode, the gauges' fold, the page and channel buttons.
  menu.emplace_back("yu004", SignStrip(21, 31, Sign::Down).Entry());
  menu.emplace_back("yu006", ButtonStrip(18, 19, "鸽").Entry());
  menu.emplace_back("yu007", ButtonStrip(19, 19, "聊").Entry());
  menu.emplace_back("yu011", SignStrip(19, 19, Sign::Left).Entry());
  menu.emplace_back("yu024", SignStrip(17, 18, Sign::Up).Entry());
  menu.emplace_back("yu025", SignStrip(17, 18, Sign::Down).Entry());
  menu.emplace_back("yu026", SignStrip(18, 18, Sign::Up).Entry());
  menu.emplace_back("yu027", SignStrip(13, 11, Sign::Up).Entry());
  menu.emplace_back("yu028", SignStrip(13, 11, Sign::Down).Entry());
  // The mail pigeon: the arrival strip (13 frames, the last one resting),
  // the departure strip (8 frames) and the resting pigeon with a letter.
  menu.emplace_back("yu029", PigeonStrip(13, false).Entry());
  menu.emplace_back("yu030", PigeonStrip(8, true).Entry());
  Canvas resting = PigeonStrip(1, false);
  resting.Rect(54, 112, 80, 128, Paper);
  resting.Bevel(54, 112, 80, 128, Ink, Ink);
  resting.Line(54, 112, 67, 121, Ink);
  resting.Line(67, 121, 79, 112, Ink);
  menu.emplace_back("yu058", resting.Entry());
  AddMailPictures(menu);
  AddOrgPictures(menu);
  AddCharacterMarkPictures(menu);
  AddChatGiftPictures(menu);
  AddItemUsePictures(menu);
  AddFramePictures(menu);
  // The battle's companion dialog: its dark panel (white text on it) and the
  // portrait "s46" of the companion NPC 46004.
  Canvas talk(593, 377, WoodDark);
  talk.Rect(8, 8, 585, 369, Rgb(32, 24, 16));
  talk.Bevel(0, 0, 593, 377, WoodLight, Wood);
  talk.Bevel(8, 8, 585, 369, Wood, WoodLight);
  talk.Bevel(48, 56, 172, 180, WoodLight, Wood);
  talk.Bevel(200, 228, 552, 346, WoodLight, Wood);
  menu.emplace_back("tlk002", talk.Entry());
  Canvas face(100, 100, Rgb(208, 168, 128));
  face.Rect(0, 0, 100, 24, Ink);
  face.Rect(28, 40, 38, 46, Ink);
  face.Rect(62, 40, 72, 46, Ink);
  face.Line(40, 74, 60, 74, Rgb(160, 64, 48));
  face.Bevel(0, 0, 100, 100, WoodLight, WoodDark);
  menu.emplace_back("s46", face.Entry());
  AddCreationPictures(menu);
  AddChildBagPagePictures(menu);
  AddHouseStallPictures(menu);
  AddAdvancedSkillPictures(menu);
  AddSectPictures(menu);
  AddWeddingPictures(menu);
  AddHouseStylePictures(menu);
  AddHouseWindowPictures(menu);
  AddHomeWorkPictures(menu);
  AddCarriagePictures(menu);
  AddChildWindowPictures(menu);
  AddQuizPictures(menu);
  AddAreaMapPictures(menu);
  AddPetWindowPictures(menu);
  AddSharkAndGodPictures(menu);
  AddLuckPictures(menu);
  AddPetTradePictures(menu);
  AddShopPictures(menu);
  WriteSeaPictures(menu);
  WriteShipPanelPictures(menu);
  WriteConstructionPictures(menu);
  AddAuctionPictures(menu);
  AddRewardPictures(menu);
  AddFeatureWindowPictures(menu);
  // The three-number lottery's window, dark under its yellow prompt, with
  // the wells of its three number fields; its buttons are flw002 and flw003.
  Canvas lottery(200, 100, Rgb(56, 36, 22));
  lottery.Bevel(0, 0, 200, 100, WoodLight, WoodDark);
  lottery.Bevel(3, 3, 197, 97, WoodDark, WoodLight);
  for (const int32_t x : {33, 78, 122}) {
    lottery.Rect(x - 2, 30, x + 32, 54, DarkWell);
    lottery.Bevel(x - 2, 30, x + 32, 54, WoodDark, WoodLight);
  }
  menu.emplace_back("flw001", lottery.Entry());
  WriteDataArchive("pic\\menu.mrg", menu);

  // The practice cursor: two frames of a small brush turning.
  AniWriter practiceCursor;
  for (int32_t frame = 0; frame < 2; ++frame) {
    CursorPictureParts picture;
    picture.Width = picture.Height = 32;
    picture.Pixels.assign(32 * 32, 0);
    for (int32_t i = 0; i < 24; ++i) {
      const int32_t x = frame == 0 ? i : 23 - i;
      picture.Pixels[size_t(i + 4) * 32 + size_t(x + 4)] = 0xFF402010;
      picture.Pixels[size_t(i + 4) * 32 + size_t(x + 5)] = 0xFFE0C080;
    }
    practiceCursor.Frames.push_back(CurFile(picture));
  }
  WriteFixtureFile(DataFolder + "cursor\\cur36_02.ani", practiceCursor.Build());

  // The busy cursor after a special-skill point: an hourglass whose sand
  // runs down over two frames.
  AniWriter busyCursor;
  for (int32_t frame = 0; frame < 2; ++frame) {
    CursorPictureParts picture;
    picture.Width = picture.Height = 32;
    picture.HotX = picture.HotY = 16;
    picture.Pixels.assign(32 * 32, 0);
    for (int32_t y = 4; y < 28; ++y) {
      const int32_t half = y < 16 ? 16 - y : y - 15;  // narrow at the waist
      for (int32_t x = 16 - half; x < 16 + half; ++x) {
        const bool sand = frame == 0 ? y < 14 : y > 20;
        picture.Pixels[size_t(y) * 32 + size_t(x)] = sand ? 0xFFD0A040 : 0xFFF0F0F0;
      }
    }
    busyCursor.Frames.push_back(CurFile(picture));
  }
  WriteFixtureFile(DataFolder + "cursor\\cur29_02.ani", busyCursor.Build());
  // The refining and alchemy cursors: the same hourglass.
  WriteFixtureFile(DataFolder + "cursor\\cur40_02.ani", busyCursor.Build());
  WriteFixtureFile(DataFolder + "cursor\\Cur64_02.ani", busyCursor.Build());
  // The paired practice's cursor (181/2): the same hourglass.
  WriteFixtureFile(DataFolder + "cursor\\cur31_02.ani", busyCursor.Build());

  // The composition cursors of the categories: a hammer head whose colour
  // tells them apart, swinging over two frames.
  const struct {
    const char* Name;
    uint32_t Colour;
  } composing[] = {{"cur02_02", 0xFFC04040}, {"cur03_02", 0xFF40C040}, {"cur04_02", 0xFF4040C0},
                   {"cur09_02", 0xFFC0C040}, {"cur10_02", 0xFF40C0C0}, {"cur11_02", 0xFFC040C0},
                   {"cur15_02", 0xFFE08020}, {"cur16_02", 0xFF8020E0}, {"cur51_02", 0xFFE0E0E0}};
  for (const auto& c : composing) {
    AniWriter cursor;
    for (int32_t frame = 0; frame < 2; ++frame) {
      CursorPictureParts picture;
      picture.Width = picture.Height = 32;
      picture.Pixels.assign(32 * 32, 0);
      const int32_t lift = frame == 0 ? 0 : 4;
      for (int32_t y = 4; y < 12; ++y)
        for (int32_t x = 8; x < 24; ++x) picture.Pixels[size_t(y + lift) * 32 + size_t(x)] = c.Colour;
      for (int32_t y = 12; y < 28; ++y) picture.Pixels[size_t(y) * 32 + 15] = 0xFF604020;
      cursor.Frames.push_back(CurFile(picture));
    }
    WriteFixtureFile(DataFolder + "cursor\\" + c.Name + ".ani", cursor.Build());
  }

  // The action cursors of the item uses: one still frame each, a ring of
  // its own colour.
  const struct {
    const char* Name;
    uint32_t Colour;
  } itemCursors[] = {{"cur46_01", 0xFFE04040}, {"Cur56_02", 0xFFE08020}, {"Cur57_02", 0xFFC06020},
                     {"Cur58_02", 0xFFA04020}, {"Cur44_01", 0xFF40A040}, {"Cur59_02", 0xFF4080E0},
                     {"cur60_02", 0xFFE0E0FF}, {"cur63_02", 0xFFFF4040}, {"cur68_02", 0xFF40C0FF},
                     {"Cur62_02", 0xFFFFC0E0}, {"Cur61_02", 0xFFF0F0F0}, {"cur24_02", 0xFFC040C0},
                     {"cur08_03", 0xFF806040}, {"cur14_03", 0xFF4060A0}, {"cur01_04", 0xFF808080}};
  for (const auto& c : itemCursors) {
    AniWriter cursor;
    CursorPictureParts picture;
    picture.Width = picture.Height = 32;
    picture.Pixels.assign(32 * 32, 0);
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        const int32_t d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
        if (d >= 64 && d <= 144) picture.Pixels[size_t(y) * 32 + size_t(x)] = c.Colour;
      }
    cursor.Frames.push_back(CurFile(picture));
    WriteFixtureFile(DataFolder + "cursor\\" + c.Name + ".ani", cursor.Build());
  }

  WriteFlashPictures();
  WriteSharedManPictures();
  WriteAspectPictures();
  WriteJumpingDigits();
  FinalizeTextSurfaces();
  FreeFonts();
  std::printf("sample pictures written to %s\n", argv[1]);
  return 0;
}
