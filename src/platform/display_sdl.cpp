// The SDL2 presentation of the frame and the display self-test.
#include <SDL2/SDL.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "platform/display.h"

struct SdlDisplay::Impl {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  SDL_Texture* Texture = nullptr;

  ~Impl() {
    if (Texture) SDL_DestroyTexture(Texture);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Window) SDL_DestroyWindow(Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
  if (state->Window) state->Renderer = SDL_CreateRenderer(state->Window, -1, 0);
  if (state->Renderer) SDL_RenderSetLogicalSize(state->Renderer, 800, 600);
  if (state->Renderer)
    state->Texture = SDL_CreateTexture(
        state->Renderer, Rgb555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565,
        SDL_TEXTUREACCESS_STREAMING, 800, 600);
  if (!state->Texture) {
    Error = SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(Rgb555, std::move(state)));
}

void SdlDisplay::Present() {
  Surface& frame = Frame();
  SDL_UpdateTexture(FImpl->Texture, nullptr, frame.Bits(), frame.Pitch());
  SDL_RenderClear(FImpl->Renderer);
  SDL_RenderCopy(FImpl->Renderer, FImpl->Texture, nullptr, nullptr);
  SDL_RenderPresent(FImpl->Renderer);
}

void SdlDisplay::SetTitle(const std::string& Utf8Title) {
  SDL_SetWindowTitle(FImpl->Window, Utf8Title.c_str());
}

void SdlDisplay::SetTextInputRect(int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  int left = X, top = Y, right = X + Width, bottom = Y + Height;
  // The frame is drawn at its logical size, scaled to the window.
  SDL_RenderLogicalToWindow(FImpl->Renderer, float(X), float(Y), &left, &top);
  SDL_RenderLogicalToWindow(FImpl->Renderer, float(X + Width), float(Y + Height), &right, &bottom);
  SDL_Rect rect{left, top, right - left, bottom - top};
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
