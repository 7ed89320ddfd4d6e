/*
 * Runs a Python script as a child process and exchanges data with it through files in a temporary
 * folder: the scenario goes in as one file, the port comes back in a second, and whatever the
 * child prints lands in a third. The constructor blocks until the port file has text, the child
 * ends or the guard time is over. FPid is positive only while there is a child left to reap, and
 * both Wait and the destructor go by it.
 */
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
std::string ReadText(const std::string& path) {
  // A file that cannot be opened reads as empty text, which the port loop takes as "not there
  // yet".
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
}  // namespace

std::string GatewayScenario(const std::string& Name) {
  return ReadText(TestSourceDir() + "devtools/gateway/scenarios/" + Name + ".json");
}

GatewayProcess::GatewayProcess(const std::string& ScenarioJson, double TimeLimit)
    : FTimeLimit(TimeLimit) {
  const std::string scenario = FFolder.Native() + "/scenario.json";
  const std::string portFile = FFolder.Native() + "/port";
  const std::string output = FFolder.Native() + "/output.txt";
  // The temporary stream closes at the end of this statement, so the scenario is complete on disk
  // before the child starts.
  std::ofstream(scenario, std::ios::binary) << ScenarioJson;

  const std::string python = TestPython();
  const std::string script = TestSourceDir() + "devtools/gateway/gateway.py";
  const std::string limit = std::to_string(TimeLimit);
  const char* argv[] = {python.c_str(), script.c_str(), "--scenario", scenario.c_str(),
                        "--port-file", portFile.c_str(), "--time-limit", limit.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Has to follow the open: stderr then shares stdout's open file and its offset, so neither
  // stream overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const int rc = posix_spawn(&FPid, python.c_str(), &actions, nullptr,
                             const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    FPid = -1;
    return;
  }
  // A guard only: the interpreter may start slowly on a busy machine.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < end) {
    const std::string text = ReadText(portFile);
    if (!text.empty()) {
      FPort = std::stoi(text);
      return;
    }
    int status;
    if (waitpid(FPid, &status, WNOHANG) == FPid) {  // ended before listening
      FPid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

GatewayProcess::~GatewayProcess() {
  if (FPid > 0) {
    kill(FPid, SIGTERM);
    int status;
    waitpid(FPid, &status, 0);
  }
}

int GatewayProcess::Wait() {
  if (FPid <= 0) return -1;
  // The gateway gets its own limit plus five seconds, counted from this call: 305 seconds with the
  // default of 300.
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int64_t>(FTimeLimit * 1000) + 5000);
  int status = 0;
  while (waitpid(FPid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(FPid, SIGTERM);
      waitpid(FPid, &status, 0);
      FPid = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The child is reaped and its pid may be reused, so the destructor must not signal it. A second
  // Wait returns -1.
  FPid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GatewayProcess::Output() const { return ReadText(FFolder.Native() + "/output.txt"); }
