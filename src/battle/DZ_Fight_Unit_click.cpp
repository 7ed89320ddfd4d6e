// A mouse press on the battle screen: the left button works the command
// menu while the own fighter is ready, the right button stops the continuous
// action and picks up a button. Acting on a cell is not built yet.
#include "battle/DZ_Fight_Unit.h"

void TDZ_Fight::ClickMap(int32_t X, int32_t Y, int32_t Button) {
  if (Button == 1) {
    FPressButton = 1;
    CancelRepeat();
    StartButtonDrag(X, Y);
    ReturnAmmo();
    FCmd.FRepeatDue = 0;
    return;
  }
  FMouseDown = 1;
  FPressButton = 0;
  MarkRangeCells(0, 0);
  if (!IsOwnStateReady() || !FCmd.FMenuOpen) return;
  if (FCmd.FMenuLevel == 2) {
    const int32_t row = FindChoiceAt();
    if (row == 0) return;
    FCmd.FHoverChoice = uint8_t(row);
    ChooseListEntry();
  } else if (FCmd.FMenuLevel == 1 && FCmd.FHoverButton && FCmd.FHoverButton <= 34) {
    TableStructure& button = FButtons[FCmd.FHoverButton];
    button.FPressed = 1;
    if (button.FTime) button.FTime->Start();
    RunCommand(true);
  }
}
