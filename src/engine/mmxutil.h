#pragma once
// Pixel kernels: the loops behind every picture operation that is more than a
// row copy. Pixels are TColor565 words (red bits 11-15, green 5-10, blue 0-4)
// unless a kernel says it writes 5-5-5 (red 10-14, green 5-9, blue 0-4).
//
// Rectangle kernels process SrcRect of the source (already clipped by the
// caller to fit both pictures) onto the destination with SrcRect's top-left at
// (DestX, DestY); pitches are bytes from row to row. A skipped pixel keeps the
// destination's value. The kernels touch no memory outside the rectangle.
// Row kernels work on rows of 800 pixels (1600 bytes), the layout of
// BackBuffer and LightMap.
#include <cstdint>

#include "platform/rect.h"

using TColor565 = uint16_t;

// The 5-5-5 form of a 5-6-5 colour: the lowest green bit is dropped.
inline uint16_t Rgb565To555(uint16_t C) { return uint16_t(((C & 0xFFC0) >> 1) | (C & 0x1F)); }

// Count pixels of 3 bytes (blue, green, red) from Src to 5-6-5 words at Dst:
// the low bits of each channel are dropped, without rounding. Reads exactly
// 3 x Count bytes.
void Convert24To565(const void* Src, void* Dst, int32_t Count);

// D' = S, skipping S = Key.
void BlitKeyed565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// D' = the 5-5-5 form of S, skipping pixels whose 5-5-5 form equals that of
// Key (so two colours that differ in the lowest green bit both count as key).
void BlitKeyed555(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// Each channel min(c(S) + c(D), max), skipping S = Key.
void BlitAdditive565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                     int32_t DestY, uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// Each channel c(D) + floor((c(S) - c(D) + 64) x A / 256) - floor(A / 4) with
// A = min(Alpha, 256): 0 keeps D, 256 gives S; skipping S = Key.
void BlitAlpha565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                  uint16_t Alpha, uint16_t Key, int32_t SrcPitch, int32_t DstPitch);
// Each channel min(floor(c(S) x F / 64), max) with F = min(Factor, 256);
// skipping S = Key.
void BlitBright565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                   int32_t DestY, uint16_t Factor, uint16_t Key, int32_t SrcPitch,
                   int32_t DstPitch);
// Each channel min(c(S) + c(Color), max); skipping S = Key.
void BlitColorAdd565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                     int32_t DestY, uint16_t Key, uint16_t Color, int32_t SrcPitch,
                     int32_t DstPitch);
// S on the mesh only: with r the row from SrcRect's top and k the column
// within the row, a pixel is on the mesh when k + r + Parity is even.
// Skipping S = Key.
void BlitMesh565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
                 uint16_t Key, int32_t SrcPitch, int32_t DstPitch, int32_t Parity);
// The colour-added value of BlitColorAdd565 on the mesh only.
void BlitMeshColorAdd565(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                         int32_t DestY, uint16_t Key, uint16_t Color, int32_t SrcPitch,
                         int32_t DstPitch, int32_t Parity);
// The larger of S and D, both read as signed 16-bit numbers (for light factors).
void BlitMax(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX, int32_t DestY,
             int32_t SrcPitch, int32_t DstPitch);
// The larger of (S shl 1, kept to 16 bits) and D, both signed.
void BlitMaxDoubled(const void* Src, void* Dst, const TRect& SrcRect, int32_t DestX,
                    int32_t DestY, int32_t SrcPitch, int32_t DstPitch);

// For Rows rows of 800 pixels, with F the factor word at the same place as S:
// c(D') = min(floor(c(S) x F / 64) + c(Color), max), the product kept to 16
// bits. Src and Factors advance 1600 bytes a row, Dst DstPitch.
void BlitLight565(const void* Src, void* Dst, const void* Factors, uint16_t Color, int32_t Rows,
                  int32_t DstPitch);
// The same to 5-5-5 output: green = min(floor(G(S) x F / 128) + (G(Color) shr 1), 31).
void BlitLight555(const void* Src, void* Dst, const void* Factors, uint16_t Color, int32_t Rows,
                  int32_t DstPitch);
// Through a mask: with s, m and d the pixels at the same place of the
// source, the mask and the destination (Width x Height each, the pointers at
// their top-left pixels), t = s where m = MaskKey and m elsewhere; d becomes
// t unless t is 0. The masked blend of one texture over another in a single
// pass, for the edges of ground tiles.
void BlitThroughMask565(const void* Src, int32_t SrcPitch, const void* Mask, int32_t MaskPitch,
                        void* Dst, int32_t DstPitch, int32_t Width, int32_t Height,
                        uint16_t MaskKey);

// Writes Value to Rows x 800 consecutive words.
void FillRows800(void* Buffer, uint16_t Value, int32_t Rows);
// Row r of 800 pixels gets the four-pixel pattern Value, H, H, 0 (H = Value / 2
// rounded toward zero), moved one pixel right on every row.
void FillDither800(void* Buffer, int32_t Value, int32_t Rows);

// Makes every surface's keyed draws run the active set's keyed row, so the
// toolkit's pictures are keyed at the kernels' speed; called at start-up.
// Switching sets later switches the surfaces' too.
void InstallSurfaceKernels();

// True when the processor has MMX; always so on the processors this client
// builds for, whose kernels need only SSE2.
bool HasMmx();
