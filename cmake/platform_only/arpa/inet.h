// Stand-in seen by every target but the platform library: <arpa/inet.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<arpa/inet.h> may only be included in src/platform/"
