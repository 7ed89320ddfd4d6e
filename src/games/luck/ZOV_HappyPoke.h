#pragma once
// The poke board window of the happy-poke luck game: 10 by 10 holes bought
// with game points, the three prize counts shown on the board, the stake
// sent back with each poke, the board's id and whether a poke may go.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TZov_HappyPoke : public Twb_Form {
public:
  uint8_t FHoles[10][10] = {};  // [row - 1][column - 1], 1 poked
  uint8_t FPrizeCounts[3] = {};
  uint16_t FStake = 0;
  int32_t FBoardId = 0;
  uint8_t FReady = 0;  // 1 the player may poke, 0 waiting for a result
  // Shows the board, modal.
  void Open();
  // Leaves the poke board: the leave request goes, the modal state ends
  // and the window is freed (HappyPoke cleared).
  void Close();
  void Paint() override;
};

// Exists while a happy-poke game runs.
extern std::unique_ptr<TZov_HappyPoke> HappyPoke;
