#pragma once
// The password change window: the old password, the new one twice and the
// account's secret code in four password editors. OK checks the new
// password and sends the change; the window then frees itself, so the next
// opening makes a new one.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"

class Twb_ChgPasswdForm : public Twb_PromptForm {
public:
  static constexpr int32_t EditorCount = 4;
  // (190, 120), 254 x 300, border 8, frame style 3, "add007".
  Twb_ChgPasswdForm();

  // 0 old password, 1 new, 2 new again, 3 secret code.
  Twb_PasswdEditor* FEditors[EditorCount] = {};
  Twb_Button* FOKButton = nullptr;

  // Empties the editors and focuses the first.
  void Open();
  // OK or Enter in the last editor.
  void Submit();
  void FocusOld();
  void FocusNew();
  void FocusConfirm();
  void FocusSecretCode();
  // True when every byte lies in 32 to 126.
  static bool IsPrintableAscii(const std::string& Text);

  void Paint() override;
};
// From the first opening to the request.
extern std::unique_ptr<Twb_ChgPasswdForm> ChgPasswdForm;
