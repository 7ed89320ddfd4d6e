/*
 * Tests the client socket against real loopback connections. A listener on a port picked by the
 * system plays the server, a recorder counts the socket's events, and a polling helper drives the
 * socket, which makes no progress on its own. Each test connects, acts on one end and polls until
 * the expected event shows up or two seconds have passed. Both ends live in one thread, so the
 * blocking calls on the peer's side are made only once there is something for them to take.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "platform/client_socket.h"

namespace {

// A listening socket on the loopback address for the socket tests.
class Listener {
public:
  Listener() {
    FFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    // The port stays 0, which asks the system for any free one; getsockname then tells which it
    // was.
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(FFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(FFd, 4);
    socklen_t len = sizeof a;
    ::getsockname(FFd, reinterpret_cast<sockaddr*>(&a), &len);
    FPort = ntohs(a.sin_port);
  }
  ~Listener() {
    if (FFd >= 0) ::close(FFd);
  }
  // Blocks until a connection is waiting, so the tests call it after the client has connected.
  int Accept() { return ::accept(FFd, nullptr, nullptr); }
  // A port nobody listens on any more.
  int CloseAndKeepPort() {
    ::close(FFd);
    // Keeps the destructor from closing the descriptor a second time.
    FFd = -1;
    return FPort;
  }
  int FFd;
  int FPort;
};

// Polls until the condition holds or two seconds passed.
bool PollUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < end) {
    // Polled before the condition is tested, so the condition always sees the outcome of at least
    // one poll.
    PollClientSockets();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The handlers hold this object's address: it must not be copied or moved in their place, and the
// socket must not be polled after it is gone.
struct Events {
  explicit Events(ClientSocket& s) {
    s.OnConnect = [this](ClientSocket&) { ++Connects; };
    s.OnDisconnect = [this](ClientSocket&) { ++Disconnects; };
    s.OnError = [this](ClientSocket&, SocketErrorEvent e, int& code) {
      ++Errors;
      Last = e;
      code = 0;
    };
    s.OnRead = [this](ClientSocket&, const std::string& d) { Data += d; };
  }
  int Connects = 0, Disconnects = 0, Errors = 0;
  SocketErrorEvent Last = SocketErrorEvent::General;
  std::string Data;
};

// Opens the socket towards the listener and polls until it is connected.
bool OpenTo(ClientSocket& s, const Listener& l, const Events& ev) {
  s.Address = "127.0.0.1";
  s.Port = l.FPort;
  s.Open();
  return PollUntil([&] { return ev.Connects == 1; });
}

// Loops because TCP may deliver the bytes in several pieces. It stops early when the peer closes
// or an error occurs, so the answer can be shorter than wanted.
std::string ReadSome(int fd, size_t want) {
  std::string got;
  char buf[256];
  while (got.size() < want) {
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

}  // namespace

TEST(ClientSocket, ConnectExchangeAndPeerClose) {
  Listener l;
  ClientSocket s;
  Events ev(s);
  s.Address = "127.0.0.1";
  s.Port = l.FPort;
  s.Open();
  EXPECT_TRUE(s.Active());
  EXPECT_FALSE(s.Connected());
  // Refused because the connect is still pending. This queues no error, as the count of 0 at the
  // end confirms.
  EXPECT_EQ(s.SendText("early"), -1);
  ASSERT_TRUE(PollUntil([&] { return ev.Connects == 1; }));
  EXPECT_TRUE(s.Connected());
  // The system completes the connection from the listen queue, so the client could connect before
  // this call.
  const int peer = l.Accept();

  ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
  ASSERT_TRUE(PollUntil([&] { return ev.Data == "hello"; }));
  EXPECT_EQ(s.SendText("ping"), 4);
  EXPECT_EQ(ReadSome(peer, 4), "ping");

  ::close(peer);
  ASSERT_TRUE(PollUntil([&] { return ev.Disconnects == 1; }));
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(ev.Errors, 0);
}

TEST(ClientSocket, LocalCloseReportsADisconnectAtTheNextPoll) {
  Listener l;
  ClientSocket s;
  Events ev(s);
  ASSERT_TRUE(OpenTo(s, l, ev));
  s.Close();
  EXPECT_FALSE(s.Active());
  EXPECT_EQ(ev.Disconnects, 0);
  PollClientSockets();
  EXPECT_EQ(ev.Disconnects, 1);
  // Polled again to show that the queued event is delivered once.
  PollClientSockets();
  EXPECT_EQ(ev.Disconnects, 1);
}

TEST(ClientSocket, FailedConnectIsAnErrorNeverADisconnect) {
  int port;
  {
    Listener l;
    port = l.CloseAndKeepPort();
  }
  // Three ways to fail: the first address is refused by the closed port, while the name and the
  // out-of-range number are rejected inside Open. All must reach the handler as the same kind of
  // event.
  for (const char* address : {"127.0.0.1", "localhost", "300.1.1.1"}) {
    ClientSocket s;
    Events ev(s);
    s.Address = address;
    s.Port = port;
    s.Open();
    ASSERT_TRUE(PollUntil([&] { return ev.Errors == 1; })) << address;
    EXPECT_EQ(ev.Last, SocketErrorEvent::Connect);
    // One more poll, in which a wrongly queued Disconnect would appear.
    PollClientSockets();
    EXPECT_EQ(ev.Disconnects, 0);
    EXPECT_EQ(ev.Connects, 0);
    EXPECT_FALSE(s.Active());
  }
}

TEST(ClientSocket, SendTakesAPrefixThenWouldBlock) {
  Listener l;
  ClientSocket s;
  Events ev(s);
  ASSERT_TRUE(OpenTo(s, l, ev));
  const int peer = l.Accept();
  const std::string block(1 << 20, 'x');
  int result = 0;
  bool partial = false;
  // Offers up to 256 blocks of 1 MiB. The buffers fill long before that: one call takes part of a
  // block, and a later one takes nothing and answers -1.
  for (int i = 0; i < 256 && result >= 0; ++i) {
    result = s.SendText(block);
    partial = partial || (result >= 0 && result < static_cast<int>(block.size()));
  }
  EXPECT_EQ(result, -1);  // the peer reads nothing: the socket would block
  EXPECT_TRUE(partial);
  // Would deliver an error if the refused send had queued one.
  PollClientSockets();
  EXPECT_EQ(ev.Errors, 0);  // would-block is no error
  EXPECT_TRUE(s.Connected());
  ::close(peer);
}

TEST(ClientSocket, AHandlerMayFreeItsSocket) {
  Listener l;
  auto s = std::make_unique<ClientSocket>();
  s->Address = "127.0.0.1";
  s->Port = l.FPort;
  bool connected = false;
  s->OnConnect = [&](ClientSocket&) { connected = true; };
  // Destroys the socket, and with it this handler, in the middle of its own poll.
  s->OnRead = [&](ClientSocket&, const std::string&) { s.reset(); };
  s->Open();
  ASSERT_TRUE(PollUntil([&] { return connected; }));
  const int peer = l.Accept();
  ASSERT_EQ(::send(peer, "x", 1, 0), 1);
  ASSERT_TRUE(PollUntil([&] { return !s; }));
  // A stale registry entry would be used here.
  PollClientSockets();
  ::close(peer);
}

TEST(ClientSocket, APausedSocketReadsNothingUntilItGoesOn) {
  Listener l;
  ClientSocket s;
  Events ev(s);
  bool paused = true;
  s.ReadPaused = [&] { return paused; };
  // The pause holds back reading only, so the connect still completes.
  ASSERT_TRUE(OpenTo(s, l, ev));
  const int peer = l.Accept();
  ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
  // Waits the full two seconds, as the condition must not come true.
  EXPECT_FALSE(PollUntil([&] { return !ev.Data.empty(); }));
  paused = false;
  // The bytes sent during the pause were kept in the system's buffer and arrive now.
  EXPECT_TRUE(PollUntil([&] { return ev.Data == "hello"; }));
  ::close(peer);
}
