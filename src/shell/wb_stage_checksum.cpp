// The data-file checksum reply: cheap sums over seventeen fixed data files,
// which the server compares with its own.
#include <algorithm>
#include <cstdint>

#include "engine/wb_file.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/wb_stage.h"

const char* const ChecksumFiles[17] = {
    "pic\\EvtMrg2.Mrg", "pic\\NpcMrg2.Mrg", "Dat\\NPc3.Dat",        "Dat\\Item3.Dat",
    "Dat\\Cmpnent.Dat", "FightDat\\RandomTab.Dat", "rol\\beh.mrg", "rol\\Lim.mrg",
    "rol\\Rol.mrg",     "rol\\Sce.mrg",     "rol\\Tlk.mrg",         "Dat\\NPc4.Dat",
    "Dat\\Item4.Dat",   "pic\\EvtMrg3.Mrg", "pic\\NpcMrg3.Mrg",     "Dat\\Effect.dat",
    "Dat\\PlugIn_MoveMap.dat",
};

namespace {

// The files are read in blocks of this size; the byte numbering of the sums
// starts again at 1 in every block.
constexpr size_t BlockSize = 8000;

// Adds one block's bytes to the running sum S (32-bit, wrapping).
void SumBlock(const uint8_t* Bytes, size_t Count, uint8_t Mode, uint32_t& S) {
  switch (Mode) {
    case 0:
      for (size_t i = 0; i < Count; ++i) S += Bytes[i] & 0x0Fu;
      break;
    case 1:
      // Byte number k = i + 1: even numbers add the byte, odd ones take
      // twice the byte (8 bits) away.
      for (size_t i = 0; i < Count; ++i) {
        if (i % 2 == 1)
          S += Bytes[i];
        else
          S -= (2u * Bytes[i]) & 0xFFu;
      }
      break;
    case 2:
      for (size_t i = 0; i < Count; ++i) {
        switch ((i + 1) % 3) {
          case 0: S += Bytes[i] & 0x0Fu; break;
          case 1: S -= Bytes[i] & 0x0Fu; break;
          default: S += (2u * Bytes[i]) & 0x0Fu; break;
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

int32_t FileChecksum(const std::string& FileName, uint8_t Mode) {
  ReadOnlyFile file(DataFolder + FileName);
  uint8_t block[BlockSize];
  uint32_t sum = 0;
  // (size div 8000) + 1 reads: a file of a whole number of blocks ends with
  // an empty read.
  const int64_t size = file.Size();
  for (int64_t offset = 0; offset <= size; offset += int64_t(BlockSize)) {
    const size_t count = size_t(std::min<int64_t>(int64_t(BlockSize), size - offset));
    if (count == 0) break;
    file.ReadAt(offset, block, count);
    SumBlock(block, count, Mode, sum);
  }
  // The absolute value of the signed 32-bit sum (the most negative value
  // stays as it is).
  const int32_t signedSum = static_cast<int32_t>(sum);
  return signedSum < 0 ? static_cast<int32_t>(0u - sum) : signedSum;
}

std::string BuildChecksumReply(uint8_t Mode) {
  std::string reply;
  for (const char* name : ChecksumFiles) reply += IntToLEBytes4(FileChecksum(name, Mode));
  return reply;
}

void Twb_StageCtrl::OnChecksumRequest(const std::string& Body) {
  if (Body.empty()) throw ERangeError("checksum request without a mode");
  const uint8_t mode = static_cast<uint8_t>(Body[0]);
  const std::string reply = BuildChecksumReply(mode);
  if (MsgSender) MsgSender->SendLoginReply74(mode, reply);
}
