#pragma once
// How the rest of the game writes into the chat window, without pulling the
// window's own header in: a notice on the ticker, a line of the history, a
// friend's coming or going, and whether the ticker already holds a notice.
// All do nothing while the chat window is absent.
#include <cstdint>
#include <string>

// Queues a GB text as a notice on the chat window's ticker, in colour 0..4
// (0 ordinary; 1 and 2 highlighted).
void Notice(const std::string& Gb, int Colour = 0);
// The same for a text written in this source (UTF-8), turned into GB bytes.
void Notice(const char* Utf8, int Colour = 0);

// Appends a GB line of a line kind to the chat window's history; SpeakerId -1
// names no speaker; with CheckLinks only the accepted item links are kept.
void ChatLine(const std::string& Gb, uint8_t Kind, int32_t SpeakerId = -1, bool CheckLinks = true);

// A friend (a name of the friend list) came (Flag 1) or left: a notice on
// the ticker; game masters (ids 100-300) are never announced.
void NotifyFriendOnline(int32_t Id, uint8_t Flag);

// A notice of the GB text Gb is queued on the ticker (false while the chat
// window is absent): the scene's notices are not queued twice.
bool TickerHolds(const std::string& Gb);
