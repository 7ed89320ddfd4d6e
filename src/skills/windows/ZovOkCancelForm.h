#pragma once
// The small confirmation panel of three choices: adding a special-skill
// point (kind 0), the control panel's two battle modes (kind 1, toggled on
// the panel itself) and the big-or-small gamble of the slot machine (kind 2).
// OK sends the choice's request; every close of kind 1 puts the modes back
// as they were until the server's answer stores its own.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class Tzov_OkCancelForm : public Twb_Form {
public:
  enum : uint8_t { SkillPointChoice = 0, PanelModesChoice = 1, GambleChoice = 2 };

  // At (300, 200), 254 x 240, "ash002"; OK and Cancel at y 80.
  Tzov_OkCancelForm();

  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  Twb_CloseButton* CloseButton = nullptr;
  uint8_t ChoiceKind = SkillPointChoice;
  uint8_t ShortLayout = 1;
  int32_t ChoiceValue = 0;  // kind 0 the row, kind 2 the bet
  uint8_t SavedReinforce = 0, SavedActive = 0;
  uint8_t ButtonsVisible = 1;

  // Stores the choice, lays the buttons out (y 195 for the tall panel),
  // highlights the kind-1 line under the mouse, clears the slot machine's
  // waiting flag for kind 2, takes the focus and the modal state. Every
  // paint runs it again.
  void ShowChoice(uint8_t Kind, uint8_t Short, int32_t Value);
  // The kind-1 line (0 or 1) under a screen point, -1 none.
  int32_t LineAt(int32_t X, int32_t Y) const;
  // Kind 1: the line under the mouse flips its mode at once.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Sends the choice's request, then closes.
  void OkClick();
  // Cancel, the close button and after OK: kind 1 puts the saved modes
  // back, kind 2 sets the slot machine's waiting flag; unregisters and
  // frees the panel.
  void Close();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tzov_OkCancelForm> ZovOkCancelForm;

// The confirmation panel made and registered when missing (kinds 1 and 2
// reuse one that is up).
Tzov_OkCancelForm& MakeOkCancelForm();
// Items 63026 and 63027: the two modes of the control panel to set.
void OpenPanelModesChoice();
// The slot machine's bet (1 big, 2 small) to confirm.
void OpenGambleChoice(int32_t Bet);
