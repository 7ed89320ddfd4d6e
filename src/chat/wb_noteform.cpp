#include "chat/wb_noteform.h"

std::unique_ptr<Twb_NoteForm> NoteForm;

void Twb_NoteForm::AddNotice(const std::string& Text, int Colour) {
  FNotices.push_back({Text, Colour});
}

void Twb_NoteForm::AddSystemLine(const std::string& Text, int Kind) { FLines.push_back({Text, Kind}); }
