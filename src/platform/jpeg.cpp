#include "platform/jpeg.h"

// jpeglib.h needs size_t and FILE declared first.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <sys/mman.h>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/errors.h"
#include "platform/jpeg_planes.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the setjmp of the call that failed. The functions
// that set the jump point hold nothing that needs destroying.
struct ErrorManager {
  jpeg_error_mgr Pub;
  jmp_buf Jump;
  int Code = 0;
  char Text[JMSG_LENGTH_MAX] = {};
};

void OnError(j_common_ptr Info) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(Info->err);
  err->Code = err->Pub.msg_code;
  err->Pub.format_message(Info, err->Text);
  std::longjmp(err->Jump, 1);
}

// Warnings (recoverable damage) are not printed; libjpeg carries on.
void OnMessage(j_common_ptr, int) {}

void SetUp(jpeg_decompress_struct& Info, ErrorManager& Err) {
  Info.err = jpeg_std_error(&Err.Pub);
  Err.Pub.error_exit = OnError;
  Err.Pub.emit_message = OnMessage;
}

// Reads the header and, with Out, decodes the whole picture into rows
// Stride bytes apart; returns 0 or the error code (positive).
int ReadPicture(const uint8_t* Data, size_t Size, int32_t& W, int32_t& H, int32_t& Channels,
                uint8_t* Out, size_t Stride, ErrorManager& Err) {
  jpeg_decompress_struct info;
  SetUp(info, Err);
  if (setjmp(Err.Jump)) {
    jpeg_destroy_decompress(&info);
    return Err.Code > 0 ? Err.Code : 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&info, TRUE);
  W = int32_t(info.image_width);
  H = int32_t(info.image_height);
  Channels = info.num_components;
  if (Out) {
    info.out_color_space = Channels == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    JSAMPROW rows[16];
    while (info.output_scanline < info.output_height) {
      const JDIMENSION first = info.output_scanline;
      const JDIMENSION n = std::min<JDIMENSION>(16, info.output_height - first);
      for (JDIMENSION i = 0; i < n; ++i) rows[i] = Out + size_t(first + i) * Stride;
      jpeg_read_scanlines(&info, rows, n);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return 0;
}

// True when the header in Info describes a colour picture whose two chroma
// planes are halved both ways (2 x 2, 1 x 1, 1 x 1) and wide enough for
// libjpeg's smoothing upsampler, the one the planes are later converted by.
bool HasHalvedChroma(const jpeg_decompress_struct& Info) {
  if (Info.num_components != 3 || Info.jpeg_color_space != JCS_YCbCr) return false;
  const jpeg_component_info* c = Info.comp_info;
  return c[0].h_samp_factor == 2 && c[0].v_samp_factor == 2 && c[1].h_samp_factor == 1 &&
         c[1].v_samp_factor == 1 && c[2].h_samp_factor == 1 && c[2].v_samp_factor == 1 &&
         (Info.image_width + 1) / 2 > 2;
}

// Scratch rows of one row of MCUs for ReadPlanes: 16 luma rows and 8 rows
// of each chroma plane, as wide as the MCUs reach.
struct PlaneScratch {
  explicit PlaneScratch(int32_t Width)
      : McuWidth((size_t(Width) + 15) / 16 * 16), Luma(McuWidth * 16), Blue(McuWidth / 2 * 8), Red(McuWidth / 2 * 8) {}
  size_t McuWidth;
  std::vector<uint8_t> Luma, Blue, Red;
};

// Decodes the picture's planes as stored, without upsampling or colour
// conversion: luma W x H into Luma, the chroma planes (W + 1) / 2 x
// (H + 1) / 2 into Blue and Red, rows tightly packed. Returns 0 or the error
// code (positive); 1 when the picture is not one HasHalvedChroma accepts.
int ReadPlanes(const uint8_t* Data, size_t Size, PlaneScratch& Scratch, uint8_t* Luma, uint8_t* Blue,
               uint8_t* Red, ErrorManager& Err) {
  jpeg_decompress_struct info;
  SetUp(info, Err);
  if (setjmp(Err.Jump)) {
    jpeg_destroy_decompress(&info);
    return Err.Code > 0 ? Err.Code : 1;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, Data, static_cast<unsigned long>(Size));
  jpeg_read_header(&info, TRUE);
  if (!HasHalvedChroma(info) || Scratch.McuWidth < info.image_width) {
    jpeg_destroy_decompress(&info);
    return 1;
  }
  info.raw_data_out = TRUE;
  jpeg_start_decompress(&info);
  const size_t w = info.image_width, h = info.image_height, cw = (w + 1) / 2, ch = (h + 1) / 2;
  const size_t cStride = Scratch.McuWidth / 2;
  JSAMPROW lumaRows[16], blueRows[8], redRows[8];
  for (size_t i = 0; i < 16; ++i) lumaRows[i] = Scratch.Luma.data() + i * Scratch.McuWidth;
  for (size_t i = 0; i < 8; ++i) {
    blueRows[i] = Scratch.Blue.data() + i * cStride;
    redRows[i] = Scratch.Red.data() + i * cStride;
  }
  JSAMPARRAY planes[3] = {lumaRows, blueRows, redRows};
  while (info.output_scanline < info.output_height) {
    const size_t first = info.output_scanline;
    jpeg_read_raw_data(&info, planes, 16);
    for (size_t i = 0; i < 16 && first + i < h; ++i) std::memcpy(Luma + (first + i) * w, lumaRows[i], w);
    for (size_t i = 0; i < 8 && first / 2 + i < ch; ++i) {
      std::memcpy(Blue + (first / 2 + i) * cw, blueRows[i], cw);
      std::memcpy(Red + (first / 2 + i) * cw, redRows[i], cw);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return 0;
}

}  // namespace

namespace {

constexpr int64_t MaxPixels = int64_t(1) << 26;

}  // namespace

void JpegDecoder::KeptBlock::Free::operator()(uint8_t* P) const { std::free(P); }

void JpegDecoder::KeptBlock::Allocate(size_t Size) {
  constexpr size_t HugePage = size_t(2) << 20;
  FBytes.reset();
  FSize = 0;
  void* bytes = nullptr;
  if (Size >= HugePage) {
    const size_t rounded = (Size + HugePage - 1) & ~(HugePage - 1);
    bytes = std::aligned_alloc(HugePage, rounded);
    // Only advice: without huge pages the block works the same, slower.
    if (bytes) madvise(bytes, rounded, MADV_HUGEPAGE);
  } else {
    bytes = std::malloc(Size ? Size : 1);
  }
  if (!bytes) throw std::bad_alloc();
  FBytes.reset(static_cast<uint8_t*>(bytes));
  FSize = Size;
}

void JpegDecoder::KeptBlock::clear() {
  FBytes.reset();
  FSize = 0;
}

JpegDecoder::JpegDecoder() = default;
JpegDecoder::~JpegDecoder() = default;

bool JpegDecoder::Open(const uint8_t* Data, size_t Size) {
  Close();
  ErrorManager err;
  int32_t w = 0, h = 0, channels = 0;
  if (!Data || Size == 0) {
    FLastError = -JERR_INPUT_EMPTY;
    FLastText = ErrorText(FLastError);
    return false;
  }
  if (const int code = ReadPicture(Data, Size, w, h, channels, nullptr, 0, err)) {
    FLastError = -code;
    FLastText = err.Text;
    return false;
  }
  // Pictures past 64 million pixels are refused: no picture of the client
  // comes near, and decoding one would need gigabytes.
  if (int64_t(w) * h > MaxPixels) {
    FLastError = -JERR_IMAGE_TOO_BIG;
    FLastText = "Picture too large: " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  FData = Data;
  FSize = Size;
  FWidth = w;
  FHeight = h;
  FChannels = channels;
  FLastError = 0;
  return true;
}

void JpegDecoder::Close() {
  FData = nullptr;
  FSize = 0;
  FWidth = FHeight = FChannels = 0;
  FWhole.clear();
  FWholeIsPlanes = false;
}

bool JpegDecoder::KeepWhole() {
  if (FChannels == 3) {
    // Colour pictures with halved chroma keep their planes: 1.5 bytes a
    // pixel in place of 3.
    const size_t w = size_t(FWidth), h = size_t(FHeight);
    const size_t chroma = ((w + 1) / 2) * ((h + 1) / 2);
    PlaneScratch scratch(FWidth);
    FWhole.Allocate(w * h + 2 * chroma);
    ErrorManager err;
    uint8_t* luma = FWhole.data();
    const int code = ReadPlanes(FData, FSize, scratch, luma, luma + w * h, luma + w * h + chroma, err);
    if (code == 0) {
      FWholeIsPlanes = true;
      return true;
    }
    FWhole.clear();
    if (err.Code != 0) {  // a failure of the library, not a refused layout
      FLastError = -code;
      FLastText = err.Text;
      return false;
    }
  }
  const size_t stride = size_t(FWidth) * FChannels;
  FWhole.Allocate(stride * FHeight);
  if (!DecodeWhole(FWhole.data(), stride)) {
    FWhole.clear();
    return false;
  }
  return true;
}

// The picture's colours of row Y from column Left to Right (exclusive) out
// of the kept planes, as libjpeg makes them.
void JpegDecoder::ConvertPlanesRow(int32_t Y, int32_t Left, int32_t Right, uint8_t* Out) const {
  const int32_t cw = (FWidth + 1) / 2, ch = (FHeight + 1) / 2;
  const uint8_t* blue = FWhole.data() + size_t(FWidth) * size_t(FHeight);
  const uint8_t* red = blue + size_t(cw) * size_t(ch);
  // The vertical filter weighs the chroma row nearest Y 3 : 1 against the
  // next one away from it, the edge rows repeating.
  const int32_t near = Y / 2;
  const int32_t far = (Y & 1) ? std::min(near + 1, ch - 1) : std::max(near - 1, 0);
  TPlaneRow row;
  row.Luma = FWhole.data() + size_t(Y) * size_t(FWidth);
  row.BlueNear = blue + size_t(near) * cw;
  row.BlueFar = blue + size_t(far) * cw;
  row.RedNear = red + size_t(near) * cw;
  row.RedFar = red + size_t(far) * cw;
  row.ChromaWidth = cw;
  ActivePlaneRow()(row, Left, Right, Out);
}

bool JpegDecoder::DecodeWhole(uint8_t* Buffer, size_t Stride) {
  if (FChannels != 1 && FChannels != 3) {
    FLastError = -JERR_CONVERSION_NOTIMPL;
    FLastText = ErrorText(FLastError);
    return false;
  }
  ErrorManager err;
  int32_t w = 0, h = 0, channels = 0;
  if (const int code = ReadPicture(FData, FSize, w, h, channels, Buffer, Stride, err)) {
    FLastError = -code;
    FLastText = err.Text;
    return false;
  }
  return true;
}

bool JpegDecoder::Decode(uint8_t* Buffer, const TRect& Rect) {
  if (!FData || Rect.IsEmpty()) return true;
  // The part of Rect inside the picture; the rest of the buffer is left as it is.
  const TRect inside{std::max(Rect.Left, 0), std::max(Rect.Top, 0), std::min(Rect.Right, FWidth),
                     std::min(Rect.Bottom, FHeight)};
  if (inside.IsEmpty()) return true;
  const int32_t w = Rect.Width(), h = Rect.Height();
  const size_t outStride = RowBytes(w);
  if (Rect.Left == 0 && Rect.Top == 0 && w == FWidth && h == FHeight)
    return DecodeWhole(Buffer, outStride);
  if (FWhole.empty() && !KeepWhole()) return false;
  const bool whole = inside == Rect;
  const size_t stride = size_t(FWidth) * FChannels;
  const size_t rowBytes = size_t(inside.Width()) * FChannels;
  const size_t leftBytes = size_t(inside.Left - Rect.Left) * FChannels;
  for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
    uint8_t* out = Buffer + size_t(y - Rect.Top) * outStride + leftBytes;
    if (FWholeIsPlanes)
      ConvertPlanesRow(y, inside.Left, inside.Right, out);
    else
      std::memcpy(out, FWhole.data() + size_t(y) * stride + size_t(inside.Left) * FChannels, rowBytes);
    if (whole) std::memset(out + rowBytes, 0, outStride - rowBytes);
  }
  return true;
}

std::string JpegDecoder::ErrorText(int32_t Code) const {
  if (Code != 0 && Code == FLastError && !FLastText.empty()) return FLastText;
  jpeg_error_mgr err;
  jpeg_std_error(&err);
  const int index = -Code;
  if (index > 0 && index <= err.last_jpeg_message && err.jpeg_message_table[index])
    return err.jpeg_message_table[index];
  return "Unknown JPEG error";
}

namespace {

struct EncodeOutput {
  unsigned char* Data = nullptr;
  unsigned long Size = 0;
};

int EncodeAll(const uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Channels,
              int32_t Quality, bool Progressive, EncodeOutput& Out, ErrorManager& Err) {
  jpeg_compress_struct info;
  info.err = jpeg_std_error(&Err.Pub);
  Err.Pub.error_exit = OnError;
  Err.Pub.emit_message = OnMessage;
  if (setjmp(Err.Jump)) {
    jpeg_destroy_compress(&info);
    return Err.Code > 0 ? Err.Code : 1;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &Out.Data, &Out.Size);
  info.image_width = JDIMENSION(Width);
  info.image_height = JDIMENSION(Height);
  info.input_components = Channels;
  info.in_color_space = Channels == 1 ? JCS_GRAYSCALE : Channels == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, Quality, TRUE);
  if (Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = size_t(Width) * Channels;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(Pixels + size_t(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return 0;
}

}  // namespace

std::string EncodeJpeg(const uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Channels,
                       int32_t Quality, bool Progressive) {
  ErrorManager err;
  EncodeOutput out;
  const int code = EncodeAll(Pixels, Width, Height, Channels, Quality, Progressive, out, err);
  std::string result;
  if (code == 0) result.assign(reinterpret_cast<const char*>(out.Data), out.Size);
  std::free(out.Data);
  if (code != 0) throw Exception(std::string("JPEG encoding failed: ") + err.Text);
  return result;
}
