/*
 * Runs the main loop and the scripted application without a window. Each turn of Run polls the
 * sockets, delivers input and serves the native windows, then either makes one timer call or waits
 * until the next is due. Handlers run inside Guarded, so an error in one does not end the loop.
 * HeadlessApp supplies the events and the wait from a script measured on CurrentClock, so a test
 * clock can drive the same loop.
 */
#include "platform/app.h"
#include "platform/native_windows.h"

#include <algorithm>

#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/frame_changes.h"
#include "platform/message_box.h"

namespace {

TextInputCaret& Caret() {
  static TextInputCaret caret;
  return caret;
}

}  // namespace

void SetTextInputCaret(int32_t X, int32_t Y, int32_t Height) { Caret() = {X, Y, Height}; }

TextInputCaret CurrentTextInputCaret() { return Caret(); }

// Defined here because app.h only declares Display, and destroying the unique_ptr needs the full
// type.
App::~App() = default;

Display* App::GetDisplay() const { return FInitialized ? FDisplay.get() : nullptr; }

void App::SetTimerEnabled(bool Enabled) {
  // Only a change from off to on restarts the interval; enabling a running timer does not delay
  // its next tick.
  if (Enabled && !FTimerEnabled) FLastTimer = CurrentClock().MonotonicMs();
  FTimerEnabled = Enabled;
}

void App::Activate() {
  if (FActive) return;
  FActive = true;
  MarkFrameChanged();
  if (Handlers.OnActivate) Handlers.OnActivate();
}

void App::Deactivate() {
  if (!FActive) return;
  FActive = false;
  MarkFrameChanged();
  if (Handlers.OnDeactivate) Handlers.OnDeactivate();
}

void App::Close() {
  // An assigned handler decides: the loop goes on unless it calls Terminate.
  if (Handlers.OnClose)
    Handlers.OnClose();
  else
    Terminate();
}

void App::Run() {
  // The main window comes up with the input focus, as a freshly started
  // program does.
  Guarded([this] { Activate(); });
  while (!FTerminated) {
    // Socket events arrive between ticks, like the window's own events.
    Guarded([] { PollClientSockets(); });
    Guarded([this] { PumpEvents(); });
    // The desktop windows beside the game's own (the assistant) answer
    // between ticks too.
    Guarded([] { PumpNativeWindows(); });
    // Tested before the timer, so with a limit of 3 no fourth tick runs. It asks again on every
    // turn until the application terminates.
    if (!FTerminated && CloseAfterTicks != 0 && FTickCount >= CloseAfterTicks)
      Guarded([this] { Close(); });
    if (FTerminated) break;
    const uint64_t now = CurrentClock().MonotonicMs();
    if (FTimerEnabled && now - FLastTimer >= TimerInterval) {
      // One call however late it is: the lag is not made up.
      FLastTimer = now;
      // Counted before the handler runs, so a tick counts even if its handler raises an error.
      ++FTickCount;
      if (Handlers.OnTimer) Guarded(Handlers.OnTimer);
      continue;
    }
    // With the last tick at 1000 and now 1013, 7 ms remain. The subtraction cannot wrap, since a
    // lag of 20 or more was handled above.
    const uint64_t due = FTimerEnabled ? FLastTimer + TimerInterval - now : TimerInterval;
    Wait(uint32_t(std::max<uint64_t>(1, due)));
  }
}

void App::Guarded(const std::function<void()>& Work) {
  try {
    Work();
  } catch (const std::exception&) {
    // An error that escapes an event handler is dropped without a dialog.
  }
}

// --- HeadlessApp ------------------------------------------------------------

HeadlessApp::HeadlessApp() { SetMessageBoxesToConsole(true); }

HeadlessApp::~HeadlessApp() { SetMessageBoxesToConsole(false); }

bool HeadlessApp::InitializeDisplay(std::string& Error) {
  if (FailDisplay) {
    Error = "no display";
    return false;
  }
  // Made once and kept through FinalizeDisplay, which only clears the flag.
  if (!FDisplay) FDisplay = std::make_unique<HeadlessDisplay>(800, 600, Rgb555);
  FInitialized = true;
  return true;
}

void HeadlessApp::FinalizeDisplay() { FInitialized = false; }

void HeadlessApp::Script(const AppEvent& Event) {
  // Keep the script sorted by time; events of the same time keep their order.
  auto at = std::upper_bound(FScript.begin() + FNext, FScript.end(), Event,
                             [](const AppEvent& a, const AppEvent& b) { return a.AtMs < b.AtMs; });
  // The search starts at FNext, so an event added during play never lands among those already
  // delivered.
  FScript.insert(at, Event);
}

void HeadlessApp::PumpEvents() {
  const uint64_t now = CurrentClock().MonotonicMs();
  if (!FStarted) {
    FStarted = true;
    // Script times count from the first pump.
    FStartMs = now;
  }
  while (FNext < FScript.size() && FScript[FNext].AtMs <= now - FStartMs && !Terminated()) {
    // Copied, and FNext advanced, before the handler runs: the handler may add to the script and
    // move its storage, and an event whose handler fails is not delivered twice.
    AppEvent e = FScript[FNext++];
    MarkFrameChanged();
    switch (e.What) {
      case AppEvent::KeyDown:
        if (Handlers.OnKeyDown) Handlers.OnKeyDown(e.Key, e.Shift);
        break;
      case AppEvent::KeyUp:
        if (Handlers.OnKeyUp) Handlers.OnKeyUp(e.Key, e.Shift);
        break;
      case AppEvent::Char:
        if (Handlers.OnChar) Handlers.OnChar(uint8_t(e.Key));
        break;
      case AppEvent::MouseDown:
        if (Handlers.OnMouseDown) Handlers.OnMouseDown(e.Button, e.Shift, e.X, e.Y);
        break;
      case AppEvent::MouseUp:
        if (Handlers.OnMouseUp) Handlers.OnMouseUp(e.Button, e.Shift, e.X, e.Y);
        break;
      case AppEvent::MouseMove:
        if (Handlers.OnMouseMove) Handlers.OnMouseMove(e.Shift, e.X, e.Y);
        break;
      case AppEvent::DblClick:
        if (Handlers.OnDblClick) Handlers.OnDblClick();
        break;
      case AppEvent::Activate:
        Activate();
        break;
      case AppEvent::Deactivate:
        Deactivate();
        break;
      case AppEvent::Close:
        Close();
        break;
    }
  }
}

void HeadlessApp::Wait(uint32_t Ms) {
  uint64_t wait = Ms;
  if (FNext < FScript.size()) {
    const uint64_t elapsed = CurrentClock().MonotonicMs() - FStartMs;
    const uint64_t at = FScript[FNext].AtMs;
    // Sleeps no further than the next event: with 45 ms elapsed and an event at 50, a wait of 20
    // becomes 5. An overdue event gives 0.
    wait = at > elapsed ? std::min<uint64_t>(wait, at - elapsed) : 0;
  }
  if (wait > 0) CurrentClock().Sleep(uint32_t(wait));
}
