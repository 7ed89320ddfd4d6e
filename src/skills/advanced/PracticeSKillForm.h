#pragma once
// The window that practises a crafting trade: one line per series (sun,
// moon, star) the character holds the trade in; a line opens the
// composition window on that series' practice category.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class TB_PracticeSKillForm : public Twb_Form {
public:
  // Trade 2, 3, 4, 7 or 8 at (250, 100), 238 x 150, "add006".
  explicit TB_PracticeSKillForm(uint8_t Trade);

  // Does nothing while the window exists; otherwise makes it for the trade
  // and registers it.
  static void Open(uint8_t Trade);
  // Visible, focused and modal.
  void Show();
  // Releases the modal state, unregisters and frees the window.
  void CloseForm();

  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  struct TLine {
    std::string Text;  // GB; empty for a series the character lacks
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool Contains(int32_t X, int32_t Y) const {
      return !Text.empty() && X >= Left && X < Left + Width && Y >= Top && Y < Top + Height;
    }
  };
  uint8_t FTrade = 0;
  TLine FLines[3];
  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FMouseX = -1, FMouseY = -1;
  // The composition category of series 1-3 of a trade, 0 for other trades.
  static int16_t Category(uint8_t Trade, int Series);
};
extern std::unique_ptr<TB_PracticeSKillForm> PracticeSKillForm;

// The porter dialogues' prompts. A deposit: the amount typed for the chosen
// row of the own goods (or of the goods for the porter's target player),
// then the confirmation that sends it; an authorisation: the name typed to
// grant (1) or withdraw (2) the right to the porter's goods.
void PorterDepositAmountEntered(bool OK, int32_t Amount);
void PorterDepositForAmountEntered(bool OK, int32_t Amount);
void PorterDepositConfirmed(bool OK);
void PorterDepositForConfirmed(bool OK);
void PorterGrantNameEntered(bool OK, const std::string& Name);
void PorterWithdrawNameEntered(bool OK, const std::string& Name);
