#pragma once
// The poke board ("戳戳乐"): 10 x 10 covered cells that players poke at with
// game points. The server owns the board; the client shows it, asks before
// spending points, sends the poke and allows one poke at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

class TZov_HappyPoke : public Twb_Form {
public:
  static constexpr int32_t Left = 120, Top = 10, Width = 680, Height = 520;
  TZov_HappyPoke();
  // Shown, focused and modal.
  void Open();
  // Sends the leave request, drops the modal state and frees the window
  // (HappyPoke cleared).
  void Close();
  // The answer of the poke question: the board shows again; OK sends the
  // poke and waits for its outcome.
  void ConfirmPoke(bool OK);
  // The cell (column, row, 1..10) whose rectangle holds the screen point;
  // false outside the grid.
  static bool CellAt(int32_t X, int32_t Y, int32_t& Column, int32_t& Row);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // Message 50 sub-codes 101 (open or refresh: the tag, the board and its
  // cells column by column, missing ones covered), 102 (a cell poked by
  // anyone, the counters), 103 (the own poke's outcome) and 104 (close).
  static void BoardArrived(uint16_t Tag, int32_t BoardId, const std::string& Cells);
  static void CellPoked(int32_t BoardId, uint8_t Column, uint8_t Row, const uint8_t (&Counters)[3]);
  static void PokeOutcome(int32_t BoardId, uint8_t Column, uint8_t Row, uint8_t Result, uint16_t Item,
                          uint8_t Count);
  static void BoardClosed();

  Twb_CloseButton* FCloseButton = nullptr;
  int32_t FBackPicture = -1, FHeaderPicture = -1, FMarkPicture = -1;
  uint8_t FCounter1 = 5, FCounter2 = 55, FCounter3 = 40;
  uint8_t FBoard[10][10] = {};  // [column - 1][row - 1]: 1 poked, 0 covered
  uint8_t FPickColumn = 0, FPickRow = 0;
  uint16_t FBoardTag = 0;
  int32_t FBoardId = 0;
  uint8_t FReady = 1;  // 1 a poke may be asked, 0 one is pending

private:
  // Marks a cell poked; a cell outside the board is ignored.
  void MarkPoked(uint8_t Column, uint8_t Row);
};

// Exists while a poke board is open.
extern std::unique_ptr<TZov_HappyPoke> HappyPoke;
