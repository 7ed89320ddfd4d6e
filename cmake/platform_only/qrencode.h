// Stand-in seen by every target but the platform library: <qrencode.h> belongs to
// src/platform/, which wraps it; use platform/qr_symbol.h instead.
#error "<qrencode.h> may only be included in src/platform/"
