#pragma once
// The chat window, at its least until the chat subsystem is built: the
// notice queue every subsystem tells the player things through, the overlay
// the window manager draws above all windows once per frame, and the history
// lines kept in order of arrival (drawn by nobody yet). The scrolling ticker,
// the drawn history and the window's controls belong to the chat window's
// own work.
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_NoteForm : public Twb_Form {
public:
  struct Notice {
    std::string Text;  // GB
    int Colour;        // 0..4
  };

  // At the left of the screen: (0, 64), 280 x 368, border 8.
  Twb_NoteForm();

  std::vector<Notice> FNotices;  // queued notices, oldest first
  int32_t FTextLeft = 20;        // x inset of the notice line
  int32_t FTextTop = 10;         // y inset of the notice line

  // Queues a GB text as a system notice in colour 0..4 (0 ordinary; 1 and 2
  // highlighted).
  void AddNotice(const std::string& Text, int Colour);
  // Draws the oldest queued notice on the notice line, one line long.
  void DrawOverlay();

  // Adds a system line of a kind to the chat history (kind 12: the
  // play-time reminders).
  void AddSystemLine(const std::string& Text, int Kind);
  struct Line {
    std::string Text;  // GB
    int Kind;
  };
  std::vector<Line> FLines;
  // Empties the chat history.
  void ClearScreen() { FLines.clear(); }
};

// The whisper-target window, at its least.
class Twb_SelectTalkerForm : public TSolidForm {
public:
  Twb_SelectTalkerForm() = default;
};
extern std::unique_ptr<Twb_SelectTalkerForm> SelectTalkerForm;

// Font and back colour of the notice colour indexes 0..4.
extern const TColor565 NoticeColors[5][2];

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_NoteForm> NoteForm;
