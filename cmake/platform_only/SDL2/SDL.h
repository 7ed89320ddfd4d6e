// Stand-in seen by every target but the platform library: <SDL2/SDL.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<SDL2/SDL.h> may only be included in src/platform/"
