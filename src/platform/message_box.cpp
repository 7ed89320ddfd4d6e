/*
 * Sends a message to the active recorder, to standard error or to a blocking SDL box. ShowMessage
 * tests for them in that order, so a recorder wins even when console output is on.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <csignal>
#include <cstdio>

#include "platform/code_page.h"

namespace {
ScopedMessageRecorder* ActiveRecorder = nullptr;
bool ToConsole = false;
}  // namespace

void SetMessageBoxesToConsole(bool console) { ToConsole = console; }

void WithDefaultTerminationSignals(void (*Body)(const char*), const char* Argument) {
  constexpr int Signals[] = {SIGTERM, SIGINT};
  struct sigaction saved[2];
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  // Each old action is saved as the default replaces it, and the loop after Body puts the same
  // slots back.
  for (int i = 0; i < 2; ++i) sigaction(Signals[i], &standard, &saved[i]);
  Body(Argument);
  for (int i = 0; i < 2; ++i) sigaction(Signals[i], &saved[i], nullptr);
}

namespace {
void ShowDesktopBox(const char* Utf8) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "hoxclient", Utf8, nullptr) != 0)
    std::fprintf(stderr, "%s\n", Utf8);  // no desktop to show it on
}
}  // namespace

// Recorders nest as a linked stack: the newest takes the messages and its destructor reinstates
// the previous one, so they must be destroyed in reverse order of creation.
ScopedMessageRecorder::ScopedMessageRecorder() : FPrevious(ActiveRecorder) {
  ActiveRecorder = this;
}

ScopedMessageRecorder::~ScopedMessageRecorder() { ActiveRecorder = FPrevious; }

void ShowMessage(const std::string& text) {
  const std::string utf8 = CodePage::Convert(text, AnsiCodePage(), CodePage::Utf8);
  if (ActiveRecorder) {
    ActiveRecorder->Texts.push_back(text);
    ActiveRecorder->Utf8Texts.push_back(utf8);
    return;
  }
  if (ToConsole) {
    std::fprintf(stderr, "%s\n", utf8.c_str());
    return;
  }
  WithDefaultTerminationSignals(&ShowDesktopBox, utf8.c_str());
}
