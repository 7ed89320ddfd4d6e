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

  // Appends a chat line of a line kind with the pending item links; Owner
  // is the id of the player the line's links belong to (-1 none).
  void AddChatLine(const std::string& Text, int Kind, int Flag, int32_t Owner);
  // Takes the link block (a count 0..5, then 5 bytes a link) from the front
  // of Text as the pending links of the next chat line; a count above 5 or
  // a block longer than the text is a range error.
  void ReadLinkBlock(std::string& Text);
  std::string FPendingLinks;
  // A friend came online (Flag 1) or went offline (2).
  void NotifyFriendOnline(int32_t PlayerId, int Flag) {
    FFriendNotices.push_back({PlayerId, Flag});
  }
  struct FriendNotice {
    int32_t PlayerId;
    int Flag;
  };
  std::vector<FriendNotice> FFriendNotices;
};

// The second message window: lines of kinds 21..28 (kill, death and event
// lines).
class Twb_NoteForm2 : public Twb_Form {
public:
  void AddLine(const std::string& Text, int Kind) { FLines.push_back({Text, Kind}); }
  std::vector<Twb_NoteForm::Line> FLines;
};
extern std::unique_ptr<Twb_NoteForm2> NoteForm2;

// The whisper partners: the last 10 players who whispered.
class Twb_TalkerPop {
public:
  void AddTalker(int32_t Id, const std::string& Name);
  struct Talker {
    int32_t Id;
    std::string Name;
  };
  std::vector<Talker> FTalkers;  // newest first
};
extern std::unique_ptr<Twb_TalkerPop> TalkerPop;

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
