// The connection object: sockets, send queues, the pump and its rate budget.
#include "net/wb_commute.h"

#include <algorithm>

#include "engine/wb_bounded.h"
#include "net/request_codes.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"

std::unique_ptr<Twb_Commute> Commute;

Twb_Commute::Twb_Commute()
    : FGameSocket(std::make_unique<ClientSocket>()),
      FMatchSocket(std::make_unique<ClientSocket>()) {
  InstallDefaultEvents(*FGameSocket);
  InstallDefaultEvents(*FMatchSocket);
}

// The sockets close without events when they are freed with the object.
Twb_Commute::~Twb_Commute() = default;

void Twb_Commute::InstallDefaultEvents(ClientSocket& Socket) {
  Socket.OnConnect = [this](ClientSocket&) { FConnected = true; };
  Socket.OnDisconnect = [this](ClientSocket&) { FConnected = false; };
  Socket.OnError = [](ClientSocket&, SocketErrorEvent, int& ErrorCode) { ErrorCode = 0; };
  Socket.OnRead = [this](ClientSocket&, const std::string& Data) {
    SocketRead(Data.data(), Data.size());
  };
  Socket.ReadPaused = [this] { return ReceiveQueueFull(); };
}

ClientSocket& Twb_Commute::ActiveSocket() {
  return FUseMatchSocket ? *FMatchSocket : *FGameSocket;
}

void Twb_Commute::Connect(const std::string& Address, int Port) {
  ClientSocket& socket = ActiveSocket();
  socket.Address = Address;
  socket.Port = Port;
  socket.Open();
}

void Twb_Commute::SetOnConnect(ClientSocket::NotifyEvent Handler) {
  ActiveSocket().OnConnect = std::move(Handler);
}

void Twb_Commute::SetOnDisconnect(ClientSocket::NotifyEvent Handler) {
  ActiveSocket().OnDisconnect = std::move(Handler);
}

void Twb_Commute::SetOnError(ClientSocket::ErrorEvent Handler) {
  ActiveSocket().OnError = std::move(Handler);
}

void Twb_Commute::QueueMessage(const TNetMessage& Request) {
  if (Request.empty()) throw ERangeError("empty request");
  const auto code = static_cast<uint8_t>(Request[0]);
  std::deque<std::string>& queue = code >= 2 && code <= 4 ? FPriorityQueue : FThrottledQueue;
  PushBounded(queue, Request, MaxQueuedRequests);
  size_t bytes = 0;
  for (const std::string& queued : queue) bytes += queued.size();
  while (bytes > MaxQueuedRequestBytes && queue.size() > 1) {
    bytes -= queue.front().size();
    queue.pop_front();
  }
}

bool Twb_Commute::TakeMessage(int32_t& Code, std::string& Body) {
  if (FRecvCodes.empty()) return false;
  Code = FRecvCodes.front();
  Body = std::move(FRecvBodies.front());
  FRecvCodes.pop_front();
  FRecvBodies.pop_front();
  // Messages queued past the receive path (tests, fuzzers) were not counted.
  FRecvBytes = FRecvCodes.empty() ? 0 : FRecvBytes - std::min(FRecvBytes, Body.size());
  return true;
}

bool Twb_Commute::ReceiveQueueFull() const {
  return FRecvBytes >= MaxQueuedReceiveBytes || FRecvCodes.size() >= MaxQueuedMessages;
}

bool Twb_Commute::AppendPacket(std::string&& Request) {
  if (!Fits(Request)) return false;  // too long for a frame: dropped
  BuildFrame(Request);
  SealPacket(Request);
  if (FOutBuffer.size() + Request.size() > MaxOutBufferBytes) return false;
  FOutBuffer += Request;
  return true;
}

// Hands the output buffer to the socket; false only when the socket took
// nothing (-1), which ends the pump for this tick.
bool Twb_Commute::SendOut() {
  if (FOutBuffer.empty() || !FConnected) return true;
  const int sent = ActiveSocket().SendText(FOutBuffer);
  if (sent < 0) return false;
  if (static_cast<size_t>(sent) < FOutBuffer.size())
    FOutBuffer.erase(0, static_cast<size_t>(sent));
  else
    FOutBuffer.clear();
  return true;
}

namespace {
// Send cost of a throttled request in milliseconds of budget.
int32_t CostOf(const std::string& Request, int32_t CostLow, int32_t CostHigh) {
  const auto code = static_cast<uint8_t>(Request[0]);
  if (code >= 201) return CostHigh;
  switch (code) {
    case 7: case 26: case 36: case 46: case 47: case 114:
      return 0;
    case 21:
      if (Request.size() >= 2 && static_cast<uint8_t>(Request[1]) == 55) return 0;
      break;
    default:
      break;
  }
  return CostLow;
}

// The keep-alive and the data-file checksum reply keep the connection alive:
// a server drops a client that stays silent, so they never wait for the
// budget behind throttled requests (hundreds of refusals the server's own
// messages made the client queue would hold them back for minutes).
bool KeepsConnectionAlive(const std::string& Request) {
  const auto code = static_cast<uint8_t>(Request[0]);
  return code == Request::KeepAlive.Code || code == Request::LoginReply74.Code;
}
}  // namespace

TSendsUnlimited SendsUnlimited = nullptr;

void Twb_Commute::Pump() {
  if (!FPriorityQueue.empty()) {
    std::string request = std::move(FPriorityQueue.front());
    FPriorityQueue.pop_front();
    AppendPacket(std::move(request));
    if (!SendOut()) return;
  }
  if (FThrottledQueue.empty()) return;

  if (SendsUnlimited && SendsUnlimited()) {
    while (!FThrottledQueue.empty()) {
      std::string request = std::move(FThrottledQueue.front());
      FThrottledQueue.pop_front();
      AppendPacket(std::move(request));
    }
    SendOut();
    return;
  }

  const bool answered = TakeLivenessAnswers();
  if (TakeBudgetedRequest() || answered) SendOut();
}

bool Twb_Commute::TakeLivenessAnswers() {
  bool taken = false;
  for (auto it = FThrottledQueue.begin(); it != FThrottledQueue.end();) {
    if (!KeepsConnectionAlive(*it)) {
      ++it;
      continue;
    }
    std::string request = std::move(*it);
    it = FThrottledQueue.erase(it);
    AppendPacket(std::move(request));
    taken = true;
  }
  return taken;
}

// The budget is a leaky bucket: the debt drains one unit per millisecond
// and a request may go while the debt it leaves exceeds the elapsed time
// by at most 1000 ms. At most one request goes per tick.
bool Twb_Commute::TakeBudgetedRequest() {
  while (!FThrottledQueue.empty()) {
    if (!Fits(FThrottledQueue.front())) {
      FThrottledQueue.pop_front();  // can never be framed: dropped, uncharged
      continue;
    }
    const int32_t cost = CostOf(FThrottledQueue.front(), FCostLow, FCostHigh);
    // Pacing the requests shows nothing.
    const uint32_t elapsed = TickClock.Peek() - FLastSendTick;
    if (static_cast<uint64_t>(elapsed) + 1000 <
        static_cast<uint64_t>(static_cast<uint32_t>(cost)) + FSendDebt)
      return false;
    FSendDebt = FSendDebt > elapsed ? FSendDebt - elapsed : 0;
    FLastSendTick = TickClock.Peek();
    FSendDebt += static_cast<uint32_t>(cost);
    std::string request = std::move(FThrottledQueue.front());
    FThrottledQueue.pop_front();
    AppendPacket(std::move(request));
    return true;
  }
  return false;
}

void Twb_Commute::FlushOutput() {
  if (FOutBuffer.empty()) return;
  const int sent = ActiveSocket().SendText(FOutBuffer);
  if (sent <= 0) return;
  if (static_cast<size_t>(sent) < FOutBuffer.size())
    FOutBuffer.erase(0, static_cast<size_t>(sent));
  else
    FOutBuffer.clear();
}

void Twb_Commute::FlushBeforeClose() {
  ClientSocket& socket = ActiveSocket();
  while (socket.Connected() && !FOutBuffer.empty()) {
    const int sent = socket.SendText(FOutBuffer);
    if (sent > 0 && static_cast<size_t>(sent) < FOutBuffer.size()) {
      FOutBuffer.erase(0, static_cast<size_t>(sent));
      continue;
    }
    // All taken, or the socket takes no more: what it would not take is dropped.
    FOutBuffer.clear();
  }
}

void Twb_Commute::SendQueuedNow() {
  for (std::deque<std::string>* queue : {&FPriorityQueue, &FThrottledQueue}) {
    while (!queue->empty()) {
      std::string request = std::move(queue->front());
      queue->pop_front();
      AppendPacket(std::move(request));
    }
  }
  SendOut();
}

void Twb_Commute::Disconnect() {
  if (FConnected) FlushBeforeClose();
  ActiveSocket().Close();
}

void Twb_Commute::ResetForServerMove() {
  FConnected = false;
  FOutBuffer.clear();
  FPacketBuffer.clear();
  FFrameBuffer.clear();
  FFirstFrame = true;
  FMatchEntered = false;
}
