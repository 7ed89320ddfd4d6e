// The own fighter's commands: the command of a button, the row of a choice
// list, moves and light-body jumps, the return of reserved ammunition and
// the cancel.
#include <cmath>
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/group_battle.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/rules/skill_helpers.h"

namespace {


// The own fighter is the player's own character (not a stand-in).
bool IsOwnCharacter(const Human& Own) { return Own.FId == OwnCharacterId() && Own.FId < kFirstCampTwoId; }

// The commands after which the target flags follow the new marks.
bool IsAimedCommand(uint8_t C) {
  // Moves (1) and jumps (18) are left out: they mark their own cells and select no art.
  return InRange(C, 2, 6) || C == 17 || C == 19 || C == 20 || InRange(C, 22, 25) || C == 27;
}

// The form of a unique art used through command 27, drawn by its level.
int32_t UniqueArtForm(int32_t Art, int32_t Level) {
  // The higher band is tested first, since 200 also passes the test for 180. Random(3) gives 0 to
  // 2, so art 5508 at level 190 draws form 7, 8 or 9.
  if (Art == 5508) {
    if (Level >= 200) return 4 + Random(3);
    if (Level >= 180) return 7 + Random(3);
    return 1 + Random(3);
  }
  // Five forms per band here: 6-10 from level 200, 11-15 from 180 to 199, 1-5 below.
  if (Level >= 200) return 6 + Random(5);
  if (Level >= 180) return 11 + Random(5);
  return 1 + Random(5);
}

// 5508 is missing here because its bands hold three forms, not five; RunArtAttack names it beside
// this test.
bool HasRandomUniqueForm(int32_t Art) {
  return InRange(Art, 5500, 5505) || Art == 5507 || Art == 5509 || Art == 5510 || InRange(Art, 5521, 5532);
}

}  // namespace

// Packs the art and its form into one number, art * 100 + form, so art 1201 in form 1 becomes
// 120101 and dividing by 100 gives the art back. A command or row out of range leaves the previous
// art and level standing. Without a role the level is 0.
void TDZ_Fight::TakeChoiceArt(int32_t Row) {
  Human& own = FFighters1[0];
  const uint8_t command = FCmd.FCommand;
  if (command > 34 || Row < 0 || Row > 16) return;
  const int32_t art = FButtons[command].FChoices[Row].FArtId;
  const int32_t form = KFManager ? KFManager->GetOwnEffectStage(art) : 1;
  own.FArtCode = art * 100 + form;
  own.FArtLevel = uint16_t(OwnRole ? OwnRole->GetSkillLevel(art) : 0);
}

// Works from the action kind and range level stored in the fighter, so SelectActionShape and any
// override of its result must come first.
void TDZ_Fight::MarkActionRange() {
  const Human& own = FFighters1[0];
  CalcCostRange(own.FCellX, own.FCellY, own.FCamp, own.FActionKind, own.FRangeLevel);
  MarkRangeCells(2, 0);
  MarkRangeCells(5, 0);
}

// Request 222 is given no command number as an argument, so the fighter's action fields are filled
// before it goes out.
void TDZ_Fight::SendSimpleCommand(uint8_t Command) {
  Human& own = FFighters1[0];
  own.FAction = Command;
  own.FActionDone = Command;
  DZSendRequest(222, 0, 0);
}

// Turns the hovered button into a command. Refusals come first; then a button with several choices
// opens its list and waits for ChooseListEntry, while one with a single choice acts at once.
// Commands that need a target stop after marking cells, the others send their request and end the
// command state.
void TDZ_Fight::RunCommand(bool FromClick) {
  Human& own = FFighters1[0];
  const uint8_t hover = FCmd.FHoverButton;
  // 1. In a group battle one command per ready message (the windows
  // excepted); elsewhere a command always acts.
  if (IsGroupBattle() && !InRange(hover, 12, 15) && !own.FReady) return;
  // 2-3. Charging and the gun.
  if (own.FSectPoints == 50) own.FCharging = 0;
  // With a gun, button 3 drops the charging and so passes the charging test below, while button 2
  // is refused outright.
  const bool gun = IsOwnCharacter(own) && IsGun(WeaponInHand());
  if (gun && hover == 3) own.FCharging = 0;
  if (gun && hover == 2) {
    Notice("火枪,无法用于(一般攻击)");
    return;
  }
  if (own.FCharging == 1) {
    Notice("门技集气状态中..");
    return;
  }
  // 4. The check.
  if (FBattleKind == 19 && InRange(hover, 12, 33)) return;
  // The command is stored before CheckCommand, which takes no argument. A refusal takes it back
  // together with the repeat that was due.
  FCmd.FCommand = hover;
  if (!CheckCommand()) {
    CancelRepeat();
    FCmd.FCommand = 0;
    FCmd.FRepeatDue = 0;
    return;
  }
  // 5. A list opens, or the command runs.
  const uint8_t c = hover;
  if (c > 34) return;
  // FCommand stays set while the list is open, because ChooseListEntry reads the button from it.
  if (FButtons[c].FChoiceCount > 1) {
    ++FCmd.FMenuLevel;
    return;
  }
  FCmd.FMenuOpen = 0;
  FCmd.FNoRepeat = 0;
  // The count serves as the row: 1 takes the single choice, 0 takes row 0, where the tournament
  // roles keep their art.
  const int32_t entry = FButtons[c].FChoiceCount;
  switch (c) {
    case 1:
      MoveCommand();
      break;
    case 2:
      // The plain attack skips SelectActionShape: kind 7 goes straight to the range calculation
      // and is not stored in the fighter, while range 2 and area 0 are.
      own.FArtCode = PlainAttackArt(false, WeaponInHand());
      CalcCostRange(own.FCellX, own.FCellY, own.FCamp, 7, 2);
      own.FRangeLevel = 2;
      own.FAreaLevel = 0;
      MarkRangeCells(2, 0);
      MarkRangeCells(5, 0);
      break;
    case 3:
    case 27:
      if (!RunArtAttack(c, entry)) return;
      break;
    case 4:
      // In kind 15 the bomb needs no target, so no cells are marked, and ReturnAmmo also cancels
      // the command when it can act.
      if (FBattleKind == 15) {
        if (MsgSender) MsgSender->SendSiegeBomb();
        ReturnAmmo();
        return;
      }
      TakeChoiceArt(entry);
      if (FBattleKind != 11 && FBattleKind != 13 && FBattleKind != 15 &&
          !PrepareAmmo(own.FArtCode / 100)) {
        CancelRepeat();
        FCmd.FCommand = 0;
        FCmd.FRepeatDue = 0;
        return;
      }
      SelectActionShape(0, 0);
      // In these kinds the two arts get a range from position and range level alone, without camp
      // or action kind.
      if ((own.FArtCode / 100 == 3941 || own.FArtCode / 100 == 3942) &&
          (FBattleKind == 5 || FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15)) {
        CalcPlainRange(own.FCellX, own.FCellY, own.FRangeLevel);
        MarkRangeCells(2, 0);
        MarkRangeCells(5, 0);
      } else {
        MarkActionRange();
      }
      break;
    case 5:
    case 6:
    case 19:
      // A bullet gun selects no art here, yet the target flags are still updated below, since 19
      // is an aimed command.
      if (c == 19 && IsOwnCharacter(own) && Twb_Role::IsBulletGun(WeaponInHand())) break;
      TakeChoiceArt(entry);
      SelectActionShape(0, 0);
      MarkActionRange();
      break;
    case 7:
    case 8:
      SendSimpleCommand(c);
      EndCommandState(true);
      break;
    case 9:
      // Resting is refused here; the message appears for a click on scene map 2807, so automatic
      // repeats stay silent.
      if (FBattleKind == 12 && FSubKind == 3 && FMapId == 100) {
        if (SceneCtrl && SceneCtrl->FMapNo == 2807 && FromClick) Notice("生死擂台无法休息");
        break;
      }
      // Both values must reach a fifth of their maximum: with a maximum of 500, 99 is refused and
      // 100 passes.
      if (FBattleKind != 11 && FBattleKind != 13 && FBattleKind != 15 && OwnRole &&
          (OwnRole->FJing * 5 < OwnRole->FMaxJing || OwnRole->FShen * 5 < OwnRole->FMaxShen)) {
        Notice("精或神不足无法休息");
        break;
      }
      SendSimpleCommand(c);
      EndCommandState(true);
      break;
    case 10:
      EscapeCommand();
      break;
    case 11:
      FProxyActive = 1;
      SendSimpleCommand(11);
      EndCommandState(false);
      Notice("自动功能开启");
      break;
    case 12: case 13: case 14: case 15:
      if (c == 12) {
        if (OwnRole) OwnRole->CompactBags();
        // Overrides the zero written before the switch.
        FCmd.FNoRepeat = 1;
      }
      if (DZ) DZ->OpenBattleWindow(c, FMouseX, FMouseY);
      break;
    case 16:
      FormationCommand();
      break;
    case 18:
      // FJumpRange is refreshed from the readied light-body art before the cells are calculated.
      LightBodyStep();
      MoveCommand();
      break;
    case 20:
      // Command 20 uses art 3899 at level 5 whatever its button holds.
      own.FArtCode = 3899 * 100 + (KFManager ? KFManager->GetOwnEffectStage(3899) : 1);
      own.FArtLevel = 5;
      SelectActionShape(0, 0);
      MarkActionRange();
      break;
    case 30: case 31: case 32: case 33: {
      own.FAction = c;
      const int32_t weapon = WeaponInHand();
      // Commands 30-33 are sent as 1-4. With any other weapon nothing is sent, but the command
      // still ends.
      if (MsgSender && IsSpecialRangeWeapon(weapon)) MsgSender->SendSpecialRangeCommand(uint8_t(c - 29));
      else if (MsgSender && InRange(weapon, 15901, 15906)) MsgSender->SendSpecialWeaponCommand(uint8_t(c - 29));
      EndCommandState(true);
      break;
    }
    default:
      break;
  }
  // 6.
  if (IsAimedCommand(c)) UpdateTargetFlags();
  if (!FCmd.FRepeatDue) CenterCamera(own.FHomeX, own.FHomeY);
}

// Prepares art, shape and marks for commands 3 and 27. False means no target selection follows,
// and RunCommand then leaves the target flags and camera alone.
bool TDZ_Fight::RunArtAttack(uint8_t Command, int32_t Entry) {
  Human& own = FFighters1[0];
  if (FBattleKind == 15) {
    if (InSafeArea(own.FCellX)) Notice("安全区域范围攻击无效");
    else if (MsgSender) MsgSender->SendSiegeRam(own.FCellX, own.FCellY);
    if (!InSafeArea(own.FCellX)) ReturnAmmo();
    return false;
  }
  // The gun: its reload time, then its ammunition.
  const int32_t weapon = WeaponInHand();
  // Without a timer both the reload test and the ammunition test are skipped.
  if (IsOwnCharacter(own) && IsGun(weapon) && own.FGunTimer) {
    KTime& timer = *own.FGunTimer;
    // Date values count days, hence the factor 86400. With a reload time of 5 seconds, a stamp 6
    // seconds old passes.
    const double seconds = (EncodeDateTime(CurrentClock().Now()) - timer.FStamp) * 86400.0;
    if (seconds < timer.FSeconds) {
      Notice("火枪准备中");
      return false;
    }
    timer.MarkStart();
    if (Twb_Role::IsBulletGun(weapon) && OwnRole &&
        Twb_Role::LoadedShots(OwnRole->FEquipment[6].Durability) == 0) {
      Notice("已无弹药,请装填..");
      return false;
    }
  }
  // The level must be settled before the form is drawn, and the art before its shape is selected.
  TakeChoiceArt(Entry);
  if (FBattleKind == 19) own.FArtLevel = 200;
  const int32_t art = own.FArtCode / 100;
  if (Command == 27 && (HasRandomUniqueForm(art) || art == 5508))
    own.FArtCode = art * 100 + UniqueArtForm(art, own.FArtLevel);
  // Roles 1 and 2 of kind 5 replace the chosen art with 1006: role 1 at reach 2 and level 10, role
  // 2 at reach 8 and level 300.
  if (FBattleKind == 5 && (own.FSpecialRole == 1 || own.FSpecialRole == 2)) {
    const bool first = own.FSpecialRole == 1;
    own.FArtCode = 100601;
    own.FActionKind = 1;
    own.FRangeLevel = first ? 2 : 8;
    own.FAreaLevel = first ? 2 : 8;
    own.FArtLevel = first ? 10 : 300;
  }
  UseFormationArt(own.FArtCode / 100);
  SelectActionShape(0, 0);
  // The items of a pending item action and the plain art of battle kind 19.
  switch (own.FActionItem) {
    // These overrides follow SelectActionShape because it writes the same fields and would undo
    // them.
    case 28267: case 28268: case 28271: case 28272: case 28331:
      own.FArtCode = 801001;
      own.FActionKind = 8;
      own.FRangeLevel = 2;
      own.FAreaLevel = 1;
      break;
    case 30004:
      own.FArtCode = 801001;
      own.FActionKind = 5;
      own.FRangeLevel = 8;
      own.FAreaLevel = 4;
      break;
    default:
      break;
  }
  if (FBattleKind == 19 && own.FArtCode == 801201) {
    own.FActionKind = 8;
    own.FAreaLevel = 1;
    own.FArtLevel = 200;
  }
  MarkActionRange();
  return true;
}

// A robber is turned away with the command state untouched; on the other paths the command ends
// even when escape is refused.
void TDZ_Fight::EscapeCommand() {
  Human& own = FFighters1[0];
  const uint8_t kind = FBattleKind;
  if (IsEscortRobber()) {
    Notice("你太逊了吧,有没有搞错呀,劫镖者还想逃亡,休想!");
    return;
  }
  const int32_t x = own.FCellX, y = own.FCellY;
  // Map 9601 falls through to the last branch, since kind 13 is not in the second one either.
  if (IsOwnCharacter(own) && kind == 13 && FMapId != 9601) {
    if ((x == 27 && y == 32) || (x == 26 && y == 20)) {
      if (MsgSender) MsgSender->SendCampaignEscape();
    } else {
      Notice("此处非逃离点");
    }
  } else if (IsOwnCharacter(own) &&
             (InRange(kind, 23, 25) || kind == 28 || kind == 29 || kind == 31)) {
    if (IsEscapeCell(x, y) || IsPairListedCell(x, y, kind, 2)) DZSendRequest(249, 0, 0);
    else Notice("此处非逃离点");
  } else {
    bool wearsEscapeItem = false;
    if (OwnRole)
      for (int slot = 1; slot <= Twb_Role::EquipSlots; ++slot)
        wearsEscapeItem = wearsEscapeItem || uint16_t(OwnRole->FEquipment[slot].ItemId) == 26029;
    const int32_t lightBody = OwnRole ? OwnRole->GetSkillLevel(OwnRole->FReadiedArts[7]) : 0;
    // One of three is enough: the terrain mark, the worn item, or the readied light-body art at
    // level 20 or more.
    if (FTerrain[x][y][2] == 1 || wearsEscapeItem || lightBody >= 20) DZSendRequest(249, 0, 0);
    else Notice("此处非逃离点");
  }
  EndCommandState(true);
  own.FAction = 0;
}

// Second half of a list command: RunCommand left the button in FCommand, and the hovered row now
// decides what it does. The row is stored before the check; a refusal closes the list and, outside
// sub kind 6, gives the turn back.
void TDZ_Fight::ChooseListEntry() {
  Human& own = FFighters1[0];
  FCmd.FSubChoice = FCmd.FHoverChoice;
  if (!CheckCommand()) {
    CancelRepeat();
    FCmd.FMenuLevel = 0;
    if (FSubKind != 6) FOwnTurn = 1;
    FCmd.FCommand = 0;
    FCmd.FRepeatDue = 0;
    return;
  }
  const uint8_t c = FCmd.FCommand;
  if (c > 34) return;
  const uint8_t row = FCmd.FSubChoice;
  const int32_t entries = FButtons[c].FChoiceCount;
  if (c == 21) {
    // The last row is the cancel: of ten rows, row 10 ends here.
    if (row > entries - 1) {
      CenterCamera(own.FHomeX, own.FHomeY);
      CancelCommand();
      return;
    }
    const int32_t slot = OwnRole ? OwnRole->FCurMercenary : 0;
    const int32_t index = OwnMercenaryIndex();
    // Rows 1-8 stand for modes 0-7, so row 3 sets mode 2. A slot of at least 1 also implies that
    // OwnRole exists, as it is 0 otherwise.
    if (InRange(row, 1, 8) && slot >= 1 && slot <= 4) {
      OwnRole->FMercenaries[slot].Mode = uint8_t(row - 1);
      if (index >= 0) {
        FFighters2[index].FBehaviourMode = uint8_t(row - 1);
        InitNpcAI(index);
        // Copied after InitNpcAI has run for the new mode.
        std::memcpy(FFighters2[index].FBehaviour, FBehaviourBlocks[index], 32);
      }
    }
    if (row == 9 && index >= 0) FFighters2[index].FManual = 1;
    EndCommandState(true);
    // The command state is cleared: the art step has no button to work on.
    return;
  }
  if (c == 17) {
    if (row > entries - 1) {
      CenterCamera(own.FHomeX, own.FHomeY);
      CancelCommand();
      return;
    }
    // Orders 1-8 are bits 0-7 of the mask: its low byte is the whole test.
    if (!FlagBitSet(row, uint8_t(InnerArtOrderMask() & 0xFF))) return;
    // A maximum of 250 passes, 249 does not.
    if (row == 4 && (!OwnRole || OwnRole->FMaxNeili < 250)) {
      Notice("最大内力须大于250");
      return;
    }
    // Sealed points bar orders 1 and 3 to 6; order 2 remains possible. The list stays open after a
    // refusal.
    if ((row == 1 || InRange(row, 3, 6)) && own.FStatus[kSealedPoints]) {
      Notice("封穴状态下无法使用");
      return;
    }
  }
  FCmd.FMenuOpen = 0;
  // For command 17 the row is an order, not an art, so the art comes from row 1 while FSubChoice
  // keeps the order for the shape.
  TakeChoiceArt(c == 17 ? 1 : row);
  SelectActionShape(0, 0);
  MarkActionRange();
  CenterCamera(own.FHomeX, own.FHomeY);
  UpdateTargetFlags();
}

// The record the mercenary's entry named: companions and proxies carry the
// owner's id as well, so the id does not tell the mercenary.
int32_t TDZ_Fight::OwnMercenaryIndex() const {
  const int32_t slot = FFighters1[0].FMercenarySlot;
  if (slot < 0 || slot >= kCampSlots || !FFighters2[slot].FPresent) return -1;
  return slot;
}

void TDZ_Fight::MoveCommand() {
  const Human& own = FFighters1[0];
  if (FCmd.FCommand == 1) {
    CalcMoveRange(own.FCellX, own.FCellY, own.FCamp, false, own.FMoveRange);
    MarkRangeCells(1, 0);
  } else if (FCmd.FCommand == 18) {
    CalcMoveRange(own.FCellX, own.FCellY, own.FCamp, true, own.FMoveRange);
    MarkRangeCells(8, 0);
  }
}

uint8_t TDZ_Fight::MoveKind() const {
  // 0 is an ordinary move, 1 a light-body move, 2 the same with art 1005 readied. A move style
  // already set counts even without command 18.
  if (FCmd.FCommand != 18 && !FFighters1[0].FMoveStyle) return 0;
  return OwnRole && OwnRole->FReadiedArts[7] == 1005 ? 2 : 1;
}

// Finds the first reach whose top holds the level. Class 5 at level 99 gets 6, at level 100 it
// gets 8, because reach 7 is skipped. Each row ends its levels at 600, so an accepted level finds
// a reach.
int32_t TDZ_Fight::LightBodyReach(int32_t Class, int32_t Level) {
  if (Level <= 0 || Level > 600) return 0;
  // Per class the highest level of each reach 1..8 (0: the reach is skipped).
  static constexpr int32_t kTops[6][8] = {
      {30, 60, 600, 0, 0, 0, 0, 0},  {25, 50, 75, 600, 0, 0, 0, 0},
      {0, 20, 50, 600, 0, 0, 0, 0},  {0, 20, 50, 75, 600, 0, 0, 0},
      {0, 20, 40, 60, 600, 0, 0, 0}, {20, 40, 60, 80, 0, 99, 0, 600}};
  if (Class < 0 || Class > 5) return 0;
  for (int32_t reach = 1; reach <= 8; ++reach)
    if (kTops[Class][reach - 1] && Level <= kTops[Class][reach - 1]) return reach;
  return 0;
}

void TDZ_Fight::LightBodyStep() {
  Human& own = FFighters1[0];
  const int32_t art = OwnRole ? OwnRole->FReadiedArts[7] : 0;
  int32_t cls = 1;
  // Arts above 9998 are not looked up and keep class 1; an art the table lacks gets class 0.
  if (art <= 9998) {
    const int32_t row = KFManager ? KFManager->IndexOfKF(art) : -1;
    cls = row >= 0 && size_t(row) < KFAttrTable.size() ? KFAttrTable[row].BattleByte : 0;
  }
  int32_t reach = LightBodyReach(cls, OwnRole ? OwnRole->GetSkillLevel(art) : 0);
  // Integer halving: 5 becomes 2, and a reach of 1 is kept.
  if (StageCtrl && StageCtrl->FJumpHalving && reach > 1) reach /= 2;
  own.FJumpRange = uint8_t(reach);
}

void TDZ_Fight::StartOwnMoveTo(uint8_t X, uint8_t Y) {
  // MoveKind is read before the local move runs, since that move ends the command state it depends
  // on.
  StartOwnMoveLocal(X, Y, MoveKind());
  FMoveSent = 1;
  DZSendRequest(211, X, Y);
}

void TDZ_Fight::StartOwnMoveLocal(uint8_t X, uint8_t Y, uint8_t Kind) {
  if (X > FGridMax || Y > FGridMax) return;
  Human& own = FFighters1[0];
  // The zone is told while the fighter still stands on the old cell.
  NotifyZoneOnMove(X, Y);
  MoveFighterOnGrid(0, X, Y, 0, 1, own.FCellY, own.FCellX);
  const TCellRd& target = Cell(X, Y);
  own.FScreenX = target.FCursorX - 81;
  own.FScreenY = target.FCursorY - 91;
  own.FMoveStyle = Kind;
  // Straight-line distance in screen units, rounded: 30 across and 40 down give 50.
  if (Kind)
    own.FMoveDistance = int32_t(std::lround(std::hypot(double(own.FScreenX - own.FMoveFromX),
                                                       double(own.FScreenY - own.FMoveFromY))));
  LeaveFormation();
  own.FActionDone = 0;
  EndCommandState(true);
  own.FAction = 1;
  StartOwnMove(X, Y);
}

// Gives reserved ammunition back, then cancels the command. Nothing happens while an action is
// under way, the own state is not ready or the battle is busy.
void TDZ_Fight::ReturnAmmo() {
  Human& own = FFighters1[0];
  if (own.FAction != 0 || !IsOwnStateReady() || (DZ && DZ->FBusy)) return;
  const uint16_t item = own.FActionItem;
  const uint8_t kind = item ? ItemTable[GetItemRow(item)].Kind : 0;
  const bool reserved = (InRange(kind, 18, 20) || kind == 32) && item != 16050 && item != 16051;
  if (reserved && OwnRole) {
    // An arena takes the item back into the shortcut bar in one call; elsewhere it is added to the
    // role FActionItemD times.
    if (IsArenaScene()) {
      AddToShortcutBar(int16_t(item), int16_t(own.FActionItemValue), own.FActionItemFlag);
    } else {
      for (int32_t i = 0; i < own.FActionItemD; ++i)
        OwnRole->AddItem(item, own.FActionItemValue, own.FActionItemFlag, 0);
    }
  }
  // Clearing the item keeps a second call from returning it again. Kind 6 is cleared without being
  // returned.
  if (InRange(kind, 18, 20) || kind == 32 || kind == 6) own.FActionItem = 0;
  if (FCmd.FCommand) CancelCommand();
}

void TDZ_Fight::CancelCommand() {
  if (FSubKind != 6) FOwnTurn = 1;
  FCmd.FCommand = 0;
  FCmd.FMenuLevel = 0;
  MarkRangeCells(3, 0);
  FPendingItemId = 0;
  if (OwnRole) OwnRole->FBattleCommand = 0;
}

// Reads the art from row 1, as the rows of this list share one art. An art of 9999 or more, or one
// the table lacks, gives 0, which refuses the orders.
int32_t TDZ_Fight::InnerArtOrderMask() const {
  const TableStructure& b = FButtons[17];
  const int32_t art = b.FChoiceCount >= 1 ? b.FChoices[1].FArtId : 0;
  const int32_t row = art < 9999 && KFManager ? KFManager->IndexOfKF(art) : -1;
  return row >= 0 && size_t(row) < KFAttrTable.size() ? KFAttrTable[size_t(row)].BattleUseMask : 0;
}
