/*
 * Builds effect entries and strip pictures as raw bytes for the archives. StripFrame makes a frame
 * that cuts one square out of a vertical strip, BuildKFEffectEntry serialises such frames, and
 * BuildKFStripPicture draws a matching strip. Optional lengths and the last frame number override
 * the derived values, so a test can store counts that disagree with the data.
 */
#include "testkit/kf_effect_writer.h"

#include <algorithm>

#include "platform/record_bytes.h"
#include "testkit/ground_writer.h"

namespace {

void PutShort(std::string& Out, const std::string& Text, size_t Capacity,
              std::optional<uint8_t> Length) {
  // Cutting the text first keeps the padding count below from going under zero; the field takes
  // Capacity + 1 bytes whatever Length says.
  const std::string t = Text.substr(0, Capacity);
  Out += char(Length ? *Length : uint8_t(t.size()));
  Out += t;
  Out.append(Capacity - t.size(), '\0');
}

}  // namespace

std::string BuildKFEffectEntry(const KFEffectEntryFields& F) {
  std::string out("\x01\x02\x03", 3);
  RecordWriter w(out);
  out += char(F.OpeningFrames);
  out += char(F.PathKind);
  // Five frames give 4; no frames also give 0, so one blank frame is written.
  const uint8_t last = F.LastFrame ? *F.LastFrame : uint8_t(std::max<size_t>(F.Frames.size(), 1) - 1);
  out += char(last);
  for (size_t i = 0; i <= last; ++i) {
    // A LastFrame beyond the given frames is filled with blank ones of two zero bytes; a smaller
    // one drops the rest.
    const KFFrameFields frame = i < F.Frames.size() ? F.Frames[i] : KFFrameFields{};
    out += char(frame.Pictures.size());
    out += char(frame.SubRecords);
    for (int s = 0; s < frame.SubRecords; ++s)
      for (int b = 0; b < 77; ++b) out += char((b * 7 + s) & 0xFF);
    for (const KFPictureRecordFields& p : frame.Pictures) {
      w.U16(uint16_t(p.OffsetX));
      w.U16(uint16_t(p.OffsetY));
      out += char(p.Present);
      PutShort(out, p.Name, 50, p.NameLength);
      w.U16(uint16_t(p.PictureIndex));
      out += '\0';
      w.I32(p.Left);
      w.I32(p.Top);
      w.I32(p.Right);
      w.I32(p.Bottom);
    }
  }
  w.U16(uint16_t(F.Interval));
  PutShort(out, F.Sound1, 60, F.Sound1Length);
  PutShort(out, F.Sound2, 60, std::nullopt);
  w.U16(uint16_t(F.SoundFrame1));
  w.U16(uint16_t(F.SoundFrame2));
  out += std::string(2, '\0');
  return out;
}

KFFrameFields StripFrame(const std::string& Name, int32_t Size, int32_t J) {
  KFFrameFields frame;
  KFPictureRecordFields p;
  p.Name = Name;
  p.Left = 0;
  p.Top = J * Size;
  p.Right = Size;
  p.Bottom = J * Size + Size;
  frame.Pictures.push_back(p);
  return frame;
}

std::string BuildKFStripPicture(int32_t Size, int32_t Frames, uint16_t Colour) {
  std::vector<uint16_t> pixels(size_t(Size) * size_t(Size) * size_t(Frames), 0);
  const int32_t c = Size / 2;
  for (int32_t f = 0; f < Frames; ++f) {
    // Multiplying before dividing keeps the growth even: size 20 with four frames gives radii 2,
    // 5, 7 and 10.
    const int32_t r = std::max(2, (f + 1) * (Size / 2) / Frames);
    for (int32_t y = 0; y < Size; ++y)
      for (int32_t x = 0; x < Size; ++x)
        if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r)
          pixels[size_t(f * Size + y) * size_t(Size) + size_t(x)] = Colour;
  }
  return BuildPic8FromPixels(Size, Size * Frames, pixels);
}
