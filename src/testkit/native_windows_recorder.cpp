#include "testkit/native_windows_recorder.h"

#include <gtest/gtest.h>

ScopedNativeWindowsRecorder::ScopedNativeWindowsRecorder() : FPrevious(SetNativeWindows(this)) {}

ScopedNativeWindowsRecorder::~ScopedNativeWindowsRecorder() { SetNativeWindows(FPrevious); }

size_t ScopedNativeWindowsRecorder::ShowModal(const NativeTextWindow& Window) {
  Shown.push_back(Window);
  if (FAnswers.empty()) {
    ADD_FAILURE() << "a window was shown with no answer scripted: " << Window.Caption;
    return 0;
  }
  const std::string caption = FAnswers.front();
  FAnswers.pop_front();
  for (size_t i = 0; i < Window.Buttons.size(); ++i)
    if (Window.Buttons[i].Caption == caption) return i;
  ADD_FAILURE() << "the window " << Window.Caption << " has no button to answer with";
  return 0;
}
