#pragma once
// The mail messages between the server and the mail windows of the chat
// folder: a letter to read (70), a new-mail notice (63), the mail list (62)
// and the result of a short message sent to a telephone (151, 1-10).
#include <cstdint>
#include <string>

class Twb_StageCtrl;

// 70: the letters replace the reading holder's; the reading window shows
// the first. A length byte beyond the body abandons the message (a range
// error), keeping the letters before it; a message without a letter shows
// nothing.
void RecvMailLetter(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
// 63: [sender id:4][flag]: option switch 0x15 asked (flag 250), the system's
// or a game master's letter announced, the pigeon raised or lowered.
void RecvMailNotice(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
// 62: the list entries replace the list holder's; the list window opens
// unless a letter is read or an organisation letter written.
void RecvMailList(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
// 151 sub-codes 1-10: [sub][points left:4]; 1 sent, 2 failed, the rest
// nothing.
void RecvShortMessage(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
