#pragma once
// The lotto's draw animation: a machine spins, seven balls (six numbers,
// then the special number) leave it one after another, roll down a path
// and land in a row under it; beside it the ticket list shows the player's
// tickets of that draw as their messages arrive. At the end the result is
// written into the chat and both windows close.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TB_Animation;
class TB_ListBox;

// The six drawn numbers, then the special number.
using TLottoDrawResult = std::array<uint8_t, 7>;

class TB_LotteryAnim : public TSolidForm {
public:
  static constexpr int32_t Left = 320, Top = 170, Width = 199, Height = 172;
  static constexpr int32_t BallY = 135, SpecialBallX = 165;

  TB_LotteryAnim();
  // A fresh animation and ticket list, registered; those of an earlier
  // draw go first, so every draw starts from the first ball.
  static void Open();
  // Visible with its ticket list, the first ball on its way.
  void Show();
  void SetResult(uint16_t Draw, const TLottoDrawResult& Result);
  // Hidden with its ticket list, not modal.
  void Hide();
  // Frees the ticket list and the animation.
  static void Close();

  uint16_t FDrawNo = 0;
  TLottoDrawResult FResult{};
  TLottoDrawResult FShown{};  // revealed so far, 0 not yet
  uint8_t FDone = 0;
  uint32_t FDoneTick = 0;
  static constexpr uint32_t FHoldTime = 3000;
  TB_Animation* FMachine = nullptr;
  TB_Animation* FBall = nullptr;  // its tag counts the balls, 0-6

  void StartBall();
  void MachineDone();
  void BallPointReached(int32_t Index);
  void BallShown();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // "乐透讯息:第N期乐透彩开奖结果" and the numbers, in the lotto's chat kind.
  void WriteResultLines() const;
};
extern std::unique_ptr<TB_LotteryAnim> B_LotteryAnim;

class TB_DataForm : public TSolidForm {
public:
  TB_DataForm();
  // Frees an existing one first, then makes and registers a new one.
  static void Open();
  void Hide();
  static void Close();
  // The ticket lists of kinds 1-5 as the results window lists them, without
  // their prize blocks; kind 6 is ignored.
  void AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload);

  TB_ListBox* FList = nullptr;
};
extern std::unique_ptr<TB_DataForm> B_DataForm;

// The two chat lines of a draw's result.
void WriteLottoResult(uint16_t Draw, const TLottoDrawResult& Result);
