#pragma once
// The chat window for the tests that only make it and read the notices it
// was given, without the window's class and so without the window toolkit.
#include <vector>

#include "chat/notice_ticker.h"
#include "chat/wb_noteform_type.h"

// NoteForm made anew, or freed.
void MakeChatWindow();
void FreeChatWindow();
// The chat window's queue of notices, oldest first; NoteForm must exist.
std::vector<TTickerNotice>& QueuedNotices();
