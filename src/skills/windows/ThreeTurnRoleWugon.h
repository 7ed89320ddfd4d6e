#pragma once
// The choice of a reborn character's arts for automatic practice: at most
// one art of each of three kinds (绝学, 绝内, 格档武功), each kind with its
// fixed arts and their minimum levels and a level up to which the art can
// still be practised. The choice goes to the server and stays on the
// command menu; closing opens the practice window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TZov_ThreeTurnRoleWugon : public Twb_Form {
public:
  static constexpr int Columns = 3;
  static constexpr uint8_t NoSelection = 250;

  TZov_ThreeTurnRoleWugon();

  Twb_Button* OkButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  uint8_t Selections[Columns] = {NoSelection, NoSelection, NoSelection};
  std::vector<std::string> Names[Columns];  // GB
  std::vector<uint16_t> Ids[Columns];
  std::vector<uint16_t> Levels[Columns];

  // Lists the learned arts each column takes; the stored choice is selected
  // again.
  void FillLists();
  void KeepModal();
  // The row of a column under a screen point, -1 none.
  int32_t RowAt(int32_t Column, int32_t X, int32_t Y) const;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Sends the choice, stores it on the command menu and closes.
  void OkClick();
  // Frees the window and opens the practice window.
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TZov_ThreeTurnRoleWugon> ThreeTurnRoleWugon;

// The practice command's opener for a reborn character.
void OpenAutoPracticeChoice();
