#pragma once
// The five-in-a-row table of the scene's mini-game mode (kind 39), on the
// Go table's frame: every move has its own clock, the client itself looks
// for five in a row after each stone and makes the winning stones blink,
// and there are two buttons (resign, ask for a draw).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "games/tables/b_TheGameOfGo.h"

class TB_Timer;

class TB_GoBang : public TGoTableFrame {
public:
  static constexpr uint32_t ResultDelayMs = 3000;

  TB_GoBang();
  ~TB_GoBang() override;

  uint8_t FDrawsUsed = 0;
  std::array<int32_t, 2> FMovesMade{};
  std::array<uint8_t, 2> FMarks{};
  std::array<std::unique_ptr<TB_Timer>, 2> FClocks;  // centiseconds, tag = seat
  uint32_t FResultStart = 0;
  uint8_t FWinner = 0, FResultPending = 0;
  // Blink timers of the winning stones (tag x * 100 + y); a slot may be
  // empty and is reused first. At most one timer a point of the board.
  std::vector<std::unique_ptr<TB_Timer>> FBlinks;
  std::array<std::unique_ptr<TB_SGameBtn>, 2> FButtons;  // resign, draw

  void Paint(Twb_MenuHandler& Handler);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);

  void StartGame(uint8_t FirstMover, int32_t Score0, int32_t Score1);
  void ApplyMove(int32_t Seat, uint8_t Stone, uint8_t X, uint8_t Y);
  void SetClock(int32_t Seat, uint16_t Seconds);
  void ApplyWin(int32_t Seat);
  void ApplyEvent(int32_t Seat, uint8_t Event, uint8_t Answer);
  void ShowGameOver();
  void SetTurn(int32_t Seat);
  void SetActive(bool Value);
  // The line (0 vertical, 1 rising, 2 horizontal, 3 falling) of the first
  // five of Stone through (X, Y), its stones set blinking; -1 for none.
  int32_t FindFive(int32_t X, int32_t Y, uint8_t Stone);
  void AnswerPanel(bool Yes, int32_t Tag) override;
  static void PlayerLeft(const std::string& Body);

private:
  void ClockExpired(int32_t Seat);
  // The four lines of nine points through (X, Y) (vertical, rising,
  // horizontal, falling); an off-board point is -1.
  static std::array<std::array<int32_t, 9>, 4> BuildLines(int32_t X, int32_t Y);
  void StartBlink(int32_t X, int32_t Y);
  // A blink's time is up: the stone stays lit and its slot is freed after
  // the step.
  void BlinkEnded(int32_t Tag);
  void TickBlinks();
  void CheckResultDelay();
  void CountMove(int32_t Seat);
  void RefreshClockTexts();
  void Press(int32_t Button);
};

// Sub-codes 110-114 of message 184 (the body after the sub-code); dropped
// without a five-in-a-row table.
void HandleGoBangMessage(uint8_t SubCode, const std::string& Body);
