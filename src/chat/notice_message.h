#pragma once
// Message 93: the server's small answers and numbered notices, split by a
// sub-code and for most sub-codes a second byte (a two-level sub-code
// table: chat splits the message, each owner registers its sub-codes in
// its RegisterHandlers). Most end as one line on the chat window's notice
// ticker. Here: chat's own sub-codes and what the owners' handlers share.
#include <cstdint>
#include <string>

#include "shell/receive_table.h"

// Sets the shared reader on Body (the bytes after the code) past its
// SubCodeBytes sub-code bytes, as the message's handlers read it.
void NoticeStart(const std::string& Body, int32_t SubCodeBytes);
// The receive handler of a sub-code of 93: Handler is given the rest of the
// body after the SubCodeBytes sub-code bytes.
ReceiveHandler NoticeHandler(void (*Handler)(const std::string& Rest), int32_t SubCodeBytes);

// Utf8Format (one or two %s, or %s and %lld) in GB, filled in; every notice
// of this message goes to the ticker in colour 0.
std::string FormatNotice(const char* Utf8Format, const std::string& A, const std::string& B = {});
std::string FormatNoticeNumber(const char* Utf8Format, const std::string& A, int64_t N);
// The name of the item with that code; empty (Found false) when the item
// table has none. Item codes are 16 bits: a larger code is a range error.
std::string NoticeItemName(uint32_t Code, bool& Found);
// True when the shared reader still holds Fixed bytes and, after them, a
// whole WordLenString: a repeated entry is taken only while all its bytes
// are there.
bool HasEntryWithString(int32_t Fixed);

// Chat's handlers, each given the rest of the body after its sub-code bytes.
void RecvMoveRefused(const std::string& Rest);         // 3/2
void RecvTableNotice(const std::string& Rest);         // 5
void RecvTableSystemMessage(const std::string& Rest);  // 7
void RecvSparInvite(const std::string& Rest);          // 10/1
