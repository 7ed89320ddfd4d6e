// The desktop's box leaves the termination signals to end the program while
// it waits, and gives the program's own handlers back afterwards.
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void CountingHandler(int) {}

// The disposition of SIGTERM and SIGINT as Body saw them.
void (*SeenTerm)(int) = nullptr;
void (*SeenInt)(int) = nullptr;
void RecordDispositions(const char*) {
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  SeenTerm = now.sa_handler;
  sigaction(SIGINT, nullptr, &now);
  SeenInt = now.sa_handler;
}

void AskToEnd(const char*) { raise(SIGTERM); }

void InstallCountingHandlers() {
  struct sigaction counting {};
  counting.sa_handler = &CountingHandler;
  sigemptyset(&counting.sa_mask);
  sigaction(SIGTERM, &counting, nullptr);
  sigaction(SIGINT, &counting, nullptr);
}

TEST(MessageBox, TerminationSignalsEndTheProgramWhileTheBoxWaits) {
  struct sigaction oldTerm {}, oldInt {};
  sigaction(SIGTERM, nullptr, &oldTerm);
  sigaction(SIGINT, nullptr, &oldInt);
  InstallCountingHandlers();
  WithDefaultTerminationSignals(&RecordDispositions, "");
  EXPECT_EQ(SeenTerm, SIG_DFL);
  EXPECT_EQ(SeenInt, SIG_DFL);
  // The program's own handlers are back once the box is answered.
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, &CountingHandler);
  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, &CountingHandler);
  sigaction(SIGTERM, &oldTerm, nullptr);
  sigaction(SIGINT, &oldInt, nullptr);

  // A termination request that comes while the box waits ends the program,
  // though the program's own handler would only have noted it.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    InstallCountingHandlers();
    WithDefaultTerminationSignals(&AskToEnd, "");
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
