#pragma once
// The window in which the player gives up levels of life skills, whole
// high-level skills or whole martial arts at a service: two tabs of rows to
// tick (a life skill also asks how many levels in a small picker), the
// delete button, then the shared password confirmation sends the requests.
// The server's answer changes the character; the window only lists and asks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_ScrollBar;
class TVW_DelSKillForm;

// The rows of the forgetting window with a tick box each.
class TVW_DelSkillListBox : public Twb_GrBasic {
public:
  static constexpr int MaxRows = 240;
  struct TRowFlag {
    uint8_t Ticked = 0;
    uint8_t Levels = 0;  // the levels to give up
  };

  TVW_DelSkillListBox(TVW_DelSKillForm* Window, TDorv_ScrollBar* ScrollBar);

  std::vector<std::string> FRows;  // GB
  int32_t FRowCount = 0;
  TRowFlag FFlags[MaxRows];
  int32_t FTickPicture = -1;  // "Skl007"

  // Adds an unticked row; rows past the flag table are not taken.
  void AddRow(const std::string& Text);
  void Clear();
  // The row under a screen point, -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TVW_DelSKillForm* FWindow;
  TDorv_ScrollBar* FScrollBar;
};

class TVW_DelSKillForm : public Twb_Form {
public:
  static constexpr int LifeSkillRows = 11;

  TVW_DelSKillForm();

  TVW_DelSkillListBox* ListBox = nullptr;
  TDorv_ScrollBar* ScrollBar = nullptr;
  Twb_Button* DeleteButton = nullptr;
  Twb_TabButton* LifeTab = nullptr;
  Twb_TabButton* ArtTab = nullptr;
  Twb_Button* CloseButton = nullptr;
  std::vector<std::string> ArtNames;      // GB, in learned-art order
  std::vector<std::string> LifeRowNames;  // GB
  std::vector<int32_t> HighSkillRows;     // high-level record of each row from 11
  std::vector<std::string> HighSkillPicks;  // kind and id of each ticked one
  int32_t Mode = 1;  // 1 life tab, 2 art tab, 3 choosing levels or confirming
  std::string Selection;  // the payload of the forgetting request
  int32_t ClickedRow = -1;

  // After the server's answer (Mode 1): packs the learned arts and lists the
  // life tab again.
  void Refresh();
  void ShowLifeTab();
  void ShowArtTab();
  // Builds the payload of the ticked rows and asks for the password.
  void DeleteClick();
  void Close();
  // A life-skill row was pressed in the life tab: the level picker opens.
  void OpenLevelPicker();

  void Paint() override;

private:
  void FillLifeTab();
  void RebuildArtNames();
};
extern std::unique_ptr<TVW_DelSKillForm> VW_DelSKillForm;

// The small window that asks how many levels of a life skill to give up.
class Tpelk_PickSkillPtForm : public TSolidForm {
public:
  Tpelk_PickSkillPtForm();
  uint8_t Chosen = 0;
  // The choice (1..10) under a screen point, 0 none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  // Stores 10 x Choice levels on the clicked row and closes.
  void Choose(int32_t Choice);
  // Unticks the clicked row when nothing was chosen; the forgetting window
  // goes back to its life tab, modal.
  void Close();
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
};
extern std::unique_ptr<Tpelk_PickSkillPtForm> PickSkillPtForm;

// The service's opener: a new window, registered, shown and modal. A window
// left over from a cancelled confirmation is freed first.
void OpenForgetSkillsWindow();
