/*
 * Hands notices and chat lines to NoteForm while it exists; UTF-8 text is converted to GB first.
 */
#include "chat/notice.h"

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"

void Notice(const std::string& Gb, int Colour) {
  if (NoteForm) NoteForm->AddNotice(Gb, Colour);
}

void Notice(const char* Utf8, int Colour) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), Colour);
}

bool TickerHolds(const std::string& Gb) {
  if (!NoteForm) return false;
  // Whole texts are compared byte for byte; the colour plays no part.
  for (const TTickerNotice& notice : NoteForm->FNotices)
    if (notice.Text == Gb) return true;
  return false;
}

void ChatLine(const std::string& Gb, uint8_t Kind, int32_t SpeakerId, bool CheckLinks) {
  if (NoteForm) NoteForm->AddChatLine(Gb, Kind, SpeakerId, CheckLinks);
}
