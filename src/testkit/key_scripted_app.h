#pragma once
// The whole client against the local test gateway: a headless application
// driven by keys (each queued key goes in on its own shown frame) with a hang
// guard, and the play of a gateway scenario with it on real time.
#include <cstdint>
#include <deque>

#include "platform/app.h"

class KeyScriptedApp : public HeadlessApp {
public:
  bool HangGuard = false;

protected:
  // Enter, down and up.
  void QueueEnter();
  int32_t Frames() const;
  // Lets the next queued key in, at most one a shown frame.
  void ReleaseKey();
  // Far beyond what the slowest machine needs: only keeps a broken run from
  // hanging the suite.
  void GuardAgainstHang();
  // The login window the launcher filled: Enter twice, once it shows.
  void SubmitLoginOnce();
  // Closes the window, once.
  void CloseOnce();

private:
  std::deque<AppEvent> FKeys;
  int32_t FReleasedAt = 0;
  uint64_t FBegin = 0;
  bool FLoginSent = false, FClosing = false;
};

// Plays the gateway scenario Name with Player, logged in as hero02, on real
// time (the gateway runs in it); the gateway checks every request and ends
// with 0.
void PlayAgainstGateway(const char* Name, KeyScriptedApp& Player);
