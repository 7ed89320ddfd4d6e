// Stand-in seen by every target but the platform library: <gtk/gtk.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<gtk/gtk.h> may only be included in src/platform/"
