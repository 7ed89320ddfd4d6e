/*
 * Tests the application loop in two forms: a headless one driven by a test clock and scripted
 * events, and an SDL one fed through SDL's own event queue. The event tests work alike: handlers
 * append what they receive to a list, the loop or the pump runs, and the list is compared whole,
 * so a missing, extra or reordered call fails. The SDL event tests must start the event subsystem
 * before pushing and stop it after pumping. Those that type characters set the thread's locale
 * first, because the bytes a character handler receives depend on it.
 */
#include "platform/app.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/display.h"

TEST(HeadlessApp, TimerRunsAtMostOncePerIntervalAndDropsMissedTicks) {
  ScopedTestClock clock;
  HeadlessApp app;
  std::vector<uint64_t> times;
  const uint64_t start = clock->MonotonicMs();
  app.Handlers.OnTimer = [&] {
    // Times are taken relative to the start, since the test clock does not begin at zero.
    times.push_back(clock->MonotonicMs() - start);
    // The third tick takes 75 ms of work: the next tick follows at once, the
    // lost intervals are not made up.
    if (times.size() == 3) clock->Advance(75);
    // Nothing else in this test asks the loop to end.
    if (times.size() == 5) app.Terminate();
  };
  app.SetTimerEnabled(true);
  app.Run();
  // The interval is 20 ms. The third tick starts at 60 and works until 60 + 75 = 135, past the
  // ticks due at 80, 100 and 120. One tick follows at 135, and the next counts its 20 ms from
  // there: 155, not 140.
  EXPECT_EQ(times, (std::vector<uint64_t>{20, 40, 60, 135, 155}));
}

TEST(HeadlessApp, ScriptedEventsReachTheHandlersInTimeOrder) {
  ScopedTestClock clock;
  HeadlessApp app;
  std::vector<std::string> seen;
  app.Handlers.OnKeyDown = [&](uint16_t& Key, uint8_t Shift) {
    seen.push_back("down " + std::to_string(Key) + "/" + std::to_string(Shift));
  };
  app.Handlers.OnMouseDown = [&](int32_t B, uint8_t, int32_t X, int32_t Y) {
    seen.push_back("press " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
  };
  app.Handlers.OnChar = [&](uint8_t C) { seen.push_back("char " + std::to_string(C)); };
  app.Handlers.OnActivate = [&] { seen.push_back("activate"); };
  app.Handlers.OnDeactivate = [&] { seen.push_back("deactivate"); };
  AppEvent e;
  // Scripted first but due after the two events at 10 ms, so the expected list holds only if
  // events are ordered by time and not by the order of the Script calls.
  e.AtMs = 50;
  e.What = AppEvent::MouseDown;
  e.Button = mbRight;
  e.X = 799;
  e.Y = 599;
  app.Script(e);
  // A fresh event, so that the button and position of the one before do not carry over.
  e = AppEvent{};
  e.AtMs = 10;
  e.What = AppEvent::KeyDown;
  e.Key = VK_RETURN;
  e.Shift = ssCtrl | ssShift;
  app.Script(e);
  e = AppEvent{};
  // Due at the same moment as the key press above: events with equal times keep the order in which
  // they were scripted.
  e.AtMs = 10;
  e.What = AppEvent::Char;
  e.Key = 13;
  app.Script(e);
  e = AppEvent{};
  e.AtMs = 60;
  e.What = AppEvent::Deactivate;
  app.Script(e);
  e = AppEvent{};
  e.AtMs = 70;
  e.What = AppEvent::Close;
  app.Script(e);
  app.Run();
  // "activate" is not in the script; the loop reports it by itself before the first event. The
  // modifiers of the Enter key add up to 5: Ctrl is 4 and Shift is 1.
  EXPECT_EQ(seen, (std::vector<std::string>{"activate", "down 13/5", "char 13", "press 1 799,599",
                                            "deactivate"}));
  // The test clock starts at 1000000 ms. The loop ends at the close event's 70 ms, although no
  // close handler is assigned here.
  EXPECT_EQ(clock->MonotonicMs() - 1000000, 70u);
}

TEST(HeadlessApp, CloseAfterTicksUsesTheCloseHandler) {
  ScopedTestClock clock;
  HeadlessApp app;
  int closes = 0;
  // The handler counts its calls and ends the loop itself, so a close requested twice would show
  // as a second call.
  app.Handlers.OnClose = [&] {
    ++closes;
    app.Terminate();
  };
  app.CloseAfterTicks = 3;
  app.SetTimerEnabled(true);
  app.Run();
  EXPECT_EQ(closes, 1);
  // No fourth tick may slip in between the close request and the end of the loop.
  EXPECT_EQ(app.TickCount(), 3u);
}

TEST(HeadlessApp, DisplayOutlivesFinalisation) {
  HeadlessApp app;
  std::string error;
  // There is no display until InitializeDisplay has succeeded.
  EXPECT_EQ(app.GetDisplay(), nullptr);
  ASSERT_TRUE(app.InitializeDisplay(error));
  Display* display = app.GetDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->Frame().Width(), 800);
  EXPECT_EQ(display->Frame().Height(), 600);
  app.FinalizeDisplay();
  EXPECT_EQ(app.GetDisplay(), nullptr);
  // Finalising only withdraws the display from GetDisplay. The object stays reachable through
  // LastDisplay, and the next initialisation hands out the same one, so a pointer kept across the
  // two calls still fits.
  EXPECT_EQ(app.LastDisplay(), display);
  ASSERT_TRUE(app.InitializeDisplay(error));
  EXPECT_EQ(app.GetDisplay(), display);
  // Acts on the next initialisation, which must answer false and leave a message in error.
  app.FailDisplay = true;
  app.FinalizeDisplay();
  EXPECT_FALSE(app.InitializeDisplay(error));
  EXPECT_FALSE(error.empty());
}

TEST(SdlApp, VirtualKeys) {
  // Letters map to their upper-case code whatever the Shift state: SDLK_a is 97 and gives 65. Left
  // Shift and right Ctrl give the codes without a side, 16 and 17, and the keypad's Enter gives
  // the same 13 as the main one. An unknown key gives 0.
  const struct {
    int32_t Sdl;
    uint16_t Vk;
  } keys[] = {
      {SDLK_a, 'A'},        {SDLK_z, 'Z'},          {SDLK_0, '0'},        {SDLK_9, '9'},
      {SDLK_F1, 0x70},      {SDLK_F12, 0x7B},       {SDLK_RETURN, 13},    {SDLK_KP_ENTER, 13},
      {SDLK_ESCAPE, 27},    {SDLK_BACKSPACE, 8},    {SDLK_TAB, 9},        {SDLK_SPACE, 32},
      {SDLK_PAGEUP, 33},    {SDLK_PAGEDOWN, 34},    {SDLK_END, 35},       {SDLK_HOME, 36},
      {SDLK_LEFT, 37},      {SDLK_UP, 38},          {SDLK_RIGHT, 39},     {SDLK_DOWN, 40},
      {SDLK_INSERT, 45},    {SDLK_DELETE, 46},      {SDLK_LSHIFT, 16},    {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},      {SDLK_KP_0, 0x60},      {SDLK_KP_9, 0x69},    {SDLK_MINUS, 0xBD},
      {SDLK_UNKNOWN, 0},
  };
  for (const auto& k : keys) EXPECT_EQ(SdlApp::VirtualKeyOf(k.Sdl), k.Vk) << k.Sdl;
}

namespace {

// Exposes the event pump; SDL's event queue works without a video device,
// so no window is opened.
class PumpedSdlApp : public SdlApp {
public:
  using SdlApp::PumpEvents;
};

// The event is zeroed first, so the repeat flag is 0 unless a test sets it afterwards.
SDL_Event KeyEvent(uint32_t Type, SDL_Keycode Key, uint16_t Mod) {
  SDL_Event e{};
  e.type = Type;
  e.key.keysym.sym = Key;
  e.key.keysym.mod = Mod;
  return e;
}

// Clicks is SDL's count of presses in quick succession: 1 for a single press, 2 for the second
// press of a double click. The event has no field for modifiers, so the pump has to learn those
// elsewhere.
SDL_Event ButtonEvent(uint32_t Type, uint8_t Button, uint8_t Clicks, int32_t X, int32_t Y) {
  SDL_Event e{};
  e.type = Type;
  e.button.button = Button;
  e.button.clicks = Clicks;
  e.button.x = X;
  e.button.y = Y;
  return e;
}

SDL_Event WindowEvent(uint8_t What) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = What;
  return e;
}

}  // namespace

TEST(SdlApp, EventsReachTheFormsHandlersInWindowsTerms) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SetThreadLocaleId(2052);  // the desktop's code page is GBK
  PumpedSdlApp app;
  std::vector<std::string> seen;
  app.Handlers.OnKeyDown = [&](uint16_t& Key, uint8_t Shift) {
    seen.push_back("down " + std::to_string(Key) + "/" + std::to_string(Shift));
  };
  app.Handlers.OnKeyUp = [&](uint16_t& Key, uint8_t Shift) {
    seen.push_back("up " + std::to_string(Key) + "/" + std::to_string(Shift));
  };
  app.Handlers.OnChar = [&](uint8_t C) { seen.push_back("char " + std::to_string(C)); };
  app.Handlers.OnMouseDown = [&](int32_t B, uint8_t, int32_t X, int32_t Y) {
    seen.push_back("press " + std::to_string(B) + " " + std::to_string(X) + "," + std::to_string(Y));
  };
  app.Handlers.OnMouseUp = [&](int32_t B, uint8_t, int32_t, int32_t) {
    seen.push_back("release " + std::to_string(B));
  };
  app.Handlers.OnDblClick = [&] { seen.push_back("double"); };
  app.Handlers.OnActivate = [&] { seen.push_back("activate"); };
  app.Handlers.OnDeactivate = [&] { seen.push_back("deactivate"); };
  app.Handlers.OnClose = [&] { seen.push_back("close"); };

  std::vector<SDL_Event> events = {
      KeyEvent(SDL_KEYDOWN, SDLK_c, KMOD_LCTRL),        // Ctrl+C: the key, then character 3
      KeyEvent(SDL_KEYUP, SDLK_c, KMOD_LCTRL | KMOD_RSHIFT),
      KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),    // Enter types character 13
      KeyEvent(SDL_KEYDOWN, SDLK_UNKNOWN, 0),           // no virtual key: nothing
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 10, 20),
      ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 10, 20),
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 799, 599),
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0),  // no such button here
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),
      WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED),  // already active: once only
      WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL delivers typed text as UTF-8: one byte for the letter, three for the Chinese character.
  std::strcpy(text.text.text, "a\xe4\xb8\xad");  // "a中"
  events.push_back(text);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.push_back(quit);
  // SDL copies the event into its queue and answers 1; 0 means a filter dropped it and a negative
  // number is an error, so both stop the test.
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  // One call handles the whole queue, in the order of pushing.
  app.PumpEvents();
  // Stopped before the check, so that no queued event or SDL state reaches the next test.
  SDL_Quit();

  // Modifiers are bits: Shift 1, Alt 2, Ctrl 4, so Ctrl with Shift is 5. Buttons are 0 left, 1
  // right, 2 middle, unlike SDL's own numbers. Ctrl+C types 67 - 64 = 3. A double click is
  // reported before its press. The Chinese character arrives as two calls, 214 and 208 (0xD6
  // 0xD0), its GBK lead byte first.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "down 67/4", "char 3", "up 67/5", "down 13/2", "char 13",
                      "press 1 10,20", "release 2", "double", "press 0 799,599", "activate",
                      "deactivate", "char 97", "char 214", "char 208", "close"}));
}

// Typed text reaches the form in the desktop's code page; a simplified
// character that BIG5 lacks comes in its traditional form.
TEST(SdlApp, TypedTextInTheDesktopsCodePage) {
  // Chars lists the bytes in the order of the handler calls, one call per byte. Locales 1033 and
  // 1028 both expect BIG5, 2052 expects GBK. The second byte of a pair can look like ASCII: 0x69
  // in the first case is also the letter i, so a receiver must read it together with its lead
  // byte.
  struct Case {
    uint32_t Locale;
    const char* Typed;
    std::vector<int> Chars;
  } cases[] = {
      {1033, "张三", {0xB1, 0x69, 0xA4, 0x54}},  // 張三 in BIG5
      {1028, "為", {0xAC, 0xB0}},
      {1033, "a?", {'a', '?'}},
      {1033, "\xf0\x9f\x98\x80", {'?'}},  // an emoji: no BIG5 code, no other form
      {2052, "张張", {0xD5, 0xC5, 0x8F, 0x88}},  // GBK holds both forms
  };
  // Put back after the loop, because the locale belongs to the thread and outlasts this test.
  const uint32_t savedLocale = ThreadLocaleId();
  for (const Case& c : cases) {
    // SDL is started and stopped for each case, so every case begins with an empty queue.
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SetThreadLocaleId(c.Locale);
    PumpedSdlApp app;
    std::vector<int> chars;
    app.Handlers.OnChar = [&](uint8_t C) { chars.push_back(C); };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, c.Typed);
    ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
    app.PumpEvents();
    SDL_Quit();
    EXPECT_EQ(chars, c.Chars) << c.Typed;
  }
  SetThreadLocaleId(savedLocale);
}

// Ctrl or Shift pressed, a click and the key released, all read in one
// tick: each press carries the modifiers held when it came, not those of
// the end of the batch.
TEST(SdlApp, APressCarriesTheModifiersHeldWhenItCame) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SetThreadLocaleId(2052);
  PumpedSdlApp app;
  std::vector<std::string> seen;
  app.Handlers.OnMouseDown = [&](int32_t, uint8_t Shift, int32_t, int32_t) {
    seen.push_back("press " + std::to_string(Shift));
  };
  app.Handlers.OnMouseMove = [&](uint8_t Shift, int32_t, int32_t) { seen.push_back("move " + std::to_string(Shift)); };
  SDL_Event move{};
  // A motion event with all other fields zero will do, as only the modifiers passed to the handler
  // are checked.
  move.type = SDL_MOUSEMOTION;
  // Pushing key events only queues them and leaves SDL's own modifier state alone, so the pump
  // must take the modifiers from the key events as it passes them.
  std::vector<SDL_Event> events = {
      KeyEvent(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL),
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20),
      KeyEvent(SDL_KEYUP, SDLK_LCTRL, KMOD_NONE),
      KeyEvent(SDL_KEYDOWN, SDLK_RSHIFT, KMOD_RSHIFT),
      move,
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 40),
      KeyEvent(SDL_KEYUP, SDLK_RSHIFT, KMOD_NONE),
      ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 60),
  };
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  app.PumpEvents();
  SDL_Quit();
  // Ctrl is down for the first press: 4. After its release Shift goes down, so the move and the
  // second press carry 1. The last press follows the release of Shift and carries 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"press 4", "move 1", "press 1", "press 0"}));
}

// Modifiers that SDL holds down with no key event reaching the window (held
// as the window gains focus, or pressed by a tool that drives the display):
// a press and a move carry them, and lose them once SDL lets them go.
TEST(SdlApp, APressCarriesTheModifiersSdlHoldsWithoutAKeyEvent) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  PumpedSdlApp app;
  std::vector<std::string> seen;
  app.Handlers.OnMouseDown = [&](int32_t, uint8_t Shift, int32_t, int32_t) {
    seen.push_back("press " + std::to_string(Shift));
  };
  app.Handlers.OnMouseMove = [&](uint8_t Shift, int32_t, int32_t) { seen.push_back("move " + std::to_string(Shift)); };
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // Each state needs its own pump: SDL holds only the current modifier state, so events of several
  // states read in one batch would all see the last one.
  for (const SDL_Keymod held : {KMOD_LCTRL, KMOD_RSHIFT, SDL_Keymod(KMOD_LCTRL | KMOD_LSHIFT), KMOD_NONE}) {
    SDL_SetModState(held);
    SDL_Event press = ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20);
    ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
    ASSERT_EQ(SDL_PushEvent(&move), 1) << SDL_GetError();
    app.PumpEvents();
  }
  SDL_Quit();
  // Ctrl gives 4, Shift 1, both together 5. The final 0 shows that nothing held in an earlier
  // round sticks.
  EXPECT_EQ(seen, (std::vector<std::string>{"press 4", "move 4", "press 1", "move 1", "press 5", "move 5",
                                            "press 0", "move 0"}));
}

TEST(SdlApp, HeldKeysRepeatAndASecondLeftPressIsADoubleClick) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SetThreadLocaleId(2052);
  PumpedSdlApp app;
  std::vector<std::string> seen;
  app.Handlers.OnKeyDown = [&](uint16_t& Key, uint8_t) { seen.push_back("down " + std::to_string(Key)); };
  app.Handlers.OnChar = [&](uint8_t C) { seen.push_back("char " + std::to_string(C)); };
  app.Handlers.OnMouseDown = [&](int32_t B, uint8_t, int32_t, int32_t) {
    seen.push_back("press " + std::to_string(B));
  };
  app.Handlers.OnDblClick = [&] { seen.push_back("double"); };
  // Backspace held: the first press and two repeats, each typing character 8.
  std::vector<SDL_Event> events;
  // SDL marks the automatic repeats of a held key with 1. The handlers get no such mark: a repeat
  // looks to them like another press.
  for (uint8_t repeat : {0, 1, 1}) {
    SDL_Event e = KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 0);
    e.key.repeat = repeat;
    events.push_back(e);
  }
  // A second press of the right button is no double click.
  events.push_back(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 5, 5));
  events.push_back(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 5, 5));
  // Only the left button turns a count of 2 into a double click, and the press itself is still
  // reported after it.
  events.push_back(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 5, 5));
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  app.PumpEvents();
  SDL_Quit();
  EXPECT_EQ(seen, (std::vector<std::string>{"down 8", "char 8", "down 8", "char 8", "down 8",
                                            "char 8", "press 1", "press 0", "double", "press 0"}));
}

TEST(HeadlessApp, AnErrorEscapingAHandlerIsDropped) {
  ScopedTestClock clock;
  HeadlessApp app;
  int ticks = 0;
  app.Handlers.OnTimer = [&] {
    // Counted before throwing, so the failed tick is one of the three expected.
    if (++ticks == 1) throw std::runtime_error("dropped");
  };
  app.CloseAfterTicks = 3;
  app.SetTimerEnabled(true);
  app.Run();
  // The loop outlived the exception and kept the timer running. With no close handler assigned,
  // the close after the third tick ends it.
  EXPECT_EQ(ticks, 3);
}
