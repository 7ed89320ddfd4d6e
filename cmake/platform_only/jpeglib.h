// Stand-in seen by every target but the platform library: <jpeglib.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<jpeglib.h> may only be included in src/platform/"
