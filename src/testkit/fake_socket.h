#pragma once
// A scripted client socket for tests of code that sends: it never touches
// the network, records every byte it takes and answers each send from a
// script of results (take all, take a prefix, or -1).
#include <deque>
#include <string>

#include "platform/client_socket.h"

class FakeSocket : public ClientSocket {
public:
  void Open() override { FOpened = true; }
  void Close() override { FOpened = FLinked = false; ++FCloses; }
  bool Active() const override { return FOpened; }
  bool Connected() const override { return FLinked; }
  // Answers the next scripted result (a negative one is -1, a larger one is
  // cut to the length offered); takes everything when the script is empty.
  int Send(const char* Data, int Length) override;

  // Moves the event handlers of Socket onto this one.
  void TakeEventsFrom(ClientSocket& Socket);

  std::deque<int> FScript;  // results of the coming sends
  std::string FSent;        // every byte taken so far
  int FSends = 0;           // number of sends offered
  int FCloses = 0;
  bool FOpened = false;
  bool FLinked = false;     // what Connected() answers
};
