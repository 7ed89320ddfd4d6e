// The connection's receive path over arbitrary bytes: packet cutting,
// unscrambling, the first-frame rule and the frame splitter.
// Input: a flags byte (bit 0: start awaiting the first frame), a read size
// byte, then the stream.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/wb_commute.h"
#include "platform/errors.h"

namespace {
void PlainUnscramble(std::string& b) {
  const size_t n = b.size();
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= 0x6A;
    return;
  }
  b[n - 2] ^= 0x6A;
  b[n - 1] ^= static_cast<char>(0xE2);
  for (size_t i = n - 2; i-- > 0;) b[i] ^= b[i + 2];
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const bool first = Data[0] & 1;
  const size_t readSize = Data[1] == 0 ? 256 : Data[1];
  const char* stream = reinterpret_cast<const char*>(Data + 2);
  const size_t length = Size - 2;

  // The fast unscramble must match the plain rule, and scrambling undoes it.
  std::string fast(stream, length), plain(stream, length);
  Twb_Commute::Unscramble(fast);
  PlainUnscramble(plain);
  if (fast != plain) __builtin_trap();
  Twb_Commute::Scramble(fast);
  if (fast != std::string(stream, length)) __builtin_trap();

  Twb_Commute c;
  c.FFirstFrame = first;
  for (size_t pos = 0; pos < length; pos += readSize) {
    const size_t n = length - pos < readSize ? length - pos : readSize;
    try {
      c.SocketRead(stream + pos, n);
    } catch (const Exception&) {
      // Receive errors end the read; the connection goes on.
    }
    if (c.FRecvCodes.size() != c.FRecvBodies.size()) __builtin_trap();
    if (c.FPacketBuffer.size() > 65536 + readSize) __builtin_trap();
  }
  for (size_t i = 0; i < c.FRecvCodes.size(); ++i)
    if (c.FRecvCodes[i] < 0 || c.FRecvCodes[i] > 255 || c.FRecvBodies[i].size() > 65535)
      __builtin_trap();
  return 0;
}
