#pragma once
// The system menu: ten picture buttons (online time, password change, help
// topics, music, channel settings, sound, clearing and switching the chat
// display, special settings, leaving the game) and a close button. A button
// hides the window 250 ms after its press and then acts; every action, and
// the close button, ends with AfterAction.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_DoCloseButton;
class Twb_CloseButton;

class Twb_SysForm : public TSolidForm {
public:
  static constexpr int32_t ButtonCount = 10;
  // (150, 30), 523 x 458, "sys001"; hidden until opened.
  Twb_SysForm();

  Twb_DoCloseButton* FButtons[ButtonCount] = {};
  Twb_CloseButton* FCloseButton = nullptr;

  // The actions of buttons 0 to 9.
  void ShowOnlineTime();
  void OpenPasswordChange();
  void OpenInfoTopics();
  void ToggleMusic();
  void OpenChannelSettings();
  void ToggleSound();
  void ClearScreenDialog();
  void OpenSpecialSettings();
  void ToggleScreenDialog();
  void AskLeaveGame();
  // OK to the leave question: the leave request goes out before the
  // connection closes, then the main form closes.
  void LeaveGameAnswered(bool OK, int32_t Tag);
  // Cancels a battle command being chosen while a battle runs.
  void AfterAction();

  // "累计上线时间：" h "小时" m "分" of an online time in 75-second units.
  static std::string OnlineTimeText(int32_t Units);

  void Paint() override;
};
// Exists while the world stage runs.
extern std::unique_ptr<Twb_SysForm> SysForm;
