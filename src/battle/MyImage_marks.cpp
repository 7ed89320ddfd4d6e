// The grid painter of the battle map and its cursor cell, drawn through
// the battle's mark strip ("Chip2": frames 96 x 33 in one row, the outline
// row at y 49): every existing cell takes its screen position, and the
// cells in view show the outline, the ranges and targets, the battle
// kinds' particular cells with their labels, the war marks, the event
// marks and the art marks.
#include <cstdlib>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "engine/wb_range.h"
#include "frame/wb_controlform.h"
#include "items/item_use.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "world/wb_man.h"

namespace {

// Set A of the battle kinds that mark cells their own way; set B is set A
// without 22.
bool IsSelfMarkingKind(int32_t Kind) {
  // DrawMapMarks uses the whole set to suppress the Ctrl highlight of reachable cells. For the
  // cells in move range it lets kind 22 through again, which gives set B.
  switch (Kind) {
    case 11: case 13: case 15: case 19: case 22: case 23: case 24: case 25: case 26: case 28: case 31:
      return true;
    default: return false;
  }
}

// A special of the battle kinds and maps: a frame (4 marked, 7 exit; drawn
// at X - 1) and a label, or none.
struct TCellSpecial {
  int32_t Frame = 0;  // 0: none
  const char* Label = nullptr;
};

// i is the row and j the column. The first match returns, so a shop or rest cell wins over the
// teleport list tested after the switch. Each case must break rather than return nothing, or maps
// 17128 and 17129 would never reach that test.
TCellSpecial Kind19Special(int32_t Map, int32_t i, int32_t j) {
  auto mark = [](int32_t Frame, const char* Label) { return TCellSpecial{Frame, Label}; };
  switch (Map) {
    case 17001:
      if (i == 19 && InRange(j, 43, 69)) return mark(4, "传送");
      if (InRange(i, 73, 74) && InRange(j, 43, 45)) return mark(4, "商店");
      break;
    case 17002:
      if ((i == 16 && InRange(j, 47, 66)) || (i == 97 && InRange(j, 49, 84))) return mark(4, "传送");
      break;
    case 17003:
      if (i == 102 && InRange(j, 54, 79)) return mark(4, "传送");
      break;
    case 17128:
      if ((j == 51 || j == 75) && InRange(i, 37, 41)) return mark(4, "商店");
      if (i == 27 && InRange(j, 59, 63)) return mark(7, "休息");
      break;
    case 17129:
      if ((j == 72 && InRange(i, 71, 74)) || (j == 52 && InRange(i, 71, 75))) return mark(4, "商店");
      if (i == 88 && InRange(j, 54, 58)) return mark(7, "休息");
      break;
    case 17339:
      if (InRange(i, 78, 82) && InRange(j, 43, 44)) return mark(4, "商店");
      if (i == 28 && InRange(j, 53, 68)) return mark(4, "传送");
      break;
    case 17340:
      // This row shows its label only while zone values 6 and 7 are both -1. Without a DZ object
      // the cell simply has no mark, so the lookup also works outside a running battle.
      if (i == 33 && InRange(j, 54, 62) && DZ && DZ->FZoneValues[6] == -1 && DZ->FZoneValues[7] == -1)
        return mark(4, "传送");
      if (i == 108 && InRange(j, 60, 72)) return mark(4, "传送");
      break;
    case 17341:
      if (InRange(i, 80, 84) && InRange(j, 42, 43)) return mark(4, "商店");
      if (i == 105 && InRange(j, 63, 71)) return mark(4, "传送");
      break;
    default: break;
  }
  if ((Map == 17128 || Map == 17129 || InRange(Map, 17164, 17172)) && IsTeleportCell19(i, j))
    return mark(4, "传送");
  return {};
}

TCellSpecial Kind26Special(int32_t Map, int32_t i, int32_t j) {
  auto mark = [](int32_t Frame, const char* Label) { return TCellSpecial{Frame, Label}; };
  // Both row pairs are shared between maps: rows 20 and 21 serve 17334 and 17335, rows 80 and 81
  // serve 17335 and 17336. The column limits differ by row, so (80, 87) belongs to the pair but
  // (81, 87) does not.
  const bool rows2021 = (i == 21 && InRange(j, 37, 70)) || (i == 20 && InRange(j, 38, 69));
  const bool rows8081 = (i == 81 && InRange(j, 36, 86)) || (i == 80 && InRange(j, 36, 87));
  switch (Map) {
    case 17334:
      if (InRange(i, 79, 80) && InRange(j, 36, 87)) return mark(4, "安全");
      if (rows2021) return mark(4, "传送");
      if (i == 81 && InRange(j, 36, 86)) return mark(7, "逃跑");
      break;
    case 17335:
      if (rows2021 || rows8081) return mark(4, "传送");
      break;
    case 17336:
      if (rows8081) return mark(4, "传送");
      if ((i == 22 && InRange(j, 36, 71)) || (i == 21 && InRange(j, 37, 70))) return mark(4, "安全");
      if (i == 20 && InRange(j, 38, 69)) return mark(7, "逃跑");
      break;
    default: break;
  }
  return {};
}

}  // namespace

// Label is written on every call, nullptr when the cell has none, so a caller need not clear it
// between cells. Kinds 19 and 26 go by OwnMap; the other kinds here ignore it.
int32_t BattleCellSpecial(int32_t Kind, int32_t OwnMap, int32_t Row, int32_t Col, const char*& Label) {
  const int32_t i = Row, j = Col;
  TCellSpecial s;
  switch (Kind) {
    case 11:
      // The goal is the centre of a 3 x 3 block, so it has to be tested before the block: (26, 66)
      // gives frame 7 with its label, while its neighbour (25, 65) gives the unlabelled frame 4.
      if ((i == 26 || i == 83) && j == 66) s = {7, "终点"};
      else if ((InRange(i, 25, 27) || InRange(i, 82, 84)) && InRange(j, 65, 67)) s = {4, nullptr};
      break;
    case 23: case 24: case 31:
      if (IsTeleportCell(i, j)) s = {4, "传送"};
      break;
    case 25:
      if (IsTeleportCell25(i, j)) s = {4, "传送"};
      break;
    case 28: case 29:
      // A cell on both lists counts as a teleport cell, because list 1 is asked first.
      if (IsPairListedCell(i, j, Kind, 1)) s = {4, "传送"};
      else if (IsPairListedCell(i, j, Kind, 2)) s = {7, "逃跑"};
      break;
    case 19: s = Kind19Special(OwnMap, i, j); break;
    case 26: s = Kind26Special(OwnMap, i, j); break;
    default: break;
  }
  Label = s.Label;
  return s.Frame;
}

namespace {

void DrawSprite(int32_t Picture, int32_t X, int32_t Y) {
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X, Y, nullptr, Picture, 3, 0, 1, *BackBuffer, 0, false, 1, 1, 0, 0);
}

// A frame of a zodiac picture (194 x 410 frames side by side).
void DrawZodiac(const TDZ& Dz, int32_t Value, int32_t X, int32_t Y) {
  // Value is clamped to 0-41 before the lookup, so a counter outside that range shows the first or
  // last step instead of selecting a frame beyond the pictures.
  int32_t element = 5, frame = 0;
  TDZ::ZodiacFrame(Value < 0 ? 0 : Value > 41 ? 41 : Value, element, frame);
  Twb_Mem8bit* picture = Dz.FPicTwelveU[element].get();
  if (!picture || !BackBuffer) return;
  picture->SetColorKeyed(true);
  picture->SetKeyColor(0);
  // Frame 3 is cut from x 582 to 776. The offsets put the picture's middle at X + 47, about the
  // centre of a 96-wide cell, and its bottom edge at Y + 30, so it stands on the cell and rises
  // above it.
  BackBuffer->DrawRect(X - 50, Y - 380, *picture, TRect{frame * 194, 0, frame * 194 + 194, 410}, true);
}

void DrawLabel(int32_t X, int32_t Y, const char* Utf8) {
  TMyImage::DrawBattleText(1, X, Y, GB(Utf8), 15, 0xFFFF);
}

}  // namespace

// Walks the grid row by row and draws each cell's marks one over another, so the order of the
// blocks decides which mark ends on top. It also stores the screen positions that DrawCursorCell
// reads, so it has to run before it in a frame.
void TMyImage::DrawMapMarks() {
  if (!DZ_Fight || !DZ) return;
  TDZ_Fight& fight = *DZ_Fight;
  TDZ& dz = *DZ;
  Human& own = fight.FFighters1[0];
  const int32_t kind = fight.FBattleKind, map = fight.FMapId, ownMap = OwnManMap();
  const uint8_t command = fight.FCmd.FCommand;
  // A living, idle own fighter with one of these commands chosen is picking a target; only then
  // does the effect area get the target frame 7.
  const bool aiming = own.FAction == 0 && !own.FDead &&
                      ((command >= 2 && command <= 6) || command == 17 || command == 19 || command == 20 ||
                       command == 27);
  const int32_t ownManId = wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->FId : 0;
  const int32_t sceneMap = SceneCtrl ? SceneCtrl->FMapNo : 0;
  const bool hqZoneMap = kind == 5 && InRange(map, 9606, 9613);
  auto frame = [this](int32_t Col, int32_t X, int32_t Y) { DrawFrame(0, Col, 0, 0, 96, 33, X, Y, true, 0); };
  auto picFrame = [](TMyImage* Pic, int32_t Col, int32_t X, int32_t Y) {
    if (Pic) Pic->DrawFrame(0, Col, 0, 0, 96, 33, X, Y, true, 0);
  };
  // All the art marks and lit event cells take their frame from the counter of set picture 1,
  // which keeps them in step whichever picture they use.
  const int32_t setCounter = dz.FPicSet[1] ? dz.FPicSet[1]->FFrameCounter : 0;
  for (int32_t i = 0; i <= fight.FGridMax; ++i)
    for (int32_t j = 0; j <= fight.FGridMax; ++j) {
      if (!fight.FTerrain[i][j][0]) continue;
      TCellRd& cell = fight.Cell(i, j);
      // The position is stored before the view test, so existing cells outside the view get theirs
      // too. A cell that doesn't exist is skipped above and keeps its old values.
      cell.FPixelX = cell.FCursorX + fight.FViewX;
      cell.FPixelY = cell.FCursorY + fight.FViewY;
      if (!fight.TestCellOnScreen(i, j)) continue;
      const int32_t X = cell.FPixelX, Y = cell.FPixelY;
      const bool escapeByte = fight.FTerrain[i][j][2] == 1;
      // Only weapons 14901-14910 can keep the target marks switched off. For any other weapon the
      // flag is cleared here, before the tests below read it, so the marks return in the same
      // pass.
      if (own.FWeaponId < 14901 || own.FWeaponId > 14910) own.FTargetMarkOff = 0;
      if (fight.FCtrlHeld) DrawFrame(0, 4, 0, 49, 96, 33, X, Y, true, 0);
      bool targetDrawn = false;
      if (aiming) {
        if (cell.InEffectArea && !own.FTargetMarkOff) {
          frame(7, X - 1, Y);
          targetDrawn = true;
        }
        if (own.FCharId == ownManId && fight.FTargetItemCode && ItemPicDB)
          ItemPicDB->DrawGroundItem(-1, -1, X + 29, Y, uint16_t(fight.FTargetItemCode), 0, 0);
      }
      // While aiming, an effect cell has already received frame 7 and is excluded by targetDrawn,
      // so InEffectArea counts here only when no aiming command is chosen. A submitted command
      // hides the range at once.
      if (own.FAction == 0 && !targetDrawn && !own.FDead && !own.FTargetMarkOff &&
          (cell.InAttackRange || cell.InEffectArea) && !fight.FCommandSubmitted && !(hqZoneMap && IsClosedHqCell(i, j)))
        frame(4, X, Y);
      const char* label = nullptr;
      if (const int32_t special = BattleCellSpecial(kind, ownMap, i, j, label)) {
        frame(special, X - 1, Y);
        if (label) DrawLabel(X + 30, Y + 10, label);
      }
      if (kind == 19) {
        for (int32_t r = 0; r < 5; ++r) {
          const int32_t* mark = dz.FWarMarks[r];
          const int32_t col = mark[3], row = mark[4], radius = mark[5];
          // The radius spans a square, not a circle: radius 2 around row 40, column 50 covers rows
          // 38-42 and columns 48-52. The zodiac picture is drawn at every cell of the square, the
          // sprite once at its centre.
          const bool within = std::abs(i - row) <= radius && std::abs(j - col) <= radius;
          const bool own_cell = i == row && j == col;
          if ((r == 0 && mark[0] == 60267) || (r == 2 && mark[0] == 60270)) {
            if (row <= 0 || col <= 0) continue;  // a zodiac effect needs a row and a column above 0
            if (within) DrawZodiac(dz, r == 0 ? dz.FKind19FrameB : dz.FKind19FrameD, X, Y);
            if (own_cell) DrawSprite(r == 0 ? 41132 : 41182, X + 46, Y + 10);
          } else if ((r == 1 || r == 4) && mark[0] == 60269) {
            if (own_cell) DrawSprite(41057, X + 46, Y + 10);
          } else if (r == 3 && mark[0] == 60271) {
            if (own_cell) DrawSprite(44070, X + 56, Y + 10);
          }
        }
      }
      if (kind == 26 && InRange(ownMap, 17334, 17336)) {
        if (InRange(i, 36, 64) && InRange(j, 47, 70)) picFrame(dz.FPicSet[6].get(), 3, X, Y);
        // These two bands lie inside the block above, so their animated frame is drawn over its
        // still frame 3.
        if ((InRange(i, 36, 39) || InRange(i, 61, 64)) && InRange(j, 56, 61))
          picFrame(dz.FPicSet[5].get(), dz.FFrame300, X, Y);
        for (int32_t k = 1; k <= 8; ++k) {
          // Entries run from 1 to 8. A zero row or column marks an empty entry, so an event mark
          // can't lie in row 0 or column 0.
          const uint8_t* a = fight.FEventMarksA[k];
          const uint8_t* b = fight.FEventMarksB[k];
          if (a[0] && a[1] && a[0] == i && a[1] == j) picFrame(dz.FPicSet[4].get(), dz.FFrame300, X, Y);
          if (b[0] && b[1] && b[0] == i && b[1] == j) picFrame(dz.FPicSet[3].get(), dz.FFrame300, X, Y);
        }
      }
      if (kind == 15 && i > 89) {
        frame(7, X - 1, Y);
        if (i == 93) frame(9, X - 1, Y);
      }
      if ((kind == 23 || kind == 24 || kind == 31) && IsEscapeCell(i, j)) frame(9, X - 1, Y);
      // The comparison is strict: with a move range of 3, a cell at step distance 2 is highlighted
      // and one at 3 is not.
      if (!IsSelfMarkingKind(kind) && fight.FCtrlHeld && escapeByte && cell.FStepDist < own.FMoveRange) frame(9, X, Y);
      if (cell.InMoveRange && !targetDrawn && !own.FDead) {
        if (!(IsSelfMarkingKind(kind) && kind != 22) && escapeByte) frame(9, X, Y);
        // In a role battle the move marks wait until the own fighter is ready; closed headquarters
        // cells never show them.
        if (!(hqZoneMap && IsClosedHqCell(i, j)) && (!IsRoleInBattle() || own.FReady) &&
            dz.FPicChip2g)
          dz.FPicChip2g->DrawFrame(0, 0, 0, 0, 96, 33, X, Y + 1, true, 0);
      }
      if (cell.FEffectMark) frame(1, X, Y);
      if (escapeByte && own.FAction == 0 && own.FCellX == i && own.FCellY == j && kind != 13) frame(9, X, Y);
      if (own.FId == BattleDeveloperId)
        TMyImage::DrawBattleText(1, X + 20, Y + 10, std::to_string(i) + "," + std::to_string(j), 15, 0xFFFF);
      if (kind == 13) {
        const bool hq = InRange(map, 9601, 9605);
        const bool lit = hq ? (InRange(j, 61, 70) && ((fight.FOwnSide == 1 && i == 85) || (fight.FOwnSide == 2 && i == 27)))
                            : ((i == 26 && j == 20) || (i == 27 && j == 32));
        if (lit) frame(9, X, Y);
      }
      if (sceneMap == 1750 || sceneMap == 1751) {
        if ((i == 38 && j == 67) || (i == 70 && j == 54) || (i == 117 && j == 113)) {
          frame(7, X - 1, Y);
          DrawLabel(X + 20, Y + 10, "补给点");
        }
      }
      // Entries are read from 4 down to 1, so a lower entry covers a higher one. A count above 1
      // draws set picture 5 and ends the search: with counts 1, 0, 2, 1 for entries 1 to 4,
      // picture 4 is drawn, then picture 5, and entry 1 is not reached.
      for (int32_t k = 4; k >= 1; --k) {
        const int32_t n = cell.ArtMarks[k - 1];
        if (n > 1) {
          picFrame(dz.FPicSet[5].get(), setCounter, X, Y);
          break;
        }
        if (n == 1) picFrame(dz.FPicSet[k].get(), setCounter, X, Y);
      }
      if (kind == 14) {
        if (dz.IsEventCellLit(uint8_t(i), uint8_t(j))) {
          // States 0 and 1 show set picture 1, state 2 shows picture 5, and higher states show
          // nothing even though the cell is lit.
          const uint8_t state = ControlForm ? ControlForm->FEventState : 0;
          if (state < 2) picFrame(dz.FPicSet[1].get(), setCounter, X, Y);
          else if (state == 2) picFrame(dz.FPicSet[5].get(), setCounter, X, Y);
        }
        if (map == 1736603) {
          const int32_t m = fight.FindCellMark(1, i, j);
          if (m >= 0 && fight.FMarks1[m].FUsed) {
            picFrame(dz.FPicSet[5].get(), 1, X, Y);
            // The zodiac pictures are loaded on first need, when a used mark comes into view while
            // slot 5 is still empty.
            if (!dz.FPicTwelveU[5]) dz.LoadZodiacPictures();
          }
        } else if (map == 1739700) {
          const int32_t m = fight.FindCellMark(2, i, j);
          if (m >= 0 && fight.FMarks2[m].FUsed) {
            const int32_t v = fight.FMarks2[m].FValue;
            // The mark's value is itself the index of the set picture, so the range test also
            // guards the array access.
            if (v >= 1 && v <= 6) picFrame(dz.FPicSet[v].get(), 1, X, Y);
          }
        }
      }
    }
}

void TMyImage::DrawCursorCell() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const Human& own = fight.FFighters1[0];
  const int32_t r = fight.FHoverCellX, c = fight.FHoverCellY;
  if (r > fight.FGridMax || c > fight.FGridMax) return;
  const TCellRd& cell = fight.Cell(r, c);
  const int32_t X = cell.FPixelX, Y = cell.FPixelY;
  // A cursor mark replaces the normal cursor altogether: away from the own cell nothing is drawn,
  // and item names stay hidden too. Mark 2 selects frame 6 of the outline row.
  if (fight.FCursorMark) {
    if (own.FCellX == r && own.FCellY == c) DrawFrame(0, 4 + fight.FCursorMark, 0, 49, 96, 33, X, Y, true, 0);
    return;
  }
  if (!fight.FTerrain[r][c][0] || fight.FDraggingButton) return;
  DrawFrame(0, 5, 0, 0, 96, 38, X, Y, true, 0);
  auto name = [&](uint16_t Code) {
    const std::string text = ItemName(Code);
    // Centres the name on the cell's middle at X + 48, counting 4 pixels for each byte of GB text:
    // a name of 6 bytes starts at X + 24.
    DrawBattleText(1, X + 48 - 4 * int32_t(text.size()), Y - 15, text, 15, 0xFFE0);
  };
  if (cell.ObjectKind && cell.FOnScreen) name(cell.ObjectKind);
  if (fight.FBattleKind == 14 && fight.FMapId == 1736603 && cell.FOnScreen) {
    const int32_t m = fight.FindCellMark(2, r, c);
    if (m >= 0 && fight.FMarks2[m].FUsed) name(uint16_t(fight.FMarks2[m].FValue));
  }
}
