// The plain painter of the battle scene: the cells, obstacles, zone and
// escape cells, the range and cell marks, a named marker for each fighter,
// placed by the view, the floating texts over fighters, the result and the
// end countdown, and the command menu with its open choice list (the cells,
// their marks and the markers only until the battle pictures are loaded).
#include <algorithm>
#include <climits>
#include <cstring>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "text/wb_tpu_chin.h"

namespace {

constexpr uint16_t kCellEdge = 0x4208;
constexpr uint16_t kZoneOne = 0x03E0;
constexpr uint16_t kZoneTwo = 0x7800;
constexpr uint16_t kEscape = 0xFFE0;
constexpr uint16_t kObstacle = 0x8410;
constexpr uint16_t kCampOne = 0x07FF;
constexpr uint16_t kCampTwo = 0xF81F;

// The outline of a cell's diamond, its box's top-left at (X, Y).
void DrawDiamond(Surface& Target, int32_t X, int32_t Y, uint16_t Color) {
  for (int32_t i = 0; i <= 48; ++i) {
    const int32_t dy = i / 3;
    Target.SetPixel(X + i, Y + 16 - dy, Color);
    Target.SetPixel(X + i, Y + 16 + dy, Color);
    Target.SetPixel(X + 96 - i, Y + 16 - dy, Color);
    Target.SetPixel(X + 96 - i, Y + 16 + dy, Color);
  }
}

void FillDiamond(Surface& Target, int32_t X, int32_t Y, uint16_t Color) {
  for (int32_t dy = -12; dy <= 12; ++dy) {
    const int32_t half = (12 - std::abs(dy)) * 3;
    Target.FillRect(TRect{X + 48 - half, Y + 16 + dy, X + 48 + half + 1, Y + 17 + dy}, Color);
  }
}

void DrawPlainMarker(Surface& Target, const Human& F, int32_t OffsetX, int32_t OffsetY, uint16_t Color) {
  // The drawing position lies 81, 91 above the cell's box: the marker stands
  // on the cell's centre, raised by the jump.
  const int32_t cx = F.FHomeX + 81 + 48 + OffsetX;
  const int32_t cy = F.FHomeY + 91 + 16 + OffsetY - F.FJumpHeight;
  Target.FillRect(TRect{cx - 6, cy - 30, cx + 7, cy}, Color);
  if (ChineseRenderer)
    ChineseRenderer->DrawText(cx - 4 * int32_t(F.FName.Str().size()), cy - 46, 0, 0xFFFF, 0, 200, 14,
                              F.FName.Str(), Target, true);
}

constexpr uint16_t kMark = 0xFD20;

// The cells of the three cell-mark lists.
void DrawPlainCellMarks(const TDZ_Fight& Fight, Surface& Target) {
  for (int32_t list = 1; list <= 3; ++list) {
    const TCellMark* marks = Fight.MarkList(list);
    if (!marks) continue;
    for (int32_t i = 0; i < TDZ_Fight::kMarks; ++i) {
      const TCellMark& m = marks[i];
      if (!m.FUsed || m.FMarkX < 0 || m.FMarkY < 0 || m.FMarkX > Fight.FGridMax ||
          m.FMarkY > Fight.FGridMax)
        continue;
      const TCellRd& cell = Fight.Cell(m.FMarkX, m.FMarkY);
      FillDiamond(Target, cell.FPixelX + 30, cell.FPixelY + 10, kMark);
    }
  }
}

constexpr uint16_t kMoveMark = 0x2C4A, kAttackMark = 0x8A22, kAreaMark = 0xE8E4;
constexpr uint16_t kButtonEdge = 0xC618, kButtonFace = 0x3186, kButtonPressed = 0x6B4D;
constexpr uint16_t kListFace = 0x2104, kListHover = 0x4A69;

// The range marks of the cells on the map: move, attack, then area on top.
void DrawRangeMarks(const TDZ_Fight& Fight, Surface& Target) {
  for (int32_t x = 0; x <= Fight.FGridMax; ++x)
    for (int32_t y = 0; y <= Fight.FGridMax; ++y) {
      const TCellRd& cell = Fight.Cell(x, y);
      if (!Fight.FTerrain[x][y][0] || !(cell.InMoveRange || cell.InAttackRange || cell.InEffectArea))
        continue;
      if (IsClosedHqCell(x, y)) continue;
      const int32_t px = cell.FPixelX, py = cell.FPixelY;
      if (px < -96 || py < -32 || px > Target.Width() || py > Target.Height()) continue;
      if (cell.InMoveRange) FillDiamond(Target, px, py, kMoveMark);
      if (cell.InAttackRange) FillDiamond(Target, px, py, kAttackMark);
      if (cell.InEffectArea) FillDiamond(Target, px + 18, py + 6, kAreaMark);
    }
}

void DrawCaption(Surface& Target, int32_t X, int32_t Y, const std::string& Text) {
  if (ChineseRenderer) ChineseRenderer->DrawText(X, Y, 0, 0xFFFF, 0, 200, 14, Text, Target, true);
}

// The shown command buttons with their captions (the pressed look for half
// a second after a press), and the open choice list beside its button.
void DrawCommandMenu(const TDZ_Fight& Fight, Surface& Target) {
  if (!Fight.FCmd.FMenuOpen) return;
  for (int32_t n = 1; n <= 34; ++n) {
    const TableStructure& b = Fight.FButtons[n];
    if (!b.FShown) continue;
    const bool pressed = b.FPressed && b.FTime && b.FTime->ElapsedMs() <= 500 && !Fight.FDraggingButton;
    const bool hovered = Fight.FCmd.FHoverButton == n && Fight.FCmd.FMenuLevel == 1;
    if (n == 26) {
      Target.FillRect(TRect{b.FLeft, b.FTop, b.FLeft + 302, b.FTop + 26}, kButtonFace);
    } else {
      for (int32_t dy = -23; dy <= 23; ++dy) {
        int32_t half = 0;
        while ((half + 1) * (half + 1) + dy * dy < 24 * 24) ++half;
        Target.FillRect(TRect{b.FLeft + 24 - half, b.FTop + 24 + dy, b.FLeft + 25 + half, b.FTop + 25 + dy},
                        pressed ? kButtonPressed : hovered ? kButtonEdge : kButtonFace);
      }
    }
    DrawCaption(Target, b.FLeft + (pressed ? 2 : 0), b.FTop + 18 + (pressed ? 2 : 0), b.FCaption.Str());
  }
  const uint8_t command = Fight.FCmd.FCommand;
  if (Fight.FCmd.FMenuLevel != 2 || command == 0 || command > 34) return;
  const TableStructure& b = Fight.FButtons[command];
  const int32_t left = b.FLeft + Fight.FCmd.FListLeftOffset, top = b.FTop + Fight.FCmd.FListTopOffset;
  for (int32_t i = 1; i <= b.FChoiceCount && i <= 16; ++i) {
    const int32_t y = top + 15 + (i - 1) * 20;
    Target.FillRect(TRect{left + 15, y, left + 150, y + 20},
                    Fight.FCmd.FHoverChoice == i ? kListHover : kListFace);
    std::string name = b.FChoices[i].FName.Str();
    if (name.empty() && KFManager) name = KFManager->GetKFName(b.FChoices[i].FArtId);
    DrawCaption(Target, left + 18, y + 3, name);
  }
}

// The floating texts over a fighter: the miss text, and for camp 1 the art
// labels, the two-handed art and the special art; their points are map
// places like the drawing positions.
void DrawFloatingTexts(const Human& F, bool CampOne, int32_t OffsetX, int32_t OffsetY, Surface& Target) {
  if (!ChineseRenderer) return;
  auto draw = [&](uint8_t Shown, const std::string& Text, int32_t X, int32_t Y, uint16_t Color) {
    if (Shown && !Text.empty())
      ChineseRenderer->DrawText(X + OffsetX, Y + OffsetY, 0, Color, 0, 300, 14, Text, Target, true);
  };
  draw(F.FMissShown, F.FMissText.Str(), F.FMissX, F.FMissY, 0xFFFF);
  if (!CampOne) return;
  draw(F.FArtLabelShown, F.FArtLabel.Str(), F.FArtLabelX, F.FArtLabelY, 0xFFE0);
  draw(F.FArtLabel2Shown, F.FArtLabel2.Str(), F.FArtLabel2X, F.FArtLabel2Y, 0xFFE0);
  draw(F.FTwoHandShown, F.FTwoHandText.Str(), F.FTwoHandX, F.FTwoHandY, 0x07FF);
  draw(F.FSpecialArtShown, F.FSpecialArtText.Str(), F.FSpecialArtX, F.FSpecialArtY, 0x07FF);
}

// The banners of the end countdown by FEndBanner: the kind of contest that
// is closing.
const char* const kEndBanners[6] = {"战斗即将结束", "比武即将结束", "门派比武即将结束",
                                    "帮派争夺即将结束", "擂台赛即将结束", "攻城战即将结束"};

// The result over the own fighter ("负" for a defeat, "胜" for a win) and,
// while the end countdown runs, the seconds left under its banner.
void DrawResultAndCountdown(const TDZ_Fight& Fight, int32_t OffsetX, int32_t OffsetY, Surface& Target) {
  if (!ChineseRenderer) return;
  const uint16_t code = Fight.FResultCode;
  const bool won = code == 22 || code == 222;
  const char* mark = won ? "胜" : code == 1 || code == 11 || code == 111 ? "负" : nullptr;
  const Human& own = Fight.FFighters1[0];
  if (mark && own.FPresent) {
    // The mark stands on a plate of its colour above the fighter, kept on
    // the screen when the fighter stands near its edge.
    const int32_t cx = std::clamp(own.FHomeX + 81 + 48 + OffsetX, 18, Target.Width() - 18);
    const int32_t cy = std::clamp(own.FHomeY + 91 + 16 + OffsetY, 86, Target.Height() + 50);
    Target.FillRect(TRect{cx - 18, cy - 86, cx + 18, cy - 50}, won ? 0xFFE0 : 0xF800);
    ChineseRenderer->DrawTextLarge(cx - 12, cy - 80, 0, 0, 0, 100, 28, GB(mark), Target, true);
  }
  if (!Fight.FEndCountdown || !Fight.FTimer2) return;
  const uint8_t kind = Fight.FBattleKind;
  const int32_t span = kind == 11 || kind == 13 || kind == 15 ? 15000 : 12000;
  const int32_t left = std::max<int32_t>((span - int32_t(Fight.FTimer2->ElapsedMs())) / 1000, 0);
  const std::string banner = GB(kEndBanners[Fight.FEndBanner < 6 ? Fight.FEndBanner : 0]);
  // The banner on its bar, the seconds under it on a bar as long as they are
  // many (a second 20 pixels).
  Target.FillRect(TRect{300, 56, 500, 78}, 0x2104);
  ChineseRenderer->DrawText(320, 60, 0, 0xFFFF, 0, 300, 14, banner, Target, true);
  Target.FillRect(TRect{300, 82, 300 + 20 * std::min(left, 10), 90}, 0xFFE0);
  ChineseRenderer->DrawTextLarge(390, 94, 0, 0xFFE0, 0, 100, 28, std::to_string(left), Target, true);
}

}  // namespace

void TDZ::DrawBattleImages(Surface& Target) {
  if (!DZ_Fight || !DZ_Fight->FEntryDone) return;
  TDZ_Fight& fight = *DZ_Fight;
  // Cells sit at their map place plus the view; fighters' drawing positions
  // are map places, the view added here.
  const int32_t offsetX = fight.FViewX, offsetY = fight.FViewY;
  for (int32_t x = 0; x <= fight.FGridMax; ++x)
    for (int32_t y = 0; y <= fight.FGridMax; ++y) {
      TCellRd& cell = fight.Cell(x, y);
      cell.FPixelX = cell.FCursorX + offsetX;
      cell.FPixelY = cell.FCursorY + offsetY;
      // With the battle pictures loaded the grid painter marks the cells.
      if (!fight.FTerrain[x][y][0] || PicturesLoaded()) continue;
      const int32_t px = cell.FPixelX, py = cell.FPixelY;
      if (px < -96 || py < -32 || px > Target.Width() || py > Target.Height()) continue;
      const uint8_t zone = fight.FTerrain[x][y][1];
      if (zone == 1 || zone == 2) FillDiamond(Target, px, py, zone == 1 ? kZoneOne : kZoneTwo);
      if (fight.FTerrain[x][y][2] == 1) FillDiamond(Target, px + 24, py + 8, kEscape);
      if (cell.FObstacle) FillDiamond(Target, px + 12, py + 4, kObstacle);
      DrawDiamond(Target, px, py, kCellEdge);
    }
  // The command menu reopens when the own fighter's turn comes; with the
  // battle pictures loaded the command bar does that as it draws.
  if (!FPicTable2 && fight.FOwnTurn && fight.IsOwnStateReady()) {
    fight.FCmd.FMenuOpen = 1;
    fight.FCmd.FMenuLevel = 1;
    fight.FOwnTurn = 0;
  }
  if (!FPicTable2) {
    if (fight.FCmd.FMenuLevel == 2) fight.FCmd.FHoverChoice = uint8_t(fight.FindChoiceAt());
    fight.PlaceChoiceList();
  }
  // The leave item's animation: one frame a drawing, up to frame 8.
  if (fight.FLeaveAnim && fight.FLeaveAnim < 8) ++fight.FLeaveAnim;
  if (!PicturesLoaded()) {
    DrawZoneLayer(Target);
    DrawRangeMarks(fight, Target);
    DrawPlainCellMarks(fight, Target);
  }
  // With the battle pictures loaded the fighters stand in the scene.
  for (int32_t i = 0; i < fight.FSlotCount1 && !PicturesLoaded(); ++i) {
    const Human& f = fight.FFighters1[i];
    if (f.FPresent && !f.FOffGrid) DrawPlainMarker(Target, f, offsetX, offsetY, kCampOne);
  }
  for (int32_t i = 0; i < fight.FSlotCount2 && !PicturesLoaded(); ++i) {
    const Human& f = fight.FFighters2[i];
    if (f.FPresent && !f.FOffGrid) DrawPlainMarker(Target, f, offsetX, offsetY, kCampTwo);
  }
  for (int32_t i = 0; i < fight.FSlotCount1; ++i)
    if (fight.FFighters1[i].FPresent) DrawFloatingTexts(fight.FFighters1[i], true, offsetX, offsetY, Target);
  for (int32_t i = 0; i < fight.FSlotCount2; ++i)
    if (fight.FFighters2[i].FPresent) DrawFloatingTexts(fight.FFighters2[i], false, offsetX, offsetY, Target);
  // With the battle pictures the status painter shows the result.
  if (!PicturesLoaded()) DrawResultAndCountdown(fight, offsetX, offsetY, Target);
  if (FPicTable2)
    FPicTable2->DrawCommandUi();
  else
    DrawCommandMenu(fight, Target);
  // The talk line of a scripted battle goes over the command interface.
  DrawTalkBox();
}
