// Stand-in seen by every target but the platform library: <sys/socket.h> belongs to
// src/platform/, which wraps it; use the platform layer's own header instead.
#error "<sys/socket.h> may only be included in src/platform/"
