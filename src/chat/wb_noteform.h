#pragma once
// The chat window, at its least until the chat subsystem is built: the
// notice queue every subsystem tells the player things through, scrolled by
// on the ticker line the window manager draws above all windows once per
// frame (a notice leaves the queue once it has scrolled out), and the
// history lines kept in order of arrival, at most 200 of 90 bytes each
// (drawn by nobody yet). The drawn history and the window's controls belong
// to the chat window's own work.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_NoteForm : public Twb_Form {
public:
  struct Notice {
    std::string Text;  // GB
    int Colour;        // 0..4
    int32_t Lead = 0;  // blanks scrolled in before the text
  };
  static constexpr int32_t MaxRows = 200;      // history capacity
  static constexpr size_t StoredLineBytes = 90;  // a stored line is cut to this

  // At the left of the screen: (0, 64), 280 x 368, border 8.
  Twb_NoteForm();

  std::vector<Notice> FNotices;  // queued notices, oldest first
  int32_t FTextLeft = 20;        // x inset of the notice line
  int32_t FTextTop = 10;         // y inset of the notice line
  int32_t FLineChars = 31;       // half-width characters on a line
  // The ticker: characters of the first notice (lead-in included) already
  // scrolled out, the tick clock of the last step and the step's length.
  int32_t FTickerPos = 0;
  uint32_t FTickerStamp = 0;
  uint8_t FTickerDelay = 100;

  // Queues a GB text as a system notice in colour 0..4 (0 ordinary; 1 and 2
  // highlighted). It enters at the right end of the line, or follows the
  // notice before it after that one's remaining width or 6 blanks, whichever
  // is more.
  void AddNotice(const std::string& Text, int Colour);
  // Once per frame: steps the ticker by the tick clock (a double-byte
  // character takes two steps), drops the first notice once it has scrolled
  // out (the step then quickens with the queue's length), and draws the
  // queued notices along the line.
  void DrawOverlay();

  // Adds a system line of a kind to the chat history (kind 12: the
  // play-time reminders), cut to 90 bytes; with 200 lines the oldest goes.
  void AddSystemLine(const std::string& Text, int Kind);
  struct Line {
    std::string Text;  // GB
    int Kind;
  };
  std::vector<Line> FLines;
  // Empties the chat history.
  void ClearScreen() { FLines.clear(); }

  // Appends a chat line of a line kind with the pending item links, kept as
  // the history keeps every line; Owner is the id of the player the line's
  // links belong to (-1 none).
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

private:
  // The history's store: at most MaxRows lines of StoredLineBytes each, the
  // oldest dropped first.
  void StoreLine(const std::string& Text, int Kind);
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
