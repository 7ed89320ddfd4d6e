#pragma once
// A stand-in for the desktop's windows: while it lives, every window the
// client would show is recorded instead, and answered by pressing the button
// the test scripted.
#include <deque>
#include <string>
#include <vector>

#include "platform/native_windows.h"

class ScopedNativeWindowsRecorder : public NativeWindows {
public:
  ScopedNativeWindowsRecorder();
  ~ScopedNativeWindowsRecorder() override;
  ScopedNativeWindowsRecorder(const ScopedNativeWindowsRecorder&) = delete;
  ScopedNativeWindowsRecorder& operator=(const ScopedNativeWindowsRecorder&) = delete;

  // The next window shown is answered by its button with this caption (in the
  // desktop's code page). A window shown with no answer scripted, or whose
  // buttons lack the caption, fails the test and is answered by its first
  // button.
  void Answer(const std::string& ButtonCaption) { FAnswers.push_back(ButtonCaption); }

  std::vector<NativeTextWindow> Shown;

  size_t ShowModal(const NativeTextWindow& Window) override;

private:
  std::deque<std::string> FAnswers;
  NativeWindows* FPrevious;
};
