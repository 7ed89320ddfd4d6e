// The wire format of the connection: framing and sealing of requests, the
// scrambling transform, and cutting the received stream into messages.
#include <cstring>
#include <exception>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "net/net_tables.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"

namespace {
constexpr uint8_t kKey1 = 0x6A;
constexpr uint8_t kKey2 = 0xE2;
constexpr size_t kMaxFrame = 65535;
// Discarding more than this many received bytes at once is reported.
constexpr size_t kDiscardLimit = 10000;
// Range of the draw that turns the code seed of a long first frame into its code.
constexpr int32_t kFirstCodeRange = 0xE4C1;

constexpr uint8_t kResyncA = 68;
constexpr uint8_t kResyncB = 179;

const std::string& ReceiveErrorText() { return GB("网路资料接收错误！！"); }

bool IsShortMarker(const uint8_t* p) { return p[0] == 0x8E && p[1] == 0x63; }
bool IsLongMarker(const uint8_t* p) { return p[0] == 0xFB && p[1] == 0x93; }
}  // namespace

// --- Scrambling ---------------------------------------------------------------

void Twb_Commute::Scramble(uint8_t* Bytes, size_t Count) {
  if (Count == 0) return;
  if (Count == 1) {
    Bytes[0] ^= kKey1;
    return;
  }
  // Each byte takes the XOR of the byte two places on, as it was before the pass.
  for (size_t i = 0; i + 2 < Count; ++i) Bytes[i] ^= Bytes[i + 2];
  Bytes[Count - 2] ^= kKey1;
  Bytes[Count - 1] ^= kKey2;
}

void Twb_Commute::Unscramble(uint8_t* Bytes, size_t Count) {
  if (Count == 0) return;
  if (Count == 1) {
    Bytes[0] ^= kKey1;
    return;
  }
  Bytes[Count - 2] ^= kKey1;
  Bytes[Count - 1] ^= kKey2;
  // Backwards, each byte XOR the already restored byte two places on.
  size_t i = Count - 2;  // bytes from i on are restored
#if defined(__SSE2__)
  // Sixteen bytes at a time: within a block the chain is a suffix XOR over
  // each parity (three shift steps), then the two restored bytes just after
  // the block close both chains.
  __m128i carry = _mm_set1_epi16(static_cast<int16_t>(Bytes[i] | (Bytes[i + 1] << 8)));
  while (i >= 16) {
    i -= 16;
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes + i));
    x = _mm_xor_si128(x, _mm_srli_si128(x, 2));
    x = _mm_xor_si128(x, _mm_srli_si128(x, 4));
    x = _mm_xor_si128(x, _mm_srli_si128(x, 8));
    x = _mm_xor_si128(x, carry);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Bytes + i), x);
    carry = _mm_shuffle_epi32(_mm_shufflelo_epi16(x, 0), 0);
  }
#endif
  while (i > 0) {
    --i;
    Bytes[i] ^= Bytes[i + 2];
  }
}

void Twb_Commute::Scramble(std::string& Bytes) {
  Scramble(reinterpret_cast<uint8_t*>(Bytes.data()), Bytes.size());
}

void Twb_Commute::Unscramble(std::string& Bytes) {
  Unscramble(reinterpret_cast<uint8_t*>(Bytes.data()), Bytes.size());
}

// --- Outgoing frames ----------------------------------------------------------

std::string_view Twb_Commute::PickMarker(int Form) const {
  return MarkerAt(Form, FMarkerRow, FMarkerColumn);
}

void Twb_Commute::SetSessionSeed(const uint8_t Seed[4]) {
  int row = 0, column = 0;
  ChooseMarkerPlace(Seed, row, column);
  FMarkerRow = row;
  FMarkerColumn = column;
}

bool Twb_Commute::Fits(const std::string& Request) const {
  return Request.size() + PickMarker(2).size() + 2 <= kMaxFrame;
}

void Twb_Commute::BuildFrame(std::string& Request) {
  if (!Request.empty())
    Request[0] = static_cast<char>(SubstituteCode(static_cast<uint8_t>(Request[0])));
  const size_t n = Request.size();
  const std::string_view shortMarker = PickMarker(1);
  std::string frame;
  if (n <= 250 && n + shortMarker.size() + 1 <= 255) {
    frame.reserve(shortMarker.size() + 1 + n);
    frame.append(shortMarker);
    frame += static_cast<char>(n + shortMarker.size() + 1);
  } else {
    const std::string_view longMarker = PickMarker(2);
    const size_t length = n + longMarker.size() + 2;
    if (length > kMaxFrame) throw ERangeError("request too long for a frame");
    frame.reserve(length);
    frame.append(longMarker);
    frame += static_cast<char>(length & 0xFF);
    frame += static_cast<char>(length >> 8);
  }
  frame += Request;
  Request = std::move(frame);
}

void Twb_Commute::SealPacket(std::string& Frame) {
  const size_t m = Frame.size();
  if (m > kMaxFrame) throw ERangeError("frame too long for a packet");
  Scramble(Frame);
  const char prefix[2] = {static_cast<char>(m & 0xFF), static_cast<char>(m >> 8)};
  Frame.insert(0, prefix, 2);
}

// --- Receiving ------------------------------------------------------------------

void Twb_Commute::QueueReceived(uint8_t Code, const char* Body, size_t Count) {
  FRecvCodes.push_back(Code);
  FRecvBodies.emplace_back(Body, Count);
  FRecvBytes += Count;
}

Twb_Commute::SplitOutcome Twb_Commute::SplitCore(const uint8_t* Data, size_t Count) {
  if (Count < 4) return SplitOutcome::Keep;
  size_t length;
  size_t header;
  RecordReader head(Data, Count);
  head.Skip(2);  // the marker
  if (IsShortMarker(Data)) {
    length = head.U8();
    header = 4;
  } else if (IsLongMarker(Data)) {
    length = head.U16();
    header = 5;
  } else {
    // Garbage: resynchronise at a byte 68 or 179 by dropping the buffer.
    const uint8_t* a = static_cast<const uint8_t*>(std::memchr(Data, kResyncA, Count));
    const uint8_t* b = static_cast<const uint8_t*>(std::memchr(Data, kResyncB, Count));
    if (!a && !b) return Count > kDiscardLimit ? SplitOutcome::DropAndRaise : SplitOutcome::Keep;
    const uint8_t* first = !a ? b : !b ? a : (a < b ? a : b);
    const size_t discarded = Count - static_cast<size_t>(first - Data) + 1;
    return discarded > kDiscardLimit ? SplitOutcome::DropAndRaise : SplitOutcome::Drop;
  }
  if (length > Count) return SplitOutcome::Keep;  // the rest comes in a later packet
  if (length < header) {
    // A length shorter than its own header: malformed, resynchronise.
    return Count > kDiscardLimit ? SplitOutcome::DropAndRaise : SplitOutcome::Drop;
  }
  const uint8_t code = Data[header - 1];
  const char* body = reinterpret_cast<const char*>(Data + header);
  const size_t bodyLength = length - header;
  QueueReceived(code, body, bodyLength);
  // Message 153 of kind 4 carries a new session seed in body bytes 2 to 5.
  if (header == 4 && code == 153 && bodyLength >= 5 && Data[header] == 4)
    SetSessionSeed(Data + header + 1);
  // Whatever follows the frame in its packet is filler.
  return Count - length > kDiscardLimit ? SplitOutcome::DropAndRaise : SplitOutcome::Drop;
}

void Twb_Commute::SplitBuffer(std::string& Buffer) {
  const SplitOutcome outcome =
      SplitCore(reinterpret_cast<const uint8_t*>(Buffer.data()), Buffer.size());
  if (outcome == SplitOutcome::Keep) return;
  Buffer.clear();
  if (outcome == SplitOutcome::DropAndRaise) throw Exception(ReceiveErrorText());
}

void Twb_Commute::SplitFrames() { SplitBuffer(FFrameBuffer); }

// One unscrambled packet content in the normal state.
void Twb_Commute::TakePacketContent(uint8_t* Content, size_t Count) {
  Unscramble(Content, Count);
  if (!FFrameBuffer.empty()) {
    FFrameBuffer.append(reinterpret_cast<const char*>(Content), Count);
    SplitFrames();
    return;
  }
  // Nothing waits in the frame buffer: split straight from the packet and
  // keep only what has to wait.
  const SplitOutcome outcome = SplitCore(Content, Count);
  if (outcome == SplitOutcome::Keep)
    FFrameBuffer.assign(reinterpret_cast<const char*>(Content), Count);
  else if (outcome == SplitOutcome::DropAndRaise)
    throw Exception(ReceiveErrorText());
}

void Twb_Commute::DecodeFirstLongHeader(std::string& Frame) {
  if (Frame.size() < 6) throw ERangeError("first frame shorter than its header");
  const uint16_t seed = RecordReader(Frame, 4).U16();
  const uint32_t saved = RandSeed;
  RandSeed = seed;
  const int32_t r = Random(kFirstCodeRange);
  RandSeed = saved;
  Frame.replace(4, 2, 1, static_cast<char>(r & 0xFF));
}

// One packet content while the first frame of the connection is awaited.
void Twb_Commute::TakeFirstFramePacket(uint8_t* Content, size_t Count) {
  if (Count == 6) {  // a bare 6-byte reply: handled as usual, still awaiting
    TakePacketContent(Content, Count);
    return;
  }
  std::string s = FFrameBuffer;
  s.append(reinterpret_cast<const char*>(Content), Count);
  if (s.size() < 7) {
    FFrameBuffer = std::move(s);
    return;
  }
  std::string d = s;
  Unscramble(d);
  const auto* head = reinterpret_cast<const uint8_t*>(d.data());
  RecordReader lengthField(d, 2);
  size_t length;
  if (IsShortMarker(head)) {
    length = lengthField.U8();
    if (s.size() < length) {
      FFrameBuffer = std::move(s);
      return;
    }
    if (length < 4) {  // malformed: resynchronise
      FFrameBuffer.clear();
      return;
    }
    const uint8_t code = head[3];
    QueueReceived(code, d.data() + 4, length - 4);
    FFrameBuffer = s.substr(length);
    // A refused login (code 1, body starting 0), code 5 and code 146 leave
    // the next frame a first frame again.
    const bool stillFirst =
        (code == 1 && length > 4 && head[4] == 0) || code == 5 || code == 146;
    if (stillFirst) return;
  } else if (IsLongMarker(head)) {
    length = lengthField.U16();
    DecodeFirstLongHeader(d);
    if (s.size() < length) {
      FFrameBuffer = std::move(s);
      return;
    }
    if (length < 6) {  // no room for the code seed: malformed, resynchronise
      FFrameBuffer.clear();
      return;
    }
    QueueReceived(static_cast<uint8_t>(d[4]), d.data() + 5, length - 6);
    FFrameBuffer = s.substr(length);
  } else {
    // Bytes held from earlier reads (a short garbage packet) would spoil
    // every later packet joined to them: drop them and try the packet alone.
    if (!FFrameBuffer.empty()) {
      FFrameBuffer.clear();
      TakeFirstFramePacket(Content, Count);
      return;
    }
    throw Exception("message receive error !");
  }
  FFirstFrame = false;
  if (!FFrameBuffer.empty()) {
    Unscramble(FFrameBuffer);
    SplitFrames();
  }
}

void Twb_Commute::SocketRead(const char* Data, size_t Count) {
  FPacketBuffer.append(Data, Count);
  auto* buffer = reinterpret_cast<uint8_t*>(FPacketBuffer.data());
  const size_t size = FPacketBuffer.size();
  size_t pos = 0;
  std::exception_ptr firstError;
  // Every complete packet is taken; an error in one does not hold back the
  // packets behind it, and the first error is raised when the read ends.
  while (size - pos >= 2) {
    const size_t length = RecordReader(buffer + pos, size - pos).U16();
    if (size - pos - 2 < length) break;
    uint8_t* content = buffer + pos + 2;
    pos += 2 + length;
    try {
      if (FFirstFrame)
        TakeFirstFramePacket(content, length);
      else
        TakePacketContent(content, length);
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  FPacketBuffer.erase(0, pos);
  if (firstError) std::rethrow_exception(firstError);
}
