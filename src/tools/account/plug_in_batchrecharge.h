#pragma once
// The batch top-up window: a desktop window beside the game's, made hidden
// at the start. The player pastes point cards, one card number and its
// password a line, and the cards go to the server one after the other, each
// after the previous one's answer and at least 300 ms later; each answer is
// listed. Its pacing runs from the assistant's game tick.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/CommonUtils.h"
#include "tools/native_form.h"

struct TRecharge_CardInfo {
  std::string Number;
  std::string Password;
};

class TForm4 : public TNativeForm {
public:
  static constexpr size_t CardLimit = 50;
  // The result list keeps the latest lines.
  static constexpr size_t ResultLimit = 1000;

  TForm4();  // FormCreate

  TNativeControl Label2, Memo1, Button1, Button2, Label1, Memo2;

  uint8_t FState = 3;  // 1 ready to send, 2 waiting for an answer, 3 idle
  TvwTime_New FSendTimer;
  std::vector<TRecharge_CardInfo> FCards;
  int32_t FCount = 0;
  int32_t FSentIndex = 0;  // 1-based number of the card last sent
  std::deque<std::string> FResults;  // Memo2's lines, as shown

  // The assistant's menu entry: shown on top of the other windows.
  void Show();
  void SetTexts();
  void Button1Click();
  void Button2Click();
  void Tick();
  bool IsWaiting() const { return FState == 2; }
  void SetState(uint8_t State) { FState = State; }
  // The answer to the card sent: a line of the card and its result; the
  // answer "too fast" (8) sends the same card again at the next step.
  void AddResult(const std::string& Card, uint8_t Code);
  // Memo1's lines into the card list; false when more than CardLimit valid
  // lines would go in.
  bool LoadCards();

private:
  void AddLine(const std::string& Gb);
  void ShowResults();
};

extern std::unique_ptr<TForm4> Form4;
