#pragma once
// The master's teaching window: which arts an apprentice may learn from the
// own character and up to which level, and the self-introduction apprentices
// see. It edits the teaching block of the martial-art data manager and sends
// each change. One at a time, in TeachingWindow while it exists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_Memo;
class TDorv_ScrollBar;
class Twb_TabButton;

// R(x): to the nearest integer, halves to the even neighbour.
int32_t RoundHalfEven(double X);
// A master without a sect teaches at most R(0.85 x level) of an art.
inline int32_t NoSectTeachLimit(int32_t Level) { return RoundHalfEven(0.85 * Level); }

// A row of the teaching lists (the master's window and the apprentice's
// view): the name padded to 28 bytes, then the level in three places.
std::string TeachingRowText(const std::string& Name, int32_t Level);

class Tpelk_WuGonTrain : public TSolidForm {
public:
  static constexpr int32_t SentRows = 31;  // Save and Cancel reach rows 0..30
  Tpelk_WuGonTrain();

  // Prepares the list (the server's, or the default one on first use),
  // lowers the rows the own levels no longer reach and goes modal.
  void Open();
  // The tab buttons: 1 the basic arts, 2 the learned arts.
  void SelectTab(int32_t Tab);
  // A press on row Row of the left list (absolute row) on the current tab.
  void PickLeftRow(int32_t Row);
  // A press on teaching row Row: selects it and asks for its level.
  void PickTeachRow(int32_t Row);
  // The number input's answer for the selected row.
  void OnLevelEntered(bool OK, int32_t Value);
  void SaveChanges();
  void CancelChanges();
  void Close();
  // The texts of left row Index on tab 1 (a basic art) and tab 2 (a learned
  // art) and of teaching row Row.
  std::string BasicArtRowText(int32_t Index) const;
  std::string ArtRowText(int32_t Index) const;
  std::string TeachRowText(int32_t Row) const;
  // The memo's text: its lines each ended by CR LF.
  std::string MemoText() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t, int32_t, int32_t) override {}

  int32_t FTab = 1;
  int32_t FSelectedRow = -1;
  uint8_t FSaved = 0;
  std::vector<std::string> FArtNames;  // the role's learned arts (GB)
  TDorv_Memo* FMemo = nullptr;
  TDorv_ScrollBar* FLeftBar = nullptr;
  TDorv_ScrollBar* FRightBar = nullptr;
  Twb_TabButton* FTabs[2] = {};
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FSaveButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

private:
  // The first row not in use, or -1; Name already listed gives the notice.
  int32_t FreeRowFor(const std::string& Name) const;
  void PlaceRow(int32_t Row, const std::string& Name, uint16_t Code, uint16_t Level);
  // Copies the saved halves of rows 0..30 back over the modified ones and
  // counts the leading rows with a code.
  void RestoreRows();
  // Left or teaching row under the point (window-relative), -1 none.
  int32_t LeftRowAt(int32_t X, int32_t Y) const;
  int32_t TeachRowAt(int32_t X, int32_t Y) const;
};

extern std::unique_ptr<Tpelk_WuGonTrain> TeachingWindow;

// The master's menu choice "武功传授": asks for the own teaching list, makes
// the window when missing, registers it and opens it.
void OpenTeachingWindow();
