// The connection's hot paths: cutting and unscrambling a received stream of
// mixed frames, and framing and sealing requests. Each fast path has the
// plain byte-wise form of the rule beside it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "testkit/wire_frames.h"

namespace {

constexpr size_t kStreamBytes = 10u << 20;
// Reads of this size end wherever they fall, usually inside a packet, so a receiver has to keep
// the unfinished tail for the next read.
constexpr size_t kReadSize = 64u << 10;

// 10 MB of packets: mostly short frames, some long ones, some with filler.
const std::string& MixedStream() {
  // Built on the first call and then shared, so both receive benchmarks read the same bytes and
  // generation is paid for once.
  static const std::string stream = [] {
    std::mt19937 rng(7);
    std::string s;
    // The size is tested between packets, so the stream ends on a whole packet and may run a
    // little past kStreamBytes.
    while (s.size() < kStreamBytes) {
      const uint32_t pick = rng() % 10;
      const uint8_t code = static_cast<uint8_t>(rng());
      // Seven picks in ten give a short frame with a body of 0 to 199 bytes; only pick 0 adds
      // filler, 0 to 7 bytes of it.
      if (pick < 7) {
        std::string body(rng() % 200, static_cast<char>(rng()));
        const std::string filler = pick == 0 ? std::string(rng() % 8, '\x01') : "";
        s += ServerPacket(ServerShortFrame(code, body), filler);
      } else {
        std::string body(300 + rng() % 2700, static_cast<char>(rng()));
        s += ServerPacket(ServerLongFrame(code, body));
      }
    }
    return s;
  }();
  return stream;
}

// Undoes the scrambling in place, from the end to the front. Three zero bytes become E2 6A E2: the
// last two take their keys, then the first is XORed with the finished third.
void ReferenceUnscramble(uint8_t* b, size_t n) {
  if (n == 0) return;
  // A lone byte takes the key of the last but one position; n - 2 would wrap here.
  if (n == 1) {
    b[0] ^= 0x6A;
    return;
  }
  b[n - 2] ^= 0x6A;
  b[n - 1] ^= 0xE2;
  // Starts at n - 3 and must run downwards, since each byte needs the one two places on already in
  // plain form.
  for (size_t i = n - 2; i-- > 0;) b[i] ^= b[i + 2];
}

// The receive path as the rule reads: packets cut off the front of a
// string, each unscrambled byte by byte, appended to the frame buffer and
// split there.
struct ReferenceReceiver {
  std::string Packets, Frames;
  std::deque<int32_t> Codes;
  std::deque<std::string> Bodies;

  void Read(const char* data, size_t count) {
    Packets.append(data, count);
    while (Packets.size() >= 2) {
      // The low byte comes first and the two length bytes are not counted: 34 12 announces 0x1234
      // = 4660 bytes of content.
      const size_t length = static_cast<uint8_t>(Packets[0]) | static_cast<uint8_t>(Packets[1]) << 8;
      // An incomplete packet stays at the front until a later read completes it.
      if (Packets.size() < length + 2) break;
      std::string content = Packets.substr(2, length);
      Packets.erase(0, length + 2);
      ReferenceUnscramble(reinterpret_cast<uint8_t*>(content.data()), content.size());
      Frames += content;
      Split();
    }
  }
  // Takes at most one frame per call. Returning early keeps the buffer, so a frame spread over
  // several packets is completed by later calls.
  void Split() {
    if (Frames.size() < 4) return;
    const auto* p = reinterpret_cast<const uint8_t*>(Frames.data());
    if (p[0] == 0x8E && p[1] == 0x63) {
      const size_t length = p[2];
      // The length covers the four header bytes too: a length of 10 leaves a body of six.
      if (length > Frames.size()) return;
      Codes.push_back(p[3]);
      Bodies.push_back(length > 4 ? Frames.substr(4, length - 4) : std::string());
    } else if (p[0] == 0xFB && p[1] == 0x93) {
      const size_t length = p[2] | p[3] << 8;
      if (length > Frames.size()) return;
      Codes.push_back(p[4]);
      Bodies.push_back(Frames.substr(5, length - 5));
    } else if (Frames.find_first_of("\x44\xB3") == std::string::npos) {
      // With no known header and neither of these two byte values anywhere, the bytes are kept and
      // the next content is appended to them.
      return;
    }
    // Drops whatever follows the frame as well, which is how filler disappears.
    Frames.clear();
  }
};

void BM_Receive(benchmark::State& state) {
  const std::string& stream = MixedStream();
  size_t messages = 0;
  for (auto _ : state) {
    // A fresh connection each round, so its queues start empty and do not grow across iterations.
    Twb_Commute c;
    c.FFirstFrame = false;
    for (size_t pos = 0; pos < stream.size(); pos += kReadSize)
      c.SocketRead(stream.data() + pos, std::min(kReadSize, stream.size() - pos));
    messages = c.FRecvCodes.size();
    benchmark::DoNotOptimize(c.FRecvBodies.back().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_Receive)->Unit(benchmark::kMillisecond);

void BM_ReceiveReference(benchmark::State& state) {
  const std::string& stream = MixedStream();
  for (auto _ : state) {
    ReferenceReceiver r;
    for (size_t pos = 0; pos < stream.size(); pos += kReadSize)
      r.Read(stream.data() + pos, std::min(kReadSize, stream.size() - pos));
    benchmark::DoNotOptimize(r.Bodies.back().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_ReceiveReference)->Unit(benchmark::kMillisecond);

void BM_Unscramble(benchmark::State& state) {
  std::string block(static_cast<size_t>(state.range(0)), '\x5A');
  for (auto _ : state) {
    Twb_Commute::Unscramble(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}
// 200 is just above the longest short body of the mixed stream, 4000 above its longest long one
// (2999).
BENCHMARK(BM_Unscramble)->Arg(200)->Arg(4000);

void BM_UnscrambleReference(benchmark::State& state) {
  std::string block(static_cast<size_t>(state.range(0)), '\x5A');
  for (auto _ : state) {
    ReferenceUnscramble(reinterpret_cast<uint8_t*>(block.data()), block.size());
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_UnscrambleReference)->Arg(200)->Arg(4000);

// Framing and sealing 100,000 requests of 2 to 300 bytes.
void BM_SealRequests(benchmark::State& state) {
  std::vector<std::string> requests;
  std::mt19937 rng(3);
  for (int i = 0; i < 100000; ++i)
    requests.emplace_back(2 + rng() % 299, static_cast<char>(1 + rng() % 250));
  Twb_Commute c;
  std::string out;  // the output buffer keeps its room between rounds, as it does in use
  for (auto _ : state) {
    out.clear();
    for (const std::string& r : requests) {
      // Framing and sealing work on a copy, so every round starts from the same plain requests.
      std::string packet = r;
      c.BuildFrame(packet);
      c.SealPacket(packet);
      out += packet;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * requests.size()));
}
BENCHMARK(BM_SealRequests)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
