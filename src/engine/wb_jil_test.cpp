#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/jpeg.h"
#include "platform/message_box.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/temp_folder.h"

namespace {

// The same picture with its scan's Huffman table selectors pointing at a
// table that is never defined: the header reads, decoding fails.
std::string WithUndefinedHuffmanTable(std::string Jpeg) {
  const size_t sos = Jpeg.find("\xFF\xDA");
  const int components = uint8_t(Jpeg[sos + 4]);
  for (int i = 0; i < components; ++i) Jpeg[sos + 6 + 2 * i] = '\x33';
  return Jpeg;
}

struct JpegArchive {
  TempFolder Temp;
  std::unique_ptr<Twb_MrgFile> Mrg;
  JpegArchive() {
    MrgWriter w;
    w.Add("big", BuildJpegEntry(256, 256, 3));
    w.Add("grey", BuildJpegEntry(8, 4, 1));
    w.Add("cmyk", BuildJpegEntry(16, 16, 4));
    w.Add("odd", BuildJpegEntry(13, 3, 3));
    w.Add("broken", WithUndefinedHuffmanTable(BuildJpegEntry(16, 16, 3)));
    w.Add("text", "not a picture at all");
    w.Write(Temp.Path() + "j.mrg");
    Mrg = std::make_unique<Twb_MrgFile>(Temp.Path() + "j.mrg");
  }
  int32_t operator[](const char* Name) const { return Mrg->IndexOf(Name); }
};


}  // namespace

TEST(JpgToBmp, RectangleEqualsThatPartOfTheWholeDecode) {
  JpegArchive a;
  TIJL_JpgToBmp jpg;
  jpg.LoadEntry(a["big"], *a.Mrg);
  ASSERT_TRUE(jpg.Ready);
  EXPECT_EQ(jpg.JpgWidth, 256);
  EXPECT_EQ(jpg.JpgHeight, 256);
  EXPECT_EQ(jpg.JpgChannels, 3);
  std::vector<uint8_t> whole(256 * 256 * 3);
  jpg.Decode(whole.data(), TRect{0, 0, 256, 256});
  for (const TRect r : {TRect{64, 0, 128, 64}, TRect{192, 192, 256, 256}, TRect{3, 5, 8, 6}}) {
    const int32_t w = r.Width();
    const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> tile(stride * r.Height() + 16, 0xEE);
    jpg.Decode(tile.data(), r);
    for (int32_t y = 0; y < r.Height(); ++y)
      for (int32_t x = 0; x < w * 3; ++x)
        ASSERT_EQ(tile[y * stride + x], whole[(size_t(r.Top + y) * 256 + r.Left) * 3 + x])
            << r.Left << "," << r.Top << " at " << x << "," << y;
    EXPECT_EQ(tile[stride * r.Height()], 0xEE);  // nothing past the region's rows
  }
  // The pixels are near the picture that was encoded: blue-green-red order.
  const std::vector<uint8_t> source = TestPicturePixels(256, 256, 3);
  const size_t at = (100 * 256 + 50) * 3;
  EXPECT_NEAR(whole[at + 2], source[at], 24);
  EXPECT_NEAR(whole[at + 1], source[at + 1], 24);
  EXPECT_NEAR(whole[at + 0], source[at + 2], 24);

  // Through a 16-bit picture, as the callers do.
  Twb_PlainPic pic;
  pic.SetSize(256, 256);
  pic.LoadFrom24Bit(whole.data());
  EXPECT_EQ(pic.ScanLine(100)[50],
            ((whole[at + 2] >> 3) << 11) | ((whole[at + 1] >> 2) << 5) | (whole[at] >> 3));
}

TEST(JpgToBmp, RowsArePaddedToFourBytes) {
  JpegArchive a;
  TIJL_JpgToBmp jpg;
  jpg.LoadEntry(a["odd"], *a.Mrg);
  ASSERT_TRUE(jpg.Ready);
  std::vector<uint8_t> whole(16 * 3 * 3, 0xEE);  // 13 x 3 = 39 bytes + 1 pad a row
  jpg.Decode(whole.data(), TRect{0, 0, 13, 3});
  std::vector<uint8_t> part(16 * 3, 0xEE);  // 5 pixels: 15 bytes + 1 pad
  jpg.Decode(part.data(), TRect{4, 0, 9, 3});
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 15; ++x) EXPECT_EQ(part[y * 16 + x], whole[y * 40 + 12 + x]);

  jpg.LoadEntry(a["grey"], *a.Mrg);
  ASSERT_TRUE(jpg.Ready);
  EXPECT_EQ(jpg.JpgChannels, 1);
  std::vector<uint8_t> grey(8 * 4, 0xEE);
  jpg.Decode(grey.data(), TRect{0, 0, 8, 4});
  EXPECT_NE(grey[0], 0xEE);
}

TEST(JpgToBmp, RefusalsLeaveTheDecoderNotReady) {
  JpegArchive a;
  ScopedMessageRecorder messages;
  TIJL_JpgToBmp jpg;
  std::vector<uint8_t> buffer(64, 0xEE);
  jpg.Decode(buffer.data(), TRect{0, 0, 4, 4});  // before any entry
  EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xEE));
  for (const char* name : {"cmyk", "text", "missing"}) {
    jpg.LoadEntry(a["big"], *a.Mrg);
    ASSERT_TRUE(jpg.Ready);
    jpg.LoadEntry(a[name], *a.Mrg);
    EXPECT_FALSE(jpg.Ready) << name;
    jpg.Decode(buffer.data(), TRect{0, 0, 4, 4});
    EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xEE)) << name;
  }
  EXPECT_NO_THROW(jpg.LoadEntry(-1, *a.Mrg));
  EXPECT_FALSE(jpg.Ready);
  EXPECT_TRUE(messages.Texts.empty());

  // Empty rectangles and rectangles wholly outside the picture decode
  // nothing and keep the decoder ready.
  jpg.LoadEntry(a["big"], *a.Mrg);
  for (const TRect r : {TRect{10, 10, 10, 20}, TRect{300, 0, 310, 4}, TRect{256, 0, 260, 4},
                        TRect{-4, 0, 0, 4}, TRect{8, 4, 4, 8}, TRect{0, -8, 4, 0}}) {
    jpg.Decode(buffer.data(), r);
    EXPECT_EQ(buffer, std::vector<uint8_t>(64, 0xEE)) << r.Left << "," << r.Top;
    EXPECT_TRUE(jpg.Ready);
  }
  EXPECT_TRUE(messages.Texts.empty());
}

TEST(JpgToBmp, DecodeErrorIsReportedOnceAndEndsReadiness) {
  JpegArchive a;
  ScopedMessageRecorder messages;
  TIJL_JpgToBmp jpg;
  jpg.LoadEntry(a["broken"], *a.Mrg);
  ASSERT_TRUE(jpg.Ready);  // the header is fine
  std::vector<uint8_t> buffer(16 * 16 * 3);
  jpg.Decode(buffer.data(), TRect{0, 0, 16, 16});
  EXPECT_FALSE(jpg.Ready);
  jpg.Decode(buffer.data(), TRect{0, 0, 16, 16});
  ASSERT_EQ(messages.Texts.size(), 1u);
  // The library's text immediately followed by the negative code in parentheses.
  const std::string& text = messages.Texts[0];
  const size_t open = text.rfind('(');
  ASSERT_NE(open, std::string::npos);
  ASSERT_GT(open, 0u);
  EXPECT_EQ(text.back(), ')');
  EXPECT_EQ(text[open + 1], '-');
  const int32_t code = std::stoi(text.substr(open + 1));
  EXPECT_EQ(jpg.ErrorText(code), text);
}

TEST(JpgToBmp, BitmapTo565) {
  // Two rows of two pixels, rows 8 bytes apart (2 bytes of padding).
  const uint8_t bgr[] = {255, 255, 255, 0, 255, 0, 9, 9, 7, 3, 7, 0, 0, 248, 9, 9};
  TColor565 out[5] = {1, 1, 1, 1, 1};
  TIJL_JpgToBmp::BitmapTo565(TBitmap24{bgr, 2, 2, 8}, out);
  EXPECT_EQ(out[0], 0xFFFF);
  EXPECT_EQ(out[1], 0x07E0);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 0xF800);
  EXPECT_EQ(out[4], 1);
  TIJL_JpgToBmp::BitmapTo565(TBitmap24{bgr, 2, 2, 8}, nullptr);  // nothing happens
}

TEST(JpgToBmp, RectanglePartlyOutsideWritesItsInsidePartInPlace) {
  JpegArchive a;
  TIJL_JpgToBmp jpg;
  jpg.LoadEntry(a["big"], *a.Mrg);
  std::vector<uint8_t> whole(256 * 256 * 3);
  jpg.Decode(whole.data(), TRect{0, 0, 256, 256});
  // Tiles of 64 x 64 over the right-bottom corner, the left edge and the top
  // edge: the part inside sits where it would in a whole tile, the rest of
  // the buffer keeps its bytes.
  for (const TRect r : {TRect{224, 240, 288, 304}, TRect{-40, 8, 24, 72}, TRect{100, -60, 164, 4}}) {
    std::vector<uint8_t> tile(64 * 64 * 3, 0xEE);
    jpg.Decode(tile.data(), r);
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) {
        const int32_t px = r.Left + x, py = r.Top + y;
        const bool inside = px >= 0 && py >= 0 && px < 256 && py < 256;
        for (int32_t c = 0; c < 3; ++c) {
          const uint8_t got = tile[size_t(y * 64 + x) * 3 + size_t(c)];
          const uint8_t want = inside ? whole[(size_t(py) * 256 + size_t(px)) * 3 + size_t(c)] : 0xEE;
          ASSERT_EQ(got, want) << r.Left << "," << r.Top << " at " << x << "," << y;
        }
      }
    EXPECT_TRUE(jpg.Ready);
  }
}

// Rectangles cut from what the decoder keeps equal libjpeg's own decode of
// the whole picture, byte for byte, for colour pictures kept as their planes
// (odd sizes, a progressive one, saturated noise that drives the colour
// conversion past both ends, one whose planes pass 2 MB) and for those it
// keeps converted.
TEST(JpgToBmp, KeptPictureGivesTheBytesOfTheWholeDecode) {
  struct Case {
    const char* Name;
    int32_t Width, Height;
    bool Progressive, Noise;
  };
  const Case cases[] = {{"plain", 96, 80, false, false}, {"odd", 67, 45, false, false},
                        {"narrow", 5, 9, false, true},  {"tiny", 4, 3, false, true},
                        {"progressive", 101, 37, true, false}, {"noise", 70, 70, false, true},
                        // Kept in a block big enough to be asked for huge pages.
                        {"large", 1400, 1100, false, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> rgb = TestPicturePixels(c.Width, c.Height, 3);
    if (c.Noise) {
      uint32_t h = 12345;
      for (uint8_t& v : rgb) {
        h = h * 1103515245u + 12345u;
        v = (h >> 16) & 1 ? 255 : uint8_t(h >> 24);
      }
    }
    TempFolder temp;
    MrgWriter w;
    w.Add("p", EncodeJpeg(rgb.data(), c.Width, c.Height, 3, 75, c.Progressive));
    w.Write(temp.Path() + "p.mrg");
    Twb_MrgFile mrg(temp.Path() + "p.mrg");
    TIJL_JpgToBmp jpg;
    jpg.LoadEntry(mrg.IndexOf("p"), mrg);
    ASSERT_TRUE(jpg.Ready) << c.Name;
    const size_t wholeStride = (size_t(c.Width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> whole(wholeStride * size_t(c.Height));
    jpg.Decode(whole.data(), TRect{0, 0, c.Width, c.Height});
    for (const TRect r : {TRect{1, 1, c.Width, c.Height}, TRect{c.Width / 2 + 1, 3, c.Width - 1, c.Height},
                          TRect{-3, c.Height - 2, 3, c.Height + 4}}) {
      const size_t stride = (size_t(r.Width()) * 3 + 3) & ~size_t(3);
      std::vector<uint8_t> tile(stride * size_t(r.Height()), 0xEE);
      jpg.Decode(tile.data(), r);
      for (int32_t y = std::max(r.Top, 0); y < std::min(r.Bottom, c.Height); ++y)
        for (int32_t x = std::max(r.Left, 0); x < std::min(r.Right, c.Width); ++x)
          for (int32_t k = 0; k < 3; ++k)
            ASSERT_EQ(tile[size_t(y - r.Top) * stride + size_t(x - r.Left) * 3 + size_t(k)],
                      whole[size_t(y) * wholeStride + size_t(x) * 3 + size_t(k)])
                << c.Name << " pixel " << x << "," << y << " byte " << k;
    }
    // Halved chroma is kept as planes, 1.5 bytes a pixel; a picture too
    // narrow for the smoothing upsampler keeps its converted rows.
    const size_t planes = size_t(c.Width) * c.Height + 2 * size_t((c.Width + 1) / 2) * ((c.Height + 1) / 2);
    EXPECT_EQ(jpg.KeptBytes(), c.Width > 4 ? planes : size_t(c.Width) * c.Height * 3) << c.Name;
  }
}
