#pragma once
// The NPC dialogue window, at its least until the events subsystem is built:
// it records what a dialogue shows (speaker, pages, question, answers, the
// numbered lines) and answers through its callback. Closing it clears the
// event pack's talk flag and ends the effect that opened it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/Mirt_Effect.h"

class Twb_TalkForm {
public:
  static constexpr size_t MaxPages = 64;

  // Empties speaker, pages, question and answers.
  void ClearTalk();
  void SetSpeaker(const std::string& Name) { FSpeaker = Name; }
  // The object the dialogue belongs to.
  void SetNpc(const TEffectSource& Source) { FSource = Source; }
  // Stores up to 64 pages of at most 250 characters, shows the window and
  // makes it modal.
  void ShowPages(const std::vector<std::string>& Pages);
  // Shows Text (at most 250 characters) as the dialogue's question.
  void SetQuestion(const std::string& Text);
  void SetAnswers(const std::vector<std::string>& Answers) { FAnswers = Answers; }
  // Shows the choice, modal; the callback gets the chosen answer's index.
  void OpenChoice(std::function<bool(int32_t)> Callback);
  // A numbered dialogue: the first id names the speaking character, the
  // texts become the pages, the ids stay for the answer to the server.
  void ShowNumberedTalk(const std::vector<int16_t>& Ids, const std::vector<std::string>& Texts);
  // The text on the first page (the question while a choice shows).
  std::string FirstPage() const;
  // The player picks answer Index: the callback runs, then the window closes.
  void Answer(int32_t Index);
  // Hides the window: the talk flag is cleared and the effect that opened
  // the window ends (nothing of a later effect when the queue was emptied).
  void Close();

  std::string FSpeaker, FQuestion;  // GB
  TEffectSource FSource;
  std::vector<std::string> FPages, FAnswers;
  std::vector<int16_t> FNumberedIds;
  uint8_t FNumbered = 0;  // the numbered-dialogue flag
  bool FVisible = false;
  std::function<bool(int32_t)> FChoiceCallback;
  // The scene's effect generation when the window was shown.
  uint32_t FEffectGeneration = 0;

private:
  void Show();
};
extern std::unique_ptr<Twb_TalkForm> TalkForm;
