#pragma once
// The top-ten boards: the menu of boards an NPC offers (TDorv_billboard,
// three kinds: the golden boards, the skill boards, the sects' best
// fighters), whose click asks the server for one list ('V' and a list
// code), and the list window (TDorv_TenBoard) that the answer, message 57,
// opens with ten names and their values as hints.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Twb_CloseButton;
class TDorv_Label;

// The board names 0-19 (GB).
std::string TopTenBoardName(int32_t Index);

class TDorv_billboard : public Twb_Form {
public:
  // (290, 85), 260 x 350, border 8, "add010", close button at 223, 5.
  TDorv_billboard();

  int32_t FKind = 0;                 // 1, 2 or 3
  std::vector<std::string> FNames;   // GB, the menu's rows
  int32_t FCount = 0;
  // The menu shows its rows from the first entry: neither moves.
  static constexpr int32_t FFirstRow = 0;
  static constexpr int32_t FTopIndex = 0;
  int32_t FRowEnd = 0;               // min(FCount, FTopIndex + 17)
  int32_t FChoice = -1;

  // The rows of Kind; the window focused and modal.
  void Open(uint8_t Kind);
  // Ends the modal state, unregisters the menu and lets it go.
  void Close();
  // The list code a click on row Row (0-based, from FTopIndex) asks for.
  int32_t ListCode(int32_t Row) const;
  // The clickable area of screen row Row: centred in its 130-pixel column
  // at 9 pixels a byte, 16 high.
  TRect RowArea(int32_t Row) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // A row: its list is asked for and the menu goes; elsewhere nothing.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDorv_billboard> Dorv_billboard;

class TDorv_TenBoard : public Twb_Form {
public:
  static constexpr int Entries = 10;
  // (220, 85), 735 x 407, "ten001", the title of list kind Kind, ten
  // labels in two columns and the close button at 446, 29.
  explicit TDorv_TenBoard(uint16_t Kind);

  std::string FTitle;  // GB
  TDorv_Label* FLabels[Entries] = {};
  std::string FEntryNames[Entries];
  int64_t FEntryValues[Entries] = {};

  // The list title of a list kind; empty for a kind without one (0, 38,
  // above 40).
  static std::string TitleOfKind(uint16_t Kind);
  void Open();
  void Close();

  // The picture, the title centred over the columns, and each label's
  // caption and hint (the value; none for 0) from the entries.
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<TDorv_TenBoard> Dorv_TenBoard;

// Message 57: a list kind and ten entries (a length byte, the name, an
// 8-byte value). Ignored while a list window is open or for a kind without a
// title; missing entries are empty with value 0.
void RecvTopTenList(const std::string& Body);
