/*
 * Turns picture operations into calls on the active row kernel set, a table of function pointers
 * chosen on first use and replaceable at run time. Rectangle blits find their first pixels through
 * RectStart, then either step row by row with ForEachRow or hand the whole rectangle to the set.
 * The light blits and fills work on rows of 800 pixels instead. They share a remembered plain
 * light level, which FillLightRows records and the max blits and the dithered fill drop, so a
 * caller can ask PlainLightLevel before choosing between BlitLight and BlitLightLevel.
 */
#include "engine/mmxutil.h"

#include <cstddef>

#include "engine/light_level.h"
#include "engine/mmxutil_kernels.h"
#include "platform/surface.h"

// The first call already runs AVX2 code to build the table, so it is reached through
// Avx2RowKernels, which asks the processor first.
const TRowKernels& Avx2RowKernelsUnchecked();

namespace {

// The reference set is not a candidate here; it becomes active only when passed to UseRowKernels.
const TRowKernels* Best() {
  if (const TRowKernels* avx2 = Avx2RowKernels()) return avx2;
  return &Sse2RowKernels();
}

// Returns the pointer itself by reference, so UseRowKernels can assign through it. The local
// static makes the choice on first use, whatever the order in which other files' globals are
// initialised.
const TRowKernels*& Active() {
  static const TRowKernels* active = Best();
  return active;
}

// The first pixel of SrcRect in the source and of its place in the
// destination; false when the rectangle is empty.
bool RectStart(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
               int32_t SrcPitch, int32_t DstPitch, const uint16_t*& S, uint16_t*& D) {
  // An inverted rectangle counts as empty too. S and D are then left as they were, so callers must
  // not draw on false. Nothing is clipped here.
  if (SrcRect.Right <= SrcRect.Left || SrcRect.Bottom <= SrcRect.Top) return false;
  // The offset is widened before multiplying, so a large picture can't overflow 32 bits. With Top
  // 2, Left 3 and a pitch of 1600 it is 2 x 1600 + 3 x 2 = 3206 bytes.
  S = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(Src) +
                                        ptrdiff_t(SrcRect.Top) * SrcPitch +
                                        ptrdiff_t(SrcRect.Left) * 2);
  D = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(Dst) + ptrdiff_t(DestY) * DstPitch +
                                  ptrdiff_t(DestX) * 2);
  return true;
}

// Runs Row(s, d, width, r) for each row r of SrcRect and its place in the
// destination.
template <class RowFn>
void ForEachRow(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                int32_t SrcPitch, int32_t DstPitch, RowFn Row) {
  const uint16_t* s = nullptr;
  uint16_t* d = nullptr;
  if (!RectStart(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch, s, d)) return;
  const int32_t w = SrcRect.Right - SrcRect.Left;
  const int32_t h = SrcRect.Bottom - SrcRect.Top;
  // Pitches are in bytes while s and d point to words, so both step through byte pointers; adding
  // the pitch to a word pointer would move twice as far.
  for (int32_t r = 0; r < h; ++r) {
    Row(s, d, w, r);
    s = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(s) + SrcPitch);
    d = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(d) + DstPitch);
  }
}

// The Alpha565 and Bright565 rows require a factor of at most 256, and this is where the blits
// ensure it.
uint16_t Clamp256(uint16_t Value) { return Value > 256 ? 256 : Value; }

}  // namespace

// The active set's own row, not a call through the set: a toolkit draw of
// small icons is mostly row calls.
void InstallSurfaceKernels() { SetSurfaceKeyedRow(Active()->Keyed565); }

const TRowKernels* Avx2RowKernels() {
  // The processor is asked once and the answer kept for later calls.
  static const bool has = __builtin_cpu_supports("avx2");
  return has ? &Avx2RowKernelsUnchecked() : nullptr;
}

const TRowKernels& ActiveRowKernels() { return *Active(); }

// Passing the address of the returned set to a later call restores it.
const TRowKernels& UseRowKernels(const TRowKernels* Kernels) {
  // This binds to the table, not to the pointer in Active, so it still names the old set after the
  // assignment below. The surface check and the return value both depend on that.
  const TRowKernels& before = *Active();
  Active() = Kernels ? Kernels : Best();
  // Surfaces running the kernels run the new set.
  if (InstalledSurfaceKeyedRow() == before.Keyed565) SetSurfaceKeyedRow(Active()->Keyed565);
  return before;
}

// The set runs the row loop itself, so the whole rectangle costs one call through the table.
void BlitKeyed565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  const uint16_t* s = nullptr;
  uint16_t* d = nullptr;
  if (RectStart(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch, s, d))
    Active()->Keyed565Rect(s, SrcPitch, d, DstPitch, SrcRect.Right - SrcRect.Left,
                           SrcRect.Bottom - SrcRect.Top, Key);
}

void BlitKeyed555(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  // The row function is fetched once for the whole rectangle. Key goes in as a 5-6-5 word; the row
  // converts it itself.
  const auto row = Active()->Keyed555;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n, Key); });
}

void BlitAdditive565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                     int32_t DestY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  const auto row = Active()->Additive565;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n, Key); });
}

void BlitAlpha565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Alpha, uint16_t Key, int32_t SrcPitch, int32_t DstPitch) {
  const auto row = Active()->Alpha565;
  // An Alpha of 300 becomes 256, which gives the source colour unchanged.
  const uint16_t a = Clamp256(Alpha);
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n, a, Key); });
}

void BlitBright565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                   int32_t DestY, uint16_t Factor, uint16_t Key, int32_t SrcPitch,
                   int32_t DstPitch) {
  const auto row = Active()->Bright565;
  // The largest factor, 256, multiplies each channel by 4 before the cap at its maximum.
  const uint16_t f = Clamp256(Factor);
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n, f, Key); });
}

void BlitColorAdd565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                     int32_t DestY, uint16_t Key, uint16_t Color, int32_t SrcPitch,
                     int32_t DstPitch) {
  const auto row = Active()->ColorAdd565;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n, Key, Color); });
}

// Only the lowest bit of Parity matters, so any integer works, and -1 acts as 1. The set adds the
// row number to the phase itself.
void BlitMesh565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                 uint16_t Key, int32_t SrcPitch, int32_t DstPitch, int32_t Parity) {
  const uint16_t* s = nullptr;
  uint16_t* d = nullptr;
  if (RectStart(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch, s, d))
    Active()->Mesh565Rect(s, SrcPitch, d, DstPitch, SrcRect.Right - SrcRect.Left,
                          SrcRect.Bottom - SrcRect.Top, Key, Parity & 1);
}

void BlitMeshColorAdd565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                         int32_t DestY, uint16_t Key, uint16_t Color, int32_t SrcPitch,
                         int32_t DstPitch, int32_t Parity) {
  const auto row = Active()->MeshColorAdd565;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t r) {
               // The row loop is on this side, so the phase is worked out per row: with Parity 0,
               // row 3 gets phase 1 and draws columns 1, 3, 5 and so on.
               row(s, d, n, Key, Color, (r + Parity) & 1);
             });
}

void BlitMax(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
             int32_t SrcPitch, int32_t DstPitch) {
  // Once lights are drawn in, the map no longer holds one level, and a light pass using the
  // remembered one would miss them. This comes before the empty test, so an empty rectangle also
  // forgets the level.
  ForgetLightLevel();
  const auto row = Active()->Max;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n); });
}

void BlitMaxDoubled(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                    int32_t DestY, int32_t SrcPitch, int32_t DstPitch) {
  // Forgets the level for the same reason as BlitMax.
  ForgetLightLevel();
  const auto row = Active()->MaxDoubled;
  ForEachRow(Src, Dst, SrcRect, DestX, DestY, SrcPitch, DstPitch,
             [&](const uint16_t* s, uint16_t* d, int32_t n, int32_t) { row(s, d, n); });
}

namespace {

constexpr int32_t RowPixels = 800;
constexpr int32_t RowBytes = RowPixels * 2;

// FactorStep 0 lights every row with the same factor row.
template <class LightFn>
void LightRows(const void* Src, void* Dst, const void* Factors, uint16_t Color, int32_t Rows,
               int32_t DstPitch, LightFn Light, int32_t FactorStep = RowBytes) {
  // Source and factors are packed rows of 1600 bytes; only the destination has its own pitch. Zero
  // or negative Rows draws nothing.
  const uint8_t* s = static_cast<const uint8_t*>(Src);
  const uint8_t* f = static_cast<const uint8_t*>(Factors);
  uint8_t* d = static_cast<uint8_t*>(Dst);
  for (int32_t r = 0; r < Rows; ++r, s += RowBytes, f += FactorStep, d += DstPitch)
    Light(reinterpret_cast<const uint16_t*>(s), reinterpret_cast<uint16_t*>(d),
          reinterpret_cast<const uint16_t*>(f), RowPixels, Color);
}

// LightLevel has meaning only while this is true.
bool LightLevelKnown = false;
uint16_t LightLevel = 0;

// One row of factors Level, kept between frames (the level seldom changes).
const uint16_t* LevelRow(uint16_t Level) {
  static uint16_t row[RowPixels];
  static bool made = false;
  // All entries hold the same value, so comparing the first is enough. The row is shared: a call
  // with another level overwrites what earlier callers were given.
  if (!made || row[0] != Level) {
    for (uint16_t& f : row) f = Level;
    made = true;
  }
  return row;
}

}  // namespace

void FillLightRows(void* Map, uint16_t Level, int32_t Rows) {
  FillRows800(Map, Level, Rows);
  LightLevelKnown = true;
  LightLevel = Level;
}

// Clears the flag alone; the old number stays but is no longer reported.
void ForgetLightLevel() { LightLevelKnown = false; }

// Level is written only when the result is true.
bool PlainLightLevel(uint16_t& Level) {
  if (LightLevelKnown) Level = LightLevel;
  return LightLevelKnown;
}

void BlitLightLevel565(const void* Src, void* Dst, uint16_t Level, uint16_t Color, int32_t Rows,
                       int32_t DstPitch) {
  // The step of 0 keeps every row reading the single LevelRow, so the result equals BlitLight565
  // over a map filled with Level.
  LightRows(Src, Dst, LevelRow(Level), Color, Rows, DstPitch, Active()->Light565, 0);
}

void BlitLightLevel555(const void* Src, void* Dst, uint16_t Level, uint16_t Color, int32_t Rows,
                       int32_t DstPitch) {
  LightRows(Src, Dst, LevelRow(Level), Color, Rows, DstPitch, Active()->Light555, 0);
}

void BlitLight565(const void* Src, void* Dst, const void* Factors, uint16_t Color, int32_t Rows,
                  int32_t DstPitch) {
  // The default step moves through the factors a full row at a time, in pace with the source.
  LightRows(Src, Dst, Factors, Color, Rows, DstPitch, Active()->Light565);
}

void BlitLight555(const void* Src, void* Dst, const void* Factors, uint16_t Color, int32_t Rows,
                  int32_t DstPitch) {
  LightRows(Src, Dst, Factors, Color, Rows, DstPitch, Active()->Light555);
}

void FillRows800(void* Buffer, uint16_t Value, int32_t Rows) {
  if (Rows <= 0) return;
  // All rows are filled as one run, so the buffer must have no gaps between rows: 600 rows are
  // 480000 consecutive words.
  Active()->Fill(static_cast<uint16_t*>(Buffer), Rows * RowPixels, Value);
}

void FillDither800(void* Buffer, int32_t Value, int32_t Rows) {
  // A dithered map has no single level to remember.
  ForgetLightLevel();
  const uint16_t v = uint16_t(Value);
  // Halved as a signed int before being cut to 16 bits, so -3 gives -1 (0xFFFF), not half of
  // 0xFFFD.
  const uint16_t h = uint16_t(Value / 2);
  // Rows 0 to 3 use phases 0, 3, 2 and 1, so row 1 reads 0, v, h, h. The outer remainder in the
  // phase turns 4 back into 0 on every fourth row.
  const uint16_t pattern[4] = {v, h, h, 0};
  uint16_t* row = static_cast<uint16_t*>(Buffer);
  // Row r starts r mod 4 steps back in the pattern, so Value moves right.
  for (int32_t r = 0; r < Rows; ++r, row += RowPixels)
    Active()->Pattern4(row, RowPixels, pattern, (4 - r % 4) % 4);
}

void Convert24To565(const void* Src, void* Dst, int32_t Count) {
  // A zero or negative Count writes nothing.
  if (Count > 0)
    Active()->Bgr24To565(static_cast<const uint8_t*>(Src), static_cast<uint16_t*>(Dst), Count);
}

bool HasMmx() { return __builtin_cpu_supports("mmx"); }

void BlitThroughMask565(const void* Src, int32_t SrcPitch, const void* Mask, int32_t MaskPitch,
                        void* Dst, int32_t DstPitch, int32_t Width, int32_t Height,
                        uint16_t MaskKey) {
  // The three pictures have separate pitches but share one size, and an empty size returns before
  // any row is touched.
  if (Width <= 0 || Height <= 0) return;
  const auto row = Active()->ThroughMask565;
  const auto* s = static_cast<const uint8_t*>(Src);
  const auto* m = static_cast<const uint8_t*>(Mask);
  auto* d = static_cast<uint8_t*>(Dst);
  for (int32_t r = 0; r < Height; ++r, s += SrcPitch, m += MaskPitch, d += DstPitch)
    row(reinterpret_cast<const uint16_t*>(s), reinterpret_cast<const uint16_t*>(m),
        reinterpret_cast<uint16_t*>(d), Width, MaskKey);
}
