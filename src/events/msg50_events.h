#pragma once
// The events of message 50 from sub-code 12 on. The event subsystem is not
// built yet; what the shell and the chat rely on is here: sub-code 67 moves
// the client to a match server, sub-code 69 ends the wait for it, sub-code 62
// shows a chat line of the match server, sub-codes 43 and 44 keep the own
// character's special-skill values and points left. Other sub-codes are
// ignored until then.
#include <string>

class Twb_StageCtrl;

// Body starts with the sub-code. Sub-code 67: the int32 at 1 becomes the
// main form's match marker, the rest (at most 15 bytes) the stage
// controller's host; the stage controller waits for the match server and the
// game socket is closed. Sub-code 62: int32 sender, channel byte, text; a
// whisper (channel 4) also joins the whisper history. Sub-code 43: five
// bytes, the special skills' values; 44: a word, the points left. A body too
// short for its fields is a range error.
void HandleMsg50Events(Twb_StageCtrl& Stage, const std::string& Body);
