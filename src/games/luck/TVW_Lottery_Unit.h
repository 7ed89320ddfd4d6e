#pragma once
// The three-number lottery ("字花"): the number window that a map effect
// opens (three numbers from 0 to 31, bought for at least 300 in the purse),
// the tickets (item 40322 in bag 3, the numbers packed in the durability)
// and the three messages that answer it: 164 a ticket bought, 165 the draw
// settled for the carried tickets, 166 a line of the lottery chat.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_Editor;
class Twb_FixedLabel;
class Twb_StageCtrl;

// The ticket item; its durability holds the numbers in bits 10-15, 5-9
// and 0-4.
constexpr uint16_t LotteryTicketItem = 40322;
// A used slot of bag 3 holds a ticket.
bool CarriesLotteryTicket();
// Every ticket leaves bag 3.
void DeleteLotteryTickets();

class TVW_LotteryHandle : public TSolidForm {
public:
  static constexpr uint32_t TicketPrice = 300;

  // At (350, 150), 200 x 100, visible, with its three fields, OK, Cancel
  // and the prompt.
  TVW_LotteryHandle();
  // Made, registered and shown with the first field focused, unless a
  // window is open already.
  static void Open();

  Twb_Editor* FEdit1;
  Twb_Editor* FEdit2;
  Twb_Editor* FEdit3;
  Twb_Button* FOkButton;
  Twb_Button* FCancelButton;
  Twb_FixedLabel* FPromptLabel;
  std::array<int32_t, 3> FNumbers{};

  void Paint() override;
  // Modal every frame while no other window is.
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void Submit();
  void Cancel();
  void FocusFirst();
  void FocusSecond();
  void FocusThird();
};

extern std::unique_ptr<TVW_LotteryHandle> VW_LotteryHandle;

// Messages 164, 165 and 166.
void HandleLotteryTicket(Twb_StageCtrl& Stage, const std::string& Body);
void HandleLotteryDraw(Twb_StageCtrl& Stage, const std::string& Body);
void HandleLotteryChat(Twb_StageCtrl& Stage, const std::string& Body);
