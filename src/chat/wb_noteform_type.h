#pragma once
// The chat window's name and global without its class (wb_noteform.h), for
// the files that only ask whether it exists. Notices and chat lines go in
// through chat/notice.h.
#include <memory>

class Twb_NoteForm;

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_NoteForm> NoteForm;
