#pragma once
// Runs the local test gateway (devtools/gateway/gateway.py) on a scenario
// for an end-to-end test: starts it, tells its port, waits for its end and
// hands over its report.
#include <string>
#include <sys/types.h>

#include "testkit/temp_folder.h"

// The text of a scenario file of devtools/gateway/scenarios (Name without
// ".json"); empty when there is none.
std::string GatewayScenario(const std::string& Name);

class GatewayProcess {
public:
  // Starts the gateway on the scenario (JSON text) with a time limit in
  // seconds; waits until it listens. The time limit only guards against a
  // run that hangs: a busy machine may take many times the usual time.
  explicit GatewayProcess(const std::string& ScenarioJson, double TimeLimit = 300);
  // Stops a gateway that is still running.
  ~GatewayProcess();
  GatewayProcess(const GatewayProcess&) = delete;
  GatewayProcess& operator=(const GatewayProcess&) = delete;

  // The port on 127.0.0.1; 0 when the gateway did not start.
  int Port() const { return FPort; }
  // Waits for the gateway to end and answers its exit status (0: the
  // scenario ran without a mismatch); -1 when it had to be stopped.
  int Wait();
  // Everything the gateway reported.
  std::string Output() const;

private:
  TempFolder FFolder;
  pid_t FPid = -1;
  int FPort = 0;
  double FTimeLimit;
};
