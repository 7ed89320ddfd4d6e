/*
 * Runs non-blocking TCP connections from the main loop. Open, Close and Send call no handler
 * themselves; they change the state or queue an event, and PollClientSockets later lets each
 * socket deliver its queue, settle a pending connect and read. Because a handler may free the very
 * socket it was called for, every socket is registered under a serial number that is not reused,
 * and that number is looked up after a handler returns, before the object is touched again. The
 * registry and the serial counter have no lock, so all sockets belong to one thread.
 */
#include "platform/client_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/frame_changes.h"

namespace {
// Live sockets by serial number, so that a handler that frees a socket (or
// frees one and makes another) never leaves the poll holding a stale pointer.
struct Entry {
  uint64_t Serial;
  ClientSocket* Socket;
};
// Never destroyed: a socket held by a global (the game's connection) is
// destroyed at exit after function-local statics made later than it.
std::vector<Entry>& Registry() {
  static std::vector<Entry>* registry = new std::vector<Entry>;
  return *registry;
}
uint64_t g_nextSerial = 1;

// Answers nullptr once the socket is gone. An address alone would not do as the key, since a new
// socket can be created where a freed one lay.
ClientSocket* FindLive(uint64_t serial) {
  for (const Entry& e : Registry())
    if (e.Serial == serial) return e.Socket;
  return nullptr;
}

// Received bytes handed over in one poll at most; the rest waits for the next.
constexpr size_t kMaxReadPerPoll = 4u << 20;

// Separates errors that end the connection, after which Poll closes the socket, from other receive
// errors, which are reported while it stays open.
bool IsConnectionLost(int error) {
  return error == ECONNRESET || error == ECONNABORTED || error == ETIMEDOUT ||
         error == EPIPE || error == ENOTCONN || error == EHOSTUNREACH || error == ENETUNREACH;
}
}  // namespace

ClientSocket::ClientSocket() : FSerial(g_nextSerial++) {
  Registry().push_back({FSerial, this});
}

ClientSocket::~ClientSocket() {
  CloseHandle();
  auto& r = Registry();
  // From here on FindLive no longer finds the socket, which is how a running Poll learns that it
  // was freed.
  r.erase(std::remove_if(r.begin(), r.end(), [this](const Entry& e) { return e.Socket == this; }),
          r.end());
}

void ClientSocket::CloseHandle() {
  if (FHandle >= 0) ::close(FHandle);
  // Reset so that a second call cannot close a descriptor number the system has since given to
  // something else.
  FHandle = -1;
  FState = State::Closed;
}

void ClientSocket::Queue(bool IsError, SocketErrorEvent Event, int Code) {
  FPending.push_back({IsError, Event, Code});
}

void ClientSocket::Open() {
  if (Active()) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // inet_pton takes dotted numbers only, so a host name fails here and is reported as EINVAL at
  // the next poll.
  if (Port <= 0 || Port > 65535 || ::inet_pton(AF_INET, Address.c_str(), &addr.sin_addr) != 1) {
    Queue(true, SocketErrorEvent::Connect, EINVAL);
    return;
  }
  addr.sin_port = htons(static_cast<uint16_t>(Port));
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    Queue(true, SocketErrorEvent::Connect, errno);
    return;
  }
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  // EINPROGRESS is the usual answer. A connect that succeeds at once also goes through Connecting,
  // so OnConnect always comes from Poll.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 &&
      errno != EINPROGRESS) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    Queue(true, SocketErrorEvent::Connect, error);
    return;
  }
  FHandle = fd;
  FState = State::Connecting;
}

void ClientSocket::Close() {
  // Closing twice must not queue a second Disconnect.
  if (!Active()) return;
  CloseHandle();
  Queue(false, SocketErrorEvent::General, 0);
}

int ClientSocket::Send(const char* Data, int Length) {
  if (FState != State::Connected || Length < 0) return -1;
  if (Length == 0) return 0;
  for (;;) {
    // Without MSG_NOSIGNAL, sending to a connection the peer has closed would raise SIGPIPE, which
    // ends the process by default.
    const ssize_t n = ::send(FHandle, Data, static_cast<size_t>(Length), MSG_NOSIGNAL);
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) Queue(true, SocketErrorEvent::Send, errno);
    return -1;
  }
}

int ClientSocket::SendText(const std::string& Text) {
  // Capped so that the cast to int cannot turn negative; the caller sees from the answer that
  // fewer bytes were taken.
  const size_t length = std::min<size_t>(Text.size(), 0x7FFFFFFF);
  return Send(Text.data(), static_cast<int>(length));
}

// Runs a handler; false when the socket was freed by it.
bool ClientSocket::Fire(const NotifyEvent& Handler) {
  const uint64_t serial = FSerial;
  // What the connection brings or loses may change the frame.
  MarkFrameChanged();
  if (Handler) {
    try {
      Handler(*this);
    } catch (const std::exception&) {
    }
  }
  // The object may be gone by now, so only the saved serial and the pointer's value are used, no
  // member.
  return FindLive(serial) == this;
}

bool ClientSocket::FireError(SocketErrorEvent Event, int Code) {
  const uint64_t serial = FSerial;
  MarkFrameChanged();
  if (OnError) {
    // The handler may change this copy; the change goes nowhere.
    int code = Code;
    try {
      OnError(*this, Event, code);
    } catch (const std::exception&) {
    }
  }
  return FindLive(serial) == this;
}

void ClientSocket::Poll() {
  // Events queued since the last poll, oldest first.
  std::vector<Pending> pending;
  // The swap lets handlers queue new events for the next poll without disturbing this loop, and
  // keeps the list alive if one of them frees the socket.
  pending.swap(FPending);
  for (const Pending& p : pending) {
    const bool alive = p.IsError ? FireError(p.Event, p.Code) : Fire(OnDisconnect);
    if (!alive) return;
  }

  if (FState == State::Connecting) {
    pollfd pfd{FHandle, POLLOUT, 0};
    if (::poll(&pfd, 1, 0) <= 0) return;  // still connecting
    int error = 0;
    socklen_t len = sizeof error;
    // Writable only means that the attempt is over; SO_ERROR tells whether it succeeded (0) or why
    // not.
    if (::getsockopt(FHandle, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    if (error != 0) {
      // Closed before the handler runs, so that the handler may call Open again.
      CloseHandle();
      FireError(SocketErrorEvent::Connect, error);
      return;
    }
    FState = State::Connected;
    if (!Fire(OnConnect)) return;
  }
  // A handler above may have closed the socket.
  if (FState != State::Connected) return;
  if (ReadPaused && ReadPaused()) return;

  std::string data;
  bool peerClosed = false;
  int failure = 0;
  char chunk[65536];
  while (data.size() < kMaxReadPerPoll) {
    const ssize_t n = ::recv(FHandle, chunk, sizeof chunk, 0);
    if (n > 0) {
      data.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      peerClosed = true;
    } else if (errno == EINTR) {
      continue;
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      failure = errno;
    }
    break;
  }
  // Data goes out before a close or failure met in the same pass, so the peer's last bytes are not
  // lost.
  if (!data.empty()) {
    const uint64_t serial = FSerial;
    MarkFrameChanged();
    if (OnRead) {
      try {
        OnRead(*this, data);
      } catch (const std::exception&) {
      }
    }
    // If the handler called Close, a Disconnect is already queued; going on would report the end
    // twice.
    if (FindLive(serial) != this || FState != State::Connected) return;
  }
  if (peerClosed) {
    CloseHandle();
    Fire(OnDisconnect);
  } else if (failure != 0) {
    if (IsConnectionLost(failure)) {
      CloseHandle();
      FireError(SocketErrorEvent::Disconnect, failure);
    } else {
      FireError(SocketErrorEvent::Receive, failure);
    }
  }
}

void PollClientSockets() {
  // Handlers may create or free sockets, which changes the registry, so the loop runs over a copy
  // of the serials. Freed sockets are skipped and new ones wait for the next call.
  std::vector<uint64_t> serials;
  serials.reserve(Registry().size());
  for (const Entry& e : Registry()) serials.push_back(e.Serial);
  for (uint64_t serial : serials)
    if (ClientSocket* s = FindLive(serial)) s->Poll();
}
