#pragma once
// JPEG pictures held in memory, on libjpeg-turbo.
//
// JpegDecoder reads a picture's size and channel count, then decodes the
// whole picture or a rectangle of it into rows of blue-green-red bytes (one
// byte a pixel for grey pictures), each row padded to a multiple of 4 bytes.
// Rectangles are cut from one decode of the whole picture that the decoder
// keeps, so many tiles of one picture cost one decode. Colour pictures whose
// chroma is halved both ways (the usual kind) are kept as their planes, half
// the bytes, and converted a rectangle at a time to the very bytes libjpeg
// gives.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

class JpegDecoder {
public:
  JpegDecoder();
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Reads the header of the JPEG in Data[0..Size). The bytes are not copied:
  // they must stay unchanged until Close or the next Open. False (with
  // LastError set) when the header cannot be read or the picture has more
  // than 64 million pixels.
  bool Open(const uint8_t* Data, size_t Size);
  void Close();
  bool IsOpen() const { return FData != nullptr; }

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // 1 (grey), 3 (colour) or 4 (CMYK; such pictures are not decoded).
  int32_t Channels() const { return FChannels; }

  // Bytes of one output row of a region W pixels wide: W x channels, padded
  // to a multiple of 4.
  size_t RowBytes(int32_t W) const { return (size_t(W) * FChannels + 3) & ~size_t(3); }

  // Decodes Rect of the picture into Buffer (RowBytes(Rect width) x Rect
  // height bytes). Of a rectangle partly outside the picture only the part
  // inside is written, at its place in the buffer; the other bytes stay as
  // they were. An empty rectangle or one wholly outside writes nothing and
  // answers true. False (with LastError set) when decoding fails; Buffer then
  // holds what was decoded.
  bool Decode(uint8_t* Buffer, const TRect& Rect);

  // The last failure as a negative code, 0 when none.
  int32_t LastError() const { return FLastError; }
  // The library's text for a code from LastError: the full message of the
  // last failure when Code is that failure's, else the library's message
  // pattern for the code.
  std::string ErrorText(int32_t Code) const;
  // Bytes kept of the whole picture for cutting rectangles (0 before the
  // first rectangle).
  size_t KeptBytes() const { return FWhole.size(); }

private:
  bool DecodeWhole(uint8_t* Buffer, size_t Stride);
  bool KeepWhole();
  void ConvertPlanesRow(int32_t Y, int32_t Left, int32_t Right, uint8_t* Out) const;

  const uint8_t* FData = nullptr;
  size_t FSize = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int32_t FChannels = 0;
  int32_t FLastError = 0;
  std::string FLastText;
  // Bytes left unset on allocation (the decode writes every one before it is
  // read). Blocks of 2 MB and more are asked to lie on the system's huge
  // pages: touching a big ground's tens of megabytes for the first time
  // page by small page costs more than decoding it.
  class KeptBlock {
  public:
    void Allocate(size_t Size);
    void clear();
    uint8_t* data() const { return FBytes.get(); }
    size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }

  private:
    struct Free {
      void operator()(uint8_t* P) const;
    };
    std::unique_ptr<uint8_t[], Free> FBytes;
    size_t FSize = 0;
  };

  // The whole picture, tightly packed, once a rectangle was asked for: its
  // converted rows, or with FWholeIsPlanes its luma, blue and red planes.
  KeptBlock FWhole;
  bool FWholeIsPlanes = false;
};

// Encodes Width x Height pixels of Channels bytes each (grey; red, green,
// blue; or CMYK), rows tightly packed, as a baseline or progressive JPEG.
// For test fixtures and sample data.
std::string EncodeJpeg(const uint8_t* Pixels, int32_t Width, int32_t Height, int32_t Channels,
                       int32_t Quality, bool Progressive = false);
