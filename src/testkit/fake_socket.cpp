/*
 * Plays back scripted send results while recording the bytes taken, and can take over another
 * socket's handlers.
 */
#include "testkit/fake_socket.h"

#include <algorithm>

int FakeSocket::Send(const char* Data, int Length) {
  ++FSends;
  int take = Length;
  if (!FScript.empty()) {
    take = FScript.front();
    FScript.pop_front();
  }
  // A scripted failure uses up its script entry and counts in FSends, but records no bytes.
  if (take < 0) return -1;
  take = std::min(take, Length);
  FSent.append(Data, static_cast<size_t>(take));
  return take;
}

void FakeSocket::TakeEventsFrom(ClientSocket& Socket) {
  OnConnect = std::move(Socket.OnConnect);
  OnDisconnect = std::move(Socket.OnDisconnect);
  OnError = std::move(Socket.OnError);
  OnRead = std::move(Socket.OnRead);
  ReadPaused = std::move(Socket.ReadPaused);
}
