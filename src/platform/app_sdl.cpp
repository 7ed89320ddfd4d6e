// The application on SDL2: the game window, its events mapped to the main
// form's handlers, and the idle wait between frames.
#include <SDL2/SDL.h>

#include "platform/app.h"
#include "platform/code_page.h"
#include "platform/display.h"
#include "platform/frame_changes.h"

namespace {

uint8_t ShiftState(uint16_t Mod) {
  uint8_t s = 0;
  if (Mod & KMOD_SHIFT) s |= ssShift;
  if (Mod & KMOD_ALT) s |= ssAlt;
  if (Mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

int32_t ButtonOf(uint8_t SdlButton) {
  switch (SdlButton) {
    case SDL_BUTTON_LEFT: return mbLeft;
    case SDL_BUTTON_RIGHT: return mbRight;
    case SDL_BUTTON_MIDDLE: return mbMiddle;
    default: return -1;
  }
}

// The character message Windows makes of a key that types no text: Enter,
// Backspace, Esc, Tab and Ctrl with a letter. 0 for none.
uint8_t ControlCharOf(SDL_Keycode Key, uint16_t Mod) {
  switch (Key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_BACKSPACE: return 8;
    case SDLK_ESCAPE: return 27;
    case SDLK_TAB: return 9;
    default: break;
  }
  if ((Mod & KMOD_CTRL) && !(Mod & KMOD_ALT) && Key >= SDLK_a && Key <= SDLK_z)
    return uint8_t(Key - SDLK_a + 1);
  return 0;
}

}  // namespace

uint16_t SdlApp::VirtualKeyOf(int32_t SdlKey) {
  const SDL_Keycode k = SdlKey;
  if (k >= SDLK_a && k <= SDLK_z) return uint16_t('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return uint16_t('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return uint16_t(VK_F1 + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return uint16_t(0x61 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return 0x60;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
  }
}

SdlApp::SdlApp() = default;

SdlApp::~SdlApp() {
  FDisplay.reset();
}

void SdlApp::SetCaption(const std::string& GbText) {
  FCaption = CodePage::Convert(GbText, CodePage::Gbk, CodePage::Utf8);
  if (FDisplay) static_cast<SdlDisplay*>(FDisplay.get())->SetTitle(FCaption);
}

bool SdlApp::InitializeDisplay(std::string& Error) {
  if (!FDisplay) {
    // Frames are 5-6-5; the window keeps its place while the game is inactive.
    auto display = SdlDisplay::Open(FCaption, false, Error, FullScreen, !FullScreen);
    if (!display) return false;
    FDisplay = std::move(display);
    SDL_StartTextInput();
  }
  FInitialized = true;
  return true;
}

void SdlApp::FinalizeDisplay() { FInitialized = false; }

void SdlApp::Dispatch(const void* Event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(Event);
  switch (e.type) {
    case SDL_QUIT:
      Close();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        Activate();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        FKeyMod = 0, Deactivate();  // keys released elsewhere never reach this window
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
        Close();
      else if (FDisplay && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        static_cast<SdlDisplay*>(FDisplay.get())->Invalidate();
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      FKeyMod = e.key.keysym.mod;
      uint16_t key = VirtualKeyOf(e.key.keysym.sym);
      if (key == 0) break;
      const uint8_t shift = ShiftState(e.key.keysym.mod);
      if (e.type == SDL_KEYDOWN) {
        if (Handlers.OnKeyDown) Handlers.OnKeyDown(key, shift);
        const uint8_t c = ControlCharOf(e.key.keysym.sym, e.key.keysym.mod);
        if (c != 0 && Handlers.OnChar) Handlers.OnChar(c);
      } else if (Handlers.OnKeyUp) {
        Handlers.OnKeyUp(key, shift);
      }
      break;
    }
    case SDL_TEXTINPUT: {
      // Typed text in the desktop's code page, byte by byte, as Windows hands
      // a double-byte character over in two character messages.
      if (!Handlers.OnChar) break;
      const std::string bytes = CodePage::TypedText(e.text.text, AnsiCodePage());
      for (unsigned char c : bytes) Handlers.OnChar(c);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int32_t button = ButtonOf(e.button.button);
      if (button < 0) break;
      const uint8_t shift = ShiftState(HeldModifiers());
      int32_t x = e.button.x, y = e.button.y;
      FramePoint(x, y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A second left press in quick succession is a double click: the
        // double-click event comes first, then the press.
        if (button == mbLeft && e.button.clicks >= 2 && Handlers.OnDblClick) Handlers.OnDblClick();
        if (Handlers.OnMouseDown) Handlers.OnMouseDown(button, shift, x, y);
      } else if (Handlers.OnMouseUp) {
        Handlers.OnMouseUp(button, shift, x, y);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      int32_t x = e.motion.x, y = e.motion.y;
      FramePoint(x, y);
      if (Handlers.OnMouseMove) Handlers.OnMouseMove(ShiftState(HeldModifiers()), x, y);
      break;
    }
    default:
      break;
  }
}

uint16_t SdlApp::HeldModifiers() const { return uint16_t(FKeyMod | SDL_GetModState()); }

void SdlApp::FramePoint(int32_t& X, int32_t& Y) const {
  if (FDisplay) static_cast<const SdlDisplay*>(FDisplay.get())->WindowToFrame(X, Y);
}

void SdlApp::PumpEvents() {
  const TextInputCaret caret = CurrentTextInputCaret();
  if (FDisplay && !(caret == FPlacedCaret)) {
    static_cast<SdlDisplay*>(FDisplay.get())->SetTextInputRect(caret.X, caret.Y, 1, caret.Height);
    FPlacedCaret = caret;
  }
  SDL_Event e;
  while (!Terminated() && SDL_PollEvent(&e)) {
    // Any event of the window (input, focus, exposure) may change the frame
    // or need it shown again.
    MarkFrameChanged();
    Dispatch(&e);
  }
}

void SdlApp::Wait(uint32_t Ms) {
  if (!FDisplay) {
    SDL_Delay(Ms);
    return;
  }
  // Returns early when an event arrives; the event stays queued for the
  // next PumpEvents.
  SDL_WaitEventTimeout(nullptr, int(Ms));
}
