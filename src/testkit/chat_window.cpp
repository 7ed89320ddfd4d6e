/*
 * Keeps the uses that need the full Twb_NoteForm class behind plain functions.
 */
#include "testkit/chat_window.h"

#include "chat/wb_noteform.h"

void MakeChatWindow() { NoteForm = std::make_unique<Twb_NoteForm>(); }

void FreeChatWindow() { NoteForm.reset(); }

std::vector<TTickerNotice>& QueuedNotices() { return NoteForm->FNotices; }
