#pragma once
// The events' sub-codes of messages 181 and 184 (the shell splits both):
// the festival quizzes, the riddle lanterns, the scattered coins and the
// treasure map's prompt.
class ReceiveTable;

namespace Events {
void RegisterFestivalMessages(ReceiveTable& Table);
}  // namespace Events
