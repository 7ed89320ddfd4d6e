#pragma once
// The stage controller end to end: the headless stage on the test clock
// against the local test gateway over a loopback socket, logged in as an
// account with a character. Scenarios go on from WorldEntryOn1201.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"

class GatewayProcess;
class ScopedWorkingFolder;

// The login as an account with a character and the world entry on Map at
// (X, Y), ke 101, up to the world entry's message (the own man in figure 1
// and look 1); the steps of a scenario follow it, the closing "]}" last.
std::string WorldEntrySentOnMap(uint16_t Map, uint16_t X, uint16_t Y);
// The same at (100, 100), a free spot, up to the world stage's first
// request.
std::string WorldEntryOn1201();

class WorldLoopback : public StageFixture {
protected:
  WorldLoopback();
  ~WorldLoopback() override;
  void SetUp() override;
  void TearDown() override;

  // Logs in through the gateway as an account with a character.
  void Login(GatewayProcess& Gateway);
  // The gateway listens, the login goes through it and the own man arrives
  // on Map; a failure says which and carries the gateway's output.
  ::testing::AssertionResult EnteredWorld(GatewayProcess& Gateway, uint16_t Map);
  // Runs the stage's ticks until Done. The test clock moves 20 ms a tick
  // only while a request waits to go out, so that waiting for the gateway
  // never runs the client's own 20-second time-outs; a run that does not get
  // there in minutes is stuck (false).
  // Guard is only a hang guard: a test moving hundreds of megabytes passes
  // a longer one, since a loaded machine may take minutes over it.
  bool RunUntil(const std::function<bool()>& Done, std::chrono::minutes Guard = std::chrono::minutes(3));
  // RunUntil with the main tick's match-server switch before each stage
  // tick, as the main form runs it: for scenarios that move the client to
  // the match server.
  bool RunMatchUntil(const std::function<bool()>& Done);
  // Nothing waits to go out.
  static bool Flushed();
  // On Map, arrived and flushed.
  static bool Arrived(uint16_t Map);
  // Moves the test clock on by Ms in one step and runs one tick.
  void Later(uint32_t Ms);
  // Closes the connection and waits for the gateway's exit code.
  int ClosedByTheClient(GatewayProcess& Gateway);

  TempFolder Logs;
  std::unique_ptr<ScopedWorkingFolder> Folder;

private:
  bool RunTicks(const std::function<bool()>& Done, std::chrono::minutes Guard, bool MatchSwitch);
};
