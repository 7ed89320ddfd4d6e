// The plain reference loops of the pixel kernels: one pixel at a time, each
// formula written as it reads. The vector builds must give the same words.
// Every pixel of the row is stored, a key pixel with the target's own value,
// so these are the plain select loops the compiler vectorises with the
// project's flags: the benchmarks measure the vector builds against them.
#include "engine/mmxutil_kernels.h"

namespace {

// Needs no mask: shifting a 16-bit word right by 11 leaves just the five red bits.
int R(uint16_t C) { return C >> 11; }
int G(uint16_t C) { return (C >> 5) & 63; }
int B(uint16_t C) { return C & 31; }
int Min(int A, int B) { return A < B ? A : B; }
// Nothing is masked, so each channel must already be in range. A green of 64 would set bit 11 and
// change red, which is why sums are capped before packing.
uint16_t Pack565(int Red, int Green, int Blue) { return uint16_t((Red << 11) | (Green << 5) | Blue); }

void Keyed565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k) D[k] = S[k] != Key ? S[k] : D[k];
}

// Shifting by 6 drops the lowest green bit and carries red down with it, so red lands in bits
// 10-14: 0xFFFF becomes 0x7FFF.
uint16_t To555(uint16_t C) { return uint16_t((C & 0x1F) | ((C >> 6) << 5)); }

void Keyed555(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
  // Both sides are compared after conversion. A key of 0x0020 becomes 0, so source pixels of 0 are
  // skipped as well.
  const uint16_t key = To555(Key);
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = To555(S[k]);
    D[k] = s != key ? s : D[k];
  }
}

void Additive565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = S[k], d = D[k];
    // Channels saturate separately: red 20 + 15 stops at 31 and doesn't carry out of the word.
    const uint16_t sum = Pack565(Min(R(s) + R(d), 31), Min(G(s) + G(d), 63), Min(B(s) + B(d), 31));
    D[k] = s != Key ? sum : d;
  }
}

// Adding 64 keeps the product from going negative, as Cs - Cd is at least -63, so the division
// rounds down rather than toward zero. A / 4 takes the offset out again. With Cs 10, Cd 20 and A
// 128: 20 + 54 x 128 / 256 - 32 = 15.
int AlphaChannel(int Cs, int Cd, int A) { return Cd + (Cs - Cd + 64) * A / 256 - A / 4; }

void Alpha565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t A, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = S[k], d = D[k];
    // With A at most 256 each channel stays between its source and destination values, so no cap
    // is needed before packing.
    const uint16_t mix = Pack565(AlphaChannel(R(s), R(d), A), AlphaChannel(G(s), G(d), A),
                                 AlphaChannel(B(s), B(d), A));
    D[k] = s != Key ? mix : d;
  }
}

void Bright565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t F, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = S[k];
    // A factor of 64 keeps the colour; 128 doubles it, so red 20 becomes 40 and is capped at 31.
    const uint16_t lit = Pack565(Min(R(s) * F / 64, 31), Min(G(s) * F / 64, 63), Min(B(s) * F / 64, 31));
    D[k] = s != Key ? lit : D[k];
  }
}

uint16_t ColorAdd(uint16_t S, uint16_t Color) {
  return Pack565(Min(R(S) + R(Color), 31), Min(G(S) + G(Color), 63), Min(B(S) + B(Color), 31));
}

void ColorAdd565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, uint16_t Color) {
  // The key is tested on the source before adding, so a sum that happens to equal Key is still
  // written.
  for (int32_t k = 0; k < N; ++k) D[k] = S[k] != Key ? ColorAdd(S[k], Color) : D[k];
}

void Mesh565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, int32_t Phase) {
  for (int32_t k = 0; k < N; ++k) D[k] = (k + Phase) % 2 == 0 && S[k] != Key ? S[k] : D[k];
}

void MeshColorAdd565(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key, uint16_t Color,
                     int32_t Phase) {
  // Off the mesh and on key pixels the destination is written back unchanged.
  for (int32_t k = 0; k < N; ++k)
    D[k] = (k + Phase) % 2 == 0 && S[k] != Key ? ColorAdd(S[k], Color) : D[k];
}

void Max(const uint16_t* S, uint16_t* D, int32_t N) {
  // Words from 0x8000 up read as negative and lose to 0. On a tie the destination stays.
  for (int32_t k = 0; k < N; ++k) D[k] = int16_t(S[k]) > int16_t(D[k]) ? S[k] : D[k];
}

void MaxDoubled(const uint16_t* S, uint16_t* D, int32_t N) {
  for (int32_t k = 0; k < N; ++k) {
    // The cast drops the bit shifted out before the signed comparison: 0x8001 becomes 2, while
    // 0x4000 becomes 0x8000 and counts as negative.
    const uint16_t s = uint16_t(S[k] << 1);
    D[k] = int16_t(s) > int16_t(D[k]) ? s : D[k];
  }
}

// c x F kept to 16 bits, then divided.
int Scaled(int C, uint16_t F, int Shift) { return uint16_t(C * F) >> Shift; }

// There is no key, so every pixel is lit. A factor of 64 keeps the source channel before Color is
// added. Products wrap at 16 bits before the shift: a green of 32 with factor 2048 gives 65536,
// which becomes 0.
void Light565(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N, uint16_t Color) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = S[k];
    D[k] = Pack565(Min(Scaled(R(s), F[k], 6) + R(Color), 31),
                   Min(Scaled(G(s), F[k], 6) + G(Color), 63),
                   Min(Scaled(B(s), F[k], 6) + B(Color), 31));
  }
}

void Light555(const uint16_t* S, uint16_t* D, const uint16_t* F, int32_t N, uint16_t Color) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t s = S[k];
    const int red = Min(Scaled(R(s), F[k], 6) + R(Color), 31);
    // Shifting by 7 instead of 6 also brings green from six bits to five: 40 x 64 >> 7 is 20.
    // Color's green is halved to match.
    const int green = Min(Scaled(G(s), F[k], 7) + (G(Color) >> 1), 31);
    const int blue = Min(Scaled(B(s), F[k], 6) + B(Color), 31);
    D[k] = uint16_t((red << 10) | (green << 5) | blue);
  }
}

void Fill(uint16_t* D, int32_t N, uint16_t Value) {
  for (int32_t k = 0; k < N; ++k) D[k] = Value;
}

void Pattern4(uint16_t* D, int32_t N, const uint16_t* Pattern, int32_t Phase) {
  // Phase must not be negative, because a negative remainder would index before Pattern.
  for (int32_t k = 0; k < N; ++k) D[k] = Pattern[(k + Phase) % 4];
}

void Bgr24To565(const uint8_t* S, uint16_t* D, int32_t N) {
  // The bytes 255, 128, 8 are blue, green, red and give 31, 32 and 1.
  for (int32_t k = 0; k < N; ++k, S += 3) D[k] = Pack565(S[2] >> 3, S[1] >> 2, S[0] >> 3);
}

void ThroughMask565(const uint16_t* S, const uint16_t* M, uint16_t* D, int32_t N, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k) {
    const uint16_t t = M[k] == Key ? S[k] : M[k];
    // A result of 0 leaves the destination alone, whether it came from the mask or from the source
    // behind a key pixel.
    if (t != 0) D[k] = t;
  }
}

// Row Row(s, d, r) for each of H rows.
template <class RowFn>
void EachRow(const uint16_t* S, int32_t SrcPitch, uint16_t* D, int32_t DstPitch, int32_t H,
             RowFn Row) {
  const auto* s = reinterpret_cast<const uint8_t*>(S);
  auto* d = reinterpret_cast<uint8_t*>(D);
  for (int32_t r = 0; r < H; ++r, s += SrcPitch, d += DstPitch)
    Row(reinterpret_cast<const uint16_t*>(s), reinterpret_cast<uint16_t*>(d), r);
}

void Keyed565Rect(const uint16_t* S, int32_t SrcPitch, uint16_t* D, int32_t DstPitch, int32_t W,
                  int32_t H, uint16_t Key) {
  EachRow(S, SrcPitch, D, DstPitch, H,
          [&](const uint16_t* s, uint16_t* d, int32_t) { Keyed565(s, d, W, Key); });
}

void Mesh565Rect(const uint16_t* S, int32_t SrcPitch, uint16_t* D, int32_t DstPitch, int32_t W,
                 int32_t H, uint16_t Key, int32_t Phase) {
  // The phase flips on each row, which turns the row pattern into a checkerboard.
  EachRow(S, SrcPitch, D, DstPitch, H,
          [&](const uint16_t* s, uint16_t* d, int32_t r) { Mesh565(s, d, W, Key, (r + Phase) & 1); });
}

// Entries are matched to the fields of TRowKernels by position. Several share a signature, such as
// Keyed565 and Additive565, so a swapped pair would still compile.
const TRowKernels ReferenceKernels = {"reference", Keyed565,  Keyed555, Additive565, Alpha565,
                                      Bright565,   ColorAdd565, Mesh565, MeshColorAdd565, Max,
                                      MaxDoubled,  Light565,  Light555, Fill,        Pattern4,
                                      Bgr24To565, ThroughMask565, Keyed565Rect, Mesh565Rect};

}  // namespace

const TRowKernels& ReferenceRowKernels() { return ReferenceKernels; }
