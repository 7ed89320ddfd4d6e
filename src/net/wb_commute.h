#pragma once
// The client's one connection to the game server: the game socket and the
// match socket, the priority and throttled send queues with the pump that
// sends them under a rate budget, the output buffer, and the receive path
// that cuts the incoming stream into packets and frames and queues the
// (code, body) messages for the stage controller.
//
// Wire format. A request (code byte + body) becomes a frame: the session's
// marker, the whole frame's length (1 byte in the short form, 2 in the long
// form), the substituted code and the body. A packet is a 16-bit length and
// one scrambled frame. Server frames start 0x8E 0x63 (short) or 0xFB 0x93
// (long); the first frame of a connection follows its own rule.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/client_socket.h"

using TNetMessage = std::string;  // code byte followed by the body
using TNetFrame = std::string;    // marker, length, code, body
using TNetPacket = std::string;   // 16-bit length and one scrambled frame

// Asked once per pump: true sends the whole throttled queue at once, past the
// rate budget (the game installs it: while a battle runs or the own man is
// aboard a ship). While none is installed the budget always holds.
using TSendsUnlimited = bool (*)();
extern TSendsUnlimited SendsUnlimited;

class Twb_Commute {
public:
  Twb_Commute();
  ~Twb_Commute();
  Twb_Commute(const Twb_Commute&) = delete;
  Twb_Commute& operator=(const Twb_Commute&) = delete;

  // --- Connection and send queue ------------------------------------------

  // The socket that connect, send, flush and disconnect use.
  ClientSocket& ActiveSocket();
  // Sets the dotted address and port of the active socket and opens it; the
  // outcome arrives later as a connect or error event.
  void Connect(const std::string& Address, int Port);
  // Replace the connect, disconnect or error event of the active socket.
  void SetOnConnect(ClientSocket::NotifyEvent Handler);
  void SetOnDisconnect(ClientSocket::NotifyEvent Handler);
  void SetOnError(ClientSocket::ErrorEvent Handler);
  // Queues a request: first byte 2, 3 or 4 (chat) to the priority queue,
  // any other to the throttled queue, within the queue's bounds. An empty
  // request is a range error.
  void QueueMessage(const TNetMessage& Request);
  // Sends queued requests; once per tick, after the receive drain. The
  // answers that keep the connection alive (the keep-alive, the checksum
  // reply) leave the throttled queue ahead of the requests waiting there.
  void Pump();
  // Offers the output buffer to the active socket again; once per tick after Pump.
  void FlushOutput();
  // Sends what the socket takes of the output buffer (when connected), then
  // closes the active socket.
  void Disconnect();
  // Takes every queued request into the output buffer at once, past the
  // budget (chat first), and offers it to the socket: for a request that
  // must leave before the connection is closed.
  void SendQueuedNow();
  void FlushBeforeClose();
  // Prepares a login on the match server: not connected, buffers empty,
  // first-frame state again.
  void ResetForServerMove();
  // Takes the oldest received message; false when none is queued.
  bool TakeMessage(int32_t& Code, std::string& Body);

  // --- Frames and packets ---------------------------------------------------

  // Request to outgoing frame, in place. A frame over 65535 bytes is a range error.
  void BuildFrame(std::string& Request);
  // Frame to packet, in place: scrambled, with its 16-bit length in front.
  void SealPacket(std::string& Frame);
  static void Scramble(std::string& Bytes);
  static void Unscramble(std::string& Bytes);
  static void Scramble(uint8_t* Bytes, size_t Count);
  static void Unscramble(uint8_t* Bytes, size_t Count);
  // The session's marker of the short (1) or long (2) form.
  std::string_view PickMarker(int Form) const;
  // Chooses the session's marker place from four seed bytes (the login reply
  // passes them on; a message 153 of kind 4 carries new ones).
  void SetSessionSeed(const uint8_t Seed[4]);
  // The read event of both sockets. Errors it raises end the read event;
  // the connection stays open.
  void SocketRead(const char* Data, size_t Count);
  // Takes the frame at the start of the frame buffer into the receive queue.
  void SplitFrames();
  // Replaces the 2-byte code seed of a long first frame by the code byte.
  static void DecodeFirstLongHeader(std::string& Frame);

  // --- State ---------------------------------------------------------------

  std::unique_ptr<ClientSocket> FGameSocket;
  std::unique_ptr<ClientSocket> FMatchSocket;
  bool FUseMatchSocket = false;
  bool FConnected = false;
  bool FMovePending = false;
  bool FMatchEntered = false;
  // Set by the contest messages while a contest runs on the match server.
  bool FContestMode = false;
  // Requests waiting to go, oldest first. A server that makes the client
  // answer faster than the rate budget lets answers go would grow them
  // without end, so each keeps its newest MaxQueuedRequests requests within
  // MaxQueuedRequestBytes bytes, the oldest dropped: at about five throttled
  // requests a second that is minutes of sending, far beyond what the
  // player's own actions queue, and an answer that waited so long is stale.
  static constexpr size_t MaxQueuedRequests = 1000;
  static constexpr size_t MaxQueuedRequestBytes = size_t(1) << 20;
  std::deque<std::string> FPriorityQueue;
  std::deque<std::string> FThrottledQueue;
  static constexpr int32_t FCostLow = 180;  // ms of budget a throttled request of code 200 or less costs
  static constexpr int32_t FCostHigh = 60;  // ms of budget a throttled request of code 201 or more costs
  uint32_t FSendDebt = 0;
  uint32_t FLastSendTick = 0;
  // Packets the socket has not taken yet. A server that reads nothing would
  // let it grow without end: a packet that would take it past
  // MaxOutBufferBytes is dropped whole (the stream keeps whole packets).
  static constexpr size_t MaxOutBufferBytes = size_t(4) << 20;
  std::string FOutBuffer;
  std::string FPacketBuffer;
  std::string FFrameBuffer;
  bool FFirstFrame = true;
  // Received messages waiting for the stage's drain, oldest first. While
  // they hold MaxQueuedReceiveBytes body bytes or MaxQueuedMessages messages
  // the sockets read nothing more, so the connection itself holds the server
  // back: the stage drains the queue every tick and a read takes at most
  // 4 MB, so only a server sending faster than the client handles its
  // messages ever meets the bound, and no message is lost to it.
  static constexpr size_t MaxQueuedReceiveBytes = size_t(8) << 20;
  static constexpr size_t MaxQueuedMessages = 65536;
  std::deque<int32_t> FRecvCodes;
  std::deque<std::string> FRecvBodies;
  size_t FRecvBytes = 0;  // the body bytes the receive path queued and the drain has not taken
  // The sockets' read pause: the queue holds its bound.
  bool ReceiveQueueFull() const;
  int32_t FMarkerRow = 0;     // the session's marker place
  int32_t FMarkerColumn = 0;

private:
  void InstallDefaultEvents(ClientSocket& Socket);
  bool SendOut();
  // The pump's budget mode: every keep-alive and checksum reply waiting in
  // the throttled queue onto the output buffer at once, in their order and
  // uncharged (true when there was one); then the first other request when
  // the budget lets it go (true when it went).
  bool TakeLivenessAnswers();
  bool TakeBudgetedRequest();
  // Frames and seals a request onto the output buffer; false (and nothing
  // appended) for a request too long to frame or without room in the buffer.
  bool AppendPacket(std::string&& Request);
  bool Fits(const std::string& Request) const;
  void QueueReceived(uint8_t Code, const char* Body, size_t Count);
  // The splitter over one buffer; answers what becomes of it.
  enum class SplitOutcome { Keep, Drop, DropAndRaise };
  SplitOutcome SplitCore(const uint8_t* Data, size_t Count);
  void SplitBuffer(std::string& Buffer);
  void TakePacketContent(uint8_t* Content, size_t Count);
  void TakeFirstFramePacket(uint8_t* Content, size_t Count);
};

// The one connection, created and freed by the stage controller.
extern std::unique_ptr<Twb_Commute> Commute;
