// The SDL2 presentation of the frame and the display self-test.
#include <SDL2/SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/native_windows.h"

namespace {
// The game's window while one is shown: the desktop windows are placed
// beside it.
SDL_Window* GameWindow = nullptr;
}  // namespace

void GameWindowBounds(int32_t& Left, int32_t& Top, int32_t& Width, int32_t& Height) {
  Left = 0;
  Top = 0;
  Width = 800;
  Height = 600;
  if (!GameWindow) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(GameWindow, &x, &y);
  SDL_GetWindowSize(GameWindow, &w, &h);
  Left = x;
  Top = y;
  Width = w;
  Height = h;
}

// The frame goes to the window's own surface (shared memory with the X
// server where it offers that): one conversion from the frame's 16-bit
// pixels into the window's format, one upload. A window of another size than
// the frame gets the converted frame scaled into a centred rectangle of the
// frame's proportions. A frame equal to the one shown last is not sent
// again, unless the window lost its content (exposed, resized): an idle game
// then costs no conversion and no upload; a frame of the window's own size
// that changed is converted and sent from its first to its last changed row.
struct SdlDisplay::Impl {
  SDL_Window* Window = nullptr;
  SDL_Surface* Staging = nullptr;  // the converted frame, for a scaled window
  SDL_Rect Target{0, 0, 800, 600};  // where the frame lies in the window
  std::vector<uint8_t> Shown;       // the frame's bytes as last presented
  bool Stale = true;                // the window needs the frame again
  SDL_Surface* ShownOn = nullptr;   // the window surface it went to

  ~Impl() {
    if (Staging) SDL_FreeSurface(Staging);
    if (Window && GameWindow == Window) GameWindow = nullptr;
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The centred rectangle of the frame's proportions inside a window of
  // Width x Height.
  void PlaceFrame(int32_t Width, int32_t Height, int32_t FrameWidth, int32_t FrameHeight) {
    if (int64_t(Width) * FrameHeight <= int64_t(Height) * FrameWidth) {
      Target.w = Width;
      Target.h = int32_t(int64_t(Width) * FrameHeight / FrameWidth);
    } else {
      Target.h = Height;
      Target.w = int32_t(int64_t(Height) * FrameWidth / FrameHeight);
    }
    Target.x = (Width - Target.w) / 2;
    Target.y = (Height - Target.h) / 2;
  }
};

SdlDisplay::SdlDisplay(bool Rgb555, std::unique_ptr<Impl> State)
    : Display(800, 600, Rgb555), FImpl(std::move(State)) {}

SdlDisplay::~SdlDisplay() = default;

std::unique_ptr<SdlDisplay> SdlDisplay::Open(const std::string& Title, bool Rgb555,
                                             std::string& Error, bool FullScreen,
                                             bool Resizable) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Error = SDL_GetError();
    return nullptr;
  }
  auto state = std::make_unique<Impl>();
  state->Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   800, 600,
                                   SDL_WINDOW_SHOWN |
                                       (FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                                       (Resizable ? SDL_WINDOW_RESIZABLE : 0));
  if (!state->Window || !SDL_GetWindowSurface(state->Window)) {
    Error = SDL_GetError();
    return nullptr;
  }
  GameWindow = state->Window;
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(Rgb555, std::move(state)));
}

void SdlDisplay::Invalidate() { FImpl->Stale = true; }

const uint8_t* SdlDisplay::PresentedBits() const {
  return FImpl->Shown.empty() ? nullptr : FImpl->Shown.data();
}

void SdlDisplay::Present() {
  Impl& impl = *FImpl;
  const Surface& frame = Frame();
  const size_t pitch = size_t(frame.Pitch());
  const int32_t w = frame.Width(), h = frame.Height();
  const size_t bytes = pitch * size_t(h);
  // The band of rows that differ from the frame shown last: an unchanged
  // frame is not sent, a changed one only from its first to its last
  // changed row (a window that lost its content gets it all).
  SDL_Surface* window = SDL_GetWindowSurface(impl.Window);
  if (!window) return;
  int32_t first = 0, last = h - 1;
  const bool whole = impl.Stale || impl.Shown.size() != bytes || window != impl.ShownOn;
  if (!whole) {
    const uint8_t* shown = impl.Shown.data();
    const uint8_t* bits = frame.Bits();
    while (first < h && std::memcmp(shown + pitch * size_t(first), bits + pitch * size_t(first), pitch) == 0)
      ++first;
    if (first == h) {
      FPresentChanged = false;
      return;
    }
    while (last > first && std::memcmp(shown + pitch * size_t(last), bits + pitch * size_t(last), pitch) == 0)
      --last;
  }
  FPresentChanged = true;
  const Uint32 from = Rgb555() ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
  if (window->w == w && window->h == h) {
    impl.Target = {0, 0, w, h};
    const int32_t rows = last - first + 1;
    if (SDL_MUSTLOCK(window)) SDL_LockSurface(window);
    SDL_ConvertPixels(w, rows, from, frame.Bits() + pitch * size_t(first), frame.Pitch(),
                      window->format->format,
                      static_cast<uint8_t*>(window->pixels) + size_t(window->pitch) * size_t(first),
                      window->pitch);
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    const SDL_Rect band{0, first, w, rows};
    SDL_UpdateWindowSurfaceRects(impl.Window, &band, 1);
  } else {
    if (impl.Staging && impl.Staging->format->format != window->format->format) {
      SDL_FreeSurface(impl.Staging);
      impl.Staging = nullptr;
    }
    if (!impl.Staging)
      impl.Staging = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, window->format->format);
    if (!impl.Staging) return;
    SDL_ConvertPixels(w, h, from, frame.Bits(), frame.Pitch(), impl.Staging->format->format,
                      impl.Staging->pixels, impl.Staging->pitch);
    impl.PlaceFrame(window->w, window->h, w, h);
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    SDL_BlitScaled(impl.Staging, nullptr, window, &impl.Target);
    SDL_UpdateWindowSurface(impl.Window);
  }
  if (whole)
    impl.Shown.assign(frame.Bits(), frame.Bits() + bytes);
  else
    std::memcpy(impl.Shown.data() + pitch * size_t(first), frame.Bits() + pitch * size_t(first),
                pitch * size_t(last - first + 1));
  impl.Stale = false;
  impl.ShownOn = window;
}

void SdlDisplay::SetTitle(const std::string& Utf8Title) {
  SDL_SetWindowTitle(FImpl->Window, Utf8Title.c_str());
}

void SdlDisplay::WindowToFrame(int32_t& X, int32_t& Y) const {
  const SDL_Rect& t = FImpl->Target;
  if (t.w <= 0 || t.h <= 0) return;
  X = int32_t(int64_t(X - t.x) * Frame().Width() / t.w);
  Y = int32_t(int64_t(Y - t.y) * Frame().Height() / t.h);
}

void SdlDisplay::SetTextInputRect(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  // The frame is shown scaled into its rectangle of the window.
  const SDL_Rect& t = FImpl->Target;
  const int32_t fw = Frame().Width(), fh = Frame().Height();
  const auto windowX = [&](int32_t Fx) { return t.x + int32_t(int64_t(Fx) * t.w / fw); };
  const auto windowY = [&](int32_t Fy) { return t.y + int32_t(int64_t(Fy) * t.h / fh); };
  SDL_Rect rect{windowX(X), windowY(Y), windowX(X + Width) - windowX(X),
                windowY(Y + Height) - windowY(Y)};
  SDL_SetTextInputRect(&rect);
}

int RunDisplaySelfTest(bool Rgb555, const std::string& ReferencePath) {
  std::string error;
  std::unique_ptr<SdlDisplay> display = SdlDisplay::Open("hoxclient display test", Rgb555, error);
  if (!display) {
    std::fprintf(stderr, "display self-test: no window: %s\n", error.c_str());
    return 2;
  }
  DrawDisplayTestPattern(display->Frame(), Rgb555);
  WriteSurfaceBmp(display->Frame(), Rgb555, ReferencePath);
  display->Present();
  std::printf("ready\n");
  std::fflush(stdout);

  // Keep the window up, presenting again now and then, until the reader
  // closes our standard input.
  for (int waited = 0; waited < 60000; waited += 50) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    display->Present();
    pollfd in{STDIN_FILENO, POLLIN, 0};
    if (::poll(&in, 1, 50) > 0) {
      char buffer[256];
      if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
    }
  }
  return 0;
}
