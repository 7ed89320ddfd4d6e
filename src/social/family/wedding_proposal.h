#pragma once
// The answer to a marriage proposal (TDorv_AskMarry, message 174/5): the
// question with accept and refuse. Accepting runs the own checks first
// (married, sect 10's item, the betrayal question of sects 19 and 23);
// refusing, five minutes without an answer and a refused betrayal question
// all send the refusal.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;

class TDorv_AskMarry : public TSolidForm {
public:
  static constexpr uint8_t AnswerSubCode = 7, Accept = 1, Refuse = 2;
  static constexpr uint32_t AnswerTimeMs = 300000;

  // 222, 100, 352 x 255, background "mag008"; accept "Buy002" at 83, 182,
  // refuse "Buy003" at 217, 182.
  TDorv_AskMarry();
  // Shows the question from now on; focused and modal.
  void Open(const std::string& Text);
  // Leaves the modal state and gives the window up; the global forgets it.
  void Close();
  void OnAccept();
  void OnRefuse();
  void OnBetrayalAnswer(bool OK);

  void Paint() override;
  // Sends the refusal and closes once the answer time is over.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  std::string FText;  // GB
  uint32_t FOpenTime = 0;
  Twb_Button* FAcceptButton;
  Twb_Button* FRefuseButton;
  int32_t FProposerId = 0;

private:
  void SendAnswer(uint8_t Answer);
};

extern std::unique_ptr<TDorv_AskMarry> Dorv_AskMarry;
