#pragma once
// The lotto's draw windows at their least: the draw animation with the
// ticket list beside it, and the prize-item choice of a claim. They keep
// what the lotto messages hand them until they are built.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

// The six drawn numbers, then the special number.
using TLottoDrawResult = std::array<uint8_t, 7>;

class TB_LotteryAnim : public TSolidForm {
public:
  // A fresh animation and ticket list, registered; those of an earlier
  // draw go first, so every draw starts from the first ball.
  static void Open();
  // Visible with its ticket list.
  void Show();
  void SetResult(uint16_t Draw, const TLottoDrawResult& Result);
  // Frees the ticket list and the animation.
  static void Close();

  uint16_t FDrawNo = 0;
  TLottoDrawResult FResult{};
};
extern std::unique_ptr<TB_LotteryAnim> B_LotteryAnim;

class TB_DataForm : public TSolidForm {
public:
  static void Open();
  static void Close();
  void AddTicketList(uint8_t ListKind, uint16_t Count, const std::string& Payload);
  int32_t FTicketLists = 0;
};
extern std::unique_ptr<TB_DataForm> B_DataForm;

class TZov_Lotto2 : public TSolidForm {
public:
  // Made and registered when missing, then filled from the control panel's
  // prize multipliers and shown modal.
  static void Open();
};
extern std::unique_ptr<TZov_Lotto2> Zov_Lotto2;
