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
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "engine/wb_range.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "skills/rules/skill_helpers.h"
#include "world/wb_man.h"

namespace {

// The kind-19 war window, when it is up.
Tzov_Warkind_19_Form* WarWindow(const TDZ_Fight& F) {
  return F.FBattleKind == 19 ? Warkind19Form.get() : nullptr;
}

// The selected member of the war window is the own character.
bool OwnUnitSelected(const Tzov_Warkind_19_Form& W) {
  return W.ViewsOwnHero();
}

}  // namespace

bool TDZ_Fight::OwnGunUnfired() const {
  const Human& own = FFighters1[0];
  return own.FId == OwnCharacterId() && own.FId < kFirstCampTwoId && IsGun(own.FWeaponId) &&
         own.FGunTimer && own.FGunTimer->FIdle != 0;
}

void TDZ_Fight::ClearAimMarks() {
  for (int32_t x = 0; x <= FGridMax; ++x)
    for (int32_t y = 0; y <= FGridMax; ++y) {
      Cell(x, y).InAttackRange = 0;
      Cell(x, y).InEffectArea = 0;
    }
}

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
    if (OwnGunUnfired()) {
      ClearAimMarks();
      SelectActionShape(0, 0);
      MarkRangeCells(2, 0);
      MarkRangeCells(5, 0);
      FGunReady = 0;
    }
    if (Tzov_Warkind_19_Form* war = WarWindow(*this)) {
      war->FMapItemSlot = 0;
      if (war->FMode == 2) {
        if (!OwnUnitSelected(*war)) {
          for (int32_t u = 1; u <= DotaHeroSlotCount; ++u)
            if (DotaHeroSlots[u].PlayerId == OwnCharacterId()) {
              war->FViewedSlot = uint8_t(u);
              war->LoadSlotEntries(u);
            }
          for (int32_t s = 1; s <= 4; ++s)
            war->SetSkillLevel(s, own.FSlotArts[s] ? own.FSlotArts[s] : 1);
        }
      } else {
        // Cells 0-250 at most, whatever the size byte says.
        ClearListedMarks(std::min<int32_t>(FGridMax, kGridMax));
        war->FMode = 2;
      }
    }
    return;
  }
  FMouseDown = 1;
  FPressButton = 0;
  MarkRangeCells(0, 0);
  LeaveClick(X, Y);
  if (IsOwnStateReady()) {
    if (FCmd.FMenuOpen) {
      if (FCmd.FMenuLevel == 2) {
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
  Tzov_Warkind_19_Form* war = WarWindow(*this);
  if (!war) return;
  const bool onMiniMap = InRange(X, 729, 789) && InRange(Y, 19, 169);
  if (war->FMapItemSlot && onMiniMap && OwnUnitSelected(*war)) {
    // The small-map item puts the window back in state 2 and waits for this
    // click there.
    SendMiniMapTarget(X - 729, Y - 19, own.FArtCode / 100);
  } else if (war->FMode == 2) {
    for (int32_t i = 0; i < FSlotCount && i < 2 * kCampSlots; ++i) {
      const Human& f = FAllFighters[i];
      if (!f.FPresent || f.FId <= 0 || f.FId >= kFirstCampTwoId) continue;
      if (f.FCellX != FHoverCellX || f.FCellY != FHoverCellY) continue;
      for (int32_t u = 1; u <= DotaHeroSlotCount; ++u) {
        if (DotaHeroSlots[u].PlayerId != f.FId || war->FViewedSlot == u) continue;
        war->FViewedSlot = uint8_t(u);
        war->LoadSlotEntries(u);
        if (f.FId != OwnCharacterId()) Notice(GB("锁定观看") + f.FName.Str().substr(0, 28));
      }
      break;
    }
  } else if (war->FMode == 3 && OwnUnitSelected(*war)) {
    const uint8_t type = DotaHeroSlots[war->FViewedSlot].Status.HeroKind;
    const bool aimsArt = (type == 3 || type == 4) && (own.FArtCode == 408901 || own.FArtCode == 409101);
    if (aimsArt && onMiniMap) SendMiniMapTarget(X - 729, Y - 19, own.FArtCode / 100);
  }
}

void TDZ_Fight::LeaveClick(int32_t X, int32_t Y) {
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

bool TDZ_Fight::IsNextToOwnCell(int32_t X, int32_t Y) const {
  // Compared in int: the own cell on 0 or 255 keeps its neighbours in range.
  const int32_t ox = FFighters1[0].FCellX, oy = FFighters1[0].FCellY;
  return InRange(X, ox - 1, ox + 1) && InRange(Y, oy - 1, oy + 1);
}

bool TDZ_Fight::FindBuildingAt(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < FBuildingCount && i < 1501; ++i) {
    const BuildingRd& b = FBuildings[i];
    if (!b.Present) continue;
    if (InRange(X, b.X - b.Width + 1, b.X) && InRange(Y, b.Y - b.Height + 1, b.Y)) {
      FFighters1[0].FTargetX = uint8_t(b.X);
      FFighters1[0].FTargetY = uint8_t(b.Y);
      return true;
    }
  }
  return false;
}

bool TDZ_Fight::Kind19TargetAllowed(int32_t X, int32_t Y) const {
  const Tzov_Warkind_19_Form* war = Warkind19Form.get();
  if (!war || !InRange(war->FSelectedSkill, 1, 4) || !InRange(war->FViewedSlot, 1, DotaHeroSlotCount)) return false;
  const TWarkind19SkillSlot& skill = war->FSkills[war->FSelectedSkill];
  if (skill.LastUseTick != 0 && uint64_t(TickClock - skill.LastUseTick) < uint64_t(skill.Cooldown) * 1000)
    return false;
  const Human& own = FFighters1[0];
  const bool ownCell = X == own.FCellX && Y == own.FCellY;
  const int32_t art = own.FArtCode;
  switch (DotaHeroSlots[war->FViewedSlot].Status.HeroKind) {
    case 1:
      if (war->FSelectedSkill == 2 && ownCell) {
        Notice(GB("不能对自己施展"));
        return false;
      }
      return true;
    case 3:
    case 4: {
      const int32_t mapArt = DotaHeroSlots[war->FViewedSlot].Status.HeroKind == 3 ? 408901 : 409101;
      if (ownCell && art == mapArt) {
        Notice(GB("请点选「小地图」"));
        return false;
      }
      return true;
    }
    case 13: return !(ownCell && (art == 413101 || art == 413301));
    case 14: return !(ownCell && (art == 413501 || art == 413601));
    case 15: return !(ownCell && art == 413901);
    default: return true;
  }
}

void TDZ_Fight::SendMiniMapTarget(int32_t DX, int32_t DY, int32_t ArtId) {
  // The rows of the small map, 13 or 12 pixels each, top to bottom.
  static constexpr struct {
    int32_t Low, High;
    uint8_t C;
  } kRows[] = {{1, 13, 23},   {14, 25, 21},   {26, 37, 19},   {38, 50, 17},
               {51, 63, 15},  {64, 75, 13},   {76, 87, 11},   {88, 100, 9},
               {101, 113, 7}, {114, 125, 5},  {126, 137, 3},  {138, 190, 1}};
  uint8_t c = 0;
  for (const auto& row : kRows)
    if (InRange(DY, row.Low, row.High)) c = row.C;
  if (DX > 30) ++c;
  if (FBattleKind != 19 || !MsgSender) return;
  Tzov_Warkind_19_Form* war = Warkind19Form.get();
  const Human& own = FFighters1[0];
  // The map item waiting for this click is used, and waits no more.
  if (war && InRange(war->FMapItemSlot, 1, 6) && InRange(war->FViewedSlot, 1, DotaHeroSlotCount)) {
    const uint16_t item = DotaHeroSlots[war->FViewedSlot].Items[war->FMapItemSlot - 1].ItemCode;
    MsgSender->SendWarSkillChoice(uint8_t(war->FMapItemSlot), item, OwnCharacterId());
  }
  if (war) war->FMapItemSlot = 0;
  MsgSender->SendWarArtAction(own.FId, uint16_t(ArtId), own.FCellX, own.FCellY, own.FCellX, own.FCellY);
  // c x 4 - random(0..3) goes out in one byte, modulo 256.
  MsgSender->SendWarMiniMapRow(uint8_t(c * 4 - Random(4)));
}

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
    if (map == 17339 && x > 97 && ox < 98) return;
  }
  // 3. Kind 26: the gate lines; the first one asks the server (byte 152).
  if (FBattleKind == 26) {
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
    FGunReady = 1;
    SelectActionShape(0, 0);
    MarkRangeCells(2, 0);
    MarkRangeCells(5, 0);
    if ((x == ox - 1 && (y == oy - 1 || y == oy + 1)) || (x == ox + 1 && (y == oy - 1 || y == oy))) {
      Cell(x, y).InAttackRange = 1;
      Cell(x, y).InEffectArea = 1;
      NoteMarkedCell(x, y);
    }
  }
  // c. The siege's wall cells and buildings beside the own cell.
  bool siegeTarget = false;
  if (FBattleKind == 15 && FCmd.FCommand == 2) {
    if (InRange(x, 30, 32) && InRange(y, 63, 64)) {
      own.FTargetX = 32;
      own.FTargetY = 64;
      siegeTarget = true;
    } else if (IsNextToOwnCell(x, y) && FindBuildingAt(x, y)) {
      siegeTarget = true;
    }
    if (siegeTarget) {
      own.FArtCode = 800901;
      Cell(x, y).InAttackRange = 1;
      NoteMarkedCell(x, y);
    }
  }
  if (x > FGridMax || y > FGridMax) return;
  const TCellRd& cell = Cell(x, y);
  if (cell.InAttackRange) {
    Tzov_Warkind_19_Form* war = WarWindow(*this);
    if (war && war->FMode == 3 && OwnUnitSelected(*war) && !Kind19TargetAllowed(x, y)) return;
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
    if (FBattleKind == 15 && OwnRole && x >= 0 && y >= 0 && x <= 150 && y <= 150 &&
        OwnRole->FContestGrid[x][y][0] != 0) return;
    const Tzov_Warkind_19_Form* war = WarWindow(*this);
    if (war && war->FMode != 0) return;
    if (x != ox || y != oy) StartOwnMoveTo(uint8_t(x), uint8_t(y));
  }
}

void TDZ_Fight::CommitAction(int32_t X, int32_t Y, bool SiegeTarget) {
  Human& own = FFighters1[0];
  const uint8_t command = FCmd.FCommand;
  own.FAction = command == 27 ? 3 : command == 17 ? uint8_t(FCmd.FSubChoice + 170) : command;
  own.FTargetX = own.FAimX = own.FThirdX = uint8_t(X);
  own.FTargetY = own.FAimY = own.FThirdY = uint8_t(Y);
  if (command == 2) {
    own.FActionArg = 2;
  } else if (command == 3 || command == 27) {
    own.FActionArg = 1;
    own.FTargetX = own.FCellX;
    own.FTargetY = own.FCellY;
  } else if (InRange(command, 4, 6) || command == 17 || command == 19 || command == 20) {
    own.FActionArg = 1;
  }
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
  const TCellRd& from = Cell(own.FCellX, own.FCellY);
  const TCellRd& to = Cell(own.FTargetX, own.FTargetY);
  own.FFacing = BattleDirection8(from.FCursorX, from.FCursorY, own.FFacing, to.FCursorY, to.FCursorX);
  own.FUsedItem = own.FActionItem;
  const int32_t pending = FPendingItemId;
  if (InRange(pending, 58027, 58030)) {
    if (MsgSender)
      MsgSender->SendPetItem(0x2D, Twb_MsgSender::WordToLEBytes2(own.FActionItem) +
                                       Twb_MsgSender::WordToLEBytes2(own.FActionItemValue) +
                                       char(own.FActionItemFlag),
                             own.FTargetX, own.FTargetY);
    FItemTextSent = 1;
    TakeItemOffShortcutBar(own.FActionItem, own.FActionItemValue, own.FActionItemFlag, false);
  } else if (pending == 58031 || pending == 58179) {
    const uint16_t item = own.FActionItem, durability = own.FActionItemValue;
    const uint8_t value = own.FActionItemFlag;
    DZSendRequest(215, 0, 0);
    TakeItemOffShortcutBar(item, durability, value, true);
  } else {
    DZSendRequest(215, 0, 0);
  }
  FPendingItemId = 0;
  if (IsTallyBattle(FBattleKind, FMapId)) FBuildingTarget = 0;
  own.FActionItem = 0;
}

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
