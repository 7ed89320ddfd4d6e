#pragma once
// A non-blocking TCP client socket whose events are delivered by polling.
// The main loop calls PollClientSockets() once between ticks; there is no
// thread. Events of one socket come in this order within a poll: those
// queued since the last poll (a local close, a failed send), then the
// outcome of a pending connect, then the data received, then the end of the
// connection.
//
//  - Connect: the connection is open.
//  - Disconnect: the peer closed the connection, or Close() ended an active
//    socket (delivered at the next poll).
//  - Error: a failed connect (never followed by a Disconnect), a failed send,
//    a failed receive, a connection broken by an error (Disconnect kind; the
//    socket is closed and no Disconnect event follows) or anything else.
//  - Read: the bytes received since the last poll, in one piece.
//
// An exception thrown by an event handler ends that event only; it is
// dropped, as the application drops errors escaping its event handlers.
// Open, Close, Send and the state queries are virtual so that tests can put
// a scripted socket in the place of a real one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class SocketErrorEvent { General, Send, Receive, Connect, Disconnect };

class ClientSocket {
public:
  using NotifyEvent = std::function<void(ClientSocket& Socket)>;
  using ErrorEvent =
      std::function<void(ClientSocket& Socket, SocketErrorEvent Event, int& ErrorCode)>;
  using ReadEvent = std::function<void(ClientSocket& Socket, const std::string& Data)>;

  ClientSocket();
  // Closes the connection without any further event.
  virtual ~ClientSocket();
  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  // Where Open() connects to: a dotted IPv4 address (no name look-up) and a port.
  std::string Address;
  int Port = 0;

  // Starts connecting to Address:Port. Nothing happens while already active.
  // The outcome arrives as a Connect or an Error (Connect) event.
  virtual void Open();
  // Ends the connection; an active socket reports a Disconnect at the next poll.
  virtual void Close();
  // True from Open() until the connection ended.
  virtual bool Active() const { return FState != State::Closed; }
  // True while the connection is open.
  virtual bool Connected() const { return FState == State::Connected; }

  // Offers bytes to the connection. Answers how many it took (possibly fewer
  // than offered) or -1 when it took none: not connected, the socket would
  // block, or the send failed (then an Error (Send) follows at the next poll).
  virtual int Send(const char* Data, int Length);
  int SendText(const std::string& Text);

  NotifyEvent OnConnect;
  NotifyEvent OnDisconnect;
  ErrorEvent OnError;
  ReadEvent OnRead;
  // Asked before each read: while it answers true the socket takes nothing
  // in, and the bytes wait in the system's buffers, which holds the sender
  // back. Unassigned, the socket always reads.
  std::function<bool()> ReadPaused;

private:
  friend void PollClientSockets();
  enum class State { Closed, Connecting, Connected };
  struct Pending {
    bool IsError;
    SocketErrorEvent Event;
    int Code;
  };
  void Poll();
  void CloseHandle();
  void Queue(bool IsError, SocketErrorEvent Event, int Code);
  bool FireError(SocketErrorEvent Event, int Code);
  bool Fire(const NotifyEvent& Handler);

  int FHandle = -1;
  State FState = State::Closed;
  uint64_t FSerial;
  std::vector<Pending> FPending;  // events queued for the next poll
};

// Delivers the events of every live socket. Called once per main-loop turn.
void PollClientSockets();
