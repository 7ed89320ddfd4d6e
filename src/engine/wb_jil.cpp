/*
 * Loads a JPEG archive entry and decodes parts of it through FDecoder. Ready links the two steps:
 * LoadEntry sets it last, Decode needs it, and a failed decode clears it until another load
 * succeeds.
 */
#include "engine/wb_jil.h"

#include "engine/wb_file.h"
#include "platform/jpeg.h"
#include "platform/message_box.h"

TIJL_JpgToBmp::TIJL_JpgToBmp() : FDecoder(std::make_unique<JpegDecoder>()) {}

TIJL_JpgToBmp::~TIJL_JpgToBmp() = default;

void TIJL_JpgToBmp::Release() {
  FDecoder->Close();
  Ready = false;
}

void TIJL_JpgToBmp::LoadEntry(int32_t Index, Twb_MrgFile& Archive) {
  // Comes first so that every early return below leaves Ready false, even after an earlier good
  // load.
  Release();
  Data.clear();
  const int32_t size = Archive.GetSize(Index);
  if (size <= 0) return;  // invalid index or an empty entry
  Data.resize(size_t(size));
  Archive.ReadEntry(Index, Data.data());
  if (!FDecoder->Open(Data.data(), Data.size())) return;
  if (FDecoder->Channels() == 4) {
    FDecoder->Close();
    return;
  }
  JpgWidth = FDecoder->Width();
  JpgHeight = FDecoder->Height();
  JpgChannels = FDecoder->Channels();
  Ready = true;
}

void TIJL_JpgToBmp::Decode(void* Buffer, const TRect& Rect) {
  if (!Ready || !Buffer) return;
  if (!FDecoder->Decode(static_cast<uint8_t*>(Buffer), Rect)) {
    const int32_t code = FDecoder->LastError();
    const std::string text = ErrorText(code);
    // Ready is false before the box opens, so a repeated Decode returns at once without a second
    // message.
    Release();
    ShowMessage(text);
  }
}

size_t TIJL_JpgToBmp::KeptBytes() const { return FDecoder->KeptBytes(); }

std::string TIJL_JpgToBmp::ErrorText(int32_t Code) const {
  return FDecoder->ErrorText(Code) + "(" + std::to_string(Code) + ")";
}

void TIJL_JpgToBmp::BitmapTo565(const TBitmap24& Bitmap, TColor565* Dest) {
  if (!Dest || !Bitmap.Bits) return;
  // With Width 2 and Pitch 8, row 1 is read from byte 8 and written from word 2.
  for (int32_t y = 0; y < Bitmap.Height; ++y, Dest += Bitmap.Width)
    Convert24To565(Bitmap.Bits + intptr_t(y) * Bitmap.Pitch, Dest, Bitmap.Width);
}
