#pragma once
// The batch top-up window, made hidden by the main block: while a batch
// runs, each card's top-up result is written into its result list instead
// of a message box.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class TForm4 {
public:
  // The result list keeps the latest lines.
  static constexpr size_t ResultLimit = 1000;
  bool FVisible = false;
  // 2 while a card's answer is awaited, 1 ready for the next card.
  uint8_t FBatchState = 0;
  std::deque<std::string> FResults;  // GB
  // The card whose answer asked for it to be sent again; empty for none.
  std::string FResendCard;

  // The assistant's menu entry shows the window; its pacing steps from the
  // assistant's game tick (both at their least until the window is built).
  void Show() { FVisible = true; }
  void Tick() {}

  bool IsBatchWaiting() const { return FBatchState == 2; }
  void SetBatchState(uint8_t State) { FBatchState = State; }
  // The answer for Card: a line of the card and the result text; the
  // answer "too fast" (8) adds no line and sends the card again.
  void AddCardResult(const std::string& Card, uint8_t Result, const std::string& Text);
};

extern std::unique_ptr<TForm4> Form4;
