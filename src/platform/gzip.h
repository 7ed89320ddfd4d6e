#pragma once
// The gzip reader of zlib over a byte string in memory.
#include <cstddef>
#include <string>

// Unpacks the gzip stream Packed into at most Capacity bytes; false when the
// stream is damaged or unpacks to more than Capacity (Out then holds what was
// unpacked before the fault).
bool GzipInflate(const std::string& Packed, size_t Capacity, std::string& Out);
// Packs Bytes as one gzip stream (the writers of the data files that hold
// gzip-packed parts).
std::string GzipDeflate(const std::string& Bytes);
