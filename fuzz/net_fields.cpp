// The message field reader over arbitrary bodies.
// Input: a count byte n (0..31), n operation bytes, then the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/wb_netcommon.h"
#include "platform/errors.h"

// Runs the chosen operations in order on one shared reader, so each starts where the last one left
// FPos, and traps when the position breaks its rules.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const size_t count = Data[0] % 32;
  // Keeps Size - 1 - count from wrapping below zero; an empty body is still allowed.
  if (Size < 1 + count) return 0;
  const uint8_t* ops = Data + 1;
  const std::string body(reinterpret_cast<const char*>(Data + 1 + count), Size - 1 - count);

  TNetCommon_Read r;
  r.SetBuffer(body, 1);
  char block[1100];
  for (size_t i = 0; i < count; ++i) {
    const int32_t before = r.FPos;
    try {
      switch (ops[i] % 11) {
        case 0: r.ReadByte(); break;
        case 1: r.ReadWord(); break;
        case 2: r.ReadLongWord(); break;
        case 3: r.ReadInteger(); break;
        case 4: r.ReadInt64(); break;
        case 5: r.ReadString(); break;
        // Stays inside block: operation byte 248 gives 15 * 70 = 1050 of its 1100 bytes.
        case 6: r.ReadBlock(block, (ops[i] >> 4) * 70); break;
        case 7: r.ReadRest(); break;
        case 8: r.HasBytes(ops[i] >> 4); break;
        case 9: LEBytesToInt(body.substr(0, ops[i] >> 5)); break;
        default: r.AtEnd(); break;
      }
    } catch (const ERangeError&) {
      if (r.FPos != before) __builtin_trap();  // a refused field does not move
    }
    // Checked after refused reads too. Positions count from 1, so body.size() + 1 means everything
    // was read.
    if (r.FPos < before || r.FPos < 1 || static_cast<size_t>(r.FPos) > body.size() + 1)
      __builtin_trap();
  }
  return 0;
}
