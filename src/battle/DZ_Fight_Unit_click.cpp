// A mouse press on the battle screen. The left button works the command menu
// while the own fighter is ready, or acts on the hover cell: it commits the
// pending aimed command there (request 215) or starts a move. The right
// button cancels: the continuous action, the automatic mode, reserved
// ammunition, the gun's aim. The top bar leaves a battle; battle kinds 15, 19
// and 26 have cell rules of their own.
#include <algorithm>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "battle/battle_modes.h"
#include "battle/war_tables.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/rules/skill_helpers.h"
#include "world/wb_man.h"

// True only when slot 0 of camp one holds the own character with a gun whose timer exists and is
// idle. A running timer, as after MarkStart, gives false, and so does a gun without a timer.
bool TDZ_Fight::OwnGunUnfired() const {
  const Human& own = FFighters1[0];
  return own.FId == OwnCharacterId() && own.FId < kFirstCampTwoId && IsGun(own.FWeaponId) &&
         own.FGunTimer && own.FGunTimer->FIdle != 0;
}

// Wipes both aim marks on the whole grid, FGridMax included, and leaves InMoveRange alone, so
// cells open for a move stay open.
void TDZ_Fight::ClearAimMarks() {
  for (int32_t x = 0; x <= FGridMax; ++x)
    for (int32_t y = 0; y <= FGridMax; ++y) {
      Cell(x, y).InAttackRange = 0;
      Cell(x, y).InEffectArea = 0;
    }
}

// Takes one press. The right button runs its cancels and returns, so it reaches neither the leave
// bar nor the menu. The left button tries the leave bar, then the menu or the hover cell if the
// fighter is ready, and ends with the mode's own hook even if he is not.
void TDZ_Fight::ClickMap(int32_t X, int32_t Y, int32_t Button) {
  Human& own = FFighters1[0];
  if (Button == 1) {
    FPressButton = 1;
    CenterCamera(own.FHomeX, own.FHomeY);
    CancelAutoBattle();
    CancelRepeat();
    StartButtonDrag(X, Y);
    ReturnAmmo();
    UpdateTargetFlags();
    UpdateBuildingSeeThrough();
    FCmd.FRepeatDue = 0;
    FItemUse = 0;
    // An idle gun loses its marks and gets its ranges drawn afresh. FGunReady falls to 0, so the
    // next left press has to raise it again in ActOnCell.
    if (OwnGunUnfired()) {
      ClearAimMarks();
      SelectActionShape(0, 0);
      MarkRangeCells(2, 0);
      MarkRangeCells(5, 0);
      FGunReady = 0;
    }
    BattleModes().For(FBattleKind).RightPress(*this);
    return;
  }
  FMouseDown = 1;
  // Must be 0 before ActOnCell, which returns at once on a nonzero value unless a repeat is
  // running.
  FPressButton = 0;
  MarkRangeCells(0, 0);
  // A press on the bar is not used up here; it goes on to the menu or cell handling below.
  LeaveClick(X, Y);
  if (IsOwnStateReady()) {
    if (FCmd.FMenuOpen) {
      if (FCmd.FMenuLevel == 2) {
        // Row 0 means the press missed the list, and the list then stays open with its command
        // unchanged.
        const int32_t row = FindChoiceAt();
        if (row != 0) {
          FCmd.FHoverChoice = uint8_t(row);
          ChooseListEntry();
        }
      } else if (FCmd.FMenuLevel == 1 && FCmd.FHoverButton && FCmd.FHoverButton <= 34) {
        TableStructure& button = FButtons[FCmd.FHoverButton];
        button.FPressed = 1;
        if (button.FTime) button.FTime->Start();
        RunCommand(true);
      }
    } else {
      ActOnCell();
    }
  }
  BattleModes().For(FBattleKind).LeftPress(*this, X, Y);
}

void TDZ_Fight::LeaveClick(int32_t X, int32_t Y) {
  // Watching (sub kind 6) sets result 33 and has it checked at once. That leaves FResultCode
  // nonzero, so the same press can also meet the second condition and request the leave.
  if (FSubKind == 6 && InRange(FMouseX, 316, 452) && InRange(FMouseY, 6, 21)) {
    DZSetResultCode(*this, 33);
    FCheckNow = 1;
    CheckBattleResult();
  }
  if (FResultCode != 0 && InRange(X, 301, 499) && InRange(Y, 6, 21) &&
      (FCmd.FHoverButton == 0 || FFighters1[0].FDead)) {
    FLeaveRequested = 1;
    CheckBattleResult();
  }
}

// The own cell counts as next to itself, and so do the diagonals: from (5, 5) the cells 4 to 6 on
// both axes pass.
bool TDZ_Fight::IsNextToOwnCell(int32_t X, int32_t Y) const {
  // Compared in int: the own cell on 0 or 255 keeps its neighbours in range.
  const int32_t ox = FFighters1[0].FCellX, oy = FFighters1[0].FCellY;
  return InRange(X, ox - 1, ox + 1) && InRange(Y, oy - 1, oy + 1);
}

// Besides answering, a hit writes the building's anchor into the own fighter's target; a miss
// leaves the target untouched. The first matching entry wins.
bool TDZ_Fight::FindBuildingAt(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < FBuildingCount && i < 1501; ++i) {
    const BuildingRd& b = FBuildings[i];
    if (!b.Present) continue;
    // The anchor is the corner with the highest X and Y. With X 10 and Width 3 the building covers
    // columns 8 to 10.
    if (InRange(X, b.X - b.Width + 1, b.X) && InRange(Y, b.Y - b.Height + 1, b.Y)) {
      FFighters1[0].FTargetX = uint8_t(b.X);
      FFighters1[0].FTargetY = uint8_t(b.Y);
      return true;
    }
  }
  return false;
}

// Sorts the hover cell in a fixed order: refusals by state and map, then gun and siege marks, then
// attack, then move. A cell that is in both ranges is treated as an attack.
void TDZ_Fight::ActOnCell() {
  Human& own = FFighters1[0];
  const int32_t x = FHoverCellX, y = FHoverCellY;
  const int32_t ox = own.FCellX, oy = own.FCellY;
  // 1.
  if (FPressButton != 0 && !FRepeating) return;
  if (own.FStatus[kConfusion] != 0) return;
  if (FBattleKind == 5 && InRange(FMapId, 9606, 9613) && IsClosedHqCell(x, y)) return;
  // 2. Kind 19: cells beyond the maps' walls.
  const int32_t map = OwnManMap();
  if (FBattleKind == 19) {
    if (map == 17128 && x == 27 && InRange(y, 59, 63)) return;
    if (map == 17129 && x == 88 && InRange(y, 54, 58)) return;
    // Blocks one direction only: from column 97 or less the cells from 98 on are refused, while a
    // fighter already at 98 may act there.
    if (map == 17339 && x > 97 && ox < 98) return;
  }
  // 3. Kind 26: the gate lines; the first one asks the server (byte 152).
  if (FBattleKind == 26) {
    // Column 20 sends the crossing request, and columns 21 and 22 swallow the press silently. This
    // comes before the FAction test, so a crossing can be requested while an action is still set.
    if (map == 17336) {
      if (x == 20 && InRange(y, 38, 69)) {
        if (MsgSender) MsgSender->SendGateCrossing();
        return;
      }
      if ((x == 22 && InRange(y, 36, 71)) || (x == 21 && InRange(y, 37, 70))) return;
    } else if (map == 17334) {
      if (x == 81 && InRange(y, 36, 86)) {
        if (MsgSender) MsgSender->SendGateCrossing();
        return;
      }
      if ((x == 80 || x == 79) && InRange(y, 36, 87)) return;
    }
  }
  // 4.
  if (own.FAction != 0) return;
  NotifyZoneOnAim(x);
  const bool ownGun = own.FId == OwnCharacterId() && own.FId < kFirstCampTwoId && IsGun(own.FWeaponId) &&
                      own.FGunTimer;
  if (ownGun && FCmd.FCommand == 3) {
    if (own.FGunTimer->FIdle != 0) {
      ClearAimMarks();
      FGunReady = 0;
      return;
    }
    // Also keeps the press from starting a continuous action, as the repeat below requires
    // FGunReady to be 0.
    FGunReady = 1;
    SelectActionShape(0, 0);
    MarkRangeCells(2, 0);
    MarkRangeCells(5, 0);
    if ((x == ox - 1 && (y == oy - 1 || y == oy + 1)) || (x == ox + 1 && (y == oy - 1 || y == oy))) {
      // Marked by hand so that the attack range test further down accepts this cell.
      Cell(x, y).InAttackRange = 1;
      Cell(x, y).InEffectArea = 1;
      NoteMarkedCell(x, y);
    }
  }
  // c. The siege's wall cells and buildings beside the own cell.
  bool siegeTarget = false;
  if (FBattleKind == 15 && FCmd.FCommand == 2) {
    // All six wall cells stand for one target: a press on (30, 63) aims at (32, 64).
    if (InRange(x, 30, 32) && InRange(y, 63, 64)) {
      own.FTargetX = 32;
      own.FTargetY = 64;
      siegeTarget = true;
    } else if (IsNextToOwnCell(x, y) && FindBuildingAt(x, y)) {
      siegeTarget = true;
    }
    if (siegeTarget) {
      own.FArtCode = 800901;
      // Without this mark the press would not reach CommitAction unless the cell was already in
      // attack range.
      Cell(x, y).InAttackRange = 1;
      NoteMarkedCell(x, y);
    }
  }
  if (x > FGridMax || y > FGridMax) return;
  const TCellRd& cell = Cell(x, y);
  if (cell.InAttackRange) {
    if (!BattleModes().For(FBattleKind).TargetAllowed(*this, x, y)) return;
    // Arming is used up by the first commit. The choices are saved before CommitAction ends the
    // command state, and later repeats skip this block, so the notice shows once.
    if (!FGunReady && FRepeatArmed && !FRepeating) {
      FRepeatArmed = 0;
      FRepeatLevel = FCmd.FMenuLevel;
      FRepeatChoices[0] = FCmd.FCommand;
      FRepeatChoices[1] = FCmd.FSubChoice;
      FRepeatChoices[2] = FCmd.FHoverButton;
      FRepeatChoices[3] = FCmd.FHoverChoice;
      FRepeatChoices[4] = FCmd.FMenuOpen;
      FRepeatCellX = uint8_t(x);
      FRepeatCellY = uint8_t(y);
      FRepeating = 1;
      Notice(GB("连续动作开启"));
    }
    CommitAction(x, y, siegeTarget);
    return;
  }
  // e. A move.
  if (cell.InMoveRange) {
    if (FBattleKind == 19 && IsClosedGateCell19(x, y)) return;
    // The bounds guard the grid index; beyond 150 the contest marks are not consulted. Only byte 0
    // blocks a move, byte 1 does not.
    if (FBattleKind == 15 && OwnRole && x >= 0 && y >= 0 && x <= 150 && y <= 150 &&
        OwnRole->FContestGrid[x][y][0] != 0) return;
    if (!BattleModes().For(FBattleKind).MoveAllowed(*this)) return;
    if (x != ox || y != oy) StartOwnMoveTo(uint8_t(x), uint8_t(y));
  }
}

void TDZ_Fight::CommitAction(int32_t X, int32_t Y, bool SiegeTarget) {
  Human& own = FFighters1[0];
  // Copied before EndCommandState, because a commit leaves FCmd.FCommand at 0.
  const uint8_t command = FCmd.FCommand;
  // Command 27 is stored as action 3, the same as command 3. Command 17 folds in its sub choice,
  // so choice 2 becomes action 172.
  own.FAction = command == 27 ? 3 : command == 17 ? uint8_t(FCmd.FSubChoice + 170) : command;
  own.FTargetX = own.FAimX = own.FThirdX = uint8_t(X);
  own.FTargetY = own.FAimY = own.FThirdY = uint8_t(Y);
  if (command == 2) {
    own.FActionArg = 2;
  } else if (command == 3 || command == 27) {
    // The target returns to the own cell while the aim keeps the pressed one: from (5, 5) a press
    // on (6, 5) leaves target (5, 5) and aim (6, 5).
    own.FActionArg = 1;
    own.FTargetX = own.FCellX;
    own.FTargetY = own.FCellY;
  } else if (InRange(command, 4, 6) || command == 17 || command == 19 || command == 20) {
    own.FActionArg = 1;
  }
  // Repeated here because the assignments above have overwritten the target that ActOnCell chose.
  if (SiegeTarget) {
    // The wall's cells aim at its centre, a building at its anchor.
    if (InRange(X, 30, 32) && InRange(Y, 63, 64)) {
      own.FTargetX = 32;
      own.FTargetY = 64;
    } else {
      FindBuildingAt(X, Y);
    }
  }
  own.FActionDone = 0;
  EndCommandState(true);
  // Facing follows the target, not the aim, so for commands 3 and 27 both ends are the own cell.
  const TCellRd& from = Cell(own.FCellX, own.FCellY);
  const TCellRd& to = Cell(own.FTargetX, own.FTargetY);
  own.FFacing = BattleDirection8(from.FCursorX, from.FCursorY, own.FFacing, to.FCursorY, to.FCursorX);
  own.FUsedItem = own.FActionItem;
  const int32_t pending = FPendingItemId;
  // These items go out as a pet item message in place of request 215. Only the shortcut is wiped;
  // the piece is not removed here.
  if (InRange(pending, 58027, 58030)) {
    if (MsgSender)
      MsgSender->SendPetItem(0x2D, Twb_MsgSender::WordToLEBytes2(own.FActionItem) +
                                       Twb_MsgSender::WordToLEBytes2(own.FActionItemValue) +
                                       char(own.FActionItemFlag),
                             own.FTargetX, own.FTargetY);
    FItemTextSent = 1;
    TakeItemOffShortcutBar(own.FActionItem, own.FActionItemValue, own.FActionItemFlag, false);
  } else if (pending == 58031 || pending == 58179) {
    // Copied before the request goes out, so the removal works on the values held at the commit.
    const uint16_t item = own.FActionItem, durability = own.FActionItemValue;
    const uint8_t value = own.FActionItemFlag;
    DZSendRequest(215, 0, 0);
    TakeItemOffShortcutBar(item, durability, value, true);
  } else {
    DZSendRequest(215, 0, 0);
  }
  FPendingItemId = 0;
  if (IsTallyBattle(FBattleKind, FMapId)) FBuildingTarget = 0;
  // Cleared last, since the branches above still read it; FUsedItem keeps the number.
  own.FActionItem = 0;
}

// Wipes just the first shortcut matching in item and durability; further duplicates stay. Value is
// not compared and matters only when the piece itself is removed.
void TDZ_Fight::TakeItemOffShortcutBar(uint16_t Item, uint16_t Durability, uint8_t Value, bool RemovePiece) {
  if (!OwnRole) return;
  for (int32_t k = 0; k < Twb_Role::ShortcutSlots; ++k) {
    const TShortcutSlot& slot = OwnRole->FShortcuts[k];
    if (uint16_t(slot.ItemId) == Item && uint16_t(slot.Durability) == Durability) {
      OwnRole->WipeShortcut(k);
      break;
    }
  }
  if (RemovePiece) OwnRole->RemoveItem(Item, Durability, Value, 0);
}
