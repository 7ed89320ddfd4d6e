#pragma once
// The special settings: 32 on/off switches of the player's options (the
// display mode among them). OK stores them in the per-character settings,
// sends the server-side ones in one option-switch request and notes a
// display-mode change for the next start; Cancel drops the changes (the
// switches are read again at every opening). Modal while open.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"

class Twb_SpecialForm : public Twb_PromptForm {
public:
  static constexpr int32_t SwitchCount = 32;
  // (280, 50), 300 x 400, border 8, frame style 3, "ash004".
  Twb_SpecialForm();

  uint8_t FSwitches[SwitchCount + 1] = {};  // 1 to 32, non-zero on
  Twb_ModalButton* FOKButton = nullptr;

  // LoadOptions, the focus on OK, modal.
  void Open();
  void LoadOptions();
  void StoreOptions();
  // OK: the twelve server pairs, the stored options, the request and the
  // display-mode note.
  void Apply();
  // The twelve (option, 1 on / 2 off) pairs in the request's order.
  std::string ServerPairs() const;
  // The switch under a screen point, 0 for none.
  int32_t SwitchAt(int32_t X, int32_t Y) const;
  // The answer of the re-login password input of switch 21.
  void ReconnectPasswordEntered(bool OK, const std::string& Text);

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
};
extern std::unique_ptr<Twb_SpecialForm> SpecialForm;
