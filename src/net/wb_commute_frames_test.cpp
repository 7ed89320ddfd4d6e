/*
 * Pins down the byte format of the game connection in both directions, by calling the connection
 * class directly and reading its fields, with no real socket traffic. Outgoing requests become a
 * frame (marker, length, substituted code, body) and then a packet (two-byte length, scrambled
 * content). Incoming bytes are fed in as a socket would deliver them, cut into packets,
 * unscrambled, cut into frames and queued as messages, which the tests drain and compare. The
 * receive side has two states: until a first frame is accepted, packets follow their own rules,
 * and after that the normal splitter takes over. The state persists between feeds, so the order of
 * the feeds within a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "net/net_tables.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "testkit/wire_frames.h"

namespace {

// The plain byte-wise inverse, as the rule reads.
void ReferenceUnscramble(std::string& b) {
  // The constants on the last two bytes come off first, then the loop runs downwards, because b[i
  // + 2] must already be plain when it is used. For 02 68 E1: 68^6A = 02, E1^E2 = 03, then 02^03 =
  // 01, giving 01 02 03. The loop tests i before decrementing it, so its body starts at n - 3 and
  // is skipped for n = 2.
  const size_t n = b.size();
  if (n == 0) return;
  b[0] ^= n == 1 ? 0x6A : 0;
  if (n == 1) return;
  b[n - 2] ^= 0x6A;
  b[n - 1] ^= static_cast<char>(0xE2);
  for (size_t i = n - 2; i-- > 0;) b[i] ^= b[i + 2];
}

std::string Pattern(size_t n) {
  std::string s;
  // 37 is odd, so the low byte takes all 256 values before it repeats, and a byte swapped with a
  // near neighbour shows up in the comparison.
  for (size_t i = 0; i < n; ++i) s += static_cast<char>(i * 37 + 11);
  return s;
}

// A marker place whose markers have the given length.
void PlaceWithMarkerLength(Twb_Commute& c, size_t length) {
  for (int row = 0; row < kMarkerRows; ++row)
    for (int column = 0; column < kMarkerColumns; ++column)
      if (MarkerAt(1, row, column).size() == length) {
        c.FMarkerRow = row;
        c.FMarkerColumn = column;
        return;
      }
  // FAIL returns from this helper only. The calling test runs on with the place unchanged, but is
  // marked failed.
  FAIL() << "no marker of length " << length;
}

struct Received {
  int32_t Code;
  std::string Body;
  bool operator==(const Received&) const = default;
};

// Empties the queue as well as reading it, so each later check in a test sees only what was fed
// since the last drain.
std::vector<Received> Drain(Twb_Commute& c) {
  std::vector<Received> out;
  int32_t code;
  std::string body;
  while (c.TakeMessage(code, body)) out.push_back({code, body});
  return out;
}

// Calls the read handler directly, so an exception raised while cutting reaches the test.
void Feed(Twb_Commute& c, const std::string& bytes) { c.SocketRead(bytes.data(), bytes.size()); }

}  // namespace

TEST(Scramble, RoundTripsAndMatchesThePlainInverse) {
  // Sizes 0 to 3 are the edge cases: nothing to do, a single byte, only the two tail bytes, and
  // the first size at which one byte depends on another.
  for (size_t n : {0, 1, 2, 3, 4, 9, 17, 18, 19, 33, 34, 300}) {
    const std::string original = Pattern(n);
    std::string s = original;
    Twb_Commute::Scramble(s);
    // Both inverses start from the same scrambled bytes. A round trip alone would miss a mistake
    // made alike in Scramble and Unscramble.
    std::string reference = s;
    ReferenceUnscramble(reference);
    Twb_Commute::Unscramble(s);
    EXPECT_EQ(s, original) << n;
    EXPECT_EQ(reference, original) << n;
  }
}

TEST(Scramble, FixedVectors) {
  // Worked through for the first row: 8E^06 = 88, 63^01 = 62, 06^00 = 06, 01^02 = 03, and the tail
  // 00^6A = 6A, 02^E2 = E0.
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"8E 63 06 01 00 02", "88 62 06 03 6A E0"},
      {"01 02 03", "02 68 E1"},
      {"00", "6A"},
      {"00 00", "6A E2"},
  };
  for (const Case& k : cases) {
    std::string s = Hex(k.In);
    Twb_Commute::Scramble(s);
    EXPECT_EQ(s, Hex(k.Out)) << k.In;
    Twb_Commute::Unscramble(s);
    EXPECT_EQ(s, Hex(k.In)) << k.In;
  }
}

TEST(ProtocolTables, SubstitutionIsAPermutationAndSeedsPickPlaces) {
  std::set<int> wire;
  // 255 different inputs giving 255 different results, none of them 0, means that no two codes
  // collide on the wire and that 0 is left free to map to itself.
  for (int c = 1; c < 256; ++c) wire.insert(SubstituteCode(static_cast<uint8_t>(c)));
  EXPECT_EQ(wire.size(), 255u);
  EXPECT_EQ(wire.count(0), 0u);
  EXPECT_EQ(SubstituteCode(0), 0);

  // The seed bytes are read lowest first: 57 04 00 00 is 0x0457 = 1111. The expected places fit
  // row = seed % 10 and column = seed / 10 % 110: 1111 gives 1 and 111 % 110 = 1, and 4294967295
  // gives 5 and 429496729 % 110 = 79.
  struct Case {
    uint8_t Seed[4];
    int Row, Column;
  } cases[] = {
      {{0, 0, 0, 0}, 0, 0},
      {{0x57, 0x04, 0, 0}, 1, 1},             // 1111
      {{0xFF, 0xFF, 0xFF, 0xFF}, 5, 79},      // 4294967295
  };
  for (const Case& k : cases) {
    int row = -1, column = -1;
    ChooseMarkerPlace(k.Seed, row, column);
    EXPECT_EQ(row, k.Row);
    EXPECT_EQ(column, k.Column);
  }
  // Row 10 and column 110 are each one past the last valid index.
  EXPECT_THROW(MarkerAt(1, 10, 0), ERangeError);
  EXPECT_THROW(MarkerAt(2, 0, 110), ERangeError);
  EXPECT_EQ(MarkerAt(1, 3, 0).size(), 2u);
}

TEST(BuildFrame, ShortOrLongBySizeAndMarkerLength) {
  // A short frame needs two things: a request of at most 250 bytes, and a total that fits its one
  // length byte. 250 + 4 + 1 = 255 is short and 250 + 5 + 1 = 256 is long, while 251 + 2 + 1 = 254
  // is long although it would fit.
  struct Case {
    size_t RequestLength, MarkerLength;
    bool Short;
  } cases[] = {
      {250, 4, true}, {250, 5, false}, {250, 6, false}, {251, 3, false},
      {251, 2, false}, {1, 2, true},  {248, 6, true}, {249, 6, false},
  };
  for (const Case& k : cases) {
    Twb_Commute c;
    PlaceWithMarkerLength(c, k.MarkerLength);
    std::string request = "\x05" + Repeat('\x41', k.RequestLength - 1);
    c.BuildFrame(request);
    // The place was chosen by the length of its group 1 marker. A long frame takes its marker from
    // group 2 at the same place, which may differ in length, so the offsets below use the marker
    // really picked.
    const std::string marker(c.PickMarker(k.Short ? 1 : 2));
    ASSERT_EQ(request.compare(0, marker.size(), marker), 0)
        << k.RequestLength << "/" << k.MarkerLength;
    const size_t header = marker.size() + (k.Short ? 1 : 2);
    EXPECT_EQ(request.size(), header + k.RequestLength);
    size_t length = static_cast<uint8_t>(request[marker.size()]);
    if (!k.Short) length |= static_cast<uint8_t>(request[marker.size() + 1]) << 8;
    // The length field counts the whole frame, including the marker and the field itself. In a
    // long frame it is two bytes, low byte first.
    EXPECT_EQ(length, request.size()) << k.RequestLength << "/" << k.MarkerLength;
    EXPECT_EQ(static_cast<uint8_t>(request[header]), SubstituteCode(5));
    EXPECT_EQ(request.substr(header + 1), Repeat('\x41', k.RequestLength - 1));
  }
}

TEST(BuildFrame, CodeZeroStaysAndLimitsAreRangeErrors) {
  Twb_Commute c;
  std::string zero = Hex("00 07");
  c.BuildFrame(zero);
  EXPECT_EQ(zero.substr(zero.size() - 2), Hex("00 07"));

  // The largest request whose long frame, with marker and two length bytes, comes to exactly
  // 65535.
  const size_t longest = 65535 - c.PickMarker(2).size() - 2;
  std::string fits = Repeat('\x09', longest);
  c.BuildFrame(fits);
  EXPECT_EQ(fits.size(), 65535u);
  // The packet prefix does not count itself, so a frame of 65535 bytes still fits and gives FF FF.
  c.SealPacket(fits);
  EXPECT_EQ(fits.substr(0, 2), Hex("FF FF"));

  std::string over = Repeat('\x09', longest + 1);
  EXPECT_THROW(c.BuildFrame(over), ERangeError);
  std::string hugeFrame = Repeat('\x01', 65536);
  EXPECT_THROW(c.SealPacket(hugeFrame), ERangeError);
}

TEST(SealPacket, LengthPrefixAndScrambledFrame) {
  Twb_Commute c;
  std::string packet = Hex("8E 63 06 01 00 02");
  c.SealPacket(packet);
  EXPECT_EQ(packet, Hex("06 00 88 62 06 03 6A E0"));
  std::string empty;
  c.SealPacket(empty);
  EXPECT_EQ(empty, Hex("00 00"));
}

// --- Cutting the received stream (normal state) ----------------------------

class Splitter : public ::testing::Test {
protected:
  // A new object waits for its first frame; clearing the flag puts it straight into the normal
  // state.
  void SetUp() override { C.FFirstFrame = false; }
  Twb_Commute C;
};

TEST_F(Splitter, AFullReceiveQueuePausesTheSocketsUntilTheDrain) {
  // Messages with 60,000-byte bodies: the sockets stop reading once the
  // queue holds its bytes, and read again as soon as the stage drains it.
  const std::string packet = ServerPacket(ServerLongFrame(20, Repeat('x', 60000)));
  const std::function<bool()>& paused = C.FGameSocket->ReadPaused;
  ASSERT_TRUE(paused);
  size_t fed = 0;
  // The bound of 2000 ends the loop if the pause never comes; the count below then fails.
  while (!paused() && fed < 2000) {
    Feed(C, packet);
    ++fed;
  }
  // Division rounded up: the pause starts with the message that reaches the limit. A limit of
  // 120,000 would take 2 messages, 120,001 would take 3. Taking one body back out therefore always
  // drops below the limit.
  EXPECT_EQ(fed, (Twb_Commute::MaxQueuedReceiveBytes + 59999) / 60000);
  EXPECT_TRUE(C.FMatchSocket->ReadPaused());
  int32_t code;
  std::string body;
  ASSERT_TRUE(C.TakeMessage(code, body));
  EXPECT_FALSE(paused());
  while (C.TakeMessage(code, body)) {}
  EXPECT_EQ(C.FRecvBytes, 0u);
  // Empty messages count by number.
  const std::string empty = ServerPacket(ServerShortFrame(20, ""));
  std::string many;
  // Empty bodies add no bytes, so only the limit on the number of messages can cause this pause.
  for (size_t i = 0; i < Twb_Commute::MaxQueuedMessages; ++i) many += empty;
  Feed(C, many);
  EXPECT_TRUE(paused());
}

TEST_F(Splitter, FramesFillerAndStreamSplits) {
  const std::string a = ServerPacket(ServerShortFrame(40, "ab"), Hex("01 02 03"));
  const std::string b = ServerPacket(ServerLongFrame(41, Repeat('x', 300)));
  const std::string e = ServerPacket(ServerShortFrame(42, ""));
  const std::string stream = a + b + e;
  const std::vector<Received> want = {{40, "ab"}, {41, Repeat('x', 300)}, {42, ""}};

  Feed(C, stream);  // several packets in one read
  EXPECT_EQ(Drain(C), want);

  for (char byte : stream) Feed(C, std::string(1, byte));  // one byte at a time
  EXPECT_EQ(Drain(C), want);

  Feed(C, stream.substr(0, a.size() + 1));  // a packet cut after its first length byte
  Feed(C, stream.substr(a.size() + 1));
  EXPECT_EQ(Drain(C), want);
  EXPECT_TRUE(C.FPacketBuffer.empty());
  EXPECT_TRUE(C.FFrameBuffer.empty());
}

TEST_F(Splitter, AFrameAcrossPacketsWaitsForItsRest) {
  const std::string frame = ServerShortFrame(50, "0123456789");
  Feed(C, ServerPacket(frame.substr(0, 6)));
  EXPECT_TRUE(Drain(C).empty());
  // In the normal state each packet is scrambled on its own, so the waiting part is already plain,
  // unlike the start of a first frame.
  EXPECT_EQ(C.FFrameBuffer, frame.substr(0, 6));
  Feed(C, ServerPacket(frame.substr(6)));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{50, "0123456789"}}));
  EXPECT_TRUE(C.FFrameBuffer.empty());
}

TEST_F(Splitter, GarbageIsDroppedAtAResyncByte) {
  for (const char* garbage : {"01 02 44 05", "B3 00 00 00 00", "10 20"}) {
    Feed(C, ServerPacket(Hex(garbage)));
    // Two bytes cannot be judged yet. They are removed by hand here, or they would stand in front
    // of the next frame.
    if (Hex(garbage).size() < 4) {
      EXPECT_EQ(C.FFrameBuffer, Hex(garbage));  // too short to judge: kept
      C.FFrameBuffer.clear();
    } else {
      EXPECT_TRUE(C.FFrameBuffer.empty()) << garbage;
    }
    Feed(C, ServerPacket(ServerShortFrame(60, "ok")));
    EXPECT_EQ(Drain(C), (std::vector<Received>{{60, "ok"}})) << garbage;
  }
}

TEST_F(Splitter, GarbageWithoutResyncByteIsKeptThenDroppedWithTheError) {
  // 6000 bytes are still kept; the next packet brings the total to 11,000, which raises the error.
  Feed(C, ServerPacket(Repeat('\x01', 6000)));
  EXPECT_EQ(C.FFrameBuffer.size(), 6000u);
  try {
    Feed(C, ServerPacket(Repeat('\x02', 5000)));
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), GB("网路资料接收错误！！"));
  }
  EXPECT_TRUE(C.FFrameBuffer.empty());  // dropped, so the next frame is read again
  Feed(C, ServerPacket(ServerShortFrame(61, "")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{61, ""}}));
}

// The error surfaces only after the good messages are queued, so a caller that catches it still
// has messages to take.
TEST_F(Splitter, LargeDiscardsRaiseAfterQueueing) {
  // A frame followed by more than 10,000 bytes of filler is still taken.
  Feed(C, ServerPacket(ServerShortFrame(62, "z")) + ServerPacket(ServerShortFrame(63, "")));
  Drain(C);
  EXPECT_THROW(Feed(C, ServerPacket(ServerShortFrame(64, "y"), Repeat('\x01', 10001)) +
                           ServerPacket(ServerShortFrame(65, ""))),
               Exception);
  // The packet behind the failing one was cut within the same read.
  EXPECT_EQ(Drain(C), (std::vector<Received>{{64, "y"}, {65, ""}}));
  EXPECT_TRUE(C.FPacketBuffer.empty());
}

TEST_F(Splitter, MalformedLengthsAreDropped) {
  // The length must cover at least the header: 4 bytes for a short frame (marker, length, code)
  // and 5 for a long one. These give 3, 0, 4 and 0.
  for (const char* bad : {"8E 63 03 07 AA AA", "8E 63 00 07", "FB 93 04 00 07 AA", "FB 93 00 00 01"}) {
    Feed(C, ServerPacket(Hex(bad)));
    EXPECT_TRUE(Drain(C).empty()) << bad;
    EXPECT_TRUE(C.FFrameBuffer.empty()) << bad;
  }
  Feed(C, ServerPacket(Hex("FB 93 05 00 07")));  // long frame of length 5: empty body
  EXPECT_EQ(Drain(C), (std::vector<Received>{{7, ""}}));
}

TEST_F(Splitter, Message153OfKind4Reseeds) {
  Feed(C, ServerPacket(ServerShortFrame(153, Hex("04 57 04 00 00"))));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{153, Hex("04 57 04 00 00")}}));
  EXPECT_EQ(C.FMarkerRow, 1);
  EXPECT_EQ(C.FMarkerColumn, 1);

  // Too short to carry a seed, or of another kind: queued, no reseed.
  Feed(C, ServerPacket(ServerShortFrame(153, Hex("04 00 00 00"))));
  // Were these two bodies taken as seeds, the place would move to row 0 or row 2, so staying at 1,
  // 1 shows that they were ignored.
  Feed(C, ServerPacket(ServerShortFrame(153, Hex("05 02 00 00 00"))));
  EXPECT_EQ(Drain(C).size(), 2u);
  EXPECT_EQ(C.FMarkerRow, 1);
  EXPECT_EQ(C.FMarkerColumn, 1);
}

// --- The first frame of a connection -----------------------------------------

class FirstFrame : public ::testing::Test {
protected:
  // Left as constructed, still waiting for the first frame.
  Twb_Commute C;
};

TEST_F(FirstFrame, LongFirstFrameDecodesItsSeedAndKeepsTheGlobalSeed) {
  struct Case {
    uint16_t Seed;
    int32_t Code;
  } cases[] = {{254, 1}, {496, 30}};
  for (const Case& k : cases) {
    Twb_Commute c;
    // Decoding works with a seed of its own, so the global one is set to a value unlike either
    // frame's seed to show whether it is put back.
    RandSeed = 12345;
    Feed(c, ServerPacket(ServerFirstLongFrame(k.Seed, "body")));
    EXPECT_EQ(RandSeed, 12345u);
    EXPECT_EQ(Drain(c), (std::vector<Received>{{k.Code, "body"}}));
    EXPECT_FALSE(c.FFirstFrame);
  }
}

TEST_F(FirstFrame, SixByteRefusalAndSomeCodesKeepTheState) {
  // What ends the first-frame state is narrower than receiving a message: code 1 with a leading
  // 00, and codes 5 and 146, leave it on, while code 1 with a leading 01 ends it. Each message is
  // queued either way.
  Feed(C, ServerPacket(ServerShortFrame(1, "\x02\x03")));  // 6 bytes: the usual path
  EXPECT_TRUE(C.FFirstFrame);
  Feed(C, ServerPacket(ServerShortFrame(1, Hex("00 09 09"))));  // refused login
  EXPECT_TRUE(C.FFirstFrame);
  Feed(C, ServerPacket(ServerShortFrame(5, "abc")));
  EXPECT_TRUE(C.FFirstFrame);
  Feed(C, ServerPacket(ServerShortFrame(146, "abc")));
  EXPECT_TRUE(C.FFirstFrame);
  Feed(C, ServerPacket(ServerShortFrame(1, Hex("01 09 09"))));  // accepted
  EXPECT_FALSE(C.FFirstFrame);
  EXPECT_EQ(Drain(C), (std::vector<Received>{{1, "\x02\x03"},
                                              {1, Hex("00 09 09")},
                                              {5, "abc"},
                                              {146, "abc"},
                                              {1, Hex("01 09 09")}}));
}

TEST_F(FirstFrame, PacketsBehindTheFirstFrameAreCutInTheSameRead) {
  // The state is looked at again for each packet within one read: the refusal keeps it, the long
  // first frame ends it, and the last two packets are cut as normal frames.
  Feed(C, ServerPacket(ServerShortFrame(1, Hex("00 01 02"))) +
              ServerPacket(ServerFirstLongFrame(254, "xyz")) +
              ServerPacket(ServerShortFrame(70, "n")) + ServerPacket(ServerLongFrame(71, "m")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{
                          {1, Hex("00 01 02")}, {1, "xyz"}, {70, "n"}, {71, "m"}}));
  EXPECT_FALSE(C.FFirstFrame);
}

// Code 9 ends the first-frame state, so feeding identical bytes a second time goes through the
// normal splitter.
TEST_F(FirstFrame, RestOfTheFirstPacketIsSplitAsAFrame) {
  // The content is scrambled as one piece; since scrambling only looks
  // ahead, the rest after the first frame unscrambles on its own.
  Feed(C, ServerPacket(ServerShortFrame(9, "first") + ServerShortFrame(72, "rest")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{9, "first"}, {72, "rest"}}));
  // In the normal state the same packet's rest is filler.
  Feed(C, ServerPacket(ServerShortFrame(9, "first") + ServerShortFrame(72, "rest")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{9, "first"}}));
}

TEST_F(FirstFrame, AShortStartOfTheFirstFrameWaitsRaw) {
  // Fewer than 7 bytes wait unscrambled and are joined with the next packet.
  std::string frame = ServerShortFrame(9, "0123456789");
  Twb_Commute::Scramble(frame);
  // Writes the length prefix by hand, because ServerPacket would scramble each part separately.
  // Here the frame is scrambled once as a whole and then cut.
  auto packet = [](const std::string& part) {
    return std::string{static_cast<char>(part.size()), 0} + part;
  };
  Feed(C, packet(frame.substr(0, 3)));
  // The waiting bytes stay scrambled: the inverse starts from the last two bytes of the content,
  // which have not arrived yet.
  EXPECT_EQ(C.FFrameBuffer, frame.substr(0, 3));
  EXPECT_TRUE(C.FFirstFrame);
  Feed(C, packet(frame.substr(3)));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{9, "0123456789"}}));
  EXPECT_FALSE(C.FFirstFrame);
}

TEST_F(FirstFrame, NeitherMarkerIsAnErrorThatLosesThePacket) {
  try {
    // Eight bytes are enough to judge, so this raises at once instead of waiting.
    Feed(C, ServerPacket(Hex("01 02 03 04 05 06 07 08")));
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "message receive error !");
  }
  EXPECT_TRUE(C.FFirstFrame);
  EXPECT_TRUE(C.FFrameBuffer.empty());
  Feed(C, ServerPacket(ServerShortFrame(3, "abc")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{3, "abc"}}));
}

TEST_F(FirstFrame, AShortGarbagePacketDoesNotSpoilTheFramesBehindIt) {
  // A garbage packet too short to judge waits; the next packet fails joined
  // to it, so the waiting bytes go and the packet is taken on its own.
  Feed(C, ServerPacket(Hex("01 02 03")) + ServerPacket(ServerShortFrame(9, "first")));
  EXPECT_EQ(Drain(C), (std::vector<Received>{{9, "first"}}));
  EXPECT_FALSE(C.FFirstFrame);
  EXPECT_TRUE(C.FFrameBuffer.empty());

  // Garbage behind garbage: the error, with nothing left waiting, and the
  // first frame after it is still taken.
  Twb_Commute c;
  Feed(c, ServerPacket(Hex("01 02 03")));
  EXPECT_EQ(c.FFrameBuffer.size(), 3u);
  // Fails twice before raising: joined to the three waiting bytes, and then on its own.
  EXPECT_THROW(Feed(c, ServerPacket(Hex("11 12 13 14 15 16 17 18"))), Exception);
  EXPECT_TRUE(c.FFrameBuffer.empty());
  EXPECT_TRUE(c.FFirstFrame);
  Feed(c, ServerPacket(ServerFirstLongFrame(254, "xyz")));
  EXPECT_EQ(Drain(c), (std::vector<Received>{{1, "xyz"}}));
}

TEST_F(FirstFrame, MalformedFirstFramesAreDropped) {
  Feed(C, ServerPacket(Hex("8E 63 02 07 00 00 00")));
  // The marker matches, so a bad length is dropped without an error. Length 5 is valid for a long
  // frame in the normal state but not for a first one.
  Feed(C, ServerPacket(Hex("FB 93 05 00 FE 00 00")));
  EXPECT_TRUE(Drain(C).empty());
  EXPECT_TRUE(C.FFrameBuffer.empty());
  EXPECT_TRUE(C.FFirstFrame);
}

TEST(ServerMove, ResetRestoresTheFirstFrameState) {
  Twb_Commute c;
  c.FFirstFrame = false;
  c.FConnected = true;
  c.FMatchEntered = true;
  // Leftover bytes belong to the old connection; if kept, they would be joined to the new stream
  // and break its framing. Whole requests still queued are not tied to it and survive.
  c.FOutBuffer = "out";
  c.FPacketBuffer = "p";
  c.FFrameBuffer = "f";
  c.FThrottledQueue.push_back("\x01");
  c.FMarkerRow = 4;
  c.ResetForServerMove();
  EXPECT_TRUE(c.FFirstFrame);
  EXPECT_FALSE(c.FConnected);
  EXPECT_FALSE(c.FMatchEntered);
  EXPECT_TRUE(c.FOutBuffer.empty() && c.FPacketBuffer.empty() && c.FFrameBuffer.empty());
  EXPECT_EQ(c.FThrottledQueue.size(), 1u);  // the queues wait for the new connection
  EXPECT_EQ(c.FMarkerRow, 4);               // the place stays until the next login reply
}
