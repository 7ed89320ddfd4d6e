/*
 * Clips and draws the mini-games' sprites and backdrop rims into the back buffer, turns elapsed
 * time into whole-pixel moves and loads JPEG backgrounds. A sprite passes through ClipToArea
 * before its keyed DrawRect, and both motion helpers cut their result in TruncPixels. Nothing is
 * remembered between calls, and drawing does nothing while the picture or the back buffer has no
 * pixels.
 */
#include "games/action/mini_game_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"

void ClipToArea(const TRect& Area, int32_t& X, int32_t& Y, const TRect& Source, TRect& Clipped) {
  const int32_t left = std::max(X, Area.Left), top = std::max(Y, Area.Top);
  const int32_t right = std::min(X + Source.Width(), Area.Right);
  const int32_t bottom = std::min(Y + Source.Height(), Area.Bottom);
  if (left >= right || top >= bottom) {
    Clipped = TRect{};
    return;
  }
  // What is lost on screen is taken off the same side of the cell: a 20-wide cell at X = 70 in an
  // area starting at 74 gives Clipped.Left 4 and X 74.
  Clipped = MakeRect(Source.Left + (left - X), Source.Top + (top - Y), Source.Right - (X + Source.Width() - right),
                     Source.Bottom - (Y + Source.Height() - bottom));
  X = left;
  Y = top;
}

void DrawInArea(const TRect& Area, const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  if (!Sheet || !Sheet->Bits || !BackBuffer || !BackBuffer->Bits) return;
  TRect clipped;
  ClipToArea(Area, X, Y, Cell, clipped);
  if (!clipped.IsEmpty()) BackBuffer->DrawRect(X, Y, *Sheet, clipped, true);
}

void DrawInGameArea(const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell) {
  DrawInArea(MakeRect(GameAreaLeft, GameAreaTop, GameAreaRight, GameAreaBottom), Sheet, X, Y, Cell);
}

void DrawBackgroundRim(const Twb_PlainPic* Background) {
  if (!Background || !Background->Bits || !BackBuffer || !BackBuffer->Bits) return;
  // The side strips take the corners; the top and bottom ones start at 74 + 11 = 85, so no corner
  // is drawn twice.
  BackBuffer->DrawRect(74, 4, *Background, MakeRect(0, 0, 11, 480), true);
  BackBuffer->DrawRect(85, 4, *Background, MakeRect(11, 0, 629, 11), true);
  BackBuffer->DrawRect(703, 4, *Background, MakeRect(629, 0, 640, 480), true);
  BackBuffer->DrawRect(85, 473, *Background, MakeRect(11, 469, 629, 480), true);
}

namespace {
// Cuts towards zero, kept inside int32 so that a stalled clock or a huge
// speed cannot overflow the conversion.
int32_t TruncPixels(double Value) {
  // Only NaN differs from itself; clamp would pass it on, and casting it to an integer is
  // undefined.
  if (!(Value == Value)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(Value), -2147483648.0, 2147483647.0));
}
}  // namespace

int32_t TravelDistance(uint32_t ElapsedMs, double Speed) { return TruncPixels(double(ElapsedMs) * Speed * 0.007); }

int32_t StepAlongAxis(double Along, double Across, double Travelled) {
  // Also keeps a zero direction from dividing 0 by 0 below.
  if (Along == 0) return 0;
  // Along 3, Across -4 and 10 pixels travelled give 30 / 5 = 6.
  const int32_t step = TruncPixels(std::fabs(Along * Travelled) / std::sqrt(Along * Along + Across * Across));
  return Along > 0 ? step : -step;
}

void LoadGameBackground(const std::string& ArchiveName, const std::string& Entry, Twb_PlainPic& Target,
                        uint8_t* Buffer, size_t BufferSize, int32_t Width, int32_t Height) {
  Target.SetSize(Width, Height);
  // Blackened before any check, so each early return below leaves a black picture.
  std::fill_n(static_cast<uint8_t*>(Target.Bits), size_t(Target.Pitch) * size_t(Height), 0);
  // The picture takes tightly packed rows: a width whose rows the decoder
  // pads is not loaded.
  const size_t Needed = size_t(Width) * size_t(Height) * 3;
  if (!Buffer || BufferSize < Needed || Width * 3 % 4 != 0) return;
  std::unique_ptr<Twb_MrgFile> archive = Twb_MrgFile::OpenOptional(ArchiveName);
  const int32_t index = archive ? archive->IndexOf(Entry) : -1;
  if (index < 0) return;
  TIJL_JpgToBmp decoder;
  decoder.LoadEntry(index, *archive);
  if (!decoder.Ready || decoder.JpgChannels != 3 || decoder.JpgWidth < Width || decoder.JpgHeight < Height) return;
  decoder.Decode(Buffer, TRect{0, 0, Width, Height});
  if (decoder.Ready) Target.LoadFrom24Bit(Buffer);
}

void PlayGameSound(const std::string& Name) { PlaySoundEffect(Name, true); }

