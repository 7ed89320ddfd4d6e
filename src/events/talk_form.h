#pragma once
// The NPC dialogue window, at its least until the events subsystem is
// built: the question text it shows.
#include <memory>
#include <string>

class Twb_TalkForm {
public:
  // Shows Text (at most 250 characters) as the dialogue's question.
  void SetQuestion(const std::string& Text);
  std::string FQuestion;  // GB
};
extern std::unique_ptr<Twb_TalkForm> TalkForm;
