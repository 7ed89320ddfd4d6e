#include "testkit/chat_window.h"


void MakeChatWindow() { MakeChatWindow(); }

void FreeChatWindow() { FreeChatWindow(); }

std::vector<TTickerNotice>& QueuedNotices() { return QueuedNotices(); }
