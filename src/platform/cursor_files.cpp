#include "platform/cursor_files.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/record_bytes.h"

namespace {

constexpr int32_t MaxCursorSide = 256;

[[noreturn]] void Refuse(const char* Why) { throw EReadError(std::string("cursor file: ") + Why); }

// Bit Index of a row of 1-bit pixels, the first pixel in the top bit.
bool BitOf(const uint8_t* Row, int32_t Index) { return (Row[Index >> 3] >> (7 - (Index & 7))) & 1; }

// The colour value of pixel X of a row of Bits-per-pixel indices.
uint32_t IndexOf(const uint8_t* Row, int32_t X, int32_t Bits) {
  switch (Bits) {
    case 1: return BitOf(Row, X);
    case 4: return (X & 1) ? Row[X >> 1] & 0x0F : Row[X >> 1] >> 4;
    default: return Row[X];
  }
}

// A device-independent bitmap of a cursor directory entry: the header, a
// palette for 8 bits or less, the colour rows and the transparency mask,
// both stored bottom-up with rows padded to 4 bytes. The header's height
// counts both bitmaps.
TCursorImage ReadCursorBitmap(const uint8_t* Data, size_t Size) {
  if (Size >= 8 && std::memcmp(Data, "\x89PNG", 4) == 0) Refuse("PNG pictures are not read");
  RecordReader r(Data, Size);
  const uint32_t headerSize = r.U32();
  const int32_t width = r.I32();
  const int32_t doubledHeight = r.I32();
  r.Skip(2);  // planes
  const uint16_t bits = r.U16();
  const uint32_t compression = r.U32();
  r.Skip(12);  // image size, resolution
  const uint32_t coloursUsed = r.U32();
  if (headerSize < 40) Refuse("short bitmap header");
  if (width < 1 || width > MaxCursorSide || doubledHeight < 2 || doubledHeight > 2 * MaxCursorSide)
    Refuse("bad picture size");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) Refuse("bad colour depth");
  if (compression != 0) Refuse("compressed picture");
  r.Seek(headerSize);
  const int32_t height = doubledHeight / 2;

  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t most = 1u << bits;
    const uint32_t count = coloursUsed == 0 ? most : coloursUsed;
    if (count > most) Refuse("palette too long");
    palette.resize(count);
    for (uint32_t& colour : palette) colour = r.U32() & 0xFFFFFF;
  }

  const size_t colourStride = (size_t(width) * bits + 31) / 32 * 4;
  const size_t maskStride = (size_t(width) + 31) / 32 * 4;
  if (!r.Has(colourStride * size_t(height))) Refuse("colour rows cut short");
  const uint8_t* colourRows = Data + r.Position();
  r.Skip(colourStride * size_t(height));
  // A 32-bit picture carries its own alpha and may leave the mask out.
  const bool hasMask = r.Has(maskStride * size_t(height));
  if (!hasMask && bits != 32) Refuse("mask rows cut short");
  const uint8_t* maskRows = hasMask ? Data + r.Position() : nullptr;

  TCursorImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(size_t(width) * size_t(height));
  bool anyAlpha = false;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = colourRows + size_t(height - 1 - y) * colourStride;
    uint32_t* out = image.Pixels.data() + size_t(y) * size_t(width);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t colour;
      if (bits == 32) {
        const uint8_t* p = row + size_t(x) * 4;
        colour = uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        anyAlpha = anyAlpha || p[3] != 0;
      } else if (bits == 24) {
        const uint8_t* p = row + size_t(x) * 3;
        colour = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      } else {
        const uint32_t index = IndexOf(row, x, bits);
        colour = index < palette.size() ? palette[index] : 0;
      }
      out[x] = colour;
    }
  }
  // Without alpha of its own, a pixel is opaque where the mask bit is 0.
  if (!anyAlpha) {
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* mask = maskRows ? maskRows + size_t(height - 1 - y) * maskStride : nullptr;
      uint32_t* out = image.Pixels.data() + size_t(y) * size_t(width);
      for (int32_t x = 0; x < width; ++x) {
        const bool transparent = mask && BitOf(mask, x);
        out[x] = transparent ? 0 : (out[x] & 0xFFFFFF) | 0xFF000000u;
      }
    }
  }
  return image;
}

// Frame times of an animation are sixtieths of a second.
uint32_t JiffiesToMs(uint32_t Jiffies) { return uint32_t(uint64_t(Jiffies) * 1000 / 60); }

struct TAniHeader {
  uint32_t Rate = 0;
  uint32_t Flags = 0;
};

}  // namespace

TCursorImage ParseCurFile(const std::string& Bytes) {
  RecordReader r(Bytes);
  const uint16_t reserved = r.U16();
  const uint16_t type = r.U16();
  const uint16_t count = r.U16();
  if (reserved != 0 || (type != 1 && type != 2)) Refuse("not a cursor directory");
  if (count == 0) Refuse("no pictures");
  r.Skip(4);  // width, height, colour count, reserved: the bitmap says them
  const uint16_t hotX = r.U16();
  const uint16_t hotY = r.U16();
  const uint32_t size = r.U32();
  const uint32_t offset = r.U32();
  if (offset > Bytes.size() || size > Bytes.size() - offset) Refuse("picture outside the file");
  TCursorImage image =
      ReadCursorBitmap(reinterpret_cast<const uint8_t*>(Bytes.data()) + offset, size);
  // An icon's directory holds planes and depth where a cursor's holds the
  // hot spot.
  if (type == 2) {
    image.HotX = hotX < image.Width ? hotX : image.Width - 1;
    image.HotY = hotY < image.Height ? hotY : image.Height - 1;
  }
  return image;
}

TCursorAnimation ParseAniFile(const std::string& Bytes) {
  RecordReader r(Bytes);
  if (r.Text(4) != "RIFF") Refuse("not a RIFF file");
  const uint32_t riffSize = r.U32();
  if (r.Text(4) != "ACON") Refuse("not an animated cursor");
  // The RIFF size counts the form type; a size past the file ends at the file.
  const size_t declared = riffSize >= 4 ? riffSize - 4 : 0;
  const size_t end = declared <= r.Remaining() ? r.Position() + declared : Bytes.size();

  TAniHeader header;
  bool haveHeader = false;
  std::vector<uint32_t> rates, sequence;
  TCursorAnimation animation;
  // Chunks: a four-letter id, a size and the data, padded to an even size.
  while (r.Position() + 8 <= end) {
    const std::string id = r.Text(4);
    const uint32_t size = r.U32();
    if (size > end - r.Position()) Refuse("chunk outside the file");
    const size_t next = r.Position() + size + (size & 1);
    RecordReader chunk(reinterpret_cast<const uint8_t*>(Bytes.data()) + r.Position(), size);
    if (id == "anih") {
      if (chunk.U32() < 36) Refuse("short header");
      // Frames, steps, width, height, depth, planes: the frame list, the
      // sequence and the pictures say them.
      chunk.Skip(24);
      header.Rate = chunk.U32();
      header.Flags = chunk.U32();
      if (!(header.Flags & 1)) Refuse("raw frames are not read");
      haveHeader = true;
    } else if (id == "rate" || id == "seq ") {
      std::vector<uint32_t>& list = id == "rate" ? rates : sequence;
      list.resize(size / 4);
      for (uint32_t& value : list) value = chunk.U32();
    } else if (id == "LIST" && chunk.Has(4) && chunk.Text(4) == "fram") {
      while (chunk.Remaining() >= 8) {
        const std::string frameId = chunk.Text(4);
        const uint32_t frameSize = chunk.U32();
        if (frameSize > chunk.Remaining()) Refuse("frame outside its list");
        const std::string frame = chunk.Text(frameSize);
        if (frameId == "icon") animation.Frames.push_back(ParseCurFile(frame));
        if ((frameSize & 1) && chunk.Remaining() > 0) chunk.Skip(1);
      }
    }
    r.Seek(next <= Bytes.size() ? next : Bytes.size());
  }
  if (!haveHeader) Refuse("no header");
  if (animation.Frames.empty()) Refuse("no frames");

  const size_t frames = animation.Frames.size();
  // The sequence (or, without one, the frames in order) gives the steps;
  // the header's step count when a sequence is present.
  const size_t steps = (header.Flags & 2) && !sequence.empty() ? sequence.size() : frames;
  animation.Steps.resize(steps);
  for (size_t i = 0; i < steps; ++i) {
    TCursorStep& step = animation.Steps[i];
    const uint32_t frame = (header.Flags & 2) && !sequence.empty() ? sequence[i] : uint32_t(i);
    if (frame >= frames) Refuse("step shows a missing frame");
    step.Frame = int32_t(frame);
    step.DurationMs = JiffiesToMs(i < rates.size() ? rates[i] : header.Rate);
  }
  return animation;
}

TCursorAnimation ParseCursorFile(const std::string& Bytes) {
  if (Bytes.compare(0, 4, "RIFF") == 0) return ParseAniFile(Bytes);
  TCursorAnimation animation;
  animation.Frames.push_back(ParseCurFile(Bytes));
  animation.Steps.push_back(TCursorStep{0, 0});
  return animation;
}
