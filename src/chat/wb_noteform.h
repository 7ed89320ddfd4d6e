#pragma once
// The chat window, through which every subsystem shows refusals and notices.
//
// Least form until the chat subsystem is built: notices and chat history
// lines are kept in order of arrival and drawn by nobody.
#include <memory>
#include <string>
#include <vector>

class Twb_NoteForm {
public:
  struct Notice {
    std::string Text;  // GB
    int Colour;        // 0..4
  };
  // Queues a GB text as a system notice in colour 0..4.
  void AddNotice(const std::string& Text, int Colour);

  // Adds a system line of a kind to the chat history (kind 12: the
  // play-time reminders).
  void AddSystemLine(const std::string& Text, int Kind);

  std::vector<Notice> FNotices;
  struct Line {
    std::string Text;  // GB
    int Kind;
  };
  std::vector<Line> FLines;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_NoteForm> NoteForm;
