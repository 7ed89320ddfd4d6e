#pragma once
// The function menu of the player's own child: twelve entries that open the
// pages of the child menu, the server's lists for the child, a rename
// prompt, the skill-list request and the choice of a new nanny. A press on
// the own child on the map opens it; it is modal while open.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_KidsMenu : public Twb_Form {
public:
  static constexpr int32_t Entries = 12;
  static constexpr int32_t NannyReach = 150;

  TDorv_KidsMenu();

  Twb_Button* CloseButton = nullptr;
  std::string FTexts[Entries];  // GB
  int32_t FButtonPicture = -1;  // "Child01": normal and hovered frames, 93 x 42

  // Fills the entries, takes the focus and makes the menu modal.
  void Open();
  void Close();
  // The entry (1 to 12) under a screen point, 0 none.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  // What a press on entry N does (N 1 to 12).
  void Choose(int32_t N);
  void RenameAnswer(bool OK, const std::string& Text);
  // The target-pick answer of entry 12 (the menu is closed by then).
  static void PickNanny();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
// Nil while closed.
extern std::unique_ptr<TDorv_KidsMenu> KidsMenu;
