// The character fireworks: texts written in the sky by sparkling shells.
#include <algorithm>
#include <cmath>

#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "events/map_shows.h"
#include "platform/frame_changes.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "ui/wb_menu_type.h"
#include "scene/wb_mapctrl.h"
#include "text/CVCode.h"
#include "text/wb_tpu_chin.h"

// Writes a text in the sky out of small sparkling shells, one shell for each lit pixel of the
// text's glyphs. StartCharFirework takes a free slot and builds a launcher, whose SetText turns
// the bytes into glyph patterns, joins them into one grid of cells (Compose) and makes the shells
// (Layout). StepCharFireworks then drives every launcher from frame to frame: a wait, the flight
// of the first group to its places, the groups shown in turn, and a random removal of the shells.
// Launchers and shells meet in CharFireworks: Setup reads the text length there, and a shell's
// Draw reaches its launcher's FSwitch through the slot number.
TDorv_CharFireSlots CharFireworks;

namespace {

// The measures of one text size. A glyph's bytes are its rows times its width in bytes: 15 x 2 =
// 30 and 15 x 1 = 15 for style 1, 24 x 3 = 72 and 24 x 2 = 48 for style 2. GlyphPattern's buffer
// holds the largest, so a bigger glyph needs a bigger buffer.
struct TStyle {
  int32_t Rows, FullWidth, HalfWidth;
  int32_t OffsetX, OffsetY;  // of the pattern's origin from the point
  int32_t LaunchX;           // of the first group's launch point from the origin
  int32_t LaunchSpeed;
  int32_t ClearedPerStep;
  uint8_t FullGlyphKind, HalfGlyphKind;  // of the font copy
  int32_t GlyphRows, FullGlyphWidth, HalfGlyphWidth;
  int64_t FullGlyphBase, FullGlyphBytes, HalfGlyphBytes;
};
// Indexed by the style itself, so entry 0 stays blank. Rows and widths larger than the glyph leave
// a gap: style 1 puts 16 x 15 pixels into 18 x 17 cells.
constexpr TStyle Styles[3] = {
    {},
    {17, 18, 10, 185, 260, 170, 120, 30, 1, 2, 15, 16, 8, 3840, 30, 15},
    {24, 24, 16, 250, 300, 210, 250, 50, 3, 4, 24, 24, 16, 12288, 72, 48},
};
constexpr int32_t CellPixels = 5;
constexpr int32_t LaunchRise = 20;
// The steps compare with "greater than", so a step comes on the first frame more than 60 ms after
// the last one, and one frame makes at most one step.
constexpr uint32_t WaitMs = 2000, FireworkStepMs = 60, SparkleMs = 300;
constexpr int32_t LaunchedPerStep = 30;
constexpr int32_t SmallSwitches = 10, LargeSwitchesPerGroup = 4;
constexpr uint8_t LargeColour = 5;
constexpr int32_t Colours = 6;

// Every style but 2 counts as 1, so the blank entry 0 is never used.
const TStyle& StyleOf(uint8_t Style) { return Styles[Style == 2 ? 2 : 1]; }

// The values 0..N-1 in the order random(N) first draws them.
std::vector<int32_t> RandomOrder(int32_t N) {
  std::vector<int32_t> order;
  if (N <= 0) return order;
  order.reserve(size_t(N));
  std::vector<bool> drawn(size_t(N), false);
  // Values already drawn are thrown away and drawn again, so the loop takes more draws than N, and
  // the number of draws varies.
  while (int32_t(order.size()) < N) {
    const int32_t n = Random(N);
    if (drawn[size_t(n)]) continue;
    drawn[size_t(n)] = true;
    order.push_back(n);
  }
  return order;
}

// The pattern of one glyph: Rows x Width cells, the glyph's pixels in its
// upper left part (row bytes left to right, the highest bit leftmost).
TDorv_LetCharFire::TPattern GlyphPattern(const TStyle& S, bool Full, int64_t LastOffset) {
  // The cells are cleared before the glyph is read, so a glyph that cannot be read stays a blank
  // of the right width and the text after it keeps its place.
  TDorv_LetCharFire::TPattern p;
  p.Width = Full ? S.FullWidth : S.HalfWidth;
  p.Cells.assign(size_t(S.Rows * p.Width), 0);
  uint8_t glyph[72] = {};
  if (!Twb_Chinese::CopyGlyphBits(glyph, 0, LastOffset, Full ? S.FullGlyphKind : S.HalfGlyphKind)) return p;
  const int32_t pixels = Full ? S.FullGlyphWidth : S.HalfGlyphWidth, rowBytes = pixels / 8;
  for (int32_t r = 0; r < S.GlyphRows; ++r)
    for (int32_t c = 0; c < pixels; ++c)
      if (glyph[r * rowBytes + c / 8] & (0x80 >> (c % 8))) p.Cells[size_t(r * p.Width + c)] = 1;
  return p;
}

}  // namespace

// Returns the slot taken, 1 or higher, or 0 when all are in use, in which case nothing is changed.
int32_t StartCharFirework(uint8_t Style, int32_t X, int32_t Y, uint8_t Colour, const std::string& Text) {
  int32_t slot = 1;
  while (slot <= TDorv_CharFireSlots::Slots && CharFireworks.FLaunchers[slot]) ++slot;
  if (slot > TDorv_CharFireSlots::Slots) return 0;
  // Cut at a character boundary, so that no half of a two-byte character is left at the end.
  const std::string text(GbPrefix(Text, TDorv_LetCharFire::MaxTextBytes));
  // Must come before Setup, which works out the group count from this length.
  CharFireworks.FTextLengths[slot] = int32_t(text.size());
  auto launcher = std::make_unique<TDorv_LetCharFire>(uint8_t(slot));
  launcher->Setup(Style, X, Y);
  // A colour outside 1-6 becomes 1; the picture row of a shell is worked out from it.
  launcher->SetText(Colour >= 1 && Colour <= Colours ? Colour : 1, Style, text);
  CharFireworks.FLaunchers[slot] = std::move(launcher);
  CharFireworks.FActive = 1;
  return slot;
}

void StepCharFireworks() {
  if (!CharFireworks.FActive) return;
  bool any = false;
  for (int32_t slot = 1; slot <= TDorv_CharFireSlots::Slots; ++slot)
    if (auto& firework = CharFireworks.FLaunchers[slot]) {
      MarkFrameChanged();  // a firework steps with each frame drawn
      // The reference to the slot must not be used for the launcher after this call.
      firework->TickAndDraw();  // may free the launcher and its slot
      any = true;
    }
  if (!any) CharFireworks.FActive = 0;
}

// --- A shell -----------------------------------------------------------------------

TDorv_CharFire::TDorv_CharFire(uint8_t Colour, uint8_t Variant) : FVariant(Variant) {
  // Variants 1 and 3 use picture rows 1-6, variants 2 and 4 rows 7-12: colour 5 gives row 5 or row
  // 11.
  FRow = uint8_t(Variant == 1 || Variant == 3 ? Colour : Colour + Colours);
}

// The place is worked out from the start point and the time since launch, not from the last frame,
// so the frame rate does not change the speed. FSpeed is pixels per 2000 ms: at 120, a shell with
// 60 pixels to go sideways has covered 60 * 120 * 500 / (60 * 2000) = 30 after 500 ms.
void TDorv_CharFire::Move() {
  if (FState != 2) return;
  // Without this test a shell already at its target would divide by a distance of 0 below.
  const int32_t dx = FTX - FSX, dy = FTY - FSY;
  if (dx == 0 && dy == 0) {
    FState = 1;
    return;
  }
  const double e = double(TickClock - FMoveTick);
  const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
  int32_t x = FSX + int32_t(std::trunc(dx * FSpeed * e / (dist * 2000)));
  int32_t y = FSY + int32_t(std::trunc(dy * FSpeed * e / (dist * 2000)));
  if ((x + y) % 2 != 0) ++x;
  auto passed = [](int32_t From, int32_t To, int32_t Bound) {
    return (From <= Bound && Bound <= To) || (To <= Bound && Bound <= From);
  };
  // Each axis stops at its target once reached or passed, so a long frame cannot carry a shell
  // beyond it.
  if (passed(FSX, x, FTX)) x = FTX;
  if (passed(FSY, y, FTY)) y = FTY;
  FX = x;
  FY = y;
  if (FX == FTX && FY == FTY) FState = 1;
}

void TDorv_CharFire::Draw(bool Toggle, int32_t Slot) {
  const int32_t left = MapCtrl ? MapCtrl->FViewLeft : 0, top = MapCtrl ? MapCtrl->FViewTop : 0;
  if (CachePicDB && BackSurface && FPicture >= 0)
    CachePicDB->DrawRect(FPicture, *BackSurface, FX - left, FY - top, FSrcRect, true);
  if (TickClock - FFrameTick > SparkleMs) {
    FFrameTick = TickClock;
    if (++FFrame >= FFrameCount) {
      FFrame = 0;
      if (Toggle && Slot >= 1 && Slot <= TDorv_CharFireSlots::Slots && CharFireworks.FLaunchers[Slot])
        CharFireworks.FLaunchers[Slot]->FSwitch = uint8_t(1 - CharFireworks.FLaunchers[Slot]->FSwitch);
    }
  }
  // The rectangle is set after drawing and so serves the next frame. Colour 3 in variant 2 has row
  // 9: its frame 1 is (7, 56, 14, 63).
  const int32_t h = FVariant <= 2 ? 7 : 9;
  FSrcRect = {FFrame * h, (FRow - 1) * h, (FFrame + 1) * h, FRow * h};
}

// --- The launcher ------------------------------------------------------------------

TDorv_LetCharFire::~TDorv_LetCharFire() = default;

void TDorv_LetCharFire::Setup(uint8_t Style, int32_t X, int32_t Y) {
  const int32_t length = CharFireworks.FTextLengths[FSlot >= 1 && FSlot <= TDorv_CharFireSlots::Slots ? FSlot : 0];
  // Rounds up to whole groups: 17 bytes make (17 + 7) / 8 = 3. SetText replaces this count with
  // that of the groups it really forms.
  FGroupCount = uint8_t(std::clamp((length + GroupBytes - 1) / GroupBytes, 1, 12));
  const TStyle& s = StyleOf(Style);
  FOriginX = X - s.OffsetX;
  FOriginY = Y - s.OffsetY;
  if (Style == 2) {
    if (FOriginX < 1) FOriginX = X;
    if (FOriginY < 1) FOriginY = Y;
  }
  FGroupWidths.assign(FGroupCount, 0);
  FGroupEnds.assign(FGroupCount, -1);
}

// Expects a new launcher, as patterns are added to FPatterns. Compose must run before Layout,
// which reads the joined rows.
void TDorv_LetCharFire::SetText(uint8_t Colour, uint8_t Style, const std::string& Text) {
  FStyle = Style == 2 ? 2 : 1;
  FColour = FStyle == 2 ? LargeColour : Colour;
  const TStyle& s = StyleOf(FStyle);
  const std::string text = Text.substr(0, MaxTextBytes);
  FGroupWidths.clear();
  FGroupEnds.clear();
  size_t at = 0;
  while (at < text.size()) {
    uint16_t glyph = GlyphInvalid;
    if (at + 1 < text.size()) {
      const uint16_t big5 = GBPairToBig5(uint8_t(text[at]), uint8_t(text[at + 1]));
      glyph = Twb_Chinese::GlyphIndex(uint8_t(big5 >> 8), uint8_t(big5));
    }
    const bool full = glyph <= LastGlyph;
    if (full) {
      // The offset is that of the glyph's last byte: glyph 0 of style 1 ends at 3840 + 30 - 1 =
      // 3869.
      FPatterns.push_back(GlyphPattern(s, true, s.FullGlyphBase + s.FullGlyphBytes * (glyph + 1) - 1));
    } else {
      const uint8_t b = uint8_t(text[at]);
      FPatterns.push_back(GlyphPattern(s, false, s.HalfGlyphBytes * (b + 1) - 1));
    }
    at += full ? 2 : 1;
    // A character belongs to the group of eight bytes it ends in.
    const size_t group = (at - 1) / GroupBytes;
    if (group >= FGroupWidths.size()) {
      FGroupWidths.resize(group + 1, 0);
      FGroupEnds.resize(group + 1, -1);
    }
    // A two-byte character at bytes 7 and 8 gives (9 - 1) / 8 = 1, so its whole width goes to the
    // second group and no glyph is split.
    FGroupWidths[group] = int16_t(FGroupWidths[group] + FPatterns.back().Width);
  }
  FGroupCount = uint8_t(std::max<size_t>(FGroupWidths.size(), 1));
  Compose();
  Layout();
  FStartTick = TickClock;
}

void TDorv_LetCharFire::Compose() {
  const TStyle& s = StyleOf(FStyle);
  int32_t total = 0;
  for (const TPattern& p : FPatterns) total += p.Width;
  FRows.assign(size_t(s.Rows), std::vector<uint8_t>(size_t(total), 0));
  FTotalColumns = 0;
  for (const TPattern& p : FPatterns) {
    for (int32_t r = 0; r < s.Rows; ++r)
      std::copy_n(p.Cells.begin() + r * p.Width, p.Width, FRows[size_t(r)].begin() + FTotalColumns);
    FTotalColumns += p.Width;
  }
}

int32_t TDorv_LetCharFire::GroupFirstColumn(size_t Group) const {
  int32_t e = 0;
  for (size_t j = 0; j < Group && j < FGroupWidths.size(); ++j) e += FGroupWidths[j];
  return e;
}

void TDorv_LetCharFire::Layout() {
  const TStyle& s = StyleOf(FStyle);
  size_t lit = 0;
  for (const auto& row : FRows) lit += size_t(std::count(row.begin(), row.end(), 1));
  FShells.clear();
  FShells.reserve(lit);
  const int32_t launchX = FOriginX + s.LaunchX, launchY = FOriginY - LaunchRise;
  // Variants 1 and 2 sparkle in "cfr001", 3 and 4 in "cfr002": looked up
  // once for the thousands of cells of a long text.
  const int32_t pictures[2] = {CachePicDB ? CachePicDB->GetPicture("cfr001") : -1,
                               CachePicDB ? CachePicDB->GetPicture("cfr002") : -1};
  for (size_t j = 0; j < FGroupWidths.size(); ++j) {
    const int32_t e = GroupFirstColumn(j);
    for (int32_t k = 0; k < s.Rows; ++k)
      for (int32_t l = 0; l < FGroupWidths[j]; ++l) {
        if (!FRows[size_t(k)][size_t(e + l)]) continue;
        auto shell = std::make_unique<TDorv_CharFire>(FColour, uint8_t(1 + Random(4)));
        shell->FPicture = pictures[shell->FVariant <= 2 ? 0 : 1];
        // Columns count from the group's own left edge, so all groups appear at the same place,
        // one after another.
        shell->FTX = FOriginX + CellPixels * l;
        shell->FTY = FOriginY + CellPixels * k;
        shell->FX = shell->FSX = shell->FTX;
        shell->FY = shell->FSY = shell->FTY;
        shell->FState = 1;
        shell->FFrameTick = TickClock;
        // The first group alone flies in from the launch point; the others wait unseen at their
        // targets.
        if (j == 0) {
          shell->FX = shell->FSX = launchX;
          shell->FY = shell->FSY = launchY;
          shell->FVisible = 1;
          shell->FSpeed = s.LaunchSpeed;
        }
        FShells.push_back(std::move(shell));
      }
    // A group without lit cells gets the end of the group before it, or -1 for the first, which
    // leaves its index range empty.
    FGroupEnds[j] = int32_t(FShells.size()) - 1;
  }
  FFreeOrder = RandomOrder(int32_t(FShells.size()));
  FLaunchOrder = RandomOrder(FGroupEnds.empty() ? 0 : FGroupEnds[0] + 1);
}

void TDorv_LetCharFire::NextGroup() {
  if (++FVisibleGroup >= int32_t(FGroupEnds.size())) FVisibleGroup = 0;
  int32_t first = 0;
  for (size_t j = 0; j < FGroupEnds.size(); ++j) {
    for (int32_t i = first; i <= FGroupEnds[j]; ++i)
      if (FShells[size_t(i)]) FShells[size_t(i)]->FVisible = int32_t(j) == FVisibleGroup;
    first = FGroupEnds[j] + 1;
  }
}

void TDorv_LetCharFire::TickAndDraw() {
  // The flight ended on the frame before: the slot is free again.
  if (FFinished == 1) {
    // Frees this very object, so no member may be touched before the return.
    if (FSlot >= 1 && FSlot <= TDorv_CharFireSlots::Slots && CharFireworks.FLaunchers[FSlot].get() == this)
      CharFireworks.FLaunchers[FSlot].reset();
    return;
  }
  if (TickClock - FStartTick < WaitMs) return;
  const TStyle& s = StyleOf(FStyle);
  const int32_t firstGroupEnd = FGroupEnds.empty() ? -1 : FGroupEnds[0];
  if (FArrived == 0) {
    if (FAllLaunched == 0 && TickClock - FStepTick > FireworkStepMs) {
      const int32_t n = int32_t(FLaunchOrder.size());
      for (int32_t k = 0; k < LaunchedPerStep && FStepIndex < n; ++k, ++FStepIndex) {
        TDorv_CharFire& shell = *FShells[size_t(FLaunchOrder[size_t(FStepIndex)])];
        shell.FState = 2;
        shell.FMoveTick = TickClock;
      }
      // An empty launch order is launched at once.
      if (FStepIndex >= n) {
        FAllLaunched = 1;
        // The removal at the end counts with the same index and must start from 0.
        FStepIndex = 0;
      }
      FStepTick = TickClock;
    }
    bool resting = true;
    for (int32_t i = 0; i <= firstGroupEnd; ++i) {
      TDorv_CharFire& shell = *FShells[size_t(i)];
      if (!shell.FVisible) continue;
      shell.Move();
      shell.Draw(false, FSlot);
      resting = resting && shell.FState == 1;
    }
    // Shells not yet launched also rest, so resting alone does not prove arrival.
    if (resting && FAllLaunched == 1) FArrived = 1;
  } else {
    int32_t first = 0;
    const int32_t shown = std::max(FVisibleGroup, 0);
    // An empty text has no group to show: it moves on as a blank group does.
    if (FGroupEnds.empty()) FSwitch = 1;
    for (size_t j = 0; j < FGroupEnds.size(); ++j) {
      // A group without a lit cell (blanks) has no sparkle to wait for.
      if (int32_t(j) == shown && FGroupEnds[j] < first) FSwitch = 1;
      for (int32_t i = first; i <= FGroupEnds[j]; ++i)
        if (TDorv_CharFire* shell = FShells[size_t(i)].get(); shell && shell->FVisible)
          shell->Draw(i == FGroupEnds[j], FSlot);
      first = FGroupEnds[j] + 1;
    }
    // The last shell of the shown group sets the switch when its frames wrap, so a group stays for
    // one round of its sparkle.
    if (FSwitch == 1) {
      FSwitch = 0;
      NextGroup();
      ++FShowCount;
    }
  }
  // Style 2 with 3 groups makes 4 * 3 = 12 switches before the removal begins; style 1 makes 10
  // whatever its length.
  const int32_t switches = FStyle == 2 ? LargeSwitchesPerGroup * FGroupCount : SmallSwitches;
  if (FShowCount >= switches && TickClock - FStepTick > FireworkStepMs) {
    const int32_t n = int32_t(FFreeOrder.size());
    // Shells are reset in place, not erased, so the indices in FGroupEnds and FFreeOrder stay
    // valid; drawing and NextGroup skip the empty ones.
    for (int32_t k = 0; k < s.ClearedPerStep && FStepIndex < n; ++k, ++FStepIndex)
      FShells[size_t(FFreeOrder[size_t(FStepIndex)])].reset();
    if (FStepIndex >= n) FFinished = 1;
    FStepTick = TickClock;
  }
}
