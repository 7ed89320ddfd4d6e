// Stand-in seen by every target but the platform library: <gdk/gdk.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<gdk/gdk.h> may only be included in src/platform/"
