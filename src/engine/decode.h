#pragma once
// LZSS unpacking of archive data (sprite frames, event tables, ground blocks).
//
// Packed data = optional 8-byte header + stream. The stream is a sequence of
// groups: one flag byte, then up to eight items taken from bit 0 upwards; a set
// bit is a literal byte, a clear bit a two-byte match B1 B2 naming a position
// B1 + (B2 & 0xF0) * 16 in a 4096-byte ring and a length (B2 & 0x0F) + 3. The
// ring starts filled with blanks (0x20) and the first output byte goes to ring
// position 4078. There is no end marker: decoding ends with the input.
#include <cstddef>
#include <cstdint>

// The optional header, little-endian on disk: the magic, then the unpacked
// size as an int32.
constexpr uint32_t LzssMagic = 0x200F8D56;  // the bytes 56 8D 0F 20
constexpr size_t LzssHeaderSize = 8;
constexpr size_t LzssRingSize = 4096;
constexpr size_t LzssFirstWrite = 4078;  // ring position of the first output byte
constexpr uint8_t LzssBlank = 0x20;

// The unit's ring: after a call it holds what a byte-by-byte ring decoder
// leaves there (blanks, then the last 4096 output bytes at their positions).
// 4114 bytes are reserved; the first 4096 are addressed. Shared state: calls
// of LzssDecode must not overlap.
extern uint8_t LzssRing[LzssRingSize + 18];

// The header's UnpackedSize when Data starts with the magic, else 0. Data of
// fewer than 8 bytes has no header. The size is returned as stored, negative
// or huge alike: use GetLzssSizeChecked before allocating by it.
int32_t GetLzssSize(const uint8_t* Data, size_t Length);

// The most output bytes a stream of StreamLength bytes can produce: a group of
// 17 bytes (flag + eight matches) yields at most 8 x 18 = 144 bytes.
size_t LzssMaxUnpackedSize(size_t StreamLength);

// GetLzssSize for callers that allocate by the result: 0 without a header,
// the size when it is positive and within what the stream after the header can
// produce, and -1 for damage (a negative size, or more than the stream can
// hold), so that a bad header never sizes an allocation.
int64_t GetLzssSizeChecked(const uint8_t* Data, size_t Length);

// Unpacks the PackedLength bytes of Source (header included when present) into
// Dest and returns the number of bytes written. Stops when the input is used
// up or when DestCapacity bytes are written, whichever comes first; it never
// writes past DestCapacity. A header whose size is 0 is not a header: its 8
// bytes are decoded as stream bytes.
size_t LzssDecode(size_t PackedLength, const uint8_t* Source, uint8_t* Dest, size_t DestCapacity);
