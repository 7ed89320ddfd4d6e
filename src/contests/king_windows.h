#pragma once
// The champion-king windows: the register of at most 20 teams, where the
// player founds, joins or leaves a team and lists its members, and the
// prize box, where he withdraws his prizes. Both read the stage
// controller's tables; one instance each, freed by Close.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_CloseButton;

class THOX_KingForm : public Twb_Form {
public:
  static constexpr int32_t ThumbFirst = 42, ThumbLast = 345;
  THOX_KingForm();
  int32_t FPanelPicture = -1, FUnderlinePicture = -1, FPasswordMark = -1;
  int32_t FRowCount = 0;
  int32_t FTeamCount = 0;
  int32_t FJoinIndex = 0;
  int32_t FVisibleRows = 0;
  int32_t FTopRow = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

  // After a change of the register: 20 rows, 14 of them visible, focused.
  void Refresh();
  // Unregisters and frees the window; KingForm is cleared.
  void Close();
  // Index 1-20 a team, 0 asks for its captain's name.
  void JoinTeam(int32_t Index);
  void RegisterTeam();
  void LeaveTeam();
  void ShowMembers();
  void OnRegisterPassword(bool OK, const std::string& Text);
  void OnConfirmPassword(bool OK, const std::string& Key);
  void OnJoinPassword(bool OK, const std::string& Text);
  void OnCaptainName(bool OK, const std::string& Text);
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void SyncThumb();
  // The visible row under the screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<THOX_KingForm> KingForm;

class THOX_KingBox : public Twb_Form {
public:
  static constexpr int32_t ThumbFirst = 42, ThumbLast = 264, PageRows = 10;
  THOX_KingBox();
  int32_t FItemCount = 0;
  int32_t FVisibleRows = 0;
  int32_t FTopRow = 0;
  uint16_t FSelectedCode = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

  // A new list of Count entries; the box comes to the front with the focus.
  void SetItemCount(int32_t Count);
  // Unregisters and frees the box; KingBox is cleared.
  void Close();
  void OnWithdrawAmount(bool OK, int32_t Amount);
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void SyncThumb();
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<THOX_KingBox> KingBox;
