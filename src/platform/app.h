#pragma once
// The application object: the main window's life, its input and the frame
// timer. Events are handed to the main form's handlers in the form the game
// expects: Windows virtual-key codes, shift state 1 Shift, 2 Alt, 4 Ctrl,
// mouse buttons 0 left, 1 right, 2 middle, and points of the 800 x 600 frame.
// Typed characters arrive one byte at a time in the desktop's code page
// (AnsiCodePage), as the character messages of Windows do; Enter, Backspace,
// Esc, Tab and Ctrl with a letter also type their control character. There
// is no dialog-key navigation: Tab reaches the key handlers like any key,
// and the window has no system menu for Alt+Space to open.
//
// The frame timer runs from the idle loop: its handler is called whenever at
// least the interval has passed since the previous call; missed ticks are not
// made up. The client sockets' events are polled on every turn of the loop,
// between ticks. Nothing runs on another thread. An error (std::exception)
// that escapes a handler is dropped; anything else, such as the end of the
// start, passes out of Run.
//
// SdlApp shows the game in an SDL2 window; HeadlessApp has no window, plays a
// script of events and draws into a HeadlessDisplay, for tests and for runs
// without a desktop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Display;

// Shift state bits of key and mouse events.
constexpr uint8_t ssShift = 1;
constexpr uint8_t ssAlt = 2;
constexpr uint8_t ssCtrl = 4;
// Mouse buttons.
constexpr int32_t mbLeft = 0;
constexpr int32_t mbRight = 1;
constexpr int32_t mbMiddle = 2;

// Virtual-key codes the client names.
constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                   VK_MENU = 18, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
                   VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
                   VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 0x70, VK_F4 = 0x73,
                   VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B;

// The place of the text being typed: the caret of the focused editor in
// frame coordinates, set each time an editor draws its caret. The SDL window
// puts the desktop input method's candidate window there.
struct TextInputCaret {
  int32_t X = 0, Y = 0, Height = 0;
  bool operator==(const TextInputCaret&) const = default;
};
void SetTextInputCaret(int32_t X, int32_t Y, int32_t Height);
TextInputCaret CurrentTextInputCaret();

// The handlers of the main form. An unassigned one is skipped.
struct AppHandlers {
  std::function<void()> OnTimer;
  std::function<void(uint16_t& Key, uint8_t Shift)> OnKeyDown;
  std::function<void(uint16_t& Key, uint8_t Shift)> OnKeyUp;
  std::function<void(uint8_t Char)> OnChar;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> OnMouseDown;
  std::function<void(int32_t Button, uint8_t Shift, int32_t X, int32_t Y)> OnMouseUp;
  std::function<void(uint8_t Shift, int32_t X, int32_t Y)> OnMouseMove;
  std::function<void()> OnDblClick;
  std::function<void()> OnActivate;
  std::function<void()> OnDeactivate;
  // The window's close box (or the desktop closing it). Unassigned: the
  // application terminates.
  std::function<void()> OnClose;
};

class App {
public:
  virtual ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  AppHandlers Handlers;

  // The window: full screen or a sizeable window with an 800 x 600 client
  // area. Read when the display is first initialised.
  bool FullScreen = false;
  // Free video memory reported to the game, in KiB. There is no video memory
  // to ask on this system, so it is a setting; the default gives the largest
  // class.
  uint32_t FreeVideoMemoryKB = 65536;

  virtual void SetCaption(const std::string& GbText) = 0;

  // The drawing surface. Initialize makes it ready (the first call also makes
  // the window); Finalize makes it unusable until the next Initialize (the
  // window stays). False when no surface can be made; Error says why.
  virtual bool InitializeDisplay(std::string& Error) = 0;
  virtual void FinalizeDisplay() = 0;
  bool DisplayInitialized() const { return FInitialized; }
  // The display while it is initialised, else nullptr.
  Display* GetDisplay() const;

  // The frame timer. Enabling it starts its interval anew.
  void SetTimerEnabled(bool Enabled);
  bool TimerEnabled() const { return FTimerEnabled; }
  static constexpr uint32_t TimerInterval = 20;  // milliseconds between ticks at least
  // Number of timer calls so far.
  uint64_t TickCount() const { return FTickCount; }

  // Closes the application (as its close box would) after this many timer
  // calls; 0 never. For runs that end by themselves (tests, benchmarks).
  uint64_t CloseAfterTicks = 0;

  // Whether the application is active (has the input focus).
  bool Active() const { return FActive; }

  // The message loop: activates the application, then delivers events and
  // runs the frame timer until Terminate.
  void Run();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

  // Runs Work and drops an error (std::exception) it raises, as the loop
  // does for its handlers.
  static void Guarded(const std::function<void()>& Work);

protected:
  App() = default;

  // Delivers pending events through the handlers.
  virtual void PumpEvents() = 0;
  // Waits up to Ms for an event (or simply lets the time pass).
  virtual void Wait(uint32_t Ms) = 0;

  void Activate();
  void Deactivate();
  void Close();

  std::unique_ptr<Display> FDisplay;
  bool FInitialized = false;

private:
  bool FTimerEnabled = false;
  uint64_t FLastTimer = 0;
  uint64_t FTickCount = 0;
  bool FActive = false;
  bool FTerminated = false;
};

// The game in an SDL2 window presenting through SdlDisplay.
class SdlApp : public App {
public:
  SdlApp();
  ~SdlApp() override;

  void SetCaption(const std::string& GbText) override;
  bool InitializeDisplay(std::string& Error) override;
  void FinalizeDisplay() override;

  // The Windows virtual-key code of an SDL key (SDL_Keycode), 0 when it has none.
  static uint16_t VirtualKeyOf(int32_t SdlKey);

protected:
  void PumpEvents() override;
  void Wait(uint32_t Ms) override;

private:
  void Dispatch(const void* SdlEvent);
  // A point of the window as a point of the frame.
  void FramePoint(int32_t& X, int32_t& Y) const;
  std::string FCaption;
  TextInputCaret FPlacedCaret;  // what the input method was last told
  // The modifier keys a press or a move carries: those of the last key
  // event handled, in the order the events came (SDL's own state already
  // counts every event of the batch read with it, so a Ctrl pressed and
  // released around a click within one tick would be lost), and those SDL
  // holds down at the mouse event without a key event having told
  // (modifiers held as the window gains focus, or pressed by a tool that
  // drives the display).
  uint16_t HeldModifiers() const;
  // The modifier keys as of the last key event handled.
  uint16_t FKeyMod = 0;
};

// One scripted input event of a HeadlessApp.
struct AppEvent {
  enum Kind : uint8_t {
    KeyDown, KeyUp, Char, MouseDown, MouseUp, MouseMove, DblClick, Activate, Deactivate, Close
  };
  uint64_t AtMs = 0;  // milliseconds after Run began
  Kind What = KeyDown;
  uint16_t Key = 0;   // KeyDown, KeyUp; the byte for Char
  uint8_t Shift = 0;
  int32_t Button = 0;
  int32_t X = 0, Y = 0;
};

// No window: events come from a script, time from CurrentClock() (so a test
// clock drives the loop), frames go to a HeadlessDisplay. Message boxes of a
// headless run go to standard error.
class HeadlessApp : public App {
public:
  HeadlessApp();
  ~HeadlessApp() override;

  void SetCaption(const std::string& GbText) override { FCaption = GbText; }
  const std::string& Caption() const { return FCaption; }
  bool InitializeDisplay(std::string& Error) override;
  void FinalizeDisplay() override;

  // The display, also while finalised (nullptr before the first Initialize).
  Display* LastDisplay() const { return FDisplay.get(); }
  // Pixel format of the display made by the first Initialize.
  bool Rgb555 = false;
  // A display that cannot be made, for tests of that failure.
  bool FailDisplay = false;

  // Adds an event; events are delivered in the order of their times.
  void Script(const AppEvent& Event);

protected:
  void PumpEvents() override;
  void Wait(uint32_t Ms) override;

private:
  std::vector<AppEvent> FScript;
  size_t FNext = 0;
  uint64_t FStartMs = 0;
  bool FStarted = false;
  std::string FCaption;
};
