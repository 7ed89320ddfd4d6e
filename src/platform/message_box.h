#pragma once
// The desktop's modal message box with an OK button. Texts come in the code
// page the desktop expects of the client (AnsiCodePage of code_page.h) and are
// shown as UTF-8.
#include <string>
#include <vector>

void ShowMessage(const std::string& text);

// Runs Body while the signals that ask the program to end (SIGTERM, SIGINT)
// take their default action, then puts their handlers back. The desktop's
// box holds the thread until its OK, so the program's own loop, which turns
// those signals into its quit event, could not see them meanwhile.
void WithDefaultTerminationSignals(void (*Body)(const char*), const char* Argument);

// Runs without a desktop (the headless application) show their message boxes
// as lines on standard error instead.
void SetMessageBoxesToConsole(bool console);

// While one exists, ShowMessage records its texts here instead of showing a
// box; tests use it.
class ScopedMessageRecorder {
public:
  ScopedMessageRecorder();
  ~ScopedMessageRecorder();
  ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
  ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;

  std::vector<std::string> Texts;      // as passed in
  std::vector<std::string> Utf8Texts;  // as they would be shown

private:
  ScopedMessageRecorder* FPrevious;
};
