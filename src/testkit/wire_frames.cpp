/*
 * Builds server traffic for tests as plain byte strings and takes apart what the client sends. A
 * frame builder's result goes into ServerPacket, which scrambles it and puts an unscrambled length
 * in front; ClientRequests removes the same layers from client packets. The 16-bit fields written
 * here pass through Word, low byte first.
 */
#include "testkit/wire_frames.h"

#include <cstdlib>

#include "net/net_tables.h"
#include "net/wb_commute.h"

// Pairs must be complete: the loop steps over two characters at a time and looks for the end only
// between pairs.
std::string Hex(const char* Pairs) {
  std::string out;
  const char* p = Pairs;
  while (*p) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    char pair[3] = {p[0], p[1], 0};
    out += static_cast<char>(std::strtol(pair, nullptr, 16));
    p += 2;
  }
  return out;
}

std::string Repeat(char Byte, size_t Count) { return std::string(Count, Byte); }

// The length counts the whole frame, that is 2 marker bytes, itself, the code and the body, so a
// 2-byte body gives 6. It is one byte, which limits Body to 251 bytes.
std::string ServerShortFrame(uint8_t Code, const std::string& Body) {
  std::string f = "\x8E\x63";
  f += static_cast<char>(Body.size() + 4);
  f += static_cast<char>(Code);
  return f + Body;
}

namespace {
std::string Word(size_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
}  // namespace

std::string ServerLongFrame(uint8_t Code, const std::string& Body) {
  return "\xFB\x93" + Word(Body.size() + 5) + static_cast<char>(Code) + Body;
}

std::string ServerFirstLongFrame(uint16_t Seed, const std::string& Body) {
  return "\xFB\x93" + Word(Body.size() + 6) + Word(Seed) + Body;
}

std::string ServerPacket(const std::string& Frame, const std::string& Filler) {
  std::string content = Frame + Filler;
  Twb_Commute::Scramble(content);
  return Word(content.size()) + content;
}

std::vector<std::string> ClientRequests(const std::string& Stream, int Row, int Column) {
  uint8_t restore[256] = {};
  // Inverts SubstituteCode by running it over 1 to 255.
  for (int c = 1; c < 256; ++c) restore[SubstituteCode(static_cast<uint8_t>(c))] = static_cast<uint8_t>(c);
  const std::string shortMarker(MarkerAt(1, Row, Column));
  const std::string longMarker(MarkerAt(2, Row, Column));
  std::vector<std::string> requests;
  size_t pos = 0;
  while (Stream.size() - pos >= 2) {
    const size_t m = static_cast<uint8_t>(Stream[pos]) | static_cast<uint8_t>(Stream[pos + 1]) << 8;
    // A last packet that is cut short ends the reading and yields no request.
    if (Stream.size() - pos - 2 < m) break;
    std::string frame = Stream.substr(pos + 2, m);
    pos += 2 + m;
    Twb_Commute::Unscramble(frame);
    const size_t ml = shortMarker.size();
    std::string request = "?";
    // The length must equal the whole frame, marker and length byte included, so filler or a wrong
    // marker leaves "?".
    if (frame.compare(0, ml, shortMarker) == 0 && frame.size() > ml &&
        static_cast<size_t>(static_cast<uint8_t>(frame[ml])) == frame.size()) {
      request = frame.substr(ml + 1);
    } else if (frame.compare(0, ml, longMarker) == 0 && frame.size() > ml + 1 &&
               static_cast<size_t>(static_cast<uint8_t>(frame[ml]) | static_cast<uint8_t>(frame[ml + 1]) << 8) ==
                   frame.size()) {
      request = frame.substr(ml + 2);
    }
    if (request != "?" && !request.empty())
      request[0] = static_cast<char>(restore[static_cast<uint8_t>(request[0])]);
    requests.push_back(request);
  }
  return requests;
}
