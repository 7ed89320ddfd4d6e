#pragma once
// The quiz contest window: the server's question with four answers (message
// 50/12), the player marks one and confirms, the window sends the answer
// and hides until the next question. After the results (50/14) the same
// window shows the totals and its confirm button closes it. The close
// button quits the contest. The map's quiz game end (the scene) also
// unregisters and frees it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/quiz_bank.h"
#include "ui/wb_menu.h"

class Twb_CloseButton;

// The frame both quiz windows are drawn in: at (180, 60), 500 x 400, the
// background "ash006", a question above four answer lines with their marks
// ("ash010" the chosen line's, "ash009" the others'), and two buttons
// ("Buy002" and "Buy003") below them. A press on an answer line marks it.
class TQuizFrame : public Twb_Form {
public:
  static constexpr uint8_t NoAnswer = 10;
  static constexpr int32_t LineCount = 4;

  int32_t FMarkOn = -1;
  int32_t FMarkOff = -1;
  uint8_t FSelected = NoAnswer;  // answer line 0-3

  // The answer line (0-3) under the screen point, -1 for none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TQuizFrame();
  // The left ("Buy002") and the right ("Buy003") button under the lines.
  Twb_Button* AddQuizButton(bool Right, std::function<void()> Click);
  void DrawBackground() const;
  void DrawMarks() const;
  // The question in the large font, then the four answer lines.
  void DrawQuestion(const std::string& Question, const std::string (&Answers)[LineCount]) const;
};

class Tzov_StitchQA : public TQuizFrame {
public:
  static constexpr size_t QuestionBytes = 100, LineBytes = 30;

  // Confirm, busy and quit buttons.
  Tzov_StitchQA();

  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FBusyButton = nullptr;
  Twb_CloseButton* FQuitButton = nullptr;
  uint8_t FEnded = 0;            // 1 once the results arrived
  std::string FQuestion;         // GB, at most 100 bytes
  std::string FLines[LineCount]; // GB, at most 30 bytes each

  // After the results: closes. Otherwise sends the marked answer (1-4, 11
  // with none) and hides.
  void ConfirmClick();
  void ContestBusyClick();
  // Quits the contest: the request, the notice, the character's quiz flag
  // cleared, the window closed.
  void QuitClick();
  // Ends the modal state and lets the global go; freed at the next flush.
  void Close();
  void ShowModal();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Whether the screen point lies around the quit button, where the
  // warning shows.
  bool NearQuitButton(int32_t X, int32_t Y) const;
};
extern std::unique_ptr<Tzov_StitchQA> StitchQA;

// The timed quiz window of the festival events: one question of a bank with
// four answers and a countdown; the player marks an answer and sends it.
// Seven kinds share it, each with its bank, answer time and reply. The server
// names the questions and, per question, a variant from which the window
// finds where the correct answer shows.
class TDorv_StitchQA : public TQuizFrame {
public:
  static constexpr size_t StitchQuestions = 10;
  static constexpr int32_t StitchDrawRange = 60;

  // The answer and give-up buttons.
  TDorv_StitchQA();

  // Kind 1-7 and the server's data: loads the bank and the questions and
  // shows the window modally. A quiz without a question to show gives up
  // at once.
  void Start(uint8_t Kind, const std::string& Data);
  void AnswerClick();
  // The give-up button and the countdown's end.
  void GiveUp();
  void Close();
  // The correct position (1-4) for variant n of the own character's values;
  // 0 for a variant outside 1-10.
  uint8_t AnswerSlot(uint8_t N) const;
  // Puts the answers of question Index in display order with the correct
  // one at position Slot.
  void PrepareQuestion(size_t Index, int32_t Slot);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  Twb_Button* FAnswerButton = nullptr;
  uint8_t FCurrent = 0;  // the question shown; kind 1: the right answers so far
  uint8_t FSeconds = 0;
  uint8_t FKind = 0;
  uint32_t FSecondTick = 0;
  std::vector<int32_t> FSlots;  // the correct position of each question
  std::vector<TQuizRecord> FQuestions;  // at most StitchQuestions
  uint8_t FLantern = 0;  // kind 2: the lantern asked

private:
  void Reply(const std::string& Bytes);
  bool DrawStitchQuestions(const std::vector<TQuizRecord>& Bank);
};
extern std::unique_ptr<TDorv_StitchQA> DorvStitchQA;

// The receive handlers' road: a new quiz window of Kind, registered, kept in
// DorvStitchQA and started with Data.
void StartTimedQuiz(uint8_t Kind, const std::string& Data);
