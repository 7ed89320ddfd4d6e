/*
 * Packs and unpacks whole byte strings in gzip form, each call running zlib once over the complete
 * input with its own stream state.
 */
#include "platform/gzip.h"

#include <zlib.h>

#include <climits>

bool GzipInflate(const std::string& Packed, size_t Capacity, std::string& Out) {
  Out.clear();
  if (Packed.size() > UINT_MAX || Capacity > UINT_MAX) return false;
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
  Out.resize(Capacity);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Packed.data()));
  z.avail_in = uInt(Packed.size());
  z.next_out = reinterpret_cast<Bytef*>(Out.data());
  z.avail_out = uInt(Capacity);
  int result = inflate(&z, Z_FINISH);
  // avail_out is the room left over: with Capacity 100 and 60 left, Out shrinks to 40 bytes.
  Out.resize(Capacity - z.avail_out);
  inflateEnd(&z);
  // Only Z_STREAM_END means the stream finished; cut-off input or a full buffer gives another
  // code.
  return result == Z_STREAM_END;
}

std::string GzipDeflate(const std::string& Bytes) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::string();
  std::string out(deflateBound(&z, uLong(Bytes.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Bytes.data()));
  z.avail_in = uInt(Bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}
