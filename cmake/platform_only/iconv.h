// Stand-in seen by every target but the platform library: <iconv.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<iconv.h> may only be included in src/platform/"
