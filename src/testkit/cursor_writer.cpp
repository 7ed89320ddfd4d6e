/*
 * Assembles cursor files in memory as byte strings, little-endian as Windows reads them. A still
 * cursor is a directory with one entry followed by a bitmap that holds colour rows and then mask
 * rows. An animated one wraps finished cursor files as chunks of a RIFF container. Sizes are
 * written ahead of the data they describe, so each inner part is built first and measured.
 */
#include "testkit/cursor_writer.h"

#include "platform/record_bytes.h"

namespace {

std::string Chunk(const std::string& Id, const std::string& Body) {
  std::string out = Id;
  // The size leaves out the padding byte, as RIFF requires. A 5-byte body is stored with size 5
  // but takes 14 bytes with its id, size and padding.
  RecordWriter(out).U32(uint32_t(Body.size()));
  out += Body;
  if (Body.size() & 1) out.push_back('\0');
  return out;
}

// The bitmap of a cursor entry: header, colour rows and mask rows, both
// bottom-up and padded to 4 bytes.
std::string CursorBitmap(const CursorPictureParts& P) {
  std::string out;
  RecordWriter w(out);
  w.U32(40);
  w.I32(P.Width);
  // The height is doubled because the bitmap header counts the colour rows and the mask rows
  // together.
  w.I32(P.Height * 2);
  w.U16(1);
  w.U16(P.Bits);
  for (int i = 0; i < 6; ++i) w.U32(0);
  // Rows are rounded up to whole 32-bit words: 2 pixels at 24 bits are 48 bits, hence 8 bytes, and
  // their mask row takes 4.
  const size_t colourStride = (size_t(P.Width) * P.Bits + 31) / 32 * 4;
  const size_t maskStride = (size_t(P.Width) + 31) / 32 * 4;
  for (int32_t y = P.Height - 1; y >= 0; --y) {
    std::string row;
    for (int32_t x = 0; x < P.Width; ++x) {
      const uint32_t c = P.Pixels[size_t(y) * size_t(P.Width) + size_t(x)];
      row.push_back(char(c & 0xFF));
      row.push_back(char((c >> 8) & 0xFF));
      row.push_back(char((c >> 16) & 0xFF));
      if (P.Bits == 32) row.push_back(char(c >> 24));
    }
    row.resize(colourStride, '\0');
    out += row;
  }
  for (int32_t y = P.Height - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    // A set mask bit means transparent, and the leftmost pixel is the highest bit: pixel 9 is bit
    // 0x40 of byte 1. The mask is written for 32-bit pictures too.
    for (int32_t x = 0; x < P.Width; ++x)
      if ((P.Pixels[size_t(y) * size_t(P.Width) + size_t(x)] >> 24) == 0)
        row[size_t(x) / 8] = char(uint8_t(row[size_t(x) / 8]) | (0x80 >> (x & 7)));
    out += row;
  }
  return out;
}

}  // namespace

std::string CurFile(const CursorPictureParts& Picture) {
  const std::string bitmap = CursorBitmap(Picture);
  std::string out;
  RecordWriter w(out);
  w.U16(0);
  w.U16(2);  // a cursor
  w.U16(1);
  // The directory has one byte for each side; a side of 256 wraps to 0, which is how the format
  // writes 256.
  w.U8(uint8_t(Picture.Width));
  w.U8(uint8_t(Picture.Height));
  w.U8(0);
  w.U8(0);
  w.U16(uint16_t(Picture.HotX));
  w.U16(uint16_t(Picture.HotY));
  w.U32(uint32_t(bitmap.size()));
  // The bitmap starts right after the 6-byte header and the single 16-byte directory entry.
  w.U32(6 + 16);
  return out + bitmap;
}

std::string AniWriter::Build() const {
  std::string header;
  RecordWriter h(header);
  h.U32(36);
  h.U32(uint32_t(Frames.size()));
  // This is the number of steps, which equals the number of frames unless a sequence replays or
  // reorders them.
  h.U32(uint32_t(Sequence.empty() ? Frames.size() : Sequence.size()));
  for (int i = 0; i < 4; ++i) h.U32(0);
  h.U32(DefaultRate);
  h.U32(Sequence.empty() ? 1 : 3);  // frames are cursors; a sequence follows

  std::string body = "ACON" + Chunk("anih", header);
  const auto list = [](const std::vector<uint32_t>& Values) {
    std::string out;
    for (uint32_t v : Values) RecordWriter(out).U32(v);
    return out;
  };
  if (!Rates.empty()) body += Chunk("rate", list(Rates));
  if (!Sequence.empty()) body += Chunk("seq ", list(Sequence));
  std::string frames = "fram";
  for (const std::string& frame : Frames) frames += Chunk("icon", frame);
  body += Chunk("LIST", frames);

  std::string out = "RIFF";
  // The size counts "ACON" and the chunks but not the 8 bytes before them. Chunk keeps every part
  // even, so the file needs no padding at its end.
  RecordWriter(out).U32(uint32_t(body.size()));
  return out + body;
}
